// The frame layout of an MPEG audio (MP3) file: the first frame header, the Xing/Info/VBRI header, the list
// of frames, duration, frame count and bit rate, with the ID3 tags around the audio.
#pragma once

#include "movie/id3.h"
#include "swf/stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The version field of a frame header as it is stored.
enum class TMPEGVersion : std::uint8_t { MPEG25 = 0, Reserved = 1, MPEG2 = 2, MPEG1 = 3 };

// One decoded 4-byte frame header. Layer is the layer number 1, 2 or 3 (0 for the reserved value).
struct TMPEGFrameHeader {
    TMPEGVersion Version = TMPEGVersion::Reserved;
    int Layer = 0;
    bool ProtectionBit = false;
    int BitRateIndex = 0;
    int SampleRateIndex = 0;
    bool PaddingBit = false;
    bool PrivateBit = false;
    int ChannelMode = 0;  // 3: mono
    int ModeExtension = 0;
    bool Copyright = false;
    bool Original = false;
    int Emphasis = 0;

    // True when the four bytes pass the frame-header test: sync, a known version, layer, bit rate and
    // sample rate, and an emphasis other than the reserved 2.
    static bool IsValid(const std::uint8_t* bytes);
    static TMPEGFrameHeader Decode(const std::uint8_t* bytes);

    int BitRate() const;     // kbit/s
    int SampleRate() const;  // Hz
    int SamplesPerFrame() const;
    // Bytes of the frame including its header and padding (the MPEG audio standard's formula).
    int FrameLength() const;
    // Bytes from the frame start to a Xing/Info header: the side information plus the 4 header bytes.
    int VBRHeaderOffset() const;
    int Channels() const { return ChannelMode == 3 ? 1 : 2; }
    // The constant C of the frame-length formula, samples per frame / 8.
    int SlotFactor() const { return SamplesPerFrame() / 8; }
};

struct TMPEGVBRHeader {
    bool Found = false;
    std::string Marker;  // "Xing", "Info" or "VBRI"
    std::uint32_t Frames = 0;
    std::uint32_t Bytes = 0;
    std::uint32_t Scale = 0;
};

struct TMPEGFrame {
    std::size_t Position = 0;  // file offset of the header
    std::size_t Length = 0;    // bytes, cut at the end of the file for a last frame that is incomplete
    std::uint32_t Header = 0;  // the four header bytes, first byte highest
    bool IsAudio = true;       // false for a Xing/Info/VBRI/LAME frame
};

// Reads the layout of an MP3 file (or of the MPEG data inside a WAV file). When no two consecutive valid
// frame headers are found in the searched windows, Read returns false and everything reads as empty.
class TMPEGaudio {
public:
    static constexpr std::size_t kSearchWindow = 3458;
    static constexpr std::size_t kSearchPositions = 1730;

    bool Read(TStream& stream);
    void Clear();

    bool Found() const { return found_; }
    std::size_t FileSize() const { return fileSize_; }
    const TMPEGFrameHeader& Header() const { return header_; }
    // Offset of the first frame from the end of the ID3v2 tag.
    std::size_t FirstFrameOffset() const { return firstFrameOffset_; }
    // File position of the first frame.
    std::size_t FirstFramePosition() const { return id3v2_.Size() + firstFrameOffset_; }
    std::size_t FirstFrameLength() const { return firstFrameLength_; }
    const TMPEGVBRHeader& VBRHeader() const { return vbr_; }
    const std::vector<TMPEGFrame>& Frames() const { return frames_; }
    std::size_t AudioFrameCount() const { return audioFrameCount_; }
    const TID3v1& ID3v1() const { return id3v1_; }
    const TID3v2& ID3v2() const { return id3v2_; }

    // Seconds: from the VBR header's frame count when it has one, else from the audio size and bit rate.
    double Duration() const;
    // The VBR header's frame count, else the audio frames of the frame list, else the audio size divided
    // by the first frame's length.
    std::size_t FrameCount() const;
    // kbit/s: the average given by the VBR header, else the first frame's.
    int BitRate() const;
    int SampleRate() const { return found_ ? header_.SampleRate() : 0; }
    int SamplesPerFrame() const { return found_ ? header_.SamplesPerFrame() : 0; }
    int Channels() const { return found_ ? header_.Channels() : 0; }

private:
    bool search(TStream& stream, std::size_t start, std::size_t& foundAt);
    void readVBRHeader(TStream& stream);
    void buildFrameList(TStream& stream);

    std::size_t fileSize_ = 0;
    bool found_ = false;
    TMPEGFrameHeader header_;
    std::size_t firstFrameOffset_ = 0;
    std::size_t firstFrameLength_ = 0;
    TMPEGVBRHeader vbr_;
    std::vector<TMPEGFrame> frames_;
    std::size_t audioFrameCount_ = 0;
    TID3v1 id3v1_;
    TID3v2 id3v2_;
};
