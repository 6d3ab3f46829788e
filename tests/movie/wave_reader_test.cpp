// WAV files: RIFF chunk walking, format blocks, sample counts, PCM conversion and the ADPCM encoders.
#include "movie/media_error.h"
#include "movie/wave_reader.h"

#include "media_test_util.h"
#include "swf/swf_error.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mediatest;

namespace {

// One chunk for Riff; a declaredSize changed from the 0xFFFFFFFF default is written as the chunk
// size while only data is appended, so a chunk can claim more or fewer bytes than it holds.
struct TChunk {
    std::string id;
    Bytes data;
    std::uint32_t declaredSize = 0xFFFFFFFF;  // the data size unless set
};

// Builds "RIFF", a 32-bit little-endian size, the form type, then each chunk as id, size and data.
// With a 16-byte fmt chunk first, fmt data starts at 12 + 8 = 20 and the next data payload at 20 +
// 16 + 8 = 44.
Bytes Riff(const std::vector<TChunk>& chunks, const std::string& form = "WAVE", std::uint32_t riffSize = 0xFFFFFFFF)
{
    Bytes body;
    PutText(body, form);
    for (const TChunk& c : chunks) {
        PutText(body, c.id);
        PutLE32(body, c.declaredSize != 0xFFFFFFFF ? c.declaredSize : static_cast<std::uint32_t>(c.data.size()));
        Append(body, c.data);
        // Padding follows the real data size, not declaredSize.
        if (c.data.size() % 2)
            body.push_back(0);
    }
    Bytes file;
    PutText(file, "RIFF");
    PutLE32(file, riffSize != 0xFFFFFFFF ? riffSize : static_cast<std::uint32_t>(body.size()));
    Append(file, body);
    return file;
}

// blockAlign 0 means channels × bits / 8, for stereo 16-bit 2 × 16 / 8 = 4, and the average byte
// rate is rate × blockAlign. A non-empty extra is preceded by its 16-bit length, giving 18 + extra
// bytes; an empty extra leaves 16 bytes and no length field.
Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint16_t blockAlign = 0,
          const Bytes& extra = {})
{
    Bytes f;
    PutLE16(f, tag);
    PutLE16(f, channels);
    PutLE32(f, rate);
    if (blockAlign == 0)
        blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    PutLE32(f, rate * blockAlign);
    PutLE16(f, blockAlign);
    PutLE16(f, bits);
    if (!extra.empty()) {
        PutLE16(f, static_cast<std::uint32_t>(extra.size()));
        Append(f, extra);
    }
    return f;
}

// The name "test.wav" is what error messages quote.
TWaveReader ReadWave(const Bytes& bytes)
{
    return TWaveReader(MemoryStream(bytes), TSoundFileKind::WAV, "test.wav");
}

TEST(WaveReader, EightBitMonoSamplesBecomeSigned16Bit)
{
    // Each unsigned 8-bit sample becomes (s - 128) << 8: 0 gives -32768, 128 gives 0, 255 gives
    // 127 × 256 = 32512 and 64 gives -64 × 256 = -16384.
    const Bytes file = Riff({{"fmt ", Fmt(1, 1, 8000, 8)}, {"data", {0, 128, 255, 64}}});
    TWaveReader r = ReadWave(file);
    EXPECT_EQ(r.FormatTag(), WAVE_FORMAT_PCM);
    EXPECT_EQ(r.Channels(), 1);
    EXPECT_EQ(r.SampleRate(), 8000);
    EXPECT_EQ(r.BitsPerSample(), 8);
    EXPECT_EQ(r.FmtOffset(), 20u);
    EXPECT_EQ(r.FmtSize(), 16u);
    EXPECT_EQ(r.DataOffset(), 44u);
    EXPECT_EQ(r.DataSize(), 4u);
    EXPECT_EQ(r.SampleCount(), 4u);
    EXPECT_DOUBLE_EQ(r.Duration(), 4.0 / 8000);
    EXPECT_EQ(r.ReadPCM16(), (std::vector<std::int16_t>{-32768, 0, 32512, -16384}));
}

