/*
 * Writes a placed video one frame at a time. The timeline calls WriteFrame before each ShowFrame;
 * WriteFrame maps the timeline frame to a video frame, writes a SoundStreamHead on the first frame
 * when the placement carries sound, then a sound block, the VideoFrame and a copy of the placement
 * tag. The sound counters (nextPacket_, mp3Remainder_, samplesPerFrame_) persist between calls, so
 * frames must be written in order starting at the start frame. The two PlaceVideo methods add a
 * placement to their timeline's video list, starting at that timeline's current frame count.
 */
#include "movie/flash_place_video.h"

#include "movie/flash_movie.h"
#include "movie/flash_sprite.h"
#include "movie/flash_video.h"
#include "movie/media_error.h"
#include "movie/mpeg_audio.h"
#include "swf/place_tags.h"
#include "swf/sound_tags.h"
#include "swf/video_tags.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStreamRates[4] = {5512, 11025, 22050, 44100};

} // namespace

TFlashPlaceVideo::TFlashPlaceVideo(TFlashMovie& owner, TFlashVideo* video, std::uint16_t depth,
                                   TFlashSprite* sprite)
    : TFlashPlaceObject(owner, video, depth), video_(video), sprite_(sprite)
{
}

TFlashPlaceVideo::~TFlashPlaceVideo() = default;

std::vector<std::unique_ptr<TFlashPlaceObject>>& TFlashPlaceVideo::timelineVideos() const
{
    // EnableSound scans this list: the sprite's list for a sprite placement, otherwise the main
    // timeline's list.
    return sprite_ ? sprite_->VideoPlacements() : Owner().VideoPlacements();
}

void TFlashPlaceVideo::EnableSound(bool enable)
{
    // A null video or an FLV without audio leaves sound off whatever is requested.
    carriesSound_ = enable && video_ && video_->Data().HasAudio();
    if (!carriesSound_)
        return;
    for (auto& placement : timelineVideos()) {
        auto* other = dynamic_cast<TFlashPlaceVideo*>(placement.get());
        // Switching the others off does not recurse further, because EnableSound(false) returns
        // right after clearing the flag.
        if (other && other != this)
            other->EnableSound(false);
    }
}

int TFlashPlaceVideo::MinVersion() const
{
    return std::max(TFlashPlaceObject::MinVersion(), 6);
}

void TFlashPlaceVideo::WriteToStream(TBitsEngine& /*be*/) {}

void TFlashPlaceVideo::writeSoundHead(TBitsEngine& be)
{
    const TFLVData& flv = video_->Data();
    TSWFSoundStreamHead head;
    head.PlaybackSoundRate = head.StreamSoundRate = static_cast<std::uint8_t>(flv.SoundRate());
    head.PlaybackSoundSize = head.StreamSoundSize = flv.SoundIs16Bit();
    head.PlaybackSoundType = head.StreamSoundType = flv.SoundIsStereo();
    head.StreamSoundCompression = static_cast<std::uint8_t>(flv.SoundFormat());
    // The FLV's rate code indexes the table of stream rates.
    audioSampleRate_ = kStreamRates[flv.SoundRate()];
    const float fps = Owner().FPS();
    // At 22050 Hz and 12 fps, lround(1837.5) gives 1838 samples per timeline frame; an fps of 0
    // gives 0.
    samplesPerFrame_ = fps > 0 ? static_cast<int>(std::lround(audioSampleRate_ / static_cast<double>(fps))) : 0;
    head.StreamSoundSampleCount = static_cast<std::uint16_t>(std::clamp(samplesPerFrame_, 0, 0xFFFF));
    if (flv.SoundFormat() == FLV_SOUND_MP3) {
        const auto& bytes = flv.MP3Header();
        samplesPerMP3Frame_ =
            TMPEGFrameHeader::IsValid(bytes.data()) ? TMPEGFrameHeader::Decode(bytes.data()).SamplesPerFrame() : 0;
        if (samplesPerMP3Frame_ > 0)
            head.LatencySeek = static_cast<std::uint16_t>(samplesPerFrame_ % samplesPerMP3Frame_);
    }
    head.WriteToStream(be);
}

void TFlashPlaceVideo::writeMP3Block(TBitsEngine& be, bool firstFrame)
{
    TFLVData& flv = video_->Data();
    // Without a readable MPEG header the block sizes are unknown; the stream stays silent.
    if (samplesPerMP3Frame_ <= 0)
        return;
    // n counts the MP3 frames this timeline frame needs, carrying leftover samples forward. With
    // 1838 and 576, the first frame gives 3 and leaves a remainder of 110; the next gives (110 +
    // 1838) / 576 = 3 with a remainder of 220.
    std::size_t n = static_cast<std::size_t>((mp3Remainder_ + samplesPerFrame_) / samplesPerMP3Frame_);
    // Every frame takes at least one packet, and the first frame takes one more (4 in the
    // example).
    if (n == 0 || firstFrame)
        ++n;
    const std::size_t count = flv.AudioPacketCount();
    // When the packets needed would reach the end of the audio, nothing is written and the counter
    // moves past the count, so WriteFrame's guard stops further blocks; the packets left over are
    // not written.
    if (nextPacket_ + n >= count) {
        nextPacket_ += n;
        return;
    }
    TSWFSoundStreamBlock block;
    block.StreamSoundCompression = sfMP3;
    block.SampleCount = static_cast<std::uint16_t>(std::min<std::size_t>(n * samplesPerMP3Frame_, 0xFFFF));
    // SeekSamples is the remainder from before this frame, computed ahead of the update on the
    // next line.
    block.SeekSamples = static_cast<std::uint16_t>(mp3Remainder_);
    mp3Remainder_ = (mp3Remainder_ + samplesPerFrame_) % samplesPerMP3Frame_;
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<std::uint8_t> packet = flv.ReadAudioPacket(nextPacket_++);
        block.Data.insert(block.Data.end(), packet.begin(), packet.end());
    }
    block.WriteToStream(be);
}

