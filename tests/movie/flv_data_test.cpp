// FLV files: header, tags, frame sizes per codec, audio packets, onMetaData and payloads.
#include "movie/flv_data.h"
#include "movie/mpeg_audio.h"

#include "media_test_util.h"
#include "swf/bits_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using namespace mediatest;

namespace {

// Builds the 9-byte FLV file header plus the 4-byte PreviousTagSize0, so tags start at byte
// headerSize + 4. The signature is "FLV", then the version and the 32-bit big-endian header size.
// In the flags byte, bits 0 and 2 mark video and audio, so 5 sets both. A header size above 9 pads
// with zeros: FlvHeader(5, 13) is 17 bytes long.
Bytes FlvHeader(std::uint8_t flags = 5, std::uint32_t headerSize = 9, std::uint8_t version = 1)
{
    Bytes b;
    PutText(b, "FLV");
    b.push_back(version);
    b.push_back(flags);
    PutBE32(b, headerSize);
    // Pads the header with zeros to the declared size, so the reader finds the first tag where the
    // header size says it is.
    b.resize(headerSize, 0);
    PutBE32(b, 0);  // PreviousTagSize0
    return b;
}

// Wraps data in an FLV tag. The 11-byte tag header holds the type, the 24-bit data size, a zero
// timestamp, a zero extended timestamp and a zero stream id. After the data comes a trailing
// PreviousTagSize of data size + 11. For example, 7 data bytes make a 22-byte tag.
Bytes Tag(std::uint8_t type, const Bytes& data)
{
    Bytes t;
    t.push_back(type);
    PutBE24(t, static_cast<std::uint32_t>(data.size()));
    PutBE24(t, 0);
    t.push_back(0);
    PutBE24(t, 0);
    Append(t, data);
    PutBE32(t, static_cast<std::uint32_t>(data.size() + 11));
    return t;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        Append(out, p);
    return out;
}

// Video tag (type 9) whose first data byte holds the frame type in the high nibble and the codec
// id in the low nibble. So 0x12 is a key frame of codec 2, and 0x22 is an inter frame of the same
// codec.
Bytes VideoTag(std::uint8_t header, const Bytes& payload)
{
    Bytes data = {header};
    Append(data, payload);
    return Tag(9, data);
}

// Audio tag (type 8) whose first data byte packs the sound fields. For 0x2A (0010 1010) these are
// format 2, rate bits 2, 16-bit samples and mono, which is what the MP3 test expects.
Bytes AudioTag(std::uint8_t header, const Bytes& payload)
{
    Bytes data = {header};
    Append(data, payload);
    return Tag(8, data);
}

// A Sorenson H.263 picture header: start code, version, temporal reference, size code and explicit size.
Bytes H263Header(int sizeCode, int width = 0, int height = 0, std::uint32_t startCode = 1)
{
    // The bits are written most significant first and flushed into bytes. A size code of 0 or 1
    // adds an explicit width and height of 8 or 16 bits each. Codes 2 to 7 carry no size fields.
    TMemoryStream s;
    TBitsEngine be(s);
    be.WriteBits(startCode, 17);
    be.WriteBits(0, 5);
    be.WriteBits(7, 8);
    be.WriteBits(static_cast<std::uint32_t>(sizeCode), 3);
    if (sizeCode == 0) {
        be.WriteBits(static_cast<std::uint32_t>(width), 8);
        be.WriteBits(static_cast<std::uint32_t>(height), 8);
    } else if (sizeCode == 1) {
        be.WriteBits(static_cast<std::uint32_t>(width), 16);
        be.WriteBits(static_cast<std::uint32_t>(height), 16);
    }
    // Nine set bits follow the size fields, so the header doesn't end right at the size.
    be.WriteBits(0x1FF, 9);
    be.FlushLastByte(true);
    return s.Bytes();
}

// Parses an in-memory file through the same constructor that real files use.
TFLVData ReadFLV(const Bytes& bytes)
{
    return TFLVData(MemoryStream(bytes), "test.flv");
}

// One frame-size case: the first tag's video header byte, its payload, and the width and height
// expected from them. Unreadable sizes are expected as 0 by 0.
struct TSizeCase {
    const char* name;
    std::uint8_t videoHeader;
    Bytes payload;
    int width;
    int height;
};

class FrameSizes : public ::testing::TestWithParam<TSizeCase> {};

// The file holds the case's frame followed by an H.263 inter frame of size code 2 (352 by 288).
// Each case must still report its own size, and both tags must count as frames.
TEST_P(FrameSizes, ComeFromTheFirstVideoTag)
{
    const TSizeCase& c = GetParam();
    // the second frame would give another size: only the first counts
    const Bytes file = Concat({FlvHeader(), VideoTag(c.videoHeader, c.payload), VideoTag(0x22, H263Header(2))});
    TFLVData flv = ReadFLV(file);
    EXPECT_TRUE(flv.HasHeader());
    EXPECT_EQ(flv.VideoCodecID(), c.videoHeader & 0x0F);
    EXPECT_EQ(flv.FirstFrameType(), c.videoHeader >> 4);
    EXPECT_EQ(flv.Width(), c.width);
    EXPECT_EQ(flv.Height(), c.height);
    EXPECT_EQ(flv.FrameCount(), 2u);
}

// The worked sizes follow from the bytes. H.263 codes 2 to 6 give fixed sizes. Screen video "32 80
// 31 E0" gives width 0x280 = 640 and height 0x1E0 = 480. VP6 multiplies the row and column bytes
// by 16: 0x0F and 0x14 give 240 by 320, and 0x12 and 0x16 give 288 by 352.
INSTANTIATE_TEST_SUITE_P(
    Flv, FrameSizes,
    ::testing::Values(
        TSizeCase{"H263Code0", 0x12, H263Header(0, 200, 150), 200, 150},
        TSizeCase{"H263Code1", 0x12, H263Header(1, 400, 300), 400, 300},
        TSizeCase{"H263Code2", 0x12, H263Header(2), 352, 288},
        TSizeCase{"H263Code3", 0x12, H263Header(3), 176, 144},
        TSizeCase{"H263Code4", 0x12, H263Header(4), 128, 96},
        TSizeCase{"H263Code5", 0x12, H263Header(5), 320, 240},
        TSizeCase{"H263Code6", 0x12, H263Header(6), 160, 120},
        TSizeCase{"H263Code7Reserved", 0x12, H263Header(7), 0, 0},
        TSizeCase{"H263WrongStartCode", 0x12, H263Header(5, 0, 0, 3), 0, 0},
        TSizeCase{"H263Cut", 0x12, FromHex("00 00 84 00 02"), 0, 0},
        // block size 4 bits + width 12 bits, block size + height
        TSizeCase{"ScreenVideo", 0x13, FromHex("32 80 31 E0 00"), 640, 480},
        TSizeCase{"ScreenVideo2", 0x16, FromHex("10 40 10 30"), 64, 48},
        // adjustment byte; key frame; a profile with a filter header: rows, columns follow at once
        TSizeCase{"Vp6", 0x14, FromHex("00 00 46 0F 14 0F 14"), 320, 240},
        // the simple profile puts a 2-byte offset before the size
        TSizeCase{"Vp6SimpleProfile", 0x14, FromHex("00 00 40 00 10 12 16 12 16"), 352, 288},
        TSizeCase{"Vp6SeparatedCoefficients", 0x14, FromHex("00 01 46 00 10 09 0B"), 176, 144},
        TSizeCase{"Vp6InterFrameHasNoSize", 0x24, FromHex("00 80 46 0F 14"), 0, 0},
        // with alpha the FLV adds a 3-byte alpha offset after the adjustment byte
        TSizeCase{"Vp6Alpha", 0x15, FromHex("00 000100 00 46 06 08"), 128, 96},
        TSizeCase{"UnknownCodec", 0x17, FromHex("01 02 03"), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An AMF string without its type marker, a 16-bit big-endian length then the text. Metadata keys
// use this form.
Bytes AMFString(const std::string& s)
{
    Bytes b;
    PutBE16(b, static_cast<std::uint32_t>(s.size()));
    PutText(b, s);
    return b;
}

// AMF number: marker 0, then the IEEE-754 bits of the double, most significant byte first. The
// bytes are taken by memcpy, so the host's byte order doesn't matter.
Bytes AMFNumber(double v)
{
    Bytes b = {0};
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 7; i >= 0; --i)
        b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return b;
}

// A metadata property: an untyped key string followed by a typed value.
Bytes Entry(const std::string& key, const Bytes& value)
{
    Bytes b = AMFString(key);
    Append(b, value);
    return b;
}

// AMF strict array (marker 10) of numbers with a 32-bit element count.
Bytes StrictNumbers(const std::vector<double>& values)
{
    Bytes b = {10};
    PutBE32(b, static_cast<std::uint32_t>(values.size()));
    for (double v : values)
        Append(b, AMFNumber(v));
    return b;
}

// Script-data tag (type 18) carrying the string "onMetaData" followed by an ECMA array (marker 8).
// The array has its declared element count and the given entries. The object-end marker 00 00 09
// closes it unless endMarker is false.
Bytes MetaTag(std::uint32_t count, const Bytes& entries, bool endMarker = true)
{
    Bytes body = {2};
    Append(body, AMFString("onMetaData"));
    body.push_back(8);
    PutBE32(body, count);
    Append(body, entries);
    if (endMarker)
        Append(body, FromHex("00 00 09"));
    return Tag(18, body);
}

TEST(FLVData, MetaDataValuesByLowerCaseKey)
{
    // Object (marker 3) with two number arrays and an end marker, which the reader keeps apart as
    // the keyframe table.
    Bytes keyframes = {3};
    Append(keyframes, Entry("filepositions", StrictNumbers({100, 2000})));
    Append(keyframes, Entry("times", StrictNumbers({0, 1.5})));
    Append(keyframes, FromHex("00 00 09"));
    // A date is a number with its marker changed to 11, followed by a 16-bit time-zone offset.
    Bytes date = AMFNumber(1.5e12);
    date[0] = 11;
    PutBE16(date, 0);
    Bytes creator = {2};
    Append(creator, AMFString("Lumivale"));
    // Long string (marker 12) with a 32-bit length, here 9 for "Mon Dec 1".
    Bytes longString = {12};
    PutBE32(longString, 9);
    PutText(longString, "Mon Dec 1");
    // An ECMA array nested as a value. The test checks that it is not stored as a metadata value.
    Bytes nested = {8};
    PutBE32(nested, 1);
    Append(nested, Entry("x", AMFNumber(1)));
    Append(nested, FromHex("00 00 09"));
    // The keys mix case ("Width", "HEIGHT") to show that lookups go by the lower-case form.
    // canSeekToEnd is a boolean (marker 1, value 1) that reads back as the number 1.
    const Bytes entries = Concat({Entry("duration", AMFNumber(12.5)), Entry("Width", AMFNumber(320)),
                                  Entry("HEIGHT", AMFNumber(240)), Entry("canSeekToEnd", {1, 1}),
                                  Entry("metadatacreator", creator), Entry("creationdate", longString),
                                  Entry("metadatadate", date), Entry("somethingelse", nested),
                                  Entry("keyframes", keyframes), Entry("unknownkey", AMFNumber(5)),
                                  Entry("framerate", AMFNumber(12))});
    // a declared count of 0 reads up to the end marker
    TFLVData flv = ReadFLV(Concat({FlvHeader(), MetaTag(0, entries)}));
    const TFLVMetaData& m = flv.MetaData();
    EXPECT_DOUBLE_EQ(m.Number("duration"), 12.5);
    EXPECT_DOUBLE_EQ(m.Number("width"), 320);
    EXPECT_DOUBLE_EQ(m.Number("height"), 240);
    EXPECT_DOUBLE_EQ(m.Number("canseektoend"), 1);
    EXPECT_EQ(m.Text("metadatacreator"), "Lumivale");
    EXPECT_EQ(m.Text("creationdate"), "Mon Dec 1");
    EXPECT_EQ(m.Values.at("metadatadate").Kind, TFLVValue::TKind::Date);
    EXPECT_DOUBLE_EQ(m.Number("metadatadate"), 1.5e12);
    EXPECT_DOUBLE_EQ(m.Number("framerate"), 12);
    // A number under a key the reader doesn't know is not kept.
    EXPECT_FALSE(m.Has("unknownkey"));
    EXPECT_FALSE(m.Has("somethingelse"));
    ASSERT_TRUE(m.HasKeyframes);
    EXPECT_EQ(m.Keyframes.filepositions, (std::vector<double>{100, 2000}));
    EXPECT_EQ(m.Keyframes.times, (std::vector<double>{0, 1.5}));
    EXPECT_DOUBLE_EQ(m.Number("metadatacreator", -1), -1);  // a string is no number
}

TEST(FLVData, MetaDataListsEndAtTheirCountAnUnknownTypeOrTheTagEnd)
{
    // Three entries, but a declared count of 2 stops the read before "duration".
    const Bytes three = Concat({Entry("width", AMFNumber(1)), Entry("height", AMFNumber(2)), Entry("duration", AMFNumber(3))});
    EXPECT_FALSE(ReadFLV(Concat({FlvHeader(), MetaTag(2, three)})).MetaData().Has("duration"));
    EXPECT_TRUE(ReadFLV(Concat({FlvHeader(), MetaTag(3, three)})).MetaData().Has("duration"));

    // Marker 0x0D is no type the reader handles. The list stops there, so "width" stays and
    // "height" after it is lost.
    const Bytes unknownType = Concat({Entry("width", AMFNumber(1)), Entry("odd", {0x0D, 1, 2}), Entry("height", AMFNumber(2))});
    const TFLVData stopped = ReadFLV(Concat({FlvHeader(), MetaTag(3, unknownType)}));
    EXPECT_TRUE(stopped.MetaData().Has("width"));
    EXPECT_FALSE(stopped.MetaData().Has("height"));

    // The end marker is left out, then the PreviousTagSize and 6 of the last number's 9 bytes are
    // cut. Zeroing size bytes 1 and 2 and storing cut.size() - 11 in byte 3 makes the tag's data
    // size match the bytes left. The data is short enough to fit in one byte.
    Bytes cut = MetaTag(3, three, false);
    cut.resize(cut.size() - 4 - 6);  // PreviousTagSize and most of the last number
    cut[1] = 0;
    cut[2] = 0;
    cut[3] = static_cast<std::uint8_t>(cut.size() - 11);
    const TFLVData truncated = ReadFLV(Concat({FlvHeader(), cut}));
    EXPECT_TRUE(truncated.MetaData().Has("height"));
    EXPECT_FALSE(truncated.MetaData().Has("duration"));

    // Same layout under another name. Only an "onMetaData" tag fills the metadata.
    Bytes cue = {2};
    Append(cue, AMFString("onCuePoint"));
    cue.push_back(8);
    PutBE32(cue, 1);
    Append(cue, Entry("width", AMFNumber(9)));
    EXPECT_FALSE(ReadFLV(Concat({FlvHeader(), Tag(18, cue)})).MetaData().Has("width"));
}

TEST(FLVData, Vp6SizeComesFromTheMetaDataWhenItHasOne)
{
    // The VP6 frame alone would give 320 by 240, so 352 by 288 shows the metadata wins.
    const Bytes meta = MetaTag(2, Concat({Entry("width", AMFNumber(352)), Entry("height", AMFNumber(288))}));
    const Bytes frame = VideoTag(0x14, FromHex("00 00 46 0F 14"));
    EXPECT_EQ(ReadFLV(Concat({FlvHeader(), meta, frame})).Width(), 352);
    // also when the script tag comes after the first frame
    EXPECT_EQ(ReadFLV(Concat({FlvHeader(), frame, meta})).Height(), 288);
    // H.263 always takes its picture header
    EXPECT_EQ(ReadFLV(Concat({FlvHeader(), meta, VideoTag(0x12, H263Header(5))})).Width(), 320);
}

TEST(FLVData, MP3AudioTagsBecomePacketsCountingTheFramesBeforeThem)
{
    // The first 4 bytes form the MP3 frame header that MP3Header reports.
    const Bytes mp3 = FromHex("FF F3 40 C0 00 00 00");
    // Audio tags sit before, between and after two video tags. One of them has no data but still
    // counts as a packet, with size 0.
    const Bytes file = Concat({FlvHeader(), AudioTag(0x2A, mp3), VideoTag(0x12, H263Header(5)), AudioTag(0x2A, mp3),
                               AudioTag(0x2A, {}), VideoTag(0x22, Bytes(3, 0)), AudioTag(0x2A, FromHex("FF F3 40"))});
    TFLVData flv = ReadFLV(file);
    EXPECT_TRUE(flv.HasAudio());
    EXPECT_EQ(flv.AudioHeader(), 0x2A);
    EXPECT_EQ(flv.SoundFormat(), FLV_SOUND_MP3);
    EXPECT_EQ(flv.SoundRate(), 2);
    EXPECT_TRUE(flv.SoundIs16Bit());
    EXPECT_FALSE(flv.SoundIsStereo());
    EXPECT_EQ(ToHex(Bytes(flv.MP3Header().begin(), flv.MP3Header().end())), "FF F3 40 C0");
    ASSERT_EQ(flv.AudioPacketCount(), 4u);
    EXPECT_EQ(flv.AudioPacket(0).VideoFrame, 0u);
    EXPECT_EQ(flv.AudioPacket(1).VideoFrame, 1u);
    EXPECT_EQ(flv.AudioPacket(2).VideoFrame, 1u);
    EXPECT_EQ(flv.AudioPacket(3).VideoFrame, 2u);
    // position: the byte after the tag's audio header; size: data size - 1
    EXPECT_EQ(flv.AudioPacket(0).Position, 13u + 11u + 1u);
    EXPECT_EQ(flv.AudioPacket(0).Size, mp3.size());
    EXPECT_EQ(flv.ReadAudioPacket(0), mp3);
    EXPECT_EQ(flv.AudioPacket(2).Size, 0u);
    EXPECT_EQ(flv.ReadAudioPacket(3), FromHex("FF F3 40"));
    // packet indexes wrap around
    EXPECT_EQ(flv.AudioPacket(5).Position, flv.AudioPacket(1).Position);
    EXPECT_THROW(flv.VideoFrame(2), std::out_of_range);
}

TEST(FLVData, AudioFormatsOtherThanMP3AndNellymoserAreDropped)
{
    // The high nibble is the sound format. Only 6 (Nellymoser) and 2 (MP3) keep packets. With
    // formats 1, 0, 3, 5 and 10 none are kept, not even the later MP3 tag. The first audio tag
    // fixes the format, while HasAudio and AudioHeader still report it.
    const struct {
        std::uint8_t header;
        std::size_t packets;
    } cases[] = {{0x6E, 2}, {0x2E, 2}, {0x1E, 0}, {0x0E, 0}, {0x3E, 0}, {0x5E, 0}, {0xAF, 0}};
    for (const auto& c : cases) {
        const Bytes file = Concat({FlvHeader(), AudioTag(c.header, Bytes(8, 1)), VideoTag(0x12, H263Header(3)),
                                   AudioTag(0x2E, Bytes(8, 2))});
        TFLVData flv = ReadFLV(file);
        EXPECT_TRUE(flv.HasAudio()) << int(c.header);
        EXPECT_EQ(flv.AudioHeader(), c.header);
        EXPECT_EQ(flv.AudioPacketCount(), c.packets) << int(c.header);
        EXPECT_EQ(flv.FrameCount(), 1u);
        EXPECT_EQ(flv.Width(), 176);
        if (c.packets == 0) {
            // With no packets kept, the wrap-around has nothing to wrap to and the index is out of
            // range.
            EXPECT_THROW(flv.AudioPacket(0), std::out_of_range);
        }
    }
}

TEST(FLVData, VideoFramePayloadsFollowTheCodec)
{
    // Frame 1 is an inter frame of the first frame's codec. ReadVideoFrame gives the bytes after
    // the video header byte. The payload drops one more byte for VP6 (codecs 4 and 5). For screen
    // video (3 and 6) it starts with the byte 0x13 or 0x16, even though the tag's own header is
    // 0x23 or 0x26.
    const struct {
        std::uint8_t firstHeader;
        const char* expected;  // frame 1, stored as 0xAB 0xCD 0xEF after its video header byte
    } cases[] = {{0x12, "AB CD EF"}, {0x14, "CD EF"}, {0x15, "CD EF"}, {0x13, "13 AB CD EF"}, {0x16, "16 AB CD EF"}};
    for (const auto& c : cases) {
        const std::uint8_t later = static_cast<std::uint8_t>(0x20 | (c.firstHeader & 0x0F));
        TFLVData flv = ReadFLV(Concat({FlvHeader(), VideoTag(c.firstHeader, Bytes(6, 0)), VideoTag(later, FromHex("AB CD EF"))}));
        EXPECT_EQ(ToHex(flv.ReadVideoFrame(1)), "AB CD EF");
        EXPECT_EQ(ToHex(flv.VideoFramePayload(1)), c.expected) << int(c.firstHeader);
    }
}

TEST(FLVData, OtherSignaturesAndVersionsHoldNoFrames)
{
    // The cases are an empty file, a file cut after the version byte, version 2, and the signature
    // "FLX" in place of "FLV". Each is rejected as a whole, so even a valid tag after it is not
    // read.
    const Bytes body = VideoTag(0x12, H263Header(5));
    Bytes flx = Concat({FlvHeader(), body});
    flx[2] = 'X';
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {{"empty", {}}, {"short", FromHex("46 4C 56 01")}, {"version 2", Concat({FlvHeader(5, 9, 2), body})},
                 {"FLX", flx}};
    for (const auto& c : cases) {
        TFLVData flv = ReadFLV(c.file);
        EXPECT_FALSE(flv.HasHeader()) << c.name;
        EXPECT_EQ(flv.FrameCount(), 0u) << c.name;
        EXPECT_EQ(flv.AudioPacketCount(), 0u) << c.name;
        EXPECT_FALSE(flv.HasAudio()) << c.name;
        EXPECT_EQ(flv.Width(), 0) << c.name;
    }
}

TEST(FLVData, TruncatedFilesKeepWhatTheyHold)
{
    // a larger header size is honoured
    TFLVData wide = ReadFLV(Concat({FlvHeader(5, 13), VideoTag(0x12, H263Header(5))}));
    EXPECT_EQ(wide.FrameCount(), 1u);
    EXPECT_EQ(wide.VideoFrame(0).Position, 17u + 11u + 1u);

    // The second tag has 101 data bytes, its header byte plus 100. Cutting the 4-byte
    // PreviousTagSize and 60 more leaves 41, so the frame keeps the 40 bytes present.
    Bytes cut = Concat({FlvHeader(), VideoTag(0x12, H263Header(5)), VideoTag(0x22, Bytes(100, 7))});
    cut.resize(cut.size() - 4 - 60);
    TFLVData flv = ReadFLV(cut);
    ASSERT_EQ(flv.FrameCount(), 2u);
    EXPECT_EQ(flv.VideoFrame(1).Size, 40u);
    EXPECT_EQ(flv.ReadVideoFrame(1).size(), 40u);
    // a header size past the end reads nothing
    Bytes farHeader = Concat({FlvHeader(), VideoTag(0x12, H263Header(5))});
    // Bytes 5 to 8 hold the header size. Setting the top two bytes to 0xFF puts the first tag far
    // past the end of the file.
    farHeader[5] = 0xFF;
    farHeader[6] = 0xFF;
    EXPECT_EQ(ReadFLV(farHeader).FrameCount(), 0u);
}

// --- real files made by ffmpeg ---

TEST(FLVFiles, H263At320x240WithMP3Audio)
{
    // The tests below need the ffmpeg tool and are skipped where it can't be run.
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    const std::string file = dir.File("clip.flv");
    // A two-second clip: 320 by 240 at 12 frames per second in H.263 ("flv1"), with 22050 Hz mono
    // MP3 audio.
    ASSERT_TRUE(RunFFmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=12", "-f", "lavfi", "-i",
                           "sine=frequency=440:sample_rate=22050", "-t", "2", "-c:v", "flv1", "-c:a", "libmp3lame",
                           "-ar", "22050", "-ac", "1", file}));
    // ffmpeg's own packet counts are the reference for the frame and audio packet counts.
    const long videoPackets = ProbePacketCount(file, "v", dir);
    const long audioPackets = ProbePacketCount(file, "a", dir);
    TFLVData flv(file);
    EXPECT_EQ(flv.Width(), 320);
    EXPECT_EQ(flv.Height(), 240);
    EXPECT_EQ(flv.VideoCodecID(), FLV_CODEC_H263);
    EXPECT_EQ(flv.FirstFrameType(), 1);
    EXPECT_EQ(static_cast<long>(flv.FrameCount()), videoPackets);
    EXPECT_EQ(static_cast<long>(flv.AudioPacketCount()), audioPackets);
    EXPECT_EQ(flv.SoundFormat(), FLV_SOUND_MP3);
    EXPECT_EQ(flv.SoundRate(), 2);
    // At 22050 Hz, MPEG-2 Layer III carries 576 samples per frame. Each packet must start with a
    // valid frame header.
    ASSERT_TRUE(TMPEGFrameHeader::IsValid(flv.MP3Header().data()));
    const TMPEGFrameHeader h = TMPEGFrameHeader::Decode(flv.MP3Header().data());
    EXPECT_EQ(h.SampleRate(), 22050);
    EXPECT_EQ(h.SamplesPerFrame(), 576);
    for (std::size_t i = 0; i < flv.AudioPacketCount(); ++i) {
        const Bytes packet = flv.ReadAudioPacket(i);
        ASSERT_GE(packet.size(), 4u);
        EXPECT_TRUE(TMPEGFrameHeader::IsValid(packet.data())) << "packet " << i;
    }
    // The values come from the onMetaData tag ffmpeg writes.
    EXPECT_DOUBLE_EQ(flv.MetaData().Number("width"), 320);
    EXPECT_DOUBLE_EQ(flv.MetaData().Number("framerate"), 12);
    EXPECT_NEAR(flv.MetaData().Number("duration"), 2.0, 0.1);
}

TEST(FLVFiles, OtherSizesCodecsAndSounds)
{
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    // Sizes 200x150 and 400x300 need H.263 size codes 0 and 1, and 160x120 uses code 6. adpcm_swf
    // is sound format 1, so that file has audio but no packets. Only the Nellymoser case compares
    // the packet count.
    const struct {
        const char* name;
        const char* size;
        const char* video;
        const char* audio;  // nullptr: none
        int codec;
        int width;
        int height;
        bool packets;
    } cases[] = {
        {"code0", "200x150", "flv1", nullptr, FLV_CODEC_H263, 200, 150, false},
        {"code1", "400x300", "flv1", nullptr, FLV_CODEC_H263, 400, 300, false},
        {"code6", "160x120", "flv1", "nellymoser", FLV_CODEC_H263, 160, 120, true},
        {"screen", "64x48", "flashsv", "adpcm_swf", FLV_CODEC_SCREEN, 64, 48, false},
    };
    for (const auto& c : cases) {
        const std::string file = dir.File(std::string(c.name) + ".flv");
        std::vector<std::string> args = {"-f", "lavfi", "-i", std::string("testsrc=rate=5:size=") + c.size};
        if (c.audio)
            args.insert(args.end(), {"-f", "lavfi", "-i", "sine=sample_rate=22050", "-c:a", c.audio, "-ar", "22050"});
        args.insert(args.end(), {"-t", "1", "-c:v", c.video, file});
        ASSERT_TRUE(RunFFmpeg(args)) << c.name;
        TFLVData flv(file);
        EXPECT_EQ(flv.VideoCodecID(), c.codec) << c.name;
        EXPECT_EQ(flv.Width(), c.width) << c.name;
        EXPECT_EQ(flv.Height(), c.height) << c.name;
        EXPECT_EQ(static_cast<long>(flv.FrameCount()), ProbePacketCount(file, "v", dir)) << c.name;
        EXPECT_EQ(flv.HasAudio(), c.audio != nullptr) << c.name;
        if (c.packets)
            EXPECT_EQ(static_cast<long>(flv.AudioPacketCount()), ProbePacketCount(file, "a", dir)) << c.name;
        else
            EXPECT_EQ(flv.AudioPacketCount(), 0u) << c.name;
    }
}

} // namespace
