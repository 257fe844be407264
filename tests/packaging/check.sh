# Failure bookkeeping shared by the packaging tests: every check runs, then the test fails if any did.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  ((failures == 0)) || { echo "$failures check(s) failed" >&2; exit 1; }
}
