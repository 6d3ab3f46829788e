/*
 * Locates the frames of MPEG audio and derives format, length and bit rate from them. Read empties
 * the object, reads both ID3 tags, then search looks for two consecutive valid headers, first
 * right after the ID3v2 tag and then further in, and decodes the first. readVBRHeader and
 * buildFrameList both start from FirstFramePosition and header_, so they run only after those are
 * set. Duration, FrameCount and BitRate prefer the counts of a Xing, Info or VBRI header and fall
 * back to the first frame's header or the frame list.
 */
#include "movie/mpeg_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// kbit/s by [MPEG-1 ? 0 : 1][layer - 1][index]
const int kBitRates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};

std::uint32_t mpegBe32(const std::uint8_t* p)
{
    // Big-endian, the byte order of frame headers and Xing/VBRI fields.
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// Returns 0 without seeking when position is at or past the end; otherwise the count actually
// read, which may be less than count.
std::size_t readAt(TStream& stream, std::size_t position, std::uint8_t* buffer, std::size_t count)
{
    if (position >= stream.Size())
        return 0;
    stream.SetPosition(position);
    return stream.Read(buffer, count);
}

// Sequential reads of small pieces of a file through a block buffer, so that walking thousands of frames
// does not cost a system call per frame.
class TBlockReader {
public:
    explicit TBlockReader(TStream& stream) : stream_(stream), size_(stream.Size()) {}

    // Copies count bytes at position; false when the file does not hold them all.
    bool Get(std::size_t position, std::uint8_t* out, std::size_t count)
    {
        // Two tests so that position + count cannot overflow.
        if (position > size_ || count > size_ - position)
            return false;
        // A request outside the cached block reloads the block from position, up to 64 KiB or the
        // rest of the file.
        if (position < start_ || position + count > start_ + block_.size()) {
            start_ = position;
            block_.resize(std::min<std::size_t>(kBlock, size_ - position));
            // The second resize trims the block to what the stream really delivered; a short read
            // then fails this request below.
            block_.resize(readAt(stream_, position, block_.data(), block_.size()));
            if (position + count > start_ + block_.size())
                return false;
        }
        std::memcpy(out, block_.data() + (position - start_), count);
        return true;
    }

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    TStream& stream_;
    std::size_t size_;
    std::size_t start_ = 0;
    std::vector<std::uint8_t> block_;
};

// Four-byte markers that mark an information frame rather than audio.
bool isTagMarker(const std::uint8_t* p)
{
    return std::memcmp(p, "Info", 4) == 0 || std::memcmp(p, "UUUU", 4) == 0 || std::memcmp(p, "Xing", 4) == 0 ||
           std::memcmp(p, "LAME", 4) == 0 || std::memcmp(p, "VBRI", 4) == 0;
}

} // namespace

bool TMPEGFrameHeader::IsValid(const std::uint8_t* b)
{
    // The first 11 bits must be set: FF, then a second byte above DF, whose top three bits are all
    // set.
    if (b[0] != 0xFF || b[1] <= 0xDF)
        return false;
    const int version = (b[1] >> 3) & 3;
    const int layer = (b[1] >> 1) & 3;
    const int bitRate = b[2] >> 4;
    const int sampleRate = (b[2] >> 2) & 3;
    const int emphasis = b[3] & 3;
    // Version 1, layer 0 and emphasis 2 are reserved and sample-rate index 3 has no rate; bit-rate
    // indexes 0 and 15 are rejected too, so BitRate and SampleRate of an accepted header are never
    // 0.
    return version != 1 && layer != 0 && bitRate != 0 && bitRate != 15 && sampleRate != 3 && emphasis != 2;
}

