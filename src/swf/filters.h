// The bitmap filters of PlaceObject3 and DefineButton2 records (FILTER and FILTERLIST): one class per
// filter kind, made by filter id when read. Fixed-point fields keep their stored integers (16.16 for
// FIXED, 8.8 for FIXED8) so that a read filter is written back bit for bit.
#pragma once

#include "swf/bits_engine.h"
#include "swf/swf_types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

enum TSWFFilterID : std::uint8_t {
    fidDropShadow = 0,
    fidBlur = 1,
    fidGlow = 2,
    fidBevel = 3,
    fidGradientGlow = 4,
    fidConvolution = 5,
    fidColorMatrix = 6,
    fidGradientBevel = 7,
};

class TSWFFilter {
public:
    virtual ~TSWFFilter() = default;

    std::uint8_t FilterID() const { return filterId_; }
    virtual std::unique_ptr<TSWFFilter> Clone() const = 0;
    // The filter's fields after its id byte.
    virtual void ReadFromStream(TBitsEngine& be) = 0;
    // The id byte and the fields.
    void WriteToStream(TBitsEngine& be) const;

protected:
    explicit TSWFFilter(std::uint8_t filterId) : filterId_(filterId) {}
    TSWFFilter(const TSWFFilter&) = default;
    TSWFFilter& operator=(const TSWFFilter&) = default;
    virtual void writeFields(TBitsEngine& be) const = 0;

private:
    std::uint8_t filterId_;
};

// Copyable filter classes get Clone from this helper.
template <class Derived, class Base = TSWFFilter>
class TSWFFilterOf : public Base {
public:
    std::unique_ptr<TSWFFilter> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

// A 4 x 5 colour matrix, row by row.
class TSWFColorMatrixFilter : public TSWFFilterOf<TSWFColorMatrixFilter> {
public:
    std::array<float, 20> Matrix{};

    TSWFColorMatrixFilter() : TSWFFilterOf(fidColorMatrix) {}
    void ReadFromStream(TBitsEngine& be) override;

protected:
    void writeFields(TBitsEngine& be) const override;
};

// A MatrixX x MatrixY convolution kernel; Matrix holds MatrixX * MatrixY values row by row (missing
// values are written as 0, extra ones are not written).
class TSWFConvolutionFilter : public TSWFFilterOf<TSWFConvolutionFilter> {
public:
    std::uint8_t MatrixX = 0;
    std::uint8_t MatrixY = 0;
    float Divisor = 1.0f;
    float Bias = 0.0f;
    std::vector<float> Matrix;
    TPackedColor DefaultColor = 0;
    bool Clamp = false;
    bool PreserveAlpha = false;

    TSWFConvolutionFilter() : TSWFFilterOf(fidConvolution) {}
    void ReadFromStream(TBitsEngine& be) override;

protected:
    void writeFields(TBitsEngine& be) const override;
};

class TSWFBlurFilter : public TSWFFilterOf<TSWFBlurFilter> {
public:
    std::int32_t BlurX = 0;  // 16.16
    std::int32_t BlurY = 0;  // 16.16
    std::uint8_t Passes = 1; // 5 bits

    TSWFBlurFilter() : TSWFFilterOf(fidBlur) {}
    void ReadFromStream(TBitsEngine& be) override;

protected:
    void writeFields(TBitsEngine& be) const override;
};

class TSWFGlowFilter : public TSWFFilterOf<TSWFGlowFilter> {
public:
    TPackedColor GlowColor = 0;
    std::int32_t BlurX = 0;     // 16.16
    std::int32_t BlurY = 0;     // 16.16
    std::uint16_t Strength = 0; // 8.8
    bool InnerGlow = false;
    bool Knockout = false;
    bool CompositeSource = true;
    std::uint8_t Passes = 1;    // 5 bits

