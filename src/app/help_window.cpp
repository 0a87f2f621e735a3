#include "app/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "app/help_contents.h"

namespace zephlin {
namespace {

// The block that holds the anchor named name; invalid when there is none.
QTextBlock blockOfAnchor(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name))
                return block;
        }
    }
    return {};
}

// Fills in the contents line of each help document it loads.
class HelpBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        QVariant data = QTextBrowser::loadResource(type, name);
        if (type == QTextDocument::HtmlResource && data.userType() == QMetaType::QByteArray)
            data = QByteArray::fromStdString(withHelpContents(data.toByteArray().toStdString()));
        return data;
    }
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_browser(new HelpBrowser(this)) {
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
        // The browser scrolls an anchor's line to the top, which cuts off the upper part of a
        // heading (its margin and more); the topic's whole block is shown instead.
        show();  // laid out at the window's width first
        const QTextBlock block = blockOfAnchor(*m_browser->document(), topic);
        if (block.isValid()) {
            QTextDocument* document = m_browser->document();
            const QRectF box = document->documentLayout()->blockBoundingRect(block);
            // Less the document's own margin: the first topic opens at the very top.
            m_browser->verticalScrollBar()->setValue(int(box.top() - document->documentMargin()));
        } else {
            m_browser->scrollToAnchor(topic);
        }
    }
    show();
    raise();
    activateWindow();
}

}  // namespace zephlin
