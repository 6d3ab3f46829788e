// Plays a built movie in Ruffle (tests/e2e/play) and compares screenshot pixels with the pictures it holds:
// a red rectangle behind a JPEG picture sprite and a picture whose transparent half shows the red through.
// Skipped when the player harness, its npm packages, node, Chromium or ffmpeg are missing.
#include "movie/flash_movie.h"

#include "movie/flash_image.h"
#include "movie/flash_place_object.h"
#include "movie/flash_shape.h"
#include "movie/flash_sprite.h"

#include "flash_test_png.h"
#include "media_test_util.h"

#include "common/player.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Channels are plain ints so that expectColor can subtract a wanted value from a got value without
// unsigned wraparound.
struct TColor {
    int r, g, b;
};

constexpr int kPicture = 64;  // pixels; the colour blocks are 32 x 32, on JPEG block boundaries
constexpr TColor kRed{255, 0, 0};
// This table is indexed as [row][column], and blockPicture looks up kBlocks[y / 32][x / 32]. For
// example, pixel (40, 10) is in row 0, column 1, so it gets the green (0, 200, 0).
constexpr TColor kBlocks[2][2] = {{{0, 0, 255}, {0, 200, 0}}, {{255, 255, 0}, {0, 255, 255}}};
// Colour of the left, opaque half of the half-transparent picture. The screenshot expects this
// colour there, with the red stage showing through the right half.
constexpr TColor kOpaqueHalf{0, 160, 0};

// Encodes the picture's colours (alpha dropped) as a baseline JPEG with ffmpeg.
mediatest::Bytes encodeJPEG(const TPixelBuffer& picture, const mediatest::TScratchDir& dir, const std::string& name)
{
    // The rgb24 rawvideo input that ffmpeg is told to read has three bytes per pixel and no
    // padding. So only bytes 0..2 of each 4-byte pixel are copied, and the alpha byte is dropped.
    mediatest::Bytes rgb;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.Row(y) + static_cast<std::size_t>(x) * 4;
            rgb.insert(rgb.end(), {p[0], p[1], p[2]});
        }
    }
    const std::string raw = dir.File(name + ".rgb");
    const std::string jpeg = dir.File(name + ".jpg");
    mediatest::WriteFileBytes(raw, rgb);
    const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
    // The "-s" size is given as "WxH", which is "64x64" here, and only one frame is written. An
    // ffmpeg failure returns empty bytes, which the test then rejects with ASSERT_FALSE.
    if (!mediatest::RunFFmpeg({"-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size, "-i", raw, "-frames:v", "1",
                               "-q:v", "2", jpeg}))
        return {};
    return mediatest::ReadFileBytes(jpeg);
}

// Builds a fully opaque picture made of four 32 x 32 colour blocks taken from kBlocks.
TPixelBuffer blockPicture()
{
    TPixelBuffer picture(kPicture, kPicture);
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const TColor c = kBlocks[y / 32][x / 32];
            std::uint8_t* p = picture.Row(y) + static_cast<std::size_t>(x) * 4;
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = 255;
        }
    }
    return picture;
}

// Left half opaque green, right half fully transparent (white underneath).
TPixelBuffer halfTransparentPicture()
{
    TPixelBuffer picture(kPicture, kPicture);
    // Only this picture carries alpha. Its colour channels still go through the JPEG encoder, so
    // the transparent right half encodes as white, and its alpha reaches the image only through
    // LoadAlphaFromBitmap.
    picture.hasAlpha = true;
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const bool opaque = x < kPicture / 2;
            std::uint8_t* p = picture.Row(y) + static_cast<std::size_t>(x) * 4;
            p[0] = static_cast<std::uint8_t>(opaque ? kOpaqueHalf.r : 255);
            p[1] = static_cast<std::uint8_t>(opaque ? kOpaqueHalf.g : 255);
            p[2] = static_cast<std::uint8_t>(opaque ? kOpaqueHalf.b : 255);
            p[3] = opaque ? 255 : 0;
        }
    }
    return picture;
}

// The program's picture asset: image, rectangle with a bitmap fill, sprite, export.
TFlashSprite* addPictureSprite(TFlashMovie& movie, const mediatest::Bytes& jpeg, const TPixelBuffer* alpha,
                               const std::string& name)
{
    // The JPEG is loaded with an explicit 64 x 64 size. Alpha is loaded only when a bitmap is
    // passed, so a null alpha leaves the image opaque.
    TFlashImage* image = movie.AddImage();
    TMemoryStream stream(jpeg);
    image->LoadDataFromStream(stream, true, kPicture, kPicture);
    if (alpha) {
        image->SetHasAlpha(true);
        image->LoadAlphaFromBitmap(*alpha);
    }
    TFlashShape* shape = movie.AddRectangle(0, 0, kPicture, kPicture);
    // Fill kind 1 at factor 1 fits the image to the rectangle. Because the rectangle is the
    // picture's own size, each image pixel covers one stage pixel before the placement scale is
    // applied.
    shape->AddBitmapFill(*image, 1, 1.0f, 1.0f);
    TFlashSprite* sprite = movie.AddSprite();
    sprite->PlaceObject(shape, 1);
    movie.ExportAssets(name, sprite->CharacterId());
    return sprite;
}

