#!/usr/bin/env python3
"""Draws the menu's five stage pictures (content/sprites/stages/stageN.png): a top view of an arena floor
with its walls, each stage in its own colours. Standard library only."""
import pathlib

import png_image

W, H = 320, 180
STAGES = [
    # floor, walls, rectangles (x0, y0, x1, y1) in picture pixels
    ((82, 128, 87), (115, 102, 89), [(40, 30, 110, 45), (40, 30, 55, 80), (210, 30, 280, 45), (265, 30, 280, 80),
                                     (40, 135, 110, 150), (210, 135, 280, 150), (145, 75, 175, 105)]),
    ((150, 120, 80), (90, 60, 40), [(60, 20, 75, 160), (245, 20, 260, 160), (120, 80, 200, 100)]),
    ((70, 100, 140), (200, 210, 225), [(30, 60, 130, 75), (190, 105, 290, 120), (150, 20, 170, 70),
                                       (150, 110, 170, 160)]),
    ((120, 70, 110), (240, 190, 90), [(80, 40, 240, 55), (80, 125, 240, 140), (30, 80, 60, 100),
                                      (260, 80, 290, 100)]),
    ((40, 40, 48), (220, 60, 50), [(100, 30, 220, 42), (100, 138, 220, 150), (100, 30, 112, 150),
                                   (208, 30, 220, 150), (150, 80, 170, 100)]),
]


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "sprites" / "stages"
    out.mkdir(parents=True, exist_ok=True)
    for n, (floor, wall, rects) in enumerate(STAGES, start=1):
        pixels = [[floor] * W for _ in range(H)]
        for y in range(H):
            for x in range(W):
                border = x < 8 or y < 8 or x >= W - 8 or y >= H - 8
                if border or any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in rects):
                    pixels[y][x] = wall
        (out / f"stage{n}.png").write_bytes(png_image.encode(W, H, [[c for px in row for c in px] for row in pixels], 3))


if __name__ == "__main__":
    main()
