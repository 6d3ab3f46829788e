/*
 * Tests how shape and morph-shape tag bodies are written and read. A table of cases builds each
 * tag in code, compares the written body with the expected hex and the minimum version, then
 * decodes that hex and compares the described object with the expected one. The expected object is
 * the built one after a write, or an explicit readBack where the writer normalises its input. A
 * second table feeds malformed bodies that must throw ESWFFormatError and leave the tag unchanged.
 * Single tests cover stroke flags, edge ranges, deep Assign copies, morph line fills, focal
 * points, line-style fills and damaged bodies.
 */
#include "swf/morph_tags.h"
#include "swf/shape_tags.h"
#include "swf/swf_error.h"

#include "shape_test_describe.h"
#include "swf_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using shape_test::Describe;

// ---------------------------------------------------------------- builders

std::unique_ptr<TSWFColorFill> solid(TPackedColor rgba)
{
    // Solid fill with the given packed RGBA. Whether its alpha is written depends on the tag the
    // fill is written in.
    auto fill = std::make_unique<TSWFColorFill>();
    fill->Color.SetRGBA(rgba);
    return fill;
}

std::unique_ptr<TSWFLineStyle> line(std::uint16_t width, TPackedColor rgba)
{
    auto style = std::make_unique<TSWFLineStyle>();
    style->Width = width;
    style->Color.SetRGBA(rgba);
    return style;
}

std::unique_ptr<TSWFStyleChangeRecord> change()
{
    return std::make_unique<TSWFStyleChangeRecord>();
}

std::unique_ptr<TSWFShapeRecord> edge(std::int32_t dx, std::int32_t dy)
{
    return std::make_unique<TSWFStraightEdgeRecord>(dx, dy);
}

std::unique_ptr<TSWFShapeRecord> curve(std::int32_t cx, std::int32_t cy, std::int32_t ax, std::int32_t ay)
{
    return std::make_unique<TSWFCurvedEdgeRecord>(cx, cy, ax, ay);
}

std::unique_ptr<TSWFShapeRecord> end()
{
    return std::make_unique<TSWFEndShapeRecord>();
}

// Returns a factory rather than an object, so each test can make separate objects to write and to
// read.
template <typename T>
std::function<std::unique_ptr<TSWFObject>()> make()
{
    return [] { return std::make_unique<T>(); };
}

// The cast is static, so the case's make must produce a T or a class derived from it.
template <typename T>
std::function<void(TSWFObject&)> with(std::function<void(T&)> f)
{
    return [f](TSWFObject& tag) { f(static_cast<T&>(tag)); };
}

std::string repeat(const std::string& hex, int count)
{
    // Each copy is followed by a space, so the result can be placed straight before more hex.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += hex + " ";
    return out;
}

void blackFills(TSWFDefineShape& shape, int count)
{
    // In a DefineShape, each opaque black fill writes as type byte 00 and three colour bytes 00,
    // which are the four zero bytes repeated in the expected hex. The end record gives the shape
    // its closing edge record.
    for (int i = 0; i < count; ++i)
        shape.FillStyles.push_back(solid(MakeRGBA(0, 0, 0, 255)));
    shape.Edges.push_back(end());
}

// ---------------------------------------------------------------- the table

struct ShapeCase {
    const char* name;
    // Separate factories let the table give a case a configured object, such as the DefineShape2
    // built from a DefineShape3 object.
    std::function<std::unique_ptr<TSWFObject>()> make;
    std::function<void(TSWFObject&)> fill;
    std::string body;
    // The value MinVersion() must report for the tag once it is filled.
    int minVersion;
    // The object the bytes decode to, where the writer normalises what it was given.
    std::function<void(TSWFObject&)> readBack;
};