TMPEGFrameHeader TMPEGFrameHeader::Decode(const std::uint8_t* b)
{
    TMPEGFrameHeader h;
    h.Version = static_cast<TMPEGVersion>((b[1] >> 3) & 3);
    const int layerBits = (b[1] >> 1) & 3;
    // Stored layer bits 3, 2, 1 mean layers 1, 2, 3.
    h.Layer = layerBits == 0 ? 0 : 4 - layerBits;
    h.ProtectionBit = (b[1] & 1) != 0;
    h.BitRateIndex = b[2] >> 4;
    h.SampleRateIndex = (b[2] >> 2) & 3;
    h.PaddingBit = (b[2] & 2) != 0;
    h.PrivateBit = (b[2] & 1) != 0;
    h.ChannelMode = b[3] >> 6;
    h.ModeExtension = (b[3] >> 4) & 3;
    h.Copyright = (b[3] & 8) != 0;
    h.Original = (b[3] & 4) != 0;
    h.Emphasis = b[3] & 3;
    return h;
}

int TMPEGFrameHeader::BitRate() const
{
    // Guards the table lookup for a header built by hand rather than decoded.
    if (Layer < 1 || Layer > 3 || BitRateIndex < 0 || BitRateIndex > 15 || Version == TMPEGVersion::Reserved)
        return 0;
    // MPEG-2 and MPEG-2.5 share the second set of rows.
    return kBitRates[Version == TMPEGVersion::MPEG1 ? 0 : 1][Layer - 1][BitRateIndex];
}

int TMPEGFrameHeader::SampleRate() const
{
    static const int rates[3] = {44100, 48000, 32000};
    if (SampleRateIndex < 0 || SampleRateIndex > 2)
        return 0;
    switch (Version) {
    case TMPEGVersion::MPEG1: return rates[SampleRateIndex];
    // MPEG-2 halves and MPEG-2.5 quarters the MPEG-1 rates: index 0 gives 44100, 22050 or 11025
    // Hz.
    case TMPEGVersion::MPEG2: return rates[SampleRateIndex] / 2;
    case TMPEGVersion::MPEG25: return rates[SampleRateIndex] / 4;
    default: return 0;
    }
}

int TMPEGFrameHeader::SamplesPerFrame() const
{
    switch (Layer) {
    case 1: return 384;
    case 2: return 1152;
    // Layer 3 of the lower-rate versions holds half as many samples.
    case 3: return Version == TMPEGVersion::MPEG1 ? 1152 : 576;
    default: return 0;
    }
}

// Frame lengths are whole bytes rounded down: a 44.1 kHz stream alternates padded and unpadded frames to
// make up the fraction, so rounding up would land one byte past every unpadded frame.
int TMPEGFrameHeader::FrameLength() const
{
    // Example: MPEG-1 layer 3 at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes,
    // 418 when padded.
    const int rate = SampleRate();
    const std::int64_t bitRate = static_cast<std::int64_t>(BitRate()) * 1000;
    if (rate == 0 || bitRate == 0)
        return 0;
    // Layer 1 counts 4-byte slots: 384 kbit/s at 48000 Hz gives 12 * 384000 / 48000 = 96 slots,
    // 384 bytes.
    if (Layer == 1)
        return static_cast<int>((12 * bitRate / rate + (PaddingBit ? 1 : 0)) * 4);
    return static_cast<int>(SlotFactor() * bitRate / rate + (PaddingBit ? 1 : 0));
}

int TMPEGFrameHeader::VBRHeaderOffset() const
{
    // Without the 4 header bytes the side information is 17 or 32 bytes for MPEG-1 and 9 or 17 for
    // the other versions, the smaller size for mono.
    const bool mono = ChannelMode == 3;
    if (Version == TMPEGVersion::MPEG1)
        return mono ? 21 : 36;
    return mono ? 13 : 21;
}

void TMPEGaudio::Clear()
{
    // The file size and both tags survive the reset, so only the audio results are emptied.
    const std::size_t fileSize = fileSize_;
    const TID3v1 id3v1 = id3v1_;
    const TID3v2 id3v2 = id3v2_;
    *this = TMPEGaudio{};
    fileSize_ = fileSize;
    id3v1_ = id3v1;
    id3v2_ = id3v2;
}

