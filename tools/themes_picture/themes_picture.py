#!/usr/bin/env python3
"""Four colour themes side by side in one picture, from the game's own screenshot option.

    tools/themes_picture/themes_picture.py build/dev/app/stickfling docs/themes.png

Each level shows the theme of its number, so the game is started once per level with a fresh
data folder holding only that level number, and its frame is saved; the frames are then joined
left to right. Only the standard library: the game writes plain 8-bit PNGs.
"""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# Day, night, snow and candy: the first, third, fourth and sixth themes.
LEVELS = [1, 3, 4, 6]


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rgb = bytearray()
        for x in range(width):
            rgb += line[x * channels:x * channels + 3]
        rows.append(bytes(rgb))
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)  # never a half-written picture


def shoot(game, level, frames, size, out):
    with tempfile.TemporaryDirectory() as home:
        os.makedirs(os.path.join(home, "data"))
        with open(os.path.join(home, "data", "USER_DATA.json"), "w") as f:
            json.dump({"dataVersion": 1, "level": level}, f)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        subprocess.run([game, "--autoplay", "--offscreen", "--data-dir", home, "--size", size,
                        "--frames", str(frames), "--screenshot", out],
                       check=True, env=env, stdout=subprocess.DEVNULL)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("game", help="the stickfling executable")
    ap.add_argument("out", help="the joined PNG")
    ap.add_argument("--frames", type=int, default=300)
    ap.add_argument("--size", default="360x640")
    ap.add_argument("--gap", type=int, default=8, help="white pixels between the pictures")
    args = ap.parse_args()
    pictures = []
    with tempfile.TemporaryDirectory() as work:
        for level in LEVELS:
            path = os.path.join(work, f"level{level}.png")
            shoot(args.game, level, args.frames, args.size, path)
            pictures.append(read_png(path))
    height = min(p[1] for p in pictures)
    width = sum(p[0] for p in pictures) + args.gap * (len(pictures) - 1)
    rows = []
    for y in range(height):
        row = bytearray()
        for i, (w, _, r) in enumerate(pictures):
            if i:
                row += b"\xff" * (3 * args.gap)
            row += r[y]
        rows.append(bytes(row))
    write_png(args.out, width, height, rows)
    print(f"{args.out}: {width}x{height}, levels {LEVELS}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
