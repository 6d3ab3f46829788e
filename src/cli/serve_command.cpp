// lumivale-cli serve: shows a published output folder to a browser, which will not play it from disk.
#include "cli/commands.h"
#include "cli/show_serving.h"

#include <cstdio>

namespace {

int serveUsage()
{
    std::fputs("usage: lumivale-cli serve DIR [--port N] [--open]\n", stderr);
    return kExitUsage;
}

// Options may come in any order. The first word not starting with "--" is the folder, and a second
// such word, or an unknown option, prints the usage.
int runServe(const QStringList& args)
{
    QString folder;
    quint16 port = 0;
    bool open = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--port")) {
            if (++i >= args.size())
                return serveUsage();
            port = ParsePortArgument(args.at(i), "serve");
            // ParsePortArgument has already printed its own message, so only the exit code is
            // returned. A port left at 0 asks for a free one.
            if (port == 0)
                return kExitUsage;
        } else if (args.at(i) == QLatin1String("--open")) {
            open = true;
        } else if (folder.isEmpty() && !args.at(i).startsWith(QLatin1String("--"))) {
            folder = args.at(i);
        } else {
            return serveUsage();
        }
    }
    if (folder.isEmpty())
        return serveUsage();
    // An empty page makes every .html file in the folder listed.
    return ServeShowFolder(folder, QString(), port, open, "serve");
}

const TCliCommandRegistration serve{{"serve", "DIR [--port N] [--open]",
                                     "show a published folder at http://127.0.0.1:PORT/ until interrupted", runServe}};

} // namespace
