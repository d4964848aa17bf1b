#!/bin/sh
# BUILD_TREE ROOT: cmake --install of BUILD_TREE into ROOT, a DESTDIR that
# holds nothing else.
set -e
rm -rf "$2"
DESTDIR=$2 cmake --install "$1" >/dev/null
echo "installed $1 into $2:"
(cd "$2" && find . ! -type d | sort)
