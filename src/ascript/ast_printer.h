// A debug printer for syntax trees: every operator expression in parentheses, one statement per
// line. Tests compare trees through it; it is not meant to give back runnable source.
#pragma once

#include "ascript/ast.h"

#include <string>

namespace ascript {

std::string printExpr(const Expr& expr);
// Each statement ends with a newline; nested statements are indented by two spaces per level.
std::string printStmt(const Stmt& stmt, int indent = 0);
std::string printProgram(const Program& program);

}  // namespace ascript
