#!/bin/sh
# PACKAGE...: installs those of Debian 12's packages that are missing, and
# nothing when all are there. The Makefile names what each build tree and
# target needs. Runs side by side wait for each other, and for another apt.
set -e
if [ $# -eq 0 ]; then
    echo "usage: $0 PACKAGE..." >&2
    exit 2
fi

# One query for all: a tree's build calls this even when nothing is missing.
missing_packages() {
    native=$(dpkg --print-architecture)
    installed=$(dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' "$@" 2>/dev/null |
        sed -n 's/ installed$//p')
    for package in "$@"; do
        printf '%s\n' "$installed" | grep -qx -e "$package" -e "$package:$native" -e "$package:all" ||
            printf ' %s' "$package"
    done
}

missing=$(missing_packages "$@")
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
lock="${TMPDIR:-/tmp}/eckenrichter-install-deps.lock"
exec 9>>"$lock"
flock 9
missing=$(missing_packages $missing)
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if echo "$missing" | grep -q ':i386' && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
wait_for_apt="-o DPkg::Lock::Timeout=600"
$sudo apt-get $wait_for_apt update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get $wait_for_apt install -y -qq --no-install-recommends $missing >/dev/null
