#pragma once

#include <QColor>

namespace zephlin {

// The program's accent colour: the focus mark of the navigation bar and the warm parts of the
// program's pictures.
inline constexpr QColor kAccentColor(0xe6, 0x7e, 0x22);

}  // namespace zephlin
