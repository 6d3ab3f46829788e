/*
 * Paints the program's four icons with QPainter into square, transparent pixmaps and gathers them
 * into one QIcon. DrawnIcon asks paint for each of a fixed list of sizes. paint scales a fresh
 * painter so that every draw function works in the same 100 x 100 coordinates, then picks the
 * function by kind. The draw functions share only the three colours below. They leave pen, brush
 * and transform as they set them, which is harmless because each pixmap gets its own painter.
 */
#include "widgets/drawn_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kOutline(60, 64, 72);
const QColor kBlue(52, 120, 200);
const QColor kGreen(46, 160, 80);

// Each icon is drawn on a 100 x 100 canvas, scaled to the pixmap.
void drawNewProject(QPainter& p)
{
    QPainterPath page;
    page.moveTo(20, 6);
    page.lineTo(62, 6);
    page.lineTo(82, 26);
    page.lineTo(82, 94);
    page.lineTo(20, 94);
    page.closeSubpath();
    p.setPen(QPen(kOutline, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // The folded corner runs from the top of the cut down to the page's right edge. It is drawn
    // with the outline pen, which is still set.
    p.drawPolyline(QPolygonF({QPointF(62, 6), QPointF(62, 26), QPointF(82, 26)}));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    // The badge has radius 24 around (72, 72), so it covers the page's lower right corner. The
    // plus reaches 12 units each way from that centre and stays inside the badge.
    p.drawEllipse(QPointF(72, 72), 24, 24);
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(72, 60), QPointF(72, 84));
    p.drawLine(QPointF(60, 72), QPointF(84, 72));
}

void drawOptions(QPainter& p)
{
    // These are the x positions of the knob on each slider. The tracks sit at y 22, 50 and 78,
    // from 22 + i * 28.
    const qreal knobs[] = {64, 32, 52};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 22 + i * 28;
        p.setPen(QPen(kOutline, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, y), QPointF(90, y));
        p.setPen(QPen(kOutline, 4));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(knobs[i], y), 11, 11);
    }
}

void drawPhoto(QPainter& p, qreal angle, const QColor& sky)
{
    // save and restore keep the translate and rotate local, so drawSlides can draw two photos with
    // different angles.
    p.save();
    p.translate(50, 52);
    p.rotate(angle);
    p.setPen(QPen(kOutline, 4));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-38, -30, 76, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(QRectF(-32, -24, 64, 48));
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QPointF(16, -10), 7, 7);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(-32, 24), QPointF(-8, -6), QPointF(10, 14), QPointF(20, 4), QPointF(32, 24)}));
    p.restore();
}

void drawSlides(QPainter& p)
{
    drawPhoto(p, -12, QColor(170, 200, 230));
    // This translate is outside drawPhoto's save, so it stays and puts the second photo 6 units
    // down and right of the first.
    p.translate(6, 6);
    drawPhoto(p, 6, QColor(120, 180, 240));
}

void drawPublish(QPainter& p)
{
    p.setPen(QPen(kOutline, 5));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(50, 50), 42, 42);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 18, 42);
    p.drawLine(QPointF(50, 8), QPointF(50, 92));
    p.drawLine(QPointF(8, 50), QPointF(92, 50));
    p.drawLine(QPointF(16, 29), QPointF(84, 29));
    p.drawLine(QPointF(16, 71), QPointF(84, 71));
}

QPixmap paint(TDrawnIcon kind, int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap's pixels are undefined until filled. Transparent keeps the area outside the
    // shapes see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps 100 units to size pixels. At 16 pixels one unit is 0.16, so pen widths of 4 to 8 units
    // come out at 0.64 to 1.28 pixels.
    p.scale(size / 100.0, size / 100.0);
    switch (kind) {
    case TDrawnIcon::NewProject: drawNewProject(p); break;
    case TDrawnIcon::StepOptions: drawOptions(p); break;
    case TDrawnIcon::StepSlides: drawSlides(p); break;
    case TDrawnIcon::StepPublish: drawPublish(p); break;
    }
    return pixmap;
}

} // namespace

QIcon DrawnIcon(TDrawnIcon kind)
{
    QIcon icon;
    // Qt picks the stored pixmap that best fits the size it draws at, so each listed size is
    // painted directly instead of scaled from another.
    for (int size : {16, 22, 24, 32, 40, 48, 64, 80, 96})
        icon.addPixmap(paint(kind, size));
    return icon;
}
