#!/usr/bin/env python3
"""Draws the interface's icon set into content/sprites: ui/coin, ui/lock, ui/pause, ui/sound_on, ui/sound_off,
one badge per item the air boxes drop, items/<template name> (red badges for the weapons, blue for the
power-ups, as the items' own glow), and the menu's title logo ui/logo. Every icon is a few flat shapes with one
dark outline around them, drawn from distance functions so the edges are smooth at any size.

Usage: make-ui-icons.py            writes the files
       make-ui-icons.py --check    exits 1 naming every file that is missing or differs from what it draws
Standard library only."""
import math
import pathlib
import sys

import png_image

SIZE = 128
SPRITES = pathlib.Path(__file__).resolve().parent.parent / "content" / "sprites"
OUTLINE = (0.09, 0.08, 0.14)
STROKE = 0.035  # the outline's width, in icon units (the icon is 1 across)


# Shapes: signed distance (negative inside) at (x, y), x to the right, y up, the icon from 0 to 1.

class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bounds = (cx - r, cy - r, cx + r, cy + r)

    def dist(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Box:
    """A rectangle centred on (cx, cy), half sizes hw, hh, corners rounded by `round`, turned by `turn` degrees."""

    def __init__(self, cx, cy, hw, hh, round=0.0, turn=0.0):
        self.cx, self.cy, self.hw, self.hh, self.round = cx, cy, hw, hh, round
        self.cos, self.sin = math.cos(math.radians(-turn)), math.sin(math.radians(-turn))
        reach = math.hypot(hw, hh)
        self.bounds = (cx - reach, cy - reach, cx + reach, cy + reach)

    def dist(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        dx, dy = dx * self.cos - dy * self.sin, dx * self.sin + dy * self.cos
        qx, qy = abs(dx) - self.hw + self.round, abs(dy) - self.hh + self.round
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - self.round


class Segment:
    """A stroke of half width r from (ax, ay) to (bx, by), round at both ends."""

    def __init__(self, ax, ay, bx, by, r):
        self.a, self.b, self.r = (ax, ay), (bx, by), r
        self.bounds = (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)

    def dist(self, x, y):
        (ax, ay), (bx, by) = self.a, self.b
        px, py, ex, ey = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * ex + py * ey) / (ex * ex + ey * ey)))
        return math.hypot(px - ex * t, py - ey * t) - self.r


