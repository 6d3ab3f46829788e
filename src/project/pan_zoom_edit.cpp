/*
 * Implements the geometry and editing state of the pan-and-zoom editor. The free functions work in
 * picture coordinates: the picture scale, the movie frame at a point, the point boxes and the hit
 * test. TPanZoomEditor copies a slide's path in begin, changes it through press, dragTo, release,
 * removeSelected, select and storeFields, and only writeBack copies it back to the slide. begin
 * must run first, because selected_ starts at -1 and the path starts empty. TTemporaryPanZoomPath
 * swaps a path into a slide and restores the saved path in its destructor.
 */
#include "project/pan_zoom_edit.h"

#include "project/defaults.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Nearest integer, halves to the even neighbour, like the rest of the project's rounding.
int roundEven(double value)
{
    // Under the default rounding mode, nearbyint sends 2.5 to 2 and 3.5 to 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

double PanZoomPictureFactor(int movieWidth, int movieHeight, int zoom, QSize imageSize)
{
    if (zoom <= 0 || imageSize.width() <= 0 || imageSize.height() <= 0)
        return 1.0;
    // For a 400×300 movie at zoom 150 with a 1200×600 image, byWidth is 0.5 and byHeight is 0.75.
    // The larger factor makes the height exactly 450 and the width 900, so the picture covers the
    // frame.
    const double byWidth = double(movieWidth) * zoom / 100.0 / imageSize.width();
    const double byHeight = double(movieHeight) * zoom / 100.0 / imageSize.height();
    return std::max(byWidth, byHeight);
}

QSize PanZoomPictureSize(int movieWidth, int movieHeight, int zoom, QSize imageSize)
{
    // isEmpty is true when either side is 0 or less, so such a size comes back unchanged.
    if (zoom <= 0 || imageSize.isEmpty())
        return imageSize;
    const double factor = PanZoomPictureFactor(movieWidth, movieHeight, zoom, imageSize);
    // Each side is at least 1, so a very small factor never gives a zero-sized picture.
    return {std::max(1, roundEven(factor * imageSize.width())), std::max(1, roundEven(factor * imageSize.height()))};
}

QRect PanZoomFrameRect(const TPanZoomPoint& point, int movieWidth, int movieHeight)
{
    // A scale below 1 cannot be typed; a path read from a file might still hold one.
    const double scale = std::max(point.Scale, 1);
    // For a 400×300 movie at Scale 150, the frame is 266.67 by 200, which rounds to 267 by 200.
    // The left edge is X - 133, so the frame runs one pixel further to the right of X than to the
    // left.
    const double width = double(movieWidth) * 100.0 / scale;
    const double height = double(movieHeight) * 100.0 / scale;
    return {point.X - roundEven(width / 2), point.Y - roundEven(height / 2), roundEven(width), roundEven(height)};
}

int PanZoomBoxSize(double viewZoomPercent)
{
    if (viewZoomPercent <= 0)
        return 10;
    // A view zoom of 50 gives 20 picture pixels and 200 gives 5. At 3000, 0.33 rounds to 0 and is
    // raised to 1.
    return std::max(1, roundEven(10.0 * 100.0 / viewZoomPercent));
}

QRect PanZoomPointBox(const TPanZoomPoint& point, int boxSize)
{
    // Integer halving: a side of 5 spans X-2..X+2, and a side of 10 spans X-5..X+4.
    return {point.X - boxSize / 2, point.Y - boxSize / 2, boxSize, boxSize};
}

int PanZoomHitPoint(const TPanZoomPath& path, QPoint position, int boxSize)
{
    // The scan runs from the last point, so the first box hit is the topmost one.
    for (int index = path.PointCount() - 1; index >= 0; --index) {
        if (PanZoomPointBox(path.Points[size_t(index)], boxSize).contains(position))
            return index;
    }
    return -1;
}

TPanZoomPoint NewPanZoomPoint(int x, int y)
{
    TPanZoomPoint point;
    point.X = x;
    point.Y = y;
    point.Alpha = 100;
    point.Scale = 100;
    point.PauseTime = 1;
    point.MoveTime = 3;
    return point;
}

QString PanZoomPointCaption(int index)
{
    return QStringLiteral("Point") + QLatin1Char(' ') + QString::number(index + 1);
}

int BoundedPanZoomZoom(int zoom)
{
    // 0 and every negative zoom become kPanZoomOriginalSize; 800 becomes 500.
    return zoom <= 0 ? kPanZoomOriginalSize : std::min(zoom, kPanZoomZoomRange.Max);
}

int PanZoomZoomFromText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // "abc" gives 100, " 750 " gives 500, and "0" gives 1.
    return ok ? kPanZoomZoomRange.clamp(value) : 100;
}

TPanZoomFields PanZoomFieldsOf(const TPanZoomPoint& point)
{
    TPanZoomFields fields;
    // Only the returned fields are clamped; the point itself keeps any out-of-range value a drag
    // gave it.
    fields.X = kPanZoomXRange.clamp(point.X);
    fields.Y = kPanZoomYRange.clamp(point.Y);
    fields.Alpha = kPanZoomAlphaRange.clamp(point.Alpha);
    fields.Scale = kPanZoomScaleRange.clamp(point.Scale);
    fields.PauseTime = kPanZoomPauseRange.clamp(point.PauseTime);
    fields.MoveTime = kPanZoomMoveRange.clamp(point.MoveTime);
    fields.Text = point.Text;
    fields.LinkEnabled = point.LinkEnabled;
    fields.Link = point.Link;
    fields.Target = point.Target;
    return fields;
}

