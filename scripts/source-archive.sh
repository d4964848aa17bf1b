#!/bin/sh
# [COMMIT [ARCHIVE]]: the source tarball, eckenrichter-VERSION.tar.gz, of
# COMMIT's files (default HEAD) under the folder eckenrichter-VERSION/,
# from git archive, written to ARCHIVE (default
# dist/eckenrichter-VERSION.tar.gz); prints the archive's path.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
version=$("$top/scripts/project-version.sh")
commit=${1:-HEAD}
archive=${2:-$top/dist/eckenrichter-$version.tar.gz}
mkdir -p "$(dirname "$archive")"
git -C "$top" archive --format=tar.gz --prefix="eckenrichter-$version/" -o "$archive" "$commit"
echo "$archive"
