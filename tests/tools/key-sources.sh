#!/bin/sh
# Every way ftbfile and ftb-host take the key source, as a person or a program uses them: a
# file descriptor (--key-fd N), standard input (--key -), the environment (FTB_KEY_SOURCE) and
# --key TEXT; standard input is refused for the key where it carries the return or the JSON, and
# a way that gives nothing is a usage error. Each return made one way must open another way.
#
#   key-sources.sh FTBFILE FTB-HOST
set -eu
ftbfile=$1
host=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset FTB_KEY_SOURCE
key=2718281828
printf '%s\n' "$key" >"$work/key"

# ftbfile: made through a descriptor, read through each other way.
"$ftbfile" new "$work/A.TAX" --key-fd 3 3<"$work/key" || fail "ftbfile new --key-fd"
"$ftbfile" dump "$work/A.TAX" --key - <"$work/key" | grep -q -F "\"text\": \"$key\"" ||
  fail "ftbfile dump --key -"
FTB_KEY_SOURCE=$key "$ftbfile" dump "$work/A.TAX" </dev/null | grep -q -F "\"text\": \"$key\"" ||
  fail "ftbfile dump with FTB_KEY_SOURCE"
"$ftbfile" dump "$work/A.TAX" --key "$key" >/dev/null || fail "ftbfile dump --key TEXT"
# The descriptor is read to the end of its first line only: a writer may keep it open (here a
# pipe that never ends, so reading further would wait until the timeout).
mkfifo "$work/pipe"
exec 4<>"$work/pipe"
printf '%s\n' "$key" >&4
timeout 20 "$ftbfile" dump "$work/A.TAX" --key-fd 4 >/dev/null || fail "ftbfile --key-fd on an open pipe"
exec 4>&-
[ "$("$ftbfile" key --key-fd 3 3<"$work/key")" = "$("$ftbfile" key "$key")" ] ||
  fail "ftbfile key --key-fd makes another file key than ftbfile key KEY"

usage() {  # the command must fail with the usage exit code and say $1
  expected=$1; shift
  set +e
  message=$("$@" 2>&1 >/dev/null)
  code=$?
  set -e
  [ "$code" -eq 2 ] || fail "$* exited $code, not 2: $message"
  echo "$message" | grep -q -F -- "$expected" || fail "$*: $message"
}
usage "which the return takes already" sh -c "\"$ftbfile\" dump - --key - <\"$work/A.TAX\""
usage "which the JSON takes already" sh -c "\"$ftbfile\" load \"$work/B.TAX\" --key - </dev/null"
usage "the key source is missing" sh -c "\"$ftbfile\" dump \"$work/A.TAX\" </dev/null"
usage "not both" "$ftbfile" dump "$work/A.TAX" --key "$key" --key-fd 3
usage "no key source came from file descriptor 3" sh -c "\"$ftbfile\" dump \"$work/A.TAX\" --key-fd 3 3</dev/null"
usage "cannot read the key source from file descriptor 9" "$ftbfile" dump "$work/A.TAX" --key-fd 9
usage "needs the number of an open file descriptor" "$ftbfile" dump "$work/A.TAX" --key-fd x
# The return on standard input takes the key from a descriptor instead.
"$ftbfile" dump - --key-fd 3 <"$work/A.TAX" 3<"$work/key" >/dev/null || fail "ftbfile dump - --key-fd"

# ftb-host: from 8001 the interview ends at once and saves the return it was given; each way
# must give the key source that opens it.
for way in fd stdin environment text; do
  file=$work/$way.TAX
  cp "$work/A.TAX" "$file"
  case $way in
    fd) output=$("$host" --file "$file" --screen 8001 --key-fd 3 --result json 3<"$work/key" </dev/null) ;;
    stdin) output=$("$host" --file "$file" --screen 8001 --key - --result json <"$work/key") ;;
    environment) output=$(FTB_KEY_SOURCE=$key "$host" --file "$file" --screen 8001 --result json </dev/null) ;;
    text) output=$("$host" --file "$file" --screen 8001 --key "$key" --result json </dev/null) ;;
  esac || fail "ftb-host with the key source by $way: $output"
  echo "$way: $output"
  echo "$output" | grep -q -F '"exit_screen": 8001, "saved": true' || fail "ftb-host by $way: $output"
  "$ftbfile" dump "$file" --key "$key" | grep -q -F "\"text\": \"$key\"" ||
    fail "the return saved by ftb-host ($way) lost its key source"
done
usage "not both" "$host" --file "$work/A.TAX" --key "$key" --key-fd 3
usage "no key source came from standard input" sh -c "\"$host\" --file \"$work/A.TAX\" --key - </dev/null"
echo "key-sources: all checks passed"