// Each body is little-endian. After the ShapeID, every body shows the RECTs, the style arrays and
// a byte holding fill and line index widths in its high and low nibble, then the packed records.
const ShapeCase kShapes[] = {
    {"bitmap_fill_without_lines_drops_the_line_index", make<TSWFDefineShape3>(),
     with<TSWFDefineShape3>([](auto& s) {
         s.ShapeID = 1;
         auto fill = std::make_unique<TSWFImageFill>();
         fill->BitmapID = 2;
         s.FillStyles.push_back(std::move(fill));
         auto c = change();
         c->SetFillStyle0(1);
         c->SetLineStyle(1);  // no line styles: 0 index bits, the flag is cleared
         s.Edges.push_back(std::move(c));
         s.Edges.push_back(edge(0, 200));
         s.Edges.push_back(end());
     }),
     "01 00 00 01 41 02 00 00 00 10 0B BA C8 00", 3, nullptr},
    {"move_to_origin_only", make<TSWFDefineShape>(),
     with<TSWFDefineShape>([](auto& s) {
         s.ShapeID = 1;
         auto c = change();
         c->SetMoveTo(0, 0);
         s.Edges.push_back(std::move(c));
         s.Edges.push_back(end());
     }),
     "01 00 00 00 00 00 04 00 00", 1, nullptr},
    {"record_with_only_new_styles_still_moves", make<TSWFDefineShape2>(),
     with<TSWFDefineShape2>([](auto& s) {
         s.ShapeID = 3;
         auto c = change();
         c->NewFillStyles().push_back(solid(MakeRGBA(0x11, 0x22, 0x33, 255)));
         s.Edges.push_back(std::move(c));
         s.Edges.push_back(end());
     }),
     "03 00 00 00 00 00 44 00 01 00 11 22 33 00 10 00", 2, nullptr},
    {"300_fill_styles_use_the_extended_count", make<TSWFDefineShape>(),
     with<TSWFDefineShape>([](auto& s) {
         s.ShapeID = 4;
         // 300 fills write the count escape FF followed by the word 2C 01 (300). They need 9 index
         // bits, so the width byte is 90: fill width 9, line width 0.
         blackFills(s, 300);
     }),
     "04 00 00 FF 2C 01 " + repeat("00 00 00 00", 300) + "00 90 00", 1, nullptr},
    {"254_fill_styles_fit_one_count_byte", make<TSWFDefineShape>(),
     with<TSWFDefineShape>([](auto& s) {
         s.ShapeID = 4;
         // 254 is the largest count written in one byte, because FF announces a 16-bit count. 254
         // fills need 8 index bits, so the width byte is 80.
         blackFills(s, 254);
     }),
     "04 00 00 FE " + repeat("00 00 00 00", 254) + "00 80 00", 1, nullptr},
    {"255_fill_styles_are_extended", make<TSWFDefineShape>(),
     with<TSWFDefineShape>([](auto& s) {
         s.ShapeID = 4;
         // 255 cannot be a one-byte count, since that byte is the escape, so it is written as FF
         // FF 00.
         blackFills(s, 255);
     }),
     "04 00 00 FF FF 00 " + repeat("00 00 00 00", 255) + "00 80 00", 1, nullptr},
    {"straight_and_curved_edge_widths", make<TSWFDefineShape>(),
     with<TSWFDefineShape>([](auto& s) {
         s.ShapeID = 5;
         s.Edges.push_back(edge(3, -4));       // general, 4-bit fields
         s.Edges.push_back(edge(200, 0));      // horizontal, 9-bit field
         s.Edges.push_back(edge(0, -1));       // vertical, the 2-bit minimum
         s.Edges.push_back(edge(0, 0));        // zero length: a vertical line of 0
         s.Edges.push_back(curve(1, 2, -3, 4)); // 4-bit fields
         s.Edges.push_back(end());
     }),
     "05 00 00 00 00 00 CA 79 B8 C8 C1 F0 48 84 B5 00", 1, nullptr},
    {"zero_curve_and_inner_end_vanish_and_a_final_end_is_added", make<TSWFDefineShape>(),
     with<TSWFDefineShape>([](auto& s) {
         // The writer is expected to drop the inner end record and the zero curve and to add a
         // final end record. readBack therefore holds one edge and one end record.
         s.ShapeID = 5;
         s.Edges.push_back(end());
         s.Edges.push_back(edge(3, -4));
         s.Edges.push_back(curve(0, 0, 0, 0));
     }),
     "05 00 00 00 00 00 CA 78 00", 1,
     with<TSWFDefineShape>([](auto& s) {
         s.ShapeID = 5;
         s.Edges.push_back(edge(3, -4));
         s.Edges.push_back(end());
     })},
    {"shape3_colours_are_rgba_even_when_opaque", make<TSWFDefineShape3>(),
     with<TSWFDefineShape3>([](auto& s) {
         s.ShapeID = 6;
         // The bounds 2000 x 1000 need 12-bit fields, so the RECT starts with 60 (width 12) and
         // takes 5 + 48 = 53 bits, which is 7 bytes.
         s.ShapeBounds.SetRect(TRect{0, 0, 2000, 1000});
         s.FillStyles.push_back(solid(MakeRGBA(0x11, 0x22, 0x33, 0xFF)));
         s.LineStyles.push_back(line(20, MakeRGBA(0xAA, 0xBB, 0xCC, 0x80)));
         auto c = change();
         c->SetMoveTo(20, -20);
         c->SetFillStyle1(1);
         c->SetLineStyle(1);
         s.Edges.push_back(std::move(c));
         s.Edges.push_back(edge(100, 0));
         s.Edges.push_back(end());
     }),
     "06 00 60 00 3E 80 00 1F 40 01 00 11 22 33 FF 01 14 00 AA BB CC 80 11 34 CA 59 EC 32 00", 3, nullptr},
    {"shape2_colours_are_rgb_and_lose_alpha",
     [] {
         // The movie builder's form of DefineShape2: a DefineShape3 object with code 22 and no alpha.
         auto s = std::make_unique<TSWFDefineShape3>();
         s->TagID = tagDefineShape2;
         s->HasAlpha = false;
         return s;
     },
     with<TSWFDefineShape3>([](auto& s) {
         s.ShapeID = 7;
         s.FillStyles.push_back(solid(MakeRGBA(0x11, 0x22, 0x33, 0x80)));
         auto c = change();
         c->SetFillStyle1(1);
         s.Edges.push_back(std::move(c));
         s.Edges.push_back(end());
     }),
     "07 00 00 01 00 11 22 33 00 10 12 00", 2,
     with<TSWFDefineShape3>([](auto& s) {
         s.ShapeID = 7;
         s.FillStyles.push_back(solid(MakeRGBA(0x11, 0x22, 0x33, 0xFF)));
         auto c = change();
         c->SetFillStyle1(1);
         s.Edges.push_back(std::move(c));
         s.Edges.push_back(end());
     })},
    {"shape4_non_scaling_line_sets_its_stroke_flag", make<TSWFDefineShape4>(),
     with<TSWFDefineShape4>([](auto& s) {
         // The byte 02 after the two empty RECTs is the non-scaling stroke flag. The line-style
         // flag word 04 00 follows the width 14 00 (20).
         s.ShapeID = 6;
         auto l = std::make_unique<TSWFLineStyle2>();
         l->Width = 20;
         l->NoHScale = true;
         l->Color.SetRGBA(MakeRGBA(0x11, 0x22, 0x33, 0x44));
         s.LineStyles.push_back(std::move(l));
         auto c = change();
         c->SetLineStyle(1);
         s.Edges.push_back(std::move(c));
         s.Edges.push_back(end());
     }),
     "06 00 00 00 02 00 01 14 00 04 00 11 22 33 44 01 22 00", 8, nullptr},
    {"line_style2_with_miter_and_gradient_fill", make<TSWFDefineShape4>(),
     with<TSWFDefineShape4>([](auto& s) {
         s.ShapeID = 7;
         auto l = std::make_unique<TSWFLineStyle2>();
         l->Width = 40;
         l->StartCapStyle = 1;
         l->JoinStyle = 2;
         // The miter factor is 8.8 fixed point, so 1.5 * 256 = 384 is written 80 01. The gradient
         // header 52 packs spread 1, interpolation 1 and two entries.
         l->MiterLimitFactor = 1.5f;
         l->NoVScale = true;
         l->PixelHinting = true;
         l->NoClose = true;
         l->EndCapStyle = 2;
         auto& g = static_cast<TSWFGradientFill&>(l->FillStyle(fsLinearGradient));
         g.SpreadMode = 1;
         g.InterpolationMode = 1;
         g.AddGradient(0, MakeRGBA(0xFF, 0, 0, 0xFF));
         g.AddGradient(255, MakeRGBA(0, 0, 0xFF, 0x80));
         s.LineStyles.push_back(std::move(l));
         s.Edges.push_back(end());
     }),
     "07 00 00 00 02 00 01 28 00 6B 06 80 01 10 00 52 00 FF 00 00 FF FF 00 00 FF 80 01 00", 8, nullptr},
    {"focal_gradient_and_bitmap_matrices", make<TSWFDefineShape3>(),
     with<TSWFDefineShape3>([](auto& s) {
         s.ShapeID = 8;
         auto focal = std::make_unique<TSWFFocalGradientFill>();
         focal->GradientMatrix.SetScale(1.0f, 1.0f);
         focal->AddGradient(0x80, MakeRGBA(1, 2, 3, 4));
         // The raw focal point -128 is written as the little-endian word 80 FF after the single
         // gradient entry.
         focal->FocalPoint = -128;
         s.FillStyles.push_back(std::move(focal));
         auto bitmap = std::make_unique<TSWFImageFill>();
         bitmap->FillStyleType = fsTileBitmap;
         bitmap->BitmapID = 7;
         bitmap->BitmapMatrix.HasSkew = true;
         bitmap->BitmapMatrix.SkewX = 3;
         bitmap->BitmapMatrix.SkewY = -2;
         bitmap->BitmapMatrix.SetTranslate(-5, -5);
         s.FillStyles.push_back(std::move(bitmap));
         auto c = change();
         c->SetFillStyle0(2);
         c->SetFillStyle1(1);
         s.Edges.push_back(std::move(c));
         s.Edges.push_back(end());
     }),
     "08 00 00 02 13 C9 00 00 40 00 00 01 80 01 02 03 04 80 FF 40 07 00 47 99 2E C0 00 20 1A 40", 3, nullptr},
    {"new_styles_switch_the_index_widths", make<TSWFDefineShape2>(),
     with<TSWFDefineShape2>([](auto& s) {
         s.ShapeID = 9;
         s.FillStyles.push_back(solid(MakeRGBA(1, 2, 3, 255)));
         auto first = change();
         first->SetFillStyle0(1);
         s.Edges.push_back(std::move(first));
         s.Edges.push_back(edge(3, -4));
         auto styles = change();
         styles->NewFillStyles().push_back(solid(MakeRGBA(0x0A, 0x0B, 0x0C, 255)));
         styles->NewFillStyles().push_back(solid(MakeRGBA(0x1A, 0x1B, 0x1C, 255)));
         styles->NewFillStyles().push_back(solid(MakeRGBA(0x2A, 0x2B, 0x2C, 255)));
         styles->NewLineStyles().push_back(line(1, MakeRGBA(0x3A, 0x3B, 0x3C, 255)));
         s.Edges.push_back(std::move(styles));
         auto select = change();
         select->SetFillStyle1(3);
         select->SetLineStyle(1);
         s.Edges.push_back(std::move(select));
         s.Edges.push_back(edge(200, 0));
         s.Edges.push_back(end());
     }),
     "09 00 00 01 00 01 02 03 00 10 0B 94 F1 10 00 03 00 0A 0B 0C 00 1A 1B 1C 00 2A 2B 2C 01 01 00 3A 3B 3C "
     "21 33 EE 32 00",
     2, nullptr},
    {"morph_shape_end_edges_carry_no_style_bits", make<TSWFDefineMorphShape>(),
     with<TSWFDefineMorphShape>([](auto& m) {
         // The offset 1C 00 00 00 counts the 28 bytes that follow it, up to the end edges. Those
         // edges start with the width byte 00, so their style change keeps only a move.
         m.CharacterID = 1;
         auto f = std::make_unique<TSWFMorphOf<TSWFColorFill>>();
         f->Start.Color.SetRGBA(MakeRGBA(0x11, 0x22, 0x33, 0x44));
         f->End.Color.SetRGBA(MakeRGBA(0x55, 0x66, 0x77, 0x88));
         m.MorphFillStyles.push_back(std::move(f));
         auto l = std::make_unique<TSWFMorphOf<TSWFLineStyle>>();
         l->Start.Width = 20;
         l->End.Width = 40;
         l->Start.Color.SetRGBA(MakeRGBA(0xAA, 0xBB, 0xCC, 0xDD));
         l->End.Color.SetRGBA(MakeRGBA(0xEE, 0xFF, 0x00, 0x11));
         m.MorphLineStyles.push_back(std::move(l));
         for (auto* edges : {&m.StartEdges, &m.EndEdges}) {
             auto c = change();
             c->SetFillStyle0(1);
             c->SetLineStyle(1);
             edges->push_back(std::move(c));
         }
         m.StartEdges.push_back(edge(3, -4));
         m.StartEdges.push_back(end());
         m.EndEdges.push_back(edge(6, -8));
         m.EndEdges.push_back(end());
     }),
     "01 00 00 00 1C 00 00 00 01 00 11 22 33 44 55 66 77 88 01 14 00 28 00 AA BB CC DD EE FF 00 11 11 "
     "2B CA 78 00 00 04 19 CD 80 00",
     3,
     with<TSWFDefineMorphShape>([](auto& m) {
         m.CharacterID = 1;
         auto f = std::make_unique<TSWFMorphOf<TSWFColorFill>>();
         f->Start.Color.SetRGBA(MakeRGBA(0x11, 0x22, 0x33, 0x44));
         f->End.Color.SetRGBA(MakeRGBA(0x55, 0x66, 0x77, 0x88));
         m.MorphFillStyles.push_back(std::move(f));
         auto l = std::make_unique<TSWFMorphOf<TSWFLineStyle>>();
         l->Start.Width = 20;
         l->End.Width = 40;
         l->Start.Color.SetRGBA(MakeRGBA(0xAA, 0xBB, 0xCC, 0xDD));
         l->End.Color.SetRGBA(MakeRGBA(0xEE, 0xFF, 0x00, 0x11));
         m.MorphLineStyles.push_back(std::move(l));
         auto c = change();
         c->SetFillStyle0(1);
         c->SetLineStyle(1);
         m.StartEdges.push_back(std::move(c));
         m.StartEdges.push_back(edge(3, -4));
         m.StartEdges.push_back(end());
         auto moveOnly = change();
         moveOnly->SetMoveTo(0, 0);  // the selections went with the style bits
         m.EndEdges.push_back(std::move(moveOnly));
         m.EndEdges.push_back(edge(6, -8));
         m.EndEdges.push_back(end());
     })},
    {"morph_shape2_end_edges_repeat_the_start_widths", make<TSWFDefineMorphShape2>(),
     with<TSWFDefineMorphShape2>([](auto& m) {
         // In this version the end edges start with 21 again, repeating the start edges' fill
         // width 2 and line width 1, so their style selections survive a read.
         m.CharacterID = 2;
         m.UsesNonScalingStrokes = true;
         auto bitmap = std::make_unique<TSWFMorphOf<TSWFImageFill>>();
         bitmap->Start.BitmapID = bitmap->End.BitmapID = 3;
         bitmap->End.BitmapMatrix.SetTranslate(-5, -5);
         m.MorphFillStyles.push_back(std::move(bitmap));
         auto focal = std::make_unique<TSWFMorphOf<TSWFFocalGradientFill>>();
         focal->Start.NumGradients = focal->End.NumGradients = 1;
         focal->Start.Gradient(0).Ratio = 0;
         focal->Start.Gradient(0).Color.SetRGBA(MakeRGBA(0x11, 0x22, 0x33, 0x44));
         focal->End.Gradient(0).Ratio = 0x80;
         focal->End.Gradient(0).Color.SetRGBA(MakeRGBA(0x55, 0x66, 0x77, 0x88));
         focal->Start.FocalPoint = 16;
         focal->End.FocalPoint = -16;
         m.MorphFillStyles.push_back(std::move(focal));
         auto l = std::make_unique<TSWFMorphOf<TSWFLineStyle2>>();
         l->Start.Width = 20;
         l->End.Width = 40;
         l->Start.NoHScale = l->End.NoHScale = true;
         l->Start.Color.SetRGBA(MakeRGBA(0xFF, 0, 0, 0xFF));
         l->End.Color.SetRGBA(MakeRGBA(0, 0xFF, 0, 0x80));
         m.MorphLineStyles.push_back(std::move(l));
         for (auto* edges : {&m.StartEdges, &m.EndEdges}) {
             auto c = change();
             c->SetFillStyle1(2);
             c->SetLineStyle(1);
             edges->push_back(std::move(c));
         }
         m.StartEdges.push_back(curve(1, 2, -3, 4));
         m.StartEdges.push_back(end());
         m.EndEdges.push_back(curve(2, 4, -6, 8));
         m.EndEdges.push_back(end());
     }),
     "02 00 00 00 00 00 02 2E 00 00 00 02 41 03 00 00 09 76 13 00 00 01 00 11 22 33 44 80 55 66 77 88 10 00 F0 FF "
     "01 14 00 28 00 04 00 FF 00 00 FF 00 FF 00 80 21 32 C4 25 A8 00 21 32 C6 22 69 00 00",
     3, nullptr},
};

