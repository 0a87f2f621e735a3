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

WarmUp::WarmUp(std::function<void()> alsoDraw)
    : m_thread(
          [application = m_application.get_future(), alsoDraw = std::move(alsoDraw)]() mutable {
              if (!application.get())
                  return;
              loadImagePlugins();
              QFontDatabase::families();
              // Not measuring text here: the fonts' look-ups would hold the main thread's first
              // measurements, and each thread loads the fonts it uses on its own anyway.
              if (alsoDraw)
                  alsoDraw();
          }) {}

WarmUp::~WarmUp() {
    finish();
}

void WarmUp::finish() {
    if (!m_told) {
        m_told = true;
        m_application.set_value(false);
    }
    if (m_thread.joinable())
        m_thread.join();
}

void WarmUp::applicationMade() {
    if (m_told)
        return;
    m_told = true;
    m_application.set_value(true);
}

}  // namespace zephlin
