#!/usr/bin/env python3
"""The pictures dravik.exe draws at start (built with mingw-w64, drawn under wine) are the very
pixels of the PNG files committed in resources/pictures, which the Linux program shows.

    compare_pictures.py DUMP PICTURES_DIR

DUMP is drawn_pictures.exe's output. Only what the committed files use is decoded: 8-bit RGB
or RGBA, not interlaced."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "icons"))
from png_file import read_png  # noqa: E402


def read_bgra(path):
    """The file's pixels as the program keeps them: blue, green, red, alpha."""
    width, height, rows = read_png(path)
    pixels = bytes(c for row in rows for (r, g, b, a) in row for c in (b, g, r, a))
    return width, height, pixels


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
        committed = read_bgra(folder / f"{name}.png")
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
