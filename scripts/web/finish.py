#!/usr/bin/env python3
"""Finishes build-web/: writes the service worker with the build's file list and a version
made from their contents, compresses every file beside itself (.gz, and .br when brotli is
there) for the server, and prints the sizes a first visit downloads.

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

digest = hashlib.sha256()
for name in shipped:
    digest.update(name.encode())
    digest.update((out / name).read_bytes())
version = digest.hexdigest()[:16]
files = ["./"] + shipped
sw = (root / "web" / "sw.js").read_text()
sw = sw.replace("'@VERSION@'", json.dumps(version)).replace("@FILES@", json.dumps(files))
(out / "sw.js").write_text(sw)

brotli = shutil.which("brotli")
total = {"raw": 0, "gzip": 0, "brotli": 0}
print(f"{'file':28} {'bytes':>10} {'gzip':>10} {'brotli':>10}")
for name in shipped + ["sw.js"]:
    path = out / name
    data = path.read_bytes()
    packed = gzip.compress(data, 9)
    (out / (name + ".gz")).write_bytes(packed)
    br = len(packed)
    if brotli:
        subprocess.run([brotli, "-f", "-q", "11", "-o", str(out / (name + ".br")), str(path)],
                       check=True)
        br = (out / (name + ".br")).stat().st_size
    total["raw"] += len(data)
    total["gzip"] += len(packed)
    total["brotli"] += br
    print(f"{name:28} {len(data):>10} {len(packed):>10} {br:>10}")
print(f"{'first visit':28} {total['raw']:>10} {total['gzip']:>10} {total['brotli']:>10}")
(out / "sizes.json").write_text(json.dumps({"version": version, **total}, indent=1) + "\n")
