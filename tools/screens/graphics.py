"""The graphics settings for the menu scene: the GRAPHICS button on the settings panel and the popup it
opens, with a row of choices each for the frame-rate cap, shadows and the 3D scene's render scale.
menu.py puts the button into its settings panel and the popup over the menu."""

import choices

PANEL = "Canvas/Graphics"
CARD = PANEL + "/Card"
ROWS = [
    # caption, operation, [(object name, marker field, label, argument)]
    ("Frame rate", "SetFrameRate", [("Fps30", "Mark30", "30 FPS", 30), ("Fps60", "Mark60", "60 FPS", 60)]),
    ("Shadows", "SetShadows", [("ShadowsOff", "MarkShadowsOff", "OFF", 0), ("ShadowsOn", "MarkShadowsOn", "ON", 1)]),
    ("Render scale", "SetRenderScale", [("Scale50", "Mark50", "50%", 50), ("Scale75", "Mark75", "75%", 75),
                                        ("Scale100", "Mark100", "100%", 100)]),
]
OPTION = (240, 100)
GAP = 24


def settings_button():
    """Opens the popup; sits at the right of the settings panel's lower half."""
    import menu as m
    return m.pill("BtnGraphics", (0.5, 0.5), (400, -170), (520, 120), m.PURPLE,
                  [m.label("Label", "GRAPHICS", 46, box=(470, 90))],
                  calls=[m.click_sound(), (PANEL, "Show")])


def row(m, index, caption, operation, options):
    y = 150 - index * 150
    children = [m.label("Caption", caption, 46, pos=(-390, 0), box=(360, 80), color=m.INK, align=2)]
    for i, (name, _, text, arg) in enumerate(options):
        x = -170 + i * (OPTION[0] + GAP)
        children.append(choices.choice(m, name, (x + OPTION[0] / 2, 0), OPTION, text,
                                       [m.click_sound(), (PANEL, operation, arg)], font=38, mark="Mark"))
    return m.el("Row%d" % index, (0.5, 0.5), (0, y - 30), (1200, 120), [m.img("#00000000", raycast=False)], children)


def manager():
    fields = {"type": "GraphicsManager"}
    for index, (_, _, options) in enumerate(ROWS):
        for name, mark, _, _ in options:
            fields[mark] = "%s/Row%d/%s/Mark" % (CARD, index, name)
    return [fields]


def panel():
    import menu as m
    rows = [row(m, i, caption, operation, options) for i, (caption, operation, options) in enumerate(ROWS)]
    hint = m.label("Hint", "Lower settings keep the game smooth on older phones", 32, pos=(0, -290),
                   box=(1100, 60), color=m.MUTED)
    return m.frame("Graphics", "GRAPHICS", m.PURPLE, [m.click_sound(), (PANEL, "Hide")], rows + [hint],
                   size=(1300, 760), comps=manager())
