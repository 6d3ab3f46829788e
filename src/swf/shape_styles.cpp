/*
 * Reads and writes the fill styles, line styles and style arrays of shape tags through a
 * TBitsEngine. CreateFillStyle turns a type byte into the fill class that decodes the fields after
 * it. Readers therefore consume the type byte before calling ReadFromStream, while every fill's
 * WriteToStream emits the type byte itself. Colours pass through readColor and writeColor, where
 * hasAlpha chooses RGBA or RGB, and the array writers stamp the owner's alpha on every style
 * before writing it. A LINESTYLE2 owns an optional fill, and its flag bits are written so that the
 * fill bit agrees with whether a fill is actually written.
 */
#include "swf/shape_styles.h"

#include "swf/swf_error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <typeinfo>

namespace {

void readColor(TBitsEngine& be, TSWFRGBA& color, bool hasAlpha)
{
    // The alpha choice is recorded on the colour too, so a later write through the colour's own
    // flag uses the same width, as TSWFLineStyle::WriteToStream does.
    color.SetHasAlpha(hasAlpha);
    if (hasAlpha)
        color.SetRGBA(be.ReadRGBA());
    else
        color.SetColor(be.ReadRGB());
}

void writeColor(TBitsEngine& be, const TSWFRGBA& color, bool hasAlpha)
{
    if (hasAlpha)
        be.WriteRGBA(color.Color());
    else
        be.WriteRGB(color.Color());
}

} // namespace

std::string FillStyleTypeName(std::uint8_t type)
{
    switch (type) {
    case fsSolid: return "Solid";
    case fsLinearGradient: return "LinearGradient";
    case fsRadialGradient: return "RadialGradient";
    case fsFocalGradient: return "FocalGradient";
    case fsTileBitmap: return "TileBitmap";
    case fsClipBitmap: return "ClipBitmap";
    case fsNonSmoothTileBitmap: return "NonSmoothTileBitmap";
    case fsNonSmoothClipBitmap: return "NonSmoothClipBitmap";
    // An unknown type yields an empty name, which IsKnownFillStyleType relies on.
    default: return std::string();
    }
}

bool IsKnownFillStyleType(std::uint8_t type)
{
    // A type is known exactly when it has a name, so the list of types is kept in one switch.
    return !FillStyleTypeName(type).empty();
}

// ---------------------------------------------------------------- fill styles

void TSWFFillStyle::Assign(const TSWFFillStyle& source)
{
    // Only the base fields are copied, whatever the source's class, and the subclass values are
    // left alone.
    HasAlpha = source.HasAlpha;
    FillStyleType = source.FillStyleType;
}

void TSWFColorFill::ReadFromStream(TBitsEngine& be)
{
    // The caller has already consumed the type byte when it chose this class, so only the colour
    // is read here.
    readColor(be, Color, HasAlpha);
}

void TSWFColorFill::WriteToStream(TBitsEngine& be)
{
    be.WriteByte(FillStyleType);
    writeColor(be, Color, HasAlpha);
}

void TSWFImageFill::ReadFromStream(TBitsEngine& be)
{
    BitmapID = be.ReadWord();
    BitmapMatrix = TSWFMatrix::FromRecord(be.ReadMatrix());
}

void TSWFImageFill::WriteToStream(TBitsEngine& be)
{
    be.WriteByte(FillStyleType);
    be.WriteWord(BitmapID);
    be.WriteMatrix(BitmapMatrix.Record());
}

TSWFGradientRecord& TSWFBaseGradientFill::Gradient(int index)
{
    // The bound is the array size, not NumGradients, so a stop past the used count can be read or
    // set but is not written.
    if (index < 0 || index >= kMaxGradients)
        throw std::out_of_range("A gradient has at most 15 colour stops");
    return gradients_[static_cast<std::size_t>(index)];
}

const TSWFGradientRecord& TSWFBaseGradientFill::Gradient(int index) const
{
    // This reuses the checked overload and only reads through the result.
    return const_cast<TSWFBaseGradientFill*>(this)->Gradient(index);
}

