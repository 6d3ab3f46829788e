/*
 * Reads and writes the bit stream of shape records. On reading, ReadShapeRecords alternates
 * between readEdgeRun, which decodes runs of edge records straight from the engine's bytes, and
 * ReadShapeRecord, which decodes one record of any kind through the engine and carries the style
 * index widths forward. Reading stops after the end record. On writing, each record chooses its
 * own field widths from its values. WriteShapeRecords feeds each style change the widths in force
 * and takes up the widths that change leaves behind.
 */
#include "swf/shape_records.h"

#include "swf/swf_error.h"

#include <algorithm>
#include <string>

namespace {

// Edge records give their field width as NumBits = width - 2 in four bits: 2 to 17 bits.
int edgeWidth(std::uint32_t maxAbs, const char* record)
{
    // The four-bit NumBits field stores width - 2, so widths run from 2 to 17. The max with 2 lets
    // deltas of 0 or 1 be written, and more than 17 bits would overflow the field (17 - 2 = 15).
    const int n = std::max(2, GetBitsCount(static_cast<std::int64_t>(maxAbs), 1));
    if (n > 17)
        throw ESWFFormatError(std::string("A delta of ") + std::to_string(maxAbs) + " twips is too long for a " +
                              record + " record (at most 65535)");
    return n;
}

void writeSigned(TBitsEngine& be, std::int32_t value, int bits)
{
    // The two's-complement bit pattern is handed over with the width the caller chose from the
    // value's magnitude.
    be.WriteBits(static_cast<std::uint32_t>(value), bits);
}

// Bit fields read straight from memory: a drawing is mostly edge records, and field by field through the
// engine they cost a call each. The caller keeps 16 bytes of room past every field it reads.
class TEdgeBits {
public:
    // bit is an absolute bit offset from data, in the same frame as the engine's BitView and
    // SkipToBit.
    TEdgeBits(const std::uint8_t* data, std::size_t bit) : data_(data), bit_(bit) {}

    std::uint32_t Get(int n)
    {
        // Eight bytes from the field's first byte hold it whole: it starts at most 7 bits in, n <= 32.
        const std::uint8_t* p = data_ + bit_ / 8;
        // Worked case: bit_ = 13 and n = 5 read bytes 1 to 8 big-endian. Shifting left by 5 drops
        // the bits before the field, and the top 5 bits are the field. The n == 0 guard avoids a
        // 64-bit shift.
        std::uint64_t word = 0;
        for (int i = 0; i < 8; ++i)
            word = (word << 8) | p[i];
        word <<= bit_ % 8;
        bit_ += static_cast<std::size_t>(n);
        return n == 0 ? 0u : static_cast<std::uint32_t>(word >> (64 - n));
    }
    std::int32_t GetSigned(int n)
    {
        // Sign extension with xor and subtract. For n = 4 and raw = 14 (1110): sign = 8, 14 ^ 8 =
        // 6, and 6 - 8 = -2. Callers here always pass n >= 2.
        const std::uint32_t raw = Get(n);
        const std::uint32_t sign = 1u << (n - 1);
        return static_cast<std::int32_t>((raw ^ sign) - sign);
    }
    std::size_t Bit() const { return bit_; }

private:
    const std::uint8_t* data_;
    std::size_t bit_;
};

// Reads the edge records from the engine's position on, up to the first other record or the last 16
// bytes of the readable data, whichever comes first; the rest goes the engine's way, which reports data
// that runs out. An edge record is at most 74 bits, so each field of it lies well inside the room.
void readEdgeRun(TBitsEngine& be, TSWFShapeRecordList& records)
{
    const TBitsEngine::TBitView view = be.BitView();
    // Without a direct view, nothing is read, and every record goes through ReadShapeRecord.
    if (!view.data)
        return;
    constexpr std::size_t kRoom = 16;
    TEdgeBits bits(view.data, view.bit);
    const std::size_t start = view.bit;
    // view.end is compared as a byte count. A curved record's last field starts at most 7 + 6 +
    // 3*17 = 64 bits in, at byte 8, and its eight-byte read ends at byte 15, inside the 16-byte
    // room.
    while (bits.Bit() / 8 + kRoom <= view.end) {
        // Bit 5 is TypeFlag, bit 4 is StraightFlag, and the low four bits are NumBits.
        const std::uint32_t head = bits.Get(6);  // TypeFlag, StraightFlag, NumBits
        if ((head & 0x20) == 0) {
            // Not an edge: back to its first bit for the engine.
            be.SkipToBit(bits.Bit() - 6);
            return;
        }
        // n runs from 2 to 17, so the shifts in GetSigned and Get stay in range.
        const int n = static_cast<int>(head & 0x0F) + 2;
        if (head & 0x10) {
            std::int32_t dx = 0;
            std::int32_t dy = 0;
            // A general line is flagged first; otherwise the next bit picks vertical over
            // horizontal, as the writer emits it.
            if (bits.Get(1)) {
                dx = bits.GetSigned(n);
                dy = bits.GetSigned(n);
            } else if (bits.Get(1)) {
                dy = bits.GetSigned(n);
            } else {
                dx = bits.GetSigned(n);
            }
            records.emplace_back<TSWFStraightEdgeRecord>(dx, dy);
        } else {
            const std::int32_t controlX = bits.GetSigned(n);
            const std::int32_t controlY = bits.GetSigned(n);
            const std::int32_t anchorX = bits.GetSigned(n);
            const std::int32_t anchorY = bits.GetSigned(n);
            records.emplace_back<TSWFCurvedEdgeRecord>(controlX, controlY, anchorX, anchorY);
        }
    }
    // The engine is moved only when at least one edge was consumed.
    if (bits.Bit() != start)
        be.SkipToBit(bits.Bit());
}

} // namespace

