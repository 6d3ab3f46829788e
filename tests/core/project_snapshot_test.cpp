/*
 * Checks BuildProjectSnapshot, which turns a live TProject into the normalised form used for
 * saving and publishing. A table of cases each edits one field of a fresh project whose work
 * folder is a temporary directory, builds the snapshot and compares one field, rendered as text,
 * with the expected value. The other tests check that the output folder is created on disk, that
 * untouched options and pointers pass through unchanged, and that albums are copied in order and
 * are unaffected by later edits to the project.
 */
#include "project/defaults.h"
#include "project/snapshot.h"
#include "param_test_util.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// A temporary work folder holding one existing music file, "song.mp3", and a folder "music.mp3".
class SnapshotTest : public testing::Test {
protected:
    // An ASSERT failing in SetUp stops the test before its body runs. The folder named music.mp3
    // lets a case show that a folder path does not count as a sound file.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile song(path("song.mp3"));
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        song.write("ID3");
        song.close();
        ASSERT_TRUE(QDir(dir.path()).mkdir("music.mp3"));
    }
    QString path(const QString& name) const { return dir.path() + '/' + name; }
    // The case texts use {dir} for the temporary folder.
    QString expand(const char* text) const { return QString::fromUtf8(text).replace("{dir}", dir.path()); }

    // Created when the fixture is built and removed with its contents when the fixture is
    // destroyed, so each test starts with only the two entries from SetUp.
    QTemporaryDir dir;
};

// One row of the table. edit changes the project, using its second argument to expand {dir}; field
// renders the part of the snapshot under test as text; expected is expanded the same way before
// the comparison.
struct NormaliseCase {
    const char* name;
    std::function<void(TProject&, const std::function<QString(const char*)>&)> edit;
    std::function<QString(const TProjectSnapshot&)> field;
    const char* expected;
};


