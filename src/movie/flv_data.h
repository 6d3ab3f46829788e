// An FLV file split into its video frames and audio packets, with the first frame's size, the audio
// header and the onMetaData values: what a video object embeds in a movie.
#pragma once

#include "movie/flv_metadata.h"
#include "swf/stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// FLV video codec ids.
enum : std::uint8_t {
    FLV_CODEC_H263 = 2,
    FLV_CODEC_SCREEN = 3,
    FLV_CODEC_VP6 = 4,
    FLV_CODEC_VP6_ALPHA = 5,
    FLV_CODEC_SCREEN2 = 6,
};

// FLV sound formats that the reader keeps packets of.
enum : std::uint8_t { FLV_SOUND_MP3 = 2, FLV_SOUND_NELLYMOSER = 6 };

// A frame's payload: the tag data after its one-byte video header.
struct TFLVVideoFrame {
    std::size_t Position = 0;
    std::size_t Size = 0;
};

// A packet's payload: the tag data after its one-byte audio header.
struct TFLVAudioPacket {
    std::size_t Position = 0;
    std::size_t Size = 0;
    std::size_t VideoFrame = 0;  // video frames read before this packet
};

// The whole file is parsed when the object is made. A file without the "FLV" version 1 header holds no
// frames; audio in a format other than MP3 or Nellymoser is dropped (HasAudio still tells that it was
// there). Sizes are cut to what the file holds, so a truncated file gives shorter last payloads.
class TFLVData {
public:
    explicit TFLVData(const std::string& fileName);
    explicit TFLVData(std::unique_ptr<TStream> stream, const std::string& name = std::string());

    const std::string& FileName() const { return fileName_; }
    bool HasHeader() const { return hasHeader_; }
    std::uint8_t Flags() const { return flags_; }

    // Video frames.
    std::size_t FrameCount() const { return frames_.size(); }
    // Throws std::out_of_range for an index past the last frame.
    const TFLVVideoFrame& VideoFrame(std::size_t index) const;
    std::uint8_t VideoCodecID() const { return codecId_; }
    std::uint8_t FirstFrameType() const { return frameType_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Audio packets. The index of AudioPacket is taken modulo the packet count (which must not be 0).
    bool HasAudio() const { return hasAudio_; }
    std::size_t AudioPacketCount() const { return packets_.size(); }
    const TFLVAudioPacket& AudioPacket(std::size_t index) const;
    // The first audio tag's header byte: format (high nibble), rate code, 16-bit flag, stereo flag.
    std::uint8_t AudioHeader() const { return audioHeader_; }
    int SoundFormat() const { return audioHeader_ >> 4; }
    int SoundRate() const { return (audioHeader_ >> 2) & 3; }
    bool SoundIs16Bit() const { return (audioHeader_ & 2) != 0; }
    bool SoundIsStereo() const { return (audioHeader_ & 1) != 0; }
    // For MP3 audio, the first four bytes of the first packet: its MPEG frame header.
    const std::array<std::uint8_t, 4>& MP3Header() const { return mp3Header_; }

    const TFLVMetaData& MetaData() const { return meta_; }

    // Bytes of a frame's payload as stored.
    std::vector<std::uint8_t> ReadVideoFrame(std::size_t index);
    // The data of a SWF VideoFrame tag for frame index: H.263 as stored, VP6 without its first byte
    // (the FLV's size adjustment), screen video behind a rebuilt one-byte video header.
    std::vector<std::uint8_t> VideoFramePayload(std::size_t index);
    std::vector<std::uint8_t> ReadAudioPacket(std::size_t index);

private:
    void parse();
    void readFirstVideoTag(std::size_t dataStart, std::size_t dataSize);
    std::vector<std::uint8_t> readAt(std::size_t position, std::size_t size);

    std::string fileName_;
    std::unique_ptr<TStream> stream_;
    bool hasHeader_ = false;
    std::uint8_t flags_ = 0;
    std::vector<TFLVVideoFrame> frames_;
    std::vector<TFLVAudioPacket> packets_;
    bool hasAudio_ = false;
    std::uint8_t audioHeader_ = 0;
    std::array<std::uint8_t, 4> mp3Header_{};
    bool hasVideo_ = false;
    std::uint8_t codecId_ = 0;
    std::uint8_t frameType_ = 0;
    int width_ = 0;
    int height_ = 0;
    int vp6Width_ = 0;
    int vp6Height_ = 0;
    TFLVMetaData meta_;
};

// Frame sizes from the first bytes of a payload (after the FLV video header byte); 0 x 0 when the data
// does not hold a picture header.
struct TVideoFrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const TVideoFrameSize&) const = default;
};
TVideoFrameSize H263FrameSize(const std::uint8_t* payload, std::size_t size);
TVideoFrameSize ScreenVideoFrameSize(const std::uint8_t* payload, std::size_t size);
// payload starts with the FLV adjustment byte (and for VP6 with alpha, the 3-byte alpha offset); only key
// frames carry the size.
TVideoFrameSize VP6FrameSize(const std::uint8_t* payload, std::size_t size, bool withAlpha);
