// The internal preloader copy with its injected values script, and the external preloader beside the movie.
#include "publish/external_preloader.h"
#include "publish/html_code.h"
#include "publish/movie_reference.h"
#include "publish/preloader_movie.h"
#include "publish/template_copy.h"

#include "styles/params_value.h"
#include "swf/action_push.h"
#include "swf/swf_error.h"
#include "swf/swf_reader.h"

#include "common/scratch_dir.h"
#include "publish_template_movies.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Returns an empty array when the file cannot be opened. A missing file therefore compares equal
// to an empty one, so tests check existence separately.
QByteArray preloaderFileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first. If the file cannot be opened, the ASSERT ends only this helper
// and not the calling test, following gtest's rule for fatal failures in void helpers.
void writePreloaderFile(const QString& fileName, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A preloader set with a red colour and a label holding markup and a non-ASCII letter, so the
// value text has characters that need care when injected.
TParamsDefine preloaderSet()
{
    TParamsDefine set = PreloaderParams(QStringLiteral("0xFF0000"), QStringLiteral("<b>Lädt</b>"));
    set.Name = QStringLiteral("Bar");
    return set;
}

// Each test gets its own scratch folder, with "program" and "output" under it. SetUp creates only
// the output folder; tests create the program subfolders they need.
class PublishPreloader : public ::testing::Test {
protected:
    QString folder(const char* name) const { return QString::fromStdString(dir_.File(name)) + u'/'; }
    QString program() const { return folder("program"); }
    QString output() const { return folder("output"); }
    void SetUp() override { QDir().mkpath(output()); }

    // The returned options point at set_, so they are valid only while the fixture lives.
    TMovieOptions options(const char* preloaderName) const
    {
        TMovieOptions movie;
        movie.PreloaderName = QString::fromUtf8(preloaderName);
        movie.Preloader = &set_;
        return movie;
    }

    testcommon::TScratchDir dir_;
    TParamsDefine set_ = preloaderSet();
};

// True only when the pushed value holds a string equal to text. Numbers, booleans and constant
// references never match.
bool isString(const TSWFPushVariant& value, const std::string& text)
{
    const auto* held = std::get_if<std::string>(&value);
    return held && *held == text;
}

// "bg", "frame", "end", "inject" (the values script) or "script" (a template script) for each tag read.
std::vector<std::string> describeTags(TSWFStreamReader& reader, const std::string& valuesText)
{
    std::vector<std::string> kinds;
    for (const auto& info : reader.TagList()) {
        switch (info->TagID) {
        case tagSetBackgroundColor: kinds.push_back("bg"); break;
        case tagShowFrame: kinds.push_back("frame"); break;
        case tagEnd: kinds.push_back("end"); break;
        case tagDoAction: {
            const auto& actions = static_cast<const TSWFDoAction&>(*info->SWFObject()).Actions();
            const auto* push = actions.Count() == 2 ? dynamic_cast<const TSWFActionPush*>(actions[0]) : nullptr;
            const bool injected = push && push->ValueCount() == 2 &&
                                  isString(push->Value(0), "ParamsValue") && isString(push->Value(1), valuesText) &&
                                  actions[1]->ActionCode == actSetVariable;
            kinds.push_back(injected ? "inject" : "script");
            break;
        }
        default: kinds.push_back("tag " + std::to_string(info->TagID));
        }
    }
    return kinds;
}

TEST_F(PublishPreloader, ValuesScriptGoesJustBeforeTheFirstFrameScript)
{
    struct TCase {
        const char* label;
        std::vector<bool> scriptedFrames;
        std::vector<std::string> tags;
    };
    // The values script goes after the background tag and just before the first template script.
    // In the second case, two empty frames come before it; with no script at all, nothing is
    // injected.
    const TCase cases[] = {
        {"scripts in frames 1 and 2", {true, true},
         {"bg", "inject", "script", "frame", "script", "frame", "end"}},
        {"first script in frame 3", {false, false, true},
         {"bg", "frame", "frame", "inject", "script", "frame", "end"}},
        {"no script at all", {false, false}, {"bg", "frame", "frame", "end"}},
    };
    const std::string valuesText = ParamsValueText(set_).toStdString();
    QDir().mkpath(program() + QStringLiteral("preloader"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::unique_ptr<TSWFDoAction>> frames;
        for (const bool scripted : c.scriptedFrames)
            frames.push_back(scripted ? TracingScript("frame") : nullptr);
        WriteTemplateMovie((program() + QStringLiteral("preloader/Bar")).toStdString(), std::move(frames));

        std::unique_ptr<TFlashMovie> copy = BuildPreloaderMovie(options("Bar"), program());
        std::unique_ptr<TMemoryStream> stream = SaveMovieToMemory(*copy);
        // The saved stream must be rewound to the start, because the reader reads from the current
        // position.
        EXPECT_EQ(stream->Position(), 0u);

        TSWFStreamReader reader(*stream);
        ASSERT_TRUE(reader.Valid());
        reader.ReadBody(true, true);
        EXPECT_EQ(describeTags(reader, valuesText), c.tags);
        // The copy stays uncompressed ("FWS") and keeps the template's version, size and 12 frames
        // per second. Its frame count equals the template's, because the injection adds a script
        // but no frame.
        EXPECT_EQ(reader.Signature(), "FWS");
        EXPECT_EQ(reader.Version(), 8);
        EXPECT_EQ(reader.MovieRectTwips(), TemplateRectTwips());
        EXPECT_FLOAT_EQ(reader.FPS(), 12.0f);
        EXPECT_EQ(reader.FramesCount(), c.scriptedFrames.size());
    }
}

TEST_F(PublishPreloader, TemplateThatCannotBeReadIsAnError)
{
    // Missing, not a movie, and a name that tries to leave the preloader folder (it only finds the last part).
    writePreloaderFile(folder("program") + QStringLiteral("Outside"), QByteArray("FWS"));
    // This file exists but is not a movie, so reading it fails later than a missing file would,
    // with a different error.
    writePreloaderFile(program() + QStringLiteral("preloader/Text"), QByteArray("not a movie"));
    // A missing template throws EStreamError, and its message must name the path
    // "preloader/Missing" so the user can tell which file was looked for.
    try {
        BuildPreloaderMovie(options("Missing"), program());
        FAIL() << "a missing template was accepted";
    } catch (const EStreamError& error) {
        EXPECT_NE(std::string(error.what()).find("preloader/Missing"), std::string::npos) << error.what();
    }
    EXPECT_THROW(BuildPreloaderMovie(options("Text"), program()), ETemplateError);
    // "../Outside" is reduced to "Outside" and looked for inside the preloader folder. There it
    // does not exist, so the run fails even though program/Outside is present. ".." is reduced to
    // an empty name and fails too.
    EXPECT_THROW(BuildPreloaderMovie(options("../Outside"), program()), EStreamError);
    EXPECT_THROW(BuildPreloaderMovie(options(".."), program()), EStreamError);
}

TEST(PublishTemplateName, OnlyTheLastPartNamesAFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Bar", "Bar"}, {"../../etc/passwd", "passwd"}, {"..\\Bar", "Bar"}, {"..", ""}, {".", ""}, {"a/..", ""},
        {"", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(TemplateFileName(QString::fromLatin1(name)), QString::fromLatin1(expected)) << name;
}

TEST_F(PublishPreloader, ExternalPreloaderIsCopiedBesideTheMovieWithItsPage)
{
    struct TCase {
        const char* label;
        const char* preloaderName;
        bool copied;
    };
    // "../Bar" is reduced to "Bar", so the copy must come from preloaderext/Bar_Ext and not from
    // the Bar_Ext beside the program folder, which holds "outside". "Circle" has no source, so
    // nothing is copied.
    const TCase cases[] = {
        {"present", "Bar", true},
        {"missing source", "Circle", false},
        {"name leading outside", "../Bar", true},
    };
    const QByteArray external("FWS external preloader");
    writePreloaderFile(program() + QStringLiteral("preloaderext/Bar_Ext"), external);
    writePreloaderFile(program() + QStringLiteral("Bar_Ext"), QByteArray("outside"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        const QString copy = output() + QStringLiteral("preloader.swf");
        const QString page = output() + QStringLiteral("preloader.html");
        QFile::remove(copy);
        QFile::remove(page);
        // A longer older copy is written first, so a copy that did not truncate the file would
        // leave a tail behind and fail the byte comparison. When no copy is expected, the old file
        // is removed so the existence check shows that nothing was written.
        writePreloaderFile(copy, QByteArray("an older copy that is longer than the new one"));
        if (!c.copied)
            QFile::remove(copy);

        TProjectSnapshot snapshot;
        snapshot.MovieOptions = options(c.preloaderName);
        snapshot.PublishOptions.OutputFolder = output();
        // The page is written from this embedding code in every case, even when the preloader
        // movie itself could not be copied.
        const QString code = EmbeddingCode(snapshot, PreloaderMovieReference(snapshot));
        CopyExternalPreloader(snapshot, program(), code);

        EXPECT_EQ(QFile::exists(copy), c.copied);
        if (c.copied) {
            EXPECT_EQ(preloaderFileBytes(copy), external);
        }
        // The query string carries the movie file, the default black background and the colour
        // from the preloader set.
        EXPECT_TRUE(code.contains(QStringLiteral("\"preloader.swf?swffile=slide.swf&bgcolor=0x000000&color=0xFF0000&")));
        EXPECT_EQ(preloaderFileBytes(page), HtmlPageText(snapshot, code).toUtf8());
    }
}

} // namespace
