"""Build index 5, Glacier Glide: icy runs of sliding floors, a ferry across open water, a climb to the ice
shelf, twin ferries, a glide down and a last ferry to the finish."""
from kit.docs import obj, box_collider
from course import autopilot_route, race_shell, volume
from clearances import slanted_front
from rides import jump_offs
from pieces import (deck, edges, checkpoint, scenery, start_area, start_gate, ramp, slide_floor, shuttle_crossing,
                    finish_stretch, bounds)

INDEX = 5
TITLE = "Glacier Glide"
SUMMARY = "three runs of sliding floors, a ferry over open water, twin ferries and a last ferry to the finish"

SNOW, ICE, SLATE, FERRY, FERRY2, CRYSTAL = "#EEF6FB", "#BFE3F2", "#8DA9C4", "#F28F3B", "#C8553D", "#7FDBFF"

FERRY_WIDTH = 3.0


def jump_off_at_stop(name, x, top, z_far):
    """Over the front half of a ferry where it stops at the far floor (beginning at z_far), a rider lines up and
    jumps onto that floor. That half is entered only in the last metre or so of the ride, so the jump lands on
    the floor, not in the water short of it; one reaching farther back sends riders off too early."""
    back, front = z_far - FERRY_WIDTH / 2 - 1, z_far - 0.4
    return [obj(name + "_Landing", [x, top, z_far + 1.5]),
            volume(name + "_Dismount", [x, top + 1.2, (back + front) / 2], [FERRY_WIDTH, 2, front - back],
                   "PlatformJump1", [{"type": "CheckJump", "TargetOject": "Course/%s_Landing" % name}])]


def build():
    scenery_ = scenery(("#6FA8DC", "#E3F4FF", "#3D6E99"), [40, -30, 0], -14, "#1B4965")
    course = start_area(SNOW)

    # The first ice run: four sliding floors across the middle, pushing either way; the third one trips.
    course.append(deck("IceRun", 10, 34, 0, ICE))
    course += edges("IceRunEdge", 10, 34, 0)
    for i, (z, left, trip) in enumerate([(14, False, False), (19, True, False), (24, False, True), (29, True, False)]):
        course.append(slide_floor("IceRun_Slide_%d" % i, z, 0, push_left=left, trip=trip, slant=45))
    course.append(checkpoint("CheckPoint_1", 30.5, 0))

    # The ferry over open water along the left-hand side, a wide gangway beside it. Riders jump across onto
    # the gangway all along the way, or onto the landing where the ferry stops. Checkpoints keep 1.5 m clear
    # of where a ferry reaches, so that no racer is ever sent back onto a ferry's place when it has gone.
    course += shuttle_crossing("Ferry", 34, 0, FERRY, x=-3.5, lane_color=SLATE, lane_width=7, far_overlap=0,
                               lane_sides="R")
    course += jump_offs("Ferry", -3.5, 0, 34.5, 45.5, -0.5) + jump_off_at_stop("Ferry", -3.5, 0, 46)
    # Where a floor ends beside a ferry's track and goes on as a narrower lane or bridge, the corner over the
    # track slants into the way on: a bot's way-point drawn over the water is moved to the nearest floor,
    # which along a square end is the same end again, and the bot wandered along it; along a slant it is led on.
    course.append(slanted_front("Ferry_Mouth", -5, -2, 34, 0))
    course.append(deck("Landing", 46, 52, 0, SNOW))
    course.append(checkpoint("CheckPoint_2", 49.5, 0))

    # Up to the ice shelf.
    course.append(ramp("ShelfRamp", 52, 60, 0, 2, SLATE, width=10))
    course.append(deck("IceShelf", 60, 84, 2, ICE))
    course += edges("IceShelfEdge", 60, 84, 2)
    course.append(checkpoint("CheckPoint_3", 61.5, 2))
    shelf = [(64, False, False), (68, True, True), (72, False, False), (76, True, True), (80, False, False)]
    for i, (z, left, trip) in enumerate(shelf):
        course.append(slide_floor("Shelf_Slide_%d" % i, z, 2, push_left=left, trip=trip, width=6, slant=45))
    course.append(checkpoint("CheckPoint_4", 81, 2))

    # Twin ferries running out of step, with a narrow ice bridge between them. The bridge has no rails: a
    # rider jumps across onto it.
    course += shuttle_crossing("FerryL", 84, 2, FERRY, x=-3.1, speed=1.4, run=10, far_overlap=0)
    course += shuttle_crossing("FerryR", 84, 2, FERRY2, x=3.1, speed=1.0, run=10, far_overlap=0)
    for name, x in (("FerryL", -3.1), ("FerryR", 3.1)):
        course += jump_offs(name, x, 2, 84.5, 96.5, 0.5 if x > 0 else -0.5) + jump_off_at_stop(name, x, 2, 97)
    course += [slanted_front("IceBridge_MouthL", -5, -1.6, 84, 2), slanted_front("IceBridge_MouthR", 5, 1.6, 84, 2)]
    course.append(deck("IceBridge", 83.9, 97.1, 2, CRYSTAL, width=3.2))
    # On the bridge a bot picks its way-point afresh every step: one drawn over the water beside it lies
    # nearest the shelf behind, and a bot keeping it ran back to the shelf; now it turns back for one step.
    course.append(obj("IceBridge_Replan", [0, 2.2, 90.5], [box_collider([3.2, 1.2, 13.2], trigger=True)],
                      tag="Hinged"))
    course.append(deck("FarFloe", 97, 102, 2, SNOW))
    course.append(checkpoint("CheckPoint_5", 100.5, 2))

    # Down to the glide, a last run of sliding floors, and a ferry to the finish with a gangway beside it.
    course.append(ramp("GlideRamp", 102, 110, 2, 0, SLATE, width=10))
    course.append(deck("Glide", 110, 131, 0, ICE))
    course += edges("GlideEdge", 110, 131, 0)
    course.append(checkpoint("CheckPoint_6", 111.5, 0))
    for i, (z, left, trip) in enumerate([(114.5, False, False), (119, True, True), (123.5, False, False),
                                         (128, True, False)]):
        course.append(slide_floor("Glide_Slide_%d" % i, z, 0, push_left=left, trip=trip, slant=45))
    course += shuttle_crossing("LastFerry", 131, 0, FERRY2, x=-3.5, lane_color=SLATE, lane_width=7, far_overlap=0,
                               lane_sides="R")
    course += jump_offs("LastFerry", -3.5, 0, 131.5, 142.5, -0.5) + jump_off_at_stop("LastFerry", -3.5, 0, 143)
    course.append(slanted_front("LastFerry_Mouth", -5, -2, 131, 0))
    course += finish_stretch(143, 0, ICE, SNOW)
    course.append(checkpoint("CheckPoint_7", 146, 0))
    course += bounds(-2, 177, -7)

    # The autopilot keeps clear of the sliding floors, takes the gangway and the ramp, and crosses the ice
    # bridge between the twin ferries.
    route = [(4.0, 0, 9), (4.0, 0, 33), (2.75, 0, 35), (2.75, 0, 45), (0, 0, 51), (0, 2, 60), (4.2, 2, 63),
             (4.2, 2, 82), (0, 2, 83.5), (0, 2, 97.5), (0, 2, 101.5),
             (4.0, 0, 111), (4.0, 0, 130), (3.0, 0, 132), (3.0, 0, 142), (0, 0, 164)]
    return race_shell("Map5", scenery_, course, autopilot_route(route), start_gate(),
                      camera_start=[0, 0, 3], camera_position=[0, 16, 140])
