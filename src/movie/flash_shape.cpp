/*
 * Builds a shape definition. Edges go into records_ through a TFlashEdges that applies the unit
 * factor. Each added style goes into an owned list and is selected on the current style-change
 * record. MakeRectangle sets bounds_, which bitmap fills use for their layout, so the rectangle
 * must come first. WriteToStream picks DefineShape4, or DefineShape3 that falls back to the
 * DefineShape2 code when no colour has alpha. It widens the bounds by half the widest line and
 * lends the lists to the tag while writing.
 */
#include "movie/flash_shape.h"

#include "movie/flash_image.h"
#include "movie/flash_movie.h"
#include "swf/shape_tags.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Bitmap matrices of older players sample past the picture's edge; the inset and the slightly larger scale
// keep the outermost pixels from being smeared with the neighbouring texels.
constexpr std::int32_t kEdgeInsetTwips = 5;
constexpr double kEdgeEpsilon = 15.0 / 4096.0;
// The largest scale the fill matrix is given.
constexpr double kMaxBitmapScale = 16383.0;

// Lends the shape's lists to a tag while it is written, and takes them back however writing ends.
class TLentLists {
public:
    // Swapping moves the owned lists into the tag without copying them. The destructor swaps them
    // back even if writing throws, so the shape keeps its lists and the tag gets back its own.
    TLentLists(TSWFDefineShape& tag, TSWFShapeRecordList& records, TSWFFillStyleList& fills, TSWFLineStyleList& lines)
        : tag_(tag), records_(records), fills_(fills), lines_(lines)
    {
        swapAll();
    }
    ~TLentLists() { swapAll(); }
    TLentLists(const TLentLists&) = delete;
    TLentLists& operator=(const TLentLists&) = delete;

private:
    void swapAll()
    {
        std::swap(tag_.Edges, records_);
        std::swap(tag_.FillStyles, fills_);
        std::swap(tag_.LineStyles, lines_);
    }

    TSWFDefineShape& tag_;
    TSWFShapeRecordList& records_;
    TSWFFillStyleList& fills_;
    TSWFLineStyleList& lines_;
};

} // namespace

// The edges append to records_; the factor of 1 is replaced on each call to Edges().
TFlashShape::TFlashShape(TFlashMovie& owner) : TFlashVisualObject(owner), edges_(records_, 1) {}

TFlashShape::~TFlashShape() = default;

void TFlashShape::MakeRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    const int factor = UnitFactor();
    // bounds_ is stored already scaled, while the edge calls below take raw units because Edges
    // applies the factor; with a factor of 20, (0, 0, 10, 5) gives bounds (0, 0, 200, 100).
    bounds_.SetRect(TRect{left * factor, top * factor, right * factor, bottom * factor});
    TFlashEdges& edges = Edges();
    const std::int32_t width = right - left;
    const std::int32_t height = bottom - top;
    // A closed path that runs clockwise from the top-left corner and returns to its start.
    edges.MoveTo(left, top);
    edges.LineDelta(width, 0);
    edges.LineDelta(0, height);
    edges.LineDelta(-width, 0);
    edges.LineDelta(0, -height);
    edges.EndEdges();
}

TFlashEdges& TFlashShape::Edges()
{
    // Setting the factor on every call picks up a SetUseTwips made after construction.
    edges_.SetUnitFactor(UnitFactor());
    return edges_;
}

// Style setters target the first record, which must itself be a style change, or, with
// StylesToLastRecord, the latest style change; an empty list gives null.
TSWFStyleChangeRecord* TFlashShape::styleRecord()
{
    if (records_.empty())
        return nullptr;
    if (!StylesToLastRecord)
        return dynamic_cast<TSWFStyleChangeRecord*>(records_.front().get());
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (auto* change = dynamic_cast<TSWFStyleChangeRecord*>(it->get()))
            return change;
    }
    return nullptr;
}

void TFlashShape::SetFillStyle0(std::uint16_t index)
{
    TSWFStyleChangeRecord* record = styleRecord();
    // When there is no record to hold the index, the remembered index falls back to 0.
    fillStyle0_ = record ? index : 0;
    if (record)
        record->SetFillStyle0(index);
}

void TFlashShape::SetFillStyle1(std::uint16_t index)
{
    TSWFStyleChangeRecord* record = styleRecord();
    fillStyle1_ = record ? index : 0;
    if (record)
        record->SetFillStyle1(index);
}

void TFlashShape::SetLineStyle(std::uint16_t index)
{
    TSWFStyleChangeRecord* record = styleRecord();
    lineStyle_ = record ? index : 0;
    if (record)
        record->SetLineStyle(index);
}

TSWFFillStyle& TFlashShape::AddFillStyle(std::unique_ptr<TSWFFillStyle> style)
{
    TSWFFillStyle& added = *style;
    fillStyles_.push_back(std::move(style));
    // The new fill becomes fill style 1 of the current style-change record.
    SelectFillStyle1(added);
    return added;
}

void TFlashShape::SelectFillStyle1(const TSWFFillStyle& style)
{
    for (std::size_t i = 0; i < fillStyles_.size(); ++i) {
        if (fillStyles_[i].get() == &style) {
            // Style indices are 1-based and 0 means no style, so the first fill is index 1.
            SetFillStyle1(static_cast<std::uint16_t>(i + 1));
            return;
        }
    }
}

TSWFColorFill& TFlashShape::AddSolidFill(TPackedColor color)
{
    auto fill = std::make_unique<TSWFColorFill>();
    fill->Color.SetRGBA(color);
    // The top byte of the packed colour is compared as alpha, and anything below 255 makes the
    // shape need alpha.
    if ((color >> 24) < 255)
        hasAlpha_ = true;
    return static_cast<TSWFColorFill&>(AddFillStyle(std::move(fill)));
}

