"""Build index 11, Hex Tower: the survival map. Three hexagon floors stacked over a glowing pit; the last
racer standing is champion."""
import math

from kit.docs import obj, mesh, box_collider
from course import volume, start_spots, autopilot_route, race_shell
import hexagons

INDEX = 11
TITLE = "Hex Tower"
SUMMARY = "three hexagon floors stacked over a deadly pit, the last racer standing is champion"

# Three floors of 61 tiles, 5 m apart. They sit low, under the spawn height the bots' forward test measures
# from, so their wandering way-points fall all around them rather than ahead only.
FLOOR_RINGS = [4, 4, 4]
FLOOR_COLORS = ["#FFD166", "#FF9F1C", "#EF476F"]
FLOOR_GAP = 5.0
FLOORS = [("Floor_%d" % (i + 1), -16.0 - FLOOR_GAP * i, rings, FLOOR_COLORS[i]) for i, rings in enumerate(FLOOR_RINGS)]
PIT = FLOORS[-1][1] - 7
GOLD = "#FFC83D"


def head_tile(cell):
    """Every tile drops whole. A vanished tile left as a volume lets a bot hop on from it again and again, so
    the last few bots outlive the field on a shredded floor by half a minute or more, long after a fallen
    player has sent the round to the lobby."""
    return True


def route_points(laps=10, radius=3.5):
    """Out of the start area ahead, then laps round the tower's middle at `radius`. The way-points are level with the
    lowest floor, so they count as reached on any floor above it."""
    y = FLOORS[-1][1]
    points = [(0, y, 3.6)]
    for k in range(12 * laps):
        a = math.pi / 2 - 2 * math.pi * (k + 1) / 12
        points.append((round(radius * math.cos(a), 2), y, round(radius * math.sin(a), 2)))
    return points


def build():
    scenery = [
        obj("Sun", [0, 20, 0], [{"type": "DirectionalLight", "intensity": 1.0, "shadows": True}], rot=[55, -35, 0]),
        obj("Sky", components=[{"type": "SkySettings", "top_color": "#2B1B4F", "horizon_color": "#F08A5D",
                                "bottom_color": "#3A0F2E", "fog_color": "#B05A7A", "fog_start": 40, "fog_end": 160}]),
        obj("Pit", [0, PIT - 1, 0], [mesh("plane", [300, 1, 300], "#FF5A36", cast_shadows=False)]),
        obj("NavMesh", components=[{"type": "NavMeshSettings"}]),
    ]

    course = []
    for name, y, rings, color in FLOORS:
        course.append(hexagons.floor(name, "Course", [0, y, 0], hexagons.ring_cells(rings),
                                     hexagons.ring_position, color, head=head_tile))
    # The eight start spots on the middle tiles of the top floor, which drop a second after the gate opens.
    top = FLOORS[0][1] + hexagons.HEIGHT / 2
    course.append(start_spots(z0=-0.75, across=4, rows=2, pitch_x=1.5, pitch_z=1.5, y=top + 0.05))
    course.append(obj("Crown", [0, top + 7, 0], [mesh("torus", [3, 0.35, 3], GOLD, cast_shadows=False)],
                      rot=[90, 0, 0]))
    # Whoever falls past the lowest floor lands in the pit.
    course.append(volume("Pit", [0, PIT, 0], [160, 4, 160], "Death"))
    # The champion box: when one racer is left it opens around the whole tower, so the last one standing is
    # inside it wherever it stands, and a podium over the pit catches the champion if it is falling.
    bottom = FLOORS[-1][1]
    box_low, box_high = bottom - 3.5, top + 6
    course.append(obj("ChampionBox", [0, (box_low + box_high) / 2, 0],
                      [box_collider([40, box_high - box_low, 40], trigger=True)], tag="Champion", active=False,
                      children=[
                          obj("Beam", [0, 0, 0], [mesh("cylinder", [1.2, box_high - box_low, 1.2], "#FFE9A8",
                                                       cast_shadows=False)]),
                          obj("Podium", [0, bottom - 3 - (box_low + box_high) / 2, 0],
                              [mesh("cylinder", [16, 0.6, 16], GOLD), box_collider([16, 0.6, 16]),
                               {"type": "ChampionBox"}])]))
    course.append(obj("BoxStop", [0, top + 1.5, 0], [box_collider([1, 1, 1], trigger=True)], tag="Stop", active=False))

    route = autopilot_route(route_points())
    # The start volume rides on a kinematic body, so the still floor tiles under it notice it open.
    box_start = obj("BoxStart", [0, top + 1.5, 0], [{"type": "Body", "is_kinematic": True},
                                                    box_collider([5.2, 3, 2.4], trigger=True)],
                    tag="Start", active=False)
    doc = race_shell("Map11", scenery, course, route, box_start, camera_start=[0, top, -3],
                     camera_position=[0, top + 18, -26], box_champion="Course/ChampionBox")
    # Eight racers: the final's field and a select-mode race alike.
    for o in doc["objects"]:
        if o.get("name") == "Gamemanager":
            o["components"][0]["PosVps"] = ["Course/PosVps/Spot_%d" % i for i in range(8)]
    return doc
