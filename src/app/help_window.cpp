#include "app/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zephlin {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Zephlin Help"));
    resize(640, 560);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void HelpWindow::showTopic(const QString& helpFile, const QString& topic, const QString& missing) {
    if (!QFileInfo(helpFile).isReadable()) {
        m_browser->setHtml(QString(missing).replace(QLatin1String("%1"), helpFile.toHtmlEscaped()));
    } else {
        m_browser->setSource(QUrl::fromLocalFile(helpFile));
        m_browser->scrollToAnchor(topic);
    }
    show();
    raise();
    activateWindow();
}

}  // namespace zephlin
