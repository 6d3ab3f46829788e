// Every bitmap, shape and morph-shape tag of the real movies in the corpus must decode and encode back to
// the same body bytes.
#include "swf/bitmap_tags.h"
#include "swf/morph_tags.h"
#include "swf/shape_tags.h"
#include "swf/swf_error.h"

#include "shape_test_describe.h"
#include "swf_test_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Maps a tag code to a fresh object of its class for the bitmap, shape and morph-shape codes.
// Every other code gives nullptr, which checkTag uses to skip the tag.
std::unique_ptr<TSWFObject> tagFor(std::uint16_t code)
{
    switch (code) {
    case tagDefineBits: return std::make_unique<TSWFDefineBits>();
    case tagJPEGTables: return std::make_unique<TSWFJPEGTables>();
    case tagDefineBitsJPEG2: return std::make_unique<TSWFDefineBitsJPEG2>();
    case tagDefineBitsJPEG3: return std::make_unique<TSWFDefineBitsJPEG3>();
    case tagDefineBitsLossless: return std::make_unique<TSWFDefineBitsLossless>();
    case tagDefineBitsLossless2: return std::make_unique<TSWFDefineBitsLossless2>();
    case tagDefineShape: return std::make_unique<TSWFDefineShape>();
    case tagDefineShape2: return std::make_unique<TSWFDefineShape2>();
    case tagDefineShape3: return std::make_unique<TSWFDefineShape3>();
    case tagDefineShape4: return std::make_unique<TSWFDefineShape4>();
    case tagDefineMorphShape: return std::make_unique<TSWFDefineMorphShape>();
    case tagDefineMorphShape2: return std::make_unique<TSWFDefineMorphShape2>();
    default: return nullptr;
    }
}

// Per-code tally of tags written back byte for byte, of tags written in another form but stable in
// content, and of failures with their descriptions.
struct Outcome {
    int same = 0;
    std::vector<std::string> reencoded;  // other bytes, same content
    std::vector<std::string> problems;
};

