"""Named points and trigger volumes for the game's later work: waypoints,
spawn points, where the player stands, and the areas that tell the game
where the player is. Points are empty objects; a volume is a trigger box
without a component yet (the part that owns it adds its component)."""
from geom import obj, vec, subtract
import layout as L
import spidercellar
import yard

S, C, G, U, A, Y = L.SPIDER, L.CELLAR, L.GROUND, L.UPPER, L.ATTIC, L.YARD
# The caves' splash volumes (HouseAmbience), readied by the way in and quietened by the ways out.
CAVE_SPLASH, NEST_SPLASH = "House/HouseAmbience/Splashes/CaveSplash", "House/HouseAmbience/Splashes/NestSplash"


def point(name, x, y, z, yaw=0):
    return obj(name, (x, y, z), rotation=(0, yaw, 0), static=False)


def markers():
    waypoints = [
        # (name, x, y, z): the house enemies' patrol points; Grandpa naps on reaching "Nav7"
        ("Nav1", 9.25, G, 2.5), ("Nav2", 4.2, G, 1.2), ("Nav3", 2.6, G, 9.6), ("Nav4", 16.8, G, 10.8),
        ("Nav5", 9.25, G, 10.8), ("Nav6", -1.5, Y, 6.8), ("Nav7", 16.3, G, 2.5), ("Nav8", 9.25, U, 4.0),
        ("Nav9", 2.6, U, 8.3), ("Nav10", 2.8, U, 2.6), ("Nav11", 6.4, U, 2.6), ("Nav12", 14.6, U, 11.0),
        ("Nav13", 12.3, U, 3.6), ("Nav14", 5.0, C, 10.8), ("Nav15", 16.5, C, 10.8), ("Nav16", 7.0, C, 3.0),
        ("Nav17", 15.6, C, 6.5), ("Nav18", 4.0, Y, 20.5), ("Nav19", 23.2, L.YARD + 0.2, 32.5),
        ("Nav20", -9.5, Y, 33.0), ("Nav21", 9.0, A, 5.5), ("Nav22", 2.2, U, 6.25),
        ("NavVind2", 2.5, A, 6.8),  # appended to Grandpa's list when the attic's sliding door opens
    ]
    spawns = [
        ("Pos1Orvella", 9.25, G, 9.0), ("Pos2Orvella", 9.25, U, 1.2), ("Pos3Orvella", 9.2, C, 7.2),
        ("Pos4Orvella", 27.0, yard.OLD_FLOOR, 33.5),
        ("Pos1Grandpa", 12.5, G, 1.2), ("Pos2Grandpa", 12.6, U, 3.4), ("Pos3Grandpa", 15.5, C, 6.0),
        ("Pos4Grandpa", -6.5, Y, 36.5),
    ]
    places = [
        # the player
        # beside bed 1 after waking up, on the floor: the player object's origin is at its feet
        ("PositionPlayerBack", 2.2, U, 10.4, 180),
        # the kitchen window's landing points, on the floor (the jump in lands
        # at a fixed height above it, whatever PosInside's own)
        ("PosInside", 3.3, G, 10.9, 180),
        ("PosOutside", 3.3, Y, 13.2, 0),
        ("ObjectResetPoint", 6.5, Y + 0.5, 17.0, 0),       # items that fell out of the world come back here
        # beds, coffins, the car: where the hidden player is put and what the enemy faces
        ("BedHidePos1", 1.2, U + 0.15, 10.85, 180), ("BedCam1", 2.0, U + 0.3, 10.85, 270),
        ("BedHidePos2", 1.15, U + 0.15, 3.6, 90), ("BedCam2", 1.15, U + 0.3, 4.4, 180),
        ("BedHidePos3", 16.85, U + 0.15, 10.2, 270), ("BedCam3", 16.85, U + 0.3, 9.4, 0),
        ("CoffinHidePosAttic", 8.0, A + 0.2, 7.6, 90), ("CoffinHidePosBackyard", -9.0, Y + 0.2, 24.0, 90),
        ("CarHidePos", -2.6, Y + 0.7, 4.1, 180),
        # the enemies
        ("PosOrvellaStairs", 11.1, G, 5.6, 270),
        ("SaunaPoint", 1.95, C, 5.0, 0), ("SaunaPoint2", 2.0, C, 5.4, 0),
        ("SaunaNoiseRespawn", 2.0, C + 0.3, 2.2, 0), ("SaunaNoiseRespawnNo", 2.6, C + 0.3, 6.4, 0),
        ("CribPos1", 9.25, U, 2.6, 270), ("CribPos2", 9.25, U, 1.0, 270),
        ("GrandpaBedPos", 17.4, G + 0.45, 2.5, 270),
        ("RagdollPSGrandpaBed", 17.3, G + 0.6, 2.5, 270),
        # the creatures
        ("MomRun1", 2.0, S, 29.0, 0), ("MomRun2", 14.0, S, 21.0, 0), ("MomNewNav", 6.0, S, 34.5, 0),
        ("MomNav1", -2.0, S, 21.0, 0), ("MomNav2", 6.0, S, 21.5, 0), ("MomNav3", 14.5, S, 23.0, 0),
        ("MomNav4", 14.5, S, 30.0, 0), ("MomNav5", 7.0, S, 29.5, 0), ("MomNav6", -2.5, S, 27.0, 0),
        ("MomSpiderPos", 13.5, S, 29.5, 225), ("MomNewPos", 6.1, S, 37.5, 180),
        ("MomHangSpot", 9.25, U + 2.4, 7.5, 0),          # the mom's body hangs here before it is freed
        ("AtticSpiderStart", 17.0, A, 7.6, 270), ("AtticSpiderMeatPos", 15.3, A, 7.3, 270),
        ("WallSpiderP1", 16.0, S + 2.0, 20.5, 0), ("WallSpiderP2", 16.0, S + 2.0, 24.0, 0),
        ("WallSpiderP3", 16.0, S + 2.0, 28.0, 0),
        ("Rat1Start", 16.8, C, 4.8, 0), ("Rat2Start", 3.0, C, 10.6, 0),
        ("CrowNestPos", 27.5, yard.OLD_FLOOR + 0.8, 36.3, 180), ("BirdPlatePos", 23.2, yard.OLD_FLOOR, 32.0, 0),
        ("RobotSpawn", 9.25, G, 6.5, 180), ("RobotNav1", 9.25, G, 1.5, 0), ("RobotNav2", 9.25, G, 11.0, 0),
        ("RobotNav3", 4.0, G, 3.0, 0), ("RobotNav4", 15.5, G, 6.5, 0), ("RobotNav5", 13.0, G, 2.5, 0),
        ("PosSpawn", 2.5, A, 6.0, 90),                    # the robot to escape in, in Vind2
        ("PosOrvellaEnd", 6.8, A, 6.0, 270), ("PosGrandpaEnd", 7.2, A, 4.8, 270),
        # the lift and the car
        ("ElevatorDown", 1.05, C, 10.75, 90), ("ElevatorUp", 1.05, G, 10.75, 90),
        ("CarRepos", -3.0, Y, 5.2, 180),
        # puzzle spots
        ("TavelramSpot", 13.18, G + 1.6, 8.5, 90), ("WeightPlateSpot", 10.8, C, 3.6, 0),
        ("LockedLuckaSpot", 11.6, C, 1.2, 270), ("GuillotineSpot", 6.6, C, 1.0, 0),
        ("ElectricCoilSpot", 17.1, C, 1.1, 0), ("SkjutplattaSpot", 16.9, C + 1.6, 3.65, 180),
        ("WeaponLockerSpot", 17.72, U, 2.5, 270), ("SafeSpot", 17.6, U, 4.4, 270),
        ("SecretDoorButtonSpot", 13.6, U + 1.2, 1.4, 270), ("SpecialKeyLockSpot", 5.1, A + 1.1, 6.9, 90),
        ("MainDoorLocksSpot", 9.25, G + 1.0, 0.25, 0), ("CameraBaseSpot", 8.1, C + 2.3, 11.2, 90),
        ("WheelCrankSpot", 8.0, S + 1.2, 30.8, 180), ("IronDoorsSpot", 6.1, S, 36.0, 0),
        ("ScrewPlateSpiderCellarSpot", 0.0, S + 1.0, 16.7, 0), ("FuelTankSpot", -2.2, Y + 0.8, 5.9, 90),
        ("WinchSpot", 4.0, Y + 1.6, 23.0, 90), ("LekhusLockSpot", -9.5, yard.PLAY_FLOOR, 35.9, 180),
        ("MetalRustSpot", 28.8, yard.OLD_FLOOR + 1.0, 33.0, 270), ("MeatPlateSpot", 15.3, A, 7.0, 0),
        ("RobotBulb1", 0.2, A + 1.6, 4.0, 90), ("RobotBulb2", 0.2, A + 1.6, 8.0, 90),
        ("RobotBulb3", 4.9, A + 1.6, 3.5, 270), ("RobotBulb4", 4.9, A + 1.6, 8.5, 270),
        ("CollPlaceDataSpot", 2.5, A + 1.2, 2.9, 0), ("FanCableSpot", 17.7, A + 1.2, 8.8, 270),
        ("SpiderAtticHatchSpot", 17.85, A + 0.6, 6.0, 270), ("CrowBowlSpot", 23.2, yard.OLD_FLOOR, 32.0, 0),
        ("ClockNoiseSpot", 8.7, G, 5.6, 90), ("BookPlaceSpot", 11.0, U + 1.2, 4.6, 180),
        ("MicrowaveSpot", 4.62, G + 0.9, 8.0, 270), ("CowlegSpot", 6.5, G + 1.8, 10.5, 0),
        ("VentSpot", 11.6, C + 2.0, 8.5, 270), ("PresentSpot", 1.2, G, 1.0, 0),
    ]
    group = lambda name, items: obj(name, static=False, children=[point(*it) for it in items])
    return [group("Waypoints", waypoints), group("SpawnPoints", spawns), group("Places", places)]


