#!/bin/sh
# WORK XI2_TOUCHES WIDTH HEIGHT FORMAT NAME...: inside the testbed of
# WORK/testbed, where NAME's touchscreen is /dev/input/eventN, N its place
# in the list: an X server on a root window of WIDTH x HEIGHT
# (xorg_server.sh); each NAME's setting, WORK/NAME.setting, as the
# calibrator wrote it in FORMAT: for xinput run as printed once the server
# has added the device, for xorg a file of the server's config folder
# before it starts; then XI2_TOUCHES reads the touches of every play into
# WORK/NAME.landed, and the root's size into WORK/root.
work=$1
xi2_touches=$2
width=$3
height=$4
format=$5
shift 5
xorg=$work/xorg
mkdir -p "$xorg/conf.d"
if [ "$format" = xorg ]; then
    for name in "$@"; do
        cp "$work/$name.setting" "$xorg/conf.d/99-$name-calibration.conf"
    done
fi
. "$(dirname "$0")/xorg_server.sh"
xorg_start "$xorg" "$width" "$height" || exit 1

# Every touchscreen added, then, for xinput, set up as the calibrator says.
for name in "$@"; do
    xorg_device "$(head -n 1 "$work/$name.device")" || exit 1
    if [ "$format" = xinput ]; then
        sh "$work/$name.setting" ||
            { echo "$name: the setting's command fails: $(cat "$work/$name.setting")"; exit 1; }
    fi
done

# The reader's arguments in place of the names: each touchscreen's node,
# the touches it must see and the file of their landings.
count=$#
number=0
while [ "$number" -lt "$count" ]; do
    name=$1
    shift
    set -- "$@" "/dev/input/event$number" "$(cat "$work/$name.expected")" "$work/$name.landed"
    number=$((number + 1))
done
"$xi2_touches" "$@" >"$work/root"
