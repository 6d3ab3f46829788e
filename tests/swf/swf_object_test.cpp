/*
 * Tests the framing that every tag record shares. A header word holds the code in its upper ten
 * bits and a six-bit length, and the length becomes the marker 63 followed by a 32-bit length for
 * long bodies and for codes that always take the long form. TBlockTag, whose body is just its data
 * block, drives the framing table in both directions. Further tests cover repeated writes, the raw
 * byte-code tag with its kept code and reason text, what TSWFDataObject::Assign does with a write
 * event and with data ownership, and the base defaults.
 */
#include "swf/swf_object.h"
#include "swf/swf_error.h"

#include "swf_test_util.h"

#include <gtest/gtest.h>

namespace {

// A tag whose body is its data block: enough to exercise the framing of any code and length.
class TBlockTag : public TSWFDataObject {
public:
    explicit TBlockTag(std::uint16_t code) : TSWFDataObject(code) {}
    void WriteTagBody(TBitsEngine& be) override { WriteData(be); }
    // Reads exactly BodySize bytes, which the caller sets from the header first, as
    // ReadBackFromTheRecordHeader does.
    void ReadFromStream(TBitsEngine& be) override { Data = be.ReadBytes(BodySize); }
};

struct FrameCase {
    const char* name;
    std::uint16_t code;
    std::size_t bodySize;
    // Expected header bytes only; the test appends the body from bodyOf.
    const char* header;
};

// The short form holds lengths up to 62, so 62 gives 3E 03, while 63 already needs the marker 3F
// and then 3F 00 00 00. The last four rows take the long form for a 10-byte body, so those codes
// are framed long whatever their size.
const FrameCase kFrames[] = {
    {"empty_body_short", tagDoAction, 0, "00 03"},
    {"body_62_short", tagDoAction, 62, "3E 03"},
    {"body_63_long", tagDoAction, 63, "3F 03 3F 00 00 00"},
    {"body_300_long", tagDefineShape, 300, "BF 00 2C 01 00 00"},
    {"sound_stream_block_always_long", tagSoundStreamBlock, 10, "FF 04 0A 00 00 00"},
    {"lossless_always_long", tagDefineBitsLossless, 10, "3F 05 0A 00 00 00"},
    {"lossless2_always_long", tagDefineBitsLossless2, 10, "3F 09 0A 00 00 00"},
    {"video_stream_always_long", tagDefineVideoStream, 10, "3F 0F 0A 00 00 00"},
};

// Fills n bytes with 1, 8, 15 and so on, wrapping modulo 256, so any misplaced or missing byte
// changes the comparison.
Bytes bodyOf(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return b;
}

class FrameTable : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTable, HeaderThenBody)
{
    TBlockTag tag(GetParam().code);
    tag.Data = bodyOf(GetParam().bodySize);
    const Bytes out = WriteWith([&](TBitsEngine& be) { tag.WriteToStream(be); });
    Bytes expected = FromHex(GetParam().header);
    expected.insert(expected.end(), tag.Data.begin(), tag.Data.end());
    EXPECT_EQ(ToHex(out), ToHex(expected));
    // Writing stores the body length in BodySize.
    EXPECT_EQ(tag.BodySize, GetParam().bodySize);
}

TEST_P(FrameTable, ReadBackFromTheRecordHeader)
{
    // Mirrors what the reader does: decode the header, bound the body, let the tag read it.
    TBlockTag source(GetParam().code);
    source.Data = bodyOf(GetParam().bodySize);
    TMemoryStream stream(WriteWith([&](TBitsEngine& be) { source.WriteToStream(be); }));
    TBitsEngine be(stream);
    const std::uint16_t head = be.ReadWord();
    // The low six bits hold the length, and 63 means a 32-bit length follows. For 300 bytes, the
    // word 0x00BF gives 63 and the DWord after it gives 0x12C, which is 300.
    std::uint32_t length = head & 63;
    if (length == 63)
        length = be.ReadDWord();
    EXPECT_EQ(head >> 6, GetParam().code);
    TBlockTag read(static_cast<std::uint16_t>(head >> 6));
    read.BodySize = length;
    // While the scope lives, reads are bounded at the end of this body, as in the real reader.
    TReadLimitScope bound(be, stream.Position() + length);
    read.ReadFromStream(be);
    EXPECT_EQ(read.Data, source.Data);
}

