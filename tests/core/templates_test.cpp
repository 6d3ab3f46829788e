// The template movies the build compiles into the program folder: each is listed by the catalogue with
// the parameters it declares, and plays in Ruffle on its own and with the variables a publish run sets.
#include "publish/template_copy.h"
#include "styles/catalogue.h"
#include "styles/param_defs.h"

#include "common/player.h"
#include "common/scratch_dir.h"

#include "movie/external_movie.h"
#include "movie/flash_shape.h"
#include "movie/flash_sprite.h"
#include "swf/action_push.h"
#include "swf/swf_types.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const QString programDir = QStringLiteral(LUMIVALE_PROGRAM_DIR) + QLatin1Char('/');

struct TExpectedTemplate {
    const char* folder;
    const char* name;
    std::map<QString, QString> params;  // a few declared parameters and their types
};

const std::vector<TExpectedTemplate>& expectedTemplates()
{
    static const std::vector<TExpectedTemplate> templates{
        {kStyleFolder, "Simple",
         {{"Bg.Color", "color"}, {"Slides.ScaleMode", "selection"}, {"Slides.Speed", "integer"},
          {"Caption.Show", "bool"}, {"Caption.Font", "font"}, {"Caption.FontSize", "integer"}, {"Title.Text", ""}}},
        {kStyleFolder, "Gallery",
         {{"Bg.Color", "color"}, {"Thumbnail.Size", "integer"}, {"Thumbnail.Border", "bool"},
          {"Picture.ScaleMode", "selection"}, {"Viewer.AutoPlay", "bool"}, {"Text.Font", "font"}}},
        {kStyleFolder, "Filmstrip",
         {{"Strip.Position", "selection"}, {"Strip.ThumbHeight", "integer"}, {"Strip.MarkerColor", "color"},
          {"Strip.Sprockets", "bool"}, {"Text.Font", "font"}, {"Title.Text", ""}}},
        {kStyleFolder, "Albums",
         {{"Header.Title", ""}, {"Theme.Accent", "color"}, {"Covers.Columns", "integer"},
          {"Thumbnail.ScaleMode", "selection"}, {"Viewer.AutoPlay", "bool"}, {"Text.Font", "font"}}},
        {kStyleFolder, "Frames",
         {{"Table.Surface", "selection"}, {"Table.Fill", "bool"}, {"Print.Color", "color"}, {"Print.Tilt", "integer"},
          {"Caption.Font", "font"}, {"Table.Label", ""}}},
        {kStyleFolder, "Cinema",
         {{"Camera.Strength", "integer"}, {"Bars.Color", "color"}, {"Caption.Position", "selection"},
          {"Title.Show", "bool"}, {"Caption.Font", "font"}, {"Title.Text", ""}}},
        {kPreloaderFolder, "Bar", {{"Bg.Color", "color"}, {"Bg.BgColor", "color"}, {"Bar.Width", "integer"}}},
        {kPreloaderFolder, "Ring",
         {{"Bg.Color", "color"}, {"Bg.BgColor", "color"}, {"Ring.Radius", "integer"}, {"Ring.Thickness", "integer"}}},
        {kPreloaderFolder, "Percent",
         {{"Bg.Color", "color"}, {"Bg.BgColor", "color"}, {"Percent.Size", "integer"}, {"Percent.Caption", ""}}},
        {kPreloaderFolder, "Dots",
         {{"Bg.Color", "color"}, {"Bg.BgColor", "color"}, {"Dots.Count", "integer"}, {"Dots.Size", "integer"}}},
    };
    return templates;
}

const TParamDef* findParam(const TParamsDefine& set, const QString& name)
{
    for (const TParamDef& param : set.Params) {
        if (param.Name == name)
            return &param;
    }
    return nullptr;
}

const TParamsDefine* findEntry(const TCatalogue& catalogue, const QString& name)
{
    for (const TCatalogueEntry& entry : catalogue) {
        if (entry.Name == name)
            return entry.Params.get();
    }
    return nullptr;
}

