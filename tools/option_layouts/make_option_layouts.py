#!/usr/bin/env python3
# Writes the option screens' layouts into Resources/ ("cho_attack", "cho_watch",
# "cho_graphic", "cho_push", "cho_sound", "cho_shout", "cho_ruby", "cho_medal",
# "cho_torop", "cho_name", "cho_present", "cho_list", "cho_contact", "cho_faq", "cho_faq_2", "cho_data"
# .ExportJson; see docs/layout-files.md): plain frames, buttons and
# sliders of gui_widgets.plist under the widget names the screens look up.
#   make_option_layouts.py [RESOURCES]   (default: the repository's Resources/)
import json, os, sys
R = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources")
def L(name, pos, size=20, area=None, h='left', text='', color=None):
    w = {"type": "Label", "name": name, "position": pos, "text": text, "fontName": "Helvetica-Bold",
         "fontSize": size, "hAlign": h, "vAlign": "center"}
    if area: w["area"] = area
    if h == 'left': w["anchor"] = [0, 0.5]
    if color: w["color"] = color
    return w
def B(name, pos, size, label='text', text='', kids=()):
    return {"type": "Button", "name": name, "position": pos, "size": size,
            "normal": {"frame": "ui_common_btn"}, "pressed": {"frame": "ui_common_btn_on"},
            "scale9": True, "capInsets": [8, 8, 16, 16],
            "children": [L(label, [0, 0], 22, h='center', text=text)] + list(kids)}
def I(name, pos, size, kids=(), frame="ui_common_dialog_frame", **kw):
    w = {"type": "ImageView", "name": name, "position": pos, "size": size, "texture": {"frame": frame},
         "scale9": True, "capInsets": [12, 12, 24, 24], "children": list(kids)}
    w.update(kw)
    return w
def P(name, pos, size, kids=(), **kw):
    w = {"type": "Panel", "name": name, "position": pos, "size": size, "children": list(kids)}
    w.update(kw)
    return w
def W(name, pos):
    return {"type": "Widget", "name": name, "position": pos, "size": [160, 30]}
def S(name, pos):
    return {"type": "Slider", "name": name, "position": pos, "size": [340, 24],
            "bar": {"frame": "ui_common_btn"}, "progressBar": {"frame": "ui_common_btn_on"},
            "ball": {"frame": "ui_common_scroll_knob"}, "ballPressed": {"frame": "ui_common_scroll_knob"},
            "ballDisabled": {"frame": "ui_common_scroll_knob"}, "scale9": True, "capInsets": [8, 8, 16, 16],
            "percent": 100}
def write(name, kids):
    doc = {"version": 1, "textures": ["gui_widgets.plist"], "designSize": [960, 640],
           "root": P(name.replace('.ExportJson', '') + "_root", [0, 0], [960, 640], kids)}
    with open(f"{R}/{name}", "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")

def row(title_lead_buttons, pos, size=[780, 150]):
    return I("template", pos, size, title_lead_buttons)

write("cho_attack.ExportJson", [
    L("text_lead", [100, 440], 20, area=[760, 50]),
    I("icon_push", [480, 380], [780, 50], [L("text_title", [-370, 0], 24)]),
    row([L("text_title", [-370, 40], 22), L("text_lead", [-370, -20], 18, area=[520, 60]),
         B("button_on", [290, 0], [150, 60], text="ON"), B("button_off", [290, 0], [150, 60], text="OFF")],
        [480, 250]),
])
write("cho_watch.ExportJson", [
    I("icon_mark", [480, 440], [780, 50], [L("text_lead", [-370, 0], 18, area=[740, 46])]),
    I("icon_watch", [480, 380], [780, 50], [L("text_title", [-370, 0], 24)]),
    row([L("text_title", [-370, 40], 22), L("text_lead", [-370, -20], 18, area=[520, 60]),
         B("button_permit", [290, 0], [150, 60], text="ON"), B("button_ban", [290, 0], [150, 60], text="OFF")],
        [480, 250]),
])
write("cho_graphic.ExportJson", [
    I("icon_mark", [480, 440], [780, 50], [L("text_lead", [-370, 0], 18, area=[740, 46])]),
    I("icon_graphic", [480, 380], [780, 50], [L("text_title", [-370, 0], 24)]),
    row([L("text_title", [-370, 40], 22), L("text_lead", [-370, -20], 18, area=[520, 60]),
         B("button_heavy", [290, 0], [150, 60], text="HIGH"), B("button_light", [290, 0], [150, 60], text="LOW")],
        [480, 265], [780, 130]),
    I("template_guid", [480, 120], [780, 130],
      [L("text_title", [-370, 35], 22), L("text_lead", [-370, -20], 18, area=[520, 60]),
       B("button_on", [290, 0], [150, 60], text="ON"), B("button_off", [290, 0], [150, 60], text="OFF")],
      visible=False),
])
write("cho_push.ExportJson", [
    L("text_lead", [100, 470], 18, area=[760, 30]),
    L("text_title", [100, 440], 24),
    {"type": "ScrollView", "name": "ScrollView", "position": [80, 30], "size": [800, 390], "innerSize": [800, 390],
     "direction": "vertical", "children": [
         I("icon_push", [400, 350], [780, 40], anchor=[0.5, 0]),
         I("template", [400, 200], [780, 90],
           [L("text_title", [-370, 20], 22), L("text_lead", [-370, -20], 16, area=[540, 40]),
            B("button_on", [300, 0], [140, 56], text="ON"), B("button_off", [300, 0], [140, 56], text="OFF")]),
     ]},
])
def line(name, y, suffix):
    return P(name, [0, y], [800, 90], [
        L("text_small", [20, 45], 18), L("text_large", [520, 45], 18),
        S(f"Slider_{suffix}_off", [300, 45]), S(f"Slider_{suffix}_on", [300, 45]),
        B(f"button_{suffix}_on", [700, 45], [140, 60], text="ON"),
        B(f"button_{suffix}_off", [700, 45], [140, 60], text="OFF"),
    ])
