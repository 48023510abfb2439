# Shared by the end-to-end scripts (sourced): the temporary folder and the clean-up at exit, a
# private Xvfb and window manager, the skip without the data set, finding windows by name, boxes.
# The caller runs begin_test first: the other helpers keep their files in its $work.

fail() { echo "FAIL: $*"; exit 1; }

# Makes the temporary folder $work (/tmp/tilegame-$1-XXXXXX); at exit the window manager and the
# X server the script started are stopped and the folder goes.
begin_test() {
    work=$(mktemp -d "/tmp/tilegame-$1-XXXXXX")
    # The window size and volume a run keeps go here, not to the player's own settings, and no
    # test starts at the size another left.
    export XDG_CONFIG_HOME="$work/config"
    trap end_test EXIT
}
end_test() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}

# Skips the test (status 77) unless game folder $1 holds file $2 of the default data set.
need_data_set() {
    [ -f "$1/$2" ] || { echo "SKIP: no default data set in $1"; exit 77; }
}

# Starts Xvfb on a free display with a screen of $1 (1024x768 by default) and exports DISPLAY;
# its pid in $xvfb.
# Without -noreset the server resets whenever its last client leaves, and a program connecting
# during the reset is refused (between two starts of the game, say).
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    # There is no sound card here: OpenAL Soft's silent output.
    export ALSOFT_DRIVERS=null
}

# Starts openbox on the display and gives it a second to take over; its pid in $wm.
start_openbox() {
    openbox >"$work/wm.log" 2>&1 &
    wm=$!
    sleep 1
    kill -0 $wm 2>/dev/null || fail "openbox did not start: $(cat "$work/wm.log")"
}

# The id of a window with the given name, if there is one.
window_named() {
    xwininfo -root -tree | grep -F "\"$1\"" | awk '{print $1}' | head -n 1
}

# Waits for a top-level window with the given name while the program (pid $2) runs, for $3
# tenths of a second (30 s by default); prints its id. The default is generous for a machine
# busy with every test at once; the wait ends as soon as the program does.
find_window() {
    for _ in $(seq "${3:-300}"); do
        id=$(window_named "$1")
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Why a window did not show: whether the program (pid $1) still runs, and its output so far.
game_report() {
    if kill -0 "$1" 2>/dev/null; then echo "(still running)"; else echo "(ended)"; fi
    cat "$work/out"
}

# Clicks away a message box with the given caption if one shows within a second, as a player
# would (Return on its OK button); 1 if none showed.
dismiss_box() {
    for _ in $(seq 10); do
        box=$(window_named "$1")
        if [ -n "$box" ]; then
            xdotool windowfocus "$box"
            xdotool key Return
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Holds Escape down in the window as a player would and expects the program (pid $2) to end
# with status 0; its output is in $work/out.
press_escape() {
    xdotool windowfocus "$1"
    xdotool keydown Escape
    sleep 0.3
    xdotool keyup Escape
    wait "$2"
    status=$?
    [ $status -eq 0 ] || fail "Escape: status $status: $(cat "$work/out")"
}

# Closes the window as a window manager would (with $xprobe) and expects the program (pid $2)
# to end with status 0; its output is in $work/out.
close_window() {
    "$xprobe" close "$1"
    wait "$2"
    status=$?
    [ $status -eq 0 ] || fail "close: status $status: $(cat "$work/out")"
}

# The screen rectangle of window $1: x, y, width, height.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Fails unless every pixel of window $1 that box $2 leaves uncovered is white: no frame of the
# program is on the window, which shows its white background (the caller sets $xprobe).
white_behind() {
    n=$("$xprobe" nonwhite $(geometry "$1") $(geometry "$2"))
    [ "$n" = 0 ] || fail "behind the box $n pixels of the window are not white"
}

# The match's dice buttons (98 x 32 at 140, 316 and 252, 316), read through the script's own
# `pixel` (game point to colour): the odd button's face is warm, the even one's blue.
warm() { c=$(pixel "$1" "$2"); [ $((0x${c%????})) -gt $((0x$(echo "$c" | cut -c3-4) + 40)) ]; }
blue() { c=$(pixel "$1" "$2"); [ $((0x${c#????})) -gt $((0x${c%????} + 40)) ]; }

# Waits up to $1 tenths of a second for both buttons to stand on the table for three readings
# in a row (the opening banner passes over them first); 1 if they never do.
wait_dice() {
    steady=0
    for _ in $(seq "$1"); do
        if warm 150 332 && blue 262 332; then
            steady=$((steady + 1))
            [ $steady -ge 3 ] && return 0
        else
            steady=0
        fi
        sleep 0.1
    done
    return 1
}
