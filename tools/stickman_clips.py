#!/usr/bin/env python3
"""Writes the stickman's skeleton, clips and controllers, and the small UI controllers, as JSON
into assets/animation/. Run it after changing a pose; commit what it writes.

Poses are written in joint angles (degrees):
  lean/twist/tilt      spine forward, turn (left is +), sideways to the right
  nod/turn/cock        head forward, turn, sideways to the right
  pitch/yaw/roll       whole body from the hips (yaw turns the body about up)
  y, z, x              hips offset from the rest height, forward and right (metres)
  la, ra = (forward, out, twist)   upper arms: raise forward (180 = straight up), raise sideways
  le, re               elbow bend (forearm folds forward)
  ll, rl = (forward, out)          upper legs: swing forward, spread sideways
  lk, rk               knee bend (shin folds back)
The stickman faces +z, its right is +x.
"""
import json
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "animation")
HIP_HEIGHT = 1.0

# name, parent, position in parent, length, direction along y, radius, tag
BONES = [
    ("Hips", "", (0, HIP_HEIGHT, 0), 0.12, 1, 0.09, ""),
    ("Spine", "Hips", (0, 0.05, 0), 0.55, 1, 0.07, ""),
    ("Head", "Spine", (0, 0.58, 0), 0.28, 1, 0.14, "Head"),
    ("UpperArm.L", "Spine", (-0.17, 0.5, 0), 0.32, -1, 0.05, ""),
    ("LowerArm.L", "UpperArm.L", (0, -0.32, 0), 0.3, -1, 0.045, ""),
    ("UpperArm.R", "Spine", (0.17, 0.5, 0), 0.32, -1, 0.05, ""),
    ("LowerArm.R", "UpperArm.R", (0, -0.32, 0), 0.3, -1, 0.045, ""),
    ("UpperLeg.L", "Hips", (-0.1, -0.02, 0), 0.48, -1, 0.06, ""),
    ("LowerLeg.L", "UpperLeg.L", (0, -0.48, 0), 0.48, -1, 0.055, ""),
    ("UpperLeg.R", "Hips", (0.1, -0.02, 0), 0.48, -1, 0.06, ""),
    ("LowerLeg.R", "UpperLeg.R", (0, -0.48, 0), 0.48, -1, 0.055, ""),
]


def arm(v, side):
    f, o, t = (tuple(v) + (0, 0, 0))[:3]
    return [-f, t * side, o * side]  # side: -1 left, +1 right


def leg(v, side):
    f, o = (tuple(v) + (0, 0))[:2]
    return [-f, 0, o * side]


def P(t, **j):
    """One key pose at time t; joints not named stay at rest."""
    rot, pos = {}, {}
    g = j.get
    if any(k in j for k in ("pitch", "yaw", "roll")):
        rot["Hips"] = [g("pitch", 0), g("yaw", 0), -g("roll", 0)]
    if any(k in j for k in ("x", "y", "z")):
        pos["Hips"] = [g("x", 0), HIP_HEIGHT + g("y", 0), g("z", 0)]
    if any(k in j for k in ("lean", "twist", "tilt")):
        rot["Spine"] = [g("lean", 0), g("twist", 0), -g("tilt", 0)]
    if any(k in j for k in ("nod", "turn", "cock")):
        rot["Head"] = [g("nod", 0), g("turn", 0), -g("cock", 0)]
    for key, bone, fn, side in (("la", "UpperArm.L", arm, -1), ("ra", "UpperArm.R", arm, 1),
                                ("ll", "UpperLeg.L", leg, -1), ("rl", "UpperLeg.R", leg, 1)):
        if key in j:
            rot[bone] = fn(j[key], side)
    for key, bone, sign in (("le", "LowerArm.L", -1), ("re", "LowerArm.R", -1),
                            ("lk", "LowerLeg.L", 1), ("rk", "LowerLeg.R", 1)):
        if key in j:
            rot[bone] = [sign * j[key], 0, 0]
    pose = {"time": round(t, 4), "rotation": rot}
    if pos:
        pose["position"] = pos
    return pose


def full(**j):
    """Fills every joint so a pose does not inherit the previous key's odd limb."""
    base = dict(pitch=0, yaw=0, roll=0, y=0, z=0, lean=0, twist=0, tilt=0, nod=0, turn=0,
                la=(0, 8), ra=(0, 8), le=10, re=10, ll=(0, 3), rl=(0, 3), lk=0, rk=0)
    base.update(j)
    return base


def mirror(j):
    m = dict(j)
    for a, b in (("la", "ra"), ("le", "re"), ("ll", "rl"), ("lk", "rk")):
        if a in j or b in j:
            m[a], m[b] = j.get(b, m.get(a)), j.get(a, m.get(b))
    for k in ("yaw", "roll", "twist", "tilt", "turn", "cock", "x"):
        if k in j:
            m[k] = -j[k]
    return m


