#include "binds/bind_options.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "binds/bind_items.h"

namespace zephlin {
namespace {

int row(const std::vector<std::string>& list, const std::string& caption) {
    const auto it = std::find(list.begin(), list.end(), caption);
    EXPECT_NE(it, list.end()) << caption;
    return static_cast<int>(it - list.begin());
}

int equipment(const std::string& caption) {
    return row(equipmentCaptions(), caption);
}

const char* const kAk = "buy;wait;menuselect 4;wait;menuselect 1;wait;";

TEST(BindOptions, ListsShowTheFixedItemsInTheirOrder) {
    // A sample of rows as the game's menus number them: a wrong price, frame, menu path or list
    // order here buys the wrong thing in the game.
    const struct {
        const std::vector<std::string>* list;
        int row;
        const char* caption;
        int price, ammoPrice;
        const char* script;
    } rows[] = {
        {&primaryCaptions(), 0, "Primary weapon ->", 0, 0, ""},
        {&primaryCaptions(), 1, "M3 Combat Shotgun", 1700, 260,
         "buy;wait;menuselect 2;wait;menuselect 1;wait;"},
        {&primaryCaptions(), 16, "FN 249 PARA", 5750, 50,
         "buy;wait;menuselect 5;wait;menuselect 1;wait;"},
        {&secondaryCaptions(), 0, "Secondary weapon ->", 0, 0, ""},
        {&secondaryCaptions(), 3, "Desert Eagle .50", 650, 200,
         "buy;wait;menuselect 1;wait;menuselect 3;wait;"},
        {&secondaryCaptions(), 6, "FN Five-Seven", 750, 120,
         "buy;wait;menuselect 1;wait;menuselect 6;wait;"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption);
        ASSERT_LT(r.row, static_cast<int>(r.list->size()));
        EXPECT_EQ((*r.list)[static_cast<size_t>(r.row)], r.caption);
        const BuyItem* item = findItem(r.caption);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Price, r.price);
        EXPECT_EQ(item->AmmoPrice, r.ammoPrice);
        EXPECT_EQ(item->Command, r.script);
    }
    EXPECT_EQ(primaryCaptions().size(), 17u);
    EXPECT_EQ(secondaryCaptions().size(), 7u);
    EXPECT_EQ(radioRows().size(), 23u);
    EXPECT_TRUE(radioRows()[6].command.empty());
    EXPECT_TRUE(radioRows()[16].command.empty());
    EXPECT_EQ(findItem("nothing like it"), nullptr);
}

TEST(BindOptions, WorkedExampleGivesPriceAndScript) {
    BindOptions o;
    o.selectKey("F1");
    o.choosePrimary(row(primaryCaptions(), "Automat Kalashnikov"));
    EXPECT_EQ(o.frame(), 14);
    o.tickEquipment(equipment("Kevlar Vest&Helmet"), true);
    o.chooseAmmo(kFullPrimaryAmmo);
    o.chooseRadio(0);  // "Go,go,go!"
    EXPECT_EQ(o.price(), 3720);
    EXPECT_EQ(o.composeScript(),
              std::string(kAk) +
                  "buyequip;wait;menuselect 2;wait;"
                  "buy;wait;menuselect 6;wait;menuselect 6;wait;menuselect 6;wait;menuselect 6;"
                  "wait;radio2; menuselect 1; wait; wait; slot10;slot10;");
}

TEST(BindOptions, FreshChoicesGiveAnEmptyScript) {
    BindOptions o;
    o.choosePrimary(row(primaryCaptions(), "AUG Rifle"));
    o.clear();
    EXPECT_EQ(o.primary(), 0);
    EXPECT_EQ(o.secondary(), 0);
    EXPECT_EQ(o.ammo(), kNoAmmo);
    EXPECT_EQ(o.radio(), -1);
    EXPECT_EQ(o.price(), 0);
    EXPECT_EQ(o.frame(), 0);
    EXPECT_EQ(o.composeScript(), "slot10;");
}

TEST(BindOptions, PricesAndAmmunition) {
    BindOptions o;
    o.choosePrimary(row(primaryCaptions(), "AUG Rifle"));
    EXPECT_EQ(o.price(), 3500);
    EXPECT_EQ(o.frame(), 17);
    o.chooseAmmo(kFullPrimaryAmmo);
    EXPECT_EQ(o.price(), 3680);
    EXPECT_EQ(o.frame(), 0);
    EXPECT_EQ(o.ammoCommand(), kPrimaryAmmoCommand);

    // A later weapon brings its own ammunition price; the ammunition command stays set.
    o.choosePrimary(row(primaryCaptions(), "Magnum Sniper Rifle"));
    EXPECT_EQ(o.price(), 4750 + 375);
    EXPECT_EQ(o.ammoCommand(), kPrimaryAmmoCommand);
    // Back to the head: the rounds of nothing cost nothing, but the command is still there.
    o.choosePrimary(0);
    EXPECT_EQ(o.price(), 0);
    EXPECT_EQ(o.ammoCommand(), kPrimaryAmmoCommand);

    // "No ammo" buys nothing and leaves the list blank.
    o.choosePrimary(row(primaryCaptions(), "AUG Rifle"));
    o.chooseAmmo(kNoAmmo);
    EXPECT_EQ(o.ammo(), -1);
    EXPECT_EQ(o.price(), 3500);
    EXPECT_TRUE(o.ammoCommand().empty());
    o.clear();
    EXPECT_EQ(o.ammo(), kNoAmmo);
}

TEST(BindOptions, BothAmmoWithHeadsAndSecondaryAmmo) {
    BindOptions o;
    o.chooseAmmo(kFullBothAmmo);
    EXPECT_EQ(o.price(), 0);
    EXPECT_EQ(o.ammoCommand(), kBothAmmoCommand);
    EXPECT_NE(o.ammoCommand().find("wait;;menuselect 6"), std::string::npos);

    o.clear();
    o.chooseSecondary(row(secondaryCaptions(), "Desert Eagle .50"));
    EXPECT_EQ(o.frame(), 3);
    o.chooseAmmo(kFullSecondaryAmmo);
    EXPECT_EQ(o.price(), 850);
    EXPECT_EQ(o.composeScript(), "buy;wait;menuselect 1;wait;menuselect 3;wait;" +
                                     std::string(kSecondaryAmmoCommand) + "slot10;");
}

TEST(BindOptions, EquipmentRowsAddUpInListOrder) {
    BindOptions o;
    for (const char* caption : {"Bomb Defusion Kit", "Night Vision", "Smoke Grenade", "HE Grenade",
                                "2x Flashbang", "Kevlar Vest&Helmet"}) {
        o.tickEquipment(equipment(caption), true);
    }
    EXPECT_EQ(o.price(), 3450);
    EXPECT_EQ(o.composeScript(),
              "buyequip;wait;menuselect 2;wait;buyequip;wait;menuselect 3;wait;"
              "buyequip;wait;menuselect 4;wait;buyequip;wait;menuselect 5;wait;"
              "buyequip;wait;menuselect 7;wait;buyequip;wait;menuselect 6;wait;slot10;");
    EXPECT_EQ(o.frame(), 0);  // the vest has no picture
    o.tickEquipment(equipment("Night Vision"), true);
    EXPECT_EQ(o.frame(), 26);
}

TEST(BindOptions, VestsExcludeEachOther) {
    BindOptions o;
    const int vest = equipment("Kevlar Vest"), helmet = equipment("Kevlar Vest&Helmet");
    o.tickEquipment(helmet, true);
    o.tickEquipment(vest, true);
    EXPECT_TRUE(o.ticked(vest));
    EXPECT_FALSE(o.ticked(helmet));
    EXPECT_EQ(o.price(), 650);
    // A click that leaves the vest's own tick alone still clears the other vest.
    o.tickEquipment(helmet, true);
    o.tickEquipment(vest, false);
    EXPECT_FALSE(o.ticked(helmet));
    EXPECT_EQ(o.price(), 0);
}

TEST(BindOptions, RadioNeedsAKeyAndSeparatorsAddNothing) {
    BindOptions o;
    o.chooseRadio(radioRows().size() - 1);
    EXPECT_EQ(o.composeScript(), "slot10;");  // no key selected

    o.selectKey("a");
    EXPECT_EQ(o.composeScript(), "radio1; menuselect 6; wait; wait; slot10;slot10;");
    o.chooseRadio(6);
    EXPECT_EQ(o.composeScript(), "slot10;");

    o.selectKey("not a key");
    EXPECT_TRUE(o.key().empty());
}

TEST(BindOptions, ClearEmptiesThePurchaseAfterCancel) {
    BindOptions o;
    o.choosePrimary(row(primaryCaptions(), "FN P90 SMG"));
    o.chooseAmmo(kFullPrimaryAmmo);
    o.clear();  // the next opening
    EXPECT_TRUE(o.weaponCommand().empty());
    EXPECT_TRUE(o.pistolCommand().empty());
    EXPECT_TRUE(o.ammoCommand().empty());
    EXPECT_EQ(o.composeScript(), "slot10;");
}

}  // namespace
}  // namespace zephlin

