#include "base/qt_widgets.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace zephlin {

namespace {

class LanguageFollower : public QObject {
  public:
    LanguageFollower(QObject* owner, std::function<void()> show)
        : QObject(owner), m_show(std::move(show)) {}

    bool event(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange)
            m_show();
        return QObject::event(event);
    }

  private:
    std::function<void()> m_show;
};

}  // namespace

void followLanguage(QWidget* owner, std::function<void()> show) {
    show();
    new LanguageFollower(owner, std::move(show));
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setFullText(const QString& text) {
    m_full = text;
    setToolTip(text);
    elide();
}

// Not the text's width: the label takes what the layout gives it.
QSize ElidedLabel::sizeHint() const {
    return {minimumWidth(), QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return sizeHint();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide() {
    const QString shown =
        fontMetrics().elidedText(m_full, Qt::ElideMiddle, std::max(0, contentsRect().width()));
    if (shown != text())
        QLabel::setText(shown);
}

QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLabel* pageHeading(const QString& objectName, const QString& text, QWidget* parent) {
    QLabel* heading = namedLabel(objectName, text, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);
    return heading;
}

QLabel* pageText(const QString& objectName, const QString& text, QWidget* parent) {
    QLabel* label = namedLabel(objectName, text, parent);
    label->setWordWrap(true);
    return label;
}

namespace {

QHash<int, QIcon>& foundIcons() {
    static QHash<int, QIcon> found;
    return found;
}

}  // namespace

QIcon standardIcon(QStyle::StandardPixmap icon) {
    QHash<int, QIcon>& found = foundIcons();
    if (found.isEmpty())
        qAddPostRoutine([] { foundIcons().clear(); });  // icons go before the application does
    auto at = found.find(int(icon));
    if (at == found.end())
        at = found.insert(int(icon), QApplication::style()->standardIcon(icon));
    return *at;
}

namespace {

// The tab bar of a page container, never shown: pages are chosen only by the program's commands.
// Qt would measure every caption as a tab is added, which needs the fonts before anything is on
// screen; a bar nobody sees needs no size.
class HiddenTabBar : public QTabBar {
  public:
    using QTabBar::QTabBar;

  protected:
    QSize tabSizeHint(int) const override { return QSize(0, 0); }
    QSize minimumTabSizeHint(int) const override { return QSize(0, 0); }
};

class PageTabs : public QTabWidget {
  public:
    explicit PageTabs(QWidget* parent) : QTabWidget(parent) {
        setTabBar(new HiddenTabBar(this));
        tabBar()->hide();
    }
};

}  // namespace

QTabWidget* pageContainer(QWidget* parent, const char* name) {
    auto* pages = new PageTabs(parent);
    pages->setObjectName(QLatin1String(name));
    pages->setTabPosition(QTabWidget::South);
    pages->setDocumentMode(true);
    return pages;
}

}  // namespace zephlin
