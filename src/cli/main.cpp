// lumivale-cli: publishing and SWF tools without the window. This file only dispatches to the commands
// registered in the other files of this folder.
#include "base/memory_return.h"
#include "cli/commands.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

// Lists the registered commands only when there are some. It goes to stderr when no command is
// given and to stdout for --help.
void printUsage(std::FILE* out)
{
    std::fprintf(out, "usage: lumivale-cli COMMAND [ARGUMENTS]\n"
                      "       lumivale-cli --version | --help\n");
    const std::vector<TCliCommand> commands = cliCommands();
    if (commands.empty())
        return;
    std::fprintf(out, "\ncommands:\n");
    for (const TCliCommand& command : commands) {
        std::fprintf(out, "  %s %s\n      %s\n", command.name, command.arguments, command.help);
    }
}

} // namespace

int main(int argc, char** argv)
{
    ReturnLargeBuffersToSystem();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumivale"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMIVALE_VERSION));

    QStringList args = QCoreApplication::arguments();
    // Drops the program path so that the command name comes first.
    args.removeFirst();
    if (args.isEmpty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    // The command name is taken out, so the matched command's run sees only its own arguments.
    const QString first = args.takeFirst();
    if (first == QLatin1String("--version")) {
        std::printf("lumivale-cli %s\n", LUMIVALE_VERSION);
        return kExitOk;
    }
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        printUsage(stdout);
        return kExitOk;
    }
    // The match is an exact name match, and the first registered command that matches wins. Its
    // return value becomes the process exit code.
    for (const TCliCommand& command : cliCommands()) {
        if (first == QLatin1String(command.name))
            return command.run(args);
    }
    std::fprintf(stderr, "lumivale-cli: unknown command \"%s\" (see lumivale-cli --help)\n", qUtf8Printable(first));
    return kExitUsage;
}
