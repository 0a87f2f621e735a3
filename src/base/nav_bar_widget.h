#pragma once

#include <QIcon>
#include <QWidget>
#include <vector>

class QToolButton;
class QPushButton;
class QVBoxLayout;

namespace zephlin {

// A navigation bar of stacked panels: each panel is a header and a column of large picture
// buttons; only the open panel shows its buttons. Headers report clicks also when their panel is
// already open.
class NavBarWidget : public QWidget {
    Q_OBJECT
  public:
    explicit NavBarWidget(QWidget* parent = nullptr);

    static constexpr QSize kButtonIconSize{40, 40};

    // Adds a panel; returns its index. The header's objectName is <bar>Panels<index>.
    int addPanel(const QString& header);
    // Adds a button to a panel; its objectName is <bar>Panels<panel>Buttons<index>.
    QToolButton* addButton(int panel, const QString& caption, const QIcon& icon);

    int openPanel() const { return m_open; }
    void setOpenPanel(int panel);
    QPushButton* header(int panel) const { return m_panels.at(size_t(panel)).header; }
    QToolButton* button(int panel, int index) const {
        return m_panels.at(size_t(panel)).buttons.at(size_t(index));
    }

  signals:
    void headerClicked(int panel);

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct Panel {
        QPushButton* header = nullptr;
        QWidget* body = nullptr;
        QVBoxLayout* bodyLayout = nullptr;
        std::vector<QToolButton*> buttons;
    };
    void fitCaptions();
    QVBoxLayout* m_layout;
    std::vector<Panel> m_panels;
    int m_open = 0;
    bool m_fitPending = false;
};

}  // namespace zephlin
