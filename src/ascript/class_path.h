// The AS2 class path: finds the class files a program names (imports, bases, interfaces, types, `new`
// and other uses of a class name) in the class path folders, as a/b/C.as for a.b.C, and adds their
// classes to the program, each file with its own entry in the program's file table.
#pragma once

#include "ascript/ast.h"
#include "ascript/diagnostics.h"
#include "ascript/preprocessor.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ascript {

// The text of a file, or nullopt when there is none.
using SourceReader = std::function<std::optional<std::string>(const std::string& path)>;

// Reads regular files from disk.
SourceReader fileSourceReader();

struct ClassPath {
    std::vector<std::string> folders;  // searched in order; the first file found is the class
    SourceReader read;
    IncludeResolver includes;  // for #include inside class files
};

// Adds to the program every class its statements need that the class path holds, and what those classes
// need in turn. A class file holds imports and one class or interface; anything else in it is an error
// at its position. A class whose name does not match its file's name is a warning.
// `also` names classes to load that the script itself need not name (the --main class).
void loadClassPath(Program& program, const ClassPath& classPath, const WarningSink& warn = {},
                   const std::vector<std::string>& also = {});

}  // namespace ascript
