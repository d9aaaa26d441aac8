#!/usr/bin/env python3
"""Finishes build-web/: writes the service worker with the build's file list and a version
made from their contents, compresses every file beside itself (.gz, and .br when brotli is
there) for the server, lists what the server may serve (served.txt), and prints the sizes a
first visit downloads: the page's own files, and the fonts each language fetches on top.

    scripts/web/finish.py OUT_DIR
"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parents[2]
out = pathlib.Path(sys.argv[1])
shipped = ["index.html", "manifest.webmanifest", "tessaro.js", "tessaro.wasm", "tessaro.data",
           "icons/icon.svg", "icons/icon-192.png", "icons/icon-512.png",
           "icons/icon-maskable-512.png"]
# fetched when a language needs them (scripts/web/fonts.sh), kept by the service worker then
fonts = sorted("fonts/" + p.name for p in (out / "fonts").glob("*") if p.suffix in (".ttf", ".otf"))
# already compressed: sent as they are
as_is = (".png",)

digest = hashlib.sha256()
for name in shipped + fonts:
    digest.update(name.encode())
    digest.update((out / name).read_bytes())
version = digest.hexdigest()[:16]
sw = (root / "web" / "sw.js").read_text()
sw = sw.replace("'@VERSION@'", json.dumps(version)).replace("@FILES@", json.dumps(["./"] + shipped))
(out / "sw.js").write_text(sw)

brotli = shutil.which("brotli")
sizes = {}
for name in shipped + ["sw.js"] + fonts:
    path = out / name
    data = path.read_bytes()
    for stale in (out / (name + ".gz"), out / (name + ".br")):
        stale.unlink(missing_ok=True)
    if path.suffix in as_is:
        sizes[name] = (len(data), len(data), len(data))
        continue
    packed = gzip.compress(data, 9)
    (out / (name + ".gz")).write_bytes(packed)
    br = len(packed)
    if brotli:
        subprocess.run([brotli, "-f", "-q", "11", "-o", str(out / (name + ".br")), str(path)],
                       check=True)
        br = (out / (name + ".br")).stat().st_size
    sizes[name] = (len(data), len(packed), br)

# What the server may answer with: the app's files and nothing else of the folder.
(out / "served.txt").write_text("\n".join(["index.html", "sw.js"] + shipped[1:] + fonts) + "\n")

print(f"{'file':36} {'bytes':>10} {'gzip':>10} {'brotli':>10}")
total = [0, 0, 0]
for name in shipped + ["sw.js"]:
    raw, gz, br = sizes[name]
    total = [total[0] + raw, total[1] + gz, total[2] + br]
    print(f"{name:36} {raw:>10} {gz:>10} {br:>10}")
print(f"{'first visit (Latin script)':36} {total[0]:>10} {total[1]:>10} {total[2]:>10}")
# the fonts a language adds (both weights)
extra = {"hi": "NotoSansDevanagari", "ja": "NotoSansCJKjp", "ko": "NotoSansCJKkr",
         "zh-Hans": "NotoSansCJKsc", "zh-Hant": "NotoSansCJKtc"}
per_language = {}
for lang, face in extra.items():
    names = [f for f in fonts if pathlib.Path(f).name.startswith(face + "-")]
    add = [sum(sizes[f][i] for f in names) for i in range(3)]
    per_language[lang] = {"raw": total[0] + add[0], "gzip": total[1] + add[1], "brotli": total[2] + add[2]}
    print(f"{'first visit, ' + lang:36} {per_language[lang]['raw']:>10} "
          f"{per_language[lang]['gzip']:>10} {per_language[lang]['brotli']:>10}")
(out / "sizes.json").write_text(json.dumps(
    {"version": version, "raw": total[0], "gzip": total[1], "brotli": total[2],
     "languages": per_language, "files": {k: dict(zip(("raw", "gzip", "brotli"), v)) for k, v in sizes.items()}},
    indent=1) + "\n")