def clip(name, length, keys, loop=False, events=(), smooth=True):
    return {"kind": "clip", "name": name, "length": length, "loop": loop, "smooth": smooth,
            "poses": [P(t, **full(**j)) for t, j in keys],
            "events": [{"time": round(t, 4), "function": f} for t, f in events]}


GUARD = dict(la=(60, 15), ra=(60, 15), le=110, re=110, lean=8, ll=(12, 6), rl=(-8, 6),
             lk=15, rk=10, y=-0.05)


def fight(name, length, impact, keys, extra=()):
    """A bare-hand or weapon fight clip: guard, wind-up, impact, recover to guard."""
    ev = [(impact, "HitTarget")] + list(extra) + [(length - 0.02, "RandomFightAnim")]
    return clip(name, length, [(0, GUARD)] + keys + [(length, GUARD)], events=ev)


def g(**j):
    d = dict(GUARD)
    d.update(j)
    return d


def body_clips():
    c = []
    c.append(clip("Stickman Idle", 2.0, [
        (0, dict(lean=2, la=(0, 8), ra=(0, 8), le=12, re=12, nod=-2)),
        (1.0, dict(lean=5, la=(4, 10), ra=(4, 10), le=18, re=18, nod=3, y=-0.015)),
        (2.0, dict(lean=2, la=(0, 8), ra=(0, 8), le=12, re=12, nod=-2))],
        loop=True, events=[(1.95, "EnemyIsDead")]))
    stride = dict(lean=15, y=-0.04, ll=(45, 0), lk=20, rl=(-30, 0), rk=70,
                  la=(-40, 10), le=80, ra=(50, 10), re=90, twist=-8)
    passing = dict(lean=15, y=0.02, ll=(5, 0), lk=10, rl=(20, 0), rk=100,
                   la=(5, 10), le=85, ra=(5, 10), re=85)
    c.append(clip("Stickman Run", 0.6, [
        (0, stride), (0.15, passing), (0.3, mirror(stride)), (0.45, mirror(passing)),
        (0.6, stride)], loop=True))
    push = dict(lean=28, y=-0.08, ll=(35, 0), lk=25, rl=(-30, 0), rk=60,
                la=(80, 12), le=35, ra=(80, 12), re=35, nod=-15)
    pushPass = dict(push, ll=(5, 0), lk=15, rl=(15, 0), rk=90, y=-0.04)
    c.append(clip("Stickman Run With Food", 0.7, [
        (0, push), (0.175, pushPass), (0.35, mirror(push)), (0.525, mirror(pushPass)),
        (0.7, push)], loop=True, events=[(0.35, "CheckIfHasFoodWhilePushing")]))
    # The hips stay as low as on the seat: the main body flies the seat's point along the
    # preview's arc, and the tucked knee, the lowest bone, rides just above it.
    fly = -0.5
    c.append(clip("Stickman Flying Kick", 1.0, [
        (0, dict(y=fly, lean=20, ll=(60, 0), lk=110, rl=(70, 0), rk=120, la=(120, 30),
                 ra=(120, 30), le=40, re=40)),
        (0.3, dict(y=fly, lean=-15, ll=(30, 0), lk=120, rl=(95, 5), rk=0, la=(-30, 70),
                   ra=(-30, 70), le=20, re=20, nod=15)),
        (0.9, dict(y=fly, lean=-20, ll=(25, 0), lk=125, rl=(100, 5), rk=0, la=(-40, 75),
                   ra=(-40, 75), le=15, re=15, nod=18)),
        (1.0, dict(y=fly, lean=-20, ll=(25, 0), lk=125, rl=(100, 5), rk=0, la=(-40, 75),
                   ra=(-40, 75), le=15, re=15, nod=18))],
        # RagdollPush stops the animator, and no later event of a stopped animator is sent.
        events=[(0.9, "DelayedReAddGravity"), (0.9, "RagdollPush")]))
    sit = dict(y=-0.5, lean=12, ll=(90, 8), rl=(90, 8), lk=90, rk=90,
               la=(55, 10), ra=(55, 10), le=50, re=50)
    c.append(clip("Stickman Sit On Slingshot", 1.2, [
        (0, sit), (0.6, dict(sit, lean=18, nod=8, y=-0.52)), (1.2, sit)], loop=True))
    return c


