#!/usr/bin/env python3
"""Contrast of the fighters and items against each arena's floor, from the content's colours.

    scripts/floor-contrast.py [CONTENT_DIR] [--min RATIO] [--min-rim RATIO]

For each arena scene ("1" to "4" and "tutorial") it reads the "Floor" object's material (its colour and, for a
checker or striped floor, the pattern colour) and prints the contrast ratio (the relative-luminance ratio, 1 to 21)
of every skin's body, of every item and of the walls against the floor's weaker-contrasting colour; an item counts by
its best part (its glow disc blended over the floor, or a part of its model), as that is what catches the
eye. With --min it exits 1 when a fighter's, an item's or the walls' figure falls below
RATIO.

The renderer lights every fighter's outline (platform/gl/LitPrograms.h: a rim colour mixed in up to a share);
the rim figure is the contrast of that outline at its strongest, over the skin's shaded side, against the floor.
With --min-rim it exits 1 when a skin's rim falls below RATIO on any floor.
"""
import json
import pathlib
import re
import sys

LIT_PROGRAMS = pathlib.Path(__file__).resolve().parent.parent / "platform" / "gl" / "LitPrograms.h"
SHADED = 0.5  # the lit shading's share of a colour on the side away from the sun

SCENES = ["1", "2", "3", "4", "tutorial"]
WHITE = [1.0, 1.0, 1.0, 1.0]  # a renderer's colour when the content gives none


def luminance(rgb):
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(max(0.0, min(1.0, c))) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def material_colour(material):
    return material if isinstance(material, list) else material["color"]


def components(obj, kind):
    return [c for c in obj.get("components", []) if c.get("type") == kind]


def floor_colours(content, scene):
    objects = json.loads((content / "scenes" / f"{scene}.json").read_text())["objects"]

    def find(objs):
        for o in objs:
            if o.get("name") == "Floor":
                return o
            found = find(o.get("children", []))
            if found:
                return found
        return None

    floor = find(objects)
    if floor is None:
        sys.exit(f"scene {scene}: no \"Floor\" object")
    material = components(floor, "MeshRenderer")[0]["sharedMaterial"]
    colours = [material_colour(material)]
    # A checker or grass stripes cover half the floor in the pattern colour; tile grout and plank seams are
    # thin lines, so what a fighter stands on is the floor's own colour.
    if isinstance(material, dict) and material.get("pattern") in ("checker", "grass"):
        colours.append(material["patternColor"])
    return colours


def wall_colours(content, scene):
    objects = json.loads((content / "scenes" / f"{scene}.json").read_text())["objects"]
    template = json.loads((content / "templates" / "arena" / "wall.json").read_text())["object"]
    default = material_colour(components(template, "MeshRenderer")[0]["sharedMaterial"])
    colours = []

    def walk(objs):
        for o in objs:
            if o.get("template") == "arena/wall":
                renderers = components(o, "MeshRenderer")
                colours.append(material_colour(renderers[0]["sharedMaterial"]) if renderers else default)
            walk(o.get("children", []))

    walk(objects)
    return colours


def skin_bodies(content):
    fighters = content / "templates" / "fighters"
    base = json.loads((fighters / "base.json").read_text())["object"]
    body = next((c for c in base["children"] if c["name"] == "skin"), None)
    body = next((c for c in body["children"] if c["name"] == "Body"), None) if body else None
    if body is None:
        sys.exit("fighters/base: no \"skin/Body\"")
    base_colour = material_colour(components(body, "SkinnedMeshRenderer")[0]["sharedMaterial"])
    skins = {}
    for path in sorted(fighters.glob("skin*.json"), key=lambda p: int(p.stem[4:])):
        override = json.loads(path.read_text()).get("overrides", {}).get("skin/Body")
        colour = base_colour
        if override:
            colour = material_colour(components(override, "SkinnedMeshRenderer")[0]["sharedMaterial"])
        skins[path.stem] = colour
    return skins


def item_parts(content):
    items = {}
    for path in sorted((content / "templates" / "items").glob("*.json")):
        parts = []

        def walk(o):
            for r in components(o, "MeshRenderer"):
                parts.append(("model", material_colour(r.get("sharedMaterial", WHITE))))
            for s in components(o, "SpriteRenderer"):
                parts.append(("glow", s.get("color", WHITE)))
            for c in o.get("children", []):
                walk(c)

        walk(json.loads(path.read_text())["object"])
        items[path.stem] = parts
    return items


def rim_light():
    """(colour, share) of the fighters' outline, as the renderer's shading declares them."""
    text = LIT_PROGRAMS.read_text()
    colour = re.search(r"kRimColor\[3\]\s*=\s*\{([^}]*)\}", text)
    share = re.search(r"kRimShare\s*=\s*([0-9.]+)f?", text)
    if not colour or not share:
        sys.exit(f"{LIT_PROGRAMS}: no kRimColor or kRimShare")
    return [float(c.strip().rstrip("f")) for c in colour.group(1).split(",")], float(share.group(1))


def rimmed(skin, rim, share):
    return [skin[i] * SHADED * (1 - share) + rim[i] * share for i in range(3)]


def over(colour, floor):
    a = colour[3] if len(colour) > 3 else 1.0
    return [colour[i] * a + floor[i] * (1 - a) for i in range(3)]


def main():
    args = sys.argv[1:]
    def option(name):
        if name not in args:
            return None
        i = args.index(name)
        value = float(args[i + 1])
        del args[i : i + 2]
        return value

    minimum, minimum_rim = option("--min"), option("--min-rim")
    content = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent / "content")
    skins, items = skin_bodies(content), item_parts(content)
    rim, share = rim_light()
    failed, failed_rim = [], []
    for scene in SCENES:
        floors = floor_colours(content, scene)
        fighter = {n: min(ratio(c, f) for f in floors) for n, c in skins.items()}
        item = {
            n: min(max(ratio(over(c, f), f) for _, c in parts) for f in floors) for n, parts in items.items()
        }
        outline = {n: min(ratio(rimmed(c, rim, share), f) for f in floors) for n, c in skins.items()}
        walls = wall_colours(content, scene)
        wall = min((ratio(w, f) for w in walls for f in floors), default=None)
        worst_f = min(fighter, key=fighter.get)
        worst_i = min(item, key=item.get)
        print(f"arena {scene}: floor {floors}")
        print("  fighters: " + ", ".join(f"{n} {v:.1f}" for n, v in fighter.items()))
        print("  rims:     " + ", ".join(f"{n} {v:.1f}" for n, v in outline.items()))
        print("  items:    " + ", ".join(f"{n} {v:.1f}" for n, v in item.items()))
        print(f"  weakest: fighter {worst_f} {fighter[worst_f]:.2f}, item {worst_i} {item[worst_i]:.2f}", end="")
        print(f", wall {wall:.2f}" if wall is not None else "", end="")
        worst_r = min(outline, key=outline.get)
        print(f", rim {worst_r} {outline[worst_r]:.2f}")
        if minimum is not None:
            failed += [f"{scene}: {n} {v:.2f}" for d in (fighter, item) for n, v in d.items() if v < minimum]
            if wall is not None and wall < minimum:
                failed.append(f"{scene}: walls {wall:.2f}")
        if minimum_rim is not None:
            failed_rim += [f"{scene}: {n} {v:.2f}" for n, v in outline.items() if v < minimum_rim]
    if failed:
        print(f"below {minimum}: " + "; ".join(failed))
    if failed_rim:
        print(f"rims below {minimum_rim}: " + "; ".join(failed_rim))
    if failed or failed_rim:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
