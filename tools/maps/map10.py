"""Build index 10, Castle Finale: a hammer gate, a bumper court, trampolines up the rampart, a flipping
bridge, a sweeping rail in the keep, jump pads down to a courtyard of pop-up pads and a hammer, a moat
crossed on a carrier, trampolines up the gatehouse and a rail on its battlements."""
from course import volume, hammer, autopilot_route, race_shell
from pieces_b import (scenery, deck, edges, checkpoint, start_pad, block, bumper, trampoline_row, flip_bridge,
                      sweeper, jump_edge, jump_pad, carrier, lane, finish, fall_out)

INDEX = 10
TITLE = "Castle Finale"
SUMMARY = ("hammers, bumpers, trampolines up the rampart and the gatehouse, a flipping bridge, a sweeping rail, "
           "jump pads and a moat crossed on a carrier")

STONE1, STONE2, WALL, GOLD, ROYAL, CRIMSON, MOAT = (
    "#D8CFC4", "#BFB3A5", "#8D7B68", "#FFC43D", "#6A4C93", "#D1495B", "#1B2A49")
W = 12


def build():
    course, box_start = start_pad(STONE2, WALL, W)

    # The hammer gate: two hammers set off to either side, then one in the middle.
    course.append(deck("HammerGate", 0, 0, 10, 30, W, STONE1))
    course += edges("GateEdge", 0, 0, 10, 44, W, WALL)
    course.append(hammer("Hammer_1", 15, 45, x=-3, color=CRIMSON))
    course.append(hammer("Hammer_2", 21, -45, x=3, color=CRIMSON))
    course.append(hammer("Hammer_3", 27, 55, color=ROYAL))
    course.append(checkpoint("CheckPoint_1", 0, 0, 31, W))

    # The bumper court.
    course.append(deck("BumperCourt", 0, 0, 30, 44, W, STONE2))
    for i, (x, z) in enumerate([(0, 33.5), (-3, 36.5), (3, 37), (0, 40.5), (-3.5, 42)]):
        course.append(bumper("Bumper_%d" % i, x, 0, z, GOLD if i % 2 else CRIMSON))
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
    course.append(volume("Ditch_Fall", [0, 0.3, 56], [14, 1.6, 8], "Fall"))

    # The keep: a sweeping rail, then jump pads down into the courtyard.
    course.append(block("Keep", 0, 2.5, -1, 60, 72, 10, STONE1))
    course += edges("KeepEdge", 0, 2.5, 60, 72, 10, WALL)
    course.append(checkpoint("CheckPoint_4", 0, 2.5, 61.5, 10))
    course.append(sweeper("Sweeper", 0, 2.5, 66, 60, 9.5, GOLD))
    course += jump_edge("Drop", 2.5, 72, -5, 5, 4, 0, 74.5)

    # The courtyard, wide enough to catch the whole drop: pop-up pads and two hammers.
    course.append(deck("Courtyard", 0, 0, 72, 96, W, STONE2))
    course += edges("CourtEdge", 0, 0, 72, 96, W, WALL)
    course.append(checkpoint("CheckPoint_5", 0, 0, 76, W))
    for i, x in enumerate((-3, 3)):
        course.append(jump_pad("PopUp_%d" % i, x, 0, 78.5, (2.5, 2.5), GOLD))
    course.append(hammer("Hammer_4", 83, -50, color=CRIMSON))
    course.append(hammer("Hammer_5", 90, 50, color=ROYAL))
    course.append(checkpoint("CheckPoint_6", 0, 0, 93.5, W))

    # The moat: a carrier in the middle, fenced lanes along both sides.
    course += carrier("Carrier", 0, 0, 96, 106, 1.3, GOLD, width=5)
    for side, x in (("L", -4.5), ("R", 4.5)):
        course += lane("MoatLane" + side, x, 0, 96, 106, 3, STONE1, WALL)
    course.append(volume("Moat_Fall", [0, -2.2, 101], [W + 4, 1.6, 10], "Fall"))

    # The gatehouse: trampolines up its wall, a sweeping rail along the battlements and the finish.
    course.append(deck("GateApron", 0, 0, 106, 112, W, STONE2))
    course += edges("ApronEdge", 0, 0, 106, 112, W, WALL)
    course.append(checkpoint("CheckPoint_7", 0, 0, 109, W))
    course += trampoline_row("GateClimb", 0, 112, -6, 6, 5, 2.5, 114.8, colors=(GOLD, ROYAL))
    course.append(block("Battlements", 0, 2.5, -1, 112, 124, W, STONE2))
    course += edges("BattlementEdge", 0, 2.5, 112, 124, W, WALL)
    course.append(checkpoint("CheckPoint_8", 0, 2.5, 116, W))
    course.append(sweeper("Sweeper_2", 0, 2.5, 119, -55, 11, CRIMSON))
    course.append(block("GateWall", 0, 1.5, -1, 124, 154, W, WALL))
    course += finish(2.5, 124, W, STONE1, GOLD, ROYAL)
    course.append(fall_out(-10, 165))

    # The autopilot's line: past the hammers outside their reach, beside the bumpers, up the trampolines,
    # along the right-hand lane by the bridge, by the rail's hub, down into the courtyard, round the
    # hammers, along the left-hand lane and up the gatehouse wall, by the
    # battlements' rail and home.
    route = [(2, 0, 10), (2, 0, 17), (-2, 0, 19), (-2, 0, 23), (-4.3, 0, 25), (-4.3, 0, 30), (4.5, 0, 32),
             (4.5, 0, 43.6), (3.3, 2.5, 48), (3.3, 2.5, 61), (2, 2.5, 63), (2, 2.5, 71.5), (2, 0, 75), (-4.5, 0, 77),
             (-4.5, 0, 107), (0, 0, 108),
             (0, 0, 111.6), (0, 2.5, 115), (2.5, 2.5, 116), (2.5, 2.5, 123), (0, 2.5, 142)]
    route = autopilot_route(route)
    return race_shell("Map10", scenery("#2C1E4A", "#F29E4C", "#4B2E6B", MOAT, (30, 200, 0), centre_z=60),
                      course, route, box_start, camera_start=[0, 0, 3], camera_position=[0, 18, 144])
