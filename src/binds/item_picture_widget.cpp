/*
 * Draws the picture of a buyable item from plain QPainter shapes, chosen by a frame number, with
 * no image files. The setters store the frame and the texts, keep the accessible name in step and
 * ask for a repaint; paintEvent then has frameImage build the whole picture. frameImage hands the
 * frame to drawItem, which calls the helper for that kind of item, and then adds the caption.
 * Frame 0 means no picture, and numbers out of range count as 0. The texts are kept as a pointer,
 * so they must outlive their use here.
 */
#include "binds/item_picture_widget.h"

#include <QPainter>
#include <QPainterPath>

#include "base/qt_text.h"
#include "binds/bind_items.h"
#include "binds/item_texts.h"

namespace zephlin {
namespace {

const QColor kMetal(52, 56, 62);
const QColor kDark(30, 32, 36);
const QColor kWood(120, 78, 40);
const QColor kLight(238, 240, 232);

// Decides where the receiver sits and which extras drawLong adds: a tube and pump for Shotgun, a
// handle and bipod for MachineGun, a front sight for a Rifle without a scope.
enum class Body { Shotgun, Smg, Rifle, Bullpup, Sniper, MachineGun };

struct Long {
    Body body;
    // A position, not a width: the barrel fills the gap from the receiver's end, x 134 or 150 for
    // Bullpup, up to here. A smaller value would give the barrel a negative width.
    double length;  // muzzle x
    bool stock;     // full stock behind the grip
    bool scope;
    int magazine;  // 0 none, 1 straight, 2 curved, 3 box
    // Colours only the full stock and the shotgun's pump.
    bool wood;
};

// Joins the points into a closed outline. The first one needs moveTo, because a new path starts at
// (0, 0) and lineTo would draw an edge from there.
QPainterPath poly(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first) {
            path.moveTo(p);
            first = false;
        } else {
            path.lineTo(p);
        }
    }
    path.closeSubpath();
    return path;
}

// x and y place the slide's top left corner, and slide is its length before scaling: 72 at scale
// 1.3 covers 93.6. The slide and grip use the caller's pen. save and restore keep the shift from
// adding up: without them the second gun of frame 5 would start at 52 + 128 = 180 instead of 128.
void drawPistol(QPainter& p, double x, double y, double scale, double slide, bool boxy) {
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    p.setBrush(kMetal);
    // Slide and barrel, grip slanting back, trigger guard.
    p.drawRoundedRect(QRectF(0, 0, slide, 11), boxy ? 1 : 3, boxy ? 1 : 3);
    p.drawPath(poly({{6, 10}, {30, 10}, {22, 42}, {2, 42}, {4, 14}}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kMetal, 3));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the lower half of the ellipse.
    p.drawArc(QRectF(26, 6, 20, 18), 180 * 16, 180 * 16);
    p.restore();
}

