#!/bin/sh
# start|stop BUILD_DIR: the surroundings that the Windows tests share: a Wine
# prefix of their own in the build tree, apart from the one make run uses,
# so that neither disturbs a program of the other, with a wineserver kept
# alive between the test programs (each start then costs well under a
# second), and a virtual X display for the tests that open real windows.
# run BUILD_DIR PROGRAM [ARGUMENT...]: runs a program of the tests there
# (through wine-run.sh), on the session's display while the session is up.
# Only these programs look for the session: make run keeps to its own
# display even when a session, live or left over, is there.
set -e
action=$1
build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"
export WINEPREFIX="$build/test-wineprefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
display_file="$build/test-display"
xvfb_pid_file="$build/test-xvfb.pid"

# The session's Xvfb, if it still runs: an interrupted run leaves its files.
session_xvfb() {
    [ -f "$xvfb_pid_file" ] || return 1
    pid=$(cat "$xvfb_pid_file")
    [ "$(ps -p "$pid" -o comm= 2>/dev/null)" = Xvfb ] || return 1
    echo "$pid"
}

case "$action" in
start)
    "$0" stop "$build" 2>/dev/null || true
    xvfb_start 1280x1024x24
    echo "$XVFB_PID" >"$xvfb_pid_file"
    echo "$XVFB_DISPLAY" >"$display_file"
    export DISPLAY="$XVFB_DISPLAY"
    # A new prefix is made by its first program, whose wineserver then goes;
    # a resident one takes its place. The system processes (services,
    # explorer) start with the next program and stay with it. Their output
    # goes to a file, so that they hold none of the test runner's pipes; it
    # is shown when Wine fails.
    log="$build/test-session.log"
    cd "$build"
    start_wine() {
        if ! "$here/wine-run.sh" "$@" >"$log" 2>&1 </dev/null; then
            echo "Wine did not start in $WINEPREFIX:" >&2
            cat "$log" >&2
            exit 1
        fi
    }
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        start_wine cmd /c exit
        wineserver -w
    fi
    wineserver -p >>"$log" 2>&1 </dev/null
    # Without a window manager Wine waits two seconds for every shown window
    # it destroys; the test programs' windows, unmanaged, spare it. The real
    # program keeps managed windows, as make run shows it: the end-to-end
    # test reads its client area as its X window.
    start_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    start_wine reg add 'HKCU\Software\Wine\AppDefaults\Eckenrichter.exe\X11 Driver' /v Managed /d Y /f
    ;;
stop)
    wineserver -k 2>/dev/null || true
    # A server still on its way out would take the next program's
    # connection and leave it a desktop on a display that is gone.
    timeout 10 wineserver -w 2>/dev/null || true
    if pid=$(session_xvfb); then
        kill "$pid" 2>/dev/null || true
    fi
    rm -f "$xvfb_pid_file" "$display_file"
    ;;
run)
    shift 2
    # ctest lists a program's tests before the session starts; that needs
    # no display.
    if session_xvfb >/dev/null && [ -f "$display_file" ]; then
        DISPLAY=$(cat "$display_file")
        export DISPLAY
    fi
    exec "$here/wine-run.sh" "$@"
    ;;
*)
    echo "usage: $0 start|stop BUILD_DIR, or $0 run BUILD_DIR PROGRAM [ARGUMENT...]" >&2
    exit 2
    ;;
esac
