// Tests of the embedded font: the sorted character list, wide codes and the version they need, the
// DefineFont2 it writes (header bytes, offsets, codes, layout), and the shape of glyph outlines read from
// DejaVu Sans.
#include "movie/flash_font.h"

#include "movie/flash_movie.h"
#include "swf/stream.h"

#include "flash_test_util.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using flashtest::Bytes;
using flashtest::DWord;
using flashtest::Word;

// The installed face whose real outlines these tests measure.
constexpr const char* kFace = "DejaVu Sans";

// Writes the font alone, expects exactly one tag of code 48, and returns its body. When no tag was
// written, at(0) throws and gtest reports a failure.
Bytes fontBody(TFlashFont& font)
{
    const auto tags = flashtest::SplitTags(flashtest::Written(font));
    EXPECT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags.at(0).code, 48u) << "a DefineFont2";
    return tags.at(0).body;
}

// Parses a body back as the movie would. The reader gets the SWF version and the body size that a
// tag header would otherwise supply.
void readBack(TSWFDefineFont2& tag, const Bytes& body, std::uint8_t version)
{
    TMemoryStream stream(body);
    TBitsEngine be(stream);
    tag.SWFVersion = version;
    tag.BodySize = static_cast<std::uint32_t>(body.size());
    tag.ReadFromStream(be);
}

// Codes in the order the font keeps its characters, which the cases expect to be sorted.
std::vector<std::uint16_t> listCodes(const TFlashFont& font)
{
    std::vector<std::uint16_t> codes;
    for (const auto& ch : font.Chars())
        codes.push_back(ch->Code);
    return codes;
}

// Where the glyph offsets start: id, flags, language, name length, name, glyph count.
std::size_t offsetTableAt(const std::string& name)
{
    // For "DejaVu Sans" (11 bytes) this gives 2 + 1 + 1 + 1 + 11 + 2 = 18.
    return 2 + 1 + 1 + 1 + name.size() + 2;
}

// ---- the character list

struct TCharsCase {
    const char* name;
    // The movie version set before any characters are added.
    std::uint8_t startVersion;
    const char* bytes;                  // AddChars first, when not null
    std::vector<std::u16string> calls;  // then AddCharsW with each
    std::vector<std::uint16_t> codes;   // list and code table, in order
    // The expected Wide() and WideCodes flag.
    bool wide;
    // The movie version expected after the calls.
    std::uint8_t version;
};

// Read across the rows: a non-empty AddCharsW turns on wide codes and lifts version 5 to 6.
// AddChars alone stays narrow. An empty string changes nothing. A movie already at 7 is not
// lowered.
const TCharsCase kCharsCases[] = {
    {"EmptyString", 5, nullptr, {u""}, {}, false, 5},
    {"EmptyAfterBytesKeepsNarrow", 5, "BA", {u""}, {'A', 'B'}, false, 5},
    {"RepeatedEmbeddedOnce", 5, nullptr, {u"ABCA"}, {'A', 'B', 'C'}, true, 6},
    {"RepeatedAcrossCalls", 5, nullptr, {u"CA", u"", u"BA"}, {'A', 'B', 'C'}, true, 6},
    {"SortedByCode", 5, nullptr, {u"zYa0"}, {'0', 'Y', 'a', 'z'}, true, 6},
    {"WideCodesAfterLatin", 5, nullptr, {u"\u20AC\u00E9A"}, {'A', 0xE9, 0x20AC}, true, 6},
    {"BytesStayNarrow", 5, "CBAB", {}, {'A', 'B', 'C'}, false, 5},
    {"LaterVersionKept", 7, nullptr, {u"A"}, {'A'}, true, 7},
};

class FlashFontChars : public ::testing::TestWithParam<TCharsCase> {};

