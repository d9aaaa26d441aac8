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
echo "screens written to build/screens"