write("cho_sound.ExportJson", [
    P("null", [0, 0], [960, 640], [
        L("text_title", [100, 460], 24), L("text_lead", [100, 420], 18, area=[760, 40]),
        P("sound_button", [80, 60], [800, 320], visible=False),
        P("sound_slidebar", [80, 60], [800, 330], [
            L("text_BGM", [20, 300], 22), line("line_BGM", 190, "BGM"),
            L("text_SE", [20, 140], 22), line("line_SE", 30, "SE"),
        ]),
    ]),
])
slots = []
changes = []
for n in range(1, 5):
    y = 310 - (n - 1) * 66
    slots += [I(f"icon_mark_red_{n}", [330, y], [640, 62], [L("text_title", [-310, 14], 18),
                                                           L("text_shout", [-310, -14], 20, area=[600, 28])]),
              B(f"button_change_{n}", [720, y], [140, 56], label="text_change")]
    changes += [I(f"frame_name_{n}", [330, y], [640, 62], frame="ui_common_btn_on", visible=False),
                I(f"frame_name_skeleton_{n}", [360, y - 10], [560, 34], opacity=0),
                dict(B(f"button_ok_{n}", [720, y], [140, 56], label="text_ok"), visible=False)]
changes.append(dict(L("TextField_skeleton", [0, 0], 20), visible=False))
write("cho_shout.ExportJson", [
    I("icon_mark", [480, 470], [780, 40], [L("text_lead", [-370, 0], 18, area=[740, 36])]),
    I("icon_name", [480, 425], [780, 40], [L("text_title", [-370, 0], 22), L("text_caution", [0, 0], 16)]),
    P("shout", [80, 40], [800, 340], slots),
    P("shout_change", [80, 40], [800, 340], changes),
    L("text_caution", [100, 104], 16, area=[760, 24]),
    P("null_display", [80, 20], [800, 60], [
        L("text_switch", [20, 30], 22),
        B("button_switch_on", [700, 30], [140, 56], text="ON"),
        B("button_switch_off", [700, 30], [140, 56], text="OFF"),
    ], visible=False),
])
def num_label(name, pos, ph, phpos=[520, 0]):
    w = L(name, pos, 22)
    w["children"] = [W(ph, phpos)]
    return w
