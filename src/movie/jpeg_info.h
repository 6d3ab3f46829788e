// Width and height of a JPEG file, from its baseline or extended sequential frame header.
#pragma once

#include "swf/stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct TJPEGSize {
    int width = 0;
    int height = 0;
    bool operator==(const TJPEGSize&) const = default;
};

// 0 x 0 when the data does not start with FF D8 or when no SOF0/SOF1 header comes before the first
// segment that is not followed by a marker. A progressive file therefore reads as 0 x 0, which tells the
// caller to re-encode it. Open errors of the file throw EStreamError.
TJPEGSize ReadJPEGFrameSize(const std::string& fileName);
// Reads from the stream's current position.
TJPEGSize ReadJPEGFrameSize(TStream& stream);
TJPEGSize ReadJPEGFrameSize(const std::uint8_t* data, std::size_t size);
