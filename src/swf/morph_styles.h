// Morph fill and line styles (MORPHFILLSTYLE, MORPHLINESTYLE, MORPHLINESTYLE2): a plain style for the start
// shape and one for the end shape, read and written as the one record that pairs them.
#pragma once

#include "swf/bits_engine.h"
#include "swf/shape_styles.h"

#include <cstdint>
#include <memory>
#include <type_traits>

// A morph style seen through the plain family it pairs, TSWFFillStyle or TSWFLineStyle.
template <class Plain>
class TSWFMorphStyle {
public:
    virtual ~TSWFMorphStyle() = default;

    virtual Plain& StartStyle() = 0;
    virtual const Plain& StartStyle() const = 0;
    virtual Plain& EndStyle() = 0;
    virtual const Plain& EndStyle() const = 0;
    virtual std::unique_ptr<TSWFMorphStyle> Clone() const = 0;
    // A fill reads the fields after its type byte and writes the type byte too; a line reads and writes
    // its whole record.
    virtual void ReadFromStream(TBitsEngine& be) = 0;
    virtual void WriteToStream(TBitsEngine& be) = 0;
};

using TSWFMorphFillStyle = TSWFMorphStyle<TSWFFillStyle>;
using TSWFMorphLineStyle = TSWFMorphStyle<TSWFLineStyle>;

// The record of a pair of plain styles, one overload per plain class. Every colour is RGBA. What the record
// holds once (a fill's type, bitmap id, gradient modes and stop count; a line's caps, joins, flags and
// whether it has a fill) is written from the start style, and reading gives it to both.
void ReadMorphPair(TBitsEngine& be, TSWFColorFill& start, TSWFColorFill& end);
void WriteMorphPair(TBitsEngine& be, const TSWFColorFill& start, const TSWFColorFill& end);
void ReadMorphPair(TBitsEngine& be, TSWFImageFill& start, TSWFImageFill& end);
void WriteMorphPair(TBitsEngine& be, const TSWFImageFill& start, const TSWFImageFill& end);
void ReadMorphPair(TBitsEngine& be, TSWFGradientFill& start, TSWFGradientFill& end);
void WriteMorphPair(TBitsEngine& be, const TSWFGradientFill& start, const TSWFGradientFill& end);
void ReadMorphPair(TBitsEngine& be, TSWFFocalGradientFill& start, TSWFFocalGradientFill& end);
void WriteMorphPair(TBitsEngine& be, const TSWFFocalGradientFill& start, const TSWFFocalGradientFill& end);
void ReadMorphPair(TBitsEngine& be, TSWFLineStyle& start, TSWFLineStyle& end);
void WriteMorphPair(TBitsEngine& be, const TSWFLineStyle& start, const TSWFLineStyle& end);
// The fill of a morph line style (LINESTYLE2 in both ends) is the pair of the two ends' fills.
void ReadMorphPair(TBitsEngine& be, TSWFLineStyle2& start, TSWFLineStyle2& end);
void WriteMorphPair(TBitsEngine& be, const TSWFLineStyle2& start, const TSWFLineStyle2& end);

// Fills of any class, through the overload of the start's class; an end of another class (or none) throws
// ESWFFormatError.
void ReadMorphFillPair(TBitsEngine& be, TSWFFillStyle& start, TSWFFillStyle& end);
void WriteMorphFillPair(TBitsEngine& be, const TSWFFillStyle& start, const TSWFFillStyle* end);

// The morph style of one plain class: Start and End are the two plain styles.
template <class Plain>
class TSWFMorphOf
    : public TSWFMorphStyle<std::conditional_t<std::is_base_of_v<TSWFFillStyle, Plain>, TSWFFillStyle, TSWFLineStyle>> {
    using TRoot = std::conditional_t<std::is_base_of_v<TSWFFillStyle, Plain>, TSWFFillStyle, TSWFLineStyle>;

public:
    Plain Start;
    Plain End;

    TSWFMorphOf()
    {
        if constexpr (std::is_same_v<TRoot, TSWFFillStyle>)
            Start.HasAlpha = End.HasAlpha = true;
    }

    Plain& StartStyle() override { return Start; }
    const Plain& StartStyle() const override { return Start; }
    Plain& EndStyle() override { return End; }
    const Plain& EndStyle() const override { return End; }
    std::unique_ptr<TSWFMorphStyle<TRoot>> Clone() const override { return std::make_unique<TSWFMorphOf>(*this); }
    void ReadFromStream(TBitsEngine& be) override { ReadMorphPair(be, Start, End); }
    void WriteToStream(TBitsEngine& be) override { WriteMorphPair(be, Start, End); }
};

// A new morph fill style of the class for a type byte, both ends of that type; throws ESWFFormatError for
// an unknown type.
std::unique_ptr<TSWFMorphFillStyle> CreateMorphFillStyle(std::uint8_t type);
