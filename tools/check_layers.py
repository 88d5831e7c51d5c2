#!/usr/bin/env python3
"""Keeps the #include lines of engine/ and game/ in the declared order of their folders.

The engine's modules and the game's folders each form a stack, bottom first: a file may include
its own folder and the folders below it, never one above it. The engine never includes the game
or the app, and the game never includes the app. A folder that is not in the declared order is
an error too, so that a new folder takes its place in the stack on purpose.

Usage: check_layers.py ROOT --engine core platform ... --game services core ...
Prints one line per wrong include and exits with 1 when there is any.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((engine|game|app)/([^/"]+)/?[^"]*)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")
# Which top folders each top folder may include, and in what order they stand.
TOPS = ("engine", "game", "app")


def folder_of(path, top):
    """The first folder under `top` that `path` (relative to the root) lies in, or None."""
    parts = path.parts
    return parts[1] if len(parts) > 2 and parts[0] == top else None


def check(root, orders):
    root = pathlib.Path(root)
    problems = []
    for top in ("engine", "game"):
        order = orders[top]
        rank = {name: i for i, name in enumerate(order)}
        base = root / top
        if not base.is_dir():
            continue
        for file in sorted(base.rglob("*")):
            if file.suffix not in SOURCES or not file.is_file():
                continue
            rel = file.relative_to(root)
            own = folder_of(rel, top)
            if own is None:
                continue
            if own not in rank:
                problems.append(f"{rel}: folder {top}/{own} is not in the declared order of "
                                f"{top}/ ({' < '.join(order)}); give it its place")
                continue
            text = file.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target, other_top, other = m.group(1), m.group(2), m.group(3)
                where = f"{rel}:{number}: includes \"{target}\""
                if TOPS.index(other_top) > TOPS.index(top):
                    problems.append(f"{where}: {top}/ may not include {other_top}/ "
                                    f"(the layers run app/ -> game/ -> engine/)")
                    continue
                if other_top != top:
                    continue
                if other not in rank:
                    problems.append(f"{where}: {top}/{other} is not in the declared order")
                    continue
                if rank[other] > rank[own]:
                    below = order[:rank[own]]
                    if below:
                        allowed = f"may use only {', '.join(below)} (the folders below it)"
                    else:
                        allowed = f"is the bottom of {top}/ and may use no other folder of it"
                    problems.append(f"{where}: {top}/{own} {allowed}; "
                                    f"{top}/{other} sits above it")
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("--engine", nargs="+", required=True, help="engine modules, bottom first")
    parser.add_argument("--game", nargs="+", required=True, help="game folders, bottom first")
    args = parser.parse_args(argv)
    problems = check(args.root, {"engine": args.engine, "game": args.game})
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} include(s) against the declared order")
        return 1
    print("check_layers: every include follows the declared order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
