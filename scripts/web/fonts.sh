#!/usr/bin/env bash
# The fonts of the browser build, in two folders:
#   PACKED  goes into the data package of the first visit: Noto Sans (Latin, Greek, Cyrillic)
#           cut down to those scripts and the characters of the game's texts, and, for the
#           language names the language list shows in their own scripts, small cuts of the
#           Devanagari and CJK faces holding only those characters (*.names.* files).
#   LAZY    is served beside the page and fetched when a language needs it (and kept by the
#           service worker): Noto Sans Devanagari, and the four CJK faces (regular and bold)
#           cut down to the characters the game's texts and content use.
# Hinting instructions are dropped: the game renders with FreeType's light hinting, which
# does not read them.
#   scripts/web/fonts.sh PACKED LAZY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$1
lazy=$2
mkdir -p "$out" "$lazy"

latin=/usr/share/fonts/truetype/noto
cjk=/usr/share/fonts/opentype/noto

# Every character of the shipped texts and content (all twelve languages), plus ASCII.
text="$out.characters.txt"  # beside OUT: it is not shipped
names="$out.names.txt"
{
  printf ' !"#$%%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\n'
  find "$root/assets" -type f \( -name '*.csv' -o -name '*.json' -o -name '*.txt' \) -print0 | xargs -0 cat
} > "$text.new"
# the language names (third column of the language table)
cut -d, -f3 "$root/assets/CsvBin/Localization.csv" > "$names.new"
for f in "$text" "$names"; do
  if [ -f "$f" ] && cmp -s "$f" "$f.new"; then rm "$f.new"; else mv "$f.new" "$f"; fi
done

# subset SRC DST TEXT [hb-subset options...]: remade when the source, the text or this script
# is newer than DST
subset() {
  local src=$1 dst=$2 chars=$3
  shift 3
  if [ ! -f "$dst" ] || [ "$chars" -nt "$dst" ] || [ "$0" -nt "$dst" ] || [ "$src" -nt "$dst" ]; then
    hb-subset --no-hinting --text-file="$chars" --output-file="$dst.tmp" "$@" "$src"
    mv "$dst.tmp" "$dst"
  fi
}

# Latin, Greek and Cyrillic whole (names and typed text), the rest as the texts use it; the
# other faces: their script whole, the rest as the texts use it. (hb-subset takes either a
# text or a list of code points, so the ranges are written out as text.)
ranges() { python3 -c 'import sys
for r in sys.argv[1:]:
    a, b = (int(x, 16) for x in r.split("-"))
    sys.stdout.write("".join(chr(c) for c in range(a, b + 1) if not 0xD800 <= c < 0xE000))' "$@"; }
{ cat "$text"; ranges 20-7E A0-24F 300-36F 370-3FF 400-52F 1E00-1EFF 2000-206F 20A0-20CF 2100-215F 2190-21FF 2200-22FF 25A0-25FF; } > "$text.latin"
{ cat "$text"; ranges 900-97F A8E0-A8FF 200C-200D 25CC-25CC; } > "$text.devanagari"
for f in "$text.latin" "$text.devanagari"; do
  if [ -f "$f.txt" ] && cmp -s "$f" "$f.txt"; then rm "$f"; else mv "$f" "$f.txt"; fi
done
for weight in Regular Bold; do
  src="$latin/NotoSans-$weight.ttf"
  [ -f "$src" ] || { echo "fonts: $src missing (fonts-noto-core)"; exit 1; }
  subset "$src" "$out/NotoSans-$weight.ttf" "$text.latin.txt"
  src="$latin/NotoSansDevanagari-$weight.ttf"
  [ -f "$src" ] || { echo "fonts: $src missing (fonts-noto-core)"; exit 1; }
  subset "$src" "$lazy/NotoSansDevanagari-$weight.ttf" "$text.devanagari.txt"
done
subset "$latin/NotoSansDevanagari-Regular.ttf" "$out/NotoSansDevanagari-Regular.names.ttf" "$names"

# Face order inside Debian's collections: JP KR SC TC HK.
declare -A index=([jp]=0 [kr]=1 [sc]=2 [tc]=3)
for weight in Regular Bold; do
  src="$cjk/NotoSansCJK-$weight.ttc"
  [ -f "$src" ] || { echo "fonts: $src missing (fonts-noto-cjk)"; exit 1; }
  for lang in jp kr sc tc; do
    subset "$src" "$lazy/NotoSansCJK$lang-$weight.otf" "$text" --face-index="${index[$lang]}"
    if [ "$weight" = Regular ]; then
      subset "$src" "$out/NotoSansCJK$lang-Regular.names.otf" "$names" --face-index="${index[$lang]}"
    fi
  done
done
# files an earlier layout packed that now come on demand
rm -f "$out"/NotoSansDevanagari-Regular.ttf "$out"/NotoSansDevanagari-Bold.ttf "$out"/NotoSansCJK??-Regular.otf "$out"/NotoSansCJK??-Bold.otf
