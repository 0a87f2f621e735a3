#include "binds/bind_description.h"

#include <functional>

#include "binds/bind_items.h"
#include "binds/bind_options.h"
#include "binds/binds_texts.h"
#include "binds/item_texts.h"
#include "util/numbers.h"

namespace zephlin {

namespace {

// The parts of a composed script, in the order the dialog writes them.
enum Part { kWeapon, kPistol, kEquipment, kAmmo, kRadio, kEnd };

struct Candidate {
    Part part;
    int row;
    std::string text;
};

std::vector<Candidate> candidatesFor(GameProfile profile) {
    std::vector<Candidate> all;
    const auto& items = itemTable();
    for (int row = 0; row < int(items.size()); ++row) {
        const std::string& text = items[std::size_t(row)].commandFor(profile);
        if (text.empty())
            continue;  // the list heads buy nothing
        const Part part = row < 7 ? kEquipment : row < 23 ? kWeapon : kPistol;
        all.push_back({part, row, text});
    }
    const bool classic = profile == GameProfile::Classic;
    all.push_back({kAmmo, kFullPrimaryAmmo, classic ? kPrimaryAmmoCommand : kPrimaryAmmoDirect});
    all.push_back(
        {kAmmo, kFullSecondaryAmmo, classic ? kSecondaryAmmoCommand : kSecondaryAmmoDirect});
    all.push_back({kAmmo, kFullBothAmmo, classic ? kBothAmmoCommand : kBothAmmoDirect});
    const auto& radio = radioRows();
    for (int row = 0; row < int(radio.size()); ++row) {
        const std::string& text = radio[std::size_t(row)].commandFor(profile);
        if (!text.empty())
            all.push_back({kRadio, row, text});
    }
    all.push_back({kEnd, 0, "slot10;"});
    return all;
}

}  // namespace

std::optional<BindDescription> describeScript(const std::string& script, GameProfile profile) {
    const std::vector<Candidate> candidates = candidatesFor(profile);
    BindDescription found;
    // Several parts may share a beginning (the classic buy menus): try each that fits and go
    // back when the rest does not follow.
    std::function<bool(std::size_t, Part, int)> readFrom = [&](std::size_t at, Part next,
                                                               int lastEquipment) {
        if (at == script.size())
            return next > kEnd;
        for (const Candidate& c : candidates) {
            if (c.part < next || (c.part == kEquipment && c.row <= lastEquipment))
                continue;
            if (script.compare(at, c.text.size(), c.text) != 0)
                continue;
            const BindDescription before = found;
            if (c.part == kAmmo)
                found.ammo = c.row;
            else if (c.part == kRadio)
                found.radio = c.row;
            else if (c.part != kEnd)
                found.items.push_back(c.row);
            // Equipment may follow equipment; every other part comes once.
            const Part after = c.part == kEquipment ? kEquipment : Part(c.part + 1);
            if (readFrom(at + c.text.size(), after, c.part == kEquipment ? c.row : lastEquipment))
                return true;
            found = before;
        }
        return false;
    };
    if (!readFrom(0, kWeapon, -1))
        return std::nullopt;
    return found;
}

Message describeBinding(const std::string& script, GameProfile profile) {
    const std::optional<BindDescription> found = describeScript(script, profile);
    if (!found)
        return Message();
    std::vector<MessageArg> bought;
    for (int row : found->items) {
        if (row < BindOptions::kEquipmentRows) {
            bought.emplace_back(Message(texts::kEquipmentNames[row]));
        } else {
            bought.emplace_back(itemTable()[std::size_t(row)].Caption);  // makers' names
        }
    }
    if (found->ammo >= 0)
        bought.emplace_back(Message(texts::kAmmoRows[found->ammo]));
    MessageArg radio;
    if (found->radio >= 0) {
        const std::string& english = radioRows()[std::size_t(found->radio)].text;
        const Text* worded = texts::textWorded(texts::kRadioMessages, english);
        radio = worded ? MessageArg(Message(*worded)) : MessageArg(english);
    }
    if (bought.empty())
        return found->radio >= 0 ? Message(texts::kDescribeRadio, {radio})
                                 : Message(texts::kDescribeNothing);
    if (found->radio < 0)
        return Message(texts::kDescribeBuys, {listOf(bought)});
    return Message(texts::kDescribeBuysAndRadio, {listOf(bought), radio});
}

}  // namespace zephlin
