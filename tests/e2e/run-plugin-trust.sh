#!/bin/sh
# The real program in a game folder that holds a foreign library named like a plug-in: it is not
# loaded (its constructor would leave a marker file) unless the player trusts the folder's
# plug-ins, and the game plays on through its own plug-in either way.
# Usage: run-plugin-trust.sh <tilegame> <folder maker> <imgplugin.dll> <marker library>
set -u
game=$1 maker=$2 plugin=$3 foreign=$4
. "$(dirname "$0")/xvfb.sh"
begin_test trust
start_xvfb

"$maker" "$work/game" "$plugin" || fail "the folder maker failed"
# First in name order, so it is the first plug-in the game would try.
cp "$foreign" "$work/game/SYSTEM/A.DLL"
export TILEGAME_TEST_MARKER="$work/marker"

# Plays the folder until the first scene shows, then ends it with Escape.
play() {
    (cd "$work/game" && exec timeout -s KILL 30 "$game" -w >"$work/out" 2>&1) &
    pid=$!
    win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
    dismiss_box "情報" || true
    sleep 1
    press_escape "$win" $pid
}

echo "== by default the foreign library is not loaded, and the player is told so once"
play
[ -e "$work/marker" ] && fail "the foreign library was loaded"
[ "$(grep -c "did not load the image plug-in .*A.DLL.*--trust-folder-plugins" "$work/out")" = 1 ] ||
    fail "not told once: $(cat "$work/out")"

echo "== trusted by the player, it is loaded"
TILEGAME_TRUST_FOLDER_PLUGINS=1 play
[ -e "$work/marker" ] || fail "the trusted library was not loaded: $(cat "$work/out")"
grep -q "did not load" "$work/out" && fail "still refused: $(cat "$work/out")"
echo "PASS"
