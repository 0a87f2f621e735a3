#pragma once

#include <QDialog>
#include <functional>

#include "binds/bind_options.h"
#include "binds/binder.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zephlin {

class ItemPictureWidget;
class Session;

// The bind dialog: composes the action script of one key from the buy menus and a radio message,
// shows the price, and writes the binding on Apply. Created once and shown modally each time;
// prepare() readies it for a key without opening it.
class BindDialog : public QDialog {
    Q_OBJECT
  public:
    // Apply writes through the binder page's writer.
    explicit BindDialog(Binder& writer, QWidget* parent = nullptr);

    // Resets every choice and selects the key name in the key list (none when it lacks it).
    void prepare(const std::string& key);

    void clear();
    void apply();
    void cancel();  // Cancel

    // Runs each time the dialog is shown (its texts follow the current language).
    void setShowStep(std::function<void()> step) { m_showStep = std::move(step); }

    BindOptions& options() { return m_options; }
    QComboBox* primary() const { return m_primary; }
    QComboBox* secondary() const { return m_secondary; }
    QComboBox* ammo() const { return m_ammo; }
    QComboBox* radio() const { return m_radio; }
    QListWidget* equipment() const { return m_equipment; }
    QListWidget* bindKey() const { return m_bindKey; }
    QLabel* price() const { return m_price; }
    ItemPictureWidget* picture() const { return m_picture; }
    QPushButton* applyButton() const { return m_applyButton; }
    QPushButton* clearButton() const { return m_clearButton; }

  signals:
    // A binding was written; the key map should be read again.
    void applied();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void choosePrimary(int row);
    void chooseSecondary(int row);
    void chooseAmmo(int row);
    void tickEquipment(QListWidgetItem* item);
    void showChoices();
    // The texts no control of a language file carries: the title and the rows of our own words.
    void showTexts();

    Binder& m_writer;
    BindOptions m_options;
    std::function<void()> m_showStep;
    bool m_showing = false;  // the program is setting the controls; list handlers stay quiet

    QComboBox* m_primary = nullptr;
    QComboBox* m_secondary = nullptr;
    QComboBox* m_ammo = nullptr;
    QListWidget* m_equipment = nullptr;
    QGroupBox* m_equipmentBox = nullptr;
    QComboBox* m_radio = nullptr;
    QLabel* m_price = nullptr;
    ItemPictureWidget* m_picture = nullptr;
    QListWidget* m_bindKey = nullptr;
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

}  // namespace zephlin
