#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a Wayland desktop, under a headless weston of its own, started
# as GNOME and KDE start programs (XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY set, and
# DISPLAY where XWayland offers X):
# - with XWayland it runs under X, silently, and asks for the main window's designed
#   place (in pixels: twips / 15);
# - with Wayland alone it runs as a Wayland client: the main window shows, and a
#   quit signal ends the run with status 0, every widget destroyed.
#   tests/wayland.sh <quillmere> <build folder>
set -u
program=$1
cd "$2" || exit 1
work=$(mktemp -d)
chmod 700 "$work"
compositor=""
stop_compositor() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    compositor=""
}
cleanup() {
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    stop_compositor
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export XDG_RUNTIME_DIR="$work" XDG_SESSION_TYPE=wayland XDG_STATE_HOME="$work/state" QUILLMERE_TELL_WIDGETS_LEFT=1
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

# Starts weston with the given options on a socket of its own; with XWayland its X
# display (weston takes a free number through the X lock files) goes into DISPLAY.
start_weston() {
    socket=quillmere-$$-$1
    shift
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --debug \
        --log="$work/$socket.log" "$@" >/dev/null 2>&1 &
    compositor=$!
    for _ in $(seq 1 100); do
        [ -S "$work/$socket" ] && break
        sleep 0.1
    done
    [ -S "$work/$socket" ] || { fail "weston did not start: $(cat "$work/$socket.log")"; return 1; }
    export WAYLAND_DISPLAY="$socket"
    case "$*" in *--xwayland*)
        for _ in $(seq 1 100); do
            display=$(grep -o 'xserver listening on display :[0-9]*' "$work/$socket.log" | grep -o ':[0-9]*')
            [ -n "$display" ] && break
            sleep 0.1
        done
        [ -n "$display" ] || { fail "no XWayland: $(cat "$work/$socket.log")"; return 1; }
        export DISPLAY="$display"
    esac
}

# Waits up to a minute for an X window whose name matches; its id, or nothing.
x_window() {
    for _ in $(seq 1 600); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$window" ] && { echo "$window"; return; }
        kill -0 $pid 2>/dev/null || return
        sleep 0.1
    done
}
# Ends the run with SIGTERM; checks that it ended at once, with status 0, and let
# go of every widget.
end_run() {
    kill -TERM $pid
    for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then
        fail "$1: still running 10 s after SIGTERM"
        kill -9 $pid
    fi
    wait $pid
    status=$?
    pid=""
    [ $status -eq 0 ] || fail "$1: status $status: $(cat "$work/err")"
    grep -q '^quillmere: widgets left: 0$' "$work/err" || fail "$1: $(cat "$work/err")"
}

# XWayland beside Wayland: X is taken, and nothing is said about it.
if start_weston x --xwayland; then
    "$program" 2>"$work/err" &
    pid=$!
    main=$(x_window 'Version 1\.1')
    if [ -z "$main" ]; then
        fail "with XWayland: no main window under X: $(cat "$work/err")"
    else
        # The place asked of the window manager: the client area is 60, 690, 11850 x 7890
        # twips, the menu bar above it, and the place is the client's own (static
        # gravity). Weston's own window manager then sets its frame there instead;
        # GNOME's and KDE's keep the client there.
        hints=$(xprop -id "$main" WM_NORMAL_HINTS)
        set -- $(echo "$hints" | sed -n 's/.*user specified location: \([0-9]*\), \([0-9]*\)/\1 \2/p') \
            $(echo "$hints" | sed -n 's/.*user specified size: \([0-9]*\) by \([0-9]*\)/\1 \2/p')
        [ $# -eq 4 ] && [ "$1" -eq 4 ] && [ $(($2 + $4)) -eq 572 ] && [ "$3" -eq 790 ] && [ "$4" -gt 526 ] \
            && echo "$hints" | grep -q 'window gravity: Static' \
            || fail "with XWayland: the main window asks for $hints"
        end_run "with XWayland"
        grep -v '^quillmere: widgets left: 0$' "$work/err" | grep . && fail "with XWayland: the program said more"
    fi
    stop_compositor
fi
unset DISPLAY

# Wayland alone: a Wayland client of the compositor, its main window shown once the
# title window's four seconds are over.
if start_weston w; then
    "$program" 2>"$work/err" &
    pid=$!
    shown=""
    for _ in $(seq 1 600); do
        WAYLAND_DISPLAY="$socket" timeout 5 weston-debug scene-graph >"$work/scene" 2>/dev/null
        # The main window is the largest surface the program shows: 790 pixels wide.
        if awk -v pid="PID $pid," 'index($0, pid) {p=1; next} p && /position:/ {
               gsub(/[(),]/, " "); if ($5 - $2 >= 790) found=1; p=0 } END {exit !found}' "$work/scene"; then
            shown=yes
            break
        fi
        kill -0 $pid 2>/dev/null || break
        sleep 0.2
    done
    [ -n "$shown" ] || fail "Wayland alone: no main window: $(cat "$work/err") $(cat "$work/scene")"
    kill -0 $pid 2>/dev/null && end_run "Wayland alone"
    stop_compositor
fi

[ $failures -eq 0 ] && echo "PASS: wayland" && exit 0
exit 1