write("cho_ruby.ExportJson", [
    L("text_title", [100, 450], 24), L("text_lead", [100, 410], 18, area=[760, 40]),
    num_label("text_pay", [160, 320], "NR_number", [560, 0]),
    num_label("text_free", [160, 260], "NR_number", [560, 0]),
    num_label("text_total", [160, 190], "NR_number", [560, 0]),
    L("text_caution", [100, 100], 16, area=[760, 60]),
])
write("cho_medal.ExportJson", [
    L("text_title", [100, 450], 24), L("text_lead", [100, 410], 18, area=[760, 40]),
    num_label("text_pos", [160, 330], "NR_number", [560, 0]),
    num_label("text_used", [160, 275], "NR_number", [560, 0]),
    num_label("text_total", [160, 220], "NR_number", [560, 0]),
    P("text_caution", [80, 80], [800, 80], [L("text_l", [20, 40], 18), W("NC_medal", [420, 40]),
                                            L("text_r", [480, 40], 18)]),
])
write("cho_torop.ExportJson", [
    P("null", [0, 0], [960, 640], [
        I("icon_mark", [480, 470], [780, 40], [L("text_lead", [-370, 0], 18, area=[740, 36])]),
        I("icon_torop", [480, 420], [780, 40], [L("text_title", [-370, 0], 22)]),
        P("torop", [80, 170], [800, 220], [
            num_label("text_solo", [20, 190], "NR_num_solo", [560, 0]),
            num_label("text_multi", [20, 150], "NR_num_multi", [560, 0]),
            dict(L("text_cate", [20, 100], 20), children=[
                L("text_solo", [0, -30], 18), W("NR_torop_solo", [560, -30]),
                L("text_multi", [0, -60], 18), W("NR_torop_multi", [560, -60]),
                L("text2", [0, -90], 16), L("text3", [0, -115], 16)]),
        ]),
        P("trophy_status", [80, 40], [800, 110], [
            L("unit_text", [20, 80], 20),
            I("icon_trophy_d1", [200, 35], [120, 50], [dict(W("NL_number", [70, 0]), size=[80, 30])]),
            I("icon_trophy_d2", [400, 35], [120, 50], [dict(W("NL_number", [70, 0]), size=[80, 30])]),
            I("icon_trophy_d3", [600, 35], [120, 50], [dict(W("NL_number", [70, 0]), size=[80, 30])]),
        ]),
    ]),
])
# The name change and present code screens: a label over an edit box's
# skeleton frame, and their buttons.
write("cho_name.ExportJson", [
    L("text_title", [100, 450], 24), L("text_lead", [100, 400], 18, area=[760, 50]),
    I("frame_name", [400, 300], [460, 60], frame="ui_common_btn_on", opacity=0),
    I("frame_name_skeleton", [400, 300], [440, 44], opacity=0),
    dict(L("TextField_skeleton", [0, 0], 24), visible=False),
    L("TextField", [190, 300], 26),
    B("button_change", [740, 300], [160, 60], label="text_change"),
    dict(B("button_ok", [740, 300], [160, 60], label="text_ok"), visible=False),
    L("text_caution", [100, 200], 16, area=[760, 40]),
])
write("cho_present.ExportJson", [
    L("text_title", [100, 450], 24), L("text_lead", [100, 400], 18, area=[760, 50]),
    I("frame_code", [400, 300], [460, 60], frame="ui_common_btn_on"),
    I("frame_code_skeleton", [400, 300], [440, 44], opacity=0),
    dict(L("TextField_skeleton", [0, 0], 24), visible=False),
    B("button_send", [740, 300], [160, 60], label="text_send"),
    L("text_caution", [100, 200], 16, area=[760, 40]),
])
# The documents screen (the option list's layout) and the contact screen.
def SV(kids, pos=[80, 40], size=[800, 360]):
    return {"type": "ScrollView", "name": "ScrollView", "position": pos, "size": size, "innerSize": size,
            "children": list(kids)}
# One icon child per item of the documents and of the option list; a clone shows its own.
list_icons = ["icon_document", "icon_copy", "icon_shout", "icon_data", "icon_sound", "icon_watch", "icon_attack",
              "icon_push", "icon_name", "icon_graphic", "icon_faq", "icon_ruby", "icon_medal", "icon_torop"]
# The view holds seven rows of the list: every item in sight.
doc_button = B("button_template", [200, 300], [360, 50], label="text_name",
               kids=[I(icon, [-150, 0], [40, 40], frame="ui_common_btn_on") for icon in list_icons])
write("cho_list.ExportJson", [
    L("text_lead", [100, 450], 18, area=[760, 30]),
    SV([doc_button], pos=[80, 45], size=[800, 380]),
    I("frame_userID", [480, 20], [400, 30]),
    L("text_userID", [480, 20], 18, h='center', area=[400, 30]),
])
write("cho_contact.ExportJson", [
    L("text_lead", [100, 440], 18, area=[760, 40]),
    SV([L("text_contact", [400, 300], 20, h='center', area=[760, 30]),
        I("line", [400, 200], [760, 6], frame="ui_common_btn_on"),
        B("button_template", [200, 100], [360, 70], label="text_name")]),
])
# The help screens: the single-pane list over its answer page, and the two
# panes (categories on the left; questions, answers or contact topics on the right).
def VSV(name, pos, size, kids):
    return {"type": "ScrollView", "name": name, "position": pos, "size": size, "innerSize": size,
            "direction": "vertical", "children": list(kids)}
