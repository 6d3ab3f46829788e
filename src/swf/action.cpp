/*
 * Builds action records in two stages. WriteToStream writes the code byte. For codes of 0x80 and
 * above it first has WriteActionBody fill a separate memory stream, then writes the measured
 * length and that body. Offset markers tie these records together. While a referring action writes
 * its body, it hands a marker the field's final stream position (FieldPosition). A marker already
 * written resolves the field at once; otherwise the field gets zero and is queued. The marker's
 * own WriteToStream later seeks back and overwrites each queued field. Markers must be reset with
 * ResetWriteState between write passes.
 */
#include "swf/action.h"

#include "swf/swf_error.h"

#include <cstdio>
#include <limits>

namespace {
// Formats a code as "0x" plus two upper-case hex digits for error messages; the eight-byte buffer
// holds the four characters and the terminator.
std::string codeText(std::uint8_t code)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", code);
    return buf;
}
} // namespace

void TSWFAction::Assign(const TSWFAction& source)
{
    // ActionCode is const and set by the constructor, so the target keeps its own code and only
    // Length is taken over.
    Length = source.Length;
}

void TSWFAction::ReadData(TBitsEngine& be)
{
    // A Length of zero reads nothing; otherwise Length bytes are consumed and dropped.
    if (Length > 0)
        be.ReadBytes(Length);
}

// With no override, a code of 0x80 or above gets an empty body and a length of zero.
void TSWFAction::WriteActionBody(TBitsEngine& /*be*/) {}

void TSWFAction::WriteToStream(TBitsEngine& be)
{
    // Completes any partly written byte first, so the record and recordStart_ begin on a whole
    // byte.
    be.FlushLastByte(true);
    // Taken before the code byte, which is why FieldPosition adds 3: one code byte plus the
    // two-byte length.
    recordStart_ = be.Stream().Position();
    be.WriteByte(ActionCode);
    // Codes below 0x80 are the code byte alone; Length is left as it was.
    if (ActionCode < 0x80)
        return;
    // The length must precede the body but is unknown until the body exists, so the body goes to
    // its own stream first; a two-byte body gives code, length 2, then those two bytes.
    TMemoryStream body;
    TBitsEngine bodyEngine(body);
    WriteActionBody(bodyEngine);
    bodyEngine.FlushLastByte(true);
    // A body over 65535 bytes throws before anything past the code byte is written, leaving Length
    // unchanged.
    if (body.size() > std::numeric_limits<std::uint16_t>::max())
        throw ESWFFormatError("Action " + codeText(ActionCode) + " has a body of " + std::to_string(body.size()) +
                              " bytes, more than an action record can hold");
    // Recomputed on every write, so a Length left from reading or Assign never reaches the output.
    Length = static_cast<std::uint16_t>(body.size());
    be.WriteWord(Length);
    if (Length > 0)
        be.WriteBuffer(body.data(), body.size());
}

std::unique_ptr<TSWFOffsetMarker> TSWFAction::ReleaseMarker(TSWFOffsetMarker* /*marker*/)
{
    return nullptr;
}

// ---------------------------------------------------------------- TSWFActionByteCode

void TSWFActionByteCode::Assign(const TSWFAction& source)
{
    TSWFAction::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFActionByteCode*>(&source)) {
        Data = s->Data;
        OwnsData = s->OwnsData;
    }
}

void TSWFActionByteCode::WriteToStream(TBitsEngine& be)
{
    // Replaces the base write entirely: no code byte and no length are added, so Data must already
    // hold whatever header the record needs.
    if (!Data.empty())
        be.WriteBuffer(Data.data(), Data.size());
}

std::string TSWFActionByteCode::HexText() const
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(Data.size() * 2);
    // High nibble first: a byte 0x3C becomes "3C", and an empty Data gives an empty string.
    for (std::uint8_t b : Data) {
        s.push_back(digits[b >> 4]);
        s.push_back(digits[b & 15]);
    }
    return s;
}

