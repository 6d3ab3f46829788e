/*
 * Tests LoadProject on project files written into a temporary folder. ProjectReadTest builds each
 * file from attribute templates, writes it as in.sgm and loads it with the fixture's catalogues,
 * program folder and error sink. The table cases each format one or more fields as a string
 * through a lambda. Further tests cover Windows output folders being replaced, the first error
 * stopping the read while keeping what came before, the outcomes for unreadable files, and loading
 * the program's own default project.
 */
#include "project_file_test_util.h"

#include "project/project_file_reader.h"
#include "param_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Templates of whole files; "{dir}" is the temporary folder, "{basic}", "{album}", "{slide}" and "{publish}"
// stand for complete elements with every required attribute.
const char* kBasic =
    R"(<basic iWidth="400" iHeight="300" iFrameRate="24" iVersion="2" bBgSound="False" StrBgSound="" bBgSoundLoop="False" iBgSoundLoop="1" bBgSoundExternal="False" bLoop="False" iLoop="1" iBgColor="0" ColorBgSolidColor="0x003366" bPauseOnMouseover="False" bVideoWithPreview="False" bMovieURL="False" StrMovieURL="" StrMovieTarget="")";
const char* kSlide =
    R"(StrDescription="d" StrLongDescription="" iEffect="2" iDuration="4" iEffectSpeed="3" PanZoomPoints.iCount="2" PanZoomPoints.iImgZoom="100" iPreviewImage="0" StrPreviewImage="" iPreviewStretch="1" iImageStretch="1" bPreviewStretch="False" bImageStretch="False" FLVOption.iPreset="0" FLVOption.iFrameRate="25" FLVOption.iVideoBitrate="1" FLVOption.iAudioSampleRate="1" FLVOption.iAudioBitRate="2" FLVOption.iAudioChannels="0" FLVOption.bReencodeFLV="False" bWebLink="False" StrTarget="" iWebLinkType="0" StrURLAddress="")";
// Every attribute an <album> element requires; the slides go inside it as children.
const char* kAlbum =
    R"(StrName="A" StrShortDescription="s" StrLongDescription="l" StrPreviewImage="" bPreviewStretch="False" iPreviewStretch="1")";
// The attributes a <publish> element requires, with no StrFolder, so the default output folder
// applies.
const char* kPublish = R"(StrName="slide" StrSubfolder="images" bOnlyFlash="False" iType="0")";

// ProjectFileFixture supplies the temporary folders, catalogues and error sink. SetUp creates
// pics/a.jpg and pics/b.jpg, so slides naming them exist while any other slide file counts as
// missing.
class ProjectReadTest : public testing::Test, public ProjectFileFixture {
protected:
    void SetUp() override
    {
        WriteFile(path("pics/a.jpg"), "a");
        WriteFile(path("pics/b.jpg"), "b");
    }
    // Substitutes the templates, then the temporary folder path, and returns UTF-8 bytes ready for
    // WriteFile.
    QByteArray expand(const char* text) const
    {
        QString s = QString::fromUtf8(text);
        s.replace("{basic}", kBasic).replace("{slide}", kSlide).replace("{album}", kAlbum).replace("{publish}", kPublish);
        return s.replace("{dir}", dir.path()).toUtf8();
    }
    // Writes the text as a project file and loads it into project.
    TLoadOutcome load(const char* text, TProject& project)
    {
        // Every call overwrites the same in.sgm.
        WriteFile(path("in.sgm"), expand(text));
        return LoadProject(path("in.sgm"), project, styles, preloaders, programFolder(), errors);
    }
};

// One table row. A name containing "refused" makes the Values test expect an error; every other
// name expects none.
struct ReadCase {
    const char* name;
    const char* file;
    std::function<QString(const TProject&)> field;
    const char* expected; // "{dir}" is the temporary folder
};


