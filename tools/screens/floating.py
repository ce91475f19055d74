#!/usr/bin/env python3
"""Writes the lobby scene "Floating" (content/scenes/floating.json) and its tile texture.

The lobby has three sets, of which one shows at a time: the battle field (32 tiles floating over the
clouds, one character on each), the select-mode podium, and the champion stage; and one interface
canvas with an overlay per set, the flash, the reward showcases, the rating prompt and the loading bar.
Run it from the repository root: python3 tools/screens/floating.py
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from kit.docs import CONTENT, obj, mesh, box_collider, rect, text, button, FULL_RECT, write  # noqa: E402
from levels import experience_table  # noqa: E402

TOOL = "tools/screens/floating.py"
CHARACTERS = 40
REWARD_CHARACTERS = [1, 3, 5, 6]  # in the order of the level table
EXTERMINATION = "lobby/extermination"

GOLD, SILVER, BRONZE = "#FFC83D", "#D6DEE8", "#E08A4F"
TILE_COLORS = ["#4CC9F0", "#FFD166", "#EF476F", "#7ED957", "#9B5DE5", "#FF9F1C"]
CLOUD = "#FFFFFF"
PANEL, INK = "#1B2A4AE6", "#FFFFFF"

# The battle field: 8 tiles across, 4 rows deep; slot j is row j // 8, column j % 8.
FIELD_ACROSS, FIELD_ROWS, FIELD_PITCH_X, FIELD_PITCH_Z = 8, 4, 3.6, 4.2
TILE = [3.1, 0.7, 3.1]
FIELD_CAMERA = ([0, 16.5, -11], [40, 0, 0])


# ---- small builders of this scene ------------------------------------------------------------------

def kinematic(size, center=(0, 0, 0)):
    return [{"type": "Body", "is_kinematic": True, "use_gravity": False},
            box_collider(size, walkable=True, center=list(center))]


def label3d(name, pos, words, size, color="#FFFFFF"):
    return obj(name, pos, [{"type": "Label3D", "text": words, "size": size, "color": color, "offset": [0, 0, 0]}])


def confetti(name, pos):
    return obj(name, pos, [{"type": "ParticleEffect", "preset": "confetti", "play_on_create": True}])


def cloud(name, pos, r):
    """A puff of three spheres."""
    return obj(name, pos, children=[
        obj("A", [0, 0, 0], [mesh("sphere", [r * 2, r * 1.3, r * 2], CLOUD, cast_shadows=False)]),
        obj("B", [r * 1.1, -0.2 * r, 0.2 * r], [mesh("sphere", [r * 1.5, r, r * 1.5], CLOUD, cast_shadows=False)]),
        obj("C", [-r * 1.0, -0.25 * r, -0.1 * r], [mesh("sphere", [r * 1.4, r * 0.9, r * 1.4], CLOUD,
                                                      cast_shadows=False)])])


def balloon(name, pos, color):
    return obj(name, pos, [{"type": "RotateConstantly", "degrees_per_second": [0, 25, 0]}], children=[
        obj("Ball", [0, 0, 0], [mesh("sphere", [1.1, 1.35, 1.1], color)]),
        obj("String", [0, -1.5, 0], [mesh("cylinder", [0.04, 1.8, 0.04], "#FFFFFF", cast_shadows=False)])])


def png(path, width, height, pixel):
    """A small RGBA picture from pixel(x, y) -> (r, g, b, a)."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                chunk(b"IEND", b""))


def extermination_pixel(x, y, n=64):
    """A red tile crossed out in white, with a dark rim."""
    if x < 4 or y < 4 or x >= n - 4 or y >= n - 4:
        return (90, 10, 20, 255)
    if abs(x - y) < 6 or abs(x + y - (n - 1)) < 6:
        return (255, 255, 255, 255)
    return (220, 40, 55, 255)


# ---- the three sets --------------------------------------------------------------------------------

def slot_position(j):
    row, col = divmod(j, FIELD_ACROSS)
    x = -FIELD_PITCH_X * (FIELD_ACROSS - 1) / 2 + FIELD_PITCH_X * col
    # Rows further back float a little higher, so every character is seen over the row in front.
    return [round(x, 3), round(0.9 * row, 3), round(2 + FIELD_PITCH_Z * row, 3)]


