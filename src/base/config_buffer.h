#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_paths.h"
#include "util/texts.h"

namespace zephlin {

class Dialogs;

// The one in-memory copy of a console file. Lines are kept as raw bytes in slots 1..extent; an
// empty slot is a line of length zero. The buffer reads the config path from GamePaths at the
// moment of each load or save, so a feature points it at a file by changing the config file name.
class ConfigBuffer {
  public:
    // Told when a load fails, with a message naming the file and why; the path is the file's.
    using LoadFailureHandler = std::function<void(const Message& message)>;
    // Told when a save fails: shows the message.
    using SaveFailureHandler = std::function<void(const Message& message)>;
    // Asked when a line changed here was also changed on disk to something else since the load:
    // true keeps the line written here, false takes the disk's. The argument is the file's path.
    using ConflictHandler = std::function<bool(const std::string& path)>;

    explicit ConfigBuffer(const GamePaths& paths);

    ConfigBuffer(const ConfigBuffer&) = delete;  // its lines point into its own storage
    ConfigBuffer& operator=(const ConfigBuffer&) = delete;

    void setLoadFailureHandler(LoadFailureHandler handler) { m_onLoadFailure = std::move(handler); }
    void setSaveFailureHandler(SaveFailureHandler handler) { m_onSaveFailure = std::move(handler); }
    // Without one, a conflict keeps the lines written here.
    void setConflictHandler(ConflictHandler handler) { m_onConflict = std::move(handler); }
    // Told after every successful save, so that what watches the files knows this write was
    // Zephlin's own.
    void setSavedListener(std::function<void()> listener) { m_onSaved = std::move(listener); }
    // Asks the user: "<file> changed on disk since you opened it: Reload / Keep mine".
    static ConflictHandler askingUser(Dialogs& dialogs);
    // The same question for any document; true for Keep mine.
    static bool keepMineAfterChangeOnDisk(Dialogs& dialogs, const std::string& fileName);

    // Loads the config path. Returns whether this load read the file (callers may ignore it).
    bool load();
    // Takes console-file bytes that come from no single file (lines of several files read
    // together): the buffer can then be read, and save refuses to write it anywhere.
    void loadText(std::string bytes);
    // Whether the last load had to empty a line (a bind of an empty key), so that the file on disk
    // differs from what the buffer holds.
    bool droppedOnLoad() const { return m_droppedOnLoad; }
    // Empties every slot in use whose line contains text (an empty text matches nothing).
    void dropLines(const std::string& text);
    // Empties every slot in use whose line the predicate accepts; returns how many it emptied.
    int dropLinesIf(const std::function<bool(const std::string&)>& matches);
    // Sets the command line `name "value"`, replacing every line of the command or appending one.
    void change(const std::string& name, const std::string& value);
    // The value of the first line of the command, read as the game reads it (a quoted string or a
    // bare word), or "" when there is none.
    std::string readValue(const std::string& name) const;
    // Every line of the command, in file order.
    std::vector<std::string> linesOf(const std::string& name) const;
    // Writes the slots in use to the config path (replacing the file whole) and loads it again.
    // Returns false when the file could not be written; the old file is then untouched. A file
    // that the last load did not read is never written: what the buffer holds is not its content,
    // nor anything that is not a regular file. When someone else wrote the file since the load,
    // the file is read again and the changes made here since the load (change, dropLines) are
    // made again on its lines, so that nothing they wrote is lost; a line both changed is asked
    // about (setConflictHandler).
    bool save();
    // Whether the file last loaded or saved holds other bytes now (someone else wrote it); false
    // when nothing was loaded. A file whose stamp is unchanged is not read.
    bool changedOnDisk() const;
    // Tells the save failure handler that the config path was not written because it did not load.
    void reportNotLoaded();
    // Brings the buffer to the state that save would leave it in, without writing: the lines a
    // fresh load of the written bytes would give. Lets a feature make two rounds of changes that
    // each start from a saved state and still write the file only once.
    void settle();

    // Lines from slot 1 to the extent.
    const std::vector<std::string>& lines() const;
    int extent() const { return static_cast<int>(m_slots.size()); }
    // The bytes save would write, with the line ends of the file last loaded: LF where its first
    // line break is a bare LF, CR LF otherwise (a file without line breaks, a new one).
    std::string serialized() const;

