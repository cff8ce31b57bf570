"""Heights and thicknesses every part of the house agrees on.

x runs east, z runs north (the backyard), y is up. The house stands with its
front (main door) on z = 0 and its back (backyard) on z = 12.
"""

# Floor tops (y) of the levels.
SPIDER = 8.10   # the spider cellar under the backyard
CELLAR = 10.80
GROUND = 13.70  # the window jump puts the player at 14.2918: 0.6 above this floor
UPPER = 16.60
ATTIC = 19.50
YARD = 13.40    # outdoor ground, one 0.15 step below the porch (0.3 below the ground floor)

SLAB = 0.30      # floor-to-ceiling slab between two levels
FLOOR_SKIN = 0.10  # the top of a slab, in the room's floor material
ROOM_HEIGHT = 2.60  # floor top to ceiling

EXT = 0.30   # exterior wall
INT = 0.14   # partition
CELLAR_INT = 0.20

DOOR_W, DOOR_H = 1.10, 2.20   # every doorway: wider than 0.9 and higher than 2.1
ARCH_H = 2.30
WIN_W, WIN_H, WIN_SILL = 1.00, 1.20, 0.90

# Stairs: 15 risers of 0.1933 m and 0.30 m treads between two storeys.
STAIR_RUN = 0.30
STAIR_STEPS = 15
TREAD = 0.25  # thickness of one tread block

# The roof over the main house: the ridge runs along x over z = 6.
RIDGE_Z = 6.0
RIDGE_Y = 24.0
EAVE_Y = ATTIC + 0.40  # roof underside above the outer walls (z = 0 and z = 12)
ROOF_SLOPE = (RIDGE_Y - EAVE_Y) / 6.0


def roof_height(z):
    """Height of the roof's underside above the main house at this z."""
    return EAVE_Y + ROOF_SLOPE * (6.0 - abs(z - RIDGE_Z))


def ceiling(level):
    return level + ROOM_HEIGHT