def fight_clips():
    f = []
    jab = g(z=0.12, lean=14, la=(90, 5), le=0, twist=-15, ll=(20, 6))
    f.append(fight("Fight Jab Left", 0.6, 0.22, [(0.1, g(la=(70, 15), le=130)), (0.22, jab)]))
    f.append(fight("Fight Jab Right", 0.6, 0.22,
                   [(0.1, g(ra=(70, 15), re=130)), (0.22, mirror(jab))]))
    cross = g(z=0.18, lean=18, ra=(95, 0, 10), re=0, twist=30, yaw=10, rl=(-25, 6), rk=20)
    f.append(fight("Fight Cross", 0.75, 0.3,
                   [(0.12, g(twist=-20, ra=(50, 20), re=140)), (0.3, cross)]))
    upper = g(y=0.03, z=0.1, lean=-5, ra=(150, 5), re=80, twist=25, nod=-10)
    f.append(fight("Fight Uppercut Right", 0.8, 0.32,
                   [(0.15, g(y=-0.2, lean=25, ra=(-10, 15), re=120, lk=50, rk=50)),
                    (0.32, upper)]))
    f.append(fight("Fight Uppercut Left", 0.8, 0.32,
                   [(0.15, g(y=-0.2, lean=25, la=(-10, 15), le=120, lk=50, rk=50)),
                    (0.32, mirror(upper))]))
    hook = g(z=0.08, la=(90, 10, -70), le=90, twist=-45, yaw=-15)
    f.append(fight("Fight Hook Left", 0.7, 0.28,
                   [(0.12, g(la=(80, 60, 40), le=90, twist=30)), (0.28, hook)]))
    f.append(fight("Fight Hook Right", 0.7, 0.28,
                   [(0.12, g(ra=(80, 60, 40), re=90, twist=-30)), (0.28, mirror(hook))]))
    f.append(fight("Fight Front Kick", 0.9, 0.4, [
        (0.18, g(rl=(95, 0), rk=110, lean=-5)),
        (0.4, g(z=0.1, rl=(95, 0), rk=0, lean=-15, la=(40, 30), ra=(-20, 30))),
        (0.6, g(rl=(70, 0), rk=100))]))
    f.append(fight("Fight Side Kick", 0.95, 0.42, [
        (0.2, g(yaw=-60, rl=(60, 40), rk=120, tilt=-10)),
        (0.42, g(yaw=-80, z=0.1, rl=(10, 85), rk=0, tilt=-35, la=(20, 40), ra=(10, 70))),
        (0.65, g(yaw=-40, rl=(40, 30), rk=100))]))
    f.append(fight("Fight Roundhouse", 1.0, 0.45, [
        (0.2, g(yaw=-30, rl=(40, 50), rk=100, tilt=-10)),
        (0.45, g(yaw=-90, rl=(80, 70), rk=5, tilt=-30, la=(30, 50), ra=(-10, 60))),
        (0.7, g(yaw=-20, rl=(30, 20), rk=90))]))
    f.append(fight("Fight Knee Strike", 0.8, 0.32, [
        (0.14, g(la=(110, 30), ra=(110, 30), le=90, re=90, lean=10)),
        (0.32, g(z=0.1, y=0.04, la=(80, 15), ra=(80, 15), le=100, re=100, lean=25,
                 rl=(110, 0), rk=130, nod=20))]))
    f.append(fight("Fight Elbow Strike", 0.7, 0.28, [
        (0.12, g(ra=(40, 70), re=150, twist=35)),
        (0.28, g(z=0.1, ra=(85, 40, -60), re=160, twist=-40, yaw=-10))]))
    f.append(fight("Fight Double Punch", 0.85, 0.35, [
        (0.15, g(la=(30, 20), ra=(30, 20), le=140, re=140, lean=0, z=-0.05)),
        (0.35, g(z=0.2, la=(90, 3), ra=(90, 3), le=0, re=0, lean=25, ll=(25, 6)))]))
    f.append(fight("Fight Spinning Backfist", 1.0, 0.5, [
        (0.2, g(yaw=120, ra=(60, 30), re=60, twist=20)),
        (0.35, g(yaw=240, ra=(90, 70), re=20)),
        (0.5, g(yaw=350, z=0.12, ra=(90, 80, -40), re=5, twist=-25)),
        (0.7, g(yaw=360))]))
    f.append(fight("Fight Low Sweep", 1.0, 0.45, [
        (0.2, g(y=-0.45, lean=30, lk=130, rk=110, ll=(80, 10), la=(40, 40))),
        (0.45, g(y=-0.5, lean=35, yaw=-70, lk=140, ll=(80, 15), rl=(20, 80), rk=0,
                 la=(10, 60), ra=(60, 20))),
        (0.7, g(y=-0.35, lean=25, lk=110, rk=100))]))
    f.append(fight("Fight Ground Pound", 1.2, 0.55, [
        (0.25, g(y=0.25, lean=-10, la=(170, 10), ra=(170, 10), le=40, re=40, lk=60, rk=60)),
        (0.55, g(y=-0.4, lean=45, la=(60, 10), ra=(60, 10), le=0, re=0, lk=100, rk=100,
                 ll=(70, 10), rl=(70, 10), nod=20)),
        (0.85, g(y=-0.3, lean=40, la=(60, 10), ra=(60, 10), le=10, re=10, lk=90, rk=90,
                 ll=(60, 10), rl=(60, 10)))], extra=[(0.55, "ShockWave")]))
    return f


