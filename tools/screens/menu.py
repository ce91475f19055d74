#!/usr/bin/env python3
"""Writes the main menu scene (build index 1): top bar with name and gems, the home panel with the
character showcase, level, clocks and the select and battle buttons, four more tab panels, the tab bar,
the map selection and the popups the reward screens fill."""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..")]

from kit.services import COUNTRY_LOOKUP_URL  # noqa: E402
from kit.docs import FULL_RECT, obj, rect, text, write  # noqa: E402
from levels import experience_table  # noqa: E402
import accessibility  # noqa: E402
import daily  # noqa: E402
import gift  # noqa: E402
import graphics  # noqa: E402
import shop  # noqa: E402
import quests  # noqa: E402
import spin  # noqa: E402
import wardrobe  # noqa: E402

TOOL = "tools/screens/menu.py"
MAPS = os.path.join(HERE, "..", "maps")
CANVAS = "Canvas"
CHARACTER_COUNT = 40
FIRST_MAP, LAST_MAP = 2, 11
CHARACTERS = CANVAS + "/Panel_Home/Showcase/Characters"
TRAIL_EMITTERS = 6

NAVY = "#1D2B53"
NAVY_SOFT = "#2A3D6E"
SKY = "#3FA9F5"
YELLOW = "#FFC93C"
ORANGE = "#FF8A3D"
GREEN = "#2FCB6B"
PINK = "#FF5C8A"
PURPLE = "#8E6BFF"
WHITE = "#FFFFFF"
RED = "#F0353F"
CARD = "#F4F7FB"
INK = "#22304F"
MUTED = "#8A97B0"


# ---- small builders ----------------------------------------------------------------------------------

def el(name, anchor, pos, size, comps=(), children=(), pivot=None, active=None, rot=None):
    """An interface element: a rectangle anchored to its parent, with components and children."""
    return obj(name, components=[rect(anchor, pos, size, pivot)] + list(comps), children=list(children) or None,
               active=active, rot=rot)


def band(name, edge, height, comps=(), children=()):
    """A strip across the whole width at the top (edge 1) or the bottom (edge 0)."""
    r = {"type": "UiRect", "anchor_min": [0, edge], "anchor_max": [1, edge], "pivot": [0.5, edge],
         "size": [0, height]}
    return obj(name, components=[r] + list(comps), children=list(children) or None)


def full(name, comps=(), children=(), active=None):
    return obj(name, components=[dict(FULL_RECT)] + list(comps), children=list(children) or None, active=active)


def img(color, texture=None, raycast=None, **extra):
    c = {"type": "Image", "color": color}
    if texture:
        c["texture"] = texture
    if raycast is not None:
        c["raycast_target"] = raycast
    c.update(extra)
    return c


def label(name, t, size, pos=(0, 0), box=(400, 80), color=WHITE, anchor=(0.5, 0.5), align=None, **extra):
    c = text(t, size, color)
    if align is not None:
        c["align"] = align
    c.update(extra)
    return el(name, anchor, pos, box, [c])


def clicks(*calls):
    """One Button per call (target path, operation[, argument]) and the press feedback. The buttons click
    in order and a hidden button clicks no more, so a call that hides the button's own panel goes last."""
    out = []
    for call in calls:
        wiring = {"target": call[0], "call": call[1]}
        if len(call) > 2:
            wiring["arg"] = call[2]
        out.append({"type": "Button", "on_click": wiring})
    return out + [{"type": "ButtonPress"}]


def click_sound():
    return (CANVAS, "SoundClose")


def disc(name, pos, diameter, color, anchor=(0.5, 0.5), children=(), active=None, comps=()):
    return el(name, anchor, pos, (diameter, diameter), [img(color, "ui/circle", raycast=False)] + list(comps),
              children, active=active)


def pill(name, anchor, pos, size, color, children=(), calls=(), shadow="#00000033", active=None):
    """A rounded button: a body with round ends, a drop shadow, and its label or icon as children."""
    w, h = size
    shape = [
        el("Shadow", (0.5, 0.5), (0, -8), (w - h, h), [img(shadow, raycast=False)], [
            disc("L", (-(w - h) / 2, 0), h, shadow), disc("R", ((w - h) / 2, 0), h, shadow)]),
        el("Body", (0.5, 0.5), (0, 0), (w - h, h), [img(color, raycast=False)], [
            disc("L", (-(w - h) / 2, 0), h, color), disc("R", ((w - h) / 2, 0), h, color)]),
    ]
    return el(name, anchor, pos, size, [img("#00000000")] + clicks(*calls), shape + list(children), active=active)


