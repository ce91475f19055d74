"""Build index 2, Hammer Hill: hammers, a sweeper, a gap, a trampoline, a flipping bridge, a shuttle and
sliding floors."""
from kit.docs import obj, mesh, box_collider
from course import (GRASS, GRASS2, STONE, ORANGE, RED, PURPLE, YELLOW, BLUE, WHITE, volume, nav_cut, barrier, floor,
                    start_spots, autopilot_route, race_shell, side_edges, gap_edge_lanes)
from line_ups import low, narrowed, reaching_back
from pieces import hammer_arm, hammer_clearance
from clearances import reach_cut, slanted_front
from rides import jump_offs

INDEX = 2
TITLE = "Hammer Hill"
SUMMARY = "hammers, a sweeper, a gap, a trampoline, a flipping bridge, a shuttle and sliding floors"
# The sweeper leaves a lane wider than a bot at either side, which the bots keep to; it comes round slowly
# enough for a player to cross its middle between passes. Lanes that the navigation leaves barely wider than
# a bot hold the crowd at their mouths.
SWEEPER_SPAN, SWEEPER_SPEED = 5.6, 35
HAMMER_HEAD = 4.2
# The bumper behind the sweeper stands clear of the sweeper's cut, leaving the navigation a way across between
# them a little wider than a bot.
BUMPER_Z = 47.3
# The shuttle runs along the left of its gap, beside one wide fixed lane.
SHUTTLE_X = -3.25
LANE_X0 = SHUTTLE_X + 1.5
LANE_MIDDLE = (LANE_X0 + 5) / 2
# The flipping bridge runs along the left too, its lane in line with the shuttle's.
BRIDGE_WIDTH = 3.2
BRIDGE_X = LANE_X0 - BRIDGE_WIDTH / 2
# The bots' cuts reach past a hammer's sweep by more than a bot's width beyond the agents' radius, so that a
# bot walking along a cut's edge is clear of the head's corners.
CLEAR_SHARE = 1.15
# The tripping floor's slant, and its length, enough to reach from edge to edge of the deck when slanted.
TRIP_SLANT, TRIP_LENGTH = 20, 10.6


