#pragma once

#include <QString>
#include <functional>

#include "base/work_control.h"
#include "util/texts.h"

class QProgressDialog;
class QWidget;

namespace zephlin {

// Runs work on a thread of its own while a progress window counts the files and offers Cancel,
// and returns when the work has ended. The window (and every other one) keeps painting and
// answering meanwhile; Cancel asks the work to stop at its next file. work must not touch
// widgets: it reports through the WorkControl it is given.
void runWithProgress(QWidget* parent, const QString& title, const QString& label,
                     const Texts& texts, const std::function<void(const WorkControl&)>& work);

// Sets up the progress window runWithProgress shows, in the current language; after done of
// total files its label reads label and the count.
void setUpWorkProgress(QProgressDialog& dialog, const QString& title, const QString& label,
                       const Texts& texts);
QString workProgressLabel(const QString& label, std::size_t done, std::size_t total,
                          const Texts& texts);

}  // namespace zephlin
