// Helpers of the reader tests: whole SWF files built in memory from tag records, and reading them back.
#pragma once

#include "swf/based_stream.h"
#include "swf/swf_reader.h"

#include "tag_test_util.h"

#include <initializer_list>
#include <memory>

// A record with the given code and body; longHeader forces the long form whatever the length.
inline Bytes RawRecord(std::uint16_t code, const Bytes& body, bool longHeader = false)
{
    return WriteWith([&](TBitsEngine& be) {
        if (longHeader || body.size() >= 63) {
            be.WriteWord(static_cast<std::uint16_t>((code << 6) | 63));
            be.WriteDWord(static_cast<std::uint32_t>(body.size()));
        } else {
            be.WriteWord(static_cast<std::uint16_t>((code << 6) | body.size()));
        }
        if (!body.empty())
            be.WriteBuffer(body.data(), body.size());
    });
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline const Bytes kShowFrame = {0x40, 0x00};
inline const Bytes kEnd = {0x00, 0x00};

// A whole file around a body: 550 x 400 pixels, 12 fps.
inline Bytes MovieFile(const Bytes& body, std::uint8_t version = 6, bool compressed = false,
                       std::uint16_t frames = 1)
{
    TBasedSWFStream movie(0, 0, 550, 400, 12, true);
    movie.SetCompressed(compressed);
    movie.SetVersion(version);
    movie.SetFramesCount(frames);
    movie.BodyStream().Write(body.data(), body.size());
    TMemoryStream out;
    movie.SaveToStream(out);
    return out.TakeBytes();
}

// The file loaded and split, objects decoded.
inline std::unique_ptr<TSWFStreamReader> ReadMovie(const Bytes& file, bool parseActions = true)
{
    TMemoryStream stream(file);
    auto reader = std::make_unique<TSWFStreamReader>(stream);
    reader->ReadBody(true, parseActions);
    return reader;
}

// The object of a top-level tag, as its class.
template <class T>
T& TagAs(TSWFStreamReader& reader, std::size_t index)
{
    auto* tag = dynamic_cast<T*>(reader.TagInfo(index).SWFObject());
    if (!tag)
        throw std::runtime_error("tag " + std::to_string(index) + " is not of the expected class");
    return *tag;
}
