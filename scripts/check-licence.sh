#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file says its licence in its first lines (after a #! line), so a file
# copied out of the program still carries it. Exits 1 naming each file that does not.
#   scripts/check-licence.sh [repository folder]
cd "${1:-"$(dirname "$0")/.."}" || exit 1
missing=0
for file in $(git ls-files -- '*.cpp' '*.h' '*.sh' '*.py' '*CMakeLists.txt' Makefile .ci/run); do
    if ! head -n 2 "$file" | grep -q '^\(//\|#\) SPDX-License-Identifier: GPL-3.0-or-later$'; then
        echo "check-licence: $file: no SPDX-License-Identifier line at its top" >&2
        missing=1
    fi
done
exit $missing
