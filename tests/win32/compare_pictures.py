#!/usr/bin/env python3
"""The pictures dravik.exe draws at start (built with mingw-w64, drawn under wine) are the very
pixels of the PNG files committed in resources/pictures, which the Linux program shows.

    compare_pictures.py DUMP PICTURES_DIR

DUMP is drawn_pictures.exe's output. Only what the committed files use is decoded: 8-bit RGB
or RGBA, not interlaced."""
import struct
import sys
import zlib
from pathlib import Path


def read_png(path):
    data = path.read_bytes()
    width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    if depth != 8 or kind not in (2, 6) or interlace:
        raise ValueError(f"{path.name}: a PNG kind this check does not read")
    channels = 4 if kind == 6 else 3
    compressed, at = b"", 8
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        if tag == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind_of_filter, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind_of_filter == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind_of_filter == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[x] = (row[x] + predictor) & 0xFF
        rows.append(bytes(row))
        previous = row
    pixels = bytearray()
    for row in rows:
        for x in range(width):
            r, g, b = row[x * channels:x * channels + 3]
            a = row[x * channels + 3] if channels == 4 else 0xFF
            pixels += bytes((b, g, r, a))
    return width, height, bytes(pixels)


def main():
    dump, folder = Path(sys.argv[1]).read_bytes(), Path(sys.argv[2])
    failed, at, seen = False, 0, 0
    while at < len(dump):
        end = dump.index(b"\n", at)
        name, width, height = dump[at:end].decode().split()
        size = int(width) * int(height) * 4
        drawn = dump[end + 1:end + 1 + size]
        at = end + 1 + size
        seen += 1
        committed = read_png(folder / f"{name}.png")
        if committed != (int(width), int(height), drawn):
            print(f"FAIL {name}: drawn unlike resources/pictures/{name}.png", file=sys.stderr)
            failed = True
    if seen != len(list(folder.glob("*.png"))):
        print(f"FAIL {seen} pictures drawn, but the folder holds others", file=sys.stderr)
        failed = True
    print(f"{'FAIL' if failed else 'ok  '} {seen} pictures against {folder}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
