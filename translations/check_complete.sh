#!/usr/bin/env bash
# Fails when a catalogue lacks a translation: lupdate brings a copy of each catalogue up to date
# with the sources, and every text it finds new, or that was left unfinished, is named.
# Usage: check_complete.sh LUPDATE CATALOGUE... -- LUPDATE_OPTION... -- SOURCE...
set -euo pipefail
lupdate=$1
shift
catalogues=()
while [ "$1" != -- ]; do catalogues+=("$1"); shift; done
shift
options=()
while [ "$1" != -- ]; do options+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for catalogue in "${catalogues[@]}"; do
  copy=$work/$(basename "$catalogue")
  cp "$catalogue" "$copy"
  "$lupdate" -silent "${options[@]}" "$@" -ts "$copy"
  # Each unfinished message, named by its source text.
  if grep -q 'type="unfinished"' "$copy"; then
    echo "$(basename "$catalogue") lacks these translations; run the update_translations target and translate them:" >&2
    grep -B1 'type="unfinished"' "$copy" | sed -n 's/.*<source>\(.*\)<\/source>/  \1/p; s/.*<source>\(.*\)$/  \1 .../p' >&2
    failed=1
  fi
done
exit $failed
