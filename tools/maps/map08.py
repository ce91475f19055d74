"""Build index 8, Rail Yard: sweeping rails, a sliding rail and two moats crossed on carriers or the lanes beside
them, then the sidings, where a rail sliding across the middle parts the crowd to the walls and a gate of two rails
sliding out of step gathers it into the middle again."""
from kit.docs import obj, mesh
from course import volume, nav_cut, autopilot_route, race_shell
from pieces_b import (scenery, deck, edges, checkpoint, start_pad, sweeper, sliding_rail, carrier, finish,
                      fall_out)
from clearances import reach_cut, slanted_front
from rides import ride_releases

INDEX = 8
TITLE = "Rail Yard"
SUMMARY = ("sweeping rails, a sliding rail and two moats crossed on carriers or the lanes beside them, then "
           "sidings whose sliding rails part the crowd to the walls and gather it again")

RUST, RUST2, STEEL, TEAL, CREAM, NIGHT = "#D9734E", "#C25E3C", "#6C7A89", "#2EC4B6", "#FFE8C2", "#33415C"
W = 14  # a pair's reaches either side of its clear line, and a carrier either side of the middle lane


def moat(name, z0, z1):
    """The water between two decks: whoever drops in tumbles."""
    return volume(name + "_Fall", [0, -2.2, (z0 + z1) / 2], [W + 4, 1.6, z1 - z0], "Fall")


PAIR_X, PAIR_RAIL = 3.8, 4.0


def pair(name, z, speed, color):
    """A counter-turning pair standing off the middle that sweeps nearly to the walls: the bots' paths take the
    clear line between their reaches, 3.6 m wide, so that the crowd coming off the wall lanes before it does
    not knot at its mouth (at 3 m it did, and the pair knocked the knot back again and again).

    The fronts of both reaches slant back from the mouth to the walls, a funnel: a bot whose way-point falls
    in a reach is led along the slant into the mouth, where along a square front it wandered from wall to
    wall."""
    inner = PAIR_X - PAIR_RAIL / 2
    return [sweeper(name + "L", -PAIR_X, 0, z, speed, PAIR_RAIL, color),
            sweeper(name + "R", PAIR_X, 0, z, -speed, PAIR_RAIL, color),
            reach_cut(name + "L_Clear", -W / 2, -inner, z, 0, PAIR_RAIL),
            reach_cut(name + "R_Clear", W / 2, inner, z, 0, PAIR_RAIL),
            slanted_front(name + "L_Funnel", -W / 2, -inner, z - PAIR_RAIL / 2, 0),
            slanted_front(name + "R_Funnel", W / 2, inner, z - PAIR_RAIL / 2, 0)]


def landing_clear(name, x, z_near, z_far, width):
    """Cuts that keep the bots' paths off the metre of floor a carrier runs onto at each end of its ride. A
    bot walking over it while the carrier stood there touched the carrier, took itself for a rider and
    stood idle; the crowd coming off the lane beside it walked across that metre again and again."""
    return [obj("%s_%sClear" % (name, end), [x, 0, z], [nav_cut([width, 2.4, 1.0], [0, 1.2, 0])])
            for end, z in (("Near", z_near - 0.5), ("Far", z_far + 0.5))]


BOT_RADIUS = 0.35


def yard_carrier(name, x, z_near, z_far, speed, color, width):
    """A carrier along a wall across a moat, with its ride releases and landing cuts, its dismount volume kept
    more than a bot's radius clear of the lane beside the carrier. Reaching the lane's edge, it took in a bot
    shoved to the edge as the crowd went by: the volume stopped it every frame, and having jumped once on
    entering it, it stood there for good."""
    clear = BOT_RADIUS + 0.1
    away_from_lane = -1 if x < 0 else 1
    pieces = carrier(name, x, 0, z_near, z_far, speed, color, width=width,
                     dismount_x=(x + away_from_lane * clear / 2, width - clear))
    return pieces + ride_releases(name, x, 0, z_near + 0.5, z_far - 2.5, width=width) + \
        landing_clear(name, x, z_near, z_far, width)


