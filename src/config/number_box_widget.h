#pragma once

#include <QAbstractSpinBox>

namespace zephlin {

// A text box with up and down arrows for numbers. It keeps its text as typed (digits, "+", "-" and
// a decimal point or comma, as the language writes it); the owner turns that into what gets
// written, and the arrows ask the owner to step the number.
class NumberBoxWidget : public QAbstractSpinBox {
    Q_OBJECT
  public:
    explicit NumberBoxWidget(QWidget* parent = nullptr);

    QString text() const;
    // Shows a text without reporting it as an edit; the cursor stays when the text is the same.
    void showText(const QString& text);

  signals:
    void textEdited(const QString& text);
    void stepRequested(int steps);

  protected:
    void stepBy(int steps) override { emit stepRequested(steps); }
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString&) const override {}
};

}  // namespace zephlin
