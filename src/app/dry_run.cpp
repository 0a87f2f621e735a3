/*
 * Loads the option files and prepares a save, but turns the prepared edits into a diff instead of
 * carrying them out. dryRunSave gives the buffer, the loader and the save one TextDialogs object,
 * so what they report is collected in the caller's string and no window is needed.
 */
#include "app/dry_run.h"

#include <filesystem>

#include "base/config_buffer.h"
#include "base/dialogs.h"
#include "base/game_profile.h"
#include "config/user_config_route.h"
#include "util/file_io.h"
#include "util/line_diff.h"

namespace zephlin {
namespace {

// Dialogs without a window: what would be shown is written out; every question is answered No.
class TextDialogs : public Dialogs {
  public:
    // Keeps a reference, so the string has to outlive this object; text is appended and what the
    // caller had in it stays.
    explicit TextDialogs(std::string& out) : m_out(out) {}
    std::optional<std::string> input(const std::string&, const std::string&,
                                     const std::string&) override {
        // No value means no answer was given, so nothing waits for a user.
        return std::nullopt;
    }
    std::optional<std::string> openFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }

  protected:
    void showMessage(const std::string& text) override { m_out += text + "\n"; }
    void showError(const std::string& text) override { m_out += text + "\n"; }
    bool ask(const std::string& text) override {
        m_out += text + "\n";
        return false;
    }
    void showReport(const std::string& heading, const std::vector<std::string>& lines) override {
        m_out += heading + "\n";
        for (const std::string& line : lines) m_out += "  " + line + "\n";
    }

  private:
    std::string& m_out;
};

}  // namespace

int dryRunSave(const std::string& configPath, std::string& diff, std::string& errors) {
    TextDialogs dialogs(errors);
    const std::filesystem::path path = toPath(configPath);
    GamePaths paths;
    // parent_path() drops the closing separator, and GamePaths is used with it:
    // "/game/cstrike/config.cfg" becomes "/game/cstrike/" and "config.cfg".
    paths.gameDir = fromPath(path.parent_path()) + separator();
    paths.configFile = fromPath(path.filename());
    ConfigBuffer buffer(paths);
    const auto tell = [&dialogs](const Message& message) { dialogs.error(message); };
    // Both handlers are set before the first load, so that a failure there is reported. They refer
    // to dialogs, which is declared before the buffer and so outlives it.
    buffer.setLoadFailureHandler(tell);
    buffer.setSaveFailureHandler(tell);
    const GameProfile profile = detectProfile(paths.gameDir);
    OptionModel model;
    loadGameOptions(model, buffer, dialogs, profile, paths);
    OptionsSave save(model, buffer, dialogs, profile, paths);
    if (!save.prepare())
        return 1;
    for (const FileEdit& edit : save.edits()) {
        diff +=
            unifiedDiff(edit.name, splitConsoleLines(edit.before), splitConsoleLines(edit.after));
    }
    return 0;
}

}  // namespace zephlin
