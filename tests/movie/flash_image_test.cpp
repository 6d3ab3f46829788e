// Images of the movie builder: JPEG data with and without an alpha plane, alpha from bitmaps, pictures
// loaded by file name (JPEG kept as the file, BMP turned into lossless data) and the format errors.
#include "movie/flash_image.h"

#include "movie/flash_movie.h"
#include "movie/media_error.h"
#include "swf/bitmap_tags.h"
#include "swf/swf_error.h"

#include "flash_test_util.h"
#include "media_test_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>

namespace {

using flashtest::Bytes;

// A stand-in JPEG: the markers and a frame header are all the builder looks at.
Bytes fakeJPEG(std::uint8_t sofMarker = 0xC0, int width = 64, int height = 48)
{
    // Starts with the SOI marker (FF D8), then an APP0 segment of length 4.
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46};
    // The caller picks the frame marker (0xC0 or 0xC2 below). The segment length is 0x11 = 17,
    // with 8-bit precision.
    b.insert(b.end(), {0xFF, sofMarker, 0x00, 0x11, 0x08});
    // As in a JPEG frame header, height comes before width, both big-endian.
    mediatest::PutBE16(b, static_cast<std::uint32_t>(height));
    mediatest::PutBE16(b, static_cast<std::uint32_t>(width));
    // Three components, each with id, sampling and table bytes.
    b.insert(b.end(), {0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01});
    // A scan segment of length 2 followed by the EOI marker (FF D9).
    b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34, 0xFF, 0xD9});
    return b;
}

