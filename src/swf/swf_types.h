// Plain value records of the SWF library (rectangles, matrix, colour transform, colours) and the helper
// functions for bit counts, fixed-point numbers and colour packing.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

// A rectangle in the usual corner order.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// A rectangle in the order the RECT record stores it.
struct TSWFOrderRect {
    std::int32_t XMin = 0;
    std::int32_t XMax = 0;
    std::int32_t YMin = 0;
    std::int32_t YMax = 0;
    bool operator==(const TSWFOrderRect&) const = default;
};

// x' = ScaleX*x + SkewX*y + X, y' = SkewY*x + ScaleY*y + Y; scale and skew are 16.16 fixed. In the file,
// RotateSkew0 is SkewY and RotateSkew1 is SkewX.
struct MatrixRecord {
    bool HasScale = false;
    bool HasSkew = false;
    std::int32_t ScaleX = 0;
    std::int32_t ScaleY = 0;
    std::int32_t SkewX = 0;
    std::int32_t SkewY = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const MatrixRecord&) const = default;
};

// Add terms and 8.8 multiply terms (256 = 1.0).
struct CXFormRecord {
    std::int16_t AddR = 0, AddG = 0, AddB = 0, AddA = 0;
    std::int16_t MultR = 0, MultG = 0, MultB = 0, MultA = 0;
    bool HasAdd = false;
    bool HasMult = false;
    bool HasAlpha = false;
    bool operator==(const CXFormRecord&) const = default;
};

struct RGBRecord {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    bool operator==(const RGBRecord&) const = default;
};

// Packed colours are 32-bit values with R in bits 0-7, G in 8-15, B in 16-23 and alpha in 24-31.
using TPackedColor = std::uint32_t;

// Unsigned bit length: 0 for 0, 32 when the top bit is set.
int GetBitsCount(std::uint32_t value);
// 0 for 0, else the bit length of |value| plus add (signed fields use add = 1). Inline, with MaxAbs:
// every edge record written asks for its field width.
inline int GetBitsCount(std::int64_t value, int add)
{
    if (value == 0)
        return 0;
    const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1
                                              : static_cast<std::uint64_t>(value);
    return static_cast<int>(std::bit_width(magnitude)) + add;
}
inline std::uint32_t MaxAbs(std::int32_t a, std::int32_t b)
{
    const auto magnitude = [](std::int32_t v) {
        return v < 0 ? static_cast<std::uint32_t>(-(static_cast<std::int64_t>(v))) : static_cast<std::uint32_t>(v);
    };
    return std::max(magnitude(a), magnitude(b));
}
inline std::uint32_t MaxAbs(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    return std::max(MaxAbs(a, b), MaxAbs(c, d));
}
// Bit n-1 of a 16-bit value (n counted from 1).
bool CheckBit(std::uint16_t value, int n);

float Fixed8ToSingle(std::uint16_t word);
std::uint16_t SingleToFixed8(float value);
float Fixed16ToSingle(std::int32_t value);
std::int32_t SingleToFixed16(float value);

// Colours given as 0x00BBGGRR. There are no system colours on this platform, so a value is used as it is
// apart from its top byte.
RGBRecord SWFRGB(std::uint32_t color);
TPackedColor SWFRGBA(std::uint32_t color, std::uint8_t alpha);
TPackedColor MakeRGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
TPackedColor MakeRGBA(TPackedColor color, std::uint8_t alpha);

TSWFOrderRect SWFRectFromRect(const TRect& rect, bool toTwips);
TRect NormalizeRect(const TRect& rect);

// One coordinate of a cubic Bezier curve at parameter t.
double BezierPoint(double p0, double p1, double p2, double t, double p3);
