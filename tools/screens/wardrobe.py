"""The wardrobe tab: the showcase with the previewed character and trail, the character tiles (sold for
gems or adverts, or won elsewhere), the smoke-trail tiles, and the buy buttons under the showcase."""

PANEL = "Canvas/Panel_Wear"
CARD = PANEL + "/Card"
STAGE = CARD + "/Stage"
CHARACTER_PAGE = CARD + "/CharactersPage"
SMOKE_PAGE = CARD + "/SmokePage"
CHARACTER_COUNT = 40
# Won through the level, the daily reward and the lucky spin: their tiles say where instead of selling.
REWARD_ONLY = {1, 3, 5, 6, 8, 12, 28, 33, 36}
TRAILS = ["Cloud", "Hearts", "Stars", "Frost", "Confetti", "Emerald", "Haze", "Flame", "Soot", "Sparkle"]
STAGE_SCALE = 0.32


def price(n):
    """Gems for a sold character: five tiers from 100 to 300."""
    return 0 if n in REWARD_ONLY else 100 + (n % 5) * 50


def adverts(n):
    """Some sold characters can also be had by watching three adverts."""
    return 3 if n not in REWARD_ONLY and n % 4 == 2 else 0


def smoke_price(n):
    return 0 if n == 0 else 30 + 10 * n


def tile_path(n):
    return "%s/Grid/Tile%d" % (CHARACTER_PAGE, n)


def smoke_path(n):
    return "%s/Grid/Smoke%d" % (SMOKE_PAGE, n)


def lock(m, size, veil="#0B143040"):
    """A light veil over the tile and a padlock in its lower right corner."""
    w, h = size
    x, y = w / 2 - 22, -h / 2 + 20
    return m.el("Lock", (0.5, 0.5), (0, 0), size, [m.img(veil, raycast=False)], [
        m.disc("Back", (x, y + 4), 40, "#0B1430B0"),
        m.el("Shackle", (0.5, 0.5), (x, y + 10), (22, 22), [m.img(m.WHITE, "ui/ring", raycast=False)]),
        m.el("Body", (0.5, 0.5), (x, y), (26, 18), [m.img(m.WHITE, raycast=False)])])


def character_tile(m, n):
    col, row = n % 8, n // 8
    call = "GetCharacterReward" if n in REWARD_ONLY else "GetCharacter"
    owned = m.disc("Owned", (40, 34), 34, m.GREEN, children=[m.disc("Dot", (0, 0), 12, m.WHITE)], active=False)
    return m.el("Tile%d" % n, (0.5, 0.5), (230 + (col - 3.5) * 134, 120 - row * 100), (110, 92),
                [m.img(m.WHITE, "nv/%d" % n)] + m.clicks((STAGE, call, n)), [owned, lock(m, (110, 92))])


def smoke_tile(m, n):
    col, row = n % 5, n // 5
    return m.el("Smoke%d" % n, (0.5, 0.5), (230 + (col - 2) * 190, 70 - row * 210), (150, 150),
                [m.img(m.WHITE, "rewards/smoke_%d" % n)] + m.clicks((STAGE, "GetSmoke", n)), [
                    lock(m, (150, 150), veil="#00000000"),
                    m.label("Name", TRAILS[n], 28, pos=(0, -98), box=(180, 40), color=m.INK)])


def buy_button(m, name, pos, colour, caption, call, icon):
    """A buy button whose first child is its caption text, as the wardrobe script rewrites it."""
    return m.el(name, (0.5, 0.5), pos, (200, 86), [m.img(colour)] + m.clicks((STAGE, call)), [
        m.label("Caption", caption, 40, pos=(22, 0), box=(150, 80)), icon], active=False)


def advert_icon(m):
    return m.el("Ad", (0.5, 0.5), (-70, 0), (56, 40), [m.img(m.WHITE, raycast=False)], [
        m.label("Play", "AD", 24, box=(56, 40), color=m.ORANGE)])


def stage(m):
    spot = [-232, -207, -93]
    pedestal = m.obj("Pedestal", pos=[spot[0], spot[1] - 60, spot[2]], rot=[-20, 0, 0], components=[
        {"type": "MeshRenderer", "mesh": "cylinder", "size": [520, 110, 520], "color": "#C9B8FF"}], children=[
        m.obj("Top", pos=[0, 57, 0], components=[
            {"type": "MeshRenderer", "mesh": "cylinder", "size": [470, 6, 470], "color": "#E6DDFF"}])])
    previews = [m.obj("Trail%d" % n, active=False, children=[
        m.obj("Orbit", components=[{"type": "RotateConstantly", "degrees_per_second": [0, 60, 0]}], children=[
            m.obj("Trail", pos=[0.78, 0, 0], components=[
                {"type": "ParticleEffect", "preset": "smoke_trail", "variant": n, "play_on_create": True}])])])
        for n in range(len(TRAILS))]
    smoke = m.obj("Smoke", pos=[spot[0], spot[1] + 20, 0], rot=[-20, 0, 0], scale=500, active=False,
                  children=previews)
    return m.obj("Stage", pos=[-486, -115, 0], scale=STAGE_SCALE, children=[pedestal, smoke], components=[
        script(m)])


