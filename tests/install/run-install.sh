#!/bin/sh
# Builds the Debian package with CPack, checks it with lintian, installs it with dpkg, checks the
# layout, plays it under Xvfb from the menu entry's command, the installed data set in the
# locale's language and game folders of every kind (a copy, a read-only folder without a
# plug-in, one with --add-plugin's link), then removes it and checks that nothing is left. Needs root and dpkg; otherwise it is skipped (77).
# Usage: run-install.sh <build folder> <cpack> <xvfb.sh> <marker library>
set -u
build=$1
cpack=$2
helpers=$3
marker_library=$4

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "not root: dpkg -i needs root"
for tool in dpkg dpkg-deb dpkg-query Xvfb xdotool xwininfo lintian flock; do
    command -v $tool >/dev/null || skip "$tool is missing"
done
# One package test at a time on a machine: several build folders may run theirs at once.
exec 9>/tmp/tilegame-package-test.lock
flock 9
dpkg-query -W -f='${Status}' tilegame 2>/dev/null | grep -q "ok installed" &&
    skip "tilegame is installed already; remove it (dpkg -r tilegame) to run this test"

work=$(mktemp -d /tmp/tilegame-install-XXXXXX)
export XDG_CONFIG_HOME="$work/config"
installed=0
cleanup() {
    [ -n "${xvfb-}" ] && kill "$xvfb" 2>/dev/null
    [ $installed -eq 1 ] && dpkg_retry -r tilegame >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
. "$helpers"

# dpkg refuses at once while another dpkg or apt holds its lock: wait for it a while.
dpkg_retry() {
    for _ in $(seq 60); do
        dpkg "$@" >"$work/dpkg.log" 2>&1 && return 0
        grep -q "lock" "$work/dpkg.log" || { cat "$work/dpkg.log"; return 1; }
        sleep 1
    done
    cat "$work/dpkg.log"
    return 1
}

games=/usr/share/games/tilegame
games_en=/usr/share/games/tilegame-en
# The PATH a player's session has on Debian (root's lacks /usr/games).
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games

echo "== cpack builds the Debian package"
(cd "$build" && "$cpack" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(tail -n 20 "$work/cpack.log")"
deb=$(ls "$work"/package/tilegame_*.deb) || fail "no package written"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"

echo "== lintian finds no error and no warning"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -E '^(E|W):' "$work/lintian.log")"

echo "== dpkg -i installs it"
installed=1
dpkg_retry -i "$deb" || fail "dpkg -i failed"

echo "== the layout"
for path in /usr/games/tilegame /usr/lib/games/tilegame/tilegame; do
    [ -x $path ] || fail "$path is missing or not executable"
done
plugin=/usr/lib/games/tilegame/imgplugin.dll
[ "$(readlink -f $games/SYSTEM/imgplugin.dll)" = $plugin ] ||
    fail "the data set's plug-in is no link to $plugin"
for path in $plugin /usr/share/doc/tilegame/copyright /usr/share/doc/tilegame/changelog.gz \
    $games/SYSTEM/CURSOR.mst $games/SYSTEM/RULE.DAT \
    /usr/share/applications/org.tilegame.Tilegame.desktop \
    /usr/share/metainfo/org.tilegame.Tilegame.metainfo.xml /usr/share/man/man6/tilegame.6.gz \
    /usr/share/icons/hicolor/16x16/apps/tilegame.png \
    /usr/share/icons/hicolor/64x64/apps/tilegame.png; do
    [ -f $path ] || fail "$path is missing"
done
[ -d $games/MST ] && [ -d $games/AMK/STAND ] || fail "the data folders are missing"
echo "== the English data set: its own pictures of text, links to the Japanese set's other files"
[ "$(readlink -f $games_en/SYSTEM/imgplugin.dll)" = $plugin ] ||
    fail "the English data set's plug-in is no link to $plugin"
for file in SYSTEM/BGM_GAME.WAV SYSTEM/RULE.DAT MST/G_TILE.mst; do
    [ -L $games_en/$file ] && [ "$(readlink -f $games_en/$file)" = $games/$file ] ||
        fail "$games_en/$file is no link to $games/$file"
done
for file in MST/N_SCREEN.mst MST/G_OBJ.mst AMK/T_PRO.mst; do
    [ -f $games_en/$file ] && [ ! -L $games_en/$file ] || fail "$games_en/$file is missing"
    cmp -s $games_en/$file $games/$file && fail "$games_en/$file is the Japanese picture"
done
[ "$(PATH=$player_path command -v tilegame)" = /usr/games/tilegame ] ||
    fail "the launcher is not found on the PATH"
# Only the launcher is on the PATH; the program itself sits off it.
dpkg -L tilegame | grep -E '^/usr/(bin|games)/' | grep -vx /usr/games/tilegame |
    grep -v '/$' | grep . && fail "more than the launcher on the PATH"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate /usr/share/applications/org.tilegame.Tilegame.desktop ||
        fail "the menu entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net /usr/share/metainfo/org.tilegame.Tilegame.metainfo.xml \
        >"$work/appstream.log" 2>&1 || fail "the metainfo does not validate: $(cat "$work/appstream.log")"
fi
if command -v man >/dev/null; then
    man -l /usr/share/man/man6/tilegame.6.gz 2>&1 | grep -q -- "--add-plugin" ||
        fail "the manual page does not render"
fi

start_xvfb

# Runs the shell command $2 in folder $1 as a player's session would; the timeout's pid in $pid.
# The language comes from $2 alone ("env LANG=... tilegame"), not from the test's environment.
start_command() {
    (cd "$1" && exec env -u LC_ALL -u LC_MESSAGES -u LANG PATH=$player_path \
        timeout -s KILL 30 sh -c "exec $2" >"$work/out" 2>&1) &
    pid=$!
}

# Waits for the game window, checks that the program runs in folder $1, then ends it with Escape
# and expects status 0.
play_and_escape() {
    win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
    dismiss_box "情報" || true
    game=$(pgrep -P $pid | head -n 1)
    [ "$(readlink /proc/$game/exe)" = /usr/lib/games/tilegame/tilegame ] ||
        fail "the running program is $(readlink /proc/$game/exe)"
    [ "$(readlink /proc/$game/cwd)" = "$(readlink -f "$1")" ] ||
        fail "the game runs in $(readlink /proc/$game/cwd), not $1"
    sleep 0.5
    kill -0 $pid 2>/dev/null || fail "the game ended early: $(cat "$work/out")"
    window_named "ファイルの読み込みに失敗しました" | grep -q . &&
        fail "a picture did not load in $1: $(cat "$work/out")"
    xdotool mousemove --window "$win" 400 300
    press_escape "$win" $pid
    grep -qE "読み込みに失敗|ロードエラー" "$work/out" &&
        fail "a file did not load in $1: $(cat "$work/out")"
    grep -q "did not load the image plug-in" "$work/out" &&
        fail "a trusted plug-in was refused in $1: $(cat "$work/out")"
    return 0
}

echo "== the menu entry's window command, from a folder without game data: the installed set"
menu=/usr/share/applications/org.tilegame.Tilegame.desktop
command=$(sed -n '/^\[Desktop Action Window\]/,/^\[/s/^Exec=//p' $menu)
echo "$command" | grep -q -- "-w" || fail "the window action runs '$command'"
mkdir "$work/home"
start_command "$work/home" "env LANG=ja_JP.UTF-8 $command"
play_and_escape $games

echo "== the installed data set in the player's language: the locale, or --lang"
for case in "LANG=en_US.UTF-8 tilegame -w:$games_en" "LANG=ja_JP.UTF-8 tilegame -w:$games" \
    "LANG=ja_JP.UTF-8 LC_ALL=en_GB.UTF-8 tilegame -w:$games_en" \
    "LANG=en_US.UTF-8 LC_MESSAGES=ja_JP.UTF-8 tilegame -w:$games" "tilegame -w:$games_en" \
    "LANG=ja_JP.UTF-8 tilegame --lang en -w:$games_en" \
    "LANG=en_US.UTF-8 tilegame -w --lang=ja:$games"; do
    echo "   ${case%:*}"
    start_command "$work/home" "env ${case%:*}"
    play_and_escape "${case##*:}"
done
(cd "$work/home" && PATH=$player_path timeout 10 tilegame --lang fr -w >"$work/out" 2>&1)
status=$?
[ $status -eq 2 ] && grep -q "^Usage: tilegame" "$work/out" || fail "--lang fr: status $status"

echo "== the launcher's own options"
PATH=$player_path tilegame --version | grep -qx "tilegame $(dpkg-deb -f "$deb" Version)" ||
    fail "--version says '$(PATH=$player_path tilegame --version)'"
PATH=$player_path tilegame --no-such-option >"$work/out" 2>&1
status=$?
[ $status -eq 2 ] && grep -q "unknown option --no-such-option" "$work/out" &&
    grep -q "^Usage:" "$work/out" || fail "an unknown option: status $status, $(cat "$work/out")"

echo "== tilegame -w in a copy of the game data, the plug-in a plain copy: the copy"
cp -rL $games "$work/copy"
[ -L "$work/copy/SYSTEM/imgplugin.dll" ] && fail "the plug-in was copied as a link"
start_command "$work/copy" "tilegame -w"
play_and_escape "$work/copy"

echo "== an empty entry in the player's library path loads no library planted in the folder"
cp -r "$work/copy" "$work/planted"
cp "$marker_library" "$work/planted/libGL.so.1"
cp "$marker_library" "$work/planted/libEGL.so.1"
start_command "$work/planted" \
    "env TILEGAME_TEST_MARKER='$work/marker' LD_LIBRARY_PATH=/usr/local/lib: tilegame -w"
play_and_escape "$work/planted"
[ -e "$work/marker" ] && fail "a library planted in the game folder ran its constructor"

echo "== --scale and --sharp reach the program in its environment, its command line stays -w"
start_command "$work/copy" "tilegame --scale 2 -w --sharp"
win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
game=$(pgrep -P $pid | head -n 1)
[ "$(tr '\0' '\n' </proc/$game/cmdline | tail -n +2)" = "-w" ] ||
    fail "the program's arguments are $(tr '\0' ' ' </proc/$game/cmdline)"
tr '\0' '\n' </proc/$game/environ | grep -qx TILEGAME_SCALE=2 || fail "no TILEGAME_SCALE=2"
tr '\0' '\n' </proc/$game/environ | grep -qx TILEGAME_SHARP=1 || fail "no TILEGAME_SHARP=1"
dismiss_box "情報" || true
press_escape "$win" $pid
for bad in "--scale 9" "--scale=0" "--scale"; do
    (cd "$work/copy" && PATH=$player_path timeout 10 tilegame $bad -w >"$work/out" 2>&1)
    status=$?
    [ $status -eq 2 ] || fail "tilegame $bad: status $status"
    grep -q "^Usage: tilegame" "$work/out" || fail "tilegame $bad: no usage: $(cat "$work/out")"
done

# Data as copied from the disc: Windows plug-ins only, SYSTEM in other letter case; read only.
cp -r $games "$work/disc"
mv "$work/disc/SYSTEM" "$work/disc/System"
rm "$work/disc/System/imgplugin.dll"
printf 'MZ\220\0' >"$work/disc/System/IMAGE.DLL"
chmod -R a-w "$work/disc"
before=$(ls -lR --time-style=full-iso "$work/disc" | md5sum)

echo "== tilegame -w FOLDER plays a read-only folder without our plug-in, from elsewhere"
start_command "$work/home" "tilegame -w '$work/disc'"
play_and_escape "$work/disc"
echo "== and from inside it"
start_command "$work/disc" "tilegame -w"
play_and_escape "$work/disc"
[ "$(ls -lR --time-style=full-iso "$work/disc" | md5sum)" = "$before" ] ||
    fail "something was written into the read-only folder"

echo "== tilegame --add-plugin still links ours into a writable folder; the game plays it"
chmod -R u+w "$work/disc"
(cd "$work/disc" && PATH=$player_path tilegame --add-plugin >"$work/out" 2>&1) ||
    fail "--add-plugin: $(cat "$work/out")"
[ "$(readlink "$work/disc/System/imgplugin.dll")" = $plugin ] ||
    fail "no link to the installed plug-in"
start_command "$work/disc" "tilegame -w"
play_and_escape "$work/disc"

echo "== dpkg -r removes it and leaves nothing"
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$' >"$work/files"
dpkg_retry -r tilegame || fail "dpkg -r failed"
installed=0
dpkg-query -W -f='${Status}' tilegame 2>/dev/null | grep -q "ok installed" &&
    fail "still installed"
while read -r path; do
    [ -e "$path" ] || [ -L "$path" ] && fail "$path is left"
done <"$work/files"
for folder in /usr/lib/games/tilegame $games $games_en; do
    [ -e $folder ] && fail "$folder is left"
done
echo "PASS"
