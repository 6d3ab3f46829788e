#include "swf/morph_tags.h"

#include "swf/shape_styles.h"
#include "swf/swf_error.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

void readRGBA(TBitsEngine& be, TSWFRGBA& color)
{
    color.SetHasAlpha(true);
    color.SetRGBA(be.ReadRGBA());
}

void assignColor(TSWFRGBA& target, const TSWFRGBA& source)
{
    target.SetHasAlpha(source.HasAlpha());
    target.Assign(source);
}

TSWFMatrix readMatrix(TBitsEngine& be)
{
    TSWFMatrix m;
    m.SetRecord(be.ReadMatrix());
    return m;
}

} // namespace

// ---------------------------------------------------------------- fill styles

void TSWFMorphFillStyle::Assign(const TSWFMorphFillStyle& source)
{
    FillStyleType = source.FillStyleType;
}

void TSWFMorphColorFill::Assign(const TSWFMorphFillStyle& source)
{
    TSWFMorphFillStyle::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFMorphColorFill*>(&source)) {
        assignColor(StartColor, s->StartColor);
        assignColor(EndColor, s->EndColor);
    }
}

void TSWFMorphColorFill::ReadFromStream(TBitsEngine& be)
{
    readRGBA(be, StartColor);
    readRGBA(be, EndColor);
}

void TSWFMorphColorFill::WriteToStream(TBitsEngine& be)
{
    be.WriteByte(FillStyleType);
    be.WriteRGBA(StartColor.Color());
    be.WriteRGBA(EndColor.Color());
}

std::unique_ptr<TSWFMorphFillStyle> TSWFMorphColorFill::Clone() const
{
    auto copy = std::make_unique<TSWFMorphColorFill>();
    copy->Assign(*this);
    return copy;
}

TSWFMorphGradientRecord& TSWFMorphGradientFill::Gradient(int index)
{
    if (index < 0 || index >= kMaxGradients)
        throw std::out_of_range("A gradient has at most 15 colour stops");
    return gradients_[static_cast<std::size_t>(index)];
}

const TSWFMorphGradientRecord& TSWFMorphGradientFill::Gradient(int index) const
{
    return const_cast<TSWFMorphGradientFill*>(this)->Gradient(index);
}

void TSWFMorphGradientFill::Assign(const TSWFMorphFillStyle& source)
{
    TSWFMorphFillStyle::Assign(source);
    const auto* s = dynamic_cast<const TSWFMorphGradientFill*>(&source);
    if (!s)
        return;
    StartGradientMatrix.Assign(s->StartGradientMatrix);
    EndGradientMatrix.Assign(s->EndGradientMatrix);
    NumGradients = s->NumGradients;
    InterpolationMode = s->InterpolationMode;
    SpreadMode = s->SpreadMode;
    for (std::size_t i = 0; i < gradients_.size(); ++i) {
        gradients_[i].StartRatio = s->gradients_[i].StartRatio;
        gradients_[i].EndRatio = s->gradients_[i].EndRatio;
        assignColor(gradients_[i].StartColor, s->gradients_[i].StartColor);
        assignColor(gradients_[i].EndColor, s->gradients_[i].EndColor);
    }
}

void TSWFMorphGradientFill::ReadFromStream(TBitsEngine& be)
{
    StartGradientMatrix = readMatrix(be);
    EndGradientMatrix = readMatrix(be);
    const std::uint8_t head = be.ReadByte();
    SpreadMode = static_cast<std::uint8_t>(head >> 6);
    InterpolationMode = static_cast<std::uint8_t>((head >> 4) & 3);
    NumGradients = static_cast<std::uint8_t>(head & 15);
    for (std::size_t i = 0; i < NumGradients; ++i) {
        gradients_[i].StartRatio = be.ReadByte();
        readRGBA(be, gradients_[i].StartColor);
        gradients_[i].EndRatio = be.ReadByte();
        readRGBA(be, gradients_[i].EndColor);
    }
}

