"""Larger course pieces built from the shared ones: whole stretches a map strings together along +z.

Floors are given by the height of their top (`top`) and the z where they begin and end, so that one
stretch can start where the last one stopped. Every stretch is a list of objects for "Course".
"""
import math

from kit.docs import obj, mesh, box_collider
from course import STONE, WHITE, RED, YELLOW, volume, nav_cut, barrier, floor, start_spots


def deck(name, z0, z1, top, color, width=10.0, x=0.0):
    """A floor from z0 to z1 whose top is at `top`."""
    return floor(name, [x, top - 0.5, (z0 + z1) / 2], [width, 1, z1 - z0], color)


def edges(name, z0, z1, top, width=10.0, color=STONE, height=1.0):
    """Solid edges along both sides of a floor of the given width."""
    return [barrier("%s_%s" % (name, side), [sign * (width / 2 + 0.15), top + height / 2, (z0 + z1) / 2],
                    [0.3, height, z1 - z0], color) for side, sign in (("L", -1), ("R", 1))]


def checkpoint(name, z, top, width=10.0):
    """A checkpoint across the floor, standing on it so that a racer falling past an edge never touches it."""
    return volume(name, [0, top + 1.5, z], [width - 1, 2, 1.5], "CheckPoint")


def scenery(name_colors, sun_rot, ground_y, ground_color, ground_z=80):
    """Sun, sky and the sea or plain far below; the scene's navigation settings."""
    top, horizon, bottom = name_colors
    return [obj("Sun", [0, 20, 0], [{"type": "DirectionalLight", "intensity": 1.1, "shadows": True}], rot=sun_rot),
            obj("Sky", components=[{"type": "SkySettings", "top_color": top, "horizon_color": horizon,
                                    "bottom_color": bottom, "fog_color": horizon, "fog_start": 60, "fog_end": 220}]),
            obj("Ground", [0, ground_y, ground_z], [mesh("plane", [400, 1, 400], ground_color, cast_shadows=False)]),
            obj("NavMesh", components=[{"type": "NavMeshSettings"}])]


def start_area(color, width=10.0):
    """The start pad from z -2 to 10, walled on three sides, with the 32 start spots and its checkpoint."""
    half = width / 2
    return [floor("StartPad", [0, -0.5, 4], [width, 1, 12], color), start_spots(),
            barrier("PadBack", [0, 0.5, -2.15], [width + 0.6, 1, 0.3]),
            barrier("PadLeft", [-half - 0.15, 0.5, 4], [0.3, 1, 12.6]),
            barrier("PadRight", [half + 0.15, 0.5, 4], [0.3, 1, 12.6]),
            volume("CheckPoint_Start", [0, 1.5, 4], [width - 1, 2, 11], "CheckPoint"),
            obj("StartLine", [0, 0.01, 7.5], [mesh("box", [width, 0.02, 0.3], WHITE, cast_shadows=False)])]


def start_gate(width=10.0):
    """The start volume over the start spots, which the start gate switches on."""
    return obj("BoxStart", [0, 1.5, 3], [box_collider([width, 3, 9], trigger=True)], tag="Start", active=False)


def gap_jump(name, z_edge, top, gap=0.8, width=10.0, drop=0.0, strip=1.0, depth=0.8, kerb=0.2):
    """A gap from z_edge to z_edge + gap: bots line up at the edge and jump to a point beyond it.

    The edge is cut into strips, each with its landing point straight ahead, so that a bot lines up where
    it stands rather than jumping slantwise. `drop` is how far the far floor lies below this one (a jump
    down takes longer and lands further).
    """
    land = z_edge + gap + 1.5 + drop * 0.5
    count = max(1, int(round(width / strip)))
    pieces = []
    for i in range(count):
        x = -width / 2 + width / count * (i + 0.5)
        pieces.append(obj("%s_Landing_%d" % (name, i), [x, top - drop, land]))
        pieces.append(volume("%s_Edge_%d" % (name, i), [x, top + 1, z_edge - depth / 2], [width / count, 2, depth],
                             "CheckJump",
                             [{"type": "CheckJump", "TargetOject": "Course/%s_Landing_%d" % (name, i)}]))
    # A kerb along the edge, lower than a jump lifts a bot: runners that stop to line up, or are shoved, are
    # held at it, and a jump clears it.
    pieces.append(barrier(name + "_Kerb", [0, top + 0.075, z_edge - kerb / 2], [width, 0.15, kerb]))
    pieces.append(volume(name + "_Fall", [0, top - drop - 1.2, z_edge + gap / 2], [width, 1.6, gap], "Fall"))
    return pieces


