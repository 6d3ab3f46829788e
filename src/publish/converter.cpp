/*
 * Finds the converter program, builds its command lines and runs it. Option values are looked up
 * by index in the option tables. Each command is built twice: as display Text with quoted paths,
 * and as an Arguments list in which each path is one element for QProcess. RunConverter starts the
 * process under a TProcessGuard. It then polls in kWaitStepMs steps, passing new output on and
 * checking for cancellation between steps, until the process ends.
 */
#include "publish/converter.h"

#include "base/sinks.h"
#include "project/option_tables.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <unistd.h>

#include <csignal>
#endif

namespace {

// The poll interval: output is passed on, and cancel is noticed, about this often while the
// converter runs.
constexpr int kWaitStepMs = 100;

template <typename Table>
QString tableValue(const Table& table, int index)
{
    // An index outside the table, for example -1 or table.size(), uses row 0 instead of reading
    // past the table.
    const std::size_t row = index >= 0 && static_cast<std::size_t>(index) < table.size() ? static_cast<std::size_t>(index) : 0;
    return QString::fromLatin1(table[row].Value);
}

QString quoted(const QString& path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

QString spaced(const QStringList& arguments)
{
    // Each argument gets a leading space, so {"-ar", "44100"} becomes " -ar 44100".
    QString text;
    for (const QString& argument : arguments)
        text += QLatin1Char(' ') + argument;
    return text;
}

// Kills a process still running when the caller leaves early, so no converter is left behind.
class TProcessGuard {
public:
    explicit TProcessGuard(QProcess& process) : process_(process) {}
    ~TProcessGuard()
    {
        // The destructor runs on every return from RunConverter, including cancellation and an
        // exception from onOutput. It kills the process, then waits with no limit so the process
        // has ended before the QProcess is destroyed.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(-1);
        }
    }
    TProcessGuard(const TProcessGuard&) = delete;
    TProcessGuard& operator=(const TProcessGuard&) = delete;

private:
    QProcess& process_;
};

} // namespace

