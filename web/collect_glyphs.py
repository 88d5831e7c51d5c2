#!/usr/bin/env python3
"""Writes the glyphs the page's font must hold: those of a base list, and every non-ASCII
character in the string literals of the given sources and in the given data files.
Usage: collect_glyphs.py OUT BASE_LIST FILE..."""
import re
import sys


def main():
    out, base, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(base, encoding="utf-8") as f:
        glyphs = set(f.read()) - {"\n"}
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for name in files:
        with open(name, encoding="utf-8", errors="replace") as f:
            text = f.read()
        # Data files are all text; in sources only the literals reach the screen.
        pieces = [text] if name.endswith(".json") else literal.findall(text)
        for piece in pieces:
            glyphs.update(c for c in piece if ord(c) > 127 and c != "\ufffd")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(sorted(glyphs)) + "\n")


if __name__ == "__main__":
    main()