def badge(name, pos=(58, 58), active=None):
    """The red "something to claim" dot on a button's corner."""
    return disc(name, pos, 54, RED, children=[label("Mark", "!", 38, box=(54, 54))], active=active)


def gem_icon(name, pos, size):
    return el(name, (0.5, 0.5), pos, (size, size), [img("#5CE1E6", raycast=False)], [
        el("Facet", (0.5, 0.5), (-size * 0.14, size * 0.14), (size * 0.36, size * 0.36), [img("#C9FBFF", raycast=False)])],
        rot=[0, 0, 45])


def cup_icon(name, pos):
    return el(name, (0.5, 0.5), pos, (64, 64), [img("#00000000", raycast=False)], [
        el("Bowl", (0.5, 0.5), (0, 10), (46, 36), [img(YELLOW, raycast=False)]),
        disc("Rim", (0, 26), 46, YELLOW),
        el("Stem", (0.5, 0.5), (0, -14), (12, 20), [img("#E0A800", raycast=False)]),
        el("Foot", (0.5, 0.5), (0, -26), (34, 10), [img("#E0A800", raycast=False)]),
    ])


def close_button(calls):
    return el("Close", (1, 1), (-20, -20), (96, 96), [img("#00000000")] + clicks(*calls), [
        disc("Back", (0, -5), 96, "#00000033"), disc("Face", (0, 0), 96, RED),
        label("X", "x", 60, pos=(0, 6), box=(96, 96))])


def frame(name, title, color, calls, children=(), size=(1500, 860), comps=(), active=False, dim=True):
    """A popup: a dim cover over the menu and a card with a coloured title ribbon and a close button."""
    w, h = size
    card = el("Card", (0.5, 0.5), (0, -30), size, [img(CARD)], [
        el("Ribbon", (0.5, 1), (0, -60), (w, 120), [img(color, raycast=False)], [
            label("Title", title, 64, box=(w - 240, 120))]),
        close_button(calls)] + list(children))
    return full(name, [img("#0B1430AA" if dim else "#00000000"), {"type": "ActivationSwitch"}] + list(comps),
                [card], active=active)


# ---- icons for the tab bar ---------------------------------------------------------------------------

def icon_home():
    return [el("Roof", (0.5, 0.5), (0, 14), (60, 60), [img(WHITE, raycast=False)], rot=[0, 0, 45]),
            el("House", (0.5, 0.5), (0, -10), (64, 48), [img(WHITE, raycast=False)]),
            el("Door", (0.5, 0.5), (0, -18), (18, 30), [img(NAVY, raycast=False)])]


def icon_shop():
    return [gem_icon("Gem", (0, 0), 56)]


def icon_wear():
    return [el("Shirt", (0.5, 0.5), (0, -6), (50, 60), [img(WHITE, raycast=False)]),
            el("SleeveL", (0.5, 0.5), (-32, 14), (34, 24), [img(WHITE, raycast=False)], rot=[0, 0, 30]),
            el("SleeveR", (0.5, 0.5), (32, 14), (34, 24), [img(WHITE, raycast=False)], rot=[0, 0, -30]),
            el("Collar", (0.5, 0.5), (0, 22), (20, 12), [img(NAVY, raycast=False)])]


def icon_setting():
    teeth = [el("Tooth%d" % i, (0.5, 0.5), (0, 0), (82, 18), [img(WHITE, raycast=False)], rot=[0, 0, 45 * i])
             for i in range(4)]
    return teeth + [disc("Wheel", (0, 0), 62, WHITE), disc("Hole", (0, 0), 24, NAVY)]


def icon_quest():
    rows = []
    for i, y in enumerate((18, 0, -18)):
        rows.append(el("Tick%d" % i, (0.5, 0.5), (-20, y), (14, 14), [img(YELLOW, raycast=False)]))
        rows.append(el("Line%d" % i, (0.5, 0.5), (10, y), (36, 8), [img(NAVY, raycast=False)]))
    return [el("Sheet", (0.5, 0.5), (0, 0), (66, 76), [img(WHITE, raycast=False)], rows)]


