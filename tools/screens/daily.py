"""The daily reward popup's content for the menu scene: seven day tiles (six gem days and the seventh
day's character), the claim and watch-to-double buttons, the popup's gem counter, the glow on the tile
claimed last and the coins of the coin burst. menu.py puts it into its "Dailyreward" frame."""

PANEL = "Canvas/Dailyreward"
CARD = PANEL + "/Card"
GEMS_PER_DAY = [5, 10, 15, 20, 25, 30]   # days 1 to 6; the last is also day 7's once its characters are owned
DAILY_CHARACTERS = [8, 12]               # the characters day 7 offers
TILE = (250, 230)
BIG_TILE = (500, 490)                    # twice a tile each way: the glow doubles on it


def tile_origin(day):
    """Days 1 to 6 in two rows of three on the left, day 7 large on the right."""
    if day == 6:
        return (400, 5)
    return (-540 + (day % 3) * 270, 135 - (day // 3) * 260)


def check_mark(m, size):
    """A green disc with a tick, drawn from two bars."""
    return m.disc("Claimed", (0, 0), size, m.GREEN, active=False, children=[
        m.el("Short", (0.5, 0.5), (-size * 0.12, -size * 0.06), (size * 0.26, size * 0.11), [m.img(m.WHITE, raycast=False)],
             rot=[0, 0, -45]),
        m.el("Long", (0.5, 0.5), (size * 0.1, size * 0.04), (size * 0.5, size * 0.11), [m.img(m.WHITE, raycast=False)],
             rot=[0, 0, 45])])


def reached_mark(m, size):
    """The first child of a tile: the warm face of a day already reached."""
    return m.el("Reached", (0.5, 0.5), (0, 0), size, [m.img("#FFD166", raycast=False)], [
        m.el("Band", (0.5, 1), (0, -26), (size[0], 52), [m.img(m.ORANGE, raycast=False)])], active=False)


def gem_day(m, day):
    w, h = TILE
    return m.el("Day%d" % (day + 1), (0.5, 0.5), tile_origin(day), TILE, [m.img("#DCE3EE", raycast=False)], [
        reached_mark(m, TILE),
        m.label("Label", "DAY %d" % (day + 1), 32, pos=(0, h / 2 - 26), box=(w, 52), color=m.INK),
        m.gem_icon("Gem", (0, 4), 74),
        m.label("Amount", "+%d" % GEMS_PER_DAY[day], 40, pos=(0, -76), box=(w, 60), color=m.INK),
        check_mark(m, 110),
    ])


def seventh_day(m):
    w, h = BIG_TILE
    coins = m.el("COIN7DAY", (0.5, 0.5), (0, -10), (300, 300), [m.img("#00000000", raycast=False)], [
        m.gem_icon("Gem1", (-60, 20), 120), m.gem_icon("Gem2", (60, 30), 100), m.gem_icon("Gem3", (0, -30), 130),
        m.label("Amount", "+%d" % GEMS_PER_DAY[-1], 56, pos=(0, -150), box=(300, 80), color=m.INK)], active=False)
    return m.el("Day7", (0.5, 0.5), tile_origin(6), BIG_TILE, [m.img("#DCE3EE", raycast=False)], [
        reached_mark(m, BIG_TILE),
        m.label("Label", "DAY 7", 44, pos=(0, h / 2 - 26), box=(w, 52), color=m.INK),
        m.disc("Halo", (0, -10), 360, "#FFFFFF66"),
        m.el("GiftHuman", (0.5, 0.5), (0, -10), (340, 340), [m.img(m.WHITE, preserve_aspect=True, raycast=False)]),
        coins,
        m.label("Hint", "NEW CHARACTER", 34, pos=(0, -h / 2 + 36), box=(w, 56), color=m.PURPLE),
        check_mark(m, 180),
    ])


def play_icon(m, x=-150):
    """The video sign on a watch-to-earn button, x from the button's middle."""
    return m.disc("Play", (x, 0), 64, m.WHITE, children=[
        m.el("Arrow", (0.5, 0.5), (4, 0), (26, 26), [m.img(m.ORANGE, raycast=False)], rot=[0, 0, 45])])


def coin_template(m):
    """One flying coin: gold, with the gem it stands for. Copies are made upright, so the gem keeps its own turn."""
    return m.disc("Coin", (0, 0), 60, "#E8A900", active=False, children=[
        m.disc("Face", (0, 2), 52, m.YELLOW), m.gem_icon("Gem", (0, 2), 26)])


def children():
    """The card's content, in drawing order: the coins go last, over everything."""
    import menu as m
    tiles = [gem_day(m, d) for d in range(6)] + [seventh_day(m)]
    counter = m.el("GemCounter", (0, 1), (190, -60), (300, 84), [m.img("#1D2B5399", raycast=False)], [
        m.gem_icon("GemIcon", (-110, 0), 60),
        m.label("CoinTxt", "0", 46, pos=(20, 0), box=(200, 80))])
    claim = m.pill("Claim", (0.5, 0.5), (-210, -345), (400, 120), m.GREEN,
                   [m.label("Label", "CLAIM", 56, box=(340, 90))], calls=[(PANEL, "OnClaim")])
    double = m.pill("ClaimX2", (0.5, 0.5), (240, -345), (420, 120), m.ORANGE,
                    [play_icon(m), m.label("Label", "CLAIM x2", 52, pos=(40, 0), box=(300, 90))],
                    calls=[(PANEL, "OnClaimX2")])
    light = m.disc("Light", (0, 0), 240, "#FFF6C8CC", active=False, children=[m.disc("Core", (0, 0), 150, "#FFFFFFAA")])
    coins = m.el("Coins", (0.5, 0.5), (0, 0), (1500, 860), [m.img("#00000000", raycast=False)], [coin_template(m)])
    come_back = m.label("ComeBack", "Come back tomorrow for the next day!", 44, pos=(0, -345), box=(1200, 90),
                        color=m.INK)
    come_back["active"] = False
    return tiles + [counter, claim, double, come_back, light, coins]


def manager():
    return [{"type": "DailyRewardManager",
             "DayList": [CARD + "/Day%d" % (d + 1) for d in range(7)],
             "CoinList": GEMS_PER_DAY,
             "Claim": CARD + "/Claim", "ClaimX2": CARD + "/ClaimX2",
             "GiftHuman": CARD + "/Day7/GiftHuman", "COIN7DAY": CARD + "/Day7/COIN7DAY",
             "Coin": CARD + "/Coins/Coin", "EndCoinPos": CARD + "/GemCounter/GemIcon",
             "Parent": CARD + "/Coins", "CoinTxt": CARD + "/GemCounter/CoinTxt",
             "Light": CARD + "/Light", "HumanReward": DAILY_CHARACTERS,
             "Effect": "Canvas/Panel_Home/EffectMenu", "ComeBack": CARD + "/ComeBack"}]


def close_calls(calls):
    """The frame's close calls with the calendar's own close before the last one, which hides the popup."""
    return calls[:-1] + [(PANEL, "close")] + calls[-1:]
