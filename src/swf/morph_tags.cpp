/*
 * Reads and writes the bodies of DefineMorphShape and DefineMorphShape2. Each body holds the
 * character id, the start and end bounds, any fields a subclass adds through ReadExtra and
 * WriteExtra, an offset to the end edges, the morph fill and line style arrays, and then the start
 * and end edge records. Reading decodes into a fresh shape of the same class and hands its lists
 * over at the end. Writing leaves a placeholder for the offset and patches it once the start edges
 * have been written.
 */
#include "swf/morph_tags.h"

#include "swf/swf_error.h"

#include <utility>

// ---------------------------------------------------------------- TSWFDefineMorphShape

void TSWFDefineMorphShape::readBody(TBitsEngine& be, std::size_t end)
{
    // In DefineMorphShape2 every line style is a LINESTYLE2 pair, and ReadShapeRecords is told to
    // read both edge lists in that tag's form.
    const bool lineStyle2 = TagID == tagDefineMorphShape2;
    CharacterID = be.ReadWord();
    StartBounds.SetRect(be.ReadRect());
    EndBounds.SetRect(be.ReadRect());
    ReadExtra(be);
    // The offset counts bytes from just after this field to the first end-edge byte, which is the
    // same span WriteTagBody patches in as endEdgesAt - stylesStart.
    const std::uint32_t offset = be.ReadDWord();
    const std::size_t endEdgesAt = be.Stream().Position() + offset;
    // The offset is checked against the bytes left in the body. With 40 bytes left, an offset of
    // 41 throws and an offset of 40 points exactly at the body's end.
    if (offset > end - be.Stream().Position())
        throw ESWFFormatError("The end edges of a morph shape are said to start past the end of its body");

    const std::size_t fillCount = ReadStyleCount(be);
    for (std::size_t i = 0; i < fillCount; ++i) {
        // The type byte is read here and picks the class. ReadFromStream then reads the rest of
        // the record.
        auto style = CreateMorphFillStyle(be.ReadByte());
        style->ReadFromStream(be);
        MorphFillStyles.push_back(std::move(style));
    }
    const std::size_t lineCount = ReadStyleCount(be);
    for (std::size_t i = 0; i < lineCount; ++i) {
        std::unique_ptr<TSWFMorphLineStyle> style;
        // The class is chosen per tag, so every line style in one shape has the same class.
        if (lineStyle2)
            style = std::make_unique<TSWFMorphOf<TSWFLineStyle2>>();
        else
            style = std::make_unique<TSWFMorphOf<TSWFLineStyle>>();
        style->ReadFromStream(be);
        MorphLineStyles.push_back(std::move(style));
    }

    // These 4-bit widths apply only to the start edges. The end edges carry widths of their own at
    // endEdgesAt.
    TSWFShapeBits bits;
    bits.Fill = static_cast<std::uint8_t>(be.GetBits(4));
    bits.Line = static_cast<std::uint8_t>(be.GetBits(4));
    StartEdges = ReadShapeRecords(be, bits, true, lineStyle2);

    // The offset field, not the length of the start edges, tells where the end edges begin.
    be.Stream().SetPosition(endEdgesAt);
    TSWFShapeBits endBits;
    endBits.Fill = static_cast<std::uint8_t>(be.GetBits(4));
    endBits.Line = static_cast<std::uint8_t>(be.GetBits(4));
    EndEdges = ReadShapeRecords(be, endBits, true, lineStyle2);
}

