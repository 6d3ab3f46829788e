// Splicing a compiled script into an existing movie, on its raw tag records: the file's header and
// tags apart, the first frame script replaced, and the class registrations of the original dropped.
#pragma once

#include "swf/swf_types.h"

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class EMovieSpliceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The header of an SWF file and its uncompressed tag records.
struct TSWFFileParts {
    std::uint8_t version = 0;
    bool compressed = false;
    TRect rect;
    std::uint16_t fpsWord = 0;
    std::uint16_t frames = 0;
    std::vector<std::uint8_t> tags;
};

// name is the file's name, for the messages.
TSWFFileParts SplitSWF(const std::vector<std::uint8_t>& file, const std::string& name);

// Replaces the first DoAction tag of the main timeline (the frame 1 script of nearly every movie) by
// the given DoAction tag; a movie without one gets it before its first ShowFrame.
std::vector<std::uint8_t> ReplaceFirstFrameScript(const std::vector<std::uint8_t>& tags,
                                                  const std::vector<std::uint8_t>& doActionTag,
                                                  const std::string& name);

// Flash and other AS2 compilers register each class in the DoInitAction of an empty clip exported as
// "__Packages.NAME". The compiled script defines its classes itself, so the original's registrations of
// the same classes go: they would run first and keep the compiled ones from being defined.
std::vector<std::uint8_t> DropClassInitActions(const std::vector<std::uint8_t>& tags,
                                               const std::set<std::string>& classes);
