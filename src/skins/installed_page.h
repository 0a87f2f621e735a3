#pragma once

#include <cstdint>
#include <vector>

#include "base/page_widget.h"
#include "skins/installed_skins.h"

class QPushButton;
class QTreeWidget;

namespace zephlin {

class Session;

// The Installed skins page: a row for every model of the game with a picture of the skin it has
// now (drawn from the model file's own textures) and where that skin came from; it takes out the
// chosen row's skin, or the last installation, putting back what it replaced. The rows are read
// afresh every time the page becomes visible.
class InstalledPage : public PageWidget {
    Q_OBJECT
  public:
    InstalledPage(Session& session, QWidget* parent);

    QTreeWidget* list() const { return m_list; }
    void refreshRows();          // reads the record and the game folder
    void uninstallChosenSkin();  // Uninstall
    void undoLastInstall();      // Undo last install

  private:
    // The model of the chosen row, or null.
    const InstalledModel* chosenModel() const;
    void enableButtons();
    void showColumnTitles();

    Session& m_session;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_uninstall = nullptr;
    QPushButton* m_undo = nullptr;
    bool m_anyInstall = false;
    std::vector<InstalledModel> m_models;  // the rows' models, in row order
};

}  // namespace zephlin