def weapon_clips():
    w = []
    w.append(fight("Weapon Overhead Chop", 0.9, 0.42, [
        (0.2, g(ra=(175, 5), re=60, lean=-10, la=(140, 10))),
        (0.42, g(z=0.12, ra=(70, 5), re=0, lean=30, la=(40, 15), rl=(-20, 6)))]))
    w.append(fight("Weapon Swing Left To Right", 0.9, 0.4, [
        (0.18, g(ra=(90, 0, 80), re=20, twist=50, yaw=20)),
        (0.4, g(z=0.08, ra=(90, 0, -70), re=5, twist=-50, yaw=-20))]))
    w.append(fight("Weapon Backhand", 0.9, 0.4, [
        (0.18, g(ra=(90, 0, -80), re=60, twist=-55)),
        (0.4, g(z=0.08, ra=(90, 0, 75), re=0, twist=45, yaw=15))]))
    w.append(fight("Weapon Thrust", 0.8, 0.35, [
        (0.15, g(ra=(60, 15), re=130, z=-0.08, twist=20)),
        (0.35, g(z=0.25, ra=(90, 0), re=0, lean=25, twist=-25, ll=(35, 6), lk=40))]))
    w.append(fight("Weapon Rising Slash", 0.9, 0.4, [
        (0.18, g(y=-0.18, ra=(-30, 30), re=20, lean=25, lk=45, rk=45)),
        (0.4, g(y=0.03, z=0.08, ra=(165, 20), re=5, lean=-12, twist=20))]))
    w.append(fight("Weapon Spin Slash", 1.1, 0.55, [
        (0.2, g(yaw=-90, ra=(90, 85), re=0)),
        (0.4, g(yaw=-200, ra=(90, 85), re=0, tilt=-10)),
        (0.55, g(yaw=-300, z=0.1, ra=(90, 85), re=0, tilt=-15)),
        (0.8, g(yaw=-360))]))
    w.append(fight("Weapon Double Chop", 1.1, 0.35, [
        (0.15, g(ra=(170, 5), re=50, lean=-8)),
        (0.35, g(z=0.08, ra=(70, 5), re=0, lean=25)),
        (0.55, g(ra=(170, 5), re=50, lean=-8)),
        (0.72, g(z=0.14, ra=(65, 5), re=0, lean=30))],
        extra=[(0.72, "HitTarget")]))
    w.append(fight("Weapon Jump Smash", 1.2, 0.65, [
        (0.25, g(y=-0.2, lk=60, rk=60, ra=(-20, 20), la=(-20, 20), lean=20)),
        (0.45, g(y=0.35, ra=(180, 5), la=(180, 5), re=30, le=30, lean=-15, lk=80, rk=80)),
        (0.65, g(y=-0.3, z=0.15, ra=(80, 5), la=(80, 5), re=0, le=0, lean=40, lk=90, rk=90,
                 ll=(60, 8), rl=(60, 8)))]))
    return w


