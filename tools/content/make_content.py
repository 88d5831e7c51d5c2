#!/usr/bin/env python3
"""Writes the shipped arenas (assets/arenas/*.json) and the level list inside
assets/remote_config.json. The JSON files are committed; edit this script and rerun it to change
them: `python3 tools/content/make_content.py`.

Arena layout conventions: the player's side is at negative z (the camera looks along +z), the
opponents' side at positive z. Floors are boxes whose top is at y = 0 unless raised. Points are
[x, y, z] in metres; yaw in degrees about y.

Shots: the slingshot template (game/content/level_parts.cpp) throws the player's full straight
pull about 19 m past the slingshot and a full pull to a side about 7 m aside; the opponents'
AI throws about 17 m. An arena puts its slingshots so that a full pull comes down on the far
part of the floor with a few metres left for the body to tumble on, and the opponents' shots on
the player's half; tests/game/flight_test.cpp throws them on every shipped arena.
"""
import json
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def box(pos, size, yaw=0.0, pitch=0.0):
    return {"position": list(map(float, pos)), "size": list(map(float, size)),
            "yaw": float(yaw), "pitch": float(pitch)}


def crate(pos, size, blocked=False):
    # A breakable crate; a blocked one leaves its pieces lying as an obstacle.
    c = box(pos, size)
    if blocked:
        c["blocked"] = True
    return c


def floor_piece(x, z, w, d, top=0.0, yaw=0.0):
    # A floor slab 1 m thick whose top is at `top`.
    return box([x, top - 0.5, z], [w, 1.0, d], yaw)


def ends(depth, width, base_x=None, raised=0.0, sling=None):
    """Slingshots, spawners and bases at the two ends of an arena `depth` long; the slingshots
    `sling` metres from the middle (3 from the ends unless given)."""
    half = depth / 2.0
    bx = base_x if base_x is not None else width / 2.0 - 3.0
    sz = sling if sling is not None else half - 3.0
    return {
        "playerSlingshot": {"position": [0.0, raised, -sz], "yaw": 0.0},
        "opponentSlingshot": {"position": [0.0, raised, sz], "yaw": 180.0},
        "playerSpawner": [-2.5, raised, -half + 1.5],
        "opponentSpawner": [2.5, raised, half - 1.5],
        "playerBase": {"position": [bx, raised, -half + 5.0],
                       "finishCamPos": [bx, raised + 9.0, -half - 7.0]},
        "opponentBase": {"position": [-bx, raised, half - 5.0],
                         "finishCamPos": [-bx, raised + 9.0, half + 7.0]},
    }


def arena(name, theme, floors, parts, portals, powerups, walls=(), ramps=(), boxes=(),
          bricks=(), decorations=()):
    lowest = min(f["position"][1] - f["size"][1] / 2 for f in floors)
    extent = max(max(abs(f["position"][0]) + f["size"][0], abs(f["position"][2]) + f["size"][2])
                 for f in floors)
    a = {"name": name, "theme": theme, "floors": floors, "walls": list(walls),
         "ramps": list(ramps), "boxes": list(boxes), "brickWalls": list(bricks),
         "foodPortals": portals, "powerUpSpawnPoints": powerups,
         "decorations": list(decorations),
         "killVolume": box([0, lowest - 8.0, 0], [extent * 2 + 40, 2, extent * 2 + 40])}
    a.update(parts)
    return a


def rail(x0, x1, z0, z1, height=1.1):
    # A low wall over the span [x0, x1] x [z0, z1]: keeps dropped food and knocked stickmen on a
    # walkway beside a gap.
    return box([round((x0 + x1) / 2, 3), height / 2, round((z0 + z1) / 2, 3)],
               [round(x1 - x0, 3), height, round(z1 - z0, 3)])


def bridge_rails(cx, half, z0, z1, t=0.2):
    return [rail(cx - half, cx - half + t, z0, z1), rail(cx + half - t, cx + half, z0, z1)]


def brick(pos, yaw=0.0, width=3.0, height=1.5):
    return {"position": list(map(float, pos)), "yaw": float(yaw), "width": width, "height": height}


def deco(kind, pos, scale=1.0):
    return {"kind": kind, "position": list(map(float, pos)), "scale": scale}


