// A published slideshow played in Ruffle: the preloader frame gives way, and the style, running as a clip
// of the movie, finds its variables, attaches an embedded photo by its gallery name and sees the
// background clip and the music counter on the root. Skipped when the player cannot run here.
#include "publish/publish_run.h"

#include "ascript/codegen.h"

#include "common/player.h"
#include "prepare_test_util.h"
#include "publish_template_movies.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using preparetest::qs;

// The style's first frame script, compiled by our own compiler.
const char* const kStyleScript = R"(
trace("inner " + globalInnerXML);
var gallery = new XML(globalXMLListString);
trace("gallery " + gallery.firstChild.nodeName);
var photo = this.attachMovie("beach.jpg", "photo", 1);
trace("photo " + photo._width + "x" + photo._height);
trace("thumbnail " + (this.attachMovie("tn_beach.jpg", "thumb", 2) != undefined));
trace("background " + (_root.movieBgColorMC != undefined));
trace("music " + _root.g_soundloopcount);
fscommand("quit");
)";

// Compiles the script for SWF version 8 and hands a single frame holding its DoAction to
// WriteTemplateMovie, which writes the template file. The result can be placed where the publish
// run looks for a style or preloader template.
void writeScriptMovie(const QString& file, const std::string& script)
{
    std::vector<std::unique_ptr<TSWFDoAction>> frames;
    ascript::CodegenOptions options;
    options.swfVersion = 8;
    frames.push_back(ascript::compileScript("style.as", script, ascript::fileIncludeResolver(), options)->MakeDoAction());
    WriteTemplateMovie(file.toStdString(), std::move(frames));
}

