"""Course pieces for the late race maps: scenery, start pads, sweeping and hurdle rails, carrier crossings,
gaps split into lanes, jump pads, trampolines and the finish. Every piece is a function that returns the
objects under "Course"; a floor's height is the height of its top."""
from kit.docs import obj, mesh, box_collider
from course import STONE, WHITE, YELLOW, volume, nav_cut, barrier, floor, start_spots

THICK = 1.0


def scenery(sky_top, sky_horizon, sky_bottom, sea, sun_rot, sea_y=-14, centre_z=80):
    """Sun, sky, the sea far below and the navigation settings."""
    return [
        obj("Sun", [0, 20, 0], [{"type": "DirectionalLight", "intensity": 1.1, "shadows": True}], rot=list(sun_rot)),
        obj("Sky", components=[{"type": "SkySettings", "top_color": sky_top, "horizon_color": sky_horizon,
                                "bottom_color": sky_bottom, "fog_color": sky_horizon, "fog_start": 60,
                                "fog_end": 240}]),
        obj("Sea", [0, sea_y, centre_z], [mesh("plane", [500, 1, 500], sea, cast_shadows=False)]),
        obj("NavMesh", components=[{"type": "NavMeshSettings"}]),
    ]


def deck(name, x, top, z0, z1, width, color, tag="Ground"):
    """A floor from z0 to z1 whose top is at `top`."""
    return floor(name, [x, top - THICK / 2, (z0 + z1) / 2], [width, THICK, z1 - z0], color, tag=tag)


def edges(name, x, top, z0, z1, width, color=STONE, height=1.0):
    """Low solid edges along both sides of a floor of `width` centred on x."""
    return [barrier("%s_%s" % (name, side), [x + sign * (width / 2 + 0.15), top + height / 2, (z0 + z1) / 2],
                    [0.3, height, z1 - z0], color) for side, sign in (("L", -1), ("R", 1))]


def checkpoint(name, x, top, z, width, depth=1.5):
    """A checkpoint inside its floor and above it, so a runner falling past an edge never touches one."""
    return volume(name, [x, top + 1, z], [width - 1, 2, depth], "CheckPoint")


def start_pad(color, edge_color=STONE, width=10):
    """The start pad with the 32 spots, its edges, its checkpoint and line, and the start volume."""
    pieces = [deck("StartPad", 0, 0, -2, 10, width, color), start_spots()]
    pieces.append(barrier("PadBack", [0, 0.5, -2.15], [width + 0.6, 1, 0.3], edge_color))
    pieces += edges("PadEdge", 0, 0, -2, 10, width, edge_color)
    pieces.append(checkpoint("CheckPoint_Start", 0, 0, 4, width, 11))
    pieces.append(obj("StartLine", [0, 0.01, 7.5], [mesh("box", [width, 0.02, 0.3], WHITE, cast_shadows=False)]))
    box_start = obj("BoxStart", [0, 1.5, 3], [box_collider([width, 3, 9], trigger=True)], tag="Start", active=False)
    return pieces, box_start


def sweeper(name, x, top, z, speed, length, color, hub_color=STONE):
    """A rail at knee height turning about a hub: runners hop it or are knocked down by it."""
    return obj(name, [x, top, z], [{"type": "RotateConstantly", "degrees_per_second": [0, speed, 0]}], children=[
        obj("Rail", [0, 0.35, 0], [{"type": "Body", "is_kinematic": True}, box_collider([length, 0.35, 0.35]),
                                   mesh("box", [length, 0.35, 0.35], color)], tag="RaildVer"),
        obj("Hub", [0, 0.5, 0], [mesh("cylinder", [0.8, 1, 0.8], hub_color),
                                 {"type": "CapsuleCollider", "radius": 0.4, "height": 1},
                                 nav_cut([0.8, 1.4, 0.8])])])


def sliding_rail(name, x, top, z0, z1, width, speed, color):
    """A rail at knee height that slides to and fro along the course between z0 and z1."""
    return [obj(name + "_A", [x, top + 0.35, z0]), obj(name + "_B", [x, top + 0.35, z1]),
            obj(name, [x, top + 0.35, z0], [{"type": "Body", "is_kinematic": True},
                                            box_collider([width, 0.35, 0.35]), mesh("box", [width, 0.35, 0.35], color),
                                            {"type": "MovePlatform", "A": "Course/%s_A" % name,
                                             "B": "Course/%s_B" % name, "Speed": speed}], tag="RaildVer")]


def lane(name, x, top, z0, z1, width, color, edge_color=STONE):
    """A narrow fixed bridge with an edge along each side."""
    return [deck(name, x, top, z0, z1, width, color)] + edges(name + "Edge", x, top, z0, z1, width, edge_color, 0.6)


