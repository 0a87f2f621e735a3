/*
 * Checks that a Message holds a text and its values, not finished words, and becomes a string only
 * when a Texts object is called with it. The first test renders the same messages through a partly
 * filled French table and through an empty one, which gives English. The second compares messages
 * without rendering them, so its results do not depend on a language.
 */
#include "util/texts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_texts.h"
#include "base/base_texts.h"
#include "skins/skins_texts.h"
#include "util/file_texts.h"

namespace zephlin {
namespace {

// A message is rendered once, where it is shown: its text and every nested message in the
// language's wording, plain values exactly as given (markers in them included), and a text the
// language lacks in English.
TEST(Texts, MessagesRenderInTheLanguageWithTheirValues) {
    Texts french;
    // The table is left incomplete on purpose: it has no wording for the read-only reason, which
    // must then come out in English. The ~~ in a wording is rendered as one line break.
    french.setWordings({
        {"Install.DiskFull", "le disque est plein"},
        {"Install.Failed", "Impossible d'installer « %1 » : %2.~~Rien n'a été installé."},
        {"Files.ReasonDiskRefused", "le disque a refusé les données (%1)"},
        {"Transfer.Missing", "impossible de charger %1 de Zephlin (%2) : %3"},
        {"Transfer.Archives", "la prise en charge des archives"},
    });
    const struct {
        const char* what;
        Message message;
        const char* french;
        const char* english;
    } cases[] = {
        {"no values", Message(texts::kReasonDiskFull), "le disque est plein", "the disk is full"},
        {"a nested reason",
         Message(texts::kInstallFailed, {"a.zep", Message(texts::kReasonDiskFull)}),
         "Impossible d'installer « a.zep » : le disque est plein.\nRien n'a été installé.",
         "Could not install \"a.zep\": the disk is full.\nNothing was installed."},
        {"the user's text keeps its markers, the system's words stay",
         Message(texts::kInstallFailed,
                 {"%2 a.zep", Message(texts::kReasonDiskRefused,
                                      {Message(texts::kReasonSystem, {"No space left"})})}),
         "Impossible d'installer « %2 a.zep » : le disque a refusé les données (No space left)."
         "\nRien n'a été installé.",
         "Could not install \"%2 a.zep\": the disk refused the data (No space left).\nNothing "
         "was installed."},
        {"two levels down",
         Message(texts::kInstallFailed,
                 {"b.zep", Message(texts::kTransferMissing, {Message(texts::kTransferArchives),
                                                             "zephlin-transfer", "no such file"})}),
         "Impossible d'installer « b.zep » : impossible de charger la prise en charge des archives "
         "de Zephlin (zephlin-transfer) : no such file.\nRien n'a été installé.",
         "Could not install \"b.zep\": Zephlin's archive support (zephlin-transfer) could not be "
         "loaded: no such file.\nNothing was installed."},
        {"a text the language lacks", Message(texts::kReasonReadOnly), "the file is read-only",
         "the file is read-only"},
        {"no message", Message(), "", ""},
    };
    // In the row with "%2 a.zep", the name fills %1 and its own %2 must survive. Filling the
    // markers one after another over the growing string would put the reason inside the file name.
    // Nested messages take the wording of the same Texts as the outer one, down to the archive
    // support named two levels deep.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(french(c.message), c.french);
        // A fresh Texts has no wordings, so this shows the built-in English even for texts the
        // French table covers.
        EXPECT_EQ(Texts()(c.message), c.english);
    }
}

// Code branches on which text a message is, never on its words.
TEST(Texts, MessagesCompareByTextAndValues) {
    const Message full(texts::kReasonDiskFull);
    EXPECT_TRUE(full.is(texts::kReasonDiskFull));
    EXPECT_FALSE(full.is(texts::kReasonReadOnly));
    // The nested messages are built separately, so equality has to look at their text and values
    // rather than at which object they are.
    EXPECT_EQ(Message(texts::kInstallFailed, {"a", full}),
              Message(texts::kInstallFailed, {"a", Message(texts::kReasonDiskFull)}));
    // Both sides would read the same in English, yet they differ: a nested message still follows
    // the language, while a plain string stays as given.
    EXPECT_FALSE(Message(texts::kInstallFailed, {"a", full}) ==
                 Message(texts::kInstallFailed, {"a", "the disk is full"}));
    EXPECT_FALSE(Message(texts::kInstallFailed, {"a"}) == Message(texts::kInstallFailed, {"b"}));
    EXPECT_TRUE(Message().empty());
}

}  // namespace
}  // namespace zephlin
