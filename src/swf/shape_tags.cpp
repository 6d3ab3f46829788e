/*
 * Reads and writes the DefineShape family. The body's layout follows TagID: RGB or RGBA colours,
 * LINESTYLE or LINESTYLE2, and DefineShape4's extra fields. ReadExtra and WriteExtra are the hooks
 * for the class-specific fields between the bounds and the styles. A read decodes into a fresh
 * object from NewShape and takes it over only once the body has decoded. A write derives the style
 * index widths, and for DefineShape4 the stroke flags, from the current contents.
 */
#include "swf/shape_tags.h"

#include <utility>

namespace {

bool codeHasAlpha(std::uint16_t tagId)
{
    return tagId == tagDefineShape3 || tagId == tagDefineShape4;
}

} // namespace

// ---------------------------------------------------------------- TSWFDefineShape

int TSWFDefineShape::MinVersion() const
{
    // The version is chosen by TagID, not by class.
    switch (TagID) {
    case tagDefineShape2: return 2;
    case tagDefineShape3: return 3;
    case tagDefineShape4: return 8;
    default: return 1;
    }
}

void TSWFDefineShape::readBody(TBitsEngine& be)
{
    const bool alpha = codeHasAlpha(TagID);
    const bool lineStyle2 = TagID == tagDefineShape4;
    // HasAlpha is overwritten from the tag code, so a read resets whatever the object held.
    HasAlpha = alpha;
    ShapeID = be.ReadWord();
    ShapeBounds.SetRect(be.ReadRect());
    ReadExtra(be);
    FillStyles = ReadFillStyles(be, alpha);
    LineStyles = ReadLineStyles(be, alpha, lineStyle2);
    TSWFShapeBits bits;
    // These are the 4-bit widths of the fill and line style index fields in the records that
    // follow.
    bits.Fill = static_cast<std::uint8_t>(be.GetBits(4));
    bits.Line = static_cast<std::uint8_t>(be.GetBits(4));
    Edges = ReadShapeRecords(be, bits, alpha, lineStyle2);
}

void TSWFDefineShape::ReadFromStream(TBitsEngine& be)
{
    be.FlushLastByte(false);
    // The end is fixed before decoding so that the position can be set to it afterwards.
    const std::size_t end = be.Stream().Position() + BodySize;
    TReadLimitScope bound(be, end);
    // Decoding goes into a separate object, so an exception leaves this one untouched.
    std::unique_ptr<TSWFDefineShape> shape = NewShape();
    shape->TagID = TagID;
    shape->BodySize = BodySize;
    shape->readBody(be);
    // The lists are taken over as they are; Assign would copy every record once more.
    TSWFShapeRecordList edges = std::move(shape->Edges);
    TSWFFillStyleList fills = std::move(shape->FillStyles);
    TSWFLineStyleList lines = std::move(shape->LineStyles);
    // Assign copies the remaining fields, and then the lists taken out above are put back.
    Assign(*shape);
    Edges = std::move(edges);
    FillStyles = std::move(fills);
    LineStyles = std::move(lines);
    // Whatever follows the end record (padding some tools leave) is skipped.
    be.Stream().SetPosition(end);
}

void TSWFDefineShape::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(ShapeID);
    be.WriteSWFRect(ShapeBounds.SWFRect());
    WriteExtra(be);
    WriteFillStyles(be, FillStyles, HasAlpha);
    WriteLineStyles(be, LineStyles, HasAlpha);
    // The widths come from the current list sizes, not from the values read.
    const TSWFShapeBits bits{StyleIndexBits(FillStyles.size()), StyleIndexBits(LineStyles.size())};
    be.WriteBits(bits.Fill, 4);
    be.WriteBits(bits.Line, 4);
    WriteShapeRecords(be, Edges, bits, HasAlpha);
}

// ---------------------------------------------------------------- TSWFDefineShape4

void TSWFDefineShape4::UpdateStrokeFlags()
{
    // Both flags start cleared and either or both can become true; a shape with mixed strokes sets
    // both.
    UsesNonScalingStrokes = false;
    UsesScalingStrokes = false;
    auto look = [this](const TSWFLineStyleList& styles) {
        for (const auto& style : styles) {
            const auto* style2 = dynamic_cast<const TSWFLineStyle2*>(style.get());
            // A line style that is not a LINESTYLE2 counts as scaling, and a null entry counts as
            // neither.
            if (style2 && (style2->NoHScale || style2->NoVScale))
                UsesNonScalingStrokes = true;
            else if (style)
                UsesScalingStrokes = true;
        }
    };
    look(LineStyles);
    // Line styles brought in by style-change records stroke the shape as well.
    for (const auto& record : Edges)
        if (record && record->Kind() == srStyleChange)
            if (const TSWFLineStyleList* lines = static_cast<const TSWFStyleChangeRecord&>(*record).FindNewLineStyles())
                look(*lines);
}

void TSWFDefineShape4::ReadExtra(TBitsEngine& be)
{
    EdgeBounds.SetRect(be.ReadRect());
    // After the edge bounds comes a flag byte: 0x04 is the winding rule, 0x02 non-scaling and 0x01
    // scaling. Other bits are dropped.
    const std::uint8_t flags = be.ReadByte();
    UsesFillWindingRule = (flags & 0x04) != 0;
    UsesNonScalingStrokes = (flags & 0x02) != 0;
    UsesScalingStrokes = (flags & 0x01) != 0;
}

void TSWFDefineShape4::WriteExtra(TBitsEngine& be)
{
    be.WriteSWFRect(EdgeBounds.SWFRect());
    // The flags are recomputed on every write, so those read from a file are replaced by what the
    // line styles imply.
    UpdateStrokeFlags();
    be.WriteByte(static_cast<std::uint8_t>((UsesFillWindingRule ? 0x04 : 0) | (UsesNonScalingStrokes ? 0x02 : 0) |
                                           (UsesScalingStrokes ? 0x01 : 0)));
}