    TSWFGlowFilter() : TSWFFilterOf(fidGlow) {}
    void ReadFromStream(TBitsEngine& be) override;

protected:
    void writeFields(TBitsEngine& be) const override;
};

class TSWFDropShadowFilter : public TSWFFilterOf<TSWFDropShadowFilter> {
public:
    TPackedColor DropShadowColor = 0;
    std::int32_t BlurX = 0;     // 16.16
    std::int32_t BlurY = 0;     // 16.16
    std::int32_t Angle = 0;     // 16.16 radians
    std::int32_t Distance = 0;  // 16.16
    std::uint16_t Strength = 0; // 8.8
    bool InnerShadow = false;
    bool Knockout = false;
    bool CompositeSource = true;
    std::uint8_t Passes = 1;    // 5 bits

    TSWFDropShadowFilter() : TSWFFilterOf(fidDropShadow) {}
    void ReadFromStream(TBitsEngine& be) override;

protected:
    void writeFields(TBitsEngine& be) const override;
};

class TSWFBevelFilter : public TSWFFilterOf<TSWFBevelFilter> {
public:
    TPackedColor ShadowColor = 0;
    TPackedColor HighlightColor = 0;
    std::int32_t BlurX = 0;     // 16.16
    std::int32_t BlurY = 0;     // 16.16
    std::int32_t Angle = 0;     // 16.16 radians
    std::int32_t Distance = 0;  // 16.16
    std::uint16_t Strength = 0; // 8.8
    bool InnerShadow = false;
    bool Knockout = false;
    bool CompositeSource = true;
    bool OnTop = false;
    std::uint8_t Passes = 1;    // 4 bits

    TSWFBevelFilter() : TSWFFilterOf(fidBevel) {}
    void ReadFromStream(TBitsEngine& be) override;

protected:
    void writeFields(TBitsEngine& be) const override;
};

// One colour stop of a gradient filter.
struct TSWFFilterGradientStop {
    TPackedColor Color = 0;
    std::uint8_t Ratio = 0;
    bool operator==(const TSWFFilterGradientStop&) const = default;
};

class TSWFGradientGlowFilter : public TSWFFilterOf<TSWFGradientGlowFilter> {
public:
    std::vector<TSWFFilterGradientStop> Stops;  // at most 255 are written
    std::int32_t BlurX = 0;     // 16.16
    std::int32_t BlurY = 0;     // 16.16
    std::int32_t Angle = 0;     // 16.16 radians
    std::int32_t Distance = 0;  // 16.16
    std::uint16_t Strength = 0; // 8.8
    bool InnerShadow = false;
    bool Knockout = false;
    bool CompositeSource = true;
    bool OnTop = false;
    std::uint8_t Passes = 1;    // 4 bits

    TSWFGradientGlowFilter() : TSWFFilterOf(fidGradientGlow) {}
    void ReadFromStream(TBitsEngine& be) override;

protected:
    explicit TSWFGradientGlowFilter(std::uint8_t filterId) : TSWFFilterOf(filterId) {}
    void writeFields(TBitsEngine& be) const override;
};

// The same fields as the gradient glow under its own id.
class TSWFGradientBevelFilter : public TSWFFilterOf<TSWFGradientBevelFilter, TSWFGradientGlowFilter> {
public:
    TSWFGradientBevelFilter() : TSWFFilterOf(fidGradientBevel) {}
};

// A filter for an id; an unknown id throws ESWFFormatError.
std::unique_ptr<TSWFFilter> CreateFilterByID(std::uint8_t filterId);

// FILTERLIST: a count byte, then each filter. Owns its filters.
class TSWFFilterList {
public:
    std::vector<std::unique_ptr<TSWFFilter>> Filters;

    TSWFFilterList() = default;
    TSWFFilterList(const TSWFFilterList& other) { Assign(other); }
    TSWFFilterList& operator=(const TSWFFilterList& other)
    {
        Assign(other);
        return *this;
    }

    bool Empty() const { return Filters.empty(); }
    std::size_t Count() const { return Filters.size(); }
    // Takes ownership of the filter and returns it.
    TSWFFilter& Add(std::unique_ptr<TSWFFilter> filter);
    void Assign(const TSWFFilterList& source);
    // Replaces the list with the one read; on an error the list is left as it was.
    void ReadFromStream(TBitsEngine& be);
    // At most 255 filters are written.
    void WriteToStream(TBitsEngine& be) const;
};
