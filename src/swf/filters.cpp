/*
 * Reads and writes the FILTER records of each filter kind and the FILTERLIST that holds them. A
 * list read takes a count byte, then for each filter an id byte that CreateFilterByID turns into
 * an object, whose ReadFromStream reads the fields after the id. Writing goes through
 * TSWFFilter::WriteToStream, which emits the id and then calls the class's writeFields. The
 * flag-byte helpers pack booleans into the high bits and a pass count into the low bits, masking
 * the count so it cannot spill into the flags.
 */
#include "swf/filters.h"

#include "swf/swf_error.h"

#include <algorithm>
#include <string>

namespace {

// 16.16 fields are kept as the raw 32-bit integer; the cast only reinterprets the bits, so
// 0x00018000 stays 98304, which is 1.5 in 16.16.
std::int32_t readFixed(TBitsEngine& be)
{
    return static_cast<std::int32_t>(be.ReadDWord());
}

void writeFixed(TBitsEngine& be, std::int32_t value)
{
    be.WriteDWord(static_cast<std::uint32_t>(value));
}

std::uint8_t bit(bool value, int position)
{
    // Example: bit(true, 5) is 0x20; false gives 0 at any position.
    return value ? static_cast<std::uint8_t>(1u << position) : 0;
}

// The flag byte shared by the shadow and glow filters: three flags and a 5-bit pass count.
std::uint8_t flags3(bool a, bool b, bool c, std::uint8_t passes)
{
    // Example: a true, b false, c true and 3 passes give 0x80 | 0x20 | 0x03 = 0xA3; a pass count
    // of 33 keeps only 33 & 0x1F = 1.
    return static_cast<std::uint8_t>(bit(a, 7) | bit(b, 6) | bit(c, 5) | (passes & 0x1F));
}

// The flag byte of the bevel and gradient filters: four flags and a 4-bit pass count.
std::uint8_t flags4(bool a, bool b, bool c, bool d, std::uint8_t passes)
{
    // Only four bits hold the pass count here, so 20 passes is written as 20 & 0x0F = 4.
    return static_cast<std::uint8_t>(bit(a, 7) | bit(b, 6) | bit(c, 5) | bit(d, 4) | (passes & 0x0F));
}

} // namespace

void TSWFFilter::WriteToStream(TBitsEngine& be) const
{
    // The id goes first because the list reader needs it to pick the class before any field can be
    // read.
    be.WriteByte(filterId_);
    writeFields(be);
}

// ---------------------------------------------------------------- colour matrix

void TSWFColorMatrixFilter::ReadFromStream(TBitsEngine& be)
{
    // Twenty floats in row order; the size is fixed, so no count is read or written.
    for (float& value : Matrix)
        value = be.ReadSingle();
}

void TSWFColorMatrixFilter::writeFields(TBitsEngine& be) const
{
    for (float value : Matrix)
        be.WriteSingle(value);
}

// ---------------------------------------------------------------- convolution

void TSWFConvolutionFilter::ReadFromStream(TBitsEngine& be)
{
    MatrixX = be.ReadByte();
    MatrixY = be.ReadByte();
    Divisor = be.ReadSingle();
    Bias = be.ReadSingle();
    // Each kernel value takes 4 bytes; with both sizes at 255 that is 65025 values and 260100
    // bytes, and the check against the bytes left throws before the vector is sized.
    const std::size_t count = static_cast<std::size_t>(MatrixX) * MatrixY;
    if (count * 4 > be.BytesLeft())
        throw ESWFFormatError("Convolution filter: a " + std::to_string(MatrixX) + " x " + std::to_string(MatrixY) +
                              " matrix runs past the end of the record");
    Matrix.assign(count, 0.0f);
    for (float& value : Matrix)
        value = be.ReadSingle();
    DefaultColor = be.ReadRGBA();
    const std::uint8_t flags = be.ReadByte();
    // Only the two low bits of the last byte carry flags: bit 1 is Clamp, bit 0 is PreserveAlpha.
    Clamp = flags & 0x02;
    PreserveAlpha = flags & 0x01;
}

