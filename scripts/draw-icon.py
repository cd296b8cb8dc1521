#!/usr/bin/env python3
"""Draws the game's icon at the sizes desktops ask for: a round arena with a fighter dashing across it,
its streak behind it. Usage: draw-icon.py OUT_DIR writes OUT_DIR/<n>x<n>/apps/dash-arena.png."""
import math
import os
import sys

import png_image

SIZES = (16, 24, 32, 48, 64, 128, 256)


def colour_at(x, y):
    """The icon at (x, y) in a unit square, as (r, g, b, a) with values 0 to 1."""
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    if r > 0.48:
        return (0, 0, 0, 0)
    if r > 0.43:
        return (0.95, 0.78, 0.25, 1)  # the arena's gold rim
    colour = (0.10, 0.16, 0.34, 1)  # the arena floor
    # The dash streak: a band from the lower left towards the fighter, widening as it nears it.
    along = (x - 0.2) * 0.7071 + (0.8 - y) * 0.7071
    across = abs((x - 0.2) * 0.7071 - (0.8 - y) * 0.7071)
    if 0 < along < 0.5 and across < 0.02 + along * 0.16:
        fade = along / 0.5
        colour = (0.10 + 0.85 * fade, 0.16 + 0.40 * fade, 0.34 - 0.2 * fade, 1)
    # The fighter, with a white ring.
    fx, fy = 0.64, 0.36
    d = math.hypot(x - fx, y - fy)
    if d < 0.15:
        colour = (1, 1, 1, 1)
    if d < 0.12:
        colour = (0.93, 0.33, 0.20, 1)
    return colour


def draw(size):
    samples = 4  # per side, for smooth edges
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            n = samples * samples
            alpha = acc[3] / n
            rgb = [acc[i] / acc[3] if acc[3] else 0 for i in range(3)]
            row += [round(v * 255) for v in rgb] + [round(alpha * 255)]
        rows.append(row)
    return png_image.encode(size, size, rows)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw-icon.py OUT_DIR")
    for size in SIZES:
        folder = os.path.join(sys.argv[1], f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "dash-arena.png"), "wb") as out:
            out.write(draw(size))


if __name__ == "__main__":
    main()