def bumper(name, x, top, z, color, size=1.4, scale=1.3):
    r = size / 2
    return obj(name, [x, top + r, z], [
        mesh("sphere", [size, size, size], color), {"type": "SphereCollider", "radius": r, "bounciness": 1},
        nav_cut([size, size + 1, size], [0, -0.5, 0]),
        {"type": "Bumpermanager", "startScale": 1, "endScale": scale}])


def carrier(name, x, top, z_near, z_far, speed, color, width=3.0, length=5.0, far_overlap=1.0, dismount_x=None,
            dismount_z=None):
    """A carrier shuttling across a gap between the floor ending at z_near and the one starting at z_far.

    It overlaps each floor by a metre at the ends of its run (the far one by `far_overlap`). Bots board from a
    volume riding just behind it and land on its middle; near the far floor they step into a volume over the
    gap from which they jump off onto it, since no path leads from a moving carrier. That volume covers the
    carrier's width and the last 2.4 m before the far floor, unless `dismount_x` gives its (middle, width)
    across or `dismount_z` its (back, front) along the course.
    """
    a = z_near - 1 + length / 2
    b = z_far + far_overlap - length / 2
    y = top - 0.2
    path = "Course/" + name
    off_x, off_width = dismount_x or (x, width)
    back, front = dismount_z or (z_far - 2.4, z_far)
    return [obj(name + "_A", [x, y, a]), obj(name + "_B", [x, y, b]),
            obj(name, [x, y, a], [{"type": "Body", "is_kinematic": True}, box_collider([width, 0.4, length]),
                                  mesh("box", [width, 0.4, length], color),
                                  {"type": "MovePlatform", "A": path + "_A", "B": path + "_B", "Speed": speed},
                                  {"type": "ParentManager"}], tag="CheckJump", children=[
                obj("Middle", [0, 0.2, 0.3]),
                obj("Boarding", [0, 1.2, -length / 2 - 0.25], [box_collider([width, 2, 1.1], trigger=True),
                                                               {"type": "CheckJump", "TargetOject": path + "/Middle"}],
                    tag="PlatformJump1")]),
            obj(name + "_Landing", [x, top, z_far + far_overlap + 0.5]),
            volume(name + "_Dismount", [off_x, top + 1.2, round((back + front) / 2, 3)],
                   [off_width, 2, round(front - back, 3)], "PlatformJump1",
                   [{"type": "CheckJump", "TargetOject": path + "_Landing"}])]


def gap(name, top, z_edge, length, x0, x1, lanes, landing_top=None):
    """A gap from z_edge to z_edge + length across x0..x1, its edge split into lanes.

    Each lane's edge volume has its landing point straight ahead, so a bot in it is lined up at once and
    jumps; the fall volume below tips whoever drops in.
    """
    landing_top = top if landing_top is None else landing_top
    pieces = []
    lane = (x1 - x0) / lanes
    for i in range(lanes):
        x = x0 + lane * (i + 0.5)
        target = "%s_Landing_%d" % (name, i)
        pieces.append(obj(target, [x, landing_top, z_edge + length + 1.2]))
        pieces.append(volume("%s_Edge_%d" % (name, i), [x, top + 1, z_edge - 0.45], [lane, 2, 0.9], "CheckJump",
                             [{"type": "CheckJump", "TargetOject": "Course/" + target}]))
    pieces.append(volume(name + "_Fall", [(x0 + x1) / 2, top - 2.2, z_edge + length / 2], [x1 - x0 + 4, 1.6, length],
                         "Fall"))
    return pieces


def block(name, x, top, bottom, z0, z1, width, color):
    """A floor standing on a solid block down to `bottom`: a cliff face for a climb or a step down."""
    return floor(name, [x, (top + bottom) / 2, (z0 + z1) / 2], [width, top - bottom, z1 - z0], color)


def trampoline(name, x, top, z, target, color=YELLOW, size=(2.4, 2.4)):
    """A low flat pad that throws a runner up toward `target` (an object path)."""
    return obj(name, [x, top + 0.15, z], [mesh("box", [size[0], 0.3, size[1]], color), box_collider([size[0], 0.3, size[1]]),
                                          {"type": "Trampoline"}, {"type": "CheckJump", "TargetOject": target}],
               tag="Trampoline")


