/*
 * Opens a WAV or MP3 sound, records where its sample data lies and in which format, and hands the
 * data out as raw bytes, 16-bit PCM or MP3 frames. The constructor picks readWave or readMP3;
 * readWave walks the RIFF chunks and parses the fmt block in readFormat, and both paths use
 * TMPEGaudio for MPEG data. The offsets, sizes and counts set there are what ReadData, ReadPCM16,
 * the ADPCM encoders and WriteMP3Frames rely on. WriteMP3Frames keeps its place in nextFrame_
 * between calls.
 */
#include "movie/wave_reader.h"

#include "movie/media_error.h"
#include "movie/riff_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t waveLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string upperExtension(const std::string& fileName)
{
    // An extension counts only when its dot comes after the last slash or backslash: "dir.x/file"
    // gives an empty string.
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string ext = fileName.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

std::string quoted(const std::string& name)
{
    // Names in messages are quoted; an empty name reads as "The sound".
    return name.empty() ? std::string("The sound") : "\"" + name + "\"";
}

} // namespace

TSoundFileKind SoundFileKindOf(const std::string& fileName)
{
    const std::string ext = upperExtension(fileName);
    if (ext == "WAV")
        return TSoundFileKind::WAV;
    if (ext == "MP3")
        return TSoundFileKind::MP3;
    // Any other extension, an empty one included, throws.
    throw EMediaError("Sound format \"" + ext + "\" not supported!");
}

// The kind is found from the name before the body runs, so an unsupported extension fails before
// the file is opened.
TWaveReader::TWaveReader(const std::string& fileName)
    : TWaveReader(nullptr, SoundFileKindOf(fileName), fileName)
{
}

TWaveReader::TWaveReader(std::unique_ptr<TStream> stream, TSoundFileKind kind, const std::string& name)
    : stream_(std::move(stream)), fileName_(name)
{
    // Without a given stream the named file is opened for reading.
    if (!stream_)
        stream_ = std::make_unique<TFileStream>(name, TFileMode::Read);
    if (kind == TSoundFileKind::MP3)
        readMP3();
    else
        readWave();
}

void TWaveReader::readFormat(const std::vector<std::uint8_t>& block)
{
    format_ = TWaveFormat{};
    format_.FormatTag = le16(block.data());
    format_.Channels = le16(block.data() + 2);
    format_.SamplesPerSec = waveLe32(block.data() + 4);
    format_.AvgBytesPerSec = waveLe32(block.data() + 8);
    format_.BlockAlign = le16(block.data() + 12);
    format_.BitsPerSample = le16(block.data() + 14);
    // The extra-size field is trusted only as far as bytes follow it; a 16- or 17-byte block has
    // none.
    const std::size_t extra = block.size() >= 18 ? std::min<std::size_t>(le16(block.data() + 16), block.size() - 18) : 0;
    const std::uint8_t* ext = block.data() + 18;
    // In the 22-byte extensible extension the sub-format GUID follows a 2-byte valid-bits and a
    // 4-byte channel-mask field.
    if (format_.FormatTag == WAVE_FORMAT_EXTENSIBLE && extra >= 22)
        format_.FormatTag = le16(ext + 6);  // the first two bytes of the sub-format GUID
    if (format_.FormatTag == WAVE_FORMAT_ADPCM) {
        if (extra >= 4) {
            format_.SamplesPerBlock = le16(ext);
            // The pair count is capped to the 4-byte pairs that fit after the first 4 extension
            // bytes.
            const std::size_t count = std::min<std::size_t>(le16(ext + 2), (extra - 4) / 4);
            for (std::size_t i = 0; i < count; ++i)
                format_.Coefficients.emplace_back(static_cast<std::int16_t>(le16(ext + 4 + 4 * i)),
                                                  static_cast<std::int16_t>(le16(ext + 6 + 4 * i)));
        }
        if (format_.Coefficients.empty())
            format_.Coefficients.assign(kMSADPCMStandardCoefficients.begin(), kMSADPCMStandardCoefficients.end());
        // Example: a 256-byte mono block has a 7-byte header and gives (256 - 7) * 2 / 1 + 2 = 500
        // samples.
        if (format_.SamplesPerBlock == 0 && format_.Channels > 0 && format_.BlockAlign > 7 * format_.Channels)
            format_.SamplesPerBlock =
                static_cast<std::uint16_t>((format_.BlockAlign - 7 * format_.Channels) * 2 / format_.Channels + 2);
    }
}