void TSWFConvolutionFilter::writeFields(TBitsEngine& be) const
{
    be.WriteByte(MatrixX);
    be.WriteByte(MatrixY);
    be.WriteSingle(Divisor);
    be.WriteSingle(Bias);
    const std::size_t count = static_cast<std::size_t>(MatrixX) * MatrixY;
    // Exactly MatrixX * MatrixY values are written whatever Matrix holds, so the count the reader
    // derives from the two size bytes matches.
    for (std::size_t i = 0; i < count; ++i)
        be.WriteSingle(i < Matrix.size() ? Matrix[i] : 0.0f);
    be.WriteRGBA(DefaultColor);
    be.WriteByte(static_cast<std::uint8_t>(bit(Clamp, 1) | bit(PreserveAlpha, 0)));
}

// ---------------------------------------------------------------- blur

void TSWFBlurFilter::ReadFromStream(TBitsEngine& be)
{
    BlurX = readFixed(be);
    BlurY = readFixed(be);
    // The pass count sits in the top five bits; the low three reserved bits are dropped, so a byte
    // of 0x08 reads as 1 pass.
    Passes = static_cast<std::uint8_t>(be.ReadByte() >> 3);
}

void TSWFBlurFilter::writeFields(TBitsEngine& be) const
{
    writeFixed(be, BlurX);
    writeFixed(be, BlurY);
    // Passes 1 becomes 0x08, with the three reserved bits written as zero.
    be.WriteByte(static_cast<std::uint8_t>((Passes & 0x1F) << 3));
}

// ---------------------------------------------------------------- glow

void TSWFGlowFilter::ReadFromStream(TBitsEngine& be)
{
    GlowColor = be.ReadRGBA();
    BlurX = readFixed(be);
    BlurY = readFixed(be);
    Strength = be.ReadWord();
    const std::uint8_t flags = be.ReadByte();
    InnerGlow = flags & 0x80;
    Knockout = flags & 0x40;
    CompositeSource = flags & 0x20;
    // Bits 7, 6 and 5 are the flags and the low five bits the pass count, the layout flags3
    // produces.
    Passes = flags & 0x1F;
}

void TSWFGlowFilter::writeFields(TBitsEngine& be) const
{
    be.WriteRGBA(GlowColor);
    writeFixed(be, BlurX);
    writeFixed(be, BlurY);
    be.WriteWord(Strength);
    be.WriteByte(flags3(InnerGlow, Knockout, CompositeSource, Passes));
}

// ---------------------------------------------------------------- drop shadow

void TSWFDropShadowFilter::ReadFromStream(TBitsEngine& be)
{
    DropShadowColor = be.ReadRGBA();
    BlurX = readFixed(be);
    BlurY = readFixed(be);
    Angle = readFixed(be);
    Distance = readFixed(be);
    Strength = be.ReadWord();
    const std::uint8_t flags = be.ReadByte();
    InnerShadow = flags & 0x80;
    Knockout = flags & 0x40;
    CompositeSource = flags & 0x20;
    Passes = flags & 0x1F;
}

void TSWFDropShadowFilter::writeFields(TBitsEngine& be) const
{
    be.WriteRGBA(DropShadowColor);
    writeFixed(be, BlurX);
    writeFixed(be, BlurY);
    writeFixed(be, Angle);
    writeFixed(be, Distance);
    be.WriteWord(Strength);
    be.WriteByte(flags3(InnerShadow, Knockout, CompositeSource, Passes));
}

// ---------------------------------------------------------------- bevel

void TSWFBevelFilter::ReadFromStream(TBitsEngine& be)
{
    ShadowColor = be.ReadRGBA();
    HighlightColor = be.ReadRGBA();
    BlurX = readFixed(be);
    BlurY = readFixed(be);
    Angle = readFixed(be);
    Distance = readFixed(be);
    Strength = be.ReadWord();
    const std::uint8_t flags = be.ReadByte();
    InnerShadow = flags & 0x80;
    Knockout = flags & 0x40;
    CompositeSource = flags & 0x20;
    OnTop = flags & 0x10;
    Passes = flags & 0x0F;
}

void TSWFBevelFilter::writeFields(TBitsEngine& be) const
{
    be.WriteRGBA(ShadowColor);
    be.WriteRGBA(HighlightColor);
    writeFixed(be, BlurX);
    writeFixed(be, BlurY);
    writeFixed(be, Angle);
    writeFixed(be, Distance);
    be.WriteWord(Strength);
    be.WriteByte(flags4(InnerShadow, Knockout, CompositeSource, OnTop, Passes));
}

