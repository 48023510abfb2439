#!/bin/sh
# The launcher against a hostile game folder, on an install staged into a temporary prefix (the
# launcher finds the program and the data beside itself, so no root is needed): the player's
# search paths with entries that name the current folder and a library planted in the folder,
# CDPATH, folder names that a terminal, find or a newline would misread, and a SYSTEM that is a
# link out of the folder for --add-plugin.
# Usage: run-launcher.sh <build folder> <cmake> <xvfb.sh> <marker library>
set -u
build=$1
cmake=$2
. "$3"
marker_library=$4
for tool in Xvfb xdotool xwininfo; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
begin_test launcher
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(tail -n 5 "$work/install.log")"
launcher=$work/prefix/games/tilegame
program=$(readlink -f "$work/prefix/lib/games/tilegame/tilegame")
plugin=$(readlink -f "$work/prefix/lib/games/tilegame/imgplugin.dll")
cp -rL "$work/prefix/share/games/tilegame" "$work/copy"

# Starts the launcher with the shell command $2 in folder $1; the timeout's pid in $pid.
start_command() {
    (cd "$1" && exec timeout -s KILL 30 sh -c "exec $2" >"$work/out" 2>&1) &
    pid=$!
}
# Waits for the game window; the program's pid in $game.
wait_game() {
    win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
    game=$(pgrep -P $pid | head -n 1)
    [ "$(readlink /proc/$game/exe)" = "$program" ] ||
        fail "the running program is $(readlink /proc/$game/exe)"
}
# Ends the game with Escape; status 0 expected.
end_game() {
    dismiss_box "情報" || true
    press_escape "$win" $pid
}
# The value the running program sees for variable $1, or "(unset)".
program_sees() {
    tr '\0' '\n' </proc/$game/environ | sed -n "s/^$1=//p" | grep . || echo "(unset)"
}

start_xvfb

echo "== an empty library path entry does not load a library planted in the game folder"
cp -r "$work/copy" "$work/planted"
# A library whose constructor leaves a marker, under the names of the libraries the program's GL
# libraries open by name as it starts.
for name in libGL.so.1 libEGL.so.1 libGLX.so.0 libOpenGL.so.0 libGLX_mesa.so.0 libEGL_mesa.so.0; do
    cp "$marker_library" "$work/planted/$name"
done
start_command "$work/planted" "env TILEGAME_TEST_MARKER='$work/marker' \
    LD_LIBRARY_PATH='/usr/local/lib:' GCONV_PATH='gconv:/usr/lib/gconv-extra' \
    LIBGL_DRIVERS_PATH='dri' XDG_DATA_DIRS='/usr/local/share/::share:/usr/share/' \
    XDG_CACHE_HOME='cache' MESA_SHADER_CACHE_DIR='$work/shader cache' '$launcher' -w"
wait_game
[ -e "$work/marker" ] && fail "the planted library ran its constructor"
# Each search path keeps the player's absolute entries and loses the rest.
for expected in "LD_LIBRARY_PATH=/usr/local/lib" "GCONV_PATH=/usr/lib/gconv-extra" \
    "LIBGL_DRIVERS_PATH=(unset)" "XDG_DATA_DIRS=/usr/local/share/:/usr/share/" \
    "XDG_CACHE_HOME=(unset)" "MESA_SHADER_CACHE_DIR=$work/shader cache"; do
    seen=$(program_sees "${expected%%=*}")
    [ "$seen" = "${expected#*=}" ] ||
        fail "the program sees ${expected%%=*}=$seen, not ${expected#*=}"
done
end_game
[ -e "$work/marker" ] && fail "the planted library ran its constructor"
[ -e "$work/planted/cache" ] && fail "the shader cache was written into the game folder"

echo "== the library path split at ; as the loader splits it"
rm -f "$work/marker"
start_command "$work/planted" "env TILEGAME_TEST_MARKER='$work/marker' \
    LD_LIBRARY_PATH='/usr/local/lib;;/opt/lib' '$launcher' -w"
