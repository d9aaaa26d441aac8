#!/usr/bin/env python3
"""Draws the nine Gomoku opponents (NAME.svg and NAME_small.svg beside this file).

Same hand as the guide character (guide.svg): a 100 x 100 view box, ink outlines 4-5 wide,
flat fills from the palette of docs/style.md, big round eyes with a highlight. The detail
portrait sits on a round tile with a ground shadow; the small one is the face alone, for
rows and the player panel. Run again after a change: python3 make_portraits.py
"""

import os

INK = "#1F2A36"


def eyes(lx, rx, y, r=11, pupil=5, look=2, white="#FFFFFF"):
    return (f'<circle cx="{lx}" cy="{y}" r="{r}" fill="{white}" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{rx}" cy="{y}" r="{r}" fill="{white}" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{lx + look}" cy="{y + 2}" r="{pupil}" fill="{INK}"/>'
            f'<circle cx="{rx - look}" cy="{y + 2}" r="{pupil}" fill="{INK}"/>'
            f'<circle cx="{lx + look + 2}" cy="{y - 1}" r="2" fill="#FFFFFF"/>'
            f'<circle cx="{rx - look + 2}" cy="{y - 1}" r="2" fill="#FFFFFF"/>')


def smile(x1, x2, y, depth=6, colour="#6B7480"):
    mid = (x1 + x2) / 2
    return (f'<path d="M{x1} {y} C{x1 + 4} {y + depth} {x2 - 4} {y + depth} {x2} {y}" '
            f'fill="none" stroke="{colour}" stroke-width="3" stroke-linecap="round"/>')


