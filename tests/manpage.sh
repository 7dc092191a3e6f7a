#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page as man shows it: no control character stands in its source (a
# font change written as a form feed shows as a stray letter), and each key list
# of the Search All Chapters window renders as typed.
page="$1"
status=0
if LC_ALL=C grep -n "$(printf '[\001-\010\013-\037]')" "$page"; then
    echo "FAIL: a control character stands in $page"
    status=1
fi
if ! command -v man >/dev/null 2>&1; then
    echo "SKIP: no man to render $page"
    exit "$status"
fi
shown=$(MANWIDTH=100 man -l "$page" 2>/dev/null)
for keys in "Ctrl+G, Ctrl+Shift+G" "Alt+Home, Alt+Left, Alt+Right, Alt+End" "Ctrl+C, Ctrl+Insert"; do
    if ! printf '%s\n' "$shown" | grep -qF "$keys"; then
        echo "FAIL: the page does not show \"$keys\""
        status=1
    fi
done
exit "$status"
