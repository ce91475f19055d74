"""Build index 6, Bounce Castle: a bumper garden, a gap, trampolines up the castle's terraces, a pinball deck,
stepping stones and the castle steps down to the finish."""
from course import autopilot_route, race_shell
from line_ups import low, narrowed
from pieces import (deck, edges, checkpoint, scenery, start_area, start_gate, gap_jump, trampoline_wide, bumper, ramp,
                    finish_stretch, bounds)

INDEX = 6
TITLE = "Bounce Castle"
SUMMARY = "a bumper garden, the moat, trampolines up the terraces, a pinball deck and stepping stones"

PINK, LILAC, PEACH, MINT, RED, GOLD, LIME, CYAN = (
    "#FFC6FF", "#BDB2FF", "#FFD6A5", "#CAFFBF", "#FF595E", "#FFCA3A", "#8AC926", "#4CC9F0")
# The trampolines up the castle wall are shallow: a runner bounces where it first touches one, and from
# anywhere on a pad this deep its throw carries it well onto the deck above rather than back onto the pad.
SPRING_DEPTH = 1.2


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

    # The second trampoline to the battlements, and the castle steps down to the finish.
    course += trampoline_wide("Spring_2", 82, 2, LIME, depth=SPRING_DEPTH)
    course.append(deck("Battlements", 82.3, 92, 4, PINK))
    course += edges("BattlementsEdge", 82.3, 92, 4)
    course.append(checkpoint("CheckPoint_7", 84, 4))
    course.append(ramp("CastleSteps", 92, 100, 4, 2, LILAC, width=10))
    course += finish_stretch(100, 2, MINT, PEACH, length=28)
    for i, x in enumerate((-3.2, 3.2)):
        course.append(bumper("FinishBumper_%d" % i, x, 117, 2, GOLD))
    course += bounds(-2, 142, -7)

    # The autopilot runs the garden's edge lane, jumps the moat, bounces up, weaves the pinball deck, hops the
    # stones, bounces again and runs down the steps.
    route = [(4.2, 0, 9), (4.2, 0, 32), (0, 0, 33.45), (0, 0, 37), (0, 0, 42.8), (0, 2, 47), (4.2, 2, 49),
             (4.2, 2, 58), (0, 2, 59.45), (0, 2, 62.5), (0, 2, 64.45), (0, 2, 67.5), (0, 2, 69.45), (0, 2, 73),
             (0, 2, 80.8), (0, 4, 86), (0, 4, 91.5), (0, 2, 100.5), (0, 2, 128)]
    route = autopilot_route(route, jumps=[2, 8, 10, 12])
    return race_shell("Map6", scenery_, course, route, start_gate(), camera_start=[0, 0, 3],
                      camera_position=[0, 18, 96])