// kBasic is left unclosed, so a row either closes it with "/>" or opens it with ">" for children.
// Extra attributes may also follow it, as iJPEGQuality does. In the style rows an unknown style
// falls back to the first entry with its own values. A style saved for another template keeps the
// catalogue value. Values over 255 characters are cut.
const ReadCase readCases[] = {
    {"a complete basic element", R"(<options><movie>{basic}/></movie></options>)",
     [](const TProject& p) { return QString::number(p.movie.Width); }, "400"},
    {"booleans in any case and as numbers",
     R"(<options><movie><basic iWidth="20000" iHeight="0" iFrameRate="24" iVersion="7" bBgSound="tRUE" StrBgSound="x.mp3" bBgSoundLoop="5" iBgSoundLoop="0" bBgSoundExternal="0" bLoop="FALSE" iLoop="1" iBgColor="3" ColorBgSolidColor="0xFF0000" bPauseOnMouseover="-1" bVideoWithPreview="False" bMovieURL="False" StrMovieURL="" StrMovieTarget="" unknown="z"/></movie></options>)",
     [](const TProject& p) {
         // The expected text shows the range limits. Width 20000 becomes 10000, height 0 becomes
         // 1, version 7 becomes 2, sound loop count 0 becomes 1 and background mode 3 becomes 0.
         // "x.mp3" resolves into the program folder, "0xFF0000" is stored as 0xff, and the unknown
         // attribute raises no error.
         const TMovieOptions& m = p.movie;
         return QString("%1x%2 v%3 %4 %5 %6 loop%7 %8 bg%9 ")
                    .arg(m.Width)
                    .arg(m.Height)
                    .arg(m.VersionIndex)
                    .arg(YesNo(m.SoundEnabled), m.SoundFile, YesNo(m.SoundLoopEnabled))
                    .arg(m.SoundLoopCount)
                    .arg(YesNo(m.SoundExternal))
                    .arg(m.BackgroundMode)
                + QString::number(m.BackgroundColor, 16) + ' ' + YesNo(m.PauseOnMouseOver);
     },
     "10000x1 v2 yes {dir}/prog/x.mp3 yes loop1 no bg0 ff yes"},
    {"JPEG quality read only when present", R"(<options><movie>{basic} iJPEGQuality="500"/></movie></options>)",
     [](const TProject& p) { return YesNo(p.movie.JpegQualityEnabled) + ' ' + QString::number(p.movie.JpegQuality); },
     "no 100"},
    {"preloader chosen without regard to case, values applied",
     R"(<options><movie>{basic}><preloader bPL="True" StrPL="ring" bPLExternal="1" StrTemplate="RING" iParams="1" SPEED="9"/></basic></movie></options>)",
     [](const TProject& p) {
         // "ring" and "RING" both find the entry "Ring", whose own name is stored. SPEED sets its
         // first parameter, Speed, to 9.
         return p.movie.PreloaderName + ' ' + YesNo(p.movie.PreloaderEnabled) + YesNo(p.movie.PreloaderExternal) + ' '
                + p.movie.Preloader->Params[0].Value;
     },
     "Ring yesyes 9"},
    {"unknown style: first entry, values not applied",
     R"(<options><movie><style StrStyle="Gone" StrTemplate="Gone" Title.Size="99"/></movie></options>)",
     [](const TProject& p) { return p.movie.StyleName + ' ' + p.movie.Style->Params[0].Value; }, "Classic 12"},
    {"style saved from another template: values not applied",
     R"(<options><movie><style StrStyle="Wall" StrTemplate="Classic" Columns="9"/></movie></options>)",
     [](const TProject& p) { return p.movie.StyleName + ' ' + p.movie.Style->Params[0].Value; }, "Wall 4"},
    {"style values cut to 255 characters",
     R"(<options><movie><style StrStyle="Wall" StrTemplate="wall" columns="%LONG%"/></movie></options>)",
     [](const TProject& p) { return QString::number(p.movie.Style->Params[0].Value.size()); }, "255"},
    {"an empty file element gives one default album", R"(<options><file iAlbumCount="0"></file></options>)",
     [](const TProject& p) { return QString::number(p.albumCount()) + ' ' + p.album(0).Name; }, "1 Album"},
    {"children without albums still leave one album", R"(<options><file><other/></file></options>)",
     [](const TProject& p) { return QString::number(p.albumCount()) + ' ' + p.album(0).Name; }, "1 Album"},
    {"missing slide files are dropped silently; relative names use the program folder",
     R"(<options><file><album {album}><file StrFile="{dir}/pics/gone.jpg" {slide}/><file StrFile="{dir}/pics/a.jpg" {slide}/><file StrFile="../pics/b.jpg" {slide}/><file StrFile="{dir}/pics" {slide}/></album></file></options>)",
     [](const TProject& p) {
         // gone.jpg does not exist and "{dir}/pics" is a folder, so both are dropped without an
         // error. "../pics/b.jpg" resolves from {dir}/prog/ to {dir}/pics/b.jpg.
         QString s;
         for (const TSlide& slide : p.album(0).Slides) s += slide.File + ';';
         return s;
     },
     "{dir}/pics/a.jpg;{dir}/pics/b.jpg;"},
    {"points as they stand; a slide without points gets the default path",
     R"(<options><file><album {album}><file StrFile="{dir}/pics/a.jpg" {slide}><point iX="1" iY="2" iAlpha="3" iScale="4" iPause="5" iSpeed="6" StrText="t" bLink="1" StrLink="l" StrTarget="g"/></file><file StrFile="{dir}/pics/b.jpg" {slide}/></album></file></options>)",
     [](const TProject& p) {
         // The first slide keeps its single point with every field in order. The second slide has
         // no <point> children and gets a two-point default path; the test checks its first X
         // (140) and its second Y (150).
         const TPanZoomPath& a = p.album(0).Slides[0].PanZoom;
         const TPanZoomPath& b = p.album(0).Slides[1].PanZoom;
         return QString("%1:%2,%3,%4,%5,%6,%7,%8,%9")
                    .arg(a.PointCount())
                    .arg(a.Points[0].X)
                    .arg(a.Points[0].Y)
                    .arg(a.Points[0].Alpha)
                    .arg(a.Points[0].Scale)
                    .arg(a.Points[0].PauseTime)
                    .arg(a.Points[0].MoveTime)
                    .arg(a.Points[0].Text + a.Points[0].Link + a.Points[0].Target)
                    .arg(YesNo(a.Points[0].LinkEnabled))
                + QString(" %1:%2,%3").arg(b.PointCount()).arg(b.Points[0].X).arg(b.Points[1].Y);
     },
     "1:1,2,3,4,5,6,tlg,yes 2:140,150"},
    {"pan-and-zoom image zoom: original size for zero or less, at most the largest choice",
     R"(<options><file><album {album}><file StrFile="{dir}/pics/a.jpg" %ZOOM=2147483647%/><file StrFile="{dir}/pics/b.jpg" %ZOOM=0%/><file StrFile="{dir}/pics/a.jpg" %ZOOM=250%/></album></file></options>)",
     [](const TProject& p) {
         // The three zooms trace as follows: 2147483647 is capped to 500, 0 becomes -1 and 250 is
         // kept.
         QString s;
         for (const TSlide& slide : p.album(0).Slides) s += QString::number(slide.PanZoom.ImageZoom) + ';';
         return s;
     },
     "500;-1;250;"},
    {"publish: optional values keep what was there, hidden options cleared, names kept inside their folders",
     R"(<options><publish StrName="../../evil" StrSubfolder="../../up" bOnlyFlash="1" iType="1" bNotResize="True" iResizeImage="0" iResizeVideoWidth="9999"/></options>)",
     [](const TProject& p) {
         // No StrFolder is given, so the default output folder under work/ is used. "../../evil"
         // and "../../up" keep only their last names. bNotResize="True" still reads as no, while
         // OnlyFlashAndXml keeps the true set before loading. Both resize choices read 0,
         // ImageWidth keeps 800 and iResizeVideoWidth 9999 is capped to 5000.
         return p.publish.OutputFolder + ' ' + p.publish.OutputName + ' ' + p.publish.Subfolder + ' '
                + YesNo(p.publish.OnlyFlashFile) + YesNo(p.publish.Slideshow) + YesNo(p.publish.NotResizeImages)
                + YesNo(p.publish.OnlyFlashAndXml) + ' ' + QString::number(int(p.resize.Image))
                + QString::number(int(p.resize.Video)) + ' ' + QString::number(p.resize.ImageWidth) + ' '
                + QString::number(p.resize.VideoWidth);
     },
     "{dir}/work/output/ evil up yesyesnoyes 00 800 5000"},
    {"publish: a file from before the web player plays in browsers",
     R"(<options><publish StrName="s" StrSubfolder="i" bOnlyFlash="0" iType="0"/></options>)",
     [](const TProject& p) { return YesNo(p.publish.WebPlayer); }, "yes"},
    {"publish: the web player as the file says",
     R"(<options><publish StrName="s" StrSubfolder="i" bOnlyFlash="0" iType="0" bWebPlayer="False"/></options>)",
     [](const TProject& p) { return YesNo(p.publish.WebPlayer); }, "no"},
    {"a root other than options is refused", R"(<project/>)", [](const TProject& p) { return p.album(0).Name; },
     "Album"},
};

