// SWF ADPCM encoder and Microsoft ADPCM decoder.
#include "movie/adpcm.h"

#include "media_test_util.h"
#include "swf/bits_engine.h"
#include "swf/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace mediatest;

namespace {

// Encodes through a bits engine over an in-memory stream and returns every byte the stream holds
// afterwards, so any final partial byte the encoder writes is part of the result the tests
// compare.
Bytes Encode(const std::vector<std::int16_t>& samples, int channels, int bits)
{
    TMemoryStream out;
    TBitsEngine be(out);
    EncodeSWFADPCM(samples, channels, bits, be);
    return out.Bytes();
}

// An independent decoder of ADPCMSOUNDDATA, written from the format description, for round trips.
std::vector<std::int16_t> DecodeSWF(const Bytes& data, int channels, std::size_t frames)
{
    // Step sizes for indices 0 to 88. The index update below clamps to that range, so a lookup can
    // never leave the table.
    static const int steps[89] = {
        7,    8,    9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,   34,   37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,  143,  157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,  598,  658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272, 2499, 2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    // Index adjustments per code size, looked up by the code's magnitude bits (the code without
    // its sign bit), so each table has 2^(bits-1) entries.
    static const int index2[] = {-1, 2};
    static const int index3[] = {-1, -1, 2, 4};
    static const int index4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
    static const int index5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
    TMemoryStream in(data);
    TBitsEngine be(in);
    // The stream opens with a 2-bit size field holding the code size minus 2, so field values 0 to
    // 3 mean 2 to 5 bits.
    const int bits = static_cast<int>(be.GetBits(2)) + 2;
    // Since bits can only be 2 to 5 here, the final fallback picks index5 exactly for 5-bit codes.
    const int* table = bits == 2 ? index2 : bits == 3 ? index3 : bits == 4 ? index4 : index5;
    std::vector<std::int16_t> out;
    // State is kept for at most two channels, the most the tests decode.
    int prediction[2] = {0, 0};
    int index[2] = {0, 0};
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Frame 0 and every 4096th frame after it start a packet. Each channel then reads a
            // raw 16-bit signed sample and a 6-bit index instead of a code. Because the channel
            // loop is inside the frame loop, stereo headers are left then right, and later codes
            // also alternate left, right.
            if (f % 4096 == 0) {
                prediction[c] = be.GetSBits(16);
                index[c] = static_cast<int>(be.GetBits(6));
            } else {
                // The caller supplies the frame count, so pad bits after the last code are never
                // read as codes.
                const int code = static_cast<int>(be.GetBits(bits));
                int step = steps[index[c]];
                int diff = 0;
                // Adds step, step/2, step/4 and so on for each set magnitude bit, then a final
                // half step as rounding. For example, a 4-bit code 0011 at index 28 (step 107)
                // skips 107 and adds 53 and 26, then the remaining 13, giving diff 92.
                for (int k = 1 << (bits - 2); k; k >>= 1) {
                    if (code & k)
                        diff += step;
                    step >>= 1;
                }
                diff += step;
                // The top bit of the code is the sign.
                prediction[c] += (code & (1 << (bits - 1))) ? -diff : diff;
                // The prediction is clamped to the 16-bit range before it becomes the next
                // sample's base.
                prediction[c] = std::clamp(prediction[c], -32768, 32767);
                // For code 0011 with 4 bits, the magnitude 3 selects index4[3] = -1, so index 28
                // becomes 27. The clamp keeps 0 and 88 as hard limits.
                index[c] = std::clamp(index[c] + table[code & ((1 << (bits - 1)) - 1)], 0, 88);
            }
            // Samples come out interleaved by channel, one per channel per frame, with header
            // samples included.
            out.push_back(static_cast<std::int16_t>(prediction[c]));
        }
    }
    return out;
}

// Interleaved test tone at a 22050 Hz rate: channel c plays 440 + 110c Hz, so stereo channels
// differ. The cast truncates toward zero.
std::vector<std::int16_t> Sine(std::size_t frames, int channels, double amplitude = 20000.0)
{
    std::vector<std::int16_t> s;
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.push_back(static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * (440.0 + 110 * c) * i / 22050.0)));
    return s;
}