// The sound stays on only when it is ticked and the trimmed path is an existing file, though the
// path text is kept either way. An unknown background mode such as 7 becomes 0. Output folders are
// trimmed, have backslashes turned into slashes and get one trailing slash; a blank one becomes
// "output" in the work folder, and a relative one is resolved against that folder. The output name
// loses surrounding space and its last extension, and falls back to "slide" when nothing is left.
const NormaliseCase normaliseCases[] = {
    {"sound ticked, file exists, text padded",
     [](TProject& p, auto x) { p.movie.SoundEnabled = true; p.movie.SoundFile = x("  {dir}/song.mp3 \t"); },
     [](const TProjectSnapshot& s) { return YesNo(s.MovieOptions.SoundEnabled) + ' ' + s.MovieOptions.SoundFile; },
     "yes {dir}/song.mp3"},
    {"sound ticked, file missing: off but the text stays",
     [](TProject& p, auto x) { p.movie.SoundEnabled = true; p.movie.SoundFile = x(" {dir}/gone.mp3 "); },
     [](const TProjectSnapshot& s) { return YesNo(s.MovieOptions.SoundEnabled) + ' ' + s.MovieOptions.SoundFile; },
     "no {dir}/gone.mp3"},
    {"sound ticked, path is a folder",
     [](TProject& p, auto x) { p.movie.SoundEnabled = true; p.movie.SoundFile = x("{dir}/music.mp3"); },
     [](const TProjectSnapshot& s) { return YesNo(s.MovieOptions.SoundEnabled); }, "no"},
    {"sound not ticked, file exists",
     [](TProject& p, auto x) { p.movie.SoundFile = x("{dir}/song.mp3"); },
     [](const TProjectSnapshot& s) { return YesNo(s.MovieOptions.SoundEnabled); }, "no"},
    {"solid background", [](TProject& p, auto) { p.movie.BackgroundMode = 1; },
     [](const TProjectSnapshot& s) { return QString::number(s.MovieOptions.BackgroundMode); }, "1"},
    {"unknown background choice is transparent", [](TProject& p, auto) { p.movie.BackgroundMode = 7; },
     [](const TProjectSnapshot& s) { return QString::number(s.MovieOptions.BackgroundMode); }, "0"},
    {"movie link trimmed",
     [](TProject& p, auto) { p.movie.MovieLinkURL = " http://a.example/x "; p.movie.MovieLinkTarget = "\t_blank "; },
     [](const TProjectSnapshot& s) { return s.MovieOptions.MovieLinkURL + '|' + s.MovieOptions.MovieLinkTarget; },
     "http://a.example/x|_blank"},
    {"output folder trimmed, separator added", [](TProject& p, auto x) { p.publish.OutputFolder = x("  {dir}/out  "); },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputFolder; }, "{dir}/out/"},
    {"output folder with separator unchanged", [](TProject& p, auto x) { p.publish.OutputFolder = x("{dir}/out/"); },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputFolder; }, "{dir}/out/"},
    {"output folder with backslashes", [](TProject& p, auto x) { p.publish.OutputFolder = x("{dir}\\out\\"); },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputFolder; }, "{dir}/out/"},
    {"empty output folder falls back to the default", [](TProject& p, auto) { p.publish.OutputFolder = "   "; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputFolder; }, "{dir}/output/"},
    {"relative output folder lies in the work folder", [](TProject& p, auto) { p.publish.OutputFolder = "mine"; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputFolder; }, "{dir}/mine/"},
    {"name: extension removed", [](TProject& p, auto) { p.publish.OutputName = " my show.swf "; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputName; }, "my show"},
    {"name: only the last extension removed", [](TProject& p, auto) { p.publish.OutputName = "a.b.swf"; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputName; }, "a.b"},
    {"name: no extension", [](TProject& p, auto) { p.publish.OutputName = "show"; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputName; }, "show"},
    {"name: only an extension", [](TProject& p, auto) { p.publish.OutputName = ".swf"; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputName; }, "slide"},
    {"name: blank", [](TProject& p, auto) { p.publish.OutputName = "  "; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.OutputName; }, "slide"},
    {"subfolder trimmed", [](TProject& p, auto) { p.publish.Subfolder = " pics "; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.Subfolder; }, "pics"},
    {"URL prefix gets a slash", [](TProject& p, auto) { p.publish.FullUrl = " http://site.example "; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.FullUrl; }, "http://site.example/"},
    {"URL prefix with slash unchanged", [](TProject& p, auto) { p.publish.FullUrl = "http://site.example/g/"; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.FullUrl; }, "http://site.example/g/"},
    {"empty URL prefix stays empty", [](TProject& p, auto) { p.publish.FullUrl = " "; },
     [](const TProjectSnapshot& s) { return s.PublishOptions.FullUrl; }, ""},
    {"gallery kind", [](TProject&, auto) {},
     [](const TProjectSnapshot& s) { return QString::number(s.PublishOptions.Kind); }, "0"},
    {"slideshow kind", [](TProject& p, auto) { p.publish.Slideshow = true; },
     [](const TProjectSnapshot& s) { return QString::number(s.PublishOptions.Kind); }, "1"},
    {"default resize modes", [](TProject&, auto) {},
     [](const TProjectSnapshot& s) {
         // Image mode 1 and video mode 0 are ResizeToMovie and NotResize, the defaults a TProject
         // starts with, which gives "10".
         return QString::number(s.PublishOptions.ImageResizeMode) + QString::number(s.PublishOptions.VideoResizeMode);
     },
     "10"},
    {"resize to given sizes",
     [](TProject& p, auto) {
         // The order is image choice, width and height, then video choice, width and height, as
         // the expected "2 640x480 2 320x240" shows with ResizeTo written as 2.
         p.resize = {TResizeChoice::ResizeTo, 640, 480, TResizeChoice::ResizeTo, 320, 240};
     },
     [](const TProjectSnapshot& s) {
         const TPublishOptions& o = s.PublishOptions;
         return QStringLiteral("%1 %2x%3 %4 %5x%6").arg(o.ImageResizeMode).arg(o.ImageResizeWidth).arg(o.ImageResizeHeight)
             .arg(o.VideoResizeMode).arg(o.VideoResizeWidth).arg(o.VideoResizeHeight);
     },
     "2 640x480 2 320x240"},
    {"no resizing, movie size",
     [](TProject& p, auto) { p.resize.Image = TResizeChoice::NotResize; p.resize.Video = TResizeChoice::ResizeToMovie; },
     [](const TProjectSnapshot& s) {
         // NotResize for images and ResizeToMovie for video give "01", the reverse of the
         // defaults.
         return QString::number(s.PublishOptions.ImageResizeMode) + QString::number(s.PublishOptions.VideoResizeMode);
     },
     "01"},
    {"publish switches copied",
     [](TProject& p, auto) {
         // NotResizeVideos stays off; it is second in the expected string, so a mix-up between the
         // two resize switches would show.
         p.publish.NotResizeImages = true; p.publish.NotProcessImages = true; p.publish.OnlyFlashFile = true;
         p.publish.OnlyFlashAndXml = false; p.publish.FullUrlEnabled = true;
     },
     [](const TProjectSnapshot& s) {
         const TPublishOptions& o = s.PublishOptions;
         return YesNo(o.NotResizeImages) + YesNo(o.NotResizeVideos) + YesNo(o.NotProcessImages) +
                YesNo(o.OnlyFlashFile) + YesNo(o.OnlyFlashAndXml) + YesNo(o.FullUrlEnabled);
     },
     "yesnoyesyesnoyes"},
};