TEST_F(ProjectReadTest, Values)
{
    for (const ReadCase& c : readCases) {
        // Each row starts from a fresh project, so values from an earlier row cannot leak into a
        // later one.
        TProject project = newProject();
        // Set before loading so the publish row can show that an absent attribute leaves this
        // value as it was.
        project.publish.OnlyFlashAndXml = true;
        project.publish.WebPlayer = false;  // so that a file without the attribute shows it switched on
        QByteArray text = expand(c.file);
        // 300 characters, so the 255-character cut is visible.
        text.replace("%LONG%", QByteArray(300, 'x'));
        // %ZOOM=N%: the slide attributes with the image zoom N.
        for (qsizetype at = text.indexOf("%ZOOM="); at >= 0; at = text.indexOf("%ZOOM=")) {
            // at+6 skips "%ZOOM=", and end is the closing "%". For "%ZOOM=250%" the mid() below
            // yields "250".
            const qsizetype end = text.indexOf('%', at + 1);
            QByteArray slide(kSlide);
            slide.replace(R"(iImgZoom="100")", R"(iImgZoom=")" + text.mid(at + 6, end - at - 6) + '"');
            // This replaces the whole placeholder, including both "%". The search starts again
            // from the beginning because the replacement changes the text's length.
            text.replace(at, end + 1 - at, slide);
        }
        // The text is already expanded and patched, so it is written and loaded directly rather
        // than through load(), which would expand it again.
        WriteFile(path("in.sgm"), text);
        // Cleared so that each row counts only its own messages.
        errors.errors.clear();
        LoadProject(path("in.sgm"), project, styles, preloaders, programFolder(), errors);
        const bool refused = QByteArray(c.name).contains("refused");
        EXPECT_EQ(errors.errors.isEmpty(), !refused) << c.name << ": " << errors.errors.join("\n").toStdString();
        // The expected text uses "{dir}" the same way as the file does.
        EXPECT_EQ(c.field(project), QString::fromUtf8(c.expected).replace("{dir}", dir.path())) << c.name;
    }
}

