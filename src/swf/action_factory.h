// Creating action objects from their codes, and copying one.
#pragma once

#include "swf/action.h"

#include <cstdint>
#include <memory>

// The class of an action code read from a file; null for a code the library does not know.
std::unique_ptr<TSWFAction> CreateActionByCode(std::uint8_t code);
// A new action of the same class with the same fields (markers are not shared).
std::unique_ptr<TSWFAction> CloneAction(const TSWFAction& source);
