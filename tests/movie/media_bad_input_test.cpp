// Hostile input for every media reader: sizes and counts that point far past the data, deep nesting,
// endless padding. Each case must finish without reading out of bounds and give the documented empty
// result or a clear error. The fuzz target (fuzz/media_readers_fuzz.cpp) feeds the same readers; inputs it
// ever finds crashing belong in these tables.
#include "movie/adpcm.h"
#include "movie/bmp_reader.h"
#include "movie/flv_data.h"
#include "movie/jpeg_info.h"
#include "movie/media_error.h"
#include "movie/wave_reader.h"

#include "media_test_util.h"

#include <gtest/gtest.h>

using namespace mediatest;

namespace {

struct THostileCase {
    const char* name;
    Bytes bytes;
};

Bytes Repeat(const Bytes& unit, std::size_t times)
{
    Bytes out;
    for (std::size_t i = 0; i < times; ++i)
        Append(out, unit);
    return out;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        Append(out, p);
    return out;
}

TEST(HostileSound, MP3InputReadsAsEmptyOrAsFarAsItGoes)
{
    const THostileCase cases[] = {
        // a Xing header that claims 4 billion frames and bytes
        {"huge xing", Cat({FromHex("FF F3 40 C0"), Bytes(9, 0), FromHex("58696E67 00000003 FFFFFFFF FFFFFFFF"),
                           Bytes(104 - 29, 0), FromHex("FF F3 40 C0"), Bytes(100, 0)})},
        // an ID3v2 tag of exactly the file's size, and one byte more
        {"tag is the file", Cat({FromHex("49 44 33 03 00 00 00 00 00 0A"), Bytes(10, 0)})},
        {"tag one past", Cat({FromHex("49 44 33 03 00 00 00 00 00 0B"), Bytes(10, 0)})},
        // unsynchronised tag with an extended header size far past its end
        {"extended header", Cat({FromHex("49 44 33 03 00 C0 00 00 00 10 7F FF FF FF"), Bytes(12, 0xFF)})},
        // only sync bytes: every window position looks like a header but none is valid
        {"all FF", Bytes(8000, 0xFF)},
        // Layer I frames of 448 kbit/s at 48 kHz (448 bytes) chained to the end, the last one cut short
        {"layer I chain", Cat({Repeat(Cat({FromHex("FF FF E4 00"), Bytes(444, 0)}), 12), FromHex("FF FF E4 00 00")})},
    };
    for (const auto& c : cases) {
        TWaveReader r(MemoryStream(c.bytes), TSoundFileKind::MP3, "x.mp3");
        EXPECT_LE(r.DataOffset() + r.DataSize(), c.bytes.size()) << c.name;
        EXPECT_GE(r.Duration(), 0.0) << c.name;
        for (const TMPEGFrame& f : r.MPEGaudio().Frames())
            EXPECT_LE(f.Position + f.Length, c.bytes.size()) << c.name;
        TMemoryStream out;
        TBitsEngine be(out);
        r.WriteMP3Frames(be, 100);
        EXPECT_LE(out.Size(), c.bytes.size()) << c.name;
    }
}

Bytes Wave(const Bytes& fmt, const Bytes& dataChunk)
{
    Bytes file;
    PutText(file, "RIFF");
    PutLE32(file, 0xFFFFFFFF);
    PutText(file, "WAVEfmt ");
    PutLE32(file, static_cast<std::uint32_t>(fmt.size()));
    Append(file, fmt);
    Append(file, dataChunk);
    return file;
}

TEST(HostileSound, WAVInputIsCutToTheFileOrRefused)
{
    const Bytes msadpcmNoBlock = FromHex("0200 0100 401F0000 00000000 0000 0400 0400 0000 0000");  // block align 0
    const Bytes msadpcmWild = FromHex("0200 0200 401F0000 00000000 1000 0400 2000 FFFF FFFF");  // 65535 coefficients
    const Bytes pcm24 = FromHex("0100 0300 401F0000 00000000 0900 1800");
    const Bytes pcm12 = FromHex("0100 0100 401F0000 00000000 0200 0C00");
    const THostileCase cases[] = {
        {"adpcm without block size", Wave(msadpcmNoBlock, Cat({FromHex("64617461 FFFFFFFF"), Bytes(50, 0x77)}))},
        {"adpcm wild table", Wave(msadpcmWild, Cat({FromHex("64617461 10000000"), Repeat(FromHex("07 01 FFFF 0080 0080 FF"), 3)}))},
        {"24-bit three channels", Wave(pcm24, Cat({FromHex("64617461 0B000000"), Bytes(11, 0x80)}))},
        {"12-bit", Wave(pcm12, Cat({FromHex("64617461 04000000"), Bytes(4, 0x80)}))},
        // found by the fuzz target: 64257 channels of 56176 bits overflowed the bits-per-frame product
        {"fuzz: huge channels times bits", Wave(FromHex("0100 01FB BFE0FFFF BFE0FB00 FF47 70DB"),
                                                Cat({FromHex("64617461 90010000"), Bytes(40, 0x80)}))},
        {"chunk size wraps", Cat({FromHex("52494646 00000000 57415645 4C495354 FFFFFFFF"), Bytes(20, 0)})},
    };
    for (const auto& c : cases) {
        try {
            TWaveReader r(MemoryStream(c.bytes), TSoundFileKind::WAV, "x.wav");
            EXPECT_LE(r.DataOffset() + r.DataSize(), c.bytes.size()) << c.name;
            (void)r.ReadPCM16();
            TMemoryStream out;
            TBitsEngine be(out);
            if (r.FormatTag() == WAVE_FORMAT_ADPCM)
                r.EncodeMSADPCMToADPCM(be, 4);
            else
                r.EncodePCMToADPCM(be, 4);
        } catch (const EMediaError& e) {
            EXPECT_NE(std::string(e.what()).find("x.wav"), std::string::npos) << c.name;
        }
    }
}

TEST(HostileSound, PCMWiderThan16BitsKeepsTheTopBytes)
{
    const Bytes pcm24 = FromHex("0100 0100 401F0000 00000000 0300 1800");
    const Bytes file = Wave(pcm24, FromHex("64617461 06000000 112233 AABBCC"));
    TWaveReader r(MemoryStream(file), TSoundFileKind::WAV, "x.wav");
    EXPECT_EQ(r.ReadPCM16(), (std::vector<std::int16_t>{0x3322, static_cast<std::int16_t>(0xCCBB)}));
}

Bytes FlvTag(std::uint8_t type, std::uint32_t declaredSize, const Bytes& data)
{
    Bytes t = {type};
    PutBE24(t, declaredSize);
    Append(t, Bytes(7, 0));
    Append(t, data);
    return t;
}

const Bytes kFlvHeader = FromHex("464C5601 05 00000009 00000000");

TEST(HostileVideo, FLVSizesPastTheEndAndDeepScriptData)
{
    // 60000 nested objects, each opened by the key "a"
    Bytes deep = FromHex("02 000A");
    PutText(deep, "onMetaData");
    deep.push_back(3);
    Append(deep, Repeat(FromHex("0001 61 03"), 60000));
    // a strict array that claims 4 billion values
    Bytes strict = FromHex("02 000A");
    PutText(strict, "onMetaData");
    Append(strict, FromHex("08 00000001 0009 6B6579667261 6D6573 0A FFFFFFFF 00"));

    const THostileCase cases[] = {
        {"video past the end", Cat({kFlvHeader, FlvTag(9, 0xFFFFFF, FromHex("12 0000"))})},
        {"audio past the end", Cat({kFlvHeader, FlvTag(8, 0xFFFFFF, FromHex("2A FF"))})},
        {"empty tags", Cat({kFlvHeader, Repeat(Cat({FlvTag(9, 0, {}), Bytes(4, 0)}), 50)})},
        {"deep metadata", Cat({kFlvHeader, FlvTag(18, static_cast<std::uint32_t>(deep.size()), deep)})},
        {"endless strict array", Cat({kFlvHeader, FlvTag(18, static_cast<std::uint32_t>(strict.size()), strict)})},
        {"header size past the end", FromHex("464C5601 05 FFFFFFFF 00000000")},
    };
    for (const auto& c : cases) {
        TFLVData flv(MemoryStream(c.bytes), "x.flv");
        for (std::size_t i = 0; i < flv.FrameCount(); ++i) {
            const TFLVVideoFrame& f = flv.VideoFrame(i);
            EXPECT_LE(f.Position + f.Size, std::max(c.bytes.size(), f.Position)) << c.name;
            (void)flv.VideoFramePayload(i);
        }
        for (std::size_t i = 0; i < flv.AudioPacketCount(); ++i) {
            const TFLVAudioPacket& p = flv.AudioPacket(i);
            EXPECT_LE(p.Position + p.Size, c.bytes.size()) << c.name;
        }
    }
}

TEST(HostileImage, BMPAndJPEGNeverReadPastTheirData)
{
    // RLE8: runs, deltas and absolute runs that all leave the 2 x 2 bitmap
    Bytes rle = FromHex("424D 00000000 00000000 3E000000 28000000 02000000 02000000 0100 0800 01000000");
    rle.resize(14 + 40, 0);
    Append(rle, Bytes(8, 0));  // two palette entries
    Append(rle, FromHex("FF 01 00 02 FF FF 00 FF 01 02 03 00 02 00 00 03 01"));
    Bytes rle4 = rle;
    rle4[28] = 4;
    rle4[30] = 2;
    for (const Bytes* bmp : {&rle, &rle4}) {
        TBMPReader r;
        r.LoadFromBytes(bmp->data(), bmp->size());
        EXPECT_EQ(r.Width(), 2);
        EXPECT_EQ(r.ToPixelBuffer().pixels.size(), 16u);
    }
    // a bitfields header cut right after its masks would start
    Bytes bitfields = FromHex("424D 00000000 00000000 42000000 28000000 01000000 01000000 0100 2000 03000000");
    bitfields.resize(14 + 40 + 6, 0);
    TBMPReader r;
    EXPECT_NO_THROW(r.LoadFromBytes(bitfields.data(), bitfields.size()));
    EXPECT_TRUE(r.Empty());

    Bytes padding = FromHex("FFD8");
    Append(padding, Bytes(100000, 0xFF));
    EXPECT_EQ(ReadJPEGFrameSize(padding.data(), padding.size()), TJPEGSize{});
    const Bytes segments = Cat({FromHex("FFD8"), Repeat(FromHex("FFE1 0002"), 20000), FromHex("FFC0 0011 08 0004 0005")});
    EXPECT_EQ(ReadJPEGFrameSize(segments.data(), segments.size()), (TJPEGSize{5, 4}));
}

} // namespace
