/*
 * Checks three layers that need no file: the number parser, the option table and the in-memory
 * OptionModel. The table test asks that commands and controls lead back to a single option. The
 * model tests call the setters directly and read the state back, with emphasis on controls that
 * move each other and on the difference between text typed by the user and text from a load.
 */
#include "config/option_model.h"

#include <map>

#include <gtest/gtest.h>

#include "config/whole_number.h"

namespace zephlin {
namespace {

// Leading blanks are accepted, trailing ones are not. Hex may start with $, x or 0x, but takes no
// minus sign. A fraction passes only with digits before the point and zeros after it: 6.0 is 6,
// while 6. and .0 are refused. $80000000 is 2147483648, one above the int range, so it is refused
// instead of wrapping to a negative number.
TEST(WholeNumber, ReadsLikeTheGameWritesAndRefusesTheRest) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"12", 12},
        {"  -7", -7},
        {"+3", 3},
        {"$1F", 31},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0XfF", 255},
        {"120.000000", 120},
        {"6.0", 6},
        {"-2.00", -2},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$80000000", std::nullopt},
        {"2.5", std::nullopt},
        {"6.", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"12 ", std::nullopt},
        {"1e3", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"-$10", std::nullopt},
        {"abc", std::nullopt},
        {".0", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(toWholeNumber(text), expected);
    }
}

// Loading, saving and the "kept" notes find an option by its commands and controls: each must
// belong to one option only.
TEST(OptionTable, EachCommandAndControlBelongsToOneOption) {
    std::map<std::string, int> commandOwners;
    for (int option = 1; option <= kOptionCount; ++option) {
        SCOPED_TRACE(option);
        const OptionSpec& spec = optionSpec(option);
        EXPECT_EQ(spec.number, option);
        EXPECT_FALSE(spec.commands.empty());
        // emplace leaves an existing entry alone and returns false, so a command claimed twice
        // fails at its second owner. The commands are those of the Steam profile.
        for (const std::string& command : optionCommands(option, GameProfile::Steam))
            EXPECT_TRUE(commandOwners.emplace(command, option).second) << command;
        std::vector<std::string> controls;
        for (const ChoiceGroupSpec& group : spec.choices) {
            for (const Choice& c : group.choices) controls.push_back(c.name);
        }
        if (spec.disable)
            controls.push_back(spec.disable->choices.front().name);
        for (const SliderSpec& s : spec.sliders) controls.push_back(s.name);
        for (const BoxSpec& b : spec.boxes) controls.push_back(b.name);
        // An option without a named control must at least name a list.
        EXPECT_FALSE(controls.empty() && spec.listName.empty());
        for (const std::string& control : controls)
            EXPECT_EQ(optionOfControl(control), option) << control;
    }
}

TEST(OptionModel, StartingStates) {
    OptionModel m;
    // These pairs start with neither side chosen, which chosen() reports as an empty string.
    for (const char* group : {"setinfo ah", "cl_observercrosshair", "mp_fadetoblack", "mp_autokick",
                              "mp_autoteambalance"}) {
        EXPECT_EQ(m.chosen(group), "") << group;
    }
    EXPECT_TRUE(m.isChosen("p12_0"));
    EXPECT_EQ(m.slider("TrackBar3"), 45);
    EXPECT_EQ(m.text("SpinEdit1"), "45");
    EXPECT_EQ(m.rateIndex(), 3);
    EXPECT_EQ(m.sample(), kSampleStart);
    for (const char* d : {"hdisable", "cycletext", "Players", "periodtext", "freshtext"}) {
        EXPECT_TRUE(m.isChosen(d)) << d;
    }
}

