/*
 * Implements the record setters, each of which restores its record's invariant as it stores a
 * value. Rectangle setters reorder their pair, colour setters keep A and HasAlpha consistent, and
 * colour-transform setters clamp the value and switch on its group. Record and SetRecord translate
 * the transform and the matrix to and from the plain record structs. The matrix helpers convert
 * between float and 16.16 fixed values, and Rotate composes a rotation with the current scale and
 * skew.
 */
#include "swf/records.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

// ---------------------------------------------------------------- TSWFRect

void TSWFRect::SetXMin(std::int32_t value)
{
    xMin_ = value;
    // The swap keeps XMin <= XMax. With xMax_ at 100, SetXMin(150) leaves xMin_ at 100 and xMax_
    // at 150, so the pair is reordered rather than 150 staying as XMin.
    if (xMin_ > xMax_)
        std::swap(xMin_, xMax_);
}

void TSWFRect::SetXMax(std::int32_t value)
{
    xMax_ = value;
    if (xMin_ > xMax_)
        std::swap(xMin_, xMax_);
}

void TSWFRect::SetYMin(std::int32_t value)
{
    yMin_ = value;
    if (yMin_ > yMax_)
        std::swap(yMin_, yMax_);
}

void TSWFRect::SetYMax(std::int32_t value)
{
    yMax_ = value;
    if (yMin_ > yMax_)
        std::swap(yMin_, yMax_);
}

void TSWFRect::SetRect(const TRect& rect)
{
    // Corners may come in either order: Left 10 with Right 0 gives XMin 0 and XMax 10.
    xMin_ = std::min(rect.Left, rect.Right);
    xMax_ = std::max(rect.Left, rect.Right);
    yMin_ = std::min(rect.Top, rect.Bottom);
    yMax_ = std::max(rect.Top, rect.Bottom);
}

void TSWFRect::SetSWFRect(const TSWFOrderRect& rect)
{
    SetRect(TRect{rect.XMin, rect.YMin, rect.XMax, rect.YMax});
}

// ---------------------------------------------------------------- colours

void TSWFRGB::SetColor(TPackedColor color)
{
    // Red is the low byte, green the next and blue the third. Each cast keeps only the low eight
    // bits, so 0x00332211 gives R 0x11, G 0x22 and B 0x33.
    r_ = static_cast<std::uint8_t>(color);
    g_ = static_cast<std::uint8_t>(color >> 8);
    b_ = static_cast<std::uint8_t>(color >> 16);
}

void TSWFRGB::Assign(const TSWFRGB& source)
{
    r_ = source.r_;
    g_ = source.g_;
    b_ = source.b_;
}

TSWFRGBA::TSWFRGBA(bool hasAlpha) : hasAlpha_(hasAlpha) {}

void TSWFRGBA::SetA(std::uint8_t value)
{
    // Any A other than 255 turns HasAlpha on, but setting 255 never turns it off.
    a_ = value;
    if (value != 255)
        hasAlpha_ = true;
}

void TSWFRGBA::SetHasAlpha(bool value)
{
    hasAlpha_ = value;
    // Clearing HasAlpha resets A to opaque, so the colour matches what a record without alpha can
    // hold.
    if (!value)
        a_ = 255;
}

void TSWFRGBA::SetColor(TPackedColor color)
{
    TSWFRGB::SetColor(color);
    a_ = 255;
}

void TSWFRGBA::SetRGBA(TPackedColor color)
{
    TSWFRGB::SetColor(color);
    // Alpha comes from the top byte and goes through SetA, so a non-opaque value turns HasAlpha
    // on.
    SetA(static_cast<std::uint8_t>(color >> 24));
}

void TSWFRGBA::Assign(const TSWFRGB& source)
{
    TSWFRGB::Assign(source);
    // The cast tells a full RGBA source from a plain RGB one. Copying from an RGBA source can turn
    // HasAlpha on through SetA but never turns it off.
    if (const auto* rgba = dynamic_cast<const TSWFRGBA*>(&source))
        SetA(rgba->a_);
    else
        a_ = 255;
}

// ---------------------------------------------------------------- TSWFColorTransform

namespace {
// Add terms lie in -255..255, so 300 becomes 255 and -400 becomes -255.
std::int32_t clampAdd(std::int32_t v) { return std::clamp(v, -255, 255); }
// Multiply terms lie in 0..256, where 256 is 1.0, so -5 becomes 0 and 400 becomes 256.
std::int32_t clampMult(std::int32_t v) { return std::clamp(v, 0, 256); }
} // namespace

