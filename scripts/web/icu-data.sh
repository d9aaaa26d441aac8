#!/usr/bin/env bash
# Cuts ICU's data archive down to what the browser build reads: line and character breaking
# in its twelve languages and the character properties (script, case, grapheme clusters).
# Dates are not ICU's there (the page formats them with the browser's Intl, see
# engine/services/device/DeviceFormatWeb.cpp), so no locale, calendar, zone or currency data.
# The full archive is about 30 MB; this one is about 0.7 MB.
#   scripts/web/icu-data.sh OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
out=$1
host="$TESSARO_WEB_PREFIX/share/icu-host"
full=$(ls "$host"/icudt*l.dat | head -1)
name=$(basename "$full")
mkdir -p "$out"
if [ -f "$out/$name" ] && [ "$out/$name" -nt "$full" ] && [ "$out/$name" -nt "$0" ]; then
  exit 0
fi
# the system's icupkg (icu-devtools), the same ICU version as the archive
icupkg=icupkg

# Languages of the game (Chinese in both scripts, every regional variant of each).
langs='en|zh|fr|de|ja|ko|pt|es|ru|id|hi'
"$icupkg" -l "$full" | awk -v langs="^(${langs})([_.]|$)" '
  {
    item = $0
    n = split(item, part, "/")
    leaf = part[n]
    dir = n > 1 ? part[1] : ""
    keep = 0
    if (dir == "") {
      # properties (not the character names), composed normalisation, locale ids
      if (leaf ~ /\.icu$/ && leaf != "unames.icu") keep = 1
      else if (leaf == "nfc.nrm") keep = 1
      else if (leaf ~ /^(root|res_index|pool|likelySubtags|metadata|icuver|icustd)\.res$/) keep = 1
    } else if (dir == "brkitr") {
      # line and character breaking; no word, sentence or title rules
      if (leaf ~ /^(line|char).*\.brk$/ || leaf ~ /^(root|res_index)\.res$/ || leaf ~ langs) keep = 1
    }
    if (!keep) print item
  }' > "$out/remove.txt"
# The dictionaries (Thai, Khmer, Lao, Burmese, CJK words) are left out on purpose: root.res
# names them, and nothing here breaks words in those scripts.
mkdir -p "$out/.tmp"
"$icupkg" --ignore-deps -r "$out/remove.txt" "$full" "$out/.tmp/$name"
mv "$out/.tmp/$name" "$out/$name"
rmdir "$out/.tmp"
rm -f "$out/remove.txt"
echo "icu data: $(du -h "$out/$name" | cut -f1) of $(du -h "$full" | cut -f1)"