// Each row builds its own TProject on the temporary folder, so the default and relative output
// folders resolve against dir.path(). The row name is added to any failure message.
TEST_F(SnapshotTest, NormalisesEveryTypedField)
{
    const auto x = [this](const char* text) { return expand(text); };
    for (const NormaliseCase& c : normaliseCases) {
        TProject project(dir.path());
        c.edit(project, x);
        // Building the snapshot also creates the output folder on disk, as the next test shows.
        const TProjectSnapshot snapshot = BuildProjectSnapshot(project);
        EXPECT_EQ(c.field(snapshot), expand(c.expected)) << c.name;
    }
}

// a/b/c does not exist beforehand; building the snapshot must create all three levels and return
// the folder with a trailing slash.
TEST_F(SnapshotTest, CreatesTheOutputFolderWithItsParents)
{
    TProject project(dir.path());
    project.publish.OutputFolder = path("a/b/c");
    const TProjectSnapshot snapshot = BuildProjectSnapshot(project);
    EXPECT_TRUE(QDir(path("a/b/c")).exists());
    EXPECT_EQ(snapshot.PublishOptions.OutputFolder, path("a/b/c/"));
}

TEST_F(SnapshotTest, KeepsUntouchedMovieOptionsAndReferences)
{
    TProject project(dir.path());
    project.movie.Width = 640;
    project.movie.FrameRate = 12;
    project.movie.JpegQuality = 90;
    project.movie.StyleName = QStringLiteral("Simple");
    // The snapshot must carry this same address; a copy of the set would fail the equality check
    // below.
    const auto* style = reinterpret_cast<const TParamsDefine*>(&project);  // only compared, never used
    project.movie.Style = style;
    const TProjectSnapshot snapshot = BuildProjectSnapshot(project);
    EXPECT_EQ(snapshot.MovieOptions.Width, 640);
    EXPECT_EQ(snapshot.MovieOptions.FrameRate, 12);
    EXPECT_EQ(snapshot.MovieOptions.JpegQuality, 90);
    EXPECT_EQ(snapshot.MovieOptions.StyleName, "Simple");
    EXPECT_EQ(snapshot.MovieOptions.Style, style);
    // No preloader was set, so the pointer stays null.
    EXPECT_EQ(snapshot.MovieOptions.Preloader, nullptr);
}

TEST_F(SnapshotTest, AlbumsAreIndependentCopiesInOrder)
{
    TProject project(dir.path());
    project.appendSlide(0, NewSlide(QStringLiteral("/p/a.jpg"), 400, 300));
    project.appendSlide(0, NewSlide(QStringLiteral("/p/b.swf"), 400, 300));
    TAlbum second = NewAlbum();
    second.Name = QStringLiteral("  Second  ");
    project.appendAlbum(second);

    const TProjectSnapshot snapshot = BuildProjectSnapshot(project);
    ASSERT_EQ(snapshot.Albums.size(), 2u);
    EXPECT_EQ(snapshot.Albums[0].SlideCount(), 2);
    EXPECT_EQ(snapshot.Albums[0].Slides[1].File, "/p/b.swf");
    EXPECT_EQ(snapshot.Albums[1].Name, "  Second  ");  // album texts are taken as they are
    EXPECT_EQ(snapshot.Albums[1].SlideCount(), 0);

    // Edits made after the build must not reach the snapshot: it keeps two slides and the default
    // X of 140.
    project.album(0).Slides[0].PanZoom.Points[0].X = 1;
    project.removeSlide(0, 1);
    EXPECT_EQ(snapshot.Albums[0].SlideCount(), 2);
    EXPECT_EQ(snapshot.Albums[0].Slides[0].PanZoom.Points[0].X, 140);
}

} // namespace
