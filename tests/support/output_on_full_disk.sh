#!/bin/sh
# ROOM_KIB COMMAND...: COMMAND --output FILE, where FILE lies on a full disk
# (a tmpfs with ROOM_KIB KiB left, too little for what COMMAND writes),
# fails with status 1 and one line that names FILE and the full disk, and
# leaves FILE as it was and no other file beside it. The tmpfs lies in a
# mount namespace of the test's own, which nothing outside sees; where none
# can be made (not root, no unshare), the test says so in one line and
# exits 77, which CTest counts as skipped.
set -u
if [ -z "${ECKENRICHTER_OWN_MOUNTS:-}" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "skipped: a full disk here is a tmpfs of the test's own, which only root may mount"
        exit 77
    fi
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "skipped: unshare -m cannot make a mount namespace here"
        exit 77
    fi
    ECKENRICHTER_OWN_MOUNTS=1 exec unshare -m --propagation private "$0" "$@"
fi
. "$(dirname "$0")/checks.sh"
room=$1
shift
work=$(mktemp -d)
disk=$work/disk
mkdir "$disk"
trap 'umount "$disk" 2>/dev/null; rm -rf "$work"' EXIT
mount -t tmpfs -o size=64k,mode=0755 eckenrichter-full-disk "$disk" || exit 1

file=$disk/99-touchscreen-calibration.rules
printf 'ENV{LIBINPUT_CALIBRATION_MATRIX}="1 0 0 0 1 0"\n' >"$file"
cp "$file" "$work/before"
# Full to the last block, then the room freed again.
dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null
[ "$room" -eq 0 ] || truncate -s "-${room}k" "$disk/filler"
free=$(df -k --output=avail "$disk" | tail -n 1 | tr -d ' ')

status=0
"$@" --output "$file" >"$work/out" 2>"$work/err" </dev/null || status=$?
check "status 1 on a disk with $free KiB free" "$(holds "$status" -eq 1)" "status $status"
check "one line on standard error" "$(holds "$(wc -l <"$work/err")" -eq 1)" "$(cat "$work/err")"
check "it names the file and the full disk" \
    "$(holds -n "$(grep -F "cannot write $file: No space left on device" "$work/err")")" "$(cat "$work/err")"
check "nothing on standard output" "$(holds ! -s "$work/out")"
check "the file as it was" "$(holds -n "$(cmp -s "$work/before" "$file" && echo same)")"
check "no temporary file left" "$(holds "$(ls -A "$disk" | tr '\n' ' ')" = "99-touchscreen-calibration.rules filler ")" \
    "$(ls -A "$disk" | tr '\n' ' ')"
exit "$failures"
