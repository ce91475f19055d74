"""Build index 7, Tumble Towers: an alley of hammers, three flipping bridges, twin sweepers, a climb, a
hammer gauntlet on the ramparts and the spinner court."""
from course import autopilot_route, race_shell
from clearances import reach_cut, lead_in_cut, lead_out, nosed_clearance
from pieces import (deck, edges, checkpoint, scenery, start_area, start_gate, ramp, flip_bridge, steady_checkpoints,
                    sweeper, turned, hammer_arm, hammer_clearance, finish_stretch, bounds)

INDEX = 7
TITLE = "Tumble Towers"
SUMMARY = "an alley of hammers, three flipping bridges, twin sweepers, a hammer gauntlet and a spinner court"

SAND, CLAY, SLATE, TEAL, RUST, PLUM, BRICK = "#E9C46A", "#F4A261", "#6C757D", "#2A9D8F", "#E76F51", "#8E5572", "#BC4749"


# A hammer 2 m off the middle with a 4.6 m head sweeps 0.3 m past it: its clearance reaches that far and
# a little more, or the bots' paths along its open side run through the tip of its sweep.
PAST_MIDDLE = 0.4
# Strips down the steady lanes beside a 3.2 m flipping bridge on a 10 m floor (lanes from 1.8 m off the
# middle to the rail), and down the causeway between the twin beams (2.4 m either side, beams beyond).
BRIDGE_LANES = [(-3.5, 2.2), (3.5, 2.2)]
CAUSEWAY = [(0, 3.4)]


