#!/bin/sh
# program-ends|wrong-prefix BUILD_DIR [STAND_IN LIBRARY]: runs make run's
# script (scripts/run.sh, as make run calls it, without a display) into one
# of its failures, in a build tree and a Wine prefix of its own in a
# temporary folder, apart from the prefixes of make run and of the tests:
# - program-ends: Eckenrichter.exe ends before its window shows; STAND_IN
#   plays it, a program that Wine cannot start, since LIBRARY, which it
#   imports from, is left out of the tree;
# - wrong-prefix: the tree's prefix is of the other kind (64-bit for the
#   32-bit build), as another program may have made it. Not run (status 77)
#   where the loader that makes such a prefix does not start.
# Checks the message, the exit status, and that nothing of the run is left:
# no process (its Xvfb, Wine's server and programs), no temporary file.
# Prints one line per check; fails when one does.
set -u
case=$1
build=$(cd "$2" && pwd)
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
. "$(dirname "$0")/../support/checks.sh"
. "$scripts/wine-loader.sh"
arch=$(wine_arch "$build")
bits=$(wine_bits "$arch")
# As a new user's make run: the tree's own prefix, for wine-run.sh here too,
# and Wine's messages as make run chooses them.
unset WINEPREFIX WINEDEBUG
work=$(mktemp -d)
tree="$work/build"
prefix="$tree/wineprefix"

# Every process of a run, its Xvfb and Wine's included, inherits this
# variable from the run's environment; the test itself does not carry it.
mark="ECKENRICHTER_RUN_FAILURE=$work"
left_running() {
    grep -lzx "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
}

cleanup() {
    for pid in $(left_running); do
        kill "$pid" 2>/dev/null
    done
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# yes when make run's output holds the fixed string
said() {
    if grep -qF -- "$1" "$work/out"; then echo yes; else echo no; fi
}

# What wine-run.sh takes for a build tree: a CMakeCache.txt (an empty one
# will do) and the tree's wine-arch; and close-when-asked.exe, under which
# make run starts the program.
mkdir "$tree" "$work/tmp"
: >"$tree/CMakeCache.txt"
cp "$build/wine-arch" "$build/close-when-asked.exe" "$tree/"

# make_prefix ARCH: the tree's prefix, made of that kind as a first start of
# Wine makes it; its Wine server is waited for, so that what is left after
# a run is the run's.
make_prefix() {
    if ! WINEARCH=$1 WINEPREFIX="$prefix" WINEDEBUG=-all "$(wine_loader "$1")" wineboot -i \
        >"$work/wineboot.log" 2>&1 </dev/null; then
        echo "FAILED: Wine could not make a $(wine_bits "$1")-bit prefix:"
        cat "$work/wineboot.log"
        exit 1
    fi
    WINEPREFIX="$prefix" wineserver -w
}

# make_run [VARIABLE=VALUE...]: scripts/run.sh on the tree, without a
# display unless one is given; its output lands in $work/out, its exit
# status in $status.
make_run() {
    env -u DISPLAY "$mark" TMPDIR="$work/tmp" "$@" "$scripts/run.sh" "$tree" >"$work/out" 2>&1
    status=$?
    echo "make run${1:+ with $1} said:"
    sed 's/^/    /' "$work/out"
}

# Debian's Wine keeps the sockets of its servers in a folder wine-* of
# TMPDIR, for the next start, as it does in /tmp: Wine's, not the run's.
check_nothing_left() {
    left=$(left_running)
    check "no process of the run is left: no Xvfb, no Wine server or program of its prefix" \
        "$(holds -z "$left")" "$(for pid in $left; do ps -o pid=,args= -p "$pid"; done)"
    files=$(ls -A "$work/tmp" | grep -v '^wine-')
    check "no temporary file of the run is left" "$(holds -z "$files")" "$files"
}

case "$case" in
program-ends)
    cp "$3" "$tree/Eckenrichter.exe"
    make_prefix "$arch"
    make_run
    check "make run fails with exit status 1" "$(holds "$status" = 1)" "status $status"
    check "Wine's own words name the library it cannot find" "$(said "$4")"
    # 53: the last byte of STATUS_DLL_NOT_FOUND (0xC0000135), the program's
    # status that close-when-asked passes on.
    check "make run says that the program ended before its window showed, with its status" \
        "$(said "make run: Eckenrichter.exe ended before it showed a window (exit status 53)")"
    check "and does not wait for the window" "$(holds "$(said "showed no window")" = no)"
    check_nothing_left
    ;;
wrong-prefix)
    if [ "$arch" = win32 ]; then other=win64; else other=win32; fi
    if ! wine_starts "$other"; then
        echo "Not run: $WINE_FAULT, so no $(wine_bits "$other")-bit prefix can be made here"
        exit 77
    fi
    make_prefix "$other"
    (cd "$tree" && "$scripts/wine-run.sh" cmd /c exit) >"$work/wine.out" 2>&1
    refused=$?
    WINEPREFIX="$prefix" wineserver -w
    check "Wine itself refuses to run a $bits-bit program in the $(wine_bits "$other")-bit prefix" \
        "$(holds "$refused" -ne 0)" "$(cat "$work/wine.out")"

    make_run
    check "make run fails with exit status 1" "$(holds "$status" = 1)" "status $status"
    check "in one line" "$(holds "$(wc -l <"$work/out")" -eq 1)"
    check "which names the prefix and how to remove it" "$(said "rm -rf '$prefix'")"
    check "and leaves the prefix as it was" "$(holds -n "$(grep -x "#arch=$other" "$prefix/system.reg")")"
    check_nothing_left
    cp "$work/out" "$work/without-display"

    # On a display of the user's the same: the prefix is refused before
    # anything would open this one.
    make_run DISPLAY=unused:0
    check "on a display make run fails with exit status 1 too" "$(holds "$status" = 1)" "status $status"
    check "with the same line" "$(holds -z "$(cmp "$work/out" "$work/without-display" 2>&1)")"
    check_nothing_left
    ;;
*)
    echo "usage: $0 program-ends|wrong-prefix BUILD_DIR [STAND_IN LIBRARY]" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ]