FACES = {
    # A round pebble, new to the game.
    "pebble": (
        '<ellipse cx="50" cy="58" rx="40" ry="34" fill="#9AA6B2" stroke="#1F2A36" stroke-width="5"/>'
        '<path d="M22 44 C28 34 40 30 52 30" fill="none" stroke="#DDE3EA" stroke-width="5" stroke-linecap="round"/>'
        + eyes(38, 62, 56, r=9, pupil=4) + smile(42, 58, 72)
        + '<circle cx="28" cy="70" r="4" fill="#CC79A7" opacity="0.6"/><circle cx="72" cy="70" r="4" fill="#CC79A7" opacity="0.6"/>'),
    # A quick bunny.
    "hopper": (
        '<path d="M34 40 C24 20 26 4 34 4 C42 4 44 22 42 40 Z M66 40 C76 20 74 4 66 4 C58 4 56 22 58 40 Z" fill="#FFFFFF" stroke="#1F2A36" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M35 34 C30 22 31 12 34 10 C37 12 38 24 38 34 Z M65 34 C70 22 69 12 66 10 C63 12 62 24 62 34 Z" fill="#CC79A7"/>'
        '<ellipse cx="50" cy="62" rx="36" ry="32" fill="#FFFFFF" stroke="#1F2A36" stroke-width="5"/>'
        + eyes(37, 63, 58, r=10) +
        '<path d="M46 70 L50 74 L54 70 Z" fill="#CC79A7" stroke="#1F2A36" stroke-width="2" stroke-linejoin="round"/>'
        '<path d="M50 74 L50 79 M44 80 C47 83 53 83 56 80" fill="none" stroke="#1F2A36" stroke-width="3" stroke-linecap="round"/>'),
    # A calm gardener with a maple leaf on the head.
    "maple": (
        '<ellipse cx="50" cy="60" rx="36" ry="34" fill="#F4D3A8" stroke="#1F2A36" stroke-width="5"/>'
        '<path d="M16 54 C16 30 32 22 50 22 C68 22 84 30 84 54 C74 42 62 38 50 38 C38 38 26 42 16 54 Z" fill="#009E73" stroke="#1F2A36" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M50 30 L44 18 L36 20 L40 10 L32 6 L44 4 L50 -2 L56 4 L68 6 L60 10 L64 20 L56 18 Z" transform="translate(0 8) scale(1 0.9)" fill="#D55E00" stroke="#1F2A36" stroke-width="3" stroke-linejoin="round"/>'
        + eyes(38, 62, 60, r=9, pupil=4) + smile(42, 58, 76, colour="#8A5A00")),
    # An old sailor: cap and white beard.
    "reef": (
        '<ellipse cx="50" cy="58" rx="36" ry="34" fill="#F4D3A8" stroke="#1F2A36" stroke-width="5"/>'
        '<path d="M18 70 C20 94 80 94 82 70 C72 78 28 78 18 70 Z" fill="#FFFFFF" stroke="#1F2A36" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M16 40 C16 22 84 22 84 40 Z" fill="#FFFFFF" stroke="#1F2A36" stroke-width="4" stroke-linejoin="round"/>'
        '<rect x="14" y="38" width="72" height="9" rx="4" fill="#0072B2" stroke="#1F2A36" stroke-width="4"/>'
        '<path d="M44 30 L50 25 L56 30 L50 35 Z" fill="#E69F00"/>'
        + eyes(38, 62, 58, r=8, pupil=4) +
        '<path d="M30 52 L44 50 M56 50 L70 52" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
        '<circle cx="50" cy="68" r="5" fill="#E69F00" stroke="#8A5A00" stroke-width="2"/>'),
    # The professor owl, with spectacles.
    "owl": (
        '<path d="M22 34 L18 12 L38 26 Z M78 34 L82 12 L62 26 Z" fill="#8A5A00" stroke="#1F2A36" stroke-width="4" stroke-linejoin="round"/>'
        '<ellipse cx="50" cy="56" rx="38" ry="38" fill="#8A5A00" stroke="#1F2A36" stroke-width="5"/>'
        '<ellipse cx="50" cy="70" rx="22" ry="20" fill="#F4D3A8"/>'
        + eyes(35, 65, 48, r=13, pupil=6) +
        '<circle cx="35" cy="48" r="16" fill="none" stroke="#E69F00" stroke-width="3"/><circle cx="65" cy="48" r="16" fill="none" stroke="#E69F00" stroke-width="3"/>'
        '<path d="M51 48 L49 48" stroke="#E69F00" stroke-width="3"/>'
        '<path d="M44 62 L50 72 L56 62 Z" fill="#E69F00" stroke="#1F2A36" stroke-width="3" stroke-linejoin="round"/>'),
    # A sly fox.
    "kitsune": (
        '<path d="M20 44 L16 6 L44 28 Z M80 44 L84 6 L56 28 Z" fill="#E69F00" stroke="#1F2A36" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M22 36 L20 16 L36 28 Z M78 36 L80 16 L64 28 Z" fill="#1F2A36"/>'
        '<path d="M12 46 C12 28 30 24 50 24 C70 24 88 28 88 46 C88 66 66 90 50 92 C34 90 12 66 12 46 Z" fill="#E69F00" stroke="#1F2A36" stroke-width="5" stroke-linejoin="round"/>'
        '<path d="M26 62 C36 60 44 66 50 92 C56 66 64 60 74 62 C70 78 58 90 50 92 C42 90 30 78 26 62 Z" fill="#FFFFFF"/>'
        '<path d="M28 50 C32 44 40 44 44 50 C40 52 32 52 28 50 Z M56 50 C60 44 68 44 72 50 C68 52 60 52 56 50 Z" fill="#FFFFFF" stroke="#1F2A36" stroke-width="3" stroke-linejoin="round"/>'
        '<circle cx="38" cy="49" r="3" fill="#1F2A36"/><circle cx="62" cy="49" r="3" fill="#1F2A36"/>'
        '<ellipse cx="50" cy="80" rx="5" ry="4" fill="#1F2A36"/>'
        '<path d="M40 70 C44 74 48 72 50 70 C52 72 56 74 60 70" fill="none" stroke="#1F2A36" stroke-width="2" stroke-linecap="round"/>'),
    # A stone giant.
    "golem": (
        '<path d="M16 30 L30 14 L70 14 L84 30 L86 74 L70 92 L30 92 L14 74 Z" fill="#6B7480" stroke="#1F2A36" stroke-width="5" stroke-linejoin="round"/>'
        '<path d="M30 14 L38 30 L30 40 M84 30 L70 36 L72 50 M14 74 L28 70 M70 92 L66 80" fill="none" stroke="#1F2A36" stroke-width="3" stroke-linecap="round"/>'
        '<rect x="24" y="42" width="52" height="8" rx="3" fill="#1F2A36"/>'
        '<rect x="28" y="48" width="16" height="12" rx="3" fill="#F0E442" stroke="#5E5400" stroke-width="3"/>'
        '<rect x="56" y="48" width="16" height="12" rx="3" fill="#F0E442" stroke="#5E5400" stroke-width="3"/>'
        '<path d="M36 76 L64 76" stroke="#1F2A36" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="24" cy="24" r="3" fill="#9AA6B2"/><circle cx="74" cy="84" r="3" fill="#9AA6B2"/>'),
    # A fierce dragon.
    "dragon": (
        '<path d="M26 30 L14 4 L38 22 Z M74 30 L86 4 L62 22 Z" fill="#F0E442" stroke="#5E5400" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M14 50 C14 28 30 20 50 20 C70 20 86 28 86 50 C86 64 80 72 74 76 L74 86 C74 92 26 92 26 86 L26 76 C20 72 14 64 14 50 Z" fill="#009E73" stroke="#1F2A36" stroke-width="5" stroke-linejoin="round"/>'
        '<path d="M44 22 L50 12 L56 22" fill="#D55E00" stroke="#1F2A36" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M24 44 L42 50 M76 44 L58 50" stroke="#1F2A36" stroke-width="5" stroke-linecap="round"/>'
        + eyes(34, 66, 54, r=8, pupil=4, white="#F0E442") +
        '<ellipse cx="50" cy="78" rx="20" ry="10" fill="#7FD1B5" stroke="#1F2A36" stroke-width="3"/>'
        '<circle cx="43" cy="76" r="3" fill="#1F2A36"/><circle cx="57" cy="76" r="3" fill="#1F2A36"/>'),
    # The grandmaster: a black cat with a white headband and a stone.
    "kuro": (
        '<path d="M20 40 L18 8 L44 26 Z M80 40 L82 8 L56 26 Z" fill="#1F2A36" stroke="#0B1620" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M24 32 L23 16 L36 26 Z M76 32 L77 16 L64 26 Z" fill="#CC79A7"/>'
        '<ellipse cx="50" cy="56" rx="38" ry="36" fill="#1F2A36" stroke="#0B1620" stroke-width="5"/>'
        '<path d="M14 40 C30 34 70 34 86 40 L86 48 C70 42 30 42 14 48 Z" fill="#FFFFFF" stroke="#0B1620" stroke-width="3" stroke-linejoin="round"/>'
        '<circle cx="50" cy="40" r="5" fill="#D55E00"/>'
        '<ellipse cx="36" cy="58" rx="9" ry="10" fill="#F0E442" stroke="#5E5400" stroke-width="3"/>'
        '<ellipse cx="64" cy="58" rx="9" ry="10" fill="#F0E442" stroke="#5E5400" stroke-width="3"/>'
        '<ellipse cx="36" cy="59" rx="2.5" ry="7" fill="#0B1620"/><ellipse cx="64" cy="59" rx="2.5" ry="7" fill="#0B1620"/>'
        '<path d="M46 70 L50 74 L54 70 Z" fill="#CC79A7"/>'
        '<path d="M42 78 C46 82 54 82 58 78" fill="none" stroke="#9AA6B2" stroke-width="3" stroke-linecap="round"/>'
        '<path d="M16 66 L34 68 M16 74 L34 72 M84 66 L66 68 M84 74 L66 72" stroke="#9AA6B2" stroke-width="2" stroke-linecap="round"/>'),
}

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, face in FACES.items():
        with open(os.path.join(here, f"{name}_small.svg"), "w") as f:
            f.write(f"{HEAD}\n{face}\n</svg>\n")
        # The detail portrait: the face on a paper tile with a ground shadow, a little
        # smaller so the ears stay inside.
        tile = ('<rect x="3" y="3" width="94" height="94" rx="22" fill="#F4F1EA" stroke="#DDE3EA" stroke-width="3"/>'
                '<ellipse cx="50" cy="90" rx="30" ry="5" fill="#DDE3EA"/>')
        with open(os.path.join(here, f"{name}.svg"), "w") as f:
            f.write(f'{HEAD}\n{tile}\n<g transform="translate(9 7) scale(0.82)">{face}</g>\n</svg>\n')


if __name__ == "__main__":
    main()
