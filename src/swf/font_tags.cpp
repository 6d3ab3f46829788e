/*
 * Reads and writes the font tags DefineFont, DefineFont2, DefineFontInfo, DefineFontInfo2,
 * DefineFontAlignZones and DefineFontName. Glyph shapes are first written into a separate memory
 * buffer so that each glyph's start is known before the offset table ahead of them goes out;
 * reading goes the other way, taking the offset table and then seeking to each glyph. The bit
 * widths of glyphs and bounds rectangles are kept on read and reused on write, as the widths for
 * glyphs and as minimum widths for bounds. Each reader runs its body through ReadWhole.
 */
#include "swf/font_tags.h"

#include "swf/swf_error.h"
#include "swf/tag_body_helpers.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// A name with a one-byte length: cut to 255 bytes, never inside a UTF-8 sequence.
std::string LimitName(const std::string& name)
{
    if (name.size() <= 255)
        return name;
    std::size_t n = 255;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so backing up to the lead byte cuts
    // before it. Example: a three-byte character at bytes 254 to 256 makes name[255] a
    // continuation byte, n moves to 254, the lead byte, and 254 bytes are kept.
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
        --n;
    return name.substr(0, n);
}

void WriteShortName(TBitsEngine& be, const std::string& name)
{
    const std::string bytes = LimitName(name);
    // The length byte counts the bytes after any cut, not the original length.
    be.WriteByte(static_cast<std::uint8_t>(bytes.size()));
    be.WriteString(bytes, false, true);
}

// The glyph shapes one after the other, each padded to a byte, and where each starts.
struct TGlyphBlock {
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> starts;
};

void WriteGlyph(TBitsEngine& be, TSWFGlyphShape& glyph, TSWFShapeBits bits)
{
    // Each glyph opens with one byte of two 4-bit widths, fill then line; ReadGlyph splits it the
    // same way.
    be.WriteBits(bits.Fill, 4);
    be.WriteBits(bits.Line, 4);
    for (std::size_t i = 0; i < glyph.size(); ++i) {
        TSWFShapeRecord* record = glyph[i].get();
        if (!record)
            throw ESWFFormatError("A glyph shape holds an empty record entry");
        if (record->Kind() == srStyleChange) {
            // Every style change record gets the glyph's bit widths and no alpha before it is
            // written, so it agrees with the width byte written above.
            auto& change = static_cast<TSWFStyleChangeRecord&>(*record);
            change.NumFillBits = bits.Fill;
            change.NumLineBits = bits.Line;
            change.HasAlpha = false;
            const bool noFill = !change.StateFillStyle0 && !change.StateFillStyle1;
            const bool fillZero = change.StateFillStyle1 && change.FillStyle1() == 0;
            // Only for the first record: when it sets no fill style, or sets fill style 1 to 0, it
            // is changed to set fill style 1 to 1, clear the fill style 0 state and set the line
            // style state.
            if (i == 0 && (noFill || fillZero)) {
                change.SetFillStyle1(1);
                change.StateFillStyle0 = false;
                change.StateLineStyle = true;
            }
        }
        record->WriteToStream(be);
    }
    // An end record is six zero bits; it is added when the glyph does not already end with one,
    // which includes an empty glyph.
    if (glyph.empty() || glyph.back()->Kind() != srEnd)
        be.WriteBits(0, 6);
    // Padding to a byte makes the next glyph start on a byte boundary, at the stream size
    // WriteGlyphs records.
    be.FlushLastByte(true);
}

TGlyphBlock WriteGlyphs(std::vector<TSWFGlyphShape>& glyphs, const std::vector<TSWFShapeBits>& bits)
{
    TMemoryStream stream;
    TBitsEngine be(stream);
    TGlyphBlock block;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Starts are relative to the block; the callers add the offset table size. Because each
        // glyph is padded, Size() is exactly where the next one begins.
        block.starts.push_back(stream.Size());
        // A glyph with no stored widths gets fill width 1 and line width 0.
        WriteGlyph(be, glyphs[i], i < bits.size() ? bits[i] : TSWFShapeBits{1, 0});
    }
    block.bytes = stream.TakeBytes();
    return block;
}

