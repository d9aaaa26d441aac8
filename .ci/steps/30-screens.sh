#!/usr/bin/env bash
# Renders every scene in assets/Scenes to build/screens/NAME.png with the software renderer,
# so people can look at the screens without a display. Fails if a scene cannot be rendered.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/screens
for scene in assets/Scenes/*.json; do
  name=$(basename "$scene" .json)
  ./build/app/tessaro --screenshot "build/screens/$name.png" --scene "$name" --after 1
  test -s "build/screens/$name.png"
done
# The same screens on a phone with a notch, in a few scripts.
./build/app/tessaro --screenshot build/screens/Main-notch-ru.png --scene Main --size 1080x2400 --safe-area 120,60 --lang 10
./build/app/tessaro --screenshot build/screens/Main-landscape-ja.png --scene Main --size 2400x1080 --lang 6
# The Minesweeper screen at its first-run question, in play, won, lost and with its settings,
# on a plain phone and on a tall one with a notch and a home bar, in all twelve languages.
for lang in $(seq 1 12); do
  ./build/tools/mine-screens/tessaro-mine-screens build/screens/minesweeper --lang "$lang" 720x1280
  ./build/tools/mine-screens/tessaro-mine-screens build/screens/minesweeper --lang "$lang" \
    --safe-area 120,60 1080x2340
done
for moment in first-run progress win lose settings; do
  for lang in $(seq 1 12); do
    for size in 720x1280 1080x2340-notch; do
      test -s "build/screens/minesweeper/minesweeper-$moment-$size-$lang.png"
    done
  done
done
# The Minesweeper screen in a landscape window.
./build/tools/mine-screens/tessaro-mine-screens build/screens/minesweeper 1600x900
echo "screens written to build/screens"
