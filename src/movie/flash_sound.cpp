/*
 * Loads an event sound from an MP3 or WAV file and writes it as one DefineSound tag. LoadFromFile
 * checks the extension and the file, opens a TWaveReader, maps its WAV format tag to a SWF sound
 * format and caches sizes and rates. WriteToStream later reads the data through that same reader:
 * MP3 data and PCM with ADPCM bits at 0 are copied as stored, while PCM with ADPCM bits set and
 * Microsoft ADPCM are encoded to SWF ADPCM. A load must therefore have kept a reader before the
 * sound is written.
 */
#include "movie/flash_sound.h"

#include "movie/flash_movie.h"
#include "movie/media_error.h"
#include "swf/sound_tags.h"

#include <algorithm>
#include <filesystem>

namespace {

// True when SoundFileKindOf accepts the name; its EMediaError becomes false so LoadFromFile can
// return quietly.
bool soundExtension(const std::string& fileName)
{
    try {
        SoundFileKindOf(fileName);
        return true;
    } catch (const EMediaError&) {
        return false;
    }
}

} // namespace

std::uint8_t SoundRateCode(int sampleRate)
{
    // Buckets by 5000 Hz: 5512 gives 1 and code 0, 11025 gives 2 and code 1, 22050 gives 4 and
    // code 2, 44100 gives 8 and code 3; 48000 gives 9 and falls to 0.
    switch (sampleRate / 5000) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return 0;
    }
}

TFlashSound::TFlashSound(TFlashMovie& owner) : TFlashIDObject(owner) {}

TFlashSound::~TFlashSound() = default;

void TFlashSound::SetADPCMBits(int bits)
{
    // 0 and 1 switch encoding off; 7 becomes 5, 3 stays 3.
    if (bits <= 1)
        adpcmBits_ = 0;
    else
        adpcmBits_ = std::min(bits, 5);
}

void TFlashSound::LoadFromFile(const std::string& fileName)
{
    fileName_ = fileName;
    // Dropped first so that a failed or skipped load leaves no reader from an earlier file.
    reader_.reset();
    std::error_code ec;
    if (!soundExtension(fileName) || !std::filesystem::is_regular_file(fileName, ec))
        return;
    auto reader = std::make_unique<TWaveReader>(fileName);

    const std::uint16_t tag = reader->FormatTag();
    // An unknown format tag is kept as uncompressed, which WriteToStream then rejects.
    if (tag == WAVE_FORMAT_PCM)
        soundFormat_ = sfUncompressed;
    else if (tag == WAVE_FORMAT_ADPCM)
        soundFormat_ = sfADPCM;
    else if (tag == WAVE_FORMAT_MPEGLAYER3 || tag == WAVE_FORMAT_MP3_FILE)
        soundFormat_ = sfMP3;
    else
        soundFormat_ = sfUncompressed;

    dataOffset_ = reader->DataOffset();
    dataSize_ = reader->DataSize();
    bitsPerSample_ = reader->BitsPerSample();
    sampleCount_ = reader->SampleCount();
    sampleRate_ = reader->SampleRate();
    rateCode_ = SoundRateCode(sampleRate_);
    is16Bit_ = soundFormat_ != sfUncompressed || bitsPerSample_ != 8;
    stereo_ = reader->Channels() == 2;
    reader_ = std::move(reader);
}

int TFlashSound::MinVersion() const
{
    return soundFormat_ == sfMP3 ? 4 : 1;
}

std::size_t TFlashSound::SizeHint() const
{
    return dataSize_ + 64;
}

void TFlashSound::WriteToStream(TBitsEngine& be)
{
    if (!reader_)
        throw EMediaError("The sound \"" + fileName_ + "\" has no readable MP3 or WAV file to write");

    const std::uint16_t sourceTag = reader_->FormatTag();
    // ADPCM bits on a PCM source mean the samples are encoded rather than copied.
    const bool encodePCM = sourceTag == WAVE_FORMAT_PCM && adpcmBits_ != 0;
    if (soundFormat_ == sfUncompressed && sourceTag != WAVE_FORMAT_PCM)
        throw EMediaError("The sound \"" + fileName_ + "\" has a WAV format (" + std::to_string(sourceTag) +
                          ") that cannot be written; use PCM, Microsoft ADPCM or MP3");

    TSWFDefineSound tag;
    tag.SoundID = CharacterId();
    tag.SoundFormat = soundFormat_ == sfUncompressed && adpcmBits_ != 0 ? std::uint8_t{sfADPCM} : soundFormat_;
    tag.SoundRate = rateCode_;
    tag.SoundSize = soundFormat_ != sfUncompressed || adpcmBits_ != 0 ? true : is16Bit_;
    tag.SoundType = stereo_;
    tag.SoundSampleCount = sampleCount_;
    if (soundFormat_ == sfMP3)
        tag.SeekSamples = static_cast<std::uint16_t>(seekLatency_);

    if (soundFormat_ == sfMP3 || (soundFormat_ == sfUncompressed && !encodePCM)) {
        tag.Data = reader_->ReadData();
    } else {
        TMemoryStream data;
        TBitsEngine dataEngine(data);
        if (encodePCM)
            reader_->EncodePCMToADPCM(dataEngine, adpcmBits_);
        else
            reader_->EncodeMSADPCMToADPCM(dataEngine, adpcmBits_ != 0 ? adpcmBits_ : 4);
        dataEngine.FlushLastByte(true);
        tag.Data = data.Bytes();
    }
    tag.WriteToStream(be);
}

TFlashSound* TFlashMovie::AddSound(const std::string& fileName)
{
    TFlashSound* sound = AddCharacter(std::make_unique<TFlashSound>(*this), &Sounds());
    sound->LoadFromFile(fileName);
    return sound;
}