void TSWFActionByteCode::SetHexText(const std::string& text)
{
    // Earlier bytes are dropped even when the text holds no hex digits, so "xyz" leaves Data
    // empty.
    Data.clear();
    int high = -1;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            continue;
        // high holds the first digit of a pair, or -1 when none is waiting; "3c 4D" gives 0x3C and
        // 0x4D, "ABC" gives only 0xAB.
        if (high < 0) {
            high = d;
        } else {
            Data.push_back(static_cast<std::uint8_t>(high * 16 + d));
            high = -1;
        }
    }
}

// ---------------------------------------------------------------- TSWFOffsetMarker

void TSWFOffsetMarker::Assign(const TSWFAction& source)
{
    // Only settings are copied: the recorded position, the pending references and Placed stay with
    // the target.
    TSWFAction::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFOffsetMarker*>(&source)) {
        JumpToBack = s->JumpToBack;
        Enabled = s->Enabled;
        Label = s->Label;
        SizeOffset = s->SizeOffset;
    }
}

void TSWFOffsetMarker::ResetWriteState()
{
    // Without this, a second pass would resolve backward references against the old position and
    // patch fields of the previous output.
    position_.reset();
    pending_.clear();
}

void TSWFOffsetMarker::writeValue(TBitsEngine& be, std::int64_t value) const
{
    // A width of 4 writes a DWORD and any other width writes a WORD. Negatives down to the signed
    // minimum are allowed and are written as two's complement, so -5 in 16 bits becomes 0xFFFB.
    if (SizeOffset == 4) {
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::uint32_t>::max())
            throw ESWFFormatError("Offset " + std::to_string(value) + " to marker \"" + Label + "\" does not fit 32 bits");
        be.WriteDWord(static_cast<std::uint32_t>(value));
    } else {
        if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::uint16_t>::max())
            throw ESWFFormatError("Offset " + std::to_string(value) + " to marker \"" + Label + "\" does not fit 16 bits");
        be.WriteWord(static_cast<std::uint16_t>(value));
    }
}

void TSWFOffsetMarker::WriteReference(TBitsEngine& body, std::size_t fieldPosition, std::size_t basePosition,
                                      const TSWFOffsetMarker* baseMarker)
{
    // A backward marker must already have been written in this pass; one that has not (placed after its
    // action by mistake, or not placed yet) is treated as forward so the field is still patched correctly.
    if (JumpToBack && position_ && Enabled) {
        // The base is baseMarker's position once it has been written; e.g. marker at 100, base 120
        // gives -20.
        const std::size_t base = baseMarker && baseMarker->position_ ? *baseMarker->position_ : basePosition;
        writeValue(body, static_cast<std::int64_t>(*position_) - static_cast<std::int64_t>(base));
        return;
    }
    // A reference to a disabled marker is also queued, and since a disabled marker returns before
    // patching, its field keeps the zero.
    pending_.push_back(TPending{fieldPosition, basePosition, baseMarker});
    // The zero placeholder has the field's full width, so the body length measured by the
    // referring action is already final.
    writeValue(body, 0);
}

void TSWFOffsetMarker::WriteToStream(TBitsEngine& be)
{
    // Set even for a disabled marker, which records no position.
    Placed = true;
    if (!Enabled)
        return;
    be.FlushLastByte(true);
    TStream& stream = be.Stream();
    // The position is taken after the flush, in the same stream the queued field positions refer
    // to.
    const std::size_t here = stream.Position();
    position_ = here;
    if (pending_.empty())
        return;
    for (const TPending& p : pending_) {
        // Each base is resolved only now, because a base marker may have been written after the
        // reference was queued; e.g. field 40, base 42, marker at 60 gives 18.
        const std::size_t base = p.baseMarker && p.baseMarker->position_ ? *p.baseMarker->position_ : p.base;
        stream.SetPosition(p.field);
        writeValue(be, static_cast<std::int64_t>(here) - static_cast<std::int64_t>(base));
    }
    pending_.clear();
    // Returns to the marker's position so later records continue there and do not overwrite
    // patched fields.
    stream.SetPosition(here);
}
