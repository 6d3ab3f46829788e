// The code generator: turns a parsed ActionScript 1/2 program into AVM1 actions for one SWF version,
// through the action builder. Semantic errors throw EScriptError ("file:line:column: message").
#pragma once

#include "ascript/ast.h"
#include "ascript/class_path.h"
#include "ascript/diagnostics.h"
#include "ascript/preprocessor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFlashActionScript;

namespace ascript {

struct CodegenOptions {
    // The SWF version the actions must run on. Versions above 8 get the actions of 8; below 5 there
    // are no functions or objects.
    int swfVersion = 8;
    // A class whose `static function main(mc)` the script calls last, with the timeline as mc
    // (empty: none).
    std::string mainClass;
    // Where AS2 classes named by the script are looked for (compileScript only).
    ClassPath classPath;
    // The scenes of the movie the script plays in, by first frame (0-based) in frame order; a scene
    // argument of gotoAndPlay / gotoAndStop names one of them. A movie without scene data has one.
    struct Scene {
        std::string name;
        int firstFrame = 0;
    };
    std::vector<Scene> scenes{{"Scene 1", 0}};
    // Receives the warnings; none are reported without it.
    WarningSink warn;
};

// Appends the program's actions to the builder's list: a constant pool of the pushed strings first,
// then the hoisted function declarations, then the statements.
void generateCode(const Program& program, TFlashActionScript& out, const CodegenOptions& options = {});

// Parses and compiles a whole script into a new action list.
std::unique_ptr<TFlashActionScript> compileScript(const std::string& fileName, std::string_view text,
                                                  const IncludeResolver& resolver = {},
                                                  const CodegenOptions& options = {});

}  // namespace ascript
