# Sourced by the scripts that start Windows programs under Wine: which loader
# runs a build tree's programs, and whether it starts on this machine.
# Debian's wine64 package keeps its loader off PATH, and `wine` on PATH always
# takes the 32-bit one, so each kind of tree names its loader. The variables
# ECKENRICHTER_WINE32 and ECKENRICHTER_WINE64 put other loaders in their place
# (for example a stub that fails as a kernel without 32-bit support does).

# wine_arch BUILD_DIR: win32 or win64, as the tree's configuration wrote it.
wine_arch() {
    if [ ! -f "$1/wine-arch" ]; then
        echo "$1 is no Windows build tree (it has no wine-arch)" >&2
        return 1
    fi
    cat "$1/wine-arch"
}

# wine_loader ARCH: the loader for programs of that kind.
wine_loader() {
    case "$1" in
    win32) wine_loader_found "${ECKENRICHTER_WINE32:-}" /usr/lib/wine/wine wine ;;
    win64) wine_loader_found "${ECKENRICHTER_WINE64:-}" /usr/lib/wine/wine64 wine64 ;;
    *)
        echo "no Wine loader for '$1'" >&2
        return 1
        ;;
    esac
}

# wine_loader_found CHOSEN DEBIAN_PATH NAME_ON_PATH
wine_loader_found() {
    if [ -n "$1" ]; then
        echo "$1"
    elif [ -x "$2" ]; then
        echo "$2"
    else
        command -v "$3" || echo "$3"
    fi
}

# wine_bits ARCH: 32 or 64, for messages.
wine_bits() {
    [ "$1" = win64 ] && echo 64 || echo 32
}

# wine_starts ARCH: whether the loader starts on this machine, in a few
# milliseconds (it does not touch a prefix). When it does not, WINE_FAULT
# holds why, in one line that keeps Wine's own words.
wine_starts() {
    wine_starts_loader=$(wine_loader "$1") || return 1
    if wine_starts_output=$("$wine_starts_loader" --version 2>&1 </dev/null); then
        return 0
    fi
    wine_starts_words=$(printf '%s\n' "$wine_starts_output" | sed -n '$p')
    case "$wine_starts_words" in
    *"Exec format error"*)
        WINE_FAULT="this machine cannot start $(wine_bits "$1")-bit programs (Exec format error)"
        ;;
    *)
        WINE_FAULT="the $(wine_bits "$1")-bit Wine loader does not start: ${wine_starts_words:-$wine_starts_loader failed}"
        ;;
    esac
    return 1
}
