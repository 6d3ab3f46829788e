/*
 * Reads ID3v1 and ID3v2 tags from a TStream and turns their texts into UTF-8. TID3v1::Read takes
 * fixed Latin-1 fields from the last 128 bytes. TID3v2::Read reads the header at position 0, loads
 * the body, undoes version-3 unsynchronisation, skips an extended header and passes the rest to
 * readFrames. readFrames walks 10-byte frame headers and decodes COMM and a few text frames
 * through decodeText, which picks a decoder by each frame's encoding byte. Both readers reset the
 * object first and leave the stream's position moved.
 */
#include "movie/id3.h"

#include <algorithm>
#include <vector>

namespace {

// Picks the byte count by code range; 0xE9 gives C3 A9.
void appendUTF8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string latin1ToUTF8(const std::uint8_t* p, std::size_t n)
{
    std::string out;
    // Each Latin-1 byte is its own code point; decoding stops at the first zero byte.
    for (std::size_t i = 0; i < n && p[i] != 0; ++i)
        appendUTF8(out, p[i]);
    return out;
}

std::string utf16ToUTF8(const std::uint8_t* p, std::size_t n, bool bigEndian)
{
    std::string out;
    // Reads two bytes per unit, so an odd trailing byte is ignored; a zero unit ends the text.
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        std::uint32_t unit = bigEndian ? (p[i] << 8) | p[i + 1] : p[i] | (p[i + 1] << 8);
        if (unit == 0)
            break;
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x1F600. An unpaired surrogate is encoded as it stands.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < n) {
            const std::uint32_t low = bigEndian ? (p[i + 2] << 8) | p[i + 3] : p[i + 2] | (p[i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUTF8(out, unit);
    }
    return out;
}

// A text in one of the four ID3v2 encodings, up to its terminator or the end of the data.
std::string decodeText(std::uint8_t encoding, const std::uint8_t* p, std::size_t n)
{
    // Encoding 1 follows a byte-order mark and is read as little-endian without one, 2 is
    // big-endian UTF-16, and 3 or any other value is copied byte for byte up to a zero.
    switch (encoding) {
    case 0: return latin1ToUTF8(p, n);
    case 1:
        if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
            return utf16ToUTF8(p + 2, n - 2, true);
        if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
            return utf16ToUTF8(p + 2, n - 2, false);
        return utf16ToUTF8(p, n, false);
    case 2: return utf16ToUTF8(p, n, true);
    default: {
        std::size_t len = 0;
        while (len < n && p[len] != 0)
            ++len;
        return std::string(reinterpret_cast<const char*>(p), len);
    }
    }
}

// Length of a terminated string in the given encoding, terminator included (or all n bytes).
std::size_t terminatedLength(std::uint8_t encoding, const std::uint8_t* p, std::size_t n)
{
    if (encoding == 1 || encoding == 2) {
        // UTF-16 terminators are two zero bytes on an even offset: 41 00 00 00 gives 4.
        for (std::size_t i = 0; i + 1 < n; i += 2)
            if (p[i] == 0 && p[i + 1] == 0)
                return i + 2;
        return n;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] == 0)
            return i + 1;
    return n;
}

std::string trimRight(std::string s)
{
    // Removes the blank and zero padding of fixed-width fields.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

} // namespace

std::uint32_t SynchsafeToInt(const std::uint8_t* b)
{
    // Only the low 7 bits of each byte count: 00 00 02 01 gives 2 × 128 + 1 = 257.
    return (static_cast<std::uint32_t>(b[0] & 0x7F) << 21) | (static_cast<std::uint32_t>(b[1] & 0x7F) << 14) |
           (static_cast<std::uint32_t>(b[2] & 0x7F) << 7) | static_cast<std::uint32_t>(b[3] & 0x7F);
}

bool TID3v1::Read(TStream& stream)
{
    *this = TID3v1{};
    const std::size_t size = stream.Size();
    if (size < kSize)
        return false;
    std::uint8_t tag[kSize];
    stream.SetPosition(size - kSize);
    if (stream.Read(tag, kSize) != kSize || tag[0] != 'T' || tag[1] != 'A' || tag[2] != 'G')
        return false;
    found_ = true;
    // Fixed layout after "TAG": title, artist and album of 30 bytes each, a 4-byte year, a 30-byte
    // comment and the genre byte at 127.
    Title = trimRight(latin1ToUTF8(tag + 3, 30));
    Artist = trimRight(latin1ToUTF8(tag + 33, 30));
    Album = trimRight(latin1ToUTF8(tag + 63, 30));
    Year = trimRight(latin1ToUTF8(tag + 93, 4));
    // ID3v1.1 keeps the track number in the last byte of a comment that ends with a zero.
    if (tag[125] == 0 && tag[126] != 0) {
        Comment = trimRight(latin1ToUTF8(tag + 97, 28));
        Track = tag[126];
    } else {
        Comment = trimRight(latin1ToUTF8(tag + 97, 30));
    }
    Genre = tag[127];
    return true;
}

bool TID3v2::Read(TStream& stream)
{
    *this = TID3v2{};
    const std::size_t fileSize = stream.Size();
    std::uint8_t header[kHeaderSize];
    stream.SetPosition(0);
    if (stream.Read(header, kHeaderSize) != kHeaderSize || header[0] != 'I' || header[1] != 'D' || header[2] != '3')
        return false;
    // Size bytes 00 00 02 01 give 257, so the tag spans 267 bytes with its header.
    const std::size_t total = kHeaderSize + SynchsafeToInt(header + 6);
    // size_ stays 0 here, so Found() is false.
    if (total > fileSize)
        return false;
    size_ = total;
    majorVersion_ = header[3];
    revision_ = header[4];
    flags_ = header[5];
    // Other versions still report their size, so Size() can skip them, but their frames are not
    // read.
    if (majorVersion_ != 3 && majorVersion_ != 4)
        return true;

    std::vector<std::uint8_t> body(total - kHeaderSize);
    // The body shrinks to what the stream actually returned.
    body.resize(stream.Read(body.data(), body.size()));
    // Only version 3 undoes it here, over the whole body at once; in version 4 the flag leaves the
    // body unchanged.
    if (majorVersion_ == 3 && (flags_ & 0x80)) {
        // Unsynchronisation: every FF 00 of the tag stands for FF.
        std::vector<std::uint8_t> plain;
        plain.reserve(body.size());
        for (std::size_t i = 0; i < body.size(); ++i) {
            plain.push_back(body[i]);
            // The zero after FF is skipped: FF 00 E0 becomes FF E0.
            if (body[i] == 0xFF && i + 1 < body.size() && body[i + 1] == 0)
                ++i;
        }
        body.swap(plain);
    }
    std::size_t start = 0;
    if ((flags_ & 0x40) && body.size() >= 4) {
        // In version 3 the 32-bit size leaves out its own 4 bytes, hence the + 4; the version-4
        // synchsafe size is used as is. Clamping keeps start inside the body.
        const std::size_t extended = majorVersion_ == 3
            ? 4 + ((std::size_t(body[0]) << 24) | (std::size_t(body[1]) << 16) | (std::size_t(body[2]) << 8) | body[3])
            : SynchsafeToInt(body.data());
        start = std::min(extended, body.size());
    }
    readFrames(body.data() + start, body.size() - start);
    return true;
}

void TID3v2::readFrames(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    // A zero byte where an ID would start is taken as padding and ends the walk, as does less than
    // a 10-byte header left.
    while (at + 10 <= size && data[at] != 0) {
        const std::string id(reinterpret_cast<const char*>(data + at), 4);
        const std::uint8_t* sizeBytes = data + at + 4;
        const std::size_t frameSize = majorVersion_ == 4
            ? SynchsafeToInt(sizeBytes)
            : (std::size_t(sizeBytes[0]) << 24) | (std::size_t(sizeBytes[1]) << 16) | (std::size_t(sizeBytes[2]) << 8) |
                  sizeBytes[3];
        at += 10;
        // The subtraction form cannot overflow; a frame longer than the remaining data ends the
        // walk.
        if (frameSize > size - at)
            break;
        const std::uint8_t* p = data + at;
        at += frameSize;
        // A frame with no bytes has no encoding byte and is skipped.
        if (frameSize < 1)
            continue;
        const std::uint8_t encoding = p[0];
        if (id == "COMM") {
            // encoding, language (3 bytes), short description, text
            if (frameSize < 4)
                continue;
            // The text starts after the encoding byte, the 3-byte language and the terminated
            // description.
            const std::size_t descLength = terminatedLength(encoding, p + 4, frameSize - 4);
            Comment = decodeText(encoding, p + 4 + descLength, frameSize - 4 - descLength);
            continue;
        }
        // Only text frames go on from here; a later frame of the same ID overwrites an earlier
        // one.
        if (id[0] != 'T')
            continue;
        // The first byte is the encoding; the rest is the text, decoded up to its terminator.
        const std::string text = decodeText(encoding, p + 1, frameSize - 1);
        if (id == "TIT2")
            Title = text;
        else if (id == "TPE1")
            Artist = text;
        else if (id == "TALB")
            Album = text;
        else if (id == "TYER" || id == "TDRC")
            Year = text;
        else if (id == "TCON")
            Genre = text;
        else if (id == "TRCK")
            Track = text;
    }
}
