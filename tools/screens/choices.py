"""The option pills of the settings popups (accessibility, graphics): one look for a choice in a row, so
every popup marks what is chosen the same way, by a tick as well as by colour."""

PALE = "#DCE3EE"


def choice(m, name, pos, size, caption, calls, font=34, mark="Chosen"):
    """A pale pill with its caption; its `mark` child, shown by the popup's manager when the option is the
    chosen one, turns it sky blue with a tick."""
    w, h = size
    chosen = m.el(mark, (0.5, 0.5), (0, 0), (w - h, h), [m.img(m.SKY, raycast=False)], [
        m.disc("L", (-(w - h) / 2, 0), h, m.SKY), m.disc("R", ((w - h) / 2, 0), h, m.SKY),
        m.label("Tick", "\u2714", 36, pos=(-w / 2 + 34, 0), box=(44, 60)),
        m.label("Label", caption, font, pos=(20, 0), box=(w - 90, 70))], active=False)
    return m.pill(name, (0.5, 0.5), pos, size, PALE, [
        m.label("Label", caption, font, box=(w - 30, 70), color=m.INK), chosen], calls=calls)
