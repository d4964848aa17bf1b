#!/bin/sh
# BUILD: interception-tools' programs, unpacked from Debian's package into
# BUILD/interception-tools and never installed: installing the package
# enables and starts udevmon.service. Downloaded once, by apt-get download,
# which checks the package against the archive's signed index. Prints the
# folder of the programs; where the package cannot be had, says why in one
# line and exits 77, which the tests take for a skip.
folder=$1/interception-tools
if [ ! -x "$folder/usr/bin/interception" ]; then
    # Beside the folder, so that it appears whole, by a rename.
    download=$(mktemp -d "$folder.XXXXXX") || exit 1
    trap 'rm -rf "$download"' EXIT
    if ! (cd "$download" && apt-get download -q interception-tools) >"$download/log" 2>&1; then
        echo "not run here: apt-get download interception-tools fails: $(grep -v '^W:' "$download/log" | tail -n 1)"
        exit 77
    fi
    dpkg-deb -x "$download"/interception-tools_*.deb "$download/unpacked" || exit 1
    rm -rf "$folder"
    mv "$download/unpacked" "$folder" || exit 1
fi
echo "$folder/usr/bin"
