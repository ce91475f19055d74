"""The race prefabs every map shares: the bots, the player, the race HUD and the camera rig."""
from kit.services import COUNTRY_LOOKUP_URL
from kit.docs import obj, mesh, rect, text, button, FULL_RECT
from course import CHARACTERS

SMOKE_VARIANTS = 8


def racer_body():
    return [{"type": "Body", "mass": 1, "friction": 0, "freeze_rotation_x": True, "freeze_rotation_y": True,
             "freeze_rotation_z": True},
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}]


def bot_base_prefab():
    """Everything a bot racer is but its character model: body, agent, script and name label."""
    label = obj("Label", [0, 0, 0], [{"type": "Label3D", "text": "", "size": 0.35, "offset": [0, 2.25, 0]}], children=[
        obj("Flag", [0, 2.65, 0], [mesh("quad", [0.4, 0.3, 1], "#FFFFFF", billboard=True, cast_shadows=False)])])
    return obj("Bot", tag="Human",
               components=racer_body() + [{"type": "NavAgent", "speed": 4},
                                           {"type": "AI", "Rig": ".", "Name": "Label", "Heath": "Label"}],
               children=[label])


def bot_prefab(n):
    """The bot with character n: the base, its own name and its character model."""
    return {"prefab": "Bot", "name": "AI_%d" % n, "components": [{"type": "AI", "Character": "Character"}],
            "children": [obj("Character", components=[{"type": "CharacterModel", "index": n}])]}


def player_flag(path, pos, size=(0.44, 0.33, 1)):
    """The player's flag quad above the name, filled in by the country lookup."""
    return obj("Flag", pos, [mesh("quad", size, "#FFFFFF", billboard=True, cast_shadows=False),
                             {"type": "PlayerAds", "url": COUNTRY_LOOKUP_URL, "rendererFlag": path}])


def player_prefab():
    models = [obj("Character_%d" % n, active=False, components=[{"type": "CharacterModel", "index": n}])
              for n in range(CHARACTERS)]
    smokes = [obj("Smoke_%d" % k, active=False,
                  components=[{"type": "ParticleEffect", "preset": "smoke_trail", "variant": k, "play_on_create": True}])
              for k in range(SMOKE_VARIANTS)]
    heath = obj("Heath", [0, 0, 0], children=[
        obj("Name", components=[{"type": "Label3D", "text": "Player", "size": 0.4, "offset": [0, 2.25, 0],
                                 "color": "#FFE14D"}]),
        player_flag("Heath/Flag", [0, 2.7, 0])])
    return obj("Player", tag="Player",
               components=racer_body() + [{
                   "type": "PlayerController", "Rig": ".", "Name": "Heath/Name", "Heath": "Heath", "Smoke": "Smoke",
                   "_List_Smoke": ["Smoke/Smoke_%d" % k for k in range(SMOKE_VARIANTS)]}],
               children=[obj("Models", children=models), heath, obj("Smoke", active=False, children=smokes)])


def popup(name, title, subtitle, color, cue=None):
    """A result card; `cue`, when given, is the symbol on a badge above it that says the same as its colour,
    shown while colour-safe cues are on."""
    children = [obj("Title", components=[rect([0.5, 0.5], [0, 40], [860, 140]), text(title, 110)]),
                obj("Subtitle", components=[rect([0.5, 0.5], [0, -80], [860, 70]), text(subtitle, 44)])]
    components = [rect([0.5, 0.5], [0, 80], [900, 300]), {"type": "Image", "color": color}]
    if cue:
        children.append(obj("Cue", active=False, components=[
            rect([0.5, 1], [0, 10], [150, 150]), {"type": "Image", "color": "#1B2A4A", "texture": "ui/circle"}],
            children=[obj("Face", components=[rect([0.5, 0.5], [0, 0], [126, 126]),
                                              {"type": "Image", "color": "#FFFFFF", "texture": "ui/circle"}]),
                      obj("Symbol", components=[rect([0.5, 0.5], [0, 0], [126, 126]), text(cue, 96, "#1B2A4A")])]))
        components.append({"type": "ColourSafeCue", "Cue": name + "/Cue"})
    return obj(name, active=False, components=components, children=children)


