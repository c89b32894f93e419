#!/usr/bin/env bash
# The command-line calculator as a shell sees it: output, stderr and exit status.
set -u
prog="$1"
fail=0
check() {  # expected-status expected-stdout args...
  local status="$1" want="$2"; shift 2
  local got rc
  got="$("$prog" "$@" 2>/dev/null)"; rc=$?
  if [ "$rc" != "$status" ] || [ "$got" != "$want" ]; then
    echo "FAIL: $* -> status $rc, output '$got' (want $status, '$want')"; fail=1
  fi
}
check 0 "3" --calc "1+2"
check 0 "(1,2,3)" --calc "(1,2,3)"
check 0 "error" --calc "ln(0)"
check 0 "1" --degrees --calc "sin(90)"
check 0 "7.5" --calc "3a" --set a=2.5
check 2 "" --calc "1+"
err="$("$prog" --calc "(1+2" 2>&1 >/dev/null)"
[ "$err" = '")"が足りません' ] || { echo "FAIL: stderr '$err'"; fail=1; }
check 2 "" --calc
exit $fail