Bytes readFile(const fs::path& path)
{
    // A file that cannot be opened reads as no bytes, which movieBody then treats as unreadable.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The movie after the 8-byte file header, inflated for "CWS"; empty for a signature we do not read.
Bytes movieBody(const Bytes& file)
{
    if (file.size() < 8)
        return {};
    const std::string signature(file.begin(), file.begin() + 3);
    if (signature == "FWS")
        return Bytes(file.begin() + 8, file.end());
    if (signature != "CWS")
        return {};
    // The little-endian length in the header counts the whole uncompressed file, header included,
    // so the inflated body is length - 8. For example, 1000 gives a 992-byte buffer. The top byte
    // is widened before the 24-bit shift so the shift does not overflow int.
    const std::uint32_t length = file[4] | file[5] << 8 | file[6] << 16 | static_cast<std::uint32_t>(file[7]) << 24;
    Bytes out(length > 8 ? length - 8 : 0);
    uLongf outSize = static_cast<uLongf>(out.size());
    const int rc = uncompress(out.data(), &outSize, file.data() + 8, static_cast<uLong>(file.size() - 8));
    // Z_BUF_ERROR is accepted along with Z_OK, so a stream that ends early or runs longer than the
    // header states still yields what was inflated; the resize then cuts the buffer to outSize.
    if (rc != Z_OK && rc != Z_BUF_ERROR)
        return {};
    out.resize(outSize);
    return out;
}

std::unique_ptr<TSWFObject> decode(std::uint16_t code, const Bytes& body)
{
    // Only reached for codes that tagFor knows, because checkTag returns first otherwise. BodySize
    // is set before reading because the tag reads its body within that size.
    std::unique_ptr<TSWFObject> tag = tagFor(code);
    TMemoryStream in(body);
    TBitsEngine reader(in);
    tag->BodySize = static_cast<std::uint32_t>(body.size());
    tag->ReadFromStream(reader);
    return tag;
}

Bytes encode(TSWFObject& tag)
{
    return WriteWith([&](TBitsEngine& be) { tag.WriteTagBody(be); });
}

// A tag passes when it is written back byte for byte. Where a file encodes something in a form the writer
// does not choose (a wider field than needed, index widths or flags that disagree with the styles), the
// written bytes must still decode to the same content and be written again unchanged.
void checkTag(std::uint16_t code, const Bytes& body, const std::string& where, std::map<int, Outcome>& outcomes)
{
    if (!tagFor(code))
        return;
    Outcome& outcome = outcomes[code];
    try {
        std::unique_ptr<TSWFObject> tag = decode(code, body);
        const std::string content = shape_test::Describe(*tag);
        const Bytes written = encode(*tag);
        // Identical bytes are the ordinary pass; they are only counted.
        if (written == body) {
            ++outcome.same;
            return;
        }
        // The body-side iterator of the first mismatch gives the offset. If one byte string is a
        // prefix of the other, the offset is the end of the shorter one.
        const auto diff = std::mismatch(written.begin(), written.end(), body.begin(), body.end());
        const std::string at = where + ": first difference at body byte " +
                               std::to_string(diff.second - body.begin()) + " (" + std::to_string(body.size()) +
                               " bytes read, " + std::to_string(written.size()) + " written)";
        // A different form still passes only if it decodes to the same described content and
        // writing that decoded object again repeats the same bytes. In other words, the writer's
        // form must be a fixed point.
        std::unique_ptr<TSWFObject> again = decode(code, written);
        if (shape_test::Describe(*again) != content)
            outcome.problems.push_back(at + ", and the content changed:\n  read  " + ToHex(body) + "\n  wrote " +
                                       ToHex(written));
        else if (encode(*again) != written)
            outcome.problems.push_back(at + ", and writing it again gives other bytes");
        else
            outcome.reencoded.push_back(at);
    } catch (const ESWFFormatError& e) {
        // Format errors are recorded instead of ending the run, so one bad tag does not hide the
        // rest. Exceptions of other types still escape and fail the test.
        outcome.problems.push_back(where + ": " + e.what());
    }
}

void walkTags(const Bytes& data, std::size_t pos, std::size_t end, const std::string& file, bool inSprite,
              std::map<int, Outcome>& outcomes)
{
    while (pos + 2 <= end) {
        // A record header is a little-endian word with the code in its top 10 bits and the length
        // in its low 6. The bytes 40 00 give code 1 and length 0, while a length of 63 means a
        // 32-bit length follows.
        const std::uint16_t head = static_cast<std::uint16_t>(data[pos] | data[pos + 1] << 8);
        pos += 2;
        const std::uint16_t code = head >> 6;
        std::size_t length = head & 63;
        if (length == 63) {
            if (pos + 4 > end)
                return;
            length = data[pos] | data[pos + 1] << 8 | data[pos + 2] << 16 | static_cast<std::size_t>(data[pos + 3]) << 24;
            pos += 4;
        }
        // A record claiming more bytes than remain ends the walk quietly, so nothing past the data
        // is read.
        if (length > end - pos)
            return;
        const std::string where = file + (inSprite ? " (sprite)" : "") + " tag " + std::to_string(code) + " at " +
                                  std::to_string(pos);
        checkTag(code, Bytes(data.begin() + static_cast<std::ptrdiff_t>(pos),
                             data.begin() + static_cast<std::ptrdiff_t>(pos + length)),
                 where, outcomes);
        // A sprite body starts with its 2-byte id and 2-byte frame count, hence the +4. Its tags
        // are walked once, but sprites nested inside sprites are not entered.
        if (code == tagDefineSprite && !inSprite && length >= 4)
            walkTags(data, pos + 4, pos + length, file, true, outcomes);
        pos += length;
        // An End tag closes the current list, whether that is the movie's or a sprite's, and
        // returns to the caller.
        if (code == tagEnd)
            return;
    }
}

// Collects the .swf files of the tags folder and each test.swf under the avm1 folders. Sorting
// keeps the order of the report the same from run to run.
std::vector<fs::path> corpusMovies(const fs::path& corpus)
{
    std::vector<fs::path> files;
    if (fs::is_directory(corpus / "tags"))
        for (const auto& entry : fs::directory_iterator(corpus / "tags"))
            if (entry.path().extension() == ".swf")
                files.push_back(entry.path());
    if (fs::is_directory(corpus / "avm1"))
        for (const auto& entry : fs::directory_iterator(corpus / "avm1"))
            if (fs::exists(entry.path() / "test.swf"))
                files.push_back(entry.path() / "test.swf");
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ShapeCorpus, EveryBitmapShapeAndMorphTagWritesBackItsOwnBytes)
{
    const fs::path corpus = LUMIVALE_CORPUS_DIR;
    // A missing corpus directory skips the test instead of failing it.
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "No corpus at " << corpus << "; the round trip of real movies is not checked";
    std::map<int, Outcome> outcomes;
    int movies = 0;
    int unread = 0;
    for (const fs::path& file : corpusMovies(corpus)) {
        const Bytes body = movieBody(readFile(file));
        if (body.empty()) {
            ++unread;  // LZMA ("ZWS") movies and damaged files
            continue;
        }
        ++movies;
        // The top 5 bits of the first byte give the field width of the frame RECT, which takes 5 +
        // 4 * width bits rounded up to whole bytes. A width of 15 needs 65 bits, so 9 bytes. The
        // extra 4 bytes skip the frame rate and frame count.
        const std::size_t rectBytes = (5 + 4 * static_cast<std::size_t>(body[0] >> 3) + 7) / 8;
        walkTags(body, rectBytes + 4, body.size(), fs::relative(file, corpus).string(), false, outcomes);
    }
    ASSERT_GT(movies, 0);

    int total = 0;
    std::string report;
    for (const auto& [code, outcome] : outcomes) {
        // Each code's count covers all three outcomes, and the report prints it as
        // code:identical/count.
        const std::size_t count = outcome.same + outcome.reencoded.size() + outcome.problems.size();
        total += static_cast<int>(count);
        report += " " + std::to_string(code) + ":" + std::to_string(outcome.same) + "/" + std::to_string(count);
    }
    std::cout << "[ corpus   ] " << movies << " movies (" << unread << " not readable here), " << total
              << " bitmap/shape/morph tags; identical bytes per code:" << report << "\n";
    for (const auto& [code, outcome] : outcomes) {
        for (const std::string& line : outcome.reencoded)
            std::cout << "[ corpus   ] same content, other bytes: " << line << "\n";
        for (const std::string& problem : outcome.problems)
            ADD_FAILURE() << problem;
    }
    EXPECT_GT(total, 0);
}

} // namespace
