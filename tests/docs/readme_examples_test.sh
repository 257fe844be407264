#!/usr/bin/env bash
# Runs the README's shell examples as written, in a fresh folder with a home of its own,
# with the ardix-cli that PATH finds first. The README's code blocks are all fenced, and
# their first word says what the test does with them:
#   ```text file=NAME       written to NAME in the folder before the examples after it run
#   ```console              each "$ " line run by bash in that folder, in the README's order;
#                           it must end with status 0, or N when its comment says "# status N"
#   ```console not run: WHY shown only, for the reason given (the window, root, apt, a build)
#   ```text                 shown only: output, a string, a table
# Any other block, or an indented one, fails the test, so that no example goes unchecked
# by an oversight.
# Usage: readme_examples_test.sh README.md
set -euo pipefail
if (($# != 1)); then
  sed -n 's/^# Usage: /Usage: /p' "${BASH_SOURCE[0]}" >&2
  exit 2
fi
readme=$(realpath "$1")
command -v ardix-cli >/dev/null || { echo "no ardix-cli on PATH" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/examples"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
cd "$work/examples"

failures=0
fail() {
  echo "$readme:$1: $2" >&2
  failures=$((failures + 1))
}

# One example command: its status against the one it states.
run_example() {
  local line=$1 command=$2 expected=0 status=0
  if [[ $command =~ \#\ status\ ([0-9]+) ]]; then
    expected=${BASH_REMATCH[1]}
  fi
  echo "\$ $command"
  bash -o pipefail -c "$command" || status=$?
  ((status == expected)) || fail "$line" "\"$command\" ended with status $status, not $expected"
}

ran=false
kind=""
file=""
content=""
start=0
previous_blank=true
number=0
while IFS= read -r text || [ -n "$text" ]; do
  number=$((number + 1))
  if [ -z "$kind" ]; then
    if [[ $text == '```'* ]]; then
      info=${text#'```'}
      start=$number
      content=""
      case $info in
        "text file="?*) kind=file file=${info#text file=} ;;
        console) kind=console ;;
        "console not run: "?*) kind=shown ;;
        text) kind=shown ;;
        *) fail "$number" "a code block that is neither \"console\", \"console not run: WHY\", \"text\" nor \"text file=NAME\": $text"; kind=shown ;;
      esac
    elif $previous_blank && [[ $text == '    '* ]]; then
      fail "$number" "an indented code block; fence it and say what it is"
    fi
    [[ $text =~ ^[[:space:]]*$ ]] && previous_blank=true || previous_blank=false
    continue
  fi
  if [ "$text" != '```' ]; then
    if [ "$kind" = file ]; then
      content+=$text$'\n'
    elif [ "$kind" = console ] && [[ $text == '$ '* ]]; then
      run_example "$number" "${text#'$ '}"
      ran=true
    fi
    continue
  fi
  if [ "$kind" = file ]; then
    mkdir -p "$(dirname "$file")"
    printf '%s' "$content" >"$file"
  fi
  kind=""
  previous_blank=false
done <"$readme"
[ -z "$kind" ] || fail "$start" "a code block that is never closed"
$ran || fail 1 "no console example at all"
((failures == 0))
