/*
 * Tests the bitmap tags through one table of cases. Each case builds a tag, fills its fields, and
 * gives the exact body bytes and the minimum version. The same table drives writing, reading back
 * (compared through Describe), and reading every cut-short prefix. A second table of malformed
 * bodies must throw ESWFFormatError and leave the tag as it was. Separate tests cover the long
 * record header, the JPEG3 alpha offset when callbacks write the data, Assign, the pixel-size
 * arithmetic for lossless formats, and the compressed alpha plane.
 */
#include "swf/bitmap_tags.h"
#include "swf/swf_error.h"

#include "shape_test_describe.h"
#include "swf_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using shape_test::Describe;

// Returns a factory rather than an object, so every test and every read gets a fresh tag.
template <typename T>
std::function<std::unique_ptr<TSWFObject>()> make()
{
    return [] { return std::make_unique<T>(); };
}

// body is the hex of the tag body alone, without the record header.
struct BitmapCase {
    const char* name;
    std::function<std::unique_ptr<TSWFObject>()> make;
    std::function<void(TSWFObject&)> fill;
    const char* body;
    int minVersion;
};

// Adapts a filler typed for T to any TSWFObject by static_cast. The case's factory must create a
// T.
template <typename T>
std::function<void(TSWFObject&)> with(std::function<void(T&)> f)
{
    return [f](TSWFObject& tag) { f(static_cast<T&>(tag)); };
}

