"""Gap-edge line-up volumes that a bot touches one at a time, so that it is lined up at once and jumps."""

# A bot lines up when it stands within half a metre of its lane's landing line. Volumes as wide as their
# 1 m lanes touch each other: a bot (0.35 m round) on the border between two is in both, lines up for
# the one it entered last, which may be the farther, and waits out the whole line-up at the edge. A strip
# this wide down each lane's middle is touched only within 0.475 m of its line, and lanes stay 1 m apart.
LINE_UP_STRIP = 0.25


def line_up_volumes(pieces, tag="CheckJump"):
    """Each gap-edge piece (tagged `tag`) with its trigger box, as (piece, box)."""
    for piece in pieces:
        if piece.get("tag") != tag:
            continue
        for c in piece.get("components", []):
            if c.get("type") == "BoxCollider" and c.get("is_trigger"):
                yield piece, c


def narrowed(pieces):
    """The same pieces with every gap-edge ("CheckJump") volume narrowed across to a strip down its middle."""
    for _, c in line_up_volumes(pieces):
        c["size"][0] = min(c["size"][0], LINE_UP_STRIP)
    return pieces


# A bot's path to the far side of a gap ends where the floor's navigation ends, a bot's radius and a cell
# short of the edge, and the bot stops within a quarter of a metre of that: a line-up volume must reach
# back past it, or the bot never touches one and wanders along the edge. From this far back a bot's jump
# still lands a metre past a gap of 0.8 m.
LINE_UP_DEPTH = 0.8


def reaching_back(pieces, depth=LINE_UP_DEPTH):
    """The same pieces with every gap-edge ("CheckJump") volume reaching `depth` back from its far side."""
    for piece, c in line_up_volumes(pieces):
        if c["size"][2] < depth:
            piece["position"][2] = round(piece["position"][2] - (depth - c["size"][2]) / 2, 3)
            c["size"][2] = depth
    return pieces


# A bot whose jump from a gap edge is blocked (by a racer in front) falls back where it stood. Inside a
# tall line-up volume it never left, so it is never lined up again and waits there for good; a volume this
# low is left by every jump and entered again on the way down, and the bot lines up afresh.
LOW_LINE_UP_HEIGHT = 0.4


def low(pieces, height=LOW_LINE_UP_HEIGHT, tag="CheckJump"):
    """The same pieces with every gap-edge volume (tagged `tag`: "CheckJump", or "PlatformJump1" for jump
    edges down to a lower floor) lowered to `height` above the floor."""
    for piece, c in line_up_volumes(pieces, tag):
        floor = piece["position"][1] - c["size"][1] / 2
        c["size"][1] = height
        piece["position"][1] = round(floor + height / 2, 3)
    return pieces
