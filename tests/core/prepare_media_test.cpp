// Album thumbnails and the files of photo, SWF, FLV and video slides: sizes, names, list order and
// progress texts.
#include "app_test_env.h"
#include "prepare_test_util.h"

#include "movie/flv_data.h"
#include "publish/converter.h"
#include "publish/media_preparation.h"
#include "publish/video_conversion.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>

using namespace preparetest;

namespace {

// Reads a whole file, or gives an empty array when it cannot be opened, so a missing output
// compares equal only to an empty source.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An 800 x 400 cover into the 160 x 120 thumbnail box: fill takes the larger factor, max(0.2, 0.3)
// = 0.3, giving 240 x 120; fit takes the smaller, 0.2, giving 160 x 80; mode 2 leaves 800 x 400.
// With the switch off the mode is ignored and fill applies.
TEST(PrepareMedia, AlbumThumbnailByScaleSwitchAndMode)
{
    struct Case {
        bool enabled;
        int mode;
        TPictureSize expected;
    };
    const Case cases[] = {{false, 1, {240, 120}}, {true, 0, {240, 120}}, {true, 1, {160, 80}}, {true, 2, {800, 400}}};
    for (const Case& c : cases) {
        // A fresh fixture each case, so a file left by one case cannot pass the next.
        TPrepareFixture fixture;
        TAlbum album;
        album.ImageFile = fixture.Inputs() + "cover.png";
        MakePicture(album.ImageFile, 800, 400);
        album.ImageScaleEnabled = c.enabled;
        album.ImageScaleMode = c.mode;
        TResultItems result;
        PrepareAlbumImage(fixture.snapshot, album, &result, fixture.context);
        // The thumbnail is "tn_" plus the base name with ".jpg", whatever the cover's own
        // extension.
        EXPECT_EQ(SizeOf(fixture.Media() + "tn_cover.jpg"), c.expected) << c.enabled << " " << c.mode;
        EXPECT_EQ(result.SubfolderFiles, QStringList{"tn_cover.jpg"});
    }
}

TEST(PrepareMedia, AlbumWithoutPictureWritesNothing)
{
    TPrepareFixture fixture;
    TAlbum album;
    album.ImageFile = fixture.Inputs() + "gone.png";
    TResultItems result;
    PrepareAlbumImage(fixture.snapshot, album, &result, fixture.context);
    // The second call reuses the same result list, so both the missing file and the empty path
    // must add nothing to it.
    album.ImageFile.clear();
    PrepareAlbumImage(fixture.snapshot, album, &result, fixture.context);
    EXPECT_TRUE(result.SubfolderFiles.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fixture.Media() + "tn_gone.jpg"));
}

