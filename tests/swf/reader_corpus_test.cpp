// Every real movie of the corpus loads, splits into tags that all decode, and MakeStream gives back the
// very body it was read from, with actions decoded and with actions kept raw; saved, the whole movie is
// the original file (compressed movies compared inflated, as zlib levels differ between tools). Tags
// whose own writer encodes them differently (wider MATRIX fields, a missing end flag) are counted and
// listed: the reader writes those as read while they are unchanged, and the header's RECT likewise.
#include "swf/swf_reader.h"
#include "swf/tag_factory.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

std::string signatureOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[3] = {};
    in.read(head, 3);
    return std::string(head, 3);
}

std::vector<fs::path> corpusMovies()
{
    const fs::path root(LUMIVALE_CORPUS_DIR);
    std::vector<fs::path> files;
    if (fs::is_directory(root / "tags")) {
        for (const auto& entry : fs::directory_iterator(root / "tags"))
            if (entry.path().extension() == ".swf")
                files.push_back(entry.path());
    }
    if (fs::is_directory(root / "avm1")) {
        for (const auto& entry : fs::directory_iterator(root / "avm1"))
            if (fs::exists(entry.path() / "test.swf"))
                files.push_back(entry.path() / "test.swf");
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string shortName(const fs::path& file)
{
    return file.parent_path().filename().string() + "/" + file.filename().string();
}

// The record of a tag as its own writer makes it.
std::vector<std::uint8_t> writerRecord(TSWFObject& tag)
{
    TMemoryStream out;
    TBitsEngine be(out);
    tag.WriteToStream(be);
    be.FlushLastByte(true);
    return out.TakeBytes();
}

// The bytes of a file as a player reads them: "CWS" files with everything after the first 8 bytes
// inflated (and the signature's C kept, so that a compressed movie saved plain still differs).
std::vector<std::uint8_t> inflatedImage(const std::vector<std::uint8_t>& file)
{
    if (file.size() < 8 || file[0] != 'C')
        return file;
    std::vector<std::uint8_t> image(file.begin(), file.begin() + 8);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return file;
    z.next_in = const_cast<Bytef*>(file.data() + 8);
    z.avail_in = static_cast<uInt>(file.size() - 8);
    std::uint8_t chunk[64 * 1024];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        image.insert(image.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;  // a stream cut short: what inflated
    }
    inflateEnd(&z);
    return image;
}

std::vector<std::uint8_t> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TWalk {
    int movies = 0;
    int sameFiles = 0;  // saved byte for byte as the original (inflated for compressed movies)
    int tags = 0;
    int spriteTags = 0;
    int undecoded = 0;
    std::map<std::uint16_t, int> writtenAsRead;  // by code: writer output differs, record written as read
    std::vector<std::string> notes;
    std::map<std::string, std::vector<std::string>> byFile;  // tags written as read, per movie
};

void roundTrip(const fs::path& file, bool parseActions, TWalk& walk)
{
    const std::string name = shortName(file);
    TSWFStreamReader reader(file.string());
    if (!reader.Valid()) {
        // Only the LZMA-compressed movies ("ZWS") are not SWF to this reader.
        EXPECT_EQ(signatureOf(file), "ZWS") << name << " did not load";
        if (parseActions)
            walk.notes.push_back(name + ": signature " + signatureOf(file) + " (LZMA), not loaded");
        return;
    }
    ++walk.movies;
    const std::vector<std::uint8_t> original = reader.BodyStream().Bytes();
    reader.ReadBody(true, parseActions);
    ASSERT_FALSE(reader.TagList().empty()) << name;
    EXPECT_EQ(reader.TagList().back()->TagID, tagEnd) << name << ": the last tag is not End";

    for (const auto& info : reader.TagList()) {
        ++walk.tags;
        walk.spriteTags += static_cast<int>(info->SubTags.size());
        if (info->TagID == tagByteCode) {
            const auto* raw = dynamic_cast<const TSWFByteCodeTag*>(info->SWFObject());
            ++walk.undecoded;
            ADD_FAILURE() << name << ": tag " << (raw ? raw->RawTagID : 0) << " at " << info->Position
                          << " did not decode: " << (raw ? raw->Text : "");
            continue;
        }
        const auto record = writerRecord(*info->SWFObject());
        const std::uint8_t* read = original.data() + info->Position;
        const std::size_t readSize = info->HeaderLength() + info->BodySize;
        const bool same = record.size() == readSize && std::equal(record.begin(), record.end(), read);
        // A record that differs only in its header form (long header, short length) is not a writer matter.
        const bool sameBody = record.size() >= 2 && std::equal(read + info->HeaderLength(), read + readSize,
                                                               record.end() - info->BodySize, record.end()) &&
                              record.size() - info->BodySize <= 6;
        if (!same && !sameBody) {
            ++walk.writtenAsRead[info->TagID];
            if (parseActions)
                walk.byFile[name].push_back(TagClassName(info->TagID));
        }
    }

    reader.MakeStream();
    const auto& rebuilt = reader.BodyStream().Bytes();
    if (rebuilt != original) {
        std::size_t at = 0;
        while (at < std::min(rebuilt.size(), original.size()) && rebuilt[at] == original[at])
            ++at;
        ADD_FAILURE() << name << (parseActions ? " (actions decoded)" : " (actions raw)")
                      << ": the rebuilt body differs from offset " << at << " (read " << original.size()
                      << " bytes, wrote " << rebuilt.size() << ")";
    }

    TMemoryStream saved;
    reader.SaveToStream(saved);
    const auto before = inflatedImage(fileBytes(file));
    const auto after = inflatedImage(saved.Bytes());
    if (after == before) {
        ++walk.sameFiles;
    } else {
        std::size_t at = 0;
        while (at < std::min(before.size(), after.size()) && before[at] == after[at])
            ++at;
        ADD_FAILURE() << name << ": the saved movie differs from the original from offset " << at << " (file of "
                      << before.size() << " bytes, saved " << after.size() << ")";
    }
}

void runCorpus(bool parseActions)
{
    const auto files = corpusMovies();
    if (files.empty())
        GTEST_SKIP() << "no SWF corpus at " << LUMIVALE_CORPUS_DIR;
    TWalk walk;
    for (const auto& file : files)
        roundTrip(file, parseActions, walk);
    std::string byCode;
    int differing = 0;
    for (const auto& [code, count] : walk.writtenAsRead) {
        byCode += " " + std::to_string(code) + ":" + std::to_string(count);
        differing += count;
    }
    std::cout << "[ corpus   ] " << (parseActions ? "actions decoded: " : "actions raw: ") << walk.movies
              << " movies (" << walk.sameFiles << " saved as the original file), " << walk.tags << " tags (" << walk.spriteTags << " inside sprites), " << walk.undecoded
              << " not decoded, " << differing << " written as read because their writer encodes them otherwise;"
              << " by code" << byCode << "\n";
    for (const auto& [file, classes] : walk.byFile) {
        std::string list;
        for (const auto& name : classes)
            list += (list.empty() ? "" : ", ") + name;
        walk.notes.push_back(file + ": " + list);
    }
    for (const auto& note : walk.notes)
        std::cout << "[ corpus   ]   " << note << "\n";
    EXPECT_GT(walk.movies, 0);
}

TEST(ReaderCorpus, EveryMovieRebuildsItsOwnBodyWithActionsDecoded)
{
    runCorpus(true);
}

TEST(ReaderCorpus, EveryMovieRebuildsItsOwnBodyWithActionsRaw)
{
    runCorpus(false);
}

} // namespace
