#!/usr/bin/env bash
# Renders the Minesweeper logic hint with its sentence, and the settings with the Minesweeper
# options, in all twelve languages on a 9:16 and a 9:19.5 phone to build/screens/logic-hint/.
# Fails if one cannot be rendered.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/screens/logic-hint
mkdir -p "$out"
languages="en_US zh_CN zh_TW fr_FR de_DE ja_JP ko_KR pt_BR es_ES ru_RU id_ID hi_IN"
for size in 720x1280 1080x2340; do
  # shellcheck disable=SC2086
  ./build/tools/noguess-screens/tessaro-noguess-screens "$out" "$size" $languages > /dev/null
done
count=$(find "$out" -name 'minesweeper-logic-hint-*.png' -size +10k | wc -l)
echo "$count logic hint screens written to $out"
test "$count" -ge 24
