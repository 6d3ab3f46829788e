// Font tags: glyph outlines (DefineFont, DefineFont2, DefineFont3), font information for device and
// embedded fonts (DefineFontInfo, DefineFontInfo2, DefineFontName) and the alignment zones of a font.
#pragma once

#include "swf/records.h"
#include "swf/shape_records.h"
#include "swf/swf_object.h"
#include "swf/tag_context.h"

#include <cstdint>
#include <string>
#include <vector>

// One glyph outline: shape records without styles (fill style 1 is the glyph's fill).
using TSWFGlyphShape = TSWFShapeRecordList;

// A font of glyph outlines only. Written with 16-bit offsets. Each glyph is written as a SHAPE with one
// fill bit and no line bits; every record is written, end records included, and a glyph that does not end
// with an end record gets one. A first style-change record that selects no fill (or fill 0 as FillStyle1)
// is made to select FillStyle1 = 1. A glyph is read from its offset up to its end record, wherever that
// lies in the body, so glyphs whose offsets share data each get a copy.
class TSWFDefineFont : public TSWFTagOf<TSWFDefineFont> {
public:
    std::uint16_t FontID = 0;
    std::vector<TSWFGlyphShape> GlyphShapeTable;
    // The index widths each glyph's SHAPE was read with. A glyph without an entry is written with one
    // fill bit and no line bits, as fonts are; a read font keeps the widths of its file.
    std::vector<TSWFShapeBits> GlyphShapeBits;

    TSWFDefineFont() : TSWFTagOf(tagDefineFont) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFDefineFont(std::uint16_t tagId) : TSWFTagOf(tagId) {}
};

struct TSWFKerningRecord {
    std::uint16_t FontKerningCode1 = 0;
    std::uint16_t FontKerningCode2 = 0;
    std::int16_t FontKerningAdjustment = 0;
    bool operator==(const TSWFKerningRecord&) const = default;
};

// An embedded font with codes, name and optional layout. Some flags are decided when writing:
// WideOffsets is set exactly when there are more than 128 glyphs (or when the glyph data outgrows 16-bit
// offsets), HasLayout is written only for a font with glyphs (the layout data itself follows HasLayout),
// and a font without glyphs and without an encoding flag is marked ANSI.
class TSWFDefineFont2 : public TSWFTagOf<TSWFDefineFont2, TSWFDefineFont>, public TSWFContextReader {
public:
    std::vector<std::uint16_t> CodeTable;
    std::vector<std::int16_t> AdvanceTable;
    // Glyph bounds as stored: the corners are not reordered, because fonts mark an empty glyph with an
    // inverted rectangle.
    std::vector<TSWFOrderRect> BoundsTable;
    // The field width each bounds rectangle was read with: a rectangle is written at least that wide, so
    // a font from a file keeps its bytes (authoring tools write empty bounds with 1-bit fields).
    std::vector<std::uint8_t> BoundsBits;
    std::vector<TSWFKerningRecord> KerningTable;
    std::uint16_t FontAscent = 0;
    std::uint16_t FontDescent = 0;
    std::int16_t FontLeading = 0;
    bool HasLayout = false;
    bool ShiftJIS = false;
    bool SmallText = false;
    bool ANSI = false;
    bool WideOffsets = false;
    bool WideCodes = false;
    bool Italic = false;
    bool Bold = false;
    std::uint8_t LanguageCode = 0;
    std::string FontName;  // UTF-8; at most 255 bytes are written
    // The version of the movie the font is written to or read from (the name is UTF-8 from version 6).
    std::uint8_t SWFVersion = 5;
    // A font without glyphs read from a file whose body ends after the glyph count: written back the same
    // way, without the code-table offset, as long as it has no glyphs and no layout.
    bool OmitEmptyOffsetTable = false;

    TSWFDefineFont2() : TSWFTagOf(tagDefineFont2) {}

    int MinVersion() const override { return 3; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
    void SetReadContext(const TSWFReadContext& context) override { SWFVersion = context.Version; }

protected:
    explicit TSWFDefineFont2(std::uint16_t tagId) : TSWFTagOf(tagId) {}
};

// The same layout as DefineFont2 (glyphs in a 20 times finer em square).
class TSWFDefineFont3 : public TSWFTagOf<TSWFDefineFont3, TSWFDefineFont2> {
public:
    TSWFDefineFont3() : TSWFTagOf(tagDefineFont3) {}
    int MinVersion() const override { return 8; }
};

// Name, style and code table of a DefineFont font (or of a device font).
class TSWFDefineFontInfo : public TSWFTagOf<TSWFDefineFontInfo>, public TSWFContextReader {
public:
    std::uint16_t FontID = 0;
    std::string FontName;  // UTF-8; at most 255 bytes are written
    bool SmallText = false;
    bool ShiftJIS = false;
    bool ANSI = false;
    bool Italic = false;
    bool Bold = false;
    bool WideCodes = false;
    std::vector<std::uint16_t> CodeTable;
    // The version of the movie (the name is UTF-8 from version 6).
    std::uint8_t SWFVersion = 5;

    TSWFDefineFontInfo() : TSWFTagOf(tagDefineFontInfo) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
    void SetReadContext(const TSWFReadContext& context) override { SWFVersion = context.Version; }

protected:
    explicit TSWFDefineFontInfo(std::uint16_t tagId) : TSWFTagOf(tagId) {}
    // The body; the language code is read and written only when given (DefineFontInfo2).
    void readInfo(TBitsEngine& be, std::uint8_t* languageCode);
    void writeInfo(TBitsEngine& be, const std::uint8_t* languageCode) const;
};

// DefineFontInfo with a language code; the name is always UTF-8.
class TSWFDefineFontInfo2 : public TSWFTagOf<TSWFDefineFontInfo2, TSWFDefineFontInfo> {
public:
    std::uint8_t LanguageCode = 0;

    TSWFDefineFontInfo2() : TSWFTagOf(tagDefineFontInfo2) {}

    int MinVersion() const override { return 6; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// One alignment zone of a glyph: coordinate and range as 16-bit floats, kept as their bits.
struct TSWFZoneData {
    std::uint16_t AlignmentCoordinate = 0;
    std::uint16_t Range = 0;
    bool operator==(const TSWFZoneData&) const = default;
};

struct TSWFZoneRecord {
    std::vector<TSWFZoneData> ZoneData;
    bool ZoneMaskX = false;
    bool ZoneMaskY = false;
    bool operator==(const TSWFZoneRecord&) const = default;
};

// The advanced anti-aliasing zones of a DefineFont3 font, one record per glyph.
class TSWFDefineFontAlignZones : public TSWFTagOf<TSWFDefineFontAlignZones> {
public:
    std::uint16_t FontID = 0;
    std::uint8_t CSMTableHint = 0;  // 2 bits
    std::vector<TSWFZoneRecord> ZoneTable;

    TSWFDefineFontAlignZones() : TSWFTagOf(tagDefineFontAlignZones) {}

    int MinVersion() const override { return 8; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// The full name and the copyright notice of an embedded font.
class TSWFDefineFontName : public TSWFTagOf<TSWFDefineFontName> {
public:
    std::uint16_t FontID = 0;
    std::string FontName;
    std::string FontCopyright;

    TSWFDefineFontName() : TSWFTagOf(tagDefineFontName) {}

    int MinVersion() const override { return 9; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