// A bottom-up BMP of 1 to 8 bits with the palette, or of 16, 24 or 32 bits (BI_RGB); pixel(x, y) gives the
// index or the little-endian pixel value.
Bytes makeBMP(int width, int height, int bits, const std::vector<TRGBQuad>& palette,
              const std::function<std::uint32_t(int, int)>& pixel)
{
    // Each row is rounded up to whole 32-bit words: 3 px at 8 bits gives 4 bytes, 3 px at 24 bits
    // gives 12, 2 px at 24 bits gives 8.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t paletteBytes = palette.size() * 4;
    // The 14-byte file header and the 40-byte info header precede the palette and then the pixels.
    const std::size_t offBits = 14 + 40 + paletteBytes;
    Bytes b;
    mediatest::PutText(b, "BM");
    mediatest::PutLE32(b, static_cast<std::uint32_t>(offBits + stride * height));
    mediatest::PutLE32(b, 0);
    mediatest::PutLE32(b, static_cast<std::uint32_t>(offBits));
    // Info header size 40. A positive height marks the rows as stored bottom-up.
    mediatest::PutLE32(b, 40);
    mediatest::PutLE32(b, static_cast<std::uint32_t>(width));
    mediatest::PutLE32(b, static_cast<std::uint32_t>(height));
    mediatest::PutLE16(b, 1);
    mediatest::PutLE16(b, static_cast<std::uint32_t>(bits));
    // Compression 0, i.e. BI_RGB.
    mediatest::PutLE32(b, 0);
    mediatest::PutLE32(b, static_cast<std::uint32_t>(stride * height));
    // Horizontal and vertical resolution in pixels per metre.
    mediatest::PutLE32(b, 2835);
    mediatest::PutLE32(b, 2835);
    // Colours used equals the palette length; 0 when there is no palette.
    mediatest::PutLE32(b, static_cast<std::uint32_t>(palette.size()));
    mediatest::PutLE32(b, 0);
    for (const TRGBQuad& q : palette)
        b.insert(b.end(), {q.Blue, q.Green, q.Red, q.Reserved});
    // Rows are written from the bottom, so pixel(x, 0) is still the top row.
    for (int row = height - 1; row >= 0; --row) {
        Bytes line(stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixel(x, row);
            if (bits < 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel takes the high bits: at 4 bits, x = 0 shifts by 4 and x = 1
                // by 0.
                const int shift = 8 - bits * (x % perByte + 1);
                line[static_cast<std::size_t>(x / perByte)] |= static_cast<std::uint8_t>(v << shift);
            } else {
                // Multi-byte pixels are written least significant byte first.
                for (int k = 0; k < bits / 8; ++k)
                    line[static_cast<std::size_t>(x * (bits / 8) + k)] = static_cast<std::uint8_t>(v >> (8 * k));
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

TBMPReader bitmapOf(const Bytes& bmp)
{
    TBMPReader reader;
    reader.LoadFromBytes(bmp.data(), bmp.size());
    return reader;
}

flashtest::TTagRecord onlyTag(TFlashImage& image)
{
    // Expects the image to write exactly one tag and returns it.
    const auto tags = flashtest::SplitTags(flashtest::Written(image));
    EXPECT_EQ(tags.size(), 1u);
    return tags.at(0);
}

// Inflates zlib data into a buffer of the expected size and checks both Z_OK and that exactly size
// bytes came out.
Bytes inflateAll(const Bytes& data, std::size_t size)
{
    Bytes out(size);
    uLongf length = static_cast<uLongf>(size);
    EXPECT_EQ(uncompress(out.data(), &length, data.data(), static_cast<uLong>(data.size())), Z_OK);
    EXPECT_EQ(length, size);
    return out;
}

// The lossless tag the image writes, read back, with its pixel data inflated.
struct TLossless {
    std::uint16_t code = 0;
    std::uint8_t format = 0;
    std::uint16_t width = 0, height = 0;
    std::uint8_t colorTableSize = 0;
    Bytes pixels;
};

// Picks the Lossless or Lossless2 reader by the tag code, parses the body, and returns the header
// fields with the inflated pixel data.
TLossless readLossless(TFlashImage& image)
{
    const auto tag = onlyTag(image);
    EXPECT_TRUE(tag.longHeader);
    std::unique_ptr<TSWFDefineBitsLossless> read;
    if (tag.code == tagDefineBitsLossless2)
        read = std::make_unique<TSWFDefineBitsLossless2>();
    else
        read = std::make_unique<TSWFDefineBitsLossless>();
    read->BodySize = static_cast<std::uint32_t>(tag.body.size());
    TMemoryStream stream(tag.body);
    TBitsEngine be(stream);
    read->ReadFromStream(be);
    return TLossless{tag.code, read->BitmapFormat, read->Width, read->Height, read->BitmapColorTableSize,
                     read->PixelData()};
}

TEST(FlashImage, JPEGDataIsWrittenAsDefineBitsJPEG2BehindTheOldMarkerPair)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.SetNextCharacterId(7);
    TFlashImage* image = movie.AddImage();
    const Bytes jpeg = fakeJPEG();
    TMemoryStream source(jpeg);
    source.SetPosition(source.Size());  // copied from the start whatever the position
    image->LoadDataFromStream(source, true, 64, 48);
    EXPECT_EQ(image->DataState(), idsMemory);
    // A JPEG without alpha needs only version 2.
    EXPECT_EQ(image->MinVersion(), 2);

    const auto tag = onlyTag(*image);
    EXPECT_EQ(tag.code, tagDefineBitsJPEG2);
    // Id 7 little-endian, then the FF D9 FF D8 pair, then the JPEG bytes unchanged.
    Bytes expected{0x07, 0x00, 0xFF, 0xD9, 0xFF, 0xD8};
    expected.insert(expected.end(), jpeg.begin(), jpeg.end());
    EXPECT_EQ(tag.body, expected);
}

TEST(FlashImage, HasAlphaWithoutAPlaneStaysJPEG2ButNeedsVersion3)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    movie.SetVersion(2);
    TFlashImage* image = movie.AddImage();
    image->LoadDataFromBytes(fakeJPEG(), true, 64, 48);
    image->SetHasAlpha(true);
    EXPECT_EQ(onlyTag(*image).code, tagDefineBitsJPEG2);
    // The tag stays JPEG2, but building the stream raises the movie from version 2 to 3.
    movie.MakeStream();
    EXPECT_EQ(movie.Version(), 3);
}

TEST(FlashImage, AlphaFromAPixelBufferMakesDefineBitsJPEG3)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashImage* image = movie.AddImage();
    const Bytes jpeg = fakeJPEG(0xC0, 3, 2);
    image->LoadDataFromBytes(jpeg, true, 3, 2);
    TPixelBuffer alpha(3, 2);
    alpha.hasAlpha = true;
    // One alpha value for each of the 3 × 2 pixels, stored in byte 3 of each 4-byte RGBA pixel.
    const Bytes plane{0, 64, 128, 192, 255, 7};
    for (std::size_t i = 0; i < plane.size(); ++i)
        alpha.pixels[i * 4 + 3] = plane[i];
    image->SetHasAlpha(true);
    image->LoadAlphaFromBitmap(alpha);
    EXPECT_EQ(image->AlphaPlane(), plane);

    const auto tag = onlyTag(*image);
    ASSERT_EQ(tag.code, tagDefineBitsJPEG3);
    // Body layout: id (2 bytes), alpha-data offset (4), marker pair (4), JPEG, then zlib alpha.
    // The offset counts the marker pair and the JPEG: 4 + jpeg.size().
    const std::uint32_t offset = flashtest::DWord(tag.body, 2);
    EXPECT_EQ(offset, 4 + jpeg.size());
    EXPECT_EQ(Bytes(tag.body.begin() + 6, tag.body.begin() + 10), (Bytes{0xFF, 0xD9, 0xFF, 0xD8}));
    EXPECT_EQ(Bytes(tag.body.begin() + 10, tag.body.begin() + 6 + offset), jpeg);
    const Bytes compressed(tag.body.begin() + 6 + offset, tag.body.end());
    EXPECT_EQ(inflateAll(compressed, plane.size()), plane);
    EXPECT_EQ(flashtest::Written(*image), flashtest::Written(*image)) << "written again the same";
}

TEST(FlashImage, AlphaBitmapsGiveIndexOrAlphaValuesAndOthersAreIgnored)
{
    // i × 17 spreads the 16 greys evenly from 0 to 255.
    const std::vector<TRGBQuad> grey16 = [] {
        std::vector<TRGBQuad> p;
        for (int i = 0; i < 16; ++i)
            p.push_back(TRGBQuad{static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(i * 17),
                                 static_cast<std::uint8_t>(i * 17), 0});
        return p;
    }();
    std::vector<TRGBQuad> grey256;
    for (int i = 0; i < 256; ++i)
        grey256.push_back(TRGBQuad{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                   static_cast<std::uint8_t>(i), 0});
    struct Case {
        const char* what;
        Bytes bmp;
        bool accepted;
        Bytes plane;
    };
    // The plane follows the top-down pixel order. For the 32-bit case the top byte is 40x + 5y +
    // 1, giving row 0 as 1, 41, 81 and row 1 as 6, 46, 86.
    const Case cases[] = {
        {"8-bit gives the index", makeBMP(3, 2, 8, grey256, [](int x, int y) { return 10u * x + 100u * y; }), true,
         Bytes{0, 10, 20, 100, 110, 120}},
        {"4-bit gives the index 0-15", makeBMP(3, 2, 4, grey16, [](int x, int y) { return 5u * y + x; }), true,
         Bytes{0, 1, 2, 5, 6, 7}},
        {"32-bit gives the alpha byte",
         makeBMP(3, 2, 32, {}, [](int x, int y) { return (static_cast<std::uint32_t>(40 * x + 5 * y + 1) << 24) | 0x123456u; }),
         true, Bytes{1, 41, 81, 6, 46, 86}},
        {"24-bit is ignored", makeBMP(3, 2, 24, {}, [](int, int) { return 0x808080u; }), false, Bytes{}},
        {"another size is ignored", makeBMP(4, 2, 8, grey256, [](int, int) { return 1u; }), false, Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        TFlashImage* image = movie.AddImage();
        image->LoadDataFromBytes(fakeJPEG(0xC0, 3, 2), true, 3, 2);
        // A rejected bitmap leaves HasAlpha false and the plane empty, so the tag stays JPEG2.
        image->LoadAlphaFromBitmap(bitmapOf(c.bmp));
        EXPECT_EQ(image->HasAlpha(), c.accepted);
        EXPECT_EQ(image->AlphaPlane(), c.plane);
        EXPECT_EQ(onlyTag(*image).code, c.accepted ? tagDefineBitsJPEG3 : tagDefineBitsJPEG2);
    }
}

TEST(FlashImage, UnsupportedExtensionsRaiseTheFormatError)
{
    struct Case {
        const char* file;
        const char* message;
    };
    // The message names the extension in upper case ("Gif" becomes "GIF"). Dots in directory names
    // are not taken as the extension. A name without a dot gives an empty format.
    const Case cases[] = {
        {"picture.png", "Image format \"PNG\" not supported!"},
        {"/tmp/some.dir/photo.Gif", "Image format \"GIF\" not supported!"},
        {"noextension", "Image format \"\" not supported!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        try {
            movie.AddImage(c.file);
            ADD_FAILURE() << "no error";
        } catch (const EMediaError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Even after the error, the image stays in the object list and keeps its id, so the next
        // free id is 2.
        EXPECT_EQ(movie.ObjectList().size(), 1u) << "the image object stays";
        EXPECT_EQ(movie.NextCharacterId(), 2);
    }

    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashImage* image = movie.AddImage();
    try {
        image->LoadAlphaFromFile("mask.png");
        ADD_FAILURE() << "no error";
    } catch (const EMediaError& e) {
        EXPECT_STREQ(e.what(), "Image format \"PNG\" for alpha not supported!");
    }
}

// A callback that loads the data and returns true takes the file over, so an extension that
// otherwise raises an error is accepted.
TEST(FlashImage, CustomImageEventCanTakeAFileOver)
{
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    std::string seen;
    movie.OnLoadCustomImage = [&](TFlashImage& image, const std::string& fileName) {
        seen = fileName;
        image.LoadDataFromBytes(fakeJPEG(), true, 64, 48);
        return true;
    };
    TFlashImage* image = movie.AddImage("slide.png");
    EXPECT_EQ(seen, "slide.png");
    EXPECT_EQ(image->Width(), 64);
    EXPECT_TRUE(image->IsJPEG());
}

TEST(FlashImage, JPEGFileIsReadOnlyWhenTheMovieIsWritten)
{
    mediatest::TScratchDir dir;
    struct Case {
        const char* name;
        std::uint8_t sof;
    };
    for (const Case c : {Case{"baseline.jpg", 0xC0}, Case{"progressive.JPEG", 0xC2}}) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(c.name);
        const Bytes jpeg = fakeJPEG(c.sof, 640, 480);
        mediatest::WriteFileBytes(file, jpeg);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        TFlashImage* image = movie.AddImage(file);
        // A JPEG file is only referenced: no bytes are held, and the size comes from the frame
        // header.
        EXPECT_EQ(image->DataState(), idsFile);
        EXPECT_TRUE(image->Data().empty());
        EXPECT_EQ(image->Width(), 640);
        EXPECT_EQ(image->Height(), 480);

        const auto tag = onlyTag(*image);
        EXPECT_EQ(tag.code, tagDefineBitsJPEG2);
        // After the id and the marker pair, the body is the file's bytes unchanged.
        EXPECT_EQ(Bytes(tag.body.begin() + 6, tag.body.end()), jpeg);

        std::filesystem::remove(file);
        // Once the file is gone, building the stream throws, because the file is read again at
        // write time.
        EXPECT_THROW(movie.MakeStream(), EStreamError);
    }
}

TEST(FlashImage, BMPFilesBecomeLosslessData)
{
    mediatest::TScratchDir dir;
    const std::vector<TRGBQuad> palette{{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    struct Case {
        const char* what;
        Bytes bmp;
        std::uint16_t code;
        std::uint8_t format;
        std::uint8_t colorTableSize;
        Bytes pixels;
    };
    // 24-bit: little-endian 0x102030 is B = 30, G = 20, R = 10, written as alpha FF then R G B in
    // format 5. 8-bit: a table size of 2 means three entries; the RGB table is followed by rows
    // 0,1,2 and 1,2,0, each padded to 4 bytes. 16-bit: 0x7C30 is written high byte first, and the
    // row is padded to two pixels. 32-bit: alpha 0x80 scales red FF to 80.
    const Case cases[] = {
        {"24-bit: opaque FF R G B", makeBMP(2, 1, 24, {}, [](int x, int) { return x ? 0x0000FFu : 0x102030u; }),
         tagDefineBitsLossless, 5, 0, Bytes{0xFF, 0x10, 0x20, 0x30, 0xFF, 0x00, 0x00, 0xFF}},
        {"8-bit: palette and rows padded to 4",
         makeBMP(3, 2, 8, palette, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 3); }),
         tagDefineBitsLossless, 3, 2,
         Bytes{0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 1, 2, 0, 1, 2, 0, 0}},
        {"16-bit: 5-5-5 high byte first, rows padded to even",
         makeBMP(1, 1, 16, {}, [](int, int) { return (31u << 10) | (1u << 5) | 16u; }), tagDefineBitsLossless, 4,
         0, Bytes{0x7C, 0x30, 0x00, 0x00}},
        {"32-bit: alpha kept, colours premultiplied",
         makeBMP(2, 1, 32, {}, [](int x, int) { return x ? 0x80FF0000u : 0xFF00FF00u; }), tagDefineBitsLossless2, 5,
         0, Bytes{0xFF, 0x00, 0xFF, 0x00, 0x80, 0x80, 0x00, 0x00}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.File("picture" + std::to_string(n++) + ".bmp");
        mediatest::WriteFileBytes(file, c.bmp);
        TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
        TFlashImage* image = movie.AddImage(file);
        EXPECT_FALSE(image->IsJPEG());
        const TLossless written = readLossless(*image);
        EXPECT_EQ(written.code, c.code);
        EXPECT_EQ(written.format, c.format);
        EXPECT_EQ(written.colorTableSize, c.colorTableSize);
        EXPECT_EQ(written.pixels, c.pixels);
        // Lossless2 needs version 3, Lossless version 2.
        EXPECT_EQ(image->MinVersion(), c.code == tagDefineBitsLossless2 ? 3 : 2);
    }
}

TEST(FlashImage, AlphaOfA32BitLosslessPictureGoesIntoItsPixels)
{
    mediatest::TScratchDir dir;
    const std::string file = dir.File("opaque.bmp");
    // Every pixel has alpha byte 0, yet the first read expects opaque FF pixels.
    mediatest::WriteFileBytes(file, makeBMP(2, 1, 32, {}, [](int, int) { return 0x00FF8040u; }));
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashImage* image = movie.AddImage(file);
    EXPECT_EQ(readLossless(*image).pixels, (Bytes{0xFF, 0xFF, 0x80, 0x40, 0xFF, 0xFF, 0x80, 0x40}));
    // With alpha 0 on the first pixel, premultiplication zeroes its colour; the second pixel is
    // unchanged at 255.
    image->LoadAlphaFromPlane({0, 255});
    EXPECT_EQ(readLossless(*image).pixels, (Bytes{0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x80, 0x40}));
}

} // namespace
