#!/usr/bin/env python3
"""Draws top-down plans of the generated house for checking the layout:

    python3 tools/housegen/plan.py [out_folder]      (default /tmp/houseplans)
    python3 tools/housegen/plan.py --ascii           (the same cuts as text)

One picture per level: a horizontal cut a little above the floor. Floors are
coloured by tag (golv tan, Noice orange, water blue, grus green), what stands
higher is grey (walls dark), door leaves brown, stairs yellow, points red and
trigger volumes cyan. Writes SVG, and PNG when ImageMagick's convert exists.
"""
import json
import math
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import layout as L  # noqa: E402

LEVELS = [("spider", L.SPIDER, (-6, 11, 17, 47)), ("cellar", L.CELLAR, (-7, -1, 19, 17)),
          ("ground", L.GROUND, (-7, -1, 19, 14)), ("upper", L.UPPER, (-1, -1, 19, 13)),
          ("attic", L.ATTIC, (-1, -1, 19, 13)), ("yard", L.YARD, (-15, -12, 35, 45))]
# (size, centre) of meshes drawn without a collider of their own
MESH_BOXES = {"door": ((0.9, 2.1, 0.06), (0, 1.05, 0)), "cell_bars": ((1.0, 2.2, 0.05), (0, 1.1, 0)),
              "bookcase": ((0.9, 2.0, 0.3), (0, 1.0, 0)), "coffin_lid": ((0.7, 0.06, 2.0), (0, 0.03, 0)),
              "closet": ((1.06, 2.06, 0.64), (0, 1.03, 0)), "garage_door": ((2.6, 2.2, 0.06), (0, 1.1, 0))}


def load(name):
    with open(os.path.join(ROOT, "scenes", "templates", name + ".json")) as f:
        text = "\n".join(l for l in f if not l.lstrip().startswith("//"))
    return json.loads(text)["object"]