TSWFImageFill& TFlashShape::AddBitmapFill(TFlashImage& image, std::uint8_t kind, float scaleX, float scaleY)
{
    auto fill = std::make_unique<TSWFImageFill>();
    fill->BitmapID = image.CharacterId();

    const bool inset = Owner().BitmapEdgeInset();
    const std::int32_t offset = inset ? kEdgeInsetTwips : 0;
    const double epsilon = inset ? kEdgeEpsilon : 0.0;
    TSWFMatrix& matrix = fill->BitmapMatrix;
    const auto fixedScale = [&](float sx, float sy) {
        // The given scale is multiplied by 20 to map picture pixels to twips: a scale of 1 gives
        // 20.
        matrix.SetScale(static_cast<float>(static_cast<double>(sx) * 20.0),
                        static_cast<float>(static_cast<double>(sy) * 20.0));
    };
    // Stretches the picture over the bounds; a picture without a size yet falls back to the given scale.
    const auto fitScale = [&](std::int32_t twips, int pixels, float given) {
        if (pixels <= 0)
            return static_cast<float>(static_cast<double>(given) * 20.0);
        // A bounds width of 2000 twips over a 100 px image gives 20.0, plus the epsilon when inset
        // is on, capped at kMaxBitmapScale.
        return static_cast<float>(std::min(static_cast<double>(twips) / pixels + epsilon, kMaxBitmapScale));
    };

    switch (kind) {
    case bfScaled:
        fill->FillStyleType = fsClipBitmap;
        // The picture's origin is moved to the bounds' top-left corner, shifted outward by the
        // inset.
        matrix.SetTranslate(bounds_.XMin() - offset, bounds_.YMin() - offset);
        fixedScale(scaleX, scaleY);
        break;
    case bfFitShape:
        fill->FillStyleType = fsClipBitmap;
        matrix.SetTranslate(bounds_.XMin() - offset, bounds_.YMin() - offset);
        matrix.SetScale(fitScale(bounds_.Width(), image.Width(), scaleX),
                        fitScale(bounds_.Height(), image.Height(), scaleY));
        break;
    case bfTiled:
        fill->FillStyleType = fsTileBitmap;
        matrix.SetTranslate(bounds_.XMin() - offset, bounds_.YMin() - offset);
        fixedScale(scaleX, scaleY);
        break;
    // Any other kind leaves the fill's type and matrix as they were constructed.
    default:
        break;
    }

    auto& added = static_cast<TSWFImageFill&>(AddFillStyle(std::move(fill)));
    // Each image is listed only once, so Dependencies reports it once.
    if (std::find(images_.begin(), images_.end(), &image) == images_.end())
        images_.push_back(&image);
    // The image must be defined ahead of this shape, since the fill refers to it by id.
    Owner().MoveAheadOf(image, *this);
    return added;
}

TSWFLineStyle& TFlashShape::AddLineStyle(std::uint16_t width, TPackedColor color)
{
    auto line = std::make_unique<TSWFLineStyle>();
    // The width is scaled and clamped: 4000 px × 20 = 80000 becomes 65535.
    line->Width = static_cast<std::uint16_t>(std::min<int>(width * UnitFactor(), 0xFFFF));
    line->Color.SetRGBA(color);
    if ((color >> 24) < 255)
        hasAlpha_ = true;
    TSWFLineStyle& added = *line;
    lineStyles_.push_back(std::move(line));
    // The new line's 1-based index, selected on the current style-change record.
    SetLineStyle(static_cast<std::uint16_t>(lineStyles_.size()));
    return added;
}

int TFlashShape::MinVersion() const
{
    if (DefineShape4)
        return 8;
    return hasAlpha_ ? 3 : 2;
}

std::size_t TFlashShape::SizeHint() const
{
    // A record is at most 13 bytes (a style change with a 32-bit move), a style at most 40.
    return 64 + records_.size() * 13 + (fillStyles_.size() + lineStyles_.size()) * 40;
}

void TFlashShape::WriteToStream(TBitsEngine& be)
{
    std::unique_ptr<TSWFDefineShape> tag;
    if (DefineShape4) {
        auto shape4 = std::make_unique<TSWFDefineShape4>();
        shape4->EdgeBounds = bounds_;
        tag = std::move(shape4);
    } else {
        tag = std::make_unique<TSWFDefineShape3>();
        // The DefineShape3 tag is given the DefineShape2 code when no colour has alpha.
        tag->TagID = hasAlpha_ ? tagDefineShape3 : tagDefineShape2;
        tag->HasAlpha = hasAlpha_;
    }
    tag->ShapeID = CharacterId();

    // Half the widest line is added on every side, since strokes extend past the edges: a 40-twip
    // line widens each side by 20.
    int widest = 0;
    for (const auto& line : lineStyles_)
        widest = std::max<int>(widest, line->Width);
    const std::int32_t half = widest / 2;
    tag->ShapeBounds.SetRect(
        TRect{bounds_.XMin() - half, bounds_.YMin() - half, bounds_.XMax() + half, bounds_.YMax() + half});

    // lent is destroyed before tag, so the lists come back before the tag is freed.
    TLentLists lent(*tag, records_, fillStyles_, lineStyles_);
    tag->WriteToStream(be);
}

std::vector<TFlashIDObject*> TFlashShape::Dependencies() const
{
    // Returns a copy of the image list, one entry per distinct image used in a fill.
    return std::vector<TFlashIDObject*>(images_.begin(), images_.end());
}
