"""Course pieces shared by every race map, and the shell every race map stands in."""
from kit.docs import obj, mesh, box_collider

GRASS, GRASS2, STONE, ORANGE, RED, PURPLE, YELLOW, BLUE, WHITE = (
    "#7ED957", "#5CC46B", "#C9D3E0", "#FF9F1C", "#EF476F", "#9B5DE5", "#FFD166", "#4CC9F0", "#FFFFFF")

CHARACTERS = 40
FLAGS = ["vn", "fr", "br", "jp", "us", "de", "gb", "es", "it", "kr", "mx", "ca", "au", "in", "ng", "se",
         "no", "pl", "pt", "ar", "th", "tr", "eg", "za", "nl", "ch", "ph", "id", "ie", "nz"]


def volume(name, pos, size, tag, extra=None):
    """An invisible trigger volume."""
    return obj(name, pos, [box_collider(size, trigger=True)] + (extra or []), tag=tag)


def nav_cut(size, center=(0, 0, 0)):
    """Keeps the bots' paths clear of a solid piece that is not a floor (the box reaches down to the floor)."""
    return {"type": "NavCut", "size": list(size), "center": list(center)}


def barrier(name, pos, size, color=STONE):
    """A low solid edge that keeps a crowd of runners from being shoved off a floor."""
    return obj(name, pos, [mesh("box", size, color), box_collider(size), nav_cut(size)])


def side_edges(name, y, z, length, half_width=5.0):
    """Barriers along both sides of a floor `half_width` either side of x 0, centred on z."""
    return [barrier("%s_%s" % (name, "L" if side < 0 else "R"), [side * (half_width + 0.15), y, z], [0.3, 1, length])
            for side in (-1, 1)]


def gap_edge_lanes(name, edge_z, landing_z, width, lane=1.0, y=0.0):
    """The line-up volumes before a gap whose near edge is at edge_z, one per lane of the given width.

    Each lane's landing point lies straight ahead of it at landing_z, so a bot lined up in any lane jumps
    straight across (a single landing point would send the side lanes diagonally and short). The volumes
    are shallow and end at the edge, so a bot stops close enough to clear the gap.
    """
    pieces = []
    lanes = int(round(width / lane))
    for i in range(lanes):
        x = round(-width / 2 + lane * (i + 0.5), 3)
        landing = "%s_Landing_%d" % (name, i)
        pieces.append(obj(landing, [x, y, landing_z]))
        pieces.append(volume("%s_Edge_%d" % (name, i), [x, y + 1, edge_z - 0.2], [lane, 2, 0.4], "CheckJump",
                             [{"type": "CheckJump", "TargetOject": "Course/" + landing}]))
    return pieces


def floor(name, pos, size, color, tag="Ground"):
    return obj(name, pos, [mesh("box", size, color), box_collider(size, walkable=True)], tag=tag)


def hammer(name, z, speed, x=0.0, color=RED):
    return obj(name, [x, 0, z], [{"type": "RotateConstantly", "degrees_per_second": [0, speed, 0]}], children=[
        obj("Pole", [0, 0.9, 0], [mesh("cylinder", [0.5, 1.8, 0.5], STONE), {"type": "CapsuleCollider", "radius": 0.25,
                                                                              "height": 1.8}, nav_cut([0.5, 2.4, 0.5])]),
        obj("Head", [0, 1.0, 0], [{"type": "Body", "is_kinematic": True}, box_collider([6.4, 0.6, 0.6]),
                                  mesh("box", [6.4, 0.6, 0.6], color)], tag="spinnyHammer"),
    ])


def start_spots(z0=0.5, across=8, rows=4, pitch_x=1.25, pitch_z=1.4, y=0.05):
    """The 32 start spots, `across` in a row, rows one behind the other from z0."""
    spots = []
    for row in range(rows):
        for col in range(across):
            x = -pitch_x * (across - 1) / 2 + pitch_x * col
            spots.append(obj("Spot_%d" % len(spots), [x, y, z0 + pitch_z * row]))
    return obj("PosVps", children=spots)


def autopilot_route(points, jumps=(), rides=()):
    """The player's line for --autopilot: way-points, the ones to jump at and the ones to wait for a ride at."""
    return obj("AutopilotRoute", components=[{
        "type": "AutopilotRoute", "points": ["AutopilotRoute/P%d" % i for i in range(len(points))],
        "jumps": list(jumps), "rides": list(rides)}],
        children=[obj("P%d" % i, list(p)) for i, p in enumerate(points)])


def race_shell(name, scenery, course, route, box_start, camera_start, camera_position, box_stop="Course/BoxStop",
               box_champion="Course/BoxStop"):
    """A whole race map: its scenery and course, then the racers, the camera, the HUD and the round's referee.

    `course` is the list of objects under "Course" (start spots "Course/PosVps" among them); `box_start` is
    the start volume object that the start gate activates.
    """
    objects = [{"prefab": "AudioSoundManager"}] + scenery
    objects.append(obj("Course", children=course))
    objects.append(route)
    objects.append(box_start)
    objects.append({"prefab": "Player", "components": [{"type": "PlayerController", "cam": "CameraRig",
                                                        "joystick": "RaceCanvas/Joystick"}]})
    objects.append(obj("CameraStart", list(camera_start)))
    objects.append({"prefab": "CameraRig", "position": list(camera_position),
                    "components": [{"type": "CameraController", "Target": "Player", "TargetOs": "CameraStart",
                                    "Time": 3}]})
    objects.append({"prefab": "RaceCanvas", "components": [{"type": "CanvasGamePlayManager",
                                                            "BoxStop": box_stop,
                                                            "BoxChamPion": box_champion}]})
    objects.append(obj("Gamemanager", components=[{
        "type": "Gamemanager", "HumanList": ["AI_%d" % n for n in range(CHARACTERS)],
        "PosVps": ["Course/PosVps/Spot_%d" % i for i in range(32)], "Player": "Player", "BoxStart": "BoxStart",
        "NameFlag": FLAGS}]))
    return {"name": name, "objects": objects}
