/*
 * Paints four frames of a turning globe with arcs and a glint, made to loop without a seam.
 * DrawAnimationFrames gives each frame a fresh opaque picture and one painter, then passes both to
 * three helpers that depend on nothing but the frame number. The painter is their shared state:
 * each helper sets its own pen and brush, because the one before leaves its own behind.
 */
#include "Drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace Pictures {
namespace {

constexpr int Width = 106;
constexpr int Height = 81;
constexpr int FrameCount = 4;
constexpr QPointF Centre{37.5, 40.5};
constexpr qreal Radius = 31.0;
constexpr qreal MeridianStep = 30.0; // degrees between meridians

qreal Rad(qreal degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The globe turns by a quarter of the meridian spacing per frame, so the
// fourth frame leads back into the first without a jump.
void DrawGlobe(QPainter& p, int frame) {
    QRadialGradient sea(Centre, Radius, Centre + QPointF(-11, -12));
    sea.setColorAt(0.0, QColor(120, 230, 215));
    sea.setColorAt(0.5, QColor(Teal));
    sea.setColorAt(1.0, QColor(0, 60, 66));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(Centre, Radius, Radius);

    // The clip is set before the translation and rotation, so the disc is in picture coordinates
    // while the grid is drawn around (0, 0). The restore drops all of it; a clip left on would cut
    // off the outer half of the rim's stroke.
    p.save();
    QPainterPath disc;
    disc.addEllipse(Centre, Radius, Radius);
    p.setClipPath(disc);
    p.translate(Centre);
    p.rotate(-18.0); // the axis leans, as on a desk globe
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 255, 235, 170), 1.1));
    for (qreal lat : {-60.0, -30.0, 0.0, 30.0, 60.0}) {
        const qreal y = -Radius * std::sin(Rad(lat));
        const qreal half = Radius * std::cos(Rad(lat));
        p.drawLine(QPointF(-half, y), QPointF(half, y));
    }
    const qreal phase = frame * MeridianStep / FrameCount;
    // Frame 1 has phase 7.5 and draws -82.5, -52.5 and so on up to 67.5. Frame 0 starts at -90,
    // which would fall on the rim, so it is skipped and -60 to 60 remain: the same set that phase
    // 30 would give.
    for (qreal lon = phase - 90.0; lon < 90.0; lon += MeridianStep) {
        if (lon <= -90.0) {
            continue;
        }
        QPainterPath meridian;
        for (int lat = -90; lat <= 90; lat += 5) {
            const QPointF point(Radius * std::cos(Rad(lat)) * std::sin(Rad(lon)),
                                -Radius * std::sin(Rad(lat)));
            if (lat == -90) {
                meridian.moveTo(point);
            } else {
                meridian.lineTo(point);
            }
        }
        p.drawPath(meridian);
    }
    p.restore();

    // A shine on the sea, then the rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(Centre + QPointF(-12, -14), 8.5, 5.0);
    p.setPen(QPen(Qt::black, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(Centre, Radius, Radius);
}

// Three arcs sent out from the globe, one lit after the other.
void DrawWaves(QPainter& p, int frame) {
    const QColor bright(Lime);
    const QColor fading(70, 150, 30);
    const QColor dim(58, 82, 58);
    const QPointF origin(66.0, Centre.y());
    // Arc i is bright in frame i and fading in the next one. In frame 3 no arc is bright and the
    // outermost still fades.
    for (int i = 0; i < 3; ++i) {
        const qreal r = 10.0 + 8.0 * i;
        QColor colour = dim;
        if (i == frame) {
            colour = bright;
        } else if (i == frame - 1) {
            colour = fading;
        }
        p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF box(origin.x() - r, origin.y() - r, 2 * r, 2 * r);
        p.drawArc(box, -40 * 16, 80 * 16);
    }
}

// A glint above the globe that flares and fades.
void DrawGlint(QPainter& p, int frame) {
    static constexpr qreal sizes[FrameCount] = {2.5, 6.0, 3.0, 0.0};
    const qreal s = sizes[frame];
    if (s <= 0.0) {
        return;
    }
    const QPointF at(65.0, 10.0);
    QPainterPath star;
    // With the centre as control point of all four curves, the sides bend inwards into a
    // four-pointed star.
    star.moveTo(at + QPointF(0, -s));
    star.quadTo(at, at + QPointF(s, 0));
    star.quadTo(at, at + QPointF(0, s));
    star.quadTo(at, at + QPointF(-s, 0));
    star.quadTo(at, at + QPointF(0, -s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 255, 200));
    p.drawPath(star);
}

} // namespace

QList<QImage> DrawAnimationFrames() {
    QList<QImage> frames;
    for (int frame = 0; frame < FrameCount; ++frame) {
        QImage picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(PanelGrey));
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        DrawWaves(p, frame);
        DrawGlobe(p, frame);
        DrawGlint(p, frame);
        p.end();
        // The background is opaque, so dropping alpha loses nothing. WriteGif takes Indexed8
        // alone, so these frames need one shared colour table before they go there.
        frames.append(picture.convertToFormat(QImage::Format_RGB32));
    }
    return frames;
}

} // namespace Pictures
