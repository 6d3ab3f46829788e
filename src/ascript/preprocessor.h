// The #include step: lexes the main file and splices in the tokens of every included file, so that
// each token keeps the file, line and column it was written at.
#pragma once

#include "ascript/token.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ascript {

struct IncludedSource {
    std::string name;  // the file name used in positions and messages, and for nested includes
    std::string text;
};

// Finds the text of `#include "name"` written in includingFile; nullopt when there is no such file.
using IncludeResolver =
    std::function<std::optional<IncludedSource>(const std::string& includingFile, const std::string& name)>;

// Reads included files from disk, relative to the folder of the including file ("\" is taken as "/").
IncludeResolver fileIncludeResolver();

struct TokenStream {
    std::vector<std::string> files;  // token positions index into this; 0 is the main file
    std::vector<Token> tokens;       // ends with one End token, after at most one Error token
};

// Without a resolver every #include fails as a missing file. Errors (lexical ones and missing
// include files) become an Error token at their position, and the tokens stop there.
TokenStream preprocess(const std::string& fileName, std::string_view text, const IncludeResolver& resolver);
// The same for a file that joins a program whose file table is `files` (a class file of the class path):
// its positions index into that table, extended by fileName and its includes.
TokenStream preprocess(std::vector<std::string> files, const std::string& fileName, std::string_view text,
                       const IncludeResolver& resolver);

}  // namespace ascript