// A project saved on Windows names an output folder that does not exist here: taken as a relative name it
// became a folder "C:" inside the work folder. It is reported and the default output folder used instead,
// so the project command and a publish agree on it.
TEST_F(ProjectReadTest, AWindowsOutputFolderIsReportedAndReplacedByTheDefault)
{
    // Three Windows forms are replaced: a drive with backslashes, a lowercase drive with slashes,
    // and a network share. An absolute "/" path is kept as written.
    const struct {
        const char* folder;
        bool replaced;
    } cases[] = {
        {R"(C:\Users\me\out\)", true},
        {R"(d:/photos/show)", true},
        {R"(\\server\share\show\)", true},
        {R"(/srv/www/show/)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TProject project = newProject();
        errors.errors.clear();
        const QByteArray text = QByteArray(R"(<options><publish StrFolder=")") + c.folder +
                                R"(" StrName="slide" StrSubfolder="images" bOnlyFlash="False" iType="0"/></options>)";
        WriteFile(path("in.sgm"), text);
        // The replacement is reported as an error, yet the outcome is still Loaded.
        ASSERT_EQ(LoadProject(path("in.sgm"), project, styles, preloaders, programFolder(), errors),
                  TLoadOutcome::Loaded);
        if (c.replaced) {
            EXPECT_EQ(project.publish.OutputFolder, project.workFolder() + "output/");
            ASSERT_EQ(errors.errors.size(), 1);
            EXPECT_EQ(errors.errors[0], QStringLiteral("Error: The output folder \"%1\" is a Windows path, which names no "
                                                       "folder here; the default output folder \"%2\" is used instead")
                                            .arg(QString::fromUtf8(c.folder), project.workFolder() + "output/"));
        } else {
            EXPECT_EQ(project.publish.OutputFolder, QString::fromUtf8(c.folder));
            EXPECT_TRUE(errors.errors.isEmpty());
        }
    }
}

// The second album lacks its required attributes. Reading stops there with a single error and the
// outcome Failed. The first album and its slide stay, and the half-read album is not added.
TEST_F(ProjectReadTest, ErrorsStopTheLoadAndKeepWhatWasRead)
{
    TProject project = newProject();
    const char* text =
        R"(<options><movie>{basic}/></movie><file><album {album}><file StrFile="{dir}/pics/a.jpg" {slide}/></album><album StrName="B"/></file><publish/></options>)";
    EXPECT_EQ(load(text, project), TLoadOutcome::Failed);
    ASSERT_EQ(errors.errors.size(), 1);
    EXPECT_TRUE(errors.errors[0].startsWith(R"(Error: Attribute "StrShortDescription" is missing in element <album>)"))
        << errors.errors[0].toStdString();
    ASSERT_EQ(project.albumCount(), 1);
    EXPECT_EQ(project.album(0).SlideCount(), 1);
    EXPECT_EQ(project.publish.OutputName, "slide.swf"); // the publish section was never reached
}

