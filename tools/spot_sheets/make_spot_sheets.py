#!/usr/bin/env python3
"""Writes the light-spot sprite sheets of dark battle fields (MASK_dracula and
EFF: soft white discs and a ring on a transparent ground) and the tutorial's
spotlight (ui_spot: black with a soft clear hole) as PNG + plist."""
import argparse
import math
import os
import struct
import zlib

CELL = 64


def disc(x, y, kind):
    dx, dy = (x + 0.5 - CELL / 2) / (CELL / 2), (y + 0.5 - CELL / 2) / (CELL / 2)
    r = math.hypot(dx, dy)
    if kind == "soft":
        a = max(0.0, 1.0 - r) ** 0.8
    elif kind == "hard":
        a = 1.0 if r < 0.8 else max(0.0, (1.0 - r) / 0.2)
    elif kind == "ring":
        a = max(0.0, 1.0 - abs(r - 0.7) / 0.3)
    else:  # "wide": an ellipse twice as wide as high
        a = max(0.0, 1.0 - math.hypot(dx, dy * 2.0))
    return int(round(255 * min(1.0, a)))


def write_png(path, width, height, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def write_sheet(folder, name, frames):
    width, height = CELL * len(frames), CELL
    pixels = bytearray(width * height * 4)
    for i, (_, kind) in enumerate(frames):
        for y in range(CELL):
            for x in range(CELL):
                o = (y * width + i * CELL + x) * 4
                pixels[o:o + 4] = bytes((255, 255, 255, disc(x, y, kind)))
    write_png(os.path.join(folder, name + ".png"), width, height, pixels)
    write_plist(folder, name, [(frame, i * CELL, CELL, CELL) for i, (frame, _) in enumerate(frames)])


def write_plist(folder, name, rects):
    """The sheet's frame list: rects are (frame name, x, width, height) in one row from y 0."""
    entries = "".join(
        "        <key>%s</key>\n        <dict>\n"
        "            <key>frame</key><string>{{%d,0},{%d,%d}}</string>\n"
        "            <key>offset</key><string>{0,0}</string>\n"
        "            <key>rotated</key><false/>\n"
        "            <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
        "            <key>sourceSize</key><string>{%d,%d}</string>\n        </dict>\n"
        % (frame, x, w, h, w, h, w, h) for frame, x, w, h in rects)
    with open(os.path.join(folder, name + ".plist"), "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
                  "    <key>frames</key>\n    <dict>\n" + entries + "    </dict>\n"
                  "    <key>metadata</key>\n    <dict>\n        <key>format</key><integer>2</integer>\n"
                  "        <key>textureFileName</key><string>%s.png</string>\n    </dict>\n</dict>\n</plist>\n" % name)


def write_hole_sheet(folder, name, size):
    """One frame of its name: black, clear inside a soft-edged disc."""
    pixels = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            r = math.hypot((x + 0.5 - size / 2) / (size / 2), (y + 0.5 - size / 2) / (size / 2))
            a = min(1.0, max(0.0, (r - 0.6) / 0.35))
            pixels[(y * size + x) * 4:(y * size + x) * 4 + 4] = bytes((0, 0, 0, int(round(255 * a))))
    write_png(os.path.join(folder, name + ".png"), size, size, pixels)
    write_plist(folder, name, [(name, 0, size, size)])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", nargs="?", default="Resources", help="where the sheets go (default Resources)")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        parser.error("no such folder: " + args.folder)
    write_sheet(args.folder, "MASK_dracula", [("MASK_dracula_01", "soft"), ("MASK_dracula_02", "hard"),
                                              ("MASK_dracula_03", "wide"), ("MASK_dracula_04", "ring")])
    write_sheet(args.folder, "EFF", [("EFF_aidball_S", "soft"), ("KPKb_error", "hard"), ("EFF_can_blt01", "hard")])
    write_hole_sheet(args.folder, "ui_spot", 128)


if __name__ == "__main__":
    main()
