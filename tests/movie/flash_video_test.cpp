// Embedded videos and their placements: the DefineVideoStream, one VideoFrame per timeline frame with
// start, end and looping, the tag order of a frame, the MP3 stream-sound blocks and the one-sound-per-
// timeline rule.
#include "movie/flash_place_video.h"
#include "movie/flash_video.h"

#include "movie/flash_movie.h"
#include "movie/flash_sprite.h"
#include "movie/media_error.h"

#include "flash_test_util.h"
#include "media_test_util.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace {

using flashtest::Bytes;
using flashtest::TTagRecord;

// Matches the clip made below: one second of video at 12 frames per second.
constexpr std::size_t kClipFrames = 12;  // 1 s at 12 fps

// One generated clip for the whole suite: 160 x 120 H.263 at 12 fps with 22050 Hz mono MP3.
class FlashVideo : public ::testing::Test {
protected:
    // The clip is made once for the whole suite. If a tool is missing or ffmpeg fails, clip_ stays
    // empty and SetUp skips every test of the fixture.
    static void SetUpTestSuite()
    {
        if (mediatest::FFmpeg().empty() || mediatest::FFprobe().empty())
            return;
        dir_ = std::make_unique<mediatest::TScratchDir>();
        clip_ = dir_->File("clip.flv");
        if (!mediatest::RunFFmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=12", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=22050", "-t", "1", "-c:v", "flv1", "-c:a",
                                   "libmp3lame", "-ar", "22050", "-ac", "1", clip_}))
            clip_.clear();
    }
    // Releasing the scratch directory after the suite removes the clip.
    static void TearDownTestSuite() { dir_.reset(); }

    void SetUp() override
    {
        if (clip_.empty())
            GTEST_SKIP() << "ffmpeg/ffprobe not found on PATH (or failed); the test clip cannot be made";
    }

    static std::unique_ptr<mediatest::TScratchDir> dir_;
    static std::string clip_;
};

std::unique_ptr<mediatest::TScratchDir> FlashVideo::dir_;
std::string FlashVideo::clip_;

// The tags inside the movie's only DefineSprite.
std::vector<TTagRecord> spriteTags(TFlashMovie& movie)
{
    // Only the first tag with code 39 (DefineSprite) is read. Its nested tags start after the 4
    // bytes of id and frame count.
    for (const TTagRecord& tag : flashtest::MakeTags(movie)) {
        if (tag.code == 39)
            return flashtest::SplitTags(tag.body, 4);
    }
    // The failure is non-fatal, and the empty result then makes the caller's comparisons fail.
    ADD_FAILURE() << "no DefineSprite written";
    return {};
}

// timelineFrame is the count of ShowFrame tags seen before the VideoFrame tag, and frameNum is the
// frame number that tag carries.
struct TVideoFrameSeen {
    std::size_t timelineFrame;
    std::uint16_t frameNum;
    bool operator==(const TVideoFrameSeen&) const = default;
};

std::vector<TVideoFrameSeen> videoFrames(const std::vector<TTagRecord>& tags)
{
    std::vector<TVideoFrameSeen> seen;
    std::size_t frame = 0;
    for (const TTagRecord& tag : tags) {
        // Code 1 is ShowFrame, which ends a timeline frame. Code 61 is VideoFrame, whose stream id
        // word is followed by the frame number at offset 2.
        if (tag.code == 1)
            ++frame;
        else if (tag.code == 61)
            seen.push_back({frame, flashtest::Word(tag.body, 2)});
    }
    return seen;
}

// The DefineVideoStream body is 10 bytes: id, frame count, width and height as words, then a flags
// byte and the codec id.
TEST_F(FlashVideo, AddVideoWritesTheStreamDefinitionOfTheFLV)
{
    TFlashMovie movie(0, 0, 160, 120, 12.0f, true);
    TFlashVideo* video = movie.AddVideo(clip_);
    EXPECT_EQ(movie.Videos().Count(), 1u);
    EXPECT_EQ(video->CharacterId(), 1);
    EXPECT_EQ(video->MinVersion(), 6);
    const auto tags = flashtest::SplitTags(flashtest::Written(*video));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 60);
    const Bytes& b = tags[0].body;
    ASSERT_EQ(b.size(), 10u);
    EXPECT_EQ(flashtest::Word(b, 0), 1);
    EXPECT_EQ(flashtest::Word(b, 2), kClipFrames);
    EXPECT_EQ(flashtest::Word(b, 4), 160);
    EXPECT_EQ(flashtest::Word(b, 6), 120);
    EXPECT_EQ(b[8], 0) << "no deblocking, no smoothing";
    // Codec id 2 is Sorenson H.263, which the clip's flv1 encoding produces.
    EXPECT_EQ(b[9], 2);
}

