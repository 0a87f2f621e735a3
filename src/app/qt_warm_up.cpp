#include "app/qt_warm_up.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>

namespace zephlin {

namespace {

void loadImagePlugins() {
    // An image of no named format makes Qt ask every plugin whether it can read it, which loads
    // them all, as reading the style's pictures would on the main thread.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader(&device).canRead();
}

}  // namespace

WarmUp::WarmUp()
    : m_thread([application = m_application.get_future()]() mutable {
        const std::optional<std::function<void()>> alsoDraw = application.get();
        if (!alsoDraw)
            return;
        loadImagePlugins();
        QFontDatabase::families();
        // Not measuring text here: the fonts' look-ups would hold the main thread's first
        // measurements, and each thread loads the fonts it uses on its own anyway.
        if (*alsoDraw)
            (*alsoDraw)();
    }) {}

WarmUp::~WarmUp() {
    finish();
}

void WarmUp::finish() {
    if (!m_told) {
        m_told = true;
        m_application.set_value(std::nullopt);
    }
    if (m_thread.joinable())
        m_thread.join();
}

void WarmUp::applicationMade(std::function<void()> alsoDraw) {
    if (m_told)
        return;
    m_told = true;
    m_application.set_value(std::move(alsoDraw));
}

}  // namespace zephlin
