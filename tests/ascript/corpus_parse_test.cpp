// Parses every ActionScript source of the shared AVM1 corpus and reports which do not parse.

#include "ascript/parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace fs = std::filesystem;
using namespace ascript;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(CorpusParse, EveryCorpusScriptParses) {
    fs::path corpus = fs::path(LUMIVALE_CORPUS_DIR) / "avm1";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    int total = 0;
    std::vector<std::string> failures;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        fs::path script = entry.path() / "test.as";
        if (!fs::is_regular_file(script)) continue;
        ++total;
        std::string name = entry.path().filename().string() + "/test.as";
        try {
            parseProgram(name, readFile(script), fileIncludeResolver());
        } catch (const ScriptError& error) {
            failures.push_back(error.what());
        }
    }
    std::cout << "[ corpus   ] " << total - static_cast<int>(failures.size()) << " of " << total
              << " scripts parse\n";
    for (const std::string& failure : failures) std::cout << "[ corpus   ] " << failure << "\n";
    EXPECT_TRUE(failures.empty());
}
