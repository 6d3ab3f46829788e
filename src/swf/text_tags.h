// Text tags: static text (DefineText, DefineText2) with its text records, edit-text fields
// (DefineEditText) and the anti-aliasing settings of a text (CSMTextSettings).
#pragma once

#include "swf/records.h"
#include "swf/swf_object.h"

#include <cstdint>
#include <string>
#include <vector>

// One glyph of a text record: its index in the font and the pen advance after it.
struct TSWFGlyphEntry {
    std::uint32_t GlyphIndex = 0;
    std::int32_t GlyphAdvance = 0;
    bool operator==(const TSWFGlyphEntry&) const = default;
};

// A run of glyphs with the style changes before it. Each Has flag decides whether its value is written;
// TextHeight goes with the font.
class TSWFTextRecord {
public:
    bool StyleFlagsHasFont = false;
    bool StyleFlagsHasColor = false;
    bool StyleFlagsHasXOffset = false;
    bool StyleFlagsHasYOffset = false;
    std::uint16_t FontID = 0;
    TSWFRGBA TextColor{false};
    std::int16_t XOffset = 0;
    std::int16_t YOffset = 0;
    std::uint16_t TextHeight = 0;
    std::vector<TSWFGlyphEntry> GlyphEntries;

    void SetFont(std::uint16_t fontId, std::uint16_t height);
    void SetXOffset(std::int16_t value);
    void SetYOffset(std::int16_t value);
};

// Static text. GlyphBits and AdvanceBits are computed from the records when the tag is written (and hold
// the widths read from the file after reading). Colours are RGB here and RGBA in DefineText2.
class TSWFDefineText : public TSWFTagOf<TSWFDefineText> {
public:
    std::uint16_t CharacterID = 0;
    TSWFRect TextBounds;
    TSWFMatrix TextMatrix;
    std::uint8_t GlyphBits = 0;
    std::uint8_t AdvanceBits = 0;
    std::vector<TSWFTextRecord> TextRecords;

    TSWFDefineText() : TSWFTagOf(tagDefineText) {}

    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

    // The smallest field widths that hold every glyph index (unsigned) and advance (signed).
    int ComputeGlyphBits() const;
    int ComputeAdvanceBits() const;

protected:
    explicit TSWFDefineText(std::uint16_t tagId) : TSWFTagOf(tagId) {}
};

class TSWFDefineText2 : public TSWFTagOf<TSWFDefineText2, TSWFDefineText> {
public:
    TSWFDefineText2() : TSWFTagOf(tagDefineText2) {}
    int MinVersion() const override { return 3; }
};

// An edit-text field. Each Has flag decides whether its value is written. Strings are UTF-8 already, so
// the variable name and the initial text are written as held, zero-terminated.
class TSWFDefineEditText : public TSWFTagOf<TSWFDefineEditText> {
public:
    std::uint16_t CharacterID = 0;
    TSWFRect Bounds;
    bool HasText = false;
    bool WordWrap = false;
    bool Multiline = false;
    bool Password = false;
    bool ReadOnly = false;
    bool HasTextColor = false;
    bool HasMaxLength = false;
    bool HasFont = false;
    bool HasFontClass = false;
    bool AutoSize = false;
    bool HasLayout = false;
    bool NoSelect = false;
    bool Border = false;
    bool WasStatic = false;
    bool HTML = false;
    bool UseOutlines = false;
    std::uint16_t FontID = 0;
    std::string FontClass;
    std::uint16_t FontHeight = 0;  // with HasFont or HasFontClass
    TSWFRGBA TextColor{true};
    std::uint16_t MaxLength = 0;
    std::uint8_t Align = 0;        // the four layout values go with HasLayout
    std::uint16_t LeftMargin = 0;
    std::uint16_t RightMargin = 0;
    std::uint16_t Indent = 0;
    std::int16_t Leading = 0;
    std::string VariableName;
    std::string InitialText;

    TSWFDefineEditText() : TSWFTagOf(tagDefineEditText) {}

    // 4; 6 with AutoSize; 9 with a font class.
    int MinVersion() const override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// Advanced anti-aliasing settings of a text or edit-text character.
class TSWFCSMTextSettings : public TSWFTagOf<TSWFCSMTextSettings> {
public:
    std::uint16_t TextID = 0;
    std::uint8_t UseFlashType = 0;  // 2 bits
    std::uint8_t GridFit = 0;       // 3 bits
    float Thickness = 0;
    float Sharpness = 0;

    TSWFCSMTextSettings() : TSWFTagOf(tagCSMTextSettings) {}

    int MinVersion() const override { return 8; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};
