#!/usr/bin/env bash
# Checks a built man page against its program: every option (-x, --long) that
# "PROGRAM --help" or "PROGRAM COMMAND --help" shows, for each command the top-level help
# lists under "Subcommands:", is in the page; and its FILES section names installed paths
# (absolute, or under ~), never ones relative to the program.
# Usage: man_page_options_test.sh PROGRAM PAGE.1[.gz]
set -euo pipefail
if (($# != 2)); then
  sed -n 's/^# Usage: /Usage: /p' "${BASH_SOURCE[0]}" >&2
  exit 2
fi
program=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/.config

# The page's source with roff's escapes and fonts taken out, so that "\-\-json" reads "--json"
# and no line break or hyphenation of a rendering can split an option.
if [[ $page == *.gz ]]; then zcat -- "$page"; else cat -- "$page"; fi |
  sed -e 's/\\f([A-Z][A-Z]//g' -e 's/\\f[A-Z]//g' -e 's/\\[-]/-/g' -e 's/\\[,/&]//g' -e 's/\\e/\\/g' >"$work/page"

"$program" --help >"$work/help"
mapfile -t commands < <(awk '/^Subcommands:$/ { on = 1; next } on && /^$/ { exit } on { print $1 }' "$work/help")
for command in "${commands[@]}"; do
  "$program" "$command" --help >>"$work/help"
done

# Options as the help writes them: after a blank, a comma, a bracket or the line's start.
mapfile -t options < <(grep -oE '(^|[][ ,(|])--?[A-Za-z][A-Za-z0-9-]*' "$work/help" | sed 's/^[][ ,(|]//' | sort -u)
if ((${#options[@]} == 0)); then
  echo "$program --help shows no option at all" >&2
  exit 1
fi

failures=0
for option in "${options[@]}"; do
  if ! grep -qE -- "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|\$)" "$work/page"; then
    echo "$page lacks $option, which the help of $program shows" >&2
    failures=$((failures + 1))
  fi
done

# The FILES section's entries are the lines after each .TP in it.
awk '/^\.SH / { on = ($0 ~ /^\.SH "?FILES"?$/); next } on && prev == ".TP" { print } { prev = $0 }' "$work/page" |
  sed -e 's/^\.[A-Z]* //' -e 's/^"//' >"$work/files"
while IFS= read -r path; do
  if [[ $path != /* && $path != \~/* ]]; then
    echo "$page names $path under FILES: not an installed path" >&2
    failures=$((failures + 1))
  fi
done <"$work/files"
((failures == 0))