TEST(FlashVideoFile, AMissingFileThrowsBeforeAnythingIsAdded)
{
    mediatest::TScratchDir dir;
    TFlashMovie movie(0, 0, 160, 120, 12.0f, true);
    // The file fails to load before any registration, so no video is listed and no character id is
    // used up.
    EXPECT_ANY_THROW(movie.AddVideo(dir.File("absent.flv")));
    EXPECT_TRUE(movie.Videos().Empty());
    EXPECT_EQ(movie.NextCharacterId(), 1);
}

struct TTimelineCase {
    const char* name;
    std::uint16_t framesBefore;  // sprite frames closed before the video is placed
    bool loop;
    std::uint16_t framesAfter;   // sprite frames closed after placing it
};

class FlashVideoTimeline : public FlashVideo, public ::testing::WithParamInterface<TTimelineCase> {};

// A video placed after framesBefore sprite frames must give VideoFrame tags starting at that
// frame, numbered from 0. Once the clip's 12 frames run out, the numbering wraps to the start when
// looping and otherwise stops.
TEST_P(FlashVideoTimeline, OneVideoFramePerTimelineFrameFromTheStartFrame)
{
    const TTimelineCase c = GetParam();
    TFlashMovie movie(0, 0, 160, 120, 12.0f, true);
    TFlashVideo* video = movie.AddVideo(clip_);
    TFlashSprite* sprite = movie.AddSprite();
    if (c.framesBefore)
        sprite->ShowFrame(c.framesBefore);
    TFlashPlaceVideo* placed = sprite->PlaceVideo(video, 1);
    // The start frame is the number of frames already closed, and placements loop unless told
    // otherwise.
    EXPECT_EQ(placed->StartFrame(), c.framesBefore);
    EXPECT_TRUE(placed->Loop());
    placed->SetLoop(c.loop);
    sprite->ShowFrame(c.framesAfter);

    std::vector<TVideoFrameSeen> expected;
    // For "longer, looping" the timeline frames 12 to 15 show clip frames 0 to 3. For "longer, no
    // loop" only 12 entries are made, and the last 4 frames carry no VideoFrame.
    for (std::size_t i = 0; i < c.framesAfter && (c.loop || i < kClipFrames); ++i)
        expected.push_back({c.framesBefore + i, static_cast<std::uint16_t>(i % kClipFrames)});
    const auto tags = spriteTags(movie);
    EXPECT_EQ(videoFrames(tags), expected) << c.name;

    // Each VideoFrame is followed by the placement: new with ratio 0 on the first frame, then a move
    // with the ratio of the frame shown.
    bool seenFirst = false;
    // Stopping one before the end leaves room to read the tag after each VideoFrame.
    for (std::size_t i = 0; i + 1 < tags.size(); ++i) {
        if (tags[i].code != 61)
            continue;
        const bool first = !seenFirst;
        seenFirst = true;
        ASSERT_EQ(tags[i + 1].code, 26) << c.name;
        const Bytes& place = tags[i + 1].body;
        const std::uint16_t frameNum = flashtest::Word(tags[i].body, 2);
        EXPECT_EQ(flashtest::Word(tags[i].body, 0), video->CharacterId());
        // Bit 0 of the PlaceObject2 flags is the move flag.
        EXPECT_EQ(place[0] & 0x01, first ? 0 : 1) << c.name << " move flag";
        EXPECT_EQ(place[0], (first ? 0x12 : 0x13)) << c.name << " character and ratio only";
        EXPECT_EQ(flashtest::Word(place, 1), 1) << "depth";
        EXPECT_EQ(flashtest::Word(place, 3), video->CharacterId());
        // The ratio selects the video frame shown. The first placement always uses 0, and each
        // later move uses the VideoFrame's number.
        EXPECT_EQ(flashtest::Word(place, 5), first ? 0 : frameNum);
    }
}

