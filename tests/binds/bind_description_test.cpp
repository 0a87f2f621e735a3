#include "binds/bind_description.h"

#include <gtest/gtest.h>

#include "binds/bind_items.h"
#include "binds/bind_options.h"

namespace zephlin {
namespace {

// Every choice the dialog offers, composed as the dialog composes it, reads back as the same
// choice, in every game the dialog writes for.
TEST(BindDescription, ReadsBackWhatTheDialogComposed) {
    const struct {
        int primary, secondary, ammo;
        std::vector<int> equipment;
        int radio;
    } choices[] = {
        {0, 0, -1, {}, -1},                 // nothing: only the weapon switch
        {4, 0, kFullPrimaryAmmo, {1}, -1},  // a weapon, ammunition, vest and helmet
        {0, 3, kFullSecondaryAmmo, {}, 0},  // a pistol and "Go, go, go"
        {16, 6, kFullBothAmmo, {0, 2, 3, 4, 5, 6}, 22},
        {1, 1, kNoAmmo, {3}, 8},
    };
    for (GameProfile profile : {GameProfile::Classic, GameProfile::Steam, GameProfile::Xash}) {
        for (const auto& c : choices) {
            SCOPED_TRACE(std::to_string(int(profile)) + " primary " + std::to_string(c.primary) +
                         " radio " + std::to_string(c.radio));
            BindOptions options;
            options.setProfile(profile);
            options.selectKey("F5");
            options.choosePrimary(c.primary);
            options.updatePurchase(BindOptions::Changed::Weapon);
            options.chooseSecondary(c.secondary);
            options.updatePurchase(BindOptions::Changed::Pistol);
            for (int row : c.equipment) {
                options.tickEquipment(row, true);
                options.updatePurchase(BindOptions::Changed::Equipment);
            }
            options.chooseAmmo(c.ammo);
            options.updatePurchase(BindOptions::Changed::Ammo);
            options.chooseRadio(c.radio);
            const std::string script = options.composeScript();

            const auto read = describeScript(script, profile);
            ASSERT_TRUE(read.has_value()) << script;
            std::vector<int> expected;
            if (c.primary > 0)
                expected.push_back(7 + c.primary - 1);
            if (c.secondary > 0)
                expected.push_back(23 + c.secondary - 1);
            expected.insert(expected.end(), c.equipment.begin(), c.equipment.end());
            EXPECT_EQ(read->items, expected) << script;
            EXPECT_EQ(read->ammo, c.ammo == kNoAmmo ? -1 : c.ammo);
            const bool sendsRadio = c.radio >= 0 && !radioRows()[std::size_t(c.radio)].text.empty();
            EXPECT_EQ(read->radio, sendsRadio ? c.radio : -1);
        }
    }
}

TEST(BindDescription, AScriptTheDialogCouldNotHaveWrittenIsNotDescribed) {
    for (const char* script : {"", "+attack;wait;-attack", "say hello;slot10;",
                               "buy;wait;menuselect 4;wait;menuselect 1;wait;",  // no slot10
                               "slot10;slot10;"}) {
        SCOPED_TRACE(script);
        EXPECT_FALSE(describeScript(script, GameProfile::Classic).has_value());
    }
    EXPECT_FALSE(describeScript("ak47;slot10;", GameProfile::Classic).has_value())
        << "a 1.6 command in a classic script";
}

}  // namespace
}  // namespace zephlin