def battle_field():
    slots = []
    for j in range(32):
        # The slot is the tile's top; the tile, its first child, hangs below it.
        tile = obj("Tile", [0, -TILE[1] / 2, 0],
                   [{"type": "Body", "mass": 20, "is_kinematic": True, "use_gravity": False},
                    box_collider(TILE, walkable=True),
                    mesh("box", TILE, TILE_COLORS[(j + j // FIELD_ACROSS) % len(TILE_COLORS)])], tag="Ground")
        slots.append(obj("Slot_%d" % j, slot_position(j), children=[tile]))
    clouds = [cloud("Cloud_%d" % i, p, r) for i, (p, r) in enumerate([
        ([-16, -7, 4], 3.5), ([-4, -9, 10], 4.5), ([10, -8, 2], 4), ([20, -6, 16], 3.5), ([-20, -5, 20], 3),
        ([4, -7, 24], 4), ([-10, -3, 32], 3), ([14, -2, 34], 3.5)])]
    balloons = [balloon("Balloon_%d" % i, p, c) for i, (p, c) in enumerate([
        ([-15.5, 5, 6], "#EF476F"), ([-15, 6.5, 14], "#FFD166"), ([15.5, 5.5, 6], "#4CC9F0"),
        ([15, 7, 14], "#9B5DE5")])]
    count = label3d("CountHuman", [0, 8, 21], "32 restantes", 2.4, "#FFE14D")
    sparkle = [confetti("Confetti_%d" % i, p) for i, p in enumerate([[-9, 13, 8], [0, 14, 11], [9, 13, 8]])]
    return obj("random_mode", active=False, children=[obj("Ground", children=slots), count] + clouds + balloons +
               sparkle)


def podium_block(name, x, top, color, place, spot_name, active=True):
    height = top + 5
    return obj(name, [x, top, 0], kinematic([4.6, height, 4.6], [0, -height / 2, 0]), active=active, children=[
        obj("Block", [0, -height / 2, 0], [mesh("box", [4.6, height, 4.6], color)]),
        obj("Trim", [0, -0.1, -2.31], [mesh("box", [4.6, 0.2, 0.02], "#FFFFFF", cast_shadows=False)]),
        label3d("Place", [0, -1.4, -2.6], place, 1.6, "#1B2A4A"),
        obj(spot_name, [0, 0.02, 0])])


def select_podium():
    first = podium_block("First", 0, -1, GOLD, "1", "Spot_1")
    second = podium_block("Second", -6, -2, SILVER, "2", "Spot_2")
    third = podium_block("ChampionBox3", 6, -2.6, BRONZE, "3", "Spot_3")
    backdrop = obj("Backdrop", [0, 3, 9], [mesh("box", [30, 16, 0.5], "#3A2E7A")], children=[
        obj("Stripe_%d" % i, [-12 + 6 * i, 0, -0.3], [mesh("box", [2.2, 16, 0.05], "#5B4BC4", cast_shadows=False)])
        for i in range(5)])
    title = label3d("Title", [0, 13, 8], "PODIUM", 2.4, "#FFE14D")
    return obj("select_mode", [-3, 0, 2], active=False, children=[first, second, third, backdrop, title] + [
        balloon("Balloon_%d" % i, p, c) for i, (p, c) in enumerate([
            ([-11, 6, 2], "#EF476F"), ([-10, 8, 5], "#FFD166"), ([12, 6, 2], "#4CC9F0"), ([11, 8, 5], "#7ED957")])])


def champion_stage():
    box = obj("ChampionBox", [0, 0, 0], kinematic([5.5, 2, 9], [0, -1, 4.5]), children=[
        obj("Block", [0, -1, 4.5], [mesh("box", [5.5, 2, 9], GOLD)]),
        obj("Base", [0, -2.6, 4.5], [mesh("box", [6.5, 1.2, 10], "#C98A12")]),
        obj("Star", [0, -1, -0.52], [mesh("box", [1, 1, 0.05], "#FFFFFF", cast_shadows=False)], rot=[0, 0, 45]),
        obj("Poschampion", [0, 0.02, 6])])
    arch = obj("Arch", [0, 0, 17], children=[
        obj("Left", [-9, 4, 0], [mesh("cylinder", [1.2, 14, 1.2], "#EF476F")]),
        obj("Right", [9, 4, 0], [mesh("cylinder", [1.2, 14, 1.2], "#EF476F")]),
        obj("Top", [0, 11, 0], [mesh("box", [19.5, 1.6, 1.2], "#EF476F")]),
        obj("Curtain", [0, 3.5, 1], [mesh("box", [17, 13, 0.3], "#3A2E7A")])])
    title = label3d("Title", [0, 11, 16.2], "GOOD GAME!", 1.5, "#FFE14D")
    return obj("champion", [-2, -1, -3], active=False, children=[box, arch, title] + [
        balloon("Balloon_%d" % i, p, c) for i, (p, c) in enumerate([
            ([-5, 6, 4], "#FFD166"), ([12, 6, 4], "#4CC9F0"), ([13, 8.5, 7], "#EF476F")])])


def champion_effect():
    """Confetti raining in front of the results camera."""
    return obj("efectChampion", [0, 0, 0], active=False, children=[
        confetti("Confetti_%d" % i, p) for i, p in enumerate([[-4.5, 7.8, -3], [-0.5, 8.3, -2], [3.5, 8, -3],
                                                              [7.5, 7.6, -2], [1.5, 8.5, 1]])])


# ---- the interface ---------------------------------------------------------------------------------

def label(name, anchor, pos, size, words, font, color=INK, pivot=None):
    return obj(name, components=[rect(anchor, pos, size, pivot), text(words, font, color)])


def big_button(name, anchor, pos, size, words, color, calls, font=52):
    return obj(name, components=[rect(anchor, pos, size), {"type": "Image", "color": color}] + calls,
               children=[label("Label", [0.5, 0.5], [0, 0], size, words, font)])


def call(op, arg=None, target="FloadingManager"):
    b = button(op, target)
    if arg is not None:
        b["on_click"]["arg"] = arg
    return b


def payout_row(name, y, icon_color, icon_text, text_name):
    return obj(name, components=[rect([0.5, 1], [0, y], [560, 90])], children=[
        obj("Icon", components=[rect([0, 0.5], [60, 0], [80, 80]), {"type": "Image", "color": icon_color,
                                                                   "texture": "ui/circle"}],
            children=[label("Letter", [0.5, 0.5], [0, 0], [80, 80], icon_text, 32, "#1B2A4A")]),
        label(text_name, [0, 0.5], [330, 0], [420, 86], "+0", 62)])


def results_panel(name, gem, exp, cup, claim, bottom_buttons, title):
    """The payout panel on the right: title, the three payouts, the double button and the panel's own buttons.

    `bottom_buttons` are (object, row) pairs; row 0 is the panel's bottom row, row 1 the one above it.
    """
    rows = [payout_row("GemRow", -170, "#4CC9F0", "G", gem), payout_row("ExpRow", -270, "#9B5DE5", "XP", exp),
            payout_row("CupRow", -370, GOLD, "C", cup)]
    double = big_button(claim, [0.5, 1], [0, -490], [440, 110], "x2  WATCH", "#2FBF71", [call("Claimx2")])
    placed = []
    for b, row in bottom_buttons:
        b["components"][0]["anchored_position"][1] = 80 + 130 * row
        placed.append(b)
    panel = obj("Panel", components=[rect([1, 0.5], [-370, 20], [620, 880]), {"type": "Image", "color": PANEL}],
                children=[label("Title", [0.5, 1], [0, -70], [560, 100], title, 72, "#FFE14D")] + rows + [double] +
                placed)
    home = big_button("Home", [0, 1], [110, -200], [150, 150], "HOME", "#3B82F6", [call("Select_Map", 1)], 40)
    return obj(name, active=False, components=[FULL_RECT], children=[panel, home, watch_replay("Canvas/" + name)])


def watch_replay(parent):
    """The "watch replay" button under the home button; its caption says why it is off when it is."""
    path = parent + "/WatchReplay"
    b = big_button("WatchReplay", [0, 1], [195, -370], [320, 110], "WATCH REPLAY", "#9B5DE5",
                   [call("Watch", target=path), {"type": "WatchReplayButton", "button": path,
                                                 "caption": path + "/Caption"}], 38)
    b["children"].append(label("Caption", [0.5, 0], [0, -40], [420, 60], "", 28, "#FFE14D"))
    return b


def showcase(k, character):
    return obj("Reward_%d" % k, active=False, components=[rect([0.5, 0.5], [-260, 40], [640, 640]),
                                                           {"type": "Image", "color": "#1B2A4AEE"}], children=[
        label("Title", [0.5, 1], [0, -70], [600, 90], "NEW CHARACTER!", 64, "#FFE14D"),
        obj("Portrait", components=[rect([0.5, 0.5], [0, 10], [340, 340]),
                                    {"type": "Image", "texture": "nv/%d" % character, "preserve_aspect": True,
                                     "color": "#FFFFFF"}]),
        label("Caption", [0.5, 0], [0, 55], [600, 60], "Level reward", 40)])


def canvas():
    top = obj("TopBar", components=[rect([0, 1], [340, -70], [620, 110]), {"type": "Image", "color": "#1B2A4AB3"}],
              children=[
                  obj("LevelBadge", components=[rect([0, 0.5], [70, 0], [100, 100]),
                                                {"type": "Image", "color": "#FFC83D", "texture": "ui/circle"}],
                      children=[label("txtLevel", [0.5, 0.5], [0, 0], [100, 100], "1", 50, "#1B2A4A")]),
                  label("Nametxt", [0, 0.5], [360, 0], [460, 90], "Player", 54)])
    random_ui = obj("UIrandom_mode", active=False, components=[FULL_RECT], children=[
        obj("Banner", components=[rect([0.5, 1], [0, -75], [760, 110]), {"type": "Image", "color": "#EF476FE6"}],
            children=[label("Title", [0.5, 0.5], [0, 0], [740, 100], "ELIMINATION", 70)]),
        big_button("Home", [1, 1], [-110, -85], [150, 120], "HOME", "#3B82F6", [call("Select_Map", 1)], 40)])
    replay = big_button("Replay", [0.5, 0], [-115, 0], [210, 110], "REPLAY", "#3B82F6", [call("Select_MaprEPLAY")], 44)
    nxt = big_button("BtnNextLevel", [0.5, 0], [115, 0], [210, 110], "NEXT", "#F5A524", [call("BtnNextMapSelect")], 44)
    nxt["active"] = False
    claim = big_button("btNClaim", [0.5, 0], [0, 0], [440, 110], "CLAIM", "#FFC83D", [call("Select_Map", 1)], 52)
    claim["active"] = False
    select_ui = results_panel("UIselect_mode", "GemSelect", "ExpSelect", "CupSelect", "ClaimSelectMode",
                              [(claim, 1), (replay, 0), (nxt, 0)], "RESULTS")
    menu = big_button("Continue", [0.5, 0], [0, 0], [440, 110], "CONTINUE", "#FFC83D", [call("Select_Map", 1)], 52)
    champion_ui = results_panel("uichampion", "GemChampion", "ExpChampion", "CupChampion", "ClaimChampion",
                                [(menu, 1)], "REWARDS")
    end_game = big_button("BtnPlayerEndGame", [0.5, 0], [0, 140], [560, 130], "YOUR REWARDS", "#2FBF71",
                          [call("GetEndGame")], 56)
    end_game["active"] = False
    flash = obj("bOXdANCE", active=False, components=[FULL_RECT, {"type": "Image", "color": "#FFF3C466",
                                                                  "raycast_target": False}])
    showcases = obj("Showcases", components=[FULL_RECT],
                    children=[showcase(k, c) for k, c in enumerate(REWARD_CHARACTERS)])
    rate = obj("RatePannel", active=False, components=[FULL_RECT, {"type": "Image", "color": "#00000099"},
                                                       {"type": "ActivationSwitch"}, {"type": "RateManager"}], children=[
        obj("Card", components=[rect([0.5, 0.5], [0, 0], [900, 560]), {"type": "Image", "color": "#FFFFFF"}],
            children=[
                label("Title", [0.5, 1], [0, -90], [840, 100], "Having fun?", 72, "#1B2A4A"),
                obj("Stars", components=[rect([0.5, 0.5], [0, 40], [600, 100])], children=[
                    obj("Star_%d" % i, rot=[0, 0, 45], components=[rect([0.5, 0.5], [-220 + 110 * i, 0], [64, 64]),
                                                                   {"type": "Image", "color": "#FFC83D"}])
                    for i in range(5)]),
                big_button("Rate", [0.5, 0], [-180, 110], [300, 120], "RATE", "#2FBF71",
                           [button("rate5star", "Canvas/RatePannel"), button("Hide", "Canvas/RatePannel")], 50),
                big_button("Later", [0.5, 0], [180, 110], [300, 120], "LATER", "#9AA5B1",
                           [button("Close", "Canvas/RatePannel")], 50)])])
    loading = obj("Loading", active=False, components=[FULL_RECT, {"type": "Image", "color": "#2EA8F0"}], children=[
        label("Title", [0.5, 0.5], [0, 120], [1200, 180], "Knockabout", 140),
        obj("LoadingBarBack", components=[rect([0.5, 0.5], [0, -300], [1000, 48]), {"type": "Image",
                                                                                  "color": "#1B4F7A"}]),
        obj("LoadingBar", components=[rect([0.5, 0.5], [0, -300], [1000, 48]), {"type": "Image", "color": "#FFD34E",
                                                                              "fill_amount": 0}]),
        label("LoadingText", [0.5, 0.5], [0, -380], [400, 70], "0%", 48)])
    return obj("Canvas", components=[{"type": "Canvas"}],
               children=[top, random_ui, select_ui, champion_ui, end_game, flash, showcases, rate, loading])


def manager():
    field = "random_mode/Ground/Slot_%d"
    return obj("FloadingManager", components=[{
        "type": "FloadingManager",
        "BtnPlayerEndGame": "Canvas/BtnPlayerEndGame",
        "ChampionBox": "champion/ChampionBox",
        "Nametxt": "Canvas/TopBar/Nametxt",
        "random_mode": "random_mode",
        "UIrandom_mode": "Canvas/UIrandom_mode",
        "select_mode": "select_mode",
        "UIselect_mode": "Canvas/UIselect_mode",
        "GemSelect": "Canvas/UIselect_mode/Panel/GemRow/GemSelect",
        "ExpSelect": "Canvas/UIselect_mode/Panel/ExpRow/ExpSelect",
        "CupSelect": "Canvas/UIselect_mode/Panel/CupRow/CupSelect",
        "btNClaim": "Canvas/UIselect_mode/Panel/btNClaim",
        "BtnNextLevel": "Canvas/UIselect_mode/Panel/BtnNextLevel",
        "champion": "champion",
        "uichampion": "Canvas/uichampion",
        "GemChampion": "Canvas/uichampion/Panel/GemRow/GemChampion",
        "ExpChampion": "Canvas/uichampion/Panel/ExpRow/ExpChampion",
        "CupChampion": "Canvas/uichampion/Panel/CupRow/CupChampion",
        "Poschampion": "champion/ChampionBox/Poschampion",
        "ListGround": [field % j for j in range(32)],
        "HumanList": ["AI_%d" % n for n in range(CHARACTERS)],
        "txtcountHuman": "random_mode/CountHuman",
        "extermination": EXTERMINATION,
        "Loading": "Canvas/Loading",
        "LoadingImage": "Canvas/Loading/LoadingBar",
        "ListGroundSelect_Mode": ["select_mode/First/Spot_1", "select_mode/Second/Spot_2",
                                  "select_mode/ChampionBox3/Spot_3"],
        "listUplevel": experience_table(),
        "txtLevel": "Canvas/TopBar/LevelBadge/txtLevel",
        "ClaimChampion": "Canvas/uichampion/Panel/ClaimChampion",
        "ClaimSelectMode": "Canvas/UIselect_mode/Panel/ClaimSelectMode",
        "efectChampion": "efectChampion",
        "bOXdANCE": "Canvas/bOXdANCE",
        "ListRewardHuman": ["Canvas/Showcases/Reward_%d" % k for k in range(4)],
        "txtloading": "Canvas/Loading/LoadingText",
        "RatePannel": "Canvas/RatePannel",
        "ChampionBox3": "select_mode/ChampionBox3",
    }])


def build():
    camera_pos, camera_rot = FIELD_CAMERA
    return {"name": "Floating", "objects": [
        # The lobby's script comes first, so it is taken down before the objects it shows when the scene goes.
        manager(),
        {"prefab": "AudioSoundManager"},
        obj("Sun", [0, 30, 0], [{"type": "DirectionalLight", "intensity": 1.15, "shadows": True}], rot=[55, -25, 0]),
        obj("Sky", components=[{"type": "SkySettings", "top_color": "#5B7CFA", "horizon_color": "#FFD6EC",
                                "bottom_color": "#A8C8FF", "fog_color": "#FFE3F1", "fog_start": 70, "fog_end": 260,
                                "ambient": 0.6}]),
        obj("Main Camera", camera_pos, [{"type": "Camera", "fov": 68, "far": 400}], tag="MainCamera", rot=camera_rot),
        battle_field(),
        select_podium(),
        champion_stage(),
        champion_effect(),
        canvas(),
    ]}


def main():
    write("scenes/floating.json", "The lobby \"Floating\": the battle field between rounds and the results screens.",
          build(), TOOL)
    png(os.path.join(CONTENT, "textures", EXTERMINATION + ".png"), 64, 64, extermination_pixel)


if __name__ == "__main__":
    main()