def special_clips():
    c = []
    spin = dict(lean=-10, rl=(10, 85), rk=0, lk=20, la=(0, 80), ra=(0, 80), le=0, re=0,
                y=0.05)
    c.append(clip("Stickman Hurricane Kick", 0.5, [
        (0, dict(spin, yaw=0)), (1 / 6, dict(spin, yaw=120)), (2 / 6, dict(spin, yaw=240)),
        (0.5, dict(spin, yaw=360))], loop=True, smooth=False,
        events=[(0.45, "CheckStopHurricane")]))
    aim = dict(la=(90, 0), le=0, ra=(90, 0, -20), re=150, twist=-70, turn=60, yaw=70,
               ll=(15, 15), rl=(-10, 15))
    c.append(clip("Stickman Arrow Shot", 1.2, [
        (0, dict(la=(30, 10), ra=(30, 10), le=30, re=30)),
        (0.25, dict(aim, ra=(90, 0, 10), re=90)),
        (0.65, aim),
        (0.75, dict(aim, ra=(80, 50, -40), re=40)),
        (1.2, dict(la=(20, 10), ra=(20, 10), le=20, re=20))],
        events=[(0.7, "HitTarget"), (1.15, "RandomFightAnim")]))
    kneel = dict(y=-0.45, lean=40, nod=20, rl=(90, 5), rk=90, ll=(0, 5), lk=95,
                 la=(70, 8), ra=(70, 8), le=10, re=10)
    press = dict(kneel, lean=50, y=-0.48, la=(55, 8), ra=(55, 8))
    c.append(clip("Stickman Reanimation", 2.0, [
        (0, dict()), (0.3, kneel), (0.5, press), (0.7, kneel), (0.9, press), (1.1, kneel),
        (1.3, press), (1.6, dict(kneel, lean=10, la=(170, 25), ra=(170, 25), nod=-20)),
        (2.0, dict())],
        events=[(1.0, "CheckIfCanReanimateNow"), (1.9, "ReanimationOver")]))
    c.append(clip("Stickman Getting Up", 1.4, [
        (0, dict(y=-0.8, pitch=85, la=(120, 45), ra=(120, 45), le=90, re=90, nod=-30)),
        (0.35, dict(y=-0.58, pitch=70, la=(60, 30), ra=(60, 30), le=0, re=0, ll=(40, 5),
                    rl=(40, 5), lk=100, rk=100, nod=-30)),
        (0.75, dict(y=-0.45, pitch=15, lean=25, ll=(90, 5), lk=110, rl=(10, 5), rk=90,
                    la=(20, 20), ra=(40, 20))),
        (1.1, dict(y=-0.15, lean=20, ll=(40, 5), lk=60, rl=(30, 5), rk=50)),
        (1.4, dict())]))
    c.append(clip("Stickman Getting Up Lay Down", 1.5, [
        (0, dict(y=-0.85, pitch=-88, la=(20, 40), ra=(20, 40), nod=10)),
        (0.4, dict(y=-0.75, pitch=-20, lean=30, ll=(85, 5), rl=(85, 5), lk=10, rk=10,
                   la=(-30, 20), ra=(-30, 20), le=0, re=0)),
        (0.8, dict(y=-0.5, pitch=0, lean=40, ll=(100, 10), rl=(100, 10), lk=140, rk=140,
                   la=(60, 10), ra=(60, 10))),
        (1.15, dict(y=-0.2, lean=20, ll=(45, 5), rl=(45, 5), lk=70, rk=70)),
        (1.5, dict())]))
    c.append(clip("Stickman Hit React", 0.6, [
        (0, dict()),
        (0.1, dict(z=-0.12, lean=-22, nod=-25, la=(40, 35), ra=(30, 40), le=50, re=40,
                   ll=(-10, 5), rl=(20, 5), rk=20)),
        (0.35, dict(z=-0.18, lean=-8, nod=-5, la=(20, 20), ra=(20, 20), le=30, re=30)),
        (0.6, dict(z=-0.18))], events=[(0.55, "HitReactOver")]))
    c.append(clip("Stickman Headshot React", 0.9, [
        (0, dict()),
        (0.1, dict(z=-0.15, lean=-35, nod=-45, cock=20, la=(90, 60), ra=(100, 50), le=30,
                   re=20, rl=(25, 5), rk=30)),
        (0.45, dict(z=-0.3, y=-0.1, lean=-15, nod=-20, cock=10, la=(40, 30), ra=(40, 30),
                    le=40, re=40, lk=25, rk=25)),
        (0.9, dict(z=-0.3))], events=[(0.85, "HitReactOver")]))
    return c


def sad_clips():
    s = []
    hang = dict(lean=25, nod=40, la=(5, 3), ra=(5, 3), le=5, re=5, y=-0.03)
    s.append(clip("Sad Head Hang", 3.0, [(0, hang), (1.5, dict(hang, nod=48, lean=30)),
                                         (3.0, hang)], loop=True))
    cry = dict(y=-0.62, lean=35, nod=35, ll=(100, 20), rl=(100, 20), lk=120, rk=120,
               la=(130, 10), ra=(130, 10), le=140, re=140)
    s.append(clip("Sad Sit And Cry", 1.2, [(0, cry), (0.3, dict(cry, nod=42, lean=38)),
                                           (0.6, cry), (0.9, dict(cry, nod=42, lean=38)),
                                           (1.2, cry)], loop=True))
    kneel = dict(y=-0.45, lean=45, nod=30, rl=(90, 5), rk=90, ll=(0, 5), lk=95,
                 la=(45, 5), ra=(60, 5), le=20, re=10)
    s.append(clip("Sad Kneel Fist Down", 2.0, [
        (0, kneel), (0.6, dict(kneel, ra=(120, 5), re=80)), (0.8, dict(kneel, ra=(60, 5))),
        (2.0, kneel)], loop=True))
    shrug = dict(la=(20, 35), ra=(20, 35), le=100, re=100, nod=10)
    s.append(clip("Sad Shrug Shake Head", 1.6, [
        (0, dict(shrug, turn=25)), (0.4, dict(shrug, turn=-25, la=(25, 45), ra=(25, 45))),
        (0.8, dict(shrug, turn=25)), (1.2, dict(shrug, turn=-25)), (1.6, dict(shrug, turn=25))],
        loop=True))
    return s


