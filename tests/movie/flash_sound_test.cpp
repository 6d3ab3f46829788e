// Event sounds: the format, rate, size and type read from MP3 and WAV files, the ADPCM bit rule, and the
// DefineSound data written for each kind of source.
#include "movie/flash_sound.h"

#include "movie/adpcm.h"
#include "movie/flash_movie.h"
#include "movie/media_error.h"

#include "flash_test_util.h"
#include "media_test_util.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mediatest::Bytes;

// A PCM WAV file of `frames` sample frames of a ramp.
Bytes pcmWave(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels, std::uint32_t frames)
{
    // Each value is an interleaved sample, frames × channels in all, of a sine of amplitude 12000
    // advancing 0.05 radian a sample. 8-bit data is stored unsigned around 128, so the value is
    // scaled down by 256, which keeps it near 128 ± 47. 16-bit data is the two's-complement value
    // written little-endian.
    Bytes data;
    for (std::uint32_t i = 0; i < frames * channels; ++i) {
        const int value = static_cast<int>(std::lround(12000.0 * std::sin(i * 0.05)));
        if (bits == 8)
            data.push_back(static_cast<std::uint8_t>(128 + value / 256));
        else
            mediatest::PutLE16(data, static_cast<std::uint16_t>(value));
    }
    // Bytes of one sample frame. For example, 2 channels at 16 bits give 4, which also fixes the
    // byte rate written below.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    Bytes file;
    mediatest::PutText(file, "RIFF");
    // RIFF size covers "WAVE" (4), the fmt chunk header (8) and body (16), the data chunk header
    // (8) and the samples.
    mediatest::PutLE32(file, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    mediatest::PutText(file, "WAVEfmt ");
    mediatest::PutLE32(file, 16);
    // Format tag 1 marks plain PCM in a WAV fmt chunk.
    mediatest::PutLE16(file, 1);
    mediatest::PutLE16(file, channels);
    mediatest::PutLE32(file, rate);
    mediatest::PutLE32(file, rate * blockAlign);
    mediatest::PutLE16(file, blockAlign);
    mediatest::PutLE16(file, bits);
    mediatest::PutText(file, "data");
    mediatest::PutLE32(file, static_cast<std::uint32_t>(data.size()));
    mediatest::Append(file, data);
    return file;
}

// The DefineSound fields and data of what the sound writes.
struct TWrittenSound {
    std::uint16_t id = 0;
    int format = 0, rate = 0, size = 0, type = 0;
    std::uint32_t sampleCount = 0;
    std::uint16_t seek = 0;
    Bytes data;
};

// Writes the sound and unpacks its single DefineSound tag. Byte 2 packs format in the top four
// bits, rate in bits 3–2, size in bit 1 and type in bit 0; for example 0x2E gives format 2, rate
// 3, size 1, type 0. Only format 2 (MP3) carries a 16-bit seek word at offset 7, which moves the
// sound data from offset 7 to 9.
TWrittenSound written(TFlashSound& sound)
{
    const auto tags = flashtest::SplitTags(flashtest::Written(sound));
    // These are non-fatal checks, so an empty result still reaches tags.at(0), which throws
    // instead of reading past the end.
    EXPECT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags.at(0).code, 14);
    const Bytes& b = tags.at(0).body;
    TWrittenSound w;
    w.id = flashtest::Word(b, 0);
    w.format = b.at(2) >> 4;
    w.rate = (b.at(2) >> 2) & 3;
    w.size = (b.at(2) >> 1) & 1;
    w.type = b.at(2) & 1;
    w.sampleCount = flashtest::DWord(b, 3);
    std::size_t at = 7;
    if (w.format == 2) {
        w.seek = flashtest::Word(b, 7);
        at = 9;
    }
    w.data.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.end());
    return w;
}

struct TWaveCase {
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint16_t channels;
    // The expected SWF rate code (0 to 3) for this file rate.
    int rateCode;
    bool is16Bit;
};

class FlashSoundWave : public ::testing::TestWithParam<TWaveCase> {};