class Polygon:
    def __init__(self, *points):
        self.points = points
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.bounds = (min(xs), min(ys), max(xs), max(ys))

    def dist(self, x, y):
        pts, inside, best = self.points, False, float("inf")
        for i, (ax, ay) in enumerate(pts):
            bx, by = pts[i - 1]
            ex, ey, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * ex + py * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(px - ex * t, py - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best


class Arc:
    """A ring of radius r and half width w around (cx, cy), from angle a0 to a1 in degrees, round at the ends."""

    def __init__(self, cx, cy, r, w, a0, a1):
        self.cx, self.cy, self.r, self.w, self.a0, self.a1 = cx, cy, r, w, a0, a1
        self.bounds = (cx - r - w, cy - r - w, cx + r + w, cy + r + w)

    def dist(self, x, y):
        angle = math.degrees(math.atan2(y - self.cy, x - self.cx))
        if any(self.a0 <= a <= self.a1 for a in (angle - 360, angle, angle + 360)):
            return abs(math.hypot(x - self.cx, y - self.cy) - self.r) - self.w
        ends = [(self.cx + self.r * math.cos(math.radians(a)), self.cy + self.r * math.sin(math.radians(a)))
                for a in (self.a0, self.a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - self.w


class Minus:
    """A shape with another cut out of it."""

    def __init__(self, shape, cut):
        self.shape, self.cut = shape, cut
        self.bounds = shape.bounds

    def dist(self, x, y):
        return max(self.shape.dist(x, y), -self.cut.dist(x, y))


# The icons: a backdrop drawn as it is, then a picture whose shapes share one outline, in painting order.

GOLD, GOLD_DARK, GOLD_LIGHT = (0.98, 0.76, 0.18), (0.78, 0.50, 0.08), (1.0, 0.93, 0.55)
WHITE, STEEL, STEEL_DARK = (0.97, 0.97, 1.0), (0.78, 0.80, 0.86), (0.42, 0.44, 0.50)
WEAPON_BADGE, POWER_BADGE = ((0.86, 0.22, 0.20), (0.62, 0.10, 0.12)), ((0.18, 0.62, 0.92), (0.08, 0.36, 0.66))


def star(cx, cy, r_out, r_in, points=5):
    return Polygon(*[(cx + (r_out if i % 2 == 0 else r_in) * math.sin(math.pi * i / points),
                      cy + (r_out if i % 2 == 0 else r_in) * math.cos(math.pi * i / points)) for i in range(2 * points)])


def speaker():
    return [(Box(0.25, 0.5, 0.08, 0.11, 0.02), WHITE), (Polygon((0.26, 0.61), (0.50, 0.80), (0.50, 0.20), (0.26, 0.39)), WHITE)]


def badge(colours):
    fill, rim = colours
    return [(Circle(0.5, 0.5, 0.48), rim), (Circle(0.5, 0.5, 0.43), fill), (Circle(0.5, 0.54, 0.36), tuple(min(1, c * 1.12) for c in fill))]


ICONS = {
    "ui/coin": ([], [(Circle(0.5, 0.5, 0.44), GOLD_DARK), (Circle(0.5, 0.5, 0.36), GOLD),
                     (Arc(0.5, 0.5, 0.30, 0.025, 100, 170), GOLD_LIGHT), (star(0.5, 0.49, 0.22, 0.09), GOLD_LIGHT),
                     (Minus(star(0.5, 0.49, 0.22, 0.09), star(0.52, 0.47, 0.22, 0.09)), GOLD_DARK)]),
    "ui/lock": ([], [(Minus(Box(0.5, 0.62, 0.22, 0.25, 0.22), Box(0.5, 0.60, 0.12, 0.17, 0.12)), STEEL),
                     (Box(0.5, 0.33, 0.31, 0.23, 0.06), GOLD), (Box(0.5, 0.44, 0.27, 0.05, 0.03), GOLD_LIGHT),
                     (Circle(0.5, 0.36, 0.065), OUTLINE), (Polygon((0.47, 0.36), (0.53, 0.36), (0.55, 0.20), (0.45, 0.20)), OUTLINE)]),
    "ui/pause": ([], [(Box(0.34, 0.5, 0.10, 0.32, 0.04), WHITE), (Box(0.66, 0.5, 0.10, 0.32, 0.04), WHITE)]),
    "ui/sound_on": ([], speaker() + [(Arc(0.50, 0.5, 0.15, 0.04, -50, 50), WHITE), (Arc(0.50, 0.5, 0.30, 0.04, -50, 50), WHITE)]),
    "ui/sound_off": ([], speaker() + [(Segment(0.62, 0.36, 0.86, 0.64, 0.045), (1.0, 0.36, 0.32)),
                                      (Segment(0.62, 0.64, 0.86, 0.36, 0.045), (1.0, 0.36, 0.32))]),
    "items/Knife": (badge(WEAPON_BADGE), [
        (Polygon((0.46, 0.46), (0.78, 0.82), (0.80, 0.80), (0.54, 0.40)), STEEL),
        (Polygon((0.46, 0.46), (0.78, 0.82), (0.62, 0.60)), WHITE),
        (Segment(0.38, 0.54, 0.60, 0.36, 0.035), STEEL_DARK), (Segment(0.28, 0.24, 0.46, 0.44, 0.06), (0.45, 0.26, 0.12))]),
    "items/Shotgun": (badge(WEAPON_BADGE), [
        (Segment(0.40, 0.54, 0.84, 0.54, 0.05), (0.30, 0.30, 0.34)), (Segment(0.40, 0.45, 0.76, 0.45, 0.035), (0.48, 0.48, 0.54)),
        (Polygon((0.16, 0.40), (0.44, 0.58), (0.48, 0.45), (0.40, 0.38), (0.24, 0.28)), (0.60, 0.36, 0.14)),
        (Segment(0.44, 0.38, 0.40, 0.28, 0.03), (0.30, 0.30, 0.34))]),
    "items/Flamegun": (badge(WEAPON_BADGE), [
        (Polygon((0.60, 0.54), (0.90, 0.68), (0.78, 0.50), (0.90, 0.34), (0.60, 0.44)), (1.0, 0.62, 0.12)),
        (Polygon((0.62, 0.52), (0.80, 0.58), (0.72, 0.49), (0.80, 0.42), (0.62, 0.46)), (1.0, 0.92, 0.35)),
        (Box(0.34, 0.49, 0.20, 0.10, 0.08), (0.95, 0.40, 0.10)), (Polygon((0.52, 0.55), (0.64, 0.52), (0.64, 0.46), (0.52, 0.43)), (0.32, 0.32, 0.36)),
        (Box(0.30, 0.34, 0.04, 0.07, 0.02), (0.32, 0.32, 0.36))]),
    "items/Sawchain": (badge(WEAPON_BADGE), [
        (Polygon(*[(0.50 + 0.36 * i / 12, 0.60 if i % 2 else 0.56) for i in range(13)] +
                  [(0.88, 0.50)] + [(0.86 - 0.36 * i / 12, 0.40 if i % 2 else 0.44) for i in range(13)]), (0.55, 0.57, 0.62)),
        (Box(0.68, 0.50, 0.18, 0.05, 0.05), STEEL),
        (Box(0.36, 0.50, 0.18, 0.14, 0.04), (1.0, 0.78, 0.12)), (Arc(0.30, 0.62, 0.10, 0.03, 20, 160), (0.25, 0.25, 0.28))]),
    "items/Speed": (badge(POWER_BADGE), [
        (Polygon((0.58, 0.86), (0.28, 0.46), (0.48, 0.46), (0.40, 0.14), (0.74, 0.56), (0.54, 0.56)), (1.0, 0.90, 0.15))]),
    "items/Cam": (badge(POWER_BADGE), [
        (Polygon(*[(0.5 + 0.36 * math.cos(t * math.pi / 16), 0.5 + 0.22 * math.sin(t * math.pi / 16) ** 3)
                   for t in range(32)]), WHITE),
        (Circle(0.5, 0.5, 0.15), (0.12, 0.30, 0.80)), (Circle(0.5, 0.5, 0.07), OUTLINE), (Circle(0.55, 0.55, 0.03), WHITE)]),
    "items/Shield": (badge(POWER_BADGE), [
        (Polygon((0.24, 0.76), (0.5, 0.84), (0.76, 0.76), (0.74, 0.46), (0.5, 0.16), (0.26, 0.46)), (0.85, 0.92, 1.0)),
        (Polygon((0.5, 0.74), (0.66, 0.69), (0.65, 0.48), (0.5, 0.28)), (0.55, 0.82, 1.0)), (Circle(0.5, 0.56, 0.06), WHITE)]),
    "items/Jetpack": (badge(POWER_BADGE), [
        (Polygon((0.33, 0.34), (0.40, 0.14), (0.47, 0.34)), (1.0, 0.60, 0.12)), (Polygon((0.53, 0.34), (0.60, 0.14), (0.67, 0.34)), (1.0, 0.60, 0.12)),
        (Polygon((0.36, 0.34), (0.40, 0.22), (0.44, 0.34)), (1.0, 0.92, 0.35)), (Polygon((0.56, 0.34), (0.60, 0.22), (0.64, 0.34)), (1.0, 0.92, 0.35)),
        (Box(0.40, 0.56, 0.09, 0.22, 0.08), STEEL), (Box(0.60, 0.56, 0.09, 0.22, 0.08), STEEL),
        (Box(0.5, 0.60, 0.04, 0.08, 0.01), STEEL_DARK), (Box(0.40, 0.37, 0.06, 0.03, 0.01), STEEL_DARK), (Box(0.60, 0.37, 0.06, 0.03, 0.01), STEEL_DARK)]),
}


# The title logo: the game's name in bold round strokes, leaning forward, gold over a dark outline that drops
# into a darker edge below it, with the streaks of a dash behind the first letter. Letters are strokes on a
# grid one unit high; LETTERS gives each one's strokes and its width.

LETTERS = {
    "D": (0.72, [Segment(0, 0, 0, 1, 0), Segment(0, 1, 0.22, 1, 0), Segment(0, 0, 0.22, 0, 0), Arc(0.22, 0.5, 0.5, 0, -90, 90)]),
    "A": (0.80, [Segment(0, 0, 0.4, 1, 0), Segment(0.4, 1, 0.8, 0, 0), Segment(0.17, 0.36, 0.63, 0.36, 0)]),
    "S": (0.62, [Arc(0.31, 0.75, 0.25, 0, 15, 270), Arc(0.31, 0.25, 0.25, 0, -165, 90)]),
    "H": (0.66, [Segment(0, 0, 0, 1, 0), Segment(0.66, 0, 0.66, 1, 0), Segment(0, 0.5, 0.66, 0.5, 0)]),
    "R": (0.66, [Segment(0, 0, 0, 1, 0), Segment(0, 1, 0.3, 1, 0), Segment(0, 0.44, 0.3, 0.44, 0),
                 Arc(0.3, 0.72, 0.28, 0, -90, 90), Segment(0.28, 0.44, 0.66, 0, 0)]),
    "E": (0.56, [Segment(0, 0, 0, 1, 0), Segment(0, 1, 0.56, 1, 0), Segment(0, 0.5, 0.46, 0.5, 0), Segment(0, 0, 0.56, 0, 0)]),
    "N": (0.68, [Segment(0, 0, 0, 1, 0), Segment(0, 1, 0.68, 0, 0), Segment(0.68, 0, 0.68, 1, 0)]),
    " ": (0.2, []),
}


class Slanted:
    """A letter's stroke placed on the logo: grown to the stroke's width, scaled, moved and leaned forward."""

    def __init__(self, stroke, x0, y0, scale, lean, width):
        self.stroke, self.x0, self.y0, self.scale, self.lean, self.width = stroke, x0, y0, scale, lean, width
        bx0, by0, bx1, by1 = stroke.bounds
        self.bounds = (x0 + (bx0 - width) * scale + lean * (by0 - width) * scale, y0 + (by0 - width) * scale,
                       x0 + (bx1 + width) * scale + lean * (by1 + width) * scale, y0 + (by1 + width) * scale)

    def dist(self, x, y):
        v = (y - self.y0) / self.scale
        u = (x - self.x0) / self.scale - self.lean * v
        return (self.stroke.dist(u, v) - self.width) * self.scale


class Moved:
    """A shape moved by (dx, dy)."""

    def __init__(self, shape, dx, dy):
        self.shape, self.dx, self.dy = shape, dx, dy
        bx0, by0, bx1, by1 = shape.bounds
        self.bounds = (bx0 + dx, by0 + dy, bx1 + dx, by1 + dy)

    def dist(self, x, y):
        return self.shape.dist(x - self.dx, y - self.dy)


def logo_picture(text, aspect):
    """The logo's shapes: (strokes, streaks) in picture units, the picture 1 high and `aspect` wide, the text
    and the streaks before it centred."""
    cap, stroke, gap, lean, trail = 0.52, 0.14, 0.30, 0.22, 0.5
    total = sum(LETTERS[c][0] for c in text) + gap * (len(text) - 1) + 2 * stroke
    scale = cap
    x = (aspect - total * scale - lean * cap - trail) / 2 + trail + stroke * scale
    y0 = (1 - cap) / 2 + 0.03
    strokes = []
    for c in text:
        width, parts = LETTERS[c]
        strokes += [Slanted(part, x, y0, scale, lean, stroke) for part in parts]
        x += (width + gap) * scale
    first = min(s.bounds[0] for s in strokes)
    streaks = [Segment(first - 0.08 - length, y0 + cap * h, first - 0.08, y0 + cap * h, 0.035)
               for h, length in ((0.78, 0.22), (0.5, 0.34), (0.22, 0.18))]
    return strokes, streaks


def gold(x, y):
    """The logo's fill: light gold at the top of the letters to a deep orange at their foot."""
    t = max(0.0, min(1.0, (y - 0.22) / 0.56))
    return (1.0, 0.55 + 0.38 * t, 0.10 + 0.35 * t)


def title_logo():
    strokes, streaks = logo_picture("DASH ARENA", LOGO_ASPECT)
    drop = [Moved(s, 0.0, -0.07) for s in strokes]
    return ([(s, OUTLINE, 0.05) for s in drop] + [(s, OUTLINE, 0.05) for s in strokes + streaks] +
            [(s, (0.72, 0.30, 0.05), 0.0) for s in drop] + [(s, gold, 0.0) for s in strokes] +
            [(s, (0.80, 0.93, 1.0), 0.0) for s in streaks])


LOGO_ASPECT = 6.4  # the logo's width to its height
LOGO_HEIGHT = 120  # pixels


def icon_layers(backdrop, picture):
    """An icon's layers: the backdrop, the picture's outline (all its shapes grown by the stroke), the picture."""
    return ([(shape, colour, 0.0) for shape, colour in backdrop] + [(shape, OUTLINE, STROKE) for shape, _ in picture] +
            [(shape, colour, 0.0) for shape, colour in picture])


def draw(layers, width, height):
    """The picture's RGBA rows: `layers` of (shape, colour or colour function, growth) painted in order, the
    picture 1 unit high. Each layer only visits the pixels within its shape's bounds."""
    pixel = 1.0 / height
    premultiplied = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
    for shape, colour, grow in layers:
        bx0, by0, bx1, by1 = shape.bounds
        margin = grow + 2 * pixel
        px0, px1 = max(0, int((bx0 - margin) / pixel)), min(width, int((bx1 + margin) / pixel) + 1)
        py0, py1 = max(0, int((1 - by1 - margin) / pixel)), min(height, int((1 - by0 + margin) / pixel) + 1)
        for py in range(py0, py1):
            y = 1.0 - (py + 0.5) * pixel
            for px in range(px0, px1):
                x = (px + 0.5) * pixel
                cover = max(0.0, min(1.0, 0.5 - (shape.dist(x, y) - grow) / pixel))
                if cover > 0.0:
                    c = colour(x, y) if callable(colour) else colour
                    p = premultiplied[py * width + px]
                    keep = 1 - cover
                    p[0], p[1], p[2], p[3] = c[0] * cover + p[0] * keep, c[1] * cover + p[1] * keep, \
                        c[2] * cover + p[2] * keep, cover + p[3] * keep
    rows = []
    for py in range(height):
        row = []
        for r, g, b, a in premultiplied[py * width:(py + 1) * width]:
            row += [round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a * 255)] if a > 0 else [0, 0, 0, 0]
        rows.append(row)
    return png_image.encode(width, height, rows)


def pictures():
    """(sprite name, PNG file) of every picture this script draws."""
    for name, (backdrop, picture) in ICONS.items():
        yield name, draw(icon_layers(backdrop, picture), SIZE, SIZE)
    yield "ui/logo", draw(title_logo(), round(LOGO_HEIGHT * LOGO_ASPECT), LOGO_HEIGHT)


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: make-ui-icons.py [--check]")
    stale = []
    for name, data in pictures():
        path = SPRITES / f"{name}.png"
        if not check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
        elif not path.is_file() or png_image.decode_raw(path.read_bytes()) != png_image.decode_raw(data):
            stale.append(str(path.relative_to(SPRITES.parent)))
    if stale:
        sys.exit("out of date (run scripts/make-ui-icons.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
