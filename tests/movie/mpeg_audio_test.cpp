// MP3 frame layout: frame headers, ID3 tags, VBR headers, the frame list and what a sound reader makes of it.
#include "movie/id3.h"
#include "movie/mpeg_audio.h"
#include "movie/wave_reader.h"

#include "media_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mediatest;

namespace {

// Frame headers used below (byte 1 holds version and layer, byte 2 bit rate, sample rate and padding).
const Bytes kMpeg1L3_128k_44k = FromHex("FF FB 90 00");       // 417 bytes
// Byte 3 value C0 selects the single-channel mode, so MPEG-1 side information shrinks from 32 to
// 17 bytes, and a Xing marker sits at 4 + 17 = 21 instead of 4 + 32 = 36, as the VBR cases below
// use.
const Bytes kMpeg1L3_128k_44k_mono = FromHex("FF FB 90 C0");  // 417 bytes, side information 17
const Bytes kMpeg2L3_32k_22k = FromHex("FF F3 40 00");        // 104 bytes
// For MPEG-2 the side information is 17 bytes in stereo and 9 in mono, giving Xing marker offsets
// 21 and 13.
const Bytes kMpeg2L3_32k_22k_mono = FromHex("FF F3 40 C0");   // 104 bytes, side information 9

// Builds a zero-filled frame of `length` bytes that starts with the header; `length` must be at
// least the header's 4 bytes.
Bytes Frame(const Bytes& header, std::size_t length)
{
    Bytes f(length, 0);
    std::copy(header.begin(), header.end(), f.begin());
    return f;
}

// Identical frames back to back, so the next header always sits exactly `length` bytes on; 30
// frames of 104 give 3120 bytes.
Bytes Frames(const Bytes& header, std::size_t length, int count)
{
    Bytes out;
    for (int i = 0; i < count; ++i)
        Append(out, Frame(header, length));
    return out;
}

// Big-endian, 7 bits per byte with the top bit clear, as ID3v2 sizes are stored: 4096 gives 00 00
// 20 00. Bits above the 28th are dropped.
Bytes Synchsafe(std::uint32_t v)
{
    return {static_cast<std::uint8_t>((v >> 21) & 0x7F), static_cast<std::uint8_t>((v >> 14) & 0x7F),
            static_cast<std::uint8_t>((v >> 7) & 0x7F), static_cast<std::uint8_t>(v & 0x7F)};
}

// An ID3v2.3 tag whose header announces bodySize bytes; the body is the given frames padded with zeros.
Bytes ID3v2Tag(std::uint32_t bodySize, const Bytes& frames = {}, int version = 3)
{
    Bytes tag;
    PutText(tag, "ID3");
    tag.push_back(static_cast<std::uint8_t>(version));
    // Revision byte, then the flags byte; both zero, so no unsynchronisation or extended header.
    tag.push_back(0);
    tag.push_back(0);
    Append(tag, Synchsafe(bodySize));
    Bytes body = frames;
    // Frames longer than bodySize are cut, so the tag is always bodySize + 10 bytes long.
    body.resize(bodySize, 0);
    Append(tag, body);
    return tag;
}

// A 128-byte ID3v1 tag; byte 125 stays zero, which in ID3v1.1 marks byte 126 as the track number,
// and byte 127 is the genre.
Bytes ID3v1Tag(const std::string& title, std::uint8_t track = 0)
{
    Bytes tag(128, 0);
    std::copy_n("TAG", 3, tag.begin());
    std::copy(title.begin(), title.end(), tag.begin() + 3);
    tag[126] = track;
    tag[127] = 17;
    return tag;
}

// Frame layout: 4-byte id, 4-byte size, 2 flag bytes, then the encoding byte and the text; the
// size counts the encoding byte, hence the + 1. Version 4 stores the size synchsafe, version 3
// plainly.
Bytes TextFrame(const std::string& id, std::uint8_t encoding, const Bytes& text, int version = 3)
{
    Bytes f;
    PutText(f, id);
    if (version == 4)
        Append(f, Synchsafe(static_cast<std::uint32_t>(text.size() + 1)));
    else
        PutBE32(f, static_cast<std::uint32_t>(text.size() + 1));
    PutBE16(f, 0);
    f.push_back(encoding);
    Append(f, text);
    return f;
}

TWaveReader ReadMP3(const Bytes& bytes)
{
    return TWaveReader(MemoryStream(bytes), TSoundFileKind::MP3, "test.mp3");
}

// `length` is only checked when `valid` is true.
struct THeaderCase {
    const char* hex;
    bool valid;
    int length;  // frame length when valid
};

TEST(MPEGFrameHeader, ValidityAndFrameLength)
{
    const THeaderCase cases[] = {
        {"FF FB 90 00", true, 417},   // MPEG-1 Layer III 128 kbit/s 44.1 kHz: 417.96 rounds down
        {"FF FB 92 00", true, 418},   // the same, padded
        {"FF FA 90 00", true, 417},   // with CRC
        {"FF F3 40 00", true, 104},   // MPEG-2 Layer III 32 kbit/s 22.05 kHz: 104.49
        {"FF F3 42 00", true, 105},   // padded
        {"FF FD E8 00", true, 1728},  // MPEG-1 Layer II 384 kbit/s 32 kHz
        {"FF FF 10 00", true, 32},    // MPEG-1 Layer I 32 kbit/s 44.1 kHz: 4 * floor(8.7)
        {"FF FF 12 00", true, 36},    // Layer I padding is one 4-byte slot
        {"FF E3 18 00", true, 72},    // MPEG-2.5 Layer III 8 kbit/s 8 kHz
        {"FF FB E4 00", true, 960},   // MPEG-1 Layer III 320 kbit/s 48 kHz
        {"FF FB 90 01", true, 417},   // emphasis 1 is allowed
        {"FE FB 90 00", false, 0},    // no sync
        {"FF DF 90 00", false, 0},    // second byte not above DF
        {"FF EB 90 00", false, 0},    // reserved version
        {"FF F9 90 00", false, 0},    // layer 0
        {"FF FB 00 00", false, 0},    // free bit rate
        {"FF FB F0 00", false, 0},    // bit rate 15
        {"FF FB 9C 00", false, 0},    // sample rate 3
        {"FF FB 90 02", false, 0},    // emphasis 2
    };
    for (const auto& c : cases) {
        const Bytes b = FromHex(c.hex);
        EXPECT_EQ(TMPEGFrameHeader::IsValid(b.data()), c.valid) << c.hex;
        if (c.valid) {
            // Decode is only exercised on headers that IsValid accepts.
            EXPECT_EQ(TMPEGFrameHeader::Decode(b.data()).FrameLength(), c.length) << c.hex;
        }
    }
}

TEST(MPEGFrameHeader, SamplesPerFrameFollowLayerAndVersion)
{
    const struct {
        const char* hex;
        int samples;
        int rate;
    } cases[] = {{"FF FF 10 00", 384, 44100},  {"FF FD E8 00", 1152, 32000}, {"FF FB 90 00", 1152, 44100},
                 {"FF F3 40 00", 576, 22050},  {"FF E3 18 00", 576, 8000},   {"FF F5 40 00", 1152, 22050}};
    for (const auto& c : cases) {
        const Bytes b = FromHex(c.hex);
        const TMPEGFrameHeader h = TMPEGFrameHeader::Decode(b.data());
        EXPECT_EQ(h.SamplesPerFrame(), c.samples) << c.hex;
        EXPECT_EQ(h.SampleRate(), c.rate) << c.hex;
    }
}

struct TOffsetCase {
    const char* name;
    std::uint32_t id3v2Body;  // 0: no ID3v2 tag
    std::size_t junk;         // bytes between the tag and the first frame
    bool id3v1;
};

class ID3Offsets : public ::testing::TestWithParam<TOffsetCase> {};

TEST_P(ID3Offsets, PlaceTheAudioData)
{
    const TOffsetCase& c = GetParam();
    Bytes file;
    if (c.id3v2Body)
        Append(file, ID3v2Tag(c.id3v2Body));
    // The junk is zeros, so it holds no sync byte and the first frame is found right after it.
    file.resize(file.size() + c.junk, 0);
    Append(file, Frames(kMpeg2L3_32k_22k, 104, 30));
    if (c.id3v1)
        Append(file, ID3v1Tag("Title"));

    TWaveReader r = ReadMP3(file);
    // The 10-byte tag header is added to the announced body size.
    const std::size_t tagSize = c.id3v2Body ? c.id3v2Body + 10 : 0;
    EXPECT_EQ(r.FormatTag(), WAVE_FORMAT_MP3_FILE);
    // FirstFrameOffset counts from the end of the ID3v2 tag, not from the start of the file.
    EXPECT_EQ(r.MPEGaudio().FirstFrameOffset(), c.junk);
    EXPECT_EQ(r.DataOffset(), tagSize + c.junk);
    EXPECT_EQ(r.DataSize(), file.size() - r.DataOffset() - (c.id3v1 ? 128 : 0));
    EXPECT_EQ(r.DataSize(), 30u * 104u);
    EXPECT_EQ(r.MPEGaudio().Frames().size(), 30u);  // the walk stops before the ID3v1 tag
    EXPECT_EQ(r.Channels(), 2);
    EXPECT_EQ(r.SampleRate(), 22050);
    EXPECT_EQ(r.BitsPerSample(), 16);
    EXPECT_EQ(r.FrameLength(), 104u);
    EXPECT_EQ(r.FrameCount(), 30u);
    EXPECT_EQ(r.SamplesPerFrame(), 576);
    // without a VBR header: (file size - ID3v2 size - first frame offset) * 8 / bit rate
    const double duration = double(file.size() - tagSize - c.junk) * 8 / 32 / 1000;
    EXPECT_DOUBLE_EQ(r.Duration(), duration);
    EXPECT_EQ(r.SampleCount(), static_cast<std::uint32_t>(std::lround(22050 * duration)));
}

// The last argument turns each case's name into the test name suffix.
INSTANTIATE_TEST_SUITE_P(Mp3, ID3Offsets,
                         ::testing::Values(TOffsetCase{"NoTags", 0, 0, false}, TOffsetCase{"Both4096", 4096, 0, true},
                                           TOffsetCase{"JunkAfterTag", 4096, 37, true},
                                           TOffsetCase{"OnlyID3v1", 0, 0, true},
                                           TOffsetCase{"SmallTag", 20, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The synchsafe size 100000 would end the tag far beyond the 1100-byte file, so the tag is dropped
// and the frame search finds the first header at byte 60, the end of the zero padding.
TEST(MPEGaudio, ATagLongerThanTheFileCountsAsAbsent)
{
    Bytes file;
    PutText(file, "ID3");
    file.insert(file.end(), {3, 0, 0});
    Append(file, Synchsafe(100000));
    file.resize(60, 0);
    Append(file, Frames(kMpeg2L3_32k_22k, 104, 10));
    TWaveReader r = ReadMP3(file);
    EXPECT_EQ(r.MPEGaudio().ID3v2().Size(), 0u);
    EXPECT_EQ(r.DataOffset(), 60u);
}

struct TVBRCase {
    const char* name;
    Bytes header;
    std::size_t frameLength;
    std::size_t markerOffset;
    const char* marker;
    std::uint32_t flags;
    // The frame carrying the VBR header adds one more frame, so each file holds 21 frames.
    std::uint32_t frames;  // what the VBR header claims; the file really holds 20 audio frames
    std::uint32_t bytes;
    bool trusted;  // whether the counts are used
    int samplesPerFrame;
    int sampleRate;
    int bitRate;  // expected average
};

// Xing and Info store flags, frame count and byte count in that order; VBRI stores version, delay
// and quality, then bytes before frames.
Bytes VBRFrame(const TVBRCase& c)
{
    Bytes f = Frame(c.header, c.frameLength);
    Bytes h;
    PutText(h, c.marker);
    if (std::string(c.marker) == "VBRI") {
        PutBE16(h, 1);
        PutBE16(h, 0);
        PutBE16(h, 75);
        PutBE32(h, c.bytes);
        PutBE32(h, c.frames);
    } else {
        PutBE32(h, c.flags);
        PutBE32(h, c.frames);
        PutBE32(h, c.bytes);
    }
    // markerOffset plus the header written here must fit inside frameLength.
    std::copy(h.begin(), h.end(), f.begin() + static_cast<std::ptrdiff_t>(c.markerOffset));
    return f;
}

class VBRHeaders : public ::testing::TestWithParam<TVBRCase> {};

TEST_P(VBRHeaders, GiveFrameCountAndDuration)
{
    const TVBRCase& c = GetParam();
    Bytes file = VBRFrame(c);
    Append(file, Frames(c.header, c.frameLength, 20));
    TWaveReader r = ReadMP3(file);
    const TMPEGaudio& mpeg = r.MPEGaudio();
    ASSERT_TRUE(mpeg.Found());
    EXPECT_TRUE(mpeg.VBRHeader().Found);
    EXPECT_EQ(mpeg.VBRHeader().Marker, c.marker);
    // the VBR frame is part of the data but not an audio frame
    EXPECT_EQ(r.DataOffset(), 0u);
    EXPECT_EQ(mpeg.Frames().size(), 21u);
    EXPECT_FALSE(mpeg.Frames().front().IsAudio);
    EXPECT_EQ(mpeg.AudioFrameCount(), 20u);
    if (c.trusted) {
        EXPECT_EQ(mpeg.FrameCount(), c.frames);
        EXPECT_DOUBLE_EQ(mpeg.Duration(), double(c.frames) * c.samplesPerFrame / c.sampleRate);
        EXPECT_EQ(mpeg.BitRate(), c.bitRate);
        // the sound reader lowers a claimed count that the file cannot hold
        EXPECT_EQ(r.FrameCount(), std::min<std::size_t>(c.frames, file.size() / c.frameLength));
    } else {
        EXPECT_EQ(mpeg.FrameCount(), 20u);
        // For InfoWithoutCounts: 21 * 104 = 2184 bytes * 8 / 32 / 1000 = 0.546 s.
        EXPECT_DOUBLE_EQ(mpeg.Duration(), double(file.size()) * 8 / mpeg.Header().BitRate() / 1000);
        EXPECT_EQ(mpeg.BitRate(), mpeg.Header().BitRate());
    }
}

// XingWithoutFlags is still expected to use its counts, but InfoWithoutCounts is not. The VBRI
// average of 76.6 is expected as 77, so the bit rate is rounded to the nearest unit.
INSTANTIATE_TEST_SUITE_P(
    Mp3, VBRHeaders,
    ::testing::Values(
        // (bytes / frames) * rate / C: 417 * 44100 / 144 / 1000 = 127.7; 104 * 22050 / 72 / 1000 = 31.85;
        // 250 * 44100 / 144 / 1000 = 76.6
        TVBRCase{"XingMpeg1Stereo", kMpeg1L3_128k_44k, 417, 36, "Xing", 3, 1000, 417000, true, 1152, 44100, 128},
        TVBRCase{"XingMpeg1Mono", kMpeg1L3_128k_44k_mono, 417, 21, "Xing", 3, 15, 6255, true, 1152, 44100, 128},
        TVBRCase{"XingMpeg2Stereo", kMpeg2L3_32k_22k, 104, 21, "Xing", 3, 500, 52000, true, 576, 22050, 32},
        TVBRCase{"XingMpeg2Mono", kMpeg2L3_32k_22k_mono, 104, 13, "Xing", 15, 20, 2080, true, 576, 22050, 32},
        TVBRCase{"XingWithoutFlags", kMpeg2L3_32k_22k, 104, 21, "Xing", 0, 10, 1040, true, 576, 22050, 32},
        TVBRCase{"InfoWithCounts", kMpeg2L3_32k_22k, 104, 21, "Info", 3, 20, 2080, true, 576, 22050, 32},
        TVBRCase{"InfoWithoutCounts", kMpeg2L3_32k_22k, 104, 21, "Info", 0, 999, 99999, false, 576, 22050, 32},
        TVBRCase{"Vbri", kMpeg1L3_128k_44k, 417, 36, "VBRI", 0, 40, 10000, true, 1152, 44100, 77}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MPEGaudio, FramesOf104BytesAreWalkedOneByOne)
{
    const Bytes file = Frames(kMpeg2L3_32k_22k_mono, 104, 50);
    TMPEGaudio mpeg;
    TMemoryStream stream(file);
    ASSERT_TRUE(mpeg.Read(stream));
    EXPECT_EQ(mpeg.FirstFrameLength(), 104u);
    ASSERT_EQ(mpeg.Frames().size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) {
        EXPECT_EQ(mpeg.Frames()[i].Position, i * 104);
        // The four header bytes FF F3 40 C0 read as one big-endian 32-bit value.
        EXPECT_EQ(mpeg.Frames()[i].Header, 0xFFF340C0u);
    }
    EXPECT_EQ(mpeg.Channels(), 1);
}

TEST(MPEGaudio, TheSecondSearchLooksInTheMiddleAndKeepsTheTruePosition)
{
    // 4000 filler bytes plus 60 * 104 make exactly 10240 bytes, the number halved in the comment
    // below.
    Bytes file(4000, 0x11);
    Append(file, Frames(kMpeg2L3_32k_22k, 104, 60));
    TMPEGaudio mpeg;
    TMemoryStream stream(file);
    ASSERT_TRUE(mpeg.Read(stream));
    // the window starts at 10240 / 2 = 5120, inside frame 11 (at 4000 + 11 * 104 = 5144 the next one starts)
    EXPECT_EQ(mpeg.FirstFramePosition(), 5144u);
    // From 5144 to the end: (10240 - 5144) / 104 = 49 frames.
    EXPECT_EQ(mpeg.Frames().size(), 49u);
}

TEST(MPEGaudio, InputWithoutTwoConsecutiveFramesReadsAsEmpty)
{
    Bytes noise;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed seed keeps the noise the same on every run; % 255 gives 0 to 254.
        seed = seed * 1103515245 + 12345;
        noise.push_back(static_cast<std::uint8_t>((seed >> 16) % 255));  // never FF, so never a sync
    }
    // The first header promises 104 bytes but the next one starts at 100, so no two headers are a
    // frame apart.
    Bytes wrongDistance = Frame(kMpeg2L3_32k_22k, 100);
    Append(wrongDistance, Frame(kMpeg2L3_32k_22k, 104));
    Bytes lonelyFrame = Frame(kMpeg2L3_32k_22k, 104);
    // Only one byte of a second header follows, so a next frame can't be confirmed.
    lonelyFrame.push_back(0xFF);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"empty", {}},
                 {"short", FromHex("FF F3")},
                 {"noise", noise},
                 {"one frame", lonelyFrame},
                 {"wrong distance", wrongDistance},
                 {"tag only", ID3v2Tag(300)},
                 {"id3v1 only", ID3v1Tag("x")}};
    for (const auto& c : cases) {
        TWaveReader r = ReadMP3(c.bytes);
        EXPECT_FALSE(r.MPEGaudio().Found()) << c.name;
        EXPECT_EQ(r.Duration(), 0.0) << c.name;
        EXPECT_EQ(r.SampleCount(), 0u) << c.name;
        EXPECT_EQ(r.DataSize(), 0u) << c.name;
        EXPECT_EQ(r.FrameCount(), 0u) << c.name;
        EXPECT_EQ(r.MPEGaudio().BitRate(), 0) << c.name;
        EXPECT_TRUE(r.MPEGaudio().Frames().empty()) << c.name;
    }
}

TEST(MPEGaudio, ACutOffLastFrameKeepsOnlyItsBytes)
{
    // 5 * 104 - 30 = 490 bytes; the last frame starts at 416 and keeps 74 bytes.
    Bytes file = Frames(kMpeg2L3_32k_22k, 104, 5);
    file.resize(file.size() - 30);
    TWaveReader r = ReadMP3(file);
    ASSERT_EQ(r.MPEGaudio().Frames().size(), 5u);
    EXPECT_EQ(r.MPEGaudio().Frames().back().Length, 74u);
    TMemoryStream out;
    TBitsEngine be(out);
    // The short frame is still written, so the output equals the whole 490-byte file.
    EXPECT_EQ(r.WriteMP3Frames(be, 10), 5u);
    EXPECT_EQ(out.Size(), file.size());
}

TEST(MPEGaudio, StreamBlocksCopyTheNextAudioFramesAndSkipTheXingFrame)
{
    // The Xing header claims 3 frames of 312 bytes, matching the three audio frames that follow.
    TVBRCase c{"", kMpeg2L3_32k_22k, 104, 21, "Xing", 3, 3, 312, true, 576, 22050, 32};
    Bytes file = VBRFrame(c);
    for (int i = 0; i < 3; ++i) {
        Bytes f = Frame(kMpeg2L3_32k_22k, 104);
        // Byte 50 tags each audio frame with its index + 1, showing in the output which frames
        // were copied and in what order.
        f[50] = static_cast<std::uint8_t>(i + 1);
        Append(file, f);
    }
    TWaveReader r = ReadMP3(file);
    TMemoryStream out;
    TBitsEngine be(out);
    // Each call resumes after the frames written before: 2, then the 1 left, then none; the output
    // holds only the 3 audio frames, without the Xing frame.
    EXPECT_EQ(r.WriteMP3Frames(be, 2), 2u);
    EXPECT_EQ(r.WriteMP3Frames(be, 2), 1u);
    EXPECT_EQ(r.WriteMP3Frames(be, 2), 0u);
    ASSERT_EQ(out.Size(), 3u * 104u);
    EXPECT_EQ(out.Bytes()[50], 1);
    EXPECT_EQ(out.Bytes()[104 + 50], 2);
    EXPECT_EQ(out.Bytes()[208 + 50], 3);
}

TEST(ID3, Version3TextFramesAndVersion1Fields)
{
    Bytes frames;
    // E9 in Latin-1 (encoding 0) must come out as the UTF-8 bytes C3 A9.
    Bytes latin = {'C', 'a', 'f', 0xE9};
    Append(frames, TextFrame("TIT2", 0, latin));
    // Encoding 1 is UTF-16 with a byte order mark; FF FE means little-endian.
    Append(frames, TextFrame("TPE1", 1, FromHex("FF FE 41 00 6C 00 F8 00")));  // UTF-16 "Alø"
    // Comment frames begin with a 3-byte language and a description ended by 0; here the
    // description is empty, so only "nice" remains.
    Bytes comment = {'e', 'n', 'g', 0};
    PutText(comment, "nice");
    Append(frames, TextFrame("COMM", 0, comment));
    // Encoding 3 is UTF-8, taken as it is.
    Append(frames, TextFrame("TRCK", 3, Bytes{'7', '/', '9'}));
    Bytes file = ID3v2Tag(200, frames);
    Append(file, Frames(kMpeg2L3_32k_22k, 104, 3));
    Append(file, ID3v1Tag("Old title", 4));

    TMemoryStream stream(file);
    TMPEGaudio mpeg;
    ASSERT_TRUE(mpeg.Read(stream));
    const TID3v2& v2 = mpeg.ID3v2();
    // 200 body bytes plus the 10-byte header.
    EXPECT_EQ(v2.Size(), 210u);
    EXPECT_EQ(v2.MajorVersion(), 3);
    EXPECT_EQ(v2.Title, "Caf\xC3\xA9");
    EXPECT_EQ(v2.Artist, "Al\xC3\xB8");
    EXPECT_EQ(v2.Comment, "nice");
    EXPECT_EQ(v2.Track, "7/9");
    const TID3v1& v1 = mpeg.ID3v1();
    EXPECT_TRUE(v1.Found());
    EXPECT_EQ(v1.Title, "Old title");
    EXPECT_EQ(v1.Track, 4);
    EXPECT_EQ(v1.Genre, 17);
}

TEST(ID3, Version4UsesSynchsafeFrameSizes)
{
    // 201 bytes of frame data: synchsafe 01 49, which plain reading would take as 329
    const std::string longTitle(200, 'x');
    Bytes frames = TextFrame("TIT2", 3, Bytes(longTitle.begin(), longTitle.end()), 4);
    Append(frames, TextFrame("TALB", 3, Bytes{'A', 'l', 'b'}, 4));
    // A 400-byte body leaves room for both frames: 211 + 14 bytes.
    Bytes file = ID3v2Tag(400, frames, 4);
    TMemoryStream stream(file);
    TID3v2 tag;
    ASSERT_TRUE(tag.Read(stream));
    EXPECT_EQ(tag.Title, longTitle);
    EXPECT_EQ(tag.Album, "Alb");
}

TEST(ID3, FramesRunningPastTheTagAreIgnored)
{
    Bytes frame;
    PutText(frame, "TIT2");
    // A size of 0x7FFFFFFF runs far past the 40-byte body; the tag still reads as valid, but the
    // frame is skipped and the title stays empty.
    PutBE32(frame, 0x7FFFFFFF);
    PutBE16(frame, 0);
    frame.push_back(0);
    PutText(frame, "abc");
    Bytes file = ID3v2Tag(40, frame);
    TMemoryStream stream(file);
    TID3v2 tag;
    EXPECT_TRUE(tag.Read(stream));
    EXPECT_EQ(tag.Title, "");
    // Synchsafe round trip: 00 00 20 00 reads back as 4096.
    EXPECT_EQ(SynchsafeToInt(Synchsafe(4096).data()), 4096u);
}

// --- real files made by ffmpeg ---

struct TMadeMP3 {
    std::string file;
    // Stays 0 when ffmpeg fails and becomes -1 when ffprobe fails, so the ASSERT_GT checks below
    // catch both.
    long packets = 0;
};

// Encodes 1.5 s of a 440 Hz sine with libmp3lame; the caller's options go before the output file
// name, and packets are only counted when ffmpeg succeeded.
TMadeMP3 MakeMP3(const TScratchDir& dir, const std::string& name, int rate, int channels,
                 const std::vector<std::string>& options)
{
    TMadeMP3 made;
    made.file = dir.File(name);
    std::vector<std::string> args = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=" + std::to_string(rate),
                                     "-t", "1.5", "-ac", std::to_string(channels), "-c:a", "libmp3lame"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(made.file);
    if (RunFFmpeg(args))
        made.packets = ProbePacketCount(made.file, "a", dir);
    return made;
}

TEST(MPEGaudioFiles, ConstantRateAt44kHzIsWalkedToTheEnd)
{
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    // No Xing frame and no ID3v2 tag, so the file is frames only: data starts at 0 and spans the
    // whole file.
    const TMadeMP3 mp3 = MakeMP3(dir, "cbr.mp3", 44100, 2, {"-b:a", "128k", "-write_xing", "0", "-id3v2_version", "0"});
    ASSERT_GT(mp3.packets, 0);
    TWaveReader r(mp3.file);
    EXPECT_EQ(r.MPEGaudio().Frames().size(), static_cast<std::size_t>(mp3.packets));
    EXPECT_EQ(r.FrameCount(), static_cast<std::size_t>(mp3.packets));
    EXPECT_FALSE(r.MPEGaudio().VBRHeader().Found);
    EXPECT_EQ(r.BitRate(), 128);
    EXPECT_EQ(r.SampleRate(), 44100);
    EXPECT_EQ(r.Channels(), 2);
    EXPECT_EQ(r.DataOffset(), 0u);
    EXPECT_EQ(r.DataSize(), ReadFileBytes(mp3.file).size());
    // 0.03 s allows about one frame of 1152 / 44100 = 0.026 s.
    EXPECT_NEAR(r.Duration(), mp3.packets * 1152.0 / 44100, 0.03);
}

TEST(MPEGaudioFiles, MonoAt22kHzAnd32kbitHasFramesOf104And105Bytes)
{
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    const TMadeMP3 mp3 = MakeMP3(dir, "m22.mp3", 22050, 1, {"-b:a", "32k", "-write_xing", "0", "-id3v2_version", "0"});
    ASSERT_GT(mp3.packets, 0);
    TWaveReader r(mp3.file);
    ASSERT_EQ(r.MPEGaudio().Frames().size(), static_cast<std::size_t>(mp3.packets));
    int unpadded = 0;
    for (const TMPEGFrame& f : r.MPEGaudio().Frames()) {
        // The padding bit is bit 1 of header byte 2, that is bit 9 of the 32-bit header; 72 *
        // 32000 / 22050 = 104.49, so padding adds a byte to some frames.
        const bool padded = (f.Header >> 9) & 1;
        EXPECT_EQ(f.Length, padded ? 105u : 104u);
        unpadded += !padded;
    }
    EXPECT_GT(unpadded, 0);
    EXPECT_EQ(r.SamplesPerFrame(), 576);
    EXPECT_EQ(r.Channels(), 1);
}

TEST(MPEGaudioFiles, VariableRateFileTakesItsCountsFromTheXingHeader)
{
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    // -q:a 6 asks for variable rate, and the encoder writes a Xing frame because -write_xing is
    // not turned off.
    const TMadeMP3 mp3 = MakeMP3(dir, "vbr.mp3", 22050, 1, {"-q:a", "6", "-id3v2_version", "0"});
    ASSERT_GT(mp3.packets, 0);
    TWaveReader r(mp3.file);
    const TMPEGaudio& mpeg = r.MPEGaudio();
    EXPECT_EQ(mpeg.VBRHeader().Marker, "Xing");
    EXPECT_EQ(mpeg.FrameCount(), static_cast<std::size_t>(mp3.packets));
    EXPECT_EQ(mpeg.AudioFrameCount(), static_cast<std::size_t>(mp3.packets));
    EXPECT_EQ(mpeg.Frames().size(), static_cast<std::size_t>(mp3.packets) + 1);
    EXPECT_FALSE(mpeg.Frames().front().IsAudio);
    EXPECT_DOUBLE_EQ(r.Duration(), mp3.packets * 576.0 / 22050);
    // The Xing frame is the first frame and begins the data.
    EXPECT_EQ(r.DataOffset(), mpeg.Frames().front().Position);
}

TEST(MPEGaudioFiles, TagsOnBothEndsBoundTheData)
{
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    const TMadeMP3 mp3 = MakeMP3(dir, "tags.mp3", 44100, 2,
                                 {"-b:a", "64k", "-id3v2_version", "3", "-write_id3v1", "1", "-metadata",
                                  "title=Lumivale test", "-metadata", "artist=Corvane"});
    ASSERT_GT(mp3.packets, 0);
    TWaveReader r(mp3.file);
    const TMPEGaudio& mpeg = r.MPEGaudio();
    const std::size_t fileSize = ReadFileBytes(mp3.file).size();
    ASSERT_TRUE(mpeg.ID3v2().Found());
    EXPECT_EQ(mpeg.ID3v2().Title, "Lumivale test");
    EXPECT_EQ(mpeg.ID3v2().Artist, "Corvane");
    EXPECT_TRUE(mpeg.ID3v1().Found());
    EXPECT_EQ(mpeg.ID3v1().Title, "Lumivale test");
    EXPECT_EQ(r.DataOffset(), mpeg.ID3v2().Size() + mpeg.FirstFrameOffset());
    // The 128-byte ID3v1 tag at the end is excluded from the data.
    EXPECT_EQ(r.DataSize(), fileSize - r.DataOffset() - 128);
    const TMPEGFrame& last = mpeg.Frames().back();
    // The frame walk stops exactly where the ID3v1 tag begins.
    EXPECT_EQ(last.Position + last.Length, fileSize - 128);
    EXPECT_EQ(mpeg.AudioFrameCount(), static_cast<std::size_t>(mp3.packets));
}

} // namespace
