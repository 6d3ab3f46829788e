// The picture area of the pan-and-zoom editor: a graphics view that shrinks the picture to fit when it is
// larger than the window and reports left-button presses, moves and releases in picture coordinates.
#pragma once

#include <QGraphicsView>
#include <QPoint>

class TPanZoomView : public QGraphicsView {
    Q_OBJECT

public:
    explicit TPanZoomView(QWidget* parent = nullptr);

    // Shows the scene's whole rectangle at 100 %, or smaller when it does not fit the viewport.
    void fitPicture();
    // Picture pixels per screen pixel, in percent (100 = one to one).
    double zoomPercent() const { return zoom_ * 100.0; }

signals:
    void picturePressed(QPoint position);
    // buttonHeld: the left button is down while the mouse moves.
    void pictureMoved(QPoint position, bool buttonHeld);
    void pictureReleased();
    // The view zoom changed with the window size; the point boxes are drawn in screen pixels.
    void zoomChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint picturePosition(const QMouseEvent* event) const;

    double zoom_ = 1.0;
};
