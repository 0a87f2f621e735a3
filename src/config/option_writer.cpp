#include "config/option_writer.h"

#include <string>

namespace zephlin {

bool WriteRule::writes(int option) const {
    if (model.isKept(option))
        return false;
    if (only && only->count(option) == 0)
        return false;
    return !onlyChanged || model.userChanged(option);
}

namespace {

// The value of the option's chosen choice under its command, or nothing while no choice is chosen
// or the option is not written. Today's game is written in its own form of the command, which
// may hold the value inverted (the hand).
void writeChoice(const WriteRule& rule, ConfigBuffer& buffer, int option) {
    if (!rule.writes(option))
        return;
    const OptionSpec& spec = optionSpec(option);
    std::string command = spec.commands.front();
    bool inverted = false;
    if (rule.todays() && !spec.todaysForms.empty()) {
        command = todaysCommand(spec.todaysForms.front(), rule.profile);
        inverted = spec.todaysForms.front().inverted;
    }
    const ChoiceGroupSpec& group = spec.choices.front();
    const std::string name = rule.model.chosen(group.id);
    for (const Choice& c : group.choices) {
        if (c.name == name)
            buffer.change(command, !inverted ? c.value : c.value == "1" ? "0" : "1");
    }
}

// "1" while the choice that writes 1 is chosen, else "0", neither chosen included.
void writeOnOff(const WriteRule& rule, ConfigBuffer& buffer, int option) {
    if (!rule.writes(option))
        return;
    const OptionSpec& spec = optionSpec(option);
    const Choice* on = choiceWithValue(spec.choices.front(), "1");
    buffer.change(spec.commands.front(), on && rule.model.isChosen(on->name) ? "1" : "0");
}

void writeSlider(const WriteRule& rule, ConfigBuffer& buffer, int option, size_t command = 0) {
    if (!rule.writes(option))
        return;
    const OptionSpec& spec = optionSpec(option);
    buffer.change(spec.commands.at(command),
                  std::to_string(rule.model.slider(spec.sliders.front().name)));
}

void writeText(const WriteRule& rule, ConfigBuffer& buffer, int option) {
    if (!rule.writes(option))
        return;
    const OptionSpec& spec = optionSpec(option);
    buffer.change(spec.commands.front(), rule.model.text(spec.boxes.front().name));
}

// A box with a "Disable" button beside it writes 0 while the button is chosen.
void writeTextOrDisabled(const WriteRule& rule, ConfigBuffer& buffer, int option) {
    if (!rule.writes(option))
        return;
    const OptionSpec& spec = optionSpec(option);
    const OptionModel& m = rule.model;
    buffer.change(spec.commands.front(), m.isChosen(spec.disable->choices.front().name)
                                             ? "0"
                                             : m.text(spec.boxes.front().name));
}

void writeRadar(const WriteRule& rule, ConfigBuffer& buffer) {
    if (!rule.writes(kRadar))
        return;
    // Either command undoes the other: the chosen one is written, the other's lines go.
    const OptionSpec& spec = optionSpec(kRadar);
    const std::string chosen = rule.model.chosen(spec.choices.front().id);
    for (const std::string& command : spec.commands) {
        if (choiceWithValue(spec.choices.front(), command)->name != chosen)
            continue;
        buffer.change(command, "");
        for (const std::string& other : spec.commands) {
            if (other != command)
                buffer.dropLines(other);
        }
    }
}

void writeNetGraph(const WriteRule& rule, ConfigBuffer& buffer) {
    if (!rule.writes(kNetGraph))
        return;
    const OptionSpec& spec = optionSpec(kNetGraph);
    const ChoiceGroupSpec& position = spec.choices.at(0);
    const ChoiceGroupSpec& kind = spec.choices.at(1);
    const OptionModel& m = rule.model;
    // The classic game draws the first kind only.
    std::string shown = kind.choices.front().value;
    for (const Choice& c : kind.choices) {
        if (offeredFor(kind, rule.profile) && m.isChosen(c.name))
            shown = c.value;
    }
    buffer.change(spec.commands.at(0),
                  m.isChosen(choiceWithValue(position, "")->name) ? "0" : shown);
    for (const Choice& c : position.choices) {
        if (m.isChosen(c.name) && !c.value.empty())
            buffer.change(spec.commands.at(1), c.value);
    }
}

void changeClientOptions(const WriteRule& rule, ConfigBuffer& buffer) {
    const OptionModel& m = rule.model;
    // Today's game has its own forms for the first three; its lines come in this order.
    const int classicPairs[] = {kHand,  kMapBriefings,      kAutoHelp,     kGhosts,
                                kMenus, kObserverCrosshair, kTextPlacement};
    const int todaysPairs[] = {kHand,   kAutoHelp,          kMenus,        kMapBriefings,
                               kGhosts, kObserverCrosshair, kTextPlacement};
    for (int option : rule.todays() ? todaysPairs : classicPairs) writeChoice(rule, buffer, option);
    writeRadar(rule, buffer);
    writeChoice(rule, buffer, kCrosshair);
    writeChoice(rule, buffer, kWeaponVisibility);
    writeNetGraph(rule, buffer);
    writeChoice(rule, buffer, kLight);
    writeChoice(rule, buffer, kWaterWaves);
    writeSlider(rule, buffer, kSmoke);
    {
        // The shells box may read "none": then its command is left as it is.
        const OptionSpec& shells = optionSpec(kShells);
        const std::string& box = shells.boxes.front().name;
        if (rule.writes(kShells) && m.text(box) != "none")
            buffer.change(shells.commands.at(0), m.text(box));
    }
    if (!m.text(optionSpec(kDecals).boxes.front().name).empty())
        writeSlider(rule, buffer, kDecals);
    {
        const OptionSpec& name = optionSpec(kPlayerName);
        const std::string& box = name.boxes.front().name;
        if (rule.writes(kPlayerName) && !m.text(box).empty())
            buffer.change(name.commands.front(), m.text(box));
    }
    {
        // The message times: box i writes command i, as a plain number.
        const OptionSpec& messages = optionSpec(kMessageTimes);
        for (size_t i = 0; i < messages.boxes.size(); ++i) {
            const std::string& box = messages.boxes[i].name;
            if (rule.writes(kMessageTimes) && !m.text(box).empty())
                buffer.change(messages.commands.at(i), std::to_string(m.number(box)));
        }
    }
    writeSlider(rule, buffer, kShells, 1);
    writeOnOff(rule, buffer, kPrecaching);
    writeOnOff(rule, buffer, kLightHoles);
    {
        const OptionSpec& rate = optionSpec(kDataRate);
        if (rule.writes(kDataRate) && m.rateIndex() >= 0)
            buffer.change(rate.commands.front(), rate.list.at(size_t(m.rateIndex())).value);
    }
    if (rule.writes(kConsoleColour)) {
        const OptionSpec& colour = optionSpec(kConsoleColour);
        std::string rgb;
        for (const SliderSpec& slider : colour.sliders)
            rgb += (rgb.empty() ? "" : " ") + std::to_string(m.slider(slider.name));
        buffer.change(colour.commands.front(), rgb);
    }
    writeText(rule, buffer, kSpraypaints);
}

void writeMapRotation(const WriteRule& rule, ConfigBuffer& buffer) {
    if (!rule.writes(kMapRotation))
        return;  // kept: the period lines stay as the file has them
    const OptionSpec& spec = optionSpec(kMapRotation);
    const OptionModel& m = rule.model;
    const std::string& timeLimit = spec.commands.at(0);
    const std::string& maxRounds = spec.commands.at(1);
    const std::string& minutes = spec.boxes.at(0).name;
    const std::string& rounds = spec.boxes.at(1).name;
    if (m.isChosen(spec.disable->choices.front().name)) {
        buffer.change(timeLimit, "0");
        buffer.change(maxRounds, "0");
        return;
    }
    // Two tests in a row: with both numbers 0 the second decides.
    if (m.number(rounds) == 0) {
        buffer.change(timeLimit, m.text(minutes));
        buffer.change(maxRounds, "0");
    }
    if (m.number(minutes) == 0) {
        buffer.change(maxRounds, m.text(rounds));
        buffer.change(timeLimit, "0");
    }
}

void changeServerOptions(const WriteRule& rule, ConfigBuffer& buffer) {
    for (int option : {kFlashlights, kFadeToBlack, kAutoKick, kTeamBalance, kFriendlyFire,
                       kFootsteps, kChaseCam, kLogs}) {
        writeChoice(rule, buffer, option);
    }
    {
        const OptionSpec& hostage = optionSpec(kHostagePenalty);
        if (rule.writes(kHostagePenalty) &&
            rule.model.isChosen(hostage.disable->choices.front().name))
            buffer.change(hostage.commands.front(), "0");
    }
    writeOnOff(rule, buffer, kAirMove);
    writeSlider(rule, buffer, kC4Timer);
    writeSlider(rule, buffer, kRoundTime);
    writeText(rule, buffer, kBuyTime);
    writeText(rule, buffer, kStartMoney);
    writeText(rule, buffer, kFreezeTime);
    writeTextOrDisabled(rule, buffer, kWinLimit);
    writeTextOrDisabled(rule, buffer, kTeamLimit);
    writeTextOrDisabled(rule, buffer, kHostagePenalty);
    writeTextOrDisabled(rule, buffer, kRestartTime);
    writeMapRotation(rule, buffer);
}

// Only a file read in this run is written.
bool loadForWriting(ConfigBuffer& buffer) {
    if (buffer.load())
        return true;
    buffer.reportNotLoaded();
    return false;
}

}  // namespace

void changeOptions(const WriteRule& rule, ConfigBuffer& buffer) {
    // The server part starts from what the client part's save would leave in the buffer;
    // settling gives it that without a write and a read in between.
    changeClientOptions(rule, buffer);
    buffer.settle();
    changeServerOptions(rule, buffer);
}

bool writeClientOptions(const OptionModel& model, ConfigBuffer& buffer) {
    if (!loadForWriting(buffer))
        return false;
    changeClientOptions({model}, buffer);
    return buffer.save();
}

bool writeServerOptions(const OptionModel& model, ConfigBuffer& buffer) {
    if (!loadForWriting(buffer))
        return false;
    changeServerOptions({model}, buffer);
    return buffer.save();
}

bool saveOptions(const OptionModel& model, ConfigBuffer& buffer) {
    // One load and one write: the file is written once, whole.
    if (!loadForWriting(buffer))
        return false;
    changeOptions({model}, buffer);
    return buffer.save();
}

}  // namespace zephlin
