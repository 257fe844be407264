#!/usr/bin/env bash
# Usage: no_widgets_test.sh PROGRAM
# The command line runs where no desktop is installed: neither the program nor
# a library it loads may need Qt Widgets.
set -euo pipefail
program=$1
loaded=$(ldd "$program")
if grep -q 'libQt6Widgets' <<<"$loaded"; then
  echo "FAIL: $program loads Qt Widgets:" >&2
  echo "$loaded" >&2
  exit 1
fi
