// The outline builder of shapes and glyphs: moves, lines and quadratic curves appended as shape records,
// with coordinates scaled by a unit factor and long lines split to fit the edge record fields.
#pragma once

#include "swf/shape_records.h"

#include <cstdint>

// Coordinates passed in are multiplied by the unit factor; the pen position is kept in twips.
class TFlashEdges {
public:
    // The longest delta one edge record can carry.
    static constexpr std::int32_t kMaxEdgeDelta = 65535;

    TFlashEdges(TSWFShapeRecordList& records, int unitFactor = 1) : records_(records), factor_(unitFactor) {}

    int UnitFactor() const { return factor_; }
    void SetUnitFactor(int factor) { factor_ = factor; }
    std::int32_t PenX() const { return penX_; }
    std::int32_t PenY() const { return penY_; }

    // A style-change record that moves the pen to (x, y).
    TSWFStyleChangeRecord& MoveTo(std::int32_t x, std::int32_t y);
    // A straight line to (x, y).
    void LineTo(std::int32_t x, std::int32_t y);
    // A straight line by (dx, dy): as many edge records as it takes to keep each delta within
    // kMaxEdgeDelta twips; a line of length 0 adds nothing.
    void LineDelta(std::int32_t dx, std::int32_t dy);
    // A quadratic curve with the control point and the anchor given absolutely.
    void CurveTo(std::int32_t controlX, std::int32_t controlY, std::int32_t anchorX, std::int32_t anchorY);
    // A quadratic curve: control point = pen + control delta, anchor = control point + anchor delta.
    void CurveDelta(std::int32_t controlDX, std::int32_t controlDY, std::int32_t anchorDX, std::int32_t anchorDY);
    // The end record.
    void EndEdges();

private:
    void lineTwips(std::int64_t dx, std::int64_t dy);

    TSWFShapeRecordList& records_;
    int factor_;
    std::int32_t penX_ = 0;
    std::int32_t penY_ = 0;
};
