/*
 * Reads and writes the start/end pairs of morph shape fill and line styles. Each fill class has a
 * ReadMorphPair/WriteMorphPair overload that interleaves start and end fields as the record stores
 * them. ReadMorphFillPair and WriteMorphFillPair check that both ends share one class, then pick
 * the overload at run time by trying dynamic_cast in turn. CreateMorphFillStyle maps a type byte
 * to a morph style whose two ends carry that type. Line styles of the second kind use the fill
 * pairing when their HasFill flag is set.
 */
#include "swf/morph_styles.h"

#include "swf/swf_error.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>

namespace {

// Morph colors always carry alpha, so the color is marked as having alpha before it takes the
// value.
void readRGBA(TBitsEngine& be, TSWFRGBA& color)
{
    color.SetHasAlpha(true);
    color.SetRGBA(be.ReadRGBA());
}

// Reads one pair through the overload of the start's class.
template <class Fill>
bool readPairAs(TBitsEngine& be, TSWFFillStyle& start, TSWFFillStyle& end)
{
    // A failed cast means start is not a Fill. The end is cast by reference, which succeeds
    // because checkSameClass has already required start's exact class.
    auto* s = dynamic_cast<Fill*>(&start);
    if (!s)
        return false;
    ReadMorphPair(be, *s, dynamic_cast<Fill&>(end));
    return true;
}

// Same dispatch as readPairAs, for writing.
template <class Fill>
bool writePairAs(TBitsEngine& be, const TSWFFillStyle& start, const TSWFFillStyle& end)
{
    const auto* s = dynamic_cast<const Fill*>(&start);
    if (!s)
        return false;
    WriteMorphPair(be, *s, dynamic_cast<const Fill&>(end));
    return true;
}

// end can be null on the write path, when a line style's end has no fill; typeid compares dynamic
// types, so a focal gradient paired with a plain gradient is rejected.
void checkSameClass(const TSWFFillStyle& start, const TSWFFillStyle* end)
{
    if (!end || typeid(start) != typeid(*end))
        throw ESWFFormatError("The end of a morph fill style is not a fill of the start's class");
}

} // namespace

// ---------------------------------------------------------------- fills

void ReadMorphPair(TBitsEngine& be, TSWFColorFill& start, TSWFColorFill& end)
{
    readRGBA(be, start.Color);
    readRGBA(be, end.Color);
}

void WriteMorphPair(TBitsEngine& be, const TSWFColorFill& start, const TSWFColorFill& end)
{
    // Writers emit the type byte, while readers start after it: the caller has already read the
    // type to choose the style class.
    be.WriteByte(start.FillStyleType);
    be.WriteRGBA(start.Color.Color());
    be.WriteRGBA(end.Color.Color());
}

void ReadMorphPair(TBitsEngine& be, TSWFImageFill& start, TSWFImageFill& end)
{
    // One bitmap ID serves both ends; a matrix follows for each end.
    start.BitmapID = end.BitmapID = be.ReadWord();
    start.BitmapMatrix = TSWFMatrix::FromRecord(be.ReadMatrix());
    end.BitmapMatrix = TSWFMatrix::FromRecord(be.ReadMatrix());
}

void WriteMorphPair(TBitsEngine& be, const TSWFImageFill& start, const TSWFImageFill& end)
{
    be.WriteByte(start.FillStyleType);
    be.WriteWord(start.BitmapID);
    be.WriteMatrix(start.BitmapMatrix.Record());
    be.WriteMatrix(end.BitmapMatrix.Record());
}

void ReadMorphPair(TBitsEngine& be, TSWFGradientFill& start, TSWFGradientFill& end)
{
    start.GradientMatrix = TSWFMatrix::FromRecord(be.ReadMatrix());
    end.GradientMatrix = TSWFMatrix::FromRecord(be.ReadMatrix());
    // One byte shared by both ends: spread mode in the top 2 bits, interpolation in the next 2,
    // gradient count in the low 4. For example, 0x53 gives spread 1, interpolation 1 and 3
    // gradients.
    const std::uint8_t head = be.ReadByte();
    for (TSWFGradientFill* fill : {&start, &end}) {
        fill->SpreadMode = static_cast<std::uint8_t>(head >> 6);
        fill->InterpolationMode = static_cast<std::uint8_t>((head >> 4) & 3);
        fill->NumGradients = static_cast<std::uint8_t>(head & 15);
    }
    for (int i = 0; i < start.NumGradients; ++i) {
        // Records alternate start then end for each index.
        for (TSWFGradientFill* fill : {&start, &end}) {
            fill->Gradient(i).Ratio = be.ReadByte();
            readRGBA(be, fill->Gradient(i).Color);
        }
    }
}

void WriteMorphPair(TBitsEngine& be, const TSWFGradientFill& start, const TSWFGradientFill& end)
{
    // The count is capped at kMaxGradients before it goes into the low 4 bits; only start's modes
    // are written, because the byte serves both ends.
    const int count = std::min<int>(start.NumGradients, TSWFBaseGradientFill::kMaxGradients);
    be.WriteByte(start.FillStyleType);
    be.WriteMatrix(start.GradientMatrix.Record());
    be.WriteMatrix(end.GradientMatrix.Record());
    be.WriteByte(static_cast<std::uint8_t>((start.SpreadMode & 3) << 6 | (start.InterpolationMode & 3) << 4 | count));
    for (int i = 0; i < count; ++i) {
        for (const TSWFGradientFill* fill : {&start, &end}) {
            be.WriteByte(fill->Gradient(i).Ratio);
            be.WriteRGBA(fill->Gradient(i).Color.Color());
        }
    }
}

