"""Build index 9, Switchback Pass: a trail that winds from ledge to ledge, over gaps and up cliffs on
trampolines, down steps from jump pads, past pop-up pads, a checkpoint before every gap. Where a row of
trampolines is wider than the ledge it throws onto, the ledge begins with a landing apron under it."""
from course import volume, barrier, autopilot_route, race_shell
from clearances import lead_in_cut
from pieces_b import (scenery, deck, edges, checkpoint, start_pad, block, trampoline_row, jump_edge, jump_pad,
                      finish, fall_out)

INDEX = 9
TITLE = "Switchback Pass"
SUMMARY = "a winding trail of ledges, gaps and cliffs crossed on trampolines and jump pads, with checkpoints"

MEADOW, MEADOW2, SAND, ROCK, PINE, SPRING, SUNSET, VALLEY = (
    "#8CC084", "#74B072", "#E9C46A", "#B08968", "#2A9D8F", "#F4A261", "#E76F51", "#3D6B4F")
PADS = (SPRING, SUNSET)
# How far back from an apron's far end its slanting cut begins at the outer edge (metres).
APRON_LEAD_IN = 6


def gap_fall(name, x, top, z0, z1, width):
    """Whoever drops into a gap tumbles on the way down to the fall-out zone."""
    return volume(name, [x, top - 2.2, (z0 + z1) / 2], [width, 1.6, z1 - z0], "Fall")


def ledge(name, x, top, z0, z1, width, color, bottom=None, apron=None):
    """A stretch of trail with its edges; standing on a block when it tops a cliff or a step.

    `apron` (x_from, x_to, depth) widens the trail's first `depth` metres out to x_to on the side of x_from:
    the landing under a row of trampolines that reaches past the trail's side, so that every pad throws its
    runners straight ahead onto floor rather than slantwise towards the trail and short of it. A slanting
    cut before the apron's far end leads the runners who land there out onto the trail; without it they
    draw their way-points ahead into the apron's far corner and crowd there."""
    def floor(part, fx, fz0, fz1, fwidth):
        if bottom is None:
            return deck(part, fx, top, fz0, fz1, fwidth, color)
        return block(part, fx, top, bottom, fz0, fz1, fwidth, color)

    pieces = [floor(name, x, z0, z1, width)] + edges(name + "Edge", x, top, z0, z1, width, ROCK)
    if apron is None:
        return pieces
    side_x, out_x, depth = apron
    sign = 1 if out_x > side_x else -1
    side = "R" if sign > 0 else "L"
    pieces = [p for p in pieces if p["name"] != "%sEdge_%s" % (name, side)]
    z_end = z0 + depth
    pieces.append(floor(name + "Apron", (side_x + out_x) / 2, z0, z_end, abs(out_x - side_x)))
    pieces.append(barrier(name + "Edge_" + side, [side_x + sign * 0.15, top + 0.5, (z_end + z1) / 2],
                          [0.3, 1, z1 - z_end], ROCK))
    pieces.append(barrier(name + "ApronEdge_Out", [out_x + sign * 0.15, top + 0.5, (z0 + z_end) / 2],
                          [0.3, 1, depth], ROCK))
    across = abs(out_x - side_x) + 0.3
    pieces.append(barrier(name + "ApronEdge_End", [(side_x + out_x) / 2 + sign * 0.15, top + 0.5, z_end + 0.15],
                          [across, 1, 0.3], ROCK))
    pieces.append(lead_in_cut(name + "ApronLeadIn", side_x, out_x, z_end, top, APRON_LEAD_IN))
    return pieces


