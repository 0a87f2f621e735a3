#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "util/texts.h"

namespace zephlin {

// Paths travel through the program as UTF-8 text; these turn them into filesystem paths and back.
std::filesystem::path toPath(const std::string& utf8);
std::string fromPath(const std::filesystem::path& path);

// The native folder separator as text ("/" or "\").
const std::string& separator();

// Turns a relative name written with backslashes ("models\\player\\gsg9") into native form.
std::string nativeRelative(const std::string& backslashed);

// Reads a whole file as bytes. On failure returns false and puts the reason in error.
bool readFileBytes(const std::string& path, std::string& bytes, Message* error = nullptr);

// Writes a file through a temporary file beside it: open(), write() in pieces, then commit()
// makes sure the data reached the disk and renames it over the target (keeping the target's
// permissions). Anything short of a successful commit removes the temporary file and leaves the
// target as it was. The target itself is replaced: when it is a symbolic link, the link goes and
// the file it pointed to stays as it was.
//
// Many files are made durable together with close(false) on each, syncTempFiles() over all of
// them, then publish() on each: one wait for the disk instead of one per file.
//
// With a staging folder (StagingArea::folderFor) the temporary file is made there instead of
// beside the target; the folder must be on the target's file system.
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(const std::string& path, const std::string& stagingFolder = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool open(Message* error = nullptr);
    bool write(const char* data, size_t size);
    // Appends the whole of source, copied by the kernel where it can.
    bool copyFrom(const std::string& source, Message* error = nullptr);
    // Ends writing; with sync the data is on the disk when it returns, without it the disk has
    // only been told to start writing.
    bool close(bool sync, Message* error = nullptr);
    // Renames the closed temporary file over the target.
    bool publish(Message* error = nullptr);
    bool commit(Message* error = nullptr) { return close(true, error) && publish(error); }
    void discard();

    const std::filesystem::path& target() const { return m_target; }
    const std::filesystem::path& tempPath() const { return m_temp; }
    // The reason of the first failed write, 0 when none failed.
    int writeErrno() const { return m_writeErrno; }

  private:
    std::filesystem::path m_target;
    std::filesystem::path m_staging;
    std::filesystem::path m_temp;
    std::FILE* m_file = nullptr;
    int m_writeErrno = 0;
    bool m_closed = false;
};

// Makes the data of closed temporary files reach the disk; false with a reason when the disk
// refused it for any of them.
bool syncTempFiles(const std::vector<const AtomicFileWriter*>& writers, Message* error);

// The id of this process, and whether a process of that id is running (ours included).
long long currentProcessId();
bool processRunning(long long pid);

// Whether a file name is one of our temporary files ("<name>.zeptmp<pid>-<n>" or
// ".zeptmp<pid>-<n>"); with owner, the writer's process id is put there.
bool isOurTempFileName(const std::string& fileName, long long* owner = nullptr);

// Removes the temporary files that writers left in folder (not below it) when a run of the
// program ended before they were renamed: only names of our pattern, only plain files, only those
// whose writing process has ended (a file of a running writer, in this Zephlin or another, is
// never touched). Returns how many were removed.
int removeStaleTempFiles(const std::string& folder);

// The folder below a game or program folder where installs, backups and restores put their
// files until they are renamed into place.
inline constexpr const char* kStagingFolder = ".zephlin-staging";

// The staging folders of one operation: "<base>/.zephlin-staging/<pid>-<n>/", one per file
// system its targets are on, made on first use. Everything an operation writes before renaming
// it into place stays in them, so a run that is killed leaves nothing anywhere else; they are
// removed with this object, however the operation ended. A folder made away from root (for
// targets behind a folder link to another disk) is written down in root's staging folder first,
// so that the clean-up after a kill finds it too.
class StagingArea {
  public:
    explicit StagingArea(std::string root);
    ~StagingArea();
    StagingArea(const StagingArea&) = delete;
    StagingArea& operator=(const StagingArea&) = delete;

    // The staging folder for a file that will be renamed to target (whose folder exists); empty
    // with a reason when it cannot be made.
    std::string folderFor(const std::string& target, Message* error = nullptr);
    // Removes the staging folders made so far.
    void clear();

  private:
    std::filesystem::path ownFolder(const std::filesystem::path& base, Message* error);

    std::filesystem::path m_root;
    std::string m_name;  // "<pid>-<n>"
    std::vector<std::pair<unsigned long long, std::filesystem::path>> m_byDevice;
    std::filesystem::path m_home;  // the folder below root, once made
};

// The identity of the disk (file system) a path is on, following links; nothing when the path
// cannot be looked at.
std::optional<unsigned long long> deviceOf(const std::filesystem::path& path);

// Removes the staging folders below folder's ".zephlin-staging" whose process has ended, with
// everything in them and the folders they made on other disks. Returns how many were removed.
int removeStaleStaging(const std::string& folder);

// Writes bytes to a temporary file beside path and renames it over path, so that the old file is
// either replaced whole or left exactly as it was. On failure returns false with a reason in error.
// Without flush the data is not waited for on its way to the disk: only for files the program
// makes anew whenever they differ, which a crash can cost nothing.
bool writeFileAtomic(const std::string& path, const std::string& bytes, Message* error = nullptr,
                     bool flush = true);
// The same, except that a file that already holds exactly these bytes is left alone (no write, no
// flush to disk), for files that are rewritten often and seldom change.
bool writeFileAtomicIfChanged(const std::string& path, const std::string& bytes,
                              Message* error = nullptr, bool flush = true);

bool fileExists(const std::string& path);

// Why what is at path is not a file Zephlin reads or writes over: a folder, a named pipe, a device
// (a link is followed); empty when it is a regular file or when nothing is there.
Message notAFileReason(const std::string& path);
// What a writer tells the user when it stops because of notAFileReason; empty when it may write.
Message notAFileMessage(const std::string& path);
// Whether nothing at all is at path, not even a link.
bool nothingAt(const std::string& path);

// Copies source over target through a temporary file: the target is replaced whole or not at all,
// a read-only target stays as it is, and a target that is a symbolic link is replaced by the copy
// (the file it pointed to stays as it was). False when source is not a readable file.
bool copyFileAtomic(const std::string& source, const std::string& target);

// Why a file cannot be replaced (texts::kReasonFolderInTheWay, texts::kReasonReadOnly); empty when
// it can. A symbolic link can always be replaced.
Message replaceRefusal(const std::string& target);

// The operating system's words for an errno value.
Message systemReason(int err);
// The operating system's words for an error of the file system or of Windows.
Message systemReason(const std::error_code& ec);

// What the user is told when a save failed: which file, why, and that the old file is intact.
Message saveFailedMessage(const std::string& path, const Message& reason);

}  // namespace zephlin
