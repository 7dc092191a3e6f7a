#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of the program over a long session: the help, bookshelf and find
# windows opened from the main window and closed by their close boxes 1 500 times
# (or as often as given), on a real X server, from the folder of the databases.
#
#   bench/memory-loop.sh [build folder] [rounds]
#
# Prints the resident memory before the first round and after round 100, every
# 500th and the last, split into anonymous memory (the heap), shared memory and mapped
# files, and the growth from round 100 to the last. Needs xvfb.
#
# Whose memory grows: run the loop under heaptrack and read its peak consumers,
#   ../scripts/with-xvfb.sh env QT_QPA_PLATFORM=xcb heaptrack ./bench/memory_loop 300
# and, as a check of what it finds, hold Qt's pixmap cache to 1 MiB (second argument):
#   ../scripts/with-xvfb.sh env QT_QPA_PLATFORM=xcb ./bench/memory_loop 300 1024
set -eu
BUILD=$(cd "${1:-build}" && pwd)
ROUNDS=${2:-1500}
scripts=$(cd "$(dirname "$0")/../scripts" && pwd)
cd "$BUILD"
"$scripts/with-xvfb.sh" env QT_QPA_PLATFORM=xcb ./bench/memory_loop "$ROUNDS" 2>/dev/null |
    awk 'BEGIN { print "rounds  resident  anonymous  shared  files (MiB)" }
         { printf "%6d  %8.1f  %9.1f  %6.1f  %5.1f\n", $1, $2 / 1024, $3 / 1024, $4 / 1024, $5 / 1024; kib[NR] = $2 }
         END { if (NR >= 3) printf "growth from round 100 to the last: %.1f MiB\n", (kib[NR] - kib[2]) / 1024 }'
