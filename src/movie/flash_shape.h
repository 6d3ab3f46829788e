// A vector shape character of a movie: an outline of shape records with its fill and line styles, written
// as DefineShape2 (opaque colours) or DefineShape3 (colours with alpha). Pictures are shown as rectangles
// filled with a bitmap.
#pragma once

#include "movie/flash_edges.h"
#include "movie/flash_object.h"
#include "swf/records.h"
#include "swf/shape_records.h"
#include "swf/shape_styles.h"

#include <cstdint>
#include <memory>
#include <vector>

class TFlashImage;

// Bounds are in twips. Style indices (1-based, 0 = none) go into the first shape record, the style change
// of the initial move (or the last style change with StylesToLastRecord); a shape without records drops
// them.
class TFlashShape : public TFlashVisualObject {
public:
    // The clipped bitmap scale and translation of a fill that the shape sets up itself.
    enum TBitmapFillKind : std::uint8_t {
        bfScaled = 0,   // clipped, scaled by ScaleX and ScaleY
        bfFitShape = 1, // clipped, stretched over the shape's bounds
        bfTiled = 2,    // repeating, scaled by ScaleX and ScaleY
    };

    explicit TFlashShape(TFlashMovie& owner);
    ~TFlashShape() override;

    // Bounds = the rectangle; outline: move to (left, top), then the four sides clockwise, then the end.
    void MakeRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The outline builder, appending to Records() with the shape's unit factor.
    TFlashEdges& Edges();
    TSWFShapeRecordList& Records() { return records_; }
    TSWFRect& Bounds() { return bounds_; }
    const TSWFRect& Bounds() const { return bounds_; }
    TSWFFillStyleList& FillStyles() { return fillStyles_; }
    TSWFLineStyleList& LineStyles() { return lineStyles_; }

    // A solid fill (0xAABBGGRR) made FillStyle1; an alpha below 255 gives the shape alpha.
    TSWFColorFill& AddSolidFill(TPackedColor color);
    // A bitmap fill of the image made FillStyle1. The matrix depends on the kind and, while the movie's
    // bitmap edge inset is on, is shifted by 5 twips and scaled up by 15/4096 so the picture's edge pixels
    // are not smeared. Moves the image ahead of this shape in the movie when it stands after it.
    TSWFImageFill& AddBitmapFill(TFlashImage& image, std::uint8_t kind = bfFitShape, float scaleX = 1.0f,
                                 float scaleY = 1.0f);
    // A line style of the width (times the unit factor) and colour, made the shape's line.
    TSWFLineStyle& AddLineStyle(std::uint16_t width, TPackedColor color);
    // Appends a fill style and makes it FillStyle1.
    TSWFFillStyle& AddFillStyle(std::unique_ptr<TSWFFillStyle> style);
    // Makes one of the shape's fill styles FillStyle1 again; a style of another shape is ignored.
    void SelectFillStyle1(const TSWFFillStyle& style);

    std::uint16_t FillStyle0() const { return fillStyle0_; }
    std::uint16_t FillStyle1() const { return fillStyle1_; }
    std::uint16_t LineStyle() const { return lineStyle_; }
    void SetFillStyle0(std::uint16_t index);
    void SetFillStyle1(std::uint16_t index);
    void SetLineStyle(std::uint16_t index);

    bool HasAlpha() const { return hasAlpha_; }
    void SetHasAlpha(bool value) { hasAlpha_ = value; }
    // Style indices go to the last style-change record rather than the first.
    bool StylesToLastRecord = false;
    // Written as DefineShape4 (the caller then gives LINESTYLE2 line styles).
    bool DefineShape4 = false;

    int MinVersion() const override;
    std::size_t SizeHint() const override;
    void WriteToStream(TBitsEngine& be) override;
    // The images of the shape's bitmap fills.
    std::vector<TFlashIDObject*> Dependencies() const override;

private:
    // The record that takes the style indices, or null.
    TSWFStyleChangeRecord* styleRecord();

    TSWFShapeRecordList records_;
    TSWFRect bounds_;
    TFlashEdges edges_;
    std::uint16_t fillStyle0_ = 0;
    std::uint16_t fillStyle1_ = 0;
    std::uint16_t lineStyle_ = 0;
    TSWFFillStyleList fillStyles_;
    TSWFLineStyleList lineStyles_;
    bool hasAlpha_ = false;
    std::vector<TFlashImage*> images_;
};
