// Windows bitmaps: every depth, RLE, bitfields, header kinds, the transparent palette entry and bad input.
#include "movie/bmp_reader.h"
#include "movie/media_error.h"

#include "media_test_util.h"
#include "swf/swf_error.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace mediatest;

namespace {

// Everything MakeBMP needs to write one file. The defaults describe a 3×2 uncompressed 24-bit
// picture with a 40-byte info header.
struct TBmpLayout {
    int bits = 24;
    int width = 3;
    int height = 2;  // negative: top-down rows
    std::uint32_t compression = BI_RGB;
    std::uint32_t infoSize = 40;
    Bytes palette;  // 4 bytes (3 for the core header) per entry, as stored
    std::uint32_t clrUsed = 0;
    std::vector<std::uint32_t> masks;  // BI_BITFIELDS: red, green, blue (and alpha in a V4/V5 header)
    Bytes pixels;                      // exactly as stored in the file
};

// Builds a complete file: the 14-byte file header, an info header of s.infoSize bytes, the palette
// and then the pixel bytes, with the pixel offset pointing past the palette.
Bytes MakeBMP(const TBmpLayout& s)
{
    Bytes info;
    PutLE32(info, s.infoSize);
    // A 12-byte core header has only 16-bit width, height, planes and depth.
    if (s.infoSize == 12) {
        PutLE16(info, static_cast<std::uint32_t>(s.width));
        PutLE16(info, static_cast<std::uint32_t>(s.height));
        PutLE16(info, 1);
        PutLE16(info, static_cast<std::uint32_t>(s.bits));
    } else {
        PutLE32(info, static_cast<std::uint32_t>(s.width));
        PutLE32(info, static_cast<std::uint32_t>(s.height));
        PutLE16(info, 1);
        PutLE16(info, static_cast<std::uint32_t>(s.bits));
        PutLE32(info, s.compression);
        // The image-size field is the pixel data's actual length.
        PutLE32(info, static_cast<std::uint32_t>(s.pixels.size()));
        // 2835 pixels per metre, about 72 dpi, for both axes.
        PutLE32(info, 2835);
        PutLE32(info, 2835);
        PutLE32(info, s.clrUsed);
        // ClrImportant is left at 0.
        PutLE32(info, 0);
        // In a V4 or V5 header the masks land inside the header, right after the 40 bytes of
        // common fields.
        for (std::uint32_t m : s.masks)
            PutLE32(info, m);
        // Cuts the masks off a 40-byte header or a shorter one (such as the invalid 20-byte case),
        // then pads larger headers such as V5 with zeros up to their declared size.
        if (info.size() > s.infoSize)
            info.resize(s.infoSize);  // a 40-byte header keeps its masks behind it
        info.resize(std::max<std::size_t>(info.size(), s.infoSize), 0);
        // For a 40-byte header with BI_BITFIELDS, the three colour masks follow the header and
        // count toward the pixel offset.
        if (s.infoSize == 40 && !s.masks.empty())
            for (std::size_t i = 0; i < 3; ++i)
                PutLE32(info, s.masks[i]);
    }
    Bytes file;
    PutText(file, "BM");
    // 14 is the size of the file header.
    const std::size_t offBits = 14 + info.size() + s.palette.size();
    PutLE32(file, static_cast<std::uint32_t>(offBits + s.pixels.size()));
    // Both reserved 16-bit fields are zero.
    PutLE32(file, 0);
    PutLE32(file, static_cast<std::uint32_t>(offBits));
    Append(file, info);
    Append(file, s.palette);
    Append(file, s.pixels);
    return file;
}

// Rows of pixel values, top row first, packed at the given depth and padded to 4 bytes, in file order.
Bytes PackRows(int bits, const std::vector<std::vector<std::uint32_t>>& rowsTopDown, bool bottomUp = true)
{
    // Works on a copy so that reversing the rows for a bottom-up file leaves the caller's rows
    // untouched.
    Bytes out;
    auto rows = rowsTopDown;
    if (bottomUp)
        std::reverse(rows.begin(), rows.end());
    for (const auto& row : rows) {
        Bytes line;
        std::uint32_t acc = 0;
        int used = 0;
        for (std::uint32_t v : row) {
            // Depths below 8 pack pixels from the high bits down, so at 4 bits the row {0, 1, 2}
            // becomes bytes 01 20.
            if (bits < 8) {
                acc = (acc << bits) | v;
                used += bits;
                if (used == 8) {
                    line.push_back(static_cast<std::uint8_t>(acc));
                    acc = 0;
                    used = 0;
                }
            } else {
                // Wider pixels are written low byte first, so a 24-bit 0xFF0000 is stored as 00 00
                // FF, which is blue, green, red.
                for (int b = 0; b < bits / 8; ++b)
                    line.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
            }
        }
        // Shifts a partial final byte so its pixels sit in the high bits.
        if (used)
            line.push_back(static_cast<std::uint8_t>(acc << (8 - used)));
        // Each row is padded to a multiple of 4 bytes.
        while (line.size() % 4)
            line.push_back(0);
        Append(out, line);
    }
    return out;
}

// The test picture: red, green, blue on top; white, black, grey below.
const std::vector<std::vector<std::uint32_t>> kIndices = {{0, 1, 2}, {3, 4, 5}};
// Palette entries as stored: blue, green, red and a reserved byte. The core variant drops the
// reserved byte.
const Bytes kPalette = FromHex("0000FF00 00FF0000 FF000000 FFFFFF00 00000000 80808000");
const Bytes kPaletteCore = FromHex("0000FF 00FF00 FF0000 FFFFFF 000000 808080");
// Pixels() reads RGBA bytes as a little-endian word, so red shows as 0xFF0000FF.
const std::vector<std::uint32_t> kExpected = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000,
                                              0xFFFFFFFF, 0xFF000000, 0xFF808080};  // A B G R

