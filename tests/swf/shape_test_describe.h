// A text description of a bitmap, shape or morph tag as the writer sees it, so that two objects can be
// compared field by field. Values the writer works out itself (index widths in force, DefineShape4's
// stroke flags) are left out; data blocks are described by size and checksum.
#pragma once

#include "swf/bitmap_tags.h"
#include "swf/morph_tags.h"
#include "swf/shape_tags.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace shape_test {

// Hashes the bytes with 32-bit FNV-1a (offset basis 2166136261, prime 16777619). The size is
// streamed before std::hex is set, so it stays decimal: three bytes give "[3 bytes #" followed by
// the hash in hex.
inline std::string block(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t b : bytes)
        hash = (hash ^ b) * 16777619u;
    std::ostringstream out;
    out << "[" << bytes.size() << " bytes #" << std::hex << hash << "]";
    return out.str();
}

// Prints the packed value from Color() in hex with no fixed width, so leading zero digits are
// dropped.
inline std::string rgba(const TSWFRGBA& c)
{
    std::ostringstream out;
    out << std::hex << c.Color();
    return out.str();
}

// Scale and skew appear only when their flags are set, so values left in unused parts never make
// two matrices differ. The translation is always printed.
inline std::string matrix(const TSWFMatrix& m)
{
    std::ostringstream out;
    out << "m(";
    if (m.HasScale)
        out << "s" << m.ScaleX << "," << m.ScaleY << " ";
    if (m.HasSkew)
        out << "k" << m.SkewX << "," << m.SkewY << " ";
    out << "t" << m.X << "," << m.Y << ")";
    return out.str();
}

// Bounds are listed in the order XMin, XMax, YMin, YMax, not as x,y pairs.
inline std::string rect(const TSWFRect& r)
{
    std::ostringstream out;
    out << "r(" << r.XMin() << "," << r.XMax() << "," << r.YMin() << "," << r.YMax() << ")";
    return out.str();
}

// The casts are not exclusive. Each one that succeeds appends its part in this order, so a fill
// whose class derives from several of these types shows all their fields.
inline void fill(std::ostringstream& out, const TSWFFillStyle& f)
{
    out << " fill" << int(f.FillStyleType);
    if (const auto* c = dynamic_cast<const TSWFColorFill*>(&f))
        out << " " << rgba(c->Color);
    if (const auto* i = dynamic_cast<const TSWFImageFill*>(&f))
        out << " bmp" << i->BitmapID << " " << matrix(i->BitmapMatrix);
    if (const auto* g = dynamic_cast<const TSWFGradientFill*>(&f))
        out << " " << matrix(g->GradientMatrix);
    if (const auto* g = dynamic_cast<const TSWFBaseGradientFill*>(&f)) {
        out << " spread" << int(g->SpreadMode) << " interp" << int(g->InterpolationMode) << " [";
        // Stops are listed as ratio:color for indexes 0 to NumGradients-1. With NumGradients 0,
        // the brackets stay empty.
        for (int k = 0; k < g->NumGradients; ++k)
            out << int(g->Gradient(k).Ratio) << ":" << rgba(g->Gradient(k).Color) << " ";
        out << "]";
    }
    if (const auto* fg = dynamic_cast<const TSWFFocalGradientFill*>(&f))
        out << " focal" << fg->FocalPoint;
}

inline void line(std::ostringstream& out, const TSWFLineStyle& l)
{
    out << " line w" << l.Width;
    // A plain line style ends with its color. A LineStyle2 instead writes "/2" and its caps, join
    // and flags, with each group's values printed back to back and no separator.
    const auto* l2 = dynamic_cast<const TSWFLineStyle2*>(&l);
    if (!l2) {
        out << " " << rgba(l.Color);
        return;
    }
    out << "/2 caps" << int(l2->StartCapStyle) << int(l2->EndCapStyle) << " join" << int(l2->JoinStyle) << " f"
        << l2->NoClose << l2->NoHScale << l2->NoVScale << l2->PixelHinting;
    // The miter limit is described only for join style 2, so a factor stored under any other join
    // is not compared.
    if (l2->JoinStyle == 2)
        out << " miter" << l2->MiterLimitFactor;
    // The fill stands in for the color only when HasFill is set and a fill object exists.
    // Otherwise the color is described, even for a LineStyle2.
    if (l2->HasFill && l2->FillStyle())
        fill(out, *l2->FillStyle());
    else
        out << " " << rgba(l.Color);
}

