#!/bin/sh
# BUILD_TREE WORK: the Debian packages of the tree's tracked files, built in
# a clean copy in WORK by scripts/debian-packages.sh (make deb): lintian
# finds no error and no warning in them or in the source package; each
# package holds its files; unpacked together, they pass the checks of an
# installed tree (tests/install), against BUILD_TREE's programs. The
# packages take a while, so they are built again only when a tracked file
# changed since they last passed: WORK/passed holds the tree's hash.
build=$1 work=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/support/checks.sh"

if ! commit=$(git -C "$source_dir" stash create 2>/dev/null); then
    echo "not a git checkout: no tracked files to package"
    exit 77
fi
tree=$(git -C "$source_dir" rev-parse "${commit:-HEAD}^{tree}")
if [ "$(cat "$work/passed" 2>/dev/null)" = "$tree" ]; then
    echo "the packages of this tree ($tree) passed before; nothing tracked has changed since"
    exit 77
fi
rm -f "$work/passed"

changes=$("$source_dir/scripts/debian-packages.sh" "$work/packages") || exit 1
version=$("$source_dir/scripts/project-version.sh")
check "the packages' version is the project's, $version" \
    "$(holds "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)" = "$version")"

# The source package too, from a fresh copy of the tarball, for what lintian
# checks only there (debian/copyright's format among them).
rm -rf "$work/source" && mkdir "$work/source" &&
    tar -xzf "$work/packages/eckenrichter-$version.tar.gz" -C "$work/source" &&
    (cd "$work/source" && dpkg-source -b "eckenrichter-$version" >/dev/null)
check "the source package builds" "$(holds $? -eq 0)"
lintian --fail-on error,warning --display-info "$changes" "$work/source/eckenrichter_$version.dsc" >"$work/lintian" 2>&1
check "lintian finds no error and no warning" "$(holds $? -eq 0)" "$(cat "$work/lintian")"
echo "lintian:"
sed 's/^/    /' "$work/lintian"

# PACKAGE FILE...: the package holds these files and no others but its
# documentation (usr/share/doc).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
holds_files() {
    package=$1
    shift
    listed=$(dpkg-deb -c "$work/packages/${package}_${version}_$(dpkg --print-architecture).deb" |
        awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | grep -v '^usr/share/doc/' | sort)
    expected=$(printf '%s\n' "$@" | sed "s|@|$multiarch|" | sort)
    check "$package holds its files" "$(holds "$listed" = "$expected")" "$(echo $listed)"
}
holds_files eckenrichter usr/bin/eckenrichter-calibrate usr/bin/eckenrichter-filter usr/bin/eckenrichter-table \
    usr/share/man/man1/eckenrichter-calibrate.1.gz usr/share/man/man1/eckenrichter-filter.1.gz \
    usr/share/man/man1/eckenrichter-table.1.gz
holds_files libeckenrichter1 usr/lib/@/libeckenrichter.so.1
holds_files libeckenrichter-dev usr/include/eckenrichter/eckenrichter_c.h usr/lib/@/libeckenrichter.a \
    usr/lib/@/libeckenrichter.so usr/lib/@/pkgconfig/eckenrichter.pc \
    usr/lib/@/cmake/Eckenrichter/EckenrichterConfig.cmake usr/lib/@/cmake/Eckenrichter/EckenrichterConfig-none.cmake \
    usr/lib/@/cmake/Eckenrichter/EckenrichterConfigVersion.cmake usr/share/man/man3/eckenrichter.3.gz

root=$work/unpacked
rm -rf "$root"
for package in "$work"/packages/*.deb; do
    case $package in
    *-dbgsym_*) ;;
    *) dpkg-deb -x "$package" "$root" ;;
    esac
done
for installed in library_files consumers programs man_pages; do
    "$source_dir/tests/install/$installed.sh" "$root" /usr "lib/$multiarch" "$build" >"$work/$installed.log" 2>&1
    check "unpacked, tests/install/$installed.sh passes" "$(holds $? -eq 0)" "$(grep -v '^ok: ' "$work/$installed.log")"
done

[ "$failures" -eq 0 ] || exit 1
echo "$tree" >"$work/passed"
