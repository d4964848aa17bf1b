# Sourced by the scripts that run an X server inside a testbed.

# xorg_start FOLDER WIDTH HEIGHT: an X server on a root window of WIDTH x
# HEIGHT with the dummy video driver, which takes each touchscreen by udev
# hotplug through the libinput X driver (the server maps a touch onto its
# whole root window, whatever monitors show it: a desktop of several is a
# root window that spans them); its files in FOLDER, whose conf.d, its
# config folder, holds only what the caller put there: no machine's own
# configuration enters. Exports DISPLAY, and stops the server when the
# script exits; fails with its log's end when it does not start.
xorg_start() {
    xorg=$1
    mkdir -p "$xorg/conf.d"
    # A standard modeline, which the dummy driver takes; it refuses reduced
    # blanking.
    modeline=$(gtf "$2" "$3" 30 | sed -n 's/^ *Modeline "[^"]*"/Modeline "desktop"/p')
    cat >"$xorg/xorg.conf" <<CONF
Section "Monitor"
    Identifier "monitor"
    HorizSync 5-1000
    VertRefresh 5-200
    $modeline
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam $(($2 * $3 * 4 / 1024 + 1024))
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "desktop"
        Virtual $2 $3
    EndSubSection
EndSection
CONF
    # The first free display, which the server reports once it takes
    # clients.
    mkfifo "$xorg/displayfd"
    Xorg -config "$xorg/xorg.conf" -configdir "$xorg/conf.d" -logfile "$xorg/log" -nolisten tcp -noreset \
        -displayfd 3 3>"$xorg/displayfd" >/dev/null 2>&1 &
    xorg_server=$!
    trap 'kill "$xorg_server" 2>/dev/null; wait "$xorg_server"' EXIT
    xorg_display=$(head -n 1 "$xorg/displayfd")
    if [ -z "$xorg_display" ]; then
        echo "the X server did not start:"
        tail -n 20 "$xorg/log"
        return 1
    fi
    DISPLAY=":$xorg_display"
    export DISPLAY
}

# xorg_device DEVICE: waits until the X server has added the input device
# named DEVICE; fails after 10 s.
xorg_device() {
    xorg_tries=0
    while ! xinput list --name-only | grep -qxF "$1"; do
        xorg_tries=$((xorg_tries + 1))
        if [ "$xorg_tries" -gt 200 ]; then
            echo "the X server never added \"$1\""
            return 1
        fi
        sleep 0.05
    done
}
