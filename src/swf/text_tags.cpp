/*
 * Reads and writes the text tags: DefineText and DefineText2 with their styled glyph records,
 * DefineEditText with its flag-driven optional fields, and CSMTextSettings. Every read goes
 * through ReadWhole, so a body that fails to decode leaves the tag unchanged. Writing recomputes
 * the glyph and advance bit widths from the records. It also splits runs longer than 255 glyphs
 * into follow-on records. DefineText2 differs only in storing colours with alpha, chosen from
 * TagID.
 */
#include "swf/text_tags.h"

#include "swf/swf_error.h"
#include "swf/tag_body_helpers.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// A glyph count is one byte: longer runs are written as several records, the later ones without style
// changes, which continue at the pen position exactly as one long run would.
constexpr std::size_t kMaxGlyphsPerRecord = 255;

} // namespace

// ---------------------------------------------------------------- text records

void TSWFTextRecord::SetFont(std::uint16_t fontId, std::uint16_t height)
{
    // Each setter stores the value and raises its style flag together, because WriteTagBody writes
    // a field only when its flag is set.
    FontID = fontId;
    TextHeight = height;
    StyleFlagsHasFont = true;
}

void TSWFTextRecord::SetXOffset(std::int16_t value)
{
    XOffset = value;
    StyleFlagsHasXOffset = true;
}

void TSWFTextRecord::SetYOffset(std::int16_t value)
{
    YOffset = value;
    StyleFlagsHasYOffset = true;
}

// ---------------------------------------------------------------- DefineText, DefineText2

int TSWFDefineText::ComputeGlyphBits() const
{
    // Unsigned width of the largest glyph index across all records. A largest index of 5 needs 3
    // bits; no glyphs, or only index 0, gives 0.
    std::uint32_t maxIndex = 0;
    for (const TSWFTextRecord& record : TextRecords)
        for (const TSWFGlyphEntry& entry : record.GlyphEntries)
            maxIndex = std::max(maxIndex, entry.GlyphIndex);
    return GetBitsCount(maxIndex);
}

int TSWFDefineText::ComputeAdvanceBits() const
{
    // Signed width of the largest absolute advance, since MaxAbs(x, 0) is |x|. An advance of 100
    // gives a bit length of 7 plus 1, so 8 bits. With no glyphs the width is 0.
    std::uint32_t maxAbs = 0;
    for (const TSWFTextRecord& record : TextRecords)
        for (const TSWFGlyphEntry& entry : record.GlyphEntries)
            maxAbs = std::max(maxAbs, MaxAbs(entry.GlyphAdvance, 0));
    return GetBitsCount(static_cast<std::int64_t>(maxAbs), 1);
}

void TSWFDefineText::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFDefineText& t, TBitsEngine& be) {
        const bool withAlpha = t.TagID == tagDefineText2;
        t.CharacterID = be.ReadWord();
        t.TextBounds.SetRect(be.ReadRect());
        t.TextMatrix.SetRecord(be.ReadMatrix());
        t.GlyphBits = be.ReadByte();
        t.AdvanceBits = be.ReadByte();
        t.TextRecords.clear();
        for (;;) {
            // A zero byte ends the list, and any other byte starts a record. Its low four bits are
            // the style flags, and the fields follow in the order font ID, colour, X offset, Y
            // offset, height.
            const std::uint8_t flags = be.ReadByte();
            if (flags == 0)
                break;
            TSWFTextRecord record;
            record.StyleFlagsHasFont = (flags & 0x08) != 0;
            record.StyleFlagsHasColor = (flags & 0x04) != 0;
            record.StyleFlagsHasYOffset = (flags & 0x02) != 0;
            record.StyleFlagsHasXOffset = (flags & 0x01) != 0;
            if (record.StyleFlagsHasFont)
                record.FontID = be.ReadWord();
            if (record.StyleFlagsHasColor) {
                if (withAlpha)
                    record.TextColor.SetRGBA(be.ReadRGBA());
                else
                    record.TextColor.SetColor(be.ReadRGB());
            }
            if (record.StyleFlagsHasXOffset)
                record.XOffset = static_cast<std::int16_t>(be.ReadWord());
            if (record.StyleFlagsHasYOffset)
                record.YOffset = static_cast<std::int16_t>(be.ReadWord());
            if (record.StyleFlagsHasFont)
                record.TextHeight = be.ReadWord();
            // The count is one byte, so a record holds at most 255 glyphs. Each glyph is GlyphBits
            // unsigned bits then AdvanceBits signed bits, using the widths from the tag header.
            const std::uint8_t count = be.ReadByte();
            record.GlyphEntries.resize(count);
            for (TSWFGlyphEntry& entry : record.GlyphEntries) {
                entry.GlyphIndex = be.GetBits(t.GlyphBits);
                entry.GlyphAdvance = be.GetSBits(t.AdvanceBits);
            }
            // Every record ends on a byte boundary, so the next flags byte is read whole.
            be.FlushLastByte(false);
            t.TextRecords.push_back(std::move(record));
        }
    });
}