// Reads the glyph at an offset of the offset table (relative to tableStart): the bit widths, then records
// up to the end record.
void ReadGlyph(TSWFDefineFont& font, TBitsEngine& be, std::size_t tableStart, std::uint32_t offset)
{
    // Pending bits are dropped before the seek so that the width byte is read from a byte
    // boundary.
    be.FlushLastByte(false);
    be.Stream().SetPosition(tableStart + offset);
    const std::uint8_t widths = be.ReadByte();
    // Example: a width byte of 0x10 gives fill width 1 and line width 0.
    const TSWFShapeBits bits{static_cast<std::uint8_t>(widths >> 4), static_cast<std::uint8_t>(widths & 0x0F)};
    font.GlyphShapeTable.push_back(ReadShapeRecords(be, bits, false, false));
    font.GlyphShapeBits.push_back(bits);
}

// Each offset must point into the body behind the table.
void CheckOffsets(const std::vector<std::uint32_t>& offsets, std::size_t tableSize, std::size_t available)
{
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // An offset below the table size would point into the table and one above available past
        // the body; an end offset equal to available is allowed.
        if (offsets[i] < tableSize || offsets[i] > available)
            throw ESWFFormatError("Glyph offset " + std::to_string(i) + " (" + std::to_string(offsets[i]) +
                                  ") does not point into the glyph data of the font");
    }
}

// A RECT as stored, with the field width it was stored with.
TSWFOrderRect ReadBoundsRect(TBitsEngine& be, std::uint8_t& bits)
{
    // The stored width is handed back through bits so WriteBoundsRect can keep at least that
    // width.
    bits = static_cast<std::uint8_t>(be.GetBits(5));
    TSWFOrderRect rect;
    rect.XMin = be.GetSBits(bits);
    rect.XMax = be.GetSBits(bits);
    rect.YMin = be.GetSBits(bits);
    rect.YMax = be.GetSBits(bits);
    be.FlushLastByte(false);
    return rect;
}

// A RECT in the smallest width that holds its values, or minBits when that is wider.
void WriteBoundsRect(TBitsEngine& be, const TSWFOrderRect& rect, std::uint8_t minBits)
{
    const int needed = GetBitsCount(static_cast<std::int64_t>(MaxAbs(rect.XMin, rect.XMax, rect.YMin, rect.YMax)), 1);
    if (needed > 31)
        throw ESWFFormatError("A glyph bounds value of " + std::to_string(MaxAbs(rect.XMin, rect.XMax, rect.YMin, rect.YMax)) +
                              " does not fit a RECT");
    // The width is the larger of what the values need and minBits, capped at the 31 a 5-bit field
    // holds. Example: values needing 12 bits with minBits 15, as read, are written with 15; a new
    // rect with minBits 0 takes 12.
    const int bits = std::min(std::max<int>(needed, minBits), 31);
    be.WriteBits(static_cast<std::uint32_t>(bits), 5);
    be.WriteBits(static_cast<std::uint32_t>(rect.XMin), bits);
    be.WriteBits(static_cast<std::uint32_t>(rect.XMax), bits);
    be.WriteBits(static_cast<std::uint32_t>(rect.YMin), bits);
    be.WriteBits(static_cast<std::uint32_t>(rect.YMax), bits);
    be.FlushLastByte(true);
}

} // namespace

// ---------------------------------------------------------------- DefineFont

