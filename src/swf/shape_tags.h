// The shape tags DefineShape, DefineShape2, DefineShape3 and DefineShape4: bounds, style arrays and the
// shape-record stream.
#pragma once

#include "swf/records.h"
#include "swf/shape_records.h"
#include "swf/shape_styles.h"
#include "swf/swf_object.h"

#include <cstdint>
#include <memory>

// A shape character. DefineShape and DefineShape2 write colours as RGB, DefineShape3 and DefineShape4 as
// RGBA; the movie builder also uses one TSWFDefineShape3 as DefineShape2 by setting TagID 22 and HasAlpha
// false, so the version and the line-style kind follow TagID rather than the class.
class TSWFDefineShape : public TSWFTagOf<TSWFDefineShape> {
public:
    TSWFShapeRecordList Edges;
    TSWFFillStyleList FillStyles;
    bool HasAlpha = false;
    TSWFLineStyleList LineStyles;
    TSWFRect ShapeBounds;
    std::uint16_t ShapeID = 0;

    TSWFDefineShape() : TSWFTagOf(tagDefineShape) {}

    int MinVersion() const override;
    // Decodes the body into a fresh shape and takes it over only when the whole body decoded, so a failed
    // read leaves the object as it was.
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    TSWFDefineShape(std::uint16_t tagId, bool hasAlpha) : TSWFTagOf(tagId), HasAlpha(hasAlpha) {}
    // An empty shape of the same class, which a read fills before this object takes it over.
    virtual std::unique_ptr<TSWFDefineShape> NewShape() const { return std::make_unique<TSWFDefineShape>(); }
    // The fields between ShapeBounds and the fill styles (DefineShape4's edge bounds and stroke flags).
    virtual void ReadExtra(TBitsEngine& /*be*/) {}
    virtual void WriteExtra(TBitsEngine& /*be*/) {}

private:
    void readBody(TBitsEngine& be);
};

class TSWFDefineShape2 : public TSWFTagOf<TSWFDefineShape2, TSWFDefineShape> {
public:
    TSWFDefineShape2() : TSWFTagOf(tagDefineShape2, false) {}
};

class TSWFDefineShape3 : public TSWFTagOf<TSWFDefineShape3, TSWFDefineShape> {
public:
    TSWFDefineShape3() : TSWFTagOf(tagDefineShape3, true) {}
};

// A shape with the SWF 8 line styles (LINESTYLE2), the bounds of its edges without strokes, and flags that
// tell whether its strokes scale. The stroke flags are worked out from the line styles when written.
class TSWFDefineShape4 : public TSWFTagOf<TSWFDefineShape4, TSWFDefineShape> {
public:
    TSWFRect EdgeBounds;
    bool UsesNonScalingStrokes = false;
    bool UsesScalingStrokes = false;
    // The fill winding rule flag of later player versions, kept so that a shape read from a file keeps it.
    bool UsesFillWindingRule = false;

    TSWFDefineShape4() : TSWFTagOf(tagDefineShape4, true) {}

    // Works the stroke flags out from the line styles, as the writer does.
    void UpdateStrokeFlags();

protected:
    std::unique_ptr<TSWFDefineShape> NewShape() const override { return std::make_unique<TSWFDefineShape4>(); }
    void ReadExtra(TBitsEngine& be) override;
    void WriteExtra(TBitsEngine& be) override;
};
