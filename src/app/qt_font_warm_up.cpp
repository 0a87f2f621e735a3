#include "app/qt_font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

namespace zephlin {

FontWarmUp::FontWarmUp() : m_thread([] { QFontDatabase::families(); }) {}

FontWarmUp::~FontWarmUp() {
    m_thread.join();
}

}  // namespace zephlin
