/*
 * Encodes 16-bit PCM into SWF ADPCM and decodes Microsoft ADPCM blocks into 16-bit PCM. The
 * encoder cuts the interleaved samples into packets of kADPCMPacketFrames frames. Each packet
 * starts every channel with a raw 16-bit sample and a 6-bit step index from initialIndex, then
 * writes one code per channel and frame from encodeSample, which updates that channel's
 * TChannelState. The decoder splits the data into blocks of blockAlign bytes. Each block gives
 * per-channel header values (predictor, delta, two samples) and then nibbles that decodeNibble
 * turns into samples from the last two outputs and an adaptive delta.
 */
#include "movie/adpcm.h"

#include <algorithm>
#include <cstdlib>

// A channel's index selects the entry here; encodeSample keeps that index in 0..88, and
// initialIndex only searches entries 0..63.
const std::array<std::int16_t, 89> kADPCMStepSizes = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

namespace {

// There is one table per code size with 2^(bits-1) entries, one for each value of the magnitude
// bits that code & (signBit - 1) picks out.
const std::int8_t kIndex2[] = {-1, 2};
const std::int8_t kIndex3[] = {-1, -1, 2, 4};
const std::int8_t kIndex4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
const std::int8_t kIndex5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};

// The running state of one channel: prediction is the last sample a decoder would rebuild, and
// index selects the current step. Both are reset at the start of every packet.
struct TChannelState {
    int prediction = 0;
    int index = 0;
};

// Codes one sample against the running prediction. The magnitude bits are found by successive
// approximation, and the prediction follows exactly what a decoder will rebuild from the code.
std::uint32_t encodeSample(TChannelState& state, int sample, int bits, const std::int8_t* indexTable)
{
    // The top bit of a bits-wide code is the sign, and the bits below it hold the magnitude; for
    // bits = 4 the sign is 0x8 and the magnitude bits are 0x4, 0x2 and 0x1.
    const std::uint32_t signBit = 1u << (bits - 1);
    int diff = sample - state.prediction;
    std::uint32_t code = 0;
    if (diff < 0) {
        code = signBit;
        diff = -diff;
    }
    int step = kADPCMStepSizes[static_cast<std::size_t>(state.index)];
    int delta = 0;
    // Example with bits = 4, step 16 and diff 27: 27 >= 16 sets 0x4 (diff 11, delta 16), then 11
    // >= 8 sets 0x2 (diff 3, delta 24), then 3 < 4 leaves 0x1 clear. The step ends at 2, so delta
    // becomes 26 and the code is 6.
    for (std::uint32_t k = signBit >> 1; k != 0; k >>= 1) {
        if (diff >= step) {
            code |= k;
            diff -= step;
            delta += step;
        }
        step >>= 1;
    }
    delta += step;  // half of the smallest step: the decoder's rounding
    state.prediction += (code & signBit) ? -delta : delta;
    state.prediction = std::clamp(state.prediction, -32768, 32767);
    // The magnitude alone picks the index adjustment, so a code and its negation move the step the
    // same way.
    state.index = std::clamp(state.index + indexTable[code & (signBit - 1)], 0, 88);
    return code;
}

// Returns the first step size not below the difference of the packet's first two samples. The
// search stops at 63 because the index is written in 6 bits. Example: samples 0 and 20 give index
// 11 (step 21), since step 19 at index 10 is still below 20.
int initialIndex(int first, int second)
{
    const int diff = std::abs(second - first);
    int index = 0;
    while (index < 63 && kADPCMStepSizes[static_cast<std::size_t>(index)] < diff)
        ++index;
    return index;
}

} // namespace

const std::int8_t* ADPCMIndexTable(int bits)
{
    switch (bits) {
    case 2: return kIndex2;
    case 3: return kIndex3;
    case 4: return kIndex4;
    default: return kIndex5;
    }
}

std::int16_t PCM8ToPCM16(std::uint8_t sample)
{
    // Example: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    return static_cast<std::int16_t>((static_cast<int>(sample) - 128) * 256);
}

void EncodeSWFADPCM(const std::vector<std::int16_t>& samples, int channels, int bits, TBitsEngine& be)
{
    bits = std::clamp(bits, 2, 5);
    // The clamp to at most 2 channels matches the two-element state array below.
    channels = std::clamp(channels, 1, 2);
    const std::int8_t* indexTable = ADPCMIndexTable(bits);
    // The 2-bit field stores the code size minus 2, so 2..5 bits are written as 0..3.
    be.WriteBits(static_cast<std::uint32_t>(bits - 2), 2);

    // Integer division drops any trailing samples that do not fill a whole frame.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const auto sampleAt = [&](std::size_t frame, int channel) {
        return static_cast<int>(samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]);
    };
    TChannelState state[2];
    for (std::size_t start = 0; start < frames; start += kADPCMPacketFrames) {
        const std::size_t end = std::min(frames, start + kADPCMPacketFrames);
        for (int c = 0; c < channels; ++c) {
            const int first = sampleAt(start, c);
            // A packet of one frame reuses the first sample as the second, which makes the
            // difference 0 and the index 0.
            const int second = start + 1 < end ? sampleAt(start + 1, c) : first;
            state[c].prediction = first;
            state[c].index = initialIndex(first, second);
            // The low 16 bits of the two's-complement value are written, so negative samples keep
            // their bit pattern.
            be.WriteBits(static_cast<std::uint32_t>(first) & 0xFFFFu, 16);
            be.WriteBits(static_cast<std::uint32_t>(state[c].index), 6);
        }
        // The first frame of each packet is already written raw, so coding starts at start + 1,
        // with the channels interleaved per frame.
        for (std::size_t frame = start + 1; frame < end; ++frame)
            for (int c = 0; c < channels; ++c)
                be.WriteBits(encodeSample(state[c], sampleAt(frame, c), bits, indexTable), bits);
    }
    be.FlushLastByte(true);
}

