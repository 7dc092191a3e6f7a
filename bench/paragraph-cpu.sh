#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# One long paragraph in the notes box beside the same text in lines of 80
# characters: Open, CPU over 10 s with the caret in it, a keystroke, memory.
# Runs under its own X server so that the caret blinks as on a desktop.
#
#   bench/paragraph-cpu.sh [build folder] [idle seconds] [sizes in KiB ...]
set -eu
BUILD=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- 10
exec "$(dirname "$0")/../scripts/with-xvfb.sh" "$BUILD/bench/bench_paragraph" "$@" 2>/dev/null
