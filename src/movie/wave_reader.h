// Sound files for the movie's sounds: WAV (PCM, Microsoft ADPCM, MPEG in WAV) and MP3, with the encoders
// that turn their samples into SWF ADPCM and the copier of MP3 frames.
#pragma once

#include "movie/adpcm.h"
#include "movie/mpeg_audio.h"
#include "swf/bits_engine.h"
#include "swf/stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class TSoundFileKind { WAV, MP3 };

// Format tags of the sound sources.
enum : std::uint16_t {
    WAVE_FORMAT_PCM = 1,
    WAVE_FORMAT_ADPCM = 2,
    WAVE_FORMAT_MPEG = 80,
    WAVE_FORMAT_MPEGLAYER3 = 85,
    WAVE_FORMAT_MP3_FILE = 336,  // our tag for a plain MP3 file
    WAVE_FORMAT_EXTENSIBLE = 0xFFFE,
};

// The "fmt " chunk as read. For Microsoft ADPCM it carries the samples per block and the coefficient
// pairs. An extensible format block is reported with the tag of its sub-format.
struct TWaveFormat {
    std::uint16_t FormatTag = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SamplesPerSec = 0;
    std::uint32_t AvgBytesPerSec = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint16_t SamplesPerBlock = 0;
    std::vector<std::pair<std::int16_t, std::int16_t>> Coefficients;
};

// Reading fills every field at once; the file stays open for the sound data. A file that cannot be opened
// throws EStreamError; a ".wav" that is not a RIFF WAVE file with "fmt " and "data" chunks, or a file of
// another extension, throws EMediaError. An MP3 without two consecutive frames reads as empty: duration 0,
// no samples, no data.
class TWaveReader {
public:
    explicit TWaveReader(const std::string& fileName);
    TWaveReader(std::unique_ptr<TStream> stream, TSoundFileKind kind, const std::string& name = std::string());

    TMPEGaudio& MPEGaudio() { return mpeg_; }
    const TMPEGaudio& MPEGaudio() const { return mpeg_; }
    double Duration() const { return duration_; }
    const std::string& FileName() const { return fileName_; }
    const TWaveFormat& WaveFormat() const { return format_; }

    std::uint16_t FormatTag() const { return formatTag_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int BitsPerSample() const { return bitsPerSample_; }
    std::uint32_t SampleCount() const { return sampleCount_; }
    std::size_t FmtOffset() const { return fmtOffset_; }
    std::size_t FmtSize() const { return fmtSize_; }
    // The sound data: the "data" chunk of a WAV file; the frames between the ID3 tags of an MP3 file.
    std::size_t DataOffset() const { return dataOffset_; }
    std::size_t DataSize() const { return dataSize_; }

    int SamplesPerFrame() const { return samplesPerFrame_; }
    std::size_t FrameLength() const { return frameLength_; }
    std::size_t FrameCount() const { return frameCount_; }
    int BitRate() const { return bitRate_; }

    // The bytes of the sound data as stored.
    std::vector<std::uint8_t> ReadData();
    // PCM (8, 16, 24 or 32 bits) or Microsoft ADPCM data as interleaved 16-bit samples; 8-bit samples
    // become (sample - 128) << 8 and wider ones keep their top 16 bits. Empty for other formats.
    std::vector<std::int16_t> ReadPCM16();

    // Encodes the PCM data as SWF ADPCM with codes of the given bits (2..5).
    void EncodePCMToADPCM(TBitsEngine& be, int bits);
    // Decodes Microsoft ADPCM data block by block and encodes it as SWF ADPCM; the code size is at most the
    // source's bits per sample.
    void EncodeMSADPCMToADPCM(TBitsEngine& be, int bits);

    // Copies the next count audio frames of an MP3 source (after those copied before) and returns how many
    // it copied: the stream-sound blocks of a timeline.
    std::size_t WriteMP3Frames(TBitsEngine& be, std::size_t count);
    void RestartMP3Frames() { nextFrame_ = 0; }

private:
    void readWave();
    void readMP3();
    void readFormat(const std::vector<std::uint8_t>& block);

    TMPEGaudio mpeg_;
    double duration_ = 0.0;
    std::unique_ptr<TStream> stream_;
    std::string fileName_;
    TWaveFormat format_;
    std::uint16_t formatTag_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    int bitsPerSample_ = 0;
    std::uint32_t sampleCount_ = 0;
    std::size_t fmtOffset_ = 0;
    std::size_t fmtSize_ = 0;
    std::size_t dataOffset_ = 0;
    std::size_t dataSize_ = 0;
    int samplesPerFrame_ = 0;
    std::size_t frameLength_ = 0;
    std::size_t frameCount_ = 0;
    int bitRate_ = 0;
    std::size_t nextFrame_ = 0;
};

// ".wav" or ".mp3" (any case) to the kind of sound file; throws EMediaError for any other extension.
TSoundFileKind SoundFileKindOf(const std::string& fileName);
