#include "app/game_documents.h"

#include <algorithm>

#include "base/session.h"

namespace zephlin {

GameDocuments::GameDocuments(Session& session)
    : m_options(session)
    , m_mapCycle(session.paths, session.dialogs)
    , m_bindings(session)
    , m_skinBackup(session.store, session.paths) {
    // The config file's options first, the map cycle after them: a failed config save leaves the
    // rotation alone too. Bindings are written as they are applied.
    m_saveOrder = {&m_options, &m_bindings, &m_mapCycle};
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

}  // namespace zephlin
