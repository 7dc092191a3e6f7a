#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory with 16 MiB of notes (lines of 80 characters) open in the notes
# box, beside a bare QPlainTextEdit holding the same text; median of 3 runs each;
# then the peaks during Open, Save and Find Next.
#
#   bench/notes-memory.sh [build folder] [MiB]
set -eu
BUILD=$(cd "${1:-build}" && pwd)
MIB=${2:-16}
export QT_QPA_PLATFORM=offscreen

median() { sort -n | sed -n 2p; }
run() { for i in 1 2 3; do "$BUILD/bench/notes_memory" "$1" "$MIB" 2>/dev/null; done | median; }
bare=$(run bare)
box=$(run box)
awk -v a="$bare" -v b="$box" -v m="$MIB" 'BEGIN {
    printf "bare QPlainTextEdit, %d MiB: %6.1f MiB resident\n", m, a
    printf "notes box, %d MiB          : %6.1f MiB resident\n", m, b
    printf "ratio                       : %.2f\n", b / a
}'
# The peaks during Open, Save and Find Next, beside what the box holds once open.
"$BUILD/bench/notes_memory" peak "$MIB" 2>/dev/null
