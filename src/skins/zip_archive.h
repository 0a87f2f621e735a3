#pragma once

#include <string>

#include "base/work_control.h"
#include "skins/zip_installer.h"

// The steps of an installation that read the archive through libzip. They are built into the
// transfer module that the program loads the first time it needs it (skins/qt_transfer_module.h),
// so that starting the program does not load libzip.
namespace zephlin {

// Reads the archive's list of entries and checks it against the limits and the free space of
// each disk the files land on (those behind a folder link that leads out of the destination are
// measured by runInstall, once the user has agreed to them). Asks nothing and writes nothing.
InstallPlan planInstall(const std::string& archivePath, const std::string& destDir,
                        const ArchiveLimits& limits = {});

// Unpacks a checked plan: each entry is decompressed once into a temporary file beside its
// target, all of them are flushed to the disk together, then each is renamed over its target, so
// a target is always either the old file or the new one. A damaged entry, a full disk or more
// data than the limits allow replaces nothing. Cancel stops at the next file; files completed by
// then are installed and listed, the rest are left alone. Safe to run off the UI thread. A journal
// is told what will be replaced before anything is, and what was once it is done.
UnpackResult runInstall(const InstallPlan& plan, const WorkControl& control = {},
                        InstallJournal* journal = nullptr);

}  // namespace zephlin
