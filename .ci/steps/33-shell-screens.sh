#!/usr/bin/env bash
# Renders the shell's screens (first-start consent, main page, calendar, shop, settings, privacy and its text)
# in all twelve languages on a 9:16 phone and a 9:19.5 one with a notch and a home bar to
# build/screens/shell/. Fails if one cannot be rendered.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/screens/shell
mkdir -p "$out"
./build/tools/shell-screens/tessaro-shell-screens "$out" 720x1280 > /dev/null
./build/tools/shell-screens/tessaro-shell-screens "$out" --safe-area 120,60 1080x2340 > /dev/null
count=$(find "$out" -name '*.png' -size +10k | wc -l)
echo "$count shell screens written to $out"
test "$count" -ge 192
