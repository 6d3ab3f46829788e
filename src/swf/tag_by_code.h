// Creating the tags of the display-list and control group from their codes: the part of the tag factory
// that this group supplies, also used by DefineSprite when it is given no factory of its own.
#pragma once

#include "swf/swf_object.h"

#include <cstdint>
#include <memory>

// A new, empty tag object for the code; nullptr for a code outside this group.
std::unique_ptr<TSWFObject> CreateDisplayListTag(std::uint16_t code);