void ReadMorphPair(TBitsEngine& be, TSWFFocalGradientFill& start, TSWFFocalGradientFill& end)
{
    // The gradient part comes first, then a signed 16-bit focal point for each end.
    ReadMorphPair(be, static_cast<TSWFGradientFill&>(start), static_cast<TSWFGradientFill&>(end));
    start.FocalPoint = static_cast<std::int16_t>(be.ReadWord());
    end.FocalPoint = static_cast<std::int16_t>(be.ReadWord());
}

void WriteMorphPair(TBitsEngine& be, const TSWFFocalGradientFill& start, const TSWFFocalGradientFill& end)
{
    WriteMorphPair(be, static_cast<const TSWFGradientFill&>(start), static_cast<const TSWFGradientFill&>(end));
    be.WriteWord(static_cast<std::uint16_t>(start.FocalPoint));
    be.WriteWord(static_cast<std::uint16_t>(end.FocalPoint));
}

void ReadMorphFillPair(TBitsEngine& be, TSWFFillStyle& start, TSWFFillStyle& end)
{
    // This check makes the reference cast on end inside readPairAs safe to perform.
    checkSameClass(start, &end);
    // The focal gradient before the gradient it extends.
    if (!readPairAs<TSWFFocalGradientFill>(be, start, end) && !readPairAs<TSWFGradientFill>(be, start, end) &&
        !readPairAs<TSWFColorFill>(be, start, end) && !readPairAs<TSWFImageFill>(be, start, end))
        throw ESWFFormatError("A fill style of type " + FillStyleTypeName(start.FillStyleType) + " cannot morph");
}

void WriteMorphFillPair(TBitsEngine& be, const TSWFFillStyle& start, const TSWFFillStyle* end)
{
    checkSameClass(start, end);
    if (!writePairAs<TSWFFocalGradientFill>(be, start, *end) && !writePairAs<TSWFGradientFill>(be, start, *end) &&
        !writePairAs<TSWFColorFill>(be, start, *end) && !writePairAs<TSWFImageFill>(be, start, *end))
        throw ESWFFormatError("A fill style of type " + FillStyleTypeName(start.FillStyleType) + " cannot morph");
}

std::unique_ptr<TSWFMorphFillStyle> CreateMorphFillStyle(std::uint8_t type)
{
    // Both gradient types share one class and all four bitmap types another, so FillStyleType is
    // set on both ends afterwards to keep the exact byte for writing. An unknown type throws with
    // the byte in hex, such as "0x05".
    std::unique_ptr<TSWFMorphFillStyle> style;
    switch (type) {
    case fsSolid:
        style = std::make_unique<TSWFMorphOf<TSWFColorFill>>();
        break;
    case fsLinearGradient:
    case fsRadialGradient:
        style = std::make_unique<TSWFMorphOf<TSWFGradientFill>>();
        break;
    case fsFocalGradient:
        style = std::make_unique<TSWFMorphOf<TSWFFocalGradientFill>>();
        break;
    case fsTileBitmap:
    case fsClipBitmap:
    case fsNonSmoothTileBitmap:
    case fsNonSmoothClipBitmap:
        style = std::make_unique<TSWFMorphOf<TSWFImageFill>>();
        break;
    default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", type);
        throw ESWFFormatError(std::string("Unknown morph fill style type ") + hex);
    }
    }
    style->StartStyle().FillStyleType = type;
    style->EndStyle().FillStyleType = type;
    return style;
}

// ---------------------------------------------------------------- lines

void ReadMorphPair(TBitsEngine& be, TSWFLineStyle& start, TSWFLineStyle& end)
{
    start.Width = be.ReadWord();
    end.Width = be.ReadWord();
    readRGBA(be, start.Color);
    readRGBA(be, end.Color);
}

void WriteMorphPair(TBitsEngine& be, const TSWFLineStyle& start, const TSWFLineStyle& end)
{
    be.WriteWord(start.Width);
    be.WriteWord(end.Width);
    be.WriteRGBA(start.Color.Color());
    be.WriteRGBA(end.Color.Color());
}

void ReadMorphPair(TBitsEngine& be, TSWFLineStyle2& start, TSWFLineStyle2& end)
{
    // Both widths come first; the flags are read once, into start.
    start.Width = be.ReadWord();
    const std::uint16_t endWidth = be.ReadWord();
    start.ReadFlags(be);
    // The end takes the flags the record holds once.
    end = start;
    end.Width = endWidth;
    // With a fill, the type byte is passed to FillStyle on both ends before the pair is read, and
    // alpha is marked because morph colors carry it. Without a fill, any fill is removed and two
    // RGBA colors follow.
    if (start.HasFill) {
        const std::uint8_t type = be.ReadByte();
        TSWFFillStyle& startFill = start.FillStyle(type);
        TSWFFillStyle& endFill = end.FillStyle(type);
        startFill.HasAlpha = endFill.HasAlpha = true;
        ReadMorphFillPair(be, startFill, endFill);
    } else {
        start.RemoveFill();
        end.RemoveFill();
        readRGBA(be, start.Color);
        readRGBA(be, end.Color);
    }
}

void WriteMorphPair(TBitsEngine& be, const TSWFLineStyle2& start, const TSWFLineStyle2& end)
{
    be.WriteWord(start.Width);
    be.WriteWord(end.Width);
    start.WriteFlags(be);
    // The fill branch needs HasFill and a fill object; end's fill goes as a pointer, so a missing
    // or different-class end fill raises a format error in checkSameClass.
    if (start.HasFill && start.FillStyle()) {
        WriteMorphFillPair(be, *start.FillStyle(), end.FillStyle());
    } else {
        be.WriteRGBA(start.Color.Color());
        be.WriteRGBA(end.Color.Color());
    }
}