void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTable, WritesTheBody)
{
    auto tag = GetParam().make();
    GetParam().fill(*tag);
    // Hex strings are compared so that a failure prints both byte sequences.
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { tag->WriteTagBody(be); })), ToHex(FromHex(GetParam().body)));
    EXPECT_EQ(tag->MinVersion(), GetParam().minVersion);
}

TEST_P(ShapeTable, ReadsTheBodyBackAndStopsAtItsEnd)
{
    auto expected = GetParam().make();
    if (GetParam().readBack) {
        // Used where the writer normalises the input, so the decoded object cannot equal the built
        // one.
        GetParam().readBack(*expected);
    } else {
        GetParam().fill(*expected);
        // Writing settles what the writer decides (forced moves, cleared flags).
        WriteWith([&](TBitsEngine& be) { expected->WriteTagBody(be); });
    }
    Bytes stream = FromHex(GetParam().body);
    const std::size_t bodySize = stream.size();
    // The extra 0x3F stands for the next tag's first byte; the position check below proves it was
    // not read.
    stream.push_back(0x3F);
    TMemoryStream in(stream);
    TBitsEngine be(in);
    auto read = GetParam().make();
    // BodySize must be set before reading, because the read is bounded by it.
    read->BodySize = static_cast<std::uint32_t>(bodySize);
    read->ReadFromStream(be);
    EXPECT_EQ(Describe(*read), Describe(*expected));
    EXPECT_EQ(in.Position(), bodySize);
    // The decoded object must write the same body again.
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& w) { read->WriteTagBody(w); })), ToHex(FromHex(GetParam().body)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTable, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- malformed input

struct MalformedShape {
    const char* name;
    std::function<std::unique_ptr<TSWFObject>()> make;
    const char* body;
};

// Every body must throw. For example, in rect_wider_than_the_body the byte F8 gives a 31-bit RECT
// width, which needs 5 + 124 bits, but only one byte is left. In extended_count_cut_short the FF
// escape is followed by a single byte of the 16-bit count.
const MalformedShape kMalformed[] = {
    {"unknown_fill_type", make<TSWFDefineShape>(), "01 00 00 01 11 00 00 00 00 00 00"},
    {"no_end_record", make<TSWFDefineShape>(), "01 00 00 00 00 00 CA"},
    {"more_fill_styles_than_data", make<TSWFDefineShape3>(), "01 00 00 05 00 11 22 33 44"},
    {"extended_count_cut_short", make<TSWFDefineShape2>(), "01 00 00 FF 2C"},
    {"rect_wider_than_the_body", make<TSWFDefineShape>(), "01 00 F8"},
    {"line_style2_cut_short", make<TSWFDefineShape4>(), "01 00 00 00 00 00 01 14 00 04"},
    {"new_styles_with_unknown_fill_type", make<TSWFDefineShape2>(), "01 00 00 00 00 00 40 01 77"},
    {"morph_offset_past_the_body", make<TSWFDefineMorphShape>(), "01 00 00 00 FF 00 00 00 00 00 00 00 00"},
    {"morph_unknown_fill_type", make<TSWFDefineMorphShape>(), "01 00 00 00 04 00 00 00 01 05 00 00 00"},
    {"morph_end_edges_missing", make<TSWFDefineMorphShape2>(), "01 00 00 00 00 00 00 04 00 00 00 00 00 00 00"},
};

void PrintTo(const MalformedShape& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedShapeTable : public ::testing::TestWithParam<MalformedShape> {};

TEST_P(MalformedShapeTable, ThrowsAndLeavesTheTagAsItWas)
{
    auto tag = GetParam().make();
    // The tag gets content before the read, so the check below can tell an unchanged tag from one
    // that was cleared or partly filled by a failed read.
    if (auto* shape = dynamic_cast<TSWFDefineShape*>(tag.get())) {
        shape->ShapeID = 42;
        shape->FillStyles.push_back(solid(MakeRGBA(1, 2, 3, 4)));
        shape->Edges.push_back(edge(5, 6));
    } else if (auto* morph = dynamic_cast<TSWFDefineMorphShape*>(tag.get())) {
        morph->CharacterID = 42;
        morph->StartEdges.push_back(edge(5, 6));
    }
    const std::string before = Describe(*tag);
    const Bytes body = FromHex(GetParam().body);
    TMemoryStream in(body);
    TBitsEngine be(in);
    tag->BodySize = static_cast<std::uint32_t>(body.size());
    EXPECT_THROW(tag->ReadFromStream(be), ESWFFormatError);
    EXPECT_EQ(Describe(*tag), before);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MalformedShapeTable, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- single behaviours

TEST(ShapeTags, Shape4StrokeFlagsFollowTheLineStyles)
{
    // Each case sets up line styles and the stroke flag byte it must produce. 01 marks scaling
    // strokes and 02 non-scaling ones; a TSWFLineStyle2 with neither flag counts as scaling.
    struct {
        const char* what;
        std::function<void(TSWFDefineShape4&)> lines;
        std::uint8_t flags;
    } const cases[] = {
        {"no line style", [](TSWFDefineShape4&) {}, 0x00},
        {"an ordinary line style", [](TSWFDefineShape4& s) { s.LineStyles.push_back(line(20, 0)); }, 0x01},
        {"a line that does not scale vertically",
         [](TSWFDefineShape4& s) {
             auto l = std::make_unique<TSWFLineStyle2>();
             l->NoVScale = true;
             s.LineStyles.push_back(std::move(l));
         },
         0x02},
        {"both kinds, one brought by a style-change record",
         [](TSWFDefineShape4& s) {
             auto l = std::make_unique<TSWFLineStyle2>();
             l->NoHScale = true;
             s.LineStyles.push_back(std::move(l));
             // The new line style arrives in a style-change record, so the flags must be worked
             // out from the edges as well as from LineStyles.
             auto c = change();
             c->NewLineStyles().push_back(std::make_unique<TSWFLineStyle2>());
             s.Edges.push_back(std::move(c));
         },
         0x03},
    };
    for (const auto& c : cases) {
        TSWFDefineShape4 shape;
        shape.UsesScalingStrokes = true;  // stale values are worked out again
        shape.UsesNonScalingStrokes = true;
        c.lines(shape);
        const Bytes body = WriteWith([&](TBitsEngine& be) { shape.WriteTagBody(be); });
        ASSERT_GT(body.size(), 4u);
        EXPECT_EQ(body[4], c.flags) << c.what;  // after ShapeID and two empty RECTs
    }
}

TEST(ShapeTags, FillWindingRuleOfAReadShapeIsKept)
{
    // The body holds ShapeID 1, two empty RECTs, the flag byte 04 (the fill winding rule), empty
    // fill and line arrays, the width byte 00 and the end record.
    const Bytes body = FromHex("01 00 00 00 04 00 00 00 00");
    TMemoryStream in(body);
    TBitsEngine be(in);
    TSWFDefineShape4 shape;
    shape.BodySize = static_cast<std::uint32_t>(body.size());
    shape.ReadFromStream(be);
    EXPECT_TRUE(shape.UsesFillWindingRule);
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& w) { shape.WriteTagBody(w); })), ToHex(body));
}

