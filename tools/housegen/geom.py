"""Scene objects for the house's fixed structure: boxes, walls split around
their openings, slabs with holes, stairs and walls that follow a roof."""
import math

from materials import material_for

EPS = 1e-6


def num(v):
    r = round(float(v), 3)
    return 0.0 if r == 0 else r


def vec(v):
    return [num(x) for x in v]


def obj(name, position=(0, 0, 0), *, rotation=None, scale=None, components=None,
        static=True, tag=None, children=None, active=True):
    """One scene object in the template format."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["layer"] = "Default"
    if not active:
        o["active"] = False
    if static:
        o["static"] = True
    o["position"] = vec(position)
    if rotation is not None and any(abs(a) > EPS for a in rotation):
        o["rotation"] = vec(rotation)
    if scale is not None:
        o["scale"] = vec(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def group(name, children):
    return obj(name, static=False, children=children)


def renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": mesh, "material": material}


def box_material(family, size):
    """The family's variant for a box, sized by its largest face."""
    sx, sy, sz = size
    if sy <= sx and sy <= sz:
        return material_for(family, sx, sz)   # a floor or ceiling: the top face
    if sz <= sx:
        return material_for(family, sx, sy)   # a wall along x
    return material_for(family, sz, sy)       # a wall along z


def cube(name, centre, size, family, *, tag=None, collider=True, static=True, rotation=None):
    comps = [renderer("Cube", box_material(family, size))]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, centre, rotation=rotation, scale=size, components=comps, static=static, tag=tag)


def box(name, lo, hi, family, **kw):
    """An axis-aligned box from its low and high corners."""
    size = [hi[i] - lo[i] for i in range(3)]
    if min(size) <= EPS:
        raise ValueError("empty box " + name)
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    return cube(name, centre, size, family, **kw)


def collider_box(name, lo, hi):
    """An invisible solid: keeps the player in without anything to draw."""
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    return obj(name, centre, components=[{"type": "BoxCollider", "size": vec(size)}])


# ---- rectangles on the floor plan: (x0, z0, x1, z1) ----

def subtract(rects, hole):
    out = []
    hx0, hz0, hx1, hz1 = hole
    for r in rects:
        x0, z0, x1, z1 = r
        if hx1 <= x0 + EPS or hx0 >= x1 - EPS or hz1 <= z0 + EPS or hz0 >= z1 - EPS:
            out.append(r)
            continue
        if hx0 > x0 + EPS:
            out.append((x0, z0, hx0, z1))
        if hx1 < x1 - EPS:
            out.append((hx1, z0, x1, z1))
        mx0, mx1 = max(x0, hx0), min(x1, hx1)
        if hz0 > z0 + EPS:
            out.append((mx0, z0, mx1, hz0))
        if hz1 < z1 - EPS:
            out.append((mx0, hz1, mx1, z1))
    return [r for r in out if r[2] - r[0] > 0.01 and r[3] - r[1] > 0.01]


def subtract_all(rects, holes):
    for h in holes:
        rects = subtract(rects, h)
    return rects


def slab(name, rects, y0, y1, family, holes=(), **kw):
    """Horizontal pieces between y0 and y1 covering rects minus holes."""
    out = []
    for i, (x0, z0, x1, z1) in enumerate(subtract_all(list(rects), holes)):
        out.append(box("%s_%d" % (name, i), (x0, y0, z0), (x1, y1, z1), family, **kw))
    return out


# ---- walls ----

def spans(a0, a1, y0, y1, openings):
    """Solid parts of a wall from a0 to a1 and y0 to y1 with openings
    (b0, b1, bottom, top); yields (a0, a1, y0, y1) pieces."""
    pieces, cursor = [], a0
    for b0, b1, bot, top in sorted(openings):
        b0, b1 = max(b0, a0), min(b1, a1)
        if b1 <= b0:
            continue
        if b0 > cursor + EPS:
            pieces.append((cursor, b0, y0, y1))
        if bot > y0 + EPS:
            pieces.append((b0, b1, y0, min(bot, y1)))
        if top < y1 - EPS:
            pieces.append((b0, b1, max(top, y0), y1))
        cursor = max(cursor, b1)
    if a1 > cursor + EPS:
        pieces.append((cursor, a1, y0, y1))
    return pieces


def wall_layer(name, along, c, thick, a0, a1, y0, y1, family, openings=(), **kw):
    """A straight wall of one material. along "x": it runs from x = a0 to a1 at
    z = c; along "z": from z = a0 to a1 at x = c. c is the wall's centre line."""
    out = []
    for i, (p0, p1, q0, q1) in enumerate(spans(a0, a1, y0, y1, openings)):
        if along == "x":
            lo, hi = (p0, q0, c - thick / 2), (p1, q1, c + thick / 2)
        else:
            lo, hi = (c - thick / 2, q0, p0), (c + thick / 2, q1, p1)
        out.append(box("%s_%d" % (name, i), lo, hi, family, **kw))
    return out


def partition(name, along, c, thick, a0, a1, y0, y1, fam_neg, fam_pos, openings=()):
    """A wall between two rooms: one layer per side when their materials differ
    (fam_neg faces the lower coordinate)."""
    if fam_neg == fam_pos:
        return wall_layer(name, along, c, thick, a0, a1, y0, y1, fam_neg, openings)
    q = thick / 4
    return (wall_layer(name + "A", along, c - q, thick / 2, a0, a1, y0, y1, fam_neg, openings)
            + wall_layer(name + "B", along, c + q, thick / 2, a0, a1, y0, y1, fam_pos, openings))


