#include "binds/bind_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/qt_text.h"
#include "base/session.h"
#include "binds/bind_items.h"
#include "binds/binds_texts.h"
#include "binds/item_picture_widget.h"
#include "binds/item_texts.h"

namespace zephlin {
namespace {

QComboBox* dropDown(QWidget* parent, const char* name, const QString& hint,
                    const std::vector<std::string>& rows) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    box->setAccessibleName(hint);
    for (const std::string& row : rows) box->addItem(qs(row));
    box->setMaxVisibleItems(24);
    return box;
}

QGroupBox* group(QWidget* parent, const char* name, const char* title) {
    auto* box = new QGroupBox(QLatin1String(title), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

}  // namespace

BindDialog::BindDialog(Binder& writer, QWidget* parent) : QDialog(parent), m_writer(writer) {
    setObjectName(QStringLiteral("BindForm"));
    setWindowTitle(QStringLiteral("Bind options:"));
    setModal(true);

    auto* weapon = group(this, "GroupBox1", "Weapon");
    m_primary = dropDown(weapon, "Primary", QStringLiteral("Primary weapon"), primaryCaptions());
    m_secondary =
        dropDown(weapon, "Secondary", QStringLiteral("Secondary weapon"), secondaryCaptions());
    m_ammo = dropDown(weapon, "Ammo", QStringLiteral("Ammo"), ammoCaptions());
    auto* weaponLayout = new QVBoxLayout(weapon);
    for (QWidget* w : {m_primary, m_secondary, m_ammo}) weaponLayout->addWidget(w);

    m_equipmentBox = group(this, "GroupBox2", "Equipment");
    auto* equipmentBox = m_equipmentBox;
    m_equipment = new QListWidget(equipmentBox);
    m_equipment->setObjectName(QStringLiteral("Equipment"));
    m_equipment->setAccessibleName(QStringLiteral("Equipment"));
    for (const std::string& caption : equipmentCaptions()) {
        auto* item = new QListWidgetItem(qs(caption), m_equipment);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_equipment->setFixedHeight(m_equipment->sizeHintForRow(0) * 7 + 2 * m_equipment->frameWidth());
    (new QVBoxLayout(equipmentBox))->addWidget(m_equipment);

    auto* radioBox = group(this, "GroupBox3", "Radio");
    std::vector<std::string> radioTexts;
    for (const RadioRow& row : radioRows()) radioTexts.push_back(row.text);
    m_radio = dropDown(radioBox, "Radio", QStringLiteral("Radio message"), radioTexts);
    (new QVBoxLayout(radioBox))->addWidget(m_radio);

    auto* priceBox = group(this, "GroupBox4", "Price");
    m_price = new QLabel(QStringLiteral("0"), priceBox);
    m_price->setObjectName(QStringLiteral("price"));
    m_price->setAlignment(Qt::AlignCenter);
    QFont bold = m_price->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    m_price->setFont(bold);
    QPalette green = m_price->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    m_price->setPalette(green);
    (new QVBoxLayout(priceBox))->addWidget(m_price);

    m_picture = new ItemPictureWidget(this);
    m_picture->setObjectName(QStringLiteral("Animator"));

    auto* keyLabel = new QLabel(QStringLiteral("Bind to key:"), this);
    keyLabel->setObjectName(QStringLiteral("Label1"));
    m_bindKey = new QListWidget(this);
    m_bindKey->setObjectName(QStringLiteral("BindKey"));
    keyLabel->setBuddy(m_bindKey);
    for (const std::string& name : bindKeyNames()) m_bindKey->addItem(qs(name));
    m_bindKey->setSelectionMode(QAbstractItemView::SingleSelection);
    m_bindKey->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bindKey->setFixedWidth(130);

    m_applyButton = new QPushButton(QStringLiteral("Apply"), this);
    m_applyButton->setObjectName(QStringLiteral("ApplyButton"));
    m_applyButton->setToolTip(QStringLiteral("Bind!"));
    m_applyButton->setDefault(true);
    m_clearButton = new QPushButton(QStringLiteral("Clear"), this);
    m_clearButton->setObjectName(QStringLiteral("ClearButton"));
    m_clearButton->setToolTip(QStringLiteral("Clear"));
    m_clearButton->setAutoDefault(false);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("BitBtn1"));
    m_cancelButton->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(weapon);
    left->addWidget(equipmentBox);
    left->addWidget(radioBox);
    auto* middle = new QVBoxLayout;
    middle->addWidget(priceBox);
    middle->addWidget(m_picture);
    middle->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_applyButton);
    buttons->addWidget(m_clearButton);
    buttons->addWidget(m_cancelButton);
    middle->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(keyLabel);
    right->addWidget(m_bindKey, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(middle);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated and itemClicked come from the user only; programmatic changes stay silent.
    connect(m_primary, &QComboBox::activated, this, &BindDialog::choosePrimary);
    connect(m_secondary, &QComboBox::activated, this, &BindDialog::chooseSecondary);
    connect(m_ammo, &QComboBox::activated, this, &BindDialog::chooseAmmo);
    connect(m_radio, &QComboBox::activated, this, [this](int row) { m_options.chooseRadio(row); });
    connect(m_equipment, &QListWidget::itemClicked, this, &BindDialog::tickEquipment);
    connect(m_equipment, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_showing)
            tickEquipment(item);  // a tick toggled with the keyboard
    });
    // The key is what the list shows selected: a Ctrl+click that clears the selection leaves the
    // current item behind, and that item must not be bound.
    connect(m_bindKey, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_showing)
            return;
        const QList<QListWidgetItem*> selected = m_bindKey->selectedItems();
        m_options.selectKey(selected.isEmpty() ? std::string() : ss(selected.first()->text()));
    });
    connect(m_applyButton, &QPushButton::clicked, this, &BindDialog::apply);
    connect(m_clearButton, &QPushButton::clicked, this, &BindDialog::clear);
    connect(m_cancelButton, &QPushButton::clicked, this, &BindDialog::cancel);

    showChoices();
    showTexts();
}

