#include "Drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace Pictures {
namespace {

// Icon units: the picture is 32 units wide whatever its size in pixels.
constexpr QPointF GlobeCentre{13.5, 13.5};
constexpr qreal GlobeRadius = 11.6;

// Parallels, then meridians seen from the equator, inside the globe.
void DrawGrid(QPainter& p) {
    p.save();
    QPainterPath disc;
    disc.addEllipse(GlobeCentre, GlobeRadius, GlobeRadius);
    p.setClipPath(disc);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(185, 255, 235, 190), 1.0));
    const qreal r = GlobeRadius;
    const qreal cx = GlobeCentre.x();
    const qreal cy = GlobeCentre.y();
    p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
    for (qreal lat : {-0.55, 0.55}) {
        const qreal half = r * std::sqrt(1.0 - lat * lat);
        p.drawLine(QPointF(cx - half, cy + lat * r), QPointF(cx + half, cy + lat * r));
    }
    p.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
    p.drawEllipse(GlobeCentre, r * 0.56, r);
    p.restore();
}

void DrawGlobe(QPainter& p, bool withGrid) {
    QRadialGradient sea(GlobeCentre, GlobeRadius, QPointF(9.5, 8.5));
    sea.setColorAt(0.0, QColor(110, 225, 210));
    sea.setColorAt(0.55, QColor(Teal));
    sea.setColorAt(1.0, QColor(0, 72, 78));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(GlobeCentre, GlobeRadius, GlobeRadius);
    if (withGrid) {
        DrawGrid(p);
    }
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(GlobeCentre, GlobeRadius, GlobeRadius);
}

QPainterPath LinkPath(qreal length, qreal height) {
    QPainterPath path;
    path.addRoundedRect(QRectF(-length / 2, -height / 2, length, height), height / 2, height / 2);
    return path;
}

void StrokeLink(QPainter& p, const QPainterPath& link) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(link);
    p.setPen(QPen(QColor(Lime), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(link);
    p.setPen(QPen(QColor(215, 255, 150), 0.55, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(link);
}

// Two interlocked chain links along the rising diagonal, centred on centre.
// The links lie far enough apart that their ends cross nearly square on,
// which reads as links through each other rather than a tangle.
void DrawChain(QPainter& p, QPointF centre) {
    constexpr qreal length = 11.0;
    constexpr qreal height = 6.4;
    constexpr qreal spacing = 9.2; // between the two links' centres
    const QPainterPath link = LinkPath(length, height);

    const QPainterPath lower = link.translated(-spacing / 2, 0);
    const QPainterPath upper = link.translated(spacing / 2, 0);

    // A soft shadow below and to the right.
    p.save();
    p.translate(centre + QPointF(0.6, 0.9));
    p.rotate(-45.0);
    p.setPen(QPen(QColor(0, 0, 0, 70), 4.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lower);
    p.drawPath(upper);
    p.restore();

    p.save();
    p.translate(centre);
    p.rotate(-45.0);
    StrokeLink(p, lower);
    StrokeLink(p, upper);
    // The first link passes over the second at one of their two crossings.
    const qreal capGap = (spacing - length + height) / 2;
    const qreal crossY = std::sqrt(height * height / 4 - capGap * capGap);
    QPainterPath crossing;
    crossing.addEllipse(QPointF(0, -crossY), 2.2, 2.2);
    p.setClipPath(crossing);
    StrokeLink(p, lower);
    p.restore();
}

} // namespace

QImage DrawIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // Below 24 pixels the grid lines only blur the globe.
    DrawGlobe(p, size >= 24);
    DrawChain(p, QPointF(21.0, 21.0));
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

} // namespace Pictures
