// lumivale-cli publish: publishes a project file as the Publish button does, printing the progress lines
// and the files written.
#include "cli/commands.h"
#include "cli/project_loading.h"
#include "cli/show_serving.h"

#include "base/sinks.h"
#include "project/snapshot.h"
#include "publish/publish_context.h"
#include "publish/publish_run.h"

#include <QDir>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

// Set by Ctrl+C or SIGTERM while a run goes on: the run ends the converter, stops at its next step and
// leaves only complete files behind. A second signal ends the program at once.
std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int signalNumber)
{
    if (interrupted.exchange(true)) {
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
    }
}

// Catches SIGINT and SIGTERM for its lifetime, and puts the former handlers back.
class TInterruptCatcher {
public:
    TInterruptCatcher()
    {
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~TInterruptCatcher()
    {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    TInterruptCatcher(const TInterruptCatcher&) = delete;
    TInterruptCatcher& operator=(const TInterruptCatcher&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// Progress lines on stdout, one per change; the converter's percentage is left out.
class TPrintedProgress : public TProgressSink {
public:
    void Progress(const QString& text, int) override { print(text); }
    void Counter(const QString& text) override
    {
        if (!text.isEmpty())
            print(text);
    }

private:
    void print(const QString& text)
    {
        if (text == last_)
            return;
        last_ = text;
        std::printf("%s\n", qUtf8Printable(text));
        std::fflush(stdout);
    }
    QString last_;
};

// Errors after which the run goes on: printed at once, and they make the exit code a failure.
class TPrintedErrors : public TErrorSink {
public:
    void Error(const QString& text) override
    {
        std::fprintf(stderr, "lumivale-cli publish: %s\n", qUtf8Printable(text));
        ++count;
    }
    int count = 0;
};

int publishUsage()
{
    std::fputs("usage: lumivale-cli publish PROJECT.sgm [--out DIR] [--web-player on|off] [--open [--port N]]\n",
               stderr);
    return kExitUsage;
}

int runPublish(const QStringList& args)
{
    QString file;
    QString outputFolder;
    std::optional<bool> webPlayer;
    bool open = false;
    quint16 port = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--out")) {
            if (++i >= args.size())
                return publishUsage();
            outputFolder = QDir::current().absoluteFilePath(args.at(i));
        } else if (args.at(i) == QLatin1String("--web-player")) {
            if (++i >= args.size() || (args.at(i) != QLatin1String("on") && args.at(i) != QLatin1String("off")))
                return publishUsage();
            webPlayer = args.at(i) == QLatin1String("on");
        } else if (args.at(i) == QLatin1String("--open")) {
            open = true;
        } else if (args.at(i) == QLatin1String("--port")) {
            if (++i >= args.size())
                return publishUsage();
            port = ParsePortArgument(args.at(i), "publish");
            if (port == 0)
                return kExitUsage;
        } else if (file.isEmpty() && !args.at(i).startsWith(QLatin1String("--"))) {
            file = args.at(i);
        } else {
            return publishUsage();
        }
    }
    if (file.isEmpty())
        return publishUsage();

    const std::unique_ptr<TLoadedProject> loaded = LoadProjectForCommand(file, "publish");
    if (!loaded)
        return kExitFailed;
    if (!outputFolder.isEmpty())
        loaded->Project->publish.OutputFolder = outputFolder;
    if (webPlayer)
        loaded->Project->publish.WebPlayer = *webPlayer;

    TPrintedErrors errors;
    // A value of the file replaced on reading was reported with the others and counts as one of them, unless
    // the only such value, the output folder, is given here anyway.
    if (outputFolder.isEmpty())
        errors.count = loaded->Messages;
    TPrintedProgress progress;
    TResultItems result;
    try {
        const TProjectSnapshot snapshot = BuildProjectSnapshot(*loaded->Project);
        CheckProjectHasSlides(snapshot);
        TPublishContext context = DefaultPublishContext(errors, &progress);
        context.Cancel = &interrupted;
        {
            const TInterruptCatcher catcher;
            result = PublishMovie(snapshot, TPublishMode::Publish, context);
        }
        for (const QString& name : result.Files)
            std::printf("wrote %s%s\n", qUtf8Printable(result.OutputFolder), qUtf8Printable(name));
        for (const QString& name : result.SubfolderFiles)
            std::printf("wrote %s%s/%s\n", qUtf8Printable(result.OutputFolder), qUtf8Printable(result.Subfolder),
                        qUtf8Printable(name));
        if (!result.PlayerFiles.isEmpty())
            std::printf("wrote %s%s/ (the web player, %lld files)\n", qUtf8Printable(result.OutputFolder),
                        qUtf8Printable(result.PlayerFolder), static_cast<long long>(result.PlayerFiles.size()));
        if (!open)
            std::printf("upload the folder to a web server, or view it with: lumivale-cli serve %s\n",
                        qUtf8Printable(result.OutputFolder));
    } catch (const EPublishInterruptedError& error) {
        std::fprintf(stderr, "lumivale-cli publish: %s\n", error.what());
        return kExitInterrupted;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumivale-cli publish: %s\n", error.what());
        return kExitFailed;
    }
    if (errors.count > 0)
        std::fprintf(stderr, "lumivale-cli publish: published with %d error%s\n", errors.count,
                     errors.count == 1 ? "" : "s");
    if (open) {
        std::fflush(stdout);
        const int served = ServeShowFolder(result.OutputFolder, result.HtmlFile, port, true, "publish");
        if (served != kExitOk)
            return served;
    }
    return errors.count > 0 ? kExitFailed : kExitOk;
}

const TCliCommandRegistration publish{
    {"publish", "PROJECT.sgm [--out DIR] [--web-player on|off] [--open [--port N]]",
     "publish a project: the movie, its page and its media; --open then shows it in the browser", runPublish}};

} // namespace
