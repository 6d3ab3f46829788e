/*
 * Checks how a project becomes its XML text and how it is saved to disk. ProjectXml is compared
 * byte for byte against a complete expected document, and is also fed parameter names that would
 * break the file. The SaveProject tests run on ProjectFileFixture, which supplies path(),
 * programFolder(), newProject(), writeFile/readFile and an errors list. They check that media is
 * copied into a "<name>_files" folder, that paths are made relative, that a failed save leaves the
 * old file alone, and how characters XML cannot hold are reported. SaveProjectAs is driven through
 * a scripted TQuestionSink that records each question it is asked.
 */
#include "project_file_test_util.h"

#include "project/project_file_reader.h"
#include "project/project_file_save.h"
#include "project/project_xml_writer.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>

namespace {

// A small project as a snapshot: one album with one slide of one point, paths already in stored form.
TProjectSnapshot smallSnapshot(const TParamsDefine& style, const TParamsDefine& preloader)
{
    TProjectSnapshot s;
    // The "&" in this path must come out as &amp; in StrBgSound in the expected text.
    s.MovieOptions.SoundFile = "music/a&b.mp3";
    s.MovieOptions.BackgroundMode = 1;
    // The expected text writes 0x00336699 as ColorBgSolidColor="0x996633": the three low bytes in
    // reverse order, with the top byte dropped.
    s.MovieOptions.BackgroundColor = 0x00336699;
    s.MovieOptions.PreloaderName = "Bar";
    // Only the address is stored, so the caller's preloader and style sets must outlive the
    // returned snapshot; both tests keep them as locals across the ProjectXml call.
    s.MovieOptions.Preloader = &preloader;
    s.MovieOptions.StyleName = "Classic";
    s.MovieOptions.Style = &style;
    TAlbum album;
    // The quotes and tags here are expected back as &quot;, &lt; and &gt; in the album's
    // attributes.
    album.Name = "Trip \"1\"";
    album.ShortDescription = "<b>Trip</b>";
    album.LongDescription = "";
    TSlide slide;
    slide.File = "images/p.jpg";
    slide.ShortDescription = "P";
    // A negative effect is written unchanged, as iEffect="-1".
    slide.Effect = -1;
    TPanZoomPoint point;
    point.X = 10;
    point.Y = -5;
    point.Text = "hi";
    slide.PanZoom.Points = {point};
    album.Slides = {slide};
    s.Albums = {album};
    s.PublishOptions.OutputFolder = "/out/";
    s.PublishOptions.FullUrl = "http://example.com/";
    return s;
}

// Builds a parameter with only a name and a value. Each saved parameter becomes an attribute named
// by Name on the style or preloader element, after the iParams count.
TParamDef savedParam(const char* name, const char* value)
{
    TParamDef def;
    def.Name = name;
    def.Value = value;
    return def;
}

// The whole document is compared as text, so any change in attribute order, indentation or a
// default value fails this test. Passing true is matched by bSavedFiles="True" on the root.
TEST(ProjectXml, SmallProjectByteForByte)
{
    TParamsDefine style{"Classic", {}};
    style.Params.push_back(savedParam("Title.Size", "12"));
    TParamsDefine preloader{"Bar", {}};
    preloader.Params.push_back(savedParam("Bg.Color", "0xFF0000"));

    // Fields that smallSnapshot leaves alone still appear with defaults such as iWidth="400",
    // iDuration="4" and StrName="slide", so this text pins those defaults as well. StrStyle and
    // StrPL come from the movie options, and StrTemplate from the parameter set's own name.
    const char* expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<options bSavedFiles="True">
  <movie>
    <basic iWidth="400" iHeight="300" iFrameRate="24" iVersion="2" bBgSound="False" StrBgSound="music/a&amp;b.mp3" bBgSoundLoop="False" iBgSoundLoop="1" bBgSoundExternal="False" bLoop="False" iLoop="1" bJPEGQuality="False" iJPEGQuality="75" iBgColor="1" ColorBgSolidColor="0x996633" bPauseOnMouseover="False" bVideoWithPreview="False" bMovieURL="False" StrMovieURL="" StrMovieTarget="">
      <preloader bPL="False" StrPL="Bar" bPLExternal="False" StrTemplate="Bar" iParams="1" Bg.Color="0xFF0000"/>
    </basic>
    <style StrStyle="Classic" StrTemplate="Classic" iParams="1" Title.Size="12"/>
  </movie>
  <file iAlbumCount="1">
    <album StrName="Trip &quot;1&quot;" StrShortDescription="&lt;b&gt;Trip&lt;/b&gt;" StrLongDescription="" StrPreviewImage="" bPreviewStretch="False" iPreviewStretch="1" iFileCount="1">
      <file StrFile="images/p.jpg" StrDescription="P" StrLongDescription="" iEffect="-1" iDuration="4" iEffectSpeed="3" PanZoomPoints.iCount="1" PanZoomPoints.iImgZoom="100" iPreviewImage="0" StrPreviewImage="" iPreviewStretch="1" iImageStretch="1" bPreviewStretch="False" bImageStretch="False" FLVOption.iPreset="0" FLVOption.iFrameRate="25" FLVOption.iVideoBitrate="1" FLVOption.iAudioSampleRate="1" FLVOption.iAudioBitRate="2" FLVOption.iAudioChannels="0" FLVOption.bReencodeFLV="False" bWebLink="False" StrTarget="" iWebLinkType="0" StrURLAddress="http://www.example.com">
        <point iX="10" iY="-5" iAlpha="100" iScale="100" iPause="1" iSpeed="3" StrText="hi" bLink="False" StrLink="" StrTarget=""/>
      </file>
    </album>
  </file>
  <publish StrFolder="/out/" StrName="slide" StrSubfolder="images" bNotResize="False" bNotResizeVideo="False" bNotProcessImage="False" bOnlyFlashXML="True" bOnlyFlash="False" iType="0" bFullURL="False" StrFullURL="http://example.com/" iResizeImage="1" iResizeImageWidth="800" iResizeImageHeight="600" iResizeVideo="0" iResizeVideoWidth="800" iResizeVideoHeight="600" bWebPlayer="True"/>
</options>
)";
    EXPECT_EQ(QString::fromUtf8(ProjectXml(smallSnapshot(style, preloader), true)), QString::fromUtf8(expected));
}

