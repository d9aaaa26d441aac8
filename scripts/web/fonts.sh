#!/usr/bin/env bash
# Gathers the fonts the browser build bundles into OUT: Noto Sans and Noto Sans Devanagari as
# Debian ships them, and the four CJK faces (regular and bold) cut down with hb-subset to the
# characters the game's texts and content use, so the first visit does not download 40 MB.
#   scripts/web/fonts.sh OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$1
mkdir -p "$out"

latin=/usr/share/fonts/truetype/noto
cjk=/usr/share/fonts/opentype/noto
for f in NotoSans-Regular.ttf NotoSans-Bold.ttf NotoSansDevanagari-Regular.ttf NotoSansDevanagari-Bold.ttf; do
  [ -f "$latin/$f" ] || { echo "fonts: $latin/$f missing (fonts-noto-core)"; exit 1; }
  cp -u "$latin/$f" "$out/$f"
done

# Every character of the shipped texts and content (all twelve languages), plus ASCII.
text="$out.characters.txt"  # beside OUT: it is not shipped
{
  printf ' !"#$%%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\n'
  find "$root/assets" -type f \( -name '*.csv' -o -name '*.json' -o -name '*.txt' \) -print0 | xargs -0 cat
} > "$text.new"
if [ -f "$text" ] && cmp -s "$text" "$text.new"; then
  rm "$text.new"
else
  mv "$text.new" "$text"
fi

# Face order inside Debian's collections: JP KR SC TC HK.
declare -A index=([jp]=0 [kr]=1 [sc]=2 [tc]=3)
for weight in Regular Bold; do
  src="$cjk/NotoSansCJK-$weight.ttc"
  [ -f "$src" ] || { echo "fonts: $src missing (fonts-noto-cjk)"; exit 1; }
  for lang in jp kr sc tc; do
    dst="$out/NotoSansCJK$lang-$weight.otf"
    if [ ! -f "$dst" ] || [ "$text" -nt "$dst" ]; then
      hb-subset --face-index="${index[$lang]}" --text-file="$text" --output-file="$dst" "$src"
    fi
  done
done
