// Shape records (style change, straight edge, curved edge, end) and the shape-record stream of shape,
// morph shape and glyph outlines, with the bit widths each record computes from its own values.
#pragma once

#include "swf/bits_engine.h"
#include "swf/copy_of.h"
#include "swf/shape_record_list.h"
#include "swf/shape_styles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum TSWFShapeRecordKind : std::uint8_t {
    srEnd = 0,
    srStyleChange = 1,
    srStraightEdge = 2,
    srCurvedEdge = 3,
};

// The widths of the style index fields in force at a point of the record stream.
struct TSWFShapeBits {
    std::uint8_t Fill = 0;
    std::uint8_t Line = 0;
    bool operator==(const TSWFShapeBits&) const = default;
};

class TSWFShapeRecord {
public:
    virtual ~TSWFShapeRecord() = default;

    TSWFShapeRecordKind Kind() const { return kind_; }
    // Copies what this class and the source's have in common.
    virtual void Assign(const TSWFShapeRecord& source);
    virtual std::unique_ptr<TSWFShapeRecord> Clone() const = 0;
    // Writes the record as it stands; a style-change record uses its own NumFillBits and NumLineBits.
    virtual void WriteToStream(TBitsEngine& be) = 0;

protected:
    explicit TSWFShapeRecord(TSWFShapeRecordKind kind) : kind_(kind) {}
    TSWFShapeRecord(const TSWFShapeRecord&) = default;
    // The kind stays the object's own: a style change given a straight edge takes the deltas only.
    TSWFShapeRecord& operator=(const TSWFShapeRecord&) { return *this; }

private:
    TSWFShapeRecordKind kind_;
};

// Clone and Assign of the record classes, from their member-wise copies.
template <class Derived, class Base = TSWFShapeRecord>
using TSWFShapeRecordOf = TSWFCopyOf<Derived, Base, TSWFShapeRecord>;

// The end of a shape: six zero bits.
class TSWFEndShapeRecord : public TSWFShapeRecordOf<TSWFEndShapeRecord> {
public:
    TSWFEndShapeRecord() : TSWFCopyOf(srEnd) {}

    void WriteToStream(TBitsEngine& be) override;
};

// A line from the pen to pen + (DeltaX, DeltaY), in twips. The field width is computed from the deltas
// (at least 2 bits, at most 17); a line along an axis is written in its short vertical or horizontal form.
class TSWFStraightEdgeRecord : public TSWFShapeRecordOf<TSWFStraightEdgeRecord> {
public:
    std::int32_t DeltaX = 0;
    std::int32_t DeltaY = 0;

    TSWFStraightEdgeRecord() : TSWFCopyOf(srStraightEdge) {}
    TSWFStraightEdgeRecord(std::int32_t deltaX, std::int32_t deltaY);

    void WriteToStream(TBitsEngine& be) override;

protected:
    explicit TSWFStraightEdgeRecord(TSWFShapeRecordKind kind) : TSWFCopyOf(kind) {}
};

// Moves the pen (to DeltaX, DeltaY, absolute), selects styles and may bring new style arrays. Setting a
// style index sets its state flag; asking for a new style list makes it and sets StateNewStyles. When none
// of the three style flags is set, the record is written as a move, so it can never look like an end.
class TSWFStyleChangeRecord : public TSWFShapeRecordOf<TSWFStyleChangeRecord, TSWFStraightEdgeRecord> {
public:
    // The index widths this record's fields are written with; after new styles, the record's new widths.
    std::uint8_t NumFillBits = 0;
    std::uint8_t NumLineBits = 0;
    bool StateFillStyle0 = false;
    bool StateFillStyle1 = false;
    bool StateLineStyle = false;
    bool StateMoveTo = false;
    bool StateNewStyles = false;
    bool HasAlpha = false;  // colours of the new styles as RGBA

    TSWFStyleChangeRecord() : TSWFCopyOf(srStyleChange) {}

    std::uint16_t FillStyle0() const { return fillStyle0_; }
    std::uint16_t FillStyle1() const { return fillStyle1_; }
    std::uint16_t LineStyle() const { return lineStyle_; }
    void SetFillStyle0(std::uint16_t index);
    void SetFillStyle1(std::uint16_t index);
    void SetLineStyle(std::uint16_t index);
    void SetMoveTo(std::int32_t x, std::int32_t y);

    TSWFFillStyleList& NewFillStyles();
    TSWFLineStyleList& NewLineStyles();
    const TSWFFillStyleList* FindNewFillStyles() const { return newFillStyles_ ? &*newFillStyles_ : nullptr; }
    const TSWFLineStyleList* FindNewLineStyles() const { return newLineStyles_ ? &*newLineStyles_ : nullptr; }

    // The widths in force after this record, given those before it.
    TSWFShapeBits BitsAfter(TSWFShapeBits before) const;

    void WriteToStream(TBitsEngine& be) override;

private:
    std::uint16_t fillStyle0_ = 0;
    std::uint16_t fillStyle1_ = 0;
    std::uint16_t lineStyle_ = 0;
    std::optional<TSWFFillStyleList> newFillStyles_;
    std::optional<TSWFLineStyleList> newLineStyles_;
};

// A quadratic curve: control point at pen + control delta, end at control point + anchor delta. A curve
// whose four deltas are all zero is not written at all.
class TSWFCurvedEdgeRecord : public TSWFShapeRecordOf<TSWFCurvedEdgeRecord> {
public:
    std::int32_t AnchorDeltaX = 0;
    std::int32_t AnchorDeltaY = 0;
    std::int32_t ControlDeltaX = 0;
    std::int32_t ControlDeltaY = 0;

    TSWFCurvedEdgeRecord() : TSWFCopyOf(srCurvedEdge) {}
    TSWFCurvedEdgeRecord(std::int32_t controlDeltaX, std::int32_t controlDeltaY, std::int32_t anchorDeltaX,
                         std::int32_t anchorDeltaY);

    void WriteToStream(TBitsEngine& be) override;
};

// Reads one record and appends it to records, returning its kind. bits holds the widths in force and is
// updated by a record with new styles; new line styles are LINESTYLE2 when lineStyle2. Throws
// ESWFFormatError when the data runs out.
TSWFShapeRecordKind ReadShapeRecord(TBitsEngine& be, TSWFShapeBits& bits, bool hasAlpha, bool lineStyle2,
                                    TSWFShapeRecordList& records);

// Reads records up to and including the end record, then skips to the next byte.
TSWFShapeRecordList ReadShapeRecords(TBitsEngine& be, TSWFShapeBits bits, bool hasAlpha, bool lineStyle2);

// Writes the records of a shape, starting with the given widths in force: each style-change record is
// given hasAlpha and the widths in force, and loses the style flags whose width is 0 unless it brings new
// styles. An end record is written only as the last item; a list that does not end with one gets six zero
// bits. Pads to a byte at the end.
void WriteShapeRecords(TBitsEngine& be, TSWFShapeRecordList& records, TSWFShapeBits bits, bool hasAlpha);
