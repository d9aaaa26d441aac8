#!/usr/bin/env python3
"""Draws the web app's icons from the game tiles of assets/Sprite/game: an SVG plate with the
three tiles, rendered to PNG with rsvg-convert (192 and 512 px, and a maskable 512 px whose
art stays inside the safe circle).

    scripts/web/icons.py OUT_DIR
"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parents[2]
out = pathlib.Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
template = (root / "web" / "icon.svg").read_text()


def inner(name):
    svg = (root / "assets" / "Sprite" / "game" / f"{name}.svg").read_text()
    body = re.sub(r"^.*?<svg[^>]*>", "", svg, flags=re.S)
    return re.sub(r"</svg>\s*$", "", body)


def tiles(scale):
    # Minesweeper large at the front, Sudoku and Gomoku behind it.
    places = [("sudoku", 8, 8, 46), ("gomoku", 46, 8, 46), ("minesweeper", 22, 34, 58)]
    c = 50 * (1 - scale)
    parts = []
    for name, x, y, size in places:
        parts.append(
            f'<svg x="{c + x * scale:.2f}" y="{c + y * scale:.2f}" width="{size * scale:.2f}" '
            f'height="{size * scale:.2f}" viewBox="0 0 100 100">{inner(name)}</svg>')
    return "\n".join(parts)


plain = template.replace("@TILES@", tiles(1.0))
# maskable: no rounded corners (the launcher cuts its own shape), art inside the inner 80 %
maskable = template.replace('rx="22" ', "").replace("@TILES@", tiles(0.72))
(out / "icon.svg").write_text(plain)
(out / "icon-maskable.svg").write_text(maskable)
for size in (192, 512):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                    str(out / f"icon-{size}.png"), str(out / "icon.svg")], check=True)
subprocess.run(["rsvg-convert", "-w", "512", "-h", "512", "-o", str(out / "icon-maskable-512.png"),
                str(out / "icon-maskable.svg")], check=True)
