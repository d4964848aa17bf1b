#!/bin/sh
# ARCHIVE: the Windows download holds exactly its files: in 32-bit and 64-bit
# folders the program and the table tool, each built for its processor, and
# a readme whose every line ends in CR LF.
set -e
archive=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
name=$(basename "$archive" .zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$archive: $*" >&2
    exit 1
}

expected="$name/32-bit/Eckenrichter.exe
$name/32-bit/eckenrichter-table.exe
$name/64-bit/Eckenrichter.exe
$name/64-bit/eckenrichter-table.exe
$name/README.txt"
files=$(cmake -E tar tf "$archive" | grep -v '/$' | sort)
[ "$files" = "$(echo "$expected" | sort)" ] || fail "holds
$files
instead of
$expected"

cd "$work"
cmake -E tar xf "$archive"
for file in Eckenrichter.exe eckenrichter-table.exe; do
    for bits in 32 64; do
        format=$(x86_64-w64-mingw32-objdump -f "$name/$bits-bit/$file" | sed -n 's/.*file format //p')
        want=pei-i386
        [ "$bits" = 64 ] && want=pei-x86-64
        [ "$format" = "$want" ] || fail "$bits-bit/$file is $format, not $want"
    done
done
readme="$name/README.txt"
lines=$(wc -l <"$readme")
[ "$lines" -gt 10 ] || fail "README.txt has only $lines lines"
[ "$(grep -c "$(printf '\r')\$" "$readme")" -eq "$lines" ] || fail "README.txt has lines that do not end in CR LF"
echo "$archive holds both builds' programs and table tools and a readme with CR LF line ends"
