# Sourced by the tests that run sampled_table.c, after checks.sh, with a
# scratch folder $work: compare_tables NAME TABLE_TOOL EXECUTABLE checks
# that EXECUTABLE's table equals TABLE_TOOL's for each method, for the
# calibration that sampled_table.c holds, at the same points.
sampled_points=$(for u in $(seq 0 65 4095); do for v in $(seq 0 65 4095); do
    printf ' --point %s,%s' "$u" "$v"
done; done)

# NAME TABLE_TOOL EXECUTABLE METHOD ROUNDING
compare_table() {
    source_corners=--source-corners=371,290,3712,341,3779,3811,305,3731
    [ "$4" = bilinear ] && source_corners=
    "$2" --raw-size 4096 --method "$4" --rounding "$5" $source_corners --corners 40,24,759,24,759,455,40,455 \
        $sampled_points >"$work/expected" &&
        "$3" "$4" "$5" >"$work/got" && [ "$(wc -l <"$work/got")" -eq 4096 ] && cmp -s "$work/expected" "$work/got"
    check "$1: the $4 table, $5, equals eckenrichter-table's" "$(holds $? -eq 0)" \
        "$(wc -l <"$work/got") lines; $(cmp "$work/expected" "$work/got" 2>&1)"
}

compare_tables() {
    compare_table "$1" "$2" "$3" bilinear truncate
    compare_table "$1" "$2" "$3" barycentric nearest
    compare_table "$1" "$2" "$3" perspective nearest
}
