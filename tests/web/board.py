"""Reads the merge board off a 540x960 screenshot of a round: which cells
hold a unit, and of which colour. The cell centres are the native game's
layout at that size (row 0 is the row nearest the player)."""

import colorsys

# Cell centres (x, y) in pixels at 540x960, [row][column], measured on the
# round screen once its camera has settled (perspective: the far rows are
# narrower). The probed box keeps clear of the grid lines while the camera
# is still a few pixels off.
CELLS = [
    [(129, 777), (198, 777), (269, 777), (339, 777), (410, 777)],
    [(138, 717), (204, 717), (269, 717), (335, 717), (401, 717)],
    [(145, 665), (207, 665), (269, 665), (331, 665), (393, 665)],
]

# The five lineup colours by hue (degrees); units' bodies are painted in them.
HUES = {"blue": (190, 235), "purple": (255, 295), "green": (90, 150), "yellow": (42, 70), "pink": (305, 345)}
MIN_PIXELS = 40  # a unit's body covers most of the box's 589 pixels


def cell_colour(image, column, row):
    """The lineup colour of the unit standing on a cell, or None when it is empty."""
    cx, cy = CELLS[row][column]
    counts = dict.fromkeys(HUES, 0)
    for y in range(cy - 12, cy + 7):
        for x in range(cx - 15, cx + 16):
            r, g, b = image.pixel(x, y)
            if max(r, g, b) - min(r, g, b) < 90:
                continue  # the cell, shading, the grid: all pale or grey
            hue = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)[0] * 360
            for name, (low, high) in HUES.items():
                if low <= hue <= high:
                    counts[name] += 1
    name = max(counts, key=counts.get)
    return name if counts[name] >= MIN_PIXELS else None


def read_board(image):
    """{(column, row): colour} of every occupied cell."""
    out = {}
    for row in range(len(CELLS)):
        for column in range(len(CELLS[row])):
            colour = cell_colour(image, column, row)
            if colour:
                out[(column, row)] = colour
    return out


# The board's near edge: a green grid line across the middle column once the
# round's camera has come to rest (it glides in over the first seconds).
_NEAR_EDGE = ((269, 809), (112, 175, 82))


def camera_settled(image):
    """True once the board stands where CELLS measured it."""
    (x, y), colour = _NEAR_EDGE
    return any(max(abs(a - b) for a, b in zip(image.pixel(x, y + dy), colour)) <= 20 for dy in (-2, -1, 0, 1, 2))


# Round HUD pixels at 540x960: the enemy's red health bar and the player's blue one.
_HUD_PROBES = [((400, 52), (235, 77, 82)), ((60, 97), (64, 140, 242))]


def round_hud_visible(image):
    """True once the round's HUD is on screen with no screen over it."""
    return all(
        max(abs(a - b) for a, b in zip(image.pixel(x, y), colour)) <= 30 for (x, y), colour in _HUD_PROBES
    )