const BitmapCase kBitmaps[] = {
    {"jpeg2_field_framed_by_both_markers", make<TSWFDefineBitsJPEG2>(),
     with<TSWFDefineBitsJPEG2>([](auto& t) {
         // Data without the start and end markers is written with FF D8 in front and FF D9 after
         // it, and reading strips them off again.
         t.CharacterID = 1;
         t.Data = FromHex("FF DB 00 43 11 22");
     }),
     "01 00 FF D8 FF DB 00 43 11 22 FF D9", 2},
    {"jpeg2_tables_and_image_streams_in_one_field", make<TSWFDefineBitsJPEG2>(),
     with<TSWFDefineBitsJPEG2>([](auto& t) {
         t.CharacterID = 9;
         // Markers inside Data are left alone. Only the outer pair is added, so the field holds
         // both the tables and the image streams.
         t.Data = FromHex("FF DB 00 01 FF D9 FF D8 FF E0 00");
     }),
     "09 00 FF D8 FF DB 00 01 FF D9 FF D8 FF E0 00 FF D9", 2},
    {"jpeg2_erroneous_header_keeps_the_inner_stream", make<TSWFDefineBitsJPEG2>(),
     with<TSWFDefineBitsJPEG2>([](auto& t) {
         t.CharacterID = 1;
         // When Data already starts with FF D8, the writer puts FF D9 FF D8 before it, and reading
         // gives back the inner stream unchanged.
         t.Data = FromHex("FF D8 FF E0 AA FF D9");
     }),
     "01 00 FF D9 FF D8 FF D8 FF E0 AA FF D9", 2},
    {"define_bits_without_tables", make<TSWFDefineBits>(),
     with<TSWFDefineBits>([](auto& t) {
         t.CharacterID = 2;
         // The same wrapping applies to the version 1 tag, which has no table data of its own.
         t.Data = FromHex("FF E0 00 10");
     }),
     "02 00 FF D8 FF E0 00 10 FF D9", 1},
    {"jpeg_tables", make<TSWFJPEGTables>(), with<TSWFJPEGTables>([](auto& t) { t.Data = FromHex("FF DB 00 43 00"); }),
     "FF D8 FF DB 00 43 00 FF D9", 1},
    {"jpeg_tables_empty", make<TSWFJPEGTables>(), [](TSWFObject&) {}, "", 1},
    {"jpeg3_empty_alpha_block", make<TSWFDefineBitsJPEG3>(),
     with<TSWFDefineBitsJPEG3>([](auto& t) {
         t.CharacterID = 3;
         // The 32-bit offset counts only the image part: FF D8 + 3 bytes + FF D9 = 7. With no
         // alpha data, the body ends there.
         t.Data = FromHex("FF DB 01");
     }),
     "03 00 07 00 00 00 FF D8 FF DB 01 FF D9", 3},
    {"jpeg3_alpha_after_the_image_part", make<TSWFDefineBitsJPEG3>(),
     with<TSWFDefineBitsJPEG3>([](auto& t) {
         t.CharacterID = 3;
         t.Data = FromHex("FF DB 01");
         // Alpha bytes follow the image part directly and are not counted by the offset.
         t.AlphaData = FromHex("78 DA 01");
     }),
     "03 00 07 00 00 00 FF D8 FF DB 01 FF D9 78 DA 01", 3},
    {"jpeg3_offset_counts_the_erroneous_header", make<TSWFDefineBitsJPEG3>(),
     with<TSWFDefineBitsJPEG3>([](auto& t) {
         t.CharacterID = 4;
         t.Data = FromHex("FF D8 FF DB FF D9");
         // Here the offset is 0x0A = 10: the 4-byte FF D9 FF D8 prefix plus the 6 bytes of Data.
         t.AlphaData = FromHex("AA");
     }),
     "04 00 0A 00 00 00 FF D9 FF D8 FF D8 FF DB FF D9 AA", 3},
    {"lossless_palette_has_table_size", make<TSWFDefineBitsLossless>(),
     with<TSWFDefineBitsLossless>([](auto& t) {
         t.CharacterID = 5;
         t.BitmapFormat = 3;
         t.Width = 3;
         t.Height = 2;
         // Format 3 writes the table-size byte after the height. Format 5 in the next case leaves
         // it out.
         t.BitmapColorTableSize = 1;
         t.Data = FromHex("78 01");
     }),
     "05 00 03 03 00 02 00 01 78 01", 2},
    {"lossless_32bit_has_no_table_size", make<TSWFDefineBitsLossless>(),
     with<TSWFDefineBitsLossless>([](auto& t) {
         t.CharacterID = 6;
         t.BitmapFormat = 5;
         // Width and height are little-endian words: 0x0100 is written as 00 01, and 0x0020 as 20
         // 00.
         t.Width = 0x0100;
         t.Height = 0x0020;
         t.Data = FromHex("78 01");
     }),
     "06 00 05 00 01 20 00 78 01", 2},
    {"lossless2_15bit", make<TSWFDefineBitsLossless2>(),
     with<TSWFDefineBitsLossless2>([](auto& t) {
         t.CharacterID = 7;
         // Format 4 also has no table-size byte.
         t.BitmapFormat = 4;
         t.Width = 5;
         t.Height = 6;
         t.Data = FromHex("01 02");
     }),
     "07 00 04 05 00 06 00 01 02", 3},
    {"lossless2_palette", make<TSWFDefineBitsLossless2>(),
     with<TSWFDefineBitsLossless2>([](auto& t) {
         t.CharacterID = 8;
         t.BitmapFormat = 3;
         t.Width = 1;
         t.Height = 1;
         // A table size of 255 is the largest value the single byte can hold.
         t.BitmapColorTableSize = 255;
         t.Data = FromHex("EE");
     }),
     "08 00 03 01 00 01 00 FF EE", 3},
};

// Makes gtest print the case name instead of dumping the struct's raw bytes.
void PrintTo(const BitmapCase& c, std::ostream* os)
{
    *os << c.name;
}

class BitmapTable : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapTable, WritesTheBody)
{
    auto tag = GetParam().make();
    GetParam().fill(*tag);
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { tag->WriteTagBody(be); })), ToHex(FromHex(GetParam().body)));
    EXPECT_EQ(tag->MinVersion(), GetParam().minVersion);
}