void StorePanZoomFields(const TPanZoomFields& fields, TPanZoomPoint& point)
{
    point.X = kPanZoomXRange.clamp(fields.X);
    point.Y = kPanZoomYRange.clamp(fields.Y);
    point.Alpha = kPanZoomAlphaRange.clamp(fields.Alpha);
    point.Scale = kPanZoomScaleRange.clamp(fields.Scale);
    point.PauseTime = kPanZoomPauseRange.clamp(fields.PauseTime);
    point.MoveTime = kPanZoomMoveRange.clamp(fields.MoveTime);
    point.Text = fields.Text;
    point.LinkEnabled = fields.LinkEnabled;
    point.Link = fields.Link.trimmed();
    point.Target = fields.Target.trimmed();
}

void TPanZoomEditor::begin(const TSlide& slide, int movieWidth, int movieHeight)
{
    movieWidth_ = movieWidth;
    movieHeight_ = movieHeight;
    // When the slide's path is empty the default path is used, so the path is never empty after
    // begin and selecting the last point gives a valid index.
    if (slide.PanZoom.Points.empty())
        path_ = DefaultPanZoomPath(movieWidth, movieHeight);
    else
        CopyPanZoomPath(slide.PanZoom, path_);
    selected_ = path_.PointCount() - 1;
    dragged_ = -1;
    addMode_ = false;
    insertMode_ = false;
}

const TPanZoomPoint* TPanZoomEditor::selectedPoint() const
{
    if (selected_ < 0 || selected_ >= path_.PointCount())
        return nullptr;
    return &path_.Points[size_t(selected_)];
}

void TPanZoomEditor::startAdd()
{
    addMode_ = true;
}

bool TPanZoomEditor::startInsert()
{
    if (selectedPoint() == nullptr)
        return false;
    insertMode_ = true;
    return true;
}

TPanZoomPress TPanZoomEditor::press(QPoint position, int boxSize)
{
    if (insertMode_ && selectedPoint() != nullptr) {
        // The new point takes the index of the selected point, which moves one place down. Leaving
        // selected_ unchanged therefore selects the new point.
        path_.Points.insert(path_.Points.begin() + selected_, NewPanZoomPoint(position.x(), position.y()));
        addMode_ = insertMode_ = false;
        return TPanZoomPress::Added;
    }
    if (addMode_) {
        path_.Points.push_back(NewPanZoomPoint(position.x(), position.y()));
        selected_ = path_.PointCount() - 1;
        addMode_ = insertMode_ = false;
        return TPanZoomPress::Added;
    }
    // Insert mode without a selection has nothing to insert before; the press ends it.
    insertMode_ = false;
    const int hit = PanZoomHitPoint(path_, position, boxSize);
    if (hit < 0)
        return TPanZoomPress::None;
    // dragged_ is set in both cases, so dragTo moves the point whether it was already selected or
    // not.
    dragged_ = hit;
    if (hit == selected_)
        return TPanZoomPress::Drag;
    selected_ = hit;
    return TPanZoomPress::SelectDrag;
}

bool TPanZoomEditor::dragTo(QPoint position)
{
    // The bounds check guards against a dragged_ left over from before the path changed; release
    // and removeSelected reset dragged_ to -1.
    if (dragged_ < 0 || dragged_ >= path_.PointCount())
        return false;
    TPanZoomPoint& point = path_.Points[size_t(dragged_)];
    point.X = position.x();
    point.Y = position.y();
    return true;
}

bool TPanZoomEditor::removeSelected()
{
    // The only remaining point cannot be removed, so the path never becomes empty.
    if (selectedPoint() == nullptr || path_.PointCount() <= 1)
        return false;
    path_.Points.erase(path_.Points.begin() + selected_);
    // Removing index 3 selects 2. Removing index 0 keeps 0, which is now the former second point.
    selected_ = std::max(0, selected_ - 1);
    dragged_ = -1;
    return true;
}

void TPanZoomEditor::select(int index)
{
    if (index >= 0 && index < path_.PointCount())
        selected_ = index;
}

bool TPanZoomEditor::storeFields(const TPanZoomFields& fields)
{
    if (selectedPoint() == nullptr)
        return false;
    StorePanZoomFields(fields, path_.Points[size_t(selected_)]);
    return true;
}

void TPanZoomEditor::writeBack(TSlide& slide) const
{
    // The whole path is copied, ImageZoom included.
    CopyPanZoomPath(path_, slide.PanZoom);
}

TTemporaryPanZoomPath::TTemporaryPanZoomPath(TSlide& slide, const TPanZoomPath& path)
    : slide_(slide)
    , saved_(slide.PanZoom)
{
    CopyPanZoomPath(path, slide_.PanZoom);
}

TTemporaryPanZoomPath::~TTemporaryPanZoomPath()
{
    // The restore also runs when the scope is left by an exception. Copying is deleted, so only
    // one object ever restores this path.
    slide_.PanZoom = std::move(saved_);
}