void TSWFMorphGradientFill::WriteToStream(TBitsEngine& be)
{
    const int count = std::min<int>(NumGradients, kMaxGradients);
    be.WriteByte(FillStyleType);
    be.WriteMatrix(StartGradientMatrix.Record());
    be.WriteMatrix(EndGradientMatrix.Record());
    be.WriteByte(static_cast<std::uint8_t>((SpreadMode & 3) << 6 | (InterpolationMode & 3) << 4 | count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        be.WriteByte(gradients_[i].StartRatio);
        be.WriteRGBA(gradients_[i].StartColor.Color());
        be.WriteByte(gradients_[i].EndRatio);
        be.WriteRGBA(gradients_[i].EndColor.Color());
    }
}

std::unique_ptr<TSWFMorphFillStyle> TSWFMorphGradientFill::Clone() const
{
    auto copy = std::make_unique<TSWFMorphGradientFill>();
    copy->Assign(*this);
    return copy;
}

void TSWFMorphFocalGradientFill::Assign(const TSWFMorphFillStyle& source)
{
    TSWFMorphGradientFill::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFMorphFocalGradientFill*>(&source)) {
        StartFocalPoint = s->StartFocalPoint;
        EndFocalPoint = s->EndFocalPoint;
    }
}

void TSWFMorphFocalGradientFill::ReadFromStream(TBitsEngine& be)
{
    TSWFMorphGradientFill::ReadFromStream(be);
    StartFocalPoint = static_cast<std::int16_t>(be.ReadWord());
    EndFocalPoint = static_cast<std::int16_t>(be.ReadWord());
}

void TSWFMorphFocalGradientFill::WriteToStream(TBitsEngine& be)
{
    TSWFMorphGradientFill::WriteToStream(be);
    be.WriteWord(static_cast<std::uint16_t>(StartFocalPoint));
    be.WriteWord(static_cast<std::uint16_t>(EndFocalPoint));
}

std::unique_ptr<TSWFMorphFillStyle> TSWFMorphFocalGradientFill::Clone() const
{
    auto copy = std::make_unique<TSWFMorphFocalGradientFill>();
    copy->Assign(*this);
    return copy;
}

void TSWFMorphImageFill::Assign(const TSWFMorphFillStyle& source)
{
    TSWFMorphFillStyle::Assign(source);
    if (const auto* s = dynamic_cast<const TSWFMorphImageFill*>(&source)) {
        BitmapID = s->BitmapID;
        StartBitmapMatrix.Assign(s->StartBitmapMatrix);
        EndBitmapMatrix.Assign(s->EndBitmapMatrix);
    }
}

void TSWFMorphImageFill::ReadFromStream(TBitsEngine& be)
{
    BitmapID = be.ReadWord();
    StartBitmapMatrix = readMatrix(be);
    EndBitmapMatrix = readMatrix(be);
}

void TSWFMorphImageFill::WriteToStream(TBitsEngine& be)
{
    be.WriteByte(FillStyleType);
    be.WriteWord(BitmapID);
    be.WriteMatrix(StartBitmapMatrix.Record());
    be.WriteMatrix(EndBitmapMatrix.Record());
}

std::unique_ptr<TSWFMorphFillStyle> TSWFMorphImageFill::Clone() const
{
    auto copy = std::make_unique<TSWFMorphImageFill>();
    copy->Assign(*this);
    return copy;
}

std::unique_ptr<TSWFMorphFillStyle> CreateMorphFillStyle(std::uint8_t type)
{
    std::unique_ptr<TSWFMorphFillStyle> style;
    switch (type) {
    case fsSolid:
        style = std::make_unique<TSWFMorphColorFill>();
        break;
    case fsLinearGradient:
    case fsRadialGradient:
        style = std::make_unique<TSWFMorphGradientFill>();
        break;
    case fsFocalGradient:
        style = std::make_unique<TSWFMorphFocalGradientFill>();
        break;
    case fsTileBitmap:
    case fsClipBitmap:
    case fsNonSmoothTileBitmap:
    case fsNonSmoothClipBitmap:
        style = std::make_unique<TSWFMorphImageFill>();
        break;
    default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", type);
        throw ESWFFormatError(std::string("Unknown morph fill style type ") + hex);
    }
    }
    style->FillStyleType = type;
    return style;
}

