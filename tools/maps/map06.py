"""Build index 6, Bounce Castle: a bumper garden, a gap, trampolines up the castle's terraces, a pinball deck,
stepping stones, the gatehouse's bumper gate and drawbridge, and the castle steps down to the finish."""
from line_ups import low, narrowed
from course import autopilot_route, race_shell, volume
from pieces import (deck, edges, checkpoint, scenery, start_area, start_gate, gap_jump, trampoline_wide, bumper, ramp,
                    finish_stretch, bounds)
from pieces_b import trampoline_row

INDEX = 6
TITLE = "Bounce Castle"
SUMMARY = ("a bumper garden, the moat, trampolines up the terraces, a pinball deck, stepping stones and the "
           "gatehouse, whose drawbridge is crossed on trampolines")

PINK, LILAC, PEACH, MINT, RED, GOLD, LIME, CYAN = (
    "#FFC6FF", "#BDB2FF", "#FFD6A5", "#CAFFBF", "#FF595E", "#FFCA3A", "#8AC926", "#4CC9F0")
# The trampolines up the castle wall are shallow: a runner bounces where it first touches one, and from
# anywhere on a pad this deep its throw carries it well onto the deck above rather than back onto the pad.
SPRING_DEPTH = 1.2
# The gatehouse: its bumper gate (two posts that close the side lanes, and one behind the gap between them),
# the drawbridge's edge and gap, and where the castle steps begin.
GATE_BUMPERS = [(-3, 95.5), (3, 95.5), (0, 99.5)]
DRAWBRIDGE, DRAWBRIDGE_GAP = 103, 0.8
STEPS = 112
# The bots' paths keep this far round a gate bumper's middle: clear of it at the top of its pulse, so that a
# bot passing close by is not thrown back every time it tries again.
GATE_CLEARANCE = 2.0
# A bot bounced off a pad flies about 3 m on from where it touched it: over a gap this narrow it lands well
# clear of it. The pads are as deep as a bot stopping at the end of the deck's navigation still touches.
DRAWBRIDGE_PAD_DEPTH = 0.8
# Its throw rises some 5 m, high over the edges: tall gate towers beside the pads and the gap, standing in for
# the edges there, keep the ones thrown slantwise from flying off the course. No arch joins them: it would
# come between the camera and a player in the air.
TOWERS = (DRAWBRIDGE - 2, DRAWBRIDGE + DRAWBRIDGE_GAP + 2)
TOWER_HEIGHT = 6.5


def gate_bumper(name, x, z, top, color):
    """A bumper whose cut in the bots' paths reaches past its pulse."""
    piece = bumper(name, x, z, top, color)
    for c in piece["components"]:
        if c["type"] == "NavCut":
            c["size"][0] = c["size"][2] = GATE_CLEARANCE
    return piece


