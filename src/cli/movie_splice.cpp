/*
 * Takes an SWF file apart and edits its main-timeline tag stream as raw bytes. SplitSWF checks the
 * signature, inflates a CWS body with zlib, and decodes the frame rectangle, the frame rate word
 * and the frame count. It leaves every byte after that header in parts.tags.
 * ReplaceFirstFrameScript and DropClassInitActions both walk such a tag stream through tagRecords
 * and return a new one, copying every tag they keep byte for byte, so their results can be
 * chained.
 */
#include "cli/movie_splice.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr std::uint16_t kTagEnd = 0;
constexpr std::uint16_t kTagShowFrame = 1;
constexpr std::uint16_t kTagDoAction = 12;
constexpr std::uint16_t kTagExportAssets = 56;
constexpr std::uint16_t kTagDoInitAction = 59;

// The tag records of a main timeline, each with its code and where its body lies.
struct TTagRecord {
    std::uint16_t code = 0;
    std::size_t start = 0;  // the header
    // First byte of the body, after the short or the long length field.
    std::size_t body = 0;
    // One past the last body byte, which is where the next record's header starts.
    std::size_t end = 0;
};

// Each header is a little-endian 16-bit word: the upper 10 bits are the code and the lower 6 the
// length, where 0x3F means a 32-bit length follows. For example, the bytes 3F 03 give 0x033F, code
// 12 (DoAction) with a long length. A truncated header or body ends the walk and returns the
// records read so far.
std::vector<TTagRecord> tagRecords(const std::vector<std::uint8_t>& tags)
{
    std::vector<TTagRecord> records;
    std::size_t pos = 0;
    while (pos + 2 <= tags.size()) {
        TTagRecord record;
        record.start = pos;
        const std::uint16_t header = static_cast<std::uint16_t>(tags[pos] | tags[pos + 1] << 8);
        pos += 2;
        record.code = header >> 6;
        std::size_t length = header & 0x3F;
        if (length == 0x3F) {
            if (pos + 4 > tags.size())
                break;
            // The fourth byte is widened before the 24-bit shift so that a value of 0x80 or more
            // is not shifted inside a signed int.
            length = tags[pos] | tags[pos + 1] << 8 | tags[pos + 2] << 16 | std::size_t(tags[pos + 3]) << 24;
            pos += 4;
        }
        // This compares against the bytes left instead of testing pos + length, which could wrap
        // for a huge length.
        if (length > tags.size() - pos)
            break;
        record.body = pos;
        record.end = pos += length;
        records.push_back(record);
        // The End record is kept in the list, and nothing after it is parsed.
        if (record.code == kTagEnd)
            break;
    }
    return records;
}

} // namespace

TSWFFileParts SplitSWF(const std::vector<std::uint8_t>& file, const std::string& name)
{
    // Only an 'F' (plain) or 'C' (zlib) first letter is accepted; any other first letter is
    // refused.
    if (file.size() < 8 || (file[0] != 'F' && file[0] != 'C') || file[1] != 'W' || file[2] != 'S')
        throw EMovieSpliceError("\"" + name + "\" is not an SWF file (or a compression it cannot read)");
    TSWFFileParts parts;
    parts.version = file[3];
    parts.compressed = file[0] == 'C';
    // The header's length counts the whole uncompressed file, including these 8 bytes, so the body
    // is length - 8.
    const std::uint32_t length = file[4] | file[5] << 8 | file[6] << 16 | std::uint32_t(file[7]) << 24;
    std::vector<std::uint8_t> rest;
    if (parts.compressed) {
        // The upper bound caps the buffer that is allocated from an untrusted header value.
        if (length < 8 || length > (1u << 30))
            throw EMovieSpliceError("\"" + name + "\" has an impossible file length");
        rest.resize(length - 8);
        uLongf size = static_cast<uLongf>(rest.size());
        const int rc = uncompress(rest.data(), &size, file.data() + 8, static_cast<uLong>(file.size() - 8));
        // With Z_BUF_ERROR, the bytes inflated so far are kept, and resize(size) trims the buffer
        // to what was actually written.
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw EMovieSpliceError("\"" + name + "\" has a damaged compressed body");
        rest.resize(size);
    } else {
        rest.assign(file.begin() + 8, file.end());
    }
    TMemoryStream stream(rest);
    TBitsEngine be(stream);
    const std::size_t nbits = rest.empty() ? 0 : rest[0] >> 3;
    // The rect takes 5 + 4*nbits bits, rounded up to whole bytes, and 4 bytes follow for the rate
    // and the count. For example, nbits 15 gives 65 bits, so 9 bytes, and 13 in all.
    const std::size_t headerBytes = (5 + 4 * nbits + 7) / 8 + 4;
    if (rest.size() < headerBytes)
        throw EMovieSpliceError("\"" + name + "\" is too short");
    // These are the 5 nbits bits already read from rest[0].
    be.GetBits(5);
    auto bits = [&](int n) {
        std::uint32_t v = be.GetBits(n);
        // This sign-extends an n-bit two's complement field. For example, with n = 4, 0b1110
        // becomes -2.
        if (n > 0 && (v >> (n - 1)) & 1)
            v |= ~((1u << n) - 1);
        return static_cast<std::int32_t>(v);
    };
    const int n = static_cast<int>(nbits);
    const std::int32_t xMin = bits(n), xMax = bits(n), yMin = bits(n), yMax = bits(n);
    parts.rect = TRect{xMin, yMin, xMax, yMax};
    const std::size_t rectBytes = headerBytes - 4;
    // The frame rate is kept as its raw 16-bit word, without conversion.
    parts.fpsWord = static_cast<std::uint16_t>(rest[rectBytes] | rest[rectBytes + 1] << 8);
    parts.frames = static_cast<std::uint16_t>(rest[rectBytes + 2] | rest[rectBytes + 3] << 8);
    parts.tags.assign(rest.begin() + static_cast<std::ptrdiff_t>(headerBytes), rest.end());
    return parts;
}

