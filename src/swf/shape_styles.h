// Fill and line styles of shape tags (FILLSTYLE, LINESTYLE, LINESTYLE2) and their style arrays.
#pragma once

#include "swf/bits_engine.h"
#include "swf/copy_of.h"
#include "swf/owned.h"
#include "swf/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Fill style type bytes.
enum TSWFFillStyleType : std::uint8_t {
    fsSolid = 0x00,
    fsLinearGradient = 0x10,
    fsRadialGradient = 0x12,
    fsFocalGradient = 0x13,
    fsTileBitmap = 0x40,
    fsClipBitmap = 0x41,
    fsNonSmoothTileBitmap = 0x42,
    fsNonSmoothClipBitmap = 0x43,
};

// The name of a fill style type ("Solid", "ClipBitmap", ...), or an empty string for an unknown type.
std::string FillStyleTypeName(std::uint8_t type);
bool IsKnownFillStyleType(std::uint8_t type);

// Base of the fill styles. HasAlpha (colours as RGBA rather than RGB) is set by the owning shape before
// the style is written.
class TSWFFillStyle {
public:
    bool HasAlpha = false;
    std::uint8_t FillStyleType = fsSolid;

    virtual ~TSWFFillStyle() = default;

    // Copies what this class and the source's have in common.
    virtual void Assign(const TSWFFillStyle& source);
    // Reads the fields that follow the type byte.
    virtual void ReadFromStream(TBitsEngine& be) = 0;
    // Writes the type byte and the fields.
    virtual void WriteToStream(TBitsEngine& be) = 0;
    // A new style of the same class with the same values.
    virtual std::unique_ptr<TSWFFillStyle> Clone() const = 0;

protected:
    explicit TSWFFillStyle(std::uint8_t type) : FillStyleType(type) {}
    TSWFFillStyle(const TSWFFillStyle&) = default;
    TSWFFillStyle& operator=(const TSWFFillStyle&) = default;
};

// Clone and Assign of the fill style classes, from their member-wise copies.
template <class Derived, class Base = TSWFFillStyle>
using TSWFFillStyleOf = TSWFCopyOf<Derived, Base, TSWFFillStyle>;

// A solid colour.
class TSWFColorFill : public TSWFFillStyleOf<TSWFColorFill> {
public:
    TSWFRGBA Color;

    TSWFColorFill() : TSWFCopyOf(fsSolid) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
};

// A bitmap character drawn through a matrix; the type says tiled or clipped, smoothed or not.
class TSWFImageFill : public TSWFFillStyleOf<TSWFImageFill> {
public:
    std::uint16_t BitmapID = 0;
    TSWFMatrix BitmapMatrix;

    TSWFImageFill() : TSWFCopyOf(fsClipBitmap) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
};

// One colour stop of a gradient.
struct TSWFGradientRecord {
    std::uint8_t Ratio = 0;
    TSWFRGBA Color;
};

// The colour stops of a gradient and its spread and interpolation modes (written in one byte with the
// number of stops).
class TSWFBaseGradientFill : public TSWFFillStyleOf<TSWFBaseGradientFill> {
public:
    static constexpr int kMaxGradients = 15;

    std::uint8_t NumGradients = 0;
    std::uint8_t InterpolationMode = 0;  // 2 bits
    std::uint8_t SpreadMode = 0;         // 2 bits

    TSWFBaseGradientFill() : TSWFCopyOf(fsLinearGradient) {}

    // Stop index 0..14; throws std::out_of_range beyond.
    TSWFGradientRecord& Gradient(int index);
    const TSWFGradientRecord& Gradient(int index) const;
    // Appends a stop and returns it; throws ESWFFormatError when all 15 are used.
    TSWFGradientRecord& AddGradient(std::uint8_t ratio, TPackedColor color);

    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;

protected:
    explicit TSWFBaseGradientFill(std::uint8_t type) : TSWFCopyOf(type) {}
    void readGradient(TBitsEngine& be);
    void writeGradient(TBitsEngine& be);

private:
    std::array<TSWFGradientRecord, kMaxGradients> gradients_;
};

// A linear (0x10) or radial (0x12) gradient placed by a matrix.
class TSWFGradientFill : public TSWFFillStyleOf<TSWFGradientFill, TSWFBaseGradientFill> {
public:
    TSWFMatrix GradientMatrix;

