#!/bin/sh
# Builds the Debian packages as a distribution would: from a fresh copy of the tree (the files
# git knows, as they stand in the working tree, or as a commit holds them), with
# dpkg-buildpackage, then checks the .changes with lintian. The packages, the .changes and the
# build log are left in the output folder.
# Usage: build-package.sh [--commit REV] [--keep-game] <source tree> <output folder>
#            [dpkg-buildpackage options: -b (binaries only), or nothing for the source package
#            as well, from an orig tarball made here]
#   --keep-game also keeps the build's game folders, game/ and game-en/.
set -eu
commit=
keep_game=0
while :; do
    case "${1-}" in
    --commit) commit=$2; shift ;;
    --keep-game) keep_game=1 ;;
    *) break ;;
    esac
    shift
done
tree=$(cd "$1" && pwd)
out=$2
shift 2
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/tilegame-debsrc-XXXXXX")
trap 'rm -rf "$work"' EXIT
copy="$work/tree"
mkdir "$copy"
if [ -n "$commit" ]; then
    git -C "$tree" archive "$commit" | tar -x -C "$copy"
else
    # Tracked and new files as they are now; a tracked file deleted in the tree stays deleted.
    (cd "$tree" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 sh -c 'for f; do [ -e "$f" ] || [ -L "$f" ] && printf "%s\0" "$f"; done' sh |
        tar --null -T - -cf -) | tar -x -C "$copy"
fi
version=$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Version)
epoch=$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Timestamp)
upstream=${version%-*}
mv "$copy" "$work/tilegame-$upstream"
copy="$work/tilegame-$upstream"

case " $* " in
*" -b "* | *" -A "* | *" -B "* | *" --build=binary "* | *" --build=any"* | *" --build=all"*) ;;
*)
    # The upstream tarball the source package is made against: the same tree, packed with its
    # members sorted, owned by root and dated by the changelog.
    (cd "$work" && tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
        --mode=u+rw,go=rX \
        --exclude="tilegame-$upstream/debian" -cf - "tilegame-$upstream" |
        gzip -9n >"tilegame_$upstream.orig.tar.gz")
    ;;
esac

echo "== dpkg-buildpackage -us -uc $* in $copy"
(cd "$copy" && dpkg-buildpackage -us -uc "$@") >"$out/build.log" 2>&1 || {
    tail -n 60 "$out/build.log"
    echo "FAIL: dpkg-buildpackage (the whole log is $out/build.log)"
    exit 1
}
changes=$(ls "$work"/tilegame_*.changes)
for file in $(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* [^ ]* [^ ]* //p' "$changes") \
    "$(basename "$changes")"; do
    cp "$work/$file" "$out/"
done
if [ $keep_game -eq 1 ]; then
    rm -rf "$out/game" "$out/game-en"
    cp -a "$copy"/obj-*/game "$copy"/obj-*/game-en "$out/"
fi

echo "== lintian --fail-on error,warning $(basename "$changes")"
lintian --fail-on error,warning "$out/$(basename "$changes")" >"$out/lintian.log" 2>&1 || {
    cat "$out/lintian.log"
    echo "FAIL: lintian"
    exit 1
}
cat "$out/lintian.log"
echo "PASS"