TEST(ShapeTags, EdgesTooLongForOneRecordThrowInsteadOfWrappingTheirWidth)
{
    // Each record holds a delta of 65536 or more, beyond the ±65535 range that the tests here
    // treat as the edge field's limit. The writer must throw rather than write a narrower field.
    const std::function<std::unique_ptr<TSWFShapeRecord>()> records[] = {
        [] { return edge(65536, 0); },
        [] { return edge(-3, -65536); },
        [] { return curve(0, 0, 0, 70000); },
    };
    for (const auto& record : records) {
        TSWFDefineShape shape;
        shape.Edges.push_back(record());
        EXPECT_THROW(WriteWith([&](TBitsEngine& be) { shape.WriteTagBody(be); }), ESWFFormatError);
    }
    TSWFDefineShape fits;
    // ±65535 is the largest magnitude expected to write without error.
    fits.Edges.push_back(edge(65535, -65535));
    EXPECT_NO_THROW(WriteWith([&](TBitsEngine& be) { fits.WriteTagBody(be); }));
}

TEST(ShapeTags, AssignCopiesEveryStyleAndRecordDeeply)
{
    TSWFDefineShape4 source;
    source.ShapeID = 3;
    source.ShapeBounds.SetRect(TRect{-10, -20, 30, 40});
    source.EdgeBounds.SetRect(TRect{1, 2, 3, 4});
    source.UsesFillWindingRule = true;
    auto image = std::make_unique<TSWFImageFill>();
    image->BitmapID = 9;
    image->BitmapMatrix.SetScale(20.0f, 20.0f);
    source.FillStyles.push_back(std::move(image));
    auto l2 = std::make_unique<TSWFLineStyle2>();
    static_cast<TSWFColorFill&>(l2->FillStyle(fsSolid)).Color.SetRGBA(MakeRGBA(9, 8, 7, 6));
    source.LineStyles.push_back(std::move(l2));
    auto c = change();
    c->SetMoveTo(100, 200);
    c->NewFillStyles().push_back(solid(MakeRGBA(1, 1, 1, 1)));
    c->NewLineStyles().push_back(std::make_unique<TSWFLineStyle2>());
    source.Edges.push_back(std::move(c));
    source.Edges.push_back(curve(1, 2, 3, 4));
    source.Edges.push_back(end());

    TSWFDefineShape4 copy;
    // Assign must copy every style and record, including the new styles held by style-change
    // records, and keep each object's class.
    copy.Assign(source);
    const std::string described = Describe(copy);
    EXPECT_EQ(described, Describe(source));
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { copy.WriteTagBody(be); })),
              ToHex(WriteWith([&](TBitsEngine& be) { source.WriteTagBody(be); })));

    // Changing the source anywhere leaves the copy alone.
    static_cast<TSWFImageFill&>(*source.FillStyles[0]).BitmapID = 1;
    // The source's line fill is reached through the line style's FillStyle(), so the copy must own
    // its own fill object.
    static_cast<TSWFColorFill&>(*static_cast<TSWFLineStyle2&>(*source.LineStyles[0]).FillStyle()).Color.SetRGBA(0);
    auto& sourceChange = static_cast<TSWFStyleChangeRecord&>(*source.Edges[0]);
    static_cast<TSWFColorFill&>(*sourceChange.NewFillStyles()[0]).Color.SetRGBA(0);
    static_cast<TSWFCurvedEdgeRecord&>(*source.Edges[1]).AnchorDeltaX = 99;
    // Clearing the source's records must not touch the copy's records.
    source.Edges.clear();
    EXPECT_EQ(Describe(copy), described);
    // The copy's line style is still a TSWFLineStyle2, not cut down to the base line-style class.
    EXPECT_NE(dynamic_cast<const TSWFLineStyle2*>(copy.LineStyles[0].get()), nullptr);
}

