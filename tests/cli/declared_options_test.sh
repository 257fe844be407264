#!/usr/bin/env bash
# Every option and argument that ardix-cli's command line declares is offered by the bash
# completion, with the words declared for its value, and named in the man page when one is given.
# Usage: declared_options_test.sh ARDIX_CLI_DECLARED COMPLETION_SCRIPT [PAGE.1.gz]
set -uo pipefail
declared=$1 script=$2 page=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$declared" options "$work/options" || exit 1
if [ ! -s "$work/options" ]; then
  echo "ardix-cli-declared lists no option" >&2
  exit 1
fi
# The words of the man page without roff's escapes and fonts, as man_page_options_test.sh reads it.
declare -A in_page=()
if [ -n "$page" ]; then
  while IFS= read -r word; do
    in_page[$word]=1
  done < <(zcat -- "$page" | sed -e 's/\\f([A-Z][A-Z]//g' -e 's/\\f[A-Z]//g' -e 's/\\[-]/-/g' -e 's/\\[,/&]//g' |
    grep -oE -- '-*[A-Za-z][A-Za-z0-9-]*')
fi
# shellcheck source=/dev/null
source "$script"
mkdir "$work/files" && cd "$work/files" && touch a-file && mkdir a-folder
jobs=$(seq -s ' ' 1 $((2 * $(nproc))))
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# offers WORDS... EXPECTED: whether the completion of the last word offers exactly the words of
# EXPECTED (blank-separated, in any order); `got` holds what it offered.
offers() {
  local expected=${*: -1} word want
  COMP_WORDS=(ardix-cli "${@:1:$#-1}")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _ardix_cli 2>/dev/null
  got=${COMPREPLY[*]}
  read -ra want <<<"$expected"
  ((${#want[@]} == ${#COMPREPLY[@]})) || return 1
  for word in "${want[@]}"; do
    [[ " $got " == *" $word "* ]] || return 1
  done
}

while IFS='|' read -r command name completion words; do
  where="ardix-cli${command:+ $command} $name"
  if [ -n "$page" ] && [ -z "${in_page[$name]:-}" ]; then
    fail "the man page lacks $where"
  fi
  if [[ $name == -* ]]; then
    offers ${command:+"$command"} "$name" "$name" || [[ " $got " == *" $name "* ]] ||
      fail "$where is not completed: [$got]"
    before=(${command:+"$command"} "$name" "")
  else
    before=(${command:+"$command"} "") # an argument: what the command completes first
  fi
  case $completion in
    flag) continue ;;
    words) expected=$words ;;
    files) expected="a-file a-folder" ;;
    folders) expected=a-folder ;;
    nothing) expected="" ;;
    job-counts) expected=$jobs ;;
    *) fail "$where completes as an unknown $completion"; continue ;;
  esac
  # An argument's file names are the shell's own (complete -o default): none come back here.
  [[ $name != -* && $completion != words ]] && expected=""
  offers "${before[@]}" "$expected" || fail "$where completes [$got], not [$expected]"
done <"$work/options"
((failures == 0))
