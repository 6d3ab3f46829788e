/*
 * Opens a system font through fontconfig and FreeType and converts its glyphs into TGlyphOutline
 * contours. The TFontFace constructor matches a pattern built from family, weight and slant, opens
 * the matched file with FreeType and sets the pixel size to kEmSquare, so later glyph loads come
 * in 26.6 units at that em. TImpl owns the library and face handles. Outline loads a glyph
 * unhinted and hands its FT_Outline to convertOutline, which walks each contour from an on-curve
 * point and feeds points to TContourBuilder; the builder groups them into line runs and quadratic
 * splines and splits each cubic into four quadratics. Metrics and Kerning scale font units with
 * unitScale, while Advance reads FreeType's linear advance.
 */
#include "movie/font_outline.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Owns a fontconfig pattern.
struct TPatternDeleter {
    // Lets unique_ptr destroy patterns on every exit, including the exceptions the constructor
    // throws.
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

// Returns a copy because the string FcPatternGetString hands back belongs to the pattern; a
// missing key gives an empty string.
std::string patternString(FcPattern* pattern, const char* key)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, key, 0, &value) != FcResultMatch || !value)
        return std::string();
    return reinterpret_cast<const char*>(value);
}

TOutlinePoint midpoint(TOutlinePoint a, TOutlinePoint b)
{
    // Integer division truncates toward zero, so (1,3) and (2,4) give (1,3).
    return TOutlinePoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

struct TPointD {
    double x, y;
};

TPointD lerp(TPointD a, TPointD b, double t)
{
    return TPointD{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

TOutlinePoint roundPoint(TPointD p)
{
    // std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return TOutlinePoint{static_cast<std::int32_t>(std::lround(p.x)), static_cast<std::int32_t>(std::lround(p.y))};
}

// Builds the contours of one FreeType outline in the line / quadratic-spline form.
class TContourBuilder {
public:
    explicit TContourBuilder(TOutlineContour& contour) : contour_(contour), pen_(contour.start) {}

    void OnPoint(TOutlinePoint point)
    {
        if (cubics_.size() == 2) {
            cubicTo(cubics_[0], cubics_[1], point);
        } else if (!conics_.empty()) {
            TOutlineSegment spline{TOutlineSegment::skQSpline, conics_};
            spline.points.push_back(point);
            contour_.segments.push_back(std::move(spline));
        } else {
            // Consecutive on-curve points share one skLine segment, so A, B, C after a spline give
            // a single segment with three points.
            if (contour_.segments.empty() || contour_.segments.back().kind != TOutlineSegment::skLine)
                contour_.segments.push_back(TOutlineSegment{TOutlineSegment::skLine, {}});
            contour_.segments.back().points.push_back(point);
        }
        // Both queues are emptied after every on-curve point, so controls never carry over into
        // the next segment.
        conics_.clear();
        cubics_.clear();
        pen_ = point;
    }
    void ConicPoint(TOutlinePoint point) { conics_.push_back(point); }
    void CubicPoint(TOutlinePoint point) { cubics_.push_back(point); }

private:
    // TrueType has no cubics; a cubic of a CFF face becomes four quadratics, close enough at this em size.
    void cubicTo(TOutlinePoint c1, TOutlinePoint c2, TOutlinePoint end)
    {
        const TPointD p0{double(pen_.x), double(pen_.y)}, p1{double(c1.x), double(c1.y)},
            p2{double(c2.x), double(c2.y)}, p3{double(end.x), double(end.y)};
        constexpr int kPieces = 4;
        // Evaluates the cubic by repeated linear interpolation.
        auto at = [&](double t) {
            const TPointD a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
            return lerp(lerp(a, b, t), lerp(b, c, t), t);
        };
        // The derivative of the cubic with respect to t.
        auto derivative = [&](double t) {
            const double u = 1 - t;
            return TPointD{3 * (u * u * (p1.x - p0.x) + 2 * u * t * (p2.x - p1.x) + t * t * (p3.x - p2.x)),
                           3 * (u * u * (p1.y - p0.y) + 2 * u * t * (p2.y - p1.y) + t * t * (p3.y - p2.y))};
        };
        for (int i = 0; i < kPieces; ++i) {
            // For i = 1: t0 = 0.25, t1 = 0.5 and h = 0.25.
            const double t0 = double(i) / kPieces, t1 = double(i + 1) / kPieces, h = t1 - t0;
            // A quadratic spanning h has end tangents of 2(control - a)/h and 2(b - control)/h,
            // which gives the two estimates a + da·h/2 and b - db·h/2 averaged below.
            const TPointD a = at(t0), b = at(t1), da = derivative(t0), db = derivative(t1);
            // The control point where the end tangents meet, taken as their average estimate.
            const TPointD control{((a.x + da.x * h / 2) + (b.x - db.x * h / 2)) / 2,
                                  ((a.y + da.y * h / 2) + (b.y - db.y * h / 2)) / 2};
            // The last piece ends exactly on the given end point, so rounding leaves no gap before
            // the next segment; the inner anchors are rounded.
            const TOutlinePoint anchor = i + 1 == kPieces ? end : roundPoint(b);
            contour_.segments.push_back(TOutlineSegment{TOutlineSegment::skQSpline, {roundPoint(control), anchor}});
        }
    }

    // A reference into the contour being filled, so the builder must not outlive that contour.
    TOutlineContour& contour_;
    TOutlinePoint pen_;
    std::vector<TOutlinePoint> conics_;
    std::vector<TOutlinePoint> cubics_;
};

// outline.contours holds the last point index of each contour; first carries the start index of
// the next one.
TGlyphOutline convertOutline(const FT_Outline& outline)
{
    TGlyphOutline contours;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        const int n = last - first + 1;
        // A last index below first gives n <= 0; such a contour is skipped.
        if (n <= 0) {
            first = last + 1;
            continue;
        }
        auto point = [&](int i) {
            // i % n wraps indexes past n - 1 back to the contour's start.
            const FT_Vector& v = outline.points[first + i % n];
            return TOutlinePoint{static_cast<std::int32_t>(v.x), static_cast<std::int32_t>(v.y)};
        };
        // FT_CURVE_TAG keeps only the curve bits of the tag byte.
        auto tag = [&](int i) { return FT_CURVE_TAG(outline.tags[first + i % n]); };

        std::optional<int> startIndex;
        for (int i = 0; i < n && !startIndex; ++i) {
            if (tag(i) == FT_CURVE_TAG_ON)
                startIndex = i;
        }
        TOutlineContour contour;
        // A contour of off-curve points only starts on the curve between its last and first point.
        contour.start = startIndex ? point(*startIndex) : midpoint(point(n - 1), point(0));
        TContourBuilder builder(contour);
        // The walk starts just after the start point and visits n points; for n = 4 and a start of
        // 1, i runs 2, 3, 4 and 5, that is points 2, 3, 0 and 1.
        const int from = startIndex ? *startIndex + 1 : 0;
        for (int k = 0; k < n; ++k) {
            // With an on-curve start the walk ends on the start point itself, closing the contour.
            const int i = from + k;
            switch (tag(i)) {
            case FT_CURVE_TAG_ON: builder.OnPoint(point(i)); break;
            case FT_CURVE_TAG_CUBIC: builder.CubicPoint(point(i)); break;
            // Any tag that is neither on-curve nor cubic is taken as a conic control.
            default: builder.ConicPoint(point(i)); break;
            }
        }
        if (!startIndex)
            builder.OnPoint(contour.start);
        contours.push_back(std::move(contour));
        first = last + 1;
    }
    return contours;
}

} // namespace

// Both handles start null so the destructor frees only what was created; the face goes before the
// library it belongs to.
struct TFontFace::TImpl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~TImpl()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // Loads the character's glyph unhinted at the em size; false when FreeType fails on it.
    bool load(char32_t code) const
    {
        // For a character the face lacks, the index is 0, which loads the missing glyph.
        const FT_UInt index = FT_Get_Char_Index(face, code);
        return FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
    }
    // Font units to em units: a units_per_EM of 2048 gives 0.5, and 0 falls back to kEmSquare,
    // giving 1.
    double unitScale() const { return double(kEmSquare) / (face->units_per_EM ? face->units_per_EM : kEmSquare); }
};

