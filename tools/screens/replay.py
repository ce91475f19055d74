#!/usr/bin/env python3
"""Writes the replay viewer (content/prefabs/ReplayViewer.json), laid over a race watched again from the lobby.

The viewer is a camera of its own, which shows over the race's camera, and a canvas above the race's HUD:
the name of the racer followed, previous and next, close, and behind them a screen-wide area that takes
every touch, so a tap picks the racer drawn there and no touch of the viewer reaches the race.
Run it from the repository root: python3 tools/screens/replay.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from kit.docs import obj, rect, text, button, FULL_RECT, write  # noqa: E402

TOOL = "tools/screens/replay.py"
PANEL, INK, ACCENT = "#1B2A4AB3", "#FFFFFF", "#FFE14D"


def label(name, anchor, pos, size, words, font, color=INK):
    return obj(name, components=[rect(anchor, pos, size), text(words, font, color)])


def big_button(name, anchor, pos, size, words, color, call, font=48):
    return obj(name, components=[rect(anchor, pos, size), {"type": "Image", "color": color}, button(call, ".")],
               children=[label("Label", [0.5, 0.5], [0, 0], size, words, font)])


def canvas():
    pick = obj("PickArea", components=[FULL_RECT, {"type": "Image", "color": "#00000000"},
                                       {"type": "ReplayPickArea", "Viewer": "."}])
    # Top left, clear of the race's count in the middle; the close button covers the race's pause.
    top = obj("TopBar", components=[rect([0, 1], [380, -80], [700, 130]), {"type": "Image", "color": PANEL}],
              children=[label("Watching", [0.5, 1], [0, -28], [660, 44], "REPLAY - FOLLOWING", 32, ACCENT),
                        label("RacerName", [0.5, 0], [0, 38], [660, 70], "", 56)])
    controls = obj("Controls", components=[FULL_RECT], children=[
        big_button("Previous", [0.5, 0], [-330, 110], [260, 120], "< PREV", "#3B82F6", "Previous"),
        big_button("Next", [0.5, 0], [330, 110], [260, 120], "NEXT >", "#3B82F6", "Next"),
        obj("Hint", components=[rect([0.5, 0], [0, 110], [330, 64]), {"type": "Image", "color": PANEL, "raycast_target": False}],
            children=[label("Label", [0.5, 0.5], [0, 0], [330, 60], "or tap a racer", 34)])])
    close = big_button("Close", [1, 1], [-120, -85], [190, 120], "CLOSE", "#EF476F", "Close", 44)
    notice = obj("Notice", active=False, components=[FULL_RECT, {"type": "Image", "color": "#00000099"}], children=[
        obj("Card", components=[rect([0.5, 0.5], [0, 0], [1300, 300]), {"type": "Image", "color": "#1B2A4AEE"}],
            children=[label("Message", [0.5, 0.5], [0, 0], [1240, 240], "", 44)])])
    # Above the race's HUD, so the race's own buttons are out of the viewer's reach.
    return obj("ReplayCanvas", components=[{"type": "Canvas", "sort_order": 100}],
               children=[pick, top, controls, notice, close])


def build():
    return obj("ReplayViewer", components=[{
        "type": "ReplayViewer",
        "ViewCamera": "ViewCamera",
        "RacerName": "ReplayCanvas/TopBar/RacerName",
        "Notice": "ReplayCanvas/Notice",
        "NoticeText": "ReplayCanvas/Notice/Card/Message",
        "Controls": "ReplayCanvas/Controls",
    }], children=[
        obj("ViewCamera", [0, 6, -10], [{"type": "Camera", "fov": 60, "far": 600, "depth": 1}]),
        canvas(),
    ])


def main():
    write("prefabs/ReplayViewer.json", "The replay viewer: a free camera over a race watched again, and its buttons.",
          build(), TOOL)


if __name__ == "__main__":
    main()
