#!/usr/bin/env python3
"""Draws the fourteen toolbar bitmaps from the pixel art below and writes
them as uncompressed BMP files into bitmaps/ beside this script.

Run it after changing a picture and commit the .bmp files with it:
    python3 src/resources/make_bitmaps.py

Each picture is a grid of characters, one per pixel, top row first. The
letters name colours (COLOURS); '.' is the picture's background, which the
editor's toolbar treats as transparent where the mask colour matches it.
Only the Python standard library is used.
"""

import os
import struct
import sys

COLOURS = {
    'K': (0x00, 0x00, 0x00),  # black
    'W': (0xFF, 0xFF, 0xFF),  # white
    'G': (0x80, 0x80, 0x80),  # grey (the mask colour)
    'S': (0xC0, 0xC0, 0xC0),  # silver
    'R': (0xFF, 0x00, 0x00),  # red
    'C': (0x00, 0xFF, 0xFF),  # cyan
    'T': (0x00, 0x80, 0x80),  # teal: lines on the cyan page
    'Y': (0xFF, 0xFF, 0x00),  # yellow: folder body
    'o': (0x80, 0x80, 0x00),  # olive: folder outline
    'L': (0xFF, 0xFF, 0xCC),  # pale yellow: folder light edge (256 and true colour)
}

# The standard 16-colour palette, in the order Windows uses.
PALETTE_16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


def palette_256():
    """The 16 standard colours, a 6x6x6 colour cube and a grey ramp: 256."""
    colours = list(PALETTE_16)
    steps = (0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF)
    colours += [(r, g, b) for r in steps for g in steps for b in steps]
    colours += [(0x08 + 10 * i,) * 3 for i in range(256 - len(colours))]
    assert len(colours) == 256
    return colours


# --- Lettering: a 3 x 5 font, for the DISABLE and COPY pictures -------------

FONT = {
    'A': ['.X.', 'X.X', 'XXX', 'X.X', 'X.X'],
    'B': ['XX.', 'X.X', 'XX.', 'X.X', 'XX.'],
    'C': ['.XX', 'X..', 'X..', 'X..', '.XX'],
    'D': ['XX.', 'X.X', 'X.X', 'X.X', 'XX.'],
    'E': ['XXX', 'X..', 'XX.', 'X..', 'XXX'],
    'I': ['X', 'X', 'X', 'X', 'X'],
    'L': ['X.', 'X.', 'X.', 'X.', 'XX'],
    'O': ['.X.', 'X.X', 'X.X', 'X.X', '.X.'],
    'P': ['XX.', 'X.X', 'XX.', 'X..', 'X..'],
    'S': ['.XX', 'X..', '.X.', '..X', 'XX.'],
    'Y': ['X.X', 'X.X', '.X.', '.X.', '.X.'],
    '2': ['XX.', '..X', '.X.', 'X..', 'XXX'],
    '5': ['XXX', 'X..', 'XX.', '..X', 'XX.'],
    '6': ['.XX', 'X..', 'XX.', 'X.X', '.X.'],
    'c': ['...', '.XX', 'X..', 'X..', '.XX'],
}


def letter(grid, text, x, y, colour, gap=1):
    """Writes text into grid (a list of lists) with its top-left at x, y."""
    for ch in text:
        glyph = FONT[ch]
        for dy, row in enumerate(glyph):
            for dx, bit in enumerate(row):
                if bit == 'X':
                    grid[y + dy][x + dx] = colour
        x += len(glyph[0]) + gap
    return grid


def blank(size):
    return [['.'] * size for _ in range(size)]


# --- The pictures -----------------------------------------------------------

# 101: yellow folder with a white document page (16 colours, white ground).
FOLDER_WITH_PAGE_16 = """
................
......KKKKKK....
......KWWWWKK...
......KWKKWWWK..
......KWWWWWWK..
......KWKKKKWK..
.oooo.KWWWWWWK..
oYYYYoKWKKKKWK..
oYYYYYoooooooooo
oYYYYYYYYYYYYYYo
oYYYYYYYYYYYYYYo
oYYYYYYYYYYYYYYo
oYYYYYYYYYYYYYYo
oYYYYYYYYYYYYYYo
oooooooooooooooo
................
"""

