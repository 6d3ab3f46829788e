// The converter's command lines, where its program is found, running it, and reading its progress.
#include "app_test_env.h"
#include "prepare_test_util.h"

#include "project/option_tables.h"
#include "publish/converter.h"
#include "publish/converter_progress.h"
#include "publish/video_conversion.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace preparetest;

namespace {

// Copies one preset row's indices into an option with the given frame rate; row must be a valid
// index into FLVPresetTable.
TFLVOption preset(int row, int frameRate)
{
    TFLVOption option;
    option.Preset = row;
    option.FrameRate = frameRate;
    option.VideoBitrateIndex = FLVPresetTable[row].VideoBitrateIndex;
    option.SampleRateIndex = FLVPresetTable[row].SampleRateIndex;
    option.AudioBitrateIndex = FLVPresetTable[row].AudioBitrateIndex;
    option.ChannelsIndex = FLVPresetTable[row].ChannelsIndex;
    return option;
}

TEST(PrepareConverter, OptionText)
{
    struct Case {
        TFLVOption option;
        int width, height;
        const char* expected;
    };
    // The size option -s appears only when both width and height are positive; -1 or 0 in either
    // drops it. The text starts with a space so it can follow other text directly.
    const Case cases[] = {
        {preset(0, 25), 400, 300, " -ar 22050 -ab 24k -ac 1 -s 400x300 -b 400k -r 25"},
        {preset(0, 25), -1, -1, " -ar 22050 -ab 24k -ac 1 -b 400k -r 25"},
        {preset(0, 25), 400, 0, " -ar 22050 -ab 24k -ac 1 -b 400k -r 25"},
        {preset(1, 12), 376, 300, " -ar 22050 -ab 16k -ac 1 -s 376x300 -b 200k -r 12"},
        {preset(4, 30), 640, 480, " -ar 44100 -ab 128k -ac 2 -s 640x480 -b 1000k -r 30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildConverterOptions(c.option, c.width, c.height), QString::fromLatin1(c.expected));
        // The argument list holds the same tokens, one per element, with no leading space.
        EXPECT_EQ(ConverterOptionArguments(c.option, c.width, c.height).join(' '), QString::fromLatin1(c.expected).mid(1));
    }
}

TEST(PrepareConverter, CommandTextsQuotePathsAndArgumentsKeepThemWhole)
{
    // A path with spaces and double quotes, which would split or break if it passed through a
    // shell line.
    const QString source = QStringLiteral("/my clips/holiday \"best\".avi");
    const TConverterCommand frame = VideoFrameCommand(source, QStringLiteral("/out/pv_a.jpg"));
    // The text only wraps each path in quotes; it is the argument list that keeps the source path
    // as one element.
    EXPECT_EQ(frame.Text, QStringLiteral(" -y -i \"/my clips/holiday \"best\".avi\" -vframes 1 -f image2 \"/out/pv_a.jpg\""));
    EXPECT_EQ(frame.Arguments, (QStringList{"-y", "-i", source, "-vframes", "1", "-f", "image2", "/out/pv_a.jpg"}));

    const QStringList options = ConverterOptionArguments(preset(0, 25), 400, 300);
    const TConverterCommand flv = FLVCommand(source, options, QStringLiteral("/out/a b.flv"));
    // The double space comes from the option text's own leading space.
    EXPECT_EQ(flv.Text, QStringLiteral(" -y -i \"/my clips/holiday \"best\".avi\"  -ar 22050 -ab 24k -ac 1 -s 400x300 "
                                       "-b 400k -r 25 \"/out/a b.flv\""));
    EXPECT_EQ(flv.Arguments, (QStringList{"-y", "-i", source} + options + QStringList{"/out/a b.flv"}));
}

TEST(PrepareConverter, FrameSizeOfAConversion)
{
    struct Case {
        const char* what;
        bool notResize;
        int resizeMode;
        int scaleMode;
        bool haveFrame;
        TScaledSize expected;
    };
    // The frame is 720×576, and the fitted cases match a 400×300 movie. Fitting scales by min(400
    // / 720, 300 / 576), which gives 375×300, and the odd width becomes 376. Filling scales by 400
    // / 720, which gives 400×320. Fitting into the given 640×480 gives 600×480. Every case that
    // keeps the size returns -1,-1.
    const Case cases[] = {
        {"fit into the movie, odd width made even", false, 1, 1, true, {376, 300}},
        {"fill the movie", false, 1, 0, true, {400, 320}},
        {"fit the given size", false, 2, 1, true, {600, 480}},
        {"no scaling keeps the size", false, 1, 2, true, {-1, -1}},
        {"resize mode 0", false, 0, 1, true, {-1, -1}},
        {"hidden switch", true, 1, 1, true, {-1, -1}},
        {"no frame taken", false, 1, 1, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        TProjectSnapshot snapshot;
        snapshot.PublishOptions.NotResizeVideos = c.notResize;
        snapshot.PublishOptions.VideoResizeMode = c.resizeMode;
        snapshot.PublishOptions.VideoResizeWidth = 640;
        snapshot.PublishOptions.VideoResizeHeight = 480;
        TSlide slide;
        slide.ImageScaleEnabled = false;  // the mode counts whatever the switch says
        slide.ImageScaleMode = c.scaleMode;
        // Passing no frame stands for a video whose frame could not be read.
        const TPictureSize frame{720, 576};
        EXPECT_EQ(ConverterFrameSize(snapshot, slide, c.haveFrame ? &frame : nullptr), c.expected) << c.what;
    }
}

// One chunk of converter output fed to Read, with the percentage and total seconds expected right
// after it.
struct ProgressStep {
    const char* output;
    int percent;
    int totalSeconds;
};

TEST(PrepareConverter, ProgressFromConverterOutput)
{
    struct Case {
        const char* what;
        std::vector<ProgressStep> steps;
    };
    // The total is reported in whole seconds, so 65.40 gives 65. The percentage still divides by
    // the exact length, so 32.5 / 65.4 gives 49, and only 65.40 reaches 100. A length under one
    // second, or N/A, gives -1 and 0%. A time read before any duration is ignored, even within the
    // same read as the duration. Text split across reads is joined before parsing.
    const Case cases[] = {
        {"plain seconds",
         {{"  Duration: 00:01:05.40, start: 0.000000, bitrate: 1200 kb/s\n", 0, 65},
          {"frame=  800 fps=200 q=2.0 size=  1024kB time=32.50 bitrate= 258.1kbits/s\r", 49, 65}}},
        {"hours, minutes and seconds",
         {{"  Duration: 00:01:05.40, start: 0.000000\n", 0, 65},
          {"frame=  800 fps=200 size=  1024kB time=00:00:32.50 bitrate= 258.1kbits/s\r", 49, 65},
          {"frame= 1635 size=  2024kB time=00:01:05.40 bitrate=\r", 100, 65}}},
        {"hours count",
         {{"Duration: 01:00:00.00, start: 0.0\n", 0, 3600},
          {"time=00:30:00.00 bitrate\r", 50, 3600}}},
        {"shorter than a second never gets a length",
         {{"  Duration: 00:00:00.80, start: 0.000000\n", 0, -1}, {"time=00:00:00.40 bitrate=\r", 0, -1}}},
        {"no duration known",
         {{"  Duration: N/A, start: 0.000000\n", 0, -1}, {"time=00:00:12.00 bitrate=\r", 0, -1}}},
        {"time before the duration is only looked at later",
         {{"time=00:00:10.00 bitrate=\r", 0, -1},
          {"  Duration: 00:00:20.00, start: 0.0\ntime=00:00:10.00 bitrate=\r", 0, 20},
          {"time=00:00:10.00 bitrate=\r", 50, 20}}},
        {"newest time of a read counts",
         {{"Duration: 00:00:10.00, start: 0.0\n", 0, 10}, {"time=00:00:02.00 x\rtime=00:00:07.00 x\r", 70, 10}}},
        {"fields split between reads",
         {{"  Durat", 0, -1}, {"ion: 00:00:40.00, st", 0, -1}, {"art: 0.0\n", 0, 40},
          {"size= 10kB time=00:00:1", 0, 40}, {"0.00 bitrate=\r", 25, 40}}},
        {"a read without a time keeps the last percentage",
         {{"Duration: 00:00:10.00, start: 0.0\n", 0, 10}, {"time=5.00 \r", 50, 10}, {"[warning] something\n", 50, 10}}},
        {"unreadable and negative times count 0",
         {{"Duration: 00:00:10.00, start: 0.0\n", 0, 10}, {"time=N/A bitrate=\r", 0, 10},
          {"time=-577014:32:22.77 bitrate=\r", 0, 10}}},
    };
    for (const Case& c : cases) {
        TConverterProgress progress;
        for (const ProgressStep& step : c.steps) {
            // One progress object takes all steps of a case, so each result depends on everything
            // read before it.
            EXPECT_EQ(progress.Read(QByteArray(step.output)), step.percent) << c.what << ": " << step.output;
            EXPECT_EQ(progress.TotalSeconds(), step.totalSeconds) << c.what << ": " << step.output;
        }
    }
}

// An executable shell script standing in for the converter.
void writeScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    // In a void helper, ASSERT only returns from the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The interpreter line is prepended so the body runs under sh when the file is started as a
    // program.
    file.write("#!/bin/sh\n" + body);
    file.close();
    // Without an execute bit the script could not be started as the converter.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

TEST(PrepareConverter, ProgramFolderConverterComesBeforePath)
{
    TPrepareFixture fixture;
    const QString bundled = fixture.Program() + "engine/ffmpeg";
    const QString emptyDir = fixture.Program() + "nothing";
    QDir().mkpath(emptyDir);
    {
        // For this block PATH holds only an empty folder, so nothing on the system can be found;
        // the lookup after the block needs the real PATH back.
        ScopedEnv path("PATH", emptyDir.toUtf8());
        // With nothing bundled and nothing on PATH the lookup gives an empty string.
        EXPECT_EQ(FindConverter(fixture.Program()), QString());
        writeScript(bundled, "exit 0\n");
        // The file in the program folder's engine directory is found even though PATH is empty.
        EXPECT_EQ(FindConverter(fixture.Program()), bundled);
    }
    if (Ffmpeg().empty())
        GTEST_SKIP() << "ffmpeg is not on PATH";
    // With the bundled file gone the lookup falls back to the ffmpeg on PATH.
    QFile::remove(bundled);
    EXPECT_EQ(FindConverter(fixture.Program()), qs(Ffmpeg()));
}

TEST(PrepareConverter, RunPassesArgumentsWholeAndMergesBothOutputs)
{
    TPrepareFixture fixture;
    const QString script = fixture.Program() + "engine/ffmpeg";
    // The script prints each argument in brackets, one per line, then a line to stderr.
    writeScript(script, "for a in \"$@\"; do echo \"[$a]\"; done\necho 'to stderr' >&2\n");
    QByteArray output;
    // The text is left empty; only the argument list is run, and spaces, quotes, $HOME and ; come
    // back verbatim, so nothing is read by a shell.
    const TConverterCommand command{QString(), {"-i", "a b \"c\".avi", "$HOME", ";", "x"}};
    EXPECT_TRUE(RunConverter(script, command, fixture.errors, [&](const QByteArray& bytes) { output += bytes; }));
    EXPECT_EQ(output, QByteArray("[-i]\n[a b \"c\".avi]\n[$HOME]\n[;]\n[x]\nto stderr\n"));
    EXPECT_TRUE(fixture.errors.errors.isEmpty());
}

TEST(PrepareConverter, CancelStopsTheConverter)
{
    TPrepareFixture fixture;
    const QString script = fixture.Program() + "engine/ffmpeg";
    // exec turns the shell into sleep, so stopping the started process ends the sleep itself.
    writeScript(script, "echo started\nexec sleep 600\n");
    std::atomic<bool> cancel{false};
    QByteArray output;
    // The callback sets the flag on the first output, and the run then stops the 600-second sleep
    // and returns false instead of waiting.
    EXPECT_FALSE(RunConverter(script, TConverterCommand{}, fixture.errors, [&](const QByteArray& bytes) {
        output += bytes;
        cancel = true;
    }, &cancel));
    EXPECT_EQ(output, QByteArray("started\n"));
}

TEST(PrepareConverter, ConverterThatCannotStartIsReported)
{
    TPrepareFixture fixture;
    const QString script = fixture.Program() + "engine/ffmpeg";
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An interpreter that does not exist makes the start fail.
    file.write("#!/no/such/interpreter\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    EXPECT_FALSE(RunConverter(script, TConverterCommand{}, fixture.errors));
    ASSERT_EQ(fixture.errors.errors.size(), 1);
    EXPECT_TRUE(fixture.errors.errors[0].startsWith("Error: ")) << fixture.errors.errors[0].toStdString();
}

TEST(PrepareConverter, MissingConverterIsReportedAndNothingRuns)
{
    TPrepareFixture fixture;
    const QString emptyDir = fixture.Program() + "nothing";
    QDir().mkpath(emptyDir);
    ScopedEnv path("PATH", emptyDir.toUtf8());
    const QString video = fixture.Inputs() + "clip.avi";
    // The clip need not exist because nothing runs. Each failing call reports through
    // fixture.context, which is why fixture.errors ends with one message per call.
    EXPECT_FALSE(ExtractVideoFrame(video, fixture.Temp() + "pv_clip.jpg", fixture.context));
    EXPECT_FALSE(ConvertToFLV(video, fixture.Temp() + "clip.flv", fixture.snapshot, TSlide{}, fixture.context));
    const QString expected = QStringLiteral("Error: Ffmpeg converting engine isn't in the right directory.\r\n"
                                            "Please reinstall the software to fix this problem.");
    EXPECT_EQ(fixture.errors.errors, (QStringList{expected, expected}));
}

} // namespace
