"""The lucky spin: the wheel of six prize segments under a pointer, the gem counter, the paid, free and
advert spin buttons, and the reward panel that shows what the wheel paid."""

FRAME = "Canvas/LuckySpin"
CARD = FRAME + "/Card"
WHEEL = CARD + "/Wheel/Spin"
REWARD = "Canvas/SpinReward"
SEGMENTS = 6
WHEEL_SIZE = 620
SEGMENT_COLOURS = ["#FF8A3D", "#3FA9F5", "#2FCB6B", "#FF5C8A", "#FFC93C", "#8E6BFF"]
# Amount each segment pays (gems; segment 2 experience), the roll's cumulative upper bounds for
# segments 0 to 4 (so 30, 25, 20, 12, 8 and 5 in a hundred) and the spin's characters.
REWARDS = [5, 10, 200, 20, 50, 50]
PERCENTAGES = [29, 54, 74, 86, 94]
SPIN_CHARACTERS = [28, 33, 36]
TRAIL_COUNT = 10
LEVEL_CHARACTERS = [1, 3, 5, 6]


def centre_angle(k):
    """Segment k's middle, in degrees clockwise from the top; the wheel turned by it brings k under the pointer."""
    return 360 // SEGMENTS * k + 180 // SEGMENTS


def picture(name):
    return "rewards/" + name


def sprites():
    """0 five gems, 1 a gem, 2 experience, 4 fifty gems, 6 to 9 the level-reward characters."""
    out = [picture("gems5"), picture("gem"), picture("exp"), picture("gem"), picture("gems50"), picture("gem")]
    return out + ["nv/%d" % n for n in LEVEL_CHARACTERS]


def prize(m, name, tex, amount, size=96, active=None, comps=()):
    children = [m.el("Picture", (0.5, 0.5), (0, 18), (size, size), [m.img("#FFFFFF", tex, raycast=False)] + list(comps))]
    if amount:
        children.append(m.label("Amount", amount, 40, pos=(0, -58), box=(160, 50)))
    return m.el(name, (0.5, 0.5), (0, 0), (160, 160), [m.img("#00000000", raycast=False)], children, active=active)