TEST_P(BitmapTable, ReadsTheBodyBackIntoTheSameFieldsAndStopsAtItsEnd)
{
    auto expected = GetParam().make();
    GetParam().fill(*expected);
    Bytes stream = FromHex(GetParam().body);
    const std::size_t bodySize = stream.size();
    // The extra byte lies past BodySize, so a reader that overruns the body is caught by the
    // position check below.
    stream.push_back(0x5A);  // the next tag's first byte must not be taken
    TMemoryStream in(stream);
    TBitsEngine be(in);
    auto read = GetParam().make();
    read->BodySize = static_cast<std::uint32_t>(bodySize);
    read->ReadFromStream(be);
    EXPECT_EQ(Describe(*read), Describe(*expected));
    EXPECT_EQ(in.Position(), bodySize);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, BitmapTable, ::testing::ValuesIn(kBitmaps),
                         [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    std::function<std::unique_ptr<TSWFObject>()> make;
    const char* body;
    // A bodySize of 0 means the length of body is used.
    std::uint32_t bodySize;  // 0: the length of body
};

// Each body is wrong in one way. For example, the JPEG3 alpha offset 0xFF points 255 bytes ahead
// but only 4 follow, "80 80" is a continuation that never ends, and the last case claims 40 body
// bytes where only 8 exist.
const MalformedCase kMalformed[] = {
    {"character_id_cut_short", make<TSWFDefineBitsJPEG2>(), "01", 0},
    {"no_end_of_image_marker", make<TSWFDefineBitsJPEG2>(), "01 00 FF D8 11 22", 0},
    {"no_markers_at_all", make<TSWFDefineBits>(), "01 00 12 34 56 78", 0},
    {"erroneous_header_without_a_stream", make<TSWFDefineBitsJPEG2>(), "01 00 FF D9 FF D8 11 22 FF D9", 0},
    {"two_start_markers", make<TSWFDefineBitsJPEG2>(), "01 00 FF D8 FF D8 00 FF D9", 0},
    {"empty_image_field", make<TSWFDefineBitsJPEG2>(), "01 00", 0},
    {"tables_without_markers", make<TSWFJPEGTables>(), "00 01 02 03", 0},
    {"alpha_offset_past_the_body", make<TSWFDefineBitsJPEG3>(), "01 00 FF 00 00 00 FF D8 FF D9", 0},
    {"alpha_offset_cut_short", make<TSWFDefineBitsJPEG3>(), "01 00 04 00", 0},
    {"lossless_header_cut_short", make<TSWFDefineBitsLossless>(), "01 00 03 01 00", 0},
    {"body_longer_than_the_data", make<TSWFDefineBitsLossless2>(), "01 00 05 01 00 01 00 78", 40},
};

void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedBitmap : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedBitmap, ThrowsAndLeavesTheTagAsItWas)
{
    // CharacterID 77 and Data 01 02 03 are set beforehand, so any field changed by a failed read
    // shows up as a different Describe result.
    auto tag = GetParam().make();
    if (auto* image = dynamic_cast<TSWFImageTag*>(tag.get()))
        image->CharacterID = 77;
    // Every factory in kMalformed must create a TSWFDataObject for this cast to hold.
    static_cast<TSWFDataObject&>(*tag).Data = FromHex("01 02 03");
    const std::string before = Describe(*tag);
    const Bytes body = FromHex(GetParam().body);
    TMemoryStream in(body);
    TBitsEngine be(in);
    tag->BodySize = GetParam().bodySize ? GetParam().bodySize : static_cast<std::uint32_t>(body.size());
    EXPECT_THROW(tag->ReadFromStream(be), ESWFFormatError);
    EXPECT_EQ(Describe(*tag), before);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, MalformedBitmap, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapTags, LosslessIsFramedWithTheLongHeaderEvenWhenShort)
{
    TSWFDefineBitsLossless tag;
    tag.CharacterID = 1;
    tag.Width = 2;
    tag.Height = 2;
    tag.Data = FromHex("AA BB C0");
    // The header word is 0x053F. Its low six bits are 0x3F, which selects the long form, so the
    // next 4 bytes give a length of 10 (2 ID + 1 format + 2 width + 2 height + 3 data), even
    // though 10 would fit in the short form.
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { tag.WriteToStream(be); })),
              "3F 05 0A 00 00 00 01 00 05 02 00 02 00 AA BB C0");
}

