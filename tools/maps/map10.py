"""Build index 10, Castle Finale: a hammer gate, a bumper court, trampolines up the rampart, a flipping
bridge, a sweeping rail in the keep, jump pads down to a courtyard of pop-up pads and a hammer, a moat
crossed on a carrier, trampolines up the gatehouse and a rail on its battlements."""
from kit.docs import obj
from course import volume, nav_cut, autopilot_route, race_shell
from pieces_b import (scenery, deck, edges, checkpoint, start_pad, block, bumper, trampoline_row, flip_bridge,
                      sweeper, jump_edge, jump_pad, carrier, lane, finish, fall_out)
from pieces import hammer_arm, hammer_clearance, turned, steady_checkpoints
from clearances import reach_cut, slanted_front, lead_out
from line_ups import low

INDEX = 10
TITLE = "Castle Finale"
SUMMARY = ("hammers, bumpers, trampolines up the rampart and the gatehouse, a flipping bridge, a sweeping rail, "
           "jump pads and a moat crossed on a carrier")

STONE1, STONE2, WALL, GOLD, ROYAL, CRIMSON, MOAT = (
    "#D8CFC4", "#BFB3A5", "#8D7B68", "#FFC43D", "#6A4C93", "#D1495B", "#1B2A49")
W = 12
# Hammer heads: the gate's are small, so that the whole crowd coming on from the start passes beside them
# on a wide floor; the courtyard's stop short of their clearances' edges by more than a shove.
GATE_HEAD = 4.0
COURTYARD_HEAD = 4.6
# The carrier runs this far onto the far floor: far enough that a rider on its back end, where it stops, is
# within a jump of that floor, so that its dismount volume can cover the whole carrier there.
CARRIER_OVERLAP = 2.0


def moat_carrier(name, x, z_near, z_far, speed, color, width, length=5.0):
    """The carrier over the moat, its dismount volume over the whole carrier where it stops at the far floor and
    ending short of that floor, and a cut over the floor it runs onto.

    A bot that landed on the carrier's back half rides out of reach of a shorter volume, back and forth for
    ever; one reaching to the floor's edge holds a bot that steps on the floor there, lined up to jump. With
    the carrier running a metre onto the floor, riders at its front entered the volume while it was still
    far out and jumped short into the moat. A bot walking over the floor the carrier runs onto touches it,
    takes itself for a rider and stands idle: the bots' paths keep off it."""
    dismount = (z_far + CARRIER_OVERLAP - length + 0.2, z_far - 0.4)
    return carrier(name, x, 0, z_near, z_far, speed, color, width=width, length=length, far_overlap=CARRIER_OVERLAP,
                   dismount_z=dismount) + [
        obj(name + "_FarClear", [x, 0, z_far + CARRIER_OVERLAP / 2],
            [nav_cut([width, 2.4, CARRIER_OVERLAP], [0, 1.2, 0])])]


