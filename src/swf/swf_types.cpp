/*
 * Implements the helpers declared with the SWF value records: bit lengths and single-bit tests,
 * 8.8 and 16.16 fixed-point conversions, packing 0x00BBGGRR colours with an alpha byte,
 * normalizing a rectangle and reordering it into RECT order, and one coordinate of a cubic Bezier.
 * The functions are independent and keep no state.
 */
#include "swf/swf_types.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

int GetBitsCount(std::uint32_t value)
{
    return static_cast<int>(std::bit_width(value));
}

bool CheckBit(std::uint16_t value, int n)
{
    if (n < 1 || n > 16)
        return false;
    // n counts from 1, so n = 3 tests bit 2: 0x0004 gives true. An n outside 1..16 returns false
    // instead of shifting out of range.
    return ((value >> (n - 1)) & 1u) != 0;
}

float Fixed8ToSingle(std::uint16_t word)
{
    // The high byte is the whole part and the low byte is 1/256 steps, read unsigned: 0x0180 gives
    // 1 + 128/256 = 1.5.
    return static_cast<float>(word >> 8) + static_cast<float>(word & 0xFF) / 256.0f;
}

std::uint16_t SingleToFixed8(float value)
{
    const double x = value;
    const double whole = std::trunc(x);
    // nearbyint rounds half to even in the default rounding mode; a fraction that rounds to 256 simply
    // carries into the integer part through the addition.
    const double fraction = std::nearbyint((x - whole) * 256.0);
    // The whole part goes to the high byte and the rounded fraction to the low byte: 1.5 gives 256
    // + 128 = 0x0180. Only the low 16 bits of the sum are kept.
    const std::int64_t word = static_cast<std::int64_t>(whole) * 256 + static_cast<std::int64_t>(fraction);
    return static_cast<std::uint16_t>(word & 0xFFFF);
}

float Fixed16ToSingle(std::int32_t value)
{
    return static_cast<float>(value / 65536.0);
}

std::int32_t SingleToFixed16(float value)
{
    // Scales by 65536 and truncates toward zero, so 1.5 gives 98304. NaN gives 0, and values
    // beyond the int32 range are clamped to its limits before the cast.
    const double scaled = std::trunc(static_cast<double>(value) * 65536.0);
    if (std::isnan(scaled))
        return 0;
    const double lo = std::numeric_limits<std::int32_t>::min();
    const double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(scaled, lo, hi));
}

RGBRecord SWFRGB(std::uint32_t color)
{
    // The low byte is red: 0x00336699 gives R 0x99, G 0x66 and B 0x33.
    return RGBRecord{static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
                     static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}

TPackedColor SWFRGBA(std::uint32_t color, std::uint8_t alpha)
{
    // The top byte of the input is discarded and replaced by alpha.
    return (color & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
}

TPackedColor MakeRGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
}

TPackedColor MakeRGBA(TPackedColor color, std::uint8_t alpha)
{
    return (color & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
}

TSWFOrderRect SWFRectFromRect(const TRect& rect, bool toTwips)
{
    const TRect r = NormalizeRect(rect);
    const std::int32_t k = toTwips ? 20 : 1;
    // Normalizes first so XMin <= XMax. With toTwips, each coordinate is multiplied by 20. For
    // example, Left 10 and Right 0 become XMin 0 and XMax 200.
    return TSWFOrderRect{r.Left * k, r.Right * k, r.Top * k, r.Bottom * k};
}

TRect NormalizeRect(const TRect& rect)
{
    return TRect{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
                 std::max(rect.Top, rect.Bottom)};
}

double BezierPoint(double p0, double p1, double p2, double t, double p3)
{
    const double f = 3.0 * (p1 - p0);
    const double g = 3.0 * (p2 - p1) - f;
    // Power-basis form of the cubic. At t = 0 it yields p0, and at t = 1 the terms sum to p3. Note
    // that t comes before p3 in the parameter list.
    return p0 + f * t + g * t * t + (p3 - p0 - f - g) * t * t * t;
}