// The character list in memory, the font's Wide flag and the movie version must all agree with the
// tag read back.
TEST_P(FlashFontChars, ListCodeTableAndVersion)
{
    const TCharsCase& c = GetParam();
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    movie.SetVersion(c.startVersion);
    TFlashFont* font = movie.AddFontByName(kFace, false, false, 8);
    if (c.bytes)
        font->AddChars(c.bytes);
    for (const auto& call : c.calls)
        font->AddCharsW(call);

    EXPECT_EQ(listCodes(*font), c.codes);
    EXPECT_EQ(font->Wide(), c.wide);
    EXPECT_EQ(movie.Version(), c.version);

    TSWFDefineFont2 tag;
    readBack(tag, fontBody(*font), movie.Version());
    EXPECT_EQ(tag.WideCodes, c.wide);
    EXPECT_EQ(tag.CodeTable, c.codes);
    EXPECT_EQ(tag.GlyphShapeTable.size(), c.codes.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, FlashFontChars, ::testing::ValuesIn(kCharsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlashFont, Utf8CharactersOutsideSixteenBitsAreSkipped)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashFont* font = movie.AddFontByName(kFace, false, false, 8);
    font->AddCharsUTF8("\xCE\xA9\xC3\xA9\xF0\x9F\x98\x80" "A\xFF");  // Omega, e acute, an emoji, A, a stray byte
    // The expected list is ordered by code (0x41 < 0xE9 < 0x3A9), not by input order.
    EXPECT_EQ(listCodes(*font), (std::vector<std::uint16_t>{'A', 0xE9, 0x3A9}));
}

// ---- the tag

// What the program makes: name, no style, size 8, layout on, characters as a wide string.
TEST(FlashFont, ProgramFontIsDefineFont2WithLayoutWideCodesAndAdvances)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashFont* font = movie.AddFontByName(kFace, false, false, 8);
    font->AddCharsW(u"bA ");
    font->SetHasLayout(true);
    movie.ExportAssets("TitleFont", font->CharacterId());

    // The size 8 is held in twips: 8 × 20 = 160.
    EXPECT_EQ(font->Size(), 160u);
    EXPECT_GT(font->Ascent(), font->Descent());
    EXPECT_GT(font->Descent(), 0);
    // Ascent plus descent beyond the 1024-unit em, e.g. 1200 + 300 − 1024 = 476.
    EXPECT_EQ(font->Leading(), font->Ascent() + font->Descent() - 1024) << "the internal leading";
    EXPECT_EQ(movie.Fonts().FindByID(font->CharacterId()), font);

    const Bytes body = fontBody(*font);
    const std::string name = kFace;
    // The 18 bytes before the offset table: id, flags, language, name length, name and glyph
    // count.
    const Bytes head(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(offsetTableAt(name)));
    // The id is compared as one byte followed by 0, which holds while the font's id is below 256.
    Bytes want = {static_cast<std::uint8_t>(font->CharacterId()), 0, 0x94 /* layout, ANSI, wide codes */, 0,
                  static_cast<std::uint8_t>(name.size())};
    want.insert(want.end(), name.begin(), name.end());
    // Glyph count 3, little-endian.
    want.insert(want.end(), {3, 0});
    EXPECT_EQ(head, want);
    EXPECT_EQ(Word(body, offsetTableAt(name)), 8u) << "16-bit offsets after a 4-entry table";

    TSWFDefineFont2 tag;
    readBack(tag, body, movie.Version());
    EXPECT_EQ(tag.CodeTable, (std::vector<std::uint16_t>{' ', 'A', 'b'}));
    EXPECT_EQ(tag.FontAscent, font->Ascent());
    EXPECT_EQ(tag.FontDescent, font->Descent());
    EXPECT_EQ(tag.FontLeading, font->Leading());
    ASSERT_EQ(tag.AdvanceTable.size(), 3u);
    // Each advance of ' ', 'A' and 'b' must lie in a plausible range for a 1024-unit em.
    for (const std::int16_t advance : tag.AdvanceTable) {
        EXPECT_GT(advance, 200) << "advances are in a 1024-unit em";
        EXPECT_LT(advance, 900);
    }
    for (const TSWFOrderRect& bounds : tag.BoundsTable)
        EXPECT_EQ(bounds, TSWFOrderRect{}) << "bounds are left empty";
    EXPECT_TRUE(tag.KerningTable.empty());
    // Index 0 is the space, because codes are sorted and ' ' comes before 'A' and 'b'.
    EXPECT_LE(tag.GlyphShapeTable[0].size(), 1u) << "the space has no outline, at most the end record";
    EXPECT_GT(tag.GlyphShapeTable[1].size(), 3u);

    // Outlines are read once; writing again gives the same bytes.
    EXPECT_EQ(fontBody(*font), body);

    // Writing the whole movie must put the font's tag first and the ExportAssets tag (code 56)
    // right after it.
    const auto tags = flashtest::MakeTags(movie);
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(tags[0].code, 48u);
    EXPECT_EQ(tags[0].body, body);
    EXPECT_EQ(tags[1].code, 56u) << "ExportAssets after the font";
}

