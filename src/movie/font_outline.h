// The system font engine of the font objects: a face found through fontconfig and read with FreeType at a
// 1024-unit em, giving metrics, advances and glyph outlines as contours of lines and quadratic splines.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A face that cannot be found or opened at all (not even a substitute).
class EFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A point of an outline in 26.6 fixed point, y pointing up.
struct TOutlinePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const TOutlinePoint&) const = default;
};

// A run of lines (each point is the end of one line), or a quadratic spline: every point but the last is
// an off-curve control, consecutive controls having their midpoint on the curve; the last point ends it.
struct TOutlineSegment {
    enum TKind : std::uint8_t { skLine, skQSpline };
    TKind kind = skLine;
    std::vector<TOutlinePoint> points;
};

// A closed contour: its start point and the segments that follow it (the last ends at the start).
struct TOutlineContour {
    TOutlinePoint start;
    std::vector<TOutlineSegment> segments;
};

using TGlyphOutline = std::vector<TOutlineContour>;

// Ascent, descent and internal leading in font units of the 1024-unit em.
struct TFontMetrics {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t leading = 0;
};

class TFontFace {
public:
    static constexpr int kEmSquare = 1024;

    // The face fontconfig matches best for the family and style; an unknown family gets the substitute
    // fontconfig chooses. Throws EFontError when no scalable face can be opened.
    TFontFace(const std::string& family, bool bold, bool italic);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    // True when some installed face has the family name (compared without case).
    static bool FamilyInstalled(const std::string& family);

    const std::string& FileName() const { return fileName_; }
    const std::string& MatchedFamily() const { return matchedFamily_; }

    TFontMetrics Metrics() const;
    // The advance of the character's glyph (the missing glyph for a character the face lacks).
    std::int32_t Advance(char32_t code) const;
    // The glyph's contours; empty for a glyph without outline (a space).
    TGlyphOutline Outline(char32_t code) const;
    // The kerning adjustment between two characters, 0 when the face has no kerning table.
    std::int32_t Kerning(char32_t left, char32_t right) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    std::string fileName_;
    std::string matchedFamily_;
};
