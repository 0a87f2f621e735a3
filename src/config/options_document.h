#pragma once

#include <functional>
#include <memory>

#include "base/document.h"
#include "base/session.h"
#include "config/option_model.h"
#include "config/user_config_route.h"
#include "util/file_signature.h"

namespace zephlin {

// The game options of the config file being edited, with the profile's route (userconfig.cfg
// for the 1.6 game): what the options page shows and edits, loaded, saved and asked whether it
// holds unsaved changes by the window.
class OptionsDocument : public Document {
  public:
    explicit OptionsDocument(Session& session) : m_session(session) {}
    OptionsDocument(const OptionsDocument&) = delete;
    OptionsDocument& operator=(const OptionsDocument&) = delete;

    OptionModel& model() { return m_model; }
    const OptionModel& model() const { return m_model; }

    // Called when what the options mean for the view changed without an edit (another game
    // profile), so that views show the controls that game has.
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // Reads the options from the current config file (the user is told about unreadable values);
    // false when a value or a file could not be read.
    bool load();
    // Puts every option back in its starting state, then reads the current config file, so that
    // nothing set for one file lands in another.
    bool reload();
    // The option part of Save CFG; false when a write failed (the user has been told).
    bool save() override;
    // The same save, prepared without writing, so that the user can look at it first; nothing
    // when a file could not be read (the user has been told).
    std::unique_ptr<OptionsSave> prepareSave();
    // Writes a prepared save: exactly the bytes it shows. False when a write failed.
    bool writeSave(OptionsSave& save);
    // What the user changed since the last load or save.
    bool hasUnsavedChanges() const override { return m_model.changed(); }
    // After the game profile changed: reads the files of that game unless the user has unsaved
    // changes.
    void followGameProfile();
    // Whether someone else wrote one of the files the options come from since the last load or
    // save (the game at its exit, another window, an editor). Files whose stamps are unchanged
    // are not read.
    bool changedOnDisk() const;
    // The name of the first such file; "" when none changed.
    std::string fileChangedOnDisk() const;
    // What the files hold now, as a text that differs when one of them changes.
    std::string diskState() const;

    // The user chose to keep their changes over what the files hold now: a save keeps them
    // without asking again, unless the files change once more.
    void keepMineOverDisk() { m_keptOverDisk = diskState(); }
    // Zephlin itself wrote one of the files (a binding applied): what they hold now is no
    // change by someone else.
    void noteWrittenHere() { rememberDisk(); }

  private:
    // Remembers what the files hold now, as the point a later change on disk is measured from.
    void rememberDisk();

    Session& m_session;
    OptionModel m_model;
    std::function<void()> m_listener;
    // The files the options come from as they were at the last load or save.
    std::vector<StartFile> m_readFiles;
    std::vector<std::pair<std::string, FileSignature>> m_signatures;  // path, signature
    // Set by prepareSave when the files changed on disk: the written save is read back.
    bool m_mergedFromDisk = false;
    std::string m_keptOverDisk;  // diskState() when the user chose Keep mine
};

}  // namespace zephlin