def make_arenas():
    A = []
    # 1. An open meadow: the first levels, nothing in the way.
    A.append(arena("Arena_Meadow", 0, [floor_piece(0, 0, 22, 30)], ends(30, 22),
                   [[0, 0, 0]], [[-4, 0, -3], [4, 0, 3], [-4, 0, 5], [4, 0, -5]],
                   boxes=[box([-3, 0.6, 2], [1.2, 1.2, 1.2]), box([3, 0.6, -2], [1.2, 1.2, 1.2])],
                   decorations=[deco("tree", [-12.5, 0, -8]), deco("tree", [12.5, 0, 6], 1.2),
                                deco("rock", [-12, 0, 10], 0.8)]))
    # 2. A walled courtyard: nobody falls off the sides.
    A.append(arena("Arena_Courtyard", 1, [floor_piece(0, 0, 22, 30)], ends(30, 22),
                   [[0, 0, 0]], [[-5, 0, 0], [5, 0, 0], [0, 0, -6], [0, 0, 6]],
                   walls=[box([-11.25, 0.5, 0], [0.5, 1, 30]), box([11.25, 0.5, 0], [0.5, 1, 30])],
                   boxes=[box([-4, 0.6, 4], [1.2, 1.2, 1.2]), box([4, 0.6, -4], [1.2, 1.2, 1.2]),
                          box([0, 0.6, 7], [1.2, 1.2, 1.2])],
                   decorations=[deco("bush", [-8, 0, -13]), deco("bush", [8, 0, 13])]))
    # 3. Crossroads: a long strip crossed by a wide one.
    A.append(arena("Arena_Crossroads", 2,
                   [floor_piece(0, 0, 20, 32), floor_piece(0, 0, 28, 10)], ends(32, 20),
                   [[-8, 0, 0], [8, 0, 0]], [[-10, 0, 0], [10, 0, 0], [0, 0, 8], [0, 0, -8]],
                   boxes=[box([0, 0.6, 3], [1.2, 1.2, 1.2]), box([-6, 0.6, -2], [1.2, 1.2, 1.2])],
                   bricks=[brick([0, 0, -5]), brick([0, 0, 5])],
                   decorations=[deco("rock", [-11, 0, 4]), deco("tree", [11, 0, -4])]))
    # 4. Twin bridges between two platforms. The food comes on a bridge: near enough to the
    # middle that a side shot reaches it, wide enough to land on. A carrier holds the food beside
    # its head, so the bridges are wide enough to keep it over the floor, and railed, with the
    # platforms' edges over the gap, so that a dropped item stays in play.
    A.append(arena("Arena_TwinBridges", 3,
                   [floor_piece(0, -9.5, 20, 11), floor_piece(0, 9.5, 20, 11),
                    floor_piece(-4, 0, 6, 8.2), floor_piece(4, 0, 6, 8.2)],
                   ends(30, 20),
                   [[-4, 0, 0], [4, 0, 0]],
                   [[-4, 0, -2], [4, 0, 2], [-6, 0, -10], [6, 0, 10]],
                   walls=bridge_rails(-4, 3, -4, 4) + bridge_rails(4, 3, -4, 4) +
                   [rail(xa, xb, z0, z1) for z0, z1 in ((-4.2, -4), (4, 4.2))
                    for xa, xb in ((-10, -7), (-1, 1), (7, 10))],
                   boxes=[box([-2, 0.6, -8], [1.2, 1.2, 1.2]), box([2, 0.6, 8], [1.2, 1.2, 1.2])],
                   decorations=[deco("rock", [0, 0, -13.5]), deco("rock", [0, 0, 13.5])]))
    # 5. A terrace in the middle with ramps up both sides.
    A.append(arena("Arena_Terrace", 4, [floor_piece(0, 0, 20, 32), floor_piece(0, 0, 8, 6, 1.2)],
                   ends(32, 20), [[0, 1.2, 0]], [[-6, 0, -4], [6, 0, 4], [0, 1.2, 1.5], [-6, 0, 6]],
                   ramps=[box([0, 0.55, -4.6], [6, 0.3, 3.6], 0, -18),
                          box([0, 0.55, 4.6], [6, 0.3, 3.6], 0, 18)],
                   boxes=[box([-5, 0.6, 0], [1.2, 1.2, 1.2]), box([5, 0.6, 0], [1.2, 1.2, 1.2])],
                   decorations=[deco("tree", [-8, 0, 13]), deco("tree", [8, 0, -13])]))
    # 6. Pillars to steer around.
    A.append(arena("Arena_Pillars", 5, [floor_piece(0, 0, 20, 30)], ends(30, 20),
                   [[0, 0, 0]], [[-7, 0, 0], [7, 0, 0], [0, 0, -7], [0, 0, 7]],
                   walls=[box([-4, 1.5, -4], [1.5, 3, 1.5]), box([4, 1.5, -4], [1.5, 3, 1.5]),
                          box([-4, 1.5, 4], [1.5, 3, 1.5]), box([4, 1.5, 4], [1.5, 3, 1.5])],
                   boxes=[box([0, 0.6, -6], [1.2, 1.2, 1.2]), box([0, 0.6, 6], [1.2, 1.2, 1.2])],
                   bricks=[brick([-7, 0, 2], 90), brick([7, 0, -2], 90)]))
    # 7. A wide square field with three portals.
    A.append(arena("Arena_Plaza", 6, [floor_piece(0, 0, 26, 30)], ends(30, 26),
                   [[-6, 0, 0], [0, 0, 0], [6, 0, 0]],
                   [[-10, 0, -4], [10, 0, 4], [-10, 0, 6], [10, 0, -6], [0, 0, 9]],
                   boxes=[box([-3, 0.6, 4], [1.2, 1.2, 1.2]), box([3, 0.6, -4], [1.2, 1.2, 1.2]),
                          crate([-9, 0.6, 0], [1.2, 1.2, 1.2], True),
                          crate([9, 0.6, 0], [1.2, 1.2, 1.2], True)],
                   decorations=[deco("tree", [-12, 0, 13]), deco("tree", [12, 0, -13]),
                                deco("bush", [12, 0, 13])]))
    # 8. A long corridor blocked by brick walls.
    A.append(arena("Arena_Corridor", 7, [floor_piece(0, 0, 20, 32)], ends(32, 20),
                   [[0, 0, 0]], [[-4, 0, -7], [4, 0, 7], [4, 0, -3], [-4, 0, 3]],
                   walls=[box([-10.25, 0.75, 0], [0.5, 1.5, 32]), box([10.25, 0.75, 0], [0.5, 1.5, 32])],
                   bricks=[brick([-3, 0, -5]), brick([3, 0, 5]), brick([0, 0, 0], 0, 2.5)],
                   boxes=[box([4, 0.6, -9], [1.2, 1.2, 1.2]), box([-4, 0.6, 9], [1.2, 1.2, 1.2])]))
    # 9. Three islands joined by bridges.
    # The slingshots stand at the front of their islands, so that the shots cross the middle
    # island and the gaps and come down on the island beyond. As on the twin bridges, the
    # bridges are wide enough for a carrier to keep its item over the floor, and the bridges and
    # the islands' edges over the gaps are railed.
    island_rails = []
    for zl, zh, zc0, zc1, zo0, zo1 in ((-7, -5, -5, -4.8, -7.2, -7), (5, 7, 4.8, 5, 7, 7.2)):
        island_rails += bridge_rails(0, 3, zl, zh)
        island_rails += [rail(-5, -3, zc0, zc1), rail(3, 5, zc0, zc1)]
        island_rails += [rail(-11, -3, zo0, zo1), rail(3, 11, zo0, zo1)]
    island_rails += [rail(-5, -4.8, -4.8, 4.8), rail(4.8, 5, -4.8, 4.8)]
    A.append(arena("Arena_Islands", 8,
                   [floor_piece(0, -12, 22, 10), floor_piece(0, 0, 10, 10), floor_piece(0, 12, 22, 10),
                    floor_piece(0, -6, 6, 2.2), floor_piece(0, 6, 6, 2.2)],
                   ends(34, 22, sling=9.5),
                   [[0, 0, 0]], [[-3, 0, 0], [3, 0, 0], [-5, 0, -12], [5, 0, 12]],
                   walls=island_rails,
                   boxes=[box([-3, 0.6, 2], [1.2, 1.2, 1.2]), box([3, 0.6, -2], [1.2, 1.2, 1.2])],
                   decorations=[deco("rock", [-7, 0, -15.5]), deco("rock", [7, 0, 15.5])]))
    # 10. A ring around a hole in the middle.
    A.append(arena("Arena_Ring", 9,
                   [floor_piece(0, -9, 22, 12), floor_piece(0, 9, 22, 12),
                    floor_piece(-6.5, 0, 9, 6.2), floor_piece(6.5, 0, 9, 6.2)],
                   ends(30, 22),
                   # The food comes on the sides' inner half, where a side shot reaches.
                   [[-4.5, 0, 0], [4.5, 0, 0]], [[-8, 0, -6], [8, 0, 6], [-8, 0, 6], [8, 0, -6]],
                   boxes=[box([-4, 0.6, -5], [1.2, 1.2, 1.2]), box([4, 0.6, 5], [1.2, 1.2, 1.2])],
                   bricks=[brick([0, 0, -5]), brick([0, 0, 5])],
                   decorations=[deco("bush", [-10, 0, -14]), deco("bush", [10, 0, 14])]))
    return A


