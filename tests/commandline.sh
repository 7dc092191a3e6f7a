#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line and its display check, each case as a user may
# start it: what it says on standard error, in how many lines, and its exit status.
# None of them reaches a window, so no display is started.
#   tests/commandline.sh <quillmere>
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# case NAME STATUS LINES PATTERN COMMAND...: the command ends with that status, writes
# nothing on standard output, and that many lines on standard error, matching PATTERN.
case_() {
    name=$1 want=$2 lines=$3 pattern=$4
    shift 4
    "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    [ $status -eq "$want" ] || fail "$name: status $status, not $want: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "$name: wrote on standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq "$lines" ] || fail "$name: $(wc -l <"$work/err") lines, not $lines: $(cat "$work/err")"
    grep -q -- "$pattern" "$work/err" || fail "$name: no \"$pattern\" in: $(cat "$work/err")"
}
# Without any variable that names a display or a platform.
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@"; }

printf 'notes\r\n' >"$work/one.txt"
cp "$work/one.txt" "$work/two.txt"
# A name in Latin-1, as older systems wrote them: not UTF-8.
latin1=$(printf '%s/caf\351.txt' "$work")
cp "$work/one.txt" "$latin1"
usage_lines=$("$program" --help | wc -l)

case_ "two FILEs" 1 $((usage_lines + 1)) "Only one notes file can be opened." \
    bare "$program" "$work/one.txt" "$work/two.txt"
case_ "two FILEs after --" 1 $((usage_lines + 1)) "Only one notes file can be opened." \
    bare "$program" -- "$work/one.txt" "$work/two.txt"
case_ "a FILE whose name is not UTF-8" 1 1 "the name of FILE is not UTF-8" \
    bare "$program" "$latin1"
case_ "no platform variable at all" 1 1 "^quillmere: no display: DISPLAY is not set\.$" \
    bare "$program" "$work/one.txt"
case_ "nothing but the environment's path" 1 1 "^quillmere: no display: DISPLAY is not set\.$" \
    env -i PATH=/usr/bin:/bin "$program"
case_ "X chosen, DISPLAY not set" 1 1 "^quillmere: no display: DISPLAY is not set\.$" \
    bare QT_QPA_PLATFORM=xcb "$program"
case_ "an X display that is not there" 1 1 '^quillmere: cannot open the display ":9999"\.$' \
    bare DISPLAY=:9999 "$program"
# With Qt's Wayland platform installed no compositor listens there; without it the
# program says that it is missing. Either way one line, where Qt would abort.
case_ "only WAYLAND_DISPLAY, no compositor" 1 1 "^quillmere: .*Wayland" \
    bare XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=wayland-none "$program"
case_ "a Wayland session, no compositor" 1 1 "^quillmere: .*Wayland" \
    bare XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=wayland-none "$program"
case_ "Wayland chosen, no compositor" 1 1 "^quillmere: .*Wayland" \
    bare QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=wayland-none "$program"
case_ "a Wayland session whose X display is not there" 1 1 '^quillmere: cannot open the display ":9999"\.$' \
    bare XDG_SESSION_TYPE=wayland DISPLAY=:9999 XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=wayland-none "$program"

# A compositor that takes the connection and never answers (stopped, or hung): the
# check gives up after a few seconds; a quit signal during it ends the run at once.
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen()
time.sleep(120)' "$work/wayland-silent" &
silent=$!
for _ in $(seq 1 50); do [ -S "$work/wayland-silent" ] && break; sleep 0.1; done
case_ "a compositor that never answers" 1 1 '^quillmere: the Wayland display "wayland-silent" does not answer\.$' \
    bare XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=wayland-silent timeout 30 "$program"
env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=wayland-silent \
    "$program" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
sleep 0.5
kill -s TERM $pid
wait $pid
status=$?
[ $status -eq 0 ] || fail "a quit signal during the display check: status $status: $(cat "$work/err")"
kill $silent

[ $failures -eq 0 ] && echo "PASS: command line" && exit 0
exit 1