void drawLong(QPainter& p, const Long& g) {
    // The receiver's upper edge. The heights of all parts are counted from it, from the scope's
    // end rings at 22 - 13 = 9 down to the curved magazine's tip at 22 + 40 = 62.
    const double top = 22;
    p.setPen(Qt::NoPen);
    // Stock.
    if (g.stock) {
        p.setBrush(g.wood ? kWood : kMetal);
        if (g.body == Body::Sniper) {
            p.drawPath(poly(
                {{16, top + 2}, {70, top + 4}, {74, top + 16}, {56, top + 18}, {16, top + 30}}));
        } else {
            p.drawPath(poly({{20, top + 4}, {66, top + 6}, {68, top + 16}, {20, top + 26}}));
        }
    } else if (g.body == Body::Smg || g.body == Body::Rifle) {
        // A folded or wire stock.
        p.setPen(QPen(kMetal, 3));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{68, top + 6}, {34, top + 8}, {34, top + 22}, {68, top + 16}}));
        // Without this the receiver and the parts after it would get the wire stock's thick
        // outline.
        p.setPen(Qt::NoPen);
    }
    // Receiver.
    p.setBrush(kMetal);
    // The receiver covers x 40 to 150 on a Bullpup and 64 to 134 on the others. The barrel starts
    // at its end, so an Smg of length 156 shows 22 of barrel.
    const double rx = g.body == Body::Bullpup ? 40 : 64;
    const double rw = g.body == Body::Bullpup ? 110 : 70;
    p.drawRoundedRect(QRectF(rx, top, rw, 13), 3, 3);
    // Barrel.
    p.drawRect(QRectF(rx + rw, top + 3, g.length - rx - rw, 4));
    p.drawRect(QRectF(g.length - 4, top + 1, 5, 7));  // muzzle
    // Grip.
    const double gx = g.body == Body::Bullpup ? 110 : 76;
    p.drawPath(poly({{gx, top + 12}, {gx + 12, top + 12}, {gx + 8, top + 32}, {gx - 4, top + 30}}));
    // Magazine.
    const double mx = g.body == Body::Bullpup ? 60 : gx + 26;
    p.setBrush(kDark);
    switch (g.magazine) {
        case 1:
            p.drawRect(QRectF(mx, top + 12, 9, 22));
            break;
        case 2: {
            QPainterPath mag;
            mag.moveTo(mx, top + 12);
            mag.lineTo(mx + 10, top + 12);
            mag.quadTo(mx + 14, top + 26, mx + 22, top + 36);
            mag.lineTo(mx + 12, top + 40);
            mag.quadTo(mx + 4, top + 28, mx, top + 12);
            p.drawPath(mag);
            break;
        }
        case 3:
            p.drawRect(QRectF(mx, top + 12, 22, 20));
            break;
        default:
            break;
    }
    // The magazine step left the dark brush set, and the tube, the carry handle and the front
    // sight are to be metal.
    p.setBrush(kMetal);
    // The tube stops 20 short of the muzzle: for length 236 it runs from 134 to 216, with the pump
    // over it from 148 to 182.
    if (g.body == Body::Shotgun) {
        // Tube magazine with a pump.
        p.drawRect(QRectF(rx + rw, top + 9, g.length - rx - rw - 20, 4));
        p.setBrush(g.wood ? kWood : kDark);
        p.drawRoundedRect(QRectF(rx + rw + 14, top + 7, 34, 8), 3, 3);
    }
    if (g.body == Body::MachineGun) {
        // Carry handle and bipod.
        p.setPen(QPen(kMetal, 2.5));
        p.drawLine(QPointF(g.length - 40, top + 7), QPointF(g.length - 52, top + 36));
        p.drawLine(QPointF(g.length - 40, top + 7), QPointF(g.length - 28, top + 36));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(rx + 20, top - 6, 26, 4));
    }
    if (g.scope) {
        p.setBrush(kDark);
        // The end rings stick out 2 beyond the tube on both sides. On a Sniper the tube runs from
        // 70 to 140 and the rings reach 68 and 142.
        const double sx = g.body == Body::Bullpup ? 90 : rx + 6;
        const double sw = g.body == Body::Sniper ? 70 : 44;
        p.drawRoundedRect(QRectF(sx, top - 11, sw, 8), 3, 3);
        p.drawRect(QRectF(sx - 2, top - 13, 7, 12));
        p.drawRect(QRectF(sx + sw - 5, top - 13, 7, 12));
        p.drawRect(QRectF(sx + sw / 2 - 4, top - 4, 8, 5));
    }
    if (g.body == Body::Rifle && !g.scope) {
        // Front sight.
        p.drawRect(QRectF(g.length - 26, top - 4, 4, 8));
    }
}

