// lumivale-cli publish interrupted during a real video conversion. On SIGINT (Ctrl+C, which reaches the
// converter too) and SIGTERM the program ends its converter and leaves only complete files: the video
// published before is still there, whole, and nothing half-written is left. Killed outright, its converter
// dies with it. Skipped without ffmpeg, the command-line program or the built templates.
#include "app_test_env.h"
#include "prepare_test_util.h"

#include "base/sinks.h"
#include "project/defaults.h"
#include "project/project.h"
#include "project/project_file_save.h"

#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDirIterator>


namespace {

using preparetest::qs;

const QString kProgramFolder = QStringLiteral(LUMIVALE_PROGRAM_DIR "/");

// The files of the folder and below, hidden ones too, one per line.
std::string filesIn(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << QDir(folder).relativeFilePath(it.filePath());
    }
    files.sort();
    return files.join('\n').toStdString();
}

struct TInterruptCase {
    const char* what;
    int signalNumber;
    bool wholeGroup;  // as Ctrl+C: the converter gets the signal too
};

class PublishInterrupt : public ::testing::TestWithParam<TInterruptCase> {};

TEST_P(PublishInterrupt, OnlyCompleteFilesStayAndNoConverterIsLeft)
{
    if (preparetest::Ffmpeg().empty())
        GTEST_SKIP() << "ffmpeg is not on PATH";
    if (!QFileInfo(kProgramFolder + "lumivale-cli").isExecutable())
        GTEST_SKIP() << "lumivale-cli is not built into " << kProgramFolder.toStdString();
    if (!QFileInfo(kProgramFolder + "style/Simple").isFile())
        GTEST_SKIP() << "the templates are not built into " << kProgramFolder.toStdString();

    testcommon::TScratchDir root;
    const QString in = qs(root.File("in")) + '/';
    const QString out = qs(root.File("out")) + '/';
    QDir().mkpath(in);
    // A minute of video: its conversion runs long enough to be interrupted.
    ASSERT_EQ(testcommon::RunProgram(preparetest::Ffmpeg(),
                                     {"-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-t", "60", "-c:v",
                                      "mpeg4", "-q:v", "8", (in + "clip.avi").toStdString()}),
              0);
    const ScopedEnv work("LUMIVALE_WORK_DIR", root.File("work").c_str());
    TProject project(qs(root.File("work")) + '/');
    project.appendSlide(0, NewSlide(in + "clip.avi", 400, 300));
    project.publish.OutputFolder = out;
    project.publish.WebPlayer = false;
    TCollectingSink errors;
    const QString projectFile = in + "show.sgm";
    ASSERT_TRUE(SaveProject(project, projectFile, false, kProgramFolder, errors)) << errors.errors.join('\n').toStdString();

    // The show published once, whole.
    ASSERT_EQ(testcommon::RunProgram((kProgramFolder + "lumivale-cli").toStdString(),
                                     {"publish", projectFile.toStdString()}),
              0);
    const std::string published = filesIn(out);
    const QByteArray video = preparetest::ReadAll(out + "images/clip.flv");
    ASSERT_FALSE(video.isEmpty());

    // Published again, and stopped while the video is being converted.
    const std::string printed = root.File("printed.txt");
    const pid_t pid = testcommon::StartProgram((kProgramFolder + "lumivale-cli").toStdString(),
                                               {"publish", projectFile.toStdString()}, printed, {}, true);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(testcommon::WaitFor([&] { return !testcommon::ProcessesMentioning((out + "images/.part-clip.flv").toStdString()).empty(); }))
        << "the conversion never started";
    const TInterruptCase& c = GetParam();
    kill(c.wholeGroup ? -pid : pid, c.signalNumber);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    if (c.signalNumber == SIGKILL) {
        EXPECT_TRUE(WIFSIGNALED(status));
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 130);
        // Nothing half-written: the files of the first run, each of them whole (old, or written anew).
        EXPECT_EQ(filesIn(out), published);
        for (const char* picture : {"images/pv_clip.jpg", "images/tn_clip.jpg"})
            EXPECT_NO_THROW(LoadPicture(out + picture)) << picture;
    }
    EXPECT_EQ(preparetest::ReadAll(out + "images/clip.flv"), video);
    EXPECT_TRUE(testcommon::WaitFor([&] { return testcommon::ProcessesMentioning(root.File("in")).empty(); }))
        << "a converter outlived the program";
}

INSTANTIATE_TEST_SUITE_P(Signals, PublishInterrupt,
                         ::testing::Values(TInterruptCase{"ctrl_c", SIGINT, true},
                                           TInterruptCase{"sigterm", SIGTERM, false},
                                           TInterruptCase{"sigkill", SIGKILL, false}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
