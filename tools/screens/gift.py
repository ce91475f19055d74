"""The online gift popup's content for the menu scene: the gift box the coins burst from, the two claims
(5 gems, or 10 for a video), the time left while it is not ready and the popup's gem counter. menu.py
puts it into its "GiftOnline" frame."""
import daily

PANEL = "Canvas/GiftOnline"
CARD = PANEL + "/Card"


def gift_box(m):
    return m.el("GiftBox", (0.5, 0.5), (0, 70), (240, 220), [m.img("#00000000", raycast=False)], [
        m.disc("Glow", (0, 0), 300, "#FFD16655"),
        m.el("Box", (0.5, 0.5), (0, -30), (200, 150), [m.img(m.PINK, raycast=False)], [
            m.el("Ribbon", (0.5, 0.5), (0, 0), (40, 150), [m.img(m.YELLOW, raycast=False)])]),
        m.el("Lid", (0.5, 0.5), (0, 55), (236, 46), [m.img("#FF7FA3", raycast=False)], [
            m.el("Ribbon", (0.5, 0.5), (0, 0), (40, 46), [m.img(m.YELLOW, raycast=False)])]),
        m.el("BowL", (0.5, 0.5), (-30, 92), (56, 36), [m.img(m.YELLOW, raycast=False)], rot=[0, 0, 25]),
        m.el("BowR", (0.5, 0.5), (30, 92), (56, 36), [m.img(m.YELLOW, raycast=False)], rot=[0, 0, -25]),
    ])


def children():
    import menu as m
    counter = m.el("GemCounter", (0, 1), (170, -180), (260, 76), [m.img("#1D2B53", raycast=False)], [
        m.gem_icon("GemIcon", (-95, 0), 54),
        m.label("GenTxt", "0", 42, pos=(20, 0), box=(180, 76))])
    caption = m.label("Caption", "A gift for every 15 minutes you play!", 34, pos=(0, -95), box=(900, 60),
                      color=m.MUTED)
    claim = m.pill("BtnClaim", (0.5, 0.5), (-215, -220), (380, 120), m.GREEN, [
        m.gem_icon("Gem", (-110, 0), 48), m.label("Label", "+5", 56, pos=(30, 0), box=(220, 90))],
        calls=[(PANEL, "Claim")])
    double = m.pill("BtnClaimX2", (0.5, 0.5), (215, -220), (400, 120), m.ORANGE, [
        daily.play_icon(m), m.label("Label", "+10", 56, pos=(40, 0), box=(260, 90))],
        calls=[(PANEL, "ClaimX2")])
    time_left = m.label("TimeLeft", "Next gift in 15:00", 48, pos=(0, -220), box=(900, 90), color=m.INK)
    coins = m.el("Coins", (0.5, 0.5), (0, 0), (1000, 700), [m.img("#00000000", raycast=False)],
                 [daily.coin_template(m)])
    return [gift_box(m), caption, counter, claim, double, time_left, coins]


def manager():
    return [{"type": "GiftOnlineManager", "GenTxt": CARD + "/GemCounter/GenTxt", "Coin": CARD + "/Coins/Coin",
             "StartCoinPos": CARD + "/GiftBox", "EndCoinPos": CARD + "/GemCounter/GemIcon",
             "Parent": CARD + "/Coins", "BtnClaim": CARD + "/BtnClaim", "BtnClaimX2": CARD + "/BtnClaimX2",
             "Effect": "Canvas/Panel_Home/EffectMenu", "TimeLeft": CARD + "/TimeLeft"}]


def close_calls(calls):
    """The frame's close calls, the last (hiding the popup) left to the gift's own Close."""
    return calls[:-1] + [(PANEL, "Close")]
