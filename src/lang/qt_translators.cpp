#include "lang/qt_translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <utility>

#include "base/qt_text.h"
#include "lang/lang_texts.h"

namespace zephlin {
namespace {

// Qt's standard buttons in the chosen language where Qt's own translation lacks them: asked last,
// after every translation Qt ships.
class StandardButtonTexts : public QTranslator {
  public:
    explicit StandardButtonTexts(const Texts& texts) : m_texts(texts) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QPlatformTheme") != 0)
            return {};
        for (const Text& button : texts::kStandardButtons) {
            if (qstrcmp(source, button.english) == 0)
                return qs(m_texts(button));
        }
        return {};
    }

  private:
    const Texts& m_texts;
};

}  // namespace

QtTranslators::~QtTranslators() {
    removeAll();
}

void QtTranslators::removeAll() {
    for (auto& translator : m_installed) QCoreApplication::removeTranslator(translator.get());
    m_installed.clear();
}

void QtTranslators::load(const std::string& language) {
    // Qt's own translations, the one asked first first.
    static const std::pair<const char*, std::vector<const char*>> files[] = {
        {"French", {"qtbase_fr"}},
        {"Russian", {"qtbase_ru"}},
        // Brazilian throughout, like our own texts: a European file would mix the two forms.
        {"Portuguese", {"qtbase_pt_BR", "qt_pt_BR"}},
        {"Swedish", {"qtbase_sv", "qt_sv"}},
        {"Dutch", {"qtbase_nl"}},
    };
    removeAll();
    if (language == "English")
        return;
    // Installed last is asked first: ours goes in first.
    m_installed.push_back(std::make_unique<StandardButtonTexts>(m_texts));
    QCoreApplication::installTranslator(m_installed.back().get());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const auto& [name, candidates] : files) {
        if (language != name)
            continue;
        for (auto file = candidates.rbegin(); file != candidates.rend(); ++file) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QLatin1String(*file), folder)) {
                QCoreApplication::installTranslator(translator.get());
                m_installed.push_back(std::move(translator));
            }
        }
    }
}

}  // namespace zephlin
