/*
 * Keeps a font's characters in one code-sorted list of TFlashChar, adding each code once. On the
 * first write it loads the glyph outlines of the used characters through a lazily made TFontFace,
 * and it fills a DefineFont2 tag with those glyphs, their codes and, when layout is on, the
 * advances, metrics and kerning. Setting a new name drops the face, so the next face() call builds
 * one for the new name. Adding a code above 255 makes the font wide and raises the movie to
 * version 6.
 */
#include "movie/flash_font.h"

#include "movie/flash_movie.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Byte codes are taken as Latin-1: the program's byte strings are UTF-8, so a single byte above 127 is no
// character of its own and its value is the nearest meaning it has.
std::uint16_t fromCodePage(std::uint16_t code)
{
    // Returns the code unchanged, so for byte codes the UCS2 value and the lookup key both equal
    // the code.
    return code;
}

// A 26.6 outline coordinate in whole font units.
std::int32_t fontUnits(std::int32_t fixed)
{
    // Rounds to the nearest unit: 96 / 64 = 1.5 becomes 2.
    return static_cast<std::int32_t>(std::lround(fixed / 64.0));
}

std::int32_t roundedMid(std::int32_t a, std::int32_t b)
{
    // The sum is taken in double so it cannot overflow. For example, 3 and 6 give 4.5, which
    // rounds away from zero to 5.
    return static_cast<std::int32_t>(std::lround((static_cast<double>(a) + b) / 2.0));
}

template <class T>
T clampTo(std::int64_t value)
{
    // Saturates instead of wrapping: an advance of 40000 gives 32767 as int16, and a negative
    // value gives 0 as uint16.
    return static_cast<T>(std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The code points of UTF-8 text in the 16-bit range; malformed bytes are skipped.
std::u16string utf16Units(std::string_view text)
{
    std::u16string units;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            ++i;
            continue;
        }
        // A lead byte whose sequence runs past the end is skipped alone, and decoding resumes at
        // the next byte.
        if (i + length > text.size()) {
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Appends six payload bits per continuation byte. For example, lead 0xC3 leaves 3, and
            // continuation 0xA9 gives (3 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            ++i;
            continue;
        }
        // Code points above 0xFFFF and surrogate values are dropped, but their bytes are still
        // consumed.
        if (code <= 0xFFFF && !(code >= 0xD800 && code <= 0xDFFF))
            units.push_back(static_cast<char16_t>(code));
        i += static_cast<std::size_t>(length);
    }
    return units;
}

} // namespace

TFlashFont::TFlashFont(TFlashMovie& owner) : TFlashIDObject(owner) {}

TFlashFont::~TFlashFont() = default;

void TFlashFont::SetFontByName(const std::string& name, bool bold, bool italic)
{
    name_ = name;
    bold_ = bold;
    italic_ = italic;
    // The description is rebuilt from defaults, so only the name, weight, italic flag and quality
    // carry over. The face is then dropped so that face() rebuilds it for the new name.
    description_ = TFontDescription{};
    description_.FaceName = name;
    description_.Weight = bold ? 700 : 400;
    description_.Italic = italic;
    description_.Quality = smallText_ ? 3 : 4;
    face_.reset();
}

void TFlashFont::SetSmallText(bool value)
{
    smallText_ = value;
    description_.Quality = value ? 3 : 4;
}

void TFlashFont::SetSize(std::uint16_t size)
{
    // The font size is stored already multiplied by the movie's twips factor.
    size_ = static_cast<std::uint32_t>(size) * Owner().TwipsFactor();
}

void TFlashFont::AddCharsW(std::u16string_view chars)
{
    if (chars.empty())
        return;
    // The font is flagged wide before any character is added, so each added character gets Wide
    // set and keeps its UTF-16 value as its code.
    wide_ = true;
    for (const char16_t unit : chars)
        AddChar(static_cast<std::uint16_t>(unit));
}

void TFlashFont::AddCharsUTF8(std::string_view chars)
{
    if (chars.empty())
        return;
    AddCharsW(utf16Units(chars));
}

void TFlashFont::AddChars(std::string_view chars)
{
    for (const char byte : chars)
        AddChar(static_cast<unsigned char>(byte));
}

