"""The menu's quest panel: five quest rows, each with its title, progress bar and count, the gems the
current stage pays and the claim control whose second look is the row's done mark."""

PANEL = "Canvas/Panel_Quest"
CARD = PANEL + "/Card"

# Title, icon colour and the claim operation of each row, in the order the quest script numbers them.
ROWS = [
    ("Unlock new maps", "#2FCB6B", "GetGemQuestUnlockMap"),
    ("Win select-mode races", "#3FA9F5", "GetGemQuestOnTopSelect"),
    ("Collect characters", "#8E6BFF", "GetGemQuestUnlockHuman"),
    ("Spend gems", "#19B6C9", "GetGemQuestUsingGems"),
    ("Become battle champion", "#FF8A3D", "GetGemQuestOnTopBattle"),
]
# Gems paid by the nineteen stages, as the rows' labels promise.
PAYOUTS = [5, 10, 20, 10, 10, 20, 40, 20, 40, 50, 100, 20, 40, 50, 100, 10, 10, 20, 40]
ROW_Y = [180, 70, -40, -150, -260]


def row_path(i):
    return "%s/Row%d" % (CARD, i)


def quest_row(m, i):
    title, color, call = ROWS[i]
    claim = m.el("ListQuest", (0.5, 0.5), (600, 0), (230, 84), [m.img("#00000000")] + m.clicks((PANEL, call)), [
        m.el("Claim", (0.5, 0.5), (0, 0), (230, 84), [m.img(m.GREEN, raycast=False)], [
            m.label("Caption", "CLAIM", 40, box=(220, 80))]),
        m.el("Done", (0.5, 0.5), (0, 0), (230, 84), [m.img("#C9D3E0", raycast=False)], [
            m.label("Caption", "DONE", 40, box=(220, 80), color=m.MUTED)], active=False),
    ], active=False)
    bar = m.el("Bar", (0.5, 0.5), (-300, -22), (600, 30), [m.img("#D5DCE8", raycast=False)], [
        m.el("ListQuestImg", (0, 0.5), (0, 0), (600, 30), [m.img(color, raycast=False, fill_amount=0)],
             pivot=(0, 0.5))])
    return m.el("Row%d" % i, (0.5, 0.5), (0, ROW_Y[i]), (1460, 100), [m.img("#FFFFFF", raycast=False)], [
        m.el("Stripe", (0, 0.5), (6, 0), (12, 100), [m.img(color, raycast=False)], pivot=(0, 0.5)),
        m.disc("Icon", (-660, 0), 72, color, children=[m.label("Number", str(i + 1), 38, box=(72, 72))]),
        m.label("Title", title, 38, pos=(-300, 22), box=(600, 50), color=m.INK, align=0),
        bar,
        m.label("ListQuestCount", "0/1", 34, pos=(110, -22), box=(200, 46), color=m.INK),
        m.gem_icon("GemIcon", (330, 12), 40),
        m.label("ListQuestGem", "5", 40, pos=(420, 12), box=(130, 56), color=m.INK, align=0),
        claim,
    ])


def panel():
    """The quest panel's rows and its script, as the tab panel's children and components."""
    import menu as m
    children = [quest_row(m, i) for i in range(len(ROWS))]
    script = {"type": "QuestManager", "canvasmanager": m.CANVAS, "ListGemQuest": PAYOUTS,
              "txtGem": m.CANVAS + "/TopBar/GemCounter/Gem"}
    return children, [script]


def canvas_fields():
    """The menu script's references to the rows it draws."""
    n = range(len(ROWS))
    return {"ListQuest": [row_path(i) + "/ListQuest" for i in n],
            "ListQuestGem": [row_path(i) + "/ListQuestGem" for i in n],
            "ListQuestImg": [row_path(i) + "/Bar/ListQuestImg" for i in n],
            "ListQuestCount": [row_path(i) + "/ListQuestCount" for i in n]}
