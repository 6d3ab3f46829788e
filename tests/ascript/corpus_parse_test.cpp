// Parses every ActionScript source of the shared AVM1 corpus and reports which do not parse and why.

#include "ascript/parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace fs = std::filesystem;
using namespace ascript;

namespace {

std::string readCorpusScript(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A script that includes a file the corpus does not have is not self-contained and is only counted;
// every other script, AS2 class files included, must parse.
TEST(CorpusParse, EverySelfContainedScriptParses) {
    fs::path corpus = fs::path(LUMIVALE_CORPUS_DIR) / "avm1";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    int total = 0;
    int parsed = 0;
    std::vector<std::string> missingIncludes;
    std::vector<std::string> failures;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        fs::path script = entry.path() / "test.as";
        if (!fs::is_regular_file(script)) continue;
        ++total;
        try {
            parseProgram(script.generic_string(), readCorpusScript(script), fileIncludeResolver());
            ++parsed;
        } catch (const EScriptError& error) {
            bool missing = error.message().rfind("cannot open include file", 0) == 0;
            (missing ? missingIncludes : failures).push_back(error.what());
        }
    }
    std::cout << "[ corpus   ] " << parsed << " of " << total << " scripts parse; " << missingIncludes.size()
              << " include missing files, " << failures.size() << " fail\n";
    for (const std::string& line : missingIncludes) std::cout << "[ corpus   ] not self-contained: " << line << "\n";
    for (const std::string& line : failures) std::cout << "[ corpus   ] " << line << "\n";
    EXPECT_GT(total, 0);
    EXPECT_TRUE(failures.empty());
}