def siding_rail(name, x0, x1, z_front, run, speed, color, out_of_step=False):
    """A rail from x0 to x1 sliding to and fro over `run` metres from z_front (starting at the far end when
    out of step); the bots' paths keep out of its whole run."""
    z0, z1 = z_front + 0.5, z_front + 0.5 + run
    if out_of_step:
        z0, z1 = z1, z0
    return sliding_rail(name, (x0 + x1) / 2, 0, z0, z1, abs(x1 - x0), speed, color) + [
        reach_cut(name + "_Clear", x0, x1, z_front + (run + 1) / 2, 0, run + 1)]


def siding_nose(name, z_front, way, speed, color):
    """A rail across the middle sliding over 5 m, leaving a way `way` wide along either wall, with a nose: its
    front slants back from the middle to both ways, so that a bot meeting it is led to one of them rather than
    wandering along a square front."""
    half = W / 2 - way
    return siding_rail(name, -half, half, z_front, 5, speed, color) + [
        slanted_front(name + side + "_Nose", 0, sign * half, z_front, 0) for side, sign in (("L", -1), ("R", 1))]


def siding_gate(name, z_front, gap, speed, color):
    """Two rails sliding out of step along the walls, leaving a gap `gap` wide in the middle, their fronts
    slanting back from the gap to the walls: a funnel leading the crowd from the walls into the gap. Their
    run is short, as deep as a pair's reaches: in a longer gap the bots' way-points fell on either side of it
    and they wandered from side to side."""
    pieces = []
    for side, sign, later in (("L", -1, False), ("R", 1, True)):
        wall, inner = sign * W / 2, sign * gap / 2
        pieces += siding_rail(name + side, wall, inner, z_front, PAIR_RAIL - 1, speed, color, out_of_step=later)
        pieces.append(slanted_front(name + side + "_Funnel", wall, inner, z_front, 0))
    return pieces


def gantry(z):
    return obj("Gantry_%d" % z, [0, 0, z], children=[
        obj("PostL", [-W / 2 - 0.8, 2, 0], [mesh("box", [0.4, 6, 0.4], STEEL)]),
        obj("PostR", [W / 2 + 0.8, 2, 0], [mesh("box", [0.4, 6, 0.4], STEEL)]),
        obj("Beam", [0, 5, 0], [mesh("box", [W + 2, 0.5, 0.5], RUST2)])])


