// Running a piece of work in a child process whose address space is capped with setrlimit, so a test can
// show that reading some input needs no more than a stated amount of memory.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <string>

namespace testcommon {

// True when the program runs under AddressSanitizer, whose shadow memory does not fit under any cap.
constexpr bool kUnderAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// The address space the process uses now, in bytes (0 when /proc cannot tell).
inline std::size_t AddressSpaceInUse()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    unsigned long pages = 0;
    const int got = std::fscanf(file, "%lu", &pages);
    std::fclose(file);
    return got == 1 ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// How a capped run ended.
enum class TCappedOutcome { Done, OutOfMemory, Failed, Crashed };

inline std::string DescribeOutcome(TCappedOutcome outcome)
{
    switch (outcome) {
    case TCappedOutcome::Done: return "done";
    case TCappedOutcome::OutOfMemory: return "ran out of memory";
    case TCappedOutcome::Failed: return "failed (an exception or a false result)";
    case TCappedOutcome::Crashed: return "crashed";
    }
    return "?";
}

// Runs work in a forked child allowed extraBytes of address space beyond what this process uses now.
// work returns whether it got the expected result.
inline TCappedOutcome RunWithMemoryCap(std::size_t extraBytes, const std::function<bool()>& work)
{
    const std::size_t cap = AddressSpaceInUse() + extraBytes;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return TCappedOutcome::Crashed;
    if (pid == 0) {
        const rlimit limit{cap, cap};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(4);
        int code = 3;
        try {
            code = work() ? 0 : 3;
        } catch (const std::bad_alloc&) {
            code = 2;
        } catch (...) {
            code = 3;
        }
        _exit(code);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return TCappedOutcome::Crashed;
    switch (WEXITSTATUS(status)) {
    case 0: return TCappedOutcome::Done;
    case 2: return TCappedOutcome::OutOfMemory;
    case 3: return TCappedOutcome::Failed;
    default: return TCappedOutcome::Crashed;
    }
}

} // namespace testcommon