    // Whether a line belongs to the command name: it begins with name and ends there or goes on
    // with a blank.
    static bool isLineOf(const std::string& line, const std::string& name);
    // The message shown when the config path cannot be loaded: the file and why.
    static Message loadFailedMessage(const std::string& path, const Message& reason);

  private:
    // What identifies the file on disk as it was when the slots last matched it.
    struct FileStamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0, changed = 0;  // nanoseconds
        bool operator==(const FileStamp&) const = default;
    };
    static bool stampOf(const std::string& path, FileStamp& stamp);
    // Gives the file just written a stamp that any later write changes; false when it cannot.
    bool stampWritten(const std::string& path);
    void dropEmptyKeyBinds();
    // Empties the lines matches accepts; records them in the journal when journal is set.
    int dropViews(const std::function<bool(std::string_view)>& matches, bool journal = false);
    void loadBytes(std::string bytes);
    void changed();
    // Reads the file again and makes the journal's changes on its lines; false when it could not
    // be read (reported).
    bool mergeWithDisk(const std::string& path);
    // Remembers what the file holds now: the bytes just loaded or written.
    void rememberDisk(const std::string& path, const std::string& bytes);
    // Calls visit(slot) for every slot holding a line of the command name, in slot order.
    template <typename Visit>
    void forEachLineOf(const std::string& name, Visit visit) const;
    void buildIndex() const;
    void addToIndex(std::uint32_t slot) const;

    const GamePaths& m_paths;
    // Each slot is a view of its line: into the bytes last loaded, or into a line of its own for
    // lines set by change (and the rare line whose CRs had to go). A load costs no allocation
    // per line; both stores live until the next load.
    std::vector<std::string_view> m_slots;
    std::unique_ptr<const std::string> m_loaded;
    std::deque<std::string> m_ownLines;
    mutable std::vector<std::string> m_lines;  // lines() as strings, made when asked for
    mutable bool m_linesValid = false;
    // Set when a save and a load of the slots would not give them back as they are (compacted),
    // because a line holds a line break, starts with Ctrl-Z or is an empty-key binding.
    bool m_reloadMayDiffer = false;
    // Set when a line was emptied since the last load or settle: slots then move in a settle.
    bool m_holes = false;
    std::string m_loadedPath;  // the path the slots were read from; "" after a failed load
    // Whether the slots hold what a load of m_loadedPath gives, untouched since; a load then reads
    // the file again only when its stamp shows that something else has written it.
    bool m_matchesFile = false;
    FileStamp m_fileStamp;
    bool m_stampValid = false;  // m_fileStamp shows the file as the slots last matched it
    bool m_droppedOnLoad = false;
    // The file ends its lines with LF alone; the game reads a CR left in a quoted value as part
    // of it, so a file is written back with the line ends it had.
    bool m_bareLineFeeds = false;
    // Index from a line's first word (up to the first blank) to its slots, as hash chains in slot
    // order. Every line of a command starts with the command's first word, so a look-up walks one
    // chain instead of every slot. Built on first use after a load; emptied lines stay in their
    // chain and are skipped.
    mutable bool m_indexed = false;
    mutable std::vector<std::uint32_t> m_chainHead, m_chainTail, m_nextInChain;
    // What the file held at the last load or save, to tell whether someone else wrote it since.
    std::uint64_t m_diskSize = 0, m_diskHash = 0;
    // The changes made since the last load or save, in order, to make again on a file that
    // someone else changed meanwhile. A change keeps the lines its command had at the load.
    struct Edit {
        std::string name, value;           // change(name, value)
        std::vector<std::string> was;      // the command's lines at the load
        std::vector<std::string> dropped;  // or the lines a drop emptied, when name is empty
    };
    std::vector<Edit> m_journal;
    bool m_replaying = false;
    LoadFailureHandler m_onLoadFailure;
    ConflictHandler m_onConflict;
    std::function<void()> m_onSaved;
    SaveFailureHandler m_onSaveFailure;
};

// Splits console-file bytes into lines: LF ends a line, CR is dropped, a line starting with
// character 26 ends the text, a final line break adds no line.
std::vector<std::string> splitConsoleLines(const std::string& bytes);

}  // namespace zephlin
