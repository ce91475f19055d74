"""Navigation cuts that keep the bots' paths clear of a spinning piece's whole reach on one side of a floor, and
the volumes that lead bots out of the pockets such cuts leave."""
import math

from kit.docs import obj
from course import nav_cut, volume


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


# How far a slanted front reaches back from its cut per metre across it.
SLANT = 0.6
# A slanted front ends this far inside its cut's open side: the navigation grows every cut by a bot's radius
# along its length too, and a front reaching the side would narrow the way past the cut.
INSET = 0.5


def slanted_front(name, x_back, x_open, z_front, top, slant=SLANT):
    """A cut over the wedge in front of a cut's front edge (at z_front, from x_back to x_open): its face runs
    from x_open on that edge back to x_back, `slant` metres back per metre across.

    A bot draws its way-points ahead of it; one that falls inside a cut is moved to the nearest floor left
    beside it. In front of a square edge that is the same edge again, a little to the left or right, and
    the bot wanders along it until it happens on the end; along a slanted face each new way-point lies
    farther towards the open end, and the bot slides round the cut."""
    x_open -= INSET if x_open > x_back else -INSET
    width = abs(x_open - x_back)
    rise = width * slant
    length = math.hypot(width, rise)
    ux, uz = (x_open - x_back) / length, rise / length
    # The box lies along the face and reaches into the wedge, far enough to cover it to its corner at
    # (x_back, z_front).
    nx, nz = -uz, ux
    if nx * (x_back - x_open) + nz * rise < 0:
        nx, nz = -nx, -nz
    thick = width * rise / length + 0.1
    cx = (x_back + x_open) / 2 + nx * thick / 2
    cz = z_front - rise / 2 + nz * thick / 2
    yaw = math.degrees(math.atan2(-uz, ux))
    return obj(name, [round(cx, 3), top, round(cz, 3)],
               [nav_cut([round(length, 3), 2.4, round(thick, 3)], [0, 1.2, 0])], rot=[0, round(yaw, 2), 0])


def lead_out(name, x0, x1, z0, z1, top, to):
    """Sends every bot on the floor between x0..x1 and z0..z1 on to the point `to` ("movetarget").

    For a small pocket between two cuts that the crowd streams past, not for its stream: a bot's way-points
    drawn ahead fall into the cut beyond the pocket and are moved back into it, so that the bot wanders there
    until it happens on a way out. Every bot inside heads for the same point, so a whole crowd led out at
    once piles up there."""
    return [obj(name + "_To", list(to)),
            volume(name, [(x0 + x1) / 2, top + 1.5, (z0 + z1) / 2], [abs(x1 - x0), 2, abs(z1 - z0)], "movetarget",
                   [{"type": "CheckJump", "TargetOject": "Course/%s_To" % name}])]


def nosed_clearance(name, x, z, top, half, nose=0.6):
    """Keeps bots off a middle spinner's whole sweep, `half` metres about it each way, with the front of the cut
    slanting back to a point in the middle: the crowd coming on down the middle is parted to the lanes beside it
    instead of walking along a square front that the spinner's tip sweeps past."""
    return [reach_cut(name, x - half, x + half, z, top, 2 * half)] + [
        slanted_front("%s_Nose%s" % (name, s), x, x + side * half, z - half, top, nose)
        for s, side in (("L", -1), ("R", 1))]
