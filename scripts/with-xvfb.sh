#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server of its own, then stops the server; exits with the
# command's status.
#   scripts/with-xvfb.sh [-screen WIDTHxHEIGHTxDEPTH] command [arguments]
# The server picks its own display number and says it once it takes connections
# (-displayfd): two runs started at once, or beside any other X server, never take
# the same number, as "xvfb-run -a" may (it picks a number, then starts the server).
# The server does not reset when its last client leaves (-noreset): a program
# started next would otherwise meet a server that refuses it while it resets.
# Only clients given its cookie (XAUTHORITY) may connect.
set -u
screen=1280x1024x24
if [ "${1:-}" = -screen ]; then
    screen=$2
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [-screen WxHxD] command [arguments]" >&2; exit 2; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX") || exit 1
server=""
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server takes every cookie in its file, whatever display the entry names; the
# clients look up the entry of the display they connect to, added once it is known.
: >"$dir/auth" || exit 1
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$dir/auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

# The number comes through a pipe; reading it ends when the server has written it,
# or with nothing when the server ended without taking connections.
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$dir/auth" \
    3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
read -r number <"$dir/display" || number=""
case $number in
'' | *[!0-9]*)
    echo "$0: the X server did not start:" >&2
    cat "$dir/log" >&2
    exit 1
    ;;
esac
xauth -q -f "$dir/auth" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

DISPLAY=":$number" XAUTHORITY="$dir/auth" "$@"
exit $?
