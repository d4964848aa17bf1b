#!/bin/sh
# OBJDUMP LIBRARY: the code of LIBRARY, built for ARM64 or s390x, holds no
# fused multiply-add: one rounding where x86 rounds twice would change the
# settings' last bits, and with them the bytes every CPU must share. A tool
# that fails, or a library without code, fails the check: it has not looked.
code=$(mktemp)
trap 'rm -f "$code"' EXIT
if ! "$1" -d "$2" >"$code"; then
    echo "$1 cannot disassemble $2"
    exit 1
fi
if ! grep -q '^ *[0-9a-f]*:' "$code"; then
    echo "$1 finds no code in $2"
    exit 1
fi
found=$(grep -wE 'fn?m(add|sub)|fml[as]|ma[de]br?|ms[de]br?|[vw]fn?m[as][ds]b' "$code" || true)
if [ -n "$found" ]; then
    echo "$2 fuses multiplies and adds:"
    echo "$found" | head -n 10
    exit 1
fi
echo "no fused multiply-add in $2"
