"""Navigation cuts that keep the bots' paths clear of a spinning piece's whole reach on one side of a floor."""
from kit.docs import obj
from course import nav_cut


def reach_cut(name, x0, x1, z, top, depth):
    """Keeps bots off the floor between x0 and x1 for `depth` along z about z: a hammer or sweeper standing off
    the middle sweeps up to the rail, so the crowd must pass on its open side, not squeeze along the rail
    through its reach and be knocked back again and again."""
    lo, hi = min(x0, x1), max(x0, x1)
    return obj(name, [(lo + hi) / 2, top, z], [nav_cut([hi - lo, 2.4, depth], [0, 1.2, 0])])
