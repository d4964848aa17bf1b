#!/bin/sh
# ROOT PREFIX LIBDIR: the installed manual pages. groff reads each without a
# warning, as lintian and man-db read them; each program has its page, which
# describes every option that its --help lists, and --help names the page;
# eckenrichter(3) describes every call that the installed header declares.
. "$(dirname "$0")/installed_tree.sh"

# PAGE: the page's roff, compressed or not.
roff() {
    case $1 in
    *.gz) gzip -dc "$1" ;;
    *) cat "$1" ;;
    esac
}

# NAME SECTION: the installed page, or nothing.
page_of() {
    for file in "$mandir/man$2/$1.$2" "$mandir/man$2/$1.$2.gz"; do
        [ -f "$file" ] && echo "$file" && return
    done
}

pages=$(find "$mandir" -type f -name '*.[0-9]*')
[ -n "$pages" ] || fail "no page in $mandir"
for page in $pages; do
    roff "$page" | LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 >"$work/warnings" 2>&1
    check "groff reads ${page#"$mandir"/} without a warning" "$(holds $? -eq 0 -a ! -s "$work/warnings")" \
        "$(head -5 "$work/warnings")"
done

for program in $programs; do
    page=$(page_of "$program" 1)
    check "$program(1) is installed" "$(holds -n "$page")"
    [ -n "$page" ] || continue
    "$bindir/$program" --help >"$work/help"
    check "$program --help names $program(1)" "$(holds -n "$(grep -F "$program(1)" "$work/help")")"
    options=$(sed -n 's/^  \(--[a-z-]*\).*/\1/p' "$work/help")
    [ -n "$options" ] || fail "$program --help lists no option"
    for option in $options; do
        # An option's entry begins a line, in bold: \fB--option\fR.
        entry=$(roff "$page" | grep -e "^\\\\fB$option\\\\fR\$" -e "^\\\\fB$option\\\\fR ")
        check "$program(1) describes $option" "$(holds -n "$entry")"
    done
done

page=$(page_of eckenrichter 3)
check "eckenrichter(3) is installed" "$(holds -n "$page")"
for call in $(declared_calls); do
    check "eckenrichter(3) describes $call" "$(holds -n "$(roff "$page" | grep -F "\\fB$call\\fR()")")"
done
finish