def build():
    course, box_start = start_pad(MEADOW2, ROCK)

    # The meadow: pop-up pads, then the first gap, crossed on a row of trampolines.
    course += ledge("Meadow", 0, 0, 10, 30, 10, MEADOW)
    for i, (x, z) in enumerate([(-2.5, 15), (2.5, 19), (-1, 24)]):
        course.append(jump_pad("PopUp_%d" % i, x, 0, z, (2.5, 2.5), SAND))
    course.append(checkpoint("CheckPoint_1", 0, 0, 27.5, 10))
    course += trampoline_row("Tramp_1", 0, 30, -5, 5, 4, 0, 33, colors=PADS)
    course.append(gap_fall("Gap_1_Fall", 1, 0, 30, 31.2, 14))

    # The first ledge, set off to the right, ends at a cliff: trampolines at its foot throw runners up.
    course += ledge("Ledge_1", 2, 0, 31.2, 47, 10, MEADOW2, apron=(-3, -5, 10))
    course.append(checkpoint("CheckPoint_2", 2, 0, 34.5, 10))
    course += trampoline_row("Climb_1", 0, 47, -3, 7, 4, 2.5, 49.5, colors=PADS)

    # The high trail, set off to the left: pop-up pads, then a step down from a row of jump pads.
    course += ledge("HighTrail", -1, 2.5, 47, 63, 10, SAND, bottom=-1, apron=(4, 7, 10))
    course.append(checkpoint("CheckPoint_3", -1, 2.5, 51, 10))
    for i, (x, z) in enumerate([(-3, 55), (1, 58)]):
        course.append(jump_pad("PopUp_%d" % (i + 3), x, 2.5, z, (2.5, 2.5), SPRING))
    course += jump_edge("Drop_1", 2.5, 63, -6, 4, 4, 0.5, 65.5)

    # The lower trail, wide enough to catch the whole step, and the second gap.
    course += ledge("LowTrail", 0, 0.5, 63, 80, 12, MEADOW)
    course.append(checkpoint("CheckPoint_4", 0, 0.5, 67, 12))
    course.append(jump_pad("PopUp_5", 3, 0.5, 72, (2.5, 2.5), SAND))
    course.append(checkpoint("CheckPoint_5", 0, 0.5, 77.5, 12))
    course += trampoline_row("Tramp_2", 0.5, 80, -6, 6, 5, 0.5, 83, colors=PADS)
    course.append(gap_fall("Gap_2_Fall", 0.5, 0.5, 80, 81.2, 16))

    # The second ledge, to the right again, ends at a taller cliff.
    course += ledge("Ledge_2", 2, 0.5, 81.2, 96, 10, MEADOW2, apron=(-3, -6, 10))
    course.append(checkpoint("CheckPoint_6", 2, 0.5, 84.5, 10))
    course.append(jump_pad("PopUp_6", 0, 0.5, 89, (2.5, 2.5), SPRING))
    course += trampoline_row("Climb_2", 0.5, 96, -3, 7, 4, 3, 98.5, colors=PADS)

    # The ridge, to the left, and a second step down.
    course += ledge("Ridge", -1, 3, 96, 112, 10, SAND, bottom=-0.5, apron=(4, 7, 10))
    course.append(checkpoint("CheckPoint_7", -1, 3, 100, 10))
    for i, (x, z) in enumerate([(1, 104), (-3, 107.5)]):
        course.append(jump_pad("PopUp_%d" % (i + 7), x, 3, z, (2.5, 2.5), SAND))
    course += jump_edge("Drop_2", 3, 112, -6, 4, 4, 1, 114.5)

    # The last trail and the third gap: a leap down to the final stretch.
    course += ledge("LastTrail", 0, 1, 112, 126, 12, MEADOW)
    course.append(checkpoint("CheckPoint_8", 0, 1, 116, 12))
    course.append(checkpoint("CheckPoint_9", 0, 1, 123.5, 12))
    course += trampoline_row("Tramp_3", 1, 126, -6, 6, 5, -0.5, 129.5, colors=PADS)
    course.append(gap_fall("Gap_3_Fall", 0, 1, 126, 127.4, 16))

    course += finish(-0.5, 127.4, 12, MEADOW, SUNSET, SAND)
    course.append(checkpoint("CheckPoint_10", 0, -0.5, 131, 12))
    course.append(fall_out(-10, 170, y=-7))

    # The autopilot's line: up the middle of each ledge; the trampolines and the step do the rest.
    route = [(0, 0, 9), (0, 0, 29.6), (2, 0, 33.5), (2, 0, 46.6), (-1, 2.5, 50), (-0.5, 0.5, 66),
             (0, 0.5, 79.6), (2, 0.5, 83.5), (2, 0.5, 95.6), (-1, 3, 99), (-0.5, 1, 115), (0, 1, 125.6),
             (0, -0.5, 130), (0, -0.5, 146)]
    route = autopilot_route(route)
    return race_shell("Map9", scenery("#5AA9E6", "#E0F4FF", "#7FC8F8", VALLEY, (55, 140, 0), sea_y=-18,
                                      centre_z=75),
                      course, route, box_start, camera_start=[0, 0, 3], camera_position=[0, 16, 135])