// Movie of 400 x 300 unless a case sets it. Resize mode 1 scales to the movie, 2 fills the given
// 200 x 100 (800 x 600 at max(0.25, 0.167) = 0.25 gives 200 x 150), and 0 or the hidden switch
// keep the size. Effect 0 with zoom 150 scales the movie by 150 percent to 600 x 450 even under
// mode 0, the hidden switch and the unchanged rule; zoom 0 keeps 800 x 600.
TEST(PrepareMedia, PhotoSizes)
{
    struct Case {
        const char* what;
        TPictureSize photo;
        int movieWidth, movieHeight;
        int resizeMode;
        bool notResize;
        int effect, zoom;
        bool scaleEnabled;
        int scaleMode;
        TPictureSize expected;
    };
    const Case cases[] = {
        {"fill the movie", {800, 600}, 400, 300, 1, false, 2, 100, false, 1, {400, 300}},
        {"4:3 fills 16:9 both ways", {800, 600}, 640, 360, 1, false, 2, 100, false, 1, {640, 480}},
        {"switch off means fill", {600, 600}, 400, 300, 1, false, 2, 100, false, 1, {400, 400}},
        {"fit", {800, 600}, 640, 360, 1, false, 2, 100, true, 1, {480, 360}},
        {"explicit fill", {600, 600}, 400, 300, 1, false, 2, 100, true, 0, {400, 400}},
        {"no scaling", {800, 600}, 400, 300, 1, false, 2, 100, true, 2, {800, 600}},
        {"enlarged", {200, 150}, 400, 300, 1, false, -1, 100, false, 1, {400, 300}},
        {"given size", {800, 600}, 400, 300, 2, false, 2, 100, false, 1, {200, 150}},
        {"resize mode 0", {800, 600}, 400, 300, 0, false, 2, 100, false, 1, {800, 600}},
        {"hidden switch", {800, 600}, 400, 300, 1, true, 2, 100, false, 1, {800, 600}},
        {"pan and zoom 150", {800, 600}, 400, 300, 0, true, 0, 150, true, 2, {600, 450}},
        {"pan and zoom 150 small photo", {320, 240}, 400, 300, 1, false, 0, 150, true, 1, {600, 450}},
        {"pan and zoom without zoom", {800, 600}, 400, 300, 1, false, 0, 0, false, 1, {800, 600}},
    };
    for (const Case& c : cases) {
        TPrepareFixture fixture;
        fixture.snapshot.MovieOptions.Width = c.movieWidth;
        fixture.snapshot.MovieOptions.Height = c.movieHeight;
        fixture.snapshot.PublishOptions.ImageResizeMode = c.resizeMode;
        // Used only by resize mode 2.
        fixture.snapshot.PublishOptions.ImageResizeWidth = 200;
        fixture.snapshot.PublishOptions.ImageResizeHeight = 100;
        fixture.snapshot.PublishOptions.NotResizeImages = c.notResize;
        TSlide slide;
        slide.File = fixture.Inputs() + "photo.jpg";
        MakePicture(slide.File, c.photo.Width, c.photo.Height);
        slide.Effect = c.effect;
        slide.PanZoom.ImageZoom = c.zoom;
        slide.ImageScaleEnabled = c.scaleEnabled;
        slide.ImageScaleMode = c.scaleMode;
        // The result list may be null when only the written files matter.
        PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
        // The published photo keeps the slide file's name.
        EXPECT_EQ(SizeOf(fixture.Media() + "photo.jpg"), c.expected) << c.what;
    }
}

// A camera picture stored sideways with its EXIF orientation: published upright, the photo and its
// thumbnail, with the size read after turning it.
struct TOrientationCase {
    int orientation;
    TPictureSize shown;  // of a picture stored 120 x 60
};

// Each instance gets one orientation and its expected shown size.
class PrepareOrientation : public ::testing::TestWithParam<TOrientationCase> {};

TEST_P(PrepareOrientation, PhotoAndThumbnailAreShownUpright)
{
    TPrepareFixture fixture;
    TSlide slide;
    slide.File = fixture.Inputs() + "camera.jpg";
    // The vips library must be started before an image is built with it.
    EnsureVipsStarted();
    // Left half white, right half black as stored, so the turn can be seen in the pixels.
    vips::VImage stored = (vips::VImage::black(60, 60) + 255).join(vips::VImage::black(60, 60), VIPS_DIRECTION_HORIZONTAL)
                              .cast(VIPS_FORMAT_UCHAR)
                              .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
    // The tag only says how to show the picture; the stored pixels stay 120 x 60.
    stored.set(VIPS_META_ORIENTATION, GetParam().orientation);
    // Saved with JPEG quality 95.
    SavePicture(stored, slide.File, 95);
    // Orientations 6 and 8 turn a quarter, so the sides swap to 60 x 120; 1 and 3 keep them.
    ASSERT_EQ(SizeOf(slide.File), GetParam().shown) << "the size is read after the turn";

    // Resize mode 0 keeps the photo at its own size, so any size change comes from the turn alone.
    fixture.snapshot.PublishOptions.ImageResizeMode = 0;
    slide.PreviewScaleEnabled = true;
    slide.PreviewScaleMode = 1;
    PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
    const vips::VImage photo = LoadPicture(fixture.Media() + "camera.jpg");
    // Loaded without the tag's help, the published pixels themselves must already be upright.
    EXPECT_EQ((TPictureSize{photo.width(), photo.height()}), GetParam().shown);
    const TPictureSize thumbnail = SizeOf(fixture.Media() + "tn_camera.jpg");
    // Only whether the thumbnail is wider than tall is compared, since its exact size depends on
    // the fit.
    EXPECT_EQ(thumbnail.Width > thumbnail.Height, GetParam().shown.Width > GetParam().shown.Height);
    // Orientation 6 turns the picture clockwise: the white half, stored on the left, comes on top.
    if (GetParam().orientation == 6) {
        // Point (30, 10) lies near the top of the 60 x 120 upright picture, where the white half
        // should be.
        EXPECT_GT(photo.getpoint(30, 10)[0], 200);
        EXPECT_LT(photo.getpoint(30, 110)[0], 50);
    }
}

