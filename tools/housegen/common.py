"""Opening shorthands shared by the level modules."""
import layout as L


def door(level, b0, width=L.DOOR_W):
    return (b0, b0 + width, level, level + L.DOOR_H)


def arch(level, b0, b1, height=L.ARCH_H):
    return (b0, b1, level, level + height)


def win(level, b0, width=L.WIN_W, sill=L.WIN_SILL, height=L.WIN_H):
    return (b0, b0 + width, level + sill, level + sill + height)
