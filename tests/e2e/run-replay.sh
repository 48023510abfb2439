#!/bin/sh
# A run recorded in a real window replays without one: the program plays under its own Xvfb in a
# window twice the game's size (TILEGAME_SCALE=2), recording (TILEGAME_RECORD) while xdotool
# clicks the dice, the wall, the drawn tile and the score panel until a round has ended; Escape
# ends it. The recording holds game coordinates, so the same program replays it as fast as it
# runs on the offscreen driver, with no display, and reaches the recorded round's digest.
# Usage: run-replay.sh <tilegame> <game folder>
set -u
game=$1 source=$2
. "$(dirname "$0")/xvfb.sh"
begin_test replay
need_data_set "$source" MST/T_BACK.mst
start_xvfb 1920x1280
cp -rL "$source" "$work/game" || fail "cannot copy the game folder"
cp "$game" "$work/game/tilegame"

echo "== recorded in a window of 1600 x 1200, seed 5"
(cd "$work/game" && exec env TILEGAME_SCALE=2 TILEGAME_SEED=5 TILEGAME_RECORD="$work/run.txt" \
    timeout -s KILL 330 ./tilegame -w >"$work/out" 2>&1) &
pid=$!
win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
[ "$(geometry "$win" | cut -d' ' -f3)" = 1600 ] || fail "the window is not 1600 wide"
# Clicks at game point ($1, $2), which the window shows at twice the size.
click() {
    xdotool mousemove --window "$win" $(($1 * 2)) $(($2 * 2)) click 1
    sleep 0.3
}
# The odd dice button (over the wall, which draws later), the drawn tile, and the table for the
# score panel; the recorder writes a round's line as soon as the round has ended.
for _ in $(seq 300); do
    grep -q '^round 1 ' "$work/run.txt" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || fail "the program ended: $(cat "$work/out")"
    click 160 326
    click 583 528
    click 400 300
done
grep -q '^round 1 ' "$work/run.txt" || fail "no round ended in the recording"
press_escape "$win" $pid
tail -n 1 "$work/run.txt" | grep -q ' escape$' || fail "the recording does not end with Escape"
grep '^round ' "$work/run.txt"

echo "== replayed as fast as it runs, with no display"
(cd "$work/game" && env -u DISPLAY TILEGAME_REPLAY="$work/run.txt" TILEGAME_REPLAY_FAST=1 \
    timeout -s KILL 120 ./tilegame >"$work/out" 2>&1)
status=$?
cat "$work/out"
[ $status -eq 0 ] || fail "the replay ended with status $status"
grep -q "every round as recorded" "$work/out" || fail "the replay did not say every round matched"
echo "PASS"
