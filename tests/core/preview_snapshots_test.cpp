// The style and effect previews: the sample albums by style name, the options each preview takes from
// the project and which it fixes, the slide the effect preview shows, and both runs on the real templates.
#include "publish/preview_snapshots.h"

#include "base/sinks.h"
#include "styles/catalogue.h"

#include "common/scratch_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The program folder comes from LUMIVALE_PROGRAM_DIR with a slash appended, so sample paths join
// as kProgram + "images/album0_image0.jpg". Each expected picture path below is compared against
// exactly this string.
const QString kProgram = QStringLiteral(LUMIVALE_PROGRAM_DIR) + QLatin1Char('/');

// Gives the path of a named entry in the scratch dir with a trailing slash, because the code under
// test appends names such as "preview/" directly to the work folder, as the expected work +
// "preview/" shows.
QString scratchFolder(const testcommon::TScratchDir& dir, const char* name)
{
    return QString::fromStdString(dir.File(name)) + QLatin1Char('/');
}

// Keeps only the last path component, for checks where the sample's name matters but its folder
// does not.
QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Base fixture for the snapshot tests: a project whose work folder lies inside a scratch dir that
// belongs to this test.
class PreviewSnapshots : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir exists before work is derived from it, and
    // work is set before project is built from it. Reordering the fields would read members that
    // are not yet initialised.
    PreviewSnapshots() : work(scratchFolder(dir, "work")), project(work) {}

    testcommon::TScratchDir dir;
    QString work;
    TProject project;
};

// Style names match without regard to case ("gallery", "GALLERY"). Gallery, Filmstrip, albums and
// Cinema split the eight samples into two albums of four. The other names in the table, including
// the empty name and "Gallery2", give one album of eight.
TEST_F(PreviewSnapshots, StylesOfAlbumsGetTwoAlbumsOfFour)
{
    const struct {
        const char* style;
        std::vector<int> slidesPerAlbum;
    } cases[] = {
        {"Gallery", {4, 4}}, {"gallery", {4, 4}}, {"GALLERY", {4, 4}}, {"Filmstrip", {4, 4}}, {"albums", {4, 4}},
        {"Cinema", {4, 4}},  {"Simple", {8}},     {"Frames", {8}},     {"Gallery2", {8}},    {"", {8}},
    };
    // One project is reused across cases, so each case changes only StyleName before a fresh
    // snapshot is made from it.
    for (const auto& c : cases) {
        project.movie.StyleName = QString::fromLatin1(c.style);
        const TProjectSnapshot snapshot = MakeStylePreviewSnapshot(project, kProgram, work);
        std::vector<int> counts;
        for (const TAlbum& album : snapshot.Albums)
            counts.push_back(album.SlideCount());
        EXPECT_EQ(counts, c.slidesPerAlbum) << c.style;
    }
}