TSWFGradientRecord& TSWFBaseGradientFill::AddGradient(std::uint8_t ratio, TPackedColor color)
{
    // NumGradients is both the count of used stops and the next free slot. For example, with 3
    // stops the new one lands at index 3 and the count becomes 4.
    if (NumGradients >= kMaxGradients)
        throw ESWFFormatError("A gradient has at most 15 colour stops");
    TSWFGradientRecord& record = gradients_[NumGradients++];
    record.Ratio = ratio;
    record.Color.SetRGBA(color);
    return record;
}

void TSWFBaseGradientFill::readGradient(TBitsEngine& be)
{
    // One byte holds the spread mode in bits 7-6, the interpolation in bits 5-4 and the stop count
    // in bits 3-0. For example, 0x43 gives spread 1, interpolation 0 and 3 stops. The 4-bit count
    // is at most 15, so it stays within gradients_.
    const std::uint8_t head = be.ReadByte();
    SpreadMode = static_cast<std::uint8_t>(head >> 6);
    InterpolationMode = static_cast<std::uint8_t>((head >> 4) & 3);
    NumGradients = static_cast<std::uint8_t>(head & 15);
    for (int i = 0; i < NumGradients; ++i) {
        gradients_[static_cast<std::size_t>(i)].Ratio = be.ReadByte();
        readColor(be, gradients_[static_cast<std::size_t>(i)].Color, HasAlpha);
    }
}

void TSWFBaseGradientFill::writeGradient(TBitsEngine& be)
{
    // The count is clamped to fit its 4-bit field, and the modes are masked to 2 bits so that no
    // field spills into another.
    const int count = std::min<int>(NumGradients, kMaxGradients);
    be.WriteByte(static_cast<std::uint8_t>((SpreadMode & 3) << 6 | (InterpolationMode & 3) << 4 | count));
    for (int i = 0; i < count; ++i) {
        be.WriteByte(gradients_[static_cast<std::size_t>(i)].Ratio);
        writeColor(be, gradients_[static_cast<std::size_t>(i)].Color, HasAlpha);
    }
}

void TSWFBaseGradientFill::ReadFromStream(TBitsEngine& be)
{
    readGradient(be);
}

void TSWFBaseGradientFill::WriteToStream(TBitsEngine& be)
{
    be.WriteByte(FillStyleType);
    writeGradient(be);
}

void TSWFGradientFill::ReadFromStream(TBitsEngine& be)
{
    // Unlike the base class, the matrix comes before the gradient byte.
    GradientMatrix = TSWFMatrix::FromRecord(be.ReadMatrix());
    readGradient(be);
}

void TSWFGradientFill::WriteToStream(TBitsEngine& be)
{
    be.WriteByte(FillStyleType);
    be.WriteMatrix(GradientMatrix.Record());
    writeGradient(be);
}

float TSWFFocalGradientFill::FocalPointF() const
{
    // For example, 128 gives about 0.502. Stored values beyond ±255 read back as ±1.
    return std::clamp(static_cast<float>(FocalPoint) / 255.0f, -1.0f, 1.0f);
}

void TSWFFocalGradientFill::SetFocalPointF(float value)
{
    // For example, 0.5 gives lround(127.5) = 128. Inputs outside -1..1 saturate at ±255.
    FocalPoint = static_cast<std::int16_t>(std::clamp(std::lround(value * 255.0f), -255L, 255L));
}

void TSWFFocalGradientFill::ReadFromStream(TBitsEngine& be)
{
    TSWFGradientFill::ReadFromStream(be);
    // The focal point follows the gradient. It is read as an unsigned word and reinterpreted as
    // signed, so 0xFF80 becomes -128.
    FocalPoint = static_cast<std::int16_t>(be.ReadWord());
}

void TSWFFocalGradientFill::WriteToStream(TBitsEngine& be)
{
    TSWFGradientFill::WriteToStream(be);
    be.WriteWord(static_cast<std::uint16_t>(FocalPoint));
}

