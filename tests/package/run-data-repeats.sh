#!/bin/sh
# The data set generator writes the same bytes whatever folder, umask, locale, time zone and
# moment it runs in: it writes each language once more that way and compares every file, link
# and folder with the build's own game folder (the program and plug-in left aside: they are not
# generated).
# Usage: run-data-repeats.sh <mkdata> <game folder> <English game folder>
set -u
mkdata=$1
work=$(mktemp -d /tmp/tilegame-repeats-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Each entry: type, path and link target, then a digest of each file's bytes.
listing() {
    (cd "$1" && find . \( -path ./tilegame -o -path ./SYSTEM/imgplugin.dll \) -prune -o \
        -printf '%y %p %l\n' | LC_ALL=C sort &&
        find . \( -path ./tilegame -o -path ./SYSTEM/imgplugin.dll \) -prune -o -type f -print0 |
        LC_ALL=C sort -z | xargs -0 sha256sum)
}

for lang in ja en; do
    case $lang in ja) built=$2 ;; en) built=$3 ;; esac
    again="$work/a folder of another depth/$lang/game"
    mkdir -p "$again"
    (umask 077 && cd "$work" && env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 TZ=Asia/Tokyo \
        HOME="$work" "$mkdata" --lang $lang "$again" "$work/sheet-$lang" >"$work/log" 2>&1) ||
        fail "mkdata --lang $lang: $(tail -n 5 "$work/log")"
    listing "$built" >"$work/built.txt"
    listing "$again" >"$work/again.txt"
    [ -s "$work/built.txt" ] || fail "nothing in $built"
    diff -u "$work/built.txt" "$work/again.txt" || fail "the $lang data set differs from $built"
    echo "the $lang data set repeats: $(grep -c '^f ' "$work/built.txt") files"
done
echo "PASS"
