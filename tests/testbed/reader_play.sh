# Sourced by the scripts that run a reader of an emulated touchscreen in a
# testbed, where the node's play waits for a line (frame_script.h).

# play_when PID NODE TEST...: once the command TEST... holds (the reader PID
# waits for the device's events, say), starts NODE's play; says so in a line
# where TEST never holds within 10 s or PID ends first, and starts it all
# the same.
play_when() {
    play_pid=$1
    play_node=$2
    shift 2
    play_tries=0
    until "$@"; do
        play_tries=$((play_tries + 1))
        if [ "$play_tries" -gt 1000 ] || ! kill -0 "$play_pid" 2>/dev/null; then
            echo "the reader never waits for the device"
            break
        fi
        sleep 0.01
    done
    echo >"$play_node"
}

# in_poll PID: whether process PID waits in poll(), for the device's events.
in_poll() {
    grep -q poll "/proc/$1/wchan" 2>/dev/null
}

# ends_within SECONDS PID WHAT: waits for the reader PID to end, at most
# SECONDS; ends it otherwise, saying "WHAT never ends". Its status.
ends_within() {
    play_tries=0
    while kill -0 "$2" 2>/dev/null && [ "$play_tries" -lt $(($1 * 100)) ]; do
        play_tries=$((play_tries + 1))
        sleep 0.01
    done
    if kill "$2" 2>/dev/null; then
        echo "$3 never ends"
    fi
    wait "$2"
}
