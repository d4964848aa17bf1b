#!/bin/sh
# start|stop BUILD_DIR: the surroundings that the Windows tests share: the
# build tree's Wine prefix with a wineserver kept alive between the test
# programs (each start then costs well under a second), and a virtual X
# display for the tests that open real windows.
set -e
action=$1
build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"
export WINEPREFIX="$build/wineprefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
display_file="$build/test-display"
xvfb_pid_file="$build/test-xvfb.pid"

case "$action" in
start)
    "$0" stop "$build" 2>/dev/null || true
    xvfb_start 1280x1024x24
    echo "$XVFB_PID" >"$xvfb_pid_file"
    echo "$XVFB_DISPLAY" >"$display_file"
    export DISPLAY="$XVFB_DISPLAY"
    run="$here/wine-run.sh"
    # The first program creates the prefix when needed; its wineserver then
    # gives way to a resident one. The system processes (services, explorer)
    # start with the next program and stay with the resident server; started
    # here, they hold none of the test runner's pipes.
    "$run" cmd /c exit >/dev/null 2>&1 </dev/null
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p >/dev/null 2>&1 </dev/null
    "$run" cmd /c exit >/dev/null 2>&1 </dev/null
    ;;
stop)
    wineserver -k 2>/dev/null || true
    if [ -f "$xvfb_pid_file" ]; then
        kill "$(cat "$xvfb_pid_file")" 2>/dev/null || true
        rm -f "$xvfb_pid_file"
    fi
    rm -f "$display_file"
    ;;
*)
    echo "usage: $0 start|stop BUILD_DIR" >&2
    exit 2
    ;;
esac
