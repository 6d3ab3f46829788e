// The tag factory: a new, empty tag object for any SWF tag code, and the class name of the tag a code
// makes. Used by the reader to decode a file and by everyone who copies tags (create by code, then Assign).
#pragma once

#include "swf/swf_object.h"

#include <cstdint>
#include <memory>
#include <string>

// Never null: a code without a class of its own gives a TSWFByteCodeTag with RawTagID = code and the
// text "Uniknow tag", which keeps the body as raw bytes and writes it back unchanged.
std::unique_ptr<TSWFObject> CreateTagByID(std::uint16_t code);

// "TSWFDefineShape", "TSWFPlaceObject2", ...; "TSWFByteCodeTag" for a code the factory keeps raw.
std::string TagClassName(std::uint16_t code);
