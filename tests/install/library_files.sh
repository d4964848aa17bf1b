#!/bin/sh
# ROOT PREFIX LIBDIR: the installed library. The shared one is
# libeckenrichter.so.1, named so by its SONAME, exports exactly the calls that
# the installed header declares and needs nothing but the C library; the
# static one defines no name outside the C interface and the namespace
# Eckenrichter, and needs no C++ runtime either. The header compiles alone,
# as C99 and as C++.
. "$(dirname "$0")/installed_tree.sh"
shared=$libdir/libeckenrichter.so.1

check "libeckenrichter.so.1 is a file" "$(holds -f "$shared" -a ! -L "$shared")"
soname=$(readelf -d "$shared" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
check "its SONAME is libeckenrichter.so.1" "$(holds "$soname" = libeckenrichter.so.1)" "$soname"
check "libeckenrichter.so links to it" \
    "$(holds "$(readlink -f "$libdir/libeckenrichter.so")" = "$(readlink -f "$shared")")"
needed=$(readelf -d "$shared" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
check "it needs only the C library" "$(holds "$needed" = "libc.so.6 ")" "$needed"

exported=$(nm -D --defined-only "$shared" | awk '{ print $3 }' | sort)
check "it exports exactly the header's calls" "$(holds "$exported" = "$(declared_calls)")" "$(echo $exported)"
[ -n "$(declared_calls)" ] || fail "the header declares no call"

static=$libdir/libeckenrichter.a
nm -g --defined-only "$static" | awk 'NF == 3 { print $3 }' | sort -u >"$work/defined"
foreign=$(grep -v -e '^Eckenrichter' -e '^_ZN12Eckenrichter' -e '^_ZNK12Eckenrichter' "$work/defined")
check "libeckenrichter.a defines only the C interface and the namespace Eckenrichter" "$(holds -z "$foreign")" \
    "$(echo $foreign)"
nm -g --undefined-only "$static" | awk 'NF == 2 { print $2 }' | sort -u | comm -23 - "$work/defined" >"$work/outside"
runtime=$(grep -e '^_Z' -e '^__cxa' -e '^__gxx' "$work/outside")
check "libeckenrichter.a needs no C++ runtime" "$(holds -z "$runtime")" "$(echo $runtime)"

header=$includedir/eckenrichter/eckenrichter_c.h
check "the header's first line is its SPDX licence" "$(holds "$(head -1 "$header")" = \
    "/* SPDX-License-Identifier: MIT */")" "$(head -1 "$header")"
echo '#include <eckenrichter/eckenrichter_c.h>' >"$work/alone.c"
${CC:-cc} -std=c99 -pedantic-errors -Wall -Wextra -Werror -I"$includedir" -fsyntax-only "$work/alone.c" 2>"$work/c.err"
check "the header compiles alone as C99" "$(holds $? -eq 0)" "$(cat "$work/c.err")"
${CXX:-c++} -std=c++11 -pedantic-errors -Wall -Wextra -Werror -I"$includedir" -fsyntax-only -x c++ "$work/alone.c" \
    2>"$work/cxx.err"
check "the header compiles alone as C++" "$(holds $? -eq 0)" "$(cat "$work/cxx.err")"
finish
