"""Build index 3, Honeycomb Hollow: two honeycomb decks, each over a lower hollow. The crowd ahead leaves
holes in a deck; whoever falls through runs on in the hollow beneath, where the deck runners drop down at
its end."""
import math

from kit.docs import obj, mesh, box_collider
from course import ORANGE, RED, YELLOW, WHITE, volume, nav_cut, barrier, floor, start_spots, \
    autopilot_route, race_shell
import hexagons
from line_ups import LINE_UP_STRIP
from clearances import slanted_front

INDEX = 3
TITLE = "Honeycomb Hollow"
SUMMARY = "bumpers, two honeycomb decks that drop away under the crowd, the hollows beneath"

MINT, MINT2, CREAM, LAVENDER, LILAC, HONEY, AMBER = (
    "#A7E8BD", "#7FD8A6", "#FFF1D0", "#C3B1E1", "#D7C6F2", "#FFB627", "#FF9505")
DROP = 3.5            # each hollow lies this far below the deck above it
COLUMNS = 6           # a deck is six tiles across
LIP = 2.5             # the solid floor at a deck's end, where bots line up to drop into the hollow
HALF_WIDTH = 8        # the hollows are wider than the decks, so a runner falling off a deck's side lands in one


def ramp(name, x, width, z_top, z_bottom, y_top, y_bottom, color):
    """A straight walkable ramp between two heights along +z."""
    run, rise = z_bottom - z_top, y_top - y_bottom
    length = math.hypot(run, rise)
    return obj(name, [x, (y_top + y_bottom) / 2 - 0.2, (z_top + z_bottom) / 2],
               [mesh("box", [width, 0.4, length], color), box_collider([width, 0.4, length], walkable=True)],
               rot=[round(math.degrees(math.atan2(rise, run)), 2), 0, 0], tag="Ground")


def deck_length(rows):
    return math.sqrt(3) * hexagons.RADIUS * rows


def jump_edge(name, y, z, land_z, land_y=None):
    """Jump edges across a floor's end, one per 1 m lane, each with its landing point straight ahead; each
    volume is a narrow strip down its lane's middle, so a bot touches one at a time and is lined up at once."""
    pieces = []
    for i in range(10):
        x = i - 4.5
        pieces.append(obj("%s_Landing_%d" % (name, i), [x, y if land_y is None else land_y, land_z]))
        pieces.append(volume("%s_%d" % (name, i), [x, y + 0.3, z], [LINE_UP_STRIP, 0.6, 1.1], "CheckJump",
                             [{"type": "CheckJump", "TargetOject": "Course/%s_Landing_%d" % (name, i)}]))
    return pieces


def honeycomb(name, z0, y, rows):
    """One honeycomb stretch from z0 at height y: side ramps down from the floor before it and the deck, with
    bots' jump edges at both ends. Returns the pieces, the z of the deck's end and of the bots' landing in
    the hollow below."""
    low = y - DROP
    end = z0 + deck_length(rows)
    pieces = []
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        pieces.append(ramp("%s_SideRamp_%s" % (name, s), side * 6.5, 3, z0 - 10, z0, y, low, CREAM))
        # The side ramps are a runner's short cut down: bots keep to the deck, or a way-point in the hollow
        # ahead sends them back to the ramps' tops and they jam there against the crowd coming on.
        pieces.append(obj("%s_SideRampCut_%s" % (name, s), [side * 6.5, y, z0 - 9.5],
                          [nav_cut([3, 2.4, 1], [0, 1.2, 0])]))
        pieces.append(barrier("%s_SideRampEdge_%s" % (name, s), [side * 8.15, low + 2.3, z0 - 5], [0.3, 3.6, 10]))

    def place(c, r):
        x, _, z = hexagons.strip_position(c, r, COLUMNS)
        # The first row meets the end of the floor before it edge to edge: a runner standing on that floor
        # never overlaps a tile, so a vanished first-row tile cannot make a bot hop from the floor.
        return (x, y - hexagons.HEIGHT / 2, z0 + math.sqrt(3) / 2 * hexagons.RADIUS + z)

    # At the floor's end bots line up and jump onto the deck: across holes if the crowd ahead has left them,
    # or down into the hollow, rather than waiting at the edge for a path that is gone. Before the edge a
    # strip clears a bot's flags as it steps in, so one that hopped back off the deck lines up afresh; it
    # lies more than a bot's width clear of the line-up, where it would release a bot lining up and send it
    # off on a new way.
    pieces += jump_edge("%s_Edge" % name, y, z0 - 0.65, z0 + 4)
    pieces.append(volume("%s_EdgeReset" % name, [0, y + 0.3, z0 - 2.25], [10, 0.6, 0.6], "SetGround"))
    # Every tile drops whole. A vanished tile left as a volume sends a bot that runs into it hopping off in any
    # direction, and on a deck full of holes bots wander to and fro for half a minute; over a plain hole a
    # bot runs on and falls through into the hollow, where it runs on ahead.
    pieces.append(hexagons.floor(name, "Course", [0, 0, 0], hexagons.strip_cells(COLUMNS, rows), place, HONEY,
                                 colors=lambda cell: HONEY if cell[0] % 2 == 0 else AMBER, head=lambda cell: True))
    # At the deck's end runners drop into the hollow from a solid lip; bots line up at its edge and jump down
    # ahead. Lining up on tiles fails: a bot that lands on a tile or loses the one under it is sent off on a
    # new way in any direction, leaves the line-up and runs back into the deck. The lip is long enough that
    # a bot in the line-up is clear by its radius of the odd columns' last tiles, which reach onto it.
    pieces.append(floor("%s_Lip" % name, [0, y - 0.5, end + LIP / 2], [10, 1, LIP], CREAM))
    end += LIP
    pieces += jump_edge("%s_End" % name, y, end - 0.6, end + 4, land_y=low)
    # A runner falling through a hole is sent on ahead as it lands in the hollow, not on to wherever it was
    # bound on the deck, which may lie behind.
    pieces.append(volume("%s_FallReset" % name, [0, low + 0.3, (z0 + end) / 2], [2 * HALF_WIDTH, 0.6, end - z0],
                         "SetGround"))
    return pieces, end, end + 4