def volume(name, lo, hi, component=None, children=None):
    """A trigger box; component, when given, is the one that acts on it (a
    type name, or the component's data with its fields)."""
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": vec(size)}]
    if component:
        comps.append({"type": component} if isinstance(component, str) else component)
    return obj(name, centre, static=True, components=comps, children=children)


def location(name, lo, hi, floor):
    """Where the player is, for the enemies' spawn points: 1 first floor (and
    the yard), 2 upstairs, 3 the cellars, 4 the old house. The volume finds
    the enemy controller's spawn check itself."""
    return volume(name, lo, hi, {"type": "LocationSpawnChange", "LocationPoint": floor})


def noise_mover(name, lo, hi, player_lo, player_hi, respawn):
    """A place the enemies cannot reach: while the player is in the matching
    area, a noise landing in it is moved to the respawn point (world position)."""
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    local = [respawn[i] - centre[i] for i in range(3)]
    check = volume(name, lo, hi, {"type": "NoiseDropCheck", "RespawnPoint": {"ref": name + "/RespawnPoint"}},
                   children=[obj("RespawnPoint", local, static=False)])
    present = volume(name + "Player", player_lo, player_hi,
                     {"type": "NoisePlayerPresent", "DropCheck": {"ref": name}})
    return [check, present]


