"""Build index 4, Cannon Cove: a harbour boardwalk past fixed and swinging cannons whose bombs cross the lanes."""
from kit.docs import obj, mesh, box_collider
from course import WHITE, RED, volume, barrier, floor, start_spots, autopilot_route, race_shell
from cannons import fixed_cannon, swinging_cannon, BRASS

INDEX = 4
TITLE = "Cannon Cove"
SUMMARY = "a harbour boardwalk past fixed and swinging cannons whose bombs cross the lanes"

SAND, PLANK, PLANK2, DECK, CRATE, ROPE, SEA = (
    "#F2D49B", "#C68B59", "#B07443", "#D9A066", "#9C6B3F", "#E9D8A6", "#1B6F8A")

HALF_WIDTH = 5.0  # the boardwalk is 10 m across
CANNON_X = 6.6    # cannons stand on ledges just outside the rails
AHEAD = 65        # a fixed cannon's heading from straight up the course: across it and a little ahead


def edges(name, z, length, y=0.0):
    """Low rails along both sides of a stretch: a runner knocked across the boardwalk stops at them, and the
    bombs, fired from above them, fly over."""
    return [barrier("%s_Rail_%s" % (name, s), [side * 5.15, y + 0.5, z], [0.3, 1, length], PLANK2)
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


def checkpoint(name, z, y=0.0):
    # Inside the floor and above it, so a runner falling past an edge never touches one.
    return volume(name, [0, y + 1.5, z], [9, 2, 1.5], "CheckPoint")


def dock():
    """The start pad and the 32 start spots."""
    pieces = [floor("Dock", [0, -0.5, 4], [10, 1, 12], DECK), start_spots()]
    for name, pos, size in [("DockBack", [0, 0.5, -2.15], [10.6, 1, 0.3]), ("DockLeft", [-5.15, 0.5, 4], [0.3, 1, 12.6]),
                            ("DockRight", [5.15, 0.5, 4], [0.3, 1, 12.6])]:
        pieces.append(barrier(name, pos, size, PLANK2))
    pieces.append(volume("CheckPoint_Start", [0, 1.5, 4], [9, 2, 11], "CheckPoint"))
    pieces.append(obj("StartLine", [0, 0.01, 7.5], [mesh("box", [10, 0.02, 0.3], WHITE, cast_shadows=False)]))
    return pieces


def crossfire():
    """Four fixed cannons, two a side and staggered, fire big bombs across the boardwalk and a little ahead,
    so a bomb overtakes the runners and knocks them aside rather than back."""
    z0, length = 10, 36
    mid = z0 + length / 2
    pieces = [floor("Crossfire", [0, -0.5, mid], [10, 1, length], PLANK)]
    pieces += edges("Crossfire", mid, length) + ledges("Crossfire", mid, length)
    for i, (side, z) in enumerate([(-1, 16), (1, 23), (-1, 30), (1, 37)]):
        pieces.append(fixed_cannon("Crossfire_Cannon_%d" % i, [side * CANNON_X, 0, z], -side * AHEAD, height=1.2,
                                   wait=(3, 5)))
    pieces += crates("Crossfire", [12, 20, 26, 34, 41])
    pieces.append(checkpoint("CheckPoint_1", 27))
    pieces.append(checkpoint("CheckPoint_2", 44))
    return pieces


def swing_alley():
    """Two swinging cannons near the start fan their bombs ahead across the boardwalk."""
    z0, length = 46, 34
    mid = z0 + length / 2
    pieces = [floor("SwingAlley", [0, -0.5, mid], [10, 1, length], DECK)]
    pieces += edges("SwingAlley", mid, length) + ledges("SwingAlley", mid, length)
    pieces.append(swinging_cannon("SwingAlley_Cannon_L", [-CANNON_X, 0, 49], 35, height=1.2))
    pieces.append(swinging_cannon("SwingAlley_Cannon_R", [CANNON_X, 0, 59], -35, height=1.2))
    pieces += crates("SwingAlley", [54, 64, 70, 76])
    pieces.append(checkpoint("CheckPoint_3", 63))
    pieces.append(checkpoint("CheckPoint_4", 78))
    return pieces


def broadside():
    """Two fixed cannons face each other, their bombs crossing mid-deck, then a swinging cannon sweeps the
    last lane before the finish."""
    z0, length = 80, 36
    mid = z0 + length / 2
    pieces = [floor("Broadside", [0, -0.5, mid], [10, 1, length], PLANK)]
    pieces += edges("Broadside", mid, length) + ledges("Broadside", mid, length)
    for s, side in (("L", -1), ("R", 1)):
        pieces.append(fixed_cannon("Broadside_Cannon_%s" % s, [side * CANNON_X, 0, 87], -side * AHEAD, height=1.2,
                                   wait=(3, 5)))
    pieces.append(swinging_cannon("Broadside_Swing", [CANNON_X, 0, 102], -60, height=1.2))
    pieces += crates("Broadside", [94, 98, 110, 113])
    pieces.append(checkpoint("CheckPoint_5", 96))
    pieces.append(checkpoint("CheckPoint_6", 113))
    return pieces


def finish():
    """The home stretch, the finish arch and the deck behind it."""
    pieces = [floor("HomeStretch", [0, -0.5, 127], [10, 1, 22], DECK)]
    pieces += edges("HomeStretch", 127, 22)
    pieces.append(volume("Run_1", [0, 1.5, 117], [10, 2, 1], "Run"))
    pieces.append(volume("CheckWin", [0, 1.5, 119], [10, 2, 1], "CheckWin"))
    # The bots' last way-points lie within 2 m of the target: all of them past the finish line.
    pieces.append(obj("TargetArea", [0, 0.5, 138.5], [{"type": "TargetManager"}]))
    pieces.append(obj("FinishArch", [0, 0.5, 135], children=[
        obj("PostL", [-5, 1.5, 0], [mesh("box", [0.5, 3, 0.5], RED), box_collider([0.5, 3, 0.5])]),
        obj("PostR", [5, 1.5, 0], [mesh("box", [0.5, 3, 0.5], RED), box_collider([0.5, 3, 0.5])]),
        obj("Banner", [0, 3.2, 0], [mesh("box", [10.5, 0.6, 0.3], BRASS)])]))
    pieces.append(volume("Finish", [0, 1.5, 135.5], [10, 3, 1], "Finish"))
    pieces.append(floor("EndGameDeck", [0, -0.5, 144], [12, 1, 12], SAND))
    pieces.append(volume("EndGame", [0, 1.5, 141], [12, 3, 6], "EndGame"))
    pieces.append(obj("BoxStop", [0, 1.5, 142], [box_collider([12, 3, 8], trigger=True)], tag="Stop", active=False))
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
    course = dock() + crossfire() + swing_alley() + broadside() + finish()
    # The player is held by walls along the edges; the void below sends a faller back to its checkpoint.
    for s, side in (("L", -1), ("R", 1)):
        course.append(volume("Wall_%s" % s, [side * 4.8, 2, 72], [0.4, 6, 150], "Wall"))
    course.append(volume("RePoint", [0, -4, 75], [80, 3, 230], "RePoint"))

    # The autopilot's line: down the middle, drifting to the side away from the next cannon's reach.
    route = [(0, 0, 10), (0, 0, 19), (0, 0, 26.5), (0.5, 0, 33.5), (0, 0, 41), (-1.5, 0, 47), (-0.5, 0, 56),
             (0, 0, 65), (-2, 0, 72), (-2, 0, 85), (2.5, 0, 92.5), (0, 0, 100), (0, 0, 104), (0, 0, 116),
             (0, 0, 137)]
    route = autopilot_route(route)
    box_start = obj("BoxStart", [0, 1.5, 3], [box_collider([10, 3, 9], trigger=True)], tag="Start", active=False)
    return race_shell("Map4", scenery, course, route, box_start, camera_start=[0, 0, 3],
                      camera_position=[0, 16, 118])
