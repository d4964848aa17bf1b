#!/bin/sh
# CALIBRATOR RECORDINGS: every kind of bad input gives one line on standard
# error that says what is wrong, nothing on standard output, and exit
# status 2.
calibrator=$1
recordings=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
replay="--no-window --screen 1280,800 --replay"

# EXPECTED ARGUMENTS...: EXPECTED is a piece of the error line.
refused() {
    expected=$1
    shift
    "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$lines" -ne 1 ] ||
        ! grep -qF -- "$expected" "$work/err"; then
        echo "FAILED: $*"
        echo "  exit $status, $lines line(s) on standard error, $(wc -c <"$work/out") bytes on standard output:"
        sed 's/^/  | /' "$work/err"
        failures=$((failures + 1))
    fi
}

c=$calibrator
r=$recordings
refused 'unknown option "--bogus"' $c --bogus
refused 'unknown option "--screen-size"' $c --screen-size=1,1
refused 'unexpected argument "extra"' $c --no-window extra
refused '--targets "7": wants 5 or 9' $c $replay $r/affine.evemu --targets 7
refused '--method "bilinear": wants barycentric or perspective' $c $replay $r/affine.evemu --method bilinear
refused '--format "csv": wants libinput, xinput, xorg, pointercal, setup, table or udevmon' $c --format=csv
refused '--screen "0,800": wants W,H or W,H,X,Y' $c --screen 0,800
refused '--screen "1280x800"' $c --screen 1280x800
refused '--screen "1280,800,-1,0"' $c --screen 1280,800,-1,0
refused '--desktop "3200"' $c --desktop 3200
refused '--display "-1"' $c --display -1
refused '--device-name "a\x22b": a udev rule cannot hold a double quote' $c --device-name 'a"b'
refused '--device-name "tab\x09"' $c --device-name "$(printf 'tab\t')"
refused '--tolerance "-1": wants a distance in pixels, 0 or more' $c --tolerance -1
refused '--tolerance "8px"' $c --tolerance 8px
refused '--tolerance "1e3"' $c --tolerance 1e3
refused '--tolerance "inf"' $c --tolerance=inf
refused '--tolerance "nan"' $c --tolerance=nan
refused '--tolerance "+4"' $c --tolerance=+4
refused '--tolerance wants a value' $c --no-window --tolerance
refused '--screen wants a value' $c --screen
refused '--no-window needs --screen W,H' $c --no-window --replay $r/affine.evemu
refused '--device and --replay' $c --device /dev/input/event0 $replay $r/affine.evemu
refused '--desktop W,H and --screen W,H,X,Y go together' $c $replay $r/affine.evemu --desktop 3200,1080 --format xinput
refused 'it goes with --format xinput or xorg only' $c --no-window --screen 1280,800,1920,0 --desktop 3200,1080 \
    --replay $r/affine.evemu
refused '--screen W,H,X,Y reaches beyond the --desktop W,H' $c --no-window --screen 1280,800,1921,0 \
    --desktop 3200,1080 --replay $r/affine.evemu --format xinput
# MatchProduct reads '|' as between two names, the device's own name's too,
# refused before the crosses are shown.
refused '--format xorg: --device-name "Touch|Panel" holds '"'|'"', which MatchProduct reads as between two names' \
    $c $replay $r/affine.evemu --format xorg --device-name 'Touch|Panel'
sed 's/^N: .*/N: Touch|Panel/' $r/affine.evemu >"$work/bar-in-name.evemu"
refused "--format xorg: the device's name \"Touch|Panel\" holds '|'" $c $replay "$work/bar-in-name.evemu" --format xorg
refused "cannot read the recording $r/missing.evemu: No such file or directory" $c $replay $r/missing.evemu
refused 'has no device description that evemu reads' $c $replay $r/bad-not-evemu.evemu
refused 'has no absolute x and y axes' $c $replay $r/bad-no-axes.evemu
refused 'holds an event line that evemu cannot read' $c $replay $r/bad-event-line.evemu
refused "the recording $r/bad-too-few.evemu ends after 3 of 9 crosses" $c $replay $r/bad-too-few.evemu
refused 'the corner taps cannot calibrate: RO and its two neighbours lie on one line' \
    $c $replay $r/bad-one-line.evemu
