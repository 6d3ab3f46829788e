// Picture sizes for fill and fit, the resize step and the picture files behind them.
#include "prepare_test_util.h"

#include "publish/image_scaling.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace preparetest;

namespace {

// Divides and rounds to the nearest, with halves going to the even neighbour: 5/2 = 2.5 gives 2,
// 7/2 = 3.5 gives 4, 11/4 = 2.75 gives 3, and negative halves too, -5/2 gives -2.
TEST(PrepareScaling, RoundHalfEven)
{
    struct Case {
        std::int64_t num, den, expected;
    };
    const Case cases[] = {{5, 2, 2}, {3, 2, 2}, {7, 2, 4}, {1, 2, 0}, {9, 4, 2}, {11, 4, 3}, {10, 3, 3},
                          {11, 3, 4}, {375, 1, 375}, {-3, 2, -2}, {-5, 2, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.num, c.den), c.expected) << c.num << "/" << c.den;
}

// Fill scales by the larger of the two factors, fit by the smaller; the targets are divided by the
// divisor, so 150 percent of 400 x 300 is passed as 60000 x 45000 over 100. A 401 x 300 picture
// filled by 1.5 is 601.5 wide, which rounds to even as 602.
TEST(PrepareScaling, ScaledSizes)
{
    struct Case {
        const char* what;
        int width, height;
        TScaleRule rule;
        std::int64_t targetWidth, targetHeight, divisor;
        TScaledSize expected;
    };
    const Case cases[] = {
        {"4:3 fill same aspect", 800, 600, TScaleRule::Fill, 400, 300, 1, {400, 300}},
        {"4:3 fit same aspect", 800, 600, TScaleRule::Fit, 400, 300, 1, {400, 300}},
        {"4:3 fill 16:9 covers both ways", 800, 600, TScaleRule::Fill, 640, 360, 1, {640, 480}},
        {"4:3 fit 16:9 stays inside", 800, 600, TScaleRule::Fit, 640, 360, 1, {480, 360}},
        {"small picture is enlarged", 100, 50, TScaleRule::Fill, 400, 300, 1, {600, 300}},
        {"portrait fit thumbnail", 300, 600, TScaleRule::Fit, 160, 120, 1, {60, 120}},
        {"portrait fill thumbnail", 300, 600, TScaleRule::Fill, 160, 120, 1, {160, 320}},
        {"half rounds down to even", 10, 5, TScaleRule::Fill, 5, 2, 1, {5, 2}},
        {"half rounds up to even", 10, 3, TScaleRule::Fill, 5, 1, 1, {5, 2}},
        {"pan and zoom 150 percent", 800, 600, TScaleRule::Fill, 400 * 150, 300 * 150, 100, {600, 450}},
        {"fractional target half to even", 401, 300, TScaleRule::Fill, 401 * 150, 300 * 150, 100, {602, 450}},
        {"video fitted into movie", 720, 576, TScaleRule::Fit, 400, 300, 1, {375, 300}},
        {"a side never drops to 0", 1000, 1, TScaleRule::Fit, 160, 120, 1, {160, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledSize(c.width, c.height, c.rule, c.targetWidth, c.targetHeight, c.divisor), c.expected)
            << c.what;
}

// With the switch off every mode means fill; with it on, 0 is fill, 1 fit and 2 unchanged.
TEST(PrepareScaling, RuleFromSwitchAndMode)
{
    struct Case {
        bool enabled;
        int mode;
        TScaleRule expected;
    };
    const Case cases[] = {{false, 0, TScaleRule::Fill}, {false, 1, TScaleRule::Fill}, {false, 2, TScaleRule::Fill},
                          {true, 0, TScaleRule::Fill},  {true, 1, TScaleRule::Fit},   {true, 2, TScaleRule::Unchanged}};
    for (const Case& c : cases)
        EXPECT_EQ(ScaleRuleOf(c.enabled, c.mode), c.expected) << c.enabled << " " << c.mode;
}

// Odd sizes, down to 7 x 5, must come out exactly as given, with no rounding drift.
TEST(PrepareScaling, ResizedPictureHasExactlyTheComputedSize)
{
    testcommon::TScratchDir dir;
    const QString source = qs(dir.File("odd.png"));
    MakePicture(source, 333, 217);
    const vips::VImage picture = LoadPicture(source);
    for (const TScaledSize size : {TScaledSize{160, 104}, TScaledSize{401, 261}, TScaledSize{7, 5}}) {
        const vips::VImage resized = ResizePicture(picture, size);
        EXPECT_EQ((TPictureSize{resized.width(), resized.height()}), (TPictureSize{size.Width, size.Height}));
    }
}

// Each step up in quality must make the file more than 10 percent larger; the first only has to be
// non-empty, since previous starts at 0.
TEST(PrepareScaling, ResizedJpegFollowsTheQuality)
{
    testcommon::TScratchDir dir;
    const QString source = qs(dir.File("photo.png"));
    MakePicture(source, 320, 240);
    const vips::VImage picture = LoadPicture(source);
    qint64 previous = 0;
    for (const int quality : {10, 50, 90, 100}) {
        const QString path = qs(dir.File("q" + std::to_string(quality) + ".jpg"));
        SaveScaled(picture, TScaleRule::Fit, 160, 120, path, quality);
        EXPECT_EQ(SizeOf(path), (TPictureSize{160, 120}));
        const qint64 bytes = QFileInfo(path).size();
        EXPECT_GT(bytes, previous * 11 / 10) << "quality " << quality;
        previous = bytes;
    }
}

// Unchanged ignores the 160 x 120 target and the quality of 10, writing the same number of bytes
// as a save at the library's default quality.
TEST(PrepareScaling, UnchangedSaveKeepsTheSizeAndTheLibraryQuality)
{
    testcommon::TScratchDir dir;
    const QString source = qs(dir.File("photo.png"));
    MakePicture(source, 321, 123);
    const vips::VImage picture = LoadPicture(source);
    SaveScaled(picture, TScaleRule::Unchanged, 160, 120, qs(dir.File("plain.jpg")), 10);
    SavePicture(picture, qs(dir.File("library.jpg")));
    EXPECT_EQ(SizeOf(qs(dir.File("plain.jpg"))), (TPictureSize{321, 123}));
    EXPECT_EQ(QFileInfo(qs(dir.File("plain.jpg"))).size(), QFileInfo(qs(dir.File("library.jpg"))).size());
}

// Fit 100 x 50 into 30 x 30 at factor 0.3 gives 30 x 15, read back from the rewritten file rather
// than the first one.
TEST(PrepareScaling, PictureWrittenOverItselfIsReadAgainFresh)
{
    testcommon::TScratchDir dir;
    const QString path = qs(dir.File("same.jpg"));
    MakePicture(path, 100, 50);
    SaveScaled(LoadPicture(path), TScaleRule::Fit, 30, 30, path, 80);
    EXPECT_EQ(SizeOf(path), (TPictureSize{30, 15}));
}

// In libvips, square brackets after a file name would otherwise be read as save options; each name
// must be saved and read under its plain name.
TEST(PrepareScaling, FormatsByExtensionAndNamesWithBrackets)
{
    testcommon::TScratchDir dir;
    const QString source = qs(dir.File("photo.png"));
    MakePicture(source, 40, 30);
    const vips::VImage picture = LoadPicture(source);
    for (const char* name : {"a.png", "b.gif", "c.jpeg", "d[1].jpg", "e [Q=5].png"}) {
        const QString path = qs(dir.File(name));
        SavePicture(picture, path, 70);
        EXPECT_EQ(SizeOf(path), (TPictureSize{40, 30})) << name;
    }
}

TEST(PrepareScaling, BmpPicturesAreRead)
{
    testcommon::TScratchDir dir;
    // A 2 x 2 24-bit bitmap, rows bottom-up and padded to 4 bytes.
    const unsigned char bmp[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    // The table must be exactly 70 bytes long.
    static_assert(sizeof bmp == 70);
    const QString path = qs(dir.File("tiny.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    file.close();
    const vips::VImage picture = LoadPicture(path);
    EXPECT_EQ((TPictureSize{picture.width(), picture.height()}), (TPictureSize{2, 2}));
    EXPECT_EQ(picture.bands(), 3);
    // Bottom-left pixel is blue (stored B, G, R = 255, 0, 0).
    const std::vector<double> bottomLeft = picture.getpoint(0, 1);
    // Read back as red, green, blue, so the stored blue pixel is 0, 0, 255.
    EXPECT_EQ(bottomLeft, (std::vector<double>{0, 0, 255}));
}

// Both bytes that are no picture and a file that does not exist throw EPictureError.
TEST(PrepareScaling, UnreadablePictureThrows)
{
    testcommon::TScratchDir dir;
    const QString path = qs(dir.File("broken.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_THROW(LoadPicture(path), EPictureError);
    EXPECT_THROW(LoadPicture(qs(dir.File("missing.jpg"))), EPictureError);
}

// What the message says after the file's name: never nothing.
TEST(PrepareScaling, UnreadablePictureMessagesSayWhy)
{
    // Each message starts with "Cannot read picture", the path and a colon, and must go on past
    // that; the empty file must say so, while the empty reason for text matches anywhere.
    testcommon::TScratchDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"zero.jpg", QByteArray(), "the file is empty"},
        {"text.jpg", QByteArray("not a picture"), ""},
    };
    for (const auto& c : cases) {
        const QString path = qs(dir.File(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Both reading only the size and loading the whole picture must fail with the same kind of
        // message.
        for (const bool sizeOnly : {false, true}) {
            try {
                if (sizeOnly)
                    ReadPictureSize(path);
                else
                    LoadPicture(path);
                ADD_FAILURE() << c.name << " was read";
            } catch (const EPictureError& error) {
                const std::string message = error.what();
                const std::string prefix = "Cannot read picture " + path.toStdString() + ": ";
                EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
                EXPECT_GT(message.size(), prefix.size()) << message;
                EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            }
        }
    }
}

} // namespace
