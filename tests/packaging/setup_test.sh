#!/usr/bin/env bash
# Runs scripts/setup against stand-ins for cmake, id, dpkg-query, apt-get and sudo, and checks
# what it installs, what it says, and that it always goes on to configure and build.
# Usage: setup_test.sh SOURCE_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/check.sh"
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A folder of commands: the few real ones the script uses, and stand-ins that log their calls.
commands() {
  local bin=$work/$1/bin tool
  shift
  mkdir -p "$bin"
  for tool in bash dirname grep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  for tool in "$@"; do
    case $tool in
      id=*) printf '#!/bin/bash\necho %s\n' "${tool#id=}" >"$bin/id" ;;
      # Knows no package: every one is missing.
      dpkg-query) printf '#!/bin/bash\nexit 1\n' >"$bin/dpkg-query" ;;
      sudo) printf '#!/bin/bash\necho "sudo $*" >>"%s"\n"$@"\n' "$work/calls" >"$bin/sudo" ;;
      *) printf '#!/bin/bash\necho "%s $*" >>"%s"\n' "$tool" "$work/calls" >"$bin/$tool" ;;
    esac
    chmod +x "$bin/$tool" 2>/dev/null || chmod +x "$bin/${tool%%=*}"
  done
  echo "$bin"
}

# Name, commands there, arguments of setup, then texts that its calls or what it says must hold,
# and (!TEXT) texts that its calls must not hold.
cases=(
  "no-apt|cmake id=0|build|No dpkg or apt-get here; Ardix needs these Debian packages or their equivalents: build-essential|qt6-base-dev|!apt-get|cmake -S"
  "no-root-no-sudo|cmake id=1000 dpkg-query apt-get|build|Neither root nor sudo, so these packages cannot be installed: build-essential|!apt-get|cmake --build"
  "root|cmake id=0 dpkg-query apt-get|build|apt-get install -y -qq --no-install-recommends build-essential|!libgtest-dev|!BUILD_TESTING=ON|-DBUILD_TESTING=OFF"
  "sudo-tests|cmake id=1000 dpkg-query apt-get sudo|--tests build|sudo apt-get install|libgtest-dev|appstream|-DBUILD_TESTING=ON|-DARDIX_WERROR=ON"
  "run|cmake id=0 dpkg-query apt-get|--target ardix build|cmake --build $work/run/build --target ardix"
  "said-first|cmake id=0 dpkg-query apt-get|build|Installing these Debian packages with apt-get (ARDIX_NO_APT=1 skips it): build-essential"
  "no-apt-asked|ARDIX_NO_APT=1 cmake id=0 dpkg-query apt-get|build|ARDIX_NO_APT=1, so these packages are not installed: build-essential|!apt-get|cmake --build"
)
for case in "${cases[@]}"; do
  IFS='|' read -ra fields <<<"$case"
  name=${fields[0]}
  read -ra tools <<<"${fields[1]}"
  settings=()
  while [[ ${tools[0]} == [A-Z]*=* ]]; do # variables of the environment come first
    settings+=("${tools[0]}")
    tools=("${tools[@]:1}")
  done
  read -ra arguments <<<"${fields[2]//build/$work/$name/build}"
  bin=$(commands "$name" "${tools[@]}")
  : >"$work/calls"
  status=0
  env "${settings[@]}" PATH="$bin" "$source/scripts/setup" "${arguments[@]}" >"$work/said" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$name: setup ended with status $status: $(cat "$work/said")"
  grep -q "^cmake --build" "$work/calls" || fail "$name: setup did not build"
  for text in "${fields[@]:3}"; do
    if [ "${text:0:1}" = '!' ]; then
      ! grep -qF -- "${text:1}" "$work/calls" || fail "$name: '${text:1}' in: $(cat "$work/calls")"
    else
      grep -qF -- "$text" "$work/calls" "$work/said" || fail "$name: no '$text' in: $(cat "$work/calls" "$work/said")"
    fi
  done
  [ "$(wc -l <"$work/said")" -le 1 ] || fail "$name: says more than one line: $(cat "$work/said")"
done

finish
