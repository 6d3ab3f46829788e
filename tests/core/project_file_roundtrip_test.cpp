/*
 * Round-trip tests. SaveProject writes a project, LoadProject reads it into a fresh TProject on
 * the same work folder, and the two are compared as snapshots from BuildProjectSnapshot, together
 * with their resize settings. Each table case changes one area of a newProject() first. Separate
 * tests check that saving with media reads slides back from the "_files" folder, and that saved
 * style and preloader values return into the catalogue entries.
 */
#include "project_file_test_util.h"

#include "project/project_file_reader.h"
#include "project/project_file_save.h"
#include "project/snapshot.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both projects share the fixture's work folder, so default values derived from it compare equal.
class ProjectRoundTrip : public testing::Test, public ProjectFileFixture {
protected:
    // Saves project, reads it into a fresh project and compares the two snapshots.
    void expectRoundTrip(const TProject& project, bool saveAll, const char* name)
    {
        const QString file = path("work/rt.sgm");
        // A failed ASSERT here returns only from this helper; the calling loop goes on to the next
        // case.
        ASSERT_TRUE(SaveProject(project, file, saveAll, programFolder(), errors)) << name;
        TProject loaded(workFolder());
        ASSERT_EQ(LoadProject(file, loaded, styles, preloaders, programFolder(), errors), TLoadOutcome::Loaded) << name;
        // Any message fails the case, even when the outcome is Loaded.
        EXPECT_TRUE(errors.errors.isEmpty()) << name << ": " << errors.errors.join("\n").toStdString();
        const TProjectSnapshot before = BuildProjectSnapshot(project);
        const TProjectSnapshot after = BuildProjectSnapshot(loaded);
        EXPECT_EQ(after.MovieOptions, before.MovieOptions) << name;
        EXPECT_EQ(after.PublishOptions, before.PublishOptions) << name;
        EXPECT_EQ(after.Albums, before.Albums) << name;
        EXPECT_EQ(loaded.resize, project.resize) << name;
    }
};

// A named change applied to a new project before the round trip.
struct RoundTripCase {
    const char* name;
    std::function<void(TProject&, ProjectFileFixture&)> edit;
};

// The media file is written first because loading drops slides whose file does not exist.
TSlide slideAt(ProjectFileFixture& f, const char* name)
{
    WriteFile(f.path(name), "media");
    return NewSlide(f.path(name), 400, 300);
}

