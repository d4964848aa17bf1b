# Sourced by the checks of an installed tree, which take ROOT PREFIX LIBDIR
# first: the tree's folders as GNUInstallDirs lays them out under ROOT, a
# DESTDIR or the files of the unpacked packages, for the prefix PREFIX
# (/usr/local, /usr) and the library folder LIBDIR within it (lib,
# lib/x86_64-linux-gnu). Also the checks' helpers and a scratch folder.
root=$1 prefix=$2
bindir=$root$prefix/bin
libdir=$root$prefix/$3
includedir=$root$prefix/include
mandir=$root$prefix/share/man
programs="eckenrichter-calibrate eckenrichter-filter eckenrichter-table"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -d "$root$prefix" ]; then
    echo "$0: no installed tree in $root$prefix" >&2
    exit 2
fi

# The functions that the installed header declares, one name a line, sorted.
declared_calls() {
    sed -n 's/^[A-Za-z].* \(Eckenrichter[A-Za-z0-9]*\)(.*/\1/p' "$includedir/eckenrichter/eckenrichter_c.h" | sort -u
}

# pkg-config as a user of the tree finds it, with the tree's paths under ROOT.
installed_pkg_config() {
    PKG_CONFIG_LIBDIR=$libdir/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 \
        PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 pkg-config "$@"
}

# The result of the checks, as the exit status.
finish() {
    [ "$failures" -eq 0 ]
}