// ---------------------------------------------------------------- gradient glow and bevel

void TSWFGradientGlowFilter::ReadFromStream(TBitsEngine& be)
{
    const std::uint8_t count = be.ReadByte();
    // All colours are stored before all ratios rather than as pairs, hence two separate loops in
    // both directions.
    Stops.assign(count, TSWFFilterGradientStop{});
    for (auto& stop : Stops)
        stop.Color = be.ReadRGBA();
    for (auto& stop : Stops)
        stop.Ratio = be.ReadByte();
    BlurX = readFixed(be);
    BlurY = readFixed(be);
    Angle = readFixed(be);
    Distance = readFixed(be);
    Strength = be.ReadWord();
    const std::uint8_t flags = be.ReadByte();
    InnerShadow = flags & 0x80;
    Knockout = flags & 0x40;
    CompositeSource = flags & 0x20;
    OnTop = flags & 0x10;
    Passes = flags & 0x0F;
}

void TSWFGradientGlowFilter::writeFields(TBitsEngine& be) const
{
    // The count is one byte, so stops past the 255th are not written.
    const std::size_t count = std::min<std::size_t>(Stops.size(), 255);
    be.WriteByte(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        be.WriteRGBA(Stops[i].Color);
    for (std::size_t i = 0; i < count; ++i)
        be.WriteByte(Stops[i].Ratio);
    writeFixed(be, BlurX);
    writeFixed(be, BlurY);
    writeFixed(be, Angle);
    writeFixed(be, Distance);
    be.WriteWord(Strength);
    be.WriteByte(flags4(InnerShadow, Knockout, CompositeSource, OnTop, Passes));
}

// ---------------------------------------------------------------- factory and list

std::unique_ptr<TSWFFilter> CreateFilterByID(std::uint8_t filterId)
{
    // TSWFGradientBevelFilter reads and writes through the gradient glow code and differs only by
    // the id it passes to the base.
    switch (filterId) {
    case fidDropShadow:
        return std::make_unique<TSWFDropShadowFilter>();
    case fidBlur:
        return std::make_unique<TSWFBlurFilter>();
    case fidGlow:
        return std::make_unique<TSWFGlowFilter>();
    case fidBevel:
        return std::make_unique<TSWFBevelFilter>();
    case fidGradientGlow:
        return std::make_unique<TSWFGradientGlowFilter>();
    case fidConvolution:
        return std::make_unique<TSWFConvolutionFilter>();
    case fidColorMatrix:
        return std::make_unique<TSWFColorMatrixFilter>();
    case fidGradientBevel:
        return std::make_unique<TSWFGradientBevelFilter>();
    default:
        // An unknown id stops the whole list read, since the size of that filter's fields cannot
        // be known.
        throw ESWFFormatError("Unknown filter id " + std::to_string(filterId));
    }
}

TSWFFilter& TSWFFilterList::Add(std::unique_ptr<TSWFFilter> filter)
{
    Filters.push_back(std::move(filter));
    return *Filters.back();
}

void TSWFFilterList::Assign(const TSWFFilterList& source)
{
    if (&source == this)
        return;
    // Each source filter is cloned into a separate vector, which replaces Filters only once every
    // clone has been made.
    std::vector<std::unique_ptr<TSWFFilter>> copies;
    copies.reserve(source.Filters.size());
    for (const auto& filter : source.Filters)
        copies.push_back(filter->Clone());
    Filters = std::move(copies);
}

void TSWFFilterList::ReadFromStream(TBitsEngine& be)
{
    const std::uint8_t count = be.ReadByte();
    std::vector<std::unique_ptr<TSWFFilter>> read;
    read.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The filter's class comes from its id byte; its fields follow directly after it.
        auto filter = CreateFilterByID(be.ReadByte());
        filter->ReadFromStream(be);
        read.push_back(std::move(filter));
    }
    Filters = std::move(read);
}

void TSWFFilterList::WriteToStream(TBitsEngine& be) const
{
    // The count is one byte, so filters past the 255th are dropped.
    const std::size_t count = std::min<std::size_t>(Filters.size(), 255);
    be.WriteByte(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        Filters[i]->WriteToStream(be);
}
