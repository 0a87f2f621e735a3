#pragma once

#include <string>
#include <vector>

#include "base/document.h"
#include "binds/binder.h"
#include "config/options_document.h"
#include "maps/map_list.h"
#include "skins/skin_backup.h"

namespace zephlin {

class Session;

// The console files of the game folder that the user edits, each a document of its subsystem,
// composed the way the game needs them: saved in order, asked together whether anything is
// unsaved. The window owns this; its pages are views of the documents.
class GameDocuments {
  public:
    explicit GameDocuments(Session& session);
    ~GameDocuments();
    GameDocuments(const GameDocuments&) = delete;
    GameDocuments& operator=(const GameDocuments&) = delete;

    OptionsDocument& options() { return m_options; }
    MapList& mapCycle() { return m_mapCycle; }
    Binder& bindings() { return m_bindings; }
    // The backup of the game's default models: what the first-run offer runs and the Default
    // page shows. Its copies are written as each operation runs.
    SkinBackup& skinBackup() { return m_skinBackup; }

    // Whether any document holds a change the user has not saved.
    bool hasUnsavedChanges() const;
    // Saves every document in the game's order; stops at the first failed write, which has been
    // reported, and gives false.
    bool saveAll();
    // The name of the first file that someone else wrote since the documents read it; "" when
    // none did.
    std::string fileChangedOnDisk() const;
    // What the documents' files hold now, as one text that differs when any of them changes.
    std::string diskState() const;
    // Every document read again from its files; what the user changed and did not save is gone.
    void reloadFromDisk();
    // The user keeps their changes over the files as they are now: saves do not ask again.
    void keepMineOverDisk();

  private:
    Session& m_session;
    OptionsDocument m_options;
    MapList m_mapCycle;
    Binder m_bindings;
    SkinBackup m_skinBackup;
    std::vector<Document*> m_saveOrder;
};

}  // namespace zephlin