std::unique_ptr<TSWFFillStyle> CreateFillStyle(std::uint8_t type)
{
    std::unique_ptr<TSWFFillStyle> style;
    // Linear and radial gradients share one class, so the type stored at the end is what tells
    // them apart on write.
    switch (type) {
    case fsSolid:
        style = std::make_unique<TSWFColorFill>();
        break;
    case fsLinearGradient:
    case fsRadialGradient:
        style = std::make_unique<TSWFGradientFill>();
        break;
    case fsFocalGradient:
        style = std::make_unique<TSWFFocalGradientFill>();
        break;
    case fsTileBitmap:
    case fsClipBitmap:
    case fsNonSmoothTileBitmap:
    case fsNonSmoothClipBitmap:
        style = std::make_unique<TSWFImageFill>();
        break;
    default: {
        char hex[8];
        // Eight bytes hold "0x", two hex digits and the terminator. A type of 0x20, for example,
        // throws "Unknown fill style type 0x20".
        std::snprintf(hex, sizeof hex, "0x%02X", type);
        throw ESWFFormatError(std::string("Unknown fill style type ") + hex);
    }
    }
    style->FillStyleType = type;
    return style;
}

// ---------------------------------------------------------------- line styles

void TSWFLineStyle::Assign(const TSWFLineStyle& source)
{
    *this = source;
}

void TSWFLineStyle::ReadFromStream(TBitsEngine& be, bool hasAlpha)
{
    Width = be.ReadWord();
    readColor(be, Color, hasAlpha);
}

void TSWFLineStyle::WriteToStream(TBitsEngine& be)
{
    be.WriteWord(Width);
    // The colour's own flag decides the width; WriteLineStyles sets that flag to the array's alpha
    // first.
    writeColor(be, Color, Color.HasAlpha());
}

std::unique_ptr<TSWFLineStyle> TSWFLineStyle::Clone() const
{
    return std::make_unique<TSWFLineStyle>(*this);
}

TSWFLineStyle2::TSWFLineStyle2()
{
    // A LINESTYLE2 colour is always RGBA.
    Color.SetHasAlpha(true);
}

TSWFFillStyle& TSWFLineStyle2::FillStyle(std::uint8_t type)
{
    // A fresh fill is built on every call, which also throws for an unknown type before anything
    // changes. It replaces the current fill only when the class differs, so switching from 0x10 to
    // 0x12 keeps the stops and the matrix and changes only the type byte.
    std::unique_ptr<TSWFFillStyle> wanted = CreateFillStyle(type);
    if (!fill_ || typeid(*fill_) != typeid(*wanted))
        fill_ = std::move(wanted);
    fill_->FillStyleType = type;
    HasFill = true;
    return *fill_;
}

void TSWFLineStyle2::RemoveFill()
{
    fill_.reset();
    HasFill = false;
}

void TSWFLineStyle2::ReadFlags(TBitsEngine& be)
{
    // Two bytes of bits: start cap (2), join (2), fill flag, no-h-scale, no-v-scale, pixel
    // hinting, five skipped bits, no-close and end cap (2). A miter limit word follows only for
    // join 2.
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
}

void TSWFLineStyle2::WriteFlags(TBitsEngine& be) const
{
    be.WriteBits(StartCapStyle, 2);
    be.WriteBits(JoinStyle, 2);
    // The fill bit is set only when a fill object exists, matching WriteToStream, which writes the
    // colour otherwise.
    be.WriteBit(HasFill && fill_);
    be.WriteBit(NoHScale);
    be.WriteBit(NoVScale);
    be.WriteBit(PixelHinting);
    be.WriteBits(0, 5);
    be.WriteBit(NoClose);
    be.WriteBits(EndCapStyle, 2);
    if (JoinStyle == 2)
        be.WriteWord(SingleToFixed8(MiterLimitFactor));
}

void TSWFLineStyle2::ReadFromStream(TBitsEngine& be, bool /*hasAlpha*/)
{
    // The hasAlpha argument is ignored, because the colour and the fill of this layout always
    // carry alpha.
    Width = be.ReadWord();
    ReadFlags(be);
    if (HasFill) {
        fill_ = CreateFillStyle(be.ReadByte());
        fill_->HasAlpha = true;
        fill_->ReadFromStream(be);
    } else {
        fill_.reset();
        readColor(be, Color, true);
    }
}

