#include "config/options_document.h"

#include "config/user_config_route.h"

namespace zephlin {

bool OptionsDocument::load() {
    return loadGameOptions(m_model, m_session.buffer, m_session.dialogs, m_session.profile,
                           m_session.paths);
}

bool OptionsDocument::reload() {
    m_model.reset();
    return load();
}

bool OptionsDocument::save() {
    // Saving counts as leaving the box being typed into: its number comes back into range first.
    m_model.commitTypedBoxes();
    if (!saveGameOptions(m_model, m_session.buffer, m_session.dialogs, m_session.profile,
                         m_session.paths))
        return false;
    m_model.markSaved();
    return true;
}

void OptionsDocument::followGameProfile() {
    // What the pages show comes from other files now; what the user changed and did not save
    // yet stays.
    if (!m_model.changed())
        reload();
    if (m_listener)
        m_listener();  // controls only one game has
}

}  // namespace zephlin
