#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <vector>

#include "base/page_widget.h"
#include "base/session.h"
#include "config/option_catalogue.h"
#include "config/options_document.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace zephlin {

// The Options page: the option tree on the left, the page of the selected option on the right.
// A view of the options document: every control shows its model and forwards the user's changes
// to it.
class OptionsPage : public PageWidget {
    Q_OBJECT
  public:
    OptionsPage(Session& session, OptionsDocument& document, QWidget* parent);

    OptionsDocument& document() { return m_document; }

    // Shows again the texts the page composes from translated words (the smoke word, the notes
    // under kept options); run after a language change.
    void showTranslatedTexts() { refresh(); }

    // Shows the page of the selected tree node.
    void showSelectedOptionPage();
    // Pages are built the first time they come to the front; this step then runs on each (the
    // window puts it into its language).
    void setPageBuiltStep(std::function<void(QWidget&)> step) { m_pageBuilt = std::move(step); }
    void ensurePageBuilt(int index);

    QTreeWidget* tree() const { return m_tree; }
    QStackedWidget* pages() const { return m_pages; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The tree as wide as its longest row in the current language.
    void fitTreeWidth();
    // The texts that no control of a language file carries: tree rows, list rows, names.
    void showTexts();
    void buildPage(const OptionNode& node, int nodeIndex, QWidget* page);
    QWidget* itemWidget(const PageItem& item);
    QWidget* choicesWidget(const std::string& groupId);
    QWidget* sliderRow(const std::string& name, const std::string& unit);
    QWidget* numberBox(const std::string& name);
    QWidget* textBox(const std::string& name);
    QWidget* colourPanel();
    QWidget* smokePanel();
    void refresh();
    void keepOneBranchOpen(QTreeWidgetItem* current);

    Session& m_session;
    OptionsDocument& m_document;
    OptionModel& m_model;
    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_keptNote = nullptr;
    std::vector<std::function<void()>> m_refreshers;
    std::vector<QComboBox*> m_rateLists;
    // An input control and where its screen-reader name comes from.
    struct InputName {
        QPointer<QWidget> control;
        int node = 0;               // the tree row, when the page holds one option
        QPointer<QLabel> heading;   // else the option's heading
        QPointer<QGroupBox> frame;  // the frame the control stands in, if any
    };
    std::vector<InputName> m_inputNames;
    std::vector<std::pair<QPushButton*, Rgb>> m_swatchButtons;
    bool m_refreshing = false;
    std::vector<bool> m_built;
    std::function<void(QWidget&)> m_pageBuilt;
};

}  // namespace zephlin