TABS = [
    ("Home", "Panel_Home", "Home", icon_home),
    ("Shop", "Panel_Shop", "Shop", icon_shop),
    ("Wear", "Panel_Wear", "Wardrobe", icon_wear),
    ("Setting", "Panel_Setting", "Settings", icon_setting),
    ("Quest", "Panel_Quest", "Quests", icon_quest),
]


# The badges on the tabs: home gathers the home panel's three, quests has its own (the quest list's).
TAB_BADGES = {"Home": "ClaimBadge", "Quest": "ConfiQuest"}
HOME_BADGES = [("DailyButton", "confiDailireward"), ("GiftButton", "confiGiftonline"), ("SpinButton", "confSpin")]


def tab_path(key):
    return "%s/TabBar/Slot%s/%s" % (CANVAS, key, key)


def tab_calls(key, panel):
    calls = [(CANVAS, "OnBtnInMenu", tab_path(key)), (CANVAS, "OnShowPannel", CANVAS + "/" + panel)]
    calls = ([wardrobe.leave_call()] if key != "Wear" else []) + calls
    if key == "Home":
        calls.append((CANVAS + "/Panel_Home/Showcase", "SetOnEnable"))
    if key == "Setting":
        calls.append((CANVAS + "/Panel_Setting", "SetOnSetting"))
    return shop.tab_calls(key, calls)


def tab_bar():
    """Five icon tabs along the bottom. Each tab sits in a slot turned a quarter turn, so the selected
    tab's slide along its own x lifts it out of the bar and its trail underlines it."""
    slots = []
    spacing = 1920 / len(TABS)
    for i, (key, panel, caption, icon) in enumerate(TABS):
        face = obj("Face", rot=[0, 0, -90], components=[rect((0.5, 0.5), (0, 0), (170, 170))], children=[
            el("Icon", (0.5, 0.5), (0, 42), (90, 90), [img("#00000000", raycast=False)], icon()),
            label("Caption", caption, 24, pos=(0, -28), box=(170, 28)),
        ] + ([badge(TAB_BADGES[key], pos=(50, 70), active=False)] if key in TAB_BADGES else []))
        comps = [img("#00000000")] + clicks(*tab_calls(key, panel))
        if key == "Home":
            comps.append({"type": "ClaimBadge", "badge": tab_path("Home") + "/Face/" + TAB_BADGES["Home"],
                          "sources": [CANVAS + "/Panel_Home/%s/%s" % b for b in HOME_BADGES]})
        button = el(key, (0.5, 0.5), (0, 0), (170, 170), comps, [face])
        slots.append(el("Slot" + key, (0.5, 0.5), ((i - 2) * spacing, 0), (170, 170), [], [button], rot=[0, 0, 90]))
    # Drawn upright: it turns back the quarter turn of the tab it sits under.
    highlight = el("ChooseYellow", (0.5, 0.5), (0, 0), (170, 170), [img("#00000000", raycast=False)], [
        disc("Shade", (0, 36), 96, "#E8A900"),
        disc("Disc", (0, 42), 96, YELLOW)], rot=[0, 0, -90])
    # Turned a half turn so that, under a tab's quarter turn, it fills left to right across the screen.
    trail = el("TrailMenu", (0.5, 0.5), (0, 0), (10, 120), [img(WHITE, raycast=False, fill_method=1, fill_amount=0)],
               active=False, rot=[0, 0, 180])
    edge = band("Edge", 1, 8, [img(NAVY_SOFT, raycast=False)])
    return band("TabBar", 0, 170, [img(NAVY)], [edge] + slots + [highlight, trail])


# ---- top bar -------------------------------------------------------------------------------------------

def player_flag():
    """The player's own flag beside the name, filled in by the country lookup."""
    return obj("Flag", pos=[150, 30, 0], components=[
        {"type": "MeshRenderer", "mesh": "quad", "size": [54, 36, 1], "color": "#FFFFFF", "cast_shadows": False},
        {"type": "PlayerAds", "url": COUNTRY_LOOKUP_URL, "rendererFlag": CANVAS + "/TopBar/NameButton/Flag"}])


