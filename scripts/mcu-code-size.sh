#!/bin/bash
# MCU_BUILD: the correction's code size in a microcontroller build tree
# (.text and .rodata of its objects, at the tree's level and at -Os), what
# a firmware links of it with one method or all three, the symbols it needs
# from outside, the size of the firmware's runtime, and
# what the link of eckenrichter-table.elf takes from libgcc for the
# correction and the table program.
set -eo pipefail
build=$(cd "$1" && pwd)
size=arm-none-eabi-size
nm=arm-none-eabi-nm

mapfile -t optimised <"$build/correction-objects"
mapfile -t small <"$build/correction-objects-Os"
mapfile -t runtime <"$build/firmware-runtime-objects"

# code_bytes OBJECT...: the bytes of their .text and .rodata sections,
# however the compiler split them (.text.name, .rodata.str1.4).
code_bytes() {
    "$size" -A "$@" | awk '$1 ~ /^\.(text|rodata)/ { sum += $2 } END { print sum + 0 }'
}

# per_object OBJECT...: "name bytes" for each object.
per_object() {
    local object
    for object in "$@"; do
        printf '%s %s B, ' "$(basename "$object" | sed 's/\..*//')" "$(code_bytes "$object")"
    done | sed 's/, $//'
}

type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
flags=$(sed -n "s/^CMAKE_CXX_FLAGS_${type^^}:STRING=//p" "$build/CMakeCache.txt")
echo "build type $type: $flags, for the correction, the table program and the bench"
echo "correction code (.text + .rodata) at $flags: $(code_bytes "${optimised[@]}") B ($(per_object "${optimised[@]}"))"
core=$(cat "$build/mcu-core")
echo "correction code at -Os: $(code_bytes "${small[@]}") B ($(per_object "${small[@]}"))"

# linked_bytes MAP: the .text and .rodata that the link placed from the
# correction's -Os objects, per object; a section whose name is long has
# its address and size on the next line.
linked_bytes() {
    awk '
        function hex(text,    value, i) {
            for (i = 3; i <= length(text); i++)
                value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
            return value
        }
        /^Linker script and memory map/ { placing = 1 }
        !placing { next }
        /^ \.(text|rodata)/ {
            if (NF >= 4) { size = $3; object = $4 } else { getline; size = $2; object = $3 }
            if (object !~ /correction_at_Os/) next
            sub(/.*\//, "", object); sub(/\..*/, "", object)
            bytes[object] += hex(size); total += hex(size)
            if (!(object in seen)) { seen[object] = 1; order[++count] = object }
        }
        END {
            for (i = 1; i <= count; i++)
                line = line sprintf("%s%s %d B", i == 1 ? "" : ", ", order[i], bytes[order[i]])
            printf "%d B (%s)", total, line
        }' "$1"
}
# What a firmware links of it with each method's calls alone, and with the
# calls that choose among all three, beside the goals on the Cortex-M0.
for calls in bilinear:"bilinear alone":5120 barycentric:"barycentric alone":5120 \
    perspective:"perspective alone":4096 all:"all three methods":9216; do
    IFS=: read -r method what goal <<<"$calls"
    line="firmware with $what links $(linked_bytes "$build/prepared_size_$method.map") at -Os"
    [ "$core" = Cortex-M0 ] && line="$line; goal: $goal B"
    echo "$line"
done

# What the objects leave undefined and none of them defines.
defined=$("$nm" --defined-only --extern-only --format=just-symbols "${optimised[@]}" | sort -u)
needed=$("$nm" --undefined-only --format=just-symbols "${optimised[@]}" | sort -u | comm -23 - <(echo "$defined"))
from_runtime=$("$nm" --defined-only --extern-only --format=just-symbols "${runtime[@]}" | sort -u)
providers=""
for symbol in $needed; do
    if grep -qx -- "$symbol" <<<"$from_runtime"; then
        providers="$providers, $symbol (firmware/runtime.c)"
    else
        providers="$providers, $symbol (libgcc)"
    fi
done
echo "the correction needs from outside: ${providers:-, nothing}" | sed 's/: , /: /'
echo "firmware runtime: $(code_bytes "${runtime[@]}") B ($(per_object "${runtime[@]}"))"

# The link map names each libgcc member taken, on a line of its own, and the
# symbol it was taken for on the next, indented; later, each section placed.
awk '
    function hex(text,    value, i) {
        for (i = 3; i <= length(text); i++)
            value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
        return value
    }
    /^Archive member included/ { listing = 1; next }
    /^Discarded input sections/ { listing = 0 }
    listing && /^[^ ].*libgcc\.a\(/ { split($0, part, /[()]/); member = part[2]; order[++count] = member; next }
    listing && member != "" && /^ / { n = split($0, part, /[()]/); why[member] = part[n - 1]; member = ""; next }
    /^ \.text +0x[0-9a-f]+ +0x[0-9a-f]+ .*libgcc\.a\(/ {
        split($0, part, /[()]/)
        bytes[part[2]] += hex($3)
        total += hex($3)
    }
    END {
        for (i = 1; i <= count; i++)
            line = line sprintf("%s%s %d B (%s)", i == 1 ? "" : ", ", order[i], bytes[order[i]], why[order[i]])
        printf "libgcc in eckenrichter-table.elf: %d B: %s\n", total, line
    }' "$build/eckenrichter-table.map"