void TSWFLineStyle2::WriteToStream(TBitsEngine& be)
{
    be.WriteWord(Width);
    WriteFlags(be);
    if (HasFill && fill_) {
        // Alpha is forced on because a LINESTYLE2 fill is RGBA regardless of the owning shape.
        fill_->HasAlpha = true;
        fill_->WriteToStream(be);
    } else {
        be.WriteRGBA(Color.Color());
    }
}

// ---------------------------------------------------------------- style arrays

void WriteStyleCount(TBitsEngine& be, std::size_t count)
{
    if (count > 0xFFFF)
        throw ESWFFormatError("A style array holds at most 65535 styles, not " + std::to_string(count));
    // Counts up to 254 fit in one byte, and 0xFF is the escape. So 255 itself is written as 0xFF
    // followed by the UI16 255, and 300 as 0xFF followed by 300.
    if (count < 0xFF) {
        be.WriteByte(static_cast<std::uint8_t>(count));
    } else {
        be.WriteByte(0xFF);
        be.WriteWord(static_cast<std::uint16_t>(count));
    }
}

std::size_t ReadStyleCount(TBitsEngine& be)
{
    // Leftover bits of a partial byte are dropped so that the count starts on a byte boundary.
    be.FlushLastByte(false);
    const std::uint8_t count = be.ReadByte();
    return count == 0xFF ? be.ReadWord() : count;
}

void WriteFillStyles(TBitsEngine& be, TSWFFillStyleList& styles, bool hasAlpha)
{
    be.FlushLastByte(true);
    WriteStyleCount(be, styles.size());
    for (auto& style : styles) {
        if (!style)
            throw ESWFFormatError("A fill style array holds an empty entry");
        // This overwrites each style's own flag, which is why the list is taken non-const.
        style->HasAlpha = hasAlpha;
        style->WriteToStream(be);
    }
}

void WriteLineStyles(TBitsEngine& be, TSWFLineStyleList& styles, bool hasAlpha)
{
    be.FlushLastByte(true);
    WriteStyleCount(be, styles.size());
    for (auto& style : styles) {
        if (!style)
            throw ESWFFormatError("A line style array holds an empty entry");
        style->Color.SetHasAlpha(hasAlpha);
        style->WriteToStream(be);
    }
}

TSWFFillStyleList ReadFillStyles(TBitsEngine& be, bool hasAlpha)
{
    const std::size_t count = ReadStyleCount(be);
    TSWFFillStyleList styles;
    // The reservation is capped by the remaining bytes. Each entry takes at least one byte, so a
    // large count from the file cannot request more room than the body could fill.
    styles.reserve(std::min<std::size_t>(count, be.BytesLeft()));
    for (std::size_t i = 0; i < count; ++i) {
        // The type byte is read here and throws for an unknown type; the style's fields follow it.
        auto style = CreateFillStyle(be.ReadByte());
        style->HasAlpha = hasAlpha;
        style->ReadFromStream(be);
        styles.push_back(std::move(style));
    }
    return styles;
}

TSWFLineStyleList ReadLineStyles(TBitsEngine& be, bool hasAlpha, bool lineStyle2)
{
    const std::size_t count = ReadStyleCount(be);
    TSWFLineStyleList styles;
    styles.reserve(std::min<std::size_t>(count, be.BytesLeft()));
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<TSWFLineStyle> style;
        // The chosen class decides between the LINESTYLE and LINESTYLE2 layouts.
        if (lineStyle2)
            style = std::make_unique<TSWFLineStyle2>();
        else
            style = std::make_unique<TSWFLineStyle>();
        style->ReadFromStream(be, hasAlpha);
        styles.push_back(std::move(style));
    }
    return styles;
}

std::uint8_t StyleIndexBits(std::size_t count)
{
    const int bits = GetBitsCount(static_cast<std::uint32_t>(count));
    // A width above 15 throws.
    if (bits > 15)
        throw ESWFFormatError("Style indices for " + std::to_string(count) + " styles do not fit a 4-bit width");
    return static_cast<std::uint8_t>(bits);
}