def facade(name, along, c, side, thick, a0, a1, y0, y1, outer, segments, openings=(),
           outer_y0=None, outer_y1=None, corners=(True, True)):
    """An outer wall: the facade layer (outer) runs past a building corner by
    half the wall's thickness, while the inner lining, which changes with the
    rooms behind it, stops short of it. side is +1 when the outside lies at the
    higher coordinate; segments are (s0, s1, family) along the wall; corners
    says which ends of a0..a1 are building corners."""
    q = thick / 4
    e0 = thick / 2 if corners[0] else 0
    e1 = thick / 2 if corners[1] else 0
    out = wall_layer(name + "Out", along, c + side * q, thick / 2, a0 - e0, a1 + e1,
                     y0 if outer_y0 is None else outer_y0, y1 if outer_y1 is None else outer_y1,
                     outer, openings)
    for i, (s0, s1, fam) in enumerate(segments):
        s0 = s0 + e0 if abs(s0 - a0) < EPS else s0
        s1 = s1 - e1 if abs(s1 - a1) < EPS else s1
        out += wall_layer("%sIn%d" % (name, i), along, c - side * q, thick / 2, s0, s1, y0, y1, fam, openings)
    return out


def profile_wall(name, along, c, thick, a0, a1, y0, top_of, family, openings=(), row=0.2):
    """A wall whose top follows a roof: top_of(a) is the height at a point a
    along the wall. Built from horizontal rows about row high, each as wide as
    the roof is high at the row's middle, so the steps stay within the roof's
    thickness."""
    samples = frange(a0, a1, 0.02)
    y_top = max(top_of(a) for a in samples)
    rows = max(1, int(math.ceil((y_top - y0) / row)))
    height = (y_top - y0) / rows
    out = []
    for r in range(rows):
        q0, q1 = y0 + r * height, y0 + (r + 1) * height
        inside = [a for a in samples if top_of(a) >= (q0 + q1) / 2]
        if not inside:
            break
        out += wall_layer("%s_r%02d" % (name, r), along, c, thick, min(inside), max(inside), q0, q1,
                          family, openings)
    return out


def frange(a, b, step):
    n = max(1, int(round((b - a) / step)))
    return [a + (b - a) * i / n for i in range(n + 1)]


# ---- stairs ----

def stairs(name, along, lateral, start, direction, y_low, y_high, steps, run, family,
           tag="golv", tread=0.25):
    """Steps from y_low up to y_high. along "z": the steps run along z, lateral
    is (x0, x1); along "x": they run along x and lateral is (z0, z1). The lowest
    step starts at start and the stair climbs towards direction (+1 or -1).
    Each step is a tread block tread thick; the last one is flush with y_high."""
    rise = (y_high - y_low) / steps
    out = []
    for k in range(steps):
        top = y_low + (k + 1) * rise
        bottom = max(y_low, top - tread)
        p0, p1 = sorted((start + direction * k * run, start + direction * (k + 1) * run))
        if along == "z":
            lo, hi = (lateral[0], bottom, p0), (lateral[1], top, p1)
        else:
            lo, hi = (p0, bottom, lateral[0]), (p1, top, lateral[1])
        out.append(box("%s_%02d" % (name, k), lo, hi, family, tag=tag))
    return out


def step_tops(start, direction, y_low, y_high, steps, run):
    """(a0, a1, top) of each step, as stairs() builds them."""
    rise = (y_high - y_low) / steps
    res = []
    for k in range(steps):
        p0, p1 = sorted((start + direction * k * run, start + direction * (k + 1) * run))
        res.append((p0, p1, y_low + (k + 1) * rise))
    return res


def sloped(name, axis, low, high, across, thick, family, overhang=0.0, collider=True):
    """A tilted slab (roofs) whose underside runs from low to high, each an
    (a, y) point in the vertical plane of axis ("z" or "x"); across is the
    (from, to) range on the other horizontal axis. overhang lengthens it past
    the low end (the eaves)."""
    (a0, y0), (a1, y1) = low, high
    length = math.hypot(a1 - a0, y1 - y0)
    ua, uy = (a1 - a0) / length, (y1 - y0) / length
    a0, y0 = a0 - ua * overhang, y0 - uy * overhang
    length += overhang
    da, dy = (ua, uy) if ua > 0 else (-ua, -uy)   # the climb, made to run towards +a
    na, ny = (-dy, da)                             # upward normal
    ca = (a0 + a1) / 2 + na * thick / 2
    cy = (y0 + y1) / 2 + ny * thick / 2
    mid = (across[0] + across[1]) / 2
    width = across[1] - across[0]
    if axis == "z":
        rot = (math.degrees(math.atan2(-dy, da)), 0, 0)
        centre, size = (mid, cy, ca), (width, thick, length)
    else:
        rot = (0, 0, math.degrees(math.atan2(dy, da)))
        centre, size = (ca, cy, mid), (length, thick, width)
    return cube(name, centre, size, family, rotation=rot, collider=collider)
