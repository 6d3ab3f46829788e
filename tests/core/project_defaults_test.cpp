/*
 * Checks the defaults a new project gets: the fields of NewAlbum and NewSlide, the slide fields
 * chosen by file extension, and the default two-point pan-zoom path with its half-to-even
 * rounding. It also checks the default movie and publish options and the tables that turn option
 * indices into XML words and FLV converter values. The parameterised suites name each case through
 * testcommon::NameBy, from the file path or the picture size.
 */
#include "project/defaults.h"
#include "project/option_records.h"
#include "project/option_tables.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// The opening tag that wraps every default description's text: size 12, Arial, colour #FFFFFF.
const QString fontOpen = QStringLiteral("<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\">");

TEST(ProjectDefaults, NewAlbumHasTheDocumentedDefaults)
{
    const TAlbum album = NewAlbum();
    EXPECT_EQ(album.Name, "Album");
    EXPECT_EQ(album.ShortDescription, fontOpen + "Album</font>");
    EXPECT_EQ(album.LongDescription, fontOpen + "Album Description Here</font>");
    EXPECT_TRUE(album.ImageFile.isEmpty());
    EXPECT_EQ(album.ImageScaleMode, 1);
    EXPECT_FALSE(album.ImageScaleEnabled);
    EXPECT_EQ(album.SlideCount(), 0);
}

// One row per file kind. A ".SWF" file, whatever the letter case, gets effect -1, duration 10 and
// scale mode 2. Each other tested extension, known or not, gets effect 2, duration 4 and mode 1.
// The title is the base name with only the last extension dropped, for backslash paths and
// non-ASCII names too.
struct SlideKindCase {
    const char* file;
    int effect;
    int duration;
    int imageScaleMode;
    const char* title;  // text between the font tags
};

class NewSlideByKind : public testing::TestWithParam<SlideKindCase> {};

TEST_P(NewSlideByKind, DefaultsFollowTheFileKind)
{
    const SlideKindCase& c = GetParam();
    // The picture size 400 x 300 passed here also sets the default pan-zoom path, as the
    // comparison with DefaultPanZoomPath(400, 300) in the next suite shows.
    const TSlide slide = NewSlide(QString::fromUtf8(c.file), 400, 300);
    EXPECT_EQ(slide.File, QString::fromUtf8(c.file));
    EXPECT_EQ(slide.Effect, c.effect);
    EXPECT_EQ(slide.Duration, c.duration);
    EXPECT_EQ(slide.ImageScaleMode, c.imageScaleMode);
    EXPECT_EQ(slide.ShortDescription, fontOpen + QString::fromUtf8(c.title) + "</font>");
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewSlideByKind,
    testing::Values(SlideKindCase{"/pics/movie.SWF", -1, 10, 2, "movie"},
                    SlideKindCase{"/pics/beach.jpg", 2, 4, 1, "beach"},
                    SlideKindCase{"C:\\Pics\\holiday.photo.JPG", 2, 4, 1, "holiday.photo"},
                    SlideKindCase{"/v/clip.flv", 2, 4, 1, "clip"},
                    SlideKindCase{"/v/clip.avi", 2, 4, 1, "clip"},
                    SlideKindCase{"/v/notes.txt", 2, 4, 1, "notes"},
                    SlideKindCase{"/v/Grüße.png", 2, 4, 1, "Grüße"}),
                         testcommon::NameBy([](const SlideKindCase& c) { return c.file; }));

// Fields that are the same for every kind: no long description, preview off with scale mode 1, and
// default FLV options with audio bitrate index 2, which the audio table below resolves to "24k".
// Links are off, and LinkURL is non-empty without a trailing slash, whereas the publish FullUrl
// does end in '/'.
TEST(ProjectDefaults, NewSlideKeepsTheKindIndependentDefaults)
{
    const TSlide slide = NewSlide(QStringLiteral("/a/b.jpg"), 400, 300);
    EXPECT_TRUE(slide.LongDescription.isEmpty());
    EXPECT_EQ(slide.EffectSpeed, 3);
    EXPECT_EQ(slide.PreviewMode, 0);
    EXPECT_TRUE(slide.PreviewFile.isEmpty());
    EXPECT_FALSE(slide.PreviewScaleEnabled);
    EXPECT_EQ(slide.PreviewScaleMode, 1);
    EXPECT_FALSE(slide.ImageScaleEnabled);
    EXPECT_EQ(slide.Flv, TFLVOption{});
    EXPECT_EQ(slide.Flv.FrameRate, 25);
    EXPECT_EQ(slide.Flv.AudioBitrateIndex, 2);
    EXPECT_FALSE(slide.LinkEnabled);
    EXPECT_TRUE(slide.LinkTarget.isEmpty());
    EXPECT_EQ(slide.LinkType, 0);
    EXPECT_FALSE(slide.LinkURL.isEmpty());
    EXPECT_FALSE(slide.LinkURL.endsWith('/'));
    EXPECT_EQ(slide.PanZoom, DefaultPanZoomPath(400, 300));
}

