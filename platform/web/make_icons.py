#!/usr/bin/env python3
"""The page's icons: the program's own 32-pixel icon, enlarged in whole blocks.

    make_icons.py MAINICON32.png OUTPUT_FOLDER

Reads the 8-bit RGBA (or RGB) PNG that the art tools write and writes icon-32.png,
icon-192.png and icon-512.png, the last two on the icon's own backdrop colour, centred, and
icon-maskable-512.png, smaller within the same backdrop, so that a phone's round or rounded
mask never cuts into it (the circle of 80 % of the side is kept whole). The output depends
on the input only, so two builds give the same files.
"""
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "icons"))
from png_file import read_png  # noqa: E402


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" +
                           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def enlarged(rows, size, backdrop, share=3 / 4):
    side = len(rows)
    block = int(size * share) // side
    margin = (size - side * block) // 2
    out = [[backdrop] * size for _ in range(size)]
    for y, row in enumerate(rows):
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                continue
            for dy in range(block):
                line = out[margin + y * block + dy]
                for dx in range(block):
                    line[margin + x * block + dx] = pixel[:3] + (255,)
    return out


def main():
    source, folder = sys.argv[1], Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    _, _, rows = read_png(source)
    write_png(folder / "icon-32.png", rows)
    backdrop = (0, 128, 128, 255)  # the page's own background
    for size in (192, 512):
        write_png(folder / f"icon-{size}.png", enlarged(rows, size, backdrop))
    # A square whose corners touch the mask's circle: its side is 80 % / sqrt(2) of the icon.
    write_png(folder / "icon-maskable-512.png", enlarged(rows, 512, backdrop, share=0.56))


if __name__ == "__main__":
    main()
