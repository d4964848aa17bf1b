#!/bin/sh
# WORK INTERCEPTION BYTES FILTER OPTION...: inside the testbed of
# WORK/testbed, the first half of the udevmon job as users run it on the
# emulated touchscreen /dev/input/event0: interception -g, which grabs it,
# into FILTER with the OPTIONs, whose output goes to WORK/intercepted. The
# play starts once interception waits for the device's events; once BYTES
# have come out, or after 20 s, interception is ended, and the filter ends
# at the end of its input.
work=$1
interception=$2
bytes=$3
shift 3
node=/dev/input/event0
mkfifo "$work/chain"
"$@" <"$work/chain" >"$work/intercepted" &
filter=$!
"$interception" -g "$node" >"$work/chain" 2>"$work/interception.err" &
interception=$!
# Waiting on the node's terminal (n_tty_read's wait_woken), or in poll: a
# reader that is not reading yet would see the terminal fill and split
# events.
tries=0
until grep -q -e wait_woken -e poll "/proc/$interception/wchan" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 500 ] || ! kill -0 "$interception" 2>/dev/null; then
        echo "interception never waits for the device: $(cat "$work/interception.err")"
        break
    fi
    sleep 0.01
done
echo >"$node"
tries=0
while [ "$(wc -c <"$work/intercepted")" -lt "$bytes" ] && [ "$tries" -lt 2000 ]; do
    tries=$((tries + 1))
    sleep 0.01
done
kill "$interception"
wait "$interception"
wait "$filter" || echo "the filter: exit status $?"