// With a one-album style, all eight samples appear in order: album0's four, then album1's four.
// The single album takes the name "Scenery", the descriptions and the first picture of the first
// sample album.
TEST_F(PreviewSnapshots, OneAlbumRunsThroughBothSampleAlbumsInOrder)
{
    project.movie.StyleName = QStringLiteral("Simple");
    const TProjectSnapshot snapshot = MakeStylePreviewSnapshot(project, kProgram, work);
    ASSERT_EQ(snapshot.Albums.size(), 1u);
    const TAlbum& album = snapshot.Albums[0];
    EXPECT_EQ(album.Name, "Scenery");
    EXPECT_EQ(album.ShortDescription, "<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\"><b>Scenery</b></font>");
    EXPECT_EQ(album.LongDescription, "<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\">Scenic View</font>");
    EXPECT_EQ(album.ImageFile, kProgram + "images/album0_image0.jpg");
    // files and names are parallel arrays indexed by slide position. For example, i = 4 expects
    // album1_image0.jpg titled "Autumn Tree".
    const char* const files[] = {"album0_image0.jpg", "album0_image1.jpg", "album0_image2.jpg", "album0_image3.jpg",
                                 "album1_image0.jpg", "album1_image1.jpg", "album1_image2.jpg", "album1_image3.jpg"};
    const char* const names[] = {"Opera House", "Bondi Beach", "Harbor", "Beach",
                                 "Autumn Tree", "Hill",        "Flower", "Snow Mountain"};
    // Every sample slide shares fixed settings: effect 2, duration 4, speed 3, preview mode 0, no
    // scaling, and FLV preset 0 at 25 fps. Only the file and the title differ.
    for (int i = 0; i < 8; ++i) {
        const TSlide& slide = album.Slides[static_cast<size_t>(i)];
        EXPECT_EQ(slide.File, kProgram + "images/" + files[i]);
        EXPECT_EQ(slide.ShortDescription,
                  QStringLiteral("<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\"><b>%1</b></font>").arg(names[i]));
        EXPECT_EQ(slide.LongDescription, SampleSlideDescription());
        EXPECT_EQ(slide.Effect, 2);
        EXPECT_EQ(slide.Duration, 4);
        EXPECT_EQ(slide.EffectSpeed, 3);
        EXPECT_EQ(slide.PreviewMode, 0);
        EXPECT_FALSE(slide.ImageScaleEnabled);
        EXPECT_EQ(slide.ImageScaleMode, 1);
        EXPECT_FALSE(slide.PreviewScaleEnabled);
        EXPECT_EQ(slide.PreviewScaleMode, 1);
        EXPECT_EQ(slide.Flv.Preset, 0);
        EXPECT_EQ(slide.Flv.FrameRate, 25);
    }
}

// In the two-album styles the second album is "Hill" and begins with the fifth sample.
// SampleSlideName counts over all eight samples, not per album: index 4 titles Hill's first slide
// and index 3 titles the first album's last slide.
TEST_F(PreviewSnapshots, TheGalleryStylesSecondAlbumIsHillWithTheLastFourSlides)
{
    project.movie.StyleName = QStringLiteral("Gallery");
    const TProjectSnapshot snapshot = MakeStylePreviewSnapshot(project, kProgram, work);
    ASSERT_EQ(snapshot.Albums.size(), 2u);
    const TAlbum& hill = snapshot.Albums[1];
    EXPECT_EQ(hill.Name, "Hill");
    EXPECT_EQ(hill.LongDescription, "<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\">Hill View</font>");
    EXPECT_EQ(hill.ImageFile, kProgram + "images/album1_image0.jpg");
    EXPECT_EQ(fileName(hill.Slides[0].File), "album1_image0.jpg");
    EXPECT_EQ(hill.Slides[0].ShortDescription, SampleSlideName(4));
    EXPECT_EQ(fileName(snapshot.Albums[0].Slides[3].File), "album0_image3.jpg");
    EXPECT_EQ(snapshot.Albums[0].Slides[3].ShortDescription, SampleSlideName(3));
}

// Each formatting feature is demonstrated on its own word: size 16 on "size", a colour on "color",
// a face on "face", and the underline inside the link on "hyperlinks".
TEST_F(PreviewSnapshots, TheDemonstrationTextShowsEachFormattingInItself)
{
    const QString text = SampleSlideDescription();
    EXPECT_TRUE(text.startsWith("<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\">This is HTML formatted text"));
    EXPECT_TRUE(text.contains("<font size=\"16\">size</font>"));
    EXPECT_TRUE(text.contains("<font color=\"#FFCC00\">color</font>"));
    EXPECT_TRUE(text.contains("<font face=\"Times New Roman\">face</font>"));
    EXPECT_TRUE(text.contains("<u>hyperlinks</u></a>"));
}

