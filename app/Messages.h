#pragma once
// The messages the shell shows, and the one routine that shows them.

#include <string>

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

// Shows the system cursor by one step, then a modal box owned by `window` with an OK button.
int ShowAppMessage(WindowHandle window, const char* text, const char* caption);

// The load-failure text for a file name from the data (code page 932 or UTF-8).
std::string FormatLoadFailure(const char* format, const char* fileName);
