#!/bin/sh
# TABLE_TOOL: the xinput command that the tool writes, run by a POSIX shell,
# hands xinput the device as one argument, "pointer:" and the name exactly
# as given, whatever the name holds, and the nine numbers after the
# property's name.
set -e
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A stand-in for xinput, which the command calls, prints the device
# argument between bars.
cat >"$work/run" <<'RUN'
xinput() {
    [ "$#" -eq 12 ] && [ "$1" = set-prop ] && [ "$3" = "Coordinate Transformation Matrix" ] && printf '|%s|' "$2"
}
. "$1"
RUN

check() {
    "$tool" --format xinput --screen 800,480 --device-name "$1" >"$work/command" 2>/dev/null
    got=$(sh "$work/run" "$work/command")
    if [ "$got" != "|pointer:$1|" ]; then
        echo "FAILED: the name '$1' reached xinput as $got"
        failures=$((failures + 1))
    fi
}

check "ILITEK ILITEK-TP"
check "it's"
check "''"
check '$HOME $(id) `id`'
check '"quoted" \back\slash'
check 'a;b&c|d>e<f'
check '*?[a-z]~'
check '  two  spaces  '
check "line
break"
check "12"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "every name reached xinput as one word"
