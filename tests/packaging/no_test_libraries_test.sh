#!/usr/bin/env bash
# The programs build where no test library is installed (a packager's build, .ci/run): no source
# of theirs includes GoogleTest, Google Benchmark or Qt Test.
# Usage: no_test_libraries_test.sh SOURCE_DIR
set -euo pipefail
found=$(grep -rnE '^\s*#\s*include\s*[<"](gtest/|gmock/|benchmark/|QTest|QtTest|QSignalSpy)' "$1/src" || true)
[ -z "$found" ] || { echo "FAIL: the programs include a test library:" >&2; echo "$found" >&2; exit 1; }
