/*
 * Reads and writes the bodies of DoABC, DefineBinaryData and DefineScalingGrid. Each reader bounds
 * itself with a TTagBodyScope over BodySize and reads into locals before storing any field, so the
 * fields change only after every read has returned.
 */
#include "swf/data_tags.h"

#include "swf/tag_body.h"

// ---------------------------------------------------------------- DoABC

void TSWFDoABC::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint32_t flags = be.ReadDWord();
    std::string name = be.ReadString();
    // The ABC block is whatever the body holds after the name.
    std::vector<std::uint8_t> data = be.ReadBytes(body.Left());
    Flags = flags;
    Name = std::move(name);
    ABCData = std::move(data);
}

void TSWFDoABC::WriteTagBody(TBitsEngine& be)
{
    // Only the low byte of Flags goes out; the upper three bytes are written as zero.
    be.WriteDWord(Flags & 0xFF);
    be.WriteString(Name);
    if (!ABCData.empty())
        be.WriteBuffer(ABCData.data(), ABCData.size());
}

// ---------------------------------------------------------------- DefineBinaryData

void TSWFDefineBinaryData::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint16_t id = be.ReadWord();
    // The reserved UI32 is read and dropped; the writer always emits zero for it.
    be.ReadDWord();
    std::vector<std::uint8_t> data = be.ReadBytes(body.Left());
    CharacterID = id;
    Data = std::move(data);
    OnDataWrite = nullptr;
}

void TSWFDefineBinaryData::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    be.WriteDWord(0);
    WriteData(be);
}

// ---------------------------------------------------------------- DefineScalingGrid

void TSWFDefineScalingGrid::ReadFromStream(TBitsEngine& be)
{
    TTagBodyScope body(be, BodySize);
    const std::uint16_t id = be.ReadWord();
    const TRect rect = be.ReadRect();
    CharacterID = id;
    Splitter.SetRect(rect);
    // Any bytes after the rectangle are passed over.
    body.SkipToEnd();
}

void TSWFDefineScalingGrid::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    be.WriteSWFRect(Splitter.SWFRect());
}
