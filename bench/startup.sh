#!/usr/bin/env bash
# The time from starting the window program to its first frame on screen (the
# splash), against a bare Qt window of the same size, started alternately.
# Prints the medians of the wall-clock time and of the processor time, and
# their ratios; the goal is a ratio of at most 1.5.
# Usage: bench/startup.sh ARDIX BARE_WINDOW STARTUP_TIMER [ROUNDS]
# Without a display it runs itself on a virtual one (xvfb-run).
set -euo pipefail
(($# >= 3)) || { sed -n 's/^# Usage: /Usage: /p' "$0" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a "$0" "$@"
fi
ardix=$1 bare=$2 timer=$3 rounds=${4:-21}
# The program's own settings stay out of the user's.
export XDG_CONFIG_HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"' EXIT

samples=$(mktemp)
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$samples"' EXIT
for ((round = 0; round < rounds; round++)); do
  echo "ardix $("$timer" "$ardix" 2>/dev/null)" >>"$samples"
  echo "bare $("$timer" "$bare" 2>/dev/null)" >>"$samples"
done
median() { grep "^$1 " "$samples" | awk -v f="$2" '{print $f}' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
awk -v aw="$(median ardix 2)" -v bw="$(median bare 2)" -v ac="$(median ardix 3)" -v bc="$(median bare 3)" -v n="$rounds" 'BEGIN {
  printf "first frame, median of %d starts:\n", n
  printf "  ardix        %7.1f ms wall %7.1f ms processor\n", aw, ac
  printf "  bare window  %7.1f ms wall %7.1f ms processor\n", bw, bc
  printf "  ratio        %7.2f         %7.2f    (goal: at most 1.5)\n", aw / bw, ac / bc
}'
