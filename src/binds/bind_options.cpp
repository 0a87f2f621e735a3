#include "binds/bind_options.h"

#include <algorithm>

#include "binds/bind_items.h"

namespace zephlin {
namespace {

const BuyItem* shownItem(const std::vector<std::string>& captions, int row) {
    if (row < 0 || row >= static_cast<int>(captions.size()))
        return nullptr;
    return findItem(captions[static_cast<size_t>(row)]);
}

}  // namespace

void BindOptions::choosePrimary(int row) {
    m_primary = row;
    updatePurchase(Changed::Weapon);
}

void BindOptions::chooseSecondary(int row) {
    m_secondary = row;
    updatePurchase(Changed::Pistol);
}

void BindOptions::chooseAmmo(int row) {
    m_ammo = row;
    updatePurchase(Changed::Ammo);
}

void BindOptions::tickEquipment(int row, bool ticked) {
    if (row < 0 || row >= kEquipmentRows)
        return;
    m_ticks[static_cast<size_t>(row)] = ticked;
    // Rows 0 and 1 are the vest alone and the vest with helmet: one excludes the other.
    if (row == 0)
        m_ticks[1] = false;
    if (row == 1)
        m_ticks[0] = false;
    m_currentEquipment = row;
    updatePurchase(Changed::Equipment);
}

void BindOptions::updatePurchase(Changed what) {
    int total = 0;
    m_weapon.clear();
    m_pistol.clear();
    m_frame = 0;

    const BuyItem* weapon = shownItem(primaryCaptions(), m_primary);
    if (weapon != nullptr) {
        total += weapon->Price;
        m_weapon = weapon->commandFor(m_profile);
        if (what == Changed::Weapon)
            m_frame = weapon->Frame;
    }
    const BuyItem* pistol = shownItem(secondaryCaptions(), m_secondary);
    if (pistol != nullptr) {
        total += pistol->Price;
        m_pistol = pistol->commandFor(m_profile);
        if (what == Changed::Pistol)
            m_frame = pistol->Frame;
    }

    // The ammunition always follows the weapons shown right now, so a weapon chosen after the
    // ammunition gets its own rounds and price.
    m_ammoCommand.clear();
    const bool steam = m_profile != GameProfile::Classic;
    if (what == Changed::Ammo && m_ammo == kNoAmmo)
        m_ammo = -1;  // the list shows nothing
    switch (m_ammo) {
        case kFullPrimaryAmmo:
            if (weapon != nullptr) {
                total += weapon->AmmoPrice;
                m_ammoCommand = steam ? kPrimaryAmmoDirect : kPrimaryAmmoCommand;
            }
            break;
        case kFullSecondaryAmmo:
            if (pistol != nullptr) {
                total += pistol->AmmoPrice;
                m_ammoCommand = steam ? kSecondaryAmmoDirect : kSecondaryAmmoCommand;
            }
            break;
        case kFullBothAmmo:
            if (weapon != nullptr && pistol != nullptr) {
                total += weapon->AmmoPrice + pistol->AmmoPrice;
                m_ammoCommand = steam ? kBothAmmoDirect : kBothAmmoCommand;
            }
            break;
        default:
            break;
    }

    const auto& equipment = itemTable();
    if (what == Changed::Equipment) {
        m_frame = equipment[static_cast<size_t>(m_currentEquipment)].Frame;
    }
    for (int row = 0; row < kEquipmentRows; ++row) {
        if (m_ticks[static_cast<size_t>(row)])
            total += equipment[static_cast<size_t>(row)].Price;
    }
    m_price = total;
}

void BindOptions::clear() {
    m_primary = 0;
    m_secondary = 0;
    m_ammo = kNoAmmo;
    m_radio = -1;
    m_key.clear();
    m_ticks.fill(false);
    m_currentEquipment = 0;
    m_price = 0;
    m_frame = 0;
    m_weapon.clear();
    m_pistol.clear();
    m_ammoCommand.clear();
}

void BindOptions::selectKey(const std::string& name) {
    const auto& names = bindKeyNames();
    m_key = std::find(names.begin(), names.end(), name) != names.end() ? name : std::string();
}

std::string BindOptions::composeScript() {
    // A radio message only goes with a key; without one the choice is left out.
    m_radioCommand.clear();
    const auto& radio = radioRows();
    if (!m_key.empty() && m_radio >= 0 && m_radio < static_cast<int>(radio.size())) {
        m_radioCommand = radio[static_cast<size_t>(m_radio)].commandFor(m_profile);
    }
    m_equipment.clear();
    for (int row = 0; row < kEquipmentRows; ++row) {
        if (m_ticks[static_cast<size_t>(row)])
            m_equipment += itemTable()[static_cast<size_t>(row)].commandFor(m_profile);
    }
    return m_weapon + m_pistol + m_equipment + m_ammoCommand + m_radioCommand + "slot10;";
}

void BindOptions::clearPending() {
    m_weapon.clear();
    m_pistol.clear();
    m_equipment.clear();
    m_ammoCommand.clear();
    m_radioCommand.clear();
}

}  // namespace zephlin