bool TMPEGaudio::search(TStream& stream, std::size_t start, std::size_t& foundAt)
{
    // A candidate counts only when a second valid header starts exactly one frame length later
    // inside the window; kSearchPositions leaves room in the window for that second header.
    std::vector<std::uint8_t> window(kSearchWindow);
    const std::size_t got = readAt(stream, start, window.data(), window.size());
    for (std::size_t i = 0; i < kSearchPositions && i + 4 <= got; ++i) {
        if (!TMPEGFrameHeader::IsValid(window.data() + i))
            continue;
        const std::size_t next = i + static_cast<std::size_t>(TMPEGFrameHeader::Decode(window.data() + i).FrameLength());
        if (next + 4 <= got && TMPEGFrameHeader::IsValid(window.data() + next)) {
            foundAt = start + i;
            return true;
        }
    }
    return false;
}

bool TMPEGaudio::Read(TStream& stream)
{
    *this = TMPEGaudio{};
    fileSize_ = stream.Size();
    id3v1_.Read(stream);
    id3v2_.Read(stream);
    const std::size_t audioStart = id3v2_.Size();

    std::size_t position = 0;
    bool ok = search(stream, audioStart, position);
    if (!ok) {
        // The second look goes to the middle of the audio, for files that begin with junk; it never
        // starts inside the ID3v2 tag.
        const std::size_t middle = std::max(audioStart, (fileSize_ - audioStart) / 2);
        ok = search(stream, middle, position);
    }
    if (!ok) {
        // The tags and file size read above stay available after a failed search.
        Clear();
        return false;
    }
    found_ = true;
    std::uint8_t bytes[4];
    readAt(stream, position, bytes, 4);
    header_ = TMPEGFrameHeader::Decode(bytes);
    // Relative to the end of the ID3v2 tag; FirstFramePosition adds the tag size back.
    firstFrameOffset_ = position - audioStart;
    firstFrameLength_ = static_cast<std::size_t>(header_.FrameLength());
    readVBRHeader(stream);
    buildFrameList(stream);
    return true;
}

void TMPEGaudio::readVBRHeader(TStream& stream)
{
    const std::size_t frame = FirstFramePosition();
    std::uint8_t b[24] = {};
    // 16 bytes hold the marker, the flags and both counts.
    if (readAt(stream, frame + static_cast<std::size_t>(header_.VBRHeaderOffset()), b, sizeof b) >= 16) {
        const bool xing = std::memcmp(b, "Xing", 4) == 0;
        const bool info = std::memcmp(b, "Info", 4) == 0;
        if (xing || info) {
            // Flag bits 1 and 2 announce the frame and byte counts, 4 the 100-byte table and 8 the
            // quality value.
            const std::uint32_t flags = mpegBe32(b + 4);
            vbr_.Found = true;
            vbr_.Marker = xing ? "Xing" : "Info";
            // "Info" (a constant-rate file) is trusted only when it says it carries both counts.
            if (xing || (flags & 3) == 3) {
                vbr_.Frames = mpegBe32(b + 8);
                vbr_.Bytes = mpegBe32(b + 12);
            }
            if (flags & 8) {
                // The quality follows the counts and, when present, the 100-byte table of contents.
                std::uint8_t q[4] = {};
                const std::size_t at = frame + static_cast<std::size_t>(header_.VBRHeaderOffset()) + 16 +
                                       ((flags & 4) ? 100 : 0);
                // A quality value past the end of the file leaves Scale at 0.
                if (readAt(stream, at, q, 4) == 4)
                    vbr_.Scale = mpegBe32(q);
            }
            return;
        }
    }
    // A VBRI header always sits 32 bytes after the 4 header bytes.
    if (readAt(stream, frame + 36, b, 18) == 18 && std::memcmp(b, "VBRI", 4) == 0) {
        vbr_.Found = true;
        vbr_.Marker = "VBRI";
        // VBRI fields sit at fixed offsets from the marker: a 16-bit quality at 8, then the byte
        // count before the frame count.
        vbr_.Scale = static_cast<std::uint32_t>((b[8] << 8) | b[9]);
        vbr_.Bytes = mpegBe32(b + 10);
        vbr_.Frames = mpegBe32(b + 14);
    }
}

