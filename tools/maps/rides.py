"""Volumes that see bots off a moving platform wherever it has carried them."""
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
