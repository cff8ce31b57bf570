"""The house's materials, written to assets/materials/.

A material's texture scale holds for every face that uses it, while walls and
floors differ in size. Surfaces therefore use a variant of their family whose
repeat counts suit their size: "wall_old_4x2" repeats the wallpaper 4 times
across and twice up. Repeats are rounded to 1, 2, 4 or 8 so that the
variants stay few. Furniture meshes carry their own UVs and use the plain name.
"""
import json
import math
import os
import re

# name: (texture or None, colour, metres per texture tile or None, shader, floats)
FAMILIES = {
    # floors
    "wood_floor": ("wood_planks", [0.78, 0.70, 0.60, 1], 1.6, "Standard", {"_Glossiness": 0.25}),
    "wood_floor_dark": ("wood_dark", [0.85, 0.80, 0.74, 1], 1.6, "Standard", {"_Glossiness": 0.2}),
    "tiles": ("tiles_kitchen", [0.86, 0.86, 0.82, 1], 1.0, "Standard", {"_Glossiness": 0.5}),
    "cellar_floor": ("cellar_floor", [0.78, 0.78, 0.76, 1], 2.0, "Standard", {}),
    "cellar_floor_wet": ("cellar_floor", [0.50, 0.56, 0.58, 1], 2.0, "Standard", {"_Glossiness": 0.85}),
    "concrete": ("concrete", [0.62, 0.62, 0.60, 1], 3.0, "Standard", {}),
    "sauna_wood": ("sauna_wood", [0.92, 0.85, 0.75, 1], 1.2, "Standard", {}),
    # walls and ceilings
    "wall_old": ("wallpaper_old", [0.82, 0.77, 0.68, 1], 1.3, "Standard", {}),
    "wall_green": ("wallpaper_green", [0.78, 0.82, 0.72, 1], 1.3, "Standard", {}),
    "wall_nursery": ("wallpaper_attic", [0.90, 0.84, 0.84, 1], 1.3, "Standard", {}),
    "wood_wall": ("wood_dark", [0.72, 0.66, 0.60, 1], 1.6, "Standard", {}),
    "ceiling": ("concrete", [0.74, 0.71, 0.65, 1], 3.0, "Standard", {}),
    "stone_wall": ("stone_wall", [0.80, 0.80, 0.78, 1], 2.0, "Standard", {}),
    "brick": ("brick", [0.80, 0.74, 0.70, 1], 1.5, "Standard", {}),
    # the garage wall the car breaks: a material of its own, whose texture cracks
    "garage_wall": ("brick", [0.80, 0.74, 0.70, 1], None, "Standard", {}),
    "metal_rust": ("metal_rust", [0.80, 0.76, 0.72, 1], 1.5, "Standard", {"_Glossiness": 0.3}),
    "siding": ("wood_planks", [0.58, 0.20, 0.15, 1], 2.0, "Standard", {}),  # the red wooden facade
    "roof": ("roof_tiles", [0.55, 0.45, 0.42, 1], 2.0, "Standard", {}),
    # outside
    "grass": ("grass", [0.55, 0.62, 0.50, 1], 4.0, "Standard", {}),
    "gravel": ("gravel", [0.80, 0.78, 0.74, 1], 2.5, "Standard", {}),
    "dirt": ("dirt", [0.70, 0.64, 0.58, 1], 3.0, "Standard", {}),
    "hedge": ("grass", [0.26, 0.38, 0.24, 1], 2.0, "Standard", {}),
    "fence_wood": ("wood_planks", [0.48, 0.44, 0.40, 1], 2.0, "Standard", {}),
    "playhouse_paint": ("wood_planks", [0.85, 0.74, 0.45, 1], 1.2, "Standard", {}),
    # see-through
    "glass": (None, [0.55, 0.65, 0.70, 0.22], None, "Transparent", {"_Glossiness": 0.9}),
    "water_surface": ("concrete", [0.16, 0.24, 0.23, 0.55], 4.0, "Transparent", {"_Glossiness": 0.95}),
    "web": (None, [0.85, 0.85, 0.82, 0.20], None, "Transparent", {}),
    # rugs and furniture (meshes with their own UVs, or small boxes)
    "rug_red": ("fabric_bed", [0.55, 0.16, 0.14, 1], None, "Standard", {}),
    "rug_brown": ("fabric_bed", [0.42, 0.33, 0.24, 1], None, "Standard", {}),
    # Velmira's teddy and Velmira herself: the crib changes their colours at run time
    "teddy_fur": ("teddy_fur", [0.5943396, 0.5943396, 0.5943396, 1], None, "Standard", {}),
    "velmira_body": (None, [0.6226415, 0.6226415, 0.6226415, 0], None, "Transparent", {}),
    "velmira_hair": (None, [0, 0, 0, 0], None, "Transparent", {}),
    "fabric_bed": ("fabric_bed", [0.85, 0.82, 0.78, 1], None, "Standard", {}),
    "fabric_sofa": ("fabric_bed", [0.46, 0.30, 0.28, 1], None, "Standard", {}),
    "furniture_wood": ("wood_dark", [0.80, 0.74, 0.68, 1], None, "Standard", {"_Glossiness": 0.3}),
    "furniture_light": ("wood_planks", [0.80, 0.74, 0.66, 1], None, "Standard", {"_Glossiness": 0.3}),
    "coffin_wood": ("wood_dark", [0.50, 0.40, 0.34, 1], None, "Standard", {"_Glossiness": 0.4}),
    "porcelain": (None, [0.88, 0.87, 0.83, 1], None, "Standard", {"_Glossiness": 0.7}),
    "metal": ("metal_rust", [0.62, 0.60, 0.58, 1], None, "Standard", {"_Glossiness": 0.4}),
    "car_paint": ("metal_rust", [0.48, 0.55, 0.58, 1], None, "Standard", {"_Glossiness": 0.3}),
    "lamp_shade": ("fabric_bed", [0.95, 0.84, 0.58, 1], None, "Standard", {}),
    "candle_wax": (None, [0.93, 0.90, 0.80, 1], None, "Standard", {}),
    "painting": ("wallpaper_green", [0.42, 0.36, 0.28, 1], None, "Standard", {"_Glossiness": 0.5}),
    "stone_well": ("stone_wall", [0.70, 0.70, 0.68, 1], None, "Standard", {}),
    "leaves": ("grass", [0.22, 0.30, 0.20, 1], None, "Standard", {}),
    "bark": ("wood_dark", [0.45, 0.38, 0.32, 1], None, "Standard", {}),
    "soot": (None, [0.08, 0.07, 0.07, 1], None, "Standard", {}),
    # the locks and puzzles
    "brass": (None, [0.78, 0.62, 0.28, 1], None, "Standard", {"_Glossiness": 0.6}),
    "steel": (None, [0.55, 0.57, 0.60, 1], None, "Standard", {"_Glossiness": 0.7}),
    "plastic_black": (None, [0.09, 0.09, 0.10, 1], None, "Standard", {"_Glossiness": 0.4}),
    "cable_red": (None, [0.70, 0.10, 0.08, 1], None, "Standard", {"_Glossiness": 0.3}),
    "cable_blue": (None, [0.12, 0.22, 0.70, 1], None, "Standard", {"_Glossiness": 0.3}),
    "lamp_glow": (None, [1, 1, 1, 1], None, "Unlit", {}),
    "rope": ("wood_planks", [0.62, 0.52, 0.36, 1], None, "Standard", {}),
    # flashlight mode: the torch (also the one in the player's hand) and candle flames
    "torch_body": (None, [0.13, 0.13, 0.14, 1], None, "Standard", {"_Glossiness": 0.5}),
    "torch_lens": (None, [1.0, 0.96, 0.86, 1], None, "Unlit", {}),
    "candle_flame": (None, [1.0, 0.8, 0.45, 1], None, "Unlit", {}),
    # holiday decorations; baubles and bulbs take their colours from the texture's bands
    "holiday_tree": ("grass", [0.2, 0.42, 0.22, 1], None, "Standard", {}),
    "holiday_garland": ("grass", [0.18, 0.38, 0.2, 1], None, "Standard", {}),
    "holiday_baubles": ("holiday_bulbs", [1, 1, 1, 1], None, "Standard", {"_Glossiness": 0.8}),
    "holiday_bulbs": ("holiday_bulbs", [1, 1, 1, 1], None, "Unlit", {}),
    "holiday_star": (None, [1.0, 0.86, 0.42, 1], None, "Unlit", {}),
    "holiday_gold": (None, [0.95, 0.76, 0.32, 1], None, "Standard", {"_Glossiness": 0.7}),
    "gift_red": ("wrapping_paper", [0.78, 0.14, 0.12, 1], None, "Standard", {}),
    "gift_green": ("wrapping_paper", [0.18, 0.55, 0.26, 1], None, "Standard", {}),
    "gift_blue": ("wrapping_paper", [0.2, 0.32, 0.72, 1], None, "Standard", {}),
    # lights of the props: the scale's digits and lamp, the plank's place
    "display_led": (None, [1.0, 0.32, 0.08, 1], None, "Unlit", {}),
    "lamp_red": (None, [1.0, 0.0, 0.0, 1], None, "Unlit", {}),
    "highlight": (None, [1.0, 0.86, 0.35, 0.35], None, "Transparent", {}),
}