def spectate_bar():
    """What a player who is done watches the round with: the racer followed, next racer and fast-forward. Over
    the popups, which stay up under it, and under the pause panel."""
    caption = obj("Caption", components=[rect([0.5, 0.5], [-185, 38], [460, 50]), text("WATCHING", 34, "#FFE14D")])
    name = obj("TxtName", components=[rect([0.5, 0.5], [-185, -22], [460, 76]), text("", 56)])
    next_racer = obj("Next", components=[rect([0.5, 0.5], [145, 0], [170, 130]), {"type": "Image", "color": "#3B82F6"},
                                         button("NextRacer", "Spectate")],
                     children=[obj("Label", components=[rect([0.5, 0.5], [0, 0], [170, 130]), text("NEXT", 46)])])
    speed = obj("Speed", components=[rect([0.5, 0.5], [330, 0], [170, 130]), {"type": "Image", "color": "#F5A524"},
                                     button("FastForward", "Spectate")],
                children=[obj("Label", components=[rect([0.5, 0.5], [0, 34], [170, 50]), text("SPEED", 30, "#1B2A4A")]),
                          obj("TxtSpeed", components=[rect([0.5, 0.5], [0, -18], [170, 76]), text("1x", 60, "#1B2A4A")])])
    bar = obj("Bar", active=False, components=[rect([0.5, 0], [0, 125], [860, 170]),
                                               {"type": "Image", "color": "#1B2A4AE6"}],
              children=[caption, name, next_racer, speed])
    return obj("Spectate", components=[FULL_RECT, {"type": "Spectator", "Bar": "Spectate/Bar", "EndScreen": "popupEndGame",
                                        "Controls": ["Joystick", "Jump"], "TxtName": "Spectate/Bar/TxtName",
                                        "TxtSpeed": "Spectate/Bar/Speed/TxtSpeed"}], children=[bar])