// Each setter clamps its value and marks its group present. The alpha setters also turn HasAlpha
// on.
void TSWFColorTransform::SetAddA(std::int32_t value) { addA_ = clampAdd(value); hasAdd_ = true; hasAlpha_ = true; }
void TSWFColorTransform::SetAddB(std::int32_t value) { addB_ = clampAdd(value); hasAdd_ = true; }
void TSWFColorTransform::SetAddG(std::int32_t value) { addG_ = clampAdd(value); hasAdd_ = true; }
void TSWFColorTransform::SetAddR(std::int32_t value) { addR_ = clampAdd(value); hasAdd_ = true; }
void TSWFColorTransform::SetMultA(std::int32_t value) { multA_ = clampMult(value); hasMult_ = true; hasAlpha_ = true; }
void TSWFColorTransform::SetMultB(std::int32_t value) { multB_ = clampMult(value); hasMult_ = true; }
void TSWFColorTransform::SetMultG(std::int32_t value) { multG_ = clampMult(value); hasMult_ = true; }
void TSWFColorTransform::SetMultR(std::int32_t value) { multR_ = clampMult(value); hasMult_ = true; }

CXFormRecord TSWFColorTransform::Record() const
{
    CXFormRecord r;
    r.HasAdd = hasAdd_;
    r.HasMult = hasMult_;
    r.HasAlpha = hasAlpha_;
    // Terms of a group that is off keep the record's defaults, and alpha terms are copied only
    // when HasAlpha is set.
    if (hasAdd_) {
        r.AddR = static_cast<std::int16_t>(addR_);
        r.AddG = static_cast<std::int16_t>(addG_);
        r.AddB = static_cast<std::int16_t>(addB_);
        if (hasAlpha_)
            r.AddA = static_cast<std::int16_t>(addA_);
    }
    if (hasMult_) {
        r.MultR = static_cast<std::int16_t>(multR_);
        r.MultG = static_cast<std::int16_t>(multG_);
        r.MultB = static_cast<std::int16_t>(multB_);
        if (hasAlpha_)
            r.MultA = static_cast<std::int16_t>(multA_);
    }
    return r;
}

void TSWFColorTransform::SetRecord(const CXFormRecord& record)
{
    // HasAlpha is copied first. SetAddA and SetMultA are called only when the record has alpha,
    // because they would turn it on. Record terms pass through the clamping setters. When a group
    // is absent only its flag is cleared, and its stored terms stay as they were.
    hasAlpha_ = record.HasAlpha;
    if (record.HasAdd) {
        SetAddR(record.AddR);
        SetAddG(record.AddG);
        SetAddB(record.AddB);
        if (record.HasAlpha)
            SetAddA(record.AddA);
    } else {
        hasAdd_ = false;
    }
    if (record.HasMult) {
        SetMultR(record.MultR);
        SetMultG(record.MultG);
        SetMultB(record.MultB);
        if (record.HasAlpha)
            SetMultA(record.MultA);
    } else {
        hasMult_ = false;
    }
}

// ---------------------------------------------------------------- TSWFMatrix

MatrixRecord TSWFMatrix::Record() const
{
    // The initialization is positional, so this order must follow MatrixRecord's member order.
    return MatrixRecord{HasScale, HasSkew, ScaleX, ScaleY, SkewX, SkewY, X, Y};
}

void TSWFMatrix::SetRecord(const MatrixRecord& r)
{
    HasScale = r.HasScale;
    HasSkew = r.HasSkew;
    ScaleX = r.ScaleX;
    ScaleY = r.ScaleY;
    SkewX = r.SkewX;
    SkewY = r.SkewY;
    X = r.X;
    Y = r.Y;
}

void TSWFMatrix::SetScale(float scaleX, float scaleY)
{
    // The values are stored as 16.16 fixed, in which 1.5 corresponds to 98304.
    ScaleX = SingleToFixed16(scaleX);
    ScaleY = SingleToFixed16(scaleY);
    HasScale = true;
}

void TSWFMatrix::SetSkew(float skewX, float skewY)
{
    SkewX = SingleToFixed16(skewX);
    SkewY = SingleToFixed16(skewY);
    HasSkew = true;
}

void TSWFMatrix::SetTranslate(std::int32_t x, std::int32_t y)
{
    X = x;
    Y = y;
}

void TSWFMatrix::Rotate(double angle)
{
    // The angle is converted from degrees to radians. A missing scale counts as 1 and a missing
    // skew as 0, and the matrix is premultiplied by the rotation [c s; -s c]. Starting from no
    // scale and no skew, 90 degrees gives ScaleX and ScaleY of about 0, SkewX 1 and SkewY -1.
    const double theta = angle * std::numbers::pi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double sx = HasScale ? ScaleXF() : 1.0;
    const double sy = HasScale ? ScaleYF() : 1.0;
    const double kx = HasSkew ? SkewXF() : 0.0;
    const double ky = HasSkew ? SkewYF() : 0.0;
    // SetScale and SetSkew each set their flag, so after Rotate the matrix carries both scale and
    // skew, even for an angle of 0.
    SetScale(static_cast<float>(c * sx + s * ky), static_cast<float>(c * sy - s * kx));
    SetSkew(static_cast<float>(s * sy + c * kx), static_cast<float>(-s * sx + c * ky));
}
