// The program's side of the transfer module (skins/qt_transfer_module.h): the functions that live
// in the module, forwarded to it, loading it on first use. Built only into the program; tests and
// benchmarks link the functions themselves.
#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

#include "base/qt_text.h"
#include "skins/qt_transfer_module.h"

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

std::string missingModule(const char* part) {
    return std::string("Zephlin's ") + part + " (" + kTransferModuleName +
           ") could not be loaded: " + ss(transferModule().error);
}

std::string notInstalled(const std::string& archivePath) {
    return "Could not install \"" + archivePath + "\": " + missingModule("archive support") +
           ".\nNothing was installed.";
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
        *error = qs(missingModule("network support"));
    return nullptr;
}

}  // namespace zephlin
