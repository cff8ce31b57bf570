#!/usr/bin/env python3
"""Writes scenes/EndScene.json: the ending after the main door. The house's
front at night seen from the street, Orvella and Grandpa on the doorstep in
every pose the ending can choose (all hidden but the one it shows), two
cameras, and the black that fades in and out. Python 3, standard library
only; the output is the same on every run."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
Y = 13.4  # the street side's ground


def part(name, mesh, material, pos, rot=(0, 0, 0), scale=(1, 1, 1), children=None):
    o = {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}
    if children:
        o["children"] = children
    return o


def teddy(name, pos, rot=(0, 0, 0), active=False):
    t = part(name, "teddy", "fabric_bed", pos, rot)
    t["active"] = active
    return t


def orvella(name, pos, yaw, arm_r=(8, 0, -6), extra=None, clip=None):
    kids = [part("Body", "orvella_body", "menu_cloth_orvella", (0, 0, 0)),
            part("Head", "orvella_head", "menu_skin", (0, 1.58, 0)),
            part("ArmR", "orvella_arm", "menu_cloth_orvella", (0.21, 1.47, 0), arm_r),
            part("ArmL", "orvella_arm", "menu_cloth_orvella", (-0.21, 1.47, 0), (-4, 0, 6), (-1, 1, 1)),
            part("LegR", "orvella_leg", "menu_cloth_orvella", (0.09, 0.92, 0)),
            part("LegL", "orvella_leg", "menu_cloth_orvella", (-0.09, 0.92, 0), scale=(-1, 1, 1))]
    kids += extra or []
    o = {"name": name, "active": False, "position": list(pos), "rotation": [0, yaw, 0], "children": kids}
    if clip:
        o["components"] = [{"type": "Animation", "clip": clip}]
    return o


def grandpa():
    kids = [part("Body", "grandpa_body", "menu_cloth_grandpa", (0, 0, 0)),
            part("Head", "grandpa_head", "menu_skin", (0, 1.52, 0)),
            part("ArmR", "grandpa_arm", "menu_cloth_grandpa", (0.23, 1.42, 0), (8, 0, -6)),
            part("ArmL", "grandpa_arm", "menu_cloth_grandpa", (-0.23, 1.42, 0), (-4, 0, 6), (-1, 1, 1)),
            part("LegR", "grandpa_leg", "menu_cloth_grandpa", (0.1, 0.88, 0)),
            part("LegL", "grandpa_leg", "menu_cloth_grandpa", (-0.1, 0.88, 0), scale=(-1, 1, 1))]
    cane = part("Cane", "Cylinder", "furniture_wood", (0.36, 0.45, 0.12), (6, 0, -4), (0.03, 0.45, 0.03))
    cane["active"] = False
    shotgun = part("Shotgun", "shotgun", "furniture_wood", (0.3, 1.05, 0.25), (-70, 0, 0))
    shotgun["active"] = False
    kids += [cane, shotgun, teddy("TeddyGrandpa", (0, 1.15, 0.3))]
    return {"name": "Grandpa", "active": False, "position": [10.05, Y, -1.4], "rotation": [0, 185, 0],
            "components": [{"type": "Animation", "playAutomatically": False, "clips": ["ending/dancing"]}],
            "children": kids}


def camera(name, pos, rot, active):
    return {"name": name, "active": active, "position": list(pos), "rotation": list(rot), "components": [
        {"type": "Camera", "fieldOfView": 55, "depth": 10, "nearClipPlane": 0.05, "farClipPlane": 120,
         "clearColor": [0.02, 0.03, 0.06, 1]},
        {"type": "AudioListener"}]}


def scene():
    figures = {"name": "Doorstep", "components": [
        {"type": "Animation", "playAutomatically": False, "clips": ["ending/idle_3"]}], "children": [
        # waving the player off, standing in the door
        orvella("OrvellaNormal", (8.5, Y, -1.3), 175, clip="ending/OrvellaWave"),
        # the teddy back in her arms
        orvella("OrvellaTeddy", (8.5, Y, -1.3), 180, arm_r=(-60, 0, -10),
                extra=[teddy("TeddyHeld", (0, 1.15, 0.3))]),
        # alone, practising her swing with the cane she no longer needs
        orvella("OrvellaPractice", (8.3, Y, -1.5), 160, arm_r=(-110, 0, -20)),
        teddy("TeddyGround", (9.3, Y, -2.2), (0, 30, 80)),
    ]}
    rig = {"name": "CameraRig", "components": [
        {"type": "Animation", "playAutomatically": False, "clips": ["ending/OrvellaMoveCamera"]}], "children": [
        camera("Cam1", (9.25, Y + 1.55, -9.0), (6, 0, 0), True),
        camera("Cam2", (9.0, Y + 1.45, -5.2), (4, 8, 0), False)]}
    ending = {"name": "Ending", "components": [
        {"type": "DoorEnd", "Black": {"ref": "Fade/Black"},
         "OrvellaNormal": {"ref": "Doorstep/OrvellaNormal"}, "OrvellaTeddy": {"ref": "Doorstep/OrvellaTeddy"},
         "OrvellaPractice": {"ref": "Doorstep/OrvellaPractice"}, "Grandpa": {"ref": "Grandpa"},
         "TeddyGrandpa": {"ref": "Grandpa/TeddyGrandpa"}, "TeddyGround": {"ref": "Doorstep/TeddyGround"},
         "TeddyHeld": {"ref": "Doorstep/OrvellaTeddy/TeddyHeld"}, "Shotgun": {"ref": "Grandpa/Shotgun"},
         "Cane": {"ref": "Grandpa/Cane"}, "Cam1": {"ref": "CameraRig/Cam1"}, "Cam2": {"ref": "CameraRig/Cam2"},
         "GrandpaAnim": {"ref": "Grandpa"}, "Move": {"ref": "CameraRig"}, "OrvellaAnim": {"ref": "Doorstep"}}]}
    porch = {"name": "PorchLight", "position": [9.25, Y + 2.9, -0.9], "components": [
        {"type": "Light", "color": [1.0, 0.78, 0.5], "intensity": 1.6, "range": 7}]}
    fade = {"name": "Fade", "components": [{"type": "Canvas", "sortingOrder": 50}], "children": [
        {"name": "Black", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False}]}]}
    return {"settings": {"render": {"fog": True, "fogColor": [0.03, 0.03, 0.04], "fogStartDistance": 8,
                                    "fogEndDistance": 40, "ambientMode": "flat",
                                    "ambientLight": [0.09, 0.09, 0.11], "skybox": "sky/night"}},
            "objects": [{"template": "House"}, figures, grandpa(), rig, ending, porch, fade]}


def main():
    text = ("// The ending after the main door. Written by tools/endscene.py; edit that, not this file.\n"
            + json.dumps(scene(), indent=1) + "\n")
    with open(os.path.join(ROOT, "scenes", "EndScene.json"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