// "started late" closes 2 frames first, so the 12 VideoFrame tags sit on timeline frames 2 to 13.
INSTANTIATE_TEST_SUITE_P(Timelines, FlashVideoTimeline,
                         ::testing::Values(TTimelineCase{"as long as the clip", 0, false, kClipFrames},
                                           TTimelineCase{"longer, no loop", 0, false, kClipFrames + 4},
                                           TTimelineCase{"longer, looping", 0, true, kClipFrames + 4},
                                           TTimelineCase{"started late", 2, false, kClipFrames}),
                         testcommon::NameBy([](const TTimelineCase& c) { return c.name; }));

// With sound on, one SoundStreamHead (18) comes first. Each frame then writes its SoundStreamBlock
// (19), the VideoFrame (61) and the PlaceObject2 move (26) before ShowFrame (1).
TEST_F(FlashVideo, AFrameWritesHeadBlockVideoFrameAndPlacementBeforeShowFrame)
{
    TFlashMovie movie(0, 0, 160, 120, 12.0f, true);
    TFlashVideo* video = movie.AddVideo(clip_);
    TFlashSprite* sprite = movie.AddSprite();
    TFlashPlaceVideo* placed = sprite->PlaceVideo(video, 1);
    // Sound is only kept when the file has audio, so this is checked before any frames are closed.
    placed->EnableSound(true);
    ASSERT_TRUE(placed->CarriesSound());
    sprite->ShowFrame(3);
    const auto codes = flashtest::Codes(spriteTags(movie));
    // Three frames each give the block, VideoFrame, placement and ShowFrame, followed by End (0).
    const std::vector<std::uint16_t> expected{18, 19, 61, 26, 1, 19, 61, 26, 1, 19, 61, 26, 1, 0};
    EXPECT_EQ(codes, expected);
    // The video definition stands ahead of the sprite, and the version covers video.
    const auto movieCodes = flashtest::Codes(flashtest::MakeTags(movie));
    ASSERT_GE(movieCodes.size(), 2u);
    EXPECT_EQ(movieCodes[0], 60);
    EXPECT_EQ(movieCodes[1], 39);
    EXPECT_GE(movie.Version(), 6);
}

TEST_F(FlashVideo, MP3At22050HzIn12FpsBlocksKeepPaceWithLatencySeek110)
{
    TFlashMovie movie(0, 0, 160, 120, 12.0f, true);
    TFlashVideo* video = movie.AddVideo(clip_);
    TFLVData& flv = video->Data();
    ASSERT_EQ(flv.SoundFormat(), 2);
    ASSERT_EQ(flv.SoundRate(), 2);
    TFlashSprite* sprite = movie.AddSprite();
    TFlashPlaceVideo* placed = sprite->PlaceVideo(video, 1);
    placed->SetLoop(false);
    placed->EnableSound(true);
    sprite->ShowFrame(kClipFrames);
    const auto tags = spriteTags(movie);

    ASSERT_EQ(tags.at(0).code, 18);
    const Bytes& head = tags[0].body;
    ASSERT_EQ(head.size(), 6u);
    EXPECT_EQ(head[0], 0x0A) << "playback 22 kHz, 16-bit, mono";
    EXPECT_EQ(head[1], 0x2A) << "MP3, 22 kHz, 16-bit, mono";
    // 22050 samples a second over 12 frames is 1837.5 samples a frame, which is stored as 1838.
    EXPECT_EQ(flashtest::Word(head, 2), 1838);
    EXPECT_EQ(flashtest::Word(head, 4), 110);
    EXPECT_EQ(placed->SamplesPerMP3Frame(), 576);

    struct TBlock {
        std::size_t packets;
        std::uint16_t seek;
    };
    // Blocks hold 3 or 4 packets of 576 samples, so the samples written keep close to 1838 a
    // frame. After block 0, each listed seek equals k × 1838 + 576 − 576 × (packets written before
    // block k). Block 6, for example: 11028 + 576 − 20 × 576 = 84.
    const TBlock pattern[] = {{4, 0}, {3, 110}, {3, 220}, {3, 330}, {3, 440}, {4, 550}, {3, 84}, {3, 194}};
    std::size_t block = 0;
    std::size_t packet = 0;
    for (const TTagRecord& tag : tags) {
        if (tag.code != 19)
            continue;
        // Blocks are written with the long tag header even when short enough for the short form.
        EXPECT_TRUE(tag.longHeader);
        const std::uint16_t sampleCount = flashtest::Word(tag.body, 0);
        const std::uint16_t seek = flashtest::Word(tag.body, 2);
        // A block holds whole MP3 packets only, so its sample count is a multiple of 576.
        ASSERT_EQ(sampleCount % 576, 0u);
        const std::size_t n = sampleCount / 576;
        if (block < std::size(pattern)) {
            EXPECT_EQ(n, pattern[block].packets) << "block " << block;
            EXPECT_EQ(seek, pattern[block].seek) << "block " << block;
        } else {
            EXPECT_TRUE(n == 3 || n == 4) << "block " << block;
        }
        // The block holds the next n packets of the FLV, in order.
        Bytes expected;
        // The packet counter runs across all blocks, so each block must continue exactly where the
        // previous one stopped.
        for (std::size_t i = 0; i < n; ++i) {
            const Bytes p = flv.ReadAudioPacket(packet++);
            expected.insert(expected.end(), p.begin(), p.end());
        }
        EXPECT_EQ(Bytes(tag.body.begin() + 4, tag.body.end()), expected) << "block " << block;
        ++block;
    }
    // At least the 8 listed blocks are written, and at most one block per timeline frame.
    EXPECT_GE(block, std::size(pattern));
    EXPECT_LE(block, kClipFrames);
}