// Publishes a slideshow with a self-made style and preloader, then plays it. The style traces what
// it found, and the test compares the whole trace output, line by line and in order.
TEST(PublishPlay, SlideshowStyleFindsItsMediaAndVariables)
{
    // An empty string means the player harness is present; otherwise it names what is missing, and
    // the test is skipped rather than failed.
    if (const std::string missing = testcommon::PlayerMissing(); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    preparetest::TPrepareFixture fixture;
    const QString program = fixture.Program();
    const QString work = qs(fixture.root.File("work")) + '/';
    // The templates go into the fixture's program folder under the names the movie options give
    // below, "Test" for the style and "Bar" for the preloader. The publish run reads them from
    // there.
    QDir().mkpath(program + "style");
    QDir().mkpath(program + "preloader");
    writeScriptMovie(program + "style/Test", kStyleScript);
    writeScriptMovie(program + "preloader/Bar", "trace(\"preloader\");");
    // The photo is 200 by 100 pixels; with ImageResizeMode 0 further down, the style is expected
    // to trace it at exactly this size.
    preparetest::MakePicture(fixture.Inputs() + "beach.jpg", 200, 100);
    preparetest::MakeSilentWav(fixture.Inputs() + "music.wav");

    TParamsDefine style;
    style.Name = QStringLiteral("Test");
    TParamsDefine preloader;
    TProjectSnapshot& snapshot = fixture.snapshot;
    snapshot.MovieOptions.StyleName = QStringLiteral("Test");
    // MovieOptions keeps only pointers to the parameter sets, so style and preloader must stay
    // alive until PublishMovie has returned.
    snapshot.MovieOptions.Style = &style;
    snapshot.MovieOptions.PreloaderEnabled = true;
    snapshot.MovieOptions.PreloaderName = QStringLiteral("Bar");
    snapshot.MovieOptions.Preloader = &preloader;
    snapshot.MovieOptions.SoundEnabled = true;
    snapshot.MovieOptions.SoundFile = fixture.Inputs() + "music.wav";
    snapshot.MovieOptions.SoundLoopEnabled = true;
    // The loop count comes back on the root as g_soundloopcount, which the style traces as "music
    // 3".
    snapshot.MovieOptions.SoundLoopCount = 3;
    // Kind 1 is the slideshow mode, which embeds the media. That is why attachMovie finds
    // "beach.jpg" and its thumbnail "tn_beach.jpg" as exported clips, and why globalInnerXML
    // traces as true.
    snapshot.PublishOptions.Kind = 1;
    snapshot.PublishOptions.ImageResizeMode = 0;
    snapshot.PublishOptions.WebPlayer = false;  // played here by the harness, not from the page
    TAlbum album;
    TSlide slide;
    slide.File = fixture.Inputs() + "beach.jpg";
    album.Slides.push_back(slide);
    snapshot.Albums.push_back(album);

    // Errors from the run are collected in fixture.errors, and the test stops if there are any
    // before it plays the movie.
    const TPublishContext context = MakePublishContext(program, work, fixture.errors);
    PublishMovie(snapshot, TPublishMode::Publish, context);
    ASSERT_TRUE(fixture.errors.errors.isEmpty()) << fixture.errors.errors.join('\n').toStdString();

    // The movie is written to the fixture's out folder. The style script ends with
    // fscommand("quit"), so the player stops by itself once the traces are printed.
    const testcommon::TPlayResult played = testcommon::Play(fixture.root.File("out/slide.swf"), {"--strict"});
    // A player that is installed but fails to start also skips the test, so a machine without a
    // working display or browser does not count as a failure.
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The preloader's trace comes first because the preloader fills the frame before the style is
    // placed. "gallery gallery" is the node name of the first child of the gallery text.
    EXPECT_EQ(played.out, "preloader\n"
                          "inner true\n"
                          "gallery gallery\n"
                          "photo 200x100\n"
                          "thumbnail true\n"
                          "background true\n"
                          "music 3\n");
}

// The shipped slideshow style, published with two photos: it counts them and shows each at the movie's size.
TEST(PublishPlay, ShippedSlideshowStyleShowsThePublishedPhotos)
{
    if (const std::string missing = testcommon::PlayerMissing(); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;
    const QString program = QStringLiteral(LUMIVALE_PROGRAM_DIR "/");
    if (!QFileInfo(program + "style/Simple").isFile())
        GTEST_SKIP() << "the templates are not built into " << program.toStdString();

    preparetest::TPrepareFixture fixture;
    // Both photos are larger than the movie in at least one side, so the style has to fit them to
    // the movie's size.
    preparetest::MakePicture(fixture.Inputs() + "one.jpg", 640, 480);
    preparetest::MakePicture(fixture.Inputs() + "two.jpg", 300, 500);
    TProjectSnapshot& snapshot = fixture.snapshot;
    snapshot.MovieOptions.StyleName = QStringLiteral("Simple");
    snapshot.PublishOptions.Kind = 1;
    TAlbum album;
    for (const char* name : {"one.jpg", "two.jpg"}) {
        TSlide slide;
        slide.File = fixture.Inputs() + name;
        // Each slide lasts one second, and the player runs for four seconds, which is enough time
        // for the style to print its opening lines.
        slide.Duration = 1;
        album.Slides.push_back(slide);
    }
    snapshot.Albums.push_back(album);

    const TPublishContext context = MakePublishContext(program, qs(fixture.root.File("work")) + '/', fixture.errors);
    PublishMovie(snapshot, TPublishMode::Publish, context);
    ASSERT_TRUE(fixture.errors.errors.isEmpty()) << fixture.errors.errors.join('\n').toStdString();

    const testcommon::TPlayResult played = testcommon::Play(fixture.root.File("out/slide.swf"), {"--seconds", "4"});
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("Simple: slideshow, 1 albums, 2 slides"), std::string::npos) << played.out;
    // The 640 by 480 photo is expected at 400 by 300, the size the movie has when no width or
    // height is set.
    EXPECT_NE(played.out.find("Simple: slide 1/2 one.jpg 400x300"), std::string::npos) << played.out;
}

} // namespace
