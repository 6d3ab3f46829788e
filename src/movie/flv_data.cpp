/*
 * Indexes an FLV file once, at construction: parse walks the tag chain and keeps the position and
 * length of each video frame and of each MP3 or Nellymoser audio packet. It also reads the codec
 * and picture size from the first video tag and merges script tags into the metadata. Later calls
 * reread payload bytes from the kept stream by those offsets through readAt, so the stream must
 * stay open and unchanged. The free functions decode picture sizes from the first bytes of H.263,
 * screen video and VP6 payloads.
 */
#include "movie/flv_data.h"
#include "movie/byte_order.h"

#include "swf/bits_engine.h"
#include "swf/swf_error.h"

#include <algorithm>
#include <stdexcept>

namespace {

using byteorder::be24;
using byteorder::be32;

enum : std::uint8_t { kTagAudio = 8, kTagVideo = 9, kTagScript = 18 };

// An FLV tag header: type byte, 24-bit data size, 32-bit timestamp and 24-bit stream id.
constexpr std::size_t kTagHeaderSize = 11;
constexpr std::size_t kPreviousTagSize = 4;
// Enough of the first video payload for any of the picture headers.
constexpr std::size_t kPictureHeaderBytes = 32;

} // namespace

TVideoFrameSize H263FrameSize(const std::uint8_t* payload, std::size_t size)
{
    TMemoryStream stream(std::vector<std::uint8_t>(payload, payload + size));
    TBitsEngine bits(stream);
    bits.SetReadLimit(size);
    // Any ESWFFormatError from the bit reads, within the read limit of size bytes, gives 0 x 0.
    try {
        if (bits.GetBits(17) != 1)  // picture start code
            return {};
        bits.GetBits(5);  // version
        bits.GetBits(8);  // temporal reference
        // The 3-bit picture size: 0 and 1 give an explicit 8- or 16-bit width and height, 2 to 6
        // give fixed sizes, 7 gives none.
        switch (bits.GetBits(3)) {
        case 0: {
            const int w = static_cast<int>(bits.GetBits(8));
            return {w, static_cast<int>(bits.GetBits(8))};
        }
        case 1: {
            const int w = static_cast<int>(bits.GetBits(16));
            return {w, static_cast<int>(bits.GetBits(16))};
        }
        case 2: return {352, 288};
        case 3: return {176, 144};
        case 4: return {128, 96};
        case 5: return {320, 240};
        case 6: return {160, 120};
        default: return {};
        }
    } catch (const ESWFFormatError&) {
        return {};
    }
}

TVideoFrameSize ScreenVideoFrameSize(const std::uint8_t* payload, std::size_t size)
{
    if (size < 4)
        return {};
    // 4 bits block width, 12 bits image width, 4 bits block height, 12 bits image height
    return {((payload[0] & 0x0F) << 8) | payload[1], ((payload[2] & 0x0F) << 8) | payload[3]};
}

TVideoFrameSize VP6FrameSize(const std::uint8_t* payload, std::size_t size, bool withAlpha)
{
    const std::size_t start = withAlpha ? 4 : 1;
    if (size < start + 2)
        return {};
    const std::uint8_t* frame = payload + start;
    const std::size_t n = size - start;
    if (frame[0] & 0x80)  // inter frames carry no size
        return {};
    const bool separatedCoefficients = (frame[0] & 1) != 0;
    const bool filterHeader = (frame[1] & 0x06) != 0;
    // Separated coefficients, or the simple profile, put a 2-byte partition offset before the size.
    const std::size_t at = (separatedCoefficients || !filterHeader) ? 4 : 2;
    if (n < at + 2)
        return {};
    const int rows = frame[at];
    const int columns = frame[at + 1];
    // Sizes are in 16-pixel macroblocks: 15 rows and 20 columns give 320 x 240.
    return {columns * 16, rows * 16};
}

TFLVData::TFLVData(const std::string& fileName)
    : TFLVData(std::make_unique<TFileStream>(fileName, TFileMode::Read), fileName)
{
}

TFLVData::TFLVData(std::unique_ptr<TStream> stream, const std::string& name)
    : fileName_(name), stream_(std::move(stream))
{
    parse();
}

std::vector<std::uint8_t> TFLVData::readAt(std::size_t position, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    stream_->SetPosition(position);
    // Shrunk to what the stream returned, so a read at or past the end gives fewer or no bytes.
    bytes.resize(stream_->Read(bytes.data(), bytes.size()));
    return bytes;
}

