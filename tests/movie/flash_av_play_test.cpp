// Plays built movies with video and sound in Ruffle (tests/e2e/play): a sprite playing a generated FLV
// through a video placement shows the clip's colour and reaches its last frame, and two exported event
// sounds (an MP3 and a WAV written as ADPCM) started from ActionScript load and report their durations.
// Skipped when the player harness, its npm packages, node, Chromium or ffmpeg are missing.
#include "movie/flash_movie.h"
#include "movie/flash_place_object.h"
#include "movie/flash_place_video.h"
#include "movie/flash_shape.h"
#include "movie/flash_sound.h"
#include "movie/flash_sprite.h"
#include "movie/flash_video.h"

#include "flash_test_png.h"
#include "media_test_util.h"

#include "common/player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// The ffmpeg colour 0x285ADC in decimal; the screenshot is compared within a tolerance, since the
// lossy flv1 encoding can shift colours.
constexpr int kVideoColor[3] = {40, 90, 220};
constexpr int kClip = 24;  // frames: 2 s at 12 fps

TEST(FlashAVPlay, ASpriteShowsItsVideoMidClipAndReachesTheLastFrame)
{
    // The test skips rather than fails when a tool is missing, and the string names what is
    // missing.
    if (const std::string missing = mediatest::PlayerOrFFmpegMissing("it makes the test media"); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    mediatest::TScratchDir dir;
    const std::string clip = dir.File("colour.flv");
    // Two seconds of one flat colour at 12 fps with a 440 Hz tone, encoded as flv1 with a keyframe
    // every 12 frames and mono MP3 at 22050 Hz, giving kClip frames.
    ASSERT_TRUE(mediatest::RunFFmpeg({"-f", "lavfi", "-i", "color=c=0x285ADC:size=160x120:rate=12", "-f", "lavfi",
                                      "-i", "sine=frequency=440:sample_rate=22050", "-t", "2", "-c:v", "flv1", "-g",
                                      "12", "-q:v", "2", "-c:a", "libmp3lame", "-ar", "22050", "-ac", "1", clip}));

    // Same rate as the clip: 12 fps.
    TFlashMovie movie(0, 0, 200, 150, 12.0f, true);
    movie.SetVersion(8);
    // A full-stage red rectangle at depth 1 lies behind the sprite; the corner check at (5, 5)
    // reads it outside the video.
    TFlashShape* red = movie.AddRectangle(0, 0, 200, 150);
    red->AddSolidFill(0xFF0000FFu);
    movie.PlaceObject(red, 1);

    // The program's video slide, except that the sprite plays half the clip again (the placement loops)
    // and stops there, so that the screenshot shows the video in mid-play whatever the timing.
    TFlashVideo* video = movie.AddVideo(clip);
    // The FLV must read as exactly 24 frames, or the frame counts below would not line up with the
    // clip.
    ASSERT_EQ(video->Data().FrameCount(), static_cast<std::size_t>(kClip));
    TFlashSprite* sprite = movie.AddSprite();
    TFlashPlaceVideo* placed = sprite->PlaceVideo(video, 1);
    placed->EnableSound(true);
    placed->SetStartFrame(0);
    placed->SetLoop(true);
    // Frames 1 to 23 play the clip; the actions given next belong to frame 24, the clip's last.
    sprite->ShowFrame(kClip - 1);
    TFlashActionScript& last = sprite->FrameActions();
    last.Push({"video reached frame " + std::to_string(kClip)}, {ptString});
    last.Trace();
    sprite->ShowFrame(1);
    // After the looped restart, 11 more frames plus the stopping one give 24 + 12 = 36 frames,
    // halfway through the second pass. At 12 fps that is 3 s, inside the 3.5 s the player runs.
    sprite->ShowFrame(kClip / 2 - 1);
    sprite->FrameActions().Stop();
    sprite->ShowFrame(1);
    TFlashPlaceObject* shown = movie.PlaceObject(sprite, 2);
    // Moved by (20, 15), so the sample points (40, 35), (100, 75) and (160, 115) fall inside the
    // 160×120 video.
    shown->SetTranslate(20, 15);
    movie.ShowFrame(1);
    movie.MakeStream();
    const std::string movieFile = dir.File("video.swf");
    movie.SaveToFile(movieFile);

    const std::string shot = dir.File("video.png");
    const testcommon::TPlayResult played =
        testcommon::Play(movieFile, {"--strict", "--seconds", "3.5", "--screenshot", shot});
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << "tests/e2e/play failed on " << movieFile;
    // Exactly one trace: frame 24 runs once, because the sprite stops before it comes round again.
    EXPECT_EQ(played.out, "video reached frame 24\n");

    const flashtest::TPngImage image = flashtest::ReadPng(shot);
    ASSERT_EQ(image.width, 200);
    const auto corner = image.At(5, 5);
    EXPECT_GT(corner.r, 200);
    // The corner is red: high red, little green or blue.
    EXPECT_LT(corner.g + corner.b, 80);
    constexpr int kTolerance = 40;
    for (const auto& [x, y] : {std::pair{40, 35}, std::pair{100, 75}, std::pair{160, 115}}) {
        const auto got = image.At(x, y);
        EXPECT_TRUE(std::abs(got.r - kVideoColor[0]) <= kTolerance && std::abs(got.g - kVideoColor[1]) <= kTolerance &&
                    std::abs(got.b - kVideoColor[2]) <= kTolerance)
            << "video at (" << x << ", " << y << "): got " << got.r << "," << got.g << "," << got.b;
    }
}

// name = new Sound(); name.attachSound(linkage); name.start(); trace(name + " duration " + name.duration);
void startSound(TFlashActionScript& s, const std::string& name, const std::string& linkage)
{
    // For new Sound() the stack holds the name, an argument count of 0 and the class name;
    // NewObject leaves the object, and SetVariable stores it under the name.
    s.Push({name, std::int64_t{0}, "Sound"}, {ptString, ptInteger, ptString});
    s.NewObject();
    s.SetVariable();
    // For attachSound(linkage) the stack holds the argument, a count of 1, the object fetched by
    // name and the method name; the call's result is popped.
    s.Push({linkage, std::int64_t{1}, name}, {ptString, ptInteger, ptString});
    s.GetVariable();
    s.Push({"attachSound"}, {ptString});
    s.CallMethod();
    s.Pop();
    s.Push({std::int64_t{0}, name}, {ptInteger, ptString});
    s.GetVariable();
    s.Push({"start"}, {ptString});
    s.CallMethod();
    s.Pop();
    // Add2 joins the label and the duration, and Trace prints the line.
    s.Push({name + " duration ", name}, {ptString, ptString});
    s.GetVariable();
    s.Push({"duration"}, {ptString});
    s.GetMember();
    s.Add2();
    s.Trace();
}

TEST(FlashAVPlay, ExportedMP3AndADPCMSoundsStartFromActionScript)
{
    if (const std::string missing = mediatest::PlayerOrFFmpegMissing("it makes the test media"); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    mediatest::TScratchDir dir;
    const std::string mp3 = dir.File("music.mp3");
    const std::string wav = dir.File("effect.wav");
    // A 1 s stereo MP3 at 44100 Hz and a 0.5 s mono 16-bit PCM WAV at 22050 Hz.
    ASSERT_TRUE(mediatest::RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", "1", "-c:a",
                                      "libmp3lame", "-ac", "2", mp3}));
    ASSERT_TRUE(mediatest::RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=22050", "-t", "0.5",
                                      "-c:a", "pcm_s16le", "-ac", "1", wav}));

    TFlashMovie movie(0, 0, 200, 150, 12.0f, true);
    movie.SetVersion(8);
    TFlashSound* music = movie.AddSound(mp3);
    // Exported under a linkage name so that attachSound can find it.
    movie.ExportAssets("moviesound", music->CharacterId());
    TFlashSound* effect = movie.AddSound(wav);
    // The WAV is stored as 4-bit ADPCM rather than raw PCM.
    ASSERT_EQ(effect->ADPCMBits(), 4);
    movie.ExportAssets("effect", effect->CharacterId());
    TFlashActionScript& script = movie.FrameActions();
    startSound(script, "music", "moviesound");
    startSound(script, "effect", "effect");
    movie.ShowFrame(1);
    movie.MakeStream();
    const std::string movieFile = dir.File("sounds.swf");
    movie.SaveToFile(movieFile);

    // The sounds only need to start and report, so the player runs for one second.
    const testcommon::TPlayResult played = testcommon::Play(movieFile, {"--strict", "--seconds", "1"});
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << "tests/e2e/play failed on " << movieFile;
    const std::string& traces = played.out;

    std::istringstream lines(traces);
    std::string musicLine, effectLine;
    std::getline(lines, musicLine);
    std::getline(lines, effectLine);
    ASSERT_EQ(musicLine.rfind("music duration ", 0), 0u) << traces;
    // The offset 15 skips "music duration "; the MP3's duration may be 100 ms either side of 1000.
    const double musicMs = std::atof(musicLine.c_str() + 15);
    EXPECT_NEAR(musicMs, 1000.0, 100.0) << traces;
    // The ADPCM sound must report exactly 500 ms for its 0.5 s.
    EXPECT_EQ(effectLine, "effect duration 500") << traces;
}

} // namespace
