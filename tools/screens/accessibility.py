"""The accessibility popup of the settings tab for the menu scene: joystick size and side, reduced camera
motion, colour-safe cues and larger text, one row of options each. menu.py opens it from the settings
panel's ACCESSIBILITY button."""

import choices

PANEL = "Canvas/Accessibility"
CARD = PANEL + "/Card"

# (row object, caption, operation, options)
ROWS = [
    ("JoystickSize", "Joystick size", "SetJoystickSize", ["SMALL", "MEDIUM", "LARGE"]),
    ("JoystickSide", "Joystick side", "SetJoystickSide", ["LEFT", "RIGHT"]),
    ("ReducedMotion", "Reduced camera motion", "SetReducedMotion", ["OFF", "ON"]),
    ("ColourSafeCues", "Colour-safe cues", "SetColourSafeCues", ["OFF", "ON"]),
    ("LargerText", "Larger text", "SetLargerText", ["OFF", "ON"]),
]
ROW_TOP, ROW_PITCH = 200, 118
OPTION_SIZE, OPTION_PITCH, FIRST_OPTION_X = (250, 92), 268, 50


def option_path(row, i):
    return "%s/%s/Option%d" % (CARD, row, i)


def option(m, row, operation, i, caption):
    return choices.choice(m, "Option%d" % i, (FIRST_OPTION_X + OPTION_PITCH * i, 0), OPTION_SIZE, caption,
                          [(PANEL, operation, i), m.click_sound()])


def row(m, k, name, caption, operation, options):
    y = ROW_TOP - ROW_PITCH * k
    return m.el(name, (0.5, 0.5), (0, y), (1400, 100), [m.img("#00000000", raycast=False)], [
        m.label("Caption", caption, 42, pos=(-390, 0), box=(620, 80), color=m.INK, align=2)] + [
        option(m, name, operation, i, c) for i, c in enumerate(options)])


def manager():
    fields = {"type": "AccessibilityManager"}
    for name, _, _, options in ROWS:
        fields[name + "Marks"] = [option_path(name, i) + "/Chosen" for i in range(len(options))]
    return [fields]


def popup():
    import menu as m
    rows = [row(m, k, *r) for k, r in enumerate(ROWS)]
    hint = m.label("Hint", "Every change applies at once", 30, pos=(0, -380), box=(1000, 50), color=m.MUTED)
    return m.frame("Accessibility", "ACCESSIBILITY", m.SKY, [m.click_sound(), (PANEL, "Hide")], rows + [hint],
                   comps=manager())


def open_button():
    """The settings panel's button that opens the popup, at the left of the panel's lower half."""
    import menu as m
    return m.pill("AccessibilityButton", (0.5, 0.5), (-400, -170), (520, 120), m.PURPLE, [
        m.label("Label", "ACCESSIBILITY", 46, box=(470, 90))], calls=[m.click_sound(), (PANEL, "Show")])