void TFlashFont::AddChar(std::uint16_t code)
{
    if (code > 255)
        wide_ = true;
    // A character added before the font turned wide keeps its Wide flag false.
    const std::uint16_t ucs2 = wide_ ? code : fromCodePage(code);
    auto make = [&] { return std::make_unique<TFlashChar>(code, ucs2, wide_); };
    if (chars_.empty()) {
        chars_.push_back(make());
    } else {
        const std::uint16_t wanted = wide_ ? code : fromCodePage(code);
        auto it = chars_.begin();
        for (; it != chars_.end(); ++it) {
            // The list is walked in sorted order. A matching key marks the existing character used
            // again instead of adding a duplicate, and a larger key means the new character is
            // inserted in front of it, which keeps the list sorted.
            const std::uint16_t key = code >= 128 ? (*it)->UCS2 : (*it)->Code;
            if (key == wanted) {
                (*it)->Used = true;
                break;
            }
            if (key > wanted) {
                chars_.insert(it, make());
                break;
            }
        }
        if (it == chars_.end())
            chars_.push_back(make());
    }
    // Wide codes and UTF-8 names need a version 6 player.
    if (wide_ && Owner().Version() < 6)
        Owner().SetVersion(6);
}

void TFlashFont::SetHasLayout(bool value)
{
    // Only the off-to-on change reads the metrics; setting true again does nothing.
    const bool switchedOn = value && !hasLayout_;
    hasLayout_ = value;
    if (switchedOn)
        readMetrics();
}

TFontFace& TFlashFont::face()
{
    // The face is built on first use and kept until SetFontByName drops it.
    if (!face_) {
        const std::string& faceName = description_.FaceName.empty() ? name_ : description_.FaceName;
        face_ = std::make_unique<TFontFace>(faceName, description_.Weight >= 700, description_.Italic);
    }
    return *face_;
}

void TFlashFont::readMetrics()
{
    const TFontMetrics metrics = face().Metrics();
    ascent_ = metrics.ascent;
    descent_ = metrics.descent;
    leading_ = metrics.leading;
}

void TFlashFont::loadOutlines()
{
    for (const auto& ch : chars_) {
        if (ch->Used && !ch->OutlineLoaded)
            loadOutline(*ch);
    }
}

void TFlashFont::loadOutline(TFlashChar& ch)
{
    TFontFace& source = face();
    ch.Advance = source.Advance(ch.UCS2);
    // Reloading starts from an empty record list. The edge builder's pen is not reset here, but
    // the contour's MoveTo sets it.
    ch.Records.clear();
    TFlashEdges& edges = ch.Edges;
    edges.SetUnitFactor(1);
    // The font's y axis points up and the movie's down: every y is mirrored as it goes in.
    for (const TOutlineContour& contour : source.Outline(ch.UCS2)) {
        const std::int32_t startX = fontUnits(contour.start.x);
        const std::int32_t startY = -fontUnits(contour.start.y);
        edges.MoveTo(startX, startY);
        for (const TOutlineSegment& segment : contour.segments) {
            const auto& points = segment.points;
            // A line segment, or a curve with fewer than two points, becomes straight lines to
            // each of its points.
            if (segment.kind == TOutlineSegment::skLine || points.size() < 2) {
                for (const TOutlinePoint& p : points)
                    edges.LineTo(fontUnits(p.x), -fontUnits(p.y));
                continue;
            }
            // Consecutive control points imply an on-curve anchor midway between them. For points
            // c1, c2, a, the curves are (c1 → mid(c1,c2)) and then (c2 → a), and only the last
            // curve ends on the given anchor.
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const std::int32_t cx = fontUnits(points[i].x), cy = fontUnits(points[i].y);
                const std::int32_t nx = fontUnits(points[i + 1].x), ny = fontUnits(points[i + 1].y);
                const bool last = i + 2 == points.size();
                const std::int32_t ax = last ? nx : roundedMid(cx, nx);
                const std::int32_t ay = last ? ny : roundedMid(cy, ny);
                edges.CurveTo(cx, -cy, ax, -ay);
            }
        }
        // An open contour is closed with a straight line back to its start.
        if (edges.PenX() != startX || edges.PenY() != startY)
            edges.LineTo(startX, startY);
    }
    // A glyph with no contours, such as a space, gets no end record and stays empty.
    if (!ch.Records.empty())
        edges.EndEdges();
    ch.OutlineLoaded = true;
}

bool TFlashFont::wideCodes() const
{
    // Device fonts write wide codes only when Unicode is selected or the font is wide. Other fonts
    // also write wide codes when any single character is flagged wide.
    if (encoding_ == encUnicode || wide_)
        return true;
    if (deviceFont_)
        return false;
    return std::any_of(chars_.begin(), chars_.end(), [](const auto& ch) { return ch->Wide; });
}

