#!/bin/sh
# FOLDER: the Debian packages of the tree's tracked files as they stand,
# changes not yet committed included, built with dpkg-buildpackage -b -us
# -uc from the source tarball, unpacked in FOLDER, a clean copy; the
# packages and their .changes land in FOLDER, the build's log in
# FOLDER/build.log. Prints the .changes file's path.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
version=$("$top/scripts/project-version.sh")
folder=$(mkdir -p "$1" && cd "$1" && pwd)
rm -rf "${folder:?}"/*
# The working tree's tracked files, as a commit that no branch holds; none
# where they are HEAD's.
commit=$(git -C "$top" stash create)
archive=$("$top/scripts/source-archive.sh" "${commit:-HEAD}" "$folder/eckenrichter-$version.tar.gz")
tar -xzf "$archive" -C "$folder"
if ! (cd "$folder/eckenrichter-$version" && DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}" \
        dpkg-buildpackage -b -us -uc) >"$folder/build.log" 2>&1; then
    tail -40 "$folder/build.log" >&2
    echo "$0: dpkg-buildpackage failed; its log: $folder/build.log" >&2
    exit 1
fi
echo "$folder/eckenrichter_${version}_$(dpkg --print-architecture).changes"