KINDS = ["SizeMult", "Clones", "Weapon", "Bomb"]


def level_record(level, arena_name):
    need = 1 if level <= 2 else 2 if level <= 4 else 3
    kinds = [k for k, intro in zip(KINDS, [5, 8, 11, 14]) if level >= intro]
    first = next((k for k, intro in zip(KINDS, [5, 8, 11, 14]) if level == intro), "Random")
    # Opponents get quicker over the first forty levels.
    t = min(1.0, (level - 1) / 40.0)
    opp_min = round(4.0 - 2.5 * t, 2)
    opp_max = round(5.0 - 2.5 * t, 2)
    pu_min = round(9.0 - 4.0 * t, 2)
    return {
        "level": level,
        "need_items_to_win": need,
        "location": arena_name,
        "boxes_on_off": level >= 6,
        "power_ups_on_off": level >= 5,
        "power_ups_first_timer": 6.0 if level >= 5 else 0.0,
        "power_ups_first_type": first if kinds else "",
        # Repeats weight the draw: the newest kind comes up more often for a while.
        "power_ups_types": kinds + ([kinds[-1]] if kinds and level < 20 else []),
        "power_ups_spawn_timer_min": pu_min if kinds else 0.0,
        "power_ups_spawn_timer_max": round(pu_min + 4.0, 2) if kinds else 0.0,
        "is_boss_level": False,
        "boss_type": "NULL",
        "boss_health": 1000.0,
        "opponents_hp_mult": round(0.7 + 0.3 * t, 2),
        "opponents_spawn_timer_min": opp_min,
        "opponents_spawn_timer_max": opp_max,
        # The first levels let the player shoot first; later ones only now and then.
        "opponents_wait_for_player_to_shoot": level <= 4 or (level % 9 == 0 and level < 40),
    }