// A single pass: the first DoAction record found, in whichever frame it lies, is swapped for
// doActionTag. If there is none, the tag goes before the first ShowFrame or End. doActionTag must
// be a complete record, header included, because it is inserted as given.
std::vector<std::uint8_t> ReplaceFirstFrameScript(const std::vector<std::uint8_t>& tags,
                                                  const std::vector<std::uint8_t>& doActionTag,
                                                  const std::string& name)
{
    // Copies [0, from), then the new tag, then [to, end). With from == to this is a plain
    // insertion.
    const auto splice = [&](std::size_t from, std::size_t to) {
        std::vector<std::uint8_t> out(tags.begin(), tags.begin() + static_cast<std::ptrdiff_t>(from));
        out.insert(out.end(), doActionTag.begin(), doActionTag.end());
        out.insert(out.end(), tags.begin() + static_cast<std::ptrdiff_t>(to), tags.end());
        return out;
    };
    std::optional<std::size_t> firstFrameEnd;
    for (const TTagRecord& record : tagRecords(tags)) {
        if (record.code == kTagDoAction)
            return splice(record.start, record.end);
        if ((record.code == kTagShowFrame || record.code == kTagEnd) && !firstFrameEnd)
            firstFrameEnd = record.start;
    }
    // No ShowFrame or End was parsed, as with an empty or truncated stream.
    if (!firstFrameEnd)
        throw EMovieSpliceError("\"" + name + "\" has damaged tag records");
    return splice(*firstFrameEnd, *firstFrameEnd);
}


// Two passes. The first reads every ExportAssets body, a u16 count followed by pairs of a u16 id
// and a NUL-terminated name, and collects the ids exported under "__Packages." plus a listed
// class. The second drops each DoInitAction whose first two body bytes name one of those ids.
std::vector<std::uint8_t> DropClassInitActions(const std::vector<std::uint8_t>& tags,
                                               const std::set<std::string>& classes)
{
    const std::vector<TTagRecord> records = tagRecords(tags);
    std::set<std::uint16_t> classClips;
    for (const TTagRecord& r : records) {
        if (r.code != kTagExportAssets || r.end - r.body < 2)
            continue;
        std::size_t p = r.body + 2;
        // p + 2 < r.end stops at an entry too short to hold its id, whatever the stored count
        // says.
        for (int i = 0, count = tags[r.body] | tags[r.body + 1] << 8; i < count && p + 2 < r.end; ++i) {
            const std::uint16_t id = static_cast<std::uint16_t>(tags[p] | tags[p + 1] << 8);
            p += 2;
            // Without a terminator, the name runs to r.end, and p then lands past the end, which
            // ends the loop.
            const std::size_t nameEnd = std::find(tags.begin() + p, tags.begin() + r.end, 0) - tags.begin();
            const std::string name(tags.begin() + p, tags.begin() + nameEnd);
            const std::string prefix = "__Packages.";
            // rfind(prefix, 0) == 0 is a starts-with test. For example, "__Packages.foo.Bar" looks
            // up "foo.Bar".
            if (name.rfind(prefix, 0) == 0 && classes.count(name.substr(prefix.size())))
                classClips.insert(id);
            p = nameEnd + 1;
        }
    }
    std::vector<std::uint8_t> out;
    std::size_t copied = 0;
    for (const TTagRecord& r : records) {
        if (r.code != kTagDoInitAction || r.end - r.body < 2 ||
            !classClips.count(static_cast<std::uint16_t>(tags[r.body] | tags[r.body + 1] << 8)))
            continue;
        // Copies the bytes from the last kept point up to this record's header, then skips the
        // record.
        out.insert(out.end(), tags.begin() + copied, tags.begin() + r.start);
        copied = r.end;
    }
    // The tail after the last dropped record, End and anything after it included.
    out.insert(out.end(), tags.begin() + copied, tags.end());
    return out;
}

