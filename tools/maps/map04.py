"""Build index 4, Cannon Cove: a harbour boardwalk past fixed and swinging cannons whose bombs cross the lanes."""
from kit.docs import obj, mesh, box_collider
from course import WHITE, RED, volume, barrier, floor, start_spots, autopilot_route, race_shell
from cannons import fixed_cannon, swinging_cannon, BRASS

INDEX = 4
TITLE = "Cannon Cove"
SUMMARY = "a harbour boardwalk past fixed and swinging cannons whose bombs cross the lanes"

SAND, PLANK, PLANK2, DECK, QUAY, CRATE, ROPE, SEA = (
    "#EBCB8B", "#B8794A", "#8F5A34", "#D9A066", "#A9B8C6", "#9C6B3F", "#E9D8A6", "#1B6F8A")

CANNON_X = 6.6    # cannons stand on ledges just outside the rails
AHEAD = 65        # a fixed cannon's heading from straight up the course: across it and a little ahead


def edges(name, z, length):
    """Low rails along both sides of a stretch: a runner knocked across the boardwalk stops at them, and the
    bombs, fired from above them, fly over."""
    return [barrier("%s_Rail_%s" % (name, s), [side * 5.15, 0.5, z], [0.3, 1, length], PLANK2)
            for s, side in (("L", -1), ("R", 1))]


def ledges(name, z, length):
    """The gun ledges outside the rails: solid, not part of the racers' floor."""
    return [obj("%s_Ledge_%s" % (name, s), [side * (CANNON_X + 0.15), -0.5, z],
                [mesh("box", [2.7, 1, length], SAND), box_collider([2.7, 1, length])])
            for s, side in (("L", -1), ("R", 1))]


def crates(name, zs):
    """Powder crates stacked on the gun ledges between the cannons: scenery beyond the rails."""
    pieces = []
    for i, z in enumerate(zs):
        side = -1 if i % 2 == 0 else 1
        for k, (dx, y, size) in enumerate([(0, 0.45, 0.9), (0.15, 1.2, 0.6)]):
            pieces.append(obj("%s_Crate_%d_%d" % (name, i, k), [side * (CANNON_X + dx), y, z], [
                mesh("box", [size] * 3, CRATE), box_collider([size] * 3)], children=[
                obj("Band", components=[mesh("box", [size + 0.02, 0.12, size + 0.02], ROPE, cast_shadows=False)])]))
    return pieces


def checkpoint(name, z):
    # Inside the floor and above it, so a runner falling past an edge never touches one.
    return volume(name, [0, 1.5, z], [9, 2, 1.5], "CheckPoint")


def dock():
    """The start pad and the 32 start spots."""
    pieces = [floor("Dock", [0, -0.5, 4], [10, 1, 12], SAND), start_spots()]
    for name, pos, size in [("DockBack", [0, 0.5, -2.15], [10.6, 1, 0.3]), ("DockLeft", [-5.15, 0.5, 4], [0.3, 1, 12.6]),
                            ("DockRight", [5.15, 0.5, 4], [0.3, 1, 12.6])]:
        pieces.append(barrier(name, pos, size, PLANK2))
    pieces.append(volume("CheckPoint_Start", [0, 1.5, 4], [9, 2, 11], "CheckPoint"))
    pieces.append(obj("StartLine", [0, 0.01, 7.5], [mesh("box", [10, 0.02, 0.3], WHITE, cast_shadows=False)]))
    return pieces


def stretch(name, z0, length, color):
    """A length of boardwalk with its rails and the gun ledges beside it."""
    mid = z0 + length / 2
    return [floor(name, [0, -0.5, mid], [10, 1, length], color)] + edges(name, mid, length) + ledges(name, mid, length)


def crossfire(z0):
    """Four fixed cannons, two a side and staggered, fire big bombs across the boardwalk and a little ahead,
    so a bomb overtakes the runners and knocks them aside rather than back."""
    pieces = stretch("Crossfire", z0, 44, PLANK)
    for i, (side, dz) in enumerate([(-1, 9), (1, 17), (-1, 25), (1, 33)]):
        pieces.append(fixed_cannon("Crossfire_Cannon_%d" % i, [side * CANNON_X, 0, z0 + dz], -side * AHEAD,
                                   height=1.2, wait=(3, 5)))
    pieces += crates("Crossfire", [z0 + dz for dz in (3, 13, 21, 29, 38)])
    pieces += [checkpoint("CheckPoint_1", z0 + 20), checkpoint("CheckPoint_2", z0 + 41)]
    return pieces, z0 + 44


def swing_alley(z0):
    """Two swinging cannons near the start of a stone quay fan their bombs ahead across it."""
    pieces = stretch("SwingAlley", z0, 44, QUAY)
    pieces.append(swinging_cannon("SwingAlley_Cannon_L", [-CANNON_X, 0, z0 + 4], 35, height=1.2))
    pieces.append(swinging_cannon("SwingAlley_Cannon_R", [CANNON_X, 0, z0 + 16], -35, height=1.2))
    pieces += crates("SwingAlley", [z0 + dz for dz in (10, 22, 30, 38)])
    pieces += [checkpoint("CheckPoint_3", z0 + 20), checkpoint("CheckPoint_4", z0 + 41)]
    return pieces, z0 + 44