def trampoline_up(name, z, top, color, x=0.0):
    """A flat trampoline at z throwing runners onto a deck 2 m higher, whose front is 3.5 m beyond it."""
    return [obj(name + "_Target", [x, top + 2.5, z + 6.5]),
            obj(name, [x, top + 0.15, z], [mesh("cylinder", [2.4, 0.3, 2.4], color), box_collider([2.4, 0.3, 2.4]),
                                           {"type": "Trampoline"},
                                           {"type": "CheckJump", "TargetOject": "Course/%s_Target" % name}],
                tag="Trampoline")]


def ramp(name, z0, z1, top0, top1, color, width=3.0, x=0.0):
    """A walkable slope from (z0, top0) to (z1, top1)."""
    run, rise = z1 - z0, top1 - top0
    length = math.hypot(run, rise)
    angle = -math.degrees(math.atan2(rise, run))
    return obj(name, [x, (top0 + top1) / 2 - 0.2, (z0 + z1) / 2],
               [mesh("box", [width, 0.4, length], color), box_collider([width, 0.4, length], walkable=True)],
               rot=[angle, 0, 0], tag="Ground")


def bumper(name, x, z, top, color, size=1.4, peak=1.3):
    return obj(name, [x, top + size / 2, z], [
        mesh("sphere", [size, size, size], color), {"type": "SphereCollider", "radius": size / 2, "bounciness": 1},
        nav_cut([size, size + 1, size], [0, -0.5, 0]),
        {"type": "Bumpermanager", "startScale": 1, "endScale": peak}])


def slide_floor(name, z, top, push_left=False, trip=False, width=6.0, depth=1.6, color=None, slant=0.0, x=0.0):
    """A sliding floor across the middle of a deck: pushes to the right (or left), and trips when `trip`.

    With a `slant`, the floor lies turned by that many degrees and pushes that much forward as well: a
    runner is carried along the strip and off its far end rather than pinned at its edge.
    A bot on the floor picks its way-point afresh on every step ("Hinged"), so that one picked before the
    push never lies behind it once it has been carried on.
    """
    shade = color or ("#F5B7D1" if trip else "#9AE6F5")
    yaw = (180 + slant) if push_left else -slant
    replan = obj("Replan", components=[box_collider([width + 0.4, 1.2, depth + 0.4], trigger=True)], tag="Hinged")
    return obj(name, [x, top + 0.2, z], [box_collider([width, 0.6, depth], trigger=True), {"type": "SlideBoxManager"},
                                         mesh("box", [width, 0.05, depth], shade, cast_shadows=False)],
               rot=[0, yaw, 0] if yaw else None, tag="SlideBoxFall" if trip else "SlideBox", children=[replan])


def flip_bridge(name, z0, z1, top, color, lane_color, x=0.0, lanes=True, width=10.0, beam=3.2):
    """A balance beam `beam` wide turning about z between z0 and z1, with steady lanes beside it when `lanes`."""
    length = z1 - z0
    pieces = [obj(name, [x, top - 0.5, (z0 + z1) / 2], [{"type": "Body", "is_kinematic": True},
                                                         box_collider([beam, 0.6, length], walkable=True),
                                                         mesh("box", [beam, 0.6, length], color),
                                                         {"type": "FlippingController"}], tag="Balance")]
    if lanes:
        lane = (width - beam) / 2 - 0.2
        for side, sign in (("L", -1), ("R", 1)):
            pieces.append(deck("%s_Lane%s" % (name, side), z0, z1, top, lane_color, width=lane,
                               x=sign * (width / 2 - lane / 2)))
        pieces += edges(name + "_Side", z0, z1, top, width)
    return pieces