def make_levels(arenas):
    rng = random.Random(7)
    names = [a["name"] for a in arenas]
    order = []
    # Levels 1-10 meet the arenas one by one (the meadow twice at the start); after that a
    # shuffled cycle that never repeats an arena twice in a row.
    intro = [names[0], names[0], names[1], names[2], names[0], names[3], names[4], names[5],
             names[6], names[7], names[8], names[9]]
    order.extend(intro)
    while len(order) < 66:
        cycle = names[:]
        rng.shuffle(cycle)
        if cycle[0] == order[-1]:
            cycle.append(cycle.pop(0))
        order.extend(cycle)
    order = order[:66]
    return [level_record(i + 1, order[i]) for i in range(66)]


def main():
    arenas = make_arenas()
    out = ROOT / "assets" / "arenas"
    out.mkdir(parents=True, exist_ok=True)
    for a in arenas:
        (out / (a["name"] + ".json")).write_text(json.dumps(a, indent=2) + "\n")
    config = {
        "some_param": 0, "other_param": 0.0, "string_param": "",
        "rewarded_power_up": 1, "enable_cheat_panel": 0, "enable_traps": 0,
        "meta_enabled": 1, "reversed_hp_modifier": 0,
        "spawn_items_from_level_spawn_list": 0, "unlock_all_power_ups_on_level": 0,
        "opponent_wait_for_first_shot": 1,
        "levels_config": {"dataVersion": 0, "levels_cycle_start_at": 67,
                          "levels_cycle_start_from": 7, "levelSettings": make_levels(arenas)},
    }
    (ROOT / "assets" / "remote_config.json").write_text(json.dumps(config, indent=1) + "\n")


if __name__ == "__main__":
    main()
