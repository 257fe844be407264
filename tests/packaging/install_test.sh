#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the tree and its desktop entry, AppStream
# metadata, man pages and completion, and runs the installed programs from another folder.
# Usage: install_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/check.sh"
source "$here/installed_files.sh"
build=$1 app_id=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
elsewhere=$work/elsewhere
mkdir "$elsewhere"
cd "$elsewhere"

for package in $(ardix_packages); do
  while read -r file; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
  done < <(installed_files "$app_id" "$package")
done
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] || fail "$png is not ${size}x$size"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry is not valid"
# The type of description files is one that shared-mime-info reads, and the desktop entry opens it.
xmllint --noout "$prefix/share/mime/packages/$app_id.xml" || fail "the description file type is not well-formed"
grep -qx 'MimeType=application/x-ardix-description;' "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry does not open description files"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "AppStream metadata is not valid"
for program in ardix ardix-cli; do
  zcat "$prefix/share/man/man1/$program.1.gz" | grep -q "^\.TH .*\"$program $version\"" ||
    fail "man page $program(1) does not name $program $version"
done

# Without a display, from a folder that holds nothing of Ardix.
# Status, text its output (standard error for status 2) holds, command line.
program_cases=(
  "0|ardix $version|ardix --version"
  "0|ardix-cli $version|ardix-cli --version"
  "0|--version|ardix --help"
  "2|Unknown option 'frobnicate'.|ardix --frobnicate"
  "2|Unexpected argument 'second.ardix'.|ardix first.ardix second.ardix"
)
for case in "${program_cases[@]}"; do
  IFS='|' read -r want_status want_text command_line <<<"$case"
  read -ra words <<<"$command_line"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/${words[0]}" "${words[@]:1}" \
    >"$work/out" 2>"$work/err" || status=$?
  output=$work/out
  [ "$want_status" = 0 ] || output=$work/err
  [ "$status" = "$want_status" ] || fail "$command_line: status $status, not $want_status"
  grep -qF -- "$want_text" "$output" || fail "$command_line: no '$want_text' in: $(cat "$output")"
done

# The installed window program starts and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/ardix" >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] || fail "the installed ardix ended with status $status before it was stopped"

cat >frame.txt <<'SCRIPT'
select MaterialCB11 "Concrete, reinforced"
SCRIPT
[ "$("$prefix/bin/ardix-cli" run frame.txt)" = "DX/CR//DY/CR///////////" ] || fail "installed ardix-cli run"
mkdir reports
"$prefix/bin/ardix-cli" report frame.txt reports/frame.pdf >/dev/null || fail "installed ardix-cli report"
[ "$(head -c 5 reports/frame_report.pdf 2>/dev/null)" = "%PDF-" ] || fail "no report from the installed ardix-cli"

# The installed Python module imports with Debian's python3 and reads a string as ardix-cli does.
module=$(find "$prefix/lib" -path '*/dist-packages/ardix/__init__.py' -print -quit)
[ -n "$module" ] || fail "the Python module is not installed"
[ "$(PYTHONPATH=$(dirname "$(dirname "$module")") /usr/bin/python3 -c \
  'import ardix; print(ardix.decode("dx/cr//dy/cr///////////").taxonomy)')" = "DX/CR//DY/CR///////////" ] ||
  fail "the installed Python module does not read a string"

# Words before the cursor, then a completion they must offer.
completion_cases=(
  "ardix-cli re|report"
  "ardix-cli --ver|--version"
  "ardix-cli run --j|--json"
  "ardix-cli run --sa|--save"
  "ardix-cli ba|batch"
  "ardix-cli batch --jo|--jobs"
  "ardix-cli report --no|--no-feedback"
  "ardix-cli report --tick Mat|MaterialCB11"
  "ardix-cli list Material|MaterialCB22"
  "ardix-cli decode --|--explain"
)
for case in "${completion_cases[@]}"; do
  IFS='|' read -r line want <<<"$case"
  offered=$(PATH="$prefix/bin:$PATH" bash -c '
    source "$1"
    read -ra COMP_WORDS <<<"$2"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _ardix_cli
    printf "%s\n" "${COMPREPLY[@]}"' completion "$prefix/share/bash-completion/completions/ardix-cli" "$line")
  grep -qxF -- "$want" <<<"$offered" || fail "completing '$line' offers no $want: $offered"
done

finish