TFontFace::TFontFace(const std::string& family, bool bold, bool italic) : impl_(std::make_unique<TImpl>())
{
    TPattern pattern(FcPatternCreate());
    if (!pattern)
        throw EFontError("fontconfig cannot make a pattern for the font \"" + family + "\"");
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Configuration and default substitutions fill in the pattern before matching, which is how an
    // unknown family still gets a substitute.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    TPattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match)
        throw EFontError("no installed font can stand in for \"" + family + "\"");
    fileName_ = patternString(match.get(), FC_FILE);
    matchedFamily_ = patternString(match.get(), FC_FAMILY);
    int faceIndex = 0;
    // A match without FC_INDEX leaves faceIndex at 0, the first face in the file.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &faceIndex);

    // From here on, a throw still releases the library and any opened face, because impl_ is
    // already constructed and its destructor runs.
    if (FT_Init_FreeType(&impl_->library) != 0)
        throw EFontError("FreeType does not start");
    if (fileName_.empty() || FT_New_Face(impl_->library, fileName_.c_str(), faceIndex, &impl_->face) != 0)
        throw EFontError("cannot open the font file \"" + fileName_ + "\" for \"" + family + "\"");
    if (!FT_IS_SCALABLE(impl_->face))
        throw EFontError("the font file \"" + fileName_ + "\" has no outlines");
    // A pixel size of 1024 makes loaded outline coordinates 26.6 values at the 1024-unit em.
    if (FT_Set_Pixel_Sizes(impl_->face, 0, kEmSquare) != 0)
        throw EFontError("cannot size the font \"" + fileName_ + "\"");
}

