#pragma once

#include <string>
#include <vector>

#include "base/dialogs.h"
#include "base/document.h"
#include "base/game_paths.h"
#include "util/file_signature.h"
#include "util/letter_case.h"

namespace zephlin {

// The map cycle file as entries: a line ends at CR, LF or CR LF, a NUL byte ends the text, a last
// line without a break counts, a break at the very end adds no entry. Bytes are kept as they are.
std::vector<std::string> parseMapCycle(const std::string& bytes);
// Every entry followed by CR LF; no entries give no bytes.
std::string formatMapCycle(const std::vector<std::string>& entries);

// Names of the installed maps: every entry of the folder whose name ends in ".bsp" in any letter
// case (sub-folders too), without that extension, ordered by the bytes of the name so that the
// list does not depend on how the file system happens to store its entries. Names holding a line
// break are left out, since they could not be written back as one line. A missing folder gives
// no names.
std::vector<std::string> listMapFiles(const std::string& mapsDir);

// The map rotation list: its entries, which of them are selected, and the sorted mode. It works on
// the game directory current at the moment each operation runs.
class MapList : public Document {
  public:
    MapList(const GamePaths& paths, Dialogs& dialogs) : m_paths(paths), m_dialogs(dialogs) {}

    std::string mapCyclePath() const;

    // Replaces the entries by the lines of the map cycle file. When the file cannot be read the
    // user is told and the entries stay as they were, but no longer count as filled: a save never
    // writes over a file that did not load.
    void load();
    // Replaces the entries by the names of the installed maps.
    void listAllMaps();
    void moveUp();
    void moveDown();
    // Deletes the selected entries; nothing is written.
    void removeSelected();
    // Switching on sorts at once and keeps later additions in place; switching off keeps the
    // order as it is.
    void setSorted(bool on);

    // Writes the entries to the map cycle file. A list that was not filled in this run for the
    // current game directory leaves the file alone, so that an untouched rotation is never wiped.
    // A write failure is reported and gives false, and so does something that is not a regular
    // file in the file's place. When someone else wrote the file since it was read, a list the
    // user did not edit takes the file's entries and writes nothing; an edited one asks
    // whether to reload (the file's entries) or keep the user's.
    bool save() override;
    // Whether someone else wrote the map cycle file since the last load or save; a file whose
    // stamp is unchanged is not read.
    bool changedOnDisk() const;
    // What the file holds now, as a text that differs when it changes.
    std::string diskState() const;
    // The user chose to keep their list over what the file holds now: a save writes it without
    // asking again, unless the file changes once more.
    void keepMineOverDisk() { m_keptOverDisk = diskState(); }
    bool filled() const { return !m_filledFor.empty() && m_filledFor == mapCyclePath(); }
    // Whether the user edited the list since it was last loaded or saved, and a save would
    // write it.
    bool hasUnsavedChanges() const override { return m_edited && filled(); }

    const std::vector<std::string>& entries() const { return m_entries; }
    const std::vector<bool>& selection() const { return m_selected; }
    // Sets which entries are selected; missing flags count as unselected.
    void setSelection(std::vector<bool> selected);

  private:
    void replaceEntries(std::vector<std::string> entries);

    const GamePaths& m_paths;
    Dialogs& m_dialogs;
    std::vector<std::string> m_entries;
    std::vector<bool> m_selected;
    bool m_sorted = false;
    bool m_edited = false;
    // The map cycle file this list was loaded or listed for; empty until then.
    std::string m_filledFor;
    // What the file held at the last load or save; not there when it was missing.
    FileSignature m_disk;
    std::string m_diskPath;
    std::string m_keptOverDisk;
};

}  // namespace zephlin
