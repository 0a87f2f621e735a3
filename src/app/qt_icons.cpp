#include "app/qt_icons.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "base/qt_colors.h"

namespace zephlin {
namespace {

// One palette for every picture.
const QColor kInk(0x2f, 0x3e, 0x4e);
const QColor kPaper(0xf7, 0xf4, 0xec);
const QColor kGreen(0x3a, 0x9d, 0x5d);
const QColor kBlue(0x3b, 0x7d, 0xc4);

using Painter = std::function<void(QPainter&)>;  // draws into a 32 x 32 box

Painter painterFor(Picture picture);

void drawPicture(QPainter* p, const QRect& rect, QIcon::Mode mode, const Painter& painter) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->translate(rect.topLeft());
    p->scale(rect.width() / 32.0, rect.height() / 32.0);
    if (mode == QIcon::Disabled)
        p->setOpacity(0.35);
    painter(*p);
    p->restore();
}

QPixmap paintPixmap(const QSize& size, qreal dpr, const std::function<void(QPainter&)>& draw) {
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pm;
}

// Pictures drawn ahead, on whichever thread (drawPicturesAhead), until a button takes them.
QString aheadKey(Picture picture, const QSize& size, qreal scale) {
    return QStringLiteral("%1:%2x%3@%4")
        .arg(int(picture))
        .arg(size.width())
        .arg(size.height())
        .arg(scale);
}
QMutex aheadLock;
QHash<QString, QImage>& drawnAhead() {
    static QHash<QString, QImage> drawn;
    return drawn;
}

class PaintedEngine : public QIconEngine {
  public:
    explicit PaintedEngine(Picture picture) : m_picture(picture), m_painter(painterFor(picture)) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        drawPicture(p, rect, mode, m_painter);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Drawn once per size and look: buttons ask for their picture at every repaint.
        const QString key = QStringLiteral("%1x%2@%3/%4/%5")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(scale)
                                .arg(int(mode))
                                .arg(int(state));
        if (const auto found = m_drawn.constFind(key); found != m_drawn.constEnd())
            return *found;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            const QMutexLocker locked(&aheadLock);
            const QImage ahead = drawnAhead().take(aheadKey(m_picture, size, scale));
            if (!ahead.isNull())
                return *m_drawn.insert(key, QPixmap::fromImage(ahead));
        }
        const QPixmap pm = paintPixmap(
            size, scale, [&](QPainter& p) { paint(&p, QRect(QPoint(0, 0), size), mode, state); });
        m_drawn.insert(key, pm);
        return pm;
    }
    QIconEngine* clone() const override { return new PaintedEngine(m_picture); }

  private:
    Picture m_picture;
    Painter m_painter;
    QHash<QString, QPixmap> m_drawn;
};

QPen pen(const QColor& c, qreal w = 2.0) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void document(QPainter& p) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(19, 3);
    page.lineTo(26, 10);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(19, 3), QPointF(19, 10), QPointF(26, 10)}));
}

void arrowHead(QPainter& p, QPointF tip, qreal angleDeg, const QColor& c) {
    p.save();
    p.translate(tip);
    p.rotate(angleDeg);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-7, -5), QPointF(-7, 5)}));
    p.restore();
}