void TSWFDefineText::WriteTagBody(TBitsEngine& be)
{
    const bool withAlpha = TagID == tagDefineText2;
    // The stored widths are overwritten from the current records, so edited glyph indices and
    // advances always fit their fields.
    GlyphBits = static_cast<std::uint8_t>(ComputeGlyphBits());
    AdvanceBits = static_cast<std::uint8_t>(ComputeAdvanceBits());
    be.WriteWord(CharacterID);
    be.WriteRect(TextBounds.Rect());
    be.WriteMatrix(TextMatrix.Record());
    be.WriteByte(GlyphBits);
    be.WriteByte(AdvanceBits);
    for (const TSWFTextRecord& record : TextRecords) {
        const std::vector<TSWFGlyphEntry>& entries = record.GlyphEntries;
        std::size_t start = 0;
        bool first = true;
        // The do-while writes a record even when it has no glyphs, with count 0. With 600 glyphs,
        // the counts are 255, 255 and 90, and the two later records carry flags 0x80 only.
        do {
            const std::size_t count = std::min(entries.size() - start, kMaxGlyphsPerRecord);
            // Bit 0x80 keeps a continuation record's flags byte non-zero, so a reader cannot take
            // it for the end marker.
            std::uint8_t flags = 0x80;
            if (first) {
                flags |= (record.StyleFlagsHasFont ? 0x08 : 0) | (record.StyleFlagsHasColor ? 0x04 : 0) |
                         (record.StyleFlagsHasYOffset ? 0x02 : 0) | (record.StyleFlagsHasXOffset ? 0x01 : 0);
            }
            be.WriteByte(flags);
            if (first) {
                if (record.StyleFlagsHasFont)
                    be.WriteWord(record.FontID);
                if (record.StyleFlagsHasColor) {
                    if (withAlpha)
                        be.WriteRGBA(record.TextColor.Color());
                    else
                        be.WriteRGB(record.TextColor.Color());
                }
                if (record.StyleFlagsHasXOffset)
                    be.WriteWord(static_cast<std::uint16_t>(record.XOffset));
                if (record.StyleFlagsHasYOffset)
                    be.WriteWord(static_cast<std::uint16_t>(record.YOffset));
                if (record.StyleFlagsHasFont)
                    be.WriteWord(record.TextHeight);
            }
            be.WriteByte(static_cast<std::uint8_t>(count));
            for (std::size_t i = start; i < start + count; ++i) {
                be.WriteBits(entries[i].GlyphIndex, GlyphBits);
                be.WriteBits(static_cast<std::uint32_t>(entries[i].GlyphAdvance), AdvanceBits);
            }
            // Pads the record's glyph bits to a byte boundary, matching the flush on read.
            be.FlushLastByte(true);
            start += count;
            first = false;
        } while (start < entries.size());
    }
    // The zero byte ends the record list.
    be.WriteByte(0);
}

// ---------------------------------------------------------------- DefineEditText

int TSWFDefineEditText::MinVersion() const
{
    // A font class requires version 9; otherwise AutoSize requires 6, and everything else works
    // from 4.
    if (HasFontClass)
        return 9;
    return AutoSize ? 6 : 4;
}