def rotation(euler):
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    mul = lambda a, b: [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mul(ry, rx), rz)


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def walk(o, parent, group, out, depth=0):
    """Flattens the hierarchy into (object, world transform, the name of the
    group right under the template's root)."""
    pos = o.get("position", [0, 0, 0])
    rot = rotation(o.get("rotation", [0, 0, 0]))
    scl = o.get("scale", [1, 1, 1])
    pm, pp, ps = parent
    wpos = [pp[i] + apply(pm, [pos[j] * ps[j] for j in range(3)])[i] for i in range(3)]
    wm = [[sum(pm[i][k] * rot[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    ws = [ps[i] * scl[i] for i in range(3)]
    out.append((o, (wm, wpos, ws), group))
    for k in o.get("children", []):
        walk(k, (wm, wpos, ws), o["name"] if depth == 1 else group, out, depth + 1)


def corners(o, xf):
    wm, wpos, ws = xf
    centre, size = [0, 0, 0], None
    comps = o.get("components", [])
    for c in comps:
        if c["type"] == "BoxCollider":
            centre, size = c.get("center", [0, 0, 0]), c.get("size", [1, 1, 1])
    meshes = [c["mesh"] for c in comps if c["type"] == "MeshRenderer"]
    if size is None and meshes and meshes[0] == "Cube":
        size = [1, 1, 1]
    elif size is None and meshes and meshes[0] in MESH_BOXES:
        size, centre = MESH_BOXES[meshes[0]]
    if size is None:
        return None
    pts = []
    for dx in (-0.5, 0.5):
        for dy in (-0.5, 0.5):
            for dz in (-0.5, 0.5):
                local = [(centre[0] + dx * size[0]) * ws[0], (centre[1] + dy * size[1]) * ws[1],
                         (centre[2] + dz * size[2]) * ws[2]]
                w = apply(wm, local)
                pts.append([wpos[i] + w[i] for i in range(3)])
    return pts


def hull(points):
    pts = sorted(set((round(p[0], 4), round(p[2], 4)) for p in points))
    if len(pts) < 3:
        return pts
    cross = lambda o, a, b: (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


# what in a name makes it part of a wall in the plans
WALL_WORDS = ("Wall", "Rail", "Knee", "Split", "Guard", "Gable", "Bars", "Lintel", "Fence", "Hedge", "Pillar",
              "Niche", "Rim", "Eave", "Chimney", "Hearth", "Stove")
# door leaves that carry their game names (Door1, Playhouse, ...) are found by their mesh
DOOR_LEAF_MESHES = ("door", "cell_bars")
FLOOR_COLOURS = {"golv": "#d8c39a", "Noice": "#f0a040", "water": "#6fa8dc", "grus": "#93c47d"}


def mesh_of(o):
    return next((c["mesh"] for c in o.get("components", []) if c["type"] == "MeshRenderer"), None)


def classify(y, items):
    """What a cut a little above the floor at y shows: lists of world (x, z)
    polygons by layer."""
    layers = {k: [] for k in ("floor", "thing", "wall", "stair", "door", "volume", "point")}
    for o, xf, group in items:
        name = o["name"]
        comps = o.get("components", [])
        is_trigger = any(c.get("isTrigger") for c in comps)
        pts = corners(o, xf)
        if pts is None:
            if not comps and not o.get("children") and group in ("Waypoints", "SpawnPoints", "Places"):
                p = xf[1]
                if abs(p[1] - y) < 1.2:
                    layers["point"].append((p[0], p[2], name))
            continue
        lo = min(p[1] for p in pts)
        hi = max(p[1] for p in pts)
        poly = hull(pts)
        if is_trigger:
            if lo <= y + 1.0 <= hi:
                layers["volume"].append(poly)
            continue
        if name.startswith(("Stair_", "SC_HatchStair", "SC_YardStair")) and lo < y + 3.2 and hi > y - 3.2:
            layers["stair"].append((poly, hi))
            continue
        if abs(hi - y) < 0.06 and hi - lo < 0.4 and o.get("tag") in FLOOR_COLOURS:
            layers["floor"].append((poly, FLOOR_COLOURS[o["tag"]]))
            continue
        if "Roof" in name or "Ceiling" in name or "Gable" in name:
            continue
        if lo < y + 1.7 and hi > y + 0.3:
            if not o.get("static") and (name.startswith("Door_") or mesh_of(o) in DOOR_LEAF_MESHES):
                layers["door"].append(poly)
            elif any(t in name for t in WALL_WORDS) or (
                    group and group.endswith("Structure") and name.startswith(("GF_", "UF_", "C_", "SC_", "A_", "Attic_"))):
                layers["wall"].append(poly)
            else:
                layers["thing"].append(poly)
    return layers


def draw(level_name, y, bounds, layers, scale=40):
    x0, z0, x1, z1 = bounds
    W, H = int((x1 - x0) * scale), int((z1 - z0) * scale)
    sx = lambda x: (x - x0) * scale
    sz = lambda z: (z1 - z) * scale  # north up
    pts = lambda poly: " ".join("%.1f,%.1f" % (sx(a), sz(b)) for a, b in poly)
    svg = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W, H),
           '<rect width="%d" height="%d" fill="#202020"/>' % (W, H)]
    y = layers["y"]
    for poly, colour in layers["floor"]:
        svg.append('<polygon points="%s" fill="%s" stroke="none"/>' % (pts(poly), colour))
    for poly, top in layers["stair"]:
        shade = max(0, min(255, int(120 + (top - y) * 40)))
        svg.append('<polygon points="%s" fill="rgb(%d,%d,40)" stroke="#000" stroke-width="0.5"/>' % (pts(poly), shade, shade))
    for poly in layers["thing"]:
        svg.append('<polygon points="%s" fill="#8a8a8a" stroke="#444" stroke-width="0.5"/>' % pts(poly))
    for poly in layers["wall"]:
        svg.append('<polygon points="%s" fill="#111" stroke="none"/>' % pts(poly))
    for poly in layers["door"]:
        svg.append('<polygon points="%s" fill="#8b4513" stroke="none"/>' % pts(poly))
    for poly in layers["volume"]:
        svg.append('<polygon points="%s" fill="none" stroke="#00e0e0" stroke-width="1" stroke-dasharray="4,3"/>' % pts(poly))
    for wx, wz, name in layers["point"]:
        px, pz = sx(wx), sz(wz)
        svg.append('<circle cx="%.1f" cy="%.1f" r="3" fill="#e00"/>' % (px, pz))
        svg.append('<text x="%.1f" y="%.1f" font-size="9" fill="#fff">%s</text>' % (px + 4, pz - 3, name))
    for gx in range(int(math.ceil(x0)), int(x1) + 1):
        svg.append('<text x="%.1f" y="%d" font-size="8" fill="#888">%d</text>' % (sx(gx), H - 2, gx))
    for gz in range(int(math.ceil(z0)), int(z1) + 1):
        svg.append('<text x="1" y="%.1f" font-size="8" fill="#888">%d</text>' % (sz(gz), gz))
    svg.append('<text x="4" y="12" font-size="12" fill="#fff">%s, floor %.2f</text>' % (level_name, y))
    svg.append("</svg>")
    return "\n".join(svg)


def inside(poly, x, z):
    """Point in a convex polygon (counter-clockwise, as hull() gives)."""
    n = len(poly)
    if n < 3:
        return False
    for i in range(n):
        (ax, az), (bx, bz) = poly[i], poly[(i + 1) % n]
        if (bx - ax) * (z - az) - (bz - az) * (x - ax) < -1e-9:
            return False
    return True


def ascii_plan(layers, bounds, labels=(), holes_in=None, dx=0.25, dz=0.5):
    """The cut as text, north up, x to the right: # wall or fence, / door leaf,
    ^ stairs climbing from this floor, v stairs going down, blank floor,
    : creaking floor (Noice), ~ wet floor (water), , ground outside (grus),
    * no floor (a hole, a shaft) within holes_in (x0, z0, x1, z1), blank
    elsewhere. labels: (x, z, text) written in."""
    x0, z0, x1, z1 = bounds
    y = layers["y"]
    cols, nrows = int(round((x1 - x0) / dx)), int(round((z1 - z0) / dz))
    grid = []
    for r in range(nrows):
        zc = z1 - (r + 0.5) * dz
        line = []
        for c in range(cols):
            xc = x0 + (c + 0.5) * dx
            samples = [(xc + dx * (i / 4 - 0.5), zc + dz * (j / 8 - 0.5)) for i in range(5) for j in range(9)]
            hit = lambda polys: any(inside(poly, sx, sz) for poly in polys for sx, sz in samples)
            if hit(layers["wall"]):
                ch = "#"
            elif hit(layers["door"]):
                ch = "/"
            elif any(inside(s[0], xc, zc) for s in layers["stair"]):
                top = max(s[1] for s in layers["stair"] if inside(s[0], xc, zc))
                ch = "^" if top > y + 0.1 else "v"
            else:
                within = holes_in and holes_in[0] <= xc <= holes_in[2] and holes_in[1] <= zc <= holes_in[3]
                ch = "*" if within else " "
                for poly, colour in layers["floor"]:
                    if inside(poly, xc, zc):
                        ch = {FLOOR_COLOURS["golv"]: " ", FLOOR_COLOURS["Noice"]: ":", FLOOR_COLOURS["water"]: "~",
                              FLOOR_COLOURS["grus"]: ","}[colour]
            line.append(ch)
        grid.append(line)
    for x, z, text in labels:
        r, c = int((z1 - z) / dz), int((x - x0) / dx) - len(text) // 2
        for i, ch in enumerate(text):
            if 0 <= r < nrows and 0 <= c + i < cols:
                grid[r][c + i] = ch
    out = ["z %5.1f  %s" % (z1 - (r + 0.5) * dz, "".join(line).rstrip()) for r, line in enumerate(grid)]
    ticks = "".join("|" if c % int(round(2 / dx)) == 0 else " " for c in range(cols))
    nums = ""
    for c in range(0, cols, int(round(2 / dx))):
        nums += ("%-" + str(int(round(2 / dx))) + "g") % (x0 + c * dx)
    out.append("         " + ticks)
    out.append("     x = " + nums)
    return "\n".join(out)


def room_labels(module):
    labels = []
    for room in module.ROOMS:
        if room.floor is None:
            continue
        rx0, rz0, rx1, rz1 = max(room.rects, key=lambda r: (r[2] - r[0]) * (r[3] - r[1]))
        labels.append(((rx0 + rx1) / 2, (rz0 + rz1) / 2, room.name))
    return labels


def _labels():
    import attic, cellar, ground, upper  # the level modules name their rooms
    yard_labels = [(4.0, 24.0, "Well"), (-9.0, 25.5, "CoffinBackyard"), (-9.5, 40.0, "Playhouse"),
                   (25.0, 38.0, "OldHouse"), (31.1, 42.2, "Outhouse"), (9.0, 6.0, "(house)"),
                   (-3.0, 4.0, "Garage"), (13.3, 19.0, "grate"), (9.0, -7.0, "street side, out of bounds")]
    spider_labels = [(3.0, 17.7, "Antechamber"), (6.0, 25.0, "Cave"), (6.0, 33.5, "Nest"), (6.1, 41.0, "Pipe"),
                     (11.2, 25.2, "pit"), (-2.2, 30.5, "coffins"), (-4.6, 23.6, "niches")]
    return {"spider": lambda: spider_labels, "cellar": lambda: room_labels(cellar),
            "ground": lambda: room_labels(ground) + [(-3.0, 4.0, "Garage")], "upper": lambda: room_labels(upper),
            "attic": lambda: room_labels(attic), "yard": lambda: yard_labels}


def main():
    global LABELS
    LABELS = _labels()
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    out_dir = args[0] if args else "/tmp/houseplans"
    os.makedirs(out_dir, exist_ok=True)
    items = []
    for name in ("HouseCellar", "HouseGround", "HouseUpper", "HouseAttic", "HouseYard", "HouseMarkers", "HouseVolumes"):
        identity = ([[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0], [1, 1, 1])
        walk(load(name), identity, None, items)
    for level_name, y, bounds in LEVELS:
        layers = classify(y, items)
        layers["y"] = y
        if "--ascii" in sys.argv:
            print("%s (floor %.2f)\n%s\n" % (level_name, y, ascii_plan(
                layers, bounds, LABELS[level_name](),
                (0, 0, 18, 12) if level_name in ("cellar", "ground", "upper", "attic") else None,
                *((0.5, 1.0) if level_name == "yard" else (0.25, 0.5)))))
            continue
        path = os.path.join(out_dir, "plan_%s.svg" % level_name)
        with open(path, "w") as f:
            f.write(draw(level_name, y, bounds, layers))
        if shutil.which("convert"):
            subprocess.run(["convert", path, path[:-4] + ".png"], check=True)
        print(path)


if __name__ == "__main__":
    main()
