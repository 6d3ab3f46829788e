/*
 * Frames and copies tags. A tag's body is first written into memory so that its length is known;
 * then the record header is chosen short or long and the body follows. Clone without a
 * class-specific copy yields a raw tag of that body. Data tags copy either their block or their
 * write event, and raw tags read and write their bytes under RawTagID.
 */
#include "swf/swf_object.h"

#include "swf/stream.h"

#include <algorithm>

void TBasedSWFObject::Assign(const TBasedSWFObject& /*source*/) {}

void TSWFObject::Assign(const TBasedSWFObject& source)
{
    TBasedSWFObject::Assign(source);
    // Only BodySize is taken; TagID stays, so the object is still written under its own code.
    if (const auto* s = dynamic_cast<const TSWFObject*>(&source))
        BodySize = s->BodySize;
}

std::unique_ptr<TSWFObject> TSWFObject::Clone() const
{
    TMemoryStream body;
    TBitsEngine engine(body);
    // Writing a body changes nothing a copy could observe, though the writer interface is not const.
    const_cast<TSWFObject*>(this)->WriteTagBody(engine);
    engine.FlushLastByte(true);
    // The raw copy holds the bytes this object writes now, under its TagID, with BodySize set to
    // their length.
    auto raw = std::make_unique<TSWFByteCodeTag>();
    raw->RawTagID = TagID;
    raw->Text = kUnknownTagText;
    raw->Data = body.TakeBytes();
    raw->BodySize = raw->DataSize();
    return raw;
}

void TSWFObject::ReadFromStream(TBitsEngine& /*be*/) {}

void TSWFObject::WriteTagBody(TBitsEngine& /*be*/) {}

bool TSWFObject::AlwaysLongHeader(std::uint16_t tagId)
{
    return tagId == tagSoundStreamBlock || tagId == tagDefineBitsLossless || tagId == tagDefineBitsLossless2 ||
           tagId == tagDefineVideoStream;
}

void TSWFObject::WriteRecordHeader(TBitsEngine& be, std::uint16_t tagId, std::uint32_t bodySize)
{
    const std::uint16_t code = static_cast<std::uint16_t>(tagId << 6);
    // A body of 63 bytes or more needs the long form, since 63 in the low six bits marks it: code
    // 9 with 3 bytes gives (9 << 6) | 3 = 579 in one word.
    if (bodySize >= 63 || AlwaysLongHeader(tagId)) {
        be.WriteWord(static_cast<std::uint16_t>(code | 63));
        be.WriteDWord(bodySize);
    } else {
        be.WriteWord(static_cast<std::uint16_t>(code | bodySize));
    }
}

void TSWFObject::WriteFramed(TBitsEngine& be, std::uint16_t code)
{
    be.FlushLastByte(true);
    TMemoryStream body;
    // The body is usually as long as when it was last read or written (a hint only, so it is capped).
    body.Reserve(std::min<std::size_t>(BodySize, std::size_t{64} << 20));
    TBitsEngine bodyEngine(body);
    WriteTagBody(bodyEngine);
    bodyEngine.FlushLastByte(true);
    // BodySize follows what was just written, which also sizes the reservation of the next write.
    BodySize = static_cast<std::uint32_t>(body.size());
    WriteRecordHeader(be, code, BodySize);
    if (BodySize > 0)
        be.WriteBuffer(body.data(), body.size());
}

void TSWFObject::WriteToStream(TBitsEngine& be)
{
    if (TagID == tagEnd || TagID == tagShowFrame) {
        // End and ShowFrame always get a two-byte header with length 0, and WriteTagBody is not
        // called for them.
        be.FlushLastByte(true);
        be.WriteWord(static_cast<std::uint16_t>(TagID << 6));
        BodySize = 0;
        return;
    }
    WriteFramed(be, TagID);
}

void TSWFDataObject::SetData(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Data.assign(bytes, bytes + size);
}

void TSWFDataObject::Assign(const TBasedSWFObject& source)
{
    TSWFObject::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFDataObject*>(&source))
        takeData(*s);
}

void TSWFDataObject::takeData(const TSWFDataObject& source)
{
    // With an event, the target's own Data and OwnsData are left as they were; only the event is
    // taken.
    if (source.OnDataWrite) {
        OnDataWrite = source.OnDataWrite;
    } else {
        OnDataWrite = nullptr;
        Data = source.Data;
        OwnsData = source.OwnsData;
    }
}

void TSWFDataObject::WriteData(TBitsEngine& be)
{
    if (OnDataWrite)
        OnDataWrite(*this, be);
    else if (!Data.empty())
        be.WriteBuffer(Data.data(), Data.size());
}

void TSWFByteCodeTag::WriteToStream(TBitsEngine& be)
{
    WriteFramed(be, RawTagID);
}

void TSWFByteCodeTag::ReadFromStream(TBitsEngine& be)
{
    // A body cut short by the end of the file keeps what there is rather than failing a second time.
    Data = be.ReadBytes(std::min<std::size_t>(BodySize, be.BytesLeft()));
}

void TSWFByteCodeTag::WriteTagBody(TBitsEngine& be)
{
    WriteData(be);
}