def music_zone(name, lo, hi, zone):
    """A music-zone volume at a boundary: the player entering it is in the
    zone (TriggerBackgroundNoise's Attic, Outside or Inside)."""
    return volume(name, lo, hi, {"type": "TriggerBackgroundNoise", zone: True})


def creak(name, lo, hi, sound):
    """Loose boards over a Noice floor: they creak (creak_1..3) and the house
    enemies hear it, at most every three seconds."""
    comps = {"type": "TriggerCreakNoise", "NoiseObj": {"template": "NoiseObject"}, "Number": 3}
    o = volume(name, lo, hi, comps)
    o["components"].append({"type": "AudioSource", "clip": "creak_%d" % sound, "playOnAwake": False,
                            "spatialBlend": 1, "volume": 0.9, "minDistance": 2})
    return o


def volumes():
    v = []
    # where the player is, for the enemies' spawn points (LocationPoint 1, 2, 3, 4)
    v.append(location("LocationGround", (-0.1, G, -0.1), (18.1, G + 2.4, 12.1), 1))
    v.append(location("LocationGarage", (-6.1, Y, -0.1), (-0.1, Y + 2.6, 8.1), 1))
    yard_rects = [(-14, 8.1, 34, 44), (-14, 0, -6.1, 8.1), (18.1, 0, 34, 8.1)]
    for i, (x0, z0, x1, z1) in enumerate(yard_rects):
        parts = [(x0, z0, x1, z1)]
        parts = subtract(parts, (yard.OLD[0] - 0.2, yard.OLD[1] - 0.2, yard.OLD[2] + 0.2, yard.OLD[3] + 0.2))
        parts = subtract(parts, (-0.2, 8.1, 18.2, 12.2))
        for j, (a0, b0, a1, b1) in enumerate(parts):
            v.append(location("LocationYard%d_%d" % (i, j), (a0, Y, b0), (a1, Y + 2.6, b1), 1))
    v.append(location("LocationUpper", (-0.1, U, -0.1), (18.1, U + 2.4, 12.1), 2))
    v.append(location("LocationAttic", (0.1, A, 2.5), (17.9, A + 2.4, 9.5), 2))
    v.append(location("LocationCellar", (-0.1, C, -0.1), (18.1, C + 2.4, 12.1), 3))
    v.append(location("LocationSpiderCellar", (-5.2, S, 12.2), (16.0, S + 3.0, 46.0), 3))
    x0, z0, x1, z1 = yard.OLD
    v.append(location("LocationOldHouse", (x0, yard.OLD_FLOOR, z0 - 0.8), (x1, yard.OLD_FLOOR + 2.4, z1), 4))
    # music zones: the attic at the top of its flight, the house again at its foot; outside the garage
    # door and the back door, the house again inside them; the yard again at the top of the caves' flight
    # (the caves' own volumes tell the music of the cellar)
    v.append(music_zone("MusicZoneAttic", (11.85, A, 5.0), (13.0, A + 2.0, 6.2), "Attic"))
    v.append(music_zone("MusicZoneHouseFromAttic", (10.6, U, 11.0), (13.0, U + 2.0, 11.9), "Inside"))
    v.append(music_zone("MusicZoneOutsideGarage", (-4.4, Y, 8.3), (-1.6, Y + 2.2, 9.3), "Outside"))
    v.append(music_zone("MusicZoneInsideGarage", (-4.4, Y, 6.6), (-1.6, Y + 2.2, 7.6), "Inside"))
    v.append(music_zone("MusicZoneOutsideBackdoor", (8.6, Y, 12.4), (9.9, Y + 2.2, 13.4), "Outside"))
    v.append(music_zone("MusicZoneInsideBackdoor", (8.6, G, 10.9), (9.9, G + 2.0, 11.8), "Inside"))
    ox0, oz0, ox1, oz1 = spidercellar.yard_opening()
    v.append(music_zone("MusicZoneOutsideCaves", (ox1 + 0.4, Y, oz0 - 0.3), (ox1 + 1.4, Y + 2.2, oz1 + 0.3), "Outside"))
    # the spider cellar: entrance at the cave's arch, an exit at the top of each flight, the escape in the pipe
    v.append(volume("SpiderCellarEnter", (2.0, S, 18.7), (6.0, S + 2.6, 19.6),
                    {"type": "Enter_SC", "ExitSC1": {"ref": "SpiderCellarExit1"},
                     "ExitSC2": {"ref": "SpiderCellarExit2"}, "WaterSplash_": {"ref": CAVE_SPLASH},
                     "WS": {"ref": NEST_SPLASH}}))
    v.append(volume("SpiderCellarExit1", (3.0, C, 12.2), (4.1, C + 2.2, 12.9),
                    {"type": "Exit_SC", "EnterSC": {"ref": "SpiderCellarEnter"},
                     "Other_ExitSC": {"ref": "SpiderCellarExit2"}, "WSplash": {"ref": CAVE_SPLASH}}))
    v.append(volume("SpiderCellarExit2", (ox1 - 0.6, Y - 0.4, oz0), (ox1 + 0.3, Y + 2.0, oz1),
                    {"type": "Exit_SC", "EnterSC": {"ref": "SpiderCellarEnter"},
                     "Other_ExitSC": {"ref": "SpiderCellarExit1"}, "WSplash": {"ref": CAVE_SPLASH}}))
    v.append(volume("SpiderCellarEscape", (5.4, S, 44.0), (6.8, S + 2.2, 46.0), {"type": "SpiderCellarEscape"}))
    v[-1]["active"] = False  # the iron doors' opening shows it
    # the mom spider appears the first time the player walks into the cave; the niches hide from her
    v.append(volume("MomActivation", (2.0, S, 19.8), (6.0, S + 2.6, 21.0), "MomActivation"))
    v.append(volume("MomHide1", (-5.2, S, 21.0), (-4.2, S + 2.2, 22.2), "HideMomLogic"))
    v.append(volume("MomHide2", (-5.2, S, 25.0), (-4.2, S + 2.2, 26.2), "HideMomLogic"))
    px0, pz0, px1, pz1 = spidercellar.PIT
    v.append(volume("FallDeathPit", (px0, S - spidercellar.PIT_DEPTH, pz0), (px1, S - 0.5, pz1), "TriggerFallDeath"))
    v.append(volume("FallChangeBedroom3", (13.2, U, 5.2), (14.8, U + 1.0, 9.5), "FallChangeSwitch"))
    # creaking boards (the Noice floors), wet floors, traps and the attic spider's corner
    v.append(creak("CreakUpperHall", (8.1, U, 3.0), (10.4, U + 1.0, 5.0), 1))
    v.append(creak("CreakHall", (8.1, G, 8.4), (10.4, G + 1.0, 10.4), 2))
    v.append(creak("CreakOldHouse", (21.2, yard.OLD_FLOOR, 30.2), (24.9, yard.OLD_FLOOR + 1.0, 36.8), 3))
    v.append(creak("CreakAttic", (6.5, A, 4.0), (8.5, A + 1.0, 5.6), 1))
    # the changing room's wet floor: the enemies step in water there (the volume finds their footsteps)
    v.append(volume("EnemyWaterFixChanging", (0.1, C, 4.6), (3.9, C + 1.5, 9.4), "EnemyWaterStepFix"))
    v.append(volume("SpiderAggroArea", (14.9, A, 5.3), (17.85, A + 2.2, 9.45), "SpiderAggro"))
    v.append(volume("OldHouseNoiseCheck", (x0, yard.OLD_FLOOR, z0), (x1, yard.OLD_FLOOR + 2.4, z1)))
    # noises the enemies cannot reach: down the cave's pit they come back to its west edge while the
    # player is in the cave; in the attic spider's corner, back over the broken floor into the attic
    v.extend(noise_mover("PitNoiseCheck", (px0, S - spidercellar.PIT_DEPTH, pz0), (px1, S - 0.5, pz1),
                         (-4.0, S, 19.0), (16.0, S + 3.0, 31.0), (9.4, S + 0.3, 25.2)))
    v.extend(noise_mover("AtticSpiderNoiseCheck", (14.8, A, 5.2), (17.9, A + 2.2, 9.5),
                         (5.0, A, 2.5), (13.1, A + 2.4, 9.5), (12.4, A + 0.3, 6.8)))
    return v


def reset_floor():
    """A catch floor far below everything: items that fall out of the world
    land on it and are brought back."""
    y = spidercellar.S - spidercellar.PIT_DEPTH - 12.0  # below the bottom of the deepest drop
    return obj("ResetFloor", (10, y, 16), components=[{"type": "BoxCollider", "size": [120, 1, 120]}])