// Each record goes on its own indented line, so differences show per record. A kind outside the
// four cases writes nothing.
inline void records(std::ostringstream& out, const TSWFShapeRecordList& list)
{
    for (const auto& r : list) {
        switch (r->Kind()) {
        case srEnd:
            out << "\n  end";
            break;
        case srStraightEdge: {
            const auto& e = static_cast<const TSWFStraightEdgeRecord&>(*r);
            out << "\n  line " << e.DeltaX << "," << e.DeltaY;
            break;
        }
        case srCurvedEdge: {
            const auto& c = static_cast<const TSWFCurvedEdgeRecord&>(*r);
            out << "\n  curve " << c.ControlDeltaX << "," << c.ControlDeltaY << " " << c.AnchorDeltaX << ","
                << c.AnchorDeltaY;
            break;
        }
        case srStyleChange: {
            const auto& s = static_cast<const TSWFStyleChangeRecord&>(*r);
            // Only parts whose State flag is set are written, so values held in unset parts are
            // not compared.
            out << "\n  style";
            if (s.StateMoveTo)
                out << " move " << s.DeltaX << "," << s.DeltaY;
            if (s.StateFillStyle0)
                out << " f0=" << s.FillStyle0();
            if (s.StateFillStyle1)
                out << " f1=" << s.FillStyle1();
            if (s.StateLineStyle)
                out << " l=" << s.LineStyle();
            if (s.StateNewStyles) {
                out << " new{";
                // Either list may be absent. A null result adds nothing inside the braces.
                if (const auto* fills = s.FindNewFillStyles())
                    for (const auto& f : *fills)
                        fill(out, *f);
                if (const auto* lines = s.FindNewLineStyles())
                    for (const auto& l : *lines)
                        line(out, *l);
                out << " }";
            }
            break;
        }
        }
    }
}

// A morph style as its two plain styles.
template <class Plain, class DescribePlain>
void morphPair(std::ostringstream& out, const TSWFMorphStyle<Plain>& style, DescribePlain describe)
{
    // Both halves go through the same describer, which lets fill and line be passed directly as
    // describe.
    describe(out, style.StartStyle());
    out << " >";
    describe(out, style.EndStyle());
}

inline std::string Describe(const TSWFObject& tag)
{
    std::ostringstream out;
    // Every cast that matches adds its fields, so one tag can pass through several branches. A tag
    // of none of these types is described by its TagID alone.
    out << "tag" << tag.TagID;
    if (const auto* image = dynamic_cast<const TSWFImageTag*>(&tag))
        out << " id" << image->CharacterID;
    if (const auto* data = dynamic_cast<const TSWFDataObject*>(&tag))
        out << " data" << block(data->Data);
    if (const auto* jpeg3 = dynamic_cast<const TSWFDefineBitsJPEG3*>(&tag))
        out << " alpha" << block(jpeg3->AlphaData);
    if (const auto* lossless = dynamic_cast<const TSWFDefineBitsLossless*>(&tag)) {
        out << " format" << int(lossless->BitmapFormat) << " " << lossless->Width << "x" << lossless->Height;
        if (lossless->BitmapFormat == 3)
            out << " table" << int(lossless->BitmapColorTableSize);
    }
    if (const auto* shape = dynamic_cast<const TSWFDefineShape*>(&tag)) {
        out << " shape" << shape->ShapeID << " alpha" << shape->HasAlpha << " " << rect(shape->ShapeBounds);
        if (const auto* shape4 = dynamic_cast<const TSWFDefineShape4*>(&tag))
            out << " edges" << rect(shape4->EdgeBounds) << " winding" << shape4->UsesFillWindingRule;
        for (const auto& f : shape->FillStyles)
            fill(out, *f);
        for (const auto& l : shape->LineStyles)
            line(out, *l);
        records(out, shape->Edges);
    }
    if (const auto* morph = dynamic_cast<const TSWFDefineMorphShape*>(&tag)) {
        out << " morph" << morph->CharacterID << " " << rect(morph->StartBounds) << ">" << rect(morph->EndBounds);
        if (const auto* morph2 = dynamic_cast<const TSWFDefineMorphShape2*>(&tag))
            out << " edges" << rect(morph2->StartEdgeBounds) << ">" << rect(morph2->EndEdgeBounds) << " strokes"
                << morph2->UsesNonScalingStrokes << morph2->UsesScalingStrokes;
        for (const auto& f : morph->MorphFillStyles)
            morphPair(out, *f, fill);
        for (const auto& l : morph->MorphLineStyles)
            morphPair(out, *l, line);
        // The labels keep the two record lists apart; otherwise a record at the end of one list
        // would read the same as one at the start of the other.
        out << "\n start:";
        records(out, morph->StartEdges);
        out << "\n end:";
        records(out, morph->EndEdges);
    }
    return out.str();
}

} // namespace shape_test
