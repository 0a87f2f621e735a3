#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/work_control.h"
#include "util/texts.h"

namespace zephlin {

class Dialogs;

// Where a stored entry name lands below the destination, as a relative path with native
// separators. Backslashes count as folder separators, empty and "." parts are dropped. Nothing
// when the entry would leave the destination: an absolute name, a drive letter, or a ".." part.
// An empty result means the destination itself.
std::optional<std::string> entryPlace(const std::string& storedName);

// What an archive may unpack to. A skin is a few models and pictures; these bounds are far above
// any real one and far below what fills a disk.
struct ArchiveLimits {
    std::uint64_t maxTotalBytes = std::uint64_t(2) << 30;
    std::uint64_t maxRatio = 200;  // unpacked size per byte of archive
    std::size_t maxEntries = 10000;
    std::size_t maxNamePart = 255;
    std::size_t maxName = 1024;
    std::uint64_t spaceMargin = std::uint64_t(64) << 20;  // free space kept on each disk written to
};

// One entry of an archive as the installation will treat it.
struct PlannedEntry {
    std::uint64_t index = 0;
    std::string name;   // as stored
    std::string place;  // relative target below the destination
    std::uint64_t size = 0;
    bool folder = false;
    bool exists = false;  // the target is there already
    bool replace = true;  // false once the user chose to keep the existing file
    // The index in InstallPlan::links of the folder link that leads it out of the destination,
    // or -1; such an entry is written only once the user agreed to that link.
    int link = -1;
};

// A folder link below the destination that leads outside it ("models" -> /mnt/x/models).
struct LinkedFolder {
    std::string place;    // relative, as below the destination
    std::string leadsTo;  // where it leads, resolved
    bool agreed = false;  // the user agreed to install there
};

// An archive read and checked, nothing written yet.
struct InstallPlan {
    std::string archivePath;
    std::string destDir;
    // Empty when the archive may be installed; otherwise the message that refuses it whole.
    Message error;
    std::vector<PlannedEntry> entries;
    std::vector<std::string> unsafe;  // would leave the folder, or are symbolic links
    std::vector<Message> skipped;     // "name: reason" for entries that name no file
    std::vector<LinkedFolder> links;  // the links that entries would be written through
    std::uint64_t archiveSize = 0;
    std::uint64_t totalSize = 0;     // the entries' sizes as the archive states them
    std::uint64_t allowedBytes = 0;  // what unpacking may produce at most
    std::uint64_t spaceMargin = 0;   // free space each disk written to keeps

    bool ok() const { return error.empty(); }
    std::size_t filesToWrite() const;
};

// What one extraction did. Every entry of the archive ends up in exactly one list.
struct UnpackResult {
    // Empty when the archive could be installed; otherwise why not, and nothing was replaced.
    Message error;
    std::vector<std::string> written;     // stored names of the files written
    std::vector<std::string> folders;     // folder entries, made or already there
    std::vector<std::string> kept;        // existing files the user chose to keep
    std::vector<std::string> unsafe;      // entries skipped because they would leave the folder
                                          // or are symbolic links
    std::vector<Message> skipped;         // "name: reason" for entries that name no file
    std::vector<Message> failed;          // "name: reason" for files that could not be written
    std::vector<std::string> notReached;  // entries left alone because the user cancelled
    std::vector<std::string> behindLink;  // entries behind a folder link the user did not agree to
    bool cancelled = false;

    bool ok() const { return error.empty(); }
};

// Told by an installation just before it replaces anything and once it has published its files:
// the record of installed skins, which keeps what each installation changed.
class InstallJournal {
  public:
    virtual ~InstallJournal() = default;
    // The files about to be published (below the destination, native separators), each with the
    // digest of its new bytes. False with a reason stops the installation before any file is
    // replaced.
    virtual bool beforePublish(const std::vector<std::pair<std::string, std::string>>& files,
                               Message& reason) = 0;
    // Publishing has ended; published lists the places that now hold the new bytes.
    virtual void afterPublish(const std::vector<std::string>& published) = 0;
};

// Asks first, once for each folder link that entries would be written through, whether to
// install there (No leaves every entry behind it alone); then, for each entry whose target exists
// and that is still to be written, whether to replace it (Yes replaces it, also a read-only one;
// No keeps it).
void askAboutExistingFiles(InstallPlan& plan, Dialogs& dialogs);
// The two halves of that: the folder links, and each existing file still to be written.
void askAboutLinks(InstallPlan& plan, Dialogs& dialogs);
void askAboutEachExistingFile(InstallPlan& plan, Dialogs& dialogs);
// Whether an entry is a file that would replace one already there (its link agreed to).
bool replacesExistingFile(const InstallPlan& plan, const PlannedEntry& entry);

// The folders an installation of plan writes files to, each once.
std::vector<std::string> installFolders(const InstallPlan& plan);

// planInstall, askAboutExistingFiles and runInstall in one go.
UnpackResult unpackArchive(const std::string& archivePath, const std::string& destDir,
                           Dialogs& dialogs);

// What is reported when an extraction ends with entries skipped, failed or not reached: the
// heading counts each kind, a line names each entry (and, after a cancel, each file installed
// before it stopped). Empty when every entry was written or kept at the user's word.
Report unpackReport(const UnpackResult& result);

}  // namespace zephlin
