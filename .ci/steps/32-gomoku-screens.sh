#!/usr/bin/env bash
# Renders the Gomoku screen (a game with the newest-stone marker, its end with the winning
# line, the result, the opponent list and an opponent) at two phone sizes into
# build/screens/gomoku/. Fails if a screen cannot be rendered.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/screens/gomoku
./build/tools/gomoku-screens/tessaro-gomoku-screens build/screens/gomoku 720x1280 1080x2340
for f in build/screens/gomoku/*.png; do test -s "$f"; done
echo "Gomoku screens written to build/screens/gomoku"
