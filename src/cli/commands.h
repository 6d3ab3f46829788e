// The subcommands of lumivale-cli. A subcommand lives in a file of its own and registers itself there:
//
//     namespace {
//     int runInspect(const QStringList& args) { ... }
//     const TCliCommandRegistration inspect{{"inspect", "FILE.swf", "list the tags, frames and ids", runInspect}};
//     }
//
// and nothing else changes: src/cli/*.cpp are all part of the program.
#pragma once

#include <QStringList>
#include <vector>

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// Ended by Ctrl+C or SIGTERM, as shells report a program ended by SIGINT.
inline constexpr int kExitInterrupted = 130;

struct TCliCommand {
    const char* name;
    const char* arguments; // how the arguments read in the usage text, e.g. "PROJECT.sgm [--out DIR]"
    const char* help;      // one line
    // Gets the arguments after the command name; prints its own output and errors, returns an exit code.
    int (*run)(const QStringList& args);
};

// Adds a command to the program's list while the program starts; the list is only read afterwards.
class TCliCommandRegistration {
public:
    explicit TCliCommandRegistration(const TCliCommand& command);
};

// Every registered command, sorted by name.
std::vector<TCliCommand> cliCommands();
