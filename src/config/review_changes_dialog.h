#pragma once

#include <QDialog>
#include <vector>

#include "config/user_config_route.h"

class QPlainTextEdit;
class QPushButton;

namespace zephlin {

class Texts;

// File > Review changes...: per file, the lines a save of the options adds, changes or removes,
// with the file's line numbers, before anything is written. Save accepts, Cancel rejects; the
// caller writes the save it showed.
class ReviewChangesDialog : public QDialog {
    Q_OBJECT
  public:
    ReviewChangesDialog(const Texts& texts, const std::vector<FileEdit>& edits,
                        QWidget* parent = nullptr);

    // The numbered diff shown for each file, in order.
    std::vector<QString> shownFiles() const;
    QPushButton* saveButton() const { return m_save; }

  private:
    std::vector<QPlainTextEdit*> m_files;
    QPushButton* m_save;
};

// The numbered diff shown for one file.
std::string reviewTextOf(const FileEdit& edit);

}  // namespace zephlin
