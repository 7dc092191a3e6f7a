#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts an unpacked quillmere on the X display in DISPLAY (and the session bus in
# DBUS_SESSION_BUS_ADDRESS, if any), from the current folder and with a bare
# environment, as a user would from a terminal. Waits for
# the main window, then reads back what its chapter boxes show by selecting a line
# of each with the mouse. Fails on any other window (a message) or on a wrong text.
#   scripts/see-installed.sh <unpacked usr/bin/quillmere> [screenshot.png]
prog=$1
shot=$2
env -i HOME="$PWD" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" \
    ${DBUS_SESSION_BUS_ADDRESS:+"DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"} \
    "$prog" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
fail() { echo "$*" >&2; exit 1; }

# xdotool also lists the root window under the pid, and a window without a name
# matches any name pattern: so compare the names here.
root=$(printf '%d' "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')")
windows() { xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | grep -vx "$root"; }
names() { for w in $(windows); do printf '  "%s"\n' "$(xdotool getwindowname "$w" 2>/dev/null)"; done; }
# The splash window shows for four seconds; a slow machine may take longer.
main=""
for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its main window showed"
    for w in $(windows); do
        case $(xdotool getwindowname "$w" 2>/dev/null) in *Quillmere*"Version 1.1") main=$w ;; esac
    done
    [ -n "$main" ] && break
    sleep 0.2
done
[ -n "$main" ] || fail "no main window after 30 s; the windows shown:
$(names)"
sleep 1
[ "$(windows | wc -l)" -eq 1 ] || fail "more windows than the main window:
$(names)"

# The client area is 790 x 526 pixels (11850 x 7890 twips); the menu bar is above it.
eval "$(xdotool getwindowgeometry --shell "$main")"
menu=$((HEIGHT - 526))
# Selects the line under a client-area point with a triple click and prints it (the
# X primary selection) once it is the text expected. On a busy machine the clicks
# may come too far apart and select a word, or the selection may lag: so the
# clicks are tried again, and the last selection is printed if none was right.
line_at() {
    for _ in 1 2 3 4 5; do
        xdotool mousemove --window "$main" "$1" $(($2 + menu)) click --repeat 3 --delay 80 1
        for _ in $(seq 1 10); do
            got=$(xclip -o -selection primary 2>/dev/null | tr -d "\r")
            [ "$got" = "$3" ] && { echo "$got"; return; }
            sleep 0.2
        done
    done
    echo "$got"
}
first_verse="1 The proverbs of Solomon the son of David, king of Israel;"
title=$(line_at 224 36 "Chapter 1")     # txtTitle: 2520, 360, 1695 x 375 twips
verse=$(line_at 60 58 "$first_verse")   # the first line of txtProverbs: 600, 720 twips
[ -n "$shot" ] && import -window root "$shot"
[ "$title" = "Chapter 1" ] || fail "the title box shows \"$title\", not \"Chapter 1\""
[ "$verse" = "$first_verse" ] || fail "the chapter box starts with \"$verse\", not the first verse of chapter 1"
