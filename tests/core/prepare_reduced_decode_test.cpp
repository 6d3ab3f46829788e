// Photos decoded once at a reduced scale: how small the decode gets, and that the published picture and
// thumbnail still match, to the pixel size and within a grey level, a resize of the full-size photo.
#include "prepare_test_util.h"

#include "publish/image_scaling.h"
#include "publish/media_preparation.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>

using namespace preparetest;

namespace {

using vips::VImage;

// Noise over gradients, as a camera picture compresses, not flat colour.
VImage photoLike(int width, int height)
{
    EnsureVipsStarted();
    const VImage xy = VImage::xyz(width, height);
    const VImage noise = VImage::gaussnoise(width, height, VImage::option()->set("sigma", 25.0));
    const VImage red = xy.extract_band(0) * (200.0 / width) + noise.gaussblur(1.0);
    const VImage green = xy.extract_band(1) * (180.0 / height) + 40 + noise.rot180().gaussblur(0.7);
    const VImage blue = noise.flip(VIPS_DIRECTION_HORIZONTAL) + 110;
    return red.bandjoin({green, blue}).cast(VIPS_FORMAT_UCHAR).copy(
        VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

double meanAbsoluteDifference(const VImage& a, const VImage& b)
{
    return (EightBitRGB(a).cast(VIPS_FORMAT_FLOAT) - EightBitRGB(b)).abs().avg();
}

struct TDecodeCase {
    const char* what;
    int orientation;            // EXIF orientation of the stored 1600 x 900 JPEG
    TPictureSize output;
    TPictureSize expected;      // shown size of the decode
};

// The decode leaves the resize a reduction of 7/4 or more on both sides.
TEST(PrepareReducedDecode, JpegDecodesAtTheSmallestScaleLeavingTheResizeItsShare)
{
    const TDecodeCase cases[] = {
        {"no output given: full size", 1, {0, 0}, {1600, 900}},
        {"a quarter leaves 7/4 exactly", 1, {228, 128}, {400, 225}},
        {"one pixel wider needs a half", 1, {229, 128}, {800, 450}},
        {"the height decides as well", 1, {100, 129}, {800, 450}},
        {"an eighth, its sides rounded down", 1, {114, 64}, {200, 112}},
        {"a half leaves too little", 1, {458, 256}, {1600, 900}},
        {"larger than the photo", 1, {3200, 1800}, {1600, 900}},
        {"turned a quarter: the shown sides count", 6, {200, 64}, {450, 800}},
        {"turned the other way", 8, {64, 114}, {112, 200}},
    };
    testcommon::TScratchDir dir;
    for (const TDecodeCase& c : cases) {
        const QString path = qs(dir.File("o" + std::to_string(c.orientation) + ".jpg"));
        VImage stored = photoLike(1600, 900).copy();
        stored.set(VIPS_META_ORIENTATION, c.orientation);
        SavePicture(stored, path, 90);
        const VImage decoded = TPictureFile(path).Decode(c.output);
        EXPECT_EQ((TPictureSize{decoded.width(), decoded.height()}), c.expected) << c.what;
    }
}

struct TFormatCase {
    const char* what;
    const char* name;
    std::function<void(const QString&, int, int)> make;
};

void saveAs(const QString& path, const VImage& picture, int quality = kLibraryQuality)
{
    SavePicture(picture, path, quality);
}

// Each kind of picture a user publishes, prepared as a gallery photo with its thumbnail at several movie
// sizes, against the full-size photo resized with Lanczos-3 the way every picture was before: the same
// sizes, and less than one grey level apart on average.
TEST(PrepareReducedDecode, PictureAndThumbnailMatchAFullSizeResize)
{
    const TFormatCase formats[] = {
        {"RGB JPEG", "rgb.jpg", [](const QString& p, int w, int h) { saveAs(p, photoLike(w, h), 92); }},
        {"CMYK JPEG", "cmyk.jpg",
         [](const QString& p, int w, int h) { saveAs(p, photoLike(w, h).icc_export(VImage::option()->set("output_profile", "cmyk")), 92); }},
        {"grey JPEG", "grey.jpg",
         [](const QString& p, int w, int h) { saveAs(p, photoLike(w, h).colourspace(VIPS_INTERPRETATION_B_W), 92); }},
        {"PNG with alpha", "alpha.png",
         [](const QString& p, int w, int h) {
             const VImage rgb = photoLike(w, h);
             saveAs(p, rgb.bandjoin(rgb.extract_band(1)).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
         }},
        {"16-bit PNG", "deep.png",
         [](const QString& p, int w, int h) { saveAs(p, photoLike(w, h).colourspace(VIPS_INTERPRETATION_RGB16)); }},
        {"GIF", "few.gif", [](const QString& p, int w, int h) { saveAs(p, photoLike(w, h)); }},
    };
    struct Movie {
        int width, height;
    };
    // From a 1920 x 1080 photo: a full decode for 900 x 506, one at 1/2 for 480 x 270, and one at 1/4 that
    // the thumbnail (213 x 120) decides.
    const Movie movies[] = {{900, 450}, {480, 270}, {100, 50}};
    for (const TFormatCase& format : formats) {
        TPrepareFixture fixture;
        const QString source = fixture.Inputs() + format.name;
        format.make(source, 1920, 1080);
        const VImage full = LoadPicture(source);
        for (const Movie& movie : movies) {
            SCOPED_TRACE(std::string(format.what) + " into " + std::to_string(movie.width) + "x" +
                         std::to_string(movie.height));
            fixture.snapshot.MovieOptions.Width = movie.width;
            fixture.snapshot.MovieOptions.Height = movie.height;
            TSlide slide;
            slide.File = source;
            PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
            const QString base = QFileInfo(source).completeBaseName();
            const struct {
                QString published;
                VImage reference;
            } outputs[] = {
                {fixture.Media() + format.name, ResizePicture(full, ScaledSize(full.width(), full.height(), TScaleRule::Fill,
                                                                               movie.width, movie.height))},
                {fixture.Media() + "tn_" + base + ".jpg",
                 ResizePicture(full, ScaledSize(full.width(), full.height(), TScaleRule::Fill, kThumbnailWidth,
                                                kThumbnailHeight))},
            };
            for (const auto& output : outputs) {
                const VImage published = LoadPicture(output.published);
                ASSERT_EQ((TPictureSize{published.width(), published.height()}),
                          (TPictureSize{output.reference.width(), output.reference.height()}))
                    << output.published.toStdString();
                // The reference goes through the same saver, so only the decode and resize differ.
                const QString reference = fixture.Inputs() + "reference" + QFileInfo(output.published).suffix().prepend('.');
                SavePicture(output.reference, reference, OutputQuality(fixture.snapshot.MovieOptions));
                EXPECT_LT(meanAbsoluteDifference(published, LoadPicture(reference)), 1.0) << output.published.toStdString();
            }
        }
    }
}

} // namespace
