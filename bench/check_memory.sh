#!/bin/sh
# Time and peak memory of `ardix-cli check` on single lines of separators,
# each SIZE_MB megabytes long (default 100). Goal: under 1 s and 300 MB a line;
# the time is the processor time (user and system), which a busy machine does
# not stretch as it stretches the elapsed time, shown beside it.
#   bench/check_memory.sh build/bin/ardix-cli [SIZE_MB]
set -eu

cli=${1:?usage: check_memory.sh ARDIX_CLI [SIZE_MB]}
size=$(( ${2:-100} * 1000000 ))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# `size` bytes of one character, or of the three separators in turn.
repeat() { head -c "$size" < /dev/zero | tr '\0' "$1"; }
mixed() { yes '+/,' | tr -d '\n' | head -c "$size"; }

{ printf 'DX///DY'; repeat /; echo; } > "$work/slashes"             # refused: the extra "/" has no value to stand in
{ printf 'DX///DY///YEX:'; mixed; echo '/////////'; } > "$work/typed" # a date typed with every separator: ok
{ printf 'DX///DY///YBET:'; repeat ,; echo '/////////'; } > "$work/commas"
{ printf 'DX///DY///YEX:1/HEX:'; repeat +; echo '/////////'; } > "$work/pluses"

status=0
for line in slashes typed commas pluses; do
    /usr/bin/time -f '%U %S %e %M' -o "$work/time" "$cli" check "$work/$line" > /dev/null || true
    read -r user system elapsed kilobytes <<EOT
$(tail -n 1 "$work/time")
EOT
    seconds=$(awk "BEGIN { print $user + $system }")
    verdict=ok
    if awk "BEGIN { exit !($seconds > 1 || $kilobytes > 300000) }"; then
        verdict="over the goal"
        status=1
    fi
    printf '%-8s %6s s (%s s elapsed) %8s KB  %s\n' "$line" "$seconds" "$elapsed" "$kilobytes" "$verdict"
done
exit $status
