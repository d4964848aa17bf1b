# Sourced by the scripts that watch the running program on an X display:
# its window found (xdotool), the screen read back (ImageMagick) and
# questions about its pixels.

# probe_window NAME SECONDS [PID]: prints the id of the X window whose name
# matches NAME (a regular expression) once there is one; fails when none
# shows up within SECONDS, or as soon as process PID, which was to show it,
# has ended.
probe_window() {
    probe_deadline=$(($(probe_now_ms) + 1000 * $2))
    while :; do
        probe_found=$(xdotool search --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$probe_found" ]; then
            echo "$probe_found"
            return 0
        fi
        [ -z "${3:-}" ] || probe_running "$3" || return 1
        [ "$(probe_now_ms)" -lt "$probe_deadline" ] || return 1
        sleep 0.05
    done
}

# probe_running PID: whether process PID still runs. One that has ended is
# a zombie until its parent collects it, and a caller in a subshell, as in
# $(probe_window ...), cannot collect it: kill -0 would still find it.
probe_running() {
    case "$(ps -o stat= -p "$1" 2>/dev/null)" in
    "" | Z*) return 1 ;;
    esac
}

probe_now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# probe_snap X Y WIDTH HEIGHT FILE: that area of the screen as lines
# "x y r g b", x and y relative to the area. (A plain PPM taken apart by tr
# and paste: the text format of ImageMagick names every pixel's colour and
# takes seconds. Its first four words are the header.)
probe_snap() {
    probe_snap_window root "$@"
}

# probe_snap_window WINDOW X Y WIDTH HEIGHT FILE: the same of an area of the
# X window WINDOW, X and Y relative to it. ImageMagick reads the whole window
# first: one program window takes a third of the time of the screen.
probe_snap_window() {
    import -window "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 -compress none ppm:- 2>/dev/null |
        tr -s ' \n' '\n\n' | tail -n +5 | paste -d ' ' - - - |
        awk -v w="$4" '{ print (NR - 1) % w, int((NR - 1) / w), $0 }' >"$6"
}

# probe_count FILE X0 Y0 X1 Y1 CONDITION: how many pixels of the rectangle
# (corners included) satisfy CONDITION, an awk expression in r, g, b. The
# lines go row by row, so the rows below the rectangle are not read.
probe_count() {
    awk -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" \
        "\$2 > y1 { exit }
         \$1 >= x0 && \$1 <= x1 && \$2 >= y0 { r = \$3; g = \$4; b = \$5; if ($6) n++ }
         END { print n + 0 }" "$1"
}

# probe_pixel FILE X Y: "r g b" of one pixel.
probe_pixel() {
    awk -v x="$2" -v y="$3" '$1 == x && $2 == y { print $3, $4, $5; exit }' "$1"
}

# probe_layout FILE: the geometry of the program's window from its stored
# layout (app/main.layout), so that no script repeats it: FORM_WIDTH and
# FORM_HEIGHT, the client area, and NAME_LEFT, NAME_TOP, NAME_WIDTH and
# NAME_HEIGHT of each component, NAME in capitals (PAINTBOX1_LEFT).
probe_layout() {
    eval "$(awk '
        $1 == "object" { name = toupper($2); sub(":", "", name) }
        $2 != "=" || $3 !~ /^-?[0-9]+$/ { next }
        name == "FORM1" && $1 == "ClientWidth" { print "FORM_WIDTH=" $3 }
        name == "FORM1" && $1 == "ClientHeight" { print "FORM_HEIGHT=" $3 }
        $1 ~ /^(Left|Top|Width|Height)$/ { print name "_" toupper($1) "=" $3 }' "$1")"
}

# Colours as the program draws them.
PROBE_BLACK='r < 48 && g < 48 && b < 48'
PROBE_RED='r > 180 && g < 80 && b < 80'
PROBE_YELLOW='r > 160 && g > 160 && b < 110'

# probe_views_drawn X Y FILE: whether the window whose client area starts at
# (X, Y) on the screen shows both views as they start: the black disc at the
# centre (127, 127) of the left one, the red handle of LO (64, 64) in the
# right one. FILE is scratch space; probe_layout has read the layout.
probe_views_drawn() {
    probe_snap $(($1 + PAINTBOX1_LEFT + 122)) $(($2 + PAINTBOX1_TOP + 122)) 11 11 "$3"
    [ "$(probe_count "$3" 0 0 10 10 "$PROBE_BLACK")" -eq 121 ] || return 1
    probe_snap $(($1 + PAINTBOX2_LEFT + 61)) $(($2 + PAINTBOX2_TOP + 61)) 7 7 "$3"
    [ "$(probe_count "$3" 0 0 6 6 "$PROBE_RED")" -ge 25 ]
}

# probe_views_drawn_within X Y FILE MILLISECONDS: waits, looking again and
# again, until probe_views_drawn holds; fails when it does not within
# MILLISECONDS.
probe_views_drawn_within() {
    probe_deadline=$(($(probe_now_ms) + $4))
    until probe_views_drawn "$1" "$2" "$3"; do
        [ "$(probe_now_ms)" -lt "$probe_deadline" ] || return 1
    done
}
