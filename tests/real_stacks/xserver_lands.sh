#!/bin/sh
# BUILD RECORDINGS LAYOUT FORMAT NAME...: the X server applies the
# calibrator's setting in FORMAT for each recording NAME, all of them at
# once on one X server with the dummy video driver, each touchscreen taken
# by udev hotplug through the libinput X driver. FORMAT "xinput": the
# command, run as printed once the server has added the device; "xorg": the
# InputClass section, in the server's config folder from its start. LAYOUT
# "screen": the root window is the recordings' screen; "desktop": a desktop
# of two monitors, 1920 x 1080 on the left and the touchscreen's monitor
# right of it, 280 pixels down, for which the setting is made with --screen
# W,H,1920,280 --desktop.
. "$(dirname "$0")/landing.sh"
layout=$1 format=$2
shift 2
number=0
for name in "$@"; do
    screen=$(screen_of "$name")
    case $layout in
    screen) desktop=$screen place=0,0 ;;
    desktop)
        desktop="$((1920 + ${screen%,*})),$((280 + ${screen#*,} > 1080 ? 280 + ${screen#*,} : 1080))"
        place=1920,280
        placed="--screen $screen,$place --desktop $desktop"
        ;;
    *)
        echo "unknown layout $layout"
        exit 2
        ;;
    esac
    # shellcheck disable=SC2086
    prepare "$name" "$number" "$format" $placed
    number=$((number + 1))
done
for name in "$@"; do
    [ "$(screen_of "$name")" = "$(screen_of "$1")" ] || fail "$name: not on the screen of $1, which the X server shows"
    touches "$name" touches >"$work/$name.expected"
done
"$in_testbed" "$testbed" "$shim" "$here/xserver_session.sh" "$work" "$build/xi2_touches" "${desktop%,*}" \
    "${desktop#*,}" "$format" "$@" >"$work/session" 2>&1
status=$?
skipped "$status" "$work/session"
check "the X session runs" "$(holds "$status" -eq 0)" "$(cat "$work/session")"
check "the root window is the desktop, $desktop" "$(holds "$(cat "$work/root")" = "root ${desktop%,*} ${desktop#*,}")" \
    "$(cat "$work/root")"
for name in "$@"; do
    if [ "$format" = xorg ]; then
        device=$(cat "$work/$name.device")
        check "$name: the X server applies the section from its config folder" "$(holds "$(grep -cF \
            "$device: Applying InputClass \"touchscreen calibration: $device\"" "$work/xorg/log")" -eq 1)"
    fi
    expect_landing "$name" "the X server" "$work/$name.landed" "$format" "$desktop" touches "$place"
done
finish
