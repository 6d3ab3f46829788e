/*
 * Finds the pixel size of a JPEG by walking its marker segments, from the FF D8 start bytes to the
 * first SOF0 or SOF1 frame header, whose height and width it returns. The file and memory
 * overloads wrap their input in a stream and share one walk through TByteSource, which reports
 * every short read as a failure.
 */
#include "movie/jpeg_info.h"

#include <vector>

namespace {

// Reads bytes one at a time from a stream; past the end every byte is reported as missing.
class TByteSource {
public:
    explicit TByteSource(TStream& stream) : stream_(stream) {}

    bool Next(std::uint8_t& b) { return stream_.Read(&b, 1) == 1; }
    // Big-endian, as JPEG stores lengths and sizes; false when either byte is missing.
    bool Word(std::uint16_t& w)
    {
        std::uint8_t hi = 0, lo = 0;
        if (!Next(hi) || !Next(lo))
            return false;
        w = static_cast<std::uint16_t>((hi << 8) | lo);
        return true;
    }
    bool Skip(std::size_t count)
    {
        // A skip past the end fails instead of seeking there, so a segment length that overruns
        // the data ends the walk.
        const std::size_t target = stream_.Position() + count;
        if (target > stream_.Size())
            return false;
        stream_.SetPosition(target);
        return true;
    }

private:
    TStream& stream_;
};

} // namespace

TJPEGSize ReadJPEGFrameSize(const std::string& fileName)
{
    TFileStream stream(fileName, TFileMode::Read);
    return ReadJPEGFrameSize(stream);
}

TJPEGSize ReadJPEGFrameSize(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    return ReadJPEGFrameSize(stream);
}

TJPEGSize ReadJPEGFrameSize(TStream& stream)
{
    TByteSource in(stream);
    std::uint8_t b0 = 0, b1 = 0;
    if (!in.Next(b0) || !in.Next(b1) || b0 != 0xFF || b1 != 0xD8)
        return {};
    std::uint8_t b = 0;
    // The walk stops at the first segment not followed by an FF byte, such as the coded data after
    // a scan header.
    while (in.Next(b) && b == 0xFF) {
        std::uint8_t marker = 0;
        if (!in.Next(marker))
            break;
        // Any number of FF bytes may pad before a marker.
        while (marker == 0xFF) {
            if (!in.Next(marker))
                return {};
        }
        if (marker == 0xC0 || marker == 0xC1) {
            std::uint16_t height = 0, width = 0;
            // Skips the 2-byte segment length and the 1-byte precision; height is stored before
            // width.
            if (!in.Skip(3) || !in.Word(height) || !in.Word(width))
                return {};
            return {width, height};
        }
        // These markers have no length field, so the next marker follows at once.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        std::uint16_t length = 0;
        // The length counts its own two bytes: a length of 16 skips the 14 bytes after it.
        if (!in.Word(length) || length < 2 || !in.Skip(length - 2u))
            break;
    }
    return {};
}
