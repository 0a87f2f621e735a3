#include "config/option_model.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "config/config_texts.h"
#include "config/whole_number.h"

namespace zephlin {
namespace {

// An option of one slider and one number box: the two move together.
const BoxSpec* boxPairedWith(const std::string& slider) {
    const int option = optionOfControl(slider);
    if (option == 0)
        return nullptr;
    const OptionSpec& spec = optionSpec(option);
    return spec.sliders.size() == 1 && spec.boxes.size() == 1 ? &spec.boxes.front() : nullptr;
}
const SliderSpec* sliderPairedWith(const std::string& box) {
    const int option = optionOfControl(box);
    if (option == 0)
        return nullptr;
    const OptionSpec& spec = optionSpec(option);
    return spec.sliders.size() == 1 && spec.boxes.size() == 1 ? &spec.sliders.front() : nullptr;
}

// The "Disable" choice of an option with one box is chosen exactly while the box reads "0".
const ChoiceGroupSpec* disableFollowing(const std::string& box) {
    const int option = optionOfControl(box);
    if (option == 0)
        return nullptr;
    const OptionSpec& spec = optionSpec(option);
    return spec.disable && spec.boxes.size() == 1 ? &*spec.disable : nullptr;
}

const std::vector<SliderSpec>& colourSliders() {
    return optionSpec(kConsoleColour).sliders;
}

const SliderSpec& sliderSpec(const std::string& name) {
    const SliderSpec* s = findSlider(name);
    if (!s)
        throw std::invalid_argument("no slider " + name);
    return *s;
}

const BoxSpec& boxSpec(const std::string& name) {
    const BoxSpec* b = findBox(name);
    if (!b)
        throw std::invalid_argument("no box " + name);
    return *b;
}

}  // namespace

OptionModel::OptionModel() : m_rate(optionSpec(kDataRate).listStart) {
    for (const auto& g : choiceGroups()) m_chosen[g.id] = g.start;
    for (const auto& s : sliders()) m_sliders[s.name] = s.start;
    for (const auto& b : boxes()) m_texts[b.name] = b.start;
}

void OptionModel::reset() {
    auto listener = std::move(m_listener);
    *this = OptionModel();
    m_listener = std::move(listener);
    notify();
}

OptionModel::LoadScope::LoadScope(OptionModel& model) : m_model(model) {
    ++m_model.m_loading;
    m_model.m_kept.clear();
    m_model.m_origins.clear();
}

OptionModel::LoadScope::~LoadScope() {
    --m_model.m_loading;
    m_model.m_userChanged.clear();
    m_model.notify();
}

void OptionModel::keep(int option, std::string fileHas) {
    m_kept[option] = std::move(fileHas);
}

bool OptionModel::keeps(const std::string& control) const {
    return isKept(optionOfControl(control));
}

std::string OptionModel::keptValue(int option) const {
    const auto it = m_kept.find(option);
    return it == m_kept.end() ? std::string() : it->second;
}

void OptionModel::setOrigins(std::map<int, ValueOrigin> origins) {
    m_origins = std::move(origins);
    notify();
}

std::optional<ValueOrigin> OptionModel::origin(int option) const {
    const auto it = m_origins.find(option);
    if (it == m_origins.end())
        return std::nullopt;
    return it->second;
}

void OptionModel::touch(const std::string& control) {
    touchOption(optionOfControl(control));
}

void OptionModel::touchOption(int option) {
    if (m_loading)
        return;
    m_kept.erase(option);
    m_origins.erase(option);
    m_userChanged.insert(option);
}

void OptionModel::notify() {
    if (m_listener)
        m_listener();
}

std::string OptionModel::chosen(const std::string& groupId) const {
    const auto it = m_chosen.find(groupId);
    return it == m_chosen.end() ? std::string() : it->second;
}

bool OptionModel::isChosen(const std::string& choiceName) const {
    const ChoiceGroupSpec* g = groupOfChoice(choiceName);
    return g && chosen(g->id) == choiceName;
}

void OptionModel::choose(const std::string& choiceName) {
    const ChoiceGroupSpec* g = groupOfChoice(choiceName);
    if (!g)
        throw std::invalid_argument("no choice " + choiceName);
    m_chosen[g->id] = choiceName;
    touch(choiceName);
    notify();
}

int OptionModel::slider(const std::string& name) const {
    return m_sliders.at(sliderSpec(name).name);
}

void OptionModel::setSlider(const std::string& name, int position) {
    setSliderQuiet(name, position, "");
    touch(name);
    notify();
}

void OptionModel::setSliderQuiet(const std::string& name, int position,
                                 const std::string& fromBox) {
    const SliderSpec& spec = sliderSpec(name);
    position = std::clamp(position, spec.min, spec.max);
    int& current = m_sliders[name];
    if (current == position)
        return;
    current = position;
    if (optionOfControl(name) == kConsoleColour)
        m_sample = colourOfSliders();
    // The box being typed into keeps its text; the other direction writes the position.
    const BoxSpec* box = boxPairedWith(name);
    if (box && fromBox != box->name)
        m_texts[box->name] = std::to_string(position);
}

std::string OptionModel::text(const std::string& name) const {
    return m_texts.at(boxSpec(name).name);
}

int OptionModel::number(const std::string& name) const {
    const BoxSpec& spec = boxSpec(name);
    const std::optional<int> n = toWholeNumber(text(name));
    const int lower = spec.bounded ? spec.min : 0;
    if (!n)
        return lower;
    return spec.bounded ? std::clamp(*n, spec.min, spec.max) : *n;
}

std::optional<Message> OptionModel::refusalFor(const std::string& text) {
    if (text.find('"') != std::string::npos) {
        return Message(texts::kNoDoubleQuote);
    }
    if (text.find_first_of("\r\n") != std::string::npos) {
        return Message(texts::kNoLineBreak);
    }
    return std::nullopt;
}

std::optional<Message> OptionModel::setText(const std::string& name, const std::string& text,
                                            Origin origin) {
    if (origin == Origin::User) {
        if (auto refusal = refusalFor(text))
            return refusal;
    }
    setTextQuiet(name, text, origin);
    if (origin == Origin::User)
        touch(name);
    const BoxSpec& spec = boxSpec(name);
    if (origin == Origin::User && spec.number && spec.bounded) {
        m_typed.insert(name);
    } else {
        m_typed.erase(name);
    }
    notify();
    return std::nullopt;
}

void OptionModel::setTextQuiet(const std::string& name, const std::string& text, Origin origin) {
    boxSpec(name);
    m_texts[name] = text;
    if (const SliderSpec* paired = sliderPairedWith(name)) {
        setSliderQuiet(paired->name, number(name), name);
        // A loaded number beyond the slider's range shows in the box as the slider holds it. What
        // the user types stays as typed (on the way to "60" the box reads "6") until the box is
        // committed.
        const std::optional<int> typed = toWholeNumber(text);
        if (origin == Origin::Load && typed && *typed != slider(paired->name))
            m_texts[name] = std::to_string(slider(paired->name));
    }
    followDisable(name, text);
    if (origin == Origin::User && optionOfControl(name) == kMapRotation) {
        // Only one of the two periods can hold: typing into one empties the other.
        const OptionSpec& period = optionSpec(kMapRotation);
        for (const BoxSpec& other : period.boxes) {
            if (other.name != name)
                m_texts[other.name].clear();
        }
        const std::string& disable = period.disable->id;
        m_chosen[disable] = text == "0" ? period.disable->choices.front().name : std::string();
    }
}

void OptionModel::followDisable(const std::string& box, const std::string& text) {
    if (const ChoiceGroupSpec* disable = disableFollowing(box))
        m_chosen[disable->id] = text == "0" ? disable->choices.front().name : std::string();
}

void OptionModel::stepBox(const std::string& name, int steps) {
    const BoxSpec& spec = boxSpec(name);
    long long n = static_cast<long long>(number(name)) + steps;
    if (spec.bounded)
        n = std::clamp<long long>(n, spec.min, spec.max);
    n = std::clamp<long long>(n, INT32_MIN, INT32_MAX);
    setTextQuiet(name, std::to_string(n), Origin::User);
    touch(name);
    notify();
}

void OptionModel::commitBox(const std::string& name) {
    const BoxSpec& spec = boxSpec(name);
    m_typed.erase(name);
    if (!spec.number || !spec.bounded)
        return;
    const std::optional<int> n = toWholeNumber(text(name));
    if (!n || (*n >= spec.min && *n <= spec.max))
        return;
    setTextQuiet(name, std::to_string(std::clamp(*n, spec.min, spec.max)), Origin::User);
    touch(name);
    notify();
}

void OptionModel::commitTypedBoxes() {
    const std::set<std::string> typed = m_typed;
    for (const std::string& name : typed) commitBox(name);
}

void OptionModel::setRateIndex(int index) {
    m_rate = index >= 0 && index < static_cast<int>(rateEntries().size()) ? index : -1;
    touchOption(kDataRate);
    notify();
}

Rgb OptionModel::colourOfSliders() const {
    const auto& rgb = colourSliders();
    return {m_sliders.at(rgb[0].name), m_sliders.at(rgb[1].name), m_sliders.at(rgb[2].name)};
}

void OptionModel::refreshSample() {
    m_sample = colourOfSliders();
    notify();
}

void OptionModel::pressSwatch(const std::string& swatchName) {
    for (const Swatch& s : swatches()) {
        if (s.name != swatchName)
            continue;
        const auto& rgb = colourSliders();
        setSliderQuiet(rgb[0].name, s.sets.red, "");
        setSliderQuiet(rgb[1].name, s.sets.green, "");
        setSliderQuiet(rgb[2].name, s.sets.blue, "");
        touch(swatchName);
        refreshSample();
        return;
    }
    throw std::invalid_argument("no swatch " + swatchName);
}

}  // namespace zephlin