void TSWFDefineFont::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFDefineFont& t, TBitsEngine& be) {
        t.FontID = be.ReadWord();
        t.GlyphShapeTable.clear();
        t.GlyphShapeBits.clear();
        // A body holding only the FontID is a font without glyphs.
        if (be.BytesLeft() == 0)
            return;
        const std::size_t tableStart = be.Stream().Position();
        const std::size_t available = be.BytesLeft();
        // The first offset equals the table size, two bytes per glyph, so it gives the glyph
        // count: 6 means 3 glyphs. Zero or an odd value cannot be a table size.
        const std::uint16_t first = be.ReadWord();
        if (first == 0 || first % 2 != 0)
            throw ESWFFormatError("The first glyph offset of a DefineFont (" + std::to_string(first) +
                                  ") is not a table size");
        const std::size_t count = first / 2;
        std::vector<std::uint32_t> offsets{first};
        for (std::size_t i = 1; i < count; ++i)
            offsets.push_back(be.ReadWord());
        // available is added as an end offset so that the check covers it too; it is not used for
        // reading.
        offsets.push_back(static_cast<std::uint32_t>(available));
        CheckOffsets(offsets, first, available);
        // Each glyph is read by seeking to its own offset, so the order of the glyph data need not
        // follow the table.
        for (std::size_t i = 0; i < count; ++i)
            ReadGlyph(t, be, tableStart, offsets[i]);
    });
}

void TSWFDefineFont::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(FontID);
    // With no glyphs the body is the FontID alone, which the reader takes as an empty font.
    if (GlyphShapeTable.empty())
        return;
    const TGlyphBlock block = WriteGlyphs(GlyphShapeTable, GlyphShapeBits);
    const std::size_t tableSize = 2 * GlyphShapeTable.size();
    // Each glyph takes at least two bytes, its width byte and a padded end record, so a total up
    // to 0xFFFF + 2 keeps the last glyph's offset within 0xFFFF.
    if (tableSize + block.bytes.size() > 0xFFFF + std::size_t{2})
        throw ESWFFormatError("The glyphs of DefineFont " + std::to_string(FontID) +
                              " are too large for its 16-bit offsets");
    for (std::size_t start : block.starts)
        be.WriteWord(static_cast<std::uint16_t>(tableSize + start));
    be.WriteBuffer(block.bytes.data(), block.bytes.size());
}

// ---------------------------------------------------------------- DefineFont2, DefineFont3