TEST(WaveReader, EightBitPCMIsEncodedAsShifted16BitADPCMInput)
{
    const Bytes samples = {200, 60, 128, 129, 0, 255, 140};
    const Bytes file = Riff({{"fmt ", Fmt(1, 1, 11025, 8)}, {"data", samples}});
    TWaveReader r = ReadWave(file);
    TMemoryStream out;
    TBitsEngine be(out);
    r.EncodePCMToADPCM(be, 4);

    // The reference input widens each byte the same way ReadPCM16 does, so both encoders must
    // produce the same bit stream.
    std::vector<std::int16_t> widened;
    for (std::uint8_t s : samples)
        widened.push_back(static_cast<std::int16_t>((s - 128) << 8));
    TMemoryStream expected;
    TBitsEngine be2(expected);
    EncodeSWFADPCM(widened, 1, 4, be2);
    EXPECT_EQ(ToHex(out.Bytes()), ToHex(expected.Bytes()));
    // code size 2, the first sample (200 - 128) << 8 = 0x4800 as SI16, and the initial index: the jump to
    // (60 - 128) << 8 is 35840, beyond every step size, so the index stops at its 6-bit limit 63
    EXPECT_EQ(ToHex(Bytes(out.Bytes().begin(), out.Bytes().begin() + 3)), ToHex(FromBits("10 0100100000000000 111111")));
}

// Each case uses the same stereo 16-bit format, so SampleCount must be dataSize / 4, which is 8
// for the 32-byte payload.
struct TChunkCase {
    const char* name;
    Bytes file;
    std::size_t dataOffset;
    std::size_t dataSize;
};

class ChunkWalk : public ::testing::TestWithParam<TChunkCase> {};

TEST_P(ChunkWalk, FindsFormatAndData)
{
    const TChunkCase& c = GetParam();
    TWaveReader r = ReadWave(c.file);
    EXPECT_EQ(r.Channels(), 2);
    EXPECT_EQ(r.BitsPerSample(), 16);
    EXPECT_EQ(r.DataOffset(), c.dataOffset);
    EXPECT_EQ(r.DataSize(), c.dataSize);
    EXPECT_EQ(r.SampleCount(), c.dataSize / 4);
}

const Bytes kStereo16 = Fmt(1, 2, 22050, 16);

Bytes Concat(Bytes a, const Bytes& b)
{
    Append(a, b);
    return a;
}
// 32 bytes, 8 stereo 16-bit frames.
const Bytes kEightSamples(32, 0x11);

