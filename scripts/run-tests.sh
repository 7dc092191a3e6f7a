#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every test of a build folder, as any user. Printing tests need CUPS queues of
# their own: this script starts a CUPS scheduler of its own (its own folder, port and
# spool), adds the queues there, points the tests at it through CUPS_SERVER and stops
# it at the end. The machine's scheduler and its default printer are never touched.
# Fails when a test did not run because something it needs is missing.
#   scripts/run-tests.sh <build folder> [more ctest arguments]
set -e
BUILD=${1:-build}
[ $# -gt 0 ] && shift
cd "$(dirname "$0")/.."

cups=$(mktemp -d)
cupsd_pid=""
stop_cups() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -rf "$cups"
}
trap stop_cups EXIT
trap 'exit 1' INT TERM HUP

# The queues print through the ordinary CUPS filters into PDF files in the
# scheduler's folder; the cups-pdf backend would need a scheduler run by root.
write_cups_config() {
    mkdir -p "$cups/spool/temp" "$cups/cache" "$cups/state" "$cups/log" "$cups/out"
    chmod 755 "$cups"
    chmod 1777 "$cups/out" # the filters may run as another user (lp) under root
    cat >"$cups/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
Browsing Off
WebInterface No
DefaultAuthType None
LogLevel warn
<Location />
Order Allow,Deny
Allow 127.0.0.1
</Location>
<Policy default>
<Limit All>
Order Allow,Deny
Allow 127.0.0.1
</Limit>
</Policy>
EOF
    cat >"$cups/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $cups
StateDir $cups/state
CacheDir $cups/cache
RequestRoot $cups/spool
TempDir $cups/spool/temp
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
EOF
    # Under another user the scheduler runs its filters as that user.
    if [ "$(id -u)" -ne 0 ]; then
        printf 'User %s\nGroup %s\nSystemGroup %s\n' "$(id -un)" "$(id -gn)" "$(id -gn)" >>"$cups/cups-files.conf"
    fi
    # The PDF printer's description, with a filter that passes PDF through.
    sed 's|^\*% cupsFilter:.*|&\n*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 pdftopdf"|' \
        /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$cups/pdf.ppd"
}

answers() { lpstat -h "127.0.0.1:$1" -r 2>/dev/null | grep -q 'is running'; }

start_cups() {
    for _ in 1 2 3 4 5; do
        port=$(shuf -i 20000-60000 -n 1)
        answers "$port" && continue # someone else's
        write_cups_config
        /usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" 2>>"$cups/log/stderr" &
        cupsd_pid=$!
        for _ in $(seq 1 100); do
            kill -0 "$cupsd_pid" 2>/dev/null || break
            answers "$port" && break
            sleep 0.1
        done
        if kill -0 "$cupsd_pid" 2>/dev/null && answers "$port"; then
            export CUPS_SERVER="127.0.0.1:$port"
            return 0
        fi
        cupsd_pid=""
    done
    cat "$cups/log/stderr" "$cups/log/error_log" >&2 2>/dev/null || true
    return 1
}

# QuillmereTest takes jobs; QuillmereStop takes them until a test stops it;
# QuillmereReject refuses them.
add_queues() {
    for queue in QuillmereTest QuillmereStop QuillmereReject; do
        # (lpadmin warns that printer descriptions are deprecated)
        lpadmin -p "$queue" -v "file://$cups/out/$queue.pdf" -E -P "$cups/pdf.ppd" 2>/dev/null
        lpstat -p "$queue" >/dev/null
    done
    cupsreject QuillmereReject
}

if ! start_cups || ! add_queues; then
    echo "error: the CUPS scheduler of the tests could not be started" >&2
    exit 1
fi
echo "CUPS test scheduler on $CUPS_SERVER"

export QT_QPA_PLATFORM=offscreen
# Sanitizer builds: stop at the first error; leaks inside system libraries are listed
# with their reasons in the suppressions file.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0
{ rc=0; ctest --test-dir "$BUILD" --output-on-failure -j2 "$@" || rc=$?; echo $rc >"$cups/ctest.rc"; } 2>&1 | tee "$cups/ctest.log"
status=$(cat "$cups/ctest.rc")
if grep -q '\*\*\*Skipped\|did not run' "$cups/ctest.log"; then
    echo "error: tests were skipped; install what they need (scripts/install-deps.sh)" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