Painter painterFor(Picture picture) {
    switch (picture) {
        case Picture::New:
            return [](QPainter& p) {
                document(p);
                p.setPen(pen(kAccentColor, 3));
                p.drawLine(QPointF(16.5, 15), QPointF(16.5, 25));
                p.drawLine(QPointF(11.5, 20), QPointF(21.5, 20));
            };
        case Picture::Open:
            return [](QPainter& p) {
                p.setPen(pen(kInk));
                p.setBrush(kAccentColor.lighter(130));
                QPainterPath back;
                back.moveTo(3, 8);
                back.lineTo(12, 8);
                back.lineTo(15, 11);
                back.lineTo(27, 11);
                back.lineTo(27, 27);
                back.lineTo(3, 27);
                back.closeSubpath();
                p.drawPath(back);
                p.setBrush(kAccentColor);
                p.drawPolygon(
                    QPolygonF({QPointF(3, 27), QPointF(8, 15), QPointF(31, 15), QPointF(27, 27)}));
            };
        case Picture::Save:
            return [](QPainter& p) {
                p.setPen(pen(kInk));
                p.setBrush(kBlue);
                p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
                p.setBrush(kPaper);
                p.drawRect(QRectF(9, 4, 14, 9));
                p.setBrush(kInk);
                p.drawRect(QRectF(18, 6, 3, 5));
                p.setBrush(kPaper);
                p.drawRect(QRectF(8, 17, 16, 11));
            };
        case Picture::Launch:
            return [](QPainter& p) {
                p.setPen(pen(kInk));
                p.setBrush(kGreen);
                p.drawEllipse(QRectF(3, 3, 26, 26));
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawPolygon(QPolygonF({QPointF(13, 9.5), QPointF(23, 16), QPointF(13, 22.5)}));
            };
        case Picture::Update:
        case Picture::ResetSkins:
            return [picture](QPainter& p) {
                const QColor c = picture == Picture::Update ? kBlue : kAccentColor;
                p.setPen(pen(c, 3));
                p.setBrush(Qt::NoBrush);
                const QRectF r(6, 6, 20, 20);
                if (picture == Picture::Update) {
                    p.drawArc(r, 30 * 16, 150 * 16);
                    p.drawArc(r, 210 * 16, 150 * 16);
                    arrowHead(p, QPointF(6.5, 13), 100, c);
                    arrowHead(p, QPointF(25.5, 19), -80, c);
                } else {
                    p.drawArc(r, -60 * 16, 270 * 16);
                    arrowHead(p, QPointF(21, 7.5), 20, c);
                }
            };
        case Picture::Console:
            return [](QPainter& p) {
                p.setPen(pen(kInk));
                for (int i = 0; i < 3; ++i)
                    p.drawLine(QPointF(5, 8 + 8 * i), QPointF(27, 8 + 8 * i));
                p.setBrush(kAccentColor);
                const qreal knobs[3] = {20, 10, 16};
                for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(knobs[i], 8 + 8 * i), 3.2, 3.2);
            };
        case Picture::Bindings:
            return [](QPainter& p) {
                p.setPen(pen(kInk));
                p.setBrush(kPaper);
                p.drawRoundedRect(QRectF(2, 8, 28, 17), 3, 3);
                p.setPen(Qt::NoPen);
                p.setBrush(kInk);
                for (int row = 0; row < 2; ++row) {
                    for (int col = 0; col < 6; ++col) {
                        p.drawRect(QRectF(5 + col * 4, 11 + row * 4, 2.6, 2.6));
                    }
                }
                p.setBrush(kAccentColor);
                p.drawRect(QRectF(9, 19.5, 14, 2.8));
            };
        case Picture::MapRotations:
            return [](QPainter& p) {
                p.setPen(pen(kInk));
                p.setBrush(kGreen.lighter(150));
                p.drawPolygon(
                    QPolygonF({QPointF(3, 7), QPointF(11, 4), QPointF(21, 8), QPointF(29, 5),
                               QPointF(29, 25), QPointF(21, 28), QPointF(11, 24), QPointF(3, 27)}));
                p.drawLine(QPointF(11, 4), QPointF(11, 24));
                p.drawLine(QPointF(21, 8), QPointF(21, 28));
                p.setPen(pen(kAccentColor, 2.5));
                p.setBrush(Qt::NoBrush);
                p.drawArc(QRectF(9, 10, 14, 10), 0, 300 * 16);
                arrowHead(p, QPointF(23, 15.5), 80, kAccentColor);
            };
        case Picture::SkinBrowser:
            return [](QPainter& p) {
                p.setPen(pen(kInk, 1.6));
                const QColor fills[4] = {kAccentColor, kBlue, kGreen, kPaper};
                for (int i = 0; i < 4; ++i) {
                    p.setBrush(fills[i]);
                    p.drawRoundedRect(QRectF(4 + (i % 2) * 13, 4 + (i / 2) * 13, 11, 11), 2, 2);
                }
            };
        case Picture::Downloaded:
            return [](QPainter& p) {
                p.setPen(pen(kInk));
                p.setBrush(kPaper);
                p.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(3, 28), QPointF(29, 28),
                                         QPointF(29, 19), QPointF(22, 19), QPointF(20, 22),
                                         QPointF(12, 22), QPointF(10, 19)}));
                p.setPen(pen(kGreen, 3.5));
                p.drawLine(QPointF(16, 3), QPointF(16, 14));
                arrowHead(p, QPointF(16, 19), 90, kGreen);
            };
        case Picture::Installed:
            return [](QPainter& p) {
                // A box with a tick: what is in the game now.
                p.setPen(pen(kInk));
                p.setBrush(kPaper);
                p.drawRect(QRectF(4, 10, 24, 18));
                p.drawPolygon(
                    QPolygonF({QPointF(4, 10), QPointF(9, 4), QPointF(23, 4), QPointF(28, 10)}));
                p.setPen(pen(kGreen, 3.5));
                p.drawPolyline(QPolygonF({QPointF(10, 19), QPointF(15, 24), QPointF(23, 14)}));
            };
        case Picture::Help:
            return [](QPainter& p) {
                p.setPen(pen(kInk));
                p.setBrush(kBlue);
                p.drawEllipse(QRectF(3, 3, 26, 26));
                p.setPen(Qt::white);
                QFont f = p.font();
                f.setPixelSize(20);
                f.setBold(true);
                p.setFont(f);
                p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
            };
    }
    return [](QPainter&) {};
}

}  // namespace