def build():
    scenery = []
    scenery.append(obj("Sun", [0, 20, 0], [{"type": "DirectionalLight", "intensity": 1.1, "shadows": True}],
                       rot=[50, 30, 0]))
    scenery.append(obj("Sky", components=[{"type": "SkySettings", "top_color": "#4FA8F7", "horizon_color": "#BDE6FF",
                                           "bottom_color": "#2E86DE", "fog_color": "#BDE6FF", "fog_start": 60,
                                           "fog_end": 220}]))
    scenery.append(obj("Water", [0, -14, 80], [mesh("plane", [400, 1, 400], "#2E86DE", cast_shadows=False)]))
    scenery.append(obj("NavMesh", components=[{"type": "NavMeshSettings"}]))

    course = []
    # Start pad and the 32 start spots (8 across, 4 deep).
    course.append(floor("StartPad", [0, -0.5, 4], [10, 1, 12], GRASS2))
    course.append(start_spots())
    # The pad is as wide as the course, so no corner of it leads nowhere.
    for name, pos, size in [("PadBack", [0, 0.5, -2.15], [10.6, 1, 0.3]), ("PadLeft", [-5.15, 0.5, 4], [0.3, 1, 12.6]),
                            ("PadRight", [5.15, 0.5, 4], [0.3, 1, 12.6])]:
        course.append(barrier(name, pos, size))
    # Checkpoints stand inside their floor and above it, so a racer falling past an edge never touches one.
    course.append(volume("CheckPoint_Start", [0, 1.5, 4], [9, 2, 11], "CheckPoint"))
    course.append(obj("StartLine", [0, 0.01, 7.5], [mesh("box", [10, 0.02, 0.3], WHITE, cast_shadows=False)]))

    # Hammer field.
    course.append(floor("HammerField", [0, -0.5, 22], [10, 1, 24], GRASS))
    # The hammers' heads leave a lane along each edge, and the bots' paths keep out of their sweep: the
    # crowd streams past through the lanes, and one finding its way round a cut is not knocked back from it.
    course.append(hammer_arm("Hammer_1", 0, 15, 0, HAMMER_HEAD, 60, RED))
    course.append(hammer_arm("Hammer_3", 0, 29, 0, HAMMER_HEAD, 90, RED))
    course += [hammer_clearance("Hammer_1_Clear", 0, 15, 0, HAMMER_HEAD / 2, share=CLEAR_SHARE),
               hammer_clearance("Hammer_3_Clear", 0, 29, 0, HAMMER_HEAD / 2, share=CLEAR_SHARE)]
    course.append(volume("CheckPoint_1", [0, 1.5, 33], [9, 2, 1.5], "CheckPoint"))

    # Sweeper rail and its bumper.
    course.append(floor("RailField", [0, -0.5, 42], [10, 1, 16], GRASS2))
    course.append(obj("Sweeper", [0, 0, 42], [{"type": "RotateConstantly", "degrees_per_second": [0, SWEEPER_SPEED, 0]}],
                      children=[obj("Rail", [0, 0.35, 0], [{"type": "Body", "is_kinematic": True},
                                                          box_collider([SWEEPER_SPAN, 0.35, 0.35]),
                                                          mesh("box", [SWEEPER_SPAN, 0.35, 0.35], PURPLE)], tag="RaildVer"),
                                obj("Hub", [0, 0.5, 0], [mesh("cylinder", [0.8, 1, 0.8], STONE),
                                                         {"type": "CapsuleCollider", "radius": 0.4, "height": 1}])]))
    # The bots' paths keep out of the rail's reach; a rail crossing the crowd's way knocks it back as fast as
    # it comes on.
    course.append(reach_cut("Sweeper_Clear", -SWEEPER_SPAN / 2, SWEEPER_SPAN / 2, 42, 0, SWEEPER_SPAN))
    # A bumper stands behind the rail's reach and shoulders the crowd coming out of the lanes apart. None
    # stands before it: there the crowd making for the lanes meets the cut's front head-on, and a bumper
    # against it threw the same runners back from it again and again. Set against the cut's back it closed
    # the way across behind the rail: a bot making for the other lane was led round behind the bumper, along
    # the gap's edge just short of the line-up strips, and wandered to and fro there.
    course.append(obj("Bumper", [0, 0.7, BUMPER_Z], [
        mesh("sphere", [1.4, 1.4, 1.4], ORANGE), {"type": "SphereCollider", "radius": 0.7, "bounciness": 1},
        nav_cut([1.4, 2.4, 1.4], [0, -0.5, 0]),
        {"type": "Bumpermanager", "startScale": 1, "endScale": 1.3}]))
    course.append(volume("CheckPoint_2", [0, 1.5, 46.5], [9, 2, 1.5], "CheckPoint"))

    # A gap of 0.8 m: the bots line up at its edge and jump; the player jumps it.
    course += low(reaching_back(narrowed(gap_edge_lanes("Gap_1", edge_z=50, landing_z=52.3, width=10))))
    course.append(volume("Gap_1_Fall", [0, -1.2, 50.4], [10, 1.6, 0.8], "Fall"))

    # Landing deck with the trampoline up to the high deck.
    course.append(floor("LandingDeck", [0, -0.5, 55.9], [10, 1, 10.2], GRASS))
    course += side_edges("LandingDeckEdge", y=0.5, z=55.9, length=10.2)
    course.append(obj("HighDeckTarget", [0, 2.5, 65]))
    # A low flat pad: a runner steps onto it and is thrown, never pressed against its side.
    course.append(obj("Trampoline", [0, 0.15, 58.5], [mesh("cylinder", [2.4, 0.3, 2.4], YELLOW),
                                                       box_collider([2.4, 0.3, 2.4]),
                                                       {"type": "Trampoline"},
                                                       {"type": "CheckJump", "TargetOject": "Course/HighDeckTarget"}],
                      tag="Trampoline"))
    course.append(obj("Ramp", [3.5, 1.0, 60], [mesh("box", [3, 0.4, 6], STONE), box_collider([3, 0.4, 6], walkable=True)],
                      rot=[-20, 0, 0], tag="Ground"))
    course.append(floor("HighDeck", [0, 1.5, 66], [10, 1, 8], GRASS2))
    # Beside the ramp the high deck comes down to the landing deck: a runner thrown short falls back onto the
    # landing deck, not into the crack between them.
    course.append(floor("HighDeckFoot", [-1.5, 0.5, 61.5], [7, 3, 1], GRASS2))
    course.append(volume("CheckPoint_3", [0, 3.5, 64], [9, 2, 1.5], "CheckPoint"))

    for side in (-1, 1):
        course.append(barrier("HighDeckEdge_%s" % ("L" if side < 0 else "R"), [side * 5.15, 2.5, 66], [0.3, 1, 8]))

    # The flipping bridge: a balance beam that turns about z, along the left beside one wide steady lane that
    # runs on into the lane beside the shuttle. One lane, not one each side of the bridge: a bot in one drew
    # its way-points in the other as often as ahead, and the way there led round the bridge's end and back.
    course.append(floor("BridgeStart", [0, 1.5, 72], [10, 1, 4], GRASS))
    course.append(floor("BridgeLane", [(BRIDGE_X + BRIDGE_WIDTH / 2 + 5) / 2, 1.5, 78],
                        [5 - BRIDGE_X - BRIDGE_WIDTH / 2, 1, 8], GRASS2))
    for side in (-1, 1):
        course.append(barrier("BridgeSide_%s" % ("L" if side < 0 else "R"), [side * 5.15, 2.5, 78], [0.3, 1, 16]))
    # Its top lies flush with the floors at either end when level: a bot that came along it was held at a lip
    # there, creeping at the end of its path.
    course.append(obj("FlipBridge", [BRIDGE_X, 1.7, 78], [{"type": "Body", "is_kinematic": True},
                                                            box_collider([BRIDGE_WIDTH, 0.6, 8], walkable=True),
                                                            mesh("box", [BRIDGE_WIDTH, 0.6, 8], BLUE),
                                                            {"type": "FlippingController"}], tag="Balance"))
    # The bots keep to the steady lane: a bridge turning under a crowd throws it into the gap again and again.
    course.append(reach_cut("FlipBridge_Clear", -5, BRIDGE_X + BRIDGE_WIDTH / 2, 78, 2, 8))
    # The bridge start narrows to the lane: the corner before the bridge slants into it, so that a bot meeting
    # the cut's front head-on is led along it to the lane, not held wandering along a square front.
    course.append(slanted_front("FlipBridge_Front", -5, BRIDGE_X + BRIDGE_WIDTH / 2, 74, 2))
    course.append(floor("BridgeEnd", [0, 1.5, 84], [10, 1, 4], GRASS))
    # A racer that falls at the shuttle comes back on the bridge end, not before the bridge: sent back that
    # far, it lost half a minute for one missed jump. It keeps more than a racer's girth clear of the bridge's
    # end and 1.25 m clear of where the shuttle comes in.
    course.append(volume("CheckPoint_BridgeEnd", [0, 3.5, 83.1], [9, 2, 1.2], "CheckPoint"))

    # Moving platform across the second gap, along its left-hand side.
    # The shuttle overlaps the bridge end at one end of its run and the slide deck at the other.
    course.append(obj("Shuttle_A", [SHUTTLE_X, 1.8, 87.5]))
    course.append(obj("Shuttle_B", [SHUTTLE_X, 1.8, 96.5]))
    # Bots board from the bridge end when the shuttle comes in: the boarding volume rides just behind it
    # and the jump lands on the shuttle's middle. On the far side a run volume sends them on.
    course.append(obj("Shuttle", [SHUTTLE_X, 1.8, 87.5], [{"type": "Body", "is_kinematic": True},
                                                   box_collider([3, 0.4, 5]), mesh("box", [3, 0.4, 5], PURPLE),
                                                   {"type": "MovePlatform", "A": "Course/Shuttle_A", "B": "Course/Shuttle_B",
                                                    "Speed": 2.0},
                                                   {"type": "ParentManager"}], tag="CheckJump", children=[
        obj("Middle", [0, 0.2, 0.3]),
        obj("Boarding", [0, 1.2, -2.75], [box_collider([3, 2, 1.1], trigger=True),
                                          {"type": "CheckJump", "TargetOject": "Course/Shuttle/Middle"}],
            tag="PlatformJump1")]))
    # It lies over the shuttle where it stops at the far end, and nowhere else: a bot that boards is sent on
    # once the shuttle has brought it across, not while it is still landing (it would stand and ride back),
    # and one standing at the shuttle's back is sent on too.
    course.append(volume("Shuttle_Off", [SHUTTLE_X, 3, 97], [3.5, 2, 5], "Run"))
    # A rider that came to stand on the shuttle stops too far from the slide deck to step off it: strips all
    # along the track line it up, and it jumps across onto the lane beside, from either side of the shuttle.
    course += jump_offs("Shuttle", SHUTTLE_X, 2, 89.5, 96.5, LANE_X0 + 1.5)
    # Beside the shuttle's track, one wide fixed lane crosses for whoever will not wait. One lane, not one each
    # side of the track: a bot in one lane draws its way-points in the other as often as ahead, and the way
    # there leads back round the gap. It reaches the shuttle's side: a rider sliding off that side steps onto
    # the lane, not into a crack between them.
    course.append(floor("ShuttleLane", [LANE_MIDDLE, 1.5, 92], [5 - LANE_X0, 1, 12.2], STONE))
    course += side_edges("ShuttleLaneEdge", y=2.5, z=92, length=12.2)
    course.append(volume("Gap_2_Fall", [0, -1, 92], [14, 2, 10], "Fall"))
    course.append(floor("SlideDeck", [0, 1.5, 104], [10, 1, 12], STONE))
    course.append(volume("CheckPoint_4", [0, 3.5, 99], [9, 2, 1.5], "CheckPoint"))

    # Sliding floors: the first pushes right, the second pushes left and trips.
    # They span the deck from edge to edge: a runner crosses each once, carried towards one side, and a
    # tripped one is not tripped again by stepping back in from beside it.
    course.append(obj("SlideBox_1", [0, 2.2, 102], [box_collider([10, 0.6, 1.6], trigger=True),
                                                    {"type": "SlideBoxManager"},
                                                    mesh("box", [10, 0.05, 1.6], "#9AE6F5", cast_shadows=False)],
                      tag="SlideBox"))
    # The tripping one lies slantwise and pushes forward as well: a runner it trips at its front edge is
    # carried along it and off its far side, not pushed out of its front to step in and trip again.
    course.append(obj("SlideBox_2", [0, 2.2, 107], [box_collider([TRIP_LENGTH, 0.6, 1.6], trigger=True),
                                                    {"type": "SlideBoxManager"},
                                                    mesh("box", [TRIP_LENGTH, 0.05, 1.6], "#F5B7D1", cast_shadows=False)],
                      rot=[0, 180 + TRIP_SLANT, 0], tag="SlideBoxFall"))
    # The sliding floors push sideways: edges along them keep a pushed runner on the deck, moving on.
    for side in (-1, 1):
        course.append(barrier("SlideEdge_%s" % ("L" if side < 0 else "R"), [side * 5.15, 2.5, 104], [0.3, 1, 12]))
    course.append(volume("Run_1", [0, 3, 110], [10, 2, 1], "Run"))

    # The final stretch, railed: the crowd runs for the line and through it.
    course.append(floor("FinalStretch", [0, 1.5, 120], [10, 1, 20], GRASS))
    course += side_edges("FinalEdge", y=2.5, z=120, length=20)
    course.append(volume("CheckWin", [0, 3, 112], [10, 2, 1], "CheckWin"))
    # The bots' last way-points lie on the deck past the line, so they run through it and stay there.
    course.append(obj("TargetArea", [0, 2, 134], [{"type": "TargetManager"}]))
    course.append(obj("FinishArch", [0, 2, 128], children=[
        obj("PostL", [-5, 1.5, 0], [mesh("box", [0.5, 3, 0.5], YELLOW), box_collider([0.5, 3, 0.5])]),
        obj("PostR", [5, 1.5, 0], [mesh("box", [0.5, 3, 0.5], YELLOW), box_collider([0.5, 3, 0.5])]),
        obj("Banner", [0, 3.2, 0], [mesh("box", [10.5, 0.6, 0.3], RED)])]))
    course.append(volume("Finish", [0, 3, 128.5], [10, 3, 1], "Finish"))
    course.append(floor("EndGameDeck", [0, 1.5, 136], [12, 1, 12], GRASS2))
    course += side_edges("EndGameEdge", y=2.5, z=136, length=12, half_width=6)
    course.append(barrier("EndGameBack", [0, 2.5, 142.15], [12.6, 1, 0.3]))
    course.append(volume("EndGame", [0, 3, 139.5], [12, 3, 5], "EndGame"))
    course.append(obj("BoxStop", [0, 3, 134], [box_collider([12, 3, 8], trigger=True)], tag="Stop", active=False))

    # Side walls stop a runner at the edge; low rails along the hammer and sweeper fields catch the
    # knocked-back ones. Fall-out zones and the void below.
    for side in (-1, 1):
        name = "L" if side < 0 else "R"
        course.append(volume("Wall_%s" % name, [side * 4.8, 2, 66], [0.4, 6, 140], "Wall"))
        course.append(obj("Rail_%s" % name, [side * 5.15, 0.5, 30], [mesh("box", [0.3, 1, 40], STONE),
                                                                      box_collider([0.3, 1, 40])]))
    course.append(volume("RePoint", [0, -4, 70], [80, 3, 220], "RePoint"))


    # The autopilot's line: round the hammers' reach, along the sweeper's lane, over the gap, up the ramp (a
    # trampoline throw missed in a crowd left it pressed against the high deck's foot), along the bridge's lane,
    # over the fixed lane beside the shuttle (waiting for it can cost a whole crossing, and the race is decided
    # soon after the leaders finish), over the sliding floors to the finish.
    route = [(4.0, 0, 9), (4.0, 0, 46), (4.0, 0, 49.75), (4.0, 0, 52.3), (3.5, 0, 56), (3.5, 2, 64),
             (0, 2, 66), (LANE_MIDDLE, 2, 72), (LANE_MIDDLE, 2, 82.5), (LANE_MIDDLE, 2, 86), (LANE_MIDDLE, 2, 99.3),
             (0, 2, 110), (0, 2, 130)]
    route = autopilot_route(route, jumps=[2])
    box_start = obj("BoxStart", [0, 1.5, 3], [box_collider([10, 3, 9], trigger=True)], tag="Start", active=False)
    return race_shell("Map2", scenery, course, route, box_start, camera_start=[0, 0, 4.5], camera_position=[0, 14, 110])
