#!/bin/sh
# in_testbed.sh FOLDER SHIM COMMAND [ARGUMENT...]: runs COMMAND in a umockdev
# testbed of the touchscreens that touchscreen-testbed wrote into FOLDER
# (each FOLDER/eventN.umockdev, .ioctl and .script is /dev/input/eventN),
# each with the udev database entry that the machine's own udev rules, and
# FOLDER/rules.d/*.rules, give it; SHIM is the fstat shim, libtestbed_fstat.so.
#
# All of it behind a private mount namespace, so that nothing reaches the
# machine's udev or /dev: tmpfs over /run (udev's database) and over
# /etc/udev/rules.d (the machine's own rules, which only the folder's
# replace), and a /dev of its own, in which udev makes its links. Where a
# namespace or umockdev cannot run it says so in one line and exits 77,
# which the tests take for a skip.
set -e
if [ "$#" -lt 3 ]; then
    echo "usage: $0 FOLDER SHIM COMMAND [ARGUMENT...]" >&2
    exit 2
fi
folder=$(cd "$1" && pwd)
shim=$2
shift 2
skipped=77

if [ -z "$ECKENRICHTER_IN_TESTBED" ]; then
    for tool in unshare umockdev-run udevadm; do
        if ! command -v "$tool" >/dev/null; then
            echo "not run here: $tool is missing"
            exit "$skipped"
        fi
    done
    # An ordinary user maps itself to root in a user namespace of its own.
    if [ "$(id -u)" -eq 0 ]; then namespace="unshare -m"; else namespace="unshare -r -m"; fi
    if ! $namespace true 2>/dev/null; then
        echo "not run here: this machine gives no private mount namespace ($namespace)"
        exit "$skipped"
    fi
    if ! umockdev-run -- true 2>/dev/null; then
        echo "not run here: umockdev-run cannot start a testbed"
        exit "$skipped"
    fi
    ECKENRICHTER_IN_TESTBED=1 exec $namespace "$0" "$folder" "$shim" "$@"
fi

# A /dev of its own: the few nodes programs need, and pseudo-terminals of a
# new instance, from which umockdev makes its nodes.
host_dev=$(mktemp -d)
mount --bind /dev "$host_dev"
mount -t tmpfs -o mode=755 tmpfs /dev
for node in null zero full random urandom tty; do
    : >"/dev/$node"
    mount --bind "$host_dev/$node" "/dev/$node"
done
umount -l "$host_dev"
rmdir "$host_dev"
mkdir /dev/pts /dev/shm
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts /dev/pts
ln -s pts/ptmx /dev/ptmx
mount -t tmpfs tmpfs /dev/shm
ln -s /proc/self/fd /dev/fd

mount -t tmpfs tmpfs /run
mount -t tmpfs tmpfs /etc/udev/rules.d
for rule in "$folder"/rules.d/*.rules; do
    if [ -e "$rule" ]; then cp "$rule" /etc/udev/rules.d/; fi
done

# Each device's files before the command, for umockdev-run; udevadm then
# writes each one's database entry, as udev does when a device is added.
set -- -- sh -c '
    folder=$1
    shift
    for description in "$folder"/event*.umockdev; do
        event=$(basename "$description" .umockdev)
        udevadm test --action=add "/sys/class/input/$event" >"$folder/$event.udev" 2>&1 ||
            { echo "udevadm test of $event failed:"; cat "$folder/$event.udev"; exit 1; }
    done
    exec "$@"' in_testbed "$folder" "$@"
for description in "$folder"/event*.umockdev; do
    node=/dev/input/$(basename "$description" .umockdev)
    files=${description%.umockdev}
    set -- -d "$description" -i "$node=$files.ioctl" -s "$node=$files.script" "$@"
done
# umockdev-run puts its own library after LD_PRELOAD's: the shim answers
# fstat first.
LD_PRELOAD=$shim exec umockdev-run "$@"