def happy_clips():
    h = []
    h.append(clip("Happy Jump Arms Up", 0.8, [
        (0, dict(y=-0.15, lk=40, rk=40, ll=(20, 5), rl=(20, 5), la=(30, 20), ra=(30, 20))),
        (0.35, dict(y=0.3, la=(175, 25), ra=(175, 25), le=0, re=0, lk=30, rk=30, nod=-15)),
        (0.8, dict(y=-0.15, lk=40, rk=40, ll=(20, 5), rl=(20, 5), la=(30, 20), ra=(30, 20)))],
        loop=True))
    h.append(clip("Happy Fist Pump", 0.7, [
        (0, dict(ra=(120, 30), re=130, la=(5, 10), nod=-5)),
        (0.3, dict(ra=(175, 10), re=10, la=(5, 10), nod=-15, y=0.03)),
        (0.7, dict(ra=(120, 30), re=130, la=(5, 10), nod=-5))], loop=True))
    sway = dict(la=(150, 40), ra=(150, 40), le=20, re=20, tilt=15, roll=8, x=0.05)
    h.append(clip("Happy Arm Sway Dance", 1.2, [(0, sway), (0.6, mirror(sway)), (1.2, sway)],
                  loop=True))
    h.append(clip("Happy Clap", 0.5, [
        (0, dict(la=(80, 35, 20), ra=(80, 35, 20), le=60, re=60, nod=-5)),
        (0.25, dict(la=(80, 5, -25), ra=(80, 5, -25), le=40, re=40, nod=-8)),
        (0.5, dict(la=(80, 35, 20), ra=(80, 35, 20), le=60, re=60, nod=-5))], loop=True))
    wave = dict(la=(170, 45), ra=(170, 45), le=0, re=0, nod=-10)
    h.append(clip("Happy Wave Both Arms", 1.0, [
        (0, wave), (0.5, dict(wave, la=(170, 15), ra=(170, 15), le=50, re=50)), (1.0, wave)],
        loop=True))
    h.append(clip("Happy Spin", 1.2, [
        (0, dict(yaw=0, la=(30, 70), ra=(30, 70), y=0.02)), (0.4, dict(yaw=120, la=(30, 70), ra=(30, 70))),
        (0.8, dict(yaw=240, la=(30, 70), ra=(30, 70))), (1.2, dict(yaw=360, la=(30, 70), ra=(30, 70), y=0.02))],
        loop=True, smooth=False))
    flex = dict(la=(0, 90), ra=(0, 90), le=0, re=0, ll=(0, 15), rl=(0, 15), nod=-10)
    h.append(clip("Happy Flex", 1.4, [
        (0, flex), (0.5, dict(flex, la=(0, 90, 90), ra=(0, 90, 90), le=120, re=120, lean=-5)),
        (0.9, dict(flex, la=(0, 90, 90), ra=(0, 90, 90), le=130, re=130, lean=-8)),
        (1.4, flex)], loop=True))
    h.append(clip("Happy Jumping Jacks", 0.8, [
        (0, dict(la=(0, 5), ra=(0, 5), ll=(0, 2), rl=(0, 2))),
        (0.2, dict(y=0.12, la=(0, 160), ra=(0, 160), ll=(0, 22), rl=(0, 22))),
        (0.4, dict(y=-0.03, la=(0, 170), ra=(0, 170), ll=(0, 25), rl=(0, 25))),
        (0.6, dict(y=0.1, la=(0, 60), ra=(0, 60), ll=(0, 10), rl=(0, 10))),
        (0.8, dict(la=(0, 5), ra=(0, 5), ll=(0, 2), rl=(0, 2)))], loop=True))
    shake = dict(x=0.08, roll=10, tilt=-12, la=(40, 30), ra=(40, 30), le=90, re=90, lk=15, rk=15,
                 y=-0.05)
    h.append(clip("Happy Hip Shake", 0.6, [(0, shake), (0.3, mirror(shake)), (0.6, shake)],
                  loop=True))
    return h


def boss_clips():
    b = []
    b.append(fight("Boss Swing", 1.4, 0.7, [
        (0.3, g(twist=70, yaw=30, la=(120, 40, 60), ra=(120, 40, 60), le=20, re=20,
                lean=-5)),
        (0.7, g(twist=-60, yaw=-30, z=0.1, la=(90, 0, -70), ra=(90, 0, -70), le=0, re=0,
                lean=20)),
        (1.0, g(twist=-40, la=(60, 20), ra=(60, 20)))],
        extra=[(0.05, "BossFightChecking"), (0.7, "BossSwingParticle")]))
    b.append(fight("Boss Stomp", 1.5, 0.8, [
        (0.35, g(y=0.05, rl=(100, 10), rk=80, lean=-10, la=(90, 60), ra=(90, 60))),
        (0.6, g(y=0.3, rl=(110, 10), rk=90, lk=30, lean=-15, la=(150, 40), ra=(150, 40))),
        (0.8, g(y=-0.16, rl=(35, 10), rk=30, lk=60, ll=(10, 10), lean=25, la=(40, 50),
                ra=(40, 50), nod=15)),
        (1.1, g(y=-0.15, rl=(20, 10), rk=20, lk=30))],
        extra=[(0.8, "PushAttack"), (1.3, "BossFightChecking")]))
    return b


