"""The gem shop tab's content for the menu scene: rows that pay gems for a watched video, the character
pack every player owns with the count of characters owned, the tab's gem counter and the coins of the
coin burst. menu.py puts it into its "Panel_Shop" tab."""
import json
import os

import daily

PANEL = "Canvas/Panel_Shop"
CARD = PANEL + "/Card"
PACK_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "data",
                         "character_pack.json")
VIDEO_ROWS = [("Quick video", 1), ("Another video", 2), ("One more video", 3)]  # caption, gems drawn


def pack():
    """The pack's characters, from the same file the start-up scene seeds new profiles from."""
    with open(PACK_FILE) as f:
        body = "\n".join(line for line in f if not line.lstrip().startswith("//"))
    return json.loads(body)["pack_0"]


def video_row(m, index, caption, piles):
    name = "Row%d" % (index + 1)
    gems = [m.gem_icon("Gem%d" % k, (-335 + k * 26, 10 - (k % 2) * 16), 50) for k in range(piles)]
    return m.el(name, (0.5, 0.5), (-330, 150 - index * 175), (780, 150), [m.img(m.WHITE, raycast=False)], gems + [
        m.label("Caption", caption, 36, pos=(-70, 22), box=(320, 56), color=m.INK, align=0),
        m.label("Hint", "Watch to the end", 26, pos=(-70, -26), box=(320, 44), color=m.MUTED, align=0),
        m.pill("Watch", (0.5, 0.5), (245, 0), (250, 110), m.ORANGE, [
            daily.play_icon(m, -70), m.label("Label", "+15", 50, pos=(30, 0), box=(130, 80))],
            calls=[(PANEL, "FreeGem", CARD + "/" + name)]),
    ])


def pack_card(m):
    members = pack()
    portraits = [m.el("Portrait%d" % n, (0.5, 0.5), ((k - (len(members) - 1) / 2) * 220, 40), (200, 200),
                      [m.img("#E7ECF4", raycast=False)], [
                          m.el("Face", (0.5, 0.5), (0, 0), (190, 190), [m.img(m.WHITE, "nv/%d" % n, raycast=False,
                                                                              preserve_aspect=True)])])
                 for k, n in enumerate(members)]
    return m.el("Pack", (0.5, 0.5), (440, -40), (560, 520), [m.img(m.WHITE, raycast=False)], portraits + [
        m.el("Band", (0.5, 1), (0, -40), (560, 80), [m.img(m.PURPLE, raycast=False)], [
            m.label("Title", "CHARACTER PACK", 40, box=(540, 80))]),
        m.el("Owned", (0.5, 0.5), (0, -110), (220, 60), [m.img(m.GREEN, raycast=False)], [
            m.label("Label", "OWNED", 36, box=(220, 60))]),
        m.label("Caption", "Characters", 32, pos=(-70, -195), box=(240, 50), color=m.MUTED, align=2),
        m.label("CharacterCount", "0/0", 44, pos=(160, -195), box=(200, 60), color=m.INK, align=0),
    ])


def children():
    import menu as m
    counter = m.el("GemCounter", (0, 1), (200, -55), (300, 84), [m.img("#1D2B5399", raycast=False)], [
        m.gem_icon("GemIcon", (-110, 0), 60),
        m.label("Gemtxt", "0", 46, pos=(20, 0), box=(200, 80))])
    rows = [video_row(m, i, caption, piles) for i, (caption, piles) in enumerate(VIDEO_ROWS)]
    coins = m.el("Coins", (0.5, 0.5), (0, 0), (1560, 700), [m.img("#00000000", raycast=False)],
                 [daily.coin_template(m)])
    return rows + [pack_card(m), counter, coins]


def manager(characters):
    return [{"type": "ShopManagers", "Coin": CARD + "/Coins/Coin", "Parent": CARD + "/Coins",
             "EndCoinPos": CARD + "/GemCounter/GemIcon", "Gemtxt": CARD + "/GemCounter/Gemtxt",
             "Characters": characters, "pack_0": pack(), "CharacterCount": CARD + "/Pack/CharacterCount"}]


def tab_calls(key, calls):
    """The shop tab also puts the showcase away."""
    return calls + [(PANEL, "SetOnShop")] if key == "Shop" else calls
