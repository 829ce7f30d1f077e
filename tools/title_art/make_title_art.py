#!/usr/bin/env python3
"""Writes the sample pictures of the start-up and maintenance screens: the
title background and logo, the three start logos, the window panel sheet
(window_low0), the partner banners (banner), the video banner
(mainte_cmn_banner) and the stadium's background (ui_stadium_bg), flat
shapes in a few colours. "qorvlogo2.jpg" keeps the
name the start-up scene asks for; the engine reads pictures by their content,
and its content is a PNG."""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "spot_sheets"))
import make_spot_sheets as spot_sheets  # noqa: E402  (its PNG and plist writers)


def write_png(path, width, height, colour_at):
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            pixels += bytes(colour_at(x, y))
    spot_sheets.write_png(path, width, height, pixels)


def gradient(top, bottom, height):
    def at(x, y):
        t = y / max(1, height - 1)
        return tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
    return at


def framed(fill, edge, width, height, border):
    def at(x, y):
        inside = border <= x < width - border and border <= y < height - border
        return (fill if inside else edge) + (255,)
    return at


def disc(fill, ground, width, height):
    def at(x, y):
        dx, dy = (x - width / 2) / (width / 4), (y - height / 2) / (height / 4)
        return (fill if dx * dx + dy * dy < 1 else ground) + (255,)
    return at


def stadium(width, height):
    """An evening sky over the stands' rows and a striped green pitch."""
    sky = gradient((30, 40, 90), (200, 120, 80), height)
    stands_top, pitch_top = int(height * 0.35), int(height * 0.62)

    def at(x, y):
        if y < stands_top:
            return sky(x, y)
        if y < pitch_top:
            row = (y - stands_top) // 4
            shade = 70 + 12 * (row % 2) + (18 if (x // 6 + row) % 5 == 0 else 0)
            return (shade, shade - 20, shade - 30, 255)
        stripe = ((x + (y - pitch_top) * 2) // 24) % 2
        return (40, 130 + 20 * stripe, 50, 255)
    return at


def write_sheet(folder, name, frames):
    """frames: (frame name, width, height, colour function); laid out side by side."""
    width = sum(f[1] for f in frames)
    height = max(f[2] for f in frames)
    lookup = []
    x0 = 0
    for frame, w, h, at in frames:
        lookup.append((x0, w, h, at))
        x0 += w

    def at(x, y):
        for start, w, h, fn in lookup:
            if start <= x < start + w:
                return fn(x - start, y) if y < h else (0, 0, 0, 0)
        return (0, 0, 0, 0)
    write_png(os.path.join(folder, name + ".png"), width, height, at)
    spot_sheets.write_plist(folder, name, [(frame, start, w, h) for (frame, w, h, _), (start, _, _, _)
                                           in zip(frames, lookup)])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", nargs="?", default="Resources", help="where the pictures go (default Resources)")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        parser.error("no such folder: " + args.folder)
    f = args.folder
    write_png(os.path.join(f, "nc_game_title_bg.png"), 284, 160, gradient((24, 40, 96), (120, 60, 110), 160))
    write_png(os.path.join(f, "nc_game_title_logo.png"), 300, 100, framed((230, 180, 60), (120, 70, 20), 300, 100, 8))
    write_png(os.path.join(f, "splash.png"), 284, 160, disc((40, 40, 40), (250, 250, 250), 284, 160))
    write_png(os.path.join(f, "qorvlogo.png"), 284, 160, disc((250, 250, 250), (20, 110, 120), 284, 160))
    write_png(os.path.join(f, "qorvlogo2.jpg"), 284, 160, disc((250, 210, 60), (30, 30, 30), 284, 160))
    write_png(os.path.join(f, "ui_stadium_bg.png"), 284, 160, stadium(284, 160))
    write_sheet(f, "window_low0", [("ui_window_panel", 96, 64, gradient((60, 44, 30), (34, 24, 16), 64))])
    write_sheet(f, "banner", [("info_banner_skarrow", 200, 60, framed((60, 140, 210), (20, 50, 90), 200, 60, 4)),
                              ("info_banner_ostelle", 200, 60, framed((200, 90, 150), (90, 30, 60), 200, 60, 4))])
    write_sheet(f, "mainte_cmn_banner",
                [("info_banner_vornhall_youtube", 240, 72, framed((200, 40, 40), (80, 10, 10), 240, 72, 4))])


if __name__ == "__main__":
    main()
