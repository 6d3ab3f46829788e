// Sound tags: event sounds (DefineSound, StartSound, StartSound2) and stream sounds (SoundStreamHead,
// SoundStreamHead2, SoundStreamBlock).
#pragma once

#include "swf/swf_object.h"
#include "swf/tag_context.h"

#include <cstdint>
#include <string>
#include <vector>

// SoundFormat / StreamSoundCompression codes that change a tag's layout or version.
enum TSWFSoundFormat : std::uint8_t {
    sfUncompressed = 0,
    sfADPCM = 1,
    sfMP3 = 2,
    sfUncompressedLE = 3,
    sfNellymoser = 6,
};

// An event sound: the format header and the sound data (Data, or OnDataWrite streaming it from a file).
class TSWFDefineSound : public TSWFTagOf<TSWFDefineSound, TSWFDataObject> {
public:
    std::uint16_t SeekSamples = 0;  // MP3 only
    std::uint8_t SoundFormat = 0;   // 4 bits
    std::uint16_t SoundID = 0;
    std::uint8_t SoundRate = 0;     // 2 bits: 5.5, 11, 22, 44 kHz
    std::uint32_t SoundSampleCount = 0;
    bool SoundSize = false;         // 16-bit samples
    bool SoundType = false;         // stereo

    TSWFDefineSound() : TSWFTagOf(tagDefineSound) {}

    int MinVersion() const override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// One point of a sound envelope.
struct TSWFSoundEnvelope {
    std::uint32_t Pos44 = 0;
    std::uint16_t LeftLevel = 0;
    std::uint16_t RightLevel = 0;
    bool operator==(const TSWFSoundEnvelope&) const = default;
};

// Starts (or stops) an event sound named by its id, with the SOUNDINFO record. The SOUNDINFO part is
// public so that button sounds can carry one per state.
class TSWFStartSound : public TSWFTagOf<TSWFStartSound> {
public:
    std::vector<TSWFSoundEnvelope> Envelope;  // written (with HasEnvelope) only when not empty
    std::string SoundClassName;               // StartSound2 only
    std::uint16_t SoundID = 0;
    bool SyncNoMultiple = false;
    bool SyncStop = false;

    TSWFStartSound() : TSWFTagOf(tagStartSound) {}

    std::uint32_t InPoint() const { return inPoint_; }
    std::uint32_t OutPoint() const { return outPoint_; }
    std::uint16_t LoopCount() const { return loopCount_; }
    // Each setter turns its flag on for a non-zero value and off for zero.
    void SetInPoint(std::uint32_t value);
    void SetOutPoint(std::uint32_t value);
    void SetLoopCount(std::uint16_t value);
    bool HasInPoint() const { return hasInPoint_; }
    bool HasOutPoint() const { return hasOutPoint_; }
    bool HasLoops() const { return hasLoops_; }
    bool HasEnvelope() const { return !Envelope.empty(); }

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

    // The SOUNDINFO record alone (flags byte, points, loop count, envelope).
    void ReadSoundInfo(TBitsEngine& be);
    void WriteSoundInfo(TBitsEngine& be) const;

protected:
    explicit TSWFStartSound(std::uint16_t tagId) : TSWFTagOf(tagId) {}

private:
    std::uint32_t inPoint_ = 0;
    std::uint32_t outPoint_ = 0;
    std::uint16_t loopCount_ = 0;
    bool hasInPoint_ = false;
    bool hasOutPoint_ = false;
    bool hasLoops_ = false;
};

// StartSound2 names the sound by its class name (SoundClassName) instead of SoundID.
class TSWFStartSound2 : public TSWFTagOf<TSWFStartSound2, TSWFStartSound> {
public:
    TSWFStartSound2() : TSWFTagOf(tagStartSound2) {}
    int MinVersion() const override { return 9; }
};

// The format of the stream sound of a timeline. After reading it passes its format on to the reading
// context, for the SoundStreamBlock tags that follow.
class TSWFSoundStreamHead : public TSWFTagOf<TSWFSoundStreamHead>, public TSWFContextReader {
public:
    std::uint16_t LatencySeek = 0;  // MP3 only
    std::uint8_t PlaybackSoundRate = 0;
    bool PlaybackSoundSize = false;
    bool PlaybackSoundType = false;
    std::uint8_t StreamSoundCompression = 0;
    std::uint8_t StreamSoundRate = 0;
    std::uint16_t StreamSoundSampleCount = 0;
    bool StreamSoundSize = false;
    bool StreamSoundType = false;

    TSWFSoundStreamHead() : TSWFTagOf(tagSoundStreamHead) {}

    int MinVersion() const override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
    void SetReadContext(const TSWFReadContext& /*context*/) override {}
    void UpdateReadContext(TSWFReadContext& context) const override;

protected:
    explicit TSWFSoundStreamHead(std::uint16_t tagId) : TSWFTagOf(tagId) {}
};

class TSWFSoundStreamHead2 : public TSWFTagOf<TSWFSoundStreamHead2, TSWFSoundStreamHead> {
public:
    TSWFSoundStreamHead2() : TSWFTagOf(tagSoundStreamHead2) {}
    int MinVersion() const override;
};

// One frame's block of stream sound. StreamSoundCompression is the format of the stream head before it,
// taken from the reading context, since an MP3 block starts with two extra fields.
class TSWFSoundStreamBlock : public TSWFTagOf<TSWFSoundStreamBlock, TSWFDataObject>, public TSWFContextReader {
public:
    std::uint16_t SampleCount = 0;  // MP3 only
    std::uint16_t SeekSamples = 0;  // MP3 only
    std::uint8_t StreamSoundCompression = 0;

    TSWFSoundStreamBlock() : TSWFTagOf(tagSoundStreamBlock) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
    void SetReadContext(const TSWFReadContext& context) override
    {
        StreamSoundCompression = context.StreamSoundFormat;
    }
};
