#!/bin/sh
# ROOT PREFIX LIBDIR: a C99 program of the library's users, sampled_table.c,
# built against the installed tree as its users build it: through
# pkg-config, with the shared library and with the static one, and through
# CMake's find_package(Eckenrichter). Each runs from the tree and prints the
# installed eckenrichter-table's lines for each method.
. "$(dirname "$0")/installed_tree.sh"
. "$source_dir/tests/install/sampled_tables.sh"
program=$source_dir/tests/install/sampled_table.c
strict="-std=c99 -pedantic-errors -Wall -Wextra -Werror"
table=$bindir/eckenrichter-table
# The shared library's users find it where the tree has it.
export LD_LIBRARY_PATH="$libdir"

flags=$(installed_pkg_config --cflags eckenrichter) && libs=$(installed_pkg_config --libs eckenrichter) &&
    static_libs=$(installed_pkg_config --static --libs eckenrichter)
check "pkg-config finds eckenrichter" "$(holds $? -eq 0)"

${CC:-cc} $strict $flags "$program" -o "$work/shared" $libs 2>"$work/err"
check "pkg-config, shared: builds" "$(holds $? -eq 0)" "$(cat "$work/err")"
needed=$(readelf -d "$work/shared" | sed -n 's/.*(NEEDED).*\[\(libeckenrichter.*\)\]/\1/p')
check "pkg-config, shared: needs libeckenrichter.so.1" "$(holds "$needed" = libeckenrichter.so.1)" "$needed"
found=$(ldd "$work/shared" | sed -n 's/.*libeckenrichter.so.1 => \([^ ]*\).*/\1/p')
check "pkg-config, shared: takes it from the installed tree" "$(holds "$found" = "$libdir/libeckenrichter.so.1")" \
    "$found"
compare_tables "pkg-config, shared" "$table" "$work/shared"

${CC:-cc} $strict $flags -static "$program" -o "$work/static" $static_libs 2>"$work/err"
check "pkg-config --static: builds" "$(holds $? -eq 0)" "$(cat "$work/err")"
check "pkg-config --static: needs no shared library" "$(holds -z "$(readelf -d "$work/static" | grep NEEDED)")"
compare_tables "pkg-config --static" "$table" "$work/static"

cmake -S "$source_dir/tests/install/find_package" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$root$prefix" \
    -DCMAKE_BUILD_TYPE=Release >"$work/err" 2>&1 && cmake --build "$work/cmake" >>"$work/err" 2>&1
check "find_package(Eckenrichter): builds" "$(holds $? -eq 0)" "$(cat "$work/err")"
package=$(sed -n 's/^Eckenrichter_DIR:PATH=//p' "$work/cmake/CMakeCache.txt")
check "find_package(Eckenrichter): finds the installed tree's" "$(holds "$package" = "$libdir/cmake/Eckenrichter")" \
    "$package"
compare_tables "find_package(Eckenrichter)" "$table" "$work/cmake/sampled_table"
finish
