#pragma once

#include <QDialog>

namespace zephlin {

// The about box: product picture, credits, a separator, a paragraph and OK.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zephlin