const RoundTripCase roundTripCases[] = {
    {"defaults", [](TProject&, ProjectFileFixture&) {}},
    {"movie options",
     [](TProject& p, ProjectFileFixture& f) {
         WriteFile(f.path("m/song.mp3"), "ID3");
         p.movie.Width = 250;
         p.movie.Height = 301;
         p.movie.FrameRate = 100;
         p.movie.VersionIndex = 0;
         p.movie.SoundEnabled = true;
         p.movie.SoundFile = f.path("m/song.mp3");
         p.movie.SoundLoopEnabled = true;
         p.movie.SoundLoopCount = 7;
         p.movie.SoundExternal = true;
         p.movie.LoopEnabled = true;
         p.movie.LoopCount = 100;
         p.movie.JpegQualityEnabled = true;
         p.movie.JpegQuality = 1;
         p.movie.BackgroundMode = 1;
         p.movie.BackgroundColor = 0x00ABCDEF;
         p.movie.PauseOnMouseOver = true;
         p.movie.VideoGalleryWithPreview = true;
         p.movie.MovieLinkEnabled = true;
         // The URL contains &, < and >, so it comes back only if the saved text escapes and
         // unescapes them correctly.
         p.movie.MovieLinkURL = "http://a.example/?x=1&y=<2>";
         p.movie.MovieLinkTarget = "_top";
     }},
    {"second style and preloader",
     [](TProject& p, ProjectFileFixture& f) {
         // Choosing the second entries makes loading find them again by their saved names and
         // point at their parameters.
         p.movie.StyleName = f.styles[1].Name;
         p.movie.Style = f.styles[1].Params.get();
         p.movie.PreloaderName = f.preloaders[1].Name;
         p.movie.Preloader = f.preloaders[1].Params.get();
         p.movie.PreloaderEnabled = true;
         p.movie.PreloaderExternal = true;
     }},
    {"publish options and resize choices",
     [](TProject& p, ProjectFileFixture& f) {
         p.publish.OutputFolder = f.path("out/");
         p.publish.OutputName = "my show";
         p.publish.Subfolder = "media/pics";
         p.publish.NotProcessImages = true;
         p.publish.OnlyFlashFile = true;
         p.publish.OnlyFlashAndXml = false;
         p.publish.Slideshow = true;
         p.publish.FullUrlEnabled = true;
         p.publish.FullUrl = "http://site.example/gallery/";
         p.publish.WebPlayer = false;
         p.resize = {TResizeChoice::ResizeTo, 2, 5000, TResizeChoice::ResizeToMovie, 640, 480};
     }},
    {"albums and slides with every field",
     [](TProject& p, ProjectFileFixture& f) {
         TAlbum& first = p.album(0);
         // Names and descriptions use markup characters, a newline, a tab and, further on,
         // non-ASCII text, all of which must come back unchanged.
         first.Name = "Summer & <friends>";
         first.ShortDescription = "<font color=\"#FF0000\">S</font>";
         first.LongDescription = "two\nlines\tand tab";
         // Neither this cover nor the preview file below is written to disk, yet the round trip
         // expects both names back unchanged.
         first.ImageFile = f.programFolder() + "images/cover.jpg";
         first.ImageScaleEnabled = true;
         first.ImageScaleMode = 0;
         TSlide slide = slideAt(f, "pics/a.jpg");
         slide.LongDescription = "äöü €";
         slide.Effect = 0;
         slide.Duration = 12;
         slide.EffectSpeed = 5;
         slide.PanZoom.ImageZoom = 250;
         // The Y coordinate is negative, and the link fields are filled in.
         slide.PanZoom.Points.push_back({7, -8, 50, 300, 2, 9, "cap<b>", true, "http://l.example", "_blank"});
         slide.PreviewMode = 1;
         slide.PreviewFile = f.path("pics/preview.png");
         slide.PreviewScaleEnabled = true;
         slide.PreviewScaleMode = 0;
         slide.ImageScaleEnabled = true;
         slide.ImageScaleMode = 2;
         slide.Flv = {4, 30, 3, 2, 11, 1, true};
         slide.LinkEnabled = true;
         slide.LinkTarget = "_parent";
         slide.LinkType = 1;
         slide.LinkURL = "";
         p.appendSlide(0, slide);
         // Slides of other file types; the second album is empty and the third has no name.
         p.appendSlide(0, slideAt(f, "pics/b.swf"));
         TAlbum second;
         second.Name = "Empty";
         p.appendAlbum(second);
         TAlbum third;
         third.Slides.push_back(slideAt(f, "pics/c.flv"));
         p.appendAlbum(third);
     }},
};

TEST_F(ProjectRoundTrip, SavedProjectsReadBackTheSame)
{
    for (const RoundTripCase& c : roundTripCases) {
        TProject project = newProject();
        c.edit(project, *this);
        expectRoundTrip(project, false, c.name);
    }
}

TEST_F(ProjectRoundTrip, SavedWithMediaReadsBackFromTheFilesFolder)
{
    TProject project = newProject();
    project.appendSlide(0, slideAt(*this, "pics/a.jpg"));
    // With saveAll true the media is saved into "rt_files/" next to rt.sgm. The loaded slide
    // therefore names that copy and otherwise equals the original.
    ASSERT_TRUE(SaveProject(project, path("work/rt.sgm"), true, programFolder(), errors));
    TProject loaded(workFolder());
    ASSERT_EQ(LoadProject(path("work/rt.sgm"), loaded, styles, preloaders, programFolder(), errors),
              TLoadOutcome::Loaded);
    TSlide expected = project.album(0).Slides[0];
    expected.File = path("work/rt_files/a.jpg");
    EXPECT_EQ(loaded.album(0).Slides.at(0), expected);
}

TEST_F(ProjectRoundTrip, ParameterValuesComeBackIntoTheCatalogue)
{
    TProject project = newProject();
    // The values are changed before saving and reset afterwards. Only the load can bring them
    // back, and it writes them into the same catalogue objects that the loaded project points to.
    styles[0].Params->Params[0].Value = "30";
    preloaders[0].Params->Params[1].Value = "0x123456";
    ASSERT_TRUE(SaveProject(project, path("work/v.sgm"), false, programFolder(), errors));
    styles[0].Params->Params[0].Value = "12";
    preloaders[0].Params->Params[1].Value = "0x000000";
    TProject loaded(workFolder());
    ASSERT_EQ(LoadProject(path("work/v.sgm"), loaded, styles, preloaders, programFolder(), errors),
              TLoadOutcome::Loaded);
    EXPECT_EQ(styles[0].Params->Params[0].Value, "30");
    EXPECT_EQ(preloaders[0].Params->Params[1].Value, "0x123456");
    EXPECT_EQ(loaded.movie.Style, styles[0].Params.get());
    EXPECT_EQ(loaded.movie.Preloader, preloaders[0].Params.get());
}

} // namespace