// Traced offsets: OddListFirst's 7-byte LIST is padded to 8, so fmt data sits at 12 + 8 + 8 + 8 =
// 36 and data at 36 + 16 + 8 = 60; DataBeforeFmt puts data at 20; Fmt18 has an 18-byte fmt and a
// 4-byte fact chunk, so data lands at 20 + 18 + 8 + 4 + 8 = 58.
INSTANTIATE_TEST_SUITE_P(
    Wav, ChunkWalk,
    ::testing::Values(
        TChunkCase{"Plain", Riff({{"fmt ", kStereo16}, {"data", kEightSamples}}), 44, 32},
        // an odd-sized chunk is padded to an even size
        TChunkCase{"OddListFirst", Riff({{"LIST", Bytes(7, 'x')}, {"fmt ", kStereo16}, {"data", kEightSamples}}), 60, 32},
        TChunkCase{"DataBeforeFmt", Riff({{"data", kEightSamples}, {"fmt ", kStereo16}}), 20, 32},
        // a format block with cbSize = 0 after the 16 bytes
        TChunkCase{"Fmt18", Riff({{"fmt ", Concat(kStereo16, {0, 0})}, {"fact", Bytes(4, 0)}, {"data", kEightSamples}}),
                   58, 32},
        // RIFF sizes of 0 or past the end mean: up to the end of the file
        TChunkCase{"RiffSizeZero", Riff({{"fmt ", kStereo16}, {"data", kEightSamples}}, "WAVE", 0), 44, 32},
        TChunkCase{"RiffSizeHuge", Riff({{"fmt ", kStereo16}, {"data", kEightSamples}}, "WAVE", 0x7FFFFFF0), 44, 32},
        // a data size past the end is cut to what the file holds
        TChunkCase{"DataSizeUnknown", Riff({{"fmt ", kStereo16}, {"data", kEightSamples, 0xFFFFFFF0}}, "WAVE", 0), 44, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case must throw EMediaError whose text holds the phrase and the quoted file name. "short"
// has five bytes, fewer than a RIFF header; "fmt cut by the file end" declares 16 bytes, holds 8
// and has no data chunk, so the format check fails before the missing data is noticed.
TEST(WaveReader, BrokenFilesRaiseClearErrors)
{
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } cases[] = {
        {"empty", {}, "is not a WAVE file"},
        {"short", FromHex("52 49 46 46 00"), "is not a WAVE file"},
        {"avi", Riff({{"fmt ", kStereo16}}, "AVI "), "is not a WAVE file"},
        {"no fmt", Riff({{"data", kEightSamples}}), "has no usable \"fmt \" chunk"},
        {"short fmt", Riff({{"fmt ", Bytes(10, 1)}, {"data", kEightSamples}}), "has no usable \"fmt \" chunk"},
        {"fmt cut by the file end", Riff({{"fmt ", Bytes(8, 1), 16}}), "has no usable \"fmt \" chunk"},
        {"no data", Riff({{"fmt ", kStereo16}}), "has no \"data\" chunk"},
    };
    for (const auto& c : cases) {
        try {
            ReadWave(c.file);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const EMediaError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("\"test.wav\""), std::string::npos) << c.name;
        }
    }
}

TEST(WaveReader, ExtensionsAndMissingFiles)
{
    TScratchDir dir;
    EXPECT_THROW(TWaveReader(dir.File("missing.wav")), EStreamError);
    EXPECT_THROW(TWaveReader(dir.File("missing.MP3")), EStreamError);
    try {
        TWaveReader r(dir.File("music.ogg"));
        ADD_FAILURE() << "no exception";
    } catch (const EMediaError& e) {
        EXPECT_STREQ(e.what(), "Sound format \"OGG\" not supported!");
    }
    EXPECT_EQ(SoundFileKindOf("a/b.c/Song.WaV"), TSoundFileKind::WAV);
    EXPECT_EQ(SoundFileKindOf("x.mp3"), TSoundFileKind::MP3);
    EXPECT_THROW(SoundFileKindOf("dir.wav/noext"), EMediaError);
}

TEST(WaveReader, MicrosoftADPCMCountsSamplesPerBlock)
{
    // The extra block holds samples per block, the coefficient count, then that many 16-bit pairs,
    // so its length field is 4 + 7 × 4 = 32.
    Bytes extra;
    PutLE16(extra, 500);  // samples per block
    PutLE16(extra, 7);
    for (const auto& [c1, c2] : kMSADPCMStandardCoefficients) {
        PutLE16(extra, static_cast<std::uint16_t>(c1));
        PutLE16(extra, static_cast<std::uint16_t>(c2));
    }
    const Bytes file = Riff({{"fmt ", Fmt(2, 1, 22050, 4, 256, extra)}, {"data", Bytes(1000, 0)}});
    // 1000 bytes in 256-byte blocks are 3.90625 blocks; 500 × 3.90625 = 1953.125 rounds to 1953,
    // and minus 2 gives 1951.
    TWaveReader r = ReadWave(file);
    EXPECT_EQ(r.FormatTag(), WAVE_FORMAT_ADPCM);
    EXPECT_EQ(r.WaveFormat().SamplesPerBlock, 500);
    EXPECT_EQ(r.WaveFormat().Coefficients.size(), 7u);
    EXPECT_EQ(r.WaveFormat().Coefficients[5], (std::pair<std::int16_t, std::int16_t>(460, -208)));
    // round(500 * 1000 / 256) - 2
    EXPECT_EQ(r.SampleCount(), 1951u);
    EXPECT_DOUBLE_EQ(r.Duration(), 1951.0 / 22050);
}

TEST(WaveReader, ExtensibleFormatReportsItsSubFormat)
{
    // The extensible block holds valid bits, channel mask and a 16-byte sub-format; the reader
    // reports the sub-format's tag instead of 0xFFFE.
    Bytes extra;
    PutLE16(extra, 16);          // valid bits
    PutLE32(extra, 3);           // channel mask
    Append(extra, FromHex("01 00 00 00 00 00 10 00 80 00 00 AA 00 38 9B 71"));  // PCM sub-format
    const Bytes file = Riff({{"fmt ", Fmt(0xFFFE, 2, 48000, 16, 4, extra)}, {"data", kEightSamples}});
    TWaveReader r = ReadWave(file);
    EXPECT_EQ(r.FormatTag(), WAVE_FORMAT_PCM);
    // ReadPCM16 yields one value per channel per frame: 32 bytes of stereo 16-bit audio are 8
    // frames and 16 values.
    EXPECT_EQ(r.ReadPCM16().size(), 16u);
}

TEST(WaveReader, OtherFormatsKeepTheirTagAndCountByBits)
{
    // A tag other than PCM or Microsoft ADPCM is counted by sample size, 40 bytes of 32-bit mono
    // being 10 samples, and ReadPCM16 returns nothing for it.
    const Bytes file = Riff({{"fmt ", Fmt(3, 1, 8000, 32)}, {"data", Bytes(40, 0)}});  // IEEE float
    TWaveReader r = ReadWave(file);
    EXPECT_EQ(r.FormatTag(), 3);
    EXPECT_EQ(r.SampleCount(), 10u);
    EXPECT_TRUE(r.ReadPCM16().empty());
    // Zero channels, rate and bits with blockAlign 1 must still give a count of 0 and a duration
    // of 0.0.
    const Bytes zeroBits = Riff({{"fmt ", Fmt(1, 0, 0, 0, 1)}, {"data", Bytes(40, 0)}});
    TWaveReader z = ReadWave(zeroBits);
    EXPECT_EQ(z.SampleCount(), 0u);
    EXPECT_EQ(z.Duration(), 0.0);
}

// --- real files made by ffmpeg ---

std::vector<std::int16_t> RawS16(const Bytes& raw)
{
    // Joins little-endian byte pairs into signed 16-bit values; an odd trailing byte is ignored.
    std::vector<std::int16_t> s;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
        s.push_back(static_cast<std::int16_t>(raw[i] | (raw[i + 1] << 8)));
    return s;
}

struct TPCMCase {
    const char* name;
    const char* codec;
    int rate;
    int channels;
    int bits;
};

class PCMFiles : public ::testing::TestWithParam<TPCMCase> {};

TEST_P(PCMFiles, MatchFFmpegsOwnDecoding)
{
    SKIP_WITHOUT_FFMPEG();
    const TPCMCase& c = GetParam();
    TScratchDir dir;
    const std::string wav = dir.File("in.wav");
    const std::string raw = dir.File("out.raw");
    ASSERT_TRUE(RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=330:sample_rate=" + std::to_string(c.rate), "-t", "0.25",
                           "-ac", std::to_string(c.channels), "-c:a", c.codec, wav}));
    ASSERT_TRUE(RunFFmpeg({"-i", wav, "-f", "s16le", "-c:a", "pcm_s16le", raw}));
    TWaveReader r(wav);
    EXPECT_EQ(r.FormatTag(), WAVE_FORMAT_PCM);
    EXPECT_EQ(r.Channels(), c.channels);
    EXPECT_EQ(r.SampleRate(), c.rate);
    EXPECT_EQ(r.BitsPerSample(), c.bits);
    // SampleCount counts frames, so 0.25 s gives rate / 4 whatever the channel count.
    EXPECT_EQ(r.SampleCount(), static_cast<std::uint32_t>(c.rate / 4));
    EXPECT_DOUBLE_EQ(r.Duration(), 0.25);
    EXPECT_EQ(r.ReadPCM16(), RawS16(ReadFileBytes(raw)));
}