void TWaveReader::readWave()
{
    TRiffReader riff(*stream_);
    if (!riff.OpenForm("WAVE"))
        throw EMediaError(quoted(fileName_) + " is not a WAVE file");
    const auto fmt = riff.FindChunk("fmt ");
    if (!fmt || fmt->Size < 16)
        throw EMediaError(quoted(fileName_) + " has no usable \"fmt \" chunk");
    fmtOffset_ = fmt->Offset;
    fmtSize_ = fmt->Size;
    std::vector<std::uint8_t> block(fmt->Size);
    stream_->SetPosition(fmt->Offset);
    stream_->ReadExact(block.data(), block.size());
    readFormat(block);

    const auto data = riff.FindChunk("data");
    if (!data)
        throw EMediaError(quoted(fileName_) + " has no \"data\" chunk");
    dataOffset_ = data->Offset;
    dataSize_ = data->Size;

    formatTag_ = format_.FormatTag;
    channels_ = format_.Channels;
    // Capped so that a huge 32-bit rate cannot turn negative as an int.
    sampleRate_ = static_cast<int>(std::min<std::uint32_t>(format_.SamplesPerSec, 0x7FFFFFFF));
    bitsPerSample_ = format_.BitsPerSample;

    if (formatTag_ == WAVE_FORMAT_ADPCM) {
        // The two samples of each block header are counted by the format's samples per block.
        if (format_.BlockAlign > 0) {
            // Example: 500 samples per 256-byte block over 2560 data bytes gives 5000, minus 2
            // leaves 4998.
            const double samples =
                std::round(static_cast<double>(format_.SamplesPerBlock) * dataSize_ / format_.BlockAlign) - 2;
            sampleCount_ = samples > 0 ? static_cast<std::uint32_t>(std::min(samples, 4294967295.0)) : 0;
        }
    } else if (formatTag_ == WAVE_FORMAT_MPEG || formatTag_ == WAVE_FORMAT_MPEGLAYER3) {
        // The MPEG reader searches the stream from the start, not only the data chunk.
        if (mpeg_.Read(*stream_)) {
            samplesPerFrame_ = mpeg_.SamplesPerFrame();
            frameLength_ = mpeg_.FirstFrameLength();
            frameCount_ = mpeg_.FrameCount();
            bitRate_ = mpeg_.BitRate();
            // Only audio frames count, so an information frame adds no samples.
            sampleCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(
                mpeg_.AudioFrameCount() * static_cast<std::uint64_t>(samplesPerFrame_), 0xFFFFFFFFu));
        }
    } else if (bitsPerSample_ > 0 && channels_ > 0) {
        // Example: 176400 bytes of 16-bit stereo give 176400 * 8 / (16 * 2) = 44100 samples, one
        // second at 44100 Hz.
        sampleCount_ = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(dataSize_) * 8 /
                                        (static_cast<std::uint64_t>(bitsPerSample_) * static_cast<std::uint64_t>(channels_)),
                                    0xFFFFFFFFu));
    }
    duration_ = sampleRate_ > 0 ? static_cast<double>(sampleCount_) / sampleRate_ : 0.0;
    // Leaves the stream at the start of the sample data.
    stream_->SetPosition(dataOffset_);
}

void TWaveReader::readMP3()
{
    formatTag_ = WAVE_FORMAT_MP3_FILE;
    format_.FormatTag = WAVE_FORMAT_MP3_FILE;
    const bool found = mpeg_.Read(*stream_);
    const std::size_t fileSize = mpeg_.FileSize();
    // Without frames only the data offset is set, past the ID3v2 tag; sizes and counts stay 0.
    if (!found) {
        dataOffset_ = mpeg_.ID3v2().Size();
        return;
    }
    dataOffset_ = mpeg_.FirstFramePosition();
    const std::size_t tail = mpeg_.ID3v1().Size();
    // The data runs from the first frame to the ID3v1 tag, or is empty when they overlap.
    dataSize_ = dataOffset_ + tail < fileSize ? fileSize - dataOffset_ - tail : 0;

    const TMPEGFrameHeader& h = mpeg_.Header();
    channels_ = h.Channels();
    sampleRate_ = h.SampleRate();
    bitsPerSample_ = 16;
    duration_ = mpeg_.Duration();
    // A corrupt VBR header can claim any number of frames; the count must still fit its 32-bit field.
    sampleCount_ = static_cast<std::uint32_t>(std::clamp(std::round(sampleRate_ * duration_), 0.0, 4294967295.0));
    samplesPerFrame_ = h.SamplesPerFrame();
    frameLength_ = mpeg_.FirstFrameLength();
    frameCount_ = mpeg_.FrameCount();
    bitRate_ = mpeg_.BitRate();
    // A frame count the file cannot hold (a damaged VBR header) is lowered. The bound uses the unpadded
    // length, so that a constant-rate file whose first frame happens to be padded keeps all its frames.
    const std::size_t shortest = frameLength_ - (h.PaddingBit ? (h.Layer == 1 ? 4 : 1) : 0);
    if (shortest > 0 && frameCount_ > fileSize / shortest)
        frameCount_ = fileSize / shortest;

    format_.Channels = static_cast<std::uint16_t>(channels_);
    format_.SamplesPerSec = static_cast<std::uint32_t>(sampleRate_);
    format_.BitsPerSample = 16;
}