TEST(BitmapTags, Jpeg3PatchesTheOffsetAroundWhatTheCallbacksWrite)
{
    // The movie builder writes the image part itself, erroneous header included, and the alpha part.
    TSWFDefineBitsJPEG3 tag;
    tag.CharacterID = 0x0102;
    tag.Data = FromHex("FF DB");  // ignored: the callback writes the image part
    // The callback output replaces Data, and the 32-bit offset is filled in afterwards from what
    // it actually wrote: 9 bytes, so 09 00 00 00.
    tag.OnDataWrite = [](TSWFDataObject&, TBitsEngine& be) {
        const Bytes jpeg = FromHex("FF D9 FF D8 FF D8 AA FF D9");
        be.WriteBuffer(jpeg.data(), jpeg.size());
    };
    // The alpha callback writes after the image part, and its bytes are not included in the
    // offset.
    tag.OnAlphaDataWrite = [](TSWFDefineBitsJPEG3&, TBitsEngine& be) { be.WriteWord(0xCCBB); };
    const Bytes body = WriteWith([&](TBitsEngine& be) { tag.WriteTagBody(be); });
    EXPECT_EQ(ToHex(body), "02 01 09 00 00 00 FF D9 FF D8 FF D8 AA FF D9 BB CC");

    TMemoryStream in(body);
    TBitsEngine be(in);
    TSWFDefineBitsJPEG3 read;
    read.BodySize = static_cast<std::uint32_t>(body.size());
    read.ReadFromStream(be);
    // Reading strips the FF D9 FF D8 prefix and keeps the inner stream, and the offset separates
    // it from the alpha bytes.
    EXPECT_EQ(ToHex(read.Data), "FF D8 AA FF D9");
    EXPECT_EQ(ToHex(read.AlphaData), "BB CC");
}

TEST(BitmapTags, AssignCopiesBlocksDeeplyOrOnlyTheCallbacks)
{
    TSWFDefineBitsJPEG3 source;
    source.CharacterID = 12;
    source.Data = FromHex("FF DB 05");
    source.AlphaData = FromHex("01 02");
    TSWFDefineBitsJPEG3 copy;
    // Assign copies the blocks deeply: changing the source's Data and AlphaData afterwards leaves
    // the copy's Describe output unchanged.
    copy.Assign(source);
    const std::string described = Describe(copy);
    EXPECT_EQ(described, Describe(source));
    source.Data[0] = 0;
    source.AlphaData.clear();
    EXPECT_EQ(Describe(copy), described);

    TSWFDefineBitsJPEG3 withCallbacks;
    int calls = 0;
    withCallbacks.OnDataWrite = [&](TSWFDataObject&, TBitsEngine& be) { ++calls; be.WriteWord(0xD8FF); };
    withCallbacks.OnAlphaDataWrite = [&](TSWFDefineBitsJPEG3&, TBitsEngine&) { ++calls; };
    withCallbacks.Data = FromHex("99");
    TSWFDefineBitsJPEG3 callbackCopy;
    // When the source writes through callbacks, Assign takes the callbacks but not Data. Writing
    // the copy then calls both callbacks, so the count reaches 2.
    callbackCopy.Assign(withCallbacks);
    EXPECT_TRUE(callbackCopy.Data.empty());
    WriteWith([&](TBitsEngine& be) { callbackCopy.WriteTagBody(be); });
    EXPECT_EQ(calls, 2);

    TSWFDefineBitsLossless2 lossless;
    lossless.CharacterID = 3;
    lossless.BitmapFormat = 3;
    lossless.BitmapColorTableSize = 15;
    lossless.Width = 10;
    lossless.Height = 20;
    lossless.Data = FromHex("78 9C");
    TSWFDefineBitsLossless2 losslessCopy;
    losslessCopy.Assign(lossless);
    EXPECT_EQ(Describe(losslessCopy), Describe(lossless));
}