QString FindConverter(const QString& programFolder)
{
#ifdef Q_OS_WIN
    const QString bundled = programFolder + QStringLiteral("engine/ffmpeg.exe");
#else
    const QString bundled = programFolder + QStringLiteral("engine/ffmpeg");
#endif
    const QFileInfo info(bundled);
    // With an empty programFolder the bundled path would be relative to the working directory, so
    // it is skipped and only PATH is searched.
    if (!programFolder.isEmpty() && info.isFile() && info.isExecutable())
        return bundled;
    // findExecutable returns an empty string when nothing is found on PATH, which is how callers
    // see that no converter exists.
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QStringList ConverterOptionArguments(const TFLVOption& options, int width, int height)
{
    QStringList arguments{QStringLiteral("-ar"), tableValue(SampleRateTable, options.SampleRateIndex),
                          QStringLiteral("-ab"), tableValue(AudioBitrateTable, options.AudioBitrateIndex),
                          QStringLiteral("-ac"), tableValue(ChannelsTable, options.ChannelsIndex)};
    // The frame size is added only when both sides are positive. For example, 640 x 0 leaves out
    // "-s" and keeps the source size.
    if (width > 0 && height > 0)
        arguments << QStringLiteral("-s") << QString::number(width) + QLatin1Char('x') + QString::number(height);
    // The frame rate is written as its number, not looked up in a table.
    arguments << QStringLiteral("-b") << tableValue(VideoBitrateTable, options.VideoBitrateIndex)
              << QStringLiteral("-r") << QString::number(options.FrameRate);
    return arguments;
}

QString BuildConverterOptions(const TFLVOption& options, int width, int height)
{
    return spaced(ConverterOptionArguments(options, width, height));
}

TConverterCommand VideoFrameCommand(const QString& source, const QString& destination)
{
    TConverterCommand command;
    // Text starts with a space so it can follow the program name when shown. The arguments mirror
    // it one option per element.
    command.Text = QStringLiteral(" -y -i ") + quoted(source) + QStringLiteral(" -vframes 1 -f image2 ") + quoted(destination);
    command.Arguments = {QStringLiteral("-y"), QStringLiteral("-i"), source, QStringLiteral("-vframes"),
                         QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("image2"), destination};
    return command;
}

TConverterCommand ResampleCommand(const QString& source, int rate, const QString& destination)
{
    // The destination's extension chooses the codec, without regard to case: "clip.WAV" gives
    // 16-bit PCM, and any other name gives MP3 at 128k.
    const bool wave = destination.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
    const QStringList codec = wave ? QStringList{QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")}
                                   : QStringList{QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                                                 QStringLiteral("-b:a"), QStringLiteral("128k")};
    const QStringList options = QStringList{QStringLiteral("-vn"), QStringLiteral("-ar"), QString::number(rate)} + codec;
    TConverterCommand command;
    command.Text = QStringLiteral(" -y -i ") + quoted(source) + spaced(options) + QLatin1Char(' ') + quoted(destination);
    command.Arguments = QStringList{QStringLiteral("-y"), QStringLiteral("-i"), source} + options;
    command.Arguments << destination;
    return command;
}

TConverterCommand FLVCommand(const QString& source, const QStringList& optionArguments, const QString& destination)
{
    TConverterCommand command;
    command.Text = QStringLiteral(" -y -i ") + quoted(source) + QLatin1Char(' ') + spaced(optionArguments) +
                   QLatin1Char(' ') + quoted(destination);
    command.Arguments = QStringList{QStringLiteral("-y"), QStringLiteral("-i"), source} + optionArguments;
    command.Arguments << destination;
    return command;
}

bool RunConverter(const QString& converter, const TConverterCommand& command, TErrorSink& errors,
                  const std::function<void(const QByteArray&)>& onOutput, const std::atomic<bool>* cancel,
                  int* exitCode)
{
    // Preset so every return path that does not reach a normal exit leaves -1.
    if (exitCode)
        *exitCode = -1;
    QProcess process;
#ifdef Q_OS_LINUX
    // Killed with this program too, also when it dies without a chance to end the converter itself. (The
    // signal comes when the starting thread ends; the run waits for the converter on that thread.) A
    // parent gone before the request was made is seen by the changed parent id.
    const pid_t parent = getpid();
    // This runs in the child after fork and before exec, so it holds only the prctl and getppid
    // calls and an _exit.
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If this program died before prctl took effect, the child has a new parent by now, and it
        // exits with 127 instead of running on.
        if (getppid() != parent)
            _exit(127);
    });
#endif
    process.setProgram(converter);
    process.setArguments(command.Arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The converter watches its input for a quit key; it gets nothing to read.
    process.setStandardInputFile(QProcess::nullDevice());
    // The guard is created before start, so every return below ends a process that is still
    // running.
    TProcessGuard guard(process);

    process.start();
    // Waits with no time limit. On failure the process error string is reported, and the guard has
    // nothing to kill.
    if (!process.waitForStarted(-1)) {
        errors.Error(QStringLiteral("Error: ") + process.errorString());
        return false;
    }
    for (;;) {
        // waitForFinished returns false for a process that has already finished, so the state
        // check catches an exit that happened between two steps.
        const bool finished = process.waitForFinished(kWaitStepMs) || process.state() == QProcess::NotRunning;
        // Reading after the wait means output written just before the exit is still passed on
        // before the function returns.
        const QByteArray output = process.readAll();
        if (!output.isEmpty() && onOutput)
            onOutput(output);
        if (finished) {
            // A crashed process keeps the -1 set at the start, because its exit code means
            // nothing.
            if (exitCode && process.exitStatus() == QProcess::NormalExit)
                *exitCode = process.exitCode();
            return true;
        }
        // Cancellation is checked only after that step's output has been passed on. Returning
        // false lets the guard kill the converter.
        if (cancel && cancel->load())
            return false;
    }
}
