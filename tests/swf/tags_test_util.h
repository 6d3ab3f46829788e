// Helpers of the tag tests: writing a tag record to bytes and reading one back the way the reader does
// (header, factory, context, bounded body).
#pragma once

#include "swf/swf_error.h"
#include "swf/swf_object.h"
#include "swf/tags_by_code.h"
#include "swf/tags_context.h"

#include "swf_test_util.h"

#include <memory>
#include <string>

// The whole record (header and body) of a tag.
inline Bytes RecordOf(TSWFObject& tag)
{
    return WriteWith([&](TBitsEngine& be) { tag.WriteToStream(be); });
}

// The body alone.
inline Bytes BodyOf(TSWFObject& tag)
{
    return WriteWith([&](TBitsEngine& be) { tag.WriteTagBody(be); });
}

// Reads the body of a tag already made, as the reader would: context first, then a bounded read. The
// stream must hold exactly the body.
inline void ReadBodyInto(TSWFObject& tag, const Bytes& body, const TSWFReadContext& context = {})
{
    TMemoryStream stream(body);
    TBitsEngine be(stream);
    ApplyReadContext(tag, context);
    tag.BodySize = static_cast<std::uint32_t>(body.size());
    TReadLimitScope bound(be, body.size());
    tag.ReadFromStream(be);
}

// Reads one record (header and body) into the object the group's factory makes for its code.
inline std::unique_ptr<TSWFObject> ReadRecord(const Bytes& record, const TSWFReadContext& context = {})
{
    TMemoryStream stream(record);
    TBitsEngine be(stream);
    const std::uint16_t header = be.ReadWord();
    std::uint32_t length = header & 63;
    if (length == 63)
        length = be.ReadDWord();
    std::unique_ptr<TSWFObject> tag = CreateDisplayListTag(static_cast<std::uint16_t>(header >> 6));
    if (!tag)
        throw ESWFFormatError("no class for tag code " + std::to_string(header >> 6));
    ApplyReadContext(*tag, context);
    tag->BodySize = length;
    TReadLimitScope bound(be, stream.Position() + length);
    tag->ReadFromStream(be);
    return tag;
}

// The bytes of a text as hex, for building expected records: TextHex("ab") == "61 62".
inline std::string TextHex(const std::string& text)
{
    return ToHex(Bytes(text.begin(), text.end()));
}

inline TSWFReadContext ContextFor(std::uint8_t version, bool parseActions = true)
{
    TSWFReadContext context;
    context.Version = version;
    context.ParseActions = parseActions;
    return context;
}
