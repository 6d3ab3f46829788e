/*
 * Table tests for DefineText, DefineText2, DefineEditText and CSMTextSettings: each kTextCases row
 * builds a tag and gives its expected body and minimum version, and TAG_BODY_TABLE_TESTS checks
 * writing, reading back with a next tag's bytes after it, and Assign. Further tests cover widths
 * taken from a file, the split of long glyph runs, deep copies, and malformed bodies, which must
 * throw and leave the tag unchanged.
 */
#include "swf/swf_error.h"
#include "swf/text_tags.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A text record holding only the given glyph entries, with every style field left at its default.
TSWFTextRecord record(std::vector<TSWFGlyphEntry> glyphs)
{
    TSWFTextRecord r;
    r.GlyphEntries = std::move(glyphs);
    return r;
}

const TagBodyCase kTextCases[] = {
    {"text_every_style_and_computed_widths",
     [] {
         auto t = std::make_unique<TSWFDefineText>();
         t->CharacterID = 5;
         TSWFTextRecord r = record({{0, 100}, {3, -50}});
         r.SetFont(1, 240);
         r.StyleFlagsHasColor = true;
         // DefineText stores colours as RGB, so the body holds FF 00 00 and the alpha 0x80 is not
         // written. Flag byte 8F sets the record type, font, colour, Y and X. Glyphs (0,100) and
         // (3,−50) need 2 glyph bits and 8 signed advance bits, packed as 19 3C E0.
         r.TextColor.SetColor(MakeRGBA(0xFF, 0, 0, 0x80));
         r.SetXOffset(20);
         r.SetYOffset(200);
         t->TextRecords.push_back(r);
         return t;
     },
     BlankOf<TSWFDefineText>(), "05 00 00 00 02 08 8F 01 00 FF 00 00 14 00 C8 00 F0 00 02 19 3C E0 00", 1},
    {"text2_colour_with_alpha",
     [] {
         auto t = std::make_unique<TSWFDefineText2>();
         t->CharacterID = 6;
         TSWFTextRecord r = record({{1, 0}});
         r.StyleFlagsHasColor = true;
         // DefineText2 writes all four bytes, 00 FF 00 80. Glyph 1 with advance 0 gives widths 1
         // and 0, so the entry is the single bit 1, padded to 80.
         r.TextColor.SetRGBA(MakeRGBA(0, 0xFF, 0, 0x80));
         t->TextRecords.push_back(r);
         return t;
     },
     BlankOf<TSWFDefineText2>(), "06 00 00 00 01 00 84 00 FF 00 80 01 80 00", 3},
    {"text_without_records",
     [] {
         auto t = std::make_unique<TSWFDefineText>();
         t->CharacterID = 7;
         // With no records, both widths are written as 00 and the body ends with the 00 end byte.
         t->GlyphBits = 9;  // recomputed when written
         return t;
     },
     BlankOf<TSWFDefineText>(), "07 00 00 00 00 00 00", 1},
    {"text_bounds_and_matrix",
     [] {
         auto t = std::make_unique<TSWFDefineText>();
         t->CharacterID = 8;
         t->TextBounds.SetRect(TRect{0, 0, 4, 0});
         t->TextMatrix.SetTranslate(1, 1);
         // Glyph 2 with advance 3 needs 2 and 3 bits; after the header 80 and count 01, bits 10
         // 011 pad to 98.
         t->TextRecords.push_back(record({{2, 3}}));
         return t;
     },
     // RECT: nbits 4, then 0, 4, 0, 0; MATRIX: no scale, no skew, nbits 2, then 1, 1; widths 2 and 3.
     BlankOf<TSWFDefineText>(), "08 00 20 20 00 04 A0 02 03 80 01 98 00", 1},
    {"edit_text_minimal",
     [] {
         auto e = std::make_unique<TSWFDefineEditText>();
         e->CharacterID = 1;
         // After the ID and the empty RECT 00, the two flag bytes are 00 00, followed by "v" and
         // its terminator.
         e->VariableName = "v";
         return e;
     },
     BlankOf<TSWFDefineEditText>(), "01 00 00 00 00 76 00", 4},
    {"edit_text_every_field",
     [] {
         auto e = std::make_unique<TSWFDefineEditText>();
         e->CharacterID = 1;
         // These flags give E7 6B: the first byte sets text, word wrap, multiline, colour, max
         // length and font, and the second sets autosize, layout, border, HTML and outlines.
         // Leading −2 is written FE FF, and the empty variable name as a single 00.
         e->HasText = e->WordWrap = e->Multiline = e->HasTextColor = e->HasMaxLength = e->HasFont = true;
         e->AutoSize = e->HasLayout = e->Border = e->HTML = e->UseOutlines = true;
         e->FontID = 2;
         e->FontHeight = 240;
         e->TextColor.SetRGBA(MakeRGBA(0x11, 0x22, 0x33, 0xFF));
         e->MaxLength = 10;
         e->Align = 1;
         e->LeftMargin = 2;
         e->RightMargin = 3;
         e->Indent = 4;
         e->Leading = -2;
         e->InitialText = "hi";
         return e;
     },
     BlankOf<TSWFDefineEditText>(),
     "01 00 00 E7 6B 02 00 F0 00 11 22 33 FF 0A 00 01 02 00 03 00 04 00 FE FF 00 68 69 00", 6},
    {"edit_text_font_class",
     [] {
         auto e = std::make_unique<TSWFDefineEditText>();
         e->CharacterID = 3;
         e->HasFontClass = true;
         // HasFontClass is the top bit of the second flag byte, 80. The class string "F" 00 comes
         // before FontHeight C8 00.
         e->FontClass = "F";
         e->FontHeight = 200;
         return e;
     },
     BlankOf<TSWFDefineEditText>(), "03 00 00 00 80 46 00 C8 00 00", 9},
    {"edit_text_utf8_text",
     [] {
         auto e = std::make_unique<TSWFDefineEditText>();
         e->CharacterID = 4;
         e->HasText = true;
         // HasText gives flags 80 00, and the text's bytes are written unchanged after the empty
         // variable name, then 00.
         e->InitialText = "\xC3\xA9\xE2\x82\xAC";
         return e;
     },
     BlankOf<TSWFDefineEditText>(), "04 00 00 80 00 00 C3 A9 E2 82 AC 00", 4},
    {"csm_text_settings",
     [] {
         auto c = std::make_unique<TSWFCSMTextSettings>();
         c->TextID = 2;
         // The byte 50 is 01 010 000: two bits of UseFlashType 1, three of GridFit 2, then three
         // zero bits. The floats follow as little-endian IEEE values 1.0 and 2.0, then a zero
         // byte.
         c->UseFlashType = 1;
         c->GridFit = 2;
         c->Thickness = 1.0f;
         c->Sharpness = 2.0f;
         return c;
     },
     BlankOf<TSWFCSMTextSettings>(), "02 00 50 00 00 80 3F 00 00 00 40 00", 8},
};

