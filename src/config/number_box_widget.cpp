/*
 * Connects the number box to its line edit, passes on what the user types and limits which
 * characters get in.
 */
#include "config/number_box_widget.h"

#include <QLineEdit>

namespace zephlin {

NumberBoxWidget::NumberBoxWidget(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(UpDownArrows);
    setCorrectionMode(CorrectToPreviousValue);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &NumberBoxWidget::textEdited);
}

QString NumberBoxWidget::text() const {
    return lineEdit()->text();
}

void NumberBoxWidget::showText(const QString& text) {
    if (lineEdit()->text() == text)
        return;
    // setText emits textChanged, which the blocker holds back until the function returns.
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(text);
}

// Checks characters, not the form of the number: "-", "1,,2" and an empty text pass, while "1e5"
// is refused for its "e".
QValidator::State NumberBoxWidget::validate(QString& input, int&) const {
    for (const QChar c : input) {
        if (!c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char('-') &&
            c != QLatin1Char('.') && c != QLatin1Char(',')) {
            return QValidator::Invalid;
        }
    }
    return QValidator::Acceptable;
}

}  // namespace zephlin
