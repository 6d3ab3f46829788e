// Compiles every ActionScript source of the shared AVM1 corpus for the version of its movie, and
// checks that the result needs no action newer than that version.

#include "ascript/codegen.h"
#include "ascript/parser.h"
#include "movie/action_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace fs = std::filesystem;
using namespace ascript;

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(CodegenCorpus, SelfContainedScriptsCompileForTheirMovieVersion)
{
    fs::path corpus = fs::path(LUMIVALE_CORPUS_DIR) / "avm1";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    int total = 0;
    int compiled = 0;
    std::vector<std::string> unsupported;
    std::vector<std::string> failures;
    // Each subfolder that holds both test.as and test.swf is one case; other entries are passed
    // over.
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        const fs::path script = entry.path() / "test.as";
        const fs::path movie = entry.path() / "test.swf";
        if (!fs::is_regular_file(script) || !fs::is_regular_file(movie))
            continue;
        const std::string header = readFile(movie).substr(0, 4);
        CodegenOptions options;
        // The fourth header byte is the SWF version, so a header ending in 0x06 compiles for
        // version 6. A movie shorter than four bytes compiles for 8.
        options.swfVersion = header.size() == 4 ? static_cast<unsigned char>(header[3]) : 8;
        ++total;
        try {
            auto out = compileScript(script.generic_string(), readFile(script), fileIncludeResolver(), options);
            ++compiled;
            // A movie of version 4 or lower is checked against 5, so scripts for such movies may
            // still need version 5 actions.
            EXPECT_LE(out->MinVersion(), std::max(options.swfVersion, 5)) << script;
        } catch (const EScriptError& error) {
            const std::string& message = error.message();
            // Unsupported constructs and missing include files are listed but do not fail the
            // test. Any other EScriptError goes to failures and fails it.
            const bool known = message.find("not supported") != std::string::npos ||
                               message.rfind("cannot open include file", 0) == 0;
            (known ? unsupported : failures).push_back(error.what());
        }
    }
    std::cout << "[ corpus   ] " << compiled << " of " << total << " scripts compile; " << unsupported.size()
              << " use what is not supported, " << failures.size() << " fail\n";
    for (const std::string& line : unsupported) std::cout << "[ corpus   ] not supported: " << line << "\n";
    for (const std::string& line : failures) std::cout << "[ corpus   ] " << line << "\n";
    // Without this, a corpus folder with no usable case would pass with nothing checked.
    EXPECT_GT(total, 0);
    EXPECT_TRUE(failures.empty());
}
