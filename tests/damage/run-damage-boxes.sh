#!/bin/sh
# The real program under its own Xvfb on damaged copies of the default data set: the message box
# itself for a file of each kind of failure. A start-up file (the logo animation, empty): the
# box names it, OK ends with status 255. A later scene's file (the title's background, cut in
# half): the box names it after the logo, OK ends with status 0. A sound (the title music,
# missing): no box, the title plays on, closing the window ends with status 0.
# Usage: run-damage-boxes.sh <tilegame> <xprobe> <game folder>
set -u
game=$1 xprobe=$2 source=$3
. "$(dirname "$0")/../e2e/xvfb.sh"
begin_test damage
need_data_set "$source" AMK/LOGO.amk
start_xvfb

caption="ファイルの読み込みに失敗しました"

# A copy of the game folder named $1 with the program beside its data; its path in $dir.
make_folder() {
    dir="$work/$1"
    cp -rL "$source" "$dir" || fail "cannot copy the game folder"
    cp "$game" "$dir/tilegame"
}

start_game() {
    (cd "$dir" && exec timeout -s KILL 60 ./tilegame -w >"$work/out" 2>&1) &
    pid=$!
}

# Waits for the load message box (up to 30 s) and clicks OK on it.
answer_box() {
    if ! box=$(find_window "$caption" $pid); then
        # A program that ended says how (a signal shows as 128 and more).
        kill -0 $pid 2>/dev/null || { wait $pid; fail "$1: no message box, ended with status $?: $(cat "$work/out")"; }
        fail "$1: no message box $(game_report $pid)"
    fi
    # The box waits for its OK; the file it names is checked on standard error at the end.
    xwininfo -id "$box" >/dev/null 2>&1 || fail "$1: the box went away"
    xdotool windowfocus "$box"
    xdotool key Return
}

# Waits for the program; fails unless it ended with status $2 and showed $3 on standard error.
expect_end() {
    wait $pid
    status=$?
    [ $status -eq "$2" ] || fail "$1: status $status, expected $2: $(cat "$work/out")"
    grep -qF "$3" "$work/out" || fail "$1: standard error lacks \"$3\": $(cat "$work/out")"
    if grep -q "Sanitizer\|runtime error:" "$work/out"; then fail "$1: $(cat "$work/out")"; fi
}

echo "== AMK/LOGO.amk empty: the first-load box names it; status 255"
make_folder empty-logo
: >"$dir/AMK/LOGO.amk"
start_game
answer_box "empty logo"
expect_end "empty logo" 255 "$caption: 以下のファイルの読み込みに失敗しました。
[AMK\\LOGO.amk]"

echo "== MST/T_BACK.mst cut in half: the later-load box names it after the logo; status 0"
make_folder half-back
size=$(stat -c %s "$source/MST/T_BACK.mst")
head -c $((size / 2)) "$source/MST/T_BACK.mst" >"$dir/MST/T_BACK.mst"
start_game
answer_box "half title background"
expect_end "half title background" 0 "$caption: [MST\\T_BACK.mst]"

echo "== SYSTEM/BGM_TITLE.WAV missing: no box; the title plays on; closing ends with status 0"
make_folder no-music
rm "$dir/SYSTEM/BGM_TITLE.WAV"
start_game
win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
# Past the logo and into the title (the logo runs a few seconds).
frames=$(od -An -t d4 -j 28 -N 4 "$dir/AMK/LOGO.amk" | tr -d ' ')
sleep $(awk -v f="$frames" 'BEGIN { printf "%.2f", f / 60 + 2 }')
kill -0 $pid 2>/dev/null || fail "the game ended early: $(cat "$work/out")"
[ -z "$(window_named "$caption")" ] || fail "a message box showed"
close_window "$win" $pid
[ ! -s "$work/out" ] || fail "standard error is not empty: $(cat "$work/out")"
echo "PASS"