// Test names read "orientation_" plus the tag value.
INSTANTIATE_TEST_SUITE_P(Exif, PrepareOrientation,
                         ::testing::Values(TOrientationCase{1, {120, 60}}, TOrientationCase{3, {120, 60}},
                                           TOrientationCase{6, {60, 120}}, TOrientationCase{8, {60, 120}}),
                         [](const auto& info) { return "orientation_" + std::to_string(info.param.orientation); });

// A 600 x 300 photo into the 160 x 120 box: fill gives 240 x 120 (factor 0.4), fit 160 x 80
// (factor 0.267), unchanged 600 x 300. A 50 x 50 own preview fills to 160 x 160 (factor 3.2) or
// fits to 120 x 120 (factor 2.4), and the thumbnail still takes the slide file's name.
TEST(PrepareMedia, SlideThumbnailRuleAndSource)
{
    struct Case {
        const char* what;
        bool scaleEnabled;
        int scaleMode;
        bool ownPreview;
        TPictureSize expected;
    };
    const Case cases[] = {
        {"fill from the photo", false, 1, false, {240, 120}},
        {"fit from the photo", true, 1, false, {160, 80}},
        {"unchanged photo", true, 2, false, {600, 300}},
        {"fill from the own preview", false, 1, true, {160, 160}},
        {"fit from the own preview", true, 1, true, {120, 120}},
    };
    for (const Case& c : cases) {
        TPrepareFixture fixture;
        // Resize mode 0, so the photo itself must come out at 600 x 300 whatever the preview does.
        fixture.snapshot.PublishOptions.ImageResizeMode = 0;
        TSlide slide;
        slide.File = fixture.Inputs() + "wide.png";
        MakePicture(slide.File, 600, 300);
        slide.PreviewScaleEnabled = c.scaleEnabled;
        slide.PreviewScaleMode = c.scaleMode;
        if (c.ownPreview) {
            slide.PreviewMode = 1;
            slide.PreviewFile = fixture.Inputs() + "square.jpg";
            MakePicture(slide.PreviewFile, 50, 50);
        }
        PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
        EXPECT_EQ(SizeOf(fixture.Media() + "tn_wide.jpg"), c.expected) << c.what;
        EXPECT_EQ(SizeOf(fixture.Media() + "wide.png"), (TPictureSize{600, 300})) << c.what;
    }
}

TEST(PrepareMedia, ResizedPhotosUseTheMovieQuality)
{
    // Index 0 holds the file size with the quality switch off, index 1 with it on.
    qint64 sizes[2] = {};
    for (const bool qualityOn : {false, true}) {
        TPrepareFixture fixture;
        fixture.snapshot.MovieOptions.JpegQualityEnabled = qualityOn;
        fixture.snapshot.MovieOptions.JpegQuality = 20;
        TSlide slide;
        slide.File = fixture.Inputs() + "photo.jpg";
        MakePicture(slide.File, 800, 600);
        PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
        sizes[qualityOn] = QFileInfo(fixture.Media() + "photo.jpg").size();
    }
    // Quality 100 when the switch is off, 20 when it is on.
    EXPECT_GT(sizes[0], sizes[1] * 2);
}

