#!/usr/bin/env python3
"""Lays out the served page beside game.js: index.html with the sizes of the large files written
in (the loading bar weighs the bytes by them), the icon and the manifest, and a gzip copy of each
file a host should serve compressed. A file whose content would not change is left alone, so a
rebuild with nothing changed touches nothing.

Usage: stage_page.py PAGE_DIR TEMPLATE_DIR"""
import gzip
import os
import sys

# What the page is made of besides game.js, game.wasm and game.data, from TEMPLATE_DIR.
EXTRAS = ["icon.svg", "manifest.webmanifest"]
COMPRESSED = ["index.html", "game.js", "game.wasm", "game.data", "manifest.webmanifest", "icon.svg"]


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page, templates = sys.argv[1], sys.argv[2]
    sizes = {name: os.path.getsize(os.path.join(page, name)) for name in ("game.wasm", "game.data")}
    with open(os.path.join(templates, "index.html"), encoding="utf-8") as f:
        html = f.read()
    html = html.replace("@STICKFLING_WASM_BYTES@", str(sizes["game.wasm"]))
    html = html.replace("@STICKFLING_DATA_BYTES@", str(sizes["game.data"]))
    write_if_changed(os.path.join(page, "index.html"), html.encode("utf-8"))
    for name in EXTRAS:
        with open(os.path.join(templates, name), "rb") as f:
            write_if_changed(os.path.join(page, name), f.read())
    for name in COMPRESSED:
        with open(os.path.join(page, name), "rb") as f:
            # mtime 0: the same input gives the same bytes, so nothing changes on a rerun.
            packed = gzip.compress(f.read(), compresslevel=9, mtime=0)
        write_if_changed(os.path.join(page, name + ".gz"), packed)


if __name__ == "__main__":
    main()
