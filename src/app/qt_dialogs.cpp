#include "app/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "app/qt_text.h"

namespace zephlin {

static QWidget* owner() { return QApplication::activeWindow(); }

void QtDialogs::message(const std::string& text) {
    QMessageBox::information(owner(), QStringLiteral("Zephlin"), qs(text));
}

void QtDialogs::error(const std::string& text) {
    QMessageBox::critical(owner(), QStringLiteral("Zephlin"), qs(text));
}

bool QtDialogs::confirm(const std::string& text) {
    return QMessageBox::question(owner(), QStringLiteral("Confirm"), qs(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::input(const std::string& title, const std::string& prompt,
                                            const std::string& defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), qs(title), qs(prompt), QLineEdit::Normal,
                                               qs(defaultText), &ok);
    if (!ok) return std::nullopt;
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ss(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

}  // namespace zephlin
