#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and resident memory of the main window against a bare Qt window,
# measured in one run on the offscreen platform from the folder of the databases.
# Times are medians of 5 repetitions; the CPU-time ratio is the steadier one on a
# busy machine.
#   bench/run-startup.sh [build folder]
set -e
BUILD=$(cd "${1:-build}" && pwd)
cd "$BUILD"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
./bench/bench_startup --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { print; wall[++n] = $2; cpu[n] = $4 }
         END { if (n == 2) printf "ratio main / bare: wall %.2f, CPU %.2f\n", wall[1] / wall[2], cpu[1] / cpu[2] }'
main=$(./bench/bench_startup rss main 2>/dev/null)
bare=$(./bench/bench_startup rss bare 2>/dev/null)
echo "resident memory: main window ${main} KiB, bare Qt window ${bare} KiB, ratio $(awk "BEGIN { printf \"%.2f\", $main / $bare }")"