def ui_clips():
    def ui(name, length, keys, loop=False):
        return {"kind": "clip", "name": name, "length": length, "loop": loop, "smooth": True,
                "poses": keys, "events": []}
    return [
        ui("UI Button Disable", 0.35, [{"time": 0, "scale": {"": [1, 1, 1]}},
                                       {"time": 0.1, "scale": {"": [1.1, 1.1, 1]}},
                                       {"time": 0.35, "scale": {"": [0, 0, 1]}}]),
        ui("UI Boss Panel Disappear", 0.4, [{"time": 0, "scale": {"": [1, 1, 1]}},
                                            {"time": 0.4, "scale": {"": [0, 0, 1]}}]),
        ui("UI Upgrade Button Idle", 1.2, [{"time": 0, "scale": {"": [1, 1, 1]}},
                                           {"time": 0.6, "scale": {"": [1.06, 1.06, 1]}},
                                           {"time": 1.2, "scale": {"": [1, 1, 1]}}], loop=True),
        ui("UI Upgrade Button Still", 0.1, [{"time": 0, "scale": {"": [1, 1, 1]},
                                             "rotation": {"": [0, 0, 0]}}]),
        ui("UI Upgrade Button Refused", 0.4, [
            {"time": 0, "rotation": {"": [0, 0, 0]}}, {"time": 0.1, "rotation": {"": [0, 0, 8]}},
            {"time": 0.2, "rotation": {"": [0, 0, -8]}}, {"time": 0.3, "rotation": {"": [0, 0, 5]}},
            {"time": 0.4, "rotation": {"": [0, 0, 0]}}]),
    ]


# --- controllers ---

RUN_KEY, PUSH_KEY, KICK_KEY, SIT_KEY = "Run", "PushFood", "FlyingKick", "SitOnSlingshot"


def trig(p):
    return {"parameter": p, "mode": "if"}


def eq(p, v):
    return {"parameter": p, "mode": "equals", "value": v}


def stickman_controller(name, fights, weapons, arrow, extra_states=()):
    params = [{"name": n, "type": "trigger"} for n in (
        "Idle", RUN_KEY, PUSH_KEY, KICK_KEY, SIT_KEY, "ReanimationStart", "PlayFightAnim",
        "PlayFightWeaponAnim", "hurricaneAnim", "PlaySadAnim", "PlayHappyAnim", "ArrowShoot")]
    params += [{"name": n, "type": "int", "default": 0} for n in (
        "FightAnimIndex", "FightWeaponAnimIndex", "SadAnimIndex", "HappyAnimIndex")]
    st = [{"name": "Idle", "clip": "Stickman Idle"},
          {"name": "Running", "clip": "Stickman Run"},
          {"name": "Running With Food", "clip": "Stickman Run With Food"},
          {"name": "Flying Kick", "clip": "Stickman Flying Kick"},
          {"name": "Sit On Slingshot", "clip": "Stickman Sit On Slingshot"},
          {"name": "Hurricane Kick", "clip": "Stickman Hurricane Kick"},
          {"name": "Arrow Shot", "clip": arrow},
          {"name": "Reanimation", "clip": "Stickman Reanimation"},
          {"name": "Getting Up", "clip": "Stickman Getting Up"},
          {"name": "Getting Up Lay Down", "clip": "Stickman Getting Up Lay Down"},
          {"name": "Hit React", "clip": "Stickman Hit React"},
          {"name": "Headshot React", "clip": "Stickman Headshot React"}]
    tr = []
    for key, to, fade in (("Idle", "Idle", 0.2), (RUN_KEY, "Running", 0.15),
                          (PUSH_KEY, "Running With Food", 0.15), (KICK_KEY, "Flying Kick", 0.1),
                          (SIT_KEY, "Sit On Slingshot", 0.2), ("hurricaneAnim", "Hurricane Kick", 0.1),
                          ("ReanimationStart", "Reanimation", 0.2), ("ArrowShoot", "Arrow Shot", 0.1)):
        tr.append({"from": "Any", "to": to, "duration": fade, "conditions": [trig(key)],
                   "canTransitionToSelf": key in ("ArrowShoot",)})
    for group, trigger, index, clips, prefix in (
            ("fight", "PlayFightAnim", "FightAnimIndex", fights, "Fight "),
            ("weapon", "PlayFightWeaponAnim", "FightWeaponAnimIndex", weapons, "Weapon Fight "),
            ("sad", "PlaySadAnim", "SadAnimIndex", [c["name"] for c in sad_clips()], "Sad "),
            ("happy", "PlayHappyAnim", "HappyAnimIndex", [c["name"] for c in happy_clips()],
             "Happy ")):
        for i, c in enumerate(clips):
            st.append({"name": prefix + str(i), "clip": c})
            tr.append({"from": "Any", "to": prefix + str(i), "duration": 0.1,
                       "conditions": [trig(trigger), eq(index, i)]})
            if group in ("fight", "weapon"):
                tr.append({"from": prefix + str(i), "to": "Idle", "exitTime": 1.0,
                           "duration": 0.15, "conditions": []})
    for s in ("Flying Kick", "Arrow Shot", "Reanimation", "Getting Up", "Getting Up Lay Down",
              "Hit React", "Headshot React"):
        if s != "Flying Kick":  # the kick holds its last pose until the ragdoll takes over
            tr.append({"from": s, "to": "Idle", "exitTime": 1.0, "duration": 0.2,
                       "conditions": []})
    st += list(extra_states)
    return {"kind": "controller", "name": name, "entry": "Idle", "rootBone": "Hips",
            "parameters": params, "states": st, "transitions": tr}


