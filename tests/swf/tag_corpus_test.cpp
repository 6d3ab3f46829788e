// Every display-list, sprite and control tag of real movies must decode and encode back to its own body.
// Two rewrites are accepted and counted apart, because the writers make them by design: a missing end flag
// or End record is added (DoAction, DoInitAction, DefineButton, DefineSprite), and MATRIX and CXFORM
// records are written with the smallest field widths and zero padding bits (some tools write wider fields,
// or an Nbits with no terms); such a rewrite must read back to itself.
#include "swf/sprite_tags.h"
#include "swf/tag_by_code.h"
#include "swf/tag_context.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;

// One movie as the walk needs it. The 8 header bytes are kept as stored, so byte 8 is the start of
// the frame RECT for both "FWS" and "CWS" files.
struct TMovie {
    std::uint8_t version = 0;
    Bytes data;  // the 8 plain header bytes and the inflated rest
};

// Nothing for files that are not "FWS" or "CWS" (the LZMA ones).
std::optional<TMovie> loadMovie(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Anything under 9 bytes is dropped, because walk reads data[8] for the frame RECT's bit
    // count.
    if (file.size() < 9)
        return std::nullopt;
    const std::string signature(file.begin(), file.begin() + 3);
    TMovie movie;
    movie.version = file[3];
    if (signature == "FWS") {
        movie.data = std::move(file);
        return movie;
    }
    if (signature != "CWS")
        return std::nullopt;
    // For "CWS", the first 8 bytes are copied as they are, and the inflated stream is appended
    // after them; the length stored in bytes 4 to 7 is not compared with the result.
    movie.data.assign(file.begin(), file.begin() + 8);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = file.data() + 8;
    z.avail_in = static_cast<uInt>(file.size() - 8);
    // Inflate fills this 64 KiB buffer on each pass, and only the filled part (its size minus
    // avail_out) is appended. The loop ends on the first return code other than Z_OK, whether that
    // is Z_STREAM_END or an error, and whatever was inflated by then is returned.
    std::uint8_t buffer[65536];
    int rc;
    do {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        movie.data.insert(movie.data.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (rc == Z_OK);
    inflateEnd(&z);
    return movie;
}

// Counts for one tag code. A tag that reads without throwing adds to decoded, then to at most one
// of identical, endAdded or recordsRewritten; otherwise it is listed in failures.
struct TTally {
    int decoded = 0;
    int identical = 0;
    int endAdded = 0;
    int recordsRewritten = 0;
};

// Codes whose bodies hold MATRIX or CXFORM records; only these may pass through the
// narrower-record rewrite.
bool carriesBitRecords(std::uint16_t code)
{
    return code == tagPlaceObject || code == tagPlaceObject2 || code == tagPlaceObject3 || code == tagDefineButton ||
           code == tagDefineButton2 || code == tagDefineButtonCxform || code == tagDefineSprite;
}

// Accumulates results over every movie handed to walk: walk cuts a movie into tag records, and
// check classifies each body. One instance therefore serves a whole file set.
class TCorpusWalk {
public:
    // A std::map keyed by tag code, so the per-code summary prints in ascending code order.
    std::map<std::uint16_t, TTally> byCode;
    int movies = 0;
    // Tags found inside decoded DefineSprite bodies; they are counted here but not checked one by
    // one.
    int innerTags = 0;
    std::vector<std::string> failures;
    // When set, every tag of this group is also read with each of its bytes inverted in turn.
    bool mutate = false;
    int mutationsRead = 0;
    int mutationsRejected = 0;

    void walk(const std::string& name, const TMovie& movie, bool parseActions)
    {
        ++movies;
        const Bytes& data = movie.data;
        // The top 5 bits of byte 8 give the RECT's Nbits. The header is 5 + 4·Nbits bits rounded
        // up to bytes, plus 4 bytes of frame rate and count. With Nbits 15 that is 65 bits, which
        // rounds to 9 bytes, so tags start at 8 + 9 + 4 = 21.
        const int nbits = data[8] >> 3;
        std::size_t offset = 8 + (5 + 4 * static_cast<std::size_t>(nbits) + 7) / 8 + 4;
        // One context per movie: the header's version, and parseActions to choose whether action
        // bytes are decoded or kept raw.
        TSWFReadContext context = ContextFor(movie.version, parseActions);
        while (offset + 2 <= data.size()) {
            const std::size_t at = offset;
            // The little-endian tag header holds the code in its upper 10 bits and the length in
            // its lower 6. For example, 0x0040 gives code 1 and length 0; a length of 63 means a
            // 32-bit length follows.
            const std::uint16_t head = static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
            offset += 2;
            const std::uint16_t code = head >> 6;
            std::size_t length = head & 63;
            if (length == 63) {
                // A header or body that runs past the data ends the walk without recording a
                // failure.
                if (offset + 4 > data.size())
                    break;
                // The top byte is widened to size_t before the 24-bit shift, so the shift is never
                // done in int.
                length = data[offset] | (data[offset + 1] << 8) | (data[offset + 2] << 16) |
                         (static_cast<std::size_t>(data[offset + 3]) << 24);
                offset += 4;
            }
            if (offset + length > data.size())
                break;
            const Bytes body(data.begin() + static_cast<std::ptrdiff_t>(offset),
                             data.begin() + static_cast<std::ptrdiff_t>(offset + length));
            offset += length;
            // The label names the file and the offset of the record header, so a failure message
            // points at the record.
            check(name + " @" + std::to_string(at), code, body, context);
        }
    }

private:
    // Codes that CreateDisplayListTag has no class for are skipped and leave no tally entry.
    void check(const std::string& where, std::uint16_t code, const Bytes& body, const TSWFReadContext& context)
    {
        std::unique_ptr<TSWFObject> tag = CreateDisplayListTag(code);
        if (!tag)
            return;
        // The entry exists from here on, so a code whose reads all fail still shows in the summary
        // with 0 decoded.
        auto& tally = byCode[code];
        try {
            ReadBodyInto(*tag, body, context);
        } catch (const std::exception& e) {
            failures.push_back(where + " code " + std::to_string(code) + ": " + e.what());
            return;
        }
        ++tally.decoded;
        // Damaged copies are made only from bodies that read intact.
        if (mutate)
            readMutations(where, code, body, context);
        if (auto* sprite = dynamic_cast<TSWFDefineSprite*>(tag.get()))
            innerTags += static_cast<int>(sprite->Tags().size());
        // The body is written back and tested in order: byte-identical, then end added, then
        // record widths rewritten. Anything else is logged with both hex dumps.
        const Bytes again = BodyOf(*tag);
        if (again == body) {
            ++tally.identical;
            return;
        }
        // withEnd is the body plus the end the writer adds: one zero byte, or for DefineSprite two
        // zero bytes, which form an End record header of code 0 and length 0.
        Bytes withEnd = body;
        withEnd.push_back(0);
        if (code == tagDefineSprite)
            withEnd.push_back(0);
        const bool endable = code == tagDoAction || code == tagDoInitAction || code == tagDefineButton ||
                             code == tagDefineSprite;
        if (endable && again == withEnd) {
            ++tally.endAdded;
            return;
        }
        // A rewrite passes only if it is no longer than withEnd, so it may also have gained an
        // end. It must also write back unchanged after being read again.
        if (carriesBitRecords(code) && again.size() <= withEnd.size() && rewritesToItself(code, again, context)) {
            ++tally.recordsRewritten;
            return;
        }
        failures.push_back(where + " code " + std::to_string(code) + ":\n  read  " + ToHex(body) + "\n  wrote " +
                           ToHex(again));
    }

    // Damaged bodies must be read or rejected with a format error; anything else (another exception, a
    // crash, a read outside the body under the sanitizer build) is a fault.
    void readMutations(const std::string& where, std::uint16_t code, const Bytes& body, const TSWFReadContext& context)
    {
        // At most the first 96 bytes are inverted, one per attempt, each time in a fresh copy read
        // by a fresh tag. Each tag that reads is also written back, so writing damaged values is
        // exercised too.
        for (std::size_t i = 0; i < body.size() && i < 96; ++i) {
            Bytes damaged = body;
            damaged[i] ^= 0xFF;
            std::unique_ptr<TSWFObject> tag = CreateDisplayListTag(code);
            try {
                ReadBodyInto(*tag, damaged, context);
                BodyOf(*tag);
                ++mutationsRead;
            } catch (const ESWFFormatError&) {
                ++mutationsRejected;
            } catch (const std::exception& e) {
                failures.push_back(where + " code " + std::to_string(code) + " byte " + std::to_string(i) +
                                   " inverted: " + e.what());
            }
        }
    }

    // Any exception while reading the rewritten body counts as not rewriting to itself.
    static bool rewritesToItself(std::uint16_t code, const Bytes& body, const TSWFReadContext& context)
    {
        std::unique_ptr<TSWFObject> tag = CreateDisplayListTag(code);
        try {
            ReadBodyInto(*tag, body, context);
        } catch (const std::exception&) {
            return false;
        }
        return BodyOf(*tag) == body;
    }
};

// Runs the file set twice, first with actions decoded and then raw, each with a new walk so the
// counts stay apart. Each failure is reported as its own non-fatal gtest failure.
void runOver(const std::vector<fs::path>& files, const char* label)
{
    for (bool parseActions : {true, false}) {
        TCorpusWalk walk;
        for (const auto& file : files)
            if (const auto movie = loadMovie(file))
                walk.walk(file.parent_path().filename().string() + "/" + file.filename().string(), *movie,
                          parseActions);
        TTally total;
        std::string perCode;
        for (const auto& [code, tally] : walk.byCode) {
            total.decoded += tally.decoded;
            total.identical += tally.identical;
            total.endAdded += tally.endAdded;
            total.recordsRewritten += tally.recordsRewritten;
            perCode += " " + std::to_string(code) + ":" + std::to_string(tally.decoded);
        }
        std::cout << "[ corpus   ] " << label << (parseActions ? ", actions decoded: " : ", actions raw: ")
                  << walk.movies << " movies, " << total.decoded << " tags of this group decoded (" << walk.innerTags
                  << " more inside sprites), " << total.identical << " written back identically, "
                  << total.endAdded << " with an end flag or End added, " << total.recordsRewritten
                  << " with MATRIX/CXFORM widths rewritten, " << walk.failures.size()
                  << " failed; decoded by code" << perCode << "\n";
        // A corpus directory that exists but yields no decoded tag fails here rather than passing
        // empty.
        EXPECT_GT(total.decoded, 0);
        for (const auto& failure : walk.failures)
            ADD_FAILURE() << failure;
    }
}

// Takes every .swf file directly under tags/, sorted because directory_iterator order is
// unspecified and the output and failures should come out in a fixed order.
TEST(TagsCorpus, EveryTagOfTheTagSamplesWritesBackItsOwnBody)
{
    const fs::path root = fs::path(LUMIVALE_CORPUS_DIR) / "tags";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "no SWF corpus at " << root;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().extension() == ".swf")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    runOver(files, "tags/*.swf");
}

// Takes each subdirectory of avm1/ that holds a test.swf; a failure label is the subdirectory name
// and the file name.
TEST(TagsCorpus, EveryTagOfTheScriptMoviesWritesBackItsOwnBody)
{
    const fs::path root = fs::path(LUMIVALE_CORPUS_DIR) / "avm1";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "no SWF corpus at " << root;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root))
        if (fs::exists(entry.path() / "test.swf"))
            files.push_back(entry.path() / "test.swf");
    std::sort(files.begin(), files.end());
    runOver(files, "avm1/*/test.swf");
}

// Runs one action-decoded pass with mutation on. Only failures whose text contains "inverted" are
// reported, since failures of intact tags belong to the tests above. At least one rejection is
// required, so the damage must actually reach the format checks.
TEST(TagsCorpus, DamagedTagsAreReadOrRejectedCleanly)
{
    const fs::path root = fs::path(LUMIVALE_CORPUS_DIR) / "tags";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "no SWF corpus at " << root;
    TCorpusWalk walk;
    walk.mutate = true;
    for (const auto& entry : fs::directory_iterator(root))
        if (const auto movie = loadMovie(entry.path()))
            walk.walk(entry.path().filename().string(), *movie, true);
    std::cout << "[ corpus   ] damaged tags: " << walk.mutationsRead << " read, " << walk.mutationsRejected
              << " rejected with a format error\n";
    EXPECT_GT(walk.mutationsRejected, 0);
    for (const auto& failure : walk.failures)
        if (failure.find("inverted") != std::string::npos)
            ADD_FAILURE() << failure;
}

} // namespace
