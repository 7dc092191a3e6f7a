#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch tree, validates the desktop entry and the
# AppStream metainfo, builds the Debian package and has lintian check it (no error,
# no warning), unpacks it into a clean folder tree and starts the unpacked program
# as a user would: from an empty home folder, on an X display and a session bus of its own.
#   scripts/check-package.sh <build folder>
set -e
BUILD=$(cd "$1" && pwd)
scripts=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/install" cmake --install "$BUILD" --prefix /usr >/dev/null
desktop-file-validate "$work/install/usr/share/applications/org.quillmere.Quillmere.desktop"
appstreamcli validate --no-net "$work/install/usr/share/metainfo/org.quillmere.Quillmere.metainfo.xml"

(cd "$work" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/quillmere_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libqt6sql6-sqlite libqt6svg6 libqt6printsupport6 libcups2 fonts-liberation; do
    echo "$depends" | grep -q "$need" || { echo "package does not depend on $need: $depends" >&2; exit 1; }
done
# Every dependency must be installed here, as apt would have done.
dpkg-checkbuilddeps -d "$depends" /dev/null 2>/dev/null || {
    echo "unmet dependencies: $depends" >&2; exit 1; }
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || {
    cat "$work/lintian" >&2; echo "lintian does not accept the package" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
if grep -q '^Path=' "$work/root/usr/share/applications/org.quillmere.Quillmere.desktop"; then
    echo "the desktop entry changes the folder: a desktop launch must start in the home folder" >&2; exit 1
fi
for db in pad.mdb pinfo.mdb phelp.mdb Pbook.mdb; do
    [ -s "$work/root/usr/share/quillmere/$db" ] || { echo "missing $db in the package" >&2; exit 1; }
done
# An empty folder stands for the user's home, where a terminal or a desktop launch starts.
# The program gets a session bus of its own, as a desktop session gives it: with none,
# libdbus starts one through dbus-launch wherever dbus-x11 is installed, and that bus
# writes ~/.dbus and outlives the test. The bus ends with the run, and the home folder
# is still checked whole: no file of a bus is let pass.
mkdir "$work/home"
cd "$work/home"
dbus-run-session -- "$scripts/with-xvfb.sh" "$scripts/see-installed.sh" "$work/root/usr/bin/quillmere"
[ -z "$(ls -A "$work/home")" ] || { echo "the program left files in the home folder: $(ls -A "$work/home")" >&2; exit 1; }
echo "package $(basename "$deb") installs, passes lintian, and starts from a home folder on chapter 1"
