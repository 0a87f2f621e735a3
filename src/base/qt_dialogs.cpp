#include "base/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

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

std::optional<std::string> QtDialogs::input(const std::string& title, const std::string& prompt,
                                            const std::string& defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), qs(title), qs(prompt), QLineEdit::Normal,
                                               qs(defaultText), &ok);
    if (!ok)
        return std::nullopt;
    return ss(text);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ss(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

}  // namespace zephlin
