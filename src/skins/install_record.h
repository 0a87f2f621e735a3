#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/game_paths.h"
#include "skins/zip_installer.h"
#include "util/texts.h"

namespace zephlin {

// What each skin installation changed in the game folder, so that any one of them can be taken
// out again. Kept in a folder of the program's: "record.txt", rewritten whole on every change,
// and "objects/<digest>", the bytes of every file an installation replaced, one copy per content
// (two installations that replace the same default keep one copy).
//
// An installation is recorded before it publishes a file and marked done after the last one, so
// that a start-up after a crash can take back what a half-finished one wrote (recover). Taking
// one out is recorded first as well, and finished by recover when it was cut short.
class InstallRecord {
  public:
    struct File {
        std::string place;     // below the game folder, with "/" between folders
        std::string written;   // digest of the bytes the installation wrote
        std::string previous;  // digest of the bytes it replaced; empty when it made the file
    };
    enum class Stage { Installing, Installed, Removing };
    struct Install {
        std::uint64_t id = 0;
        std::string skin;       // the name the user knows it by (the archive's, without ".zip")
        std::int64_t time = 0;  // when it was installed, seconds since 1970 (UTC)
        Stage stage = Stage::Installing;
        std::vector<File> files;
    };

    // The name a restore of the backed-up defaults is recorded under: no archive can be called
    // so, as a file name holds no "/".
    static constexpr const char* kRestoreName = "/defaults";

    // folder: where the record lives; gameDir: the folder the places are below.
    InstallRecord(std::string folder, std::string gameDir);

    // Reads the record; a missing one is an empty record. False with a reason for a record that
    // cannot be read or understood (nothing is then changed by this object).
    bool load(Message* error = nullptr);
    const std::vector<Install>& installs() const { return m_installs; }
    const Install* find(std::uint64_t id) const;

    // Before an installation publishes anything: keeps a copy of each file it will replace and
    // records it as under way. written: each place with the digest of the bytes it will get.
    std::optional<std::uint64_t> begin(
        const std::string& skin, std::int64_t time,
        const std::vector<std::pair<std::string, std::string>>& written, Message* error = nullptr);
    // Every file is published: the installation counts from now on.
    bool finish(std::uint64_t id, Message* error = nullptr);
    // Only these places were published (the others could not be): the installation counts with
    // them alone, and one that published nothing leaves the record.
    bool finish(std::uint64_t id, const std::vector<std::string>& published,
                Message* error = nullptr);
    // An installation that did not finish (it failed, was cancelled, or a crash cut it short):
    // each file that holds what it wrote gets back what it replaced, or goes when it made it.
    bool rollBack(std::uint64_t id, Message* error = nullptr);
    // At start-up: rolls back installations left under way and finishes removals cut short.
    bool recover(Message* error = nullptr);

    // Whose a file in the game folder is now.
    enum class FileState {
        Untracked,       // no recorded installation wrote it
        Installed,       // holds what `install` wrote
        ChangedOutside,  // `install` wrote it, but it has changed since (or is gone)
    };
    struct FileOwner {
        FileState state = FileState::Untracked;
        const Install* install = nullptr;
    };
    FileOwner ownerOf(const std::string& place) const;

    // What taking an installation out would do.
    struct RemovalPlan {
        std::uint64_t id = 0;
        // Files a later installation replaced since, with that installation's id: they stay as
        // they are, and the later one will give back what this one replaced.
        std::vector<std::pair<std::string, std::uint64_t>> coveredByLater;
        // Files that changed since this installation wrote them: left alone unless the user
        // agrees to have them put back.
        std::vector<std::string> changedOutside;
        // Files put back or removed.
        std::vector<std::string> restored;
    };
    RemovalPlan planRemoval(std::uint64_t id) const;
    // Takes the installation out: files it wrote get back what it replaced (or go, when it made
    // them), files a later installation covers stay, files changed outside are put back only with
    // overwriteChanged. The installation leaves the record; copies nobody needs any more go.
    // False with a reason when a file cannot be put back; the record then still holds it (the
    // files already put back stay so, and taking it out again finishes the job).
    bool remove(const RemovalPlan& plan, bool overwriteChanged, Message* error = nullptr);

    const std::string& folder() const { return m_folder; }
    // The path of a place below the game folder.
    std::string pathOf(const std::string& place) const;

  private:
    std::string objectPath(const std::string& digest) const;
    bool keepCopy(const std::string& path, const std::string& digest, Message* error);
    // Gives the file at place the bytes with digest previous, or removes it when previous is
    // empty; the file is replaced whole or not at all.
    bool putBack(const std::string& place, const std::string& previous, Message* error);
    bool save(Message* error);
    void dropUnusedCopies();
    Install* findMutable(std::uint64_t id);

    std::string m_folder;
    std::string m_gameDir;
    std::vector<Install> m_installs;
    std::uint64_t m_nextId = 1;
};

// Keeps an installation in the record of the program folder's "installs": what it will replace,
// before it does, and what it did. Runs on the installation's thread, and asks nothing.
class RecordingJournal : public InstallJournal {
  public:
    RecordingJournal(std::string recordFolder, std::string gameDir, std::string skin,
                     std::int64_t time);
    bool beforePublish(const std::vector<std::pair<std::string, std::string>>& files,
                       Message& reason) override;
    void afterPublish(const std::vector<std::string>& published) override;
    // Why the record could not note what was published, if it could not (the files are
    // installed all the same); empty otherwise.
    const Message& failure() const { return m_failure; }

  private:
    InstallRecord m_record;
    std::string m_skin;
    std::int64_t m_time;
    std::optional<std::uint64_t> m_id;
    Message m_failure;
};

// Where the record of installed skins for the game folder of paths lives: a folder of its own
// per game folder below the program folder's "installs".
std::string installRecordFolder(const GamePaths& paths);

// The record of installed skins of the game folder of paths, read; nothing when it cannot be
// read, which is then said.
std::optional<InstallRecord> loadInstallRecord(const GamePaths& paths, Dialogs& dialogs);

// At start-up, while this Zephlin alone works on the game folder: takes back an installation
// that a crash cut short, and finishes a removal cut short. A record that cannot be read or
// repaired is reported.
void recoverInstalls(const GamePaths& paths, Dialogs& dialogs);

// Places are kept with "/" between folders, whatever the system writes.
std::string recordedPlace(const std::string& nativeRelative);

}  // namespace zephlin
