#!/bin/sh
# The picture on a screen of another size, under a real window manager (openbox) on Xvfb, with
# the default data set: full screen, the window after Alt+Enter, the window resized to
# 1600 x 1200, and a window opened with TILEGAME_SCALE=2 (the launcher's --scale 2). Each time a
# screenshot shows the whole 800 x 600 picture, scaled to fit, centred, with black bars where
# the aspect differs, and a press on a dice button lands on it (it shows its pressed look).
# Usage: run-screens.sh <tilegame> <xprobe> <xshot> <game folder> <shot folder> <screen WxH>
set -u
game=$1 xprobe=$2 xshot=$3 source=$4 shots=$5 screen=$6
. "$(dirname "$0")/xvfb.sh"
begin_test screens
need_data_set "$source" MST/T_BACK.mst
command -v openbox >/dev/null || { echo "SKIP: no openbox"; exit 77; }
mkdir -p "$shots"
start_xvfb "$screen"
start_openbox
cp -rL "$source" "$work/game" || fail "cannot copy the game folder"

# The window's client area on the screen: wx wy (its top-left) and cw ch (its size).
geometry() {
    eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X:/{print "wx=" $4}
        /Absolute upper-left Y:/{print "wy=" $4} /Width:/{print "cw=" $2}
        /Height:/{print "ch=" $2}')"
}

# Waits up to 10 s for the window to stay as it is for half a second (the window manager may
# move or size it again after the program did); 1 if it never does.
wait_still() {
    last=""
    for _ in $(seq 20); do
        geometry
        [ "$last" = "$wx,$wy,$cw,$ch" ] && return 0
        last="$wx,$wy,$cw,$ch"
        sleep 0.5
    done
    return 1
}

# Waits up to 10 s for the client area to be $1 x $2, still.
wait_size() {
    for _ in $(seq 100); do
        geometry
        [ "$cw" = "$1" ] && [ "$ch" = "$2" ] && wait_still && [ "$cw" = "$1" ] &&
            [ "$ch" = "$2" ] && return 0
        sleep 0.1
    done
    fail "$3: the client area is ${cw}x$ch at $wx,$wy, not $1x$2"
}

# Where the 800 x 600 picture goes in a client area of cw x ch: px py pw ph.
fit() {
    if [ $((cw * 600)) -le $((ch * 800)) ]; then
        pw=$cw
        ph=$((cw * 600 / 800))
    else
        ph=$ch
        pw=$((ch * 800 / 600))
    fi
    px=$(((cw - pw) / 2))
    py=$(((ch - ph) / 2))
}

# The screen point of game point ($1, $2): sx sy.
to_screen() {
    fit
    sx=$((wx + px + (2 * $1 + 1) * pw / 1600))
    sy=$((wy + py + (2 * $2 + 1) * ph / 1200))
}

# The colour at game point ($1, $2) on the screen.
pixel() {
    to_screen "$1" "$2"
    "$xprobe" pixel $sx $sy
}

# Waits for the dice buttons; the match's first decision stands until the player clicks.
wait_dice_buttons() {
    wait_dice 600 || fail "$1: no dice buttons"
}

# The screenshot <name>.png, and the picture found in it where fit puts it (one pixel of
# smoothing allowed at its edges): the rest of the window is black bars.
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
check_picture() {
    name=$1
    box=$("$xshot" "$win" "$shots/$name.png" box) || fail "$name: no screenshot"
    fit
    set -- $box
    near "$1" $px && near "$2" $py && near "$3" $pw && near "$4" $ph ||
        fail "$name: the picture is at $box, not $px $py $pw $ph"
    echo "   $name: ${cw}x$ch, the picture at $box"
}

# A press on the odd dice button (98 x 32 at 140, 316) lands on it: over it the button lights
# up, pressed it shows its pressed look; slid off before the release, it is no click.
face() { echo "$(pixel 150 322) $(pixel 228 322) $(pixel 150 344)"; }
# Waits up to 5 s (a busy machine draws late) for the face to differ from $1; prints it.
face_other_than() {
    for _ in $(seq 50); do
        now=$(face)
        [ "$now" != "$1" ] && break
        sleep 0.1
    done
    echo "$now"
}
check_press() {
    to_screen 400 120
    xdotool mousemove $sx $sy
    sleep 0.5
    normal=$(face)
    to_screen 189 332
    xdotool mousemove $sx $sy
    hover=$(face_other_than "$normal")
    [ "$hover" != "$normal" ] || fail "$1: the button does not light up under the pointer"
    xdotool mousedown 1
    down=$(face_other_than "$hover")
    to_screen 400 120
    xdotool mousemove $sx $sy
    sleep 0.2
    xdotool mouseup 1
    [ "$down" != "$hover" ] || fail "$1: the press does not land on the button"
    for _ in $(seq 50); do
        [ "$(face)" = "$normal" ] && return 0
        sleep 0.1
    done
    fail "$1: the button did not go back after the press slid off"
}

start_game() {
    (cd "$work/game" && exec env "$@" timeout -s KILL 180 "$game" $options >"$work/out" 2>&1) &
    pid=$!
    win=$(find_window "ヌバリエ -体験版-" $pid) || fail "no game window $(game_report $pid)"
}

width=${screen%x*}
height=${screen#*x}

echo "== $screen: full screen, Alt+Enter, a window resized to 1600 x 1200"
options=""
start_game TILEGAME_SCALE=1
wait_size "$width" "$height" "full screen"
wait_dice_buttons "full screen"
check_picture "$screen-full"
check_press "full screen"

xdotool key --window "$win" alt+Return
wait_size 800 600 "after Alt+Enter"
check_picture "$screen-window"
check_press "window"

xdotool windowsize "$win" 1600 1200
wait_size 1600 1200 "resized"
# Moved to the top-left corner, so that the dice buttons are on the screen.
xdotool windowmove "$win" 0 0
wait_size 1600 1200 "moved"
check_picture "$screen-resized"
check_press "resized window"

# A real click on the button: the die rolls and the buttons go.
to_screen 189 332
xdotool mousemove $sx $sy
sleep 0.2
xdotool click 1
for _ in $(seq 50); do
    warm 150 332 || break
    sleep 0.1
done
warm 150 332 && fail "the click on the dice button was not taken"
press_escape "$win" $pid

echo "== $screen: a window opened at scale 2, within the usable area"
options="-w"
start_game TILEGAME_SCALE=2
sleep 1
wait_still || fail "scale 2: the window does not stay in one place"
[ "$cw" -gt 800 ] && [ "$ch" -gt 600 ] || fail "scale 2: the window is only ${cw}x$ch"
[ "$cw" -le 1600 ] && [ "$ch" -le 1200 ] || fail "scale 2: the window is ${cw}x$ch"
[ $((wx + cw)) -le "$width" ] && [ $((wy + ch)) -le "$height" ] && [ "$wx" -ge 0 ] &&
    [ "$wy" -ge 0 ] || fail "scale 2: the window at $wx,$wy ${cw}x$ch leaves the screen"
wait_dice_buttons "scale 2"
check_picture "$screen-scale2"
check_press "scale 2"
press_escape "$win" $pid
echo "PASS"