void TSWFDefineMorphShape::ReadFromStream(TBitsEngine& be)
{
    // Any pending partial byte is dropped so the body starts on a byte boundary, and end is
    // computed from that aligned position.
    be.FlushLastByte(false);
    const std::size_t end = be.Stream().Position() + BodySize;
    TReadLimitScope bound(be, end);
    // NewMorphShape is virtual, so a DefineMorphShape2 decodes into a DefineMorphShape2 and its
    // ReadExtra runs. If anything throws, this object is untouched.
    std::unique_ptr<TSWFDefineMorphShape> shape = NewMorphShape();
    shape->TagID = TagID;
    shape->BodySize = BodySize;
    shape->readBody(be, end);
    // The lists are taken over as they are; Assign would copy every record once more.
    TSWFMorphFillStyleList fills = std::move(shape->MorphFillStyles);
    TSWFMorphLineStyleList lines = std::move(shape->MorphLineStyles);
    TSWFShapeRecordList startEdges = std::move(shape->StartEdges);
    TSWFShapeRecordList endEdges = std::move(shape->EndEdges);
    // The four lists were moved out above, so Assign sees them empty and takes only the remaining
    // fields. The lists are put back right after.
    Assign(*shape);
    MorphFillStyles = std::move(fills);
    MorphLineStyles = std::move(lines);
    StartEdges = std::move(startEdges);
    EndEdges = std::move(endEdges);
    // This skips any bytes left after the end edges, so the next tag is read from the right place.
    be.Stream().SetPosition(end);
}

void TSWFDefineMorphShape::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    be.WriteSWFRect(StartBounds.SWFRect());
    be.WriteSWFRect(EndBounds.SWFRect());
    WriteExtra(be);

    TStream& stream = be.Stream();
    const std::size_t offsetAt = stream.Position();
    be.WriteDWord(0);  // Offset, patched once the start edges are written
    // The offset is measured from here, the first byte after the placeholder, to match what
    // readBody adds to its position.
    const std::size_t stylesStart = stream.Position();

    WriteStyleCount(be, MorphFillStyles.size());
    for (auto& style : MorphFillStyles) {
        if (!style)
            throw ESWFFormatError("A morph fill style array holds an empty entry");
        style->WriteToStream(be);
    }
    WriteStyleCount(be, MorphLineStyles.size());
    for (auto& style : MorphLineStyles) {
        if (!style)
            throw ESWFFormatError("A morph line style array holds an empty entry");
        style->WriteToStream(be);
    }
    // The index widths come from the array sizes, so the style indices in StartEdges must fit
    // within those counts.
    const TSWFShapeBits bits{StyleIndexBits(MorphFillStyles.size()), StyleIndexBits(MorphLineStyles.size())};
    be.WriteBits(bits.Fill, 4);
    be.WriteBits(bits.Line, 4);
    WriteShapeRecords(be, StartEdges, bits, true);

    const std::size_t endEdgesAt = stream.Position();
    // The writer goes back to overwrite the placeholder and then returns to the end, where the end
    // edges continue.
    stream.SetPosition(offsetAt);
    be.WriteDWord(static_cast<std::uint32_t>(endEdgesAt - stylesStart));
    stream.SetPosition(endEdgesAt);

    // Style indices belong to the start shape: DefineMorphShape gives the end shape none, DefineMorphShape2
    // repeats the start widths.
    const TSWFShapeBits endBits = TagID == tagDefineMorphShape2 ? bits : TSWFShapeBits{};
    be.WriteBits(endBits.Fill, 4);
    be.WriteBits(endBits.Line, 4);
    WriteShapeRecords(be, EndEdges, endBits, true);
}

// ---------------------------------------------------------------- TSWFDefineMorphShape2

void TSWFDefineMorphShape2::ReadExtra(TBitsEngine& be)
{
    StartEdgeBounds.SetRect(be.ReadRect());
    EndEdgeBounds.SetRect(be.ReadRect());
    // Only the two low bits are kept. For example, 0x03 sets both fields and 0x02 sets only
    // UsesNonScalingStrokes. Any other set bit is dropped and comes back as zero through
    // WriteExtra.
    const std::uint8_t flags = be.ReadByte();
    UsesNonScalingStrokes = (flags & 0x02) != 0;
    UsesScalingStrokes = (flags & 0x01) != 0;
}

void TSWFDefineMorphShape2::WriteExtra(TBitsEngine& be)
{
    be.WriteSWFRect(StartEdgeBounds.SWFRect());
    be.WriteSWFRect(EndEdgeBounds.SWFRect());
    // The byte holds only the two stroke bits, in the positions ReadExtra reads them from.
    be.WriteByte(static_cast<std::uint8_t>((UsesNonScalingStrokes ? 0x02 : 0) | (UsesScalingStrokes ? 0x01 : 0)));
}