def steady_checkpoints(name, z0, z1, top, lanes, pitch=2.0):
    """Checkpoints along the steady ways beside a flipping beam, each (x, width) of `lanes` a strip down a
    way that keeps off its edge by more than a racer's girth, so that no one touches it from the beam. A bot
    that steps off its way onto the beam while it stands on edge comes back where it left the way, not at
    the checkpoint before the bridge, from which it wandered onto the beam again and again."""
    pieces = []
    for i, (x, width) in enumerate(lanes):
        z = z0 + pitch / 2
        while z < z1:
            pieces.append(volume("%s_%d_%d" % (name, i, int(z - z0)), [x, top + 1.5, z], [width, 2, 0.6],
                                 "CheckPoint"))
            z += pitch
    return pieces


def shuttle_crossing(name, z_end, top, color, lane_color=None, run=9.0, speed=1.2, x=0.0, lane_width=3.5,
                     far_overlap=1.0, lane_sides="LR"):
    """A shuttle across a gap that begins at z_end, landing on a floor that begins at z_end + run + 3.

    Bots board from the near floor as the shuttle comes in (a boarding volume rides just behind it and
    their jump lands on its middle) and a run volume at the far end sends them on. The shuttle's far end
    comes `far_overlap` onto the far floor; with none, a bot crossing the far floor's first metre is never
    picked up and carried back. With `lane_color`, fixed lanes cross beside the shuttle for whoever will
    not wait, on the sides named in `lane_sides`. A lane on one side only is what bots want: with one on
    each side, a way-point drawn over the other lane sends a bot back round by the near floor.
    """
    y = top - 0.2
    a, b = z_end + 1.5, z_end + 0.5 + run + far_overlap
    pieces = [obj(name + "_A", [x, y, a]), obj(name + "_B", [x, y, b]),
              obj(name, [x, y, a], [{"type": "Body", "is_kinematic": True}, box_collider([3, 0.4, 5]),
                                    mesh("box", [3, 0.4, 5], color),
                                    {"type": "MovePlatform", "A": "Course/%s_A" % name, "B": "Course/%s_B" % name,
                                     "Speed": speed}, {"type": "ParentManager"}], tag="CheckJump", children=[
                  obj("Middle", [0, 0.2, 0.3]),
                  obj("Boarding", [0, 1.2, -2.75], [box_collider([3, 2, 1.1], trigger=True),
                                                    {"type": "CheckJump",
                                                     "TargetOject": "Course/%s/Middle" % name}],
                      tag="PlatformJump1")]),
              volume(name + "_Off", [x, top + 1, b - 0.75], [6, 2, 4.5], "Run"),
              volume(name + "_Fall", [x, top - 3, z_end + (run + 3) / 2], [14, 2, run + 1], "Fall")]
    if lane_color:
        for side, sign in [(side, sign) for side, sign in (("L", -1), ("R", 1)) if side in lane_sides]:
            pieces.append(floor("%s_Lane%s" % (name, side), [x + sign * (1.5 + lane_width / 2), top - 0.5,
                                                               z_end + (run + 3) / 2],
                                [lane_width, 1, run + 3.2], lane_color))
    return pieces


def finish_stretch(z0, top, color, end_color, length=20.0, width=10.0):
    """The final stretch from z0: the "CheckWin" entry, the target area, the finish arch and the deck beyond."""
    z_finish = z0 + length - 1.5
    return edges("FinalEdge", z0, z0 + length, top, width) + edges("EndGameEdge", z0 + length, z0 + length + 12, top,
                                                                  width + 2) + [
            deck("FinalStretch", z0, z0 + length, top, color, width),
            volume("CheckWin", [0, top + 1, z0 + 2], [width, 2, 1], "CheckWin"),
            # Bots draw their last way-points within 2 m of the target area: all of them past the line.
            obj("TargetArea", [0, top, z_finish + 3.5], [{"type": "TargetManager"}]),
            obj("FinishArch", [0, top, z_finish], children=[
                obj("PostL", [-width / 2, 1.5, 0], [mesh("box", [0.5, 3, 0.5], YELLOW), box_collider([0.5, 3, 0.5])]),
                obj("PostR", [width / 2, 1.5, 0], [mesh("box", [0.5, 3, 0.5], YELLOW), box_collider([0.5, 3, 0.5])]),
                obj("Banner", [0, 3.2, 0], [mesh("box", [width + 0.5, 0.6, 0.3], RED)])]),
            volume("Finish", [0, top + 1, z_finish + 0.5], [width, 3, 1], "Finish"),
            deck("EndGameDeck", z0 + length, z0 + length + 12, top, end_color, width + 2),
            # Finished racers mill about here: edges all round keep the crowd on the deck.
            barrier("EndGameBack", [0, top + 0.5, z0 + length + 12.15], [width + 2.6, 1, 0.3]),
            volume("EndGame", [0, top + 1, z0 + length + 8], [width + 2, 3, 6], "EndGame"),
            obj("BoxStop", [0, top + 1, z0 + length + 6], [box_collider([width + 2, 3, 8], trigger=True)], tag="Stop",
                active=False)]