wait_game
[ "$(program_sees LD_LIBRARY_PATH)" = "/usr/local/lib:/opt/lib" ] ||
    fail "the program sees LD_LIBRARY_PATH=$(program_sees LD_LIBRARY_PATH)"
end_game
[ -e "$work/marker" ] && fail "the planted library ran its constructor"

echo "== CDPATH does not send the launcher into a folder of the same name elsewhere"
mkdir -p "$work/elsewhere"
cp -r "$work/copy" "$work/elsewhere/copy"
start_command "$work" "env CDPATH='$work/elsewhere' '$launcher' -w copy"
wait_game
[ "$(readlink /proc/$game/cwd)" = "$work/copy" ] ||
    fail "the game runs in $(readlink /proc/$game/cwd), not $work/copy"
end_game

echo "== folder names reach the terminal as they stand, control characters shown as ?"
esc=$(printf '\033')
c1=$(printf '\302\233')
mkdir "$work/names"
for name in 'a\033[2Jb' "a${esc}]0;title${esc}\\b" "a${c1}2Jb" "a
b"; do
    mkdir "$work/names/$name"
    for command in "-w" "--add-plugin"; do
        (cd "$work/names" && "$launcher" $command "$name" >"$work/out" 2>&1)
        [ $? -ne 0 ] || fail "$command on a folder without SYSTEM succeeded"
        grep -q "tilegame:" "$work/out" || fail "$command: no message: $(cat "$work/out")"
        LC_ALL=C tr -d '\n' <"$work/out" | LC_ALL=C grep -q '[[:cntrl:]]' &&
            fail "$command: a control character reached the terminal: $(od -c "$work/out")"
        LC_ALL=C grep -q "$c1" "$work/out" && fail "$command: a C1 control reached the terminal"
    done
done
(cd "$work/names" && "$launcher" -w 'a\033[2Jb' >"$work/out" 2>&1)
grep -qF 'a\033[2Jb' "$work/out" || fail "the name with a backslash was changed: $(cat "$work/out")"

echo "== --add-plugin links into the folder named, whatever its name"
mkdir "$work/add"
for name in '!' '(' "a
b"; do
    mkdir -p "$work/add/$name/System"
done
# What a name cut at its newline would name instead.
mkdir "$work/add/a"
for name in '!' '(' "a
b"; do
    (cd "$work/add" && "$launcher" --add-plugin "$name" >"$work/out" 2>&1) ||
        fail "--add-plugin '$name': $(cat "$work/out")"
    [ "$(readlink "$work/add/$name/System/imgplugin.dll")" = "$plugin" ] ||
        fail "--add-plugin '$name' made no link in its System folder: $(cat "$work/out")"
done
[ -z "$(ls -A "$work/add/a")" ] ||
    fail "--add-plugin wrote into another folder: $(ls -A "$work/add/a")"

echo "== --add-plugin refuses a SYSTEM that leads out of the folder"
mkdir -p "$work/linked/inside" "$work/outside"
ln -s "$work/outside" "$work/linked/SYSTEM"
(cd "$work" && "$launcher" --add-plugin linked >"$work/out" 2>&1) &&
    fail "--add-plugin followed SYSTEM out of the folder"
grep -q "leads out of the game folder" "$work/out" || fail "no reason given: $(cat "$work/out")"
[ -z "$(ls -A "$work/outside")" ] || fail "--add-plugin wrote outside the folder"
# A link to a folder inside it is still a SYSTEM folder of its own.
rm "$work/linked/SYSTEM"
ln -s inside "$work/linked/SYSTEM"
(cd "$work" && "$launcher" --add-plugin linked >"$work/out" 2>&1) ||
    fail "--add-plugin on SYSTEM -> inside: $(cat "$work/out")"
[ -L "$work/linked/inside/imgplugin.dll" ] || fail "no link in the folder SYSTEM leads to"
echo "PASS"