void TSWFDefineEditText::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFDefineEditText& t, TBitsEngine& be) {
        t.CharacterID = be.ReadWord();
        t.Bounds.SetRect(be.ReadRect());
        // Sixteen one-bit flags, read in the same order WriteTagBody writes them. Each Has flag
        // decides whether one optional field below is present.
        t.HasText = be.GetBit();
        t.WordWrap = be.GetBit();
        t.Multiline = be.GetBit();
        t.Password = be.GetBit();
        t.ReadOnly = be.GetBit();
        t.HasTextColor = be.GetBit();
        t.HasMaxLength = be.GetBit();
        t.HasFont = be.GetBit();
        t.HasFontClass = be.GetBit();
        t.AutoSize = be.GetBit();
        t.HasLayout = be.GetBit();
        t.NoSelect = be.GetBit();
        t.Border = be.GetBit();
        t.WasStatic = be.GetBit();
        t.HTML = be.GetBit();
        t.UseOutlines = be.GetBit();
        if (t.HasFont)
            t.FontID = be.ReadWord();
        if (t.HasFontClass)
            t.FontClass = be.ReadString();
        // The height follows whenever a font is given, by ID or by class name.
        if (t.HasFont || t.HasFontClass)
            t.FontHeight = be.ReadWord();
        if (t.HasTextColor)
            t.TextColor.SetRGBA(be.ReadRGBA());
        if (t.HasMaxLength)
            t.MaxLength = be.ReadWord();
        if (t.HasLayout) {
            t.Align = be.ReadByte();
            t.LeftMargin = be.ReadWord();
            t.RightMargin = be.ReadWord();
            t.Indent = be.ReadWord();
            t.Leading = static_cast<std::int16_t>(be.ReadWord());
        }
        // The variable name is always present; the initial text appears only when HasText is set.
        t.VariableName = be.ReadString();
        if (t.HasText)
            t.InitialText = be.ReadString();
    });
}

void TSWFDefineEditText::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    be.WriteRect(Bounds.Rect());
    be.WriteBit(HasText);
    be.WriteBit(WordWrap);
    be.WriteBit(Multiline);
    be.WriteBit(Password);
    be.WriteBit(ReadOnly);
    be.WriteBit(HasTextColor);
    be.WriteBit(HasMaxLength);
    be.WriteBit(HasFont);
    be.WriteBit(HasFontClass);
    be.WriteBit(AutoSize);
    be.WriteBit(HasLayout);
    be.WriteBit(NoSelect);
    be.WriteBit(Border);
    be.WriteBit(WasStatic);
    be.WriteBit(HTML);
    be.WriteBit(UseOutlines);
    if (HasFont)
        be.WriteWord(FontID);
    if (HasFontClass)
        be.WriteString(FontClass);
    if (HasFont || HasFontClass)
        be.WriteWord(FontHeight);
    if (HasTextColor)
        be.WriteRGBA(TextColor.Color());
    if (HasMaxLength)
        be.WriteWord(MaxLength);
    if (HasLayout) {
        be.WriteByte(Align);
        be.WriteWord(LeftMargin);
        be.WriteWord(RightMargin);
        be.WriteWord(Indent);
        be.WriteWord(static_cast<std::uint16_t>(Leading));
    }
    be.WriteString(VariableName, true, true);
    if (HasText)
        be.WriteString(InitialText, true, true);
}

// ---------------------------------------------------------------- CSMTextSettings

void TSWFCSMTextSettings::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFCSMTextSettings& t, TBitsEngine& be) {
        t.TextID = be.ReadWord();
        // Two bits of UseFlashType and three of GridFit share one byte. The flush skips its
        // remaining three bits.
        t.UseFlashType = static_cast<std::uint8_t>(be.GetBits(2));
        t.GridFit = static_cast<std::uint8_t>(be.GetBits(3));
        be.FlushLastByte(false);
        t.Thickness = be.ReadSingle();
        t.Sharpness = be.ReadSingle();
        // The reserved byte is consumed and dropped; WriteTagBody writes 0 in its place.
        be.ReadByte();  // reserved
    });
}

void TSWFCSMTextSettings::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(TextID);
    be.WriteBits(UseFlashType, 2);
    be.WriteBits(GridFit, 3);
    // Writes out the partly filled byte holding the two bit fields before the floats.
    be.FlushLastByte(true);
    be.WriteSingle(Thickness);
    be.WriteSingle(Sharpness);
    be.WriteByte(0);
}
