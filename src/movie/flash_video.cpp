/*
 * Wraps parsed FLV data as a video character: MinVersion picks the SWF version from the codec, and
 * WriteToStream writes only the DefineVideoStream header, since placements write the frames.
 */
#include "movie/flash_video.h"

#include "movie/flash_movie.h"
#include "swf/video_tags.h"

#include <algorithm>

TFlashVideo::TFlashVideo(TFlashMovie& owner, std::unique_ptr<TFLVData> data)
    : TFlashVisualObject(owner), data_(std::move(data))
{
}

TFlashVideo::~TFlashVideo() = default;

int TFlashVideo::MinVersion() const
{
    switch (data_->VideoCodecID()) {
    case FLV_CODEC_H263:
        return 6;
    case FLV_CODEC_SCREEN:
        return 7;
    case FLV_CODEC_VP6:
    case FLV_CODEC_VP6_ALPHA:
    case FLV_CODEC_SCREEN2:
        return 8;
    default:
        return 9;
    }
}

void TFlashVideo::WriteToStream(TBitsEngine& be)
{
    TSWFDefineVideoStream tag;
    tag.CharacterID = CharacterId();
    // The frame count and dimensions are clamped to 16 bits, so 70000 frames are declared as
    // 65535.
    tag.NumFrames = static_cast<std::uint16_t>(std::min<std::size_t>(data_->FrameCount(), 0xFFFF));
    tag.Width = static_cast<std::uint16_t>(std::clamp(data_->Width(), 0, 0xFFFF));
    tag.Height = static_cast<std::uint16_t>(std::clamp(data_->Height(), 0, 0xFFFF));
    tag.VideoFlagsDeblocking = 0;
    tag.VideoFlagsSmoothing = false;
    tag.CodecID = data_->VideoCodecID();
    tag.WriteToStream(be);
}

TFlashVideo* TFlashMovie::AddVideo(const std::string& fileName)
{
    // The FLV file is parsed here, before the character is added.
    auto data = std::make_unique<TFLVData>(fileName);
    return AddCharacter(std::make_unique<TFlashVideo>(*this, std::move(data)), &Videos());
}