void TFlashFont::GetTextExtent(std::u16string_view text, std::int32_t& width, std::int32_t& height)
{
    TFontFace& source = face();
    std::int64_t units = 0;
    for (const char16_t unit : text)
        units += source.Advance(unit);
    const TFontMetrics metrics = source.Metrics();
    // Advances and metrics are in em units, so they are scaled by size over the em square. An
    // advance total of half the em gives a width of half the size.
    const double scale = static_cast<double>(size_) / TFontFace::kEmSquare;
    width = static_cast<std::int32_t>(std::lround(static_cast<double>(units) * scale));
    height = static_cast<std::int32_t>(std::lround((metrics.ascent + metrics.descent) * scale));
}

std::unique_ptr<TSWFDefineFont2> TFlashFont::MakeTag()
{
    auto tag = std::make_unique<TSWFDefineFont2>();
    tag->FontID = CharacterId();
    tag->HasLayout = hasLayout_ || (force_ & kForceLayout);
    tag->ShiftJIS = encoding_ == encShiftJIS;
    tag->SmallText = smallText_;
    tag->ANSI = encoding_ == encANSI;
    tag->WideOffsets = false;
    tag->WideCodes = wideCodes();
    tag->Italic = italic_;
    tag->Bold = bold_;
    tag->LanguageCode = languageCode_;
    tag->FontName = name_;
    tag->SWFVersion = Owner().WritingVersion();

    if (tag->HasLayout) {
        // Metrics that are all zero are taken as never read and are read now.
        if (ascent_ == 0 && descent_ == 0 && leading_ == 0)
            readMetrics();
        tag->FontAscent = clampTo<std::uint16_t>(ascent_);
        tag->FontDescent = clampTo<std::uint16_t>(descent_);
        tag->FontLeading = clampTo<std::int16_t>(leading_);
    }
    // A device font without kForceOutlines gets only the header fields and no glyph tables.
    if (!writesGlyphs())
        return tag;

    loadOutlines();
    std::vector<const TFlashChar*> used;
    for (const auto& ch : chars_) {
        if (ch->Used)
            used.push_back(ch.get());
    }
    // Byte codes are written in ascending Code order. Wide codes keep the list order, whose keys
    // are mixed when the font turned wide after byte characters were added.
    if (!tag->WideCodes)
        std::stable_sort(used.begin(), used.end(), [](const auto* a, const auto* b) { return a->Code < b->Code; });
    for (const TFlashChar* ch : used) {
        tag->GlyphShapeTable.push_back(ch->Records);
        tag->CodeTable.push_back(tag->WideCodes ? ch->UCS2 : ch->Code);
        if (tag->HasLayout) {
            tag->AdvanceTable.push_back(clampTo<std::int16_t>(ch->Advance));
            // Each bounds entry is an empty rectangle.
            tag->BoundsTable.push_back(TSWFOrderRect{});
        }
    }
    if (tag->HasLayout && kerning_) {
        TFontFace& source = face();
        // Every ordered pair of used characters is looked up, same-character pairs included, and
        // only non-zero adjustments get a record.
        for (const TFlashChar* left : used) {
            for (const TFlashChar* right : used) {
                const std::int32_t adjustment = source.Kerning(left->UCS2, right->UCS2);
                if (adjustment == 0)
                    continue;
                const bool wide = tag->WideCodes;
                tag->KerningTable.push_back(TSWFKerningRecord{wide ? left->UCS2 : left->Code,
                                                              wide ? right->UCS2 : right->Code,
                                                              clampTo<std::int16_t>(adjustment)});
            }
        }
    }
    return tag;
}

std::size_t TFlashFont::SizeHint() const
{
    // A size estimate of a fixed overhead plus the name and 256 bytes per character, used or not.
    return 96 + name_.size() + chars_.size() * 256;
}

void TFlashFont::WriteToStream(TBitsEngine& be)
{
    MakeTag()->WriteToStream(be);
}

TFlashFont* TFlashMovie::AddFontByName(const std::string& name, bool bold, bool italic, std::uint16_t size,
                                       bool deviceFont)
{
    // The font is registered in the movie's font list before it is named, so the name, device flag
    // and size are set on the registered object.
    TFlashFont* font = AddCharacter(std::make_unique<TFlashFont>(*this), &Fonts());
    font->SetFontByName(name, bold, italic);
    font->SetDeviceFont(deviceFont);
    font->SetSize(size);
    return font;
}