// Within one sprite, at most one video placement carries sound, and enabling another placement
// takes the sound from the first. Placements in another sprite are not affected.
TEST_F(FlashVideo, OnlyTheLastPlacementAskedForSoundKeepsIt)
{
    TFlashMovie movie(0, 0, 160, 120, 12.0f, true);
    TFlashVideo* video = movie.AddVideo(clip_);
    TFlashSprite* sprite = movie.AddSprite();
    TFlashSprite* other = movie.AddSprite();
    TFlashPlaceVideo* first = sprite->PlaceVideo(video, 1);
    TFlashPlaceVideo* second = sprite->PlaceVideo(video, 2);
    TFlashPlaceVideo* elsewhere = other->PlaceVideo(video, 1);

    struct TStep {
        TFlashPlaceVideo* asked;
        bool enable;
        bool first, second, elsewhere;
    };
    // Each step names the placement asked and the state expected afterwards. Step 2 enables
    // second, so first loses its sound. Step 4 disables first, which leaves none in that sprite
    // while elsewhere keeps its sound.
    const TStep steps[] = {
        {first, true, true, false, false},      {elsewhere, true, true, false, true},
        {second, true, false, true, true},      {first, true, true, false, true},
        {first, false, false, false, true},     {second, true, false, true, true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].asked->EnableSound(steps[i].enable);
        EXPECT_EQ(first->CarriesSound(), steps[i].first) << "step " << i;
        EXPECT_EQ(second->CarriesSound(), steps[i].second) << "step " << i;
        EXPECT_EQ(elsewhere->CarriesSound(), steps[i].elsewhere) << "step " << i;
    }

    // Closing frames makes both sprites write their timelines, so their heads can be counted.
    sprite->ShowFrame(2);
    other->ShowFrame(2);
    std::size_t heads = 0;
    for (const TTagRecord& tag : flashtest::MakeTags(movie)) {
        if (tag.code != 39)
            continue;
        for (const TTagRecord& inner : flashtest::SplitTags(tag.body, 4))
            heads += inner.code == 18;
    }
    // A sprite's placements share one SoundStreamHead, and each sprite has its own.
    EXPECT_EQ(heads, 2u) << "one stream sound in each sprite";
}

