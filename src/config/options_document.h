#pragma once

#include <functional>
#include <memory>

#include "base/document.h"
#include "base/session.h"
#include "config/option_model.h"
#include "config/user_config_route.h"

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

  private:
    Session& m_session;
    OptionModel m_model;
    std::function<void()> m_listener;
};

}  // namespace zephlin