// ---------------------------------------------------------------- base and end

void TSWFShapeRecord::Assign(const TSWFShapeRecord& /*source*/) {}

void TSWFEndShapeRecord::WriteToStream(TBitsEngine& be)
{
    // TypeFlag 0 followed by five zero flags; a style change always has a nonzero flag, so the two
    // cannot be confused.
    be.WriteBits(0, 6);
}

// ---------------------------------------------------------------- straight edge

TSWFStraightEdgeRecord::TSWFStraightEdgeRecord(std::int32_t deltaX, std::int32_t deltaY)
    : TSWFCopyOf(srStraightEdge), DeltaX(deltaX), DeltaY(deltaY)
{
}

void TSWFStraightEdgeRecord::WriteToStream(TBitsEngine& be)
{
    // The width covers both deltas, even when only one is written.
    const int n = edgeWidth(MaxAbs(DeltaX, DeltaY), "straight edge");
    be.WriteBits(0b11, 2);  // TypeFlag, StraightFlag
    be.WriteBits(static_cast<std::uint32_t>(n - 2), 4);
    // Only a line with both deltas nonzero needs both fields. (0, 0) takes the else branch as a
    // vertical line of 0.
    if (DeltaX != 0 && DeltaY != 0) {
        be.WriteBit(true);
        writeSigned(be, DeltaX, n);
        writeSigned(be, DeltaY, n);
    } else {
        // Along an axis; a zero-length line goes out as a vertical line of 0.
        const bool vertical = DeltaX == 0;
        be.WriteBit(false);
        be.WriteBit(vertical);
        writeSigned(be, vertical ? DeltaY : DeltaX, n);
    }
}

// ---------------------------------------------------------------- style change

void TSWFStyleChangeRecord::SetFillStyle0(std::uint16_t index)
{
    // Each setter also raises its state flag, which is what makes WriteToStream emit the field.
    fillStyle0_ = index;
    StateFillStyle0 = true;
}

void TSWFStyleChangeRecord::SetFillStyle1(std::uint16_t index)
{
    fillStyle1_ = index;
    StateFillStyle1 = true;
}

void TSWFStyleChangeRecord::SetLineStyle(std::uint16_t index)
{
    lineStyle_ = index;
    StateLineStyle = true;
}

void TSWFStyleChangeRecord::SetMoveTo(std::int32_t x, std::int32_t y)
{
    DeltaX = x;
    DeltaY = y;
    StateMoveTo = true;
}

TSWFFillStyleList& TSWFStyleChangeRecord::NewFillStyles()
{
    // The list is made on the first call and shared by later calls. Asking for either list sets
    // StateNewStyles, and a missing one is written as an empty list.
    if (!newFillStyles_)
        newFillStyles_.emplace();
    StateNewStyles = true;
    return *newFillStyles_;
}

TSWFLineStyleList& TSWFStyleChangeRecord::NewLineStyles()
{
    if (!newLineStyles_)
        newLineStyles_.emplace();
    StateNewStyles = true;
    return *newLineStyles_;
}

TSWFShapeBits TSWFStyleChangeRecord::BitsAfter(TSWFShapeBits before) const
{
    // New styles replace both widths, each computed from its own new list, with 0 entries for a
    // missing list.
    if (!StateNewStyles)
        return before;
    return TSWFShapeBits{StyleIndexBits(newFillStyles_ ? newFillStyles_->size() : 0),
                         StyleIndexBits(newLineStyles_ ? newLineStyles_->size() : 0)};
}

