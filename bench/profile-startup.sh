#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Instruction profiles of the start-up benchmark's two timed parts, ten times
# each after a warm-up: the splash tick to the main window painted, and the bare
# window. Writes callgrind.main.out and callgrind.bare.out into the build folder
# and prints each total and its ratio; read them with callgrind_annotate --inclusive=yes.
#   bench/profile-startup.sh [build folder]
set -e
BUILD=$(cd "${1:-build}" && pwd)
cd "$BUILD"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
run() { # run main|bare FUNCTION
    valgrind --tool=callgrind --callgrind-out-file="callgrind.$1.out" --toggle-collect="*$2*" \
        ./bench/bench_startup profile "$1" 10 2>&1 | awk '/Collected/ {print $NF}'
}
main=$(run main profiledMain)
bare=$(run bare profiledBare)
echo "instructions, 10 windows each: main window ${main}, bare Qt window ${bare}, ratio $(awk "BEGIN { printf \"%.2f\", $main / $bare }")"
