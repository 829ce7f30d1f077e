#!/usr/bin/env python3
"""Writes the battle report window's layout, Resources/cos_report.ExportJson:
the five tabs, the scroll view with its template plate "base_list" and the
no-data text. The plate holds one part per report kind ("defense", "attack",
"league", "free", "tomo", "trophy", "subdue", "tournament", "stadium"), the
result images, the reward frame with its icons and number places, the
buttons and the member slots; a plate keeps its own kind's part. The plate's
children are placed from its centre (820 x 126).

  make_report_layout.py [--check]   (--check: fail when the kept file differs)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "Resources", "cos_report.ExportJson")
FONT = "Helvetica-Bold"
BTN = {"frame": "ui_common_btn"}
BTN_ON = {"frame": "ui_common_btn_on"}
INSETS = [8, 8, 16, 16]


def label(name, x, y, text="", size=20, left=False, color=None, **extra):
    w = {"type": "Label", "name": name, "position": [x, y], "text": text, "fontName": FONT,
         "fontSize": size, "hAlign": "left" if left else "center", "vAlign": "center"}
    if left:
        w["anchor"] = [0, 0.5]
    if color:
        w["color"] = color
    w.update(extra)
    return w


def image(name, x, y, frame, children=None, scale=None, **extra):
    w = {"type": "ImageView", "name": name, "position": [x, y], "texture": {"frame": frame}}
    if scale is not None:
        w["scale"] = scale
    w.update(extra)
    if children:
        w["children"] = children
    return w


def box(name, x, y, w, h, frame="ui_common_btn_on", children=None, color=None, **extra):
    v = {"type": "ImageView", "name": name, "position": [x, y], "size": [w, h], "texture": {"frame": frame},
         "scale9": True, "capInsets": INSETS}
    if color:
        v["color"] = color
    v.update(extra)
    if children:
        v["children"] = children
    return v


def panel(name, x, y, w, h, children=None, **extra):
    v = {"type": "Panel", "name": name, "position": [x, y], "size": [w, h]}
    v.update(extra)
    if children:
        v["children"] = children
    return v


def button(name, x, y, w, h, caption, text_name="text_button"):
    return {"type": "Button", "name": name, "position": [x, y], "size": [w, h], "normal": BTN, "pressed": BTN_ON,
            "scale9": True, "capInsets": INSETS, "children": [label(text_name, 0, 0, caption, 20)]}


# A mark (a small player icon) with its name beside it.
def mark(name, x, y, text_name):
    return image(name, x, y, "ui_icon_mc_player01", [label(text_name, 26, 0, "", 18, True)], scale=0.5)


def name_marks(single_text):
    return [
        mark("icon_mark_single", -270, 8, single_text),
        image("icon_mark_tag", -270, 8, "ui_icon_mc_player02",
              [label("text_name1", 26, 0, "", 18, True), label("text_name2", 150, 0, "", 18, True)], scale=0.5),
        image("icon_mark_trio", -270, 8, "ui_icon_mc_player02",
              [label("text_name1", 26, 0, "", 16, True), label("text_name2", 130, 0, "", 16, True),
               label("text_name3", 234, 0, "", 16, True)], scale=0.5),
    ]


def title(name, frame, text_name="text_title"):
    return image(name, -270, 40, frame, [label(text_name, 30, 0, "", 22, True)], scale=0.6)


def flame(rematch):
    kids = [panel("NC_number", -20, -20, 40, 40)]
    if rematch:
        kids.append(image("image_rematch", 0, -26, "brep_rematch"))
    return image("image_flame", 165, 40, "brep_flame", kids, scale=0.8)


def kind_parts():
    return [
        panel("defense", 0, 0, 1, 1, [
            title("icon_defense", "ui_icon_mc_shield"),
            mark("icon_mark", -270, 8, "text_name"),
            image("icon_cannon", -300, -40, "ui_icon_mc_tower", scale=0.5),
            label("text_note", -290, -40, "", 16, True, [255, 230, 120]),
        ]),
        panel("attack", 0, 0, 1, 1, [
            title("icon_attack", "ui_icon_mc_atk"),
            mark("icon_mark", -270, 8, "text_name"),
        ]),
        panel("league", 0, 0, 1, 1, [title("icon_league", "tab_ranking_single", "text_title_0")] +
              name_marks("text_name_0") + [flame(True)]),
        panel("free", 0, 0, 1, 1, [title("icon_free", "tab_ranking_friend", "text_title_0")] +
              name_marks("text_name_0") + [box("logo_event", 160, 40, 60, 24, "ui_common_btn", [
                  label("text_event", 0, 0, "EVENT", 14)], [240, 120, 40], visible=False)]),
        panel("tomo", 0, 0, 1, 1, [
            label("text_title", -270, 40, "", 22, True),
            mark("icon_mark", -270, 8, "text_name"),
            label("typo_victory", 0, 40, "WIN", 26, color=[255, 220, 60]),
            label("typo_lose", 0, 40, "LOSE", 26, color=[120, 160, 255]),
            label("text_exp", -280, -28, "", 18, True),
            panel("NR_exp", -150, -43, 100, 30),
            box("unit_icon_my", 150, -10, 64, 64),
        ]),
        panel("trophy", 0, 0, 1, 1, [title("icon_trophy", "cst_badge_gold")] + name_marks("text_name") + [
            image("emblem_d1", 160, 40, "emblem_3", scale=0.45),
            image("emblem_d2", 160, 40, "emblem_2", scale=0.5),
            image("emblem_d3", 160, 40, "emblem_1", scale=0.55),
        ]),
        panel("subdue", 0, 0, 1, 1, [
            title("icon_subdue", "ui_icon_mc_skill"),
            mark("icon_mark_single", -270, 8, "text_name"),
            image("frame_fort_on", -20, 40, "brep_star_on", visible=False), image("frame_fort_off", -20, 40, "brep_star_off"),
            image("frame_castle_on", 20, 40, "brep_star_on", visible=False),
            image("frame_castle_off", 20, 40, "brep_star_off"),
            image("frame_boss_on", 60, 40, "brep_star_on", visible=False), image("frame_boss_off", 60, 40, "brep_star_off"),
        ]),
        panel("tournament", 0, 0, 1, 1, [
            title("icon_tournament", "ui_icon_mc_ranking"),
            mark("icon_mark_single", -270, 8, "text_name"),
            panel("SC_game", -50, 25, 200, 30),
        ]),
        panel("stadium", 0, 0, 1, 1, [title("icon_stadium", "tab_ranking_trio", "text_title_0")] +
              name_marks("text_name_0") + [flame(False)]),
    ]


def results():
    kids = [image(n, 0, 40, f, scale=0.22) for n, f in
            (("perfect", "rlt_perfect"), ("victory", "rlt_victory"), ("draw", "rlt_draw"), ("lose", "rlt_lose"))]
    kids.append(label("typo_champion", 95, 40, "CHAMPION", 16, color=[255, 220, 60], visible=False))
    captions = {2: "3 STARS", 3: "2 STARS", 4: "TIME UP", 5: "GAVE UP", 6: "DEFEATED", 7: "DEFENDED", 8: "TIME UP"}
    for n in range(2, 9):
        kids.append(label("typo_attack%d" % n, 95, 40, captions[n], 16, color=[255, 200, 120], visible=False))
    return panel("null_result", 0, 0, 1, 1, kids)


def rewards():
    icons = [("icon_money", "hud_icon_keen", 0), ("icon_food", "hud_icon_food", 1), ("icon_umap", "hud_icon_umap", 0),
             ("icon_leaguep", "hud_icon_leaguep", 1), ("icon_tagp", "tab_ranking_double", 0),
             ("icon_triop", "tab_ranking_trio", 0), ("icon_gurutyap", "tab_ranking_chat", 1),
             ("icon_kyarap", "tab_ranking_chara", 0), ("icon_torop", "cst_badge_gold", 0),
             ("icon_badge_coin", "cst_badge_silver", 0), ("icon_tsuyop_tag", "hud_icon_tsuyop", 0),
             ("icon_tsuyop_trio", "hud_icon_tsuyop", 0)]
    slot_x = (-40, 80)
    kids = [label("text_resources", -55, 8, "", 18, True, [255, 240, 200]),
            label("text_comment", -55, -30, "", 18, True)]
    sizes = {"hud_icon_keen": 40, "hud_icon_food": 40, "cst_badge_gold": 40, "cst_badge_silver": 40}
    for name, frame, slot in icons:
        # Every icon 28 high, whatever its sheet drew.
        size = sizes.get(frame, 48 if frame.startswith("tab_") else 28)
        kids.append(image(name, slot_x[slot], -30, frame, scale=round(28.0 / size, 3)))
    numbers = [("NR_money", 0, 30), ("NR_food", 1, 30), ("NR_umap", 0, 20), ("NR_leaguep", 1, 20), ("NR_tagp", 0, 20),
               ("NR_triop", 0, 20), ("NR_gurutyap", 1, 20), ("NR_kyarap", 0, 20), ("NR_torop", 0, 20),
               ("NR_badge_coin", 0, 30), ("NR_tsuyop_tag", 0, 20), ("NR_tsuyop_trio", 0, 20)]
    for name, slot, h in numbers:
        kids.append(panel(name, slot_x[slot] + 16, -30 - h / 2, 90, h))
    return panel("frame_resources", 0, 0, 1, 1, kids)


def plate():
    kids = [image("image_line", 0, -60, "brep_line", scale=[12.5, 1]),
            box("unit_icon", -355, 0, 90, 90)]
    kids += kind_parts()
    kids.append(results())
    kids.append(rewards())
    kids += [
        box("frame_defense", 120, 8, 140, 28, "ui_common_btn", [
            label("text_defensep", -65, 0, "", 16, True), panel("NR_defensep", 0, -15, 64, 30)], [60, 60, 90],
            visible=False),
        box("frame_tsuyop", 120, 8, 140, 28, "ui_common_btn", [
            label("text_tsuyop", -65, 0, "", 16, True), panel("NR_tsuyop", 0, -15, 64, 30)], [60, 90, 60],
            visible=False),
        box("image_revenge", -355, -40, 80, 22, "brep_stamp", [label("text_stamp", 0, 0, "REVENGE", 13)],
            [200, 60, 60]),
        box("image_try", -355, 40, 60, 22, "brep_stamp", [label("text_stamp", 0, 0, "TRY", 13)], [60, 140, 200]),
        box("icon_help", -230, -25, 110, 22, "ui_common_btn", [label("text_help", 0, 0, "", 15)], [90, 80, 60]),
        panel("icon_member", 0, 0, 1, 1, [
            mark("icon_mark01", -290, -48, "text_name01"), mark("icon_mark02", -200, -48, "text_name02"),
            mark("icon_mark03", -110, -48, "text_name03")]),
        box("time_frame", 310, 42, 170, 28, "ui_common_btn_on", [label("text_time", 0, 0, "", 16)]),
        button("replay_button", 250, -28, 110, 44, ""),
        button("get_button", 360, -28, 96, 44, ""),
        button("revenge_button", 360, 10, 96, 34, "", "text_revenge"),
        box("frame_share", 250, 10, 90, 24, "ui_common_btn", [label("text_share", 0, 0, "SHARE", 13)],
            [80, 160, 220], visible=False),
    ]
    return {"type": "Button", "name": "base_list", "position": [420, 65], "size": [820, 126],
            "normal": {"frame": "ui_common_dialog_frame"}, "pressed": BTN_ON, "scale9": True, "capInsets": INSETS,
            "children": kids}


def tabs():
    out = []
    for n in range(1, 6):
        x = 96 + (n - 1) * 192
        out.append(box("tab%d_off" % n, x, 530, 180, 56, "ui_common_btn", [label("text_tab%d_off" % n, 0, 0, "", 22)],
                       [200, 200, 200]))
        out.append(box("tab%d_on" % n, x, 530, 180, 56, "ui_common_btn_on", [label("text_tab%d_on" % n, 0, 0, "", 22)]))
        out.append(panel("null_tab%d" % n, x - 90, 502, 180, 56, touchable=True, z=2))
    return out


def layout():
    root = {"type": "Panel", "name": "BtlReport_root", "size": [960, 640], "children": tabs() + [
        {"type": "ScrollView", "name": "ScrollView", "position": [60, 40], "size": [840, 450],
         "innerSize": [840, 450], "direction": "vertical", "children": [plate()]},
        label("text_nodata", 480, 270, "", 26),
        panel("null_everyplay", 840, 580, 100, 40, [
            {"type": "Button", "name": "button_everyplay", "position": [50, 20], "size": [100, 40], "normal": BTN,
             "pressed": BTN_ON, "scale9": True, "capInsets": INSETS, "children": [label("text", 0, 0, "VIDEO", 18)]}],
              visible=False),
    ]}
    return {"version": 1,
            "textures": ["gui_widgets.plist", "MENU01.plist", "ui_hud.plist", "ui_result.plist", "ui_cst.plist",
                         "nc_cmn_marks.plist", "cos_report0.plist", "cos_report1.plist"],
            "designSize": [960, 640], "root": root}


def keep(path, value, writer, check):
    """Writes the layout to path, or with check only compares: 1 when the kept file differs."""
    text = json.dumps(value, indent=1, ensure_ascii=False) + "\n"
    if check:
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            print(os.path.basename(path) + " is not what " + writer + " writes; run it", file=sys.stderr)
            return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


def main():
    return keep(OUT, layout(), "make_report_layout.py", "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
