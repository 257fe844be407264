#!/usr/bin/env bash
# Configures and builds as a packager would, without the tests, in a scratch folder where
# GoogleTest, Google Benchmark, Qt Test and Xlib cannot be found: the programs and the guide
# must still be built.
# Usage: packager_build_test.sh SOURCE_DIR BUILD_DIR [COMPILER_LAUNCHER]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/check.sh"
source=$1 build=$2 launcher=${3:-}

rm -rf "$build"
trap 'rm -rf "$build"' EXIT
options=(-DBUILD_TESTING=OFF -DGTest_DIR=/nonexistent -Dbenchmark_DIR=/nonexistent)
for package in GTest benchmark Qt6Test X11; do
  options+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON")
done
[ -z "$launcher" ] || options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" >/dev/null

for file in ardix ardix-cli Ardix_User_Information.pdf; do
  [ -s "$build/bin/$file" ] || fail "the packager's build made no $file"
done
for program in ardix_model_tests ardix_ui_tests model_benchmark; do
  [ ! -e "$build/bin/$program" ] || fail "the packager's build made $program"
done

finish
