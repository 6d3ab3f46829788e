/*
 * Runs the loopback HTTP server over a folder for serve and publish --open, and reads their --port
 * value. ServeShowFolder checks the folder, binds the port and serves the folder at the root, with
 * one log line per request on stdout. It prints the page addresses, may open the first page in a
 * browser, and then blocks in the Qt event loop, returning its exit code.
 */
#include "cli/show_serving.h"

#include "cli/commands.h"
#include "serve/loopback_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

// $BROWSER is run as a single program with the address as its only argument. If it fails to start,
// a hint is printed and serving goes on.
void openInBrowser(const QString& address)
{
    const QString browser = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BROWSER"));
    const QString program = browser.isEmpty() ? QStringLiteral("xdg-open") : browser;
    if (!QProcess::startDetached(program, {address}))
        std::printf("could not start %s: open the address above in a browser\n", qUtf8Printable(program));
}

} // namespace

quint16 ParsePortArgument(const QString& text, const char* command)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // Zero doubles as the failure value, so it is refused here. For example, "8080" gives 8080,
    // while "0", "70000" or "abc" print the message and give 0.
    if (!ok || port == 0 || port > 65535) {
        std::fprintf(stderr, "lumivale-cli %s: --port takes a number from 1 to 65535, not \"%s\"\n", command,
                     qUtf8Printable(text));
        return 0;
    }
    return static_cast<quint16>(port);
}

int ServeShowFolder(const QString& folder, const QString& page, quint16 port, bool open, const char* command)
{
    const QFileInfo info(folder);
    // Also false for a path that does not exist.
    if (!info.isDir()) {
        std::fprintf(stderr, "lumivale-cli %s: %s is not a folder\n", command, qUtf8Printable(folder));
        return kExitFailed;
    }
    TLoopbackServer server;
    QString error;
    if (!server.listen(port, &error)) {
        std::fprintf(stderr, "lumivale-cli %s: %s\n", command, qUtf8Printable(error));
        return kExitFailed;
    }
    server.serveFolder("/", info.absoluteFilePath());
    server.setRequestLog([](const TServedRequest& request) {
        std::printf("%s %s %d\n", request.Method.constData(), request.Path.constData(), request.Status);
        // Flushed after each line so the log shows at once when stdout is a pipe.
        std::fflush(stdout);
    });

    // Listed by name, and the first one is the page that gets opened.
    const QStringList pages = page.isEmpty()
                                  ? QDir(info.absoluteFilePath()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)
                                  : QStringList{page};
    std::printf("serving %s at %s/\n", qUtf8Printable(QDir::toNativeSeparators(info.absoluteFilePath())),
                qUtf8Printable(server.origin()));
    for (const QString& name : pages)
        std::printf("page %s\n", qUtf8Printable(server.addressOf("/", name)));
    std::printf("press Ctrl+C to stop\n");
    std::fflush(stdout);
    // With no .html pages, nothing is opened, but the folder is still served.
    if (open && !pages.isEmpty())
        openInBrowser(server.addressOf("/", pages.first()));
    // Blocks until the event loop quits, and its code becomes the command's exit code.
    return QCoreApplication::exec();
}