def segment(m, k, prizes):
    import math
    c = centre_angle(k)
    r = WHEEL_SIZE * 0.31
    place = m.el("Prize", (0.5, 0.5), (r * math.sin(math.radians(c)), r * math.cos(math.radians(c))), (160, 160),
                 [m.img("#00000000", raycast=False)], prizes, rot=[0, 0, -c])
    wedge = m.el("Wedge", (0.5, 0.5), (0, 0), (WHEEL_SIZE, WHEEL_SIZE),
                 [m.img(SEGMENT_COLOURS[k], "ui/circle", raycast=False, fill_method=2, fill_amount=1 / SEGMENTS)],
                 rot=[0, 0, -(360 // SEGMENTS) * k])
    return m.el("Segment%d" % k, (0.5, 0.5), (0, 0), (WHEEL_SIZE, WHEEL_SIZE), [m.img("#00000000", raycast=False)],
                [wedge, place])


def wheel(m):
    prizes = [
        [prize(m, "Gems", picture("gems5"), "5")],
        [prize(m, "Gems", picture("gem"), "10")],
        [prize(m, "Experience", picture("exp"), "200")],
        [prize(m, "SmokePrize", "", "", comps=()), prize(m, "SmokeGone", picture("gem"), "20", active=False)],
        [prize(m, "Gems", picture("gems50"), "50", size=110)],
        [prize(m, "CharacterPrize", "", ""), prize(m, "CharacterGone", picture("gems50"), "50", size=110, active=False)],
    ]
    # The offered character's portrait is sized natively and scaled down by the script; its holder
    # brings it back to the segment's size.
    prizes[5][0]["children"] = [m.el("Holder", (0.5, 0.5), (0, 0), (160, 160), [m.img("#00000000", raycast=False)], [
        m.el("IconGetCharacter", (0.5, 0.5), (0, 0), (256, 256), [m.img("#FFFFFF", "nv/28", raycast=False)])],
        rot=None)]
    prizes[5][0]["children"][0]["scale"] = 2.4
    prizes[3][0]["children"] = [m.el("IconGetSmoke", (0.5, 0.5), (0, 0), (96, 96),
                                     [m.img("#FFFFFF", picture("smoke_1"), raycast=False)])]
    spokes = [m.el("Spoke%d" % k, (0.5, 0.5), (0, 0), (8, WHEEL_SIZE), [m.img("#FFFFFF", raycast=False)],
                   rot=[0, 0, -(360 // SEGMENTS) * k]) for k in range(SEGMENTS // 2)]
    spin = m.el("Spin", (0.5, 0.5), (0, 0), (WHEEL_SIZE, WHEEL_SIZE), [m.img("#00000000", raycast=False)],
                [segment(m, k, prizes[k]) for k in range(SEGMENTS)] + spokes)
    return m.el("Wheel", (0.5, 0.5), (-320, -50), (WHEEL_SIZE + 40, WHEEL_SIZE + 40), [m.img("#00000000", raycast=False)], [
        m.disc("Shadow", (0, -12), WHEEL_SIZE + 40, "#00000033"),
        m.disc("Rim", (0, 0), WHEEL_SIZE + 40, m.NAVY),
        spin,
        m.disc("Hub", (0, 0), 110, m.WHITE, children=[m.disc("Dot", (0, 0), 60, m.PURPLE)]),
        m.el("Pointer", (0.5, 1), (0, 10), (70, 70), [m.img(m.RED, raycast=False)], rot=[0, 0, 45]),
        m.disc("PointerCap", (0, WHEEL_SIZE / 2 + 34), 44, m.RED),
    ])


def spin_button(m, name, y, colour, caption, hint, call, active=None):
    return m.pill(name, (0.5, 0.5), (400, y), (560, 140), colour, [
        m.label("Label", caption, 56, pos=(0, 16), box=(520, 80)),
        m.label("Hint", hint, 28, pos=(0, -38), box=(520, 40), color="#FFFFFFCC")],
        calls=[(FRAME, call)], active=active)


def frame_parts():
    """The spin frame's contents and script, for the menu's popup frame."""
    import menu as m
    counter = m.el("GemCounter", (0.5, 0.5), (400, 230), (340, 96), [m.img("#00000000", raycast=False)], [
        m.el("Plate", (0.5, 0.5), (10, 0), (300, 84), [m.img("#1D2B5399", raycast=False)]),
        m.gem_icon("GemIcon", (-150, 0), 70),
        m.label("txtgem", "0", 50, pos=(20, 0), box=(220, 80))])
    children = [
        wheel(m), counter,
        spin_button(m, "BtnSpinLucky", 60, m.GREEN, "SPIN", "10 gems", "SpinReward"),
        spin_button(m, "BtnSpinLuckyAds", 60, m.ORANGE, "WATCH AD", "spin for free after a video", "SpinRewardAds",
                    active=False),
        spin_button(m, "BtnSpinLuckyTimer", -130, m.SKY, "FREE SPIN", "one every 30 minutes", "SpinRewardTimer"),
        m.label("Odds", "Win gems, experience, a smoke trail or a new racer!", 30, pos=(400, -290), box=(620, 90),
                color=m.MUTED, wrap=True),
    ]
    segment_path = lambda k: "%s/Segment%d/Prize" % (WHEEL, k)  # noqa: E731
    script = {
        "type": "SpinManager", "canvasmanager": m.CANVAS, "menuManager": m.CANVAS + "/Panel_Home/Showcase",
        "Spin": WHEEL,
        "BtnSpinLucky": CARD + "/BtnSpinLucky", "BtnSpinLuckyTimer": CARD + "/BtnSpinLuckyTimer",
        "BtnSpinLuckyAds": CARD + "/BtnSpinLuckyAds",
        "ListReward": REWARDS, "ListPercentage": PERCENTAGES,
        "ListAngular": [centre_angle(k) for k in range(SEGMENTS)],
        "ListSprite": sprites(),
        "IconGetReward": REWARD + "/Card/IconGetReward", "PanelReward": REWARD,
        "iconSpin": [segment_path(5) + "/CharacterPrize", segment_path(5) + "/CharacterGone",
                     segment_path(3) + "/SmokePrize", segment_path(3) + "/SmokeGone"],
        "ListiconSmoke": [picture("smoke_%d" % n) for n in range(TRAIL_COUNT)],
        "ListiconCharacters": ["nv/%d" % n for n in SPIN_CHARACTERS],
        "IconGetSmoke": segment_path(3) + "/SmokePrize/IconGetSmoke",
        "IconGetCharacter": segment_path(5) + "/CharacterPrize/Holder/IconGetCharacter",
        "listCharactersSpin": SPIN_CHARACTERS,
        "txtgem": CARD + "/GemCounter/txtgem", "txtFGetgem": REWARD + "/Card/txtFGetgem",
    }
    return {"children": children, "comps": [script]}


def reward_panel():
    """What the wheel paid, over the menu; its first two children are the level-up variant's title and
    close button. A tap anywhere closes it."""
    import menu as m
    close = [m.click_sound(), (REWARD, "Hide")]
    return m.full("SpinReward", [m.img("#0B1430CC"), {"type": "ActivationSwitch"}] + m.clicks(*close), [
        m.el("LevelUp", (0.5, 0.5), (0, 300), (900, 120), [m.img(m.ORANGE, raycast=False)], [
            m.label("Title", "LEVEL UP!", 70, box=(880, 120))], active=False),
        m.pill("LevelUpClose", (0.5, 0.5), (0, -330), (360, 120), m.GREEN, [m.label("Label", "OK", 56, box=(300, 90))],
               calls=close, active=False),
        m.el("Card", (0.5, 0.5), (0, 0), (640, 520), [m.img("#00000000", raycast=False)], [
            m.label("YouWon", "YOU WON", 64, pos=(0, 210), box=(640, 90)),
            m.disc("Glow", (0, 0), 420, "#FFFFFF22", children=[m.disc("Inner", (0, 0), 300, "#FFFFFF22")]),
            m.el("IconGetReward", (0.5, 0.5), (0, 0), (96, 96), [m.img("#FFFFFF", picture("gem"), raycast=False)]),
            m.label("txtFGetgem", "", 72, pos=(0, -200), box=(500, 100), color=m.YELLOW),
        ]),
    ], active=False)
