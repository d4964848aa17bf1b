#!/bin/sh
# RECORDINGS_SCRIPT: scripts/touch-recordings.py answers --help with its
# usage and refuses an unknown option with status 2, and neither makes a
# folder of what it was given.
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"
cd "$work" || exit 1

status=0
python3 "$script" --help >out 2>err || status=$?
check "--help: status 0, the usage" \
    "$(holds "$status" -eq 0 -a -n "$(grep '^usage: touch-recordings.py .*FOLDER' out)")" "status $status: $(cat out err)"
status=0
python3 "$script" --bogus folder >out 2>err || status=$?
check "--bogus folder: status 2, a line that names the option after the usage" \
    "$(holds "$status" -eq 2 -a -n "$(grep 'error: unrecognized arguments: --bogus$' err)")" \
    "status $status: $(cat out err)"
check "no folder made" "$(holds "$(ls -A)" = "err
out")" "$(ls -A)"
exit "$failures"
