// Damaged files: whatever the bytes, loading, splitting, renumbering and writing back either work or end
// in a clear exception; nothing reads past the data. Inputs that once broke the reader belong here.
#include "swf/sprite_tags.h"
#include "swf/swf_error.h"
#include "swf/swf_reader.h"

#include "reader_test_util.h"

#include <gtest/gtest.h>

namespace {

// Sprites nested depth deep, the innermost holding a ShowFrame.
Bytes nestedSprites(int depth)
{
    // Each pass wraps the previous level in a DefineSprite whose body starts with sprite ID i + 1
    // and frame count 1, then appends an End. The innermost sprite therefore has ID 1, the
    // outermost has ID depth, and the result itself ends in an End record.
    Bytes inner = Join({kShowFrame, kEnd});
    for (int i = 0; i < depth; ++i) {
        Bytes body = {static_cast<std::uint8_t>(i + 1), 0, 1, 0};
        body.insert(body.end(), inner.begin(), inner.end());
        inner = Join({RawRecord(tagDefineSprite, body), kEnd});
    }
    return inner;
}

TEST(ReaderDamaged, SpritesNestedTooDeepAreKeptRawAndWrittenBack)
{
    // Forty levels exceed the reader's nesting limit. The walk below follows each sprite's first
    // tag and must reach a raw tag exactly kMaxSpriteNesting levels down.
    const Bytes body = Join({nestedSprites(40), kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body));
    ASSERT_GE(reader->TagCount(), 1u);
    // The outer sprites decode; the one past the nesting limit is kept raw inside its parent.
    const TSWFObject* tag = reader->TagInfo(0).SWFObject();
    int depth = 0;
    while (const auto* sprite = dynamic_cast<const TSWFDefineSprite*>(tag)) {
        ++depth;
        tag = sprite->Tags().front().get();
    }
    EXPECT_EQ(depth, TSWFReadContext::kMaxSpriteNesting);
    EXPECT_NE(dynamic_cast<const TSWFByteCodeTag*>(tag), nullptr);
    // The raw innermost sprite is written back as read, and renumbering characters and writing
    // again must not throw on it.
    reader->MakeStream();
    EXPECT_EQ(reader->BodyStream().Bytes(), body);
    reader->RenumberCharacters(100);
    reader->MakeStream();
}

// One damaged input: the name the test is listed under and the complete file bytes.
struct TDamagedCase {
    const char* name;
    Bytes file;
};

// gtest prints a parameter through this, so a failing case shows its name instead of its bytes.
void PrintTo(const TDamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Overwrites bytes 4 to 7, the header's file-length field, least significant byte first;
// 0xFFFFFFFF sets all four bytes to FF.
Bytes withLength(Bytes file, std::uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return file;
}

// A short movie body that is compressed below and used as the base for the length and cut-zlib
// cases.
const Bytes kDamagedBody = Join({RawRecord(tagDefineSprite, FromHex("01 00 01 00 40 00 00 00")), kShowFrame, kEnd});

std::vector<TDamagedCase> damagedCases()
{
    const Bytes compressed = MovieFile(kDamagedBody, 6, true);
    return {
        {"HeaderOnly", FromHex("46 57 53 06")},
        {"RectCutOff", FromHex("46 57 53 06 20 00 00 00 F8")},
        {"CompressedWithoutData", FromHex("43 57 53 06 FF FF FF 7F")},
        {"CompressedClaimingFourGigabytes", withLength(compressed, 0xFFFFFFFF)},
        {"CompressedClaimingNothing", withLength(compressed, 0)},
        {"CompressedCutInTheZlibHeader", Bytes(compressed.begin(), compressed.begin() + 9)},
        {"SpriteClaimingMoreThanItHolds", MovieFile(Join({RawRecord(tagDefineSprite, FromHex("01 00 01 00 7F 00 FF FF 00 00")), kEnd}))},
        {"LongHeaderClaimingFourGigabytes", MovieFile(FromHex("BF 00 FF FF FF FF 01 02 03"))},
        {"ActionLengthsPastTheTag", MovieFile(Join({RawRecord(tagDoAction, FromHex("96 FF 7F 00 07")), kEnd}))},
        {"ShapeWithHugeStyleCounts", MovieFile(Join({RawRecord(tagDefineShape, FromHex("01 00 00 FF FF FF 40")), kEnd}))},
    };
}

class ReaderDamagedInput : public ::testing::TestWithParam<TDamagedCase> {};

// Success or an ESWFFormatError with a non-empty message passes; any other exception type fails
// the test.
TEST_P(ReaderDamagedInput, IsReadWrittenBackOrRefusedClearly)
{
    const Bytes& file = GetParam().file;
    try {
        TMemoryStream stream(file);
        TSWFStreamReader reader(stream);
        reader.ReadBody(true, true);
        const std::size_t tags = reader.TagCount();
        reader.RenumberCharacters(1);
        reader.MakeStream();
        // The body written after renumbering must split into the same number of tags when read
        // again with actions kept raw.
        reader.ReadBody(true, false);
        EXPECT_EQ(reader.TagCount(), tags);
    } catch (const ESWFFormatError& error) {
        EXPECT_NE(std::string(error.what()), "");
    }
}

// Each instance of the test is named after its case.
INSTANTIATE_TEST_SUITE_P(Files, ReaderDamagedInput, ::testing::ValuesIn(damagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
