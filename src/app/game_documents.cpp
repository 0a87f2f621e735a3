#include "app/game_documents.h"

#include <algorithm>

#include "base/session.h"

namespace zephlin {

GameDocuments::GameDocuments(Session& session)
    : m_session(session)
    , m_options(session)
    , m_mapCycle(session.paths, session.dialogs)
    , m_bindings(session)
    , m_skinBackup(session.store, session.paths) {
    // The config file's options first, the map cycle after them: a failed config save leaves the
    // rotation alone too. Bindings are written as they are applied.
    m_saveOrder = {&m_options, &m_bindings, &m_mapCycle};
    // Bindings write the files the options come from: those writes are Zephlin's own.
    session.buffer.setSavedListener([this] { m_options.noteWrittenHere(); });
}

GameDocuments::~GameDocuments() {
    m_session.buffer.setSavedListener({});
}

bool GameDocuments::hasUnsavedChanges() const {
    return std::any_of(m_saveOrder.begin(), m_saveOrder.end(),
                       [](const Document* doc) { return doc->hasUnsavedChanges(); });
}

bool GameDocuments::saveAll() {
    for (Document* doc : m_saveOrder) {
        if (!doc->save())
            return false;
    }
    return true;
}

std::string GameDocuments::fileChangedOnDisk() const {
    std::string changed = m_options.fileChangedOnDisk();
    if (changed.empty() && m_mapCycle.filled() && m_mapCycle.changedOnDisk())
        changed = "mapcycle.txt";
    return changed;
}

std::string GameDocuments::diskState() const {
    return m_options.diskState() + m_mapCycle.diskState();
}

void GameDocuments::keepMineOverDisk() {
    m_options.keepMineOverDisk();
    m_mapCycle.keepMineOverDisk();
}

void GameDocuments::reloadFromDisk() {
    m_options.reload();
    if (m_mapCycle.filled())
        m_mapCycle.load();
}

}  // namespace zephlin
