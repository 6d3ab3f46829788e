// Bounded reading of one tag body: every read inside the scope stops at the end of the body with an
// ESWFFormatError, so a malformed record can neither run into the next tag nor past the data.
#pragma once

#include "swf/bits_engine.h"

#include <cstddef>
#include <cstdint>

class TTagBodyScope {
public:
    // The body starts at the engine's current byte (pending bits are dropped) and is bodySize bytes long.
    TTagBodyScope(TBitsEngine& be, std::uint32_t bodySize)
        : be_((be.FlushLastByte(false), be)), start_(be.Stream().Position()), end_(start_ + bodySize),
          limit_(be, end_)
    {
    }

    std::size_t Start() const { return start_; }
    std::size_t End() const { return end_; }
    std::size_t Position() const { return be_.Stream().Position(); }
    // Bytes of the body not read yet (fewer when the stream itself ends early).
    std::size_t Left() const { return be_.BytesLeft(); }
    // Moves to the end of the body, ignoring whatever the tag did not read.
    void SkipToEnd()
    {
        be_.FlushLastByte(false);
        be_.Stream().SetPosition(end_);
    }

private:
    TBitsEngine& be_;
    std::size_t start_;
    std::size_t end_;
    TReadLimitScope limit_;
};