# 102 and 112: list glyph, black squares with lines (grey ground).
LIST_24 = """
........................
........................
........................
........................
...KKK..................
...KKK..KKKKKKKKKKKKKK..
...KKK..................
........................
........................
...KKK..................
...KKK..KKKKKKKKKKKKKK..
...KKK..................
........................
........................
...KKK..................
...KKK..KKKKKKKKKKKKKK..
...KKK..................
........................
........................
...KKK..................
...KKK..KKKKKKKKKKKKKK..
...KKK..................
........................
........................
"""

# 111: list glyph, grey squares with lines (black ground).
LIST_GREY_16 = """
................
................
..SS............
..SS..SSSSSSSS..
................
................
..SS............
..SS..SSSSSSSS..
................
................
..SS............
..SS..SSSSSSSS..
................
................
................
................
"""

# 103 and 109: closed yellow folder (grey ground).
CLOSED_FOLDER_16 = """
................
................
................
..ooooo.........
.oLLLLLo........
.oLYYYYLoooooo..
.oLLLLLLLLLLLLo.
.oLYYYYYYYYYYYo.
.oLYYYYYYYYYYYo.
.oLYYYYYYYYYYYo.
.oLYYYYYYYYYYYo.
.oLYYYYYYYYYYYo.
.oYYYYYYYYYYYYo.
.oooooooooooooo.
................
................
"""

# 104 and 110: closed yellow folder, 24 x 24.
CLOSED_FOLDER_24 = """
........................
........................
........................
........................
...oooooooo.............
..oLLLLLLLLo............
..oLYYYYYYYLooooooooo...
..oLYYYYYYYYLLLLLLLLLo..
..oLLLLLLLLLLLLLLLLLLo..
..oLYYYYYYYYYYYYYYYYYo..
..oLYYYYYYYYYYYYYYYYYo..
..oLYYYYYYYYYYYYYYYYYo..
..oLYYYYYYYYYYYYYYYYYo..
..oLYYYYYYYYYYYYYYYYYo..
..oLYYYYYYYYYYYYYYYYYo..
..oLYYYYYYYYYYYYYYYYYo..
..oLYYYYYYYYYYYYYYYYYo..
..oLYYYYYYYYYYYYYYYYYo..
..oYYYYYYYYYYYYYYYYYYo..
..ooooooooooooooooooooo.
........................
........................
........................
........................
"""

# 107 and 113: open yellow folder with a cyan page (grey ground).
OPEN_FOLDER_CYAN_16 = """
................
................
..ooooo.........
.oLLLLLo........
.oLYKKKKKKKKo...
.oLYKCCCCCCKo...
.oLYKCTTTTCKooo.
.oLYKCCCCCCKYYo.
.oLYKCTTTTCKYYo.
.oLooooooooooooo
.oLLLLLLLLLLLLo.
.oLYYYYYYYYYYYo.
.oYYYYYYYYYYYo..
.ooooooooooooo..
................
................
"""

# 108 and 114: open yellow folder with a white page lettered COPY in red.
OPEN_FOLDER_COPY_24 = """
........................
........................
........................
...KKKKKKKKKKKKKKKKKKK..
...KWWWWWWWWWWWWWWWWWK..
...KWWWWWWWWWWWWWWWWWK..
...KWWWWWWWWWWWWWWWWWK..
...KWWWWWWWWWWWWWWWWWK..
...KWWWWWWWWWWWWWWWWWK..
...KWWWWWWWWWWWWWWWWWK..
...KWWWWWWWWWWWWWWWWWK..
.ooKWWWWWWWWWWWWWWWWWKo.
oLLKWWWWWWWWWWWWWWWWWKo.
oLYKWWWWWWWWWWWWWWWWWKo.
oLYKKKKKKKKKKKKKKKKKKKo.
oLoooooooooooooooooooooo
oLoLLLLLLLLLLLLLLLLLLLo.
oLoLYYYYYYYYYYYYYYYYYo..
oLoLYYYYYYYYYYYYYYYYYo..
ooLYYYYYYYYYYYYYYYYYo...
oLYYYYYYYYYYYYYYYYYYo...
ooooooooooooooooooooo...
........................
........................
"""