TEST(ShapeTags, AssignCopiesAMorphShapeDeeply)
{
    // Decode a morph shape from the table and copy it.
    const ShapeCase& morphCase = kShapes[std::size(kShapes) - 1];
    // The last table case is the DefineMorphShape2 one, matching the object's class.
    const Bytes body = FromHex(morphCase.body);
    TMemoryStream in(body);
    TBitsEngine be(in);
    TSWFDefineMorphShape2 source;
    source.BodySize = static_cast<std::uint32_t>(body.size());
    source.ReadFromStream(be);
    TSWFDefineMorphShape2 copy;
    copy.Assign(source);
    const std::string described = Describe(copy);
    EXPECT_EQ(described, Describe(source));
    // The source's focal gradient is changed after the copy; the copy must keep its own gradient
    // entries.
    static_cast<TSWFMorphOf<TSWFFocalGradientFill>&>(*source.MorphFillStyles[1]).End.Gradient(0).Ratio = 1;
    source.MorphLineStyles.clear();
    source.EndEdges.clear();
    EXPECT_EQ(Describe(copy), described);
    // The copy alone must still write the exact table body.
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& w) { copy.WriteTagBody(w); })), ToHex(body));
}

TEST(ShapeTags, AMorphLineIsNotWrittenWhenItsEndsHaveNoFillOfOneClass)
{
    // The record holds one fill type for both ends, so the end must have a fill of the start's class.
    TSWFMorphOf<TSWFLineStyle2> line;
    line.Start.FillStyle(fsSolid);
    // A clip-bitmap fill is of another class than the start's solid fill, so the record cannot be
    // written.
    line.End.FillStyle(fsClipBitmap);
    EXPECT_THROW(WriteWith([&](TBitsEngine& be) { line.WriteToStream(be); }), ESWFFormatError);
    // An end with no fill at all fails the same way.
    line.End.RemoveFill();
    EXPECT_THROW(WriteWith([&](TBitsEngine& be) { line.WriteToStream(be); }), ESWFFormatError);
    line.End.FillStyle(fsSolid);
    EXPECT_NO_THROW(WriteWith([&](TBitsEngine& be) { line.WriteToStream(be); }));
}

