// An event sound of the movie: an MP3 or WAV file written as one DefineSound, which ActionScript or a
// StartSound tag starts once the sound is exported.
#pragma once

#include "movie/flash_object.h"
#include "movie/wave_reader.h"

#include <cstdint>
#include <memory>
#include <string>

class TFlashSound : public TFlashIDObject {
public:
    explicit TFlashSound(TFlashMovie& owner);
    ~TFlashSound() override;

    // Reads the file's format when it exists and has a ".mp3" or ".wav" extension; otherwise the sound is
    // left without a reader and cannot be written. Open errors of an existing file propagate.
    void LoadFromFile(const std::string& fileName);

    bool HasReader() const { return reader_ != nullptr; }
    TWaveReader* Reader() const { return reader_.get(); }
    const std::string& FileName() const { return fileName_; }

    std::size_t DataOffset() const { return dataOffset_; }
    std::size_t DataSize() const { return dataSize_; }
    int BitsPerSample() const { return bitsPerSample_; }
    std::uint32_t SampleCount() const { return sampleCount_; }
    int SampleRate() const { return sampleRate_; }
    // 0 uncompressed, 1 ADPCM, 2 MP3.
    std::uint8_t SoundFormat() const { return soundFormat_; }
    // 0 = 5.5 kHz, 1 = 11 kHz, 2 = 22 kHz, 3 = 44 kHz.
    std::uint8_t RateCode() const { return rateCode_; }
    bool Stereo() const { return stereo_; }
    bool Is16Bit() const { return is16Bit_; }

    // Bits per SWF ADPCM code used for PCM sources: 0 (none) or 2 to 5. A request above 5 gives 5, one of 1
    // gives 0.
    int ADPCMBits() const { return adpcmBits_; }
    void SetADPCMBits(int bits);

    std::int16_t SeekLatency() const { return seekLatency_; }
    void SetSeekLatency(std::int16_t value) { seekLatency_ = value; }

    // 4 for MP3, else 1.
    int MinVersion() const override;
    std::size_t SizeHint() const override;
    // One DefineSound. Throws EMediaError when the sound has no reader or its WAV format cannot be turned
    // into SWF sound data.
    void WriteToStream(TBitsEngine& be) override;

private:
    std::unique_ptr<TWaveReader> reader_;
    std::string fileName_;
    std::size_t dataOffset_ = 0;
    std::size_t dataSize_ = 0;
    int bitsPerSample_ = 0;
    std::uint32_t sampleCount_ = 0;
    int sampleRate_ = 0;
    std::uint8_t soundFormat_ = 0;
    std::uint8_t rateCode_ = 0;
    bool stereo_ = false;
    bool is16Bit_ = false;
    int adpcmBits_ = 4;
    std::int16_t seekLatency_ = 0;
};

// The SWF rate code of a sample rate in Hz (0 for rates that have none).
std::uint8_t SoundRateCode(int sampleRate);
