// Fill and line styles of shape tags (FILLSTYLE, LINESTYLE, LINESTYLE2) and their style arrays.
#pragma once

#include "swf/bits_engine.h"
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
    TSWFFillStyle(const TSWFFillStyle&) = delete;
    TSWFFillStyle& operator=(const TSWFFillStyle&) = delete;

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
};

// A solid colour.
class TSWFColorFill : public TSWFFillStyle {
public:
    TSWFRGBA Color;

    TSWFColorFill() : TSWFFillStyle(fsSolid) {}

    void Assign(const TSWFFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFFillStyle> Clone() const override;
};

// A bitmap character drawn through a matrix; the type says tiled or clipped, smoothed or not.
class TSWFImageFill : public TSWFFillStyle {
public:
    std::uint16_t BitmapID = 0;
    TSWFMatrix BitmapMatrix;

    TSWFImageFill() : TSWFFillStyle(fsClipBitmap) {}

    void Assign(const TSWFFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFFillStyle> Clone() const override;
};

// One colour stop of a gradient.
struct TSWFGradientRecord {
    std::uint8_t Ratio = 0;
    TSWFRGBA Color;
};

// The colour stops of a gradient and its spread and interpolation modes (written in one byte with the
// number of stops).
class TSWFBaseGradientFill : public TSWFFillStyle {
public:
    static constexpr int kMaxGradients = 15;

    std::uint8_t NumGradients = 0;
    std::uint8_t InterpolationMode = 0;  // 2 bits
    std::uint8_t SpreadMode = 0;         // 2 bits

    TSWFBaseGradientFill() : TSWFFillStyle(fsLinearGradient) {}

    // Stop index 0..14; throws std::out_of_range beyond.
    TSWFGradientRecord& Gradient(int index);
    const TSWFGradientRecord& Gradient(int index) const;
    // Appends a stop and returns it; throws ESWFFormatError when all 15 are used.
    TSWFGradientRecord& AddGradient(std::uint8_t ratio, TPackedColor color);

    void Assign(const TSWFFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFFillStyle> Clone() const override;

protected:
    explicit TSWFBaseGradientFill(std::uint8_t type) : TSWFFillStyle(type) {}
    void readGradient(TBitsEngine& be);
    void writeGradient(TBitsEngine& be);

private:
    std::array<TSWFGradientRecord, kMaxGradients> gradients_;
};

// A linear (0x10) or radial (0x12) gradient placed by a matrix.
class TSWFGradientFill : public TSWFBaseGradientFill {
public:
    TSWFMatrix GradientMatrix;

    TSWFGradientFill() : TSWFBaseGradientFill(fsLinearGradient) {}

    void Assign(const TSWFFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFFillStyle> Clone() const override;

protected:
    explicit TSWFGradientFill(std::uint8_t type) : TSWFBaseGradientFill(type) {}
};

// A radial gradient with a focal point (0x13). FocalPoint is stored and written as it is; the float
// accessors scale it by 255.
class TSWFFocalGradientFill : public TSWFGradientFill {
public:
    std::int16_t FocalPoint = 0;

    TSWFFocalGradientFill() : TSWFGradientFill(fsFocalGradient) {}

    float FocalPointF() const;
    void SetFocalPointF(float value);

    void Assign(const TSWFFillStyle& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFFillStyle> Clone() const override;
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
    TSWFLineStyle(const TSWFLineStyle&) = delete;
    TSWFLineStyle& operator=(const TSWFLineStyle&) = delete;

    virtual void Assign(const TSWFLineStyle& source);
    // The colour is read as RGBA when hasAlpha, else as RGB.
    virtual void ReadFromStream(TBitsEngine& be, bool hasAlpha);
    virtual void WriteToStream(TBitsEngine& be);
    virtual std::unique_ptr<TSWFLineStyle> Clone() const;
};

// The line style of DefineShape4: caps, joins, scaling flags and either a colour (always with alpha) or a
// fill style.
class TSWFLineStyle2 : public TSWFLineStyle {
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

    void Assign(const TSWFLineStyle& source) override;
    void ReadFromStream(TBitsEngine& be, bool hasAlpha) override;
    void WriteToStream(TBitsEngine& be) override;
    std::unique_ptr<TSWFLineStyle> Clone() const override;

private:
    std::unique_ptr<TSWFFillStyle> fill_;
};

using TSWFFillStyleList = std::vector<std::unique_ptr<TSWFFillStyle>>;
using TSWFLineStyleList = std::vector<std::unique_ptr<TSWFLineStyle>>;

// A style count: one byte below 255, else 0xFF and a UI16. More than 65535 styles throw ESWFFormatError.
void WriteStyleCount(TBitsEngine& be, std::size_t count);
std::size_t ReadStyleCount(TBitsEngine& be);

// Style arrays. Writing gives every style (or line colour) the HasAlpha of the array's owner.
void WriteFillStyles(TBitsEngine& be, TSWFFillStyleList& styles, bool hasAlpha);
void WriteLineStyles(TBitsEngine& be, TSWFLineStyleList& styles, bool hasAlpha);
TSWFFillStyleList ReadFillStyles(TBitsEngine& be, bool hasAlpha);
// lineStyle2 reads LINESTYLE2 (DefineShape4) rather than LINESTYLE.
TSWFLineStyleList ReadLineStyles(TBitsEngine& be, bool hasAlpha, bool lineStyle2);

TSWFFillStyleList CopyFillStyles(const TSWFFillStyleList& source);
TSWFLineStyleList CopyLineStyles(const TSWFLineStyleList& source);

// The width of a style index field for a list of count styles (1 style needs 1 bit, none 0 bits); throws
// ESWFFormatError when it does not fit the 4-bit field.
std::uint8_t StyleIndexBits(std::size_t count);