// Signal-to-noise ratio in decibels of b against a. Noise is floored at 1, so identical inputs
// give 10·log10(signal) instead of a division by zero. b must be at least as long as a.
double SNR(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b)
{
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        signal += double(a[i]) * a[i];
        noise += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    }
    return 10 * std::log10(signal / std::max(noise, 1.0));
}

struct TKnownCase {
    const char* name;
    int bits;
    int channels;
    std::vector<std::int16_t> samples;
    // Bits are written as a spaced string of binary digits and turned into bytes with FromBits for
    // the comparison.
    const char* expectedBits;  // worked out by hand from the step and index tables
};

class KnownOutput : public ::testing::TestWithParam<TKnownCase> {};

TEST_P(KnownOutput, MatchesHandCodedBits)
{
    const TKnownCase& c = GetParam();
    // Comparing hex text makes a failure show both byte strings.
    EXPECT_EQ(ToHex(Encode(c.samples, c.channels, c.bits)), ToHex(FromBits(c.expectedBits)));
}

// Each instance takes its test name from the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Adpcm, KnownOutput,
    ::testing::Values(
        // size 00 | sample 0 | index 0 (no change) | diff 0: code 00, prediction +3 | diff -3: code 10
        TKnownCase{"silence2", 2, 1, {0, 0, 0}, "00 0000000000000000 000000 00 10"},
        // |1100-1000| = 100 -> index 28 (step 107); diff 100 = 53 + 26 + r -> code 0011
        TKnownCase{"step4", 4, 1, {1000, 1100}, "10 0000001111101000 011100 0011"},
        // stereo: both headers first, then the codes left, right
        TKnownCase{"stereo3", 3, 2, {100, -100, 100, -100},
                   "01 0000000001100100 000000 1111111110011100 000000 000 000"},
        // index 52 (step 1060): +1000 -> 00111 (prediction 993, index 51); -1000 -> 11111 (diff 1993)
        TKnownCase{"swing5", 5, 1, {0, 1000, -1000}, "11 0000000000000000 110100 00111 11111"},
        // the prediction 32767 + 3 is clamped, so the next equal sample codes as 00 again
        TKnownCase{"clamp2", 2, 1, {32767, 32767, 32767}, "00 0111111111111111 000000 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdpcmEncoder, CodeSizeIsClampedToTwoToFive)
{
    // Requested sizes below 2 map to field 0 and sizes above 5 to field 3. The field is the top
    // two bits of the first byte, hence the shift by 6.
    const struct {
        int requested;
        std::uint8_t sizeField;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 3}, {9, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(Encode({0}, 1, c.requested).at(0) >> 6, c.sizeField) << c.requested;
}

TEST(AdpcmEncoder, EveryPacketRestartsWithARawSample)
{
    // Ten frames past two full packets, so the stream holds three packet headers.
    const std::vector<std::int16_t> samples = Sine(4096 * 2 + 10, 1);
    const Bytes data = Encode(samples, 1, 4);
    TMemoryStream in(data);
    TBitsEngine be(in);
    // Skips the size field and the first packet's raw sample and index.
    be.GetBits(2 + 16 + 6);
    for (int packet = 1; packet <= 2; ++packet) {
        // A mono packet holds one header and then 4095 codes of 4 bits each.
        for (int i = 0; i < 4095; ++i)
            be.GetBits(4);
        // Each later header must carry the input sample at that frame exactly, not a predicted
        // one.
        EXPECT_EQ(be.GetSBits(16), samples[4096 * static_cast<std::size_t>(packet)]) << "packet " << packet;
        be.GetBits(6);
    }
    // 2 + 3 headers of 22 bits + (samples - 3) codes of 4 bits, padded to a byte
    EXPECT_EQ(data.size(), (2 + 3 * 22 + (samples.size() - 3) * 4 + 7) / 8);
}

// For each channel count, each extra bit must raise the SNR by more than 3 dB. Since previous
// starts at 0, the 2-bit result must exceed 3 dB, and the 5-bit result must exceed 25 dB.
TEST(AdpcmEncoder, DecoderTracksTheEncoderAndQualityGrowsWithBits)
{
    for (int channels = 1; channels <= 2; ++channels) {
        const std::vector<std::int16_t> samples = Sine(9000, channels);
        double previous = 0;
        for (int bits = 2; bits <= 5; ++bits) {
            const std::vector<std::int16_t> decoded = DecodeSWF(Encode(samples, channels, bits), channels, 9000);
            ASSERT_EQ(decoded.size(), samples.size());
            const double snr = SNR(samples, decoded);
            EXPECT_GT(snr, previous + 3) << bits << " bits, " << channels << " channels";
            previous = snr;
        }
        EXPECT_GT(previous, 25.0);
    }
}

TEST(AdpcmEncoder, EmptyInputIsOnlyTheCodeSize)
{
    // With no samples, only the 2-bit field 11 for 5-bit codes is written, padded to the byte
    // 11000000.
    EXPECT_EQ(ToHex(Encode({}, 1, 5)), "C0");
}

// ffmpeg's own SWF ADPCM decoder reads our data (in an FLV audio tag) to the same samples as ours.
TEST(AdpcmEncoder, FFmpegDecodesTheSameSamples)
{
    // Skips the test when ffmpeg cannot be run.
    SKIP_WITHOUT_FFMPEG();
    TScratchDir dir;
    for (int channels = 1; channels <= 2; ++channels) {
        const std::size_t frames = 5000;
        const std::vector<std::int16_t> samples = Sine(frames, channels);
        const Bytes adpcm = Encode(samples, channels, 4);
        Bytes flv;
        // A minimal FLV file: the signature, version 1 and flags 4 (audio only), a 9-byte header
        // size, a zero PreviousTagSize, and then one audio tag (type 8).
        PutText(flv, "FLV");
        flv.insert(flv.end(), {1, 4});
        PutBE32(flv, 9);
        PutBE32(flv, 0);
        flv.push_back(8);
        // The tag data size counts the sound-format byte plus the ADPCM payload.
        PutBE24(flv, static_cast<std::uint32_t>(adpcm.size() + 1));
        // Timestamp 0, extended timestamp 0 and stream id 0.
        PutBE24(flv, 0);
        flv.push_back(0);
        PutBE24(flv, 0);
        // The low bit of the sound-format byte selects stereo, so channels 1 and 2 give 0x1A and
        // 0x1B.
        flv.push_back(static_cast<std::uint8_t>(0x1A | (channels - 1)));  // ADPCM, 22 kHz, 16-bit
        Append(flv, adpcm);
        // The trailing previous-tag size is the 11-byte tag header plus the data size, that is,
        // the payload plus 12.
        PutBE32(flv, static_cast<std::uint32_t>(adpcm.size() + 12));
        const std::string in = dir.File("adpcm" + std::to_string(channels) + ".flv");
        const std::string out = dir.File("adpcm" + std::to_string(channels) + ".raw");
        WriteFileBytes(in, flv);
        // ffmpeg decodes to raw little-endian signed 16-bit samples.
        ASSERT_TRUE(RunFFmpeg({"-i", in, "-f", "s16le", "-c:a", "pcm_s16le", out}));
        const Bytes raw = ReadFileBytes(out);
        // ffmpeg may output more samples than frames, so only a lower bound is checked and the
        // extra samples are ignored.
        ASSERT_GE(raw.size(), samples.size() * 2);
        // The reference is the local decoder, not the input tone, because ADPCM is lossy and the
        // check is that both decoders agree exactly.
        const std::vector<std::int16_t> ours = DecodeSWF(adpcm, channels, frames);
        std::size_t mismatches = 0;
        for (std::size_t i = 0; i < ours.size(); ++i)
            mismatches += static_cast<std::int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)) != ours[i];
        EXPECT_EQ(mismatches, 0u) << channels << " channels";
    }
}

TEST(PCM8, ConvertsToSigned16)
{
    const struct {
        std::uint8_t in;
        std::int16_t out;
    } cases[] = {{0, -32768}, {1, -32512}, {127, -256}, {128, 0}, {129, 256}, {255, 32512}};
    // The cases follow (in − 128) · 256: 0 gives −32768, 128 gives 0 and 255 gives 32512.
    for (const auto& c : cases)
        EXPECT_EQ(PCM8ToPCM16(c.in), c.out) << int(c.in);
}

// A block holds a 7-byte header (predictor byte, 16-bit delta and two 16-bit samples) and two
// nibbles per remaining byte. Adding the two header samples, blockAlign 256 gives 249·2 + 2 = 500
// samples.
TMSADPCMFormat MonoFormat(int blockAlign = 256)
{
    TMSADPCMFormat f;
    f.channels = 1;
    f.blockAlign = blockAlign;
    f.samplesPerBlock = (blockAlign - 7) * 2 + 2;
    f.coefficients.assign(kMSADPCMStandardCoefficients.begin(), kMSADPCMStandardCoefficients.end());
    return f;
}

// Decodes one block into a fresh vector.
std::vector<std::int16_t> DecodeBlock(const Bytes& block, const TMSADPCMFormat& format)
{
    std::vector<std::int16_t> out;
    DecodeMSADPCMBlock(block.data(), block.size(), format, out);
    return out;
}

// Nibbles are taken high first and read as signed, so F8 gives −1 then −8. The header's second
// sample comes out before its first, and decoding continues from the first.
TEST(MSADPCM, DecodesAMonoBlockByHand)
{
    // predictor 0 (256, 0), delta 16, sample1 100, sample2 50; nibbles 1, 2, -1, -8
    const Bytes block = FromHex("00 1000 6400 3200 12 F8");
    // 100+16=116, 116+32=148, 148-16=132, 132-128=4 (the delta stays 16 until the -8 code)
    EXPECT_EQ(DecodeBlock(block, MonoFormat()), (std::vector<std::int16_t>{50, 100, 116, 148, 132, 4}));
}

// The stereo header interleaves each field, left then right: predictor bytes, then deltas, then
// first samples, then second samples. Each data byte gives its high nibble to the left channel and
// its low nibble to the right.
TEST(MSADPCM, StereoNibblesAlternateAndUseTheirOwnPredictor)
{
    TMSADPCMFormat f = MonoFormat();
    f.channels = 2;
    // left: predictor 1 (512, -256), delta 20, s1 10, s2 4; right: predictor 0, delta 16, s1 -5, s2 -6
    const Bytes block = FromHex("01 00 1400 1000 0A00 FBFF 0400 FAFF 21");
    // left: 2*10 - 4 + 2*20 = 56; right: -5 + 1*16 = 11
    EXPECT_EQ(DecodeBlock(block, f), (std::vector<std::int16_t>{4, -6, 10, -5, 56, 11}));
}

TEST(MSADPCM, DamagedBlocksDecodeSafely)
{
    EXPECT_TRUE(DecodeBlock(FromHex("00 1000 6400"), MonoFormat()).empty());  // shorter than the header
    // a predictor outside the table counts as (0, 0): every sample is nibble * delta
    EXPECT_EQ(DecodeBlock(FromHex("09 1000 6400 3200 20"), MonoFormat()),
              (std::vector<std::int16_t>{50, 100, 32, 0}));
    // huge coefficients and deltas clamp instead of overflowing
    TMSADPCMFormat wild = MonoFormat();
    // Every header value is extreme: delta 32767 and both samples −32768. Two products of −32768 ·
    // −32768 give a prediction far beyond 16 bits even before adding 7 · delta, so the first
    // decoded sample must clamp to 32767.
    wild.coefficients = {{-32768, -32768}};
    const auto out = DecodeBlock(FromHex("00 FF7F 0080 0080 77 77"), wild);
    // Two header samples plus four nibbles from two bytes.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[2], 32767);
    // A format with zero channels must yield no samples even when the block is well formed.
    TMSADPCMFormat none = MonoFormat();
    none.channels = 0;
    EXPECT_TRUE(DecodeBlock(FromHex("00 1000 6400 3200 12"), none).empty());
}

TEST(MSADPCM, ABlockNeverYieldsMoreThanItsSamplesPerBlock)
{
    // MonoFormat(16) makes each block 16 bytes, which is exactly the data's length, so the whole
    // input is one block.
    TMSADPCMFormat f = MonoFormat(16);
    f.samplesPerBlock = 4;  // header samples + 2 nibbles, although the block has room for 18
    const Bytes data = FromHex("00 1000 6400 3200 11 11 11 11 11 11 11 11 11");
    // The result must stop at samplesPerBlock even though more nibbles follow.
    EXPECT_EQ(DecodeMSADPCM(data.data(), data.size(), f).size(), 4u);
}

} // namespace
