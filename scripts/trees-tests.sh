#!/bin/sh
# JOBS BUILD_DIR...: the tests of all these build trees as one CTest run, so
# that exactly JOBS tests run at any time, whichever tree they belong to:
# a suite per tree, each with JOBS of its own, kept every core busy twice
# over, and that alone cost a fifth more CPU time. Of each test that fails
# it names the build tree. The trees lie side by side under one directory.
set -e
if [ $# -lt 2 ]; then
    echo "usage: $0 JOBS BUILD_DIR..." >&2
    exit 2
fi
jobs=$1
shift
top=$(dirname "$1")
listed=""
for tree in "$@"; do
    if [ "$(dirname "$tree")" != "$top" ]; then
        echo "$0: $tree does not lie in $top beside $1" >&2
        exit 2
    fi
    listed="$listed \"$(basename "$tree")\""
done
echo "subdirs($listed )" >"$top/CTestTestfile.cmake"
# Without the times of the last run CTest starts the tests in the order of
# the trees given. It would order them by those times, but it keeps them by
# test name, and the trees share names.
rm -f "$top/Testing/Temporary/CTestCostData.txt"

status=0
ctest --test-dir "$top" --output-on-failure --parallel "$jobs" || status=$?
if [ "$status" -ne 0 ] && [ -f "$top/Testing/Temporary/LastTestsFailed.log" ]; then
    echo "Where the failed tests were defined:"
    while IFS=: read -r number name; do
        where=$(ctest --test-dir "$top" -N -V -I "$number,$number" | sed -n 's/^[0-9]*: Working Directory: //p')
        echo "    $name: $where"
    done <"$top/Testing/Temporary/LastTestsFailed.log"
fi
exit "$status"
