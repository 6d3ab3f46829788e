// Reading a media tag's body all or nothing: the sound, video, font and text tags decode into a fresh tag
// and take its fields only when the whole body decoded.
#pragma once

#include "swf/bits_engine.h"
#include "swf/swf_error.h"
#include "swf/swf_object.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Decodes the body into a fresh tag bounded to BodySize and copies it over the target only when the whole
// body decoded, so a malformed or truncated body throws and leaves the target as it was. A data block is
// moved, not copied.
template <class Tag, class Decode>
void ReadWhole(Tag& target, TBitsEngine& be, Decode decode)
{
    Tag fresh;
    fresh.TagID = target.TagID;
    fresh.BodySize = target.BodySize;
    be.FlushLastByte(false);
    if (be.BytesLeft() < target.BodySize)
        throw ESWFFormatError("A tag body of " + std::to_string(target.BodySize) +
                              " bytes runs past the end of the data");
    {
        TReadLimitScope bound(be, be.Stream().Position() + target.BodySize);
        decode(fresh, be);
        be.FlushLastByte(false);
    }
    if constexpr (std::is_base_of_v<TSWFDataObject, Tag>) {
        std::vector<std::uint8_t> data = std::move(fresh.Data);
        fresh.Data.clear();
        target.Assign(fresh);
        target.Data = std::move(data);
    } else {
        target.Assign(fresh);
    }
}