TEST(FlashFont, DeviceFontWritesNameAndLayoutWithoutGlyphs)
{
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashFont* font = movie.AddFontByName("Sans", true, false, 12, true);
    font->AddCharsW(u"AB");
    font->SetHasLayout(true);

    const Bytes body = fontBody(*font);
    // With no glyphs, the offset table holds only the code-table offset. Its value 2 points just
    // past itself, and the layout follows with no codes written.
    Bytes want = {static_cast<std::uint8_t>(font->CharacterId()), 0, 0x15 /* ANSI, wide codes, bold */, 0, 4,
                  'S', 'a', 'n', 's', 0, 0, /* the code-table offset */ 2, 0};
    // Ascent, descent and leading are each written as 16-bit little-endian values.
    for (const std::int32_t value : {font->Ascent(), font->Descent(), font->Leading()}) {
        want.push_back(static_cast<std::uint8_t>(value));
        want.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    want.insert(want.end(), {0, 0});  // no kerning records
    EXPECT_EQ(body, want);

    // Forcing outlines makes the same font write glyph shapes for 'A' and 'B'.
    font->SetForce(TFlashFont::kForceOutlines);
    TSWFDefineFont2 forced;
    readBack(forced, fontBody(*font), movie.Version());
    EXPECT_EQ(forced.GlyphShapeTable.size(), 2u) << "forcing outlines writes the glyphs";
}

struct TOffsetsCase {
    int glyphs;
    bool wideOffsets;
};

class FlashFontOffsets : public ::testing::TestWithParam<TOffsetsCase> {};

// Bit 0x08 of the flags byte selects 32-bit offsets. The table has one entry per glyph plus the
// code-table offset, so the first offset is the table's own size. 128 glyphs give 129 × 2 = 258;
// 129 glyphs give 130 × 4 = 520.
TEST_P(FlashFontOffsets, WideOffsetsFromTheGlyphCount)
{
    const TOffsetsCase& c = GetParam();
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashFont* font = movie.AddFontByName(kFace, false, false, 8);
    std::u16string chars;
    for (int i = 0; i < c.glyphs; ++i)
        chars.push_back(static_cast<char16_t>(0x100 + i));  // Latin Extended-A and on
    font->AddCharsW(chars);

    const Bytes body = fontBody(*font);
    const std::size_t table = offsetTableAt(kFace);
    EXPECT_EQ((body.at(2) & 0x08) != 0, c.wideOffsets);
    // The glyph count sits in the two bytes just before the offset table.
    EXPECT_EQ(Word(body, table - 2), c.glyphs);
    const std::size_t entries = static_cast<std::size_t>(c.glyphs) + 1;
    if (c.wideOffsets)
        EXPECT_EQ(DWord(body, table), entries * 4);
    else
        EXPECT_EQ(Word(body, table), entries * 2);

    TSWFDefineFont2 tag;
    readBack(tag, body, movie.Version());
    ASSERT_EQ(tag.GlyphShapeTable.size(), static_cast<std::size_t>(c.glyphs));
    // Codes are consecutive from 0x100, so the last one is 0x100 + glyphs − 1.
    EXPECT_EQ(tag.CodeTable.back(), 0x100 + c.glyphs - 1);
    for (const auto& glyph : tag.GlyphShapeTable)
        EXPECT_GT(glyph.size(), 2u) << "every letter has an outline";
}

INSTANTIATE_TEST_SUITE_P(Cases, FlashFontOffsets, ::testing::Values(TOffsetsCase{128, false}, TOffsetsCase{129, true}),
                         testcommon::NameBy([](const TOffsetsCase& c) { return std::to_string(c.glyphs) + " glyphs"; }));

struct TNameCase {
    const char* name;
    std::string face;
};

class FlashFontNames : public ::testing::TestWithParam<TNameCase> {};

// The name goes out as its UTF-8 bytes with their byte count; a face nobody has installed still gets the
// outlines of the substitute.
TEST_P(FlashFontNames, NameBytesAndSubstituteOutlines)
{
    const TNameCase& c = GetParam();
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashFont* font = movie.AddFontByName(c.face, false, false, 8);
    font->AddCharsW(u"A");
    ASSERT_EQ(movie.Version(), 6);

    const Bytes body = fontBody(*font);
    // For non-ASCII names the byte count exceeds the character count, so this catches a length
    // taken from characters.
    EXPECT_EQ(body.at(4), c.face.size()) << "the byte count, not the character count";
    EXPECT_EQ(std::string(body.begin() + 5, body.begin() + 5 + static_cast<std::ptrdiff_t>(c.face.size())), c.face);

    TSWFDefineFont2 tag;
    readBack(tag, body, movie.Version());
    EXPECT_EQ(tag.FontName, c.face);
    ASSERT_EQ(tag.GlyphShapeTable.size(), 1u);
    EXPECT_GT(tag.GlyphShapeTable[0].size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlashFontNames,
                         ::testing::Values(TNameCase{"Installed", kFace},
                                           TNameCase{"UnknownUtf8", "\xC3\x9C" "bersch\xC3\xA4" "ft \xCE\xA9 Sans"},
                                           TNameCase{"UnknownCjk", "\xE6\x98\x8E\xE6\x9C\x9D"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- outlines

struct TOutlineShape {
    int contours = 0;
    int lines = 0;
    int curves = 0;
    bool closed = true;
    std::int32_t minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    bool endsWithEnd = false;
};

// Traces the pen through a glyph's records. A move starts a new contour at an absolute position,
// and each edge adds its deltas. Before each new contour and at the end, closeContour checks that
// the last contour returned to its start. Bounds take only pen positions, not curve control
// points.
TOutlineShape walkOutline(const TSWFShapeRecordList& records)
{
    TOutlineShape shape;
    std::int32_t x = 0, y = 0, startX = 0, startY = 0;
    auto see = [&] {
        shape.minX = std::min(shape.minX, x);
        shape.maxX = std::max(shape.maxX, x);
        shape.minY = std::min(shape.minY, y);
        shape.maxY = std::max(shape.maxY, y);
    };
    auto closeContour = [&] {
        if (shape.contours > 0 && (x != startX || y != startY))
            shape.closed = false;
    };
    for (const auto& record : records) {
        switch (record->Kind()) {
        case srStyleChange: {
            const auto& move = static_cast<const TSWFStyleChangeRecord&>(*record);
            // Style changes without a move neither end nor start a contour.
            if (!move.StateMoveTo)
                break;
            closeContour();
            // In SWF, move deltas are relative to the shape origin, not to the pen, so they
            // replace x and y.
            x = startX = move.DeltaX;
            y = startY = move.DeltaY;
            ++shape.contours;
            see();
            break;
        }
        case srStraightEdge: {
            const auto& line = static_cast<const TSWFStraightEdgeRecord&>(*record);
            x += line.DeltaX;
            y += line.DeltaY;
            ++shape.lines;
            see();
            break;
        }
        case srCurvedEdge: {
            const auto& curve = static_cast<const TSWFCurvedEdgeRecord&>(*record);
            // The pen ends at the anchor: control (10, 0) plus anchor (0, 10) moves it by (10,
            // 10).
            x += curve.ControlDeltaX + curve.AnchorDeltaX;
            y += curve.ControlDeltaY + curve.AnchorDeltaY;
            ++shape.curves;
            see();
            break;
        }
        case srEnd: break;
        }
    }
    closeContour();
    // An empty record list gives false.
    shape.endsWithEnd = !records.empty() && records.back()->Kind() == srEnd;
    return shape;
}

struct TGlyphCase {
    char16_t code;
    int contours;
    bool straight;  // lines only
    bool curved;    // has curves
    bool descender; // reaches below the baseline
};

class FlashFontOutlines : public ::testing::TestWithParam<TGlyphCase> {};

// Outlines are closed contours in the 1024-unit em, mirrored so that the letter stands above the baseline
// at negative y.
TEST_P(FlashFontOutlines, ClosedMirroredContoursInTheEm)
{
    const TGlyphCase& c = GetParam();
    TFlashMovie movie(0, 0, 400, 300, 12.0f, true);
    TFlashFont* font = movie.AddFontByName(kFace, false, false, 8);
    // A single character, so Chars().at(0) below is that glyph.
    font->AddCharsW(std::u16string(1, c.code));
    font->SetHasLayout(true);
    // Making the tag is what loads the outlines into the character, which OutlineLoaded then
    // confirms.
    font->MakeTag();

    const TFlashChar& ch = *font->Chars().at(0);
    EXPECT_TRUE(ch.OutlineLoaded);
    const TOutlineShape shape = walkOutline(ch.Records);
    EXPECT_EQ(shape.contours, c.contours);
    EXPECT_TRUE(shape.closed);
    EXPECT_TRUE(shape.endsWithEnd);
    if (c.straight) {
        EXPECT_GT(shape.lines, 0);
        EXPECT_EQ(shape.curves, 0);
    }
    if (c.curved) {
        EXPECT_GT(shape.curves, 0);
    }
    // The letter's top must lie more than half an em above the baseline, but not above the ascent.
    EXPECT_LT(shape.minY, -500) << "the top of the letter is up, at negative y";
    EXPECT_GE(shape.minY, -font->Ascent());
    if (c.descender) {
        EXPECT_GT(shape.maxY, 100);
    } else {
        // Allows up to 20 units below the baseline, e.g. the overshoot of a round letter.
        EXPECT_LE(shape.maxY, 20) << "stands on the baseline";
    }
    // The outline must fit between −20 and the advance + 20 horizontally.
    EXPECT_GE(shape.minX, -20);
    EXPECT_LE(shape.maxX, ch.Advance + 20);
}

// Each case expects two contours: outer and counter for A and O, stem and dot for i, bowl and tail
// for g, body and accent for É. Test names use the decimal code, e.g. U65 for 'A'.
INSTANTIATE_TEST_SUITE_P(Cases, FlashFontOutlines,
                         ::testing::Values(TGlyphCase{u'A', 2, true, false, false}, TGlyphCase{u'O', 2, false, true, false},
                                           TGlyphCase{u'i', 2, true, false, false}, TGlyphCase{u'g', 2, false, true, true},
                                           TGlyphCase{u'\u00C9', 2, true, false, false}),
                         testcommon::NameBy([](const TGlyphCase& c) { return "U" + std::to_string(static_cast<int>(c.code)); }));

} // namespace