TEST(OptionModel, PairsMoveTogetherAndClamp) {
    OptionModel m;
    // 700 is cut to the slider's upper end, and the box shows the cut value 500. Text that is no
    // number moves the slider to its lower end: 1 here, 15 for TrackBar3.
    m.setSlider("dec_t", 700);
    EXPECT_EQ(m.text("dec_e"), "500");
    m.setText("dec_e", "abc");
    EXPECT_EQ(m.slider("dec_t"), 1);
    EXPECT_EQ(m.text("dec_e"), "abc");  // the box being typed into keeps its text
    m.setText("SpinEdit1", "60");
    EXPECT_EQ(m.slider("TrackBar3"), 60);
    m.setText("SpinEdit1", "x");
    EXPECT_EQ(m.slider("TrackBar3"), 15);
    m.setSlider("TrackBar1", 0);
    EXPECT_EQ(m.text("c1edit"), "1");
    m.setText("money", "20000");
    m.commitBox("money");
    EXPECT_EQ(m.text("money"), "16000");
    m.setText("hostag", "-5");  // boxes without bounds take any whole number
    m.commitBox("hostag");
    EXPECT_EQ(m.number("hostag"), -5);
}

TEST(OptionModel, SaveBringsOnlyTypedNumbersIntoRange) {
    struct Case {
        const char* box;
        const char* text;
        OptionModel::Origin origin;
        const char* after;
    };
    const Case cases[] = {
        {"money", "20000", OptionModel::Origin::User, "16000"},
        {"freeze", "-3", OptionModel::Origin::User, "0"},
        {"c1edit", "400", OptionModel::Origin::User, "300"},
        // What the file holds is written back as it is.
        {"money", "20000", OptionModel::Origin::Load, "20000"},
        {"decal_f", "300", OptionModel::Origin::Load, "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        OptionModel m;
        // The origin passed here decides the outcome: commitTypedBoxes cuts User text to the
        // bounds and leaves Load text alone, even for the same 20000.
        m.setText(c.box, c.text, c.origin);
        m.commitTypedBoxes();
        EXPECT_EQ(m.text(c.box), c.after);
    }
    // A typed box that a load then fills holds the file's value again.
    OptionModel m;
    m.setText("money", "20000");
    m.setText("money", "17000", OptionModel::Origin::Load);
    m.commitTypedBoxes();
    EXPECT_EQ(m.text("money"), "17000");
}

TEST(OptionModel, DisableChoicesFollowTheirBoxes) {
    OptionModel m;
    m.setText("cycle", "3");
    EXPECT_FALSE(m.isChosen("cycletext"));
    // An empty box is not a zero: it leaves the disable choice off, and the 0 below brings it
    // back.
    m.setText("cycle", "");
    EXPECT_FALSE(m.isChosen("cycletext"));
    m.setText("cycle", "0");
    EXPECT_TRUE(m.isChosen("cycletext"));

    m.setText("rotate", "20");
    EXPECT_FALSE(m.isChosen("periodtext"));
    EXPECT_EQ(m.text("rounds"), "");
    // Minutes and rounds exclude each other, so filling one box empties the other.
    m.setText("rounds", "5");
    EXPECT_EQ(m.text("rotate"), "");
    EXPECT_EQ(m.text("rounds"), "5");
    m.choose("periodtext");
    EXPECT_TRUE(m.isChosen("periodtext"));
}

TEST(OptionModel, SwatchesAndSample) {
    OptionModel m;
    m.pressSwatch("s5");
    EXPECT_EQ(m.sample(), (Rgb{0, 0, 255}));
    // Moving one slider changes one part of the colour; the blue 255 from the swatch must survive.
    m.setSlider("green", 40);
    EXPECT_EQ(m.sample(), (Rgb{0, 40, 255}));
}

TEST(OptionModel, TextsForCommandLinesRefuseQuotesAndLineBreaks) {
    OptionModel m;
    for (const std::string bad : {"a\"b", "a\nb", "a\rb"}) {
        // A returned value means refusal, and the earlier text stays. These characters would end
        // the quoted value or the line in the config.
        EXPECT_TRUE(m.setText("name", bad).has_value());
        EXPECT_EQ(m.text("name"), "");
    }
    EXPECT_FALSE(m.setText("MapTime", "2").has_value());
    // What a file already holds is shown as it is.
    EXPECT_FALSE(m.setText("name", "a\"b", OptionModel::Origin::Load).has_value());
}

}  // namespace
}  // namespace zephlin
