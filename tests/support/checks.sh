# Sourced by the shell tests that report a line per check: "ok: NAME" or
# "FAILED: NAME (DETAIL)", and the count of failures their exit status
# reports.
failures=0

# check NAME yes|no [DETAIL]
check() {
    if [ "$2" = yes ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1${3:+ ($3)}"
        failures=$((failures + 1))
    fi
}

# holds TEST...: yes when the shell test in the arguments holds, no otherwise.
holds() {
    if [ "$@" ]; then echo yes; else echo no; fi
}