void drawGrenade(QPainter& p, int frame) {
    p.setPen(QPen(kDark, 1.5));
    if (frame == 23) {  // HE: round body, lever and pin ring
        p.setBrush(QColor(70, 90, 60));
        p.drawEllipse(QRectF(104, 16, 40, 42));
        p.setBrush(kMetal);
        p.drawRect(QRectF(116, 8, 16, 10));
        p.drawPath(poly({{130, 9}, {150, 14}, {148, 18}, {130, 14}}));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(106, 4, 10, 10));
        return;
    }
    // Frame 25 gets a taller body, from y 14 to 60 instead of 20 to 58. Cap, lever and ring are
    // placed from body.top(), so they move with it.
    const bool smoke = frame == 25;
    p.setBrush(smoke ? QColor(150, 150, 150) : QColor(90, 100, 120));
    const QRectF body(110, smoke ? 14 : 20, 30, smoke ? 46 : 38);
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(kMetal);
    p.drawRect(QRectF(118, body.top() - 8, 14, 9));
    p.drawPath(poly({{130, body.top() - 7},
                     {146, body.top() - 2},
                     {145, body.top() + 3},
                     {130, body.top() - 2}}));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(108, body.top() - 14, 9, 9));
    if (smoke) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 200, 200, 160));
        p.drawEllipse(QRectF(150, 8, 26, 20));
        p.drawEllipse(QRectF(166, 2, 30, 22));
    }
}

void drawGoggles(QPainter& p) {
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(92, 22, 72, 18), 6, 6);  // bridge
    // The cups cover 92 to 120 and 136 to 164, which leaves 16 of the bridge visible between them.
    for (double x : {92.0, 136.0}) {
        p.drawRoundedRect(QRectF(x, 16, 28, 30), 5, 5);
        p.setBrush(QColor(80, 200, 90));
        p.drawEllipse(QRectF(x + 5, 22, 18, 18));
        // The lens left the brush green, which would otherwise fill the second cup.
        p.setBrush(kMetal);
    }
    p.setPen(QPen(kDark, 4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(60, 6, 136, 56), 20 * 16, 140 * 16);  // head strap
}

void drawItem(QPainter& p, int frame) {
    // The state the helpers start from: drawPistol sets no pen for its slide and grip. A frame
    // without a case draws nothing.
    p.setPen(Qt::NoPen);
    switch (frame) {
        case 1:
            drawPistol(p, 84, 14, 1.1, 62, false);
            break;  // USP
        case 2:
            drawPistol(p, 88, 14, 1.05, 54, true);
            break;  // Glock
        case 3:
            drawPistol(p, 76, 10, 1.3, 72, true);
            break;  // Desert Eagle
        case 4:
            drawPistol(p, 88, 14, 1.05, 58, false);
            break;  // P228
        case 5:     // two Berettas
            drawPistol(p, 52, 12, 1.0, 64, false);
            drawPistol(p, 128, 16, 1.0, 64, false);
            break;
        case 6:
            drawPistol(p, 84, 14, 1.1, 66, false);
            break;  // Five-Seven
        case 7:
            // The values follow the fields of Long: body, muzzle x, full stock, scope, magazine
            // kind, wood.
            drawLong(p, {Body::Shotgun, 236, true, false, 0, true});
            break;
        case 8:
            drawLong(p, {Body::Shotgun, 226, true, false, 0, false});
            break;
        case 9:
            drawLong(p, {Body::Smg, 196, false, false, 2, false});
            break;
        case 10:
            drawLong(p, {Body::Smg, 170, false, false, 1, false});
            break;
        case 11:
            drawLong(p, {Body::Bullpup, 190, false, false, 0, false});
            break;
        case 12:
            drawLong(p, {Body::Smg, 156, false, false, 1, false});
            break;
        case 13:
            drawLong(p, {Body::Smg, 192, false, false, 1, false});
            break;
        case 14:
            drawLong(p, {Body::Rifle, 226, true, false, 2, true});
            break;
        case 15:
            drawLong(p, {Body::Rifle, 214, true, true, 2, false});
            break;
        case 16:
            drawLong(p, {Body::Rifle, 230, true, false, 1, false});
            break;
        case 17:
            drawLong(p, {Body::Bullpup, 214, false, true, 1, false});
            break;
        case 18:
            drawLong(p, {Body::Sniper, 244, true, true, 1, false});
            break;
        case 19:
            drawLong(p, {Body::Sniper, 248, true, true, 1, false});
            break;
        case 20:
            drawLong(p, {Body::Sniper, 240, true, true, 2, false});
            break;
        case 21:
            drawLong(p, {Body::Sniper, 240, true, true, 1, false});
            break;
        case 22:
            drawLong(p, {Body::MachineGun, 240, true, false, 3, false});
            break;
        case 23:
        case 24:
        case 25:
            drawGrenade(p, frame);
            break;
        case 26:
            drawGoggles(p);
            break;
        default:
            break;
    }
}