void expectColor(const flashtest::TPngImage& shot, int x, int y, TColor want, const char* what)
{
    // Each channel may differ by up to 40. This absorbs JPEG error and the smoothing introduced by
    // the 2x placement scale.
    constexpr int kTolerance = 40;
    const auto got = shot.At(x, y);
    EXPECT_TRUE(std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
                std::abs(got.b - want.b) <= kTolerance)
        << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g << "," << got.b << " want "
        << want.r << "," << want.g << "," << want.b;
}

TEST(FlashMoviePlay, RuffleShowsThePicturesOverTheRedRectangle)
{
    if (const std::string missing = mediatest::PlayerOrFFmpegMissing("it encodes the test pictures"); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    mediatest::TScratchDir dir;
    const TPixelBuffer blocks = blockPicture();
    const TPixelBuffer halfClear = halfTransparentPicture();
    const mediatest::Bytes blocksJPEG = encodeJPEG(blocks, dir, "blocks");
    const mediatest::Bytes halfJPEG = encodeJPEG(halfClear, dir, "half");
    ASSERT_FALSE(blocksJPEG.empty());
    ASSERT_FALSE(halfJPEG.empty());

    // A 400 x 300 pixel stage at 12 frames per second, in pixel units. Version 8 turns the bitmap
    // edge inset off, so the picture fills map exactly onto their rectangles.
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    movie.SetVersion(8);
    movie.SetCompressed(true);
    // A full-stage rectangle at depth 1, under the pictures at depths 2 and 3. The top byte 0xFF
    // is the alpha, so the fill is opaque red.
    TFlashShape* red = movie.AddRectangle(0, 0, 400, 300);
    red->AddSolidFill(0xFF0000FFu);
    movie.PlaceObject(red, 1);

    TFlashSprite* picture = addPictureSprite(movie, blocksJPEG, nullptr, "blocks.jpg");
    TFlashPlaceObject* placed = movie.PlaceObject(picture, 2);
    // Scale 2 makes the 64-pixel picture cover 128 x 128 pixels, from (40, 50) to (168, 178).
    placed->SetTranslate(40, 50);
    placed->SetScale(2.0f, 2.0f);

    TFlashSprite* transparent = addPictureSprite(movie, halfJPEG, &halfClear, "half.png");
    TFlashPlaceObject* placedHalf = movie.PlaceObject(transparent, 3);
    // This picture covers 240..368 x 50..178. Its opaque half is 240..304 and its transparent half
    // is 304..368.
    placedHalf->SetTranslate(240, 50);
    placedHalf->SetScale(2.0f, 2.0f);
    movie.ShowFrame(1);
    // MakeStream builds the body, with its single frame, before SaveToFile writes the header and
    // the body.
    movie.MakeStream();
    const std::string movieFile = dir.File("pictures.swf");
    movie.SaveToFile(movieFile);

    const std::string shotFile = dir.File("pictures.png");
    const testcommon::TPlayResult played =
        testcommon::Play(movieFile, {"--strict", "--seconds", "1", "--screenshot", shotFile});
    // A player that never started is an environment problem, so the test is skipped. Only a
    // started run that exits non-zero is a failure.
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << "tests/e2e/play failed on " << movieFile;

    const flashtest::TPngImage shot = flashtest::ReadPng(shotFile);
    ASSERT_EQ(shot.width, 400);
    ASSERT_EQ(shot.height, 300);

    // All three points lie outside both pictures, so they show only the red rectangle. For
    // example, y = 250 is below the pictures' bottom edge at 178.
    expectColor(shot, 10, 10, kRed, "stage corner");
    expectColor(shot, 390, 290, kRed, "opposite corner");
    expectColor(shot, 200, 250, kRed, "below the pictures");
    // Each 32 x 32 block shows at 64 x 64 from (40, 50); sample the middle of each.
    for (int by = 0; by < 2; ++by) {
        // For example, with bx = 1 and by = 0 the sample point is (136, 82), which is the centre
        // of the green block at kBlocks[0][1].
        for (int bx = 0; bx < 2; ++bx)
            expectColor(shot, 40 + 64 * bx + 32, 50 + 64 * by + 32, kBlocks[by][bx], "picture block");
    }
    // (272, 114) is the centre of the opaque half. (336, 114) is the centre of the transparent
    // half, where the red underneath must show.
    expectColor(shot, 240 + 32, 50 + 64, kOpaqueHalf, "opaque half");
    expectColor(shot, 240 + 96, 50 + 64, kRed, "transparent half shows the rectangle");
}

} // namespace