    TSWFGradientFill() : TSWFCopyOf(fsLinearGradient) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;

protected:
    explicit TSWFGradientFill(std::uint8_t type) : TSWFCopyOf(type) {}
};

// A radial gradient with a focal point (0x13). FocalPoint is stored and written as it is; the float
// accessors scale it by 255.
class TSWFFocalGradientFill : public TSWFFillStyleOf<TSWFFocalGradientFill, TSWFGradientFill> {
public:
    std::int16_t FocalPoint = 0;

    TSWFFocalGradientFill() : TSWFCopyOf(fsFocalGradient) {}

    float FocalPointF() const;
    void SetFocalPointF(float value);

    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
};

// A new fill style of the class for a type byte; throws ESWFFormatError for an unknown type.
std::unique_ptr<TSWFFillStyle> CreateFillStyle(std::uint8_t type);

// A line: width in twips and colour (RGBA when the colour has alpha, else RGB).
class TSWFLineStyle {
public:
    TSWFRGBA Color;
    std::uint16_t Width = 0;

    TSWFLineStyle() = default;
    virtual ~TSWFLineStyle() = default;
    TSWFLineStyle(const TSWFLineStyle&) = default;
    TSWFLineStyle& operator=(const TSWFLineStyle&) = default;

    // Width and colour, from a line style of either class.
    virtual void Assign(const TSWFLineStyle& source);
    // The colour is read as RGBA when hasAlpha, else as RGB.
    virtual void ReadFromStream(TBitsEngine& be, bool hasAlpha);
    virtual void WriteToStream(TBitsEngine& be);
    virtual std::unique_ptr<TSWFLineStyle> Clone() const;
};

// The line style of DefineShape4: caps, joins, scaling flags and either a colour (always with alpha) or a
// fill style.
class TSWFLineStyle2 : public TSWFCopyOf<TSWFLineStyle2, TSWFLineStyle, TSWFLineStyle> {
public:
    bool HasFill = false;
    std::uint8_t StartCapStyle = 0;  // 2 bits
    std::uint8_t JoinStyle = 0;      // 2 bits; 2 = miter, which carries MiterLimitFactor
    bool NoClose = false;
    bool NoHScale = false;
    bool NoVScale = false;
    bool PixelHinting = false;
    std::uint8_t EndCapStyle = 0;  // 2 bits
    float MiterLimitFactor = 0;

    TSWFLineStyle2();

    // The fill of the line, if any.
    TSWFFillStyle* FillStyle() const { return fill_.get(); }
    // The fill of the given type, made (replacing a fill of another class) when needed; sets HasFill.
    TSWFFillStyle& FillStyle(std::uint8_t type);
    // Drops the fill and clears HasFill.
    void RemoveFill();

    void ReadFromStream(TBitsEngine& be, bool hasAlpha) override;
    void WriteToStream(TBitsEngine& be) override;
    // The fields between the width and the fill or colour: caps, join, flags and the miter limit. A morph
    // line style holds them once for both of its ends.
    void ReadFlags(TBitsEngine& be);
    void WriteFlags(TBitsEngine& be) const;

private:
    TSWFOwnedPtr<TSWFFillStyle> fill_;
};

using TSWFFillStyleList = TSWFOwnedList<TSWFFillStyle>;
using TSWFLineStyleList = TSWFOwnedList<TSWFLineStyle>;

// A style count: one byte below 255, else 0xFF and a UI16. More than 65535 styles throw ESWFFormatError.
void WriteStyleCount(TBitsEngine& be, std::size_t count);
std::size_t ReadStyleCount(TBitsEngine& be);

// Style arrays. Writing gives every style (or line colour) the HasAlpha of the array's owner.
void WriteFillStyles(TBitsEngine& be, TSWFFillStyleList& styles, bool hasAlpha);
void WriteLineStyles(TBitsEngine& be, TSWFLineStyleList& styles, bool hasAlpha);
TSWFFillStyleList ReadFillStyles(TBitsEngine& be, bool hasAlpha);
// lineStyle2 reads LINESTYLE2 (DefineShape4) rather than LINESTYLE.
TSWFLineStyleList ReadLineStyles(TBitsEngine& be, bool hasAlpha, bool lineStyle2);

// The width of a style index field for a list of count styles (1 style needs 1 bit, none 0 bits); throws
// ESWFFormatError when it does not fit the 4-bit field.
std::uint8_t StyleIndexBits(std::size_t count);
