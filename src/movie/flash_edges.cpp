/*
 * Builds shape records from pen moves, lines and quadratic curves, scaling each absolute or
 * relative coordinate by the unit factor and tracking the pen in twips so that absolute targets
 * become the relative deltas the edge records store. Each call appends to the shared record list
 * in call order, so MoveTo must precede the edges of each contour and EndEdges closes the list.
 */
#include "movie/flash_edges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Ceiling of |delta| / kMaxEdgeDelta: 65535 gives 1 part, 65536 gives 2, and 0 gives 0.
std::int64_t partsFor(std::int64_t delta)
{
    const std::int64_t magnitude = std::llabs(delta);
    return (magnitude + TFlashEdges::kMaxEdgeDelta - 1) / TFlashEdges::kMaxEdgeDelta;
}

// The nearest integer to delta * k / n.
std::int64_t share(std::int64_t delta, std::int64_t k, std::int64_t n)
{
    return std::llround(static_cast<double>(delta) * static_cast<double>(k) / static_cast<double>(n));
}

} // namespace

TSWFStyleChangeRecord& TFlashEdges::MoveTo(std::int32_t x, std::int32_t y)
{
    penX_ = x * factor_;
    penY_ = y * factor_;
    TSWFStyleChangeRecord& record = records_.emplace_back<TSWFStyleChangeRecord>();
    record.SetMoveTo(penX_, penY_);
    return record;
}

void TFlashEdges::LineTo(std::int32_t x, std::int32_t y)
{
    lineTwips(static_cast<std::int64_t>(x) * factor_ - penX_, static_cast<std::int64_t>(y) * factor_ - penY_);
}

void TFlashEdges::LineDelta(std::int32_t dx, std::int32_t dy)
{
    lineTwips(static_cast<std::int64_t>(dx) * factor_, static_cast<std::int64_t>(dy) * factor_);
}

void TFlashEdges::lineTwips(std::int64_t dx, std::int64_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    // The axis needing more parts sets the count, and both axes are split over the same n. For
    // example, dx = 100000 and dy = 10 give n = max(2, 1) = 2, so the steps are (50000, 5) and
    // (50000, 5).
    const std::int64_t n = std::max(partsFor(dx), partsFor(dy));
    for (std::int64_t k = 1; k <= n; ++k) {
        // Each step is the difference of two rounded running totals, so the steps always add up to
        // exactly dx, with no rounding drift.
        const auto stepX = static_cast<std::int32_t>(share(dx, k, n) - share(dx, k - 1, n));
        const auto stepY = static_cast<std::int32_t>(share(dy, k, n) - share(dy, k - 1, n));
        records_.emplace_back<TSWFStraightEdgeRecord>(stepX, stepY);
    }
    // The pen moves by the whole requested delta, which is the same as the sum of the steps.
    penX_ = static_cast<std::int32_t>(penX_ + dx);
    penY_ = static_cast<std::int32_t>(penY_ + dy);
}

void TFlashEdges::CurveTo(std::int32_t controlX, std::int32_t controlY, std::int32_t anchorX, std::int32_t anchorY)
{
    const std::int32_t cx = controlX * factor_;
    const std::int32_t cy = controlY * factor_;
    const std::int32_t ax = anchorX * factor_;
    const std::int32_t ay = anchorY * factor_;
    // The control point is stored relative to the pen, and the anchor is stored relative to the
    // control point.
    records_.emplace_back<TSWFCurvedEdgeRecord>(cx - penX_, cy - penY_, ax - cx, ay - cy);
    penX_ = ax;
    penY_ = ay;
}

void TFlashEdges::CurveDelta(std::int32_t controlDX, std::int32_t controlDY, std::int32_t anchorDX,
                             std::int32_t anchorDY)
{
    const std::int32_t cdx = controlDX * factor_;
    const std::int32_t cdy = controlDY * factor_;
    const std::int32_t adx = anchorDX * factor_;
    const std::int32_t ady = anchorDY * factor_;
    records_.emplace_back<TSWFCurvedEdgeRecord>(cdx, cdy, adx, ady);
    penX_ += cdx + adx;
    penY_ += cdy + ady;
}

void TFlashEdges::EndEdges()
{
    records_.emplace_back<TSWFEndShapeRecord>();
}