// Five parameters are given, but only the first "ok" is written. "StrStyle" would clash with the
// element's own attribute, the second "ok" would repeat an attribute, and "1bad" and "has space"
// are not XML names. iParams still says 5, the number supplied, and StrTemplate is "S" from the
// set while StrStyle stays "Classic".
TEST(ProjectXml, ParametersThatWouldBreakTheFileAreLeftOut)
{
    TParamsDefine style{"S", {}};
    for (const char* name : {"StrStyle", "ok", "ok", "1bad", "has space"}) style.Params.push_back(savedParam(name, "v"));
    TParamsDefine preloader{"P", {}};
    const QString text = QString::fromUtf8(ProjectXml(smallSnapshot(style, preloader), false));
    EXPECT_TRUE(text.contains(R"(<style StrStyle="Classic" StrTemplate="S" iParams="5" ok="v"/>)")) << text.toStdString();
}

// Joins gtest's fixture with the shared project-file helpers; gtest builds a fresh instance for
// every TEST_F.
class ProjectSaveTest : public testing::Test, public ProjectFileFixture {};

// With the third argument true, each slide and the music file are copied into "Trip_files" beside
// "Trip.sgm", and the stored paths are relative to the project file. The second half moves the
// whole folder to show that the relative paths follow it.
TEST_F(ProjectSaveTest, SaveAllCopiesMediaAndTheProjectMovesWithIt)
{
    writeFile(path("pics/a.jpg"), "first");
    writeFile(path("other/a.jpg"), "second");
    writeFile(path("pics/song.mp3"), "ID3");
    TProject project = newProject();
    project.movie.SoundEnabled = true;
    project.movie.SoundFile = path("pics/song.mp3");
    project.appendSlide(0, NewSlide(path("pics/a.jpg"), 400, 300));
    project.appendSlide(0, NewSlide(path("other/a.jpg"), 400, 300));
    const QString file = path("work/Trip.sgm");

    ASSERT_TRUE(SaveProject(project, file, true, programFolder(), errors)) << errors.errors.join("\n").toStdString();
    const QString text = QString::fromUtf8(readFile(file));
    EXPECT_TRUE(text.contains(R"(StrFile="Trip_files/a.jpg")"));
    EXPECT_TRUE(text.contains(R"(StrBgSound="Trip_files/song.mp3")"));
    EXPECT_TRUE(text.contains(R"(bSavedFiles="True")"));
    // Two slides of the same name: the second copy wins.
    EXPECT_EQ(readFile(path("work/Trip_files/a.jpg")), "second");
    EXPECT_EQ(readFile(path("work/Trip_files/song.mp3")), "ID3");

    // Saving again into the same place must not destroy the copies the project now points at.
    ASSERT_TRUE(QDir().rename(path("work"), path("moved")));
    // Loading resolves the stored relative paths against the new location, so the paths below
    // begin with "moved/".
    TProject loaded = newProject();
    ASSERT_EQ(LoadProject(path("moved/Trip.sgm"), loaded, styles, preloaders, programFolder(), errors),
              TLoadOutcome::Loaded);
    ASSERT_EQ(loaded.album(0).SlideCount(), 2);
    EXPECT_EQ(loaded.album(0).Slides[0].File, path("moved/Trip_files/a.jpg"));
    EXPECT_EQ(loaded.movie.SoundFile, path("moved/Trip_files/song.mp3"));
    // Saving with copying on into the same place copies each file onto itself; the content check
    // after it shows that the media was neither emptied nor removed.
    ASSERT_TRUE(SaveProject(loaded, path("moved/Trip.sgm"), true, programFolder(), errors));
    EXPECT_EQ(readFile(path("moved/Trip_files/a.jpg")), "second");
    // errors is never cleared in this test, so this check also covers the earlier save and the
    // load.
    EXPECT_TRUE(errors.errors.isEmpty());
}

