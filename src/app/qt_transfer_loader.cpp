// The program's side of the transfer module (skins/qt_transfer_module.h): the functions that live
// in the module, forwarded to it, loading it on first use. Built only into the program; tests and
// benchmarks link the functions themselves.
#include <QCoreApplication>
#include <QLibrary>

#include "app/app_texts.h"
#include "base/qt_text.h"
#include "skins/qt_transfer_module.h"
#include "skins/skins_texts.h"
#include "skins/zip_archive.h"
#include "util/file_texts.h"

namespace zephlin {

namespace {

struct LoadedModule {
    const TransferModule* module = nullptr;
    Message error;  // why there is none
};

const LoadedModule& transferModule() {
    // Once per run, whichever thread asks first; the module stays loaded until the end.
    static const LoadedModule loaded = [] {
        LoadedModule result;
        const QString name = QLatin1String(kTransferModuleName);
        const QString program = QCoreApplication::applicationDirPath();
        Message reasons;
        const auto add = [&reasons](const Message& reason) {
            reasons = reasons.empty() ? reason : Message(texts::kReasons, {reasons, reason});
        };
        // Beside the program in a build, in lib/zephlin below the prefix once installed.
        for (const QString& place : {program + QLatin1Char('/') + name,
                                     program + QStringLiteral("/../lib/zephlin/") + name}) {
            QLibrary library(place);
            if (!library.load()) {
                add(Message(texts::kReasonSystem, {ss(library.errorString())}));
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
            add(Message(texts::kTransferOtherBuild, {ss(library.fileName())}));
            library.unload();
        }
        result.error = reasons;
        return result;
    }();
    return loaded;
}

Message missingModule(const Text& part) {
    return Message(texts::kTransferMissing,
                   {Message(part), kTransferModuleName, transferModule().error});
}

Message notInstalled(const std::string& archivePath) {
    return Message(texts::kInstallFailed, {archivePath, missingModule(texts::kTransferArchives)});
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

UnpackResult runInstall(const InstallPlan& plan, const WorkControl& control,
                        InstallJournal* journal) {
    if (const TransferModule* module = transferModule().module)
        return module->runInstall(plan, control, journal);
    UnpackResult result;
    result.error = notInstalled(plan.archivePath);
    return result;
}

std::unique_ptr<HttpTransport> makeHttpTransport(Message* error) {
    if (const TransferModule* module = transferModule().module)
        return module->makeHttpTransport(error);
    if (error)
        *error = missingModule(texts::kTransferNetwork);
    return nullptr;
}

}  // namespace zephlin
