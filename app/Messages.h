#pragma once
// The messages the shell shows, and the one routine that shows them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WindowHandle.h"

inline constexpr const char* MemoryText =
    "ゲームを起動するために必要なメモリが不足しています。\n他のソフトウェアを全て終了してください"
    "。";
inline constexpr const char* MemoryCaption = "メモリが足りません";
inline constexpr const char* DeviceText =
    "Direct3Dの起動に失敗しました。\nハードウェアが対応していない恐れがあります。\n"
    "最新のDirectXをインストールしてみてください。";
inline constexpr const char* DeviceCaption = "DirectXエラー";
inline constexpr const char* CursorText =
    "カーソルのロードに失敗しました。\nインストールに失敗している恐れがあります。";
inline constexpr const char* CursorCaption = "ロードエラー";
inline constexpr const char* SoundText =
    "DirectSoundの起動に失敗しました。\nサウンドは出ませんがゲームはこのまま遊ぶことが出来ます。";
inline constexpr const char* SoundCaption = "情報";
inline constexpr const char* FirstLoadFormat =
    "以下のファイルの読み込みに失敗しました。\n[%s]\n\n"
    "正しくインストールされていないか、メモリ不足の可能性があります。";
inline constexpr const char* LaterLoadFormat =
    "[%s]\n\nファイルが壊れているか正しくインストールされていません。\n"
    "もう一度インストールを実行してください。";
inline constexpr const char* LoadCaption = "ファイルの読み込みに失敗しました";
inline constexpr const char* DepthText = "16Bit以上の解像度にしてください";
inline constexpr const char* DepthCaption = "起動できません";
// Started where there is no game: the working folder is named.
inline constexpr const char* NoGameFolderFormat =
    "このフォルダーにはゲームのデータ（SYSTEMフォルダー）がありません。\n[%s]\n\n"
    "ゲームはゲームのフォルダーから起動するか、「tilegame フォルダー」のように"
    "フォルダーを指定して起動してください。";
inline constexpr const char* NoGameFolderCaption = "ゲームのデータがありません";

// The same messages in English, written on standard error under the Japanese ones when the game
// folder holds the English data set.
inline constexpr const char* MemoryEnglish =
    "Not enough memory to start the game. Please close all other programs.";
inline constexpr const char* DeviceEnglish =
    "The graphics device could not be started: the graphics hardware or its driver may not "
    "support the game.";
inline constexpr const char* CursorEnglish =
    "The mouse pointer could not be loaded: the game may not be installed correctly.";
inline constexpr const char* SoundEnglish =
    "The sound device could not be started. The game plays on without sound.";
inline constexpr const char* FirstLoadEnglish =
    "This file could not be read: [%s]. The game may not be installed correctly, or memory may "
    "be short.";
inline constexpr const char* LaterLoadEnglish =
    "[%s]: the file is damaged or not installed correctly. Please install the game again.";
inline constexpr const char* DepthEnglish = "Please set the display to 16-bit colour or more.";
inline constexpr const char* NoGameFolderEnglish =
    "This folder holds no game data (no SYSTEM folder): [%s]. Start the game from its game "
    "folder, or name the folder: tilegame FOLDER.";

// The file that marks a game folder's data set as English: it begins with "en".
inline constexpr const char* LanguageFile = "SYSTEM\\LANGUAGE.TXT";
bool IsEnglishMarker(const std::vector<std::uint8_t>& bytes);
// Whether the working folder holds the English data set.
bool DataSetIsEnglish();

// Shows the system cursor by one step, then a modal box owned by `window` with an OK button;
// with the English data set, `english` goes to standard error under the message.
int ShowAppMessage(WindowHandle window, const char* text, const char* caption,
                   const std::string& english);

// Says that the working folder holds no SYSTEM folder, in both languages (there is no data set
// to tell which), when that is so; false then, and the program ends.
bool CheckGameFolder(WindowHandle window);

// The load-failure text for a file name from the data (code page 932 or UTF-8).
std::string FormatLoadFailure(const char* format, const char* fileName);