// With copying off, no "_files" folder is made. A file under programFolder() is stored relative to
// that folder, and any other file keeps its absolute path.
TEST_F(ProjectSaveTest, WithoutSaveAllPathsInsideTheProgramFolderAreRelative)
{
    writeFile(programFolder() + "images/p.jpg", "p");
    writeFile(path("elsewhere/q.jpg"), "q");
    TProject project = newProject();
    project.appendSlide(0, NewSlide(programFolder() + "images/p.jpg", 400, 300));
    project.appendSlide(0, NewSlide(path("elsewhere/q.jpg"), 400, 300));
    // gone.mp3 is never created, so the sound file is missing even though SoundEnabled is set.
    project.movie.SoundFile = path("gone.mp3");
    project.movie.SoundEnabled = true;
    ASSERT_TRUE(SaveProject(project, path("work/p.sgm"), false, programFolder(), errors));
    const QString text = QString::fromUtf8(readFile(path("work/p.sgm")));
    EXPECT_TRUE(text.contains(R"(StrFile="images/p.jpg")")) << text.toStdString();
    EXPECT_TRUE(text.contains("StrFile=\"" + path("elsewhere/q.jpg") + "\""));
    // A missing music file is saved switched off, with its path.
    EXPECT_TRUE(text.contains("bBgSound=\"False\" StrBgSound=\"" + path("gone.mp3") + "\""));
    EXPECT_FALSE(QFileInfo::exists(path("work/p_files")));
}

// A plain file named Trip_files blocks the media folder, so the save must fail, leave Trip.sgm as
// it was and report exactly one error.
TEST_F(ProjectSaveTest, AFailedSaveKeepsTheOldFile)
{
    writeFile(path("work/Trip.sgm"), "old project");
    writeFile(path("work/Trip_files"), "a file where the media folder should go");
    EXPECT_FALSE(SaveProject(newProject(), path("work/Trip.sgm"), true, programFolder(), errors));
    EXPECT_EQ(readFile(path("work/Trip.sgm")), "old project");
    ASSERT_EQ(errors.errors.size(), 1);
    EXPECT_TRUE(errors.errors[0].startsWith("Error: Cannot create the folder")) << errors.errors[0].toStdString();
}

