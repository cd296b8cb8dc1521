#!/usr/bin/env python3
"""Draws the wardrobe icons (content/sprites/icons/skinN.png, hatN.png) from the fighter and hat templates:
a front view of each template's primitives in their colours, nearer ones over farther ones, round ones
shaded towards their rims. Standard library only."""
import json
import pathlib

import png_image

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content"
SIZE = 64


def colour(material):
    if isinstance(material, dict):
        material = material.get("color", [1, 1, 1, 1])
    rgba = list(material) + [1] * (4 - len(material))
    return tuple(max(0, min(255, round(c * 255))) for c in rgba)


def shapes(obj, origin=(0.0, 0.0, 0.0), scale=(1.0, 1.0, 1.0)):
    """(mesh, centre x, centre y, half width, half height, rgba, depth) of every drawn primitive, front view;
    a larger depth is nearer the viewer."""
    pos = obj.get("position", [0, 0, 0])
    sc = obj.get("scale", [1, 1, 1])
    x, y, z = (origin[i] + pos[i] * scale[i] for i in range(3))
    s = tuple(scale[i] * sc[i] for i in range(3))
    for c in obj.get("components", []):
        if c.get("type") in ("MeshRenderer", "SkinnedMeshRenderer") and c.get("mesh", "None") != "None":
            tall = 2.0 if c["mesh"] in ("Capsule", "Cylinder") else 1.0
            yield c["mesh"], x, y, s[0] / 2, s[1] * tall / 2, colour(c.get("sharedMaterial", [1, 1, 1, 1])), z
    for child in obj.get("children", []):
        yield from shapes(child, (x, y, z), s)


def inside(mesh, dx, dy, hw, hh):
    if hw <= 0 or hh <= 0:
        return False
    u, v = dx / hw, dy / hh
    if mesh == "Box" or mesh == "Quad":
        return abs(u) <= 1 and abs(v) <= 1
    if mesh == "Cone":
        return -1 <= v <= 1 and abs(u) <= (1 - v) / 2
    if mesh == "Capsule":
        r = hw / hh
        if abs(v) <= 1 - r:
            return abs(u) <= 1
        cy = (1 - r) if v > 0 else -(1 - r)
        return u * u + ((v - cy) / r) ** 2 <= 1
    if mesh == "Cylinder":
        return abs(u) <= 1 and abs(v) <= 1
    return u * u + v * v <= 1


def shade(mesh, dx, dy, hw, hh, rgba):
    """Round shapes darken towards their rims, a light from the upper left."""
    if mesh in ("Box", "Quad"):
        return rgba
    u, v = dx / hw, dy / hh
    light = max(0.0, min(1.0, 1.0 - 0.18 * (u * u + v * v) + 0.08 * (v - u)))
    return tuple(round(c * light) for c in rgba[:3]) + (rgba[3],)


def draw(prims, path):
    if not prims:
        return
    prims = sorted(prims, key=lambda p: p[6])  # stable: of two at one depth the later one covers
    x0 = min(p[1] - p[3] for p in prims)
    x1 = max(p[1] + p[3] for p in prims)
    y0 = min(p[2] - p[4] for p in prims)
    y1 = max(p[2] + p[4] for p in prims)
    span = max(x1 - x0, y1 - y0) * 1.15
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for py in range(SIZE):
        for px in range(SIZE):
            wx = cx + (px + 0.5 - SIZE / 2) / SIZE * span
            wy = cy - (py + 0.5 - SIZE / 2) / SIZE * span
            for mesh, mx, my, hw, hh, rgba, _ in prims:  # nearer primitives cover farther ones
                if inside(mesh, wx - mx, wy - my, hw, hh):
                    pixels[py][px] = shade(mesh, wx - mx, wy - my, hw, hh, rgba)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png_image.encode(SIZE, SIZE, [[c for px in row for c in px] for row in pixels]))


def fighter(name):
    base = json.loads((ROOT / "templates/fighters/base.json").read_text())["object"]
    skin = next(c for c in base["children"] if c["name"] == "skin")
    data = json.loads((ROOT / f"templates/{name}.json").read_text())
    skin = json.loads(json.dumps(skin))
    for path, change in data.get("overrides", {}).items():
        parts = path.split("/")
        if parts[0] != "skin":
            continue
        target = skin
        for part in parts[1:]:
            target = next(c for c in target.get("children", []) if c["name"] == part)
        for comp in change.get("components", []):
            for old in target.get("components", []):
                if old["type"] == comp["type"]:
                    old.update({k: v for k, v in comp.items() if k != "type"})
        target.setdefault("children", []).extend(change.get("children", []))
    # The weapon mount holds the knife, which the wardrobe never shows.
    skin["children"] = [c for c in skin["children"] if c["name"] != "Rig"]
    return list(shapes(skin))


def main():
    manager = json.loads((ROOT / "templates/managers/gameManager.json").read_text())["object"]["components"][0]
    for i, name in enumerate(manager["Skins"]):
        draw(fighter(name), ROOT / f"sprites/icons/skin{i}.png")
    for i, name in enumerate(manager["Hats"]):
        hat = json.loads((ROOT / f"templates/{name}.json").read_text())["object"]
        draw(list(shapes(hat)), ROOT / f"sprites/icons/hat{i}.png")


if __name__ == "__main__":
    main()
