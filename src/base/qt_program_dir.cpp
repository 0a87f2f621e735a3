/*
 * Finds the per-user folder for the program's own files and the folder of the files shipped with
 * it, both as plain path strings.
 */
#include "base/qt_program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/qt_text.h"

namespace zephlin {

std::string perUserProgramDir() {
#ifdef Q_OS_WIN
    return ss(
        QDir::toNativeSeparators(qEnvironmentVariable("APPDATA") + QStringLiteral("/Zephlin")));
#else
    return ss(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/Zephlin"));
#endif
}

std::string shippedDataDir() {
    const QString app = QCoreApplication::applicationDirPath();
    // The first existing folder wins. From /opt/z/bin the first candidate is
    // /opt/z/bin/../share/zephlin, cleaned to /opt/z/share/zephlin.
    for (const char* candidate : {"/../share/zephlin", "/data", "/../data"}) {
        const QString dir = app + QLatin1String(candidate);
        if (QFileInfo(dir).isDir())
            return ss(QDir::cleanPath(dir));
    }
    return {};
}

}  // namespace zephlin
