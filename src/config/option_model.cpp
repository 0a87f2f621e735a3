#include "config/option_model.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "config/config_texts.h"
#include "config/whole_number.h"

namespace zephlin {
namespace {

// Slider and number box pairs that move together.
struct Pair {
    const char* slider;
    const char* box;
};
constexpr Pair kPairs[] = {{"dec_t", "dec_e"}, {"TrackBar1", "c1edit"}, {"TrackBar3", "SpinEdit1"}};

// Boxes whose "Disable" choice is chosen exactly while the box reads "0".
struct DisableRule {
    const char* box;
    const char* disable;
};
constexpr DisableRule kDisableRules[] = {
    {"hostag", "hdisable"}, {"cycle", "cycletext"}, {"maxpl", "Players"}, {"fresh", "freshtext"}};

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

OptionModel::OptionModel() {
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

void OptionModel::touch(const std::string& control) {
    if (m_loading)
        return;
    const int option = optionOfControl(control);
    m_kept.erase(option);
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
    if (name == "red" || name == "green" || name == "blue") {
        m_sample = {m_sliders["red"], m_sliders["green"], m_sliders["blue"]};
    }
    for (const Pair& p : kPairs) {
        // The box being typed into keeps its text; the other direction writes the position.
        if (name == p.slider && fromBox != p.box)
            m_texts[p.box] = std::to_string(position);
    }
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
    for (const Pair& p : kPairs) {
        if (name != p.box)
            continue;
        setSliderQuiet(p.slider, number(name), name);
        // A loaded number beyond the slider's range shows in the box as the slider holds it. What
        // the user types stays as typed (on the way to "60" the box reads "6") until the box is
        // committed.
        const std::optional<int> typed = toWholeNumber(text);
        if (origin == Origin::Load && typed && *typed != slider(p.slider))
            m_texts[name] = std::to_string(slider(p.slider));
    }
    followDisable(name, text);
    if (origin == Origin::User && (name == "rotate" || name == "rounds")) {
        // Only one of the two periods can hold: typing into one empties the other.
        m_texts[name == "rotate" ? "rounds" : "rotate"].clear();
        if (text == "0") {
            m_chosen["periodtext"] = "periodtext";
        } else {
            m_chosen["periodtext"].clear();
        }
    }
}

void OptionModel::followDisable(const std::string& box, const std::string& text) {
    for (const DisableRule& r : kDisableRules) {
        if (box != r.box)
            continue;
        m_chosen[r.disable] = text == "0" ? std::string(r.disable) : std::string();
    }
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
    touch("data");
    notify();
}

void OptionModel::refreshSample() {
    m_sample = {m_sliders["red"], m_sliders["green"], m_sliders["blue"]};
    notify();
}

void OptionModel::pressSwatch(const std::string& swatchName) {
    for (const Swatch& s : swatches()) {
        if (s.name != swatchName)
            continue;
        setSliderQuiet("red", s.sets.red, "");
        setSliderQuiet("green", s.sets.green, "");
        setSliderQuiet("blue", s.sets.blue, "");
        touch(swatchName);
        refreshSample();
        return;
    }
    throw std::invalid_argument("no swatch " + swatchName);
}

}  // namespace zephlin
