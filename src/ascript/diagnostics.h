// Warnings of the compiler: things a script author should look at that still compile. They carry a
// position like errors and are handed to the caller's sink as they are found.
#pragma once

#include "ascript/script_error.h"

#include <functional>

namespace ascript {

// A warning has the form of an error ("file:line:column: message"); what() is ready to print.
using WarningSink = std::function<void(const EScriptError& warning)>;

}  // namespace ascript
