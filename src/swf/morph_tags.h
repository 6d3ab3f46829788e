// Morph shapes (DefineMorphShape, DefineMorphShape2): a start and an end shape with paired styles. The
// system only meets them in files it reads and writes them back.
#pragma once

#include "swf/morph_styles.h"
#include "swf/owned.h"
#include "swf/records.h"
#include "swf/shape_records.h"
#include "swf/swf_object.h"

#include <cstdint>
#include <memory>

using TSWFMorphFillStyleList = TSWFOwnedList<TSWFMorphFillStyle>;
using TSWFMorphLineStyleList = TSWFOwnedList<TSWFMorphLineStyle>;

// The start shape's edges (StartEdges) and the end shape's (EndEdges), written with the style arrays in
// front and an offset field that tells where the end edges begin.
class TSWFDefineMorphShape : public TSWFTagOf<TSWFDefineMorphShape> {
public:
    std::uint16_t CharacterID = 0;
    TSWFRect StartBounds;
    TSWFRect EndBounds;
    TSWFMorphFillStyleList MorphFillStyles;
    TSWFMorphLineStyleList MorphLineStyles;
    TSWFShapeRecordList StartEdges;
    TSWFShapeRecordList EndEdges;

    TSWFDefineMorphShape() : TSWFTagOf(tagDefineMorphShape) {}

    int MinVersion() const override { return 3; }
    // Decodes into a fresh object and takes it over only when the whole body decoded.
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFDefineMorphShape(std::uint16_t tagId) : TSWFTagOf(tagId) {}
    virtual std::unique_ptr<TSWFDefineMorphShape> NewMorphShape() const
    {
        return std::make_unique<TSWFDefineMorphShape>();
    }
    // The fields between EndBounds and the offset field (DefineMorphShape2's edge bounds and flags).
    virtual void ReadExtra(TBitsEngine& /*be*/) {}
    virtual void WriteExtra(TBitsEngine& /*be*/) {}

private:
    void readBody(TBitsEngine& be, std::size_t end);
};

class TSWFDefineMorphShape2 : public TSWFTagOf<TSWFDefineMorphShape2, TSWFDefineMorphShape> {
public:
    TSWFRect StartEdgeBounds;
    TSWFRect EndEdgeBounds;
    bool UsesNonScalingStrokes = false;
    bool UsesScalingStrokes = false;

    TSWFDefineMorphShape2() : TSWFTagOf(tagDefineMorphShape2) {}

protected:
    std::unique_ptr<TSWFDefineMorphShape> NewMorphShape() const override
    {
        return std::make_unique<TSWFDefineMorphShape2>();
    }
    void ReadExtra(TBitsEngine& be) override;
    void WriteExtra(TBitsEngine& be) override;
};
