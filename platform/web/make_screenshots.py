#!/usr/bin/env python3
"""The pictures an installed app shows in the store-like install dialog of a phone: a game in
play, in the hand (portrait) and turned (landscape), made from the program's own pictures.

    make_screenshots.py PICTURES_FOLDER OUTPUT_FOLDER

Writes screenshot-narrow.png (720 x 1280) and screenshot-wide.png (1280 x 720): the playfield
(the background with the ship, its two sweepers and a few rocks) twice as large as the game
draws it, with the window's gray beside or below it as the page lays it out. The output
depends on the inputs only, so two builds give the same files.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "icons"))
from png_file import read_png  # noqa: E402
from make_icons import write_png  # noqa: E402

ZOOM = 2
FACE = (192, 192, 192, 255)  # the window's gray
# Where the scene's pictures stand in the 320 x 320 playfield: the ship, its sweepers close
# behind it, and rocks about it.
SCENE = [("ROCK", 40, 210), ("ROCK", 250, 60), ("ROCK", 190, 250), ("ROCK", 96, 40),
         ("BALL2", 118, 150), ("BALL1", 100, 150), ("SHIP1", 140, 148)]


def playfield(pictures):
    _, _, background = read_png(pictures / "BACKGROUND.png")
    field = [[pixel[:3] + (255,) for pixel in row] for row in background]
    for name, left, top in SCENE:
        _, _, sprite = read_png(pictures / f"{name}.png")
        for y, row in enumerate(sprite):
            for x, pixel in enumerate(row):
                # Black is the pictures' clear colour: the mask leaves the background there.
                if pixel[:3] != (0, 0, 0) and 0 <= top + y < 320 and 0 <= left + x < 320:
                    field[top + y][left + x] = pixel[:3] + (255,)
    return field


def screenshot(field, width, height, left, top):
    out = [[FACE] * width for _ in range(height)]
    for y, row in enumerate(field):
        for x, pixel in enumerate(row):
            for dy in range(ZOOM):
                line = out[top + y * ZOOM + dy]
                for dx in range(ZOOM):
                    line[left + x * ZOOM + dx] = pixel
    return out


def main():
    pictures, folder = Path(sys.argv[1]), Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    field = playfield(pictures)
    write_png(folder / "screenshot-narrow.png", screenshot(field, 720, 1280, 40, 100))
    write_png(folder / "screenshot-wide.png", screenshot(field, 1280, 720, 40, 40))


if __name__ == "__main__":
    main()
