#!/bin/sh
# ARCHIVE: the source tarball, named by the project's version, holds
# exactly HEAD's files, in the one folder eckenrichter-VERSION.
set -e
archive=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
name=eckenrichter-$("$top/scripts/project-version.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$archive: $*" >&2
    exit 1
}

[ "$(basename "$archive")" = "$name.tar.gz" ] || fail "is not named $name.tar.gz"
tar -xzf "$archive" -C "$work"
[ "$(ls "$work")" = "$name" ] || fail "holds $(ls "$work") instead of the one folder $name"
git -C "$top" ls-tree -r --name-only HEAD >"$work/expected"
(cd "$work/$name" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/held"
LC_ALL=C sort -o "$work/expected" "$work/expected"
cmp -s "$work/expected" "$work/held" ||
    fail "does not hold HEAD's files: $(diff "$work/expected" "$work/held" | head -5)"
echo "$archive holds HEAD's $(wc -l <"$work/held") files in $name/"
