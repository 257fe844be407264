#!/usr/bin/env bash
# Memory over a long batch of Chinese rows: `ardix-cli batch --jobs 1` writes
# ROWS one-page reports (default 16,000) while its resident set size (VmRSS)
# is read every fifth of a second. Prints the size after the first tenth of the
# rows and at the end, and the growth per row between them; the goal is a
# flat line, well under 100 bytes a row.
# Usage: bench/page_memory.sh ARDIX_CLI [ROWS]
set -euo pipefail
(($# >= 1)) || { sed -n 's/^# Usage: /Usage: /p' "$0" >&2; exit 2; }
cli=$1 rows=${2:-16000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  echo 'taxonomy,title,authors,summary'
  for ((row = 1; row <= rows; row++)); do
    echo "\"DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/\",北京的钢筋混凝土住宅楼 $row,北京市建筑调查组,\"四层现浇钢筋混凝土框架住宅，建于一九八五年，位于城市居住区，底层为商铺。\""
  done
} >"$work/inventory.csv"

"$cli" batch --jobs 1 "$work/inventory.csv" "$work/out" >/dev/null &
pid=$!
# Each sample: rows written so far, then VmRSS in kB.
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(find "$work/out" -name '*.pdf' 2>/dev/null | wc -l) $rss" >>"$work/samples"
  sleep 0.2
done
wait "$pid"

awk -v rows="$rows" '
  $1 >= rows / 10 && !first { first = 1; r0 = $1; k0 = $2 }
  { r1 = $1; k1 = $2 }
  END {
    if (!first || r1 <= r0) { print "too few samples to tell: give more rows"; exit }
    printf "VmRSS %d kB after %d rows, %d kB after %d rows: %.0f bytes a row\n", k0, r0, k1, r1,
      (k1 - k0) * 1024 / (r1 - r0)
  }' "$work/samples"
