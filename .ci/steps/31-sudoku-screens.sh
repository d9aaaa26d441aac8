#!/usr/bin/env bash
# Renders the Sudoku screen in its main moments (level list, a game with notes, highlights and
# a conflict, the tool groups, a won board) on two phone sizes, in English and Japanese.
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build/screens/sudoku
./build/tools/sudoku-screens/tessaro-sudoku-screens build/screens/sudoku --lang en_US,ja_JP \
  720x1280 1080x2340
for f in build/screens/sudoku/*.png; do test -s "$f"; done
echo "sudoku screens written to build/screens/sudoku"