// Qt's writer would empty a text holding a control character and the save would report success; the save
// fails instead, naming where the character is, and the old file stays.
TEST_F(ProjectSaveTest, TextWithACharacterXmlCannotHoldFailsAndKeepsTheOldFile)
{
    // U+0001 is a character XML 1.0 cannot represent, not even as a character reference. The
    // "line" before it is the text the error must quote to show the position.
    const QString bad = QStringLiteral("line") + QChar(0x01) + QStringLiteral("end");
    // Each case spoils one text field of a fresh project and gives the start of the location
    // phrase the error must name. A slide is named by its file name, "a.jpg".
    const struct {
        const char* what;
        std::function<void(TProject&)> spoil;
        const char* where;
    } cases[] = {
        {"album name", [&](TProject& p) { p.album(0).Name = bad; }, "the album \""},
        {"slide description",
         [&](TProject& p) { p.album(0).Slides[0].ShortDescription = bad; }, "the slide \"a.jpg\" of the album"},
        {"point text", [&](TProject& p) { p.album(0).Slides[0].PanZoom.Points[0].Text = bad; }, "the slide \"a.jpg\""},
        {"movie link", [&](TProject& p) { p.movie.MovieLinkURL = bad; }, "the movie options"},
        {"output name", [&](TProject& p) { p.publish.OutputName = bad; }, "the publish options"},
    };
    writeFile(path("pics/a.jpg"), "a");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old file is written again on each round, so every case checks that its own failed
        // save left the file untouched.
        writeFile(path("work/Trip.sgm"), "old project");
        TProject project = newProject();
        project.appendSlide(0, NewSlide(path("pics/a.jpg"), 400, 300));
        c.spoil(project);
        // Cleared so that the size check below counts only this case's error.
        errors.errors.clear();
        EXPECT_FALSE(SaveProject(project, path("work/Trip.sgm"), false, programFolder(), errors));
        EXPECT_EQ(readFile(path("work/Trip.sgm")), "old project");
        ASSERT_EQ(errors.errors.size(), 1);
        const QString message = errors.errors[0];
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error: A text of ") + QString::fromUtf8(c.where)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("U+0001 after \"line\""))) << message.toStdString();
    }
}

// Tab, CR LF and LF must survive a save and load round trip unchanged, unlike U+0001 in the test
// above.
TEST_F(ProjectSaveTest, TabsAndLineBreaksAreKept)
{
    writeFile(path("pics/a.jpg"), "a");
    TProject project = newProject();
    project.appendSlide(0, NewSlide(path("pics/a.jpg"), 400, 300));
    project.album(0).Slides[0].LongDescription = QStringLiteral("one\ttwo\r\nthree\nfour");
    ASSERT_TRUE(SaveProject(project, path("work/p.sgm"), false, programFolder(), errors));
    TProject loaded = newProject();
    ASSERT_EQ(LoadProject(path("work/p.sgm"), loaded, styles, preloaders, programFolder(), errors),
              TLoadOutcome::Loaded);
    EXPECT_EQ(loaded.album(0).Slides[0].LongDescription, project.album(0).Slides[0].LongDescription);
}

// Test double for the save-as confirmation: it returns the same fixed answer to every question and
// records each question text, so a test can count how often it was asked.
class ScriptedQuestion : public TQuestionSink {
public:
    explicit ScriptedQuestion(TAnswer answer) : answer(answer) {}
    TAnswer Ask(const QString& text) override
    {
        asked << text;
        return answer;
    }
    TAnswer answer;
    QStringList asked;
};

// A blank name is refused with a message before any question is asked. Then each answer is tried
// against an existing file; the leading space on the path shows that names are trimmed before use.
TEST_F(ProjectSaveTest, SaveAsAsksBeforeReplacingAndRefusesAnEmptyName)
{
    EXPECT_EQ(SaveProjectAs(newProject(), "  ", false, programFolder(), errors), TSaveOutcome::Cancelled);
    EXPECT_EQ(errors.errors, QStringList{"Please select a project file"});

    writeFile(path("work/a.sgm"), "old");
    const struct {
        TAnswer answer;
        TSaveOutcome outcome;
        bool replaced;
    } cases[] = {{TAnswer::No, TSaveOutcome::Cancelled, false},
                 {TAnswer::Cancel, TSaveOutcome::Cancelled, false},
                 {TAnswer::Yes, TSaveOutcome::Saved, true}};
    for (const auto& c : cases) {
        ScriptedQuestion question(c.answer);
        EXPECT_EQ(SaveProjectAs(newProject(), " " + path("work/a.sgm"), false, programFolder(), errors, &question),
                  c.outcome);
        // The target already exists in every case, so exactly one question is expected per call.
        EXPECT_EQ(question.asked.size(), 1);
        // "No" and "Cancel" must keep the content "old"; "Yes" must write a new project over it.
        EXPECT_EQ(readFile(path("work/a.sgm")) != "old", c.replaced);
    }
}

} // namespace