TEST_P(FlashSoundWave, RateCodeSizeAndTypeFollowTheFile)
{
    const TWaveCase c = GetParam();
    mediatest::TScratchDir dir;
    // The extension is given in upper case, so the ASSERT below also requires that the sound
    // accepts it.
    const std::string file = dir.File("tone.WAV");
    mediatest::WriteFileBytes(file, pcmWave(c.rate, c.bits, c.channels, 100));
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSound* sound = movie.AddSound(file);
    ASSERT_TRUE(sound->HasReader());
    EXPECT_EQ(sound->SoundFormat(), 0);
    EXPECT_EQ(sound->RateCode(), c.rateCode);
    EXPECT_EQ(sound->Is16Bit(), c.is16Bit);
    EXPECT_EQ(sound->Stereo(), c.channels == 2);
    EXPECT_EQ(sound->SampleCount(), 100u);

    // Uncompressed: the PCM bytes as they are, SoundSize from the source.
    sound->SetADPCMBits(0);
    // ADPCM bits of 0 select no compression, so the sample bytes must pass through unchanged.
    const TWrittenSound plain = written(*sound);
    EXPECT_EQ(plain.format, 0);
    EXPECT_EQ(plain.rate, c.rateCode);
    EXPECT_EQ(plain.size, c.is16Bit ? 1 : 0);
    EXPECT_EQ(plain.type, c.channels == 2 ? 1 : 0);
    // 100 frames of stereo 16-bit data, for example, must give 100 × 2 × 16 / 8 = 400 bytes.
    EXPECT_EQ(plain.data.size(), 100u * c.channels * c.bits / 8);
}

// The standard rates give codes 0 to 3. The other rates show which code an off-table rate
// receives.
INSTANTIATE_TEST_SUITE_P(Rates, FlashSoundWave,
                         ::testing::Values(TWaveCase{5512, 16, 1, 0, true}, TWaveCase{8000, 8, 1, 0, false},
                                           TWaveCase{11025, 8, 2, 1, false}, TWaveCase{16000, 16, 1, 2, true},
                                           TWaveCase{22050, 16, 2, 2, true}, TWaveCase{44100, 16, 2, 3, true},
                                           // 48 kHz has no SWF rate: the quotient 9 leaves code 0.
                                           TWaveCase{48000, 16, 1, 0, true}, TWaveCase{4000, 16, 1, 0, true}),
                         testcommon::NameBy([](const TWaveCase& c) { return std::to_string(c.rate) + " Hz " + std::to_string(c.bits) + " bits " + std::to_string(c.channels) + " channels"; }));

TEST(FlashSound, ADPCMBitRequestsAreClampedAndOneMeansNone)
{
    // Pairs of request and stored value. Requests below 2 store 0 (no ADPCM), requests above 5
    // store 5, and 2 to 5 are kept.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 2}, {3, 3}, {5, 5}, {6, 5}, {40, 5}};
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSound* sound = movie.AddSound("");
    // A new sound starts at 4 bits before any request.
    EXPECT_EQ(sound->ADPCMBits(), 4);
    for (const auto& [request, bits] : cases) {
        sound->SetADPCMBits(request);
        EXPECT_EQ(sound->ADPCMBits(), bits) << "request " << request;
    }
}

TEST(FlashSound, PCMWithADPCMBitsIsWrittenAsSWFADPCMOfItsSamples)
{
    mediatest::TScratchDir dir;
    const std::string file = dir.File("tone.wav");
    mediatest::WriteFileBytes(file, pcmWave(11025, 8, 1, 5000));
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSound* sound = movie.AddSound(file);
    for (int bits : {2, 3, 4, 5}) {
        sound->SetADPCMBits(bits);
        const TWrittenSound w = written(*sound);
        EXPECT_EQ(w.id, sound->CharacterId());
        EXPECT_EQ(w.format, 1) << bits;
        // The source is 8-bit, but the encoder works on the reader's 16-bit samples.
        EXPECT_EQ(w.size, 1) << "8-bit source encoded as ADPCM is 16-bit";
        EXPECT_EQ(w.sampleCount, 5000u);
        TMemoryStream expected;
        TBitsEngine be(expected);
        // The reference data is the encoder run on the same 16-bit samples, one channel, at the
        // same bit count.
        EncodeSWFADPCM(sound->Reader()->ReadPCM16(), 1, bits, be);
        // Padding the last partial byte matches what Written does, so both byte runs end alike.
        be.FlushLastByte(true);
        EXPECT_EQ(w.data, expected.Bytes()) << bits;
        // The top two bits of the first byte hold bits − 2, so 2 bits give 0 and 5 give 3.
        EXPECT_EQ(w.data.at(0) >> 6, bits - 2);
    }
    // ADPCM output still needs only version 1.
    EXPECT_EQ(sound->MinVersion(), 1);
}

