#!/bin/sh
# BUILD RECORDINGS NAME [both]: --check sees what the desktop sees. The
# calibrator's taps of recording NAME, played on its emulated touchscreen,
# must land in the check where the stack itself puts them: in the check's
# window under the real X server with the libinput X driver, both with the
# calibrator's udev rule in place and with none, where an XI2 client on the
# root window finds each touch; and on a console, where the check reads the
# device through libinput's path backend, with the rule, where libinput's
# own reader finds it. With "both", under the X server with the rule and the
# calibrator's xinput command at once, which move each touch twice: there
# the check of the recording with both settings, our model of the two
# stacks, must land each tap where the X server does too. Each placement
# comes from a play of its own, the same taps each time.
. "$(dirname "$0")/landing.sh"
name=$1
screen=$(screen_of "$name")
prepare "$name" 0 libinput
rule=$work/$name.setting
taps=$(wc -l <"$work/$name.taps")

# session MODE PROGRAM: check_session.sh in the testbed, which the rule is
# in or not; its play made anew, so that its events' times lie just ahead
# of the clock, as a device's would.
session() {
    "$build/touchscreen-testbed" "$recordings/$name.evemu" 0 "$testbed" --taps "$work/$name.taps" ||
        fail "$name: no testbed"
    "$in_testbed" "$testbed" "$shim" "$here/check_session.sh" "$work" "$1" "$2" "${screen%,*}" "${screen#*,}" \
        "$(touches "$name" touches)" "$(cat "$work/$name.device")" >"$work/session" 2>&1
    status=$?
    skipped "$status" "$work/session"
    check "$name, $case: the testbed runs $1" "$(holds "$status" -eq 0 -a ! -s "$work/session")" \
        "$(cat "$work/session")"
}

# same_landing STATUS: the check ended with STATUS, and its report lands
# each tap on the pixel where the stack placed it, in $work/placed: its
# "landed" column, the last pair before the distance.
same_landing() {
    check "$name, $case: the check ends with status $1" "$(holds "$(cat "$work/status" 2>/dev/null)" = "$1")" \
        "status $(cat "$work/status" 2>/dev/null); $(tail -n 1 "$work/check.err")"
    awk '/^The distance in pixels/ { out = 1 }
         out && $2 ~ /,$/ && $4 ~ /,$/ { gsub(",", ""); print $(NF - 2), $(NF - 1) }' "$work/check.err" >"$work/landed"
    head -n "$taps" "$work/placed" >"$work/placed-taps"
    same=$(cmp -s "$work/landed" "$work/placed-taps" && echo yes)
    check "$name, $case: each of the $taps taps lands in the check where the stack placed it" \
        "$(holds -n "$same" -a "$(wc -l <"$work/landed")" -eq "$taps")" \
        "placed, then checked: $(paste -d ' ' "$work/placed-taps" "$work/landed" | tr '\n' ';')"
}

if [ "${2:-}" = both ]; then
    case="X with the rule and the xinput command"
    cp "$rule" "$testbed/rules.d/99-touchscreen-calibration.rules"
    "$calibrator" --replay "$recordings/$name.evemu" --no-window --screen "$screen" --format xinput --force \
        >"$work/xinput.setting" 2>/dev/null || fail "$name: no xinput command"
    session x-placement "$build/xi2_touches"
    session window-check "$calibrator"
    same_landing 3
    "$calibrator" --check --replay "$recordings/$name.evemu" --no-window --screen "$screen" --setting "$rule" \
        --setting "$work/xinput.setting" 2>"$work/check.err"
    echo "$?" >"$work/status"
    case="the model of both"
    same_landing 3
    finish
    exit
fi

for case in "X with the rule" "X without a rule"; do
    rm -f "$testbed/rules.d/"*
    [ "$case" = "X without a rule" ] || cp "$rule" "$testbed/rules.d/99-touchscreen-calibration.rules"
    session x-placement "$build/xi2_touches"
    session window-check "$calibrator"
    # The rule fits the taps; without it the panel's own map leaves them
    # tens of pixels off.
    if [ "$case" = "X with the rule" ]; then same_landing 0; else same_landing 3; fi
done

case="the console with the rule"
cp "$rule" "$testbed/rules.d/99-touchscreen-calibration.rules"
session libinput-placement "$build/libinput_touches"
session console-check "$calibrator"
same_landing 0
finish