TEST_F(ProjectReadTest, AMissingDurationStopsAtThatSlide)
{
    TProject project = newProject();
    // The trailing space is removed too, so the remaining attributes stay separated by one space.
    QByteArray slide = QByteArray(kSlide).replace(R"(iDuration="4" )", "");
    QByteArray text = R"(<options><file><album {album}><file StrFile="{dir}/pics/a.jpg" {slide}/><file StrFile="{dir}/pics/b.jpg" SLIDE2/></album></file></options>)";
    text.replace("SLIDE2", slide);
    EXPECT_EQ(load(text.constData(), project), TLoadOutcome::Failed);
    EXPECT_EQ(project.album(0).SlideCount(), 1);
    ASSERT_EQ(errors.errors.size(), 1);
    EXPECT_TRUE(errors.errors[0].contains(R"("iDuration" is missing in element <file>)"));
}

TEST_F(ProjectReadTest, UnreadableFiles)
{
    // A missing file gives NotFound and a whitespace-only file loads with no error. Every other
    // row fails with exactly one message that starts with "Error: " and contains the given text.
    const struct {
        const char* name;
        const char* text; // null: no file at all
        TLoadOutcome outcome;
        const char* message;
    } cases[] = {
        {"no file", nullptr, TLoadOutcome::NotFound, ""},
        {"empty file", "  \n", TLoadOutcome::Loaded, ""},
        {"broken XML", "<options><movie></options>", TLoadOutcome::Failed, "is not a valid XML document"},
        {"not XML at all", "hello", TLoadOutcome::Failed, "is not a valid XML document"},
        {"other root", "<Options/>", TLoadOutcome::Failed, "its root element is <Options>, not <options>"},
        {"bad value", R"(<options><publish StrName="s" StrSubfolder="i" bOnlyFlash="maybe" iType="0"/></options>)",
         TLoadOutcome::Failed, R"(Attribute "bOnlyFlash" of element <publish> at line 1: "maybe" is not a valid boolean value)"},
    };
    for (const auto& c : cases) {
        // Removed so the "no file" row really finds nothing left over from the row before.
        QFile::remove(path("in.sgm"));
        errors.errors.clear();
        if (c.text) WriteFile(path("in.sgm"), c.text);
        TProject project = newProject();
        EXPECT_EQ(LoadProject(path("in.sgm"), project, styles, preloaders, programFolder(), errors), c.outcome) << c.name;
        // An empty message means the row expects no errors at all.
        if (*c.message == '\0') {
            EXPECT_TRUE(errors.errors.isEmpty()) << c.name;
        } else {
            ASSERT_EQ(errors.errors.size(), 1) << c.name;
            EXPECT_TRUE(errors.errors[0].startsWith("Error: ")) << c.name;
            EXPECT_TRUE(errors.errors[0].contains(c.message)) << c.name << ": " << errors.errors[0].toStdString();
        }
        // Whatever the outcome, the project still has its one default album.
        EXPECT_EQ(project.albumCount(), 1) << c.name;
    }
}

TEST(DefaultProject, TheProgramsDefaultProjectLoadsCompletely)
{
    // A catalogue of its own, holding one style and no preloaders, so the style and preloader the
    // file gets can be checked against it.
    TCatalogue styles;
    styles.push_back(catalogueEntry("First", {{"A", "1"}}));
    TCatalogue preloaders;
    TCollectingSink errors;
    TProject project("/tmp/lumivale-work/");
    // Set to a value other than 400, so reading 400 afterwards proves the file set the width.
    project.movie.Width = 1;
    const QString file = QStringLiteral(LUMIVALE_SOURCE_ROOT) + "/resources/default.sgm";
    // The program folder passed here does not exist.
    ASSERT_EQ(LoadProject(file, project, styles, preloaders, "/nonexistent/prog/", errors), TLoadOutcome::Loaded)
        << errors.errors.join("\n").toStdString();
    EXPECT_EQ(project.movie.Width, 400);
    EXPECT_EQ(project.movie.StyleName, "First");
    EXPECT_EQ(project.movie.PreloaderName, "");
    EXPECT_EQ(project.albumCount(), 1);
    EXPECT_EQ(project.publish.OutputFolder, "/tmp/lumivale-work/output/");
}

} // namespace
