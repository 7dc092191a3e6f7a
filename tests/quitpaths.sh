#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program ended by the system while one of its questions or dialogs shows:
# each quit signal during each of them ends the run within the time given, with exit
# status 0, the recovery copy of the typed notes kept and every widget destroyed.
# Run on an X server of its own: scripts/with-xvfb.sh tests/quitpaths.sh …
#   tests/quitpaths.sh <quillmere> <build folder> <longest ending in ms>
set -u
program=$1
longest=$3
cd "$2" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X server: run this under scripts/with-xvfb.sh"; exit 1; }
export QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state" QUILLMERE_TELL_WIDGETS_LEFT=1
copies="$XDG_STATE_HOME/quillmere"
copy_count() { ls "$copies"/*.notes 2>/dev/null | wc -l; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

. "$(dirname "$0")/support/focuswindow.sh"

# send SIGNAL: one quit signal; "burst" sends 200 of every kind at once, as an
# impatient user or a logout may; "logout" sends SIGTERM, then SIGHUP 20 ms later.
send() {
    case $1 in
    burst) for _ in $(seq 1 67); do kill -s TERM $pid; kill -s INT $pid; kill -s HUP $pid; done 2>/dev/null ;;
    logout) kill -s TERM $pid; sleep 0.02; kill -s HUP $pid 2>/dev/null ;;
    *) kill -s "$1" $pid ;;
    esac
}

# row SIGNAL DIALOG TITLE KEYS...: a run that types notes (unless the dialog is the
# question at start, which offers the copy the row before kept), opens the dialog
# with the keys, and gets the signal while it shows. With a FILE set, the run opens it.
row() {
    signal=$1 dialog=$2 title=$3
    shift 3
    name="$signal during $dialog"
    [ "$dialog" = "Restore or Discard" ] || rm -f "$copies"/*.notes
    before=$(cat "$copies"/*.notes 2>/dev/null | md5sum)
    "$program" ${FILE:+"$FILE"} >"$work/err" 2>&1 &
    pid=$!
    if [ "$dialog" != "Restore or Discard" ]; then
        focus_window 'Version 1\.1' || { fail "$name: no main window: $(cat "$work/err")"; kill -9 $pid; wait $pid; return; }
        xdotool key Tab
        xdotool type --delay 10 'kept'
        for key in "$@"; do xdotool key "$key"; done
    fi
    focus_window "$title" || { fail "$name: no dialog named $title: $(cat "$work/err")"; kill -9 $pid; wait $pid; return; }
    [ -n "${PAUSE:-}" ] && sleep "$PAUSE"
    start=$(now_ms)
    send "$signal"
    while kill -0 $pid 2>/dev/null && [ $(($(now_ms) - start)) -lt 10000 ]; do sleep 0.02; done
    took=$(($(now_ms) - start))
    if kill -0 $pid 2>/dev/null; then
        fail "$name: still running 10 s after the signal"
        kill -9 $pid
    fi
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "$name: status $status"
    [ $took -le "$longest" ] || fail "$name: ended $took ms after the signal"
    [ "$(copy_count)" -eq "${COPIES:-1}" ] || fail "$name: $(copy_count) copies kept"
    [ "$dialog" = "Restore or Discard" ] && [ "$(cat "$copies"/*.notes | md5sum)" != "$before" ] \
        && fail "$name: the copy offered was changed"
    grep -q '^quillmere: widgets left: 0$' "$work/err" || fail "$name: $(cat "$work/err")"
    echo "$name: ended in $took ms"
}

for signal in TERM HUP INT burst logout; do
    row $signal "the exit question" '^Quillmere$' alt+x
    row $signal "New Page's question" '^New$' alt+f n
    row $signal "Open" '^Open$' ctrl+o
    row $signal "Save As" '^Save As$' F3
    row $signal "Font" '^Font$' ctrl+f
    row $signal "a message" '^About Quillmere$' alt+h a
    row $signal "Restore or Discard" '^Quillmere$'
done

# Large notes: the signals come while the copy is being written (it begins two seconds
# after the typing, and is written a slice at a time), or just after Ctrl+S.
head -c 4000000 /dev/zero | tr '\0' 'n' | fold -w 79 | sed 's/$/\r/' >"$work/large.txt"
for signal in burst logout; do
    FILE="$work/large.txt" PAUSE=2.2 row $signal "the copy of large notes" 'Version 1\.1'
    # Saved, the notes need no copy.
    COPIES=0 FILE="$work/large.txt" PAUSE=0.05 row $signal "a Save of large notes" 'Version 1\.1' ctrl+s
    grep -q '^kept' "$work/large.txt" || fail "$signal during a Save of large notes: the typing was not saved"
done

[ $failures -eq 0 ] && echo "PASS: quit paths" && exit 0
exit 1