// The picture size, then the expected positions of the first and the second path points.
struct PointCase {
    int width, height;
    int x1, y1, x2, y2;
};

class DefaultPathPoints : public testing::TestWithParam<PointCase> {};

// Ties round to the even neighbour: 0.35 * 250 = 87.5 -> 88, 0.35 * 301 = 105.35 -> 105, 301 / 2 = 150.5 -> 150.
TEST_P(DefaultPathPoints, RoundHalfToEven)
{
    // The first point lies at 0.35 of the width and height and the second at the centre. For 400 x
    // 300 that gives (140, 105) and (200, 150).
    const PointCase& c = GetParam();
    const TPanZoomPath path = DefaultPanZoomPath(c.width, c.height);
    ASSERT_EQ(path.PointCount(), 2);
    EXPECT_EQ(path.ImageZoom, 100);
    EXPECT_EQ(path.Points[0].X, c.x1);
    EXPECT_EQ(path.Points[0].Y, c.y1);
    EXPECT_EQ(path.Points[1].X, c.x2);
    EXPECT_EQ(path.Points[1].Y, c.y2);
}

// In the last case 0.35 × 9999 = 3499.65 rounds to 3500, and 9999 / 2 = 4999.5 rounds to the even
// 5000, so both coordinates match.
INSTANTIATE_TEST_SUITE_P(Sizes, DefaultPathPoints,
    testing::Values(PointCase{250, 301, 88, 105, 125, 150},
                    PointCase{400, 300, 140, 105, 200, 150},
                    PointCase{10, 30, 4, 10, 5, 15},    // 3.5 -> 4, 10.5 -> 10
                    PointCase{90, 70, 32, 24, 45, 35},  // 31.5 -> 32, 24.5 -> 24
                    PointCase{1, 3, 0, 1, 0, 2},        // 0.35 -> 0, 1.05 -> 1, 0.5 -> 0, 1.5 -> 2
                    PointCase{10000, 9999, 3500, 3500, 5000, 5000}),
                         testcommon::NameBy([](const PointCase& c) { return std::to_string(c.width) + "x" + std::to_string(c.height); }));

// The first point has alpha 100 and scale 150, and the second has scale 100. Both pause 1 and move
// 3, with no text, link or target.
TEST(ProjectDefaults, DefaultPathPointValues)
{
    const TPanZoomPath path = DefaultPanZoomPath(400, 300);
    const TPanZoomPoint& first = path.Points[0];
    const TPanZoomPoint& second = path.Points[1];
    EXPECT_EQ(first.Alpha, 100);
    EXPECT_EQ(first.Scale, 150);
    EXPECT_EQ(second.Scale, 100);
    for (const TPanZoomPoint& point : path.Points) {
        EXPECT_EQ(point.PauseTime, 1);
        EXPECT_EQ(point.MoveTime, 3);
        EXPECT_TRUE(point.Text.isEmpty());
        EXPECT_FALSE(point.LinkEnabled);
        EXPECT_TRUE(point.Link.isEmpty());
        EXPECT_TRUE(point.Target.isEmpty());
    }
}

