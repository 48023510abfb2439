#!/bin/sh
# Runs the real program under its own Xvfb with real input from xdotool.
# Usage: run-startup.sh <tilegame> <xprobe> <folder maker> <imgplugin.dll>
# The folder maker writes a game folder in which the cursor loads.
set -u
game=$1 xprobe=$2 maker=$3 plugin=$4
. "$(dirname "$0")/xvfb.sh"
begin_test e2e
start_xvfb

# Starts the game in folder $1 with arguments $2...; its pid in $pid.
start_game() {
    dir=$1
    shift
    (cd "$dir" && exec timeout -s KILL 30 "$game" "$@" >"$work/out" 2>&1) &
    pid=$!
}

cursor_message="ロードエラー: カーソルのロードに失敗しました。"

echo "== a folder without SYSTEM: a box naming it, before any window, status 255"
mkdir "$work/nothing"
start_game "$work/nothing" -w
box=$(find_window "ゲームのデータがありません" $pid) || fail "no message box $(game_report $pid)"
[ -z "$(window_named "ヌバリエ -体験版-")" ] || fail "the game window opened first"
xdotool windowfocus "$box"
xdotool key Return
wait $pid
status=$?
[ $status -eq 255 ] || fail "status $status, expected 255"
grep -qF "[$work/nothing]. Start the game from its game folder, or name the folder" "$work/out" ||
    fail "no folder message on standard error: $(cat "$work/out")"

echo "== an empty SYSTEM: the cursor message in a box and on standard error, status 255"
mkdir -p "$work/empty/SYSTEM"
start_game "$work/empty" -w
box=$(find_window "ロードエラー" $pid) || fail "no message box $(game_report $pid)"
# No frame is drawn before it: the window shows its white background around the box.
white_behind "$(find_window "ヌバリエ -体験版-" $pid)" "$box"
xdotool windowfocus "$box"
xdotool key Return
wait $pid
status=$?
[ $status -eq 255 ] || fail "status $status, expected 255"
grep -qF "$cursor_message" "$work/out" || fail "no cursor message on standard error"

echo "== the dummy video driver: the message on standard error, no box, status 255"
(cd "$work/empty" && env -u DISPLAY SDL_VIDEODRIVER=dummy timeout -s KILL 10 "$game" -w \
    >"$work/out" 2>&1)
status=$?
[ $status -eq 255 ] || fail "status $status, expected 255 (a blocking box would be killed: 137)"
grep -qF "DirectXエラー: Direct3Dの起動に失敗しました。" "$work/out" ||
    fail "no graphics device message on standard error: $(cat "$work/out")"

echo "== no display at all: the message on standard error, status 255 (not an unseen game)"
mkdir -m 700 "$work/runtime"
(cd "$work/empty" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
    timeout -s KILL 10 "$game" -w >"$work/out" 2>&1)
status=$?
[ $status -eq 255 ] || fail "status $status, expected 255 (a game running unseen is killed: 137)"
grep -qF "No display could be opened." "$work/out" ||
    fail "no display message on standard error: $(cat "$work/out")"

"$maker" "$work/game" "$plugin" || fail "the folder maker failed"

echo "== -w: an 800 x 600 client area; Escape ends with status 0"
start_game "$work/game" -w
win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
dismiss_box "情報" || true
sleep 0.5
geometry=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "800x600" ] || fail "client area $geometry"
# The legacy title property holds the title as it is, not the locale's mojibake.
[ "$(xprop -id "$win" WM_NAME)" = 'WM_NAME(UTF8_STRING) = "ヌバリエ -体験版-"' ] ||
    fail "WM_NAME is $(xprop -id "$win" WM_NAME)"
# Frames are drawn: the window is cleared white (the window sits centred at 112, 84).
colour=$("$xprobe" pixel 512 384)
[ "$colour" = "FFFFFF" ] || fail "the centre of the window is $colour, not white"
kill -0 $pid 2>/dev/null || fail "the game ended early: $(cat "$work/out")"
xdotool mousemove --window "$win" 400 300
press_escape "$win" $pid

echo "== closing the window ends with status 0"
start_game "$work/game" -w
win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
dismiss_box "情報" || true
sleep 0.5
close_window "$win" $pid

echo "== a quick Escape (down and up with no pause) ends with status 0"
start_game "$work/game" -w
win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
dismiss_box "情報" || true
sleep 0.5
xdotool windowfocus "$win" key --delay 0 Escape
for _ in $(seq 20); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "a quick press of Escape was lost"
wait $pid
status=$?
[ $status -eq 0 ] || fail "quick Escape: status $status: $(cat "$work/out")"

echo "== full screen (no option): starts and closes with status 0"
# (Without a window manager Xvfb cannot make a window full screen, so its size is not checked.)
start_game "$work/game"
win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
dismiss_box "情報" || true
sleep 0.5
close_window "$win" $pid
echo "PASS"