REPEATS = (1, 2, 4, 8)
_used = set()


def _round_repeats(metres, tile):
    """The allowed repeat count nearest (on a log scale) to metres / tile."""
    wanted = max(metres / tile, 1e-6)
    return min(REPEATS, key=lambda r: abs(math.log(r / wanted)))


def material_for(family, face_u=None, face_v=None):
    """Material name for a surface of the given face size (metres) in a family."""
    if family not in FAMILIES:
        raise KeyError("unknown material family " + family)
    tile = FAMILIES[family][2]
    if tile is None or face_u is None:
        _used.add((family, 1, 1))
        return family
    u, v = _round_repeats(face_u, tile), _round_repeats(face_v, tile)
    _used.add((family, u, v))
    return family if (u, v) == (1, 1) else "%s_%dx%d" % (family, u, v)


def used_variants(family):
    """The names of the family's materials used so far."""
    return sorted(family if (u, v) == (1, 1) else "%s_%dx%d" % (family, u, v) for f, u, v in _used if f == family)


def write_all(folder):
    """Writes every material used so far and removes the variants of the
    house's families that nothing uses any more; returns the names written."""
    os.makedirs(folder, exist_ok=True)
    variant = re.compile(r"^(%s)_\d+x\d+\.json$" % "|".join(re.escape(f) for f in FAMILIES))
    written = {("%s_%dx%d" % (f, u, v) if (u, v) != (1, 1) else f) + ".json" for f, u, v in _used}
    for file in os.listdir(folder):
        if variant.match(file) and file not in written:
            os.remove(os.path.join(folder, file))
    names = []
    for family, u, v in sorted(_used):
        texture, colour, _, shader, floats = FAMILIES[family]
        data = {"shader": shader, "color": colour}
        if texture:
            data["mainTexture"] = texture
            data["textureScale"] = [u, v]
        if floats:
            data["floats"] = floats
        name = family if (u, v) == (1, 1) else "%s_%dx%d" % (family, u, v)
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write(json.dumps(data) + "\n")
        names.append(name)
    return names
