#!/bin/sh
# WORK XI2_TOUCHES WIDTH HEIGHT FORMAT NAME...: inside the testbed of
# WORK/testbed, where NAME's touchscreen is /dev/input/eventN, N its place
# in the list: an X server on a root window of WIDTH x HEIGHT with the dummy
# video driver, which takes each touchscreen by udev hotplug through the
# libinput X driver (the server maps a touch onto its whole root window,
# whatever monitors show it: a desktop of several is a root window that
# spans them); each NAME's setting, WORK/NAME.setting, as the calibrator
# wrote it in FORMAT: for xinput run as printed once the server has added
# the device, for xorg a file of the server's config folder before it
# starts; then XI2_TOUCHES reads the touches of every play into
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
# A standard modeline, which the dummy driver takes; it refuses reduced
# blanking.
modeline=$(gtf "$width" "$height" 30 | sed -n 's/^ *Modeline "[^"]*"/Modeline "desktop"/p')
cat >"$xorg/xorg.conf" <<CONF
Section "Monitor"
    Identifier "monitor"
    HorizSync 5-1000
    VertRefresh 5-200
    $modeline
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam $((width * height * 4 / 1024 + 1024))
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "desktop"
        Virtual $width $height
    EndSubSection
EndSection
CONF

# The first free display, which the server reports once it takes clients.
# Its config folder holds only the test's: no machine's own configuration
# enters.
mkfifo "$xorg/displayfd"
Xorg -config "$xorg/xorg.conf" -configdir "$xorg/conf.d" -logfile "$xorg/log" -nolisten tcp -noreset \
    -displayfd 3 3>"$xorg/displayfd" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server"' EXIT
display=$(head -n 1 "$xorg/displayfd")
if [ -z "$display" ]; then
    echo "the X server did not start:"
    tail -n 20 "$xorg/log"
    exit 1
fi
export DISPLAY=":$display"

# Every touchscreen added, then, for xinput, set up as the calibrator says.
tries=0
for name in "$@"; do
    device=$(head -n 1 "$work/$name.device")
    while ! xinput list --name-only | grep -qxF "$device"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ]; then
            echo "the X server never added \"$device\""
            exit 1
        fi
        sleep 0.05
    done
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
