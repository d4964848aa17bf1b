#!/bin/sh
# ROOT PREFIX LIBDIR BUILD_TREE: the installed programs run from the
# installed tree: each answers --version; the calibrator replays a
# recording of scripts/touch-recordings.py, and its udevmon job names the
# installed filter; the filter corrects that recording's events. Each
# answers as the build tree BUILD_TREE's program does, byte for byte (the
# build tree's tests check those), whatever flags the installed tree was
# built with.
. "$(dirname "$0")/installed_tree.sh"
build=$4
recording=$build/tests/calibrate/recordings/perspective.evemu

# FOLDER RESULT: the calibrator of FOLDER replays the recording; its exit
# status, setting and report into RESULT.status, .out and .err.
replay() {
    "$1/eckenrichter-calibrate" --replay "$recording" --no-window --screen 1280,800 --format xinput \
        >"$2.out" 2>"$2.err"
    echo $? >"$2.status"
}

for program in $programs; do
    version=$("$bindir/$program" --version 2>&1)
    check "$program --version" "$(holds "$version" = "$("$build/$program" --version)" -a \
        "${version%% *}" = "$program")" "$version"
done

replay "$bindir" "$work/installed"
replay "$build" "$work/built"
check "eckenrichter-calibrate --replay: a setting, as the build tree's" "$(holds -n "$(
    [ "$(cat "$work/installed.status")" = 0 ] && [ -s "$work/installed.out" ] &&
        cmp -s "$work/installed.out" "$work/built.out" && cmp -s "$work/installed.err" "$work/built.err" &&
        cmp -s "$work/installed.status" "$work/built.status" && echo same)")" \
    "exit $(cat "$work/installed.status"): $(head -c 300 "$work/installed.err")"
job=$("$bindir/eckenrichter-calibrate" --replay "$recording" --no-window --screen 1280,800 --format udevmon 2>/dev/null)
filter=$(printf '%s\n' "$job" | sed -n 's/^- JOB: "interception -g \$DEVNODE | \([^ ]*\) .*/\1/p')
check "the udevmon job names the installed filter" "$(holds "$filter" = "$prefix/bin/eckenrichter-filter" -a \
    -x "$root$filter")" "$filter"

options=$(printf '%s\n' "$job" |
    sed -n 's/^- JOB: "interception -g \$DEVNODE | [^ ]* \(.*\) | uinput -d \$DEVNODE"$/\1/p')
"$build/evemu_events" binary "$recording" >"$work/events"
check "the recording as a stream of events" "$(holds $? -eq 0 -a -s "$work/events")"
"$bindir/eckenrichter-filter" $options <"$work/events" >"$work/installed"
installed=$?
"$build/eckenrichter-filter" $options <"$work/events" >"$work/built"
check "eckenrichter-filter over the stream: as the build tree's" \
    "$(holds $installed -eq 0 -a -s "$work/installed" -a -n "$(cmp -s "$work/installed" "$work/built" && echo same)")" \
    "exit $installed, $(wc -c <"$work/installed") bytes"
finish
