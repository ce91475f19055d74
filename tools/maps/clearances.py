"""Navigation cuts that keep the bots' paths clear of a spinning piece's whole reach on one side of a floor."""
import math

from kit.docs import obj
from course import nav_cut


def reach_cut(name, x0, x1, z, top, depth):
    """Keeps bots off the floor between x0 and x1 for `depth` along z about z: a hammer or sweeper standing off
    the middle sweeps up to the rail, so the crowd must pass on its open side, not squeeze along the rail
    through its reach and be knocked back again and again."""
    lo, hi = min(x0, x1), max(x0, x1)
    return obj(name, [(lo + hi) / 2, top, z], [nav_cut([hi - lo, 2.4, depth], [0, 1.2, 0])])


def lead_in_cut(name, x_open, x_wall, z_face, top, run, depth=2.0):
    """A slanting cut in front of a reach cut whose face is at z_face and reaches from the wall at x_wall to
    x_open: its face runs back `run` metres to the wall. A bot's way-point drawn into a square-fronted cut
    ends its path on the front face, in the corner against the wall, where the crowd piles up; along a
    slanting face the nearest point lies farther on each time, and the bot is led out to the open side."""
    dx, dz = x_open - x_wall, run
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length  # along the face, from the wall to the open side
    side = 1 if dx > 0 else -1
    nx, nz = -uz * side, ux * side  # behind the face, away from the way in
    # The box runs on `depth` past the wall and ends at the open side, so that it takes nothing of the lane.
    cx = (x_open + x_wall) / 2 + (nx - ux) * depth / 2
    cz = z_face - run / 2 + (nz - uz) * depth / 2
    yaw = math.degrees(math.atan2(-uz * side, ux * side))
    return obj(name, [cx, top, cz], [nav_cut([length + depth, 2.4, depth], [0, 1.2, 0])], rot=[0, yaw, 0])
