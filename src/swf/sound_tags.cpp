/*
 * Reads and writes the sound tags. DefineSound carries a whole sound, StartSound and StartSound2
 * start one with playback options, SoundStreamHead announces a stream's format and
 * SoundStreamBlock carries the stream's data. Each read passes ReadWhole a lambda that fills the
 * tag field by field, and each write emits the same fields in the same order. The stream format
 * links the tags: SoundStreamHead passes its compression on through UpdateReadContext, and a block
 * reads its MP3 header fields only when the StreamSoundCompression it holds before the read is
 * MP3.
 */
#include "swf/sound_tags.h"

#include "swf/swf_error.h"
#include "swf/tag_body_helpers.h"

#include <algorithm>
#include <string>
#include <utility>

// ---------------------------------------------------------------- DefineSound

int TSWFDefineSound::MinVersion() const
{
    // The minimum player version depends only on the sound format.
    if (SoundFormat == sfMP3 || SoundFormat == sfUncompressedLE)
        return 4;
    if (SoundFormat == sfNellymoser)
        return 6;
    return 1;
}

void TSWFDefineSound::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFDefineSound& t, TBitsEngine& be) {
        t.SoundID = be.ReadWord();
        // Format (4 bits), rate (2), size (1) and type (1) fill the one byte after the ID.
        t.SoundFormat = static_cast<std::uint8_t>(be.GetBits(4));
        t.SoundRate = static_cast<std::uint8_t>(be.GetBits(2));
        t.SoundSize = be.GetBit();
        t.SoundType = be.GetBit();
        t.SoundSampleCount = be.ReadDWord();
        // Only MP3 sounds carry the seek word.
        if (t.SoundFormat == sfMP3)
            t.SeekSamples = be.ReadWord();
        // Whatever BytesLeft reports after the header is taken as the sample data.
        t.Data = be.ReadBytes(be.BytesLeft());
    });
}

void TSWFDefineSound::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(SoundID);
    be.WriteBits(SoundFormat, 4);
    be.WriteBits(SoundRate, 2);
    be.WriteBit(SoundSize);
    be.WriteBit(SoundType);
    be.WriteDWord(SoundSampleCount);
    if (SoundFormat == sfMP3)
        be.WriteWord(SeekSamples);
    WriteData(be);
}

// ---------------------------------------------------------------- StartSound, StartSound2

void TSWFStartSound::SetInPoint(std::uint32_t value)
{
    inPoint_ = value;
    // Zero clears the presence flag, so a zero in-point is not written; the other two setters
    // follow the same rule.
    hasInPoint_ = value != 0;
}

void TSWFStartSound::SetOutPoint(std::uint32_t value)
{
    outPoint_ = value;
    hasOutPoint_ = value != 0;
}

void TSWFStartSound::SetLoopCount(std::uint16_t value)
{
    loopCount_ = value;
    hasLoops_ = value != 0;
}

void TSWFStartSound::ReadSoundInfo(TBitsEngine& be)
{
    // The flag byte holds two reserved bits, then sync stop, no multiple, envelope, loops,
    // out-point and in-point. The values then follow in reverse order: in-point, out-point and
    // loop count.
    be.GetBits(2);
    SyncStop = be.GetBit();
    SyncNoMultiple = be.GetBit();
    const bool hasEnvelope = be.GetBit();
    // The flags are kept as read (not derived from the values) so that the record is written back as it was.
    hasLoops_ = be.GetBit();
    hasOutPoint_ = be.GetBit();
    hasInPoint_ = be.GetBit();
    inPoint_ = hasInPoint_ ? be.ReadDWord() : 0;
    outPoint_ = hasOutPoint_ ? be.ReadDWord() : 0;
    loopCount_ = hasLoops_ ? be.ReadWord() : 0;
    Envelope.clear();
    if (hasEnvelope) {
        // A one-byte count is followed by 8 bytes per point: a DWORD position and two level words.
        const std::uint8_t count = be.ReadByte();
        for (int i = 0; i < count; ++i) {
            TSWFSoundEnvelope point;
            point.Pos44 = be.ReadDWord();
            point.LeftLevel = be.ReadWord();
            point.RightLevel = be.ReadWord();
            Envelope.push_back(point);
        }
    }
}