void TSWFDefineFont2::ReadFromStream(TBitsEngine& be)
{
    const std::uint8_t version = SWFVersion;
    // The lambda puts back the SWFVersion held before the read.
    ReadWhole(*this, be, [version](TSWFDefineFont2& t, TBitsEngine& be) {
        t.SWFVersion = version;
        t.FontID = be.ReadWord();
        const std::uint8_t flags = be.ReadByte();
        // The flag byte, from bit 7 down: layout, ShiftJIS, small text, ANSI, wide offsets, wide
        // codes, italic, bold.
        const bool layoutFlag = (flags & 0x80) != 0;
        t.ShiftJIS = (flags & 0x40) != 0;
        t.SmallText = (flags & 0x20) != 0;
        t.ANSI = (flags & 0x10) != 0;
        t.WideOffsets = (flags & 0x08) != 0;
        t.WideCodes = (flags & 0x04) != 0;
        t.Italic = (flags & 0x02) != 0;
        t.Bold = (flags & 0x01) != 0;
        t.LanguageCode = be.ReadByte();
        // One length byte, then that many name bytes.
        t.FontName = be.ReadFixedString(be.ReadByte());
        const std::uint16_t count = be.ReadWord();

        t.GlyphShapeTable.clear();
        t.GlyphShapeBits.clear();
        t.CodeTable.clear();
        // A body that ends right after a zero count has no offset table; the flag tells the writer
        // to leave it out again.
        t.OmitEmptyOffsetTable = count == 0 && be.BytesLeft() == 0;
        if (t.OmitEmptyOffsetTable) {
            t.HasLayout = false;
            return;
        }
        const std::size_t tableStart = be.Stream().Position();
        const std::size_t available = be.BytesLeft();
        const std::size_t offsetSize = t.WideOffsets ? 4 : 2;
        std::vector<std::uint32_t> offsets;
        // count + 1 offsets are read: one per glyph, then the offset of the code table.
        for (std::size_t i = 0; i <= count; ++i)
            offsets.push_back(t.WideOffsets ? be.ReadDWord() : be.ReadWord());
        // Example: 3 glyphs with 16-bit offsets make an 8-byte table, so every offset must be at
        // least 8.
        CheckOffsets(offsets, (count + std::size_t{1}) * offsetSize, available);
        for (std::size_t i = 0; i < count; ++i)
            ReadGlyph(t, be, tableStart, offsets[i]);
        // The code table is read at its own offset, not wherever the last glyph happened to end.
        be.Stream().SetPosition(tableStart + offsets[count]);
        for (std::size_t i = 0; i < count; ++i)
            t.CodeTable.push_back(t.WideCodes ? be.ReadWord() : be.ReadByte());

        // A font without glyphs carries its layout without the flag (the flag needs glyphs).
        t.HasLayout = layoutFlag || (count == 0 && be.BytesLeft() > 0);
        t.AdvanceTable.clear();
        t.BoundsTable.clear();
        t.BoundsBits.clear();
        t.KerningTable.clear();
        t.FontAscent = 0;
        t.FontDescent = 0;
        t.FontLeading = 0;
        if (!t.HasLayout)
            return;
        t.FontAscent = be.ReadWord();
        t.FontDescent = be.ReadWord();
        // Ascent and descent are unsigned; leading is signed.
        t.FontLeading = static_cast<std::int16_t>(be.ReadWord());
        for (std::size_t i = 0; i < count; ++i)
            t.AdvanceTable.push_back(static_cast<std::int16_t>(be.ReadWord()));
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t bits = 0;
            // Each bounds width is kept so the writer can write that rect back at least as wide.
            t.BoundsTable.push_back(ReadBoundsRect(be, bits));
            t.BoundsBits.push_back(bits);
        }
        const std::uint16_t kerningCount = be.ReadWord();
        for (std::size_t i = 0; i < kerningCount; ++i) {
            TSWFKerningRecord record;
            // Kerning codes take two bytes with WideCodes and one without, as in the code table.
            record.FontKerningCode1 = t.WideCodes ? be.ReadWord() : be.ReadByte();
            record.FontKerningCode2 = t.WideCodes ? be.ReadWord() : be.ReadByte();
            record.FontKerningAdjustment = static_cast<std::int16_t>(be.ReadWord());
            t.KerningTable.push_back(record);
        }
    });
}

