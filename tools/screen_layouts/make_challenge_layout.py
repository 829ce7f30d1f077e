#!/usr/bin/env python3
"""Writes the challenge letter window's layout,
Resources/dialog_challenge.ExportJson: the window's frame with its close
button, the plain frame of title and notes ("frame_text"), the class frame
("frame_text2") with the league's text image place and the two reward panels
(the dragon medals alone, or the medals and the kibidango), and the
horizontal scroll view holding the hidden row template "null_template": the
letter's picture place ("pivot"), its name, lead, value factor in percent and
use count. A row's children are placed from its centre (230 x 310).

  make_challenge_layout.py [--check]   (--check: fail when the kept file differs)
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_report_layout import box, image, keep, label, panel  # noqa: E402  the shared widget makers

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "Resources", "dialog_challenge.ExportJson")
BTN = {"frame": "ui_common_btn"}
BTN_ON = {"frame": "ui_common_btn_on"}
INSETS = [8, 8, 16, 16]
ROW_W, ROW_H = 230, 310
GOLD = [255, 220, 120]


# A place that holds a picture on its centre.
def spot(name, x, y, w, h):
    return {"type": "Widget", "name": name, "position": [x, y], "size": [w, h]}


def row():
    return {"type": "Button", "name": "null_template", "position": [8 + ROW_W // 2, 165], "size": [ROW_W, ROW_H],
            "normal": BTN, "pressed": BTN_ON, "scale9": True, "capInsets": INSETS, "visible": False, "children": [
                spot("pivot", 0, 70, 2, 2),
                label("text_title", 0, -10, "", 20, area=[210, 30], color=GOLD),
                label("text_lead", 0, -55, "", 15, area=[210, 50]),
                panel("NC_number", -20, -102, 80, 36, anchor=[0.5, 0.5]),
                panel("SC_percent", 36, -102, 30, 30, anchor=[0.5, 0.5]),
                label("text_price", 0, -136, "", 16, color=[200, 230, 255]),
            ]}


def reward_panel(name, dango):
    medal_x = -50 if dango else 0
    kids = [
        label("text_title_reward", 0, 42, "", 20, color=GOLD),
        image("icon_medal", medal_x - 40, -12, "icon_item_11"),
        label("num_medal", medal_x + 20, -12, "", 22),
    ]
    if dango:
        kids += [image("icon_dango", 60, -12, "icon_item_40"), label("num_dango", 120, -12, "", 22)]
    return box(name, 170, 0, 380, 126, "ui_common_btn", kids, visible=False)


def window():
    frame = box("dialog_frame", 480, 320, 800, 560, "ui_common_dialog_frame", [
        box("frame_text", 0, 180, 740, 150, "ui_common_btn", [
            label("text_title", 0, 42, "", 26, color=GOLD),
            label("text_caution", 0, -22, "", 17, area=[700, 76]),
        ]),
        box("frame_text2", 0, 180, 740, 150, "ui_common_btn", [
            label("text_title_class", -200, 48, "", 20, color=GOLD),
            spot("image_text_class", -200, -8, 240, 64),
            reward_panel("icon_league_reward1", False),
            reward_panel("icon_league_reward2", True),
        ], visible=False),
        {"type": "ScrollView", "name": "ScrollView", "position": [-370, -260], "size": [740, 330],
         "innerSize": [740, 330], "direction": "horizontal", "children": [row()]},
        {"type": "Button", "name": "dialog_close", "position": [372, 252], "size": [56, 56],
         "normal": {"frame": "ui_common_btn_close"}, "pressed": {"frame": "ui_common_btn_close"}},
    ], capInsets=[12, 12, 24, 24])
    root = panel("dialog_challenge_root", 0, 0, 960, 640, [frame])
    return {"version": 1, "textures": ["gui_widgets.plist", "item_icons.plist"], "designSize": [960, 640],
            "root": root}


def main():
    return keep(OUT, window(), "make_challenge_layout.py", "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
