// Helpers of the tag tests: writing a tag record to bytes and reading one back the way the reader does
// (header, factory, context, bounded body), and the checks that the tables of tags and bodies share.
#pragma once

#include "swf/swf_error.h"
#include "swf/swf_object.h"
#include "swf/tag_by_code.h"
#include "swf/tag_context.h"

#include "swf_test_util.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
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

using MakeTag = std::function<std::unique_ptr<TSWFObject>()>;

template <class T>
MakeTag BlankOf()
{
    return [] { return std::make_unique<T>(); };
}

// Reads a body followed by bytes of the next tag, which the tag must leave alone.
inline void ReadBodyBeforeNextTag(TSWFObject& tag, const Bytes& body)
{
    Bytes data = body;
    data.insert(data.end(), {0xEE, 0xEE});
    TMemoryStream stream(data);
    TBitsEngine be(stream);
    tag.BodySize = static_cast<std::uint32_t>(body.size());
    tag.ReadFromStream(be);
    EXPECT_LE(stream.Position(), body.size()) << "read into the next tag";
}

// Reads a malformed body into a tag that already holds values: a format error, and the tag as it was.
inline void ExpectBadBodyKeepsTheTag(TSWFObject& tag, const std::string& bodyHex)
{
    const Bytes before = BodyOf(tag);
    const Bytes body = FromHex(bodyHex);
    TMemoryStream stream(body);
    TBitsEngine be(stream);
    tag.BodySize = static_cast<std::uint32_t>(body.size());
    EXPECT_THROW(tag.ReadFromStream(be), ESWFFormatError);
    EXPECT_EQ(ToHex(BodyOf(tag)), ToHex(before));
}

// Every cut-off body either reads (some tags end in optional parts) or throws a format error that leaves
// the object as it was; nothing is read past the cut (the engine is bounded and the sanitizer build
// watches the memory).
inline void ExpectCutBodiesFailCleanly(const MakeTag& make, const TSWFReadContext& context)
{
    auto reference = make();
    const Bytes body = BodyOf(*reference);
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        auto tag = make();
        const Bytes before = RecordOf(*tag);
        try {
            ReadBodyInto(*tag, Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)), context);
        } catch (const ESWFFormatError&) {
            EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(before)) << "cut at " << cut;
        }
    }
}

// One tag and its body, used both ways: written from the object, and read back into a blank tag (which
// carries the reading context) that then writes the same body again.
struct TagBodyCase {
    const char* name;
    MakeTag make;
    MakeTag blank;
    const char* body;
    int minVersion;
};

// The three checks of a table of TagBodyCase rows, as tests of the parameterised fixture FIXTURE.
#define TAG_BODY_TABLE_TESTS(FIXTURE)                                                  \
    TEST_P(FIXTURE, WritesItsBody)                                                     \
    {                                                                                  \
        std::unique_ptr<TSWFObject> tag = GetParam().make();                           \
        EXPECT_EQ(ToHex(BodyOf(*tag)), ToHex(FromHex(GetParam().body)));              \
        EXPECT_EQ(tag->MinVersion(), GetParam().minVersion);                           \
    }                                                                                  \
    TEST_P(FIXTURE, ReadsItsBodyBack)                                                  \
    {                                                                                  \
        std::unique_ptr<TSWFObject> read = GetParam().blank();                         \
        ReadBodyBeforeNextTag(*read, FromHex(GetParam().body));                        \
        EXPECT_EQ(ToHex(BodyOf(*read)), ToHex(FromHex(GetParam().body)));             \
        EXPECT_EQ(read->MinVersion(), GetParam().minVersion);                          \
    }                                                                                  \
    TEST_P(FIXTURE, AssignedCopyWritesTheSameBody)                                     \
    {                                                                                  \
        std::unique_ptr<TSWFObject> tag = GetParam().make();                           \
        std::unique_ptr<TSWFObject> copy = GetParam().blank();                         \
        copy->Assign(*tag);                                                            \
        EXPECT_EQ(ToHex(BodyOf(*copy)), ToHex(FromHex(GetParam().body)));             \
    }                                                                                  \
    static_assert(true, "")