TEST(Templates, CatalogueListsEachWithItsDeclaredParameters)
{
    for (const TExpectedTemplate& expected : expectedTemplates()) {
        SCOPED_TRACE(std::string(expected.folder) + expected.name);
        const TCatalogue catalogue = LoadCatalogue(programDir, QLatin1String(expected.folder));
        const TParamsDefine* set = findEntry(catalogue, QLatin1String(expected.name));
        ASSERT_NE(set, nullptr) << "not in the catalogue";
        EXPECT_EQ(set->Name, QLatin1String(expected.name));
        for (const auto& [name, type] : expected.params) {
            const TParamDef* param = findParam(*set, name);
            ASSERT_NE(param, nullptr) << qPrintable(name);
            EXPECT_EQ(param->Type, type) << qPrintable(name);
            EXPECT_FALSE(param->Caption.isEmpty()) << qPrintable(name);
            EXPECT_FALSE(param->Category.isEmpty()) << qPrintable(name);
        }
    }
}

// Every declared default is a value the property editor accepts for its type, and a font names the size
// parameter the publish run reads.
TEST(Templates, DeclaredDefaultsFitTheirTypes)
{
    for (const char* folder : {kStyleFolder, kPreloaderFolder}) {
        const TCatalogue catalogue = LoadCatalogue(programDir, QLatin1String(folder));
        ASSERT_FALSE(catalogue.empty()) << folder;
        for (const TCatalogueEntry& entry : catalogue) {
            ASSERT_FALSE(entry.Params->Params.empty()) << qPrintable(entry.Name);
            for (const TParamDef& param : entry.Params->Params) {
                SCOPED_TRACE(qPrintable(entry.Name + u' ' + param.Name));
                const QString type = param.Type.toLower();
                if (type == u"integer") {
                    bool okValue = false, okMin = false, okMax = false;
                    const int value = param.Default.toInt(&okValue);
                    const int min = param.Min.toInt(&okMin);
                    const int max = param.Max.toInt(&okMax);
                    ASSERT_TRUE(okValue && okMin && okMax);
                    EXPECT_LE(min, value);
                    EXPECT_LE(value, max);
                } else if (type == u"color") {
                    EXPECT_TRUE(QRegularExpression(QStringLiteral("^0x[0-9A-F]{6}$")).match(param.Default).hasMatch());
                } else if (type == u"bool") {
                    EXPECT_TRUE(param.Default == u"True" || param.Default == u"False");
                } else if (type == u"selection") {
                    EXPECT_TRUE(param.Selection.split(u';').contains(param.Default));
                } else if (type == u"font") {
                    EXPECT_FALSE(param.Default.isEmpty());
                    EXPECT_FALSE(param.EmbedChars.isEmpty());
                    const TParamDef* size = findParam(*entry.Params, param.FontSize);
                    ASSERT_NE(size, nullptr) << "font size parameter " << qPrintable(param.FontSize);
                    EXPECT_EQ(size->Type, QStringLiteral("integer"));
                }
            }
        }
    }
}

TEST(Templates, EveryPreloaderHasItsColoursAndItsExternalMovie)
{
    const TCatalogue catalogue = LoadCatalogue(programDir, QLatin1String(kPreloaderFolder));
    ASSERT_FALSE(catalogue.empty());
    for (const TCatalogueEntry& entry : catalogue) {
        const TParamDef* background = findParam(*entry.Params, QStringLiteral("Bg.BgColor"));
        const TParamDef* foreground = findParam(*entry.Params, QStringLiteral("Bg.Color"));
        ASSERT_NE(background, nullptr) << qPrintable(entry.Name);
        ASSERT_NE(foreground, nullptr) << qPrintable(entry.Name);
        EXPECT_EQ(background->Type, QStringLiteral("color"));
        EXPECT_EQ(foreground->Type, QStringLiteral("color"));
        EXPECT_TRUE(QFileInfo(programDir + QStringLiteral("preloaderext/") + entry.Name + QStringLiteral("_Ext")).isFile())
            << qPrintable(entry.Name);
    }
}

