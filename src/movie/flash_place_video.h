// A video placed on a timeline: before each ShowFrame of that timeline it writes the video's frame for it
// (VideoFrame and a PlaceObject2 that moves the video on), and optionally the FLV's audio as the
// timeline's stream sound (MP3 or Nellymoser blocks).
#pragma once

#include "movie/flash_place_object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TFlashSprite;
class TFlashVideo;
class TSWFPlaceObject3;

// The sound counters advance as the timeline is written and are never reset, so a movie holding a video
// placement with sound is written once.
class TFlashPlaceVideo : public TFlashPlaceObject {
public:
    // Writes the whole frame instead of the placement's own tags.
    using TFrameWriter = std::function<void(TFlashPlaceVideo& sender, TBitsEngine& be, std::uint16_t frame)>;
    // Called with the timeline frame and the placement tag just before the tag is written.
    using TPlaceHook = std::function<void(TFlashPlaceVideo& sender, std::uint16_t frame, TSWFPlaceObject3& tag)>;

    // sprite is the owning timeline, or null for the main timeline.
    TFlashPlaceVideo(TFlashMovie& owner, TFlashVideo* video, std::uint16_t depth, TFlashSprite* sprite);
    ~TFlashPlaceVideo() override;

    TFlashVideo* Video() const { return video_; }
    TFlashSprite* Sprite() const { return sprite_; }

    // Restart the video after its last frame while the timeline goes on.
    bool Loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    // The timeline frame that shows the video's first frame.
    std::uint16_t StartFrame() const { return startFrame_; }
    void SetStartFrame(std::uint16_t value) { startFrame_ = value; }

    // Carrying sound needs an FLV with audio. Once on, every other video placement of the same timeline
    // is switched off: a timeline has a single stream sound.
    void EnableSound(bool enable);
    bool CarriesSound() const { return carriesSound_; }

    // Sound state, as far as the frames written so far have taken it.
    int AudioSampleRate() const { return audioSampleRate_; }
    std::size_t NextAudioPacket() const { return nextPacket_; }
    int SamplesPerFrame() const { return samplesPerFrame_; }
    int SamplesPerMP3Frame() const { return samplesPerMP3Frame_; }

    TFrameWriter OnWriteFrame;
    TPlaceHook OnPlaceHook;

    // At least 6 (VideoFrame).
    int MinVersion() const override;
    // Nothing: the placement lives in its timeline's video list and writes itself through WriteFrame.
    void WriteToStream(TBitsEngine& be) override;
    // The tags of timeline frame `frame` (0-based): SoundStreamHead on the first video frame, then
    // SoundStreamBlock, VideoFrame and the placement. Throws EMediaError for a looping placement of a video
    // without frames.
    void WriteFrame(TBitsEngine& be, std::uint16_t frame) override;

private:
    std::vector<std::unique_ptr<TFlashPlaceObject>>& timelineVideos() const;
    void writeSoundHead(TBitsEngine& be);
    void writeMP3Block(TBitsEngine& be, bool firstFrame);
    void writeNellymoserBlock(TBitsEngine& be, std::size_t videoFrame);

    TFlashVideo* video_;
    TFlashSprite* sprite_;
    bool loop_ = true;
    bool carriesSound_ = false;
    std::uint16_t startFrame_ = 0;
    int audioSampleRate_ = 0;
    std::size_t nextPacket_ = 0;
    int mp3Remainder_ = 0;
    int samplesPerFrame_ = 0;
    int samplesPerMP3Frame_ = 0;
};

