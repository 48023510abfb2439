#!/bin/sh
# Builds the binary packages from a fresh copy of the tree with dpkg-buildpackage, running the
# package's own tests in dh_auto_test, and checks them with lintian (build-package.sh). Skipped
# (77) where the Debian tools are missing or the source is no git tree.
# Usage: run-package.sh <source tree> <output folder>
set -u
skip() { echo "SKIP: $*"; exit 77; }
for tool in git dpkg-buildpackage dpkg-parsechangelog dh lintian; do
    command -v $tool >/dev/null || skip "$tool is missing"
done
git -C "$1" rev-parse --git-dir >/dev/null 2>&1 || skip "$1 is no git tree"
# dpkg-checkbuilddeps names any build dependency this machine lacks.
(cd "$1" && dpkg-checkbuilddeps) || exit 1
rm -rf "$2"
exec "$(dirname "$0")/build-package.sh" "$1" "$2" -b -j"$(nproc)"