// The rates 11024 and 22048 are divisible by 4, so 0.25 s is a whole 2756 or 5512 frames and the
// count can be checked exactly.
INSTANTIATE_TEST_SUITE_P(Wav, PCMFiles,
                         ::testing::Values(TPCMCase{"U8Mono11k", "pcm_u8", 11024, 1, 8},
                                           TPCMCase{"U8Stereo22k", "pcm_u8", 22048, 2, 8},
                                           TPCMCase{"S16Stereo44k", "pcm_s16le", 44100, 2, 16},
                                           TPCMCase{"S16Mono8k", "pcm_s16le", 8000, 1, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveFiles, MicrosoftADPCMDecodesLikeFFmpeg)
{
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    for (int channels = 1; channels <= 2; ++channels) {
        const std::string wav = dir.File("ms" + std::to_string(channels) + ".wav");
        const std::string raw = dir.File("ms" + std::to_string(channels) + ".raw");
        ASSERT_TRUE(RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=500:sample_rate=22050", "-t", "0.7", "-ac",
                               std::to_string(channels), "-c:a", "adpcm_ms", wav}));
        ASSERT_TRUE(RunFFmpeg({"-i", wav, "-f", "s16le", "-c:a", "pcm_s16le", raw}));
        TWaveReader r(wav);
        ASSERT_EQ(r.FormatTag(), WAVE_FORMAT_ADPCM);
        EXPECT_EQ(r.BitsPerSample(), 4);
        const auto& f = r.WaveFormat();
        // Same formula as the Microsoft ADPCM unit test, with the block count taken from the
        // generated file.
        const double blocks = double(r.DataSize()) / f.BlockAlign;
        EXPECT_EQ(r.SampleCount(), static_cast<std::uint32_t>(std::lround(f.SamplesPerBlock * blocks) - 2));
        const std::vector<std::int16_t> ours = r.ReadPCM16();
        const std::vector<std::int16_t> theirs = RawS16(ReadFileBytes(raw));
        // The two decoders may end at different lengths, so a minimum size is required and only
        // the common prefix is compared.
        ASSERT_GE(ours.size(), std::size_t(0.7 * 22050) * channels);
        const std::size_t n = std::min(ours.size(), theirs.size());
        EXPECT_EQ(std::vector<std::int16_t>(ours.begin(), ours.begin() + n),
                  std::vector<std::int16_t>(theirs.begin(), theirs.begin() + n))
            << channels << " channels";

        // the SWF code size is limited by the source's 4 bits per sample
        TMemoryStream out;
        TBitsEngine be(out);
        r.EncodeMSADPCMToADPCM(be, 5);
        ASSERT_FALSE(out.Bytes().empty());
        // The top two bits of the first byte hold the code size minus 2, so 2 means 4-bit codes
        // although 5 were requested.
        EXPECT_EQ(out.Bytes()[0] >> 6, 2);
    }
}

TEST(WaveFiles, MP3InsideWAVKeepsTheDataChunkAndReadsTheFrames)
{
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    const std::string wav = dir.File("mp3.wav");
    ASSERT_TRUE(RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=500:sample_rate=22050", "-t", "1", "-ac", "1", "-c:a",
                           "libmp3lame", "-b:a", "32k", wav}));
    TWaveReader r(wav);
    ASSERT_EQ(r.FormatTag(), WAVE_FORMAT_MPEGLAYER3);
    EXPECT_TRUE(r.MPEGaudio().Found());
    // The MP3 frames begin right at the data payload; at 22050 Hz each frame carries 576 samples,
    // so the count is frames × 576.
    EXPECT_EQ(r.MPEGaudio().FirstFramePosition(), r.DataOffset());
    EXPECT_EQ(r.SamplesPerFrame(), 576);
    EXPECT_EQ(r.SampleCount(), r.MPEGaudio().AudioFrameCount() * 576);
    EXPECT_EQ(r.SampleRate(), 22050);
}

} // namespace