def broadside(z0):
    """Two fixed cannons face each other across the deck, their bombs crossing mid-deck."""
    pieces = stretch("Broadside", z0, 44, PLANK)
    for s, side, dz in (("L", -1, 5), ("R", 1, 15)):
        pieces.append(fixed_cannon("Broadside_Cannon_%s" % s, [side * CANNON_X, 0, z0 + dz], -side * AHEAD,
                                   height=1.2, wait=(3, 5)))
    pieces += crates("Broadside", [z0 + dz for dz in (10, 20, 34, 38)])
    pieces += [checkpoint("CheckPoint_5", z0 + 20), checkpoint("CheckPoint_6", z0 + 41)]
    return pieces, z0 + 44


def finish(z0):
    """The home stretch, the finish arch and the deck behind it."""
    line = z0 + 16
    pieces = [floor("HomeStretch", [0, -0.5, z0 + 11], [10, 1, 22], SAND)] + edges("HomeStretch", z0 + 11, 22)
    pieces.append(volume("Run_1", [0, 1.5, z0 + 1], [10, 2, 1], "Run"))
    pieces.append(volume("CheckWin", [0, 1.5, z0 + 3], [10, 2, 1], "CheckWin"))
    # The bots' last way-points lie within 2 m of the target: all of them past the finish line.
    pieces.append(obj("TargetArea", [0, 0.5, line + 3.5], [{"type": "TargetManager"}]))
    pieces.append(obj("FinishArch", [0, 0.5, line], children=[
        obj("PostL", [-5, 1.5, 0], [mesh("box", [0.5, 3, 0.5], RED), box_collider([0.5, 3, 0.5])]),
        obj("PostR", [5, 1.5, 0], [mesh("box", [0.5, 3, 0.5], RED), box_collider([0.5, 3, 0.5])]),
        obj("Banner", [0, 3.2, 0], [mesh("box", [10.5, 0.6, 0.3], BRASS)])]))
    pieces.append(volume("Finish", [0, 1.5, line + 0.5], [10, 3, 1], "Finish"))
    pieces.append(floor("EndGameDeck", [0, -0.5, z0 + 28], [12, 1, 12], DECK))
    pieces.append(volume("EndGame", [0, 1.5, z0 + 25], [12, 3, 6], "EndGame"))
    pieces.append(obj("BoxStop", [0, 1.5, z0 + 26], [box_collider([12, 3, 8], trigger=True)], tag="Stop",
                      active=False))
    return pieces


def build():
    scenery = [
        obj("Sun", [0, 20, 0], [{"type": "DirectionalLight", "intensity": 1.05, "color": "#FFE3C2", "shadows": True}],
            rot=[40, -35, 0]),
        obj("Sky", components=[{"type": "SkySettings", "top_color": "#5B6EE1", "horizon_color": "#FFC48C",
                                "bottom_color": "#FF8A5C", "fog_color": "#FFD2A8", "fog_start": 70, "fog_end": 240}]),
        obj("Sea", [0, -6, 80], [mesh("plane", [400, 1, 400], SEA, cast_shadows=False)]),
        obj("NavMesh", components=[{"type": "NavMeshSettings"}]),
    ]
    # A course is its stretches, from the dock to the finish.
    course = dock()
    z = 10
    for stretch_of in (crossfire, swing_alley, broadside):
        pieces, z = stretch_of(z)
        course += pieces
    course += finish(z)
    end = z + 34
    # The player is held by walls along the edges; the void below sends a faller back to its checkpoint.
    for s, side in (("L", -1), ("R", 1)):
        course.append(volume("Wall_%s" % s, [side * 4.8, 2, end / 2], [0.4, 6, end + 4], "Wall"))
    course.append(volume("RePoint", [0, -4, end / 2], [80, 3, end + 80], "RePoint"))

    # The autopilot's line: down the middle, drifting away from each cannon's side as it passes.
    route = [(0, 0, 10), (1, 0, 16), (-1, 0, 25), (1, 0, 34), (-1, 0, 43), (0, 0, 54), (1.5, 0, 60), (-1.5, 0, 70),
             (0, 0, 84), (0, 0, 98), (1.5, 0, 105), (-1.5, 0, 110), (-1.5, 0, 125), (0, 0, 142), (0, 0, z + 18)]
    route = autopilot_route(route)
    box_start = obj("BoxStart", [0, 1.5, 3], [box_collider([10, 3, 9], trigger=True)], tag="Start", active=False)
    return race_shell("Map4", scenery, course, route, box_start, camera_start=[0, 0, 3],
                      camera_position=[0, 16, z + 2])
