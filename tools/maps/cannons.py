"""Cannons and their bombs: the bomb and explosion prefabs, and the two cannon kinds a map stands beside its
course."""
from kit.docs import obj, mesh, box_collider

IRON, BRASS, EMBER, TIMBER = "#2B2D42", "#E0A526", "#FF6B35", "#8D5B3A"

# A bomb is half a metre across as the swinging cannon fires it; the fixed cannon doubles it (its SCALE).
# A racer it touches takes the hammer's knock-back (the bomb carries the hammer's tag) and the bomb bursts.
# Lifetimes are a little longer than a crossing of the course, so a bomb that bounced off the far rail
# bursts before it rolls back into the runners.
BOMB_RADIUS = 0.25
BOMB_MASS = 2
BOMB_LIFE = 3
FIXED_BOMB_LIFE = 2


def bomb_prefab():
    return obj("Boom", tag="spinnyHammer", components=[
        {"type": "Body", "mass": BOMB_MASS, "friction": 0.4, "bounciness": 0.3, "angular_damping": 0.3},
        {"type": "SphereCollider", "radius": BOMB_RADIUS},
        mesh("sphere", [2 * BOMB_RADIUS] * 3, IRON),
        {"type": "BoomManager", "EffectBoom": "BoomEffect", "timerDestroy": BOMB_LIFE}],
        children=[obj("Fuse", [0, BOMB_RADIUS, 0], [mesh("cylinder", [0.08, 0.14, 0.08], EMBER, cast_shadows=False)])])


def explosion_prefab():
    return obj("BoomEffect", components=[{"type": "ParticleEffect", "preset": "explosion", "play_on_create": True}])


def write_all(write):
    write("prefabs/Boom.json", "A cannon's bomb: launched along its heading, bursts on a racer or at the end of its life.",
          bomb_prefab())
    write("prefabs/BoomEffect.json", "A bomb's explosion, played as it is made.", explosion_prefab())


def _cannon(name, pos, yaw, path, component, bore, length, height):
    """A barrel of the given bore on a pedestal whose top is `height` above `pos`; the muzzle (where bombs
    appear) is half a bore past the barrel's mouth, so a new bomb never starts inside it."""
    here = path + "/" + name
    muzzle_z = length / 2 + bore / 2 + 0.1
    component = dict(component, Boom="Boom", Pos=here + "/Barrel/Muzzle", Smoke=here + "/Barrel/Muzzle/Smoke")
    pedestal = [1.4, height, 1.4]
    return obj(name, pos, [component], rot=[0, yaw, 0], children=[
        obj("Pedestal", [0, height / 2, 0], [mesh("box", pedestal, TIMBER), box_collider(pedestal)]),
        obj("Barrel", [0, height + bore / 2, 0], children=[
            obj("Tube", rot=[90, 0, 0], components=[mesh("cylinder", [bore, length, bore], IRON)]),
            obj("Ring", [0, 0, length / 2 - 0.08], rot=[90, 0, 0],
                components=[mesh("cylinder", [bore * 1.15, 0.16, bore * 1.15], BRASS)]),
            obj("Muzzle", [0, 0, muzzle_z], children=[
                obj("Smoke", components=[{"type": "ParticleEffect", "preset": "muzzle_smoke"}])])])])


def swinging_cannon(name, pos, yaw, path="Course", height=1.2):
    """Swings 15 degrees either side of `yaw`, firing at each end of its swing."""
    return _cannon(name, pos, yaw, path, {"type": "CanonManager"}, bore=0.6, length=1.4, height=height)


def fixed_cannon(name, pos, yaw, path="Course", height=1.0, wait=(1, 2.5)):
    """Fires along `yaw` after random waits between the two times, bombs twice the swinging cannon's size."""
    component = {"type": "Canon_1Manager", "TimeA": wait[0], "TimeB": wait[1], "timerDestroyBoom": FIXED_BOMB_LIFE}
    return _cannon(name, pos, yaw, path, component, bore=1.1, length=1.8, height=height)