TEST(FlashSound, MP3FileIsCopiedFromItsFirstFrameBehindTheSeekLatency)
{
    SKIP_WITHOUT_FFMPEG();
    mediatest::TScratchDir dir;
    const std::string file = dir.File("music.Mp3");
    // 1 s of 22050 Hz stereo MP3 with an ID3v2 tag in front, so the audio does not start at offset
    // 0.
    ASSERT_TRUE(mediatest::RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050", "-t", "1",
                                      "-c:a", "libmp3lame", "-ac", "2", "-metadata", "title=Lumivale", "-id3v2_version",
                                      "3", file}));
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSound* sound = movie.AddSound(file);
    ASSERT_TRUE(sound->HasReader());
    EXPECT_EQ(sound->SoundFormat(), 2);
    EXPECT_EQ(sound->RateCode(), 2);
    EXPECT_TRUE(sound->Stereo());
    EXPECT_TRUE(sound->Is16Bit());
    // An ID3v2 header alone is 10 bytes, so the first frame must lie beyond it.
    EXPECT_GT(sound->DataOffset(), 10u) << "the ID3v2 tag is skipped";
    const TWrittenSound w = written(*sound);
    EXPECT_EQ(w.format, 2);
    EXPECT_EQ(w.size, 1);
    EXPECT_EQ(w.type, 1);
    // The sound is written with a seek of 0.
    EXPECT_EQ(w.seek, 0);
    // The encoder adds its delay and padding frames to the 22050 samples.
    EXPECT_NEAR(w.sampleCount, 22050u, 4 * 576u);
    // The expected data is exactly the file range the reader reports, copied unchanged.
    const Bytes fileBytes = mediatest::ReadFileBytes(file);
    const Bytes expected(fileBytes.begin() + static_cast<std::ptrdiff_t>(sound->DataOffset()),
                         fileBytes.begin() + static_cast<std::ptrdiff_t>(sound->DataOffset() + sound->DataSize()));
    EXPECT_EQ(w.data, expected);
    // An MP3 frame begins with a 0xFF sync byte, so the copy starts on a frame boundary.
    EXPECT_EQ(w.data.at(0), 0xFF);

    // The movie's version rises to what an MP3 sound needs.
    movie.SetVersion(3);
    // MakeStream raises the movie from the version set above to the 4 that an MP3 sound needs.
    movie.MakeStream();
    EXPECT_EQ(movie.Version(), 4);
}

TEST(FlashSound, MicrosoftADPCMIsDecodedAndEncodedAgainAsSWFADPCM)
{
    SKIP_WITHOUT_FFMPEG();
    mediatest::TScratchDir dir;
    const std::string file = dir.File("ms.wav");
    ASSERT_TRUE(mediatest::RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=300:sample_rate=22050", "-t", "0.5",
                                      "-c:a", "adpcm_ms", "-ac", "1", file}));
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    TFlashSound* sound = movie.AddSound(file);
    // Format 1 is reported because the sound is written as SWF ADPCM, not as the source's own
    // coding.
    EXPECT_EQ(sound->SoundFormat(), 1);
    EXPECT_EQ(sound->RateCode(), 2);
    EXPECT_TRUE(sound->Is16Bit());
    const TWrittenSound w = written(*sound);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.size, 1);
    TMemoryStream expected;
    TBitsEngine be(expected);
    // The reference is the reader's decoded samples encoded at the default 4 bits.
    EncodeSWFADPCM(sound->Reader()->ReadPCM16(), 1, 4, be);
    be.FlushLastByte(true);
    EXPECT_EQ(w.data, expected.Bytes());
}

TEST(FlashSound, MissingFilesAndOtherExtensionsLeaveASoundThatCannotBeWritten)
{
    mediatest::TScratchDir dir;
    const std::string other = dir.File("tone.ogg");
    mediatest::WriteFileBytes(other, pcmWave(22050, 16, 1, 10));
    TFlashMovie movie(0, 0, 100, 100, 12.0f, true);
    // One name is missing and the other holds valid WAV bytes under a different extension. Both
    // must leave a sound without a reader.
    for (const std::string& name : {dir.File("absent.wav"), other}) {
        TFlashSound* sound = movie.AddSound(name);
        EXPECT_FALSE(sound->HasReader()) << name;
        EXPECT_EQ(movie.Sounds()[movie.Sounds().Count() - 1], sound);
        // Writing a sound that has no reader throws instead of producing an empty tag.
        EXPECT_THROW(flashtest::Written(*sound), EMediaError) << name;
    }
    // Each of the two sounds still took a character id, counting from 1, so the next id is 3.
    EXPECT_EQ(movie.NextCharacterId(), 3);
}

} // namespace