void TFlashPlaceVideo::writeNellymoserBlock(TBitsEngine& be, std::size_t videoFrame)
{
    TFLVData& flv = video_->Data();
    TSWFSoundStreamBlock block;
    block.StreamSoundCompression = sfNellymoser;
    const std::size_t count = flv.AudioPacketCount();
    // Every packet tagged with this video frame is gathered by scanning all of them. nextPacket_
    // only records the highest packet used, so WriteFrame's guard ends the sound once the last
    // packet has gone out.
    for (std::size_t i = 0; i < count; ++i) {
        if (flv.AudioPacket(i).VideoFrame != videoFrame)
            continue;
        const std::vector<std::uint8_t> packet = flv.ReadAudioPacket(i);
        block.Data.insert(block.Data.end(), packet.begin(), packet.end());
        nextPacket_ = std::max(nextPacket_, i + 1);
    }
    // The block is written even when no packet matched this frame.
    block.WriteToStream(be);
}

void TFlashPlaceVideo::WriteFrame(TBitsEngine& be, std::uint16_t frame)
{
    // A custom writer replaces everything below, including the sound counters, which it then
    // leaves untouched.
    if (OnWriteFrame) {
        OnWriteFrame(*this, be, frame);
        return;
    }
    if (!video_ || frame < startFrame_)
        return;
    TFLVData& flv = video_->Data();
    const std::size_t frames = flv.FrameCount();
    // position is the video frame relative to the start: timeline frame 10 with a start of 4 gives
    // 6.
    std::size_t position = static_cast<std::size_t>(frame - startFrame_);
    // Without looping, frames past the end write nothing. The max with 1 lets a frameless
    // non-looping video return here or just below, never reaching the modulo.
    if (!loop_ && position >= std::max<std::size_t>(frames, 1))
        return;
    if (frames == 0) {
        if (!loop_)
            return;
        throw EMediaError("The video \"" + flv.FileName() + "\" has no frames and cannot be placed looping");
    }
    // Looping wraps around: with 10 frames, position 23 shows frame 3.
    position %= frames;
    const bool firstFrame = frame == startFrame_;

    TSWFPlaceObject3 place;
    // Each frame works on a copy, so the placement's own settings stay unchanged from frame to
    // frame.
    place.Assign(PlaceTag());
    place.SetCharacterID(video_->CharacterId());
    place.Depth = Depth();
    // The first frame places the video with ratio 0; later frames move the same character and
    // carry the video frame index as the ratio.
    place.PlaceFlagMove = !firstFrame;
    place.SetRatio(static_cast<std::uint16_t>(firstFrame ? 0 : position));
    place.SWFVersion = Owner().WritingVersion();

    if (firstFrame && carriesSound_)
        writeSoundHead(be);
    // Sound goes out ahead of the VideoFrame in each frame.
    if (carriesSound_ && nextPacket_ < flv.AudioPacketCount()) {
        if (flv.SoundFormat() == FLV_SOUND_MP3)
            writeMP3Block(be, firstFrame);
        else if (flv.SoundFormat() == FLV_SOUND_NELLYMOSER)
            writeNellymoserBlock(be, position);
    }

    TSWFVideoFrame videoFrame;
    videoFrame.StreamID = video_->CharacterId();
    videoFrame.FrameNum = static_cast<std::uint16_t>(position);
    videoFrame.Data = flv.VideoFramePayload(position);
    videoFrame.WriteToStream(be);

    // The hook may edit this frame's copy of the tag before ChooseTagCode picks its tag code.
    if (OnPlaceHook)
        OnPlaceHook(*this, frame, place);
    place.ChooseTagCode();
    place.WriteToStream(be);
}

TFlashPlaceVideo* TFlashSprite::PlaceVideo(TFlashVideo* video, std::uint16_t depth)
{
    auto placement = std::make_unique<TFlashPlaceVideo>(Owner(), video, depth, this);
    TFlashPlaceVideo* raw = placement.get();
    // FrameCount is the 0-based index of the frame now being built, so the video's first frame
    // shows in that frame.
    raw->SetStartFrame(FrameCount());
    VideoPlacements().push_back(std::move(placement));
    // Keeps the video's definition ahead of the sprite in the movie's object list, because the
    // sprite's frames refer to it.
    if (video)
        Owner().MoveAheadOf(*video, *this);
    return raw;
}

TFlashPlaceVideo* TFlashMovie::PlaceVideo(TFlashVideo* video, std::uint16_t depth)
{
    auto placement = std::make_unique<TFlashPlaceVideo>(*this, video, depth, nullptr);
    TFlashPlaceVideo* raw = placement.get();
    raw->SetStartFrame(FramesCount());
    VideoPlacements().push_back(std::move(placement));
    return raw;
}
