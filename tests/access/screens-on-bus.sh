#!/bin/sh
# Reads every screen of the module over the accessibility bus on a full return: the return a
# whole claim (claim-typical) leaves, played first offscreen, then each screen started on a copy
# of it and read by screen_reader.py in a D-Bus session and on an X server of their own.
# Usage: screens-on-bus.sh FTB-HOST MODULE CATALOGUE.cpp CLAIM.play
set -eu
host=$1 module=$2 catalogue=$3 claim=$4
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
{ cat "$claim"; printf '\nkeep full.TAX\n'; } > "$dir/full.play"
cp "$(dirname "$claim")"/*.json "$dir/" 2>/dev/null || true
QT_QPA_PLATFORM=offscreen "$host" --module "$module" --play "$dir/full.play" > "$dir/play.log" ||
    { cat "$dir/play.log"; echo "FAILED: the claim that makes the full return"; exit 1; }
sh "$here/on-bus.sh" "$here/screen_reader.py" --host "$host" --module "$module" \
    screens --return "$dir/full.TAX" --catalogue "$catalogue"