INSTANTIATE_TEST_SUITE_P(Framing, FrameTable, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwfObject, ShowFrameAndEndAreBareHeaders)
{
    // A base TSWFObject writes no body, so each record is a two-byte header with length 0.
    TSWFObject showFrame(tagShowFrame);
    TSWFObject end(tagEnd);
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { showFrame.WriteToStream(be); end.WriteToStream(be); })),
              "40 00 00 00");
}

// A 70-byte body takes the long form. The second write must give the same bytes even though the
// first one has already set BodySize.
TEST(SwfObject, WritingTwiceGivesTheSameRecord)
{
    TBlockTag tag(tagDefineBits);
    tag.Data = bodyOf(70);
    const Bytes once = WriteWith([&](TBitsEngine& be) { tag.WriteToStream(be); });
    const Bytes twice = WriteWith([&](TBitsEngine& be) { tag.WriteToStream(be); });
    EXPECT_EQ(once, twice);
}

TEST(SwfByteCodeTag, WrittenUnderItsRawCodeEveryTime)
{
    TSWFByteCodeTag raw;
    raw.RawTagID = 77;
    raw.Data = FromHex("AA BB");
    const Bytes first = WriteWith([&](TBitsEngine& be) { raw.WriteToStream(be); });
    const Bytes second = WriteWith([&](TBitsEngine& be) { raw.WriteToStream(be); });
    // The header word 0x1342 carries the raw code, since 0x1342 shifted right by six gives 77, and
    // its low bits give length 2. TagID itself stays tagByteCode.
    EXPECT_EQ(ToHex(first), "42 13 AA BB");
    EXPECT_EQ(first, second);
    EXPECT_EQ(raw.TagID, tagByteCode);
    EXPECT_EQ(raw.RawTagID, 77);
}

TEST(SwfByteCodeTag, ReadKeepsTheBodyAndSurvivesATruncatedOne)
{
    TMemoryStream stream(FromHex("01 02 03"));
    TBitsEngine be(stream);
    TSWFByteCodeTag raw;
    // BodySize asks for more than the stream holds, and the raw tag keeps the 3 bytes there are
    // instead of throwing.
    raw.BodySize = 10;  // the file ends first
    EXPECT_NO_THROW(raw.ReadFromStream(be));
    EXPECT_EQ(raw.Data, FromHex("01 02 03"));
}

TEST(SwfByteCodeTag, AssignCopiesBytesCodeAndReason)
{
    TSWFByteCodeTag raw;
    raw.RawTagID = 91;
    raw.Text = kUnknownTagText;
    raw.BodySize = 2;
    raw.Data = FromHex("01 02");
    TSWFByteCodeTag copy;
    copy.Assign(raw);
    raw.Data[0] = 0xFF;  // the copy owns its own block
    EXPECT_EQ(copy.Data, FromHex("01 02"));
    EXPECT_EQ(copy.RawTagID, 91);
    EXPECT_EQ(copy.Text, "Uniknow tag");
    EXPECT_EQ(copy.BodySize, 2u);
}

TEST(SwfDataObject, AssignTakesTheEventInsteadOfTheBlock)
{
    TBlockTag source(tagDefineBits);
    source.Data = FromHex("01");
    // The source has a write event, so Assign takes the event and leaves the copy's own Data as it
    // was. The copy then writes the event's single byte: the header 81 01 (length 1) and then 5A.
    source.OnDataWrite = [](TSWFDataObject&, TBitsEngine& be) { be.WriteByte(0x5A); };
    TBlockTag copy(tagDefineBits);
    copy.Data = FromHex("09 09");
    copy.Assign(source);
    EXPECT_EQ(copy.Data, FromHex("09 09"));
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { copy.WriteToStream(be); })), "81 01 5A");

    TBlockTag plain(tagDefineBits);
    plain.Data = FromHex("07 08");
    plain.OwnsData = false;
    // A source without an event clears the copy's event and passes on both its block and its
    // OwnsData flag.
    copy.Assign(plain);
    EXPECT_FALSE(copy.OnDataWrite);
    EXPECT_EQ(copy.Data, FromHex("07 08"));
    EXPECT_FALSE(copy.OwnsData);
}

TEST(SwfObject, BaseLevelsAndVersion)
{
    TSWFByteCodeTag raw;
    // The base defaults are library level 0 and minimum version 1.
    EXPECT_EQ(raw.LibraryLevel(), 0);
    EXPECT_EQ(raw.MinVersion(), 1);
}

} // namespace