void TSWFStyleChangeRecord::WriteToStream(TBitsEngine& be)
{
    // With no style flag set, the forced move keeps the five flags nonzero, so the record cannot
    // read back as an end.
    if (!StateFillStyle0 && !StateFillStyle1 && !StateLineStyle)
        StateMoveTo = true;
    be.WriteBit(false);  // TypeFlag
    be.WriteBit(StateNewStyles);
    be.WriteBit(StateLineStyle);
    be.WriteBit(StateFillStyle1);
    be.WriteBit(StateFillStyle0);
    be.WriteBit(StateMoveTo);
    if (StateMoveTo) {
        const int n = GetBitsCount(static_cast<std::int64_t>(MaxAbs(DeltaX, DeltaY)), 1);
        // The width goes out in five bits, so 31 is the largest that fits.
        if (n > 31)
            throw ESWFFormatError("A move to (" + std::to_string(DeltaX) + ", " + std::to_string(DeltaY) +
                                  ") does not fit a shape record");
        be.WriteBits(static_cast<std::uint32_t>(n), 5);
        writeSigned(be, DeltaX, n);
        writeSigned(be, DeltaY, n);
    }
    if (StateFillStyle0)
        be.WriteBits(fillStyle0_, NumFillBits);
    if (StateFillStyle1)
        be.WriteBits(fillStyle1_, NumFillBits);
    if (StateLineStyle)
        be.WriteBits(lineStyle_, NumLineBits);
    if (StateNewStyles) {
        TSWFFillStyleList noFills;
        TSWFLineStyleList noLines;
        TSWFFillStyleList& fills = newFillStyles_ ? *newFillStyles_ : noFills;
        TSWFLineStyleList& lines = newLineStyles_ ? *newLineStyles_ : noLines;
        // The style arrays start on a byte boundary, so the bits so far are padded; the second
        // flush pads again before the two four-bit widths.
        be.FlushLastByte(true);
        WriteFillStyles(be, fills, HasAlpha);
        WriteLineStyles(be, lines, HasAlpha);
        be.FlushLastByte(true);
        // The record keeps the new widths, and WriteShapeRecords reads them back for the records
        // that follow.
        NumFillBits = StyleIndexBits(fills.size());
        NumLineBits = StyleIndexBits(lines.size());
        be.WriteBits(NumFillBits, 4);
        be.WriteBits(NumLineBits, 4);
    }
}

// ---------------------------------------------------------------- curved edge

TSWFCurvedEdgeRecord::TSWFCurvedEdgeRecord(std::int32_t controlDeltaX, std::int32_t controlDeltaY,
                                           std::int32_t anchorDeltaX, std::int32_t anchorDeltaY)
    : TSWFCopyOf(srCurvedEdge), AnchorDeltaX(anchorDeltaX), AnchorDeltaY(anchorDeltaY),
      ControlDeltaX(controlDeltaX), ControlDeltaY(controlDeltaY)
{
}

void TSWFCurvedEdgeRecord::WriteToStream(TBitsEngine& be)
{
    // A curve with all four deltas zero writes nothing, so it disappears from the output.
    if (AnchorDeltaX == 0 && AnchorDeltaY == 0 && ControlDeltaX == 0 && ControlDeltaY == 0)
        return;
    // One width must hold all four deltas.
    const int n = edgeWidth(MaxAbs(AnchorDeltaX, AnchorDeltaY, ControlDeltaX, ControlDeltaY), "curved edge");
    be.WriteBits(0b10, 2);  // TypeFlag, StraightFlag
    be.WriteBits(static_cast<std::uint32_t>(n - 2), 4);
    writeSigned(be, ControlDeltaX, n);
    writeSigned(be, ControlDeltaY, n);
    writeSigned(be, AnchorDeltaX, n);
    writeSigned(be, AnchorDeltaY, n);
}

// ---------------------------------------------------------------- lists