TEST(BitmapTags, LosslessPixelDataFollowsTheHeaderFields)
{
    struct {
        std::uint8_t format;
        bool withAlpha;
        std::uint16_t width, height;
        std::uint8_t tableSize;
        std::size_t size;
    } const cases[] = {
        {3, false, 3, 2, 1, 2 * 3 + 4 * 2},  // palette of RGB, rows padded to 4 bytes
        {3, true, 5, 1, 0, 1 * 4 + 8},       // palette of RGBA
        {4, false, 3, 2, 0, 8 * 2},          // 16-bit pixels, rows padded
        {5, true, 3, 2, 0, 3 * 2 * 4},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TSWFDefineBitsLossless> tag;
        if (c.withAlpha)
            tag = std::make_unique<TSWFDefineBitsLossless2>();
        else
            tag = std::make_unique<TSWFDefineBitsLossless>();
        tag->BitmapFormat = c.format;
        tag->Width = c.width;
        tag->Height = c.height;
        tag->BitmapColorTableSize = c.tableSize;
        ASSERT_EQ(tag->PixelDataSize(), c.size) << int(c.format);
        Bytes pixels(c.size);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i * 13);
        // Pixels set through SetPixelData must come back unchanged from PixelData.
        tag->SetPixelData(pixels);
        EXPECT_EQ(tag->PixelData(), pixels);
        // One more row raises the expected size above what the stored data holds, so PixelData
        // must throw instead of returning short data.
        tag->Height = static_cast<std::uint16_t>(c.height + 1);  // now the data is too short
        EXPECT_THROW(tag->PixelData(), ESWFFormatError);
    }
}

TEST(BitmapTags, AlphaPlaneIsKeptCompressed)
{
    TSWFDefineBitsJPEG3 tag;
    const Bytes plane = {0, 64, 128, 255, 255, 255};
    // The plane is stored compressed in AlphaData and is only inflated on request.
    tag.SetAlphaPlane(plane);
    ASSERT_GE(tag.AlphaData.size(), 2u);
    EXPECT_EQ(tag.AlphaData[0], 0x78);  // a zlib stream
    EXPECT_EQ(tag.AlphaPlane(plane.size()), plane);
    // The requested size must match the inflated size exactly: asking for 5 bytes of a 6-byte
    // plane throws. Bytes that are not a zlib stream throw too.
    EXPECT_THROW(tag.AlphaPlane(plane.size() - 1), ESWFFormatError);
    tag.AlphaData = FromHex("01 02 03");
    EXPECT_THROW(tag.AlphaPlane(plane.size()), ESWFFormatError);
}

} // namespace

namespace {

// Cut short, every body of the table either decodes or throws ESWFFormatError within its bounds.
TEST(BitmapTags, TruncatedBodiesThrowOrDecodeWithinTheirBounds)
{
    // For each case, every prefix of its body from 0 up to one byte short is read with BodySize
    // set to the prefix length. Eight FF bytes follow the prefix, so only BodySize, not the end of
    // the stream, can stop the reader. A successful read must stop exactly at the prefix end, and
    // a failed one must not go past it.
    for (const BitmapCase& c : kBitmaps) {
        const Bytes body = FromHex(c.body);
        for (std::size_t length = 0; length < body.size(); ++length) {
            Bytes stream(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
            stream.insert(stream.end(), 8, 0xFF);
            TMemoryStream in(stream);
            TBitsEngine be(in);
            auto tag = c.make();
            tag->BodySize = static_cast<std::uint32_t>(length);
            try {
                tag->ReadFromStream(be);
                EXPECT_EQ(in.Position(), length) << c.name;
            } catch (const ESWFFormatError&) {
                EXPECT_LE(in.Position(), length) << c.name;
            }
        }
    }
}

} // namespace
