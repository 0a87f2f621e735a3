/*
 * Holds the wording that the start, closing, game launch, help, download and settings code shows
 * to the user, apart from the code that decides when to show it. Each entry pairs a dotted key
 * with its English text. Callers wrap an entry in a Message and pass the values for %1, %2 and so
 * on in that order, so a change to the placeholders here has to be matched where the Message is
 * made. The entries are inline, so every source file that includes them shares one object.
 */
#pragma once

#include "util/texts.h"

namespace zephlin::texts {

inline const Text kNeedConfigQuit{"Start.NeedConfigQuit",
                                  "Zephlin needs a config file of the game to work with.\nQuit "
                                  "Zephlin?"};
inline const Text kGameNotFound{
    "Welcome.NotFound",
    "Zephlin looked again and found no Counter-Strike: no uninstall record of the game, and no "
    "Steam library with steamapps/common/Half-Life/cstrike.\nChoose the game's config file "
    "yourself, or try the sample game folder."};
// %1 is the folder that should contain sample/cstrike, not the path of the sample folder itself.
inline const Text kSampleMissing{"Welcome.SampleMissing",
                                 "The sample game folder is missing from %1 (it should be in its "
                                 "sample/cstrike folder). Reinstalling Zephlin puts it back."};
// This promises that a second close discards the changes, so the wording and the closing behaviour
// have to change together.
inline const Text kCloseSaveFailed{
    "Close.SaveFailed",
    "Your changes could not be saved, so Zephlin stays open.\nClosing it again closes without "
    "saving: your changes are lost. To keep them, put right what went wrong and save (F2) "
    "first."};
inline const Text kStartConfigUnusable{
    "Start.ConfigUnusable",
    "Zephlin was started with the config file \"%1\", which is not there (or is a folder), so it "
    "opened the game folder it uses otherwise."};
inline const Text kAlreadyOpen{"Start.AlreadyOpen",
                               "Zephlin is already open on the game folder \"%1\". Its window "
                               "has been brought to the front."};
inline const Text kOpenConfigTitle{"Open.Title", "Open config (CFG) file"};
// The pattern in the brackets is the part a Qt file dialog filters by; a translation may change
// the words before it but has to keep (*.cfg).
inline const Text kOpenConfigFilter{"Open.Filter", "config files (*.cfg)"};
inline const Text kNoDisplay{"Start.NoDisplay",
                             "zephlin: cannot open a window (no display). Set DISPLAY or run it "
                             "in a desktop session."};
inline const Text kNoWebSite{"Web.NoAddress", "No web site address is set."};
inline const Text kHelpTitle{"Help.Title", "Zephlin Help"};
// This text is markup, unlike most of its neighbours: the tags have to stay balanced, and %1 lands
// between the bold tags.
inline const Text kHelpMissing{"Help.Missing",
                               "<h2>Help is missing</h2><p>The help file <b>%1</b> could not be "
                               "read. Reinstalling Zephlin puts it back.</p>"};
inline const Text kNoBugAddress{"Web.NoBugAddress", "No address for bug reports is set."};
// Game launch.
inline const Text kLaunchFailed{"Launch.Failed",
                                "Counter-Strike could not be started. Zephlin tried:"};
// %1 is the program and its arguments joined by blanks, as in "/games/hl/hl.exe -game cstrike
// -console". This line is used only when the plan named a program in the game's installation
// folder.
inline const Text kLaunchTriedStart{"Launch.TriedStart", "- to start %1"};
// %1 is the installation folder above cstrike, with its closing separator.
inline const Text kLaunchTriedFind{"Launch.TriedFind",
                                   "- to find hl.exe or cs.exe in \"%1\": neither is there"};
// %1 is the whole command, "steam -applaunch 10 -console". A plan without a program, as made on
// Windows, skips this line and goes on to the address in kLaunchTriedOpen.
inline const Text kLaunchTriedSteam{"Launch.TriedSteam", "- to start Steam (%1)"};
inline const Text kLaunchTriedOpen{"Launch.TriedOpen", "- to open %1"};
// Added by launchFailureMessage as a closing paragraph after the attempts, whichever of them were
// listed.
inline const Text kLaunchCheck{"Launch.Check",
                               "Check that the game folder is right (Open the config.cfg in the "
                               "game's cstrike folder) and that the game, or Steam, is installed."};
// The part of Zephlin that reads archives and downloads, loaded on first use.
inline const Text kTransferMissing{"Transfer.Missing", "Zephlin's %1 (%2) could not be loaded: %3"};
// This and the next entry are phrases, not sentences: they are worded to stand after "Zephlin's"
// in kTransferMissing, so they need a small first letter and no full stop.
inline const Text kTransferArchives{"Transfer.Archives", "archive support"};
inline const Text kTransferNetwork{"Transfer.Network", "network support"};
inline const Text kTransferOtherBuild{"Transfer.OtherBuild",
                                      "%1 belongs to another build of Zephlin"};
// Reasons one after another.
inline const Text kReasons{"Transfer.Reasons", "%1; %2"};
// The Settings window.
inline const Text kSettingsTitle{"Settings.Title", "Settings"};
inline const Text kServerPlaceholder{"Settings.ServerPlaceholder",
                                     "https://... or file:///path/to/skins/"};
inline const Text kBugPlaceholder{"Settings.BugPlaceholder", "mailto:... or https://..."};
inline const Text kTestNoAddress{"Settings.TestNoAddress", "Type the skin server's address first."};
inline const Text kTestFetching{"Settings.TestFetching", "Fetching %1 ..."};
// Separate from kTestFailed because the remedy differs: here the server answered but lacks the
// file, while there the fetch itself went wrong. In both, %1 is what was fetched and %2 the
// reason.
inline const Text kTestMissing{"Settings.TestMissing",
                               "The skin server is there, but it has no %1: %2."};
inline const Text kTestFailed{"Settings.TestFailed", "Could not fetch %1: %2."};
inline const Text kTestWorks{"Settings.TestWorks", "The skin server works: %1 arrived (%2)."};
// Shown ahead of any complaint about the scheme, because the characters are checked first in all
// three address checks.
inline const Text kAddressBlanks{"Address.Blanks",
                                 "An address cannot contain blanks or line breaks."};
inline const Text kAddressNoServer{"Address.NoServer",
                                   "The address \"%1\" names no server after \"%2\"."};
inline const Text kAddressLocalFolder{"Address.LocalFolder",
                                      "A local skin folder is written file:///path/to/folder/."};
inline const Text kAddressSkinServer{"Address.SkinServer",
                                     "The skin server address must begin with http://, https:// "
                                     "or file:// (for a folder on this computer)."};
inline const Text kAddressWebSite{"Address.WebSite",
                                  "The web site address must begin with http:// or https://."};
// %1 is the complete address, including mailto: and any ?subject=... part, although only the
// mailbox was judged.
inline const Text kAddressMail{"Address.Mail",
                               "The mail address \"%1\" is not of the form mailto:name@host."};
inline const Text kAddressBugReports{"Address.BugReports",
                                     "The bug report address must begin with mailto: (a mail "
                                     "address) or with http:// or https:// (a web page)."};
inline const Text kAboutTitle{"About.Title", "About Zephlin"};

}  // namespace zephlin::texts
