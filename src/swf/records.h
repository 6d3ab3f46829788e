// Record objects that tags hold as fields: rectangle, RGB and RGBA colours, colour transform and matrix.
// Each keeps the invariants of its SWF record in its setters.
#pragma once

#include "swf/swf_types.h"

#include <cstdint>

// A RECT in twips. XMin <= XMax and YMin <= YMax always hold: a setter that would break the order swaps
// the pair it touched.
class TSWFRect {
public:
    TSWFRect() = default;
    explicit TSWFRect(const TRect& rect) { SetRect(rect); }

    std::int32_t XMin() const { return xMin_; }
    std::int32_t XMax() const { return xMax_; }
    std::int32_t YMin() const { return yMin_; }
    std::int32_t YMax() const { return yMax_; }
    void SetXMin(std::int32_t value);
    void SetXMax(std::int32_t value);
    void SetYMin(std::int32_t value);
    void SetYMax(std::int32_t value);

    void SetRect(const TRect& rect);
    void SetSWFRect(const TSWFOrderRect& rect);
    TRect Rect() const { return TRect{xMin_, yMin_, xMax_, yMax_}; }
    TSWFOrderRect SWFRect() const { return TSWFOrderRect{xMin_, xMax_, yMin_, yMax_}; }
    std::int32_t Width() const { return xMax_ - xMin_; }
    std::int32_t Height() const { return yMax_ - yMin_; }
    void Assign(const TSWFRect& source) { *this = source; }
    bool operator==(const TSWFRect&) const = default;

private:
    std::int32_t xMax_ = 0;
    std::int32_t xMin_ = 0;
    std::int32_t yMax_ = 0;
    std::int32_t yMin_ = 0;
};

// An RGB colour.
class TSWFRGB {
public:
    TSWFRGB() = default;
    virtual ~TSWFRGB() = default;
    TSWFRGB(const TSWFRGB&) = default;
    TSWFRGB& operator=(const TSWFRGB&) = default;

    std::uint8_t R() const { return r_; }
    std::uint8_t G() const { return g_; }
    std::uint8_t B() const { return b_; }
    void SetR(std::uint8_t value) { r_ = value; }
    void SetG(std::uint8_t value) { g_ = value; }
    void SetB(std::uint8_t value) { b_ = value; }
    // From a packed colour; the alpha byte is ignored here (TSWFRGBA sets A to 255).
    virtual void SetColor(TPackedColor color);
    RGBRecord RGB() const { return RGBRecord{r_, g_, b_}; }
    // The packed colour with a zero alpha byte (TSWFRGBA adds its A).
    virtual TPackedColor Color() const { return MakeRGBA(r_, g_, b_, 0); }
    virtual void Assign(const TSWFRGB& source);

protected:
    std::uint8_t b_ = 0;
    std::uint8_t g_ = 0;
    std::uint8_t r_ = 0;
};

// An RGBA colour. Without HasAlpha, A stays 255; any other A turns HasAlpha on.
class TSWFRGBA : public TSWFRGB {
public:
    explicit TSWFRGBA(bool hasAlpha = false);

    std::uint8_t A() const { return a_; }
    void SetA(std::uint8_t value);
    bool HasAlpha() const { return hasAlpha_; }
    void SetHasAlpha(bool value);
    // Sets R, G, B and A = 255; HasAlpha is left as it is.
    void SetColor(TPackedColor color) override;
    // Sets R, G, B and then A through SetA.
    void SetRGBA(TPackedColor color);
    TPackedColor Color() const override { return MakeRGBA(r_, g_, b_, a_); }
    // From a TSWFRGBA all four bytes; from a plain TSWFRGB the colour with A = 255.
    void Assign(const TSWFRGB& source) override;

private:
    std::uint8_t a_ = 255;
    bool hasAlpha_ = false;
};

// A colour transform (CXFORM / CXFORMWITHALPHA). Add terms are clamped to -255..255 and multiply terms
// (8.8, 256 = 1.0) to 0..256; setting a term turns on its group, and an alpha term turns on HasAlpha.
// Multiply terms start at 256 so that setting one of them leaves the others neutral.
class TSWFColorTransform {
public:
    std::int32_t AddA() const { return addA_; }
    std::int32_t AddB() const { return addB_; }
    std::int32_t AddG() const { return addG_; }
    std::int32_t AddR() const { return addR_; }
    std::int32_t MultA() const { return multA_; }
    std::int32_t MultB() const { return multB_; }
    std::int32_t MultG() const { return multG_; }
    std::int32_t MultR() const { return multR_; }
    bool HasAdd() const { return hasAdd_; }
    bool HasMult() const { return hasMult_; }
    bool HasAlpha() const { return hasAlpha_; }

    void SetAddA(std::int32_t value);
    void SetAddB(std::int32_t value);
    void SetAddG(std::int32_t value);
    void SetAddR(std::int32_t value);
    void SetMultA(std::int32_t value);
    void SetMultB(std::int32_t value);
    void SetMultG(std::int32_t value);
    void SetMultR(std::int32_t value);
    void SetHasAdd(bool value) { hasAdd_ = value; }
    void SetHasMult(bool value) { hasMult_ = value; }
    void SetHasAlpha(bool value) { hasAlpha_ = value; }

    CXFormRecord Record() const;
    void SetRecord(const CXFormRecord& record);
    void Assign(const TSWFColorTransform& source) { SetRecord(source.Record()); }

private:
    std::int32_t addA_ = 0;
    std::int32_t addB_ = 0;
    std::int32_t addG_ = 0;
    std::int32_t addR_ = 0;
    bool hasAdd_ = false;
    bool hasAlpha_ = false;
    bool hasMult_ = false;
    std::int32_t multA_ = 256;
    std::int32_t multB_ = 256;
    std::int32_t multG_ = 256;
    std::int32_t multR_ = 256;
};

// A placement matrix: 16.16 fixed scale and skew (SkewX is the coefficient of y in x', SkewY that of x in
// y') and a translation in twips.
class TSWFMatrix {
public:
    bool HasScale = false;
    bool HasSkew = false;
    std::int32_t ScaleX = 0;
    std::int32_t ScaleY = 0;
    std::int32_t SkewX = 0;
    std::int32_t SkewY = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;

    static TSWFMatrix FromRecord(const MatrixRecord& record)
    {
        TSWFMatrix m;
        m.SetRecord(record);
        return m;
    }
    MatrixRecord Record() const;
    void SetRecord(const MatrixRecord& record);
    void Assign(const TSWFMatrix& source) { *this = source; }
    bool operator==(const TSWFMatrix&) const = default;

    float ScaleXF() const { return Fixed16ToSingle(ScaleX); }
    float ScaleYF() const { return Fixed16ToSingle(ScaleY); }
    float SkewXF() const { return Fixed16ToSingle(SkewX); }
    float SkewYF() const { return Fixed16ToSingle(SkewY); }

    void SetScale(float scaleX, float scaleY);
    void SetSkew(float skewX, float skewY);
    void SetTranslate(std::int32_t x, std::int32_t y);
    // Turns by angle degrees (counter-clockwise on screen for a positive angle); translation unchanged.
    void Rotate(double angle);
};