namespace zephlin {
namespace {

// 1.6's graphical buy menu ignores menuselect: every purchase and radio message is one command
// of its own there, with the same items, prices and ammunition rules.
TEST(BindOptions, TodaysGameBuysAndCallsWithDirectCommands) {
    const struct {
        const char* what;
        const char* weapon;
        const char* pistol;
        std::vector<const char*> equipment;
        int ammo;
        int radio;
        int price;
        const char* script;
    } cases[] = {
        {"the worked example",
         "Automat Kalashnikov",
         nullptr,
         {"Kevlar Vest&Helmet"},
         kFullPrimaryAmmo,
         0,
         3720,
         "ak47;vesthelm;primammo;go;slot10;"},
        {"both ammunitions, pistol's first",
         "Magnum Sniper Rifle",
         "Desert Eagle .50",
         {},
         kFullBothAmmo,
         -1,
         4750 + 650 + 375 + 200,
         "awp;deagle;secammo;primammo;slot10;"},
        {"ammunition for the list head",
         nullptr,
         nullptr,
         {},
         kFullPrimaryAmmo,
         13,
         0,
         "primammo;getout;slot10;"},
        {"every piece of equipment",
         nullptr,
         "2x Berettas",
         {"Kevlar Vest&Helmet", "2x Flashbang", "HE Grenade", "Smoke Grenade", "Night Vision",
          "Bomb Defusion Kit"},
         kFullSecondaryAmmo,
         22,
         700 + 3450 + 100,
         "elites;vesthelm;flash;flash;hegren;sgren;nvgs;defuser;secammo;takingfire;slot10;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BindOptions o;
        o.setProfile(GameProfile::Steam);
        o.selectKey("F1");
        if (c.weapon)
            o.choosePrimary(row(primaryCaptions(), c.weapon));
        if (c.pistol)
            o.chooseSecondary(row(secondaryCaptions(), c.pistol));
        for (const char* item : c.equipment) o.tickEquipment(equipment(item), true);
        o.chooseAmmo(c.ammo);
        o.chooseRadio(c.radio);
        EXPECT_EQ(o.price(), c.price);
        EXPECT_EQ(o.composeScript(), c.script);
    }

    // Every item and message has its direct command, and none goes through a menu.
    for (const BuyItem& item : itemTable()) {
        SCOPED_TRACE(item.Caption);
        EXPECT_EQ(item.Direct.empty(), item.Command.empty());
        EXPECT_EQ(item.Direct.find("menuselect"), std::string::npos);
    }
    for (const RadioRow& r : radioRows()) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(r.direct.empty(), r.command.empty());
        EXPECT_EQ(r.direct.find("menuselect"), std::string::npos);
    }
}

}  // namespace
}  // namespace zephlin