void TSWFDefineFont2::WriteTagBody(TBitsEngine& be)
{
    // The glyph count field is 16 bits, so count is capped at 0xFFFF.
    const std::size_t count = std::min<std::size_t>(GlyphShapeTable.size(), 0xFFFF);
    const TGlyphBlock block = WriteGlyphs(GlyphShapeTable, GlyphShapeBits);
    // More than 128 glyphs always take 32-bit offsets; fewer only when their data would not fit 16 bits.
    WideOffsets = count > 128 || (count + 1) * 2 + block.bytes.size() > 0xFFFF;
    // Example: 100 glyphs with 70000 bytes of shapes need 101 * 2 + 70000 = 70202 > 0xFFFF, so
    // offsets take 4 bytes and the table 404.
    const std::size_t tableSize = (count + 1) * (WideOffsets ? 4 : 2);
    // The offset table is left out only for a glyphless font that was read without one and has no
    // layout.
    const bool writeOffsets = !(count == 0 && OmitEmptyOffsetTable && !HasLayout);

    be.WriteWord(FontID);
    // The layout flag is set only when there are glyphs; a glyphless font's layout goes out
    // without it, and the reader detects it by the bytes after the count.
    be.WriteBit(HasLayout && count > 0);
    be.WriteBit(ShiftJIS);
    be.WriteBit(SmallText);
    // A glyphless font without wide codes or ShiftJIS is marked ANSI.
    be.WriteBit(ANSI || (count == 0 && !WideCodes && !ShiftJIS));
    be.WriteBit(WideOffsets);
    be.WriteBit(WideCodes);
    be.WriteBit(Italic);
    be.WriteBit(Bold);
    be.WriteByte(LanguageCode);
    WriteShortName(be, FontName);
    be.WriteWord(static_cast<std::uint16_t>(count));
    if (writeOffsets) {
        auto writeOffset = [&](std::size_t offset) {
            if (WideOffsets)
                be.WriteDWord(static_cast<std::uint32_t>(offset));
            else
                be.WriteWord(static_cast<std::uint16_t>(offset));
        };
        for (std::size_t i = 0; i < count; ++i)
            writeOffset(tableSize + block.starts[i]);
        // The last offset points past the glyph data, at the code table the reader seeks to.
        writeOffset(tableSize + block.bytes.size());
        be.WriteBuffer(block.bytes.data(), block.bytes.size());
    }
    // One code, advance and bounds entry per glyph, whatever the tables hold.
    for (std::size_t i = 0; i < count; ++i) {
        // A missing code is written as 0; without WideCodes only its low byte goes out.
        const std::uint16_t code = i < CodeTable.size() ? CodeTable[i] : 0;
        if (WideCodes)
            be.WriteWord(code);
        else
            be.WriteByte(static_cast<std::uint8_t>(code));
    }
    if (!HasLayout)
        return;
    be.WriteWord(FontAscent);
    be.WriteWord(FontDescent);
    be.WriteWord(static_cast<std::uint16_t>(FontLeading));
    for (std::size_t i = 0; i < count; ++i)
        be.WriteWord(static_cast<std::uint16_t>(i < AdvanceTable.size() ? AdvanceTable[i] : 0));
    for (std::size_t i = 0; i < count; ++i)
        WriteBoundsRect(be, i < BoundsTable.size() ? BoundsTable[i] : TSWFOrderRect{},
                        i < BoundsBits.size() ? BoundsBits[i] : 0);
    // The kerning count field is 16 bits.
    const std::size_t kerningCount = std::min<std::size_t>(KerningTable.size(), 0xFFFF);
    be.WriteWord(static_cast<std::uint16_t>(kerningCount));
    for (std::size_t i = 0; i < kerningCount; ++i) {
        const TSWFKerningRecord& record = KerningTable[i];
        if (WideCodes) {
            be.WriteWord(record.FontKerningCode1);
            be.WriteWord(record.FontKerningCode2);
        } else {
            be.WriteByte(static_cast<std::uint8_t>(record.FontKerningCode1));
            be.WriteByte(static_cast<std::uint8_t>(record.FontKerningCode2));
        }
        be.WriteWord(static_cast<std::uint16_t>(record.FontKerningAdjustment));
    }
}

// ---------------------------------------------------------------- DefineFontInfo, DefineFontInfo2

void TSWFDefineFontInfo::readInfo(TBitsEngine& be, std::uint8_t* languageCode)
{
    // languageCode is non-null only for DefineFontInfo2, whose language byte follows the flags.
    FontID = be.ReadWord();
    FontName = be.ReadFixedString(be.ReadByte());
    // The top two flag bits are reserved, then small text, ShiftJIS, ANSI, italic, bold, and wide
    // codes in bit 0.
    const std::uint8_t flags = be.ReadByte();
    SmallText = (flags & 0x20) != 0;
    ShiftJIS = (flags & 0x10) != 0;
    ANSI = (flags & 0x08) != 0;
    Italic = (flags & 0x04) != 0;
    Bold = (flags & 0x02) != 0;
    WideCodes = (flags & 0x01) != 0;
    if (languageCode)
        *languageCode = be.ReadByte();
    // Two-byte codes need an even remainder; otherwise one byte would be left over.
    if (WideCodes && be.BytesLeft() % 2 != 0)
        throw ESWFFormatError("The wide code table of DefineFontInfo " + std::to_string(FontID) +
                              " has an odd length");
    CodeTable.clear();
    // The code table is everything left in the body; its length is not stored.
    while (be.BytesLeft() > 0)
        CodeTable.push_back(WideCodes ? be.ReadWord() : be.ReadByte());
}

