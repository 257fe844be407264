#!/usr/bin/env bash
# Builds as a packager would, with scripts/package: without the tests, in a scratch folder where
# GoogleTest, Google Benchmark, Qt Test and Xlib cannot be found. The programs and the guide must
# still be made, and nothing of the tests. The packages must pass lintian with no error or
# warning beyond the overrides they carry, and be reproducible: built a second time from scratch,
# in the same folder and from the same SOURCE_DATE_EPOCH, they are the same bytes.
# With ccache as COMPILER_LAUNCHER the second build takes its objects from the first. The check
# keeps its meaning: ccache gives back an object only for the same compiler, flags and
# preprocessed source (every header, generated ones too), with the date and time of the compiling
# where a source uses them, so whatever of ours could make two objects differ is compiled twice.
# All that follows the compiling is done afresh and compared: linking, stripping, the debug
# packages, the guide, man pages, changelog and catalogues, and the archives. Left out is only
# whether the compiler itself gives the same object twice from the same input.
# Usage: packager_build_test.sh [--configure-only] SOURCE_DIR BUILD_DIR [COMPILER_LAUNCHER]
#   --configure-only  stop once the build is planned: the suite checks that much, and that no
#                     source of the programs includes a test library (tests/packaging); the whole
#                     build is a step of CI of its own (.ci/run)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/check.sh"
build_it=true
if [ "${1:-}" = --configure-only ]; then
  build_it=false
  shift
fi
source=$1 build=$2 launcher=${3:-}

work=$(mktemp -d)
rm -rf "$build"
trap 'rm -rf "$build" "$work"' EXIT
options=(-DBUILD_TESTING=OFF -DGTest_DIR=/nonexistent -Dbenchmark_DIR=/nonexistent)
for package in GTest benchmark Qt6Test X11; do
  options+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON")
done
[ -z "$launcher" ] || options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")

if ! $build_it; then
  "$source/scripts/package" --configure-only "$build" "${options[@]}" >/dev/null
  planned=$(ninja -C "$build" -t targets all | sed 's/:.*//')
  made() { grep -qxF "bin/$1" <<<"$planned"; }
else
  "$source/scripts/package" "$build" "$work/first" "${options[@]}" >/dev/null
  made() { [ -s "$build/bin/$1" ]; }
fi
for file in ardix ardix-cli Ardix_User_Information.pdf; do
  made "$file" || fail "the packager's build makes no $file"
done
for program in ardix_model_tests ardix_ui_tests model_benchmark; do
  ! made "$program" || fail "the packager's build makes $program"
done
if ! $build_it; then
  finish
  exit 0
fi

# Errors and warnings, whichever lintian's profile; informational and pedantic findings are
# printed for the record.
lintian --pedantic --info --display-experimental "$work/first"/*.deb "$work/first"/*.ddeb >"$work/lintian" 2>&1 || true
cat "$work/lintian"
! grep -E '^[EW]: ' "$work/lintian" || fail "lintian finds errors or warnings in the packages"

rm -rf "$build"
"$source/scripts/package" "$build" "$work/second" "${options[@]}" >/dev/null
for deb in "$work/first"/*; do
  cmp -s "$deb" "$work/second/$(basename "$deb")" || fail "$(basename "$deb") differs between two builds"
done
[ "$(ls "$work/first")" = "$(ls "$work/second")" ] || fail "two builds make other packages"

finish