TSWFShapeRecordKind ReadShapeRecord(TBitsEngine& be, TSWFShapeBits& bits, bool hasAlpha, bool lineStyle2,
                                    TSWFShapeRecordList& records)
{
    // TypeFlag: 1 means an edge, 0 means a style change or the end.
    if (be.GetBit()) {
        const std::uint32_t head = be.GetBits(5);  // StraightFlag, NumBits
        const bool straight = (head & 0x10) != 0;
        const int n = static_cast<int>(head & 0x0F) + 2;
        if (straight) {
            std::int32_t dx = 0;
            std::int32_t dy = 0;
            if (be.GetBit()) {
                dx = be.GetSBits(n);
                dy = be.GetSBits(n);
            } else if (be.GetBit()) {
                dy = be.GetSBits(n);
            } else {
                dx = be.GetSBits(n);
            }
            records.emplace_back<TSWFStraightEdgeRecord>(dx, dy);
            return srStraightEdge;
        }
        const std::int32_t controlX = be.GetSBits(n);
        const std::int32_t controlY = be.GetSBits(n);
        const std::int32_t anchorX = be.GetSBits(n);
        const std::int32_t anchorY = be.GetSBits(n);
        records.emplace_back<TSWFCurvedEdgeRecord>(controlX, controlY, anchorX, anchorY);
        return srCurvedEdge;
    }

    // The five flags are 0x10 new styles, 0x08 line style, 0x04 fill style 1, 0x02 fill style 0
    // and 0x01 move. All zero means the end.
    const std::uint32_t flags = be.GetBits(5);
    if (flags == 0) {
        records.emplace_back<TSWFEndShapeRecord>();
        return srEnd;
    }
    // The record goes into the list only when whole: a field cut short throws before it is appended.
    TSWFStyleChangeRecord change;
    change.HasAlpha = hasAlpha;
    // The index fields are read with the widths in force before the record. Storing those widths
    // lets the record be written back the same way.
    change.NumFillBits = bits.Fill;
    change.NumLineBits = bits.Line;
    const bool newStyles = (flags & 0x10) != 0;
    change.StateMoveTo = (flags & 0x01) != 0;
    if (change.StateMoveTo) {
        const int n = static_cast<int>(be.GetBits(5));
        change.DeltaX = be.GetSBits(n);
        change.DeltaY = be.GetSBits(n);
    }
    if (flags & 0x02)
        change.SetFillStyle0(static_cast<std::uint16_t>(be.GetBits(bits.Fill)));
    if (flags & 0x04)
        change.SetFillStyle1(static_cast<std::uint16_t>(be.GetBits(bits.Fill)));
    if (flags & 0x08)
        change.SetLineStyle(static_cast<std::uint16_t>(be.GetBits(bits.Line)));
    if (newStyles) {
        // The style arrays are byte-aligned, so the reader skips the rest of the current byte.
        be.FlushLastByte(false);
        change.NewFillStyles() = ReadFillStyles(be, hasAlpha);
        change.NewLineStyles() = ReadLineStyles(be, hasAlpha, lineStyle2);
        // bits is the caller's, so the records after this one are read with the new widths.
        bits.Fill = static_cast<std::uint8_t>(be.GetBits(4));
        bits.Line = static_cast<std::uint8_t>(be.GetBits(4));
        change.NumFillBits = bits.Fill;
        change.NumLineBits = bits.Line;
    }
    records.emplace_back<TSWFStyleChangeRecord>(std::move(change));
    return srStyleChange;
}

TSWFShapeRecordList ReadShapeRecords(TBitsEngine& be, TSWFShapeBits bits, bool hasAlpha, bool lineStyle2)
{
    TSWFShapeRecordList records;
    do {
        readEdgeRun(be, records);
    } while (ReadShapeRecord(be, bits, hasAlpha, lineStyle2, records) != srEnd);
    be.FlushLastByte(false);
    return records;
}

void WriteShapeRecords(TBitsEngine& be, TSWFShapeRecordList& records, TSWFShapeBits bits, bool hasAlpha)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        TSWFShapeRecord* record = records[i].get();
        // Records before the empty entry have already gone to the engine when this throws.
        if (!record)
            throw ESWFFormatError("A shape record list holds an empty entry");
        const bool last = i + 1 == records.size();
        if (record->Kind() == srEnd) {
            // An end record anywhere but last is skipped, so it cannot end the shape early.
            if (last)
                record->WriteToStream(be);
            continue;
        }
        if (record->Kind() == srStyleChange) {
            auto& change = static_cast<TSWFStyleChangeRecord&>(*record);
            change.HasAlpha = hasAlpha;
            change.NumFillBits = bits.Fill;
            change.NumLineBits = bits.Line;
            if (!change.StateNewStyles) {
                // With width 0, no index can be written, so the flags are dropped. A record left
                // with no style flag is then written as a move.
                if (bits.Fill == 0)
                    change.StateFillStyle0 = change.StateFillStyle1 = false;
                if (bits.Line == 0)
                    change.StateLineStyle = false;
            }
            change.WriteToStream(be);
            // After new styles, WriteToStream has replaced the widths, and these become the widths
            // for the following records.
            bits = TSWFShapeBits{change.NumFillBits, change.NumLineBits};
        } else {
            record->WriteToStream(be);
        }
    }
    // back() is never empty here, since the loop threw on any empty entry. An empty list still
    // gets an end record.
    if (records.empty() || records.back()->Kind() != srEnd)
        be.WriteBits(0, 6);
    // The shape's records end on a byte boundary.
    be.FlushLastByte(true);
}
