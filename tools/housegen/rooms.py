"""Rooms of a level and the slabs between levels."""
from dataclasses import dataclass, field

from geom import slab
import layout as L


@dataclass
class Room:
    name: str
    rects: list                 # (x0, z0, x1, z1) on the wall centre lines
    floor: str = None           # floor material family; None: no floor here (a stairwell or a hole)
    tag: str = "golv"
    ceiling: str = "ceiling"    # material of the ceiling over it; None: the roof is its ceiling
    patches: list = field(default_factory=list)  # (rect, family, tag) laid instead of the floor there

    def holes(self):
        return self.rects if self.floor is None else []


def floor_skins(prefix, rooms, top):
    """The floor boards (or tiles, stone) of each room, FLOOR_SKIN thick, with
    the room's tag; patches replace the floor in part of a room."""
    out = []
    for room in rooms:
        if room.floor is None:
            continue
        patch_rects = [p[0] for p in room.patches]
        out += slab("%s%sFloor" % (prefix, room.name), room.rects, top - L.FLOOR_SKIN, top, room.floor,
                    holes=patch_rects, tag=room.tag)
        for i, (rect, family, tag) in enumerate(room.patches):
            out += slab("%s%sPatch%d" % (prefix, room.name, i), [rect], top - L.FLOOR_SKIN, top, family, tag=tag)
    return out


def ceilings(prefix, rooms_below, rooms_above, top_above):
    """The rest of the slab under the floor skins of rooms_above, faced with the
    ceiling material of each room below; open where the level above has holes."""
    holes = [h for r in rooms_above for h in r.holes()]
    out = []
    for room in rooms_below:
        if room.ceiling is None:
            continue
        out += slab("%s%sCeiling" % (prefix, room.name), room.rects, top_above - L.SLAB,
                    top_above - L.FLOOR_SKIN, room.ceiling, holes=holes)
    return out


def base(prefix, rooms, top, family="stone_wall"):
    """The ground under the lowest floor."""
    holes = [h for r in rooms for h in r.holes()]
    rects = [rc for r in rooms for rc in r.rects]
    return slab(prefix + "Base", rects, top - L.SLAB, top - L.FLOOR_SKIN, family, holes=holes)
