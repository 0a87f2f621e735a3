#include "base/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "base/base_texts.h"
#include "base/qt_text.h"

namespace zephlin {

static QWidget* owner() {
    return QApplication::activeWindow();
}

namespace {

// Texts often carry file names and lines from the user's files: always plain text, never markup.
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title,
                                    const std::string& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, qs(text), buttons, owner());
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtDialogs::showMessage(const std::string& text) {
    showBox(QMessageBox::Information, QStringLiteral("Zephlin"), text, QMessageBox::Ok);
}

void QtDialogs::showError(const std::string& text) {
    showBox(QMessageBox::Critical, QStringLiteral("Zephlin"), text, QMessageBox::Ok);
}

bool QtDialogs::ask(const std::string& text) {
    return showBox(QMessageBox::Question, qs(texts()(texts::kConfirmTitle)), text,
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::askTitled(const std::string& title, const std::string& text) {
    return showBox(QMessageBox::Question, qs(title), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QtDialogs::askWithDetails(const std::string& text, const std::string& details) {
    QMessageBox box(QMessageBox::Question, qs(texts()(texts::kConfirmTitle)), qs(text),
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(qs(details));  // behind Qt's own "Show Details..." button
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::askChoice(const std::string& text, const std::string& first,
                          const std::string& second) {
    QMessageBox box(QMessageBox::Question, qs(texts()(texts::kConfirmTitle)), qs(text),
                    QMessageBox::NoButton, owner());
    box.setTextFormat(Qt::PlainText);
    QPushButton* firstButton = box.addButton(qs(first), QMessageBox::AcceptRole);
    QPushButton* secondButton = box.addButton(qs(second), QMessageBox::RejectRole);
    box.setDefaultButton(secondButton);  // Escape and Enter keep what the user has
    box.setEscapeButton(secondButton);
    box.exec();
    return box.clickedButton() == firstButton;
}

namespace {

// A heading over a list the user can scroll, one line per entry, and the given buttons (none:
// an OK button). The index of the button pressed; -1 when the box was closed or for OK.
int showListDialog(const QString& title, const std::string& heading,
                   const std::vector<std::string>& lines, const std::vector<std::string>& choices) {
    QDialog dialog(owner());
    dialog.setObjectName(QLatin1String(choices.empty() ? "ReportDialog" : "ListQuestionDialog"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(qs(heading), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    // A model over the lines and rows of one height: ten thousand lines show at once.
    QStringList rows;
    rows.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines) rows << qs(line);
    auto* model = new QStringListModel(rows, &dialog);
    auto* list = new QListView(&dialog);
    list->setObjectName(QStringLiteral("ReportList"));
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setModel(model);
    list->setAccessibleName(qs(heading));
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(&dialog);
    int answer = -1;
    if (choices.empty()) {
        buttons->addButton(QDialogButtonBox::Ok)->setFocus();
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    } else {
        for (size_t i = 0; i < choices.size(); ++i) {
            QPushButton* button = buttons->addButton(qs(choices[i]), QDialogButtonBox::ActionRole);
            QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, i] {
                answer = int(i);
                dialog.accept();
            });
            if (i == 0)
                button->setFocus();
        }
    }
    layout->addWidget(buttons);
    // Wide enough for a usual path, as tall as a short list needs, never taller or wider than
    // the screen.
    const int rowHeight = std::max(list->sizeHintForRow(0), list->fontMetrics().height());
    const int listHeight = rowHeight * std::max<int>(int(lines.size()), 4) + 2 * list->frameWidth();
    const int rest = dialog.sizeHint().height() - list->sizeHint().height();
    QSize size(640, std::min(420, rest + listHeight + 8));
    const QScreen* screen = owner() ? owner()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    dialog.exec();
    return answer;
}

}  // namespace

void QtDialogs::showReport(const std::string& heading, const std::vector<std::string>& lines) {
    showListDialog(QStringLiteral("Zephlin"), heading, lines, {});
}

int QtDialogs::askOverList(const std::string& text, const std::vector<std::string>& lines,
                           const std::vector<std::string>& choices) {
    return showListDialog(qs(texts()(texts::kConfirmTitle)), text, lines, choices);
}

std::optional<std::string> QtDialogs::input(const std::string& title, const std::string& prompt,
                                            const std::string& defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), qs(title), qs(prompt), QLineEdit::Normal,
                                               qs(defaultText), &ok);
    if (!ok)
        return std::nullopt;
    return ss(text);
}

void fitFileDialog(QFileDialog& dialog) {
    // Qt's own dialog opens with columns sized for English headers; a native one sizes itself.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView* header = details->header();
    int columns = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const int wanted = std::max(header->sectionSize(i), header->sectionSizeHint(i));
        header->resizeSection(i, wanted);
        columns += wanted;
    }
    // Beside the columns: the side bar as wide as its places, and the frames, margins and scroll
    // bar around the list (measured before the window is laid out, so estimated generously).
    const QWidget* sidebar = dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
    const int around = (sidebar ? sidebar->sizeHint().width() : 0) +
                       details->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 100;
    int width = std::max(dialog.width(), columns + around);
    if (const QScreen* screen = dialog.screen())
        width = std::min(width, screen->availableGeometry().width());
    dialog.resize(width, std::max(dialog.height(), dialog.sizeHint().height()));
}

std::optional<std::string> QtDialogs::openFile(const std::string& title, const std::string& filter,
                                               const std::string& defaultExtension,
                                               const std::string& initialFolder) {
    // "description (*.ext)|*.ext" pairs become Qt's "description (*.ext)" entries.
    QStringList filters;
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); i += 2) filters << parts[i];
    QFileDialog dialog(owner(), qs(title), qs(initialFolder));
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(qs(defaultExtension));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ss(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

}  // namespace zephlin
