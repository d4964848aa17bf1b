#!/bin/sh
# WIN32_BUILD WIN64_BUILD: packs the programs and table tools of both Windows
# builds, with a readme for Windows users (CR LF line ends), into
# dist/Eckenrichter-VERSION-windows.zip, VERSION being the project's own;
# prints the archive's path.
set -e
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
version=$("$here/project-version.sh")
name="Eckenrichter-$version-windows"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

for tree in "$1:32-bit" "$2:64-bit"; do
    build=${tree%:*}
    folder="$stage/$name/${tree#*:}"
    mkdir -p "$folder"
    cp "$build/Eckenrichter.exe" "$build/eckenrichter-table.exe" "$folder/"
done
sed "s/@VERSION@/$version/; s/\$/\r/" "$top/docs/windows-readme.txt" >"$stage/$name/README.txt"

mkdir -p "$top/dist"
archive="$top/dist/$name.zip"
rm -f "$archive"
(cd "$stage" && cmake -E tar cf "$archive" --format=zip "$name")
echo "$archive"
