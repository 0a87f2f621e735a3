#include "util/texts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_texts.h"
#include "base/base_texts.h"
#include "skins/skins_texts.h"

namespace zephlin {
namespace {

// Lower layers give their messages and reasons in English words; shown in another language, each
// must come out in that language's words with its values in place, and nothing else may change.
TEST(Texts, EnglishFromLowerLayersIsShownInTheLanguage) {
    Texts french;
    french.setWordings({
        {"Install.DiskFull", "le disque est plein"},
        {"Install.Failed", "Impossible d'installer « %1 » : %2.~~Rien n'a été installé."},
        {"Install.Partly", "Certains fichiers n'ont pas été installés."},
        {"Install.Skipped", "Ignorés :"},
        {"Install.NamesFolder", "%1 : c'est un dossier"},
        {"Files.ReasonDiskRefused", "le disque a refusé les données (%1)"},
        {"Launch.TriedStart", "- de lancer %1"},
        {"Launch.TriedSteam", "- de lancer Steam (%1)"},
        {"Skins.GridSize", "%1 Ko"},
        {"Transfer.Missing", "impossible de charger %1 de Zephlin (%2) : %3"},
        {"Transfer.Archives", "la prise en charge des archives"},
    });
    const struct {
        const char* english;
        const char* shown;
    } cases[] = {
        {"the disk is full", "le disque est plein"},
        // Values are translated in turn; the user's own text stays as it is, markers included.
        {"Could not install \"a.zep\": the disk is full.\nNothing was installed.",
         "Impossible d'installer « a.zep » : le disque est plein.\nRien n'a été installé."},
        {"Could not install \"%2 a.zep\": the disk refused the data (No space left on device).\n"
         "Nothing was installed.",
         "Impossible d'installer « %2 a.zep » : le disque a refusé les données (No space left on "
         "device).\nRien n'a été installé."},
        // A value that is itself a message with values.
        {"Could not install \"b.zep\": Zephlin's archive support (zephlin-transfer) could not be "
         "loaded: no such file.\nNothing was installed.",
         "Impossible d'installer « b.zep » : impossible de charger la prise en charge des archives "
         "de Zephlin (zephlin-transfer) : no such file.\nRien n'a été installé."},
        // A heading and a list: line by line.
        {"Some files of the archive were not installed.\n\nSkipped:\n    models/: it names a "
         "folder, not a file\n    other",
         "Certains fichiers n'ont pas été installés.\n\nIgnorés :\n    models/ : c'est un "
         "dossier\n    other"},
        // The wording that fixes more of the text wins.
        {"- to start Steam (steam://rungameid/10)", "- de lancer Steam (steam://rungameid/10)"},
        {"- to start hl.exe", "- de lancer hl.exe"},
        // A wording made almost only of a value would read anything.
        {"12kb", "12kb"},
        {"Something no text declares.", "Something no text declares."},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(french.plain(c.english), c.shown);
        EXPECT_EQ(Texts().plain(c.english), c.english);
    }
}

}  // namespace
}  // namespace zephlin
