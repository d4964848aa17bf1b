# Sourced by the scripts that start a virtual X display of their own.

# xvfb_start SCREEN: starts Xvfb with one screen of SCREEN (WIDTHxHEIGHTxDEPTH)
# on the first free display number, which Xvfb reports itself once it takes
# connections; sets XVFB_PID and XVFB_DISPLAY (":N").
xvfb_start() {
    xvfb_fifo_dir=$(mktemp -d)
    mkfifo "$xvfb_fifo_dir/displayfd"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$xvfb_fifo_dir/displayfd" >/dev/null 2>&1 &
    XVFB_PID=$!
    XVFB_DISPLAY=":$(head -n 1 "$xvfb_fifo_dir/displayfd")"
    rm -rf "$xvfb_fifo_dir"
    if [ "$XVFB_DISPLAY" = ":" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
}
