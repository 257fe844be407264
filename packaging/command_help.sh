#!/usr/bin/env bash
# Writes a help2man include file for ardix-cli(1) from the program's own help: a COMMANDS
# section with "ardix-cli COMMAND --help" of every command that "ardix-cli --help" lists,
# and the EXIT STATUS section from its exit-status table. help2man itself reads only the
# top-level help; taking the rest from the program too keeps the page from drifting.
# Usage: command_help.sh ARDIX_CLI OUTPUT.h2m
set -euo pipefail
if (($# != 2)); then
  sed -n 's/^# Usage: /Usage: /p' "${BASH_SOURCE[0]}" >&2
  exit 2
fi
program=$1
output=$2
name=$(basename "$program")

# Text as roff reads it: backslashes and hyphens escaped, and a leading . or ' kept as text.
escape() {
  sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^[.']/\\\\\\&&/"
}

# One command's help as roff: its first line and usage as paragraphs, the entries of the
# Positionals and Options blocks as tagged paragraphs (the options in bold), and the rest,
# whose columns the program lines up itself, as it is printed.
format_help() {
  escape | awk '
    function bold(tag,    out) {
      out = ""
      while (match(tag, /(\\-)+[A-Za-z][A-Za-z0-9]*(\\-[A-Za-z0-9]+)*/)) {
        out = out substr(tag, 1, RSTART - 1) "\\fB" substr(tag, RSTART, RLENGTH) "\\fR"
        tag = substr(tag, RSTART + RLENGTH)
      }
      return out tag
    }
    NR == 1 { print ".PP"; print; next }
    /^Usage: / { print ".PP"; print "\\fBUsage:\\fR " substr($0, 8); next }
    /^[A-Za-z][A-Za-z ]*:$/ && state != "verbatim" { print ".PP"; print "\\fI" $0 "\\fR"; state = "entries"; next }
    state == "entries" && /^$/ { state = "between"; next }
    state == "entries" && /^  [^ ]/ {
      line = substr($0, 3)
      print ".TP"
      if (match(line, /  +/)) {
        tag = substr(line, 1, RSTART - 1)
        text = substr(line, RSTART + RLENGTH)
        print bold(tag)
        print text
      } else print bold(line)
      next
    }
    state == "entries" { sub(/^ +/, ""); print; next }
    /^$/ && state != "verbatim" { next }
    state != "verbatim" { print ".PP"; print ".nf"; state = "verbatim" }
    { print }
    END { if (state == "verbatim") print ".fi" }
  '
}

top=$("$program" --help)
mapfile -t commands < <(printf '%s\n' "$top" | awk '/^Subcommands:$/ { on = 1; next } on && /^$/ { exit } on { print $1 }')
if ((${#commands[@]} == 0)); then
  echo "command_help.sh: $program --help lists no commands" >&2
  exit 1
fi
# The lines after the command list, which some commands repeat at the end of their help.
footer=$(printf '%s\n' "$top" | awk '/^Subcommands:$/ { on = 1; next } on && /^$/ { after = 1; next } after { print }')

{
  echo '[COMMANDS]'
  for command in "${commands[@]}"; do
    help=$("$program" "$command" --help)
    help=${help%"$footer"}
    echo ".SS \"$name $command\""
    printf '%s\n' "$help" | format_help
  done
  echo
  echo '[EXIT STATUS]'
  printf '%s\n' "$top" | awk '/^Exit status/ { on = 1 } on' | escape | awk '
    NR == 1 { print; next }
    { line = $0; sub(/^ +/, "", line); match(line, /  +/); print ".TP"; print substr(line, 1, RSTART - 1); print substr(line, RSTART + RLENGTH) }
  '
} >"$output.tmp"
mv "$output.tmp" "$output"