const std::array<std::pair<std::int16_t, std::int16_t>, 7> kMSADPCMStandardCoefficients = {{
    {256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};

namespace {

// Indexed by the raw 4-bit nibble 0..15; decodeNibble multiplies the current delta by the entry
// and shifts right by 8.
const int kMSAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// One channel of a Microsoft ADPCM block: coef1 and coef2 weight the two latest outputs (sample1
// is the newer), and delta scales each nibble.
struct TMSChannel {
    int coef1 = 0;
    int coef2 = 0;
    int delta = 0;
    int sample1 = 0;
    int sample2 = 0;
};

std::int16_t decodeNibble(TMSChannel& ch, std::uint8_t nibble)
{
    // The nibble is a signed 4-bit value, so 8..15 stand for -8..-1.
    const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    // Coefficients come from the file, so the products may need more than 32 bits.
    const std::int64_t base =
        (static_cast<std::int64_t>(ch.sample1) * ch.coef1 + static_cast<std::int64_t>(ch.sample2) * ch.coef2) >> 8;
    // Example with coefficients (512, -256), sample1 100 and sample2 90: (51200 - 23040) >> 8 =
    // 110. A nibble of 3 with delta 16 then gives 158.
    const int predicted =
        static_cast<int>(std::clamp<std::int64_t>(base + static_cast<std::int64_t>(signedNibble) * ch.delta, -32768, 32767));
    ch.sample2 = ch.sample1;
    ch.sample1 = predicted;
    // The delta stays far below overflow: it is bounded by the clamp at each step.
    ch.delta = std::clamp((kMSAdaptation[nibble] * ch.delta) >> 8, 16, 0x7FFFFFFF / 768);
    return static_cast<std::int16_t>(predicted);
}

std::int16_t le16s(const std::uint8_t* p)
{
    // The cast to int16 makes bytes with the high bit set in p[1] read as negative values.
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

} // namespace

void DecodeMSADPCMBlock(const std::uint8_t* block, std::size_t size, const TMSADPCMFormat& format,
                        std::vector<std::int16_t>& out)
{
    const int channels = format.channels;
    if (channels < 1 || channels > 2)
        return;
    const std::size_t n = static_cast<std::size_t>(channels);
    // The header holds, per channel, a 1-byte predictor, a 2-byte delta and two 2-byte samples.
    // That is 7 bytes in mono and 14 in stereo, with the values grouped by field and not by
    // channel.
    const std::size_t headerSize = 7 * n;
    if (size < headerSize)
        return;
    TMSChannel ch[2];
    for (std::size_t c = 0; c < n; ++c) {
        const std::size_t predictor = block[c];
        if (predictor < format.coefficients.size()) {
            ch[c].coef1 = format.coefficients[predictor].first;
            ch[c].coef2 = format.coefficients[predictor].second;
        }
        // Example in stereo (n = 2): the deltas sit at bytes 2 and 4, sample1 at bytes 6 and 8,
        // and sample2 at bytes 10 and 12.
        ch[c].delta = le16s(block + n + 2 * c);
        ch[c].sample1 = le16s(block + 3 * n + 2 * c);
        ch[c].sample2 = le16s(block + 5 * n + 2 * c);
    }
    // The older sample comes first.
    for (std::size_t c = 0; c < n; ++c)
        out.push_back(static_cast<std::int16_t>(ch[c].sample2));
    for (std::size_t c = 0; c < n; ++c)
        out.push_back(static_cast<std::int16_t>(ch[c].sample1));

    // Nibbles alternate between the channels in stereo; a block never holds more than its samples per block.
    std::size_t limit = (size - headerSize) * 2;
    // Example: mono with blockAlign 256 gives (256 - 7) * 2 = 498 nibbles. A samplesPerBlock of
    // 500 caps the count at (500 - 2) * 1 = 498.
    if (format.samplesPerBlock > 2)
        limit = std::min(limit, (static_cast<std::size_t>(format.samplesPerBlock) - 2) * n);
    for (std::size_t i = 0; i < limit; ++i) {
        const std::uint8_t byte = block[headerSize + i / 2];
        const std::uint8_t nibble = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
        // i % n sends each nibble to channel 0 in mono. In stereo the high nibble of each byte
        // goes to channel 0 and the low nibble to channel 1.
        out.push_back(decodeNibble(ch[i % n], nibble));
    }
}

std::vector<std::int16_t> DecodeMSADPCM(const std::uint8_t* data, std::size_t size, const TMSADPCMFormat& format)
{
    std::vector<std::int16_t> out;
    // A blockAlign of zero or less returns no samples, because the loop below could not advance.
    if (format.blockAlign <= 0)
        return out;
    const std::size_t blockSize = static_cast<std::size_t>(format.blockAlign);
    for (std::size_t at = 0; at < size; at += blockSize)
        DecodeMSADPCMBlock(data + at, std::min(blockSize, size - at), format, out);
    return out;
}
