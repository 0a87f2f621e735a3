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
    const std::unique_ptr<OptionsSave> prepared = prepareSave();
    return prepared && writeSave(*prepared);
}

std::unique_ptr<OptionsSave> OptionsDocument::prepareSave() {
    // Saving counts as leaving the box being typed into: its number comes back into range first.
    m_model.commitTypedBoxes();
    auto prepared = std::make_unique<OptionsSave>(m_model, m_session.buffer, m_session.dialogs,
                                                  m_session.profile, m_session.paths);
    if (!prepared->prepare())
        return nullptr;
    return prepared;
}

bool OptionsDocument::writeSave(OptionsSave& save) {
    if (!save.write())
        return false;
    m_model.markSaved();
    // The values saved now come from the lines just written.
    m_model.setOrigins(gameOrigins(m_session.buffer, m_session.profile, m_session.paths));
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
