#!/bin/sh
# SOURCE_DIR BUILD_DIR run TABLE_TOOL | SOURCE_DIR BUILD_DIR link TOOLCHAIN_FILE:
# a firmware's project, firmware_project/, takes the correction alone by
# add_subdirectory of SOURCE_DIR, configured in BUILD_DIR. Nothing else of
# this project is configured. With the host's compilers its program's tables
# equal TABLE_TOOL's; with a microcontroller's toolchain file it links,
# without start files or a C library.
source_dir=$1 build=$2 mode=$3
. "$source_dir/tests/support/checks.sh"
. "$source_dir/tests/install/sampled_tables.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
toolchain=
[ "$mode" = link ] && toolchain=-DCMAKE_TOOLCHAIN_FILE=$4

cmake -S "$source_dir/tests/install/firmware_project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DECKENRICHTER_SOURCE_DIR="$source_dir" $toolchain >"$work/log" 2>&1 && cmake --build "$build" >>"$work/log" 2>&1
check "the project builds" "$(holds $? -eq 0)" "$(tail -20 "$work/log")"
folders=$(cd "$build/eckenrichter" && find . -mindepth 1 -maxdepth 1 -type d ! -name CMakeFiles)
check "only the correction's folder is configured" "$(holds "$folders" = ./model)" "$(echo $folders)"
if [ "$mode" = run ]; then
    compare_tables "add_subdirectory" "$4" "$build/sampled_table"
fi
[ "$failures" -eq 0 ]