// Joins each 4-byte pixel into one word with the first byte lowest, and ignores any trailing
// partial pixel.
std::vector<std::uint32_t> Pixels(const TPixelBuffer& buffer)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i + 3 < buffer.pixels.size(); i += 4)
        out.push_back(buffer.pixels[i] | (buffer.pixels[i + 1] << 8) | (buffer.pixels[i + 2] << 16) |
                      (std::uint32_t(buffer.pixels[i + 3]) << 24));
    return out;
}

TBmpLayout Rgb24()
{
    TBmpLayout s;
    s.pixels = PackRows(24, {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}});
    return s;
}

// One decoding case. Every variant must decode to the same 3×2 size, and expected holds the RGBA
// words for the top row first.
struct TVariant {
    const char* name;
    TBmpLayout layout;
    std::vector<std::uint32_t> expected;
    bool hasAlpha;
};

std::vector<TVariant> Variants()
{
    std::vector<TVariant> v;
    v.push_back({"Rgb24", Rgb24(), kExpected, false});
    {
        TBmpLayout s = Rgb24();
        // A negative height means the rows are stored top first, so PackRows keeps their order.
        s.height = -2;
        s.pixels = PackRows(24, {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}}, false);
        v.push_back({"TopDown24", s, kExpected, false});
    }
    {
        TBmpLayout s;
        s.bits = 32;
        s.pixels = PackRows(32, {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}});
        // The fourth byte is zero for every pixel. This case expects opaque output and no alpha
        // flag.
        v.push_back({"Rgb32ZeroAlphaIsOpaque", s, kExpected, false});
    }
    {
        TBmpLayout s;
        s.bits = 32;
        // Once some fourth byte is nonzero, every alpha is kept as stored, including 0 for the
        // blue pixel, and the buffer reports alpha.
        s.pixels = PackRows(32, {{0x80FF0000, 0xFF00FF00, 0x000000FF}, {0xFFFFFFFF, 0x10000000, 0xFF808080}});
        v.push_back({"Rgb32WithAlpha", s,
                     {0x800000FF, 0xFF00FF00, 0x00FF0000, 0xFFFFFFFF, 0x10000000, 0xFF808080}, true});
    }
    {
        // masks in a V5 header, in R, G, B, A byte order
        TBmpLayout s;
        s.bits = 32;
        s.compression = BI_BITFIELDS;
        s.infoSize = 124;
        // The masks put red in the lowest byte, so each stored word reads as 0xAABBGGRR.
        s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
        s.pixels = PackRows(32, {{0xFF0000FF, 0xFF00FF00, 0xFFFF0000}, {0xFFFFFFFF, 0xFF000000, 0x40808080}});
        v.push_back({"Bitfields32V5", s,
                     {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0x40808080}, true});
    }
    {
        TBmpLayout s;
        s.bits = 16;
        s.pixels = PackRows(16, {{0x7C00, 0x03E0, 0x001F}, {0x7FFF, 0x0000, 0x4210}});
        // 5-bit 16 scales to 16 * 255 / 31 = 131.6
        v.push_back({"Rgb555", s, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0xFF848484}, false});
    }
    {
        TBmpLayout s;
        s.bits = 16;
        s.compression = BI_BITFIELDS;
        s.masks = {0xF800, 0x07E0, 0x001F};
        // The grey pixel is half scale in each field. Green's 32/63 scales to 129.5, which appears
        // as 0x82, while red and blue give 0x84.
        s.pixels = PackRows(16, {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0000, (16 << 11) | (32 << 5) | 16}});
        // green has 6 bits: 32 * 255 / 63 = 129.5
        v.push_back({"Bitfields565", s, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0xFF848284}, false});
    }
    {
        TBmpLayout s;
        s.bits = 8;
        s.palette = kPalette;
        s.clrUsed = 6;
        s.pixels = PackRows(8, kIndices);
        v.push_back({"Palette8", s, kExpected, false});
    }
    {
        TBmpLayout s;
        s.bits = 4;
        s.palette = kPalette;
        s.clrUsed = 6;
        s.pixels = PackRows(4, kIndices);
        v.push_back({"Palette4", s, kExpected, false});
    }
    {
        TBmpLayout s;
        s.bits = 1;
        // The palette is black then white with no colour count, so the two entries a 1-bit depth
        // allows are used.
        s.palette = FromHex("00000000 FFFFFF00");
        s.pixels = PackRows(1, {{1, 0, 1}, {0, 1, 1}});
        v.push_back({"Mono1", s, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}, false});
    }
    {
        TBmpLayout s;
        s.bits = 8;
        s.compression = BI_RLE8;
        s.palette = kPalette;
        s.clrUsed = 6;
        // bottom row in absolute mode (3 bytes, padded), end of line; top row as three runs; end of bitmap
        s.pixels = FromHex("00 03 03 04 05 00  00 00  01 00 01 01 01 02  00 01");
        v.push_back({"Rle8", s, kExpected, false});
    }
    {
        TBmpLayout s;
        s.bits = 4;
        s.compression = BI_RLE4;
        s.palette = kPalette;
        s.clrUsed = 6;
        // bottom row: 3 nibbles absolute (2 bytes); top row: a run alternating 0 and 1, then a run of 2
        s.pixels = FromHex("00 03 34 50  00 00  02 01 01 20  00 01");
        v.push_back({"Rle4", s, kExpected, false});
    }
    {
        TBmpLayout s;
        s.bits = 8;
        s.compression = BI_RLE8;
        s.palette = kPalette;
        s.clrUsed = 6;
        // a run far past the row's end is clipped; a delta moves right by 1, a later one far past the end,
        // where the run it is followed by goes nowhere; the second end of line leaves the picture and ends
        // the data. Pixels never written keep index 0 (red).
        s.pixels = FromHex("FF 03  00 00  00 02 01 00  01 02  00 02 FF 00  03 04  00 00  05 05  00 01");
        // The top row keeps red where nothing was written, with blue at x = 1 from the delta. The
        // 255-long run fills the whole bottom row with white.
        v.push_back({"Rle8Clipped", s, {0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, false});
    }
    {
        TBmpLayout s;
        s.bits = 8;
        s.infoSize = 12;
        s.palette = kPaletteCore;
        // the core header has no colour count: a full 256-entry table is expected
        s.palette.resize(256 * 3, 0);
        s.pixels = PackRows(8, kIndices);
        v.push_back({"CoreHeader8", s, kExpected, false});
    }
    return v;
}

