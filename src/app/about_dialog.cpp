/*
 * Builds a fixed-width modal box as one vertical column of widgets and settles its height and
 * position only when it is shown. The constructor parents the widgets to the dialog, so Qt deletes
 * them with it, and keeps no pointers to them in members. showEvent therefore works through the
 * layout alone: it asks how high the wrapped texts come out at the fixed width, then places the
 * box.
 */
#include "app/about_dialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/qt_icons.h"

namespace zephlin {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Zephlin"));
    setFixedWidth(303);  // the height follows the translated texts when shown
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(10);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setPixmap(productPixmap(QSize(275, 96), devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);

    auto* credits = new QLabel(QStringLiteral("Zephlin 1.0, by the Zephlin developers"), this);
    credits->setObjectName(QStringLiteral("Credits"));
    credits->setAlignment(Qt::AlignCenter);
    credits->setWordWrap(true);  // translated credits may be longer than the box is wide
    // font() gives a font that cannot be changed in place, so a copy is made bold and set back;
    // family and size stay as they were.
    QFont bold = credits->font();
    bold.setBold(true);
    credits->setFont(bold);
    layout->addWidget(credits);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Bevel1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);

    auto* text = new QLabel(
        QStringLiteral("Tune Counter-Strike without typing console commands: game options, key "
                       "bindings with buy and radio scripts, the server's map rotation and skins. "
                       "Zephlin edits only the plain-text files of your cstrike folder, and only "
                       "when you save, change a binding, or close Zephlin after changing "
                       "something: a file you leave untouched stays exactly as it was. A save "
                       "rewrites the lines of the options it writes, "
                       "with CR LF line ends and without blank lines; every other line stays."),
        this);
    text->setObjectName(QStringLiteral("Comments"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The stretch of 1 gives this paragraph the spare height when the box is higher than its
    // contents need, so the picture, credits and button keep their own heights.
    layout->addWidget(text, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Esc rejects: also closes
    // Equal stretches on both sides keep the button at its natural width in the middle; added
    // straight to the column it would be free to spread.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    layout->addLayout(row);
}

void AboutDialog::showEvent(QShowEvent* event) {
    // As high as the texts of the chosen language need at the fixed width.
    setFixedHeight(qMax(321, layout()->totalHeightForWidth(width())));
    QDialog::showEvent(event);
    // Centred on the desktop, not over the main window.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Needs the height set above, since rect() is what gets centred. On a free area of 1920 x
        // 1080 at the origin, a box of 303 x 321 moves to (959 - 151, 539 - 160) = (808, 379).
        move(screen->availableGeometry().center() - rect().center());
    }
}

}  // namespace zephlin
