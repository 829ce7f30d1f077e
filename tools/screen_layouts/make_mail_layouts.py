#!/usr/bin/env python3
"""Writes the mail box's and the present box's layouts,
Resources/cos_mail.ExportJson and Resources/cos_present.ExportJson: the
count frame, the scroll view with its note and hidden row template
("mail_list", "gift_list"), the all-delete or all-receive button and, for
the presents, the page-button templates in "null_page". A row's children
are placed from its top centre (rows hang from their y).

  make_mail_layouts.py [--check]   (--check: fail when a kept file differs)
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_report_layout import box, keep, label, panel  # noqa: E402  the shared widget makers

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "..", "Resources")
BTN = {"frame": "ui_common_btn"}
BTN_ON = {"frame": "ui_common_btn_on"}
INSETS = [8, 8, 16, 16]
ROW_W, ROW_H = 410, 124


def button(name, x, y, w, h, caption="", size=20, **extra):
    v = {"type": "Button", "name": name, "position": [x, y], "size": [w, h], "normal": BTN, "pressed": BTN_ON,
         "scale9": True, "capInsets": INSETS, "children": [label("text", 0, 0, caption, size)]}
    v.update(extra)
    return v


def head(count_name):
    return [
        box("frame_mail", 480, 540, 840, 60, children=[label("mail_text", -200, 0, "", 22),
                                                     label(count_name, 300, 0, "", 22)]),
        label("defense_text", 150, 590, "", 16),
        label("training_text", 810, 590, "", 16),
    ]


def scroll(row):
    return {"type": "ScrollView", "name": "ScrollView", "position": [60, 90], "size": [840, 410],
            "innerSize": [840, 410], "direction": "vertical",
            "children": [label("note_text", 420, 390, "", 18, color=[255, 230, 160]), row]}


def mail_row():
    badges = [box(name, -120, -22, 110, 30, color=color, visible=False, children=[label("text", 0, 0, "", 16)])
              for name, color in (("mail_blue", [90, 140, 255]), ("mail_red", [235, 80, 80]),
                                  ("mail_orang", [250, 160, 60]))]
    return box("mail_list", 215, 300, ROW_W, ROW_H, anchor=[0.5, 1], visible=False, children=badges + [
        label("time_text", 110, -22, "", 16),
        label("title_text", -190, -56, "", 20, left=True),
        label("lead_text", -190, -90, "", 16, left=True, color=[220, 220, 220]),
        button("open_button", 150, -90, 100, 36, "", 18),
    ])


def mail():
    root = panel("MailBox_root", 0, 0, 960, 640, head("NC_number") + [
        scroll(mail_row()),
        button("all_delete_button", 800, 50, 200, 48, "", 20),
    ])
    return {"version": 1, "textures": ["gui_widgets.plist", "MENU01.plist", "ui_hud.plist", "nc_cmn_marks.plist"],
            "designSize": [960, 640], "root": root}


def present_row():
    # The icon stands at its place's origin; the count and its item icon fill their place.
    return box("gift_list", 215, 300, ROW_W, ROW_H, anchor=[0.5, 1], visible=False, children=[
        panel("null_icon_present", -150, -64, 90, 90),
        label("title_text", -100, -24, "", 17, left=True),
        panel("NC_present", -100, -72, 150, 26),
        label("time_text", -100, -98, "", 15, left=True, color=[255, 220, 150]),
        button("get_button", 150, -92, 100, 36, "", 18),
    ])


def present():
    root = panel("Present_root", 0, 0, 960, 640, head("NR_number") + [
        label("present_text", 480, 590, "", 22),
        scroll(present_row()),
        button("all_get_button", 820, 50, 200, 48, "", 20),
        panel("null_page", 0, 0, 960, 100),
        button("button_page", 480, 50, 56, 48, "", 18, visible=False),
        button("button_page_top", 480, 50, 56, 48, "<<", 18, visible=False),
        button("button_page_last", 480, 50, 56, 48, ">>", 18, visible=False),
    ])
    return {"version": 1, "textures": ["gui_widgets.plist", "MENU01.plist", "ui_hud.plist", "nc_cmn_marks.plist"],
            "designSize": [960, 640], "root": root}


def main():
    check = "--check" in sys.argv[1:]
    failed = 0
    for name, make in (("cos_mail.ExportJson", mail), ("cos_present.ExportJson", present)):
        failed |= keep(os.path.join(RES, name), make(), "make_mail_layouts.py", check)
    return failed


if __name__ == "__main__":
    sys.exit(main())