void TMPEGaudio::buildFrameList(TStream& stream)
{
    TBlockReader reader(stream);
    // The walk stops before an ID3v1 tag at the end of the file.
    const std::size_t end = fileSize_ - id3v1_.Size();
    std::size_t position = FirstFramePosition();
    std::uint8_t bytes[4];
    // It also stops at the first position without a valid header, so damage in the middle ends the
    // list there.
    while (position < end && reader.Get(position, bytes, 4) && TMPEGFrameHeader::IsValid(bytes)) {
        const TMPEGFrameHeader h = TMPEGFrameHeader::Decode(bytes);
        const std::size_t length = static_cast<std::size_t>(h.FrameLength());
        TMPEGFrame frame;
        frame.Position = position;
        // Only the stored length is cut; position still advances by the full length, which ends
        // the loop at the file's end.
        frame.Length = std::min(length, fileSize_ - position);
        frame.Header = mpegBe32(bytes);
        // Only the first frame can be an information frame. LAME fills the spare bytes of later frames with
        // "UUUU"/"LAME", which must not turn real audio frames into tags.
        if (frames_.empty()) {
            std::uint8_t marker[4];
            const std::size_t vbrAt = position + static_cast<std::size_t>(h.VBRHeaderOffset());
            // Both the fixed VBRI offset 36 and the version- and mode-dependent Xing offset are
            // checked.
            frame.IsAudio = !((reader.Get(position + 36, marker, 4) && isTagMarker(marker)) ||
                              (reader.Get(vbrAt, marker, 4) && isTagMarker(marker)));
        }
        // Later frames keep the default IsAudio of true.
        if (frame.IsAudio)
            ++audioFrameCount_;
        frames_.push_back(frame);
        position += length;
    }
}

double TMPEGaudio::Duration() const
{
    if (!found_)
        return 0.0;
    const int rate = header_.SampleRate();
    // Example: 10000 frames of 1152 samples at 44100 Hz last 10000 * 1152 / 44100 = 261.2 s.
    if (vbr_.Found && vbr_.Frames > 0 && rate > 0)
        return static_cast<double>(vbr_.Frames) * header_.SamplesPerFrame() / rate;
    const int bitRate = header_.BitRate();
    const std::size_t used = id3v2_.Size() + firstFrameOffset_;
    if (bitRate <= 0 || used >= fileSize_)
        return 0.0;
    // Otherwise bytes from the first frame to the file's end are timed at the first frame's rate:
    // 4,000,000 bytes at 128 kbit/s give 4000000 * 8 / 128 / 1000 = 250 s.
    return static_cast<double>(fileSize_ - used) * 8.0 / bitRate / 1000.0;
}

std::size_t TMPEGaudio::FrameCount() const
{
    if (!found_)
        return 0;
    if (vbr_.Found && vbr_.Frames > 0)
        return vbr_.Frames;
    if (audioFrameCount_ > 0)
        return audioFrameCount_;
    const std::size_t used = id3v2_.Size() + firstFrameOffset_ + id3v1_.Size();
    // Remaining size between the tags divided by the first frame's length; 0 when that length is 0
    // or the tags fill the file.
    return firstFrameLength_ > 0 && used < fileSize_ ? (fileSize_ - used) / firstFrameLength_ : 0;
}

int TMPEGaudio::BitRate() const
{
    if (!found_)
        return 0;
    const int rate = header_.SampleRate();
    if (vbr_.Found && vbr_.Frames > 0 && vbr_.Bytes > 0 && rate > 0) {
        // Inverts the frame-length formula: 4,180,000 bytes over 10000 frames are 418 per frame,
        // 417 without the first frame's padding byte, and 417 * 44100 / 144 / 1000 rounds to 128
        // kbit/s.
        const double perFrame = static_cast<double>(vbr_.Bytes) / vbr_.Frames - (header_.PaddingBit ? 1 : 0);
        return static_cast<int>(std::lround(perFrame * rate / header_.SlotFactor() / 1000.0));
    }
    return header_.BitRate();
}
