/*
 * Holds the wording of the skin pages as constants, each pairing a dotted name with its English
 * text. Marks such as %1 are filled in order from the arguments given when a Message is built, so
 * their numbering is a contract with the calling code. Many texts are fragments rather than
 * sentences: the archive reader picks one as a reason and sets it into kInstallFailed behind the
 * archive's path. Being inline, each constant is one object however many source files include the
 * header.
 */
#pragma once

#include "util/form_texts.h"
#include "util/texts.h"

// Texts of the skin pages that no control carries: messages, the download window, texts set
// while running, and the chooser rows that are not names of the game.
namespace zephlin::texts {

// Download page and grid.
inline const Text kTotal{"Skins.Total", "Total : %1kb"};
// The unit belongs to the text, so %2 is a bare number of kilobytes: "Desert" and 120 give "Desert
// [120kb]".
inline const Text kListedSkin{"Skins.ListedSkin", "%1 [%2kb]"};
inline const Text kDownloading{"Skins.Downloading", "Downloading.."};
inline const Text kDownloadTitle{"Skins.DownloadTitle", "Downloading skins [Zephlin]..."};
inline const Text kGridSelect{"Skins.GridSelect", "Select"};
inline const Text kGridSize{"Skins.GridSize", "%1kb"};
// Takes name, number and size in that order, for example "Knife skin 2, 40kb".
inline const Text kGridName{"Skins.GridName", "%1 skin %2, %3kb"};
inline const Text kGridMarked{"Skins.GridMarked", "selected for download"};
inline const Text kGridNotMarked{"Skins.GridNotMarked", "not selected"};
inline const Text kNoSkinServer{"Skins.NoSkinServer",
                                "No skin server is set, so nothing can be downloaded."};
// The quotes and the final full stop are supplied here, so %1 is a bare path and %2 a reason
// without a full stop.
inline const Text kPreviewUnreadable{"Skins.PreviewUnreadable",
                                     "Could not read the preview picture \"%1\": %2."};
// For a list whose file cannot be read; the next text is for one whose content is no use. Both
// take the path first and the reason second.
inline const Text kSkinListUnreadable{"Skins.ListUnreadable",
                                      "Could not read the skin list \"%1\": %2."};
inline const Text kSkinListUnusable{"Skins.ListUnusable",
                                    "The skin list \"%1\" cannot be used: %2."};
inline const Text kCategoryEnds{"Skins.CategoryEnds",
                                "The category file ends before line %1 (%2)."};
inline const Text kCategoryNotNumber{"Skins.CategoryNotNumber",
                                     "Line %1 of the category file (%2) does not begin with a "
                                     "whole number."};
// After line and field come the value found and the two ends of the allowed range, both included:
// "gives 0; it must be from 1 to 9".
inline const Text kCategoryOutOfRange{"Skins.CategoryOutOfRange",
                                      "Line %1 of the category file (%2) gives %3; it must be "
                                      "from %4 to %5."};
// Noun phrases that fit the brackets of the category messages above. An array is reached by
// position, so a phrase put in the middle shifts those after it. The last one has a mark of its
// own and needs the skin's number filled in; the other six take no argument.
inline const Text kCategoryFields[] = {
    {"Skins.FieldCount", "the number of skins"},     {"Skins.FieldSlot", "the selection slot"},
    {"Skins.FieldColumns", "the number of columns"}, {"Skins.FieldRows", "the number of rows"},
    {"Skins.FieldWidth", "the picture width"},       {"Skins.FieldHeight", "the picture height"},
    {"Skins.FieldSize", "the size of skin %1"},
};
// Screen-reader names.
inline const Text kPreviewsName{"Skins.PreviewsName", "Skin previews"};
inline const Text kToDownloadName{"Skins.ToDownloadName", "Skins to download"};
inline const Text kDownloadedName{"Installed.ListName", "Downloaded skins"};
inline const Text kViewerName{"Installed.ViewerName", "Preview of the chosen skin"};
inline const Text kFaqName{"Installed.FaqName", "Open the FAQ about this problem"};
// Chooser rows that are words of ours; names of weapons and teams stay as the game has them.
// Default page rows that are words rather than makers' names, in catalogue order.
inline const Text kModelNames[] = {
    {"Models.Knife", "Knife"},
    {"Models.C4", "C4 Bomb"},
    {"Models.HeGrenade", "HE Grenade"},
    {"Models.Flashbang", "Flashbang"},
    {"Models.SmokeGrenade", "Smoke Grenade"},
    {"Models.Hostage", "Hostage"},
    {"Models.Scientist", "Scientist"},
};

// Reached by position, so the order matters as much as the words. The three spaces before
// "Hostage" are part of the text and indent the row beneath "Misc:"; its name differs from
// Models.Hostage, whose wording has no indent.
inline const Text kChooserRows[] = {
    {"Skins.Grenades", "Genades"},
    {"Skins.CT", "CT:"},
    {"Skins.Terrorists", "Terrorists:"},
    {"Skins.Misc", "Misc:"},
    {"Skins.Hostage", "   Hostage"},
    {"Skins.MainScreen", "CS main screen"},
    {"Skins.ConsolePicture", "Console picture"},
    {"Skins.Other", "Other"},
    {"Skins.GrenadesTitle", "Grenades"},
};
// Chooser rows in plain words; the makers' names of weapons and the teams' own names stay as the
// game has them.
inline const Text kRowKnife{"Skins.RowKnife", "KNIFE"};
// Indented by three spaces within the wording, as are the next two; trimming them would put these
// rows level with the headings.
inline const Text kRowGsg9{"Skins.RowGsg9", "   German GSG-9"};
inline const Text kRowSas{"Skins.RowSas", "   UK SAS"};
inline const Text kRowGign{"Skins.RowGign", "   French GIGN"};
inline const Text kRowHuds{"Skins.RowHuds", "HUDs"};

// The download window.
inline const Text kProgressAction{"Download.Action", "Downloading"};
inline const Text kProgressFile{"Download.File", "File :"};
inline const Text kProgressFrom{"Download.From", "from"};
inline const Text kProgressTo{"Download.To", "to"};
inline const Text kProgressProgress{"Download.Progress", "Progress :"};
inline const Text kProgressRate{"Download.Rate", "Transfer rate :"};
inline const Text kProgressTime{"Download.TimeLeft", "Estimated time left :"};
inline const Text kProgressCancel{"Download.Cancel", "Cancel"};
// Position, total, then the item's name: "2 of 5: desert.zip".
inline const Text kProgressItem{"Download.Item", "%1 of %2: %3"};
// Needs a total; the next text is the form for when there is none to name, and takes only the
// amount done.
inline const Text kProgressCompletedOf{"Download.CompletedOf", "%1 of %2 completed"};
inline const Text kProgressCompleted{"Download.Completed", "%1 completed"};
inline const Text kTimeUnknown{"Download.TimeUnknown", "unknown"};

// Download report.
inline const Text kDownloadCancelled{"Download.Cancelled", "The download was cancelled."};
// The singular is a text of its own, because the counted form would read "These 1 files". Both end
// in a colon, as the files follow.
inline const Text kDownloadOneFailed{"Download.OneFailed",
                                     "This file did not arrive and was not saved:"};
inline const Text kDownloadFailedCount{"Download.FailedCount",
                                       "These %1 files did not arrive and were not saved:"};
// Supplies the full stop itself, so a reason put in %3 must not bring one: "desert.zip from the
// server: the file could not be written."
inline const Text kDownloadFailure{"Download.Failure", "%1 from %2: %3."};
// One and many are again separate texts; only the second takes a number.
inline const Text kDownloadOneNotFetched{"Download.OneNotFetched", "1 file was not fetched."};
inline const Text kDownloadNotFetched{"Download.NotFetched", "%1 files were not fetched."};
// This reason and those after it are lower-case clauses without a full stop, so that they can
// follow the colon of kDownloadFailure.
inline const Text kReasonNotWebAddress{"Download.NotWebAddress",
                                       "the address is not a web address"};
inline const Text kReasonNoAnswer{"Download.NoAnswer", "the server sent nothing for too long"};
inline const Text kReasonInvalidAnswer{"Download.InvalidAnswer", "the server gave no valid answer"};
// For when no cause is known; the next text adds the cause in brackets.
inline const Text kReasonNotWritten{"Download.NotWritten", "the file could not be written"};
inline const Text kReasonNotWrittenWhy{"Download.NotWrittenWhy",
                                       "the file could not be written (%1)"};
// The text names no unit, so %1 has to bring its own, as in "64 MB".
inline const Text kReasonTooLarge{"Download.TooLarge",
                                  "the file is larger than %1, more than any skin archive"};
// Here the text does name the unit, so both marks are plain byte counts: "after 1000 of 5000
// bytes".
inline const Text kReasonBrokeOff{"Download.BrokeOff",
                                  "the connection broke off after %1 of %2 bytes"};
inline const Text kReasonServerAnswered{"Download.ServerAnswered", "the server answered %1"};
// The folder comes first and the system's reason second.
inline const Text kReasonFolderNotMade{"Download.FolderNotMade",
                                       "the folder \"%1\" could not be created (%2)"};
inline const Text kReasonNotCreated{"Download.NotCreated", "the file could not be created (%1)"};
// Kept apart from the next text because servers often answer a wrong address with a page of their
// own; the next one covers other content that is no archive.
inline const Text kReasonWebPage{"Download.WebPage",
                                 "the server sent a web page, not a skin archive"};
inline const Text kReasonNotArchive{"Download.NotArchive",
                                    "the server's answer is not a skin archive"};
// %1 is a rate with its unit, %2 a bare number, since "seconds" is already in the text.
inline const Text kReasonTooSlow{"Download.TooSlow",
                                 "the download stayed slower than %1 for %2 seconds"};

// Downloaded page.
inline const Text kPictureDamaged{"Installed.PictureDamaged",
                                  "The picture \"%1\" cannot be shown: it is damaged or not a "
                                  "picture."};
inline const Text kPictureUnreadable{"Installed.PictureUnreadable",
                                     "Could not open the picture \"%1\": %2."};
// The number that failed comes before the number tried: "2 files of 5 could not be deleted:".
inline const Text kNotDeletedCount{"Installed.NotDeletedCount",
                                   "%1 files of %2 could not be deleted:"};
inline const Text kReplaceFileTitle{"Install.ReplaceTitle", "File Exists Alert"};
inline const Text kReplaceQuestion{"Install.ReplaceQuestion", "Replace existing file %1?"};
// The frame for reasons that refuse a whole installation. Its second sentence is a promise, so it
// fits only failures met before the first file is renamed into place; runInstall keeps to that.
inline const Text kInstallFailed{"Install.Failed",
                                 "Could not install \"%1\": %2.\nNothing was installed."};
inline const Text kInstallPartly{"Install.Partly", "Some files of the archive were not installed."};
// Also the answer when the game folder is an empty string, in which case the quotes enclose
// nothing.
inline const Text kReasonNoGameFolder{"Install.NoGameFolder",
                                      "the game folder \"%1\" does not exist"};
// Chosen by the file's size of 0, before libzip is asked to open it.
inline const Text kReasonEmptyArchive{"Install.EmptyArchive",
                                      "the file is empty, not a ZIP archive"};
inline const Text kReasonNoFile{"Install.NoFile", "the file does not exist"};
inline const Text kReasonNotZip{"Install.NotZip", "it is not a ZIP archive"};
// For an archive whose structure is found inconsistent on opening. The next text is for a single
// entry whose checksum or packed data is wrong, and "its" there means that entry.
inline const Text kReasonDamaged{"Install.Damaged", "the archive is damaged"};
inline const Text kReasonDataDamaged{"Install.DataDamaged", "its data is damaged"};
// Follows kReasonEntryFailed when an entry is at fault: "the entry "a.bmp" cannot be unpacked: it
// is protected by a password".
inline const Text kReasonPassword{"Install.Password", "it is protected by a password"};
inline const Text kReasonPacking{"Install.Packing",
                                 "it is packed in a way this program cannot unpack"};
// %1 is the system's own reason, taken from errno after the failed opening.
inline const Text kReasonUnreadable{"Install.Unreadable", "it could not be read (%1)"};
inline const Text kReasonNoMemory{"Install.NoMemory", "there is not enough memory to read it"};
inline const Text kReasonTwice{"Install.Twice", "the archive holds \"%1\" twice"};
// The three dots stand for a cut: nameOverLimit passes only the first 60 bytes of the name, then
// the limit with thousands separated.
inline const Text kReasonLongName{"Install.LongName",
                                  "the entry name \"%1...\" is longer than %2 bytes"};
inline const Text kReasonLongPart{"Install.LongPart",
                                  "a part of the entry name \"%1...\" is longer than %2 bytes"};
// Both marks are sizes that bring their unit, as sizeText makes them.
inline const Text kReasonTooBig{"Install.TooBig",
                                "it would unpack to %1, more than the %2 a skin may take"};
// The middle mark is a bare factor between two sizes: "it would unpack to 900 MB, more than 100
// times its own size of 2 MB".
inline const Text kReasonTooPacked{"Install.TooPacked",
                                   "it would unpack to %1, more than %2 times its own size of %3"};
// Plain counts with thousands separated, such as "12,000 entries".
inline const Text kReasonTooMany{"Install.TooMany",
                                 "it holds %1 entries, more than the %2 a skin may have"};
// Starts with the entry's name because it is a report line by itself: planInstall lists it as
// skipped and goes on.
inline const Text kReasonNamesFolder{"Install.NamesFolder", "%1: it names a folder, not a file"};
// Also a line of its own, with the entry, the folder and the system's reason in that order.
inline const Text kReasonFolderFailed{"Install.FolderFailed",
                                      "%1: could not create folder \"%2\": %3"};
// Folder, free space, need and margin: 100 MB free is too little for 80 MB of files with 50 MB
// kept free, as that asks for 130 MB.
inline const Text kReasonNoSpaceOn{"Install.NoSpaceOn",
                                   "the disk of \"%1\" has %2 free, not enough for the %3 it "
                                   "unpacks to there and the %4 kept free"};
inline const Text kLinkQuestion{"Install.LinkQuestion", "%1 is a link to %2. Install there?"};
// For a run whose total passes the plan's allowance. The next text is for an entry that passes
// only its own stated size; when both happen, this one is used.
inline const Text kReasonBeyondLimit{"Install.BeyondLimit",
                                     "the entry \"%1\" unpacks to more than the archive states, "
                                     "beyond what a skin may take"};
inline const Text kReasonMoreThanStated{"Install.MoreThanStated",
                                        "the entry \"%1\" unpacks to more than the archive "
                                        "states, so the archive is damaged"};
// %2 takes one of the entry reasons above, such as kReasonDataDamaged.
inline const Text kReasonEntryFailed{"Install.EntryFailed",
                                     "the entry \"%1\" cannot be unpacked: %2"};
// Ends the whole run, unlike other write failures, which cost only the file concerned.
inline const Text kReasonDiskFull{"Install.DiskFull", "the disk is full"};
inline const Text kInstallCancelled{"Install.Cancelled", "The installation was cancelled."};
inline const Text kNoFileReplaced{"Install.NoFileReplaced", "No file was replaced."};
// Singular and plural are separate, as for the files not fetched.
inline const Text kOneNotReached{"Install.OneNotReached", "1 entry was not installed."};
inline const Text kNotReached{"Install.NotReached", "%1 entries were not installed."};
// The report of an installation: a count of each kind in the heading, then a line per entry.
inline const Text kInstalledBeforeStopCount{"Install.InstalledBeforeStopCount",
                                            "%1 files were installed before it stopped and stay."};
inline const Text kSkippedCount{"Install.SkippedCount", "%1 entries were skipped."};
inline const Text kUnsafeCount{"Install.UnsafeCount",
                               "%1 entries were skipped because they would be written outside "
                               "the game folder or are links."};
inline const Text kNotWrittenCount{"Install.NotWrittenCount", "%1 files could not be written."};
inline const Text kBehindLinkCount{"Install.BehindLinkCount",
                                   "%1 entries were not installed because they lie behind a "
                                   "folder link you did not agree to."};
// These lines pair with the five counts above in the same order; a new kind of result needs a text
// in both groups.
inline const Text kLineInstalled{"Install.LineInstalled", "Installed before it stopped: %1"};
inline const Text kLineSkipped{"Install.LineSkipped", "Skipped: %1"};
inline const Text kLineUnsafe{"Install.LineUnsafe", "Outside the game folder or a link: %1"};
inline const Text kLineNotWritten{"Install.LineNotWritten", "Could not be written: %1"};
inline const Text kLineBehindLink{"Install.LineBehindLink", "Behind a folder link: %1"};
// Joins an entry's name with the reason why that one file failed while the run went on.
inline const Text kEntryReason{"Install.EntryReason", "%1: %2"};
// Shown in the status bar after an installation (no plural to agree with the count).
inline const Text kInstalledNotice{"Install.Installed", "Installed %1 (files written: %2)"};
inline const Text kInstallingTitle{"Install.ProgressTitle", "Installing"};
inline const Text kInstallingLabel{"Install.ProgressLabel", "Installing %1"};

// Default page.
inline const Text kBackupQuestion{"Backup.FirstRunQuestion",
                                  "Backup current skins (%1)?\nYou will be able to restore "
                                  "them."};
inline const Text kBackupProgressName{"Backup.ProgressName", "Backup and restore progress"};
inline const Text kNoBackup{"Backup.NoBackup",
                            "There is no backup of the skins yet, so nothing was restored.\nPress "
                            "\"Backup current skins as defaults\" to make one."};
// This and the next two are worded so that they also fit kOperationCancelled: "Restoring the skins
// was cancelled."
inline const Text kBackingUp{"Backup.BackingUp", "Backing up the skins"};
inline const Text kRestoring{"Backup.Restoring", "Restoring the skins"};
inline const Text kRestoringTicked{"Backup.RestoringTicked", "Restoring the selected skins"};
inline const Text kOperationCancelled{"Backup.Cancelled", "%1 was cancelled."};
inline const Text kReplacedBeforeStopCount{"Backup.ReplacedBeforeStopCount",
                                           "These %1 files were replaced before it stopped and "
                                           "stay:"};

// Why the picture of a model file cannot be read.
inline const Text kModelNotAModel{"Models.NotAModel", "it is not a Half-Life model file"};
// The version that can be read is spelled out here and must agree with kStudioVersion in the model
// reader.
inline const Text kModelVersion{"Models.Version",
                                "its model format version is %1; only version 10 can be read"};
// Used both when the table of pictures and when a picture's own bytes reach past the end of the
// file.
inline const Text kModelDamaged{"Models.Damaged",
                                "the file is damaged: its pictures lie beyond its end"};
// Given only after the companion file, if there is one, has been tried as well.
inline const Text kModelNoTexture{"Models.NoTexture", "the model holds no picture"};
// Name, width and height as stored, before any pixel is read: a width of 0 shows as "(0 x 64)".
inline const Text kModelTextureSize{"Models.TextureSize",
                                    "its picture \"%1\" has an impossible size (%2 x %3)"};

}  // namespace zephlin::texts