def trampoline_row(name, top, z_edge, x0, x1, pads, landing_top, landing_z, landing_x=None, colors=(YELLOW,),
                   depth=0.8):
    """A row of pads along an edge at z_edge, each throwing its runners straight ahead to the floor beyond.

    A runner bounces as soon as it touches a pad, so the row is shallow and stands right at the edge: no
    one stands between a pad and the drop. `landing_x` keeps the landing points over a floor that is set off
    to one side.
    """
    lo, hi = landing_x if landing_x else (x0, x1)
    pieces = []
    width = (x1 - x0) / pads
    for i in range(pads):
        x = x0 + width * (i + 0.5)
        target = "%s_Landing_%d" % (name, i)
        pieces.append(obj(target, [min(max(x, lo), hi), landing_top, landing_z]))
        pieces.append(trampoline("%s_%d" % (name, i), x, top, z_edge - depth / 2, "Course/" + target,
                                 colors[i % len(colors)], (width - 0.05, depth)))
    return pieces


def jump_edge(name, top, z_edge, x0, x1, lanes, landing_top, landing_z, depth=1.2):
    """Jump pads along the edge of a step down: a bot stops on one, faces its landing point straight ahead
    and jumps down to it."""
    pieces = []
    lane_width = (x1 - x0) / lanes
    for i in range(lanes):
        x = x0 + lane_width * (i + 0.5)
        target = "%s_Landing_%d" % (name, i)
        pieces.append(obj(target, [x, landing_top, landing_z]))
        pieces.append(volume("%s_%d" % (name, i), [x, top + 1, z_edge - depth / 2], [lane_width, 2, depth],
                             "PlatformJump1", [{"type": "CheckJump", "TargetOject": "Course/" + target}]))
    return pieces


def jump_pad(name, x, top, z, size, color):
    """A pad that throws a bot standing on it straight up."""
    return obj(name, [x, top, z], [mesh("box", [size[0], 0.04, size[1]], color, cast_shadows=False)], children=[
        obj("Volume", [0, 0.5, 0], [box_collider([size[0], 1, size[1]], trigger=True)], tag="Jump")])


def flip_bridge(name, x, top, z0, z1, width, color):
    """A beam that turns about the course's length by quarter and half turns, now and then."""
    return obj(name, [x, top - 0.3, (z0 + z1) / 2], [{"type": "Body", "is_kinematic": True},
                                                     box_collider([width, 0.6, z1 - z0], walkable=True),
                                                     mesh("box", [width, 0.6, z1 - z0], color),
                                                     {"type": "FlippingController"}], tag="Balance")


def sliding_floor(name, x, top, z, size, pushes_left, trips, color):
    """A sliding floor volume pushing sideways (right, or left when turned round); the tripping kind knocks down."""
    return obj(name, [x, top + 0.2, z], [box_collider([size[0], 0.6, size[1]], trigger=True),
                                         {"type": "SlideBoxManager"},
                                         mesh("box", [size[0], 0.05, size[1]], color, cast_shadows=False)],
               rot=[0, 180, 0] if pushes_left else None, tag="SlideBoxFall" if trips else "SlideBox")


def finish(top, z, width, deck_color, arch_color, banner_color):
    """The final stretch from z: the final-stretch volume, the target area, the arch, the finish line and the
    deck behind it where the race ends. The target area lies just past the line, so every way-point the
    bots draw around it takes them across."""
    y = top
    return [
        deck("FinalStretch", 0, top, z, z + 20, width, deck_color),
        volume("CheckWin", [0, y + 1, z + 1], [width, 2, 1], "CheckWin"),
        obj("TargetArea", [0, y + 0.5, z + 19.5], [{"type": "TargetManager"}]),
        obj("FinishArch", [0, y + 0.5, z + 16], children=[
            obj("PostL", [-width / 2, 1.5, 0], [mesh("box", [0.5, 3, 0.5], arch_color), box_collider([0.5, 3, 0.5])]),
            obj("PostR", [width / 2, 1.5, 0], [mesh("box", [0.5, 3, 0.5], arch_color), box_collider([0.5, 3, 0.5])]),
            obj("Banner", [0, 3.2, 0], [mesh("box", [width + 0.5, 0.6, 0.3], banner_color)])]),
        volume("Finish", [0, y + 1.5, z + 16.5], [width, 3, 1], "Finish"),
        deck("EndGameDeck", 0, top, z + 20, z + 30, width, deck_color),
        volume("EndGame", [0, y + 1.5, z + 21], [width, 3, 6], "EndGame"),
        obj("BoxStop", [0, y + 1.5, z + 22], [box_collider([width, 3, 8], trigger=True)], tag="Stop", active=False),
        barrier("EndBack", [0, top + 0.5, z + 30.15], [width + 0.6, 1, 0.3]),
    ] + edges("FinalEdge", 0, top, z, z + 30, width)


def fall_out(z0, z1, width=100, y=-4):
    """The void below the whole course: back to the last checkpoint."""
    return volume("RePoint", [0, y, (z0 + z1) / 2], [width, 3, z1 - z0], "RePoint")