// Movie defaults: 400 x 300 at 24 fps, version index 2, one sound loop and one movie loop, and
// JPEG quality 75 with the quality switch off. Every sound, preloader, loop, pause and link flag
// is off. Publishing writes only the flash and XML files into "images", kind 0.
TEST(ProjectDefaults, MovieAndPublishOptionDefaults)
{
    const TMovieOptions movie;
    EXPECT_EQ(movie.Width, 400);
    EXPECT_EQ(movie.Height, 300);
    EXPECT_EQ(movie.FrameRate, 24);
    EXPECT_EQ(movie.VersionIndex, 2);
    EXPECT_EQ(movie.SoundLoopCount, 1);
    EXPECT_EQ(movie.LoopCount, 1);
    EXPECT_EQ(movie.JpegQuality, 75);
    EXPECT_EQ(movie.BackgroundMode, 0);
    EXPECT_EQ(movie.BackgroundColor, 0x00663300u);  // red 00, green 33, blue 66 as 0x00BBGGRR
    EXPECT_FALSE(movie.SoundEnabled || movie.SoundLoopEnabled || movie.SoundExternal || movie.PreloaderEnabled ||
                 movie.PreloaderExternal || movie.LoopEnabled || movie.JpegQualityEnabled ||
                 movie.PauseOnMouseOver || movie.VideoGalleryWithPreview || movie.MovieLinkEnabled);

    const TPublishOptions publish;
    EXPECT_EQ(publish.Subfolder, "images");
    EXPECT_TRUE(publish.OnlyFlashAndXml);
    EXPECT_FALSE(publish.OnlyFlashFile || publish.NotProcessImages || publish.NotResizeImages ||
                 publish.NotResizeVideos || publish.FullUrlEnabled);
    EXPECT_EQ(publish.Kind, 0);
    EXPECT_TRUE(publish.FullUrl.endsWith('/'));
}

// Out-of-range indices, including -1, give empty words. Scale words cover 0 to 2; effect words
// cover 1 to 11, with 0 empty. The display table is offset by one from the XML names:
// EffectXmlName(2) is "fadein" while EffectTable[1].Display is "Fade In".
TEST(OptionTables, WordsByIndex)
{
    const struct {
        int index;
        const char* scale;
        const char* effect;
    } cases[] = {
        {-1, "", ""}, {0, "scaletofill", ""}, {1, "scaletofit", "random"}, {2, "noscale", "fadein"},
        {3, "", "fadeinout"}, {10, "", "rollleft"}, {11, "", "rolltop"}, {12, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleModeName(c.index), QString::fromLatin1(c.scale)) << c.index;
        EXPECT_EQ(EffectXmlName(c.index), QString::fromLatin1(c.effect)) << c.index;
    }
    EXPECT_STREQ(EffectTable[1].Display, "Fade In");
    EXPECT_STREQ(EffectTable[9].Display, "Roll Left In");
}

// Each preset row holds indices into the video bitrate, sample rate, audio bitrate and channel
// tables, which the test resolves to converter values. Custom (0) resolves to the same values as
// Good Quality (2).
TEST(OptionTables, PresetsSelectTheirConverterValues)
{
    const struct {
        int preset;
        const char* name;
        const char* video;
        const char* rate;
        const char* audio;
        const char* channels;
    } cases[] = {
        {0, "Custom", "400k", "22050", "24k", "1"},
        {1, "Normal Quality", "200k", "22050", "16k", "1"},
        {2, "Good Quality", "400k", "22050", "24k", "1"},
        {3, "High Quality", "700k", "22050", "64k", "1"},
        {4, "Very High Quality", "1000k", "44100", "128k", "2"},
    };
    for (const auto& c : cases) {
        const TFLVPresetRow& row = FLVPresetTable[static_cast<size_t>(c.preset)];
        EXPECT_STREQ(row.Name, c.name);
        EXPECT_STREQ(VideoBitrateTable[static_cast<size_t>(row.VideoBitrateIndex)].Value, c.video) << c.name;
        EXPECT_STREQ(SampleRateTable[static_cast<size_t>(row.SampleRateIndex)].Value, c.rate) << c.name;
        EXPECT_STREQ(AudioBitrateTable[static_cast<size_t>(row.AudioBitrateIndex)].Value, c.audio) << c.name;
        EXPECT_STREQ(ChannelsTable[static_cast<size_t>(row.ChannelsIndex)].Value, c.channels) << c.name;
    }
}

// The audio table has exactly 18 rows, and each follows one pattern: caption "N kbps", short "N"
// and converter value "Nk". For example, row 2 is "24 kbps", "24" and "24k".
TEST(OptionTables, AudioBitrateRowsFollowOnePattern)
{
    const int rates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320};
    ASSERT_EQ(AudioBitrateTable.size(), std::size(rates));
    for (size_t i = 0; i < std::size(rates); ++i) {
        const QString n = QString::number(rates[i]);
        EXPECT_EQ(QString::fromLatin1(AudioBitrateTable[i].Caption), n + " kbps");
        EXPECT_EQ(QString::fromLatin1(AudioBitrateTable[i].Short), n);
        EXPECT_EQ(QString::fromLatin1(AudioBitrateTable[i].Value), n + "k");
    }
    EXPECT_STREQ(SampleRateTable[1].Short, "22.05");
    EXPECT_STREQ(ChannelsTable[1].Caption, "Stereo");
}

} // namespace