// The photo is made under ".jpg" and renamed, so the slide's file ends in ".JPG". The published
// photo keeps that case, while the thumbnail takes everything before the last dot and a lower-case
// ".jpg".
TEST(PrepareMedia, PhotoNamesAndProgress)
{
    TPrepareFixture fixture;
    TSlide slide;
    slide.File = fixture.Inputs() + "beach.day.JPG";
    MakePicture(fixture.Inputs() + "beach.day.jpg", 400, 300);
    QFile::rename(fixture.Inputs() + "beach.day.jpg", slide.File);
    TResultItems result;
    // Only the key "Creating" is translated; each progress text is that word, a space and the file
    // being written, photo first, then thumbnail.
    fixture.context.Text = [](const QString& key) { return key == "Creating" ? QStringLiteral("Erstelle") : key; };
    PrepareSlideMedia(fixture.snapshot, slide, &result, fixture.context);
    EXPECT_EQ(result.SubfolderFiles, (QStringList{"beach.day.JPG", "tn_beach.day.jpg"}));
    EXPECT_EQ(fixture.progress.Texts(), (QStringList{"Erstelle beach.day.JPG", "Erstelle tn_beach.day.jpg"}));
    EXPECT_TRUE(QFileInfo::exists(fixture.Media() + "beach.day.JPG"));
    EXPECT_TRUE(QFileInfo::exists(fixture.Media() + "tn_beach.day.jpg"));
}

// Kind 1 sends both the album thumbnail and the slide's files to the temp folder; the media folder
// is not even created.
TEST(PrepareMedia, SlideshowModeWritesIntoTheTempFolder)
{
    TPrepareFixture fixture;
    fixture.snapshot.PublishOptions.Kind = 1;
    TSlide slide;
    slide.File = fixture.Inputs() + "photo.png";
    MakePicture(slide.File, 800, 600);
    TAlbum album;
    album.ImageFile = slide.File;
    PrepareAlbumImage(fixture.snapshot, album, nullptr, fixture.context);
    PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
    // The 800 x 600 photo fills the fixture's 400 x 300 movie.
    EXPECT_EQ(SizeOf(fixture.Temp() + "photo.png"), (TPictureSize{400, 300}));
    EXPECT_TRUE(QFileInfo::exists(fixture.Temp() + "tn_photo.jpg"));
    EXPECT_FALSE(QFileInfo::exists(fixture.Media()));
}

// The slide file is also the output path, so the picture must be read in full before it is
// overwritten.
TEST(PrepareMedia, PhotoAlreadyInTheMediaFolderIsRewrittenInPlace)
{
    TPrepareFixture fixture;
    QDir().mkpath(fixture.Media());
    TSlide slide;
    slide.File = fixture.Media() + "photo.jpg";
    MakePicture(slide.File, 800, 600);
    PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
    EXPECT_EQ(SizeOf(slide.File), (TPictureSize{400, 300}));
    // The thumbnail comes from the 800 x 600 photo: fill into 160 x 120 at factor 0.2.
    EXPECT_EQ(SizeOf(fixture.Media() + "tn_photo.jpg"), (TPictureSize{160, 120}));
}

