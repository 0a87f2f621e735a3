#pragma once

#include "base/page_widget.h"
#include "maps/map_list.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace zephlin {

class Session;

// The map rotation page: shows the map list and forwards the user's edits to it. The list reaches
// the disk only through saveMapList(), the last step of saving the config.
class MapRotationsPage : public PageWidget {
    Q_OBJECT
  public:
    // A view of the map list, which the window owns.
    MapRotationsPage(Session& session, MapList& list, QWidget* parent);

    // Loads the map cycle file of the current game directory, dropping unsaved edits. Run by the
    // Map rotations command once the page is showing.
    void loadMapList();
    // Writes the list when it was filled in this run; false after a reported write failure.
    bool saveMapList();

    const MapList& mapList() const { return m_list; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void listAllMaps();
    void moveUp();
    void moveDown();
    void removeSelected();
    void setSorted(bool checked);

    // Puts the list's entries and selection into the list box.
    void showList();
    void takeSelection();

    MapList& m_list;
    QPushButton* m_listAll = nullptr;
    QListWidget* m_maps = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QToolButton* m_remove = nullptr;
    QCheckBox* m_sort = nullptr;
};

}  // namespace zephlin
