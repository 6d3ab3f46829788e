// libFuzzer target for the ActionScript lexer, #include step and parser: any input must parse or
// end in a EScriptError, and a parsed tree must be printable.
//
// Build and run (clang, from the repository root):
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
//       fuzz/ascript_fuzz.cpp src/ascript/*.cpp src/movie/action_script*.cpp src/swf/*.cpp -lz \
//       -o build-fuzz/ascript_fuzz
//   build-fuzz/ascript_fuzz -max_len=8192 -max_total_time=300 FUZZ_CORPUS_DIR SEED_DIR...

#include "ascript/ast_printer.h"
#include "ascript/parser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Every #include gets the input itself, a few times, so the include step is fuzzed too.
    int includes = 0;
    ascript::IncludeResolver resolver = [&](const std::string&,
                                            const std::string& name) -> std::optional<ascript::IncludedSource> {
        if (++includes > 8) return std::nullopt;
        return ascript::IncludedSource{name, text};
    };
    try {
        ascript::Program program = ascript::parseProgram("fuzz.as", text, resolver);
        std::string printed = ascript::printProgram(program);
        (void)printed;
    } catch (const ascript::EScriptError&) {
    }
    return 0;
}