def script(m):
    n = range(CHARACTER_COUNT)
    return {
        "type": "WearManager", "canvasmanager": m.CANVAS, "Characters": m.CHARACTERS,
        "SkinChoose": CARD + "/Tabs/SkinChoose", "BtnHuman": CARD + "/Tabs/BtnHuman",
        "BtnSmoke": CARD + "/Tabs/BtnSmoke",
        "UnLockHuman": CHARACTER_PAGE + "/UnLockHuman", "UnLockAdsHuman": CHARACTER_PAGE + "/UnLockAdsHuman",
        "UnLockSmoke": SMOKE_PAGE + "/UnLockSmoke",
        "HumanList": [tile_path(i) for i in n], "SmokeList": [smoke_path(i) for i in range(len(TRAILS))],
        "ChooseHuman": CARD + "/ChooseHuman", "ChooseSmoke": CARD + "/ChooseSmoke",
        "ChooseHuman_Present": CARD + "/ChooseHuman_Present",
        "PriceHuman": [price(i) for i in n], "AdsHuman": [adverts(i) for i in n],
        "PriceSmoke": [smoke_price(i) for i in range(len(TRAILS))],
        "ListLock": [tile_path(i) + "/Lock" for i in n],
        "listTable": [CHARACTER_PAGE, SMOKE_PAGE],
        "listtxt": [CARD + "/Tabs/BtnHuman/Caption", CARD + "/Tabs/BtnSmoke/Caption"],
        "ChooseBtnColor": m.INK, "CloseBtnColor": m.WHITE,
        "Gem": m.CANVAS + "/TopBar/GemCounter/Gem", "UnlockLevel": CHARACTER_PAGE + "/UnlockLevel",
        "Smoke": STAGE + "/Smoke",
    }


def tabs(m):
    def tab(name, x, caption, call):
        return m.el(name, (0.5, 0.5), (x, 0), (300, 56), [m.img(m.NAVY_SOFT)] + m.clicks((STAGE, call)), [
            m.label("Caption", caption, 34, box=(300, 56))])
    highlight = m.el("SkinChoose", (0.5, 0.5), (0, 0), (300, 56), [m.img(m.YELLOW, raycast=False)])
    return m.el("Tabs", (0.5, 0.5), (230, 200), (640, 56), [m.img("#00000000", raycast=False)], [
        tab("BtnHuman", -160, "CHARACTERS", "OnBtnHuman"), tab("BtnSmoke", 160, "TRAILS", "OnBtnSmoke"), highlight])


def markers(m):
    star = [m.el("Ray%d" % i, (0.5, 0.5), (0, 0), (30, 30), [m.img(m.YELLOW, raycast=False)], rot=[0, 0, 45 * i])
            for i in range(2)]
    # The script puts the marker off the tile's lower left corner; its star sits back inside the corner.
    equipped = m.el("ChooseHuman", (0.5, 0.5), (0, 0), (40, 40), [m.img("#00000000", raycast=False)], [
        m.el("Star", (0.5, 0.5), (38, 32), (40, 40), [m.img("#00000000", raycast=False)],
             star + [m.disc("Dot", (0, 0), 14, m.WHITE)])])
    bars = [((0, 50), (122, 6)), ((0, -50), (122, 6)), ((-58, 0), (6, 104)), ((58, 0), (6, 104))]
    frame = m.el("ChooseHuman_Present", (0.5, 0.5), (0, 0), (122, 104), [m.img("#00000000", raycast=False)],
                 [m.el("Bar%d" % i, (0.5, 0.5), p, s, [m.img(m.YELLOW, raycast=False)]) for i, (p, s) in enumerate(bars)])
    ring = m.el("ChooseSmoke", (0.5, 0.5), (0, 0), (176, 176), [m.img(m.YELLOW, "ui/ring", raycast=False)])
    return [equipped, frame, ring]


def panel():
    """The wardrobe's contents and nothing of its own script (it sits on the stage), for the tab panel."""
    import menu as m
    characters = m.el("CharactersPage", (0.5, 0.5), (0, 0), (1560, 700), [m.img("#00000000", raycast=False)], [
        m.el("Grid", (0.5, 0.5), (0, 0), (1560, 700), [m.img("#00000000", raycast=False)],
             [character_tile(m, n) for n in range(CHARACTER_COUNT)]),
        buy_button(m, "UnLockHuman", (-665, -275), m.GREEN, "0", "Price", m.gem_icon("GemIcon", (-70, 0), 40)),
        buy_button(m, "UnLockAdsHuman", (-455, -275), m.ORANGE, "0/0", "PriceAds", advert_icon(m)),
        m.el("UnlockLevel", (0.5, 0.5), (-560, -300), (460, 70), [m.text("", 36, m.PURPLE)], active=False),
    ])
    smoke = m.el("SmokePage", (0.5, 0.5), (0, 0), (1560, 700), [m.img("#00000000", raycast=False)], [
        m.el("Grid", (0.5, 0.5), (0, 0), (1560, 700), [m.img("#00000000", raycast=False)],
             [smoke_tile(m, n) for n in range(len(TRAILS))]),
        buy_button(m, "UnLockSmoke", (-560, -275), m.GREEN, "0", "BuySmoke", m.gem_icon("GemIcon", (-70, 0), 40)),
    ], active=False)
    backdrop = m.el("Backdrop", (0.5, 0.5), (-560, -50), (420, 560), [m.img("#ECE6FF", raycast=False)])
    return [backdrop, stage(m), tabs(m), characters, smoke] + markers(m), []


def leave_call():
    """What every other tab calls on the way out: the previewed character leaves the showcase."""
    return (STAGE, "_Disable")