void BindDialog::showTexts() {
    const Texts& t = m_writer.session().texts();
    setWindowTitle(qs(t(texts::kBindTitle)));
    m_primary->setItemText(0, qs(t(texts::kPrimaryHead)));
    m_secondary->setItemText(0, qs(t(texts::kSecondaryHead)));
    m_picture->setNoPictureText(qs(t(texts::kNoPicture)));
    // Lists are named for screen readers by their translated hints and frame.
    for (QComboBox* box : {m_primary, m_secondary, m_ammo, m_radio})
        box->setAccessibleName(box->toolTip());
    m_equipment->setAccessibleName(m_equipmentBox->title());
    for (int row = 0; row < m_ammo->count() && size_t(row) < std::size(texts::kAmmoRows); ++row)
        m_ammo->setItemText(row, qs(t(texts::kAmmoRows[row])));
    // Rows are found by their English wording, which stays the look-up key of their item.
    const auto& equipment = equipmentCaptions();
    for (int row = 0; row < m_equipment->count() && size_t(row) < equipment.size(); ++row) {
        if (const Text* name = texts::textWorded(texts::kEquipmentNames, equipment[size_t(row)]))
            m_equipment->item(row)->setText(qs(t(*name)));
    }
    const auto& radio = radioRows();
    for (int row = 0; row < m_radio->count() && size_t(row) < radio.size(); ++row) {
        if (const Text* message = texts::textWorded(texts::kRadioMessages, radio[size_t(row)].text))
            m_radio->setItemText(row, qs(t(*message)));
    }
    m_picture->setTexts(&t);
}

void BindDialog::showChoices() {
    m_showing = true;
    m_primary->setCurrentIndex(m_options.primary());
    m_secondary->setCurrentIndex(m_options.secondary());
    m_ammo->setCurrentIndex(m_options.ammo());
    m_radio->setCurrentIndex(m_options.radio());
    for (int row = 0; row < BindOptions::kEquipmentRows; ++row) {
        m_equipment->item(row)->setCheckState(m_options.ticked(row) ? Qt::Checked : Qt::Unchecked);
    }
    const auto& names = bindKeyNames();
    const auto it = std::find(names.begin(), names.end(), m_options.key());
    if (it == names.end()) {
        m_bindKey->setCurrentRow(-1);
        m_bindKey->clearSelection();
    } else {
        m_bindKey->setCurrentRow(static_cast<int>(it - names.begin()));
        m_bindKey->scrollToItem(m_bindKey->currentItem(), QAbstractItemView::PositionAtCenter);
    }
    m_price->setText(QString::number(m_options.price()));
    m_picture->setFrame(m_options.frame());
    m_showing = false;
}

void BindDialog::prepare(const std::string& key) {
    m_options.clear();
    m_options.setProfile(m_writer.profile());
    m_options.selectKey(key);
    showChoices();
    m_primary->setFocus();
}

void BindDialog::choosePrimary(int row) {
    m_options.choosePrimary(row);
    showChoices();
}

void BindDialog::chooseSecondary(int row) {
    m_options.chooseSecondary(row);
    showChoices();
}

void BindDialog::chooseAmmo(int row) {
    m_options.chooseAmmo(row);
    showChoices();
}

void BindDialog::tickEquipment(QListWidgetItem* item) {
    if (item == nullptr)
        return;
    m_options.tickEquipment(m_equipment->row(item), item->checkState() == Qt::Checked);
    showChoices();
}

void BindDialog::clear() {
    m_options.clear();
    showChoices();
}

void BindDialog::apply() {
    if (!m_writer.applyBinding(m_options))
        return;  // the choices stay for another try
    accept();
    emit applied();
}

void BindDialog::cancel() {
    reject();
}

void BindDialog::showEvent(QShowEvent* event) {
    if (m_showStep && !event->spontaneous()) {
        m_showStep();
        showTexts();
    }
    QDialog::showEvent(event);
}

void BindDialog::keyPressEvent(QKeyEvent* event) {
    // Esc presses Clear here; the window's close button still closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_clearButton->click();
        event->accept();
        return;
    }
    // Enter presses Apply only from the other controls: on Clear or Cancel it presses that
    // button, so that neither ever writes a binding.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (focusWidget() == m_clearButton || focusWidget() == m_cancelButton)) {
        static_cast<QPushButton*>(focusWidget())->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zephlin
