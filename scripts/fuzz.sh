#!/bin/sh
# FUZZ_BUILD SECONDS: runs every fuzz target of a build tree configured with
# ECKENRICHTER_FUZZ for SECONDS each, one after another, starting from its
# seed corpus (tests/fuzz/corpus/<target>), and prints the executions of
# each. What a run finds stays in the build tree: new inputs in
# fuzz-corpus/<target>, a failing input in fuzz-failures/<target>, which also
# fails the run.
set -e
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
summary=""
for fuzzer in "$build"/*_fuzzer; do
    name=$(basename "$fuzzer" _fuzzer)
    found="$build/fuzz-corpus/$name"
    failures="$build/fuzz-failures/$name"
    log="$build/fuzz-$name.log"
    mkdir -p "$found" "$failures"
    echo "== fuzzing $name for $seconds s"
    # Inputs up to 4 KiB: the longer seeds are cut there while fuzzing and
    # replayed whole by the tests.
    if ! "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$failures/" "$found" "$source/tests/fuzz/corpus/$name" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz: $name failed; the input is in $failures, the whole output in $log"
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    summary="$summary$name: $runs executions in $seconds s
"
done
[ -n "$summary" ] || { echo "fuzz: no fuzz targets in $build"; exit 1; }
printf "%s" "$summary"
