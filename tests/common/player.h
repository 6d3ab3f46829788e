// Plays a SWF file in Ruffle through the harness tests/e2e/play and collects what it traced.
#pragma once

#include "common/bytes.h"
#include "common/process.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testcommon {

struct TPlayResult {
    int exitCode = -1;
    std::string out;  // the movie's trace lines
    std::string err;  // the harness's complaints
};

inline std::filesystem::path PlayerHarnessFolder()
{
    return std::filesystem::path(LUMIVALE_SOURCE_ROOT) / "tests" / "e2e";
}

// Why the player cannot run here, or an empty string when it can.
inline std::string PlayerMissing()
{
    namespace fs = std::filesystem;
    const fs::path e2e = PlayerHarnessFolder();
    if (!fs::exists(e2e / "play"))
        return "the player harness tests/e2e/play is missing";
    if (!fs::exists(e2e / "node_modules" / "@ruffle-rs" / "ruffle" / "ruffle.js") ||
        !fs::exists(e2e / "node_modules" / "playwright-core"))
        return "the npm packages of tests/e2e are not installed (run scripts/install-deps.sh)";
    if (FindProgram("node").empty())
        return "node is not on PATH";
    const char* chromium = std::getenv("LUMIVALE_CHROMIUM");
    if (!fs::exists(chromium ? chromium : "/usr/bin/chromium"))
        return "Chromium is not installed";
    return "";
}

// Plays the movie with the harness's options ("--strict", "--seconds", "1", ...). Both outputs are kept in
// files beside the movie.
inline TPlayResult Play(const std::string& movieFile, const std::vector<std::string>& options)
{
    std::vector<std::string> args{movieFile};
    args.insert(args.end(), options.begin(), options.end());
    const std::string outFile = movieFile + ".stdout.txt";
    const std::string errFile = movieFile + ".stderr.txt";
    TPlayResult result;
    result.exitCode = RunProgram((PlayerHarnessFolder() / "play").string(), args, outFile, errFile);
    result.out = ReadFileText(outFile);
    result.err = ReadFileText(errFile);
    return result;
}

// Exit 2 with a word about Chromium: the browser did not start, which says nothing about the movie.
inline bool PlayerDidNotStart(const TPlayResult& result)
{
    return result.exitCode == 2 && result.err.find("Chromium") != std::string::npos;
}

} // namespace testcommon
