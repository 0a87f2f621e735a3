#pragma once

#include <QIcon>
#include <QPixmap>
#include <utility>
#include <vector>

namespace zephlin {

enum class Picture {
    New,
    Open,
    Save,
    Launch,
    Update,
    Console,
    Bindings,
    MapRotations,
    SkinBrowser,
    Downloaded,
    ResetSkins,
    Installed,
    Help,
};

// The program's pictures, drawn in code so that they stay crisp at any scale.
QIcon pictureIcon(Picture picture);
// Draws pictures at the given sizes and screen scale ahead of their first use, on any thread: a
// button that then asks for one at that size takes the drawing instead of making it.
void drawPicturesAhead(const std::vector<std::pair<Picture, QSize>>& pictures, qreal scale);
// The arrow of the skin view and the product picture of the about box, at the given logical size
// and the screen's scale.
QPixmap skinArrowPixmap(const QSize& size, qreal devicePixelRatio);
QPixmap productPixmap(const QSize& size, qreal devicePixelRatio);

}  // namespace zephlin
