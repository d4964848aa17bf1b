#!/bin/sh
# BUILD RECORDINGS NAME: interception-tools' interception, unpacked into the
# build tree (interception_tools.sh), grabs the emulated touchscreen of
# recording NAME and feeds its events to eckenrichter-filter with the
# options of the calibrator's udevmon job, as that job runs: what comes out
# equals the filter's output on the events of the play.
. "$(dirname "$0")/landing.sh"
. "$here/../filter/job_options.sh"
name=$1
programs=$("$here/interception_tools.sh" "$build")
case $? in
0) ;;
77)
    echo "$programs"
    exit 77
    ;;
*)
    fail "interception-tools cannot be unpacked: $programs"
    exit 1
    ;;
esac
prepare "$name" 0 udevmon
options=$(job_options <"$work/$name.setting")
[ -n "$options" ] || fail "$name: no filter options in the job: $(cat "$work/$name.setting")"
# shellcheck disable=SC2086
"$build/eckenrichter-filter" $options <"$testbed/event0.events" >"$work/expected" || fail "$name: the filter fails"
# umockdev tells which ioctls it answers.
# shellcheck disable=SC2086
UMOCKDEV_DEBUG=ioctl-tree "$in_testbed" "$testbed" "$shim" "$here/interception_session.sh" "$work" \
    "$programs/interception" "$(wc -c <"$work/expected")" "$build/eckenrichter-filter" $options \
    >"$work/session" 2>"$work/umockdev"
status=$?
skipped "$status" "$work/session"
check "$name: interception and the filter run on the touchscreen" "$(holds "$status" -eq 0 -a ! -s "$work/session")" \
    "$(cat "$work/session")"
# EVIOCGRAB, whose request is 0x40044590.
check "$name: interception grabs the touchscreen" \
    "$(holds "$(grep -c '^ioctl_tree_execute ioctl 40044590$' "$work/umockdev")" -ge 1)"
check "$name: the filter's output through interception equals its output on the play's events" \
    "$(holds -s "$work/expected" -a "$(cmp "$work/expected" "$work/intercepted" 2>&1)" = "")" \
    "$(wc -c <"$work/intercepted") bytes, $(wc -c <"$work/expected") expected; $(cmp "$work/expected" "$work/intercepted" 2>&1)"
finish
