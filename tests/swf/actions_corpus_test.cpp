// Every action list of the DoAction and DoInitAction tags of real movies must read and write back to the
// same bytes.
#include "swf/action_list.h"

#include "swf_test_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The movie with its header's first 8 bytes and an inflated body; nothing for LZMA or non-SWF files.
std::optional<Bytes> loadMovie(const fs::path& path)
{
    // A file under 8 bytes cannot hold the signature, version and length fields and is skipped.
    std::ifstream in(path, std::ios::binary);
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 8)
        return std::nullopt;
    const std::string signature(file.begin(), file.begin() + 3);
    if (signature == "FWS")
        return file;
    if (signature != "CWS")
        return std::nullopt;
    // The 8 uncompressed header bytes are kept so that header offsets match in the inflated movie;
    // the zlib stream starts at byte 8.
    Bytes out(file.begin(), file.begin() + 8);
    z_stream z{};
    inflateInit(&z);
    z.next_in = file.data() + 8;
    z.avail_in = static_cast<uInt>(file.size() - 8);
    std::uint8_t buf[65536];
    int rc;
    // Inflates in 64 KiB pieces until inflate stops returning Z_OK, at stream end or on an error;
    // a damaged stream yields what was inflated so far.
    do {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
    } while (rc == Z_OK);
    inflateEnd(&z);
    return out;
}

struct TActionBody {
    std::string where;
    Bytes bytes;
};

// Walks tag records from offset to end, collecting DoAction and DoInitAction bodies, also inside sprites.
void collect(const Bytes& movie, std::size_t offset, std::size_t end, const std::string& name,
             std::vector<TActionBody>& out)
{
    while (offset + 2 <= end) {
        // A tag header is a 16-bit little-endian word, the upper 10 bits the code and the lower 6
        // the length, where 63 means a 32-bit length follows. A header or body running past end
        // stops the walk.
        const std::uint16_t head = static_cast<std::uint16_t>(movie[offset] | (movie[offset + 1] << 8));
        offset += 2;
        const std::uint16_t code = head >> 6;
        std::size_t length = head & 63;
        if (length == 63) {
            if (offset + 4 > end)
                return;
            length = movie[offset] | (movie[offset + 1] << 8) | (movie[offset + 2] << 16) |
                     (static_cast<std::size_t>(movie[offset + 3]) << 24);
            offset += 4;
        }
        if (offset + length > end)
            return;
        const auto body = movie.begin() + static_cast<std::ptrdiff_t>(offset);
        // Code 12 bodies are taken whole, code 59 bodies skip a 2-byte sprite id, and code 39
        // bodies are walked recursively from 4 bytes in, past the sprite id and frame count.
        if (code == 12)
            out.push_back({name + " @" + std::to_string(offset), Bytes(body, body + static_cast<std::ptrdiff_t>(length))});
        else if (code == 59 && length >= 2)
            out.push_back({name + " init @" + std::to_string(offset), Bytes(body + 2, body + static_cast<std::ptrdiff_t>(length))});
        else if (code == 39 && length >= 4)
            collect(movie, offset + 4, offset + length, name, out);
        offset += length;
        // Code 0 ends the tag list.
        if (code == 0)
            return;
    }
}

TEST(ActionsCorpus, EveryDoActionBodyWritesBackIdentically)
{
    const fs::path root = fs::path(LUMIVALE_CORPUS_DIR) / "avm1";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "no SWF corpus at " << root;
    std::vector<TActionBody> bodies;
    int movies = 0;
    for (const auto& entry : fs::directory_iterator(root)) {
        const auto movie = loadMovie(entry.path() / "test.swf");
        if (!movie || movie->size() < 9)
            continue;
        ++movies;
        const int nbits = (*movie)[8] >> 3;
        // The frame rectangle starts at byte 8 with a 5-bit field width and takes 5 + 4 × nbits
        // bits rounded up to bytes, followed by 4 bytes of frame rate and count; nbits 15 gives (5
        // + 60 + 7) / 8 = 9 bytes and tags from 8 + 9 + 4 = 21.
        const std::size_t bodyStart = 8 + (5 + 4 * static_cast<std::size_t>(nbits) + 7) / 8 + 4;
        collect(*movie, bodyStart, movie->size(), entry.path().filename().string(), bodies);
    }
    ASSERT_GT(bodies.size(), 0u);

    std::size_t identical = 0;
    std::size_t actions = 0;
    std::size_t raw = 0;
    std::size_t markers = 0;
    std::size_t misplaced = 0;
    for (const auto& body : bodies) {
        TMemoryStream stream(body.bytes);
        TBitsEngine be(stream);
        TSWFActionList list;
        bool endFlag = false;
        // An end flag read here is not written by WriteToStream, so a zero is appended before
        // comparing.
        ASSERT_NO_THROW(endFlag = list.ReadFromStream(be, stream.Size())) << body.where;
        Bytes out = WriteWith([&](TBitsEngine& w) { list.WriteToStream(w); });
        if (endFlag)
            out.push_back(0);
        for (const auto& a : list) {
            ++actions;
            raw += a->ActionCode == actByteCode;
            markers += a->ActionCode == actOffsetMarker;
            // Markers labelled with a leading "Error" stand for branch targets that fell inside a
            // record.
            for (int k = 0; k < a->MarkerCount(); ++k)
                if (const TSWFOffsetMarker* m = a->MarkerAt(k); m && m->Label.rfind("Error", 0) == 0)
                    ++misplaced;
        }
        if (out == body.bytes)
            ++identical;
        else
            ADD_FAILURE() << body.where << ": " << out.size() << " bytes written for " << body.bytes.size();
    }
    std::cout << "[ corpus   ] " << movies << " movies, " << bodies.size() << " action bodies, " << identical
              << " written back identically; " << actions << " actions of which " << markers << " markers and "
              << raw << " raw; " << misplaced << " branch targets off a record boundary\n";
}

} // namespace
