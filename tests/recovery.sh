#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program, started as a user starts it: its command line, and unsaved
# notes that outlive a kill -9 and a SIGTERM, restored at the next start and saved
# to the file they belonged to; a designed ending leaves no copy.
#   scripts/with-xvfb.sh tests/recovery.sh <quillmere> <build folder>
set -u
program=$1
cd "$2" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
copies="$XDG_STATE_HOME/quillmere"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --help and --version need no display; an unknown option is a usage error.
out=$(env -u DISPLAY "$program" --help) && echo "$out" | grep -q 'Usage: quillmere \[options\] \[FILE\]' || fail "--help"
out=$(env -u DISPLAY "$program" --version) && [ "$out" = "Quillmere 1.1.0" ] || fail "--version: $out"
env -u DISPLAY "$program" --bogus >"$work/out" 2>"$work/err"; status=$?
[ $status -eq 1 ] && [ ! -s "$work/out" ] && grep -q "Unknown option 'bogus'" "$work/err" && grep -q Usage "$work/err" \
    || fail "unknown option: status $status"
env -u DISPLAY -u WAYLAND_DISPLAY "$program" >"$work/out" 2>"$work/err"; status=$?
[ $status -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display: status $status, $(cat "$work/err")"

. "$(dirname "$0")/support/focuswindow.sh"
# Starts the program and gives its main window the keyboard focus.
start() {
    "$program" "$@" 2>>"$work/log" &
    pid=$!
    focus_window 'Version 1\.1' || fail "no main window"
}
# Waits up to ten seconds for the program to end by itself; its exit status.
ended() {
    for _ in $(seq 1 100); do
        kill -0 $pid 2>/dev/null || { wait $pid; return $?; }
        sleep 0.1
    done
    fail "$1: the program did not end"
    kill -9 $pid
    wait $pid 2>/dev/null
    return 255
}
# Presses a key in the window of that name.
key_in() {
    focus_window "$1" || { fail "no window named $1"; return; }
    xdotool key "$2"
    sleep 0.5
}
# Types into the notes, the second stop of the tab order.
type_notes() { xdotool key Tab; xdotool type --delay 10 "$1"; }
copy_count() { ls "$copies"/*.notes 2>/dev/null | wc -l; }
# A new start offers the copy; Enter restores it, Ctrl+S saves it to its file.
restore_and_save() {
    start
    key_in '^Quillmere$' Return
    key_in 'Version 1\.1' ctrl+s
    [ "$(copy_count)" -eq 0 ] || fail "$1: the copy stayed after the save"
    key_in 'Version 1\.1' ctrl+q
    ended "$1"
}

printf 'original\r\n' >"$work/notes.txt"

# kill -9: the copy of two seconds ago survives it.
start "$work/notes.txt"
type_notes 'killed'
sleep 2.5
kill -9 $pid; wait $pid 2>/dev/null
[ "$(copy_count)" -eq 1 ] || fail "kill -9: no copy"
restore_and_save "kill -9"
printf 'killedoriginal\r\n\r\n' | cmp -s - "$work/notes.txt" || fail "kill -9: notes.txt holds $(od -c "$work/notes.txt" | head -3)"

# SIGTERM, SIGHUP, SIGINT: the copy is written at once, and the program ends by itself.
expected='killedoriginal\r\n\r\n'
for signal in term hup int; do
    start "$work/notes.txt"
    type_notes "$signal"
    kill -s "$signal" $pid; ended "SIG$signal"; status=$?
    [ $status -eq 0 ] || fail "SIG$signal: status $status"
    [ "$(copy_count)" -eq 1 ] || fail "SIG$signal: no copy"
    restore_and_save "SIG$signal"
    expected="$signal$expected\r\n"
    printf "$expected" | cmp -s - "$work/notes.txt" || fail "SIG$signal: notes.txt holds $(od -c "$work/notes.txt" | head -3)"
done

# File > Exit ends without saving, as designed: nothing is kept.
start
type_notes 'thrown away'
sleep 2.5
[ "$(copy_count)" -eq 1 ] || fail "exit: no copy while typing"
xdotool key ctrl+q; ended exit
[ "$(copy_count)" -eq 0 ] || fail "exit: a copy was left"
ls "$copies" | grep -v '\.lock$' | grep . && fail "exit: files left in the state folder"

[ $failures -eq 0 ] && echo "PASS: recovery" && exit 0
cat "$work/log"
exit 1
