/*
 * Covers the font tags with a body table, a set of malformed bodies and a corpus walk. Each
 * TagBodyCase row builds a font tag, names a blank of the same kind and gives its body in hex, and
 * TAG_BODY_TABLE_TESTS turns the rows into the shared tests. Focused tests then pin how
 * DefineFont2 picks 2- or 4-byte glyph offsets, how glyph records and names are normalised on
 * write, and how layout data is kept as stored. The corpus test walks every tag record of each
 * movie found on disk. Each sound, video, font or text tag it meets must read, write back its own
 * bytes and copy through Assign unchanged, and a table names the only accepted exceptions.
 */
#include "swf/font_tags.h"
#include "swf/sound_tags.h"
#include "swf/swf_error.h"
#include "swf/text_tags.h"
#include "swf/video_tags.h"

#include "tag_test_util.h"

#include "common/case_names.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>

namespace {

// Move to (10, 0) selecting fill 1, a vertical line of 20, and (unless left out) the end record:
// 10 | 000101 00101 01010 00000 1 | 11 0100 0 1 010100 | 000000, padded.
TSWFGlyphShape lineGlyph(bool withEnd = true)
{
    TSWFGlyphShape glyph;
    auto move = std::make_unique<TSWFStyleChangeRecord>();
    move->SetMoveTo(10, 0);
    move->SetFillStyle1(1);
    glyph.push_back(std::move(move));
    glyph.push_back(std::make_unique<TSWFStraightEdgeRecord>(0, 20));
    if (withEnd)
        glyph.push_back(std::make_unique<TSWFEndShapeRecord>());
    return glyph;
}
// The bytes lineGlyph writes, end record included. The same run appears inside several table
// bodies, so any change to the glyph must be matched there.
const char* const kLineGlyph = "10 14 AA 07 45 40 00";

std::unique_ptr<TSWFDefineFont2> font2WithLayout()
{
    // Fills every layout table for a single glyph with code 0x41: ascent, descent, a negative
    // leading, its advance, an empty bounds rectangle and one kerning pair. The first table row
    // and AssignCopiesGlyphsDeeply both expect this font's body, so the two must stay in step.
    auto f = std::make_unique<TSWFDefineFont2>();
    f->FontID = 1;
    f->HasLayout = f->ANSI = f->WideCodes = f->Bold = true;
    f->LanguageCode = 1;
    f->FontName = "Ab";
    f->GlyphShapeTable.push_back(lineGlyph());
    f->CodeTable = {0x41};
    f->FontAscent = 1000;
    f->FontDescent = 200;
    f->FontLeading = -10;
    f->AdvanceTable = {500};
    f->BoundsTable = {TSWFOrderRect{}};
    f->KerningTable = {{0x41, 0x42, -20}};
    return f;
}

// Each row holds a name, a factory, a blank of the same tag type, the expected body hex and a
// number handed to the shared tests.
const TagBodyCase kFontCases[] = {
    {"font2_glyph_codes_and_layout", [] { return font2WithLayout(); }, BlankOf<TSWFDefineFont2>(),
     "01 00 95 01 02 41 62 01 00 04 00 0B 00 10 14 AA 07 45 40 00 41 00 "
     "E8 03 C8 00 F6 FF F4 01 00 01 00 41 00 42 00 EC FF",
     3},
    {"font3_empty_glyph_narrow_codes",
     [] {
         auto f = std::make_unique<TSWFDefineFont3>();
         f->FontID = 2;
         f->ANSI = true;
         f->GlyphShapeTable.emplace_back();
         f->CodeTable = {0x61};
         return f;
     },
     BlankOf<TSWFDefineFont3>(), "02 00 10 00 00 01 00 04 00 06 00 10 00 61", 8},
    {"font2_device_font_keeps_layout_without_the_flag",
     [] {
         auto f = std::make_unique<TSWFDefineFont2>();
         f->FontID = 3;
         f->ANSI = true;
         f->HasLayout = true;
         f->FontName = "Arial";
         f->FontAscent = 0x100;
         return f;
     },
     BlankOf<TSWFDefineFont2>(), "03 00 10 00 05 41 72 69 61 6C 00 00 02 00 00 01 00 00 00 00 00 00", 3},
    {"font2_device_font_without_offset_table",
     [] {
         auto f = std::make_unique<TSWFDefineFont2>();
         f->FontID = 4;
         f->WideCodes = true;
         f->OmitEmptyOffsetTable = true;
         f->FontName = "Arial";
         return f;
     },
     BlankOf<TSWFDefineFont2>(), "04 00 04 00 05 41 72 69 61 6C 00 00", 3},
    {"font2_without_glyphs_or_encoding_is_ansi",
     [] {
         auto f = std::make_unique<TSWFDefineFont2>();
         f->FontID = 5;
         return f;
     },
     BlankOf<TSWFDefineFont2>(), "05 00 10 00 00 00 00 02 00", 3},
    {"font2_utf8_name_length_in_bytes",
     [] {
         auto f = std::make_unique<TSWFDefineFont2>();
         f->FontID = 6;
         f->ANSI = true;
         f->SWFVersion = 6;
         // The name is given as UTF-8 under version 6, so its length byte counts bytes: five bytes
         // for three characters.
         f->FontName = "\xC3\x9Cn\xC3\xAF";
         return f;
     },
     BlankOf<TSWFDefineFont2>(), "06 00 10 00 05 C3 9C 6E C3 AF 00 00 02 00", 3},
    {"font_glyph_gets_its_end_record",
     [] {
         auto f = std::make_unique<TSWFDefineFont>();
         f->FontID = 7;
         // lineGlyph(false) leaves out the end record, yet the expected body ends with the same
         // bytes as kLineGlyph, so the writer appends it.
         f->GlyphShapeTable.push_back(lineGlyph(false));
         return f;
     },
     BlankOf<TSWFDefineFont>(), "07 00 02 00 10 14 AA 07 45 40 00", 1},
    {"font_without_glyphs", [] {
         auto f = std::make_unique<TSWFDefineFont>();
         f->FontID = 8;
         return f;
     },
     BlankOf<TSWFDefineFont>(), "08 00", 1},
    {"font_info_wide_codes",
     [] {
         auto f = std::make_unique<TSWFDefineFontInfo>();
         f->FontID = 1;
         f->FontName = "Verdana";
         f->ANSI = f->Bold = f->WideCodes = true;
         f->CodeTable = {0x41, 0x42};
         return f;
     },
     BlankOf<TSWFDefineFontInfo>(), "01 00 07 56 65 72 64 61 6E 61 0B 41 00 42 00", 1},
    {"font_info_narrow_codes",
     [] {
         auto f = std::make_unique<TSWFDefineFontInfo>();
         f->FontID = 3;
         f->SmallText = f->ShiftJIS = f->Italic = true;
         f->CodeTable = {0x61, 0x62};
         return f;
     },
     BlankOf<TSWFDefineFontInfo>(), "03 00 00 34 61 62", 1},
    {"font_info2_language_code",
     [] {
         auto f = std::make_unique<TSWFDefineFontInfo2>();
         f->FontID = 2;
         f->FontName = "A";
         f->WideCodes = true;
         f->LanguageCode = 2;
         f->CodeTable = {0x61};
         return f;
     },
     BlankOf<TSWFDefineFontInfo2>(), "02 00 01 41 01 02 61 00", 6},
    {"align_zones",
     [] {
         auto z = std::make_unique<TSWFDefineFontAlignZones>();
         z->FontID = 1;
         z->CSMTableHint = 1;
         z->ZoneTable.push_back({{{0x0000, 0x3C00}, {0x3C00, 0x0000}}, true, true});
         z->ZoneTable.push_back({{}, false, true});
         return z;
     },
     BlankOf<TSWFDefineFontAlignZones>(), "01 00 40 02 00 00 00 3C 00 3C 00 00 03 00 02", 8},
    {"font_name_and_notice",
     [] {
         auto n = std::make_unique<TSWFDefineFontName>();
         n->FontID = 1;
         n->FontName = "A";
         n->FontCopyright = "(c)";
         return n;
     },
     BlankOf<TSWFDefineFontName>(), "01 00 41 00 28 63 29 00", 9},
};

class FontTable : public ::testing::TestWithParam<TagBodyCase> {};

TAG_BODY_TABLE_TESTS(FontTable);

INSTANTIATE_TEST_SUITE_P(FontTags, FontTable, ::testing::ValuesIn(kFontCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fonts with n empty glyphs: offsets are 2 bytes up to 128 glyphs and 4 bytes from 129.
class WideOffsets : public ::testing::TestWithParam<int> {};

TEST_P(WideOffsets, ChosenByTheGlyphCount)
{
    const int count = GetParam();
    const bool wide = count > 128;
    TSWFDefineFont2 font;
    font.WideCodes = true;
    font.WideOffsets = !wide;  // decided by the writer, not by the field
    for (int i = 0; i < count; ++i) {
        font.GlyphShapeTable.emplace_back();
        font.CodeTable.push_back(static_cast<std::uint16_t>(i));
    }
    const Bytes body = BodyOf(font);
    // Bit 0x08 of byte 2 carries the chosen width, and BodyOf must also update the field to match
    // what it wrote.
    EXPECT_EQ((body[2] & 0x08) != 0, wide);
    EXPECT_EQ(font.WideOffsets, wide);
    // The offset table has count + 1 entries, and its first offset points just past the table. For
    // example, 129 glyphs give 130 × 4 = 520 bytes and a first offset of 520, while 128 glyphs
    // give 129 × 2 = 258.
    const std::size_t tableSize = (count + 1) * (wide ? 4 : 2);
    const std::size_t firstOffset = wide ? (body[7] | body[8] << 8 | body[9] << 16 | body[10] << 24)
                                         : (body[7] | body[8] << 8);
    EXPECT_EQ(firstOffset, tableSize);
    // Seven bytes precede the table and each glyph adds 2 + 2 bytes after it, so one glyph yields
    // 7 + 4 + 2 + 2 = 15 bytes.
    EXPECT_EQ(body.size(), 7 + tableSize + 2 * count + 2 * count);

    TSWFDefineFont2 read;
    // Reading the body back must recover every glyph and the same code table, whichever offset
    // width was written.
    ReadBodyBeforeNextTag(read, body);
    EXPECT_EQ(read.GlyphShapeTable.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(read.CodeTable, font.CodeTable);
}

// Two counts sit on each side of the switch from 2-byte to 4-byte offsets.
INSTANTIATE_TEST_SUITE_P(FontTags, WideOffsets, ::testing::Values(1, 128, 129, 300),
                         testcommon::NameBy([](int glyphs) { return std::to_string(glyphs) + " glyphs"; }));

TEST(DefineFont2, GlyphDataBeyond16BitOffsetsWidensThem)
{
    TSWFDefineFont2 font;
    TSWFGlyphShape glyph;
    // One glyph of 30000 edges pushes the glyph data past what 16-bit offsets can address. The
    // writer must therefore set the wide flag although there is only one glyph.
    for (int i = 0; i < 30000; ++i)
        glyph.push_back(std::make_unique<TSWFStraightEdgeRecord>(100, 100));
    font.GlyphShapeTable.push_back(std::move(glyph));
    font.CodeTable = {0x41};
    const Bytes body = BodyOf(font);
    EXPECT_TRUE(body[2] & 0x08);

    TSWFDefineFont2 read;
    ReadBodyBeforeNextTag(read, body);
    ASSERT_EQ(read.GlyphShapeTable.size(), 1u);
    EXPECT_EQ(read.GlyphShapeTable[0].size(), 30001u);  // the edges and the end record
    // The read font writes the original body again, wide flag included.
    EXPECT_EQ(BodyOf(read), body);
}

TEST(DefineFont, FirstRecordWithoutAFillSelectsFillOne)
{
    // Whether the move record names fill 0 or no fill at all, the written glyph selects fill 1, so
    // both passes expect the same bytes.
    for (bool fillZero : {false, true}) {
        TSWFDefineFont font;
        font.FontID = 1;
        auto move = std::make_unique<TSWFStyleChangeRecord>();
        move->SetMoveTo(0, 0);
        if (fillZero)
            move->SetFillStyle1(0);
        TSWFGlyphShape glyph;
        glyph.push_back(std::move(move));
        font.GlyphShapeTable.push_back(std::move(glyph));
        // 001101 00000 1 | 000000: LineStyle and FillStyle1 flags, a zero move, fill 1, the end.
        EXPECT_EQ(ToHex(BodyOf(font)), "01 00 02 00 10 34 10 00") << "FillStyle1 = 0: " << fillZero;
    }
}

TEST(DefineFont2, ReadKeepsBoundsAndWidthsAsStored)
{
    // Two glyphs with layout: an inverted bounds rectangle (XMin 1, XMax -1) and an empty one written
    // with 1-bit fields.
    TSWFDefineFont2 read;
    const Bytes body = FromHex("01 00 80 00 00 02 00 06 00 08 00 0A 00 10 00 10 00 41 42 "
                               "00 00 00 00 00 00 64 00 64 00 13 80 08 00 00 00");
    ReadBodyBeforeNextTag(read, body);
    // BoundsBits keeps the bit width each rectangle was stored with, 2 and 1 here. Writing back
    // therefore reproduces the original encoding, and the inverted rectangle is kept as read
    // rather than reordered.
    ASSERT_EQ(read.BoundsTable.size(), 2u);
    EXPECT_EQ(read.BoundsTable[0], (TSWFOrderRect{1, -1, 0, 0}));
    EXPECT_EQ(read.BoundsTable[1], TSWFOrderRect{});
    EXPECT_EQ(read.BoundsBits, (std::vector<std::uint8_t>{2, 1}));
    EXPECT_EQ(ToHex(BodyOf(read)), ToHex(body));
}

TEST(FontTags, TakeTheMovieVersionFromTheReadingContext)
{
    TSWFReadContext context;
    context.Version = 8;
    TSWFDefineFont3 font;
    TSWFDefineFontInfo2 info;
    // ApplyReadContext copies the movie version into each tag before reading, and reading a body
    // afterwards must not reset it.
    ApplyReadContext(font, context);
    ApplyReadContext(info, context);
    EXPECT_EQ(font.SWFVersion, 8);
    EXPECT_EQ(info.SWFVersion, 8);
    ReadBodyBeforeNextTag(font, FromHex("02 00 10 00 00 01 00 04 00 06 00 10 00 61"));
    EXPECT_EQ(font.SWFVersion, 8);
}

TEST(DefineFont2, AssignCopiesGlyphsDeeply)
{
    auto font = font2WithLayout();
    TSWFDefineFont2 copy;
    copy.Assign(*font);
    // Changing and then clearing the source's glyphs and kerning after Assign must leave the copy
    // alone, so it still writes the first table row's body.
    static_cast<TSWFStraightEdgeRecord&>(*font->GlyphShapeTable[0][1]).DeltaY = 999;
    font->GlyphShapeTable.clear();
    font->KerningTable.clear();
    EXPECT_EQ(ToHex(BodyOf(copy)), ToHex(FromHex(kFontCases[0].body)));
}

TEST(DefineFont2, LongNameIsCutAtACharacterBoundary)
{
    TSWFDefineFont2 font;
    font.ANSI = true;
    for (int i = 0; i < 127; ++i)
        font.FontName += "\xC3\xA9";  // 254 bytes
    font.FontName += "\xE2\x82\xAC";  // would end at 257
    const Bytes body = BodyOf(font);
    // 127 two-byte characters fill 254 bytes, and the three-byte one would bring the name to 257,
    // more than one length byte can hold. That character is dropped whole, so body[4], the name
    // length, stays 254 instead of splitting it.
    EXPECT_EQ(body[4], 254);
}

// A malformed body throws a format error and leaves the tag as it was.
struct BadFont {
    const char* name;
    MakeTag blank;
    const char* body;
};

const BadFont kBadFonts[] = {
    {"font2_offset_into_its_table", BlankOf<TSWFDefineFont2>(), "01 00 00 00 00 01 00 02 00 06 00 10 00 41"},
    {"font2_offset_past_the_body", BlankOf<TSWFDefineFont2>(), "01 00 00 00 00 01 00 04 00 40 00 10 00 41"},
    {"font2_code_table_cut", BlankOf<TSWFDefineFont2>(), "01 00 04 00 00 01 00 04 00 06 00 10 00 41"},
    {"font2_glyph_without_end", BlankOf<TSWFDefineFont2>(), "01 00 00 00 00 01 00 04 00 06 00 10 14 41"},
    {"font2_name_past_the_body", BlankOf<TSWFDefineFont2>(), "01 00 00 00 09 41 42"},
    {"font2_kerning_cut", BlankOf<TSWFDefineFont2>(),
     "01 00 80 00 00 01 00 04 00 06 00 10 00 41 00 00 00 00 00 00 00 00 00 01 00 41 42"},
    {"font_first_offset_odd", BlankOf<TSWFDefineFont>(), "01 00 03 00 10 00 00"},
    {"font_first_offset_zero", BlankOf<TSWFDefineFont>(), "01 00 00 00 10 00"},
    {"font_info_odd_wide_codes", BlankOf<TSWFDefineFontInfo>(), "01 00 00 01 41 00 42"},
    {"font_info2_without_language", BlankOf<TSWFDefineFontInfo2>(), "01 00 00 00"},
    {"align_zones_record_cut", BlankOf<TSWFDefineFontAlignZones>(), "01 00 40 02 00 00 00 3C 00"},
    {"font_name_without_notice_end", BlankOf<TSWFDefineFontName>(), "01 00 41 00 28 63"},
};

class BadFontTable : public ::testing::TestWithParam<BadFont> {};

TEST_P(BadFontTable, ThrowsAndKeepsTheTag)
{
    std::unique_ptr<TSWFObject> tag = GetParam().blank();
    // Before the bad read, each tag gets values a blank lacks (ID 77 and a glyph, a name, three
    // zones), so a read that changed them before failing would show. Each cast applies only when
    // the blank is that type or derives from it.
    if (auto* font = dynamic_cast<TSWFDefineFont*>(tag.get())) {
        font->FontID = 77;
        font->GlyphShapeTable.push_back(lineGlyph());
    }
    if (auto* info = dynamic_cast<TSWFDefineFontInfo*>(tag.get()))
        info->FontName = "kept";
    if (auto* name = dynamic_cast<TSWFDefineFontName*>(tag.get()))
        name->FontName = "kept";
    if (auto* zones = dynamic_cast<TSWFDefineFontAlignZones*>(tag.get()))
        zones->ZoneTable.resize(3);
    ExpectBadBodyKeepsTheTag(*tag, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(FontTags, BadFontTable, ::testing::ValuesIn(kBadFonts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- corpus round trip of every media tag

std::unique_ptr<TSWFObject> makeMediaTag(std::uint16_t code)
{
    // Maps a tag code to a blank tag of the kinds under test. Any other code, DefineSprite
    // included, yields nullptr, which checkTag treats as "not checked".
    switch (code) {
    case tagDefineSound: return std::make_unique<TSWFDefineSound>();
    case tagStartSound: return std::make_unique<TSWFStartSound>();
    case tagStartSound2: return std::make_unique<TSWFStartSound2>();
    case tagSoundStreamHead: return std::make_unique<TSWFSoundStreamHead>();
    case tagSoundStreamHead2: return std::make_unique<TSWFSoundStreamHead2>();
    case tagSoundStreamBlock: return std::make_unique<TSWFSoundStreamBlock>();
    case tagDefineVideoStream: return std::make_unique<TSWFDefineVideoStream>();
    case tagVideoFrame: return std::make_unique<TSWFVideoFrame>();
    case tagDefineFont: return std::make_unique<TSWFDefineFont>();
    case tagDefineFont2: return std::make_unique<TSWFDefineFont2>();
    case tagDefineFont3: return std::make_unique<TSWFDefineFont3>();
    case tagDefineFontInfo: return std::make_unique<TSWFDefineFontInfo>();
    case tagDefineFontInfo2: return std::make_unique<TSWFDefineFontInfo2>();
    case tagDefineFontAlignZones: return std::make_unique<TSWFDefineFontAlignZones>();
    case tagDefineFontName: return std::make_unique<TSWFDefineFontName>();
    case tagDefineText: return std::make_unique<TSWFDefineText>();
    case tagDefineText2: return std::make_unique<TSWFDefineText2>();
    case tagDefineEditText: return std::make_unique<TSWFDefineEditText>();
    case tagCSMTextSettings: return std::make_unique<TSWFCSMTextSettings>();
    default: return nullptr;
    }
}

// The movie after its 8-byte file header, inflated for "CWS"; empty for anything else.
Bytes movieData(const Bytes& file)
{
    // Fewer than 8 bytes cannot hold the file header, so an empty result is returned.
    if (file.size() < 8)
        return {};
    const std::string signature(file.begin(), file.begin() + 3);
    if (signature == "FWS")
        return Bytes(file.begin() + 8, file.end());
    if (signature != "CWS")
        return {};
    // The header's little-endian 32-bit length includes the 8 header bytes, so 8 is subtracted to
    // size the output; a stored length of 8 or less gives an empty buffer.
    uLongf size = file[4] | (file[5] << 8) | (file[6] << 16) | (static_cast<uLongf>(file[7]) << 24);
    size = size > 8 ? size - 8 : 0;
    Bytes out(size);
    // uncompress sets size to the number of bytes it actually produced, and out is cut to that
    // length.
    uncompress(out.data(), &size, file.data() + 8, static_cast<uLong>(file.size() - 8));
    out.resize(size);
    return out;
}

// Per tag code: how many tags were checked, and how many wrote back identical bytes and had an
// Assign copy that wrote the same.
struct CorpusCount {
    int total = 0;
    int same = 0;
};

struct CorpusWalk {
    std::string file;
    TSWFReadContext context;  // the movie version and the stream-sound format so far
    std::map<std::uint16_t, CorpusCount> counts;
    std::map<std::string, std::string> differences;  // "file code N #index" -> what differs
    std::map<std::uint16_t, int> seen;     // tag index per code within the file

    // Reads one tag body with the context so far and checks the read stayed inside bodySize. It
    // then writes the tag back and compares with the original bytes, and finally checks that an
    // Assign copy writes the same. Any failure records a single line under where, and the tag
    // counts as same only when every step passes.
    void checkTag(std::uint16_t code, TMemoryStream& stream, std::size_t bodyStart, std::uint32_t bodySize)
    {
        std::unique_ptr<TSWFObject> tag = makeMediaTag(code);
        if (!tag)
            return;
        // The index counts only tags of checked kinds, per code, and the caller resets it for
        // every movie.
        const int index = seen[code]++;
        CorpusCount& count = counts[code];
        ++count.total;
        const std::string where = file + " code " + std::to_string(code) + " #" + std::to_string(index);
        // The context is applied before reading but advanced only after a successful read, so a
        // tag that fails leaves later tags seeing the previous state.
        ApplyReadContext(*tag, context);
        const Bytes original(stream.data() + bodyStart, stream.data() + bodyStart + bodySize);
        try {
            stream.SetPosition(bodyStart);
            TBitsEngine be(stream);
            tag->BodySize = bodySize;
            tag->ReadFromStream(be);
            // Reading past the body is reported. Stopping short is not, because walk moves to the
            // next record by itself.
            if (stream.Position() > bodyStart + bodySize) {
                differences[where] = "read past the body";
                return;
            }
        } catch (const std::exception& e) {
            differences[where] = std::string("read failed: ") + e.what();
            return;
        }
        UpdateReadContextAfter(*tag, context);
        const Bytes written = WriteWith([&](TBitsEngine& be) { tag->WriteTagBody(be); });
        // A copy made by Assign writes the same bytes as the tag it came from.
        std::unique_ptr<TSWFObject> copy = makeMediaTag(code);
        copy->Assign(*tag);
        const Bytes copied = WriteWith([&](TBitsEngine& be) { copy->WriteTagBody(be); });
        if (written != original) {
            // at stops at the first differing byte, or at the shorter length when one output is a
            // prefix of the other. For example, 10 bytes read and 8 matching bytes written give
            // offset 8.
            std::size_t at = 0;
            while (at < written.size() && at < original.size() && written[at] == original[at])
                ++at;
            differences[where] = "bytes differ from offset " + std::to_string(at) + " (read " +
                                 std::to_string(original.size()) + " bytes, wrote " + std::to_string(written.size()) +
                                 ")";
        } else if (copied != written) {
            differences[where] = "the Assign copy writes other bytes";
        } else {
            ++count.same;
        }
    }

    // Tag records from the stream's position up to end (or an End record inside a sprite).
    void walk(TMemoryStream& stream, std::size_t end, bool inSprite)
    {
        while (stream.Position() + 2 <= end) {
            TBitsEngine be(stream);
            // The header word holds the code in its upper 10 bits and the length in its lower 6,
            // and a length of 63 means a 32-bit length follows. For example, "40 00" reads as
            // 0x0040: code 1, length 0.
            const std::uint16_t head = be.ReadWord();
            const std::uint16_t code = head >> 6;
            std::uint32_t length = head & 63;
            if (length == 63) {
                // A record whose header or body would run past end stops the walk silently.
                if (stream.Position() + 4 > end)
                    return;
                length = be.ReadDWord();
            }
            const std::size_t bodyStart = stream.Position();
            if (bodyStart + length > end)
                return;
            // The first 4 bytes of a sprite body are skipped and its nested records walked up to
            // the sprite's own end, so tags inside sprites are checked too.
            if (code == tagDefineSprite && length >= 4) {
                stream.SetPosition(bodyStart + 4);
                walk(stream, bodyStart + length, true);
            } else {
                checkTag(code, stream, bodyStart, length);
            }
            // The position always moves to the record's end, whatever the reader consumed.
            stream.SetPosition(bodyStart + length);
            if (code == tagEnd && inSprite)
                return;
        }
    }
};

std::vector<std::filesystem::path> corpusMovies(const std::filesystem::path& corpus)
{
    // Takes every .swf in tags and each avm1 subdirectory's test.swf. Sorting fixes the order of
    // the printed report.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "tags"))
        if (entry.path().extension() == ".swf")
            files.push_back(entry.path());
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "avm1"))
        if (std::filesystem::exists(entry.path() / "test.swf"))
            files.push_back(entry.path() / "test.swf");
    std::sort(files.begin(), files.end());
    return files;
}

TEST(MediaTagsCorpus, EveryTagDecodesAndEncodesToItsOwnBytes)
{
    const std::filesystem::path corpus = LUMIVALE_CORPUS_DIR;
    // The corpus path comes from a compile-time macro, and the test is skipped unless both
    // subdirectories exist.
    if (!std::filesystem::is_directory(corpus / "tags") || !std::filesystem::is_directory(corpus / "avm1"))
        GTEST_SKIP() << "no SWF corpus at " << corpus;

    CorpusWalk walk;
    int movies = 0;
    for (const std::filesystem::path& path : corpusMovies(corpus)) {
        const Bytes file = ReadFileBytes(path);
        const Bytes data = movieData(file);
        if (data.empty())
            continue;  // LZMA ("ZWS") movies are not read by this library
        ++movies;
        walk.file = std::filesystem::relative(path, corpus).string();
        // Each movie starts from a fresh context whose version is byte 3 of the file, and the
        // per-code tag index is reset as well.
        walk.context = TSWFReadContext{};
        walk.context.Version = file[3];
        walk.seen.clear();
        TMemoryStream stream(data);
        TBitsEngine be(stream);
        // Skips the movie rectangle and the 4 bytes after it to reach the first tag record.
        be.ReadRect();
        stream.SetPosition(stream.Position() + 4);  // frame rate and count
        walk.walk(stream, stream.Size(), false);
    }

    int total = 0;
    int same = 0;
    for (const auto& [code, count] : walk.counts) {
        std::cout << "[ corpus   ] code " << code << ": " << count.same << " of " << count.total
                  << " tags written back unchanged\n";
        total += count.total;
        same += count.same;
    }
    std::cout << "[ corpus   ] " << movies << " movies, " << same << " of " << total << " media tags unchanged\n";
    // Tags whose bytes cannot come back unchanged, and why.
    const std::map<std::string, std::string> known = {
        {"avm1/define_font_glyph_table_overlap/test.swf code 75 #0",
         "glyphs 1 to 3 share one offset: each is read from there and written as its own copy, and glyph "
         "data that no offset points to is dropped"},
    };
    // Every difference is printed, and any not listed in known fails the test. known keys must
    // match the where string exactly.
    for (const auto& [where, what] : walk.differences) {
        const auto reason = known.find(where);
        std::cout << "[ corpus   ] " << where << ": " << what;
        if (reason != known.end())
            std::cout << " (expected: " << reason->second << ")";
        std::cout << "\n";
        EXPECT_TRUE(reason != known.end()) << where << ": " << what;
    }
    // Guards against a corpus that is present but yields too few media tags for the check to mean
    // anything.
    EXPECT_GT(total, 250);
}

} // namespace
