// The texts of the error page and of the lines on stderr, in every language the page shows.
#include "app/error_texts.h"

// Supplies the wording that reportFor, tellDataProblems and layOutErrorPage pick by ErrorTextId,
// so row order must match the enum: a swapped row gives the wrong message, and a missing last one
// still compiles but leaves null pointers. The "what is wrong" rows are printf formats given the
// file, then the entry; both languages need the same conversions in the same order, and a row with
// one %s ignores the entry. errorMore takes an int instead, while title, fix and close rows are
// used unformatted. For example, problemMissing with ENOENT on Data.dat selects row 1, giving
// "Data.dat is missing" on the page and the absolute path on stderr.
const ErrorText errorTexts[errorTextCount] = {
    //  日本語                                           English
    {"Hollowmarch を始められません",                     "Hollowmarch cannot start"},                  // errorTitle
    {"%s が見つかりません",                              "%s is missing"},                             // errorMissing
    {"%s がファイルでなくフォルダになっています",        "%s is a folder, not a file"},                // errorFolderInPlace
    {"%s を読めません",                                  "%s cannot be read"},                         // errorCannotRead
    {"%s が壊れています（目次が読めません）",            "%s is damaged: its index cannot be read"},   // errorMalformed
    {"%s が空です（中身がありません）",                  "%s is empty: it holds no entries"},          // errorEmpty
    {"%s が途中で切れています",                          "%s is cut short"},                           // errorCutShort
    {"%s に %s がありません",                            "%s has no entry %s"},                        // errorNoEntry
    {"%s の %s が読み取れません",                        "%s: entry %s cannot be read"},               // errorUndecodable
    {"%s はフォントとして読めません",                    "%s is not a font the game can read"},        // errorNotAFont
    {"%s を保存できません",                              "%s cannot be saved"},                        // errorNotSaved
    {"%s を保存しません（フォルダがほかのユーザーのものです）", "%s is not saved: its folder belongs to another user"}, // errorNotOwned
    {"ゲームを入れ直してください:",                      "Reinstall the game:"},                       // errorFixPackage
    {"フォントを入れ直してください:",                    "Reinstall the font:"},                       // errorFixPackageFont
    {"ソースのフォルダで作り直してください:",            "Rebuild it in the source folder:"},          // errorFixSource
    {"ゲームをインストールし直してください:",            "Install the game again:"},                   // errorFixPrefix
    {"壊れていないファイルをゲームのフォルダに置いてください:", "Put an undamaged copy of the file in the game's folder:"}, // errorFixCopy
    {"このフォルダを消してください:",                    "Remove this folder:"},                       // errorFixFolder
    {"このフォルダに書き込めるか確かめてください:",      "Check that this folder is writable:"},       // errorFixWritable
    {"このフォルダの持ち主のユーザーで遊んでください:",  "Play as the user who owns this folder:"},    // errorFixOwner
    {"ウィンドウを閉じると終わります。",                  "Close the window to quit."},                 // errorClose
    {"ほかに %d 件あります（端末の出力を見てください）",  "%d more not shown: see the terminal output"}, // errorMore
};