TEST(FlashVideoFile, AnFLVWithoutFramesOrSoundWritesNothingUnlessLooping)
{
    mediatest::TScratchDir dir;
    const std::string file = dir.File("empty.flv");
    // The file holds only a header and no tags, so it has no frames and no audio, as the checks
    // below confirm.
    mediatest::WriteFileBytes(file, mediatest::FromHex("46 4C 56 01 05 00 00 00 09 00 00 00 00"));
    TFlashMovie movie(0, 0, 160, 120, 12.0f, true);
    TFlashVideo* video = movie.AddVideo(file);
    ASSERT_EQ(video->Data().FrameCount(), 0u);
    TFlashSprite* sprite = movie.AddSprite();
    TFlashPlaceVideo* placed = sprite->PlaceVideo(video, 1);
    // Sound is requested but cannot be kept, because the file has no audio.
    placed->EnableSound(true);
    EXPECT_FALSE(placed->CarriesSound()) << "no audio in the file";
    placed->SetLoop(false);
    sprite->ShowFrame(3);
    // Without looping, the three frames hold only ShowFrame tags and the sprite's End.
    EXPECT_EQ(flashtest::Codes(spriteTags(movie)), (std::vector<std::uint16_t>{1, 1, 1, 0}));

    // With looping on, making the stream throws EMediaError for this frameless file.
    placed->SetLoop(true);
    EXPECT_THROW(movie.MakeStream(), EMediaError);
}

} // namespace

namespace {

// For Nellymoser, each frame's block holds the audio packets the FLV stores with that video frame
// index, not an amount paced by samples.
TEST(FlashVideoNellymoser, EachFrameBlockHoldsThePacketsStoredBeforeThatVideoFrame)
{
    SKIP_WITHOUT_FFMPEG();
    mediatest::TScratchDir dir;
    const std::string file = dir.File("nelly.flv");
    ASSERT_TRUE(mediatest::RunFFmpeg({"-f", "lavfi", "-i", "testsrc=size=96x64:rate=12", "-f", "lavfi", "-i",
                                      "sine=frequency=440:sample_rate=22050", "-t", "1", "-c:v", "flv1", "-c:a",
                                      "nellymoser", "-ar", "22050", "-ac", "1", file}));
    TFlashMovie movie(0, 0, 96, 64, 12.0f, true);
    TFlashVideo* video = movie.AddVideo(file);
    TFLVData& flv = video->Data();
    // The test only proceeds when the file really holds Nellymoser audio.
    if (flv.SoundFormat() != FLV_SOUND_NELLYMOSER)
        GTEST_SKIP() << "ffmpeg stored Nellymoser under format " << flv.SoundFormat();
    TFlashSprite* sprite = movie.AddSprite();
    TFlashPlaceVideo* placed = sprite->PlaceVideo(video, 1);
    placed->SetLoop(false);
    placed->EnableSound(true);
    sprite->ShowFrame(static_cast<std::uint16_t>(flv.FrameCount()));

    // Packets are grouped by their video frame index. Packets whose index lies past the last frame
    // are left out.
    std::vector<Bytes> expected(flv.FrameCount());
    for (std::size_t i = 0; i < flv.AudioPacketCount(); ++i) {
        const std::size_t frame = flv.AudioPacket(i).VideoFrame;
        if (frame < expected.size()) {
            const Bytes p = flv.ReadAudioPacket(i);
            expected[frame].insert(expected[frame].end(), p.begin(), p.end());
        }
    }
    std::vector<Bytes> blocks;
    std::size_t heads = 0;
    for (const TTagRecord& tag : spriteTags(movie)) {
        if (tag.code == 18) {
            ++heads;
            // Only MP3 heads carry the extra latency word, so this head is 4 bytes.
            ASSERT_EQ(tag.body.size(), 4u) << "no latency field outside MP3";
            // The top four bits of the second byte are the stream format, and SWF format 6 is
            // Nellymoser.
            EXPECT_EQ(tag.body[1] >> 4, 6);
        } else if (tag.code == 19) {
            EXPECT_TRUE(tag.longHeader);
            blocks.push_back(tag.body);
        }
    }
    // A single head serves the whole placement.
    EXPECT_EQ(heads, 1u);
    // Blocks stop once the last packet has been written.
    ASSERT_LE(blocks.size(), expected.size());
    // Block i is compared with the packets grouped for frame i, starting at frame 0.
    ASSERT_FALSE(blocks.empty());
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i], expected[i]) << "frame " << i;
}

} // namespace
