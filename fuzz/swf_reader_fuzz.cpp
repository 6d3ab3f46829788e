// libFuzzer target for the SWF reader: the input is a whole SWF file (plain or zlib-compressed). It is
// loaded, split and decoded with actions, renumbered, written back, read again, and imported as a sprite
// into a new movie that is written too. Build by hand from the repository root:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc \
//     fuzz/swf_reader_fuzz.cpp src/swf/*.cpp src/movie/*.cpp $(pkg-config --cflags --libs freetype2 fontconfig) \
//     -lz -o build-reader/swf_reader_fuzz
//
// and run it on the corpus, for example:
//   build-reader/swf_reader_fuzz -max_len=65536 -timeout=10 -rss_limit_mb=2048 -max_total_time=600 \
//     WORK_DIR fuzz/seeds/swf_reader ../shared/corpus/tags ../shared/corpus/avm1
// fuzz/seeds/swf_reader holds inputs found hard before (zeros_after_end.swf: 8 KB that inflate to 8 MB of
// padding after the End record). Inputs that crash it are kept as cases of tests/swf/reader_damaged_test.cpp.
#include "movie/external_movie.h"
#include "movie/flash_movie.h"
#include "swf/stream.h"
#include "swf/swf_reader.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    try {
        TMemoryStream stream(bytes);
        TSWFStreamReader reader(stream);
        reader.ReadBody(true, true);
        reader.RenumberCharacters(1000);
        reader.MakeStream();
        reader.ReadBody(true, false);
        reader.MakeStream();

        TMemoryStream again(bytes);
        TFlashMovie movie(0, 0, 550, 400, 12, true);
        movie.SetVersion(reader.Version());
        TFlashExternalMovie* external = movie.AddExternalMovieFromStream(again, emSprite, true);
        external->SeedFontPrefixes(1);
        movie.PlaceObject(external->Sprite(), 1);
        movie.ShowFrame(1);
        movie.MakeStream();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // Damaged input may be refused with an exception (an inflate error, a value a writer cannot
        // encode); it must never crash, hang or read out of bounds.
    }
    return 0;
}