def build():
    scenery_ = scenery(("#5E60CE", "#FFB5A7", "#7400B8"), [35, 40, 0], -16, "#48BFE3")
    course = start_area(PINK)

    # The bumper garden: staggered bumpers that the bots weave round; clear lanes run along the edges.
    course.append(deck("Garden", 10, 34, 0, MINT))
    course += edges("GardenEdge", 10, 34, 0)
    for i, (x, z) in enumerate([(-2.5, 14), (1.5, 15), (-0.5, 19), (2.6, 20), (-3, 23.5), (1, 25), (-1.5, 29),
                                (2.5, 30)]):
        course.append(bumper("GardenBumper_%d" % i, x, z, 0, RED if i % 2 else GOLD))
    course.append(checkpoint("CheckPoint_1", 33, 0))

    # A gap, then the first trampoline up the castle wall.
    course += low(narrowed(gap_jump("Moat", 34, 0)))
    course.append(deck("Bailey", 34.8, 44, 0, PEACH))
    course += edges("BaileyEdge", 34.8, 44, 0)
    course.append(checkpoint("CheckPoint_2", 37.5, 0))
    course += trampoline_wide("Spring_1", 44, 0, LIME, depth=SPRING_DEPTH)

    # The first terrace: a pinball deck of big bumpers.
    course.append(deck("Terrace", 44.3, 60, 2, LILAC))
    course += edges("TerraceEdge", 44.3, 60, 2)
    course.append(checkpoint("CheckPoint_3", 46, 2))
    for i, (x, z) in enumerate([(-2, 50), (2.2, 51), (0, 55), (-4.1, 57)]):
        course.append(bumper("PinBumper_%d" % i, x, z, 2, CYAN if i % 2 else RED, size=1.8, peak=1.25))

    # Stepping stones over the void: three jumps.
    course += low(narrowed(gap_jump("StoneGap_1", 60, 2)))
    for i, z in enumerate((60.8, 65.8)):
        course.append(deck("Stone_%d" % (i + 1), z, z + 4.2, 2, PEACH))
        course += edges("StoneEdge_%d" % (i + 1), z, z + 4.2, 2)
        course.append(checkpoint("CheckPoint_%d" % (i + 4), z + 2.1, 2))  # clear of the jumps' flight
        course += low(narrowed(gap_jump("StoneGap_%d" % (i + 2), z + 4.2, 2)))
    course.append(deck("Keep", 70.8, 82, 2, LILAC))
    course += edges("KeepEdge", 70.8, 82, 2)
    course.append(checkpoint("CheckPoint_6", 73, 2))

    # The second trampoline to the battlements.
    course += trampoline_wide("Spring_2", 82, 2, LIME, depth=SPRING_DEPTH)
    course.append(deck("Battlements", 82.3, 92, 4, PINK))
    course += edges("BattlementsEdge", 82.3, 92, 4)
    course.append(checkpoint("CheckPoint_7", 84, 4))

    # The gatehouse: a bumper gate across the rampart, then the drawbridge is up and its gap is crossed on a
    # row of trampolines that throw runners over rather than up.
    course.append(deck("Rampart", 92, DRAWBRIDGE, 4, PEACH))
    course += edges("RampartEdge", 92, TOWERS[0], 4)
    for i, (x, z) in enumerate(GATE_BUMPERS):
        course.append(gate_bumper("GateBumper_%d" % i, x, z, 4, GOLD if i % 2 else RED))
    course += trampoline_row("Drawbridge", 4, DRAWBRIDGE, -5, 5, 4, 4, DRAWBRIDGE + DRAWBRIDGE_GAP + 1.8,
                             landing_x=(-2.5, 2.5), colors=(LIME, MINT), depth=DRAWBRIDGE_PAD_DEPTH)
    course.append(volume("Drawbridge_Fall", [0, 2.8, DRAWBRIDGE + DRAWBRIDGE_GAP / 2], [14, 1.6, DRAWBRIDGE_GAP],
                         "Fall"))
    course += edges("GateTower", TOWERS[0], TOWERS[1], 4, color=PINK, height=TOWER_HEIGHT)
    gatehouse = DRAWBRIDGE + DRAWBRIDGE_GAP
    course.append(deck("Gatehouse", gatehouse, STEPS, 4, LILAC))
    course += edges("GatehouseEdge", TOWERS[1], STEPS, 4)
    course.append(checkpoint("CheckPoint_8", STEPS - 3, 4))

    # The castle steps down to the finish.
    course.append(ramp("CastleSteps", STEPS, STEPS + 8, 4, 2, LILAC, width=10))
    finish = STEPS + 8
    course += finish_stretch(finish, 2, MINT, PEACH, length=28)
    for i, x in enumerate((-3.2, 3.2)):
        course.append(bumper("FinishBumper_%d" % i, x, finish + 17, 2, GOLD))
    course += bounds(-2, finish + 42, -7)

    # The autopilot runs the garden's edge lane, jumps the moat, bounces up, weaves the pinball deck, hops the
    # stones, bounces again, threads the bumper gate, bounces over the drawbridge's gap and runs down the steps.
    route = [(4.2, 0, 9), (4.2, 0, 32), (0, 0, 33.45), (0, 0, 37), (0, 0, 42.8), (0, 2, 47), (4.2, 2, 49),
             (4.2, 2, 58), (0, 2, 59.45), (0, 2, 62.5), (0, 2, 64.45), (0, 2, 67.5), (0, 2, 69.45), (0, 2, 73),
             (0, 2, 80.8), (0, 4, 86), (0, 4, 91.5), (0, 4, 96), (1.8, 4, 98.5), (1.8, 4, 101), (0, 4, 102.6),
             (0, 4, DRAWBRIDGE + 3.5), (0, 4, STEPS - 0.5), (0, 2, STEPS + 8.5), (0, 2, STEPS + 36)]
    route = autopilot_route(route, jumps=[2, 8, 10, 12])
    return race_shell("Map6", scenery_, course, route, start_gate(), camera_start=[0, 0, 3],
                      camera_position=[0, 18, finish - 4])
