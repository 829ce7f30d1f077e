#!/usr/bin/env python3
"""Writes the town window frame's title line, Resources/window_high.ExportJson:
the bar across the window's top ("window_title", the back layer's panel picture) with the title's place
("center_title", the title text and its icon go in it) and the lead's label
("lead_text") right of the title's 340 units, and the back and close buttons
("window_back" at the left end, "window_close" at the right end). The frame
keeps the buttons at the window's ends and stretches the bar over a window
wider than the layout's 960 units. The frame's back layer is window_low.

  make_frame_layout.py [--check]   (--check: fail when the kept file differs)
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_report_layout import box, keep, label, panel  # noqa: E402  the shared widget makers

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "Resources", "window_high.ExportJson")
BAR_H = 64
BTN_W = 180
INSETS = [8, 8, 16, 16]


def frame_button(name, x, caption):
    return {"type": "Button", "name": name, "position": [x, 640 - BAR_H // 2], "size": [BTN_W - 8, BAR_H - 8],
            "normal": {"frame": "ui_common_btn"}, "pressed": {"frame": "ui_common_btn_on"}, "scale9": True,
            "capInsets": INSETS, "text": caption, "fontName": "Helvetica-Bold", "fontSize": 26}


def layout():
    bar = box("window_title", 480, 640 - BAR_H // 2, 960, BAR_H, "ui_window_panel", [
        {"type": "Widget", "name": "center_title", "position": [0, 0], "size": [340, 48]},
        label("lead_text", 178, 0, "", 20, left=True),
    ])
    root = panel("window_high_root", 0, 0, 960, 640, [
        bar,
        frame_button("window_back", BTN_W // 2, "Back"),
        frame_button("window_close", 960 - BTN_W // 2, "Close"),
    ])
    return {"version": 1, "textures": ["gui_widgets.plist", "window_low0.plist"], "designSize": [960, 640], "root": root}


def main():
    return keep(OUT, layout(), "make_frame_layout.py", "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