// Splits the options into those taken from the project and those fixed. Size, background,
// pause-on-mouse-over, the video-gallery flag and the style pointer are kept. Frame rate 12
// becomes 24 and the version becomes 2. Sound, preloader, movie link and looping are turned off
// with LoopCount 1, and JPEG quality is forced on at 85.
TEST_F(PreviewSnapshots, TheStylePreviewFixesPlaybackAndTakesLookAndStyleFromTheProject)
{
    TParamsDefine style;
    TParamsDefine preloader;
    TMovieOptions& typed = project.movie;
    typed.Width = 640;
    typed.Height = 360;
    typed.FrameRate = 12;
    typed.VersionIndex = 0;
    typed.SoundEnabled = true;
    typed.PreloaderEnabled = true;
    typed.PreloaderName = QStringLiteral("Bar");
    // The preloader and style are locals whose addresses are compared below, showing that the
    // snapshot keeps the project's pointers as they are.
    typed.Preloader = &preloader;
    typed.MovieLinkEnabled = true;
    typed.LoopEnabled = true;
    typed.LoopCount = 5;
    typed.BackgroundMode = 1;
    typed.BackgroundColor = 0x00112233;
    typed.PauseOnMouseOver = true;
    typed.VideoGalleryWithPreview = true;
    typed.StyleName = QStringLiteral("Simple");
    typed.Style = &style;
    // Resize "ResizeTo" with width 320 shows up as ImageResizeMode 2 with width 320. The project's
    // OutputName "mine.swf" is replaced by "preview".
    project.resize.Image = TResizeChoice::ResizeTo;
    project.resize.ImageWidth = 320;
    project.publish.Slideshow = true;
    project.publish.OutputName = QStringLiteral("mine.swf");

    const TProjectSnapshot snapshot = MakeStylePreviewSnapshot(project, kProgram, work);
    const TMovieOptions& movie = snapshot.MovieOptions;
    EXPECT_EQ(movie.Width, 640);
    EXPECT_EQ(movie.Height, 360);
    EXPECT_EQ(movie.FrameRate, 24);
    EXPECT_EQ(movie.VersionIndex, 2);
    EXPECT_FALSE(movie.SoundEnabled);
    EXPECT_FALSE(movie.PreloaderEnabled);
    EXPECT_EQ(movie.Preloader, &preloader) << "the preloader list's entry is still referenced";
    EXPECT_FALSE(movie.MovieLinkEnabled);
    EXPECT_FALSE(movie.LoopEnabled);
    EXPECT_EQ(movie.LoopCount, 1);
    EXPECT_TRUE(movie.JpegQualityEnabled);
    EXPECT_EQ(movie.JpegQuality, 85);
    EXPECT_EQ(movie.BackgroundMode, 1);
    EXPECT_EQ(movie.BackgroundColor, 0x00112233u);
    EXPECT_TRUE(movie.PauseOnMouseOver);
    EXPECT_TRUE(movie.VideoGalleryWithPreview);
    EXPECT_EQ(movie.Style, &style);

    const TPublishOptions& publish = snapshot.PublishOptions;
    // The output goes to work + "preview/", and that folder must exist on disk once the snapshot
    // has been made.
    EXPECT_EQ(publish.OutputFolder, work + "preview/");
    EXPECT_TRUE(QFileInfo(publish.OutputFolder).isDir());
    EXPECT_EQ(publish.OutputName, "preview");
    EXPECT_EQ(publish.Kind, 0);
    EXPECT_EQ(publish.Subfolder, "images");
    EXPECT_FALSE(publish.FullUrlEnabled);
    EXPECT_FALSE(publish.NotResizeImages);
    EXPECT_FALSE(publish.OnlyFlashFile);
    EXPECT_EQ(publish.ImageResizeMode, 2);
    EXPECT_EQ(publish.ImageResizeWidth, 320);
}