def race_canvas_prefab():
    full = FULL_RECT
    hud = [
        obj("CountBack", components=[rect([0.5, 1], [0, -70], [300, 90]), {"type": "Image", "color": "#00000066"}]),
        obj("TxtCountFinish", components=[rect([0.5, 1], [0, -70], [300, 90]), text("0|3", 64)]),
        obj("Pause", components=[rect([1, 1], [-90, -90], [110, 110]), {"type": "Image", "color": "#FFFFFFCC"},
                                 button("_pause"), button("Show", "PausePanel")],
            children=[obj("Label", components=[rect([0.5, 0.5], [0, 0], [110, 110]), text("II", 56, "#333344")])]),
        # The controls sit on a dark outline with a dark-tinted base, so they read on white floors too.
        obj("Joystick", components=[rect([0, 0], [260, 260], [320, 320]),
                                    {"type": "JoystickView", "base_color": "#FFFFFFD9", "fill_color": "#141A3550",
                                     "outline_color": "#0D0F248C", "handle_color": "#FFFFFFF2"},
                                    {"type": "OnScreenJoystick", "handle_range": 120, "dead_zone": 0.1},
                                    {"type": "OnScreenControlLink"}]),
        obj("Jump", components=[rect([1, 0], [-240, 240], [230, 230]),
                                {"type": "JumpButtonView", "color": "#FFFFFFD9", "outline_color": "#0D0F248C"},
                                {"type": "JumpButton"}, {"type": "OnScreenControlLink"}]),
        # 3, 2, 1, GO over the start gate's three seconds.
        obj("Countdown", components=[rect([0.5, 0.5], [0, 120], [600, 300]),
                                     {"type": "StartCountdown", "Label": "Countdown/Label",
                                      "Shadow": "Countdown/Shadow", "Sound": "sounds/countdown.wav"}],
            children=[obj("Shadow", active=False, components=[rect([0.5, 0.5], [8, -8], [600, 300]),
                                                               text("", 240, "#1B2A4ACC")]),
                      obj("Label", active=False, components=[rect([0.5, 0.5], [0, 0], [600, 300]),
                                                              text("", 240, "#FFE14D")])]),
    ]
    waiting = obj("Waiting", active=False, components=[rect([0.5, 0.5], [0, 0], [1000, 420]),
                                                       {"type": "Image", "color": "#243B6BEE"}], children=[
        obj("Title", components=[rect([0.5, 0.5], [0, 110], [960, 140]), text("FINISHED!", 110, "#FFE14D")]),
        obj("Subtitle", components=[rect([0.5, 0.5], [0, -10], [960, 70]), text("Waiting for the others", 48)]),
        obj("TxtWaitingCount", components=[rect([0.5, 0.5], [0, -110], [960, 80]), text("", 56)]),
    ])
    popups = [
        obj("popupEndGame", active=False, components=[full, {"type": "Image", "color": "#1B2A4A99"}],
            children=[waiting]),
        popup("popupQualified", "QUALIFIED!", "On to the next round", "#2FBF71EE", cue="\u2714"),
        popup("popupeliminated", "KNOCKED OUT", "Better luck next time", "#E5484DEE", cue="\u2716"),
        popup("popupFinish", "FINISH!", "What a race", "#F5A524EE"),
    ]
    paused = obj("PausePanel", active=False, components=[full, {"type": "Image", "color": "#00000088"},
                                                         {"type": "ActivationSwitch"}], children=[
        obj("Play", components=[rect([0.5, 0.5], [-140, 0], [220, 220]), {"type": "Image", "color": "#2FBF71"},
                                button("_play"), button("Hide", "PausePanel")],
            children=[obj("Label", components=[rect([0.5, 0.5], [0, 0], [220, 100]), text("PLAY", 50)])]),
        obj("Home", components=[rect([0.5, 0.5], [140, 0], [220, 220]), {"type": "Image", "color": "#3B82F6"},
                                button("Scene_Main")],
            children=[obj("Label", components=[rect([0.5, 0.5], [0, 0], [220, 100]), text("HOME", 50)])]),
    ])
    return obj("RaceCanvas", components=[
        {"type": "Canvas"},
        {"type": "RaceControlsLayout", "Joystick": "Joystick", "Jump": "Jump"},
        {"type": "CanvasGamePlayManager", "TxtCountFinish": "TxtCountFinish", "popupFinish": "popupFinish",
         "popupQualified": "popupQualified", "popupeliminated": "popupeliminated", "popupEndGame": "popupEndGame",
         "Waiting": "popupEndGame/Waiting", "TxtWaitingCount": "popupEndGame/Waiting/TxtWaitingCount"}],
        children=hud + popups + [spectate_bar(), paused])


def camera_rig_prefab():
    return obj("CameraRig", components=[{"type": "CameraController", "Time": 3}], children=[
        obj("Main Camera", [0, 3.8, -5.9], tag="MainCamera", components=[{"type": "Camera", "fov": 60, "far": 400}])])


def write_all(write):
    write("prefabs/Bot.json", "The bot racer every AI_n is made from, without a character model.", bot_base_prefab())
    for n in range(CHARACTERS):
        write("prefabs/AI_%d.json" % n, "Bot racer with character %d." % n, bot_prefab(n))
    write("prefabs/Player.json", "The player's racer: one model per character index under Models.", player_prefab())
    write("prefabs/RaceCanvas.json", "The race HUD: referee, count, pause, joystick, jump and the result popups.",
          race_canvas_prefab())
    write("prefabs/CameraRig.json", "The race camera rig with the main camera as its child.", camera_rig_prefab())