refused 'cannot read /nonexistent/event0: No such file or directory' $c --device /nonexistent/event0 \
    --no-window --screen 1280,800
refused "cannot write the recording $work/no/such/folder" $c $replay $r/affine.evemu \
    --record "$work/no/such/folder"
# --check: what goes with a calibration only, --setting without a replay,
# and settings that are none, do not go together or name another device.
check="--check $replay $r/affine.evemu"
for option in "--format xinput" "--method barycentric" "--device-name Touch" "--output $work/out" "--force" \
    "--record $work/recorded"; do
    # shellcheck disable=SC2086
    refused "${option%% *} goes with a calibration: --check writes no setting" $c $check $option
done
refused '--setting goes with --check: the setting a recording' $c $replay $r/affine.evemu --setting "$work/none"
refused '--setting goes with --replay: a device' $c --check --no-window --screen 1280,800 --setting "$work/none"
refused '--desktop goes with --check only with --replay' $c --check --no-window --screen 1280,800,0,0 \
    --desktop 2560,800
refused '--setting "": wants the setting'"'"'s file' $c $check --setting=
refused "--setting: cannot read $work/none: No such file or directory" $c $check --setting "$work/none"
refused "--setting: cannot read $work: Is a directory" $c $check --setting "$work"
echo 'Section "InputClass"' >"$work/empty.conf"
refused "--setting $work/empty.conf: neither a udev rule" $c $check --setting "$work/empty.conf"
echo '1 0 0 0 1 0 0 1280 800' >"$work/pointercal"
refused "--setting $work/pointercal: the pointercal's a6 is 0, by which tslib divides" \
    $c $check --setting "$work/pointercal"
printf '%s\n' 'ATTRS{name}=="Goodix*", ENV{LIBINPUT_CALIBRATION_MATRIX}="1 0 0 0 1 0"' >"$work/goodix.rules"
refused "--setting $work/goodix.rules: the udev rule names \"Goodix*\", not the device \"Eckenrichter affine panel\"" \
    $c $check --setting "$work/goodix.rules"
printf '%s\n' 'ENV{LIBINPUT_CALIBRATION_MATRIX}="1 0 0 0 1 0"' >"$work/any.rules"
refused "are both for libinput: give one" $c $check --setting "$work/any.rules" --setting "$work/any.rules"
echo '65536 0 0 0 65536 0 65536 1280 800' >"$work/pointercal"
refused "tslib reads the device itself, so its pointercal goes alone" \
    $c $check --setting "$work/any.rules" --setting "$work/pointercal"
refused "--desktop places the screen in an X desktop: it goes with an X server's --setting" \
    $c --check --no-window --screen 1280,800,0,0 --desktop 2560,800 --replay $r/affine.evemu --setting "$work/any.rules"
refused "the recording $r/bad-too-few.evemu ends after 3 of 9 crosses" $c --check $replay $r/bad-too-few.evemu
refused 'cannot read /nonexistent/event0: No such file or directory' $c --check --device /nonexistent/event0 \
    --no-window --screen 1280,800
refused 'libinput refuses /dev/null' $c --check --device /dev/null --no-window --screen 1280,800
refused "$work is no event device" $c --check --device "$work" --no-window --screen 1280,800

# No touchscreen to find, where this machine has no event devices at all:
# the search names the option that picks one.
if ! ls /dev/input/event* >/dev/null 2>&1; then
    refused 'no touchscreen among /dev/input/event* (marked ID_INPUT_TOUCHSCREEN by udev, or with INPUT_PROP_DIRECT' \
        $c --list-devices
    refused 'where udev holds no entry, and with absolute x and y); name the device with --device PATH' \
        $c --list-devices
    refused 'name the device with --device PATH' $c --no-window --screen 1280,800
    refused 'name the device with --device PATH' $c --check --no-window --screen 1280,800
else
    echo "not checked here, where event devices exist: the search that finds no touchscreen"
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "every bad input refused in one line with exit status 2"