std::vector<std::uint8_t> TWaveReader::ReadData()
{
    std::vector<std::uint8_t> data(dataSize_);
    stream_->SetPosition(dataOffset_);
    // Shrinks to what the stream returned when the file ends early.
    data.resize(stream_->Read(data.data(), data.size()));
    return data;
}

std::vector<std::int16_t> TWaveReader::ReadPCM16()
{
    std::vector<std::int16_t> out;
    if (formatTag_ == WAVE_FORMAT_ADPCM) {
        const std::vector<std::uint8_t> data = ReadData();
        TMSADPCMFormat format;
        format.channels = channels_;
        format.blockAlign = format_.BlockAlign;
        format.samplesPerBlock = format_.SamplesPerBlock;
        format.coefficients = format_.Coefficients;
        return DecodeMSADPCM(data.data(), data.size(), format);
    }
    // Any other compressed format, MP3 included, yields no samples.
    if (formatTag_ != WAVE_FORMAT_PCM)
        return out;
    const int bytes = bitsPerSample_ / 8;
    // Only whole-byte sizes from 8 to 32 bits are converted.
    if (bitsPerSample_ % 8 != 0 || bytes < 1 || bytes > 4)
        return out;
    const std::vector<std::uint8_t> data = ReadData();
    out.reserve(data.size() / static_cast<std::size_t>(bytes));
    // A trailing partial sample is dropped.
    for (std::size_t i = 0; i + static_cast<std::size_t>(bytes) <= data.size(); i += static_cast<std::size_t>(bytes)) {
        // A 24-bit sample starting at i is read from i + 1 and i + 2.
        if (bytes == 1)
            out.push_back(PCM8ToPCM16(data[i]));
        else  // little-endian: the top two bytes are the last two
            out.push_back(static_cast<std::int16_t>(le16(data.data() + i + static_cast<std::size_t>(bytes) - 2)));
    }
    return out;
}

void TWaveReader::EncodePCMToADPCM(TBitsEngine& be, int bits)
{
    EncodeSWFADPCM(ReadPCM16(), channels_, bits, be);
}

void TWaveReader::EncodeMSADPCMToADPCM(TBitsEngine& be, int bits)
{
    // The bit depth is capped at the source's: a 4-bit file asked for 5 bits is encoded with 4.
    if (bitsPerSample_ > 0)
        bits = std::min(bits, bitsPerSample_);
    EncodeSWFADPCM(ReadPCM16(), channels_, bits, be);
}

std::size_t TWaveReader::WriteMP3Frames(TBitsEngine& be, std::size_t count)
{
    const std::vector<TMPEGFrame>& frames = mpeg_.Frames();
    std::size_t written = 0;
    std::vector<std::uint8_t> buffer;
    // Each call continues where the last stopped; information frames are skipped and not counted.
    while (written < count && nextFrame_ < frames.size()) {
        const TMPEGFrame& frame = frames[nextFrame_++];
        if (!frame.IsAudio)
            continue;
        buffer.resize(frame.Length);
        stream_->SetPosition(frame.Position);
        // A frame cut short by the end of the file is written as far as it was read.
        buffer.resize(stream_->Read(buffer.data(), buffer.size()));
        be.WriteBuffer(buffer.data(), buffer.size());
        ++written;
    }
    // Fewer than count means the frame list ran out.
    return written;
}