// The SWF is copied byte for byte over an older copy. Its thumbnail fills 160 x 120 from the
// placeholder, or from an own 60 x 20 preview at max(2.67, 6) = 6, giving 360 x 120.
TEST(PrepareMedia, SwfSlideIsCopiedWithAPlaceholderOrOwnThumbnail)
{
    for (const bool ownPreview : {false, true}) {
        TPrepareFixture fixture;
        TSlide slide;
        slide.File = fixture.Inputs() + "intro.swf";
        QFile swf(slide.File);
        ASSERT_TRUE(swf.open(QIODevice::WriteOnly));
        // Only the first bytes look like an SWF; the rest is arbitrary, since the file is copied,
        // not read.
        swf.write("FWS\x06 any bytes at all");
        swf.close();
        QDir().mkpath(fixture.Media());
        // A stale copy already in place, so the test sees it replaced.
        QFile stale(fixture.Media() + "intro.swf");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("an older copy");
        stale.close();
        if (ownPreview) {
            slide.PreviewMode = 1;
            slide.PreviewFile = fixture.Inputs() + "cover.jpg";
            MakePicture(slide.PreviewFile, 60, 20);
        }
        TResultItems result;
        PrepareSlideMedia(fixture.snapshot, slide, &result, fixture.context);
        EXPECT_EQ(contents(fixture.Media() + "intro.swf"), contents(slide.File));
        // The placeholder is 320 x 240.
        EXPECT_EQ(SizeOf(fixture.Media() + "tn_intro.jpg"), ownPreview ? (TPictureSize{360, 120}) : (TPictureSize{160, 120}));
        EXPECT_EQ(result.SubfolderFiles, (QStringList{"intro.swf", "tn_intro.jpg"}));
        // Only the thumbnail reports progress; the copy of the SWF does not.
        EXPECT_EQ(fixture.progress.Texts(), QStringList{"Creating tn_intro.jpg"});
    }
}

// A ".txt" slide is no kind of media: no files listed and no progress.
TEST(PrepareMedia, UnknownKindWritesNothing)
{
    TPrepareFixture fixture;
    TSlide slide;
    slide.File = fixture.Inputs() + "notes.txt";
    TResultItems result;
    PrepareSlideMedia(fixture.snapshot, slide, &result, fixture.context);
    EXPECT_TRUE(result.SubfolderFiles.isEmpty());
    EXPECT_TRUE(fixture.progress.entries.empty());
}

// With no converter found, both files get the missing-converter error, a 200 x 100 placeholder
// preview filling the movie at max(2, 3) = 3, giving 600 x 300, and a thumbnail from that at
// factor 0.4, giving 240 x 120.
TEST(PrepareMedia, VideoWithoutConverterGetsThePlaceholderPreview)
{
    for (const char* name : {"clip.avi", "clip.flv"}) {
        TPrepareFixture fixture;
        const QString emptyDir = fixture.Program() + "nothing";
        QDir().mkpath(emptyDir);
        // PATH points at an empty folder, so no converter program can be found.
        ScopedEnv path("PATH", emptyDir.toUtf8());
        TSlide slide;
        slide.File = fixture.Inputs() + name;
        QFile video(slide.File);
        ASSERT_TRUE(video.open(QIODevice::WriteOnly));
        // The FLV file one Sorenson H.263 key frame, which a movie plays as it is; the other any bytes.
        video.write(QString(name) == "clip.flv" ? OneFrameFlv() : QByteArray("video bytes"));
        video.close();
        TResultItems result;
        PrepareSlideMedia(fixture.snapshot, slide, &result, fixture.context);
        // The missing converter is reported through the error list, not thrown.
        EXPECT_EQ(fixture.errors.errors, QStringList{kMissingConverterText}) << name;
        // The 200 x 100 placeholder fills the 400 x 300 movie, then the thumbnail.
        EXPECT_EQ(SizeOf(fixture.Media() + "pv_clip.jpg"), (TPictureSize{600, 300})) << name;
        EXPECT_EQ(SizeOf(fixture.Media() + "tn_clip.jpg"), (TPictureSize{240, 120})) << name;
        // "clip.flv" is listed for the AVI as well, though only the FLV is actually copied.
        EXPECT_EQ(result.SubfolderFiles, (QStringList{"clip.flv", "pv_clip.jpg", "tn_clip.jpg"})) << name;
        // Only the FLV, which plays as it is, is copied without a converter.
        EXPECT_EQ(QFileInfo::exists(fixture.Media() + "clip.flv"), QString(name) == "clip.flv") << name;
    }
}