def ui_controllers():
    return [
        {"kind": "controller", "name": "UI Rewarded Button", "entry": "Shown", "rootBone": "",
         "parameters": [{"name": "disable", "type": "trigger"}],
         "states": [{"name": "Shown"}, {"name": "Disabled", "clip": "UI Button Disable"}],
         "transitions": [{"from": "Any", "to": "Disabled", "duration": 0,
                          "canTransitionToSelf": False, "conditions": [trig("disable")]}]},
        {"kind": "controller", "name": "UI Boss Panel", "entry": "Shown", "rootBone": "",
         "parameters": [{"name": "disappear", "type": "trigger"}],
         "states": [{"name": "Shown"}, {"name": "Disappear", "clip": "UI Boss Panel Disappear"}],
         "transitions": [{"from": "Any", "to": "Disappear", "duration": 0,
                          "canTransitionToSelf": False, "conditions": [trig("disappear")]}]},
        {"kind": "controller", "name": "UI Upgrade Button", "entry": "ButtonUpgradeIdle",
         "rootBone": "",
         "parameters": [{"name": "NoMoney", "type": "bool", "default": False}],
         "states": [{"name": "ButtonUpgradeIdle", "clip": "UI Upgrade Button Idle"},
                    {"name": "ButtonUpgradeIIdleNoMovement", "clip": "UI Upgrade Button Still"},
                    {"name": "ButtonUpgradeICantUpgrade", "clip": "UI Upgrade Button Refused"}],
         "transitions": [
             {"from": "ButtonUpgradeIdle", "to": "ButtonUpgradeIIdleNoMovement", "duration": 0.1,
              "conditions": [{"parameter": "NoMoney", "mode": "if"}]},
             {"from": "ButtonUpgradeIIdleNoMovement", "to": "ButtonUpgradeIdle", "duration": 0.1,
              "conditions": [{"parameter": "NoMoney", "mode": "ifNot"}]},
             {"from": "ButtonUpgradeICantUpgrade", "to": "ButtonUpgradeIIdleNoMovement",
              "exitTime": 1.0, "duration": 0.05, "conditions": []}]},
    ]


def skeleton():
    return {"kind": "skeleton", "name": "Stickman", "bones": [
        {"name": n, "parent": p, "position": list(pos), "rotation": [0, 0, 0], "length": ln,
         "direction": d, "radius": r, "tag": tag} for n, p, pos, ln, d, r, tag in BONES]}


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(data) + "\n")


def dumps(data):
    """Top level one member a line, each list entry (a pose, a state) on a line of its own."""
    lines = []
    for k, v in data.items():
        if isinstance(v, list) and v:
            items = ",\n  ".join(json.dumps(x) for x in v)
            lines.append(f"{json.dumps(k)}: [\n  {items}\n ]")
        else:
            lines.append(f"{json.dumps(k)}: {json.dumps(v)}")
    return "{\n " + ",\n ".join(lines) + "\n}"


def file_name(clip_name):
    return clip_name.lower().replace(" ", "_") + ".json"


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else OUT)
    clips = body_clips() + fight_clips() + weapon_clips() + special_clips() + sad_clips() + \
        happy_clips() + boss_clips() + ui_clips()
    for c in clips:
        write(os.path.join(out, "clips"), file_name(c["name"]), c)
    fights = [c["name"] for c in fight_clips()]
    weapons = [c["name"] for c in weapon_clips()]
    write(out, "stickman_skeleton.json", skeleton())
    write(out, "stickman_controller.json",
          stickman_controller("Stickman", fights, weapons, "Stickman Arrow Shot"))
    # The boss answers the same fight requests with its two heavy blows.
    boss = ["Boss Swing" if i % 2 == 0 else "Boss Stomp" for i in range(16)]
    write(out, "boss_controller.json",
          stickman_controller("Boss", boss, ["Boss Swing"] * 8, "Boss Swing",
                              [{"name": "Boss Swing", "clip": "Boss Swing"},
                               {"name": "Boss Stomp", "clip": "Boss Stomp"}]))
    for c in ui_controllers():
        write(os.path.join(out, "ui"), file_name(c["name"]), c)
    print(f"wrote {len(clips)} clips to {out}")


if __name__ == "__main__":
    main()
