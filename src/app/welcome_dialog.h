#pragma once

#include <QDialog>

class QCommandLinkButton;

namespace zephlin {

// The first start's window when no game was found: look for the game again, choose a config file,
// or try the sample game folder. Closing it chooses none.
class WelcomeDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Choice { None, FindGame, ChooseConfig, TrySample };

    explicit WelcomeDialog(QWidget* parent = nullptr);
    Choice choice() const { return m_choice; }

  private:
    QCommandLinkButton* addChoice(const char* name, const QString& caption,
                                  const QString& description, Choice choice);

    Choice m_choice = Choice::None;
};

}  // namespace zephlin