// A 320 x 240 FLV is copied under a lower-case ".flv". Its first frame fills the movie at 400 x
// 300, and the thumbnail then fills 160 x 120.
TEST(PrepareMedia, FlvSlideIsCopiedAndPreviewedFromItsFirstFrame)
{
    if (Ffmpeg().empty())
        GTEST_SKIP() << "ffmpeg is not on PATH";
    TPrepareFixture fixture;
    TSlide slide;
    slide.File = fixture.Inputs() + "walk.FLV";
    ASSERT_TRUE(MakeClip(fixture.Inputs() + "walk.flv", "320x240", 1));
    QFile::rename(fixture.Inputs() + "walk.flv", slide.File);
    TResultItems result;
    PrepareSlideMedia(fixture.snapshot, slide, &result, fixture.context);
    EXPECT_TRUE(fixture.errors.errors.isEmpty());
    EXPECT_EQ(contents(fixture.Media() + "walk.flv"), contents(slide.File));
    // The 320 x 240 frame fills the movie at 400 x 300 (the placeholder would give 600 x 300).
    EXPECT_EQ(SizeOf(fixture.Media() + "pv_walk.jpg"), (TPictureSize{400, 300}));
    EXPECT_EQ(SizeOf(fixture.Media() + "tn_walk.jpg"), (TPictureSize{160, 120}));
    EXPECT_EQ(result.SubfolderFiles, (QStringList{"walk.flv", "pv_walk.jpg", "tn_walk.jpg"}));
    // Copying reports one progress text and no conversion text.
    EXPECT_EQ(fixture.progress.Texts(), QStringList{"Creating walk.flv"});
}

// A 720 x 576 clip with a space in its name is converted to an FLV of 376 x 300. Its preview fills
// the movie at max(0.556, 0.521) = 0.556, giving 400 x 320, and the thumbnail fills 160 x 120 from
// that at 0.4, giving 160 x 128.
TEST(PrepareMedia, VideoIsConvertedToAnFlvOurReaderReads)
{
    if (Ffmpeg().empty())
        GTEST_SKIP() << "ffmpeg is not on PATH";
    TPrepareFixture fixture;
    TSlide slide;
    slide.File = fixture.Inputs() + "test card.mp4";
    ASSERT_TRUE(MakeClip(slide.File, "720x576", 2));
    slide.ImageScaleMode = 1;
    TResultItems result;
    PrepareSlideMedia(fixture.snapshot, slide, &result, fixture.context);
    EXPECT_TRUE(fixture.errors.errors.isEmpty()) << fixture.errors.errors.join('\n').toStdString();
    EXPECT_EQ(result.SubfolderFiles, (QStringList{"test card.flv", "pv_test card.jpg", "tn_test card.jpg"}));

    TFLVData flv((fixture.Media() + "test card.flv").toStdString());
    EXPECT_TRUE(flv.HasHeader());
    EXPECT_GE(flv.FrameCount(), 40u);
    EXPECT_EQ(flv.Width(), 376);
    EXPECT_EQ(flv.Height(), 300);
    // The frame 720 x 576 fills the movie; the thumbnail fills 160 x 120 from that.
    EXPECT_EQ(SizeOf(fixture.Media() + "pv_test card.jpg"), (TPictureSize{400, 320}));
    EXPECT_EQ(SizeOf(fixture.Media() + "tn_test card.jpg"), (TPictureSize{160, 128}));

    // Each entry pairs a text with a number; the conversion starts at 0 and ends with -1.
    const auto& entries = fixture.progress.entries;
    EXPECT_EQ(fixture.progress.Texts(), (QStringList{"Creating test card.flv", "Converting test card.flv"}));
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[1], (std::pair<QString, int>{"Converting test card.flv", 0}));
    EXPECT_EQ(entries.back(), (std::pair<QString, int>{"Converting test card.flv", -1}));
    // How many progress lines the converter writes for a two-second clip depends on how fast it runs
    // (often none before the end), so only their range is checked here; the reading of the lines has
    // tests of its own.
    for (const auto& entry : entries) {
        EXPECT_GE(entry.second, -1);
        EXPECT_LE(entry.second, 100);
    }
}

} // namespace

