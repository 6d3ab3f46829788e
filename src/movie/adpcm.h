// The two ADPCM codecs of the sound readers: the SWF ADPCM encoder (2 to 5 bits per code) and the decoder
// of Microsoft ADPCM WAV data.
#pragma once

#include "swf/bits_engine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Sample frames per SWF ADPCM packet; every packet restarts with a raw sample per channel.
constexpr std::size_t kADPCMPacketFrames = 4096;

// The 89 step sizes shared by IMA and SWF ADPCM.
extern const std::array<std::int16_t, 89> kADPCMStepSizes;
// Index adjustments for an n-bit code (2..5), indexed by the code's magnitude bits.
const std::int8_t* ADPCMIndexTable(int bits);

// Writes ADPCMSOUNDDATA: the 2-bit code size, then packets of 4096 sample frames. samples holds
// interleaved 16-bit frames of channels (1 or 2) channels. bits is clamped to 2..5. The bit buffer is flushed
// at the end.
void EncodeSWFADPCM(const std::vector<std::int16_t>& samples, int channels, int bits, TBitsEngine& be);

// Converts unsigned 8-bit PCM to the signed 16-bit range: (sample - 128) << 8.
std::int16_t PCM8ToPCM16(std::uint8_t sample);

// The format block of a Microsoft ADPCM WAV file.
struct TMSADPCMFormat {
    int channels = 0;
    int blockAlign = 0;
    int samplesPerBlock = 0;
    std::vector<std::pair<std::int16_t, std::int16_t>> coefficients;
};

// The coefficient pairs every Microsoft ADPCM file starts its table with.
extern const std::array<std::pair<std::int16_t, std::int16_t>, 7> kMSADPCMStandardCoefficients;

// Decodes one block (blockAlign bytes, or fewer for the last block of a file) to interleaved 16-bit samples
// appended to out: the two header samples of each channel, then one sample per nibble, high nibble first.
// A block too short for its header, or one without channels, adds nothing; a predictor index outside the
// coefficient table uses the pair (0, 0).
void DecodeMSADPCMBlock(const std::uint8_t* block, std::size_t size, const TMSADPCMFormat& format,
                        std::vector<std::int16_t>& out);
// Decodes a whole data chunk block by block.
std::vector<std::int16_t> DecodeMSADPCM(const std::uint8_t* data, std::size_t size, const TMSADPCMFormat& format);