QIcon pictureIcon(Picture picture) {
    return QIcon(new PaintedEngine(picture));
}

void drawPicturesAhead(const std::vector<std::pair<Picture, QSize>>& pictures, qreal scale) {
    for (const auto& [picture, size] : pictures) {
        // Into an image, which any thread may paint; the button turns it into its pixmap.
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(scale);
        {
            QPainter p(&image);
            drawPicture(&p, QRect(QPoint(0, 0), size), QIcon::Normal, painterFor(picture));
        }
        const QMutexLocker locked(&aheadLock);
        drawnAhead().insert(aheadKey(picture, size, scale), std::move(image));
    }
}

QPixmap skinArrowPixmap(const QSize& size, qreal dpr) {
    return paintPixmap(size, dpr, [size](QPainter& p) {
        const qreal w = size.width(), h = size.height();
        QLinearGradient g(0, 0, w, 0);
        g.setColorAt(0, kAccentColor.lighter(140));
        g.setColorAt(1, kAccentColor);
        p.setPen(pen(kAccentColor.darker(130), 1.5));
        p.setBrush(g);
        p.drawPolygon(
            QPolygonF({QPointF(2, h * 0.32), QPointF(w * 0.5, h * 0.32), QPointF(w * 0.5, h * 0.12),
                       QPointF(w - 2, h * 0.5), QPointF(w * 0.5, h * 0.88),
                       QPointF(w * 0.5, h * 0.68), QPointF(2, h * 0.68)}));
    });
}

QPixmap productPixmap(const QSize& size, qreal dpr) {
    return paintPixmap(size, dpr, [size](QPainter& p) {
        const QRectF r(0, 0, size.width(), size.height());
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kInk.lighter(140));
        g.setColorAt(1, kInk);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 10, 10);
        const qreal s = std::min(r.width(), r.height()) * 0.7;
        const QRectF badge(r.center().x() - s / 2 - r.width() * 0.25, r.center().y() - s / 2, s, s);
        p.setBrush(kAccentColor);
        p.drawEllipse(badge);
        p.setPen(pen(Qt::white, s * 0.11));
        p.drawPolyline(QPolygonF({badge.topLeft() + QPointF(s * 0.28, s * 0.3),
                                  badge.topLeft() + QPointF(s * 0.72, s * 0.3),
                                  badge.topLeft() + QPointF(s * 0.28, s * 0.7),
                                  badge.topLeft() + QPointF(s * 0.72, s * 0.7)}));
        QFont f = p.font();
        f.setPixelSize(int(r.height() * 0.32));
        f.setBold(true);
        p.setFont(f);
        p.setPen(kPaper);
        p.drawText(QRectF(badge.right() + r.width() * 0.04, r.top(), r.width(), r.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Zephlin"));
    });
}

}  // namespace zephlin