namespace {

// Video files that the movie cannot play as they are, made by ffmpeg from its test sources.
struct TUnplayableCase {
    const char* what;
    const char* name;
    std::vector<std::string> encode;  // ffmpeg's arguments between the sources and the file
    bool video;                       // it has a picture to show
    bool playableAsItIs;
};

class PrepareUnplayable : public ::testing::TestWithParam<TUnplayableCase> {};

// A one-second sine is always the first source and the test picture the second; the case's
// arguments and the output path follow.
TEST_P(PrepareUnplayable, IsConvertedOrRefusedClearly)
{
    if (Ffmpeg().empty())
        GTEST_SKIP() << "ffmpeg is not on PATH";
    const TUnplayableCase& c = GetParam();
    TPrepareFixture fixture;
    TSlide slide;
    slide.File = fixture.Inputs() + c.name;
    std::vector<std::string> args{"-y", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=1"};
    if (c.video)
        args.insert(args.end(), {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1"});
    args.insert(args.end(), c.encode.begin(), c.encode.end());
    args.push_back(slide.File.toStdString());
    ASSERT_EQ(testcommon::RunProgram(Ffmpeg(), args), 0) << c.what;
    // An empty reason means the file plays as it is.
    EXPECT_EQ(FlvUnplayableReason(slide.File).isEmpty(), c.playableAsItIs) << FlvUnplayableReason(slide.File).toStdString();

    // Sound only: preparation throws an EConversionError naming the file, and nothing is
    // published.
    if (!c.video) {
        try {
            PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
            FAIL() << "a file of sound only was published as a video";
        } catch (const EConversionError& error) {
            EXPECT_NE(std::string(error.what()).find(slide.File.toStdString() + "\" holds no video"), std::string::npos)
                << error.what();
        }
        EXPECT_FALSE(QFileInfo::exists(fixture.Media() + "clip.flv"));
        return;
    }
    PrepareSlideMedia(fixture.snapshot, slide, nullptr, fixture.context);
    EXPECT_TRUE(fixture.errors.errors.isEmpty()) << fixture.errors.errors.join('\n').toStdString();
    // Every video is published as "clip.flv", whatever its own extension.
    const QString published = fixture.Media() + "clip.flv";
    EXPECT_EQ(FlvUnplayableReason(published), QString());
    TFLVData flv(published.toStdString());
    // At least 20 frames from the one-second source, with MP3 sound (format 2).
    EXPECT_GE(flv.FrameCount(), 20u);
    EXPECT_TRUE(flv.HasAudio());
    EXPECT_EQ(flv.SoundFormat(), 2) << "MP3";
    // The published file equals the source only when it played as it was, so only then is it
    // copied rather than converted.
    EXPECT_EQ(contents(published) == contents(slide.File), c.playableAsItIs);
}

// H.264 with AAC in FLV needs conversion, H.263 with MP3 at 44100 Hz plays as it is, and an
// AAC-only MP4 is refused.
INSTANTIATE_TEST_SUITE_P(
    Videos, PrepareUnplayable,
    ::testing::Values(
        TUnplayableCase{"h264_aac_flv", "clip.flv", {"-c:v", "libx264", "-c:a", "aac", "-shortest"}, true, false},
        TUnplayableCase{"h263_mp3_flv", "clip.flv", {"-c:v", "flv1", "-c:a", "libmp3lame", "-ar", "44100", "-shortest"},
                        true, true},
        TUnplayableCase{"sound_only_mp4", "clip.mp4", {"-c:a", "aac"}, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