def top_bar():
    name = el("NameButton", (0, 1), (300, -80), (480, 110),
              [img("#00000000")] + clicks((CANVAS + "/PanelText", "Show"), (CHARACTERS, "Hide"), click_sound()), [
                  el("Plate", (0.5, 0.5), (0, 0), (480, 100), [img("#1D2B5399", raycast=False)]),
                  disc("Avatar", (-190, 0), 110, YELLOW, children=[
                      disc("Face", (0, -4), 80, "#FFE7B0"),
                      disc("EyeL", (-14, 4), 14, INK), disc("EyeR", (14, 4), 14, INK)]),
                  label("NamePlayer", "Player", 44, pos=(20, 0), box=(300, 80), align=0),
                  player_flag(),
                  el("Pencil", (0.5, 0.5), (200, 0), (16, 56), [img(YELLOW, raycast=False)], rot=[0, 0, -35]),
              ])
    gems = el("GemCounter", (1, 1), (-230, -80), (340, 96), [img("#00000000", raycast=False)], [
        el("Plate", (0.5, 0.5), (10, 0), (300, 84), [img("#1D2B5399", raycast=False)]),
        gem_icon("GemIcon", (-150, 0), 70),
        label("Gem", "0", 50, pos=(20, 0), box=(220, 80)),
    ])
    return band("TopBar", 1, 160, [img("#00000000", raycast=False)], [name, gems])


# ---- home panel ----------------------------------------------------------------------------------------

def showcase():
    """The character showcase: one model per character index, with the pedestal and the equipped trail.
    It lives in the home panel; the showcase's script puts the models on the pedestal's spot."""
    models = [obj("Human_%d" % n, active=False, components=[{"type": "CharacterModel", "index": n}])
              for n in range(CHARACTER_COUNT)]
    spot = [-232, -207, -93]  # where the showcase's script places the models, in this object's space
    pedestal = obj("Pedestal", pos=[spot[0], spot[1] - 60, spot[2]], rot=[-20, 0, 0], components=[
        {"type": "MeshRenderer", "mesh": "cylinder", "size": [560, 120, 560], "color": "#FFE082"}], children=[
        obj("Top", pos=[0, 62, 0], components=[
            {"type": "MeshRenderer", "mesh": "cylinder", "size": [500, 6, 500], "color": "#FFF2C2"}])])
    characters = obj("Characters", rot=[0, 180, 0], components=[{"type": "ActivationSwitch"}], children=models)
    holder = obj("Showcase", pos=[116, -116, 0], scale=0.5, children=[pedestal, characters], components=[
        {"type": "MenuManager", "Characters": CHARACTERS, "Gemtxt": CANVAS + "/TopBar/GemCounter/Gem",
         "LevelPlayer": CANVAS + "/Panel_Home/LevelCard/Star/LevelPlayer",
         "Cuptxt": CANVAS + "/Panel_Home/LevelCard/Cups/Cuptxt",
         "TxtExp": CANVAS + "/Panel_Home/LevelCard/Bar/TxtExp",
         "barExp": CANVAS + "/Panel_Home/LevelCard/Bar/barExp",
         "Smoke": CANVAS + "/Panel_Home/Showcase/Smoke",
         "listUplevel": experience_table()},
    ])
    holder["children"].append(obj("Smoke", active=False))
    return holder


def showcase_trail():
    """The equipped smoke trail as a ring of puffs circling the pedestal. Particles keep the size they have
    in the space of the model they are drawn with, so the ring has a model of its own, scaled up to canvas
    size; a trail's puffs bunch up over a short stretch, so several emitters share the ring."""
    emitters = []
    for k in range(TRAIL_EMITTERS):
        angle = math.radians(360 * k / TRAIL_EMITTERS)
        emitters.append(obj("Trail%d" % k, pos=[round(0.8 * math.cos(angle), 4), 0, round(0.8 * math.sin(angle), 4)],
                            components=[{"type": "ParticleEffect", "preset": "smoke_trail"}, {"type": "ShowcaseTrail"}]))
    return obj("EffectMenu", pos=[0, -262, 0], rot=[-20, 0, 0], scale=150, children=[
        obj("TrailOrbit", components=[{"type": "RotateConstantly", "degrees_per_second": [0, 40, 0]}],
            children=emitters)])


