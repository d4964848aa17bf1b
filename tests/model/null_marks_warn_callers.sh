#!/bin/sh
# CC: the header's NULL marks make -Wall warn of a literal NULL in a caller,
# and leave the correction's own files (ECKENRICHTER_C_IMPLEMENTATION)
# without them.
set -e
cc=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/caller.c" <<'C'
#include "model/eckenrichter_c.h"

int main(void)
{
    TEckenrichterCorrection Correction;
    return EckenrichterCorrect(&Correction, 0, 0).X + EckenrichterPrepare(0, &Correction).Fault +
           EckenrichterCheckSourceCorners(0).Fault;
}
C
if "$cc" -std=c99 -Wall -Werror -fsyntax-only -I"$here" "$work/caller.c" 2>"$work/warnings"; then
    echo "a caller passing NULL compiled without a warning"
    exit 1
fi
# One warning for each literal NULL, none for the pointer that is not.
if [ "$(grep -c 'nonnull\]' "$work/warnings")" -ne 2 ]; then
    echo "not one warning for each of the two literal NULLs:"
    cat "$work/warnings"
    exit 1
fi
"$cc" -std=c99 -Wall -Werror -fsyntax-only -DECKENRICHTER_C_IMPLEMENTATION -I"$here" "$work/caller.c"
echo "NULL marks warn callers only"
