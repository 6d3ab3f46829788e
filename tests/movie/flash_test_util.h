// Helpers of the movie builder tests: writing an object or a movie body into bytes and splitting tag
// records back out of them.
#pragma once

#include "movie/flash_movie.h"
#include "swf/bits_engine.h"
#include "swf/stream.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace flashtest {

using Bytes = std::vector<std::uint8_t>;

struct TTagRecord {
    std::uint16_t code = 0;
    bool longHeader = false;
    Bytes body;
};

// The records of a tag stream from offset on, up to the end of the bytes.
inline std::vector<TTagRecord> SplitTags(const Bytes& bytes, std::size_t offset = 0)
{
    std::vector<TTagRecord> tags;
    std::size_t pos = offset;
    while (pos < bytes.size()) {
        if (pos + 2 > bytes.size())
            throw std::runtime_error("truncated record header at " + std::to_string(pos));
        const std::uint16_t head = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
        pos += 2;
        TTagRecord tag;
        tag.code = static_cast<std::uint16_t>(head >> 6);
        std::size_t length = head & 63u;
        if (length == 63) {
            if (pos + 4 > bytes.size())
                throw std::runtime_error("truncated long header at " + std::to_string(pos));
            length = bytes[pos] | (bytes[pos + 1] << 8) | (bytes[pos + 2] << 16) |
                     (static_cast<std::size_t>(bytes[pos + 3]) << 24);
            pos += 4;
            tag.longHeader = true;
        }
        if (pos + length > bytes.size())
            throw std::runtime_error("record body runs past the end at " + std::to_string(pos));
        tag.body.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                        bytes.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
        tags.push_back(std::move(tag));
    }
    return tags;
}

inline std::vector<std::uint16_t> Codes(const std::vector<TTagRecord>& tags)
{
    std::vector<std::uint16_t> codes;
    for (const auto& tag : tags)
        codes.push_back(tag.code);
    return codes;
}

// Builds the movie's body and returns it.
inline Bytes MakeBody(TFlashMovie& movie)
{
    movie.MakeStream();
    return movie.BodyStream().Bytes();
}

inline std::vector<TTagRecord> MakeTags(TFlashMovie& movie)
{
    return SplitTags(MakeBody(movie));
}

// What the object writes, as bytes.
inline Bytes Written(TBasedSWFObject& object)
{
    TMemoryStream stream;
    TBitsEngine be(stream);
    object.WriteToStream(be);
    be.FlushLastByte(true);
    return stream.Bytes();
}

inline std::uint16_t Word(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

inline std::uint32_t DWord(const Bytes& b, std::size_t at)
{
    return Word(b, at) | (static_cast<std::uint32_t>(Word(b, at + 2)) << 16);
}

} // namespace flashtest
