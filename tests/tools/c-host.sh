#!/bin/sh
# The plain C host of docs/hosting.md, as a vendor without Qt copies it: built with the C
# compiler alone, it starts ftb-host with posix_spawn, hands it the key source through a pipe,
# and reads the JSON result and the exit code:
#  - from 8001 (a screen the module does not own) the interview leaves at once and the return,
#    made new, is saved and opens with that key source;
#  - a return whose folder does not exist runs no interview: exit code 1, "started": false;
#  - the key source reaches ftb-host only through the pipe (--key-fd 3), and the return it
#    made opens with it.
#
#   c-host.sh GUIDE FTB-HOST FTBFILE
set -eu
guide=$1
host=$2
ftbfile=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

sh "$(dirname "$0")/guide-code.sh" "$guide" c >"$work/run-interview.c"
grep -q posix_spawn "$work/run-interview.c" || fail "no C host in $guide"
cc -std=c11 -Wall -Wextra -Werror -o "$work/run-interview" "$work/run-interview.c" ||
  fail "the C host does not build"
if grep -q '^#include <Q' "$work/run-interview.c"; then fail "the C host includes Qt"; fi

key=3141592653
interview() {  # interview RETURN: the C host from 8001 on RETURN; sets $output and $code
  set +e
  output=$(printf '%s\n' "$key" | "$work/run-interview" "$host" "$1" 8001)
  code=$?
  set -e
  echo "$output"
}
interview "$work/RETURN.TAX"
[ "$code" -eq 0 ] || fail "the C host exited $code"
echo "$output" | grep -q '^the interview left the module; the return is saved$' ||
  fail "the C host did not report the saved ending"
echo "$output" | grep -q -F '{"started": true, "message": "leave", "exit_screen": 8001, "saved": true, "reason": null, "new_return": true}' ||
  fail "ftb-host's JSON is not the ending of the run"
"$ftbfile" dump "$work/RETURN.TAX" --key "$key" | grep -q -F '"text": "3141592653"' ||
  fail "the saved return does not hold the key source handed over the pipe"
grep -q -F '"--key-fd", "3"' "$work/run-interview.c" || fail "the C host does not use --key-fd"

interview "$work/missing/RETURN.TAX"
[ "$code" -eq 1 ] || fail "a run that could not start exited $code"
echo "$output" | grep -q '^no interview ran; nothing was written$' || fail "no report of the failed start"
echo "$output" | grep -q -F '"started": false, "message": null, "exit_screen": 0, "saved": false' ||
  fail "the JSON of a failed start"
[ ! -e "$work/missing" ] || fail "a folder was made for the failed start"
echo "c-host: all checks passed"
