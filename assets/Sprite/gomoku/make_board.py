#!/usr/bin/env python3
"""Draws the Gomoku board picture (board.svg beside this file).

The picture is 20 cells wide: the 19 x 19 points sit one cell in from each edge, and the
half cell outside the outermost lines carries the coordinates (columns A-T without I,
rows 1-19 from the bottom). The letters are drawn as strokes, since the game's SVG
renderer draws no text. Run it again after a change: python3 make_board.py
"""

CELL = 50
N = 19
SIZE = 20 * CELL
INK = "#1F2A36"
WOOD = "#E3B86F"
WOOD_EDGE = "#B9873A"

# Stroke glyphs on a 4 x 6 grid (x right, y down); each a list of polylines.
GLYPHS = {
    "0": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)]],
    "1": [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "2": [[(0, 0), (4, 0), (4, 3), (0, 3), (0, 6), (4, 6)]],
    "3": [[(0, 0), (4, 0), (4, 6), (0, 6)], [(1, 3), (4, 3)]],
    "4": [[(0, 0), (0, 3), (4, 3)], [(4, 0), (4, 6)]],
    "5": [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]],
    "6": [[(4, 0), (0, 0), (0, 6), (4, 6), (4, 3), (0, 3)]],
    "7": [[(0, 0), (4, 0), (2, 6)]],
    "8": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)], [(0, 3), (4, 3)]],
    "9": [[(4, 3), (0, 3), (0, 0), (4, 0), (4, 6), (0, 6)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    "B": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(3, 3), (4, 4), (4, 5), (3, 6), (0, 6)]],
    "C": [[(4, 0), (0, 0), (0, 6), (4, 6)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 0), (0, 0), (0, 6), (4, 6), (4, 3), (2, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "J": [[(4, 0), (4, 6), (0, 6), (0, 4)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.5)], [(1.4, 2.5), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)]],
    "P": [[(0, 6), (0, 0), (4, 0), (4, 3), (0, 3)]],
    "Q": [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)], [(2.5, 4.5), (4.3, 6.5)]],
    "R": [[(0, 6), (0, 0), (4, 0), (4, 3), (0, 3), (4, 6)]],
    "S": [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
}
COLUMNS = "ABCDEFGHJKLMNOPQRST"


def text(s, cx, cy, h):
    """Polylines of `s` centred on (cx, cy), glyphs h units high."""
    k = h / 6.0
    gap = 1.6
    width = len(s) * 4 + (len(s) - 1) * gap
    x0 = cx - width * k / 2
    y0 = cy - h / 2
    out = []
    for i, ch in enumerate(s):
        ox = x0 + i * (4 + gap) * k
        for line in GLYPHS[ch]:
            pts = " ".join(f"{ox + x * k:.1f},{y0 + y * k:.1f}" for x, y in line)
            out.append(f'<polyline points="{pts}"/>')
    return out


def point(i):
    return CELL * (i + 1)


def main():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
             f'viewBox="0 0 {SIZE} {SIZE}">']
    parts.append(f'<rect x="4" y="4" width="{SIZE - 8}" height="{SIZE - 8}" rx="24" '
                 f'fill="{WOOD}" stroke="{WOOD_EDGE}" stroke-width="8"/>')
    lines = []
    for i in range(N):
        p = point(i)
        lines.append(f'<line x1="{point(0)}" y1="{p}" x2="{point(N - 1)}" y2="{p}"/>')
        lines.append(f'<line x1="{p}" y1="{point(0)}" x2="{p}" y2="{point(N - 1)}"/>')
    parts.append(f'<g stroke="{INK}" stroke-width="3" stroke-linecap="square">')
    parts += lines
    parts.append("</g>")
    parts.append(f'<rect x="{point(0)}" y="{point(0)}" width="{point(N - 1) - point(0)}" '
                 f'height="{point(N - 1) - point(0)}" fill="none" stroke="{INK}" stroke-width="6"/>')
    for sx in (3, 9, 15):
        for sy in (3, 9, 15):
            parts.append(f'<circle cx="{point(sx)}" cy="{point(sy)}" r="9" fill="{INK}"/>')
    labels = []
    h = 17
    edge = CELL * 0.3
    for i, letter in enumerate(COLUMNS):
        labels += text(letter, point(i), edge, h)
        labels += text(letter, point(i), SIZE - edge, h)
    for i in range(N):
        row = str(N - i)  # row 1 at the bottom
        labels += text(row, edge, point(i), h)
        labels += text(row, SIZE - edge, point(i), h)
    parts.append(f'<g fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round" '
                 f'stroke-linejoin="round">')
    parts += labels
    parts.append("</g>")
    parts.append("</svg>")
    with open(__file__.rsplit("/", 1)[0] + "/board.svg" if "/" in __file__ else "board.svg",
              "w") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