def build():
    course, box_start = start_pad(STONE2, WALL, W)

    # The hammer gate: two hammers set off to either side. They sweep up to the wall, so the bots' paths pass
    # them on their open side, which takes most of the floor. The floor after the second one stays open: a
    # third hammer in its middle stood where the crowd spreads out again, and held it in a knot along the
    # front of its cut, in its reach.
    course.append(deck("HammerGate", 0, 0, 10, 30, W, STONE1))
    course += edges("GateEdge", 0, 0, 10, 44, W, WALL)
    course.append(hammer_arm("Hammer_1", -3.5, 15, 0, GATE_HEAD, 45, CRIMSON))
    course.append(hammer_arm("Hammer_2", 3.5, 23, 0, GATE_HEAD, -45, CRIMSON))
    course += [reach_cut("Hammer_1_Clear", -W / 2, -1.3, 15, 0, GATE_HEAD),
               reach_cut("Hammer_2_Clear", W / 2, 1.3, 23, 0, GATE_HEAD)]
    # The side hammers' cuts have fronts slanting back from the wall: the crowd meeting one is led round it
    # to the open side, not held along its front in the hammer's reach.
    course += [slanted_front("Hammer_1_Front", -W / 2, -1.3, 13, 0),
               slanted_front("Hammer_2_Front", W / 2, 1.3, 21, 0)]
    course.append(checkpoint("CheckPoint_1", 0, 0, 31, W))

    # The bumper court.
    course.append(deck("BumperCourt", 0, 0, 30, 44, W, STONE2))
    # The side bumpers stand well clear of the walls: the lane beside each is wider than a bot. Each is turned
    # 45 degrees, so that its cut meets the crowd with a corner, not a face: a way-point
    # drawn behind a bumper ended on the face right in front of it, where the bot was bounced back again and
    # again; along a corner's sides the nearest point lies beside the bumper.
    for i, (x, z) in enumerate([(0, 33.5), (-2.5, 36.5), (2.5, 37), (0, 40.5), (-2.5, 42)]):
        course.append(turned(bumper("Bumper_%d" % i, x, 0, z, GOLD if i % 2 else CRIMSON), 45))
    course.append(checkpoint("CheckPoint_2", 0, 0, 43.2, W))

    # Trampolines at the foot of the rampart throw runners up onto it.
    course += trampoline_row("Climb", 0, 44, -6, 6, 5, 2.5, 46.8, landing_x=(-4, 4), colors=(GOLD, ROYAL))
    course.append(block("Rampart", 0, 2.5, -1, 44, 52, 10, STONE1))
    course += edges("RampartEdge", 0, 2.5, 44, 52, 10, WALL)
    course.append(checkpoint("CheckPoint_3", 0, 2.5, 49, 10))

    # The flipping bridge over the first ditch, between two steady lanes.
    course.append(flip_bridge("FlipBridge", 0, 2.5, 52, 60, 2.6, ROYAL))
    for side, x in (("L", -3.3), ("R", 3.3)):
        course += lane("BridgeLane" + side, x, 2.5, 52, 60, 3.4, STONE2, WALL)
    course += steady_checkpoints("BridgeLane_Steady", 52, 60, 2.5, [(-3.3, 2.2), (3.3, 2.2)])
    course.append(volume("Ditch_Fall", [0, 0.3, 56], [14, 1.6, 8], "Fall"))

    # The keep: a sweeping rail, then jump pads down into the courtyard.
    course.append(block("Keep", 0, 2.5, -1, 60, 72, W, STONE1))
    course += edges("KeepEdge", 0, 2.5, 60, 72, W, WALL)
    course.append(checkpoint("CheckPoint_4", 0, 2.5, 61.5, W))
    # The rails leave a lane along each wall, and the bots' paths keep to the lanes: a rail sweeping the
    # whole floor knocks the crowd back as fast as it comes on. The keep is as wide as the courtyard below,
    # so the lanes beside this one's cut take the crowd coming off the bridge without a queue.
    course.append(sweeper("Sweeper", 0, 2.5, 66, 60, 6, GOLD))
    course.append(reach_cut("Sweeper_Clear", -3, 3, 66, 2.5, 6))
    course += low(jump_edge("Drop", 2.5, 72, -W / 2, W / 2, 4, 0, 74.5), tag="PlatformJump1")

    # The courtyard, wide enough to catch the whole drop: pop-up pads and two hammers.
    course.append(deck("Courtyard", 0, 0, 72, 96, W, STONE2))
    course += edges("CourtEdge", 0, 0, 72, 96, W, WALL)
    course.append(checkpoint("CheckPoint_5", 0, 0, 76, W))
    # The pads stand in front of the first hammer, not in the mouths of the lanes beside it, where the crowd
    # bounced on them again and again on its way in; and a stride short of its cut, so that a bot walking
    # along the cut's front is not thrown up at every step.
    for i, x in enumerate((-1.2, 1.2)):
        course.append(jump_pad("PopUp_%d" % i, x, 0, 77.5, (2, 2.5), GOLD))
    # Two hammers leaving a wide lane along each wall; the bots keep out of their whole sweep, so that one
    # finding its way round the edge of a cut is never knocked back from it. Bots in the pocket between the
    # two clearances, where way-points drawn ahead fall into the second one, are sent on along their lane.
    course.append(hammer_arm("Hammer_4", 0, 83, 0, COURTYARD_HEAD, -50, CRIMSON))
    course.append(hammer_arm("Hammer_5", 0, 90, 0, COURTYARD_HEAD, 50, ROYAL))
    course += [hammer_clearance("Hammer_4_Clear", 0, 83, 0, 2.5, share=1),
               hammer_clearance("Hammer_5_Clear", 0, 90, 0, 2.5, share=1)]
    course += lead_out("HammerPocket_L", -2.9, 0, 85.6, 87.4, 0, (-4.2, 0, 93)) + \
        lead_out("HammerPocket_R", 0, 2.9, 85.6, 87.4, 0, (4.2, 0, 93))
    course.append(checkpoint("CheckPoint_6", 0, 0, 93.5, W))

    # The moat: a carrier along its left-hand side, one wide fenced lane beside it. One lane, not one each
    # side of the carrier: a bot in one lane draws its way-points in the other as often as ahead, and the
    # way there leads back round the moat. The carrier comes back for the bots waiting at the near floor
    # within ten seconds.
    course += moat_carrier("Carrier", -3.5, 96, 106, 1.8, GOLD, width=5)
    course += lane("MoatLane", 2.6, 0, 96, 106, 6.2, STONE1, WALL)
    course.append(volume("Moat_Fall", [0, -2.2, 101], [W + 4, 1.6, 10], "Fall"))

    # The gatehouse: trampolines up its wall, a sweeping rail along the battlements and the finish.
    course.append(deck("GateApron", 0, 0, 106, 112, W, STONE2))
    course += edges("ApronEdge", 0, 0, 106, 112, W, WALL)
    course.append(checkpoint("CheckPoint_7", 0, 0, 109, W))
    course += trampoline_row("GateClimb", 0, 112, -6, 6, 5, 2.5, 114.8, colors=(GOLD, ROYAL))
    course.append(block("Battlements", 0, 2.5, -1, 112, 124, W, STONE2))
    course += edges("BattlementEdge", 0, 2.5, 112, 124, W, WALL)
    course.append(checkpoint("CheckPoint_8", 0, 2.5, 116, W))
    # Its lanes are wide: the runners thrown up the wall land all along the cut's front and find them soon.
    course.append(sweeper("Sweeper_2", 0, 2.5, 119, -55, 6, CRIMSON))
    course.append(reach_cut("Sweeper_2_Clear", -3, 3, 119, 2.5, 6))
    course.append(block("GateWall", 0, 1.5, -1, 124, 154, W, WALL))
    course += finish(2.5, 124, W, STONE1, GOLD, ROYAL)
    course.append(fall_out(-10, 165))

    # The autopilot's line: past the hammers outside their reach, beside the bumpers, up the trampolines,
    # along the right-hand lane by the bridge, by the rail's hub, down into the courtyard, round the
    # hammers along the left-hand wall, over to the moat's lane and up the gatehouse wall, by the
    # battlements' rail and home.
    route = [(2, 0, 10), (2, 0, 17), (-2, 0, 19), (-2, 0, 23), (-4.3, 0, 25), (-4.3, 0, 30), (4.5, 0, 32),
             (4.5, 0, 43.6), (3.3, 2.5, 48), (3.3, 2.5, 61), (2, 2.5, 63), (2, 2.5, 71.5), (2, 0, 75), (-4.5, 0, 77),
             (-4.5, 0, 93.5), (3, 0, 95.5), (3, 0, 107), (0, 0, 108),
             (0, 0, 111.6), (0, 2.5, 115), (2.5, 2.5, 116), (2.5, 2.5, 123), (0, 2.5, 142)]
    route = autopilot_route(route)
    return race_shell("Map10", scenery("#2C1E4A", "#F29E4C", "#4B2E6B", MOAT, (30, 200, 0), centre_z=60),
                      course, route, box_start, camera_start=[0, 0, 3], camera_position=[0, 18, 144])