def bounds(z0, z1, low, width=10.0):
    """The player's side walls along the whole course, and the fall-out zone below it at height `low`."""
    mid, length = (z0 + z1) / 2, z1 - z0
    return [volume("Wall_L", [-(width / 2 - 0.2), 2, mid], [0.4, 12, length], "Wall"),
            volume("Wall_R", [width / 2 - 0.2, 2, mid], [0.4, 12, length], "Wall"),
            volume("RePoint", [0, low, mid], [80, 3, length + 80], "RePoint")]


def trampoline_wide(name, z_end, top, color, width=10.0, depth=2.4):
    """A trampoline as wide as the floor, ending at z_end where the floor ends: every way forward leads over
    it, and it throws runners onto a deck 2 m higher whose front is 0.3 m beyond."""
    return [obj(name + "_Target", [0, top + 2.5, z_end + 3]),
            obj(name, [0, top + 0.15, z_end - depth / 2], [mesh("box", [width, 0.3, depth], color),
                                                          box_collider([width, 0.3, depth]), {"type": "Trampoline"},
                                                          {"type": "CheckJump",
                                                           "TargetOject": "Course/%s_Target" % name}],
                tag="Trampoline")]


def sweeper(name, x, z, top, length, speed, color, hub_color=STONE):
    """A low rail sweeping round a hub at knee height: runners hop it or are knocked down."""
    return obj(name, [x, top, z], [{"type": "RotateConstantly", "degrees_per_second": [0, speed, 0]}],
               children=[obj("Rail", [0, 0.35, 0], [{"type": "Body", "is_kinematic": True},
                                                   box_collider([length, 0.35, 0.35]),
                                                   mesh("box", [length, 0.35, 0.35], color)], tag="RaildVer"),
                         obj("Hub", [0, 0.5, 0], [mesh("cylinder", [0.8, 1, 0.8], hub_color),
                                                  {"type": "CapsuleCollider", "radius": 0.4, "height": 1},
                                                  nav_cut([0.8, 1.4, 0.8])])])


def turned(piece, degrees):
    """The same piece started at another angle about the vertical, so that neighbours sweep out of step."""
    piece["rotation"] = [0, degrees, 0]
    return piece


def raised(piece, top):
    """A piece built for a floor at height 0, stood on a floor whose top is at `top`."""
    piece["position"][1] += top
    return piece


def hammer_arm(name, x, z, top, length, speed, color):
    """A spinning hammer whose head is `length` long, for hammers that stand off the middle of a floor: its
    reach must stay clear of the edges, or it pins runners against them and lifts them over."""
    return obj(name, [x, top, z], [{"type": "RotateConstantly", "degrees_per_second": [0, speed, 0]}], children=[
        obj("Pole", [0, 0.9, 0], [mesh("cylinder", [0.5, 1.8, 0.5], STONE),
                                  {"type": "CapsuleCollider", "radius": 0.25, "height": 1.8}, nav_cut([0.5, 2.4, 0.5])]),
        obj("Head", [0, 1.0, 0], [{"type": "Body", "is_kinematic": True}, box_collider([length, 0.6, 0.6]),
                                  mesh("box", [length, 0.6, 0.6], color)], tag="spinnyHammer")])


def hammer_clearance(name, x, z, top, reach, share=0.7):
    """Keeps the bots' paths off the middle of a hammer's sweep, so that the crowd streams past it through the
    lanes it leaves and only the unlucky are clipped; the cut stands still while the hammer turns."""
    side = 2 * reach * share
    return obj(name, [x, top, z], [nav_cut([side, 2.4, side], [0, 1.2, 0])])
