// Finding a program on PATH and running it with an argument list, never through a shell; the running
// processes whose command lines mention a text.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testcommon {

// The full path of a program on PATH, or an empty string.
inline std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::string();
}

// Starts a program with an argument list and no input; its standard and error outputs go to the given
// files (or to /dev/null). With ownGroup it leads a process group of its own, so a signal can reach it
// and its children as Ctrl+C would. Returns its process id, or -1 when it could not be started.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& stdoutFile = std::string(), const std::string& stderrFile = std::string(),
                          bool ownGroup = false)
{
    std::vector<std::string> all;
    all.push_back(program);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.empty() ? "/dev/null" : stdoutFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.empty() ? "/dev/null" : stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return rc == 0 ? pid : -1;
}

// Runs a program as StartProgram starts it and waits for it. Returns the exit code, or -1 when it could
// not be run or did not exit normally.
inline int RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdoutFile = std::string(), const std::string& stderrFile = std::string())
{
    const pid_t pid = StartProgram(program, args, stdoutFile, stderrFile);
    if (pid < 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The command lines (arguments joined by spaces) of the running processes that mention text.
inline std::vector<std::string> ProcessesMentioning(const std::string& text)
{
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::string line = bytes.str();
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    }
    return found;
}

// Waits, looking every 50 ms, until the condition holds or a minute has passed; gives whether it held.
template <class Condition>
bool WaitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace testcommon
