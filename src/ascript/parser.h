// Recursive-descent parser for ActionScript 1/2: statements by descent, binary operators by
// precedence climbing with ECMAScript 3 precedence, automatic semicolons at line ends and before '}'.
// Syntax errors throw EScriptError ("file:line:column: message"); nesting is bounded, so any input
// either parses or fails without exhausting the stack.
#pragma once

#include "ascript/ast.h"
#include "ascript/preprocessor.h"

#include <string>
#include <string_view>

namespace ascript {

// Parses a whole script. fileName is the name used in positions and messages; #include files are
// found through the resolver (none: every #include is a missing file).
Program parseProgram(const std::string& fileName, std::string_view text, const IncludeResolver& resolver = {});

// Parses tokens that already went through the #include step.
Program parseTokens(TokenStream stream);

}  // namespace ascript