// ---------------------------------------------------------------- line styles

void TSWFMorphLineStyle::Assign(const TSWFMorphLineStyle& source)
{
    StartWidth = source.StartWidth;
    EndWidth = source.EndWidth;
    assignColor(StartColor, source.StartColor);
    assignColor(EndColor, source.EndColor);
}

void TSWFMorphLineStyle::ReadFromStream(TBitsEngine& be)
{
    StartWidth = be.ReadWord();
    EndWidth = be.ReadWord();
    readRGBA(be, StartColor);
    readRGBA(be, EndColor);
}

void TSWFMorphLineStyle::WriteToStream(TBitsEngine& be)
{
    be.WriteWord(StartWidth);
    be.WriteWord(EndWidth);
    be.WriteRGBA(StartColor.Color());
    be.WriteRGBA(EndColor.Color());
}

std::unique_ptr<TSWFMorphLineStyle> TSWFMorphLineStyle::Clone() const
{
    auto copy = std::make_unique<TSWFMorphLineStyle>();
    copy->Assign(*this);
    return copy;
}

TSWFMorphFillStyle& TSWFMorphLineStyle2::FillStyle(std::uint8_t type)
{
    std::unique_ptr<TSWFMorphFillStyle> wanted = CreateMorphFillStyle(type);
    if (!fill_ || typeid(*fill_) != typeid(*wanted))
        fill_ = std::move(wanted);
    fill_->FillStyleType = type;
    HasFill = true;
    return *fill_;
}

void TSWFMorphLineStyle2::Assign(const TSWFMorphLineStyle& source)
{
    TSWFMorphLineStyle::Assign(source);
    const auto* s = dynamic_cast<const TSWFMorphLineStyle2*>(&source);
    if (!s)
        return;
    HasFill = s->HasFill;
    StartCapStyle = s->StartCapStyle;
    JoinStyle = s->JoinStyle;
    NoClose = s->NoClose;
    NoHScale = s->NoHScale;
    NoVScale = s->NoVScale;
    PixelHinting = s->PixelHinting;
    EndCapStyle = s->EndCapStyle;
    MiterLimitFactor = s->MiterLimitFactor;
    fill_ = s->fill_ ? s->fill_->Clone() : nullptr;
}

void TSWFMorphLineStyle2::ReadFromStream(TBitsEngine& be)
{
    StartWidth = be.ReadWord();
    EndWidth = be.ReadWord();
    StartCapStyle = static_cast<std::uint8_t>(be.GetBits(2));
    JoinStyle = static_cast<std::uint8_t>(be.GetBits(2));
    HasFill = be.GetBit();
    NoHScale = be.GetBit();
    NoVScale = be.GetBit();
    PixelHinting = be.GetBit();
    be.GetBits(5);
    NoClose = be.GetBit();
    EndCapStyle = static_cast<std::uint8_t>(be.GetBits(2));
    be.FlushLastByte(false);
    if (JoinStyle == 2)
        MiterLimitFactor = Fixed8ToSingle(be.ReadWord());
    if (HasFill) {
        fill_ = CreateMorphFillStyle(be.ReadByte());
        fill_->ReadFromStream(be);
    } else {
        fill_.reset();
        readRGBA(be, StartColor);
        readRGBA(be, EndColor);
    }
}

void TSWFMorphLineStyle2::WriteToStream(TBitsEngine& be)
{
    const bool hasFill = HasFill && fill_;
    be.WriteWord(StartWidth);
    be.WriteWord(EndWidth);
    be.WriteBits(StartCapStyle, 2);
    be.WriteBits(JoinStyle, 2);
    be.WriteBit(hasFill);
    be.WriteBit(NoHScale);
    be.WriteBit(NoVScale);
    be.WriteBit(PixelHinting);
    be.WriteBits(0, 5);
    be.WriteBit(NoClose);
    be.WriteBits(EndCapStyle, 2);
    if (JoinStyle == 2)
        be.WriteWord(SingleToFixed8(MiterLimitFactor));
    if (hasFill) {
        fill_->WriteToStream(be);
    } else {
        be.WriteRGBA(StartColor.Color());
        be.WriteRGBA(EndColor.Color());
    }
}

