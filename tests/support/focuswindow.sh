# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests that drive the real program with xdotool.
# focus_window NAME: waits up to a minute for a visible window whose name matches and
# gives it the keyboard focus (there is no window manager to give it); false when none
# came or the program ($pid) ended first. The splash stays four seconds; a sanitizer
# build on a busy machine takes far longer.
focus_window() {
    window=""
    for _ in $(seq 1 600); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$window" ] && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || return 1
    xdotool windowfocus "$window"
    sleep 0.3
}