def build():
    course, box_start = start_pad(RUST2, STEEL, W)

    # The sweeper alley: three counter-turning pairs, each with a clear line between their reaches, turning
    # faster, then faster again, then back the other way. With long rails, the crowd split into their two
    # wall lanes, a bot in one drew its way-points in the other as often as ahead, and all of them knotted
    # again at the next pair's mouth; through clear lines one after the other the crowd stays in the middle,
    # and comes out of the last onto the lane between the moat's carriers rather than into their way.
    course.append(deck("SweeperAlley", 0, 0, 10, 44, W, RUST))
    course += edges("AlleyEdge", 0, 0, 10, 44, W, STEEL)
    course += pair("Sweeper_1", 16, 50, TEAL)
    course.append(checkpoint("CheckPoint_1", 0, 0, 23.4, W))
    course += pair("Sweeper_2", 27.5, 75, CREAM)
    course.append(checkpoint("CheckPoint_2", 0, 0, 31.1, W))
    course += pair("Sweeper_3", 38, -60, TEAL)
    course.append(checkpoint("CheckPoint_3", 0, 0, 42.8, W))

    # The first moat: a carrier along each wall, an open lane between them. A bot's way-point drawn over
    # the water is nearest the lane, not a stretch of the edge that ends in water; riders are sent on all
    # along the way and step across onto the lane.
    for i, x in enumerate((-(W / 2 - 1.7), W / 2 - 1.7)):
        course += yard_carrier("Carrier_%d" % i, x, 44, 54, 1.2 + 0.2 * i, TEAL, 3.4)
    course.append(deck("MiddleLane", 0, 0, 44, 54, W - 6.8, STEEL))
    course.append(moat("Moat_1", 44, 54))
    course.append(gantry(49))

    # The yard: a rail sliding to and fro across the middle, with a way round at either side, then a fast
    # counter-turning pair. The pair stands back from the ways round, so that a bot coming off one has room
    # to turn in along its funnel: with the funnel's foot at the end of a way, bots coming round wandered
    # along its face.
    course.append(deck("Yard", 0, 0, 54, 74, W, RUST2))
    course += edges("YardEdge", 0, 0, 54, 74, W, STEEL)
    # The checkpoint stands 1.25 m back from the moat: a metre from its edge, a rider who jumped short and slid
    # down the deck's face touched it from the water, was sent back there every time it fell and never left.
    course.append(checkpoint("CheckPoint_4", 0, 0, 56, W))
    # The rail leaves a way 3 m wide at either side, and the bots' paths keep out of its whole run: its
    # ends swept the crowd off the ways again and again.
    course += sliding_rail("SlidingRail", 0, 0, 57, 62, W - 6, 1.4, CREAM)
    course.append(reach_cut("SlidingRail_Clear", -(W - 6) / 2, (W - 6) / 2, 59.5, 0, 6))
    course += pair("Sweeper_4", 69, -90, TEAL)
    course.append(checkpoint("CheckPoint_5", 0, 0, 72.9, W))

    # The second moat: one wide carrier along the left wall and one wide lane beside it. With a lane on
    # each side, a way-point drawn over the far lane sent a bot back round by the near deck.
    carrier_x, lane_x, lane_w = -W / 2 + 2.8, 2.8, W - 5.6
    course += yard_carrier("Carrier_2", carrier_x, 74, 84, 1.3, CREAM, 5.6)
    course.append(deck("SideLaneR", lane_x, 0, 74, 84, lane_w, STEEL))
    course += edges("SideLaneREdge", lane_x, 0, 74, 84, lane_w, STEEL, 0.6)[1:]
    course.append(moat("Moat_2", 74, 84))
    course.append(gantry(79))

    # The signal box: two counter-turning pairs, the first standing back from the carrier's landing. A long
    # rail here left a lane along either wall, and a bot in one drew its way-points in the other as often as
    # ahead and ran back round the rail for them.
    course.append(deck("SignalBox", 0, 0, 84, 113, W, RUST))
    course += edges("SignalEdge", 0, 0, 84, 113, W, STEEL)
    course.append(checkpoint("CheckPoint_6", 0, 0, 85.5, W))
    course += pair("Sweeper_5", 93, -40, TEAL)
    course += pair("Sweeper_6", 105, 55, CREAM)
    course.append(checkpoint("CheckPoint_7", 0, 0, 112, W))

    # The sidings: a rail sliding to and fro across the middle, its nose parting the crowd off the last pair's
    # clear line to the ways along the walls, then a gate of two rails sliding out of step along the walls,
    # whose funnel leads the crowd back into the gap between them and on home.
    home = 140
    course.append(deck("Sidings", 0, 0, 113, home, W, RUST2))
    course += edges("SidingsEdge", 0, 0, 113, home, W, STEEL)
    course += siding_nose("SidingRail", 115, 4.0, 1.7, TEAL)
    course.append(checkpoint("CheckPoint_8", 0, 0, 124, W))
    course.append(gantry(124))
    course += siding_gate("SidingGate", 129, 5.0, 1.5, CREAM)
    course.append(checkpoint("CheckPoint_9", 0, 0, home - 1, W))

    course += finish(0, home, W, RUST, TEAL, CREAM)
    course.append(fall_out(-10, home + 40))

    # The autopilot's line: between the alley's pairs, along the middle lane, round the sliding rail and
    # between the fast pair, along the right-hand lane, between the signal box's pairs, round the sidings'
    # first rail on the left, through their gate and home.
    route = [(0, 0, 10), (0, 0, 23.2), (0, 0, 30), (0, 0, 43.5), (0, 0, 47),
             (0, 0, 55), (-5.5, 0, 56.3), (-5.5, 0, 62.8), (0, 0, 64.5), (0, 0, 71), (4.8, 0, 73.5), (4.8, 0, 85), (0, 0, 89),
             (0, 0, 110), (-5, 0, 114), (-5, 0, 122), (0, 0, 127.5), (0, 0, 136),
             (0, 0, home + 18)]
    route = autopilot_route(route)
    return race_shell("Map8", scenery("#2B2D6E", "#F7A072", "#5A3E7A", NIGHT, (35, -40, 0), centre_z=60),
                      course, route, box_start, camera_start=[0, 0, 3], camera_position=[0, 14, home + 5])
