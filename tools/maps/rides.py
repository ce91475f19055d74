"""Volumes that see bots off a moving platform wherever it has carried them."""
from kit.docs import obj
from course import volume


def ride_releases(name, x, top, z0, z1, width=3.0, pitch=1.5):
    """Thin "Run" strips across a shuttle's track from z0 to z1, every `pitch` metres, at rider height.

    A bot that lands on a shuttle runs a step and stands; only a "Run" volume it enters sends it on. With
    one volume at the far end, a bot that came to stand inside it rides back and forth until the shuttle
    next comes in; with strips along the whole track, a standing rider is sent on within a strip or two
    and steps off onto the lane beside the shuttle or the floor ahead."""
    count = int((z1 - z0) / pitch) + 1
    return [volume("%s_Release_%d" % (name, i), [x, top + 1, z0 + i * pitch], [width, 2, 0.3], "Run")
            for i in range(count)]


# The jump-off strips stop this far short of the shuttle's inner side, so that a bot walking the edge of the
# lane or bridge beside it never touches one.
JUMP_OFF_INSET = 0.4


def jump_offs(name, x, top, z0, z1, x_across, width=3.0, pitch=1.5):
    """Thin strips across a shuttle's track from z0 to z1, every `pitch` metres, from which a rider jumps
    across onto the lane or bridge beside the shuttle, towards x_across.

    A released bot steers only from within a step of the navigation: one standing on a shuttle's far side,
    sent on by a "Run" strip, barely drifted and rode to and fro for good. Lined up at a strip, a rider jumps
    across; one that lands short, still on the shuttle, jumps again at the next strip."""
    inward = 1 if x_across > x else -1
    pieces = []
    for i in range(int((z1 - z0) / pitch) + 1):
        z = z0 + i * pitch
        target = "%s_Across_%d" % (name, i)
        pieces += [obj(target, [x_across, top, z + 1]),
                   volume("%s_JumpOff_%d" % (name, i), [x - inward * JUMP_OFF_INSET / 2, top + 1, z],
                          [width - JUMP_OFF_INSET, 2, 0.3], "PlatformJump1",
                          [{"type": "CheckJump", "TargetOject": "Course/" + target}])]
    return pieces
