// Plays an internal preloader copy in Ruffle: the template's own first script already sees ParamsValue.
// Skipped when the player harness, its npm packages, node or Chromium are missing.
#include "publish/preloader_movie.h"
#include "publish/template_copy.h"

#include "styles/params_value.h"

#include "common/player.h"
#include "common/scratch_dir.h"
#include "publish_template_movies.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds the internal preloader copy from a template whose first frame traces ParamsValue. When
// played, it must print exactly the value text that was injected for the parameter set.
TEST(PublishPreloaderPlay, TemplateScriptTracesTheInjectedValues)
{
    if (const std::string missing = testcommon::PlayerMissing(); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    testcommon::TScratchDir dir;
    const QString program = QString::fromStdString(dir.File("program")) + u'/';
    QDir().mkpath(program + QStringLiteral("preloader"));
    std::vector<std::unique_ptr<TSWFDoAction>> frames;
    frames.push_back(TracingScript("values:", "ParamsValue", true));
    WriteTemplateMovie((program + QStringLiteral("preloader/Bar")).toStdString(), std::move(frames));

    // The label is not ASCII, which checks that the injected text keeps its characters all the way
    // through to the player's output.
    TParamsDefine set = PreloaderParams(QStringLiteral("0x00FF00"), QStringLiteral("Lädt…"));
    TMovieOptions options;
    options.PreloaderName = QStringLiteral("Bar");
    options.Preloader = &set;

    std::unique_ptr<TFlashMovie> copy = BuildPreloaderMovie(options, program);
    // The copy is saved to memory and then written to a file, because the player harness plays
    // files.
    std::unique_ptr<TMemoryStream> stream = SaveMovieToMemory(*copy);
    const std::string movieFile = dir.File("preloader.swf");
    {
        QFile file(QString::fromStdString(movieFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(stream->data()), static_cast<qint64>(stream->size()));
    }

    const testcommon::TPlayResult played = testcommon::Play(movieFile, {"--strict"});
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The trace is the label line followed by the value text, so the template sees the value in
    // its very first script.
    EXPECT_EQ(played.out, "values:\n" + ParamsValueText(set).toStdString() + "\n");
}

} // namespace
