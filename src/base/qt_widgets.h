#pragma once

#include <QIcon>
#include <QLabel>
#include <QString>
#include <QStyle>
#include <functional>

class QObject;
class QTabWidget;
class QWidget;

namespace zephlin {

// A label with its objectName set, so that language files can reach its text.
QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent);
// The bold, enlarged heading at the top of a console page.
QLabel* pageHeading(const QString& objectName, const QString& text, QWidget* parent);
// The word-wrapped text under a page's heading.
QLabel* pageText(const QString& objectName, const QString& text, QWidget* parent);

// A one-line label for a text that may be longer than the room it has (a path, an address): it
// takes the width its layout gives, leaves out the middle of a text too long for it, and shows
// the whole text in its tooltip.
class ElidedLabel : public QLabel {
  public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    void setFullText(const QString& text);
    const QString& fullText() const { return m_full; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void elide();
    QString m_full;
};

// One of the style's standard icons. Each is looked up once per run: finding one goes through
// the icon theme's folders, which is slow.
QIcon standardIcon(QStyle::StandardPixmap icon);

// Runs show now and again each time the language changes, for texts that no language file
// addresses (list rows, texts set while running, names for screen readers). The main window sends
// the change to every widget it holds; owner must be one of them.
void followLanguage(QWidget* owner, std::function<void()> show);

// A container of pages chosen only by the program's commands: its tab bar is never shown (nor
// measured, so that building one needs no fonts). Tab captions are what language files address.
QTabWidget* pageContainer(QWidget* parent, const char* name);

}  // namespace zephlin
