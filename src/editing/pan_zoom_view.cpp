/*
 * Turns mouse input on the picture view into picture-pixel positions and keeps the scene scaled to
 * fit the viewport, never enlarged past one to one. Every resize refits the scene, and zoomChanged
 * is emitted only when the scale really changes, so listeners rebuild their screen-sized marks
 * only then.
 */
#include "editing/pan_zoom_view.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

TPanZoomView::TPanZoomView(QWidget* parent)
    : QGraphicsView(parent)
{
    // Top-left keeps screen and picture pixels aligned at 100 %, so a press lands on the pixel under it.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::NoDrag);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    viewport()->setMouseTracking(true);
}

void TPanZoomView::fitPicture()
{
    const QRectF picture = sceneRect();
    const QSize room = viewport()->size();
    double zoom = 1.0;
    // An empty scene or a zero-sized viewport keeps the zoom at 1 instead of dividing by zero.
    if (picture.width() > 0 && picture.height() > 0 && room.width() > 0 && room.height() > 0)
        zoom = std::min({1.0, room.width() / picture.width(), room.height() / picture.height()});
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    setTransform(QTransform::fromScale(zoom, zoom));
    if (changed)
        emit zoomChanged();
}

QPoint TPanZoomView::picturePosition(const QMouseEvent* event) const
{
    const QPointF scene = mapToScene(event->position().toPoint());
    // Floor rather than rounding, so 10.7 lands on pixel 10 under the cursor and a spot just left
    // of the picture gives -1, not 0.
    return {static_cast<int>(std::floor(scene.x())), static_cast<int>(std::floor(scene.y()))};
}

void TPanZoomView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit picturePressed(picturePosition(event));
    event->accept();
}

void TPanZoomView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are reported whether or not a button is held, so the hover cursor can follow them too.
    emit pictureMoved(picturePosition(event), event->buttons().testFlag(Qt::LeftButton));
    event->accept();
}

void TPanZoomView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pictureReleased();
    event->accept();
}

void TPanZoomView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    fitPicture();
}
