// libFuzzer target for the ActionScript code generator: any input must compile or end in a
// EScriptError, for every SWF version, and the compiled actions must write out.
//
// Build and run (clang, from the repository root):
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/ascript_codegen_fuzz.cpp \
//       src/ascript/*.cpp src/movie/action_script*.cpp src/swf/*.cpp -lz -o build-fuzz/ascript_codegen_fuzz
//   build-fuzz/ascript_codegen_fuzz -max_len=4096 -max_total_time=300 FUZZ_CORPUS_DIR SEED_DIR...

#include "ascript/codegen.h"
#include "ascript/parser.h"
#include "movie/action_script.h"
#include "swf/bits_engine.h"
#include "swf/stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the version, so that every version's paths are reached.
    const int version = 5 + data[0] % 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const ascript::Program program = ascript::parseProgram("fuzz.as", text);
        ascript::CodegenOptions options;
        options.swfVersion = version;
        TFlashActionScript script;
        ascript::generateCode(program, script, options);
        TMemoryStream stream;
        TBitsEngine be(stream);
        script.WriteToStream(be);
    } catch (const ascript::EScriptError&) {
    } catch (const std::runtime_error&) {
        // Lists too large for a record (a push or a function body past 64 KiB) are refused by the writer.
    }
    return 0;
}