void TSWFStartSound::WriteSoundInfo(TBitsEngine& be) const
{
    be.WriteBits(0, 2);
    be.WriteBit(SyncStop);
    be.WriteBit(SyncNoMultiple);
    be.WriteBit(HasEnvelope());
    be.WriteBit(hasLoops_);
    be.WriteBit(hasOutPoint_);
    be.WriteBit(hasInPoint_);
    // The values are written in the same order the reader expects.
    if (hasInPoint_)
        be.WriteDWord(inPoint_);
    if (hasOutPoint_)
        be.WriteDWord(outPoint_);
    if (hasLoops_)
        be.WriteWord(loopCount_);
    if (HasEnvelope()) {
        // The count is one byte: an envelope never has more than 255 points in a valid file.
        const std::size_t count = std::min<std::size_t>(Envelope.size(), 255);
        be.WriteByte(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            be.WriteDWord(Envelope[i].Pos44);
            be.WriteWord(Envelope[i].LeftLevel);
            be.WriteWord(Envelope[i].RightLevel);
        }
    }
}

void TSWFStartSound::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFStartSound& t, TBitsEngine& be) {
        // StartSound2 names the sound by a class name string instead of a character ID.
        if (t.TagID == tagStartSound2)
            t.SoundClassName = be.ReadString();
        else
            t.SoundID = be.ReadWord();
        t.ReadSoundInfo(be);
    });
}

void TSWFStartSound::WriteTagBody(TBitsEngine& be)
{
    if (TagID == tagStartSound2)
        be.WriteString(SoundClassName);
    else
        be.WriteWord(SoundID);
    WriteSoundInfo(be);
}

// ---------------------------------------------------------------- SoundStreamHead, SoundStreamHead2

int TSWFSoundStreamHead::MinVersion() const
{
    return StreamSoundCompression == sfMP3 ? 4 : 1;
}

int TSWFSoundStreamHead2::MinVersion() const
{
    if (StreamSoundCompression == sfMP3)
        return 4;
    if (StreamSoundCompression == sfNellymoser)
        return 6;
    // SoundStreamHead2 needs at least version 3, and MP3 or Nellymoser raise the minimum further.
    return 3;
}

void TSWFSoundStreamHead::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFSoundStreamHead& t, TBitsEngine& be) {
        // Four reserved bits come before the playback fields.
        be.GetBits(4);
        t.PlaybackSoundRate = static_cast<std::uint8_t>(be.GetBits(2));
        t.PlaybackSoundSize = be.GetBit();
        t.PlaybackSoundType = be.GetBit();
        t.StreamSoundCompression = static_cast<std::uint8_t>(be.GetBits(4));
        t.StreamSoundRate = static_cast<std::uint8_t>(be.GetBits(2));
        t.StreamSoundSize = be.GetBit();
        t.StreamSoundType = be.GetBit();
        t.StreamSoundSampleCount = be.ReadWord();
        // The fixed part is 4 bytes: two format bytes and the sample count. So the latency word is
        // read only when the MP3 head's body is longer than that.
        if (t.StreamSoundCompression == sfMP3 && t.BodySize > 4)
            t.LatencySeek = be.ReadWord();
    });
}

void TSWFSoundStreamHead::UpdateReadContext(TSWFReadContext& context) const
{
    // Later blocks of the stream rely on this format to decide their layout.
    context.StreamSoundFormat = StreamSoundCompression;
}

void TSWFSoundStreamHead::WriteTagBody(TBitsEngine& be)
{
    be.WriteBits(0, 4);
    be.WriteBits(PlaybackSoundRate, 2);
    be.WriteBit(PlaybackSoundSize);
    be.WriteBit(PlaybackSoundType);
    be.WriteBits(StreamSoundCompression, 4);
    be.WriteBits(StreamSoundRate, 2);
    be.WriteBit(StreamSoundSize);
    be.WriteBit(StreamSoundType);
    be.WriteWord(StreamSoundSampleCount);
    if (StreamSoundCompression == sfMP3)
        be.WriteWord(LatencySeek);
}

// ---------------------------------------------------------------- SoundStreamBlock

void TSWFSoundStreamBlock::ReadFromStream(TBitsEngine& be)
{
    // The format held before the read is captured and set again on t, so the value supplied before
    // the call carries through the read.
    const std::uint8_t format = StreamSoundCompression;
    ReadWhole(*this, be, [format](TSWFSoundStreamBlock& t, TBitsEngine& be) {
        t.StreamSoundCompression = format;
        // MP3 blocks begin with a sample count and a seek word, while other formats are raw data
        // only.
        if (format == sfMP3) {
            t.SampleCount = be.ReadWord();
            t.SeekSamples = be.ReadWord();
        }
        t.Data = be.ReadBytes(be.BytesLeft());
    });
}

void TSWFSoundStreamBlock::WriteTagBody(TBitsEngine& be)
{
    if (StreamSoundCompression == sfMP3) {
        be.WriteWord(SampleCount);
        be.WriteWord(SeekSamples);
    }
    WriteData(be);
}