std::unique_ptr<TSWFMorphLineStyle> TSWFMorphLineStyle2::Clone() const
{
    auto copy = std::make_unique<TSWFMorphLineStyle2>();
    copy->Assign(*this);
    return copy;
}

// ---------------------------------------------------------------- TSWFDefineMorphShape

void TSWFDefineMorphShape::readBody(TBitsEngine& be, std::size_t end)
{
    const bool lineStyle2 = TagID == tagDefineMorphShape2;
    CharacterID = be.ReadWord();
    StartBounds.SetRect(be.ReadRect());
    EndBounds.SetRect(be.ReadRect());
    ReadExtra(be);
    const std::uint32_t offset = be.ReadDWord();
    const std::size_t endEdgesAt = be.Stream().Position() + offset;
    if (offset > end - be.Stream().Position())
        throw ESWFFormatError("The end edges of a morph shape are said to start past the end of its body");

    const std::size_t fillCount = ReadStyleCount(be);
    for (std::size_t i = 0; i < fillCount; ++i) {
        auto style = CreateMorphFillStyle(be.ReadByte());
        style->ReadFromStream(be);
        MorphFillStyles.push_back(std::move(style));
    }
    const std::size_t lineCount = ReadStyleCount(be);
    for (std::size_t i = 0; i < lineCount; ++i) {
        std::unique_ptr<TSWFMorphLineStyle> style;
        if (lineStyle2)
            style = std::make_unique<TSWFMorphLineStyle2>();
        else
            style = std::make_unique<TSWFMorphLineStyle>();
        style->ReadFromStream(be);
        MorphLineStyles.push_back(std::move(style));
    }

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
    be.FlushLastByte(false);
    const std::size_t end = be.Stream().Position() + BodySize;
    TReadLimitScope bound(be, end);
    std::unique_ptr<TSWFDefineMorphShape> shape = NewMorphShape();
    shape->TagID = TagID;
    shape->BodySize = BodySize;
    shape->readBody(be, end);
    // The lists are taken over as they are; Assign would copy every record once more.
    TSWFMorphFillStyleList fills = std::move(shape->MorphFillStyles);
    TSWFMorphLineStyleList lines = std::move(shape->MorphLineStyles);
    TSWFShapeRecordList startEdges = std::move(shape->StartEdges);
    TSWFShapeRecordList endEdges = std::move(shape->EndEdges);
    Assign(*shape);
    MorphFillStyles = std::move(fills);
    MorphLineStyles = std::move(lines);
    StartEdges = std::move(startEdges);
    EndEdges = std::move(endEdges);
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
    const TSWFShapeBits bits{StyleIndexBits(MorphFillStyles.size()), StyleIndexBits(MorphLineStyles.size())};
    be.WriteBits(bits.Fill, 4);
    be.WriteBits(bits.Line, 4);
    WriteShapeRecords(be, StartEdges, bits, true);

    const std::size_t endEdgesAt = stream.Position();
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
    const std::uint8_t flags = be.ReadByte();
    UsesNonScalingStrokes = (flags & 0x02) != 0;
    UsesScalingStrokes = (flags & 0x01) != 0;
}

void TSWFDefineMorphShape2::WriteExtra(TBitsEngine& be)
{
    be.WriteSWFRect(StartEdgeBounds.SWFRect());
    be.WriteSWFRect(EndEdgeBounds.SWFRect());
    be.WriteByte(static_cast<std::uint8_t>((UsesNonScalingStrokes ? 0x02 : 0) | (UsesScalingStrokes ? 0x01 : 0)));
}
