#pragma once

#include <cstddef>

#include "skins/qt_http_transport.h"
#include "skins/zip_archive.h"
#include "skins/zip_installer.h"

namespace zephlin {

// The transfer module: the parts of the program that need libzip (reading skin archives) and Qt
// Network (downloads), with the libraries they bring. It is a file of its own beside the program,
// loaded the first time one of them is needed, so that starting the program loads neither. The
// program and the module are built together; the sizes guard against a module of another build.
struct TransferModule {
    int version;
    std::size_t planSize, resultSize, limitsSize;
    InstallPlan (*planInstall)(const std::string&, const std::string&, const ArchiveLimits&);
    UnpackResult (*runInstall)(const InstallPlan&, const WorkControl&, InstallJournal*);
    std::unique_ptr<HttpTransport> (*makeHttpTransport)(Message*);
};

inline constexpr int kTransferModuleVersion = 4;
// The module's file name without its ending, and its one entry point.
inline constexpr const char* kTransferModuleName = "zephlin-transfer";
inline constexpr const char* kTransferModuleEntry = "zephlin_transfer_module";

// What the module gives: the program's own functions, as built into it.
inline TransferModule transferModuleOfThisBuild() {
    return {kTransferModuleVersion, sizeof(InstallPlan), sizeof(UnpackResult),
            sizeof(ArchiveLimits),  &planInstall,        &runInstall,
            &makeHttpTransport};
}

}  // namespace zephlin
