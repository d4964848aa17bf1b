# Sourced by the shell tests that report their checks: a line "FAILED: ..."
# for each that fails, "ok: NAME" for each that passes where they say so,
# and the count of failures their exit status reports.
failures=0

# fail WHAT...: a failed check, as one line.
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# check NAME yes|no [DETAIL]
check() {
    if [ "$2" = yes ]; then
        echo "ok: $1"
    else
        fail "$1${3:+ ($3)}"
    fi
}

# holds TEST...: yes when the shell test in the arguments holds, no otherwise.
holds() {
    if [ "$@" ]; then echo yes; else echo no; fi
}
