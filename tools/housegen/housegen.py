#!/usr/bin/env python3
"""Writes the house's geometry as scene templates and its materials.

    python3 tools/housegen/housegen.py

writes scenes/templates/House*.json and assets/materials/*.json (the house's
materials). Deterministic: the same sources give the same files. The layout is
described in docs/house.md.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import ambience   # noqa: E402
import attic      # noqa: E402
import cellar     # noqa: E402
import crib       # noqa: E402
import dangers    # noqa: E402
import items      # noqa: E402
import lift       # noqa: E402
import looks      # noqa: E402
import drops      # noqa: E402
import furniture  # noqa: E402
import hiding     # noqa: E402
import ground     # noqa: E402
import materials  # noqa: E402
import points     # noqa: E402
import puzzles    # noqa: E402
import sauna      # noqa: E402
import smallprops  # noqa: E402
import spidercellar  # noqa: E402
import upper      # noqa: E402
import versions   # noqa: E402
import weapons    # noqa: E402
import yard       # noqa: E402
from geom import group  # noqa: E402
from rooms import floor_skins, ceilings, base  # noqa: E402
import layout as L  # noqa: E402


def templates():
    """Template name -> root object."""
    C, G, U, A = L.CELLAR, L.GROUND, L.UPPER, L.ATTIC
    out = {}
    out["HouseCellar"] = group("HouseCellar", [
        group("CellarStructure", base("C_", cellar.ROOMS, C) + floor_skins("C_", cellar.ROOMS, C)
              + cellar.walls() + ceilings("C_", cellar.ROOMS, ground.ROOMS, G)),
        group("CellarDoors", cellar.doors()),
        group("CellarFurniture", cellar.furniture()),
        group("Lift", lift.objects()),
        group("SpiderCellarStructure", spidercellar.tunnels() + spidercellar.rooms()),
        group("SpiderCellarFurniture", spidercellar.furniture()),
    ])
    out["HouseGround"] = group("HouseGround", [
        group("GroundStructure", floor_skins("GF_", ground.ROOMS, G) + ground.walls()
              + ceilings("GF_", ground.ROOMS, upper.ROOMS, U) + ground.stairs_up_and_down() + ground.outside()),
        group("GroundOpenings", ground.doors_and_windows()),
        group("GroundFurniture", ground.furniture()),
        group("Garage", ground.garage()),
    ])
    out["HouseUpper"] = group("HouseUpper", [
        group("UpperStructure", floor_skins("UF_", upper.ROOMS, U) + upper.walls()
              + ceilings("UF_", upper.ROOMS, attic.ROOMS, A) + upper.stairs_to_attic()),
        group("UpperOpenings", upper.doors_and_windows()),
        group("UpperFurniture", upper.furniture()),
    ])
    out["HouseAttic"] = group("HouseAttic", [
        group("AtticStructure", floor_skins("A_", attic.ROOMS, A) + attic.walls() + attic.roof()),
        group("AtticFurniture", attic.furniture()),
        attic.webs(),
    ])
    out["HouseYard"] = group("HouseYard", [
        group("YardGround", yard.ground()),
        group("YardFence", yard.fence()),
        group("OldHouse", yard.oldhouse()),
        group("Lekhus", yard.playhouse()),
        group("Outhouse", yard.outhouse()),
        group("YardThings", yard.things()),
        group("WaterTower", drops.water_tower()),
    ])
    weapons.steady_candlesticks([out["HouseCellar"], out["HouseGround"]])
    out["HouseMarkers"] = group("HouseMarkers", points.markers())
    out["HouseVolumes"] = group("HouseVolumes", points.volumes() + [points.reset_floor()])
    out["HouseFurniture"] = group("HouseFurniture", furniture.all_objects())
    out["HouseProps"] = smallprops.template()
    out["HousePuzzles"] = puzzles.template()  # after the props it refers to
    out["HouseSauna"] = sauna.template()
    out["HouseDangers"] = dangers.template()
    out["HouseAmbience"] = ambience.template()
    out["HouseVersions"] = versions.house_versions()
    out["HouseLooks"] = looks.house_looks(list(out.values()))  # last: it reads and marks the other parts
    out["House"] = {"name": "House", "layer": "Default", "position": [0, 0, 0],
                    "children": [{"template": name} for name in out]}
    # Placed by the game scene, not part of "House"; clear of the furniture, not
    # of what the options may show (the items stay where they are in every mode).
    # The items lie where they did before the ambience and the versions came in (docs/house.md keeps these
    # clear of the items' spots).
    out.update(items.templates([root for name, root in out.items()
                                if name not in ("HouseLooks", "HouseAmbience", "HouseVersions")]))
    out["HouseItems"]["components"][0].update(versions.object_set_refs())
    out["Hiding"] = hiding.template()  # so is this
    # and the crib's gift, which belongs to one game only (not to the ending's house)
    out["NurseryCrib"] = group("NurseryCrib", crib.objects())
    out["PresentBurst"] = looks.present_burst()  # spawned by the holiday present
    out["GameVersions"] = versions.game_versions()  # and the version's changes, which reach beyond the house
    out["CowlegBurst"] = ambience.burst_template()  # spawned when the pantry's meat is shot
    return out


def write_object(o, indent, lines, last):
    """One object per line; an object whose children have children of their
    own opens its list over several lines."""
    pad = "  " * indent
    tail = "" if last else ","
    kids = o.get("children")
    if not kids or not any("children" in k for k in kids) and len(kids) <= 4:
        lines.append(pad + json.dumps(o) + tail)
        return
    head = {k: v for k, v in o.items() if k != "children"}
    lines.append(pad + json.dumps(head)[:-1] + ', "children": [')
    for i, k in enumerate(kids):
        write_object(k, indent + 1, lines, i == len(kids) - 1)
    lines.append(pad + "]}" + tail)


def count(o):
    return 1 + sum(count(k) for k in o.get("children", []))


def count_lights(o):
    own = sum(1 for c in o.get("components", []) if c["type"] == "Light")
    return own + sum(count_lights(k) for k in o.get("children", []))


def main():
    folder = os.path.join(ROOT, "scenes", "templates")
    os.makedirs(folder, exist_ok=True)
    total = 0
    for name, root in templates().items():
        lines = ["// Generated by tools/housegen/housegen.py from the house's layout; edit the generator, not this file.",
                 "{\"object\":"]
        write_object(root, 1, lines, True)
        lines.append("}")
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write("\n".join(lines) + "\n")
        n = count(root)
        total += n
        print("%-14s %5d objects %3d lights" % (name, n, count_lights(root)))
    puzzles.write_clips(ROOT)
    lift.write_clips(ROOT)
    sauna.write_clips(ROOT)
    names = materials.write_all(os.path.join(ROOT, "assets", "materials"))
    print("%-14s %5d objects; %d materials" % ("total", total, len(names)))


if __name__ == "__main__":
    main()