void TFLVData::parse()
{
    const std::size_t fileSize = stream_->Size();
    const std::vector<std::uint8_t> header = readAt(0, 9);
    if (header.size() < 9 || header[0] != 'F' || header[1] != 'L' || header[2] != 'V' || header[3] != 1)
        return;
    hasHeader_ = true;
    flags_ = header[4];
    // Bytes 5 to 8 give the header length; adding 4 skips the PreviousTagSize that precedes the
    // first tag.
    std::size_t position = static_cast<std::size_t>(be32(header.data() + 5)) + kPreviousTagSize;
    bool collectAudio = true;

    // Stops as soon as a whole tag header no longer fits.
    while (position < fileSize && fileSize - position >= kTagHeaderSize) {
        const std::vector<std::uint8_t> tag = readAt(position, kTagHeaderSize);
        const std::uint8_t type = tag[0];
        const std::size_t dataSize = be24(tag.data() + 1);
        const std::size_t dataStart = position + kTagHeaderSize;
        // available clips the declared size to the file, and payloadSize drops the one-byte audio
        // or video header; a 10-byte tag with only 4 bytes left in the file gives 3.
        const std::size_t available = std::min(dataSize, fileSize - dataStart);
        const std::size_t payloadSize = available > 0 ? available - 1 : 0;

        if (type == kTagAudio && dataSize > 0 && collectAudio && available > 0) {
            if (!hasAudio_) {
                const std::vector<std::uint8_t> first = readAt(dataStart, 5);
                hasAudio_ = true;
                audioHeader_ = first[0];
                const int format = audioHeader_ >> 4;
                if (format == FLV_SOUND_MP3) {
                    for (std::size_t i = 0; i < 4 && i + 1 < first.size(); ++i)
                        mp3Header_[i] = first[i + 1];
                } else if (format != FLV_SOUND_NELLYMOSER) {
                    // A format other than MP3 or Nellymoser stops packet collection for the rest
                    // of the file.
                    collectAudio = false;
                    packets_.clear();
                }
            }
            if (collectAudio)
                packets_.push_back({dataStart + 1, payloadSize, frames_.size()});
        } else if (type == kTagVideo) {
            if (!hasVideo_ && available > 0)
                readFirstVideoTag(dataStart, available);
            // Every video tag adds a frame, even one with no data, so frame indexes follow the tag
            // order.
            frames_.push_back({dataStart + 1, payloadSize});
        } else if (type == kTagScript && available > 0) {
            const std::vector<std::uint8_t> body = readAt(dataStart, available);
            ReadFLVMetaData(body.data(), body.size(), meta_);
        }
        // Advances by the declared size, not the clipped one, so a truncated last tag ends the
        // loop.
        position = dataStart + dataSize + kPreviousTagSize;
    }

    // Decided after the loop so onMetaData may come before or after the first video tag; a
    // metadata size from 1 to 65535 wins over the key frame header.
    if (codecId_ == FLV_CODEC_VP6 || codecId_ == FLV_CODEC_VP6_ALPHA) {
        const double w = meta_.Number("width");
        const double h = meta_.Number("height");
        if (w > 0 && h > 0 && w < 65536 && h < 65536) {
            width_ = static_cast<int>(w);
            height_ = static_cast<int>(h);
        } else {
            width_ = vp6Width_;
            height_ = vp6Height_;
        }
    }
}

void TFLVData::readFirstVideoTag(std::size_t dataStart, std::size_t dataSize)
{
    hasVideo_ = true;
    // At most the header byte and 32 payload bytes.
    const std::vector<std::uint8_t> data = readAt(dataStart, std::min(dataSize, kPictureHeaderBytes + 1));
    if (data.empty())
        return;
    // Low nibble codec, high nibble frame type.
    codecId_ = data[0] & 0x0F;
    frameType_ = data[0] >> 4;
    const std::uint8_t* payload = data.data() + 1;
    const std::size_t size = data.size() - 1;
    TVideoFrameSize frameSize;
    switch (codecId_) {
    case FLV_CODEC_H263: frameSize = H263FrameSize(payload, size); break;
    case FLV_CODEC_SCREEN:
    case FLV_CODEC_SCREEN2: frameSize = ScreenVideoFrameSize(payload, size); break;
    case FLV_CODEC_VP6:
    case FLV_CODEC_VP6_ALPHA: {
        const TVideoFrameSize vp6 = VP6FrameSize(payload, size, codecId_ == FLV_CODEC_VP6_ALPHA);
        vp6Width_ = vp6.width;
        vp6Height_ = vp6.height;
        return;  // the metadata may still give the size; decided after the last tag
    }
    default: break;
    }
    width_ = frameSize.width;
    height_ = frameSize.height;
}

const TFLVVideoFrame& TFLVData::VideoFrame(std::size_t index) const
{
    if (index >= frames_.size())
        throw std::out_of_range("Video frame " + std::to_string(index) + " of " + std::to_string(frames_.size()) +
                                " requested");
    return frames_[index];
}

const TFLVAudioPacket& TFLVData::AudioPacket(std::size_t index) const
{
    if (packets_.empty())
        throw std::out_of_range("The video has no audio packets");
    // With 3 packets, index 5 gives packet 2.
    return packets_[index % packets_.size()];
}

std::vector<std::uint8_t> TFLVData::ReadVideoFrame(std::size_t index)
{
    const TFLVVideoFrame& frame = VideoFrame(index);
    return readAt(frame.Position, frame.Size);
}

std::vector<std::uint8_t> TFLVData::VideoFramePayload(std::size_t index)
{
    std::vector<std::uint8_t> payload = ReadVideoFrame(index);
    switch (codecId_) {
    case FLV_CODEC_VP6:
    case FLV_CODEC_VP6_ALPHA:
        if (!payload.empty())
            payload.erase(payload.begin());
        break;
    case FLV_CODEC_SCREEN:
    case FLV_CODEC_SCREEN2:
        // The rebuilt byte uses the first tag's frame type for every frame.
        payload.insert(payload.begin(), static_cast<std::uint8_t>((frameType_ << 4) | codecId_));
        break;
    default: break;
    }
    return payload;
}

std::vector<std::uint8_t> TFLVData::ReadAudioPacket(std::size_t index)
{
    const TFLVAudioPacket& packet = AudioPacket(index);
    return readAt(packet.Position, packet.Size);
}