// A slide item picks that slide and an album item picks its album's first slide. An empty album, a
// slide index past the end, or an album index past the end gives no value. The chosen slide keeps
// its pan-zoom path, with the second point at X 77, inside one album named "Album" that has no
// picture. Its preview mode and preview scaling are reset to 0, off and mode 1.
TEST_F(PreviewSnapshots, TheEffectPreviewShowsTheSelectedSlideOrAnAlbumsFirstSlide)
{
    TAlbum album;
    for (const char* name : {"first.jpg", "second.jpg"}) {
        TSlide slide;
        slide.File = QString::fromLatin1(name);
        slide.Effect = 0;
        slide.PreviewMode = 1;
        slide.PreviewScaleEnabled = true;
        slide.PreviewScaleMode = 0;
        slide.PanZoom.Points = {TPanZoomPoint{}, TPanZoomPoint{}};
        slide.PanZoom.Points[1].X = 77;
        album.Slides.push_back(slide);
    }
    album.Slides[1].LinkEnabled = true;
    // The second album is empty, so {KindAlbum, 1, -1} has no first slide to show. Album 7 does
    // not exist at all.
    project.replaceAlbums({album, TAlbum{}});
    project.movie.FrameRate = 12;
    project.movie.BackgroundMode = 0;

    const struct {
        TSlideListItem item;
        const char* file;  // nullptr: nothing to preview
    } cases[] = {
        {{TSlideListItem::KindSlide, 0, 1}, "second.jpg"},
        {{TSlideListItem::KindAlbum, 0, -1}, "first.jpg"},
        {{TSlideListItem::KindAlbum, 1, -1}, nullptr},
        {{TSlideListItem::KindSlide, 0, 5}, nullptr},
        {{TSlideListItem::KindAlbum, 7, -1}, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<TEffectPreviewSnapshot> preview = MakeEffectPreviewSnapshot(project, c.item, kProgram, work);
        if (!c.file) {
            EXPECT_FALSE(preview.has_value()) << c.item.AlbumIndex << "/" << c.item.SlideIndex;
            continue;
        }
        ASSERT_TRUE(preview.has_value()) << c.file;
        ASSERT_EQ(preview->Snapshot.Albums.size(), 1u);
        const TAlbum& only = preview->Snapshot.Albums[0];
        EXPECT_EQ(only.Name, "Album");
        EXPECT_EQ(only.ShortDescription, "Album");
        EXPECT_EQ(only.LongDescription, "Album");
        EXPECT_TRUE(only.ImageFile.isEmpty());
        ASSERT_EQ(only.SlideCount(), 1);
        const TSlide& slide = only.Slides[0];
        EXPECT_EQ(slide.File, c.file);
        EXPECT_EQ(slide.PanZoom.PointCount(), 2);
        EXPECT_EQ(slide.PanZoom.Points[1].X, 77);
        EXPECT_EQ(slide.PreviewMode, 0);
        EXPECT_FALSE(slide.PreviewScaleEnabled);
        EXPECT_EQ(slide.PreviewScaleMode, 1);
    }
}

// The effect preview ignores the project's style ("Gallery"). It builds a Simple style whose
// parameters all sit at their defaults; the returned SimpleStyle owns it, so movie.Style stays
// valid only while the preview is kept. Unlike the style preview, frame rate 12 is kept, while
// JPEG quality goes back to off and 75, and sound is off. Output is "imageview" with only the
// flash and XML files.
TEST_F(PreviewSnapshots, TheEffectPreviewUsesAFreshSimpleStyleAndWritesImageview)
{
    TSlide slide;
    slide.File = QStringLiteral("a.jpg");
    project.appendSlide(0, slide);
    project.movie.FrameRate = 12;
    project.movie.JpegQualityEnabled = true;
    project.movie.JpegQuality = 40;
    project.movie.StyleName = QStringLiteral("Gallery");
    project.movie.SoundEnabled = true;

    const auto preview = MakeEffectPreviewSnapshot(project, {TSlideListItem::KindAlbum, 0, -1}, kProgram, work);
    ASSERT_TRUE(preview.has_value());
    const TMovieOptions& movie = preview->Snapshot.MovieOptions;
    EXPECT_EQ(movie.FrameRate, 12);
    EXPECT_EQ(movie.VersionIndex, 2);
    EXPECT_FALSE(movie.SoundEnabled);
    EXPECT_FALSE(movie.JpegQualityEnabled);
    EXPECT_EQ(movie.JpegQuality, 75);
    EXPECT_EQ(movie.StyleName, "Simple");
    ASSERT_NE(movie.Style, nullptr);
    EXPECT_EQ(movie.Style, preview->SimpleStyle.get());
    EXPECT_EQ(movie.Style->Name, "Simple");
    EXPECT_GT(movie.Style->ParamCount(), 0);
    for (const TParamDef& param : movie.Style->Params)
        EXPECT_EQ(param.Value, param.Default) << param.Name.toStdString();

    const TPublishOptions& publish = preview->Snapshot.PublishOptions;
    EXPECT_EQ(publish.OutputFolder, work + "preview/");
    EXPECT_EQ(publish.OutputName, "imageview");
    EXPECT_EQ(publish.Kind, 0);
    EXPECT_EQ(publish.Subfolder, "images");
    EXPECT_TRUE(publish.OnlyFlashAndXml);
    EXPECT_FALSE(publish.OnlyFlashFile);
    EXPECT_FALSE(publish.NotProcessImages);
}

// Without style templates in the program folder, the effect preview throws EStyleFileError instead
// of returning no value.
TEST_F(PreviewSnapshots, TheEffectPreviewNeedsTheSimpleStyle)
{
    TSlide slide;
    slide.File = QStringLiteral("a.jpg");
    project.appendSlide(0, slide);
    const QString noStyles = scratchFolder(dir, "program");
    EXPECT_THROW(MakeEffectPreviewSnapshot(project, {TSlideListItem::KindAlbum, 0, -1}, noStyles, work),
                 EStyleFileError);
}

// Mode 0 shows on white whatever the stored colour is. Mode 1 writes the colour as RRGGBB text, so
// the stored bytes are reversed: 0x00CC8844 gives "4488CC".
TEST(PreviewBackground, TransparentPreviewsOnWhite)
{
    TMovieOptions options;
    options.BackgroundColor = 0x00CC8844;  // red 44, green 88, blue CC
    options.BackgroundMode = 0;
    EXPECT_EQ(PreviewBackgroundColor(options), "FFFFFF");
    options.BackgroundMode = 1;
    EXPECT_EQ(PreviewBackgroundColor(options), "4488CC");
}

// For each of the 2 albums × 4 samples, the picture named by SamplePicture and its "tn_"-prefixed
// thumbnail must exist in the program's images folder. The style preview's XML refers to both.
TEST(PreviewSamples, EverySamplePictureAndThumbnailShipsWithTheProgram)
{
    for (int album = 0; album < 2; ++album) {
        for (int slide = 0; slide < 4; ++slide) {
            const QString picture = SamplePicture(kProgram, album, slide);
            EXPECT_TRUE(QFileInfo(picture).isFile()) << picture.toStdString();
            const QString thumbnail = kProgram + QStringLiteral("images/tn_") + fileName(picture);
            EXPECT_TRUE(QFileInfo(thumbnail).isFile()) << thumbnail.toStdString();
        }
    }
}

// Counts Start/Finish so a test can tell whether the run showed the progress window.
class TProgressCount : public TProgressSink {
public:
    void Start() override { ++starts; }
    void Progress(const QString&, int) override {}
    int starts = 0;
};

// These runs use the real templates, so SetUp skips every test when style/Simple or style/Gallery
// is missing. It then makes work/temp, loads the style catalogue, and routes progress and result
// display into counters.
class PreviewRuns : public PreviewSnapshots {
protected:
    void SetUp() override
    {
        if (!QFileInfo(kProgram + "style/Simple").isFile() || !QFileInfo(kProgram + "style/Gallery").isFile())
            GTEST_SKIP() << "the style templates are not built into " << kProgram.toStdString();
        QDir().mkpath(work + "temp");
        styles = LoadCatalogue(kProgram, QString::fromLatin1(kStyleFolder));
        context.ProgramFolder = kProgram;
        context.WorkFolder = work;
        context.Progress = &progress;
        // Counts each result display so that the tests can check that no result window was asked
        // for.
        context.ShowResult = [this](const TResultItems&) { ++resultsShown; };
    }
    // Looks up a loaded style by exact name, or returns nullptr when none matches. The pointer
    // belongs to the catalogue entry and stays valid while styles is kept.
    const TParamsDefine* style(const QString& name)
    {
        for (const TCatalogueEntry& entry : styles)
            if (entry.Name == name)
                return entry.Params.get();
        return nullptr;
    }
    QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TCatalogue styles;
    TCollectingSink errors;
    TProgressCount progress;
    // errors is declared before context, which takes it in its initialiser, so that the sink
    // exists when the context is built.
    TPublishContext context{errors};
    int resultsShown = 0;
};

// The style preview writes only preview.swf and preview.xml. The XML names the samples under
// images/ together with their tn_ thumbnails, and no name carries a "_2" suffix. No picture is
// written into preview/images, the progress window never starts, and no result is shown.
TEST_F(PreviewRuns, TheStylePreviewNamesTheSamplePicturesAndPreparesNothing)
{
    project.movie.StyleName = QStringLiteral("Gallery");
    project.movie.Style = style(QStringLiteral("Gallery"));
    ASSERT_NE(project.movie.Style, nullptr);
    const QString movie = RunStylePreview(project, context);
    EXPECT_TRUE(errors.errors.isEmpty()) << errors.errors.join('\n').toStdString();
    EXPECT_EQ(movie, work + "preview/preview.swf");
    const QByteArray xml = read(work + "preview/preview.xml");
    EXPECT_TRUE(xml.contains("images/album0_image1.jpg"));
    EXPECT_TRUE(xml.contains("images/tn_album0_image1.jpg"));
    EXPECT_TRUE(xml.contains("images/album1_image3.jpg"));
    // An album's picture is its first sample, whose thumbnail is one of the samples too.
    EXPECT_TRUE(xml.contains("tnsrc=\"images/tn_album0_image0.jpg\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("tnsrc=\"images/tn_album1_image0.jpg\"")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("_2.jpg")) << xml.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work + "preview/images/album0_image1.jpg")) << "no media prepared";
    EXPECT_EQ(progress.starts, 0);
    EXPECT_EQ(resultsShown, 0);
}

