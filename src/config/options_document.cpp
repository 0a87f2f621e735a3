#include "config/options_document.h"

#include <map>
#include <set>

#include "config/user_config_route.h"
#include "util/file_io.h"

namespace zephlin {

bool OptionsDocument::load() {
    const bool ok = loadGameOptions(m_model, m_session.buffer, m_session.dialogs, m_session.profile,
                                    m_session.paths);
    rememberDisk();
    return ok;
}

void OptionsDocument::rememberDisk() {
    m_keptOverDisk.clear();
    m_readFiles = startFilesOnDisk(m_session.profile, m_session.paths);
    m_signatures.clear();
    for (const std::string& name : startFileNames(m_session.profile, m_session.paths)) {
        const std::string path = m_session.paths.inGameDir(name);
        m_signatures.emplace_back(path, signatureOf(path));
    }
}

std::string OptionsDocument::fileChangedOnDisk() const {
    for (const auto& [path, signature] : m_signatures) {
        if (!signatureOf(path, &signature).sameContent(signature))
            return fromPath(toPath(path).filename());
    }
    return {};
}

std::string OptionsDocument::diskState() const {
    std::string state;
    for (const auto& [path, signature] : m_signatures) {
        const FileSignature now = signatureOf(path, &signature);
        state += std::to_string(now.size) + ':' + std::to_string(now.hash) + ';';
    }
    return state;
}

bool OptionsDocument::changedOnDisk() const {
    return !fileChangedOnDisk().empty();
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
    // Someone else wrote the files since they were read: what they changed stays, and an option
    // that both changed is asked about.
    m_mergedFromDisk = changedOnDisk();
    if (m_mergedFromDisk) {
        std::set<int> mine;
        for (int option = 1; option <= kOptionCount; ++option) {
            if (m_model.userChanged(option) && !m_model.isKept(option))
                mine.insert(option);
        }
        std::map<int, std::string> both =
            optionsChangedBetween(m_readFiles, startFilesOnDisk(m_session.profile, m_session.paths),
                                  mine, m_session.profile);
        // A file that is gone holds nothing to keep: the save offers to make it anew.
        std::erase_if(both, [this](const auto& entry) {
            return entry.second.empty() || !fileExists(m_session.paths.inGameDir(entry.second));
        });
        if (!both.empty() && diskState() != m_keptOverDisk &&
            !ConfigBuffer::keepMineAfterChangeOnDisk(m_session.dialogs, both.begin()->second)) {
            std::set<int> theirs;
            for (const auto& entry : both) theirs.insert(entry.first);
            prepared->leaveAlone(std::move(theirs));
        }
    }
    if (!prepared->prepare())
        return nullptr;
    return prepared;
}

bool OptionsDocument::writeSave(OptionsSave& save) {
    if (!save.write())
        return false;
    m_model.markSaved();
    if (m_mergedFromDisk) {
        // The pages show what the files hold now: their changes and the user's together.
        m_mergedFromDisk = false;
        reload();  // a value it cannot show has been told; the save itself went through
        return true;
    }
    // The values saved now come from the lines just written.
    m_model.setOrigins(gameOrigins(m_session.buffer, m_session.profile, m_session.paths));
    rememberDisk();
    return true;
}

void OptionsDocument::followGameProfile() {
    // What the pages show comes from other files now; what the user changed and did not save
    // yet stays.
    if (!m_model.changed())
        reload();
    else
        rememberDisk();  // the other game's files are where later changes are measured from
    if (m_listener)
        m_listener();  // controls only one game has
}

}  // namespace zephlin