void TSWFDefineFontInfo::writeInfo(TBitsEngine& be, const std::uint8_t* languageCode) const
{
    be.WriteWord(FontID);
    WriteShortName(be, FontName);
    // The two reserved flag bits are written as zero.
    be.WriteBits(0, 2);
    be.WriteBit(SmallText);
    be.WriteBit(ShiftJIS);
    be.WriteBit(ANSI);
    be.WriteBit(Italic);
    be.WriteBit(Bold);
    be.WriteBit(WideCodes);
    if (languageCode)
        be.WriteByte(*languageCode);
    for (std::uint16_t code : CodeTable) {
        if (WideCodes)
            be.WriteWord(code);
        else
            be.WriteByte(static_cast<std::uint8_t>(code));
    }
}

void TSWFDefineFontInfo::ReadFromStream(TBitsEngine& be)
{
    const std::uint8_t version = SWFVersion;
    ReadWhole(*this, be, [version](TSWFDefineFontInfo& t, TBitsEngine& be) {
        t.SWFVersion = version;
        t.readInfo(be, nullptr);
    });
}

void TSWFDefineFontInfo::WriteTagBody(TBitsEngine& be)
{
    writeInfo(be, nullptr);
}

void TSWFDefineFontInfo2::ReadFromStream(TBitsEngine& be)
{
    const std::uint8_t version = SWFVersion;
    ReadWhole(*this, be, [version](TSWFDefineFontInfo2& t, TBitsEngine& be) {
        t.SWFVersion = version;
        t.readInfo(be, &t.LanguageCode);
    });
}

void TSWFDefineFontInfo2::WriteTagBody(TBitsEngine& be)
{
    writeInfo(be, &LanguageCode);
}

// ---------------------------------------------------------------- DefineFontAlignZones

void TSWFDefineFontAlignZones::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFDefineFontAlignZones& t, TBitsEngine& be) {
        t.FontID = be.ReadWord();
        // The hint is the top two bits; the six reserved bits are dropped here and written back as
        // zero.
        t.CSMTableHint = static_cast<std::uint8_t>(be.ReadByte() >> 6);
        t.ZoneTable.clear();
        // Zone records run to the end of the body; each is a count byte, that many coordinate and
        // range pairs, then a mask byte with bit 1 for Y and bit 0 for X.
        while (be.BytesLeft() > 0) {
            TSWFZoneRecord record;
            const std::uint8_t count = be.ReadByte();
            for (int i = 0; i < count; ++i) {
                TSWFZoneData zone;
                zone.AlignmentCoordinate = be.ReadWord();
                zone.Range = be.ReadWord();
                record.ZoneData.push_back(zone);
            }
            const std::uint8_t mask = be.ReadByte();
            record.ZoneMaskY = (mask & 0x02) != 0;
            record.ZoneMaskX = (mask & 0x01) != 0;
            t.ZoneTable.push_back(std::move(record));
        }
    });
}

void TSWFDefineFontAlignZones::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(FontID);
    be.WriteBits(CSMTableHint, 2);
    be.WriteBits(0, 6);
    for (const TSWFZoneRecord& record : ZoneTable) {
        // The count is one byte, so zones past the 255th are dropped.
        const std::size_t count = std::min<std::size_t>(record.ZoneData.size(), 255);
        be.WriteByte(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            be.WriteWord(record.ZoneData[i].AlignmentCoordinate);
            be.WriteWord(record.ZoneData[i].Range);
        }
        be.WriteByte(static_cast<std::uint8_t>((record.ZoneMaskY ? 0x02 : 0) | (record.ZoneMaskX ? 0x01 : 0)));
    }
}

// ---------------------------------------------------------------- DefineFontName

void TSWFDefineFontName::ReadFromStream(TBitsEngine& be)
{
    ReadWhole(*this, be, [](TSWFDefineFontName& t, TBitsEngine& be) {
        t.FontID = be.ReadWord();
        t.FontName = be.ReadString();
        t.FontCopyright = be.ReadString();
    });
}

void TSWFDefineFontName::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(FontID);
    be.WriteString(FontName, true, true);
    be.WriteString(FontCopyright, true, true);
}
