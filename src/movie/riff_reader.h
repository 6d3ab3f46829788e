// Walks the chunks of a RIFF file (the "WAVE" form of sound files) and reports their offsets and sizes.
#pragma once

#include "swf/stream.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct TRiffChunk {
    std::string Id;           // four characters
    std::size_t Offset = 0;   // file offset of the chunk's data (after its 8-byte header)
    std::size_t Size = 0;     // data size, cut to what the file holds
    std::uint32_t DeclaredSize = 0;
};

// Chunks are looked up inside the form's declared size; a declared size that is missing or larger than
// the file (as left by writers that could not seek back) means "to the end of the file".
class TRiffReader {
public:
    explicit TRiffReader(TStream& stream) : stream_(stream) {}

    // True when the stream starts with "RIFF" and the given form type.
    bool OpenForm(const char* formType);
    // The first sub-chunk of the form with the given id.
    std::optional<TRiffChunk> FindChunk(const char* id);

private:
    TStream& stream_;
    std::size_t formEnd_ = 0;
};