class BmpVariants : public ::testing::TestWithParam<TVariant> {};

// Each variant is loaded from memory, checked for size, depth and stride, and converted to RGBA.
// The stride is the row size rounded up to 32 bits: 3 pixels at 24 bits give (72 + 31) / 32 = 3
// words, or 12 bytes, and at 1 bit they give 4 bytes.
TEST_P(BmpVariants, DecodeToTheSamePicture)
{
    const TVariant& v = GetParam();
    const Bytes file = MakeBMP(v.layout);
    TBMPReader r;
    r.LoadFromBytes(file.data(), file.size());
    ASSERT_FALSE(r.Empty());
    EXPECT_EQ(r.Width(), 3);
    EXPECT_EQ(r.Height(), 2);
    EXPECT_EQ(r.BitsPerPixel(), v.layout.bits);
    EXPECT_EQ(r.Stride(), ((3u * static_cast<unsigned>(v.layout.bits) + 31u) / 32u) * 4u);
    const TPixelBuffer rgba = r.ToPixelBuffer(TPixelOrder::RGBA);
    EXPECT_EQ(rgba.hasAlpha, v.hasAlpha);
    EXPECT_EQ(Pixels(rgba), v.expected);
    // the same through a stream, in BGRA order
    TMemoryStream stream(file);
    TBMPReader fromStream;
    fromStream.LoadFromStream(stream);
    const TPixelBuffer bgra = fromStream.ToPixelBuffer(TPixelOrder::BGRA);
    ASSERT_EQ(bgra.pixels.size(), rgba.pixels.size());
    for (std::size_t i = 0; i < bgra.pixels.size(); i += 4) {
        EXPECT_EQ(bgra.pixels[i], rgba.pixels[i + 2]);
        EXPECT_EQ(bgra.pixels[i + 2], rgba.pixels[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpVariants, ::testing::ValuesIn(Variants()),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 0 is the top row, which is stored last in a bottom-up file. PixelValue takes x and then y
// from the top, and (2, 1) is index 5.
TEST(BMPReader, RowsAreAddressedFromTheTopAndPalettesKeptAsRead)
{
    TBmpLayout s;
    s.bits = 8;
    s.palette = kPalette;
    s.clrUsed = 6;
    s.pixels = PackRows(8, kIndices);
    const Bytes file = MakeBMP(s);
    TBMPReader r;
    r.LoadFromBytes(file.data(), file.size());
    EXPECT_EQ(r.RowPointer(0)[2], 2);  // the file's last row
    EXPECT_EQ(r.RowPointer(1)[0], 3);  // the file's first row
    EXPECT_EQ(r.PixelValue(2, 1), 5u);
    EXPECT_EQ(r.PaletteSize(), 6);
    // Entry 2 is stored as FF 00 00 00. It reads back with its reserved byte raised to 255, since
    // this palette's reserved bytes are all 0.
    EXPECT_EQ(r.PaletteEntry(2), (TRGBQuad{0xFF, 0x00, 0x00, 255}));
    // An index past the palette gives a default-constructed entry.
    EXPECT_EQ(r.PaletteEntry(300), TRGBQuad{});
    EXPECT_EQ(r.InfoHeader().ClrUsed, 6u);
}

// One palette-alpha case: the reserved bytes written for each entry, the expected transparent
// index (−1 for none) and the reserved bytes expected after loading.
struct TAlphaCase {
    const char* name;
    int bits;
    std::vector<std::uint8_t> reserved;  // per palette entry
    std::uint32_t clrUsed;
    int transparentIndex;
    std::vector<std::uint8_t> after;
};

class PaletteAlpha : public ::testing::TestWithParam<TAlphaCase> {};

TEST_P(PaletteAlpha, FollowsTheReservedBytes)
{
    const TAlphaCase& c = GetParam();
    TBmpLayout s;
    s.bits = c.bits;
    s.clrUsed = c.clrUsed;
    for (std::size_t i = 0; i < c.reserved.size(); ++i)
        Append(s.palette, {static_cast<std::uint8_t>(i), 0x20, 0x30, c.reserved[i]});
    s.pixels = PackRows(c.bits, {{0, 1, 1}, {1, 1, 0}});
    const Bytes file = MakeBMP(s);
    TBMPReader r;
    r.LoadFromBytes(file.data(), file.size());
    EXPECT_EQ(r.TransparentIndex(), c.transparentIndex);
    for (std::size_t i = 0; i < c.after.size(); ++i)
        EXPECT_EQ(r.PaletteEntry(static_cast<int>(i)).Reserved, c.after[i]) << "entry " << i;
    const TPixelBuffer p = r.ToPixelBuffer();
    // The buffer reports alpha exactly when a transparent index was found.
    EXPECT_EQ(p.hasAlpha, c.transparentIndex >= 0);
    if (c.transparentIndex == 1) {
        // Pixel (1, 0) is the second pixel of the top row, so its alpha is byte 7.
        EXPECT_EQ(p.pixels[4 + 3], 0);  // pixel (1, 0) uses entry 1
        EXPECT_EQ(p.pixels[3], 255);
    }
}

// At 8 bits, the cases expect the first 0 to become the transparent index only when the used
// entries hold both 0 and 255. Zeros alone, or zeros mixed with other values, turn every entry to
// 255. With no zeros, entries stay as they are. At 4 and 1 bits, every entry becomes 255 and none
// is transparent.
INSTANTIATE_TEST_SUITE_P(
    Bmp, PaletteAlpha,
    ::testing::Values(TAlphaCase{"AllZeroIsOpaque", 8, {0, 0, 0, 0}, 4, -1, {255, 255, 255, 255}},
                      TAlphaCase{"MixedMarksFirstZero", 8, {255, 0, 255, 0}, 4, 1, {255, 0, 255, 0}},
                      TAlphaCase{"All255", 8, {255, 255, 255, 255}, 4, -1, {255, 255, 255, 255}},
                      TAlphaCase{"ZerosWithout255", 8, {7, 0, 9, 0}, 4, -1, {255, 255, 255, 255}},
                      TAlphaCase{"NoZerosUnchanged", 8, {7, 8, 9, 10}, 4, -1, {7, 8, 9, 10}},
                      // only the used entries count: the 0 of entry 4 lies outside the colour count
                      TAlphaCase{"UnusedEntriesIgnored", 8, {255, 255, 255, 255, 0}, 4, -1, {255, 255, 255, 255}},
                      TAlphaCase{"FourBitAlwaysOpaque", 4, {255, 0, 255, 0}, 4, -1, {255, 255, 255, 255}},
                      TAlphaCase{"OneBitAlwaysOpaque", 1, {255, 0}, 2, -1, {255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// With ClrUsed 0, an 8-bit palette counts all 256 entries, so the single 0 at entry 200 is found.
TEST(BMPReader, AFullPaletteIsScannedWhenTheCountIsZero)
{
    TBmpLayout s;
    s.bits = 8;
    for (int i = 0; i < 256; ++i)
        Append(s.palette, {1, 2, 3, static_cast<std::uint8_t>(i == 200 ? 0 : 255)});
    s.pixels = PackRows(8, {{200, 1, 2}, {3, 4, 5}});
    const Bytes file = MakeBMP(s);
    TBMPReader r;
    r.LoadFromBytes(file.data(), file.size());
    EXPECT_EQ(r.PaletteSize(), 256);
    EXPECT_EQ(r.TransparentIndex(), 200);
}

TEST(BMPReader, HeadersThatEndEarlyLeaveTheReaderEmpty)
{
    const Bytes file = MakeBMP(Rgb24());
    // Sizes that stop inside the file header (0 to 14) or the info header (up to 53, one byte
    // short of 54). Each must load without throwing and leave an empty reader.
    for (std::size_t size : {0, 1, 2, 10, 14, 17, 30, 53}) {
        TBMPReader r;
        EXPECT_NO_THROW(r.LoadFromBytes(file.data(), size)) << size;
        EXPECT_TRUE(r.Empty()) << size;
        EXPECT_EQ(r.Width(), 0) << size;
        EXPECT_TRUE(r.ToPixelBuffer().Empty()) << size;
    }
}

TEST(BMPReader, PixelDataThatEndsEarlyKeepsTheRowsItHas)
{
    Bytes file = MakeBMP(Rgb24());
    // Removes 12 bytes, one padded 24-bit row of 3 pixels. The missing row reads as opaque black
    // and the stored bottom row stays intact.
    file.resize(file.size() - 12);  // the top row (the file's last) is missing
    TBMPReader r;
    r.LoadFromBytes(file.data(), file.size());
    const auto pixels = Pixels(r.ToPixelBuffer());
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF808080}));

    Bytes pointsPastTheEnd = MakeBMP(Rgb24());
    // Bytes 10 and 11 are the low half of the pixel-data offset. Setting them to 0xFFFF points
    // past the file's end, yet the header still loads and the pixels read as 0.
    pointsPastTheEnd[10] = 0xFF;
    pointsPastTheEnd[11] = 0xFF;
    TBMPReader r2;
    r2.LoadFromBytes(pointsPastTheEnd.data(), pointsPastTheEnd.size());
    EXPECT_EQ(r2.Width(), 3);
    EXPECT_EQ(r2.PixelValue(0, 0), 0u);
}

TEST(BMPReader, HeadersThatCannotDescribeABitmapRaiseErrors)
{
    // Builds a file from the default 24-bit layout after applying one change to it.
    auto with = [](auto change) {
        TBmpLayout s = Rgb24();
        change(s);
        return MakeBMP(s);
    };
    Bytes notBM = MakeBMP(Rgb24());
    notBM[0] = 'P';
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } cases[] = {
        {"signature", notBM, "signature"},
        {"depth", with([](TBmpLayout& s) { s.bits = 7; }), "depth of 7"},
        {"rle on 24 bits", with([](TBmpLayout& s) { s.compression = BI_RLE8; }), "compression 1"},
        {"jpeg inside", with([](TBmpLayout& s) { s.compression = 4; }), "compression 4"},
        {"zero width", with([](TBmpLayout& s) { s.width = 0; }), "Invalid BMP size"},
        {"huge", with([](TBmpLayout& s) { s.width = 100000; s.height = 100000; }), "too large"},
        {"header size", with([](TBmpLayout& s) { s.infoSize = 20; }), "header of 20 bytes"},
    };
    // Each case must throw EMediaError with the given text in its message and leave the reader
    // empty.
    for (const auto& c : cases) {
        TBMPReader r;
        try {
            r.LoadFromBytes(c.file.data(), c.file.size());
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const EMediaError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_TRUE(r.Empty()) << c.name;
    }
}

TEST(BMPReader, APixelBufferStandsInForABitmapHandle)
{
    // Loading a pixel buffer stores 32-bit pixels as blue, green, red, alpha. The RGBA bytes 10,
    // 20, 30, 40 therefore read back as the word 0x280A141E.
    TPixelBuffer in(2, 1, TPixelOrder::RGBA);
    in.pixels = {10, 20, 30, 40, 50, 60, 70, 80};
    in.hasAlpha = true;
    TBMPReader r;
    r.LoadFromPixelBuffer(in);
    EXPECT_EQ(r.BitsPerPixel(), 32);
    EXPECT_EQ(r.PixelValue(0, 0), 0x280A141Eu);  // stored B, G, R, A
    const TPixelBuffer back = r.ToPixelBuffer(TPixelOrder::RGBA);
    EXPECT_TRUE(back.hasAlpha);
    EXPECT_EQ(back.pixels, in.pixels);

    // Without alpha, the stored alpha is 255. In BGRA order the bytes 50, 60, 70 are blue, green
    // and red, which gives 0xFF463C32.
    in.hasAlpha = false;
    in.order = TPixelOrder::BGRA;
    r.LoadFromPixelBuffer(in);
    EXPECT_EQ(r.PixelValue(1, 0), 0xFF463C32u);  // 50 is blue here
    // Loading an empty buffer empties the reader.
    r.LoadFromPixelBuffer(TPixelBuffer());
    EXPECT_TRUE(r.Empty());
}

// --- real files made by ffmpeg ---

// 16-bit channels may differ by one: we round when widening to 8 bits, ffmpeg repeats the top bits.
struct TFFmpegBmp {
    const char* pixFmt;
    // The largest allowed difference in any colour channel between this decoder and ffmpeg.
    int tolerance;
};

// For each pixel format, ffmpeg writes a 37×23 test pattern as BMP and also decodes that BMP to
// raw RGBA. The odd width exercises row padding. Colour channels are compared and alpha bytes are
// skipped.
TEST(BMPFiles, DecodeLikeFFmpeg)
{
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    const TFFmpegBmp cases[] = {{"bgr24", 0}, {"bgra", 0}, {"rgb555le", 1}, {"rgb565le", 1},
                                {"pal8", 0},  {"monob", 0}, {"gray", 0}};
    for (const auto& c : cases) {
        const std::string bmp = dir.File(std::string(c.pixFmt) + ".bmp");
        const std::string raw = dir.File(std::string(c.pixFmt) + ".rgba");
        ASSERT_TRUE(RunFFmpeg({"-f", "lavfi", "-i", "testsrc=size=37x23:rate=1", "-frames:v", "1", "-pix_fmt",
                               c.pixFmt, bmp}));
        ASSERT_TRUE(RunFFmpeg({"-i", bmp, "-f", "rawvideo", "-pix_fmt", "rgba", raw}));
        TBMPReader r;
        r.LoadFromFile(bmp);
        ASSERT_EQ(r.Width(), 37) << c.pixFmt;
        ASSERT_EQ(r.Height(), 23) << c.pixFmt;
        const TPixelBuffer ours = r.ToPixelBuffer(TPixelOrder::RGBA);
        const Bytes theirs = ReadFileBytes(raw);
        ASSERT_EQ(ours.pixels.size(), theirs.size()) << c.pixFmt;
        int worst = 0;
        for (std::size_t i = 0; i < theirs.size(); ++i)
            if (i % 4 != 3)
                worst = std::max(worst, std::abs(int(ours.pixels[i]) - int(theirs[i])));
        EXPECT_LE(worst, c.tolerance) << c.pixFmt;
    }
}

TEST(BMPFiles, MissingFileRaisesTheStreamError)
{
    TScratchDir dir;
    TBMPReader r;
    // A file that cannot be opened raises the stream error type rather than EMediaError.
    EXPECT_THROW(r.LoadFromFile(dir.File("none.bmp")), EStreamError);
}

} // namespace
