// The texts of the error page and of the lines on stderr, in every language the page shows.
//
// The Japanese ones read as a Japanese desktop program's messages do: 起動,
// 読み込めません, 破損, 再インストール, 削除, 所有者; フォルダー and ユーザー
// with their long vowel; full-width marks; phrases without a closing 。. The
// lines on stderr and --help are English only, so the Japanese "more" line
// tells the player how to see the rest instead of sending them to the terminal.
#include "app/error_texts.h"

const ErrorText errorTexts[errorTextCount] = {
    //  日本語                                                      English
    {"Hollowmarch を起動できません",                             "Hollowmarch cannot start"},                              // errorTitle
    {"%s が見つかりません",                                      "%s is missing"},                                         // errorMissing
    {"%s がファイルではなくフォルダーになっています",            "%s is a folder, not a file"},                            // errorFolderInPlace
    {"%s を読み込めません",                                      "%s cannot be read"},                                     // errorCannotRead
    {"%s が破損しています（インデックスを読み込めません）",      "%s is damaged: its index cannot be read"},               // errorMalformed
    {"%s が空です",                                              "%s is empty: it holds no entries"},                      // errorEmpty
    {"%s が途中で切れています",                                  "%s is cut short"},                                       // errorCutShort
    {"%s に %s がありません",                                    "%s has no entry %s"},                                    // errorNoEntry
    {"%s の %s を読み込めません",                                "%s: entry %s cannot be read"},                           // errorUndecodable
    {"%s をフォントとして読み込めません",                        "%s is not a font the game can read"},                    // errorNotAFont
    {"%s を保存できません",                                      "%s cannot be saved"},                                    // errorNotSaved
    {"%s を保存できません（フォルダーの所有者が別のユーザーです）", "%s is not saved: its folder belongs to another user"}, // errorNotOwned
    {"次のコマンドでゲームを再インストールしてください：",       "Reinstall the game:"},                                   // errorFixPackage
    {"次のコマンドでフォントを再インストールしてください：",     "Reinstall the font:"},                                   // errorFixPackageFont
    {"ソースフォルダーで再ビルドしてください：",                 "Rebuild it in the source folder:"},                      // errorFixSource
    {"次のコマンドでゲームを再インストールしてください：",       "Install the game again:"},                               // errorFixPrefix
    {"破損していないファイルを次のフォルダーに置いてください：", "Put an undamaged copy of the file in the game's folder:"}, // errorFixCopy
    {"このフォルダーを削除してください：",                       "Remove this folder:"},                                   // errorFixFolder
    {"このフォルダーの書き込み権限を確認してください：",         "Check that this folder is writable:"},                   // errorFixWritable
    {"このフォルダーを所有するユーザーで起動してください：",     "Play as the user who owns this folder:"},                // errorFixOwner
    {"ウィンドウを閉じると終了します",                           "Close the window to quit."},                             // errorClose
    {"ほかに %d 件の問題があります（上の問題を解決して再起動すると表示されます）", "%d more not shown: see the terminal output"}, // errorMore
};
