#!/bin/sh
# Draws the explorer's map (DOT) as SVG and fails unless it holds every screen of the catalogue
# (7803..7859) and the three exits as nodes.
# usage: draw-map.sh DOT MAP.dot MAP.svg
set -eu
dot=$1 map=$2 svg=$3
"$dot" -Tsvg "$map" -o "$svg"
missing=""
for n in $(seq 7803 7859); do
  grep -q "^  \"$n\" \[label=" "$map" || missing="$missing $n"
done
for n in 6601 7901 8001; do
  grep -q "^  \"exit $n\" \[label=" "$map" || missing="$missing exit-$n"
done
if [ -n "$missing" ]; then echo "draw-map: not in the map:$missing"; exit 1; fi
echo "draw-map: $(grep -c '^  "[^"]*" \[label=' "$map") screens and exits, $(grep -c ' -> ' "$map") moves: $svg"
