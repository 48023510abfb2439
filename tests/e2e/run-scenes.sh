#!/bin/sh
# The real program from its logo on, under its own Xvfb with real input from xdotool, in a copy
# of the default game folder: the logo, the title and the story, the dice buttons, a click on
# one, the deal and a bare click on the wall that draws a tile, each saved as a screenshot;
# Escape ends it with status 0. Then a damaged animation file: the load message names it on
# standard error and in a box, and the program ends.
# Usage: run-scenes.sh <tilegame> <xprobe> <xshot> <game folder> <shot folder>
set -u
game=$1 xprobe=$2 xshot=$3 source=$4 shots=$5
. "$(dirname "$0")/xvfb.sh"
begin_test scenes
need_data_set "$source" MST/T_BACK.mst
mkdir -p "$shots"
start_xvfb

# A copy of the game folder with the program beside its data, as it is installed.
make_folder() {
    cp -rL "$source" "$1" || fail "cannot copy the game folder"
    cp "$game" "$1/tilegame"
}

# Frames of an animation, from its header.
frames() {
    od -An -t d4 -j 28 -N 4 "$1/AMK/$2" | tr -d ' '
}

# Seconds (as a decimal) for a number of frames at 60 a second.
seconds() {
    awk -v f="$1" 'BEGIN { printf "%.2f", f / 60 }'
}

# The window's picture at the moment, as <name>.png.
shoot() {
    "$xshot" "$win" "$shots/$1.png" || fail "no screenshot $1"
}

# The whole screen as <name>.png: a box with the window under it.
shoot_screen() {
    "$xshot" "$(xwininfo -root | awk '/Window id/{print $4}')" "$shots/$1.png" ||
        fail "no screenshot $1"
}

# The colour at window pixel (x, y); the 800 x 600 window sits centred on the 1024 x 768 screen.
pixel() {
    "$xprobe" pixel $(($1 + 112)) $(($2 + 84))
}

make_folder "$work/game"

echo "== no sound device: before the first frame the window is white behind the 情報 box"
(cd "$work/game" && exec env ALSOFT_DRIVERS=no-such-driver timeout -s KILL 60 ./tilegame -w \
    >"$work/out" 2>&1) &
pid=$!
box=$(find_window "情報" $pid) || fail "no 情報 box $(game_report $pid)"
win=$(window_named "ヌバリエ -体験版-")
shoot_screen info-box
white_behind "$win" "$box"
xdotool windowfocus "$box"
xdotool key Return
# The game goes on without sound: its logo is drawn over the white.
sleep 1
kill -0 $pid 2>/dev/null || fail "the game ended after the 情報 box: $(cat "$work/out")"
press_escape "$win" $pid

echo "== -w: logo, title, story, dice buttons, a click and the deal; Escape ends with status 0"
logo=$(frames "$work/game" LOGO.amk)
intro=$(frames "$work/game" T_INTRO.amk)
prologue=$(frames "$work/game" T_PRO.amk)
(cd "$work/game" && exec timeout -s KILL 120 ./tilegame -w >"$work/out" 2>&1) &
pid=$!
win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
start=$(date +%s.%N)
# Sleeps until `frames` frames after the start.
sleep_until() {
    awk -v s="$start" -v f="$1" -v now="$(date +%s.%N)" \
        'BEGIN { d = s + f / 60 - now; if (d > 0) printf "%.2f", d; else print 0 }' |
        xargs sleep
}
sleep_until $((logo / 2))
shoot logo
sleep_until $((logo + intro / 2))
shoot title
[ "$(pixel 10 590)" != "FFFFFF" ] || fail "the title's background is not drawn"
sleep_until $((logo + intro + prologue / 2))
shoot story
[ "$(pixel 10 590)" != "FFFFFF" ] || fail "the story's background is not drawn"
kill -0 $pid 2>/dev/null || fail "the program ended in the story: $(cat "$work/out")"
sleep_until $((logo + intro + prologue + 30))
kill -0 $pid 2>/dev/null || fail "the program ended after the story: $(cat "$work/out")"
wait_dice 300 || fail "no dice buttons"
sleep 0.5
# The cursor is drawn where the pointer is: some pixel just below and right of the hot spot
# changes when the pointer moves there.
before=""
for d in 2 4 6 8 10; do before="$before $(pixel $((400 + d)) $((200 + d * 2)))"; done
xdotool mousemove --window "$win" 400 200
sleep 0.3
after=""
for d in 2 4 6 8 10; do after="$after $(pixel $((400 + d)) $((200 + d * 2)))"; done
[ "$before" != "$after" ] || fail "no cursor under the pointer"
shoot dice
xdotool mousemove --window "$win" 160 326
sleep 0.1
xdotool click 1
# The die turns for 64 updates, shows its face for 60; the dealer marker, the opponent's
# message and the button frame follow, then the tiles are dealt.
sleep 9
shoot deal
kill -0 $pid 2>/dev/null || fail "the program ended in the match: $(cat "$work/out")"
# A bare click (press and release microseconds apart, both before the next frame) on the wall
# draws a ninth tile into the hand at 552..614, 482..580 once the player's turn has come.
xdotool mousemove --window "$win" 150 300
table=$(pixel 583 530)
drawn=""
for _ in $(seq 60); do
    xdotool click 1
    sleep 0.3
    [ "$(pixel 583 530)" != "$table" ] && { drawn=yes; break; }
done
[ -n "$drawn" ] || fail "a bare click on the wall never drew a tile"
shoot drawn
press_escape "$win" $pid

echo "== a truncated AMK/G_PON.amk: the load message names it, in a box and on standard error"
make_folder "$work/damaged"
[ -f "$work/damaged/AMK/G_PON.amk" ] || fail "the data set has no AMK/G_PON.amk"
head -c 40 "$source/AMK/G_PON.amk" >"$work/damaged/AMK/G_PON.amk"
(cd "$work/damaged" && exec timeout -s KILL 60 ./tilegame -w >"$work/out" 2>&1) &
pid=$!
# Through the logo, the title and the story into the match before the box: up to a minute.
box=$(find_window "ファイルの読み込みに失敗しました" $pid 600) ||
    fail "no load message box $(game_report $pid)"
# The story's last frame went with the graphics device: the window is white around the box.
white_behind "$(window_named "ヌバリエ -体験版-")" "$box"
shoot_screen load-failure-box
xdotool windowfocus "$box"
xdotool key Return
wait $pid
status=$?
[ $status -eq 0 ] || fail "status $status after the load message"
grep -qF '[AMK\G_PON.amk]' "$work/out" || fail "the message does not name AMK\\G_PON.amk: $(cat "$work/out")"
echo "PASS"
