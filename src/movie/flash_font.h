// An embedded font of a movie: the glyph outlines, codes, advances and metrics of the characters a text
// needs, read from a system font and written as one DefineFont2 tag.
#pragma once

#include "movie/flash_edges.h"
#include "movie/flash_object.h"
#include "movie/font_outline.h"
#include "swf/font_tags.h"
#include "swf/shape_records.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One character of a font, with its outline once it has been read.
class TFlashChar {
public:
    TFlashChar(std::uint16_t code, std::uint16_t ucs2, bool wide) : Code(code), Wide(wide), UCS2(ucs2) {}
    TFlashChar(const TFlashChar&) = delete;
    TFlashChar& operator=(const TFlashChar&) = delete;

    std::uint16_t Code = 0;  // as passed in
    TSWFShapeRecordList Records;
    TFlashEdges Edges{Records, 1};
    std::int32_t Advance = 0;  // font units
    bool Used = true;
    TSWFKerningRecord Kerning;
    bool OutlineLoaded = false;
    bool Wide = false;
    std::uint16_t UCS2 = 0;
};

// The system font a font is made from: the face, and the 1024-unit em it is read at.
struct TFontDescription {
    std::string FaceName;
    std::int32_t Height = -TFontFace::kEmSquare;
    std::int32_t Weight = 400;
    bool Italic = false;
    std::uint8_t CharSet = 1;  // the default character set
    std::uint8_t Quality = 4;  // antialiased
};

// Characters are kept sorted by code; one added again is embedded once. Outlines, advances and metrics are
// read lazily from the face (fontconfig's substitute when the face name is unknown) and only once.
class TFlashFont : public TFlashIDObject {
public:
    enum TEncoding : std::uint8_t { encANSI = 0, encShiftJIS = 1, encUnicode = 2 };
    // Flags of SetForce.
    static constexpr std::uint8_t kForceOutlines = 2;
    static constexpr std::uint8_t kForceLayout = 4;

    explicit TFlashFont(TFlashMovie& owner);
    ~TFlashFont() override;

    // Names the system font: the description takes the face found for the name (the name itself when
    // none is installed), weight 700 when bold, and the 1024-unit em.
    void SetFontByName(const std::string& name, bool bold, bool italic);

    // Each UTF-16 unit as a character; an empty string changes nothing. Makes the font wide.
    void AddCharsW(std::u16string_view chars);
    // The characters of a UTF-8 string (those outside the 16-bit range are skipped, as SWF codes are 16
    // bits); an empty string changes nothing. Makes the font wide.
    void AddCharsUTF8(std::string_view chars);
    // Each byte as a character code.
    void AddChars(std::string_view chars);
    // Adds one character; a code above 255 makes the font wide.
    void AddChar(std::uint16_t code);

    bool HasLayout() const { return hasLayout_; }
    // Switching layout on reads the metrics at once.
    void SetHasLayout(bool value);
    // Size times the movie's unit factor.
    void SetSize(std::uint16_t size);
    std::uint32_t Size() const { return size_; }
    // Width and height of the text at the font's size, rounded.
    void GetTextExtent(std::u16string_view text, std::int32_t& width, std::int32_t& height);

    const std::vector<std::unique_ptr<TFlashChar>>& Chars() const { return chars_; }
    const std::string& Name() const { return name_; }
    const TFontDescription& Description() const { return description_; }
    bool Wide() const { return wide_; }
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }
    bool DeviceFont() const { return deviceFont_; }
    void SetDeviceFont(bool value) { deviceFont_ = value; }
    TEncoding Encoding() const { return encoding_; }
    void SetEncoding(TEncoding value) { encoding_ = value; }
    bool SmallText() const { return smallText_; }
    void SetSmallText(bool value);
    bool KerningOn() const { return kerning_; }
    void SetKerning(bool value) { kerning_ = value; }
    std::uint8_t LanguageCode() const { return languageCode_; }
    void SetLanguageCode(std::uint8_t value) { languageCode_ = value; }
    std::uint8_t Force() const { return force_; }
    void SetForce(std::uint8_t flags) { force_ = flags; }
    std::int32_t Ascent() const { return ascent_; }
    std::int32_t Descent() const { return descent_; }
    std::int32_t Leading() const { return leading_; }

    // The DefineFont2 the font is written as.
    std::unique_ptr<TSWFDefineFont2> MakeTag();

    int MinVersion() const override { return 3; }
    std::size_t SizeHint() const override;
    void WriteToStream(TBitsEngine& be) override;

private:
    TFontFace& face();
    void readMetrics();
    void loadOutlines();
    void loadOutline(TFlashChar& ch);
    bool writesGlyphs() const { return !deviceFont_ || (force_ & kForceOutlines); }
    bool wideCodes() const;

    std::int32_t ascent_ = 0;
    std::int32_t descent_ = 0;
    std::int32_t leading_ = 0;
    bool deviceFont_ = false;
    bool bold_ = false;
    std::vector<std::unique_ptr<TFlashChar>> chars_;
    TEncoding encoding_ = encANSI;
    TFontDescription description_;
    bool hasLayout_ = false;
    bool kerning_ = false;
    bool italic_ = false;
    std::uint8_t languageCode_ = 0;
    std::string name_;
    std::uint32_t size_ = 0;
    bool smallText_ = false;
    std::uint8_t force_ = 0;
    bool wide_ = false;
    std::unique_ptr<TFontFace> face_;
};

