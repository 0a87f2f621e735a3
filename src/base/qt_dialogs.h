#pragma once

#include "base/dialogs.h"

class QFileDialog;
class QWidget;

namespace zephlin {

// Qt's own file dialog at a size that shows each column of its details whole, in the language
// its headers are in (up to the screen's width).
void fitFileDialog(QFileDialog& dialog);

// Dialogs over QMessageBox, QInputDialog and QFileDialog, parented to the active window.
class QtDialogs : public Dialogs {
  public:
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    bool ask(const std::string& text) override;
    bool askTitled(const std::string& title, const std::string& text) override;
    bool askWithDetails(const std::string& text, const std::string& details) override;
    bool askChoice(const std::string& text, const std::string& first,
                   const std::string& second) override;
    void showReport(const std::string& heading, const std::vector<std::string>& lines) override;
    int askOverList(const std::string& text, const std::vector<std::string>& lines,
                    const std::vector<std::string>& choices) override;
    std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                     const std::string& defaultText) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& filter,
                                        const std::string& defaultExtension,
                                        const std::string& initialFolder) override;
};

}  // namespace zephlin
