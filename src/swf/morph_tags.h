// Morph shapes (DefineMorphShape, DefineMorphShape2): a start and an end shape with paired styles. The
// system only meets them in files it reads and writes them back.
#pragma once

#include "swf/records.h"
#include "swf/shape_records.h"
#include "swf/swf_object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Base of the morph fill styles; every colour is RGBA.
class TSWFMorphFillStyle {
public:
    std::uint8_t FillStyleType = 0;

    virtual ~TSWFMorphFillStyle() = default;
    TSWFMorphFillStyle(const TSWFMorphFillStyle&) = delete;
    TSWFMorphFillStyle& operator=(const TSWFMorphFillStyle&) = delete;

    virtual void Assign(const TSWFMorphFillStyle& source);
    // Reads the fields that follow the type byte.
    virtual void ReadFromStream(TBitsEngine& be) = 0;
    // Writes the type byte and the fields.
    virtual void WriteToStream(TBitsEngine& be) = 0;
    virtual std::unique_ptr<TSWFMorphFillStyle> Clone() const = 0;

protected:
    explicit TSWFMorphFillStyle(std::uint8_t type) : FillStyleType(type) {}
};

class TSWFMorphColorFill : public TSWFMorphFillStyle {
public:
    TSWFRGBA StartColor{true};
    TSWFRGBA EndColor{true};

    TSWFMorphColorFill() : TSWFMorphFillStyle(0x00) {}

    void Assign(const TSWFMorphFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFMorphFillStyle> Clone() const override;
};

struct TSWFMorphGradientRecord {
    std::uint8_t StartRatio = 0;
    TSWFRGBA StartColor{true};
    std::uint8_t EndRatio = 0;
    TSWFRGBA EndColor{true};
};

// A linear (0x10) or radial (0x12) gradient with start and end matrices and colour stops.
class TSWFMorphGradientFill : public TSWFMorphFillStyle {
public:
    static constexpr int kMaxGradients = 15;

    TSWFMatrix StartGradientMatrix;
    TSWFMatrix EndGradientMatrix;
    std::uint8_t NumGradients = 0;
    std::uint8_t InterpolationMode = 0;  // 2 bits
    std::uint8_t SpreadMode = 0;         // 2 bits

    TSWFMorphGradientFill() : TSWFMorphFillStyle(0x10) {}

    // Stop index 0..14; throws std::out_of_range beyond.
    TSWFMorphGradientRecord& Gradient(int index);
    const TSWFMorphGradientRecord& Gradient(int index) const;

    void Assign(const TSWFMorphFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFMorphFillStyle> Clone() const override;

protected:
    explicit TSWFMorphGradientFill(std::uint8_t type) : TSWFMorphFillStyle(type) {}

private:
    std::array<TSWFMorphGradientRecord, kMaxGradients> gradients_;
};

// A focal radial gradient (0x13): the gradient, then the start and end focal points as stored.
class TSWFMorphFocalGradientFill : public TSWFMorphGradientFill {
public:
    std::int16_t StartFocalPoint = 0;
    std::int16_t EndFocalPoint = 0;

    TSWFMorphFocalGradientFill() : TSWFMorphGradientFill(0x13) {}

    void Assign(const TSWFMorphFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFMorphFillStyle> Clone() const override;
};

// A bitmap fill (0x40-0x43) with start and end matrices.
class TSWFMorphImageFill : public TSWFMorphFillStyle {
public:
    std::uint16_t BitmapID = 0;
    TSWFMatrix StartBitmapMatrix;
    TSWFMatrix EndBitmapMatrix;

    TSWFMorphImageFill() : TSWFMorphFillStyle(0x41) {}

    void Assign(const TSWFMorphFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFMorphFillStyle> Clone() const override;
};

// A new morph fill style of the class for a type byte; throws ESWFFormatError for an unknown type.
std::unique_ptr<TSWFMorphFillStyle> CreateMorphFillStyle(std::uint8_t type);

class TSWFMorphLineStyle {
public:
    std::uint16_t StartWidth = 0;
    std::uint16_t EndWidth = 0;
    TSWFRGBA StartColor{true};
    TSWFRGBA EndColor{true};

    TSWFMorphLineStyle() = default;
    virtual ~TSWFMorphLineStyle() = default;
    TSWFMorphLineStyle(const TSWFMorphLineStyle&) = delete;
    TSWFMorphLineStyle& operator=(const TSWFMorphLineStyle&) = delete;

    virtual void Assign(const TSWFMorphLineStyle& source);
    virtual void ReadFromStream(TBitsEngine& be);
    virtual void WriteToStream(TBitsEngine& be);
    virtual std::unique_ptr<TSWFMorphLineStyle> Clone() const;
};

// The morph line style of DefineMorphShape2: the flags of LINESTYLE2 and either colours or a morph fill.
class TSWFMorphLineStyle2 : public TSWFMorphLineStyle {
public:
    bool HasFill = false;
    std::uint8_t StartCapStyle = 0;
    std::uint8_t JoinStyle = 0;
    bool NoClose = false;
    bool NoHScale = false;
    bool NoVScale = false;
    bool PixelHinting = false;
    std::uint8_t EndCapStyle = 0;
    float MiterLimitFactor = 0;

    TSWFMorphFillStyle* FillStyle() const { return fill_.get(); }
    // The fill of the given type, made (replacing a fill of another class) when needed; sets HasFill.
    TSWFMorphFillStyle& FillStyle(std::uint8_t type);

    void Assign(const TSWFMorphLineStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFMorphLineStyle> Clone() const override;

private:
    std::unique_ptr<TSWFMorphFillStyle> fill_;
};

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