TEST(ShapeTags, FocalPointFloatScalesBy255AndClamps)
{
    TSWFFocalGradientFill fill;
    fill.SetFocalPointF(0.5f);
    // 0.5 * 255 = 127.5, which rounds to 128. -3.0 clamps to -255, which reads back as -1.0.
    EXPECT_EQ(fill.FocalPoint, 128);
    fill.SetFocalPointF(-3.0f);
    EXPECT_EQ(fill.FocalPoint, -255);
    EXPECT_FLOAT_EQ(fill.FocalPointF(), -1.0f);
    fill.FocalPoint = 1000;  // read from a file as it was
    // The raw 1000 is over the range, and the float view clamps it to 1.0.
    EXPECT_FLOAT_EQ(fill.FocalPointF(), 1.0f);
}

TEST(ShapeTags, LineStyle2FillIsReplacedOnlyByAnotherClass)
{
    TSWFLineStyle2 style;
    // FillStyle(type) keeps the current fill when the requested type uses the same class and only
    // changes its type. The linear and radial gradients share a class, so the one gradient entry
    // survives.
    auto& linear = style.FillStyle(fsLinearGradient);
    static_cast<TSWFGradientFill&>(linear).AddGradient(1, 0);
    auto& radial = style.FillStyle(fsRadialGradient);
    EXPECT_EQ(&radial, &linear);  // same class: kept, type changed
    EXPECT_EQ(radial.FillStyleType, fsRadialGradient);
    EXPECT_EQ(static_cast<TSWFGradientFill&>(radial).NumGradients, 1);
    // A bitmap type needs an image fill, so the gradient is replaced. HasFill stays set.
    EXPECT_NE(dynamic_cast<TSWFImageFill*>(&style.FillStyle(fsClipBitmap)), nullptr);
    EXPECT_TRUE(style.HasFill);
}

} // namespace

