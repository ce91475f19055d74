"""Hexagon floors: tiles that drop away once a runner has stepped on them, laid out in rings or strips."""
import math

from kit.docs import obj, mesh
from course import nav_cut

RADIUS = 1.0     # centre to corner; corners point along x, so tiles meet flat side to flat side along z
HEIGHT = 0.4
SEAM = 0.94      # the visible tile is a little smaller than its collider, so the floor shows its seams


def tile(name, path, pos, color, head, radius=RADIUS):
    """One tile: a solid hexagonal floor tagged "Hexagonal", its visible mesh and its (inactive) navigation cut.

    `path` is the tile's own path in the scene, for the tile script's references.
    """
    visible = 2 * radius * SEAM
    return obj(name, [round(v, 3) for v in pos], [
        {"type": "HexPrismCollider", "radius": radius, "height": HEIGHT, "walkable": True},
        {"type": "HaxagonManager", "Hexagon": path + "/Hexagon", "NavCut": path + "/NavCut", "HeadHexa": head}],
        tag="Hexagonal", children=[
            obj("Hexagon", components=[mesh("hexagon", [visible, HEIGHT, visible], color)]),
            obj("NavCut", active=False, components=[nav_cut([1.6 * radius, 1.0, 1.6 * radius])])])


def ring_cells(rings):
    """Axial cells of a hexagon-shaped floor with `rings` rings around its centre tile."""
    return [(q, r) for q in range(-rings, rings + 1) for r in range(-rings, rings + 1) if abs(q + r) <= rings]


def ring_position(q, r, radius=RADIUS):
    return (1.5 * radius * q, 0, math.sqrt(3) * radius * (r + q / 2))


def strip_cells(across, along):
    """Cells of a strip `across` columns wide and `along` rows long (columns along x, rows along z)."""
    return [(c, r) for c in range(across) for r in range(along)]


def strip_position(c, r, across, radius=RADIUS):
    return (1.5 * radius * (c - (across - 1) / 2), 0, math.sqrt(3) * radius * (r + (c % 2) / 2))


def floor(name, parent_path, pos, cells, place, color, head=lambda cell: False, colors=None, radius=RADIUS):
    """A floor of tiles at `pos`; `place` turns a cell into a position, `head` says which tiles go whole.

    `colors`, when given, picks a tile's colour from its cell instead of `color`.
    """
    path = parent_path + "/" + name
    tiles = []
    for i, cell in enumerate(cells):
        tiles.append(tile("Hex_%d" % i, path + "/Hex_%d" % i, place(*cell), colors(cell) if colors else color,
                          head(cell), radius))
    return obj(name, list(pos), children=tiles)