// The item a frame shows, for the small caption in its corner, in the language of texts.
QString frameCaption(int frame, const Texts* texts) {
    // Used when texts is null. It is declared before the reference that may bind to it, so it
    // lives as long as t.
    const Texts english;
    const Texts& t = texts ? *texts : english;
    // The first item with this frame gives the caption. Its Caption serves as the key to the
    // translated name and is shown as it stands when no text matches; a frame no item has gives an
    // empty caption.
    for (const BuyItem& item : itemTable()) {
        if (item.Frame == frame) {
            const Text* name = texts::textWorded(texts::kEquipmentNames, item.Caption);
            return name ? qs(t(*name)) : qs(item.Caption);
        }
    }
    return {};
}

}  // namespace

ItemPictureWidget::ItemPictureWidget(QWidget* parent) : QWidget(parent) {
    // The widget has the size of the image, so paintEvent can draw it at the corner without
    // scaling.
    setFixedSize(kWidth, kHeight);
    setAccessibleName(m_noPicture);
}

void ItemPictureWidget::setNoPictureText(const QString& text) {
    m_noPicture = text;
    // With an item showing, the accessible name is the item's and must not be overwritten.
    if (m_frame == 0)
        setAccessibleName(m_noPicture);
    update();
}

// Null is allowed and makes frameCaption use default texts. The pointer is read again at each
// repaint.
void ItemPictureWidget::setTexts(const Texts* texts) {
    m_texts = texts;
    if (m_frame != 0)
        setAccessibleName(frameCaption(m_frame, m_texts));
    update();
}

void ItemPictureWidget::setFrame(int frame) {
    // Done before the comparison, so that -1 counts as 0 and causes no repaint when no picture is
    // showing already.
    if (frame < 0 || frame >= kItemFrames)
        frame = 0;
    if (frame == m_frame)
        return;
    m_frame = frame;
    setAccessibleName(frame == 0 ? m_noPicture : frameCaption(frame, m_texts));
    update();
}

// Works from its arguments alone, so a picture can be made without setting up a widget's frame
// first.
QImage ItemPictureWidget::frameImage(int frame, const QString& noPicture, const Texts* texts) {
    if (frame < 0 || frame >= kItemFrames)
        frame = 0;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(kLight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(180, 182, 170));
    // One less each way, because a one pixel outline extends a pixel past the rectangle's width
    // and height.
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    if (frame == 0) {
        QFont font = p.font();
        font.setPixelSize(16);
        p.setFont(font);
        p.setPen(QColor(120, 120, 120));
        p.drawText(QRect(0, 0, kWidth, kHeight), Qt::AlignCenter, noPicture);
        return image;
    }
    drawItem(p, frame);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(QColor(90, 90, 90));
    // Drawn after the item so that the caption stays on top of any shape reaching into the bottom
    // strip.
    p.drawText(QRect(4, kHeight - 13, kWidth - 8, 12), Qt::AlignRight, frameCaption(frame, texts));
    return image;
}

void ItemPictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The picture is built anew at each paint and nothing is cached, so the setters need only call
    // update().
    p.drawImage(0, 0, frameImage(m_frame, m_noPicture, m_texts));
}

}  // namespace zephlin