namespace {

// Cut short or with one byte changed, every body of the table either decodes or throws ESWFFormatError,
// and never reads past the body it was given (the next bytes of the stream are another tag's).
TEST(ShapeTags, DamagedBodiesThrowOrDecodeWithinTheirBounds)
{
    // Counts bodies that threw, so the final check can show that the damage produced at least one
    // error.
    int thrown = 0;
    for (const ShapeCase& c : kShapes) {
        const Bytes body = FromHex(c.body);
        std::vector<Bytes> damaged;
        // Every prefix shorter than the full body, the empty one included.
        for (std::size_t length = 0; length < body.size(); ++length)
            damaged.emplace_back(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
        // In the first 64 bytes, each byte is XORed with four patterns that flip the low bit, a
        // middle bit, the high bit and all bits.
        for (std::size_t i = 0; i < body.size() && i < 64; ++i)
            for (std::uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
                Bytes changed = body;
                changed[i] ^= flip;
                damaged.push_back(changed);
            }
        for (const Bytes& bytes : damaged) {
            Bytes stream = bytes;
            // Sixteen 0xEE bytes stand for the following tag. A successful read must end exactly
            // at the body's end, and a throw must come no later than it.
            stream.insert(stream.end(), 16, 0xEE);
            TMemoryStream in(stream);
            TBitsEngine be(in);
            auto tag = c.make();
            tag->BodySize = static_cast<std::uint32_t>(bytes.size());
            try {
                tag->ReadFromStream(be);
                EXPECT_EQ(in.Position(), bytes.size()) << c.name;
            } catch (const ESWFFormatError&) {
                ++thrown;
                EXPECT_LE(in.Position(), bytes.size()) << c.name;
            }
        }
    }
    // At least one damaged body must throw.
    EXPECT_GT(thrown, 0);
}

} // namespace