def faq_button(pos, size):
    b = B("button_template", pos, size, label="text_name",
          kids=[I("icon_question", [-size[0] / 2 + 20, 0], [24, 24], frame="ui_common_btn_on"),
                I("icon_contact", [-size[0] / 2 + 20, 0], [24, 24], frame="ui_common_btn_on")])
    b["children"][0].update(position=[14, 0], fontSize=19)
    return b
write("cho_faq.ExportJson", [
    L("text_lead", [100, 460], 18, area=[760, 30]),
    P("frame_back", [75, 35], [810, 410], backgroundColor=[236, 226, 200]),
    VSV("ScrollView", [80, 40], [800, 400], [
        faq_button([200, 360], [380, 70]),
        I("line_list", [400, 200], [760, 6], frame="ui_common_btn_on"),
        P("page", [0, 0], [800, 400], [L("text_title", [20, 370], 24), L("text_answer", [20, 330], 18, area=[760, 26])]),
    ]),
])
left_look = lambda name, frame: dict(B(name, [115, 370], [226, 56], label="text_list",
                                       kids=[I("arrow", [96, 0], [20, 20], frame="ui_common_btn_on")]),
                                     normal={"frame": frame})
write("cho_faq_2.ExportJson", [
    L("text_lead", [100, 460], 18, area=[760, 30]),
    VSV("ScrollView_list", [80, 40], [232, 400], [
        left_look("boutton_list_on", "ui_common_btn_on"), left_look("boutton_list_off", "ui_common_btn"),
        I("line_list", [116, 300], [220, 6], frame="ui_common_btn_on"),
    ]),
    P("frame_back", [325, 35], [560, 410], backgroundColor=[236, 226, 200]),
    L("text_tips", [340, 240], 20, area=[540, 200], color=[0, 0, 0]),
    P("page", [330, 380], [550, 60], [L("text_title", [10, 34], 22), I("line", [275, 4], [530, 6], frame="ui_common_btn_on")]),
    B("button_back", [820, 414], [110, 44], label="text_back"),
    VSV("ScrollView", [330, 40], [550, 400], [faq_button([137, 350], [266, 64]),
                                              I("line_list", [275, 200], [530, 6], frame="ui_common_btn_on")]),
    VSV("ScrollView_answer", [330, 40], [550, 336], [L("text_answer", [10, 300], 18, area=[530, 26])]),
])
# The data transfer screen: the choice between the two devices, the code
# entry (new device) and the password entry (old device), each a page of its
# own; an edit box lies over each skeleton frame.
def titled(button):
    button["children"][0]["position"] = [0, 70]  # the title above the lead
    return button
def box(frame, pos):
    return [I(frame, pos, [300, 40], opacity=0), dict(L("TextField_skeleton", pos, 22), visible=False)]
write("cho_data.ExportJson", [
    L("text_explanatory", [100, 470], 18, area=[760, 30]),
    I("icon_mark", [480, 430], [760, 40], [L("text_lead", [-360, 0], 22)], frame="ui_common_btn_on"),
    P("data", [0, 0], [960, 640], [
        titled(B("button_data_old", [280, 260], [360, 220], label="text_title",
                 kids=[L("text_lead", [-160, -10], 16, area=[320, 80]),
                       L("text_caution", [-160, -80], 14, area=[320, 40])])),
        titled(B("button_data_new", [680, 260], [360, 220], label="text_title",
                 kids=[L("text_lead", [-160, -10], 16, area=[320, 80])])),
        dict(I("frame_contact", [480, 90], [760, 60], [
            L("text_lead", [-360, 0], 16, area=[460, 50]),
            B("button_contact", [260, 0], [200, 50], label="text_contact")]), visible=False),
    ]),
    P("data_change", [0, 0], [960, 640], [
        I("icon_code", [480, 320], [760, 110], [L("text_title", [-360, 35], 20),
                                                L("text_caution", [-360, -35], 14, area=[320, 40])] +
          box("frame_password_skeleton", [160, 5])),
        I("icon_pw_input", [480, 190], [760, 80], [L("text_title", [-360, 0], 20)] +
          box("frame_password_skeleton_input", [160, 0])),
        B("button_change", [480, 90], [260, 60], label="text_change"),
    ], visible=False),
    P("data_password", [0, 0], [960, 640], [
        I("icon_pw", [480, 320], [760, 110], [L("text_title", [-360, 35], 20),
                                              L("text_caution", [-360, -30], 14, area=[320, 50])] +
          box("frame_password_skeleton", [160, 5])),
        I("icon_pw_re", [480, 190], [760, 80], [L("text_title", [-360, 0], 20)] +
          box("frame_password_skeleton_re", [160, 0])),
        B("button_password", [480, 90], [260, 60], label="text_change"),
    ], visible=False),
])