def level_card():
    return el("LevelCard", (0.5, 1), (-20, -80), (560, 130), [img("#00000000", raycast=False)], [
        el("Bar", (0.5, 0.5), (60, 16), (380, 46), [img("#1D2B5399", raycast=False)], [
            el("barExp", (0, 0.5), (6, 0), (368, 34), [img(GREEN, raycast=False, fill_amount=0)], pivot=(0, 0.5)),
            label("TxtExp", "0/200", 30, box=(368, 46)),
        ]),
        disc("Star", (-190, 16), 120, YELLOW, children=[
            disc("Inner", (0, 0), 96, "#FFB020"), label("LevelPlayer", "1", 54, box=(100, 100))]),
        label("LevelCaption", "LEVEL", 24, pos=(-190, -62), box=(160, 36), color=WHITE),
        el("Cups", (0.5, 0.5), (-30, -42), (200, 60), [img("#00000000", raycast=False)], [
            cup_icon("Cup", (-60, 0)), label("Cuptxt", "0", 38, pos=(30, 0), box=(120, 60), align=0)]),
    ])


def side_button(name, y, color, caption_obj, badge_name, calls, icon):
    return el(name, (0, 0.5), (130, y), (150, 150), [img("#00000000")] + clicks(*calls), [
        disc("Shadow", (0, -8), 140, "#00000033"), disc("Face", (0, 0), 140, color),
        el("Icon", (0.5, 0.5), (0, 6), (90, 90), [img("#00000000", raycast=False)], icon),
        caption_obj, badge(badge_name, active=False)])


def caption_plate(name, t):
    return el(name, (0.5, 0.5), (0, -88), (190, 46), [img("#1D2B53CC", raycast=False), text(t, 30)])


def home_panel():
    calendar = [el("Page", (0.5, 0.5), (0, -6), (70, 60), [img(WHITE, raycast=False)], [
        el("Top", (0.5, 1), (0, -8), (70, 16), [img(RED, raycast=False)]),
        label("Day", "7", 36, pos=(0, -8), box=(70, 44), color=INK)])]
    gift = [el("Box", (0.5, 0.5), (0, -10), (66, 50), [img(WHITE, raycast=False)], [
        el("Ribbon", (0.5, 0.5), (0, 0), (14, 50), [img(YELLOW, raycast=False)])]),
        el("Lid", (0.5, 0.5), (0, 20), (78, 16), [img("#FFE3EC", raycast=False)]),
        el("Bow", (0.5, 0.5), (0, 32), (30, 14), [img(YELLOW, raycast=False)])]
    wheel = [disc("Rim", (0, 0), 80, WHITE)] + [
        el("Spoke%d" % i, (0.5, 0.5), (0, 0), (72, 10), [img(c, raycast=False)], rot=[0, 0, 60 * i])
        for i, c in enumerate([ORANGE, GREEN, PURPLE])] + [disc("Hub", (0, 0), 20, INK),
                                                            el("Pointer", (0.5, 0.5), (0, 42), (16, 16), [img(RED, raycast=False)], rot=[0, 0, 45])]
    side = [
        side_button("DailyButton", 160, ORANGE, caption_plate("DailyCaption", "Daily"), "confiDailireward",
                    [(CANVAS + "/Dailyreward", "Show"), (CHARACTERS, "Hide"), click_sound()], calendar),
        side_button("GiftButton", -40, PINK, caption_plate("timeText", "15:00"), "confiGiftonline",
                    [(CANVAS + "/GiftOnline", "Show"), click_sound()], gift),
        side_button("SpinButton", -240, PURPLE, caption_plate("TimerSpin", "00:30:00"), "confSpin",
                    [(CANVAS + "/LuckySpin", "Show"), click_sound()], wheel),
    ]
    battle = pill("BattleButton", (1, 0), (-330, 460), (520, 170), ORANGE, [
        label("Label", "BATTLE", 76, pos=(0, 14), box=(480, 100)),
        label("Hint", "32 players, 3 rounds", 28, pos=(0, -44), box=(480, 40), color="#FFF1E0")],
        calls=[(CANVAS, "OnRandomMap")])
    select = pill("SelectButton", (1, 0), (-330, 270), (520, 130), GREEN, [
        label("Label", "SELECT MAP", 54, box=(480, 90))], calls=[(CANVAS, "OnSelectMap")])
    glow = disc("EffectWear", (0, -40), 760, "#FFFFFF26", children=[disc("Inner", (0, 0), 520, "#FFFFFF22")])
    return full("Panel_Home", [], [glow, showcase(), showcase_trail(), level_card()] + side + [battle, select])