class TextTable : public ::testing::TestWithParam<TagBodyCase> {};

TAG_BODY_TABLE_TESTS(TextTable);

// Each generated test is named after its row's name field.
INSTANTIATE_TEST_SUITE_P(TextTags, TextTable, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A read keeps the widths found in the file, here 1 and 0, on the tag.
TEST(DefineText, ReadKeepsTheFileWidthsAndValues)
{
    TSWFDefineText2 text;
    ReadBodyBeforeNextTag(text, FromHex("06 00 00 00 01 00 84 00 FF 00 80 01 80 00"));
    ASSERT_EQ(text.TextRecords.size(), 1u);
    const TSWFTextRecord& r = text.TextRecords[0];
    EXPECT_TRUE(r.StyleFlagsHasColor);
    EXPECT_FALSE(r.StyleFlagsHasFont);
    EXPECT_EQ(r.TextColor.Color(), MakeRGBA(0, 0xFF, 0, 0x80));
    EXPECT_EQ(r.GlyphEntries, (std::vector<TSWFGlyphEntry>{{1, 0}}));
    EXPECT_EQ(text.GlyphBits, 1);
    EXPECT_EQ(text.AdvanceBits, 0);
}

TEST(DefineText, WiderFieldsInAFileAreReadAndTheWriterNarrowsThem)
{
    // When written again, the widths become 02 02; glyph 2 and advance −1 pack as 10 11, padded to
    // B0.
    TSWFDefineText text;
    // GlyphBits 8 and AdvanceBits 8: glyph 2, advance -1.
    ReadBodyBeforeNextTag(text, FromHex("01 00 00 00 08 08 80 01 02 FF 00"));
    EXPECT_EQ(text.TextRecords.at(0).GlyphEntries, (std::vector<TSWFGlyphEntry>{{2, -1}}));
    EXPECT_EQ(ToHex(BodyOf(text)), "01 00 00 00 02 02 80 01 B0 00");
}

// The glyph count field is one byte, so 300 glyphs come back as 255 + 45. Only the first record
// carries the font, and joined together the entries equal the input.
TEST(DefineText, ARunLongerThan255GlyphsBecomesSeveralRecords)
{
    TSWFDefineText text;
    std::vector<TSWFGlyphEntry> glyphs;
    for (std::uint32_t i = 0; i < 300; ++i)
        glyphs.push_back({i % 7, static_cast<std::int32_t>(i)});
    TSWFTextRecord r = record(glyphs);
    r.SetFont(1, 200);
    text.TextRecords.push_back(r);

    TSWFDefineText read;
    ReadBodyBeforeNextTag(read, BodyOf(text));
    ASSERT_EQ(read.TextRecords.size(), 2u);
    EXPECT_TRUE(read.TextRecords[0].StyleFlagsHasFont);
    EXPECT_EQ(read.TextRecords[0].GlyphEntries.size(), 255u);
    EXPECT_FALSE(read.TextRecords[1].StyleFlagsHasFont);
    std::vector<TSWFGlyphEntry> all = read.TextRecords[0].GlyphEntries;
    all.insert(all.end(), read.TextRecords[1].GlyphEntries.begin(), read.TextRecords[1].GlyphEntries.end());
    EXPECT_EQ(all, glyphs);
}

// The source is changed and cleared after Assign, so a copy that shared its records would lose the
// advance 10.
TEST(DefineText, AssignCopiesRecordsDeeply)
{
    TSWFDefineText text;
    text.TextRecords.push_back(record({{1, 10}}));
    TSWFDefineText copy;
    copy.Assign(text);
    text.TextRecords[0].GlyphEntries[0].GlyphAdvance = 99;
    text.TextRecords.clear();
    ASSERT_EQ(copy.TextRecords.size(), 1u);
    EXPECT_EQ(copy.TextRecords[0].GlyphEntries[0].GlyphAdvance, 10);
}

// A malformed body throws a format error and leaves the tag as it was.
struct BadText {
    const char* name;
    MakeTag blank;
    const char* body;
};

// The bad bodies, in order: no end byte; GlyphBits 0x28, that is 40; a count of 3 with too few
// bytes; font and colour flags (8C) cut inside the RGBA; no terminator; layout flag with 3 of its
// bytes; and the second float cut short.
const BadText kBadTexts[] = {
    {"text_without_end_of_records", BlankOf<TSWFDefineText>(), "01 00 00 00 01 00 80 01 80"},
    {"text_glyph_field_wider_than_32_bits", BlankOf<TSWFDefineText>(), "01 00 00 00 28 00 80 01 FF FF FF FF FF 00"},
    {"text_glyphs_cut", BlankOf<TSWFDefineText>(), "01 00 00 00 08 08 80 03 01 02 00"},
    {"text_style_fields_cut", BlankOf<TSWFDefineText2>(), "01 00 00 00 01 00 8C 01 00 FF"},
    {"edit_text_unterminated_variable", BlankOf<TSWFDefineEditText>(), "01 00 00 00 00 76"},
    {"edit_text_layout_cut", BlankOf<TSWFDefineEditText>(), "01 00 00 00 20 01 02 00"},
    {"csm_settings_cut", BlankOf<TSWFCSMTextSettings>(), "02 00 50 00 00 80 3F 00 00"},
};

class BadTextTable : public ::testing::TestWithParam<BadText> {};

TEST_P(BadTextTable, ThrowsAndKeepsTheTag)
{
    // Values are set first on tags the casts accept, so ExpectBadBodyKeepsTheTag can see any
    // partial overwrite.
    std::unique_ptr<TSWFObject> tag = GetParam().blank();
    if (auto* text = dynamic_cast<TSWFDefineText*>(tag.get())) {
        text->CharacterID = 77;
        text->TextRecords.push_back(record({{1, 1}}));
    }
    if (auto* edit = dynamic_cast<TSWFDefineEditText*>(tag.get()))
        edit->VariableName = "kept";
    ExpectBadBodyKeepsTheTag(*tag, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(TextTags, BadTextTable, ::testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