// The effect preview prepares its one slide: the sample album1_image2.jpg and its thumbnail appear
// in preview/images, the progress window starts once, and no result is shown.
TEST_F(PreviewRuns, TheEffectPreviewPreparesTheSlideAndShowsProgressButNoResult)
{
    TSlide slide;
    slide.File = SamplePicture(kProgram, 1, 2);
    project.appendSlide(0, slide);
    const QString movie = RunEffectPreview(project, {TSlideListItem::KindSlide, 0, 0}, context);
    EXPECT_TRUE(errors.errors.isEmpty()) << errors.errors.join('\n').toStdString();
    EXPECT_EQ(movie, work + "preview/imageview.swf");
    EXPECT_TRUE(QFileInfo::exists(work + "preview/imageview.xml"));
    EXPECT_TRUE(QFileInfo::exists(work + "preview/images/album1_image2.jpg"));
    EXPECT_TRUE(QFileInfo::exists(work + "preview/images/tn_album1_image2.jpg"));
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(resultsShown, 0);

    // appendSlide(0, ...) made only album 0, so album 1 is out of range and the run returns an
    // empty path rather than a movie.
    EXPECT_TRUE(RunEffectPreview(project, {TSlideListItem::KindAlbum, 1, -1}, context).isEmpty())
        << "no album 1: nothing to preview";
}

} // namespace
