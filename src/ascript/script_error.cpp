/*
 * Builds the exception text as "file:line:column: message" from the position, and keeps each part
 * separately for callers that lay out their own report.
 */
#include "ascript/script_error.h"

namespace ascript {

EScriptError::EScriptError(const std::string& fileName, SourcePos pos, const std::string& message)
    : std::runtime_error(fileName + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " +
                         message),
      fileName_(fileName),
      line_(pos.line),
      column_(pos.column),
      message_(message) {}

}  // namespace ascript
