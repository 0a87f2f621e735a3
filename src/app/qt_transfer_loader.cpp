// The program's side of the transfer module (skins/qt_transfer_module.h): the functions that live
// in the module, forwarded to it, loading it on first use. Built only into the program; tests and
// benchmarks link the functions themselves.
#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

#include "app/app_texts.h"
#include "base/qt_text.h"
#include "skins/qt_transfer_module.h"
#include "skins/skins_texts.h"

namespace zephlin {

namespace {

struct LoadedModule {
    const TransferModule* module = nullptr;
    QString error;  // why there is none
};

const LoadedModule& transferModule() {
    // Once per run, whichever thread asks first; the module stays loaded until the end.
    static const LoadedModule loaded = [] {
        LoadedModule result;
        const QString name = QLatin1String(kTransferModuleName);
        const QString program = QCoreApplication::applicationDirPath();
        QStringList reasons;
        // Beside the program in a build, in lib/zephlin below the prefix once installed.
        for (const QString& place : {program + QLatin1Char('/') + name,
                                     program + QStringLiteral("/../lib/zephlin/") + name}) {
            QLibrary library(place);
            if (!library.load()) {
                reasons << library.errorString();
                continue;
            }
            using Entry = const TransferModule* (*)();
            const auto entry = reinterpret_cast<Entry>(library.resolve(kTransferModuleEntry));
            const TransferModule* module = entry ? entry() : nullptr;
            const TransferModule expected = transferModuleOfThisBuild();
            if (module && module->version == expected.version &&
                module->planSize == expected.planSize &&
                module->resultSize == expected.resultSize &&
                module->limitsSize == expected.limitsSize) {
                result.module = module;
                return result;
            }
            reasons << library.fileName() + QStringLiteral(" belongs to another build of Zephlin");
            library.unload();
        }
        result.error = reasons.join(QStringLiteral("; "));
        return result;
    }();
    return loaded;
}

// In English, as the lower layers word their messages; the dialogs show them in the user's
// language (Texts::plain).
std::string missingModule(const Text& part) {
    return fillPlaceholders(texts::kTransferMissing.english,
                            {part.english, kTransferModuleName, ss(transferModule().error)});
}

std::string notInstalled(const std::string& archivePath) {
    return fillPlaceholders(texts::kInstallFailed.english,
                            {archivePath, missingModule(texts::kTransferArchives)});
}

}  // namespace

InstallPlan planInstall(const std::string& archivePath, const std::string& destDir,
                        const ArchiveLimits& limits) {
    if (const TransferModule* module = transferModule().module)
        return module->planInstall(archivePath, destDir, limits);
    InstallPlan plan;
    plan.archivePath = archivePath;
    plan.destDir = destDir;
    plan.error = notInstalled(archivePath);
    return plan;
}

UnpackResult runInstall(const InstallPlan& plan, const WorkControl& control) {
    if (const TransferModule* module = transferModule().module)
        return module->runInstall(plan, control);
    UnpackResult result;
    result.error = notInstalled(plan.archivePath);
    return result;
}

std::unique_ptr<HttpTransport> makeHttpTransport(QString* error) {
    if (const TransferModule* module = transferModule().module)
        return module->makeHttpTransport(error);
    if (error)
        *error = qs(missingModule(texts::kTransferNetwork));
    return nullptr;
}

}  // namespace zephlin
