#!/bin/sh
# OBJDUMP LIBRARY: the code of LIBRARY, built for ARM64 or s390x, holds no
# fused multiply-add: one rounding where x86 rounds twice would change the
# settings' last bits, and with them the bytes every CPU must share.
set -e
found=$("$1" -d "$2" | grep -wE 'fn?m(add|sub)|fml[as]|ma[de]br?|ms[de]br?|[vw]fn?m[as][ds]b' || true)
if [ -n "$found" ]; then
    echo "$2 fuses multiplies and adds:"
    echo "$found" | head -n 10
    exit 1
fi
echo "no fused multiply-add in $2"