def hollow(name, z_from, z_to, y, color):
    """A lower level's floor, edged on both sides."""
    length = z_to - z_from
    pieces = [floor(name, [0, y - 0.5, (z_from + z_to) / 2], [2 * HALF_WIDTH, 1, length], color)]
    for side in (-1, 1):
        pieces.append(barrier("%s_Edge_%s" % (name, "L" if side < 0 else "R"),
                              [side * (HALF_WIDTH + 0.15), y + 0.5, (z_from + z_to) / 2], [0.3, 1, length]))
    return pieces


def bumper(name, x, y, z):
    return obj(name, [x, y + 0.7, z], [
        mesh("sphere", [1.4, 1.4, 1.4], ORANGE), {"type": "SphereCollider", "radius": 0.7, "bounciness": 1},
        nav_cut([1.4, 2.4, 1.4], [0, -0.5, 0]), {"type": "Bumpermanager", "startScale": 1, "endScale": 1.3}])


def build():
    scenery = [
        obj("Sun", [0, 20, 0], [{"type": "DirectionalLight", "intensity": 1.15, "shadows": True}], rot=[45, -25, 0]),
        obj("Sky", components=[{"type": "SkySettings", "top_color": "#2EC4B6", "horizon_color": "#FDF0D5",
                                "bottom_color": "#1B998B", "fog_color": "#FDF0D5", "fog_start": 60, "fog_end": 220}]),
        obj("Meadow", [0, -20, 70], [mesh("plane", [400, 1, 400], "#6BBF59", cast_shadows=False)]),
        obj("NavMesh", components=[{"type": "NavMeshSettings"}]),
    ]
    course = []

    # Start pad and the 32 start spots.
    course.append(floor("StartPad", [0, -0.5, 4], [10, 1, 12], MINT2))
    course.append(start_spots())
    for name, pos, size in [("PadBack", [0, 0.5, -2.15], [10.6, 1, 0.3]), ("PadLeft", [-5.15, 0.5, 4], [0.3, 1, 12.6]),
                            ("PadRight", [5.15, 0.5, 4], [0.3, 1, 12.6])]:
        course.append(barrier(name, pos, size))
    course.append(volume("CheckPoint_Start", [0, 1.5, 4], [9, 2, 11], "CheckPoint"))
    course.append(obj("StartLine", [0, 0.01, 7.5], [mesh("box", [10, 0.02, 0.3], WHITE, cast_shadows=False)]))

    # Bumper lane, then the first honeycomb over the first hollow.
    a0 = 32.0
    course.append(floor("BumperLane", [0, -0.5, (10 + a0) / 2], [10, 1, a0 - 10], MINT))
    course.append(bumper("Bumper_0", -2.5, 0, 13.5))
    course.append(bumper("Bumper_1", 2.5, 0, 19.5))
    course.append(bumper("Bumper_2", -1.5, 0, 25.5))
    for side in (-1, 1):
        course.append(barrier("LaneEdge_%s" % ("L" if side < 0 else "R"), [side * 5.15, 0.5, 16.5], [0.3, 1, 13]))
    course.append(volume("CheckPoint_1", [0, 1.5, a0 - 1.5], [9, 2, 1.5], "CheckPoint"))
    pieces, a_end, a_landing = honeycomb("Honeycomb_A", a0, 0, 16)
    course += pieces

    # The first hollow: under the deck and on past its end, two bumpers, then the second honeycomb one level down.
    y1 = -DROP
    # The lane's mouth lies 4 m past the last bumper: nearer, a bot led round the bumper's outer side is
    # caught in the pocket between the bumper and the slanted corner, its way-points all inside their cuts.
    b0 = a_landing + 22
    # The hollow reaches back under the lane, so whoever steps off a side ramp's inner edge lands in it.
    course += hollow("Hollow_A", a0 - 10, b0 - 10, y1, LAVENDER)
    course.append(volume("CheckPoint_2", [0, y1 + 1.5, a_landing + 2], [15, 2, 1.5], "CheckPoint"))
    course.append(bumper("Bumper_3", -3, y1, a_landing + 4))
    course.append(bumper("Bumper_4", 3, y1, a_landing + 8))
    # The hollow narrows to a lane before the second deck, with the side ramps down beside it. The corners
    # where it narrows slant towards the lane: a bot running along the hollow's side is led into the lane, not
    # held in the corner against the ramps' cut.
    course.append(floor("Hollow_A_Lane", [0, y1 - 0.5, b0 - 5], [10, 1, 10], LAVENDER))
    course += [slanted_front("Hollow_A_Corner_%s" % s, side * HALF_WIDTH, side * 5, b0 - 10, y1)
               for s, side in (("L", -1), ("R", 1))]
    pieces, b_end, b_landing = honeycomb("Honeycomb_B", b0, y1, 14)
    course += pieces

    # The second hollow, a last bumper and the final stretch.
    y2 = y1 - DROP
    finish_z = round(b_landing + 40)
    course += hollow("Hollow_B", b0 - 10, finish_z + 2, y2, LILAC)
    course.append(volume("CheckPoint_3", [0, y2 + 1.5, b_landing + 2], [15, 2, 1.5], "CheckPoint"))
    course.append(bumper("Bumper_5", 0, y2, b_landing + 10))
    course.append(volume("CheckWin", [0, y2 + 1.5, b_landing + 4], [16, 2, 1], "CheckWin"))
    # The bots' last way-points fall around the target past the line, so they run through it.
    course.append(obj("TargetArea", [0, y2 + 0.5, finish_z + 3.5], [{"type": "TargetManager"}]))
    course.append(obj("FinishArch", [0, y2 + 0.5, finish_z], children=[
        obj("PostL", [-HALF_WIDTH, 1.5, 0], [mesh("box", [0.5, 3, 0.5], YELLOW), box_collider([0.5, 3, 0.5])]),
        obj("PostR", [HALF_WIDTH, 1.5, 0], [mesh("box", [0.5, 3, 0.5], YELLOW), box_collider([0.5, 3, 0.5])]),
        obj("Banner", [0, 3.2, 0], [mesh("box", [2 * HALF_WIDTH + 0.5, 0.6, 0.3], RED)])]))
    course.append(volume("Finish", [0, y2 + 1.5, finish_z + 0.5], [2 * HALF_WIDTH, 3, 1], "Finish"))
    course.append(floor("EndGameDeck", [0, y2 - 0.5, finish_z + 8], [2 * HALF_WIDTH, 1, 12], MINT2))
    course.append(volume("EndGame", [0, y2 + 1.5, finish_z + 5], [2 * HALF_WIDTH, 3, 6], "EndGame"))
    course.append(obj("BoxStop", [0, y2 + 1.5, finish_z + 6], [box_collider([2 * HALF_WIDTH, 3, 8], trigger=True)],
                      tag="Stop", active=False))
    # The fall-out zone lies just below the lowest floor: a racer thrown out over a hollow's edge is caught
    # within a few metres of the course and sent back, not left falling towards the meadow.
    course.append(volume("RePoint", [0, y2 - 2.5, 70], [80, 3, 200], "RePoint"))

    # The autopilot keeps to the decks' right-hand columns and drops off their ends; past the
    # lane its way-points sit on the level below, so they count as reached on a deck too.
    route = [(3.8, 0, 9), (3.8, y1, 20), (1.5, y1, a0 - 1.5), (3.8, y1, a0 + 6), (3.8, y1, a_end - 0.5),
             (5.2, y1, a_end + 4), (4.5, y1, a_landing + 2), (4.5, y1, b0 - 1.5), (3.8, y2, b0 + 6),
             (3.8, y2, b_end - 0.5), (5.2, y2, b_end + 4), (4.5, y2, b_landing + 2), (0, y2, finish_z + 2)]
    box_start = obj("BoxStart", [0, 1.5, 3], [box_collider([10, 3, 9], trigger=True)], tag="Start", active=False)
    return race_shell("Map3", scenery, course, autopilot_route(route), box_start, camera_start=[0, 0, 3],
                      camera_position=[0, 16, 90])
