// The code generator: turns a parsed ActionScript 1/2 program into AVM1 actions for one SWF version,
// through the action builder. Semantic errors throw EScriptError ("file:line:column: message").
#pragma once

#include "ascript/ast.h"
#include "ascript/preprocessor.h"

#include <memory>
#include <string>
#include <string_view>

class TFlashActionScript;

namespace ascript {

struct CodegenOptions {
    // The SWF version the actions must run on. Versions above 8 get the actions of 8; below 5 there
    // are no functions or objects.
    int swfVersion = 8;
};

// Appends the program's actions to the builder's list: a constant pool of the pushed strings first,
// then the hoisted function declarations, then the statements.
void generateCode(const Program& program, TFlashActionScript& out, const CodegenOptions& options = {});

// Parses and compiles a whole script into a new action list.
std::unique_ptr<TFlashActionScript> compileScript(const std::string& fileName, std::string_view text,
                                                  const IncludeResolver& resolver = {},
                                                  const CodegenOptions& options = {});

}  // namespace ascript
