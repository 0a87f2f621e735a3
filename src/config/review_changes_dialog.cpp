/*
 * Turns a list of file edits into a modal-style preview: each edit's before and after texts are
 * split into lines, diffed with line numbers and shown in a read-only box under the file's name.
 * The boxes are filled once, in the constructor, so later changes to the edits don't reach an open
 * dialog. The outcome leaves only as the dialog's accepted or rejected result.
 */
#include "config/review_changes_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config_buffer.h"
#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "config/config_texts.h"
#include "util/line_diff.h"

namespace zephlin {

// Diffs the undecoded text; the dialog decodes the finished result for display.
std::string reviewTextOf(const FileEdit& edit) {
    return numberedDiff(splitConsoleLines(edit.before), splitConsoleLines(edit.after));
}

ReviewChangesDialog::ReviewChangesDialog(const Texts& texts, const std::vector<FileEdit>& edits,
                                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ReviewForm"));
    setWindowTitle(qs(texts(texts::kReviewTitle)));
    auto* layout = new QVBoxLayout(this);
    auto* lead = new QLabel(qs(texts(texts::kReviewLead)), this);
    lead->setObjectName(QStringLiteral("ReviewLead"));
    lead->setWordWrap(true);
    layout->addWidget(lead);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // An edit counts as a new file when its before text is empty and its after text isn't; with
    // both empty, the plain name stays.
    for (const FileEdit& edit : edits) {
        // A name that is data, not a caption: no language file reaches it.
        auto* name = new QLabel(qs(edit.before.empty() && !edit.after.empty()
                                       ? texts(texts::kReviewNewFile, {edit.name})
                                       : edit.name),
                                this);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        layout->addWidget(name);
        auto* lines = new QPlainTextEdit(decodeConsole(reviewTextOf(edit)), this);
        lines->setReadOnly(true);
        // Without wrapping, one diff line stays one row, so the numbers line up in the fixed font.
        lines->setLineWrapMode(QPlainTextEdit::NoWrap);
        lines->setFont(fixed);
        lines->setAccessibleName(name->text());
        name->setBuddy(lines);
        // Equal stretch shares spare height among the boxes, not the labels.
        layout->addWidget(lines, 1);
        // The dialog owns the box as its parent; this pointer only borrows it.
        m_files.push_back(lines);
    }
    auto* buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(qs(texts(texts::kReviewSave)), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("ReviewSaveButton"));
    QPushButton* cancel =
        buttons->addButton(qs(texts(texts::kReviewCancel)), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ReviewCancelButton"));
    layout->addWidget(buttons);
    // Accepting just closes the dialog with its result; nothing is written here.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 420);
}

// Reads back from the boxes, in the order of the edits; no edits give an empty list.
std::vector<QString> ReviewChangesDialog::shownFiles() const {
    std::vector<QString> shown;
    for (const QPlainTextEdit* lines : m_files) shown.push_back(lines->toPlainText());
    return shown;
}

}  // namespace zephlin