# ---- the other tab panels ------------------------------------------------------------------------------

def go_home():
    return tab_calls("Home", "Panel_Home")


def tab_panel(name, title, color, children=(), comps=()):
    """A tab's panel: a card between the top bar and the tab bar, closed back to home."""
    card = el("Card", (0.5, 0.5), (0, 10), (1560, 700), [img(CARD)], [
        el("Ribbon", (0.5, 1), (0, -55), (1560, 110), [img(color, raycast=False)], [
            label("Title", title, 60, box=(1300, 110))]),
        close_button(go_home())] + list(children))
    return full(name, list(comps), [card], active=False)


def slider(name, y, caption, call):
    path = CANVAS + "/Panel_Setting/Card/" + name
    return el(name, (0.5, 0.5), (120, y), (800, 60), [
        img("#00000000"),
        {"type": "Slider", "value": 1, "fill": path + "/Fill", "handle": path + "/Handle",
         "on_value_changed": {"target": CANVAS + "/Panel_Setting", "call": call}}], [
        el("Track", (0.5, 0.5), (0, 0), (800, 26), [img("#D5DCE8", raycast=False)]),
        el("Fill", (0.5, 0.5), (0, 0), (800, 26), [img(GREEN, raycast=False)]),
        el("Handle", (1, 0.5), (0, 0), (76, 76), [img("#00000000", raycast=False)], [
            disc("Shadow", (0, -5), 76, "#00000033"), disc("Knob", (0, 0), 76, WHITE),
            disc("Dot", (0, 0), 30, GREEN)]),
        label("Caption", caption, 44, pos=(-620, 0), box=(360, 70), color=INK, align=2),
    ])


def settings_panel():
    return tab_panel("Panel_Setting", "SETTINGS", SKY, [
        slider("Vmusic", 110, "Music", "OnVoloumnMusic"),
        slider("Vsound", -40, "Sound", "OnVoloumnSound"),
        label("Version", "Knockabout 0.1", 28, pos=(0, -280), box=(600, 50), color=MUTED),
        accessibility.open_button(),
        graphics.settings_button(),
    ], comps=[{"type": "SettingManager", "Vmusic": CANVAS + "/Panel_Setting/Card/Vmusic",
               "Vsound": CANVAS + "/Panel_Setting/Card/Vsound", "audioMenu": "MenuMusic",
               "Characters": CHARACTERS}])


# ---- map selection -------------------------------------------------------------------------------------

def map_title(index):
    """The course's name from its map module when it has one, else "Map N"."""
    path = os.path.join(MAPS, "map%02d.py" % index)
    if os.path.exists(path):
        m = re.search(r'^TITLE\s*=\s*"([^"]+)"', open(path).read(), re.M)
        if m:
            return m.group(1)
    return "Map %d" % index