def grid(art):
    rows = [list(r) for r in art.strip('\n').split('\n')]
    return rows


def copy_page():
    g = grid(OPEN_FOLDER_COPY_24)
    return letter(g, 'COPY', 5, 5, 'R')


def disabled_16():
    g = blank(16)
    # Five letters in sixteen pixels: the A and the B share no gap.
    letter(g, 'DIS', 0, 2, 'G')
    letter(g, 'AB', 10, 2, 'G', gap=0)
    return letter(g, '256c', 1, 9, 'K')


def disabled_24():
    g = blank(24)
    letter(g, 'DISABLE', 0, 5, 'G')
    return letter(g, '256c', 5, 14, 'K')


# id, file name, bits per pixel, background colour, picture
BITMAPS = [
    (101, 'command_16.bmp', 4, 'W', lambda: grid(FOLDER_WITH_PAGE_16)),
    (102, 'command_24.bmp', 4, 'G', lambda: grid(LIST_24)),
    (103, 'folder256_16.bmp', 8, 'G', lambda: grid(CLOSED_FOLDER_16)),
    (104, 'folder256_24.bmp', 8, 'G', lambda: grid(CLOSED_FOLDER_24)),
    (105, 'disabled256_16.bmp', 8, 'W', disabled_16),
    (106, 'disabled256_24.bmp', 8, 'W', disabled_24),
    (107, 'open256_16.bmp', 8, 'G', lambda: grid(OPEN_FOLDER_CYAN_16)),
    (108, 'open256_24.bmp', 8, 'G', copy_page),
    (109, 'folder_true_16.bmp', 24, 'G', lambda: grid(CLOSED_FOLDER_16)),
    (110, 'folder_true_24.bmp', 24, 'G', lambda: grid(CLOSED_FOLDER_24)),
    (111, 'disabled_true_16.bmp', 24, 'K', lambda: grid(LIST_GREY_16)),
    (112, 'disabled_true_24.bmp', 24, 'G', lambda: grid(LIST_24)),
    (113, 'open_true_16.bmp', 24, 'G', lambda: grid(OPEN_FOLDER_CYAN_16)),
    (114, 'open_true_24.bmp', 24, 'G', copy_page),
]


def pixels(picture, background):
    """The picture as rows of RGB triples, background filled in."""
    size = len(picture)
    for row in picture:
        if len(row) != size:
            raise ValueError('picture is not square: row of %d in %d' % (len(row), size))
    return [[COLOURS[background if c == '.' else c] for c in row] for row in picture]


def encode_bmp(rgb_rows, bits):
    """An uncompressed bottom-up BMP file (BITMAPINFOHEADER)."""
    height = len(rgb_rows)
    width = len(rgb_rows[0])
    palette = {4: PALETTE_16, 8: palette_256()}.get(bits, [])
    index = {colour: i for i, colour in reversed(list(enumerate(palette)))}
    stride = (width * bits + 31) // 32 * 4
    data = bytearray()
    for row in reversed(rgb_rows):
        line = bytearray()
        if bits == 24:
            for r, g, b in row:
                line += bytes((b, g, r))
        elif bits == 8:
            line += bytes(index[c] for c in row)
        else:
            for i in range(0, width, 2):
                line.append(index[row[i]] << 4 | index[row[i + 1]])
        line += bytes(stride - len(line))
        data += line
    colour_table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(data), 2835, 2835,
                       len(palette), 0)
    offset = 14 + len(info) + len(colour_table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    return header + info + colour_table + bytes(data)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'bitmaps')
    os.makedirs(out, exist_ok=True)
    for ident, name, bits, background, draw in BITMAPS:
        rgb = pixels(draw(), background)
        if bits == 4:
            missing = {c for row in rgb for c in row} - set(PALETTE_16)
            if missing:
                raise ValueError('%s: colours outside the 16-colour palette: %s' % (name, missing))
        with open(os.path.join(out, name), 'wb') as f:
            f.write(encode_bmp(rgb, bits))
    return 0


if __name__ == '__main__':
    sys.exit(main())