def build():
    scenery_ = scenery(("#264653", "#F6BD60", "#1D3557"), [25, -50, 0], -18, "#3A2E39")
    course = start_area(SAND)

    # The hammer alley: three hammers by the rails in turn, low rails along both sides, and wedges before the
    # hammers' clearances that lead the crowd out of the corners to the open side. The whole crowd comes on at
    # once, so each hammer leaves most of the floor open: with heads reaching past the middle the crowd
    # had to squeeze through 4 m lanes and cross the alley between them, and the bots at its back stood for
    # ten seconds and more. The first two are small, the last a size bigger, and a runner weaving past them
    # still meets each one's sweep.
    course.append(deck("Alley", 10, 36, 0, CLAY))
    course += edges("AlleyRail", 10, 36, 0, color=SLATE, height=1.4)
    course.append(hammer_arm("AlleyHammer_1", -3.2, 14, 0, 3.0, 70, BRICK))
    course.append(turned(hammer_arm("AlleyHammer_2", 3.2, 23.5, 0, 3.0, -80, BRICK), 90))
    course.append(turned(hammer_arm("AlleyHammer_3", -2.6, 31, 0, 3.6, 65, BRICK), 45))
    course += [reach_cut("AlleyClear_1", -5, -1.3, 14, 0, 3.4), reach_cut("AlleyClear_2", 5, 1.3, 23.5, 0, 3.4),
               lead_in_cut("AlleyLeadIn_1", -1.3, -5, 12.3, 0, 5),
               lead_in_cut("AlleyLeadIn_2", 1.3, 5, 21.8, 0, 3)]
    course += [reach_cut("AlleyClear_3", -5, -0.4, 31, 0, 3.6), lead_in_cut("AlleyLeadIn_3", -0.4, -5, 29.2, 0, 3)]
    course.append(checkpoint("CheckPoint_1", 18, 0))
    course.append(checkpoint("CheckPoint_2", 34.5, 0))

    # The first flipping bridge, with steady lanes beside it.
    course += flip_bridge("Bridge_1", 36, 46, 0, TEAL, SAND)
    course += steady_checkpoints("Bridge_1_Steady", 36, 46, 0, BRIDGE_LANES)
    course.append(deck("Bridge_1_End", 46, 50, 0, CLAY))
    course.append(checkpoint("CheckPoint_3", 48, 0))

    # Twin sweepers turning against each other, one after the other on either side, 7 m apart: the crowd
    # crosses between them from the open side of one to the open side of the other. Short wedges before both
    # lead it out of the corners by the walls; the first one's stops short of the bridge's steady lane.
    course.append(deck("SweepYard", 50, 60, 0, SAND))
    course += edges("SweepYardEdge", 50, 60, 0, color=SLATE)
    course.append(sweeper("Sweeper_L", -2.5, 51.5, 0, 3.6, 60, PLUM))
    course.append(turned(sweeper("Sweeper_R", 2.5, 58.5, 0, 3.6, -60, PLUM), 90))
    course += [reach_cut("SweepClear_L", -5, -0.5, 51.5, 0, 3.6), reach_cut("SweepClear_R", 5, 0.5, 58.5, 0, 3.6),
               lead_in_cut("SweepLeadIn_L", -0.5, -5, 49.7, 0, 2), lead_in_cut("SweepLeadIn_R", 0.5, 5, 56.7, 0, 3)]

    # The climb to the ramparts, and twin flipping beams either side of a steady causeway. When the beams stand
    # on edge the whole crowd takes the causeway: it is the widest of the three, and the beams are short.
    course.append(ramp("RampartRamp", 60, 68, 0, 2, SLATE, width=10))
    course.append(deck("RampartGate", 68, 71, 2, CLAY))
    course.append(checkpoint("CheckPoint_4", 69.5, 2))
    course += flip_bridge("Beam_L", 71, 75, 2, TEAL, None, x=-3.3, lanes=False, beam=1.6)
    course += flip_bridge("Beam_R", 71, 75, 2, TEAL, None, x=3.3, lanes=False, beam=1.6)
    course.append(deck("Causeway", 71, 75, 2, SAND, width=4.8))
    course += steady_checkpoints("Causeway_Steady", 71, 75, 2, CAUSEWAY)
    course += edges("CausewaySide", 71, 75, 2, width=8.6, color=SLATE)
    course.append(deck("Rampart", 75, 97, 2, CLAY))
    course += edges("RampartRail", 81, 97, 2, color=SLATE)
    course.append(checkpoint("CheckPoint_5", 78.5, 2))

    # The hammer gauntlet: two hammers in the middle, out of step, short enough to leave a lane along each rail.
    # Their heads stop short of their clearances' edges: as long as the clearance was wide, they grazed the bots
    # along its sides and between the two.
    course.append(turned(hammer_arm("GauntletHammer_1", 0, 86, 2, 4.6, 90, RUST), 30))
    course.append(turned(hammer_arm("GauntletHammer_2", 0, 93, 2, 4.6, -95, RUST), 120))
    # Their clearances take the whole sweep (as the alley's last one does): bots passing through its rim
    # were knocked down again and again.
    course += [hammer_clearance("GauntletClear_1", 0, 86, 2, 2.5, share=1.0),
               hammer_clearance("GauntletClear_2", 0, 93, 2, 2.5, share=1.0)]
    # Between the two clearances lies a pocket across the rampart. A bot's way-points drawn ahead fall into the
    # second clearance and are moved back into the pocket, within reach of both hammers' tips: bots in it are
    # sent on along the lane on their side.
    course += lead_out("GauntletPocket_L", -2.9, 0, 88.6, 90.4, 2, (-3.8, 2, 96)) + \
        lead_out("GauntletPocket_R", 0, 2.9, 88.6, 90.4, 2, (3.8, 2, 96))
    course.append(checkpoint("CheckPoint_6", 95.5, 2))

    # The last flipping bridge, then the run in.
    course += flip_bridge("Bridge_3", 97, 105, 2, TEAL, SAND)
    course += steady_checkpoints("Bridge_3_Steady", 97, 105, 2, BRIDGE_LANES)
    course.append(deck("Bridge_3_End", 105, 108, 2, CLAY))
    course.append(checkpoint("CheckPoint_7", 106.5, 2))
    # The spinner court: a sweeper round a hub, then two hammers either side, out of step.
    course.append(deck("SpinnerCourt", 108, 136, 2, SAND))
    course += edges("SpinnerCourtRail", 108, 136, 2, color=SLATE, height=1.4)
    # Its clearance takes the whole sweep: bots wandering along the front of a smaller one were swept again and again.
    # Its rail is short enough to leave a lane wider than two bots each side (a longer one left a metre, where bots
    # stood in line), and it stands far enough from the wedge before the left hammer that the lane along the left
    # rail opens out between them.
    course.append(sweeper("CourtSweeper", 0, 113, 2, 5.0, 50, PLUM))
    course += nosed_clearance("CourtSweeperClear", 0, 113, 2, 2.5)
    course.append(checkpoint("CheckPoint_8", 121.5, 2))
    # They stand 8 m apart, so that the crowd has room to cross from one open side to the other between them, and
    # wedges before both lead it out of the corners by the rails.
    course.append(hammer_arm("CourtHammer_L", -2, 125, 2, 4.6, 85, RUST))
    course.append(turned(hammer_arm("CourtHammer_R", 2, 133, 2, 4.6, -85, RUST), 90))
    course += [reach_cut("CourtClear_L", -5, PAST_MIDDLE, 125, 2, 4.6),
               reach_cut("CourtClear_R", 5, -PAST_MIDDLE, 133, 2, 4.6),
               lead_in_cut("CourtLeadIn_L", PAST_MIDDLE, -5, 122.7, 2, 3),
               lead_in_cut("CourtLeadIn_R", -PAST_MIDDLE, 5, 130.7, 2, 3)]
    course += finish_stretch(136, 2, SAND, CLAY)
    course += bounds(-2, 170, -7)

    # The autopilot weaves the hammers' reach, takes a steady lane, hops the sweepers, crosses the causeway,
    # passes the gauntlet beside the hammers and takes a steady lane again.
    route = [(4.0, 0, 9), (4.0, 0, 16), (0, 0, 20), (0, 0, 26), (3.5, 0, 29), (3.5, 0, 37), (3.3, 0, 45.5),
             (0, 0, 49), (0, 0, 60), (0, 2, 68.5), (0, 2, 77.5), (4.0, 2, 83), (4.0, 2, 96), (3.3, 2, 98),
             (3.3, 2, 105), (3.6, 2, 108.5), (3.6, 2, 122), (3.5, 2, 124.5),
             (3.5, 2, 129), (-3.5, 2, 129), (-3.5, 2, 135), (0, 2, 157)]
    return race_shell("Map7", scenery_, course, autopilot_route(route), start_gate(), camera_start=[0, 0, 3],
                      camera_position=[0, 18, 140])