def map_button(index, col, row):
    path = "%s/SelectMap/Card/Maps/Map%d" % (CANVAS, index)
    cover = el("Cover", (0.5, 0.5), (0, 0), (260, 300), [img("#2A3550F2")] + clicks(click_sound()), [
        el("Shackle", (0.5, 0.5), (0, 30), (70, 70), [img("#FFFFFF", "ui/ring", raycast=False)]),
        el("Lock", (0.5, 0.5), (0, -10), (90, 70), [img("#FFFFFF", raycast=False)]),
        disc("Keyhole", (0, -6), 20, NAVY),
        label("Locked", "LOCKED", 30, pos=(0, -106), box=(240, 44))])
    return el("Map%d" % index, (0.5, 0.5), (-560 + col * 280, 140 - row * 330), (260, 300),
              [img(WHITE)] + clicks((CANVAS, "Select_Map", index), click_sound()), [
        el("Tile", (0.5, 1), (0, -100), (236, 176), [img("#C9D3E0", raycast=False)], [
            el("Hill", (0.5, 0), (-40, 84), (90, 90), [img("#A9B7C9", raycast=False)], rot=[0, 0, 45]),
            el("Hill2", (0.5, 0), (50, 72), (70, 70), [img("#B7C4D4", raycast=False)], rot=[0, 0, 45]),
            el("Ground", (0.5, 0), (0, 20), (236, 40), [img("#A0AFC3", raycast=False)])]),
        el("Picture", (0.5, 1), (0, -100), (236, 176), [img(WHITE, "map/%d" % index, raycast=False),
                                                        {"type": "MapPicture"}]),
        disc("Number", (-100, 100), 56, ORANGE, children=[label("N", str(index - 1), 32, box=(56, 56))]),
        label("Name", map_title(index), 30, pos=(0, -106), box=(250, 70), color=INK, wrap=True),
        cover])