// ---- the sources

// The files a template is compiled from: the sources of its folder and all they include, at any depth.
QStringList templateSources(const QString& folder)
{
    QStringList pending;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.as")}, QDir::Files))
        pending << folder + u'/' + file;
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#include\s+"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList sources;
    while (!pending.isEmpty()) {
        const QFileInfo info(pending.takeFirst());
        if (!info.isFile()) {
            ADD_FAILURE() << "included but missing: " << qPrintable(info.filePath());
            continue;
        }
        const QString path = info.canonicalFilePath();
        if (sources.contains(path))
            continue;
        sources << path;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();)
            pending << info.absolutePath() + u'/' + match.next().captured(1);
    }
    return sources;
}

// The names a template's sources use for variables and functions (not those after a dot, which are
// properties of other objects), with comments and strings left out.
std::set<QString> scriptNames(const QString& folder)
{
    std::set<QString> names;
    static const QRegularExpression noise(QStringLiteral(R"(//[^\n]*|/\*.*?\*/|"(\\.|[^"\\])*"|'(\\.|[^'\\])*')"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression name(QStringLiteral(R"((?<![.\w$])[A-Za-z_$][\w$]*)"));
    for (const QString& path : templateSources(folder)) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QString text = QString::fromUtf8(file.readAll()).replace(noise, QStringLiteral(" "));
        for (auto match = name.globalMatch(text); match.hasNext();)
            names.insert(match.next().captured());
    }
    return names;
}

// Version 6 movies look names up without regard to case, and the templates run in every version: a
// "var h" beside a "var H" would be one variable there.
TEST(Templates, NoTwoNamesDifferOnlyInCase)
{
    const QString root = QStringLiteral(LUMIVALE_SOURCE_ROOT "/templates/");
    for (const char* kind : {"style", "preloader", "preloaderext"}) {
        for (const QString& folder : QDir(root + QLatin1String(kind)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            std::map<QString, QString> seen;
            for (const QString& name : scriptNames(root + QLatin1String(kind) + u'/' + folder)) {
                const auto [at, added] = seen.emplace(name.toLower(), name);
                EXPECT_TRUE(added) << kind << '/' << qPrintable(folder) << ": " << qPrintable(at->second) << " and "
                                   << qPrintable(name);
            }
        }
    }
}

// A variable and a clip or text field of the same name on one timeline: the variable hides the clip, so a
// script that looks for the clip by name finds the variable (a field named like the variable that was
// to hold it reads back as that variable's old value).
TEST(Templates, NoVariableIsNamedLikeAClip)
{
    // Timeline variables: those declared outside functions, which the sources write at the start of a line.
    static const QRegularExpression variable(QStringLiteral(R"(^var\s+([A-Za-z_$][\w$]*))"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression made(
        QStringLiteral(R"re((?:createEmptyMovieClip|createTextField|lvNewTextField\([^,]+,)\(?\s*"([\w$]+)"|attachMovie\([^,]+,\s*"([\w$]+)")re"));
    const QString root = QStringLiteral(LUMIVALE_SOURCE_ROOT "/templates/");
    for (const char* kind : {"style", "preloader", "preloaderext"}) {
        for (const QString& folder : QDir(root + QLatin1String(kind)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            std::set<QString> variables;
            std::set<QString> clips;
            for (const QString& path : templateSources(root + QLatin1String(kind) + u'/' + folder)) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
                const QString text = QString::fromUtf8(file.readAll());
                for (auto match = variable.globalMatch(text); match.hasNext();)
                    variables.insert(match.next().captured(1).toLower());
                for (auto match = made.globalMatch(text); match.hasNext();) {
                    const QRegularExpressionMatch found = match.next();
                    clips.insert((found.captured(1).isEmpty() ? found.captured(2) : found.captured(1)).toLower());
                }
            }
            for (const QString& clip : clips)
                EXPECT_EQ(variables.count(clip), 0u) << kind << '/' << qPrintable(folder) << ": " << qPrintable(clip);
        }
    }
}

// ---- playing

// The injected script of a slideshow-mode publish run.
std::unique_ptr<TFlashActionScript> slideshowVariables(const std::string& paramsValue, const std::string& gallery)
{
    auto script = std::make_unique<TFlashActionScript>();
    const auto setString = [&](const std::string& name, const std::string& value) {
        script->Push({name});
        script->Push({value});
        script->SetVariable();
    };
    setString("globalMovieParamXML", "<movie width=\"400\" height=\"300\" fps=\"24\" videopreview=\"False\" "
                                     "pauseonmouseover=\"False\" loop=\"-1\"/>");
    setString("ParamsValue", paramsValue);
    script->Push({std::string("globalInnerXML")});
    script->Push({TSWFPushVariant(true)}, {ptBoolean});
    script->SetVariable();
    setString("globalXMLListString", gallery);
    return script;
}

// A 400 x 300 movie with a coloured rectangle sprite exported under each name and the template copy placed
// as a sprite: what a slideshow-mode publish run makes of the template.
void writeSlideshowMovie(const std::string& fileName, const QString& templateFile,
                         std::unique_ptr<TFlashActionScript> variables, const std::vector<std::string>& exports)
{
    TFlashMovie movie(0, 0, 400 * 20, 300 * 20, 24);
    movie.SetVersion(8);
    movie.SetSystemCoord(true);
    for (const std::string& name : exports) {
        TFlashShape* shape = movie.AddRectangle(0, 0, 80, 60);
        shape->AddSolidFill(MakeRGBA(200, 40, 40, 255));
        TFlashSprite* sprite = movie.AddSprite();
        sprite->PlaceObject(shape, 1);
        movie.ExportAssets(name, sprite->CharacterId());
    }
    std::unique_ptr<TFlashMovie> copy = CopyTemplateMovie(templateFile, std::move(variables));
    std::unique_ptr<TMemoryStream> stream = SaveMovieToMemory(*copy);
    TFlashExternalMovie* style = movie.AddExternalMovieFromStream(*stream, emSprite, true);
    movie.PlaceObject(style->Sprite(), 1);
    movie.FrameActions().Stop();
    movie.ShowFrame();
    movie.MakeStream();
    movie.SaveToFile(fileName);
}

std::vector<std::string> traceLines(const std::string& out)
{
    std::vector<std::string> lines;
    for (const QString& line : QString::fromStdString(out).split(u'\n', Qt::SkipEmptyParts))
        lines.push_back(line.toStdString());
    return lines;
}

class TemplatesPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = testcommon::PlayerMissing(); !missing.empty())
            GTEST_SKIP() << "Cannot play movies: " << missing;
    }

    // The trace lines, or an empty list after a failed play (reported).
    std::vector<std::string> play(const std::string& movieFile, const char* seconds)
    {
        const testcommon::TPlayResult played = testcommon::Play(movieFile, {"--strict", "--seconds", seconds});
        if (testcommon::PlayerDidNotStart(played)) {
            skipped_ = true;
            return {};
        }
        EXPECT_EQ(played.exitCode, 0) << played.err;
        return traceLines(played.out);
    }

    testcommon::TScratchDir dir_;
    bool skipped_ = false;
};

TEST_F(TemplatesPlay, StylesAloneShowTheirNameWithoutData)
{
    for (const char* name : {"Simple", "Gallery", "Filmstrip", "Albums", "Frames", "Cinema"}) {
        // A copy, since the player writes its output files beside the movie.
        const std::string movieFile = dir_.File(std::string(name) + ".swf");
        ASSERT_TRUE(QFile::copy(programDir + QStringLiteral("style/") + QLatin1String(name),
                                QString::fromStdString(movieFile)));
        const std::vector<std::string> lines = play(movieFile, "0.5");
        if (skipped_)
            GTEST_SKIP() << "The player did not start";
        EXPECT_EQ(lines, std::vector<std::string>{std::string(name) + ": no data"});
    }
}

TEST_F(TemplatesPlay, SlideshowAttachesTheExportedSlidesAndReadsItsValues)
{
    const std::string gallery =
        "<gallery><album name=\"Trip\"><slide type=\"img\" src=\"one.jpg\" tnsrc=\"tn_one.jpg\" effect=\"fadein\" "
        "duration=\"1\" effectspeed=\"10\" name=\"&lt;b&gt;One&lt;/b&gt;\"/><slide type=\"img\" src=\"two.jpg\" "
        "tnsrc=\"tn_two.jpg\" effect=\"noeffect\" duration=\"1\"/></album></gallery>";
    // Two known values and one the style does not declare.
    const std::string values = "<ParamsValue><Bg.Color>0x102030</Bg.Color><Caption.Position>Top</Caption.Position>"
                               "<Other>1</Other></ParamsValue>";
    const std::string movieFile = dir_.File("slideshow.swf");
    writeSlideshowMovie(movieFile, programDir + QStringLiteral("style/Simple"), slideshowVariables(values, gallery),
                        {"one.jpg", "two.jpg", "tn_one.jpg", "tn_two.jpg"});
    const std::vector<std::string> lines = play(movieFile, "4");
    if (skipped_)
        GTEST_SKIP() << "The player did not start";
    // Each slide is traced once, when it first comes on screen, with the size of the attached symbol.
    EXPECT_EQ(lines, (std::vector<std::string>{"Simple: slideshow, 1 albums, 2 slides, 2 of 14 values given",
                                               "Simple: slide 1/2 one.jpg 80x60 fadein",
                                               "Simple: slide 2/2 two.jpg 80x60 noeffect"}));
}

TEST_F(TemplatesPlay, GalleryShowsTheFirstAlbumsThumbnails)
{
    const std::string gallery =
        "<gallery><album name=\"A\"><slide type=\"img\" src=\"one.jpg\" tnsrc=\"tn_one.jpg\" effect=\"fadein\" "
        "duration=\"4\" effectspeed=\"3\"/><slide type=\"img\" src=\"two.jpg\" tnsrc=\"tn_two.jpg\" effect=\"fadein\" "
        "duration=\"4\" effectspeed=\"3\"/></album><album name=\"B\"/></gallery>";
    const std::string movieFile = dir_.File("gallery.swf");
    writeSlideshowMovie(movieFile, programDir + QStringLiteral("style/Gallery"),
                        slideshowVariables("<ParamsValue><Thumbnail.Size>60</Thumbnail.Size></ParamsValue>", gallery),
                        {"one.jpg", "two.jpg", "tn_one.jpg", "tn_two.jpg"});
    const std::vector<std::string> lines = play(movieFile, "0.5");
    if (skipped_)
        GTEST_SKIP() << "The player did not start";
    EXPECT_EQ(lines, (std::vector<std::string>{"Gallery: slideshow, 2 albums, 2 slides, 1 of 17 values given",
                                               "Gallery: album 1, 2 thumbnails on page 1/1"}));
}

// A three-frame movie as a publish run makes it with an internal preloader: the preloader copy over a
// rectangle in the first frame, the frame that removes both, and the content frame.
void writePreloadedMovie(const std::string& fileName, const QString& preloaderFile)
{
    auto values = std::make_unique<TFlashActionScript>();
    values->Push({std::string("ParamsValue")});
    values->Push({std::string("<ParamsValue><Bg.Color>0x00FF00</Bg.Color></ParamsValue>")});
    values->SetVariable();
    std::unique_ptr<TFlashMovie> copy = CopyTemplateMovie(preloaderFile, std::move(values));
    std::unique_ptr<TMemoryStream> stream = SaveMovieToMemory(*copy);

    TFlashMovie movie(0, 0, 400 * 20, 300 * 20, 24);
    movie.SetVersion(8);
    movie.SetSystemCoord(true);
    TFlashShape* background = movie.AddRectangle(0, 0, 400, 300);
    background->AddSolidFill(MakeRGBA(0, 0, 0, 255));
    movie.PlaceObject(background, 1);
    TFlashExternalMovie* preloader = movie.AddExternalMovieFromStream(*stream, emSprite, true);
    movie.PlaceObject(preloader->Sprite(), 2);
    movie.ShowFrame();
    movie.RemoveObject(1);
    movie.RemoveObject(2);
    movie.FrameActions().Push({std::string("frame 2")});
    movie.FrameActions().Trace();
    movie.ShowFrame();
    movie.FrameActions().Push({std::string("content")});
    movie.FrameActions().Trace();
    movie.FrameActions().Stop();
    movie.ShowFrame();
    movie.MakeStream();
    movie.SaveToFile(fileName);
}

// Every preloader of the catalogue in both forms, played in one browser: the internal one lets the movie
// play on past the frame that removes it into the content frame; the external one, played without an
// address that names a movie, says it has none to load instead of loading anything.
TEST_F(TemplatesPlay, EveryPreloaderLetsTheMoviePlayOnAndItsExternalFormNeedsAMovie)
{
    const TCatalogue catalogue = LoadCatalogue(programDir, QLatin1String(kPreloaderFolder));
    ASSERT_FALSE(catalogue.empty());
    std::map<std::string, std::vector<std::string>> expected;  // movie file -> its trace lines
    std::string list;
    for (const TCatalogueEntry& entry : catalogue) {
        const std::string name = entry.Name.toStdString();
        const std::string internal = dir_.File(name + ".swf");
        writePreloadedMovie(internal, programDir + QStringLiteral("preloader/") + entry.Name);
        expected[internal] = {name + ": loaded", "frame 2", "content"};
        // A copy, since the player writes its output files beside the movie.
        const std::string external = dir_.File(name + "_Ext.swf");
        ASSERT_TRUE(QFile::copy(programDir + QStringLiteral("preloaderext/") + entry.Name + QStringLiteral("_Ext"),
                                QString::fromStdString(external)));
        expected[external] = {name + "_Ext: no movie to load"};
        // With its count of trace lines a movie stops as soon as it has traced them all.
        for (const std::string& file : {internal, external})
            list += file + "\t\t" + std::to_string(expected[file].size()) + '\n';
    }
    const std::string listFile = dir_.File("movies.txt");
    QFile listOut(QString::fromStdString(listFile));
    ASSERT_TRUE(listOut.open(QIODevice::WriteOnly));
    listOut.write(list.c_str());
    listOut.close();

    const std::string outFile = dir_.File("batch.stdout.txt");
    const std::string errFile = dir_.File("batch.stderr.txt");
    const int exitCode = testcommon::RunProgram((testcommon::PlayerHarnessFolder() / "play").string(),
                                                {"--batch", listFile, "--strict", "--seconds", "1"}, outFile, errFile);
    const testcommon::TPlayResult played{exitCode, testcommon::ReadFileText(outFile),
                                         testcommon::ReadFileText(errFile)};
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start";
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // One JSON object a line, one line a movie.
    std::set<std::string> reported;
    for (const std::string& line : traceLines(played.out)) {
        const QJsonObject result = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        const std::string file = result.value(u"file").toString().toStdString();
        SCOPED_TRACE(file);
        ASSERT_EQ(expected.count(file), 1u) << line;
        reported.insert(file);
        EXPECT_TRUE(result.value(u"ok").toBool()) << result.value(u"error").toString().toStdString();
        std::vector<std::string> traces;
        for (const QJsonValue& trace : result.value(u"traces").toArray())
            traces.push_back(trace.toString().toStdString());
        EXPECT_EQ(traces, expected[file]);
    }
    EXPECT_EQ(reported.size(), expected.size()) << "movies the player did not report on";
}

} // namespace