TFontFace::~TFontFace() = default;

bool TFontFace::FamilyInstalled(const std::string& family)
{
    TPattern pattern(FcPatternCreate());
    if (!pattern)
        return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Lists only the faces whose family matches the pattern; the object set asks for the family
    // alone, and both sets are destroyed before returning.
    FcFontSet* fonts = FcFontList(nullptr, pattern.get(), objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    return found;
}

TFontMetrics TFontFace::Metrics() const
{
    const FT_Face face = impl_->face;
    const double scale = impl_->unitScale();
    double ascent = face->ascender;
    // FreeType gives the descender as a negative value, so it is negated to a positive descent.
    double descent = -face->descender;
    // Windows metrics, when the face has them, are what the ascent and descent of a font are taken from.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    TFontMetrics metrics;
    metrics.ascent = static_cast<std::int32_t>(std::lround(ascent * scale));
    metrics.descent = static_cast<std::int32_t>(std::lround(descent * scale));
    // Leading is what ascent plus descent exceeds the em by, floored at 0: 900 + 300 gives 176.
    metrics.leading = std::max(0, metrics.ascent + metrics.descent - kEmSquare);
    return metrics;
}

std::int32_t TFontFace::Advance(char32_t code) const
{
    if (!impl_->load(code))
        return 0;
    // linearHoriAdvance is 16.16 fixed point at the 1024 em, so 39354368 / 65536 = 600.5 rounds to
    // 601; a failed load gives 0.
    return static_cast<std::int32_t>(std::lround(impl_->face->glyph->linearHoriAdvance / 65536.0));
}

TGlyphOutline TFontFace::Outline(char32_t code) const
{
    // Formats other than outlines, such as bitmaps, give no contours.
    if (!impl_->load(code) || impl_->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return {};
    return convertOutline(impl_->face->glyph->outline);
}

std::int32_t TFontFace::Kerning(char32_t left, char32_t right) const
{
    const FT_Face face = impl_->face;
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED,
                       &delta) != 0)
        return 0;
    // Unscaled kerning is in font units, so -100 in a 2048-unit face becomes -50.
    return static_cast<std::int32_t>(std::lround(delta.x * impl_->unitScale()));
}
