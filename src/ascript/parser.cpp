/*
 * Holds the pieces shared by the grammar files and the public entry points. makeExpr and makeStmt
 * wrap a node and set its height from its direct children, failing beyond kMaxTreeHeight;
 * parseProgram runs preprocess and then passes the tokens to Parser.
 */
#include "ascript/parser.h"

#include "ascript/parser_impl.h"

#include <algorithm>

namespace ascript {

namespace detail {

namespace {

// Children already store their heights, so a node's height is one more than its tallest direct
// child and a leaf keeps 1.
class HeightVisitor : public ChildVisitor {
public:
    void onExpr(const Expr& child) override { height = std::max(height, child.height + 1); }
    void onStmt(const Stmt& child) override { height = std::max(height, child.height + 1); }
    int height = 1;
};

}  // namespace

bool isReference(const Expr& e) { return e.is<Identifier>() || e.is<Member>() || e.is<Index>(); }

// eval counts only with exactly one argument, so `eval() = 1` and `eval(a, b) = 1` fail.
bool isAssignable(const Expr& e) {
    if (isReference(e)) return true;
    const Call* call = e.as<Call>();
    if (!call || call->args.size() != 1) return false;
    const Identifier* callee = call->callee->as<Identifier>();
    return callee && callee->name == "eval";
}

ExprPtr Parser::makeExpr(SourcePos pos, ExprNode node) {
    auto expr = std::make_unique<Expr>(Expr{pos, 1, std::move(node)});
    HeightVisitor heights;
    forEachChild(*expr, heights);
    expr->height = heights.height;
    if (expr->height > kMaxTreeHeight) fail(pos, "nesting too deep");
    return expr;
}

StmtPtr Parser::makeStmt(SourcePos pos, StmtNode node) {
    auto stmt = std::make_unique<Stmt>(Stmt{pos, 1, std::move(node)});
    HeightVisitor heights;
    forEachChild(*stmt, heights);
    stmt->height = heights.height;
    if (stmt->height > kMaxTreeHeight) fail(pos, "nesting too deep");
    return stmt;
}

}  // namespace detail

Program parseTokens(TokenStream stream) { return detail::Parser(std::move(stream)).parse(); }

Program parseProgram(const std::string& fileName, std::string_view text, const IncludeResolver& resolver) {
    return parseTokens(preprocess(fileName, text, resolver));
}

}  // namespace ascript
