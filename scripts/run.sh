#!/bin/sh
# BUILD_DIR: starts Eckenrichter.exe under Wine, in the build tree's own
# prefix: on $DISPLAY when there is one, otherwise on a virtual display,
# where it saves a screenshot of the window once both views are drawn,
# prints its path and closes the program. There every wait has a limit: a
# program that does not end when asked is ended, and the run fails, saying
# so in one line; a program that ends before its window shows fails it at
# once, after what the program and Wine said. A prefix of the other kind,
# which Wine would refuse, fails it before anything starts, in one line that
# says how to mend it.
set -e
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
exe="$build/Eckenrichter.exe"
. "$here/screen-probe.sh"
probe_layout "$here/../app/main.layout"
. "$here/xvfb.sh"
. "$here/wine-loader.sh"

# The tree's own prefix, whatever WINEPREFIX says outside, so that the advice
# to remove it can only ever concern make run's own. Wine's errors are
# shown, its other messages not.
WINEPREFIX="$build/wineprefix"
WINEDEBUG="${WINEDEBUG:--all,err+all}"
export WINEPREFIX WINEDEBUG

# Wine writes a prefix's kind into its system.reg when it makes it, and
# refuses to run programs of the other kind there. Another program may have
# made make run's prefix: Wine makes a new one 64-bit unless told otherwise.
arch=$(wine_arch "$build")
prefix_arch=$(sed -n '/^#arch=/{s///p;q;}' "$WINEPREFIX/system.reg" 2>/dev/null) || true
if [ -n "$prefix_arch" ] && [ "$prefix_arch" != "$arch" ]; then
    bits=$(wine_bits "$arch")
    echo "make run: $WINEPREFIX is a $(wine_bits "$prefix_arch")-bit Wine prefix, and the $bits-bit Eckenrichter.exe needs a $bits-bit one; remove it (rm -rf '$WINEPREFIX') and make run makes a new one" >&2
    exit 1
fi

if [ -n "${DISPLAY:-}" ]; then
    exec "$here/wine-run.sh" "$exe"
fi

# exited_within SECONDS: whether the program has ended by then.
exited_within() {
    exited_deadline=$(($(probe_now_ms) + 1000 * $1))
    while kill -0 "$program" 2>/dev/null; do
        [ "$(probe_now_ms)" -lt "$exited_deadline" ] || return 1
        sleep 0.1
    done
}

# finish: however the run ends, a signal included, a program still there is
# asked to close and ended if it does not (close-when-asked gives it 10 s);
# the display goes last, and the temporary files with it.
finish() {
    status=$?
    if [ -n "${program:-}" ]; then
        # A program that has ended has left the pipe without a reader: the
        # write fails with SIGPIPE, which ends only the subshell.
        (echo close >&9) 2>/dev/null || true
        exec 9>&-
        if ! exited_within 20; then
            echo "make run: Eckenrichter.exe did not end; it was stopped" >&2
            [ -z "${window_pid:-}" ] || kill -9 "$window_pid" 2>/dev/null || true
            kill "$program" 2>/dev/null || true
            status=1
        elif ! wait "$program"; then
            [ "$status" -ne 0 ] || echo "make run: Eckenrichter.exe ended with a failure" >&2
            status=1
        fi
    fi
    # Wine's own processes (explorer) leave this display with the Wine
    # server, unless another program of the prefix keeps it.
    timeout 10 wineserver -w 2>/dev/null || true
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
work=$(mktemp -d)
trap finish EXIT
trap 'exit 1' HUP INT TERM

xvfb_start 1024x768x24
DISPLAY=$XVFB_DISPLAY
export DISPLAY

# The program runs under close-when-asked, which closes it when a line
# arrives on the request pipe, through its window rather than the keyboard:
# another program of the same Wine prefix may hold the focus.
mkfifo "$work/request"
"$here/wine-run.sh" "$build/close-when-asked.exe" Eckenrichter.exe <"$work/request" &
program=$!
exec 9>"$work/request"

if ! window=$(probe_window '^Eckenrichter$' 30 "$program"); then
    if probe_running "$program"; then
        echo "make run: Eckenrichter.exe showed no window within 30 s" >&2
        exit 1
    fi
    ended=0
    wait "$program" || ended=$?
    program=""
    echo "make run: Eckenrichter.exe ended before it showed a window (exit status $ended)" >&2
    exit 1
fi
window_pid=$(xdotool getwindowpid "$window" 2>/dev/null) || true
# Without a window manager the X window is the client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
drawn=""
if probe_views_drawn_within "$X" "$Y" "$work/views.txt" 10000; then
    drawn=yes
fi
screenshot="$build/screenshot.png"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$screenshot"
if [ -z "$drawn" ]; then
    echo "make run: Eckenrichter.exe did not draw its views within 10 s; its window: $screenshot" >&2
    exit 1
fi
echo "Eckenrichter ran on a virtual display; its window: $screenshot"
