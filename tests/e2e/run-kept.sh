#!/bin/sh
# What a run keeps for the next, as a player meets it under openbox on Xvfb: the window resized
# and left with Escape opens at that size at the next start, and a volume given once stays; a
# damaged settings file is passed over with one line on standard error; --reset-settings (the
# launcher's TILEGAME_RESET_SETTINGS) opens it at 800 x 600 again; nothing is written into the
# game folder.
# Usage: run-kept.sh <tilegame> <folder maker> <imgplugin.dll>
set -u
game=$1 maker=$2 plugin=$3
. "$(dirname "$0")/xvfb.sh"
begin_test kept
command -v openbox >/dev/null || { echo "SKIP: no openbox"; exit 77; }
start_xvfb 1280x1024
start_openbox
"$maker" "$work/game" "$plugin" || fail "the folder maker failed"
settings="$XDG_CONFIG_HOME/tilegame/settings"
touch "$work/started"

# Starts the game in a window with the environment assignments given (WINDOW= for a plain
# start, which opens full screen unless it was left in a window); its pid in $pid, its window
# in $win.
start_game() {
    (cd "$work/game" && exec env "$@" timeout -s KILL 60 "$game" ${WINDOW--w} >"$work/out" 2>&1) &
    pid=$!
    win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
    dismiss_box "情報" || true
}

# The client size of the window, once it has stayed the same for half a second.
still_size() {
    last=""
    for _ in $(seq 20); do
        size=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
        [ "$size" = "$last" ] && break
        last=$size
        sleep 0.5
    done
    echo "$size"
}

echo "== a first start opens 800 x 600; resized to 1000 x 700 and left, the size is kept"
start_game TILEGAME_VOLUME=30 TILEGAME_MUTE=1
[ "$(still_size)" = 800x600 ] || fail "the first window is $(still_size)"
xdotool windowsize "$win" 1000 700
[ "$(still_size)" = 1000x700 ] || fail "the window was not resized: $(still_size)"
press_escape "$win" $pid
grep -qx "window=1000x700" "$settings" || fail "no size kept: $(cat "$settings" 2>&1)"
# A run asked for in a window and left there says nothing of how a plain start opens.
grep -q "^fullscreen=" "$settings" && fail "-w decided the full screen: $(cat "$settings")"

echo "== the second start opens at 1000 x 700, at the volume the launcher gave the first"
start_game
[ "$(still_size)" = 1000x700 ] || fail "the second window is $(still_size)"
press_escape "$win" $pid
grep -qx "volume=30" "$settings" && grep -qx "mute=1" "$settings" ||
    fail "the volume was not kept: $(cat "$settings")"

echo "== full screen left in a window (F11): the next plain start opens in the window"
WINDOW= start_game
[ "$(still_size)" = 1280x1024 ] || fail "a plain first start is not full screen: $(still_size)"
xdotool windowfocus "$win" key F11
[ "$(still_size)" = 1000x700 ] || fail "F11 did not give the kept window back: $(still_size)"
press_escape "$win" $pid
grep -qx "fullscreen=0" "$settings" || fail "the window was not kept: $(cat "$settings")"
WINDOW= start_game
[ "$(still_size)" = 1000x700 ] || fail "the plain start after a window is $(still_size)"
press_escape "$win" $pid

echo "== a damaged file: one line on standard error, the window at 800 x 600"
printf 'window=lots\n' >"$settings"
start_game
[ "$(still_size)" = 800x600 ] || fail "the window after a damaged file is $(still_size)"
press_escape "$win" $pid
[ "$(grep -c "settings in $settings are damaged" "$work/out")" = 1 ] ||
    fail "no single line on the damaged file: $(cat "$work/out")"

echo "== reset: the kept size is forgotten"
start_game
xdotool windowsize "$win" 900 650
still_size >/dev/null
press_escape "$win" $pid
grep -qx "window=900x650" "$settings" || fail "no size kept: $(cat "$settings" 2>&1)"
start_game TILEGAME_RESET_SETTINGS=1
[ "$(still_size)" = 800x600 ] || fail "the window after a reset is $(still_size)"
press_escape "$win" $pid

[ -z "$(find "$work/game" -newer "$work/started" -type f)" ] ||
    fail "files were written into the game folder: $(find "$work/game" -newer "$work/started")"
echo "PASS"
