#pragma once

#include <QDialog>

class QTextBrowser;

namespace zephlin {

// The program's help: an HTML document from the program directory, opened at a topic.
class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the document at the anchor named topic; a missing file is said in the window itself.
    // missing is the page shown when helpFile cannot be read, %1 standing for its name.
    void showTopic(const QString& helpFile, const QString& topic, const QString& missing);
    QTextBrowser* browser() const { return m_browser; }

  private:
    QTextBrowser* m_browser;
};

}  // namespace zephlin
