#!/bin/sh
# TABLE_TOOL: --output replaces the file only once the whole table is
# written: the file keeps its mode, a new one gets 0644 whatever the umask,
# nothing goes to standard output; a SIGINT, SIGTERM or SIGHUP while it
# writes ends the tool as the signal does, and leaves the file as it was and
# no temporary file. (Refusals and the file's folder: table_command_test;
# a full disk: output_on_full_disk.sh.)
set -u
table=$1
work=$(mktemp -d)
writer=""
trap '[ -z "$writer" ] || kill -KILL "$writer" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"
folder=$work/folder
mkdir "$folder"
file=$folder/table.csv
old='0,0,64,64'

# mode_of FILE
mode_of() {
    stat -c %a "$1"
}

echo "$old" >"$file"
chmod 600 "$file"
status=0
"$table" --point 1,1 --output "$file" >"$work/out" 2>"$work/err" || status=$?
check "success: status 0" "$(holds "$status" -eq 0)" "status $status: $(cat "$work/err")"
check "  nothing on standard output or error" "$(holds ! -s "$work/out" -a ! -s "$work/err")"
check "  the table in the file" "$(holds "$(cat "$file")" = '1,1,64,64')" "$(cat "$file")"
check "  its mode kept" "$(holds "$(mode_of "$file")" = 600)" "mode $(mode_of "$file")"
check "  no other file" "$(holds "$(ls -A "$folder")" = table.csv)" "$(ls -A "$folder")"
(umask 077 && "$table" --point 1,1 --output "$folder/new.csv")
check "a new file gets 0644 under umask 077" "$(holds "$(mode_of "$folder/new.csv")" = 644)" \
    "mode $(mode_of "$folder/new.csv")"
rm "$folder/new.csv"

# Each signal while the tool writes the largest table, 2^30 lines. The
# signals start at their default action, which a shell's background job
# would not have for SIGINT.
echo "$old" >"$file"
for ending in INT:130 TERM:143 HUP:129; do
    signal=${ending%:*}
    expected=${ending#*:}
    env --default-signal=INT,TERM,HUP "$table" --raw-size 32768 --output "$file" >"$work/out" 2>"$work/err" &
    writer=$!
    deadline=$(($(date +%s) + 20))
    while [ -z "$(ls -A "$folder" | grep -v '^table\.csv$')" ] && [ "$(date +%s)" -lt "$deadline" ]; do
        sleep 0.02
    done
    writing=$(ls -A "$folder" | grep -v '^table\.csv$')
    kill -"$signal" "$writer"
    status=0
    wait "$writer" || status=$?
    writer=""
    check "SIG$signal while writing ${writing:-nothing yet}: status $expected" \
        "$(holds -n "$writing" -a "$status" -eq "$expected")" \
        "status $status: $(cat "$work/err")"
    check "  the file as it was" "$(holds "$(cat "$file")" = "$old")"
    check "  the temporary file removed" "$(holds "$(ls -A "$folder")" = table.csv)" "$(ls -A "$folder")"
    check "  nothing on standard output" "$(holds ! -s "$work/out")"
done
exit "$failures"
