#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "config/option_table.h"
#include "util/texts.h"

namespace zephlin {

// Where the value an option shows comes from: a line of a file the game runs, or the game's own
// default when no file sets it.
struct ValueOrigin {
    std::string file;  // the file's name; "" for the game's default
    int line = 0;      // counted from 1
    bool gameDefault() const { return file.empty(); }
    bool operator==(const ValueOrigin&) const = default;
};

// The state of every option control between a load and a save, with the rules that tie controls
// together: slider and box pairs move in step, "Disable" choices follow their boxes, the colour
// sample follows its sliders. Widgets show this state and forward what the user does to it.
class OptionModel {
  public:
    // Who changes a text: the user typing, or loading from a config file.
    enum class Origin { User, Load };

    OptionModel();  // every control in its starting state

    // Called after every change of state, so that views can show it.
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // Every control back in its starting state; nothing kept, nothing changed.
    void reset();

    // While a LoadScope lives, changes come from the file, not from the user: they neither count
    // as changes nor release a kept option. Opening one forgets what was kept (the file being
    // read decides that anew); closing it forgets what the user changed before the load.
    class LoadScope {
      public:
        explicit LoadScope(OptionModel& model);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

      private:
        OptionModel& m_model;
    };

    // An option (catalogue number) is kept when its controls cannot show the file's value
    // exactly: the savers then leave its lines as the file has them, until the user changes one
    // of its controls. fileHas is what the file holds, in the user's words for the page's note, one
    // line per command where several hold the value.
    void keep(int option, std::string fileHas);
    bool isKept(int option) const { return m_kept.count(option) != 0; }
    // Whether the option owning the control is kept.
    bool keeps(const std::string& control) const;
    std::string keptValue(int option) const;
    // The option is no longer kept: its value is the game's default, which no file holds.
    void release(int option) { m_kept.erase(option); }

    // Where each option's value comes from; set after a load, forgotten when the user changes the
    // option (the value is then the user's) and when a new load starts.
    void setOrigins(std::map<int, ValueOrigin> origins);
    std::optional<ValueOrigin> origin(int option) const;

    // What the user changed since the last load or save.
    bool changed() const { return !m_userChanged.empty(); }
    bool userChanged(int option) const { return m_userChanged.count(option) != 0; }
    void markSaved() { m_userChanged.clear(); }

    // Choice groups (pairs, the NetGraph group, "Disable" buttons).
    std::string chosen(const std::string& groupId) const;  // the chosen choice's name, or ""
    bool isChosen(const std::string& choiceName) const;
    void choose(const std::string& choiceName);

    // Sliders clamp to their range.
    int slider(const std::string& name) const;
    void setSlider(const std::string& name, int position);

    // Number and text boxes.
    std::string text(const std::string& name) const;
    // The box's number: its text as a whole number, or the lower bound (0 for boxes without
    // bounds) when it is not one; boxes with bounds clamp it.
    int number(const std::string& name) const;
    // Sets a box's text. A user's text that holds a double quote or a line break is refused:
    // the result is then the reason, and nothing changes.
    std::optional<Message> setText(const std::string& name, const std::string& text,
                                   Origin origin = Origin::User);
    // The arrows of a number box: its number moved by steps, within the bounds if it has them.
    void stepBox(const std::string& name, int steps);
    // A box with bounds brings a whole number outside them back into range (on losing focus).
    void commitBox(const std::string& name);
    // Save CFG counts as leaving the boxes: commits every box the user typed into and that has not
    // been committed since. Texts read from a file are left as they are, so a save keeps them.
    void commitTypedBoxes();

    // Data-rate list: 0 to 5, or -1 when no entry is chosen.
    int rateIndex() const { return m_rate; }
    void setRateIndex(int index);

    // Console colour sample and swatches.
    Rgb sample() const { return m_sample; }
    void refreshSample();
    void pressSwatch(const std::string& swatchName);

    // Why a text cannot be written inside a command line, or nothing when it can.
    static std::optional<Message> refusalFor(const std::string& text);

  private:
    void notify();
    // A user's change of one of the option's controls: the option is no longer kept.
    void touch(const std::string& control);
    void touchOption(int option);
    Rgb colourOfSliders() const;
    void setSliderQuiet(const std::string& name, int position, const std::string& fromBox);
    void setTextQuiet(const std::string& name, const std::string& text, Origin origin);
    void followDisable(const std::string& box, const std::string& text);

    std::map<std::string, std::string> m_chosen;  // group id -> choice name
    std::map<std::string, int> m_sliders;
    std::map<std::string, std::string> m_texts;
    std::set<std::string> m_typed;  // bounded boxes typed into and not committed since
    int m_rate;
    Rgb m_sample = kSampleStart;
    std::map<int, std::string> m_kept;  // option -> what the file holds
    std::map<int, ValueOrigin> m_origins;
    std::set<int> m_userChanged;
    int m_loading = 0;
    std::function<void()> m_listener;
};

}  // namespace zephlin
