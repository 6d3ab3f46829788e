// The one error type of the ActionScript front end and code generator: its text is exactly
// "file:line:column: message", ready to print.
#pragma once

#include "ascript/source_position.h"

#include <stdexcept>
#include <string>

namespace ascript {

class EScriptError : public std::runtime_error {
public:
    EScriptError(const std::string& fileName, SourcePos pos, const std::string& message);

    const std::string& fileName() const { return fileName_; }
    int line() const { return line_; }
    int column() const { return column_; }
    // The message without its position prefix.
    const std::string& message() const { return message_; }

private:
    std::string fileName_;
    int line_;
    int column_;
    std::string message_;
};

}  // namespace ascript
