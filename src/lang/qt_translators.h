#pragma once

#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "util/texts.h"

namespace zephlin {

// Qt's own buttons and dialogs (Yes, No, Cancel, the file dialog) in the chosen language: Qt's
// translations as installed, the closest first, and for what none of them has (Swedish has no
// standard buttons) our own wordings. Installed in the application while this lives.
class QtTranslators {
  public:
    explicit QtTranslators(const Texts& texts) : m_texts(texts) {}
    ~QtTranslators();
    QtTranslators(const QtTranslators&) = delete;
    QtTranslators& operator=(const QtTranslators&) = delete;

    // Replaces the installed translations by those of the language (one of the six names);
    // English installs none.
    void load(const std::string& language);

  private:
    void removeAll();

    const Texts& m_texts;
    std::vector<std::unique_ptr<QTranslator>> m_installed;  // the first is asked last
};

}  // namespace zephlin