def select_map():
    buttons = [map_button(FIRST_MAP + i, i % 5, i // 5) for i in range(LAST_MAP - FIRST_MAP + 1)]
    covers = ["%s/SelectMap/Card/Maps/Map%d/Cover" % (CANVAS, FIRST_MAP + i) for i in range(LAST_MAP - FIRST_MAP + 1)]
    grid = el("Maps", (0.5, 0.5), (0, -40), (1420, 660), [img("#00000000", raycast=False)], buttons)
    return frame("SelectMap", "CHOOSE A MAP", GREEN, [click_sound(), (CANVAS + "/SelectMap", "Hide")], [grid],
                 comps=[{"type": "MapSelectManager", "ListMapSelect": covers,
                         "Effect": CANVAS + "/Panel_Home/EffectMenu"}])


# ---- name entry, popups, loading -----------------------------------------------------------------------

def name_entry():
    field = CANVAS + "/PanelText/Card/InputName"
    return frame("PanelText", "YOUR NAME", SKY,
                 [click_sound(), (CHARACTERS, "Show"), (CANVAS + "/PanelText", "Hide")], [
        label("Hint", "Tap the field and type the name the other racers will see", 32, pos=(0, 130),
              box=(1000, 60), color=MUTED),
        el("InputName", (0.5, 0.5), (0, 10), (800, 110), [
            img(WHITE), {"type": "TextInput", "character_limit": 16, "text_display": field + "/Text",
                         "placeholder": field + "/Placeholder"}], [
            el("Frame", (0.5, 0.5), (0, -56), (800, 6), [img(SKY, raycast=False)]),
            el("Text", (0.5, 0.5), (0, 0), (760, 100), [text("", 54, INK)]),
            el("Placeholder", (0.5, 0.5), (0, 0), (760, 100), [text("Player name", 54, "#B8C2D3")])]),
        pill("Ok", (0.5, 0.5), (0, -170), (360, 120), GREEN, [label("Label", "OK", 56, box=(300, 90))],
             calls=[click_sound(), (CHARACTERS, "Show"), (CANVAS + "/PanelText", "Hide")]),
    ], size=(1200, 620))


def reward_popups():
    daily_close = [click_sound(), (CANVAS, "CheckDailyReward"), (CANVAS + "/Dailyreward", "Hide")]
    return [
        frame("Dailyreward", "DAILY REWARD", ORANGE, daily.close_calls(daily_close), daily.children(), comps=daily.manager()),
        frame("GiftOnline", "ONLINE GIFT", PINK, gift.close_calls([click_sound(), (CANVAS + "/GiftOnline", "Hide")]),
              gift.children(), size=(1000, 700), comps=gift.manager()),
        frame("LuckySpin", "LUCKY SPIN", PURPLE, [click_sound(), (CANVAS + "/LuckySpin", "Hide")], **spin.frame_parts()),
        spin.reward_panel(),
    ]


def loading():
    return full("Loading", [img(NAVY)], [
        label("Title", "Knockabout", 130, pos=(0, 120), box=(1400, 180)),
        el("LoadingBack", (0.5, 0.5), (0, -200), (1000, 48), [img("#0B1430", raycast=False)]),
        el("LoadingImage", (0.5, 0.5), (0, -200), (1000, 48), [img(YELLOW, raycast=False, fill_amount=0)]),
        label("txtloading", "0%", 48, pos=(0, -280), box=(400, 70)),
        label("Tip", "Only the first finishers qualify: stay on your feet!", 34, pos=(0, -380), box=(1400, 60),
              color="#FFFFFFAA"),
    ], active=False)


def background():
    blobs = [disc("Blob%d" % i, pos, d, "#FFFFFF14") for i, (pos, d) in enumerate(
        [((-720, 300), 520), ((760, 260), 380), ((-420, -420), 300), ((560, -380), 640), ((60, 420), 220)])]
    return full("Background", [img(SKY)], [
        el("Horizon", (0.5, 0), (0, 260), (4000, 520), [img("#3597E6", raycast=False)])] + blobs)


def canvas():
    fields = {
        "type": "Canvasmanager",
        "Home": tab_path("Home"), "Shop": tab_path("Shop"), "Wear": tab_path("Wear"),
        "Setting": tab_path("Setting"), "Quest": tab_path("Quest"),
        "ChooseYellow": CANVAS + "/TabBar/ChooseYellow", "TrailMenu": CANVAS + "/TabBar/TrailMenu",
        "Panel_Home": CANVAS + "/Panel_Home", "Panel_Shop": CANVAS + "/Panel_Shop",
        "Panel_Wear": CANVAS + "/Panel_Wear", "Panel_Setting": CANVAS + "/Panel_Setting",
        "Panel_Quest": CANVAS + "/Panel_Quest",
        "Characters": CHARACTERS, "SelectMap": CANVAS + "/SelectMap",
        "Gem": CANVAS + "/TopBar/GemCounter/Gem", "NamePlayer": CANVAS + "/TopBar/NameButton/NamePlayer",
        "txtloading": CANVAS + "/Loading/txtloading", "Loading": CANVAS + "/Loading",
        "LoadingImage": CANVAS + "/Loading/LoadingImage",
        "InputName": CANVAS + "/PanelText/Card/InputName", "PanelText": CANVAS + "/PanelText",
        "timeText": CANVAS + "/Panel_Home/GiftButton/timeText",
        "confiDailireward": CANVAS + "/Panel_Home/DailyButton/confiDailireward",
        "confiGiftonline": CANVAS + "/Panel_Home/GiftButton/confiGiftonline",
        "confSpin": CANVAS + "/Panel_Home/SpinButton/confSpin",
        "Dailyreward": CANVAS + "/Dailyreward",
        "TimerSpin": CANVAS + "/Panel_Home/SpinButton/TimerSpin",
        "EffectMenu": CANVAS + "/Panel_Home/EffectMenu",
        "EffectWear": CANVAS + "/Panel_Home/EffectWear",
        "ConfiQuest": tab_path("Quest") + "/Face/ConfiQuest",
        **quests.canvas_fields(),
    }
    panels = [
        home_panel(),
        tab_panel("Panel_Shop", "GEM SHOP", "#19B6C9", shop.children(), comps=shop.manager(CHARACTERS)),
        tab_panel("Panel_Wear", "WARDROBE", PURPLE, *wardrobe.panel()),
        settings_panel(),
        tab_panel("Panel_Quest", "QUESTS", ORANGE, *quests.panel()),
    ]
    return obj(CANVAS, components=[{"type": "Canvas"}, fields], children=[background()] + panels + [
        top_bar(), tab_bar(), select_map(), name_entry(), graphics.panel()] + reward_popups() + [
        accessibility.popup(), loading()])


def scene():
    return {"name": "Menu", "objects": [
        {"prefab": "AudioSoundManager"},
        obj("Sun", rot=[35, 150, 0], components=[{"type": "DirectionalLight", "intensity": 1.1, "shadows": False}]),
        obj("MenuMusic", components=[{"type": "AudioMenu", "audio": "MenuMusic"},
                                     {"type": "AudioSource", "clip": "sounds/menu_music.wav", "loop": True,
                                      "play_on_start": True}]),
        canvas(),
    ]}


def main():
    write("scenes/menu.json", "Build index 1, the main menu: tabs, showcase, name, clocks, map selection and the "
          "reward popups' frames.", scene(), TOOL)


if __name__ == "__main__":
    main()
