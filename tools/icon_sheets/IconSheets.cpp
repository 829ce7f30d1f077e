// icon_sheets: draws the sample sprite sheets of the marks, badges and icons
// (flat boxes, one colour per frame name, with a dark rim so that slices and
// edges show) and writes the sample compositions of the interface models
// (one layer per anm over one of the sheet's frames, with a small pulse or
// drift, and the named points that the widgets follow). Every picture is our
// own: the content is free, only the names matter.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/ModelWriter.h"
#include "tools/SheetPaint.h"
#include "tools/SheetWords.h"
#include "tools/SpriteSheetWriter.h"
#include "tools/ToolArgs.h"

namespace {

using tools::AnmDef;
using tools::ModelDef;

// The sheet width that writeSheet hands to the sheet writer for every sheet. The widest frames in
// the tables are the 440 pixel result logos, so each single frame is narrower than a sheet; check
// this number before adding a wider one.
constexpr int kSheetWidth = 512;

// One picture to draw. The tables fill it by position, so a new member belongs at the end, with a
// default, or every short entry such as {"cst_mark", 32, 32} shifts. The name and text pointers
// are not owned: what they point at must live as long as the sheet table, which string literals do
// and which conditionMarkFrames arranges for its built names.
struct FrameDef {
    const char* name;
    int w, h;
    // 0 a box with a dark rim; 1 a ring (transparent outside and inside); 2 a disc;
    // 4 a clock face with one hand from its centre up.
    int shape = 0;
    // Words the box carries (the logos), drawn from the sample font.
    const char* text = nullptr;
    // Shape 3, a round badge: its colour (0xRRGGBB) and how far its mark rises (0..1).
    uint32_t colour = 0;
    // Moves the words alone, never the badge under them, and writeSheet reads it for shape 3 only.
    // The bob of the condition marks uses the range from 0 to 0.5.
    float rise = 0.f;
    // The words' size in points; 0: the sheet tools' default for the frame.
    float textSize = 0.f;
};

// The condition marks over a unit: a round badge in the condition's colour
// with its sign, one frame per step of its bob.
struct ConditionMark {
    const char* name;
    // Sets both how many pictures are made and how finely the bob is divided. Keep it at 9 or
    // less: the suffix is built as "_0" plus the number, so a tenth frame would be called NAME_010
    // and not NAME_10.
    int frames;
    uint32_t colour;
    const char* sign;
};

// Each row becomes as many 36 by 36 frames as its count says, all with the same sign and colour
// and differing only in the height of the sign. The first frame keeps the bare name, so
// ICON_sleep01 is followed by ICON_sleep01_02 up to ICON_sleep01_04.
const ConditionMark kConditionMarks[] = {
    {"ICON_poison01", 4, 0x8a3cc8, "\u2620"},   {"ICON_sleep01", 4, 0x3ca0e6, "Zz"},
    {"ICON_stone01", 4, 0x8c8c8c, "\u25a0"},    {"ICON_swoon01", 4, 0xe6c828, "\u2726"},
    {"ICON_paralysis01", 4, 0xf0d200, "\u26a1"}, {"ICON_confusion01", 4, 0xf08cbe, "?"},
    {"ICON_slow01", 8, 0xb4b4c8, "\u2026"},     {"ICON_charm01", 4, 0xf032c8, "\u2665"},
    {"ICON_atkup01", 4, 0xe65028, "\u2191"},    {"ICON_defdown01", 3, 0x2850e6, "\u2193"},
    {"ICON_protection01", 5, 0x28b45a, "+"},     {"ICON_skillNo01", 5, 0x323232, "\u00d7"},
    {"ICON_speedup01", 3, 0xffb400, "\u00bb"},  {"ICON_defatkdown01", 4, 0x1e3cb4, "\u21ca"},
};

// Every frame of the condition marks: NAME, NAME_02, NAME_03, ...
std::vector<FrameDef> conditionMarkFrames() {
    std::vector<FrameDef> frames;
    // Owns the built names, because FrameDef keeps bare pointers. It is static so that the
    // pointers stay good after the function returns, for as long as the sheet table is in use.
    static std::vector<std::string> names;
    // Clearing ends the life of the names given out by an earlier call, so frames from one call
    // must not be used after the next. The sheet table has one sheet called UI_BTL and is built
    // once, so the function runs once.
    names.clear();
    // All names are stored before the second pass takes the first c_str(). Taking pointers while
    // the vector still grows would leave them dangling, since growth moves the strings, and a
    // short string can keep its characters inside the object that moves.
    for (const ConditionMark& m : kConditionMarks)
        for (int i = 1; i <= m.frames; ++i)
            names.push_back(i == 1 ? m.name : std::string(m.name) + "_0" + std::to_string(i));
    // Walks the names in the order in which the first pass stored them. The two nested loops must
    // therefore visit the same marks and the same counts, or the frames get each other's names.
    std::size_t n = 0;
    for (const ConditionMark& m : kConditionMarks)
        for (int i = 1; i <= m.frames; ++i) {
            // The step's place in the bob, from 0 up to but not including 1. The next line folds
            // it at one half, so the sign goes up and comes down again. With 4 frames the phases
            // 0, 0.25, 0.5 and 0.75 give rises of 0, 0.25, 0.5 and 0.25; with 3 frames the rises
            // are 0, 0.33 and 0.33. The last frame thus leads back to the first without a jump.
            const float phase = static_cast<float>(i - 1) / static_cast<float>(m.frames);
            frames.push_back({names[n++].c_str(), 36, 36, 3, m.sign, m.colour, phase < 0.5f ? phase : 1.f - phase});
        }
    return frames;
}


struct SheetDef {
    // Names the sheet for the writer. It is also the key by which withConditionMarks finds the
    // sheet to extend, so renaming UI_BTL in the table alone would drop the condition marks from
    // it.
    const char* base;
    std::vector<FrameDef> frames;
};


// The resident battle sheet carries the condition marks too.
std::vector<SheetDef> withConditionMarks(std::vector<SheetDef> all) {
    // The table comes in by value, so the frames are added to this function's own list. The
    // comparison is exact and minds the case: "ui_btl_icon" does not match "UI_BTL" and stays as
    // it was.
    for (SheetDef& sheet : all)
        if (std::string(sheet.base) == "UI_BTL")
            for (const FrameDef& f : conditionMarkFrames()) sheet.frames.push_back(f);
    return all;
}

// Builds the whole table on the first call and hands out the same one afterwards, so the reference
// stays valid for the rest of the run.
const std::vector<SheetDef>& sheets() {
    // An entry gives name, width and height, then, where needed, shape, words, badge colour, rise
    // and word size. For example cst_getmark is a 48 by 48 badge (shape 3) with the word GET in
    // 0xe0342a, no rise and 17 point letters. An entry that stops after the height is a plain box
    // coloured from its name. The same name may stand in two sheets with different shapes:
    // UI_BTL_ball01 is a box in ui_btl_icon and a disc in UI_BTL.
    static const std::vector<SheetDef> all = withConditionMarks({
        {"nc_cmn_marks",
         {{"nc_cmn_red_badge", 36, 36},
          {"nc_cmn_blue_badge", 36, 36},
          {"nc_cmn_approval", 64, 32},
          {"nc_cmn_new_frame", 60, 30},
          {"nc_cmn_new", 52, 22}}},
        {"ui_btl_icon",
         {{"UI_BTL_hatena01", 96, 96}, {"UI_BTL_UNK", 96, 96},     {"UI_BTL_btl01", 96, 96},
          {"UI_BTL_D1", 24, 24},       {"UI_BTL_D2", 24, 24},      {"UI_BTL_D3", 24, 24},
          {"UI_BTL_ball01", 40, 40},   {"icon_fit.png", 96, 96},   {"icon_fit_r.png", 96, 96},
          {"icon_arc.png", 96, 96},    {"icon_arc_r.png", 96, 96}, {"icon_mag.png", 96, 96},
          {"icon_mag_r.png", 96, 96},  {"icon_gbl.png", 96, 96},   {"icon_gbl_r.png", 96, 96},
          {"icon_knt.png", 96, 96},    {"icon_knt_r.png", 96, 96}, {"icon_rbt.png", 96, 96},
          {"icon_rbt_r.png", 96, 96},  {"icon_rbp.png", 96, 96},   {"icon_rbp_r.png", 96, 96},
          {"icon_fox.png", 96, 96},    {"icon_fox_r.png", 96, 96}, {"icon_can.png", 96, 96},
          {"icon_can_r.png", 96, 96}}},
        // The resident battle sheet: the unit faces again, the cost balls and the alert mark.
        {"UI_BTL",
         {{"UI_BTL_hatena01", 96, 96}, {"UI_BTL_UNK", 96, 96},     {"UI_BTL_btl01", 96, 96},
          {"UI_BTL_D1", 24, 24},       {"UI_BTL_D2", 24, 24},      {"UI_BTL_D3", 24, 24},
          {"icon_fit.png", 96, 96},    {"icon_fit_r.png", 96, 96}, {"icon_arc.png", 96, 96},
          {"icon_arc_r.png", 96, 96},  {"icon_mag.png", 96, 96},   {"icon_mag_r.png", 96, 96},
          {"icon_gbl.png", 96, 96},    {"icon_gbl_r.png", 96, 96}, {"icon_knt.png", 96, 96},
          {"icon_knt_r.png", 96, 96},  {"icon_rbt.png", 96, 96},   {"icon_rbt_r.png", 96, 96},
          {"icon_rbp.png", 96, 96},    {"icon_rbp_r.png", 96, 96}, {"icon_fox.png", 96, 96},
          {"icon_fox_r.png", 96, 96},  {"icon_can.png", 96, 96},  {"icon_can_r.png", 96, 96},
          {"UI_BTL_ball01", 40, 40, 2}, {"UI_BTL_ball01_02", 40, 40, 2},
          {"UI_BTL_ball01_03", 40, 40, 2}, {"UI_BTL_ball01_04", 40, 40, 2}, {"UI_BTL_ball01_05", 40, 40, 2},
          {"UI_BTL_ball01_06", 40, 40, 2}, {"UI_BTL_ball01_07", 40, 40, 2}, {"UI_BTL_ball01_08", 40, 40, 2},
          {"UI_BTL_ball02", 40, 40, 1}, {"UI_BTL_ball03", 40, 40, 1}, {"UI_BTL_alert", 64, 64},
          // The skill marks over the player's own units: on attack, on a hit taken, on a shot.
          {"UI_BTL_SKILL_CHR_atk", 64, 64, 2}, {"UI_BTL_SKILL_CHR_dfs", 64, 64, 2},
          {"UI_BTL_SKILL_CHR_blw", 64, 64, 2},
          // The development list screens' back button.
          {"UI_BTL_back", 128, 64},
          // The particle test's clipping stencil (a disc: its clear corners stay out).
          {"UI_BTL_can01", 128, 128, 2}}},
        {"ui_item_icon",
         {{"ui_item_icon_unit", 80, 80}, {"ui_item_icon_bugu", 80, 80}, {"ui_present_icon_present_box", 80, 80},
          {"item_1", 64, 64},          {"item_2", 64, 64},          {"item_l_1", 80, 80},
          {"item_l_2", 80, 80},        {"exch_1", 64, 64},          {"exch_l_1", 80, 80},
          {"set_1", 64, 64},           {"set_1b", 80, 80},          {"ui_item_icon_3", 80, 80},
          {"ui_item_icon_4", 80, 80},  {"ui_item_icon_5", 80, 80},  {"ui_item_icon_2", 80, 80},
          // The present box's picture of item 36.
          {"item_36", 64, 64}}},
        // The equipment the tips character gives, by equipment ID.
        {"ui_bgu_icon", {{"ui_bgu_11", 96, 96}, {"ui_bgu_12", 96, 96}, {"ui_bgu_21", 96, 96}}},
        // The castle screens: the preview's signboards, the castle pieces' boards and
        // icons, and the wall and cannon levels' icons.
        {"ui_rmpt_icon",
         {{"ui_const_img_kanban", 160, 120},   {"ui_const_img_can_kanban", 110, 170}, {"ui_const_img_wall", 36, 36, 2},
          {"ui_const_img_gate", 36, 36, 2},    {"bgcsl_board_1", 150, 110},           {"bgcsl_board_2", 150, 110},
          {"bgcsl_board_3", 92, 160},          {"bgcsl_board_4", 150, 110},           {"bgcsl_board_5", 150, 110},
          {"bgcsl_board_6", 150, 110},         {"bgcsl_board_7", 150, 110},           {"bgcsl_board_8", 92, 160},
          {"bgcsl_board_9", 150, 110},         {"icon_bgcsl_1", 96, 96},              {"icon_bgcsl_2", 96, 96},
          {"icon_bgcsl_3", 96, 96},            {"icon_bgcsl_4", 96, 96},              {"icon_bgcsl_5", 96, 96},
          {"icon_bgcsl_6", 96, 96},            {"icon_bgcsl_7", 96, 96},              {"icon_bgcsl_8", 96, 96},
          {"icon_bgcsl_9", 96, 96},            {"icon_wall_1", 96, 96},               {"icon_wall_2", 96, 96},
          {"icon_wall_3", 96, 96},             {"icon_cannon_1", 96, 96},             {"icon_cannon_2", 96, 96},
          {"icon_cannon_3", 96, 96}}},
        {"ui_event_day", {{"ui_battle_attack_icon_x2", 48, 32}, {"ui_battle_attack_icon_x3", 48, 32}}},
        {"fes_entry_1", {{"btn_fes_1", 96, 48}, {"balloon_fes_1", 80, 40}}},
        {"BADGE", {{"BADGE_char_none", 72, 72}, {"BADGE_hra_none", 80, 80}}},
        {"badge_basis", {{"badge_base_1", 80, 80}, {"badge_base_2", 80, 80}, {"badge_base_3", 80, 80}}},
        {"badge_face", {{"face_1", 64, 64}, {"face_2", 64, 64}, {"face_3", 64, 64}}},
        {"ui_subdue_parts",
         {{"stage_icon", 140, 100},
          {"stage_icon_2", 140, 100},
          {"ui_subdue_line_map", 160, 8},
          {"ui_subdue_icon_star_gray", 130, 44},
          {"ui_subdue_icon_star_green", 24, 24},
          {"ui_subdue_icon_star_yellow", 24, 24},
          {"ui_subdue_icon_star_orange", 24, 24},
          {"ui_subdue_frame_record", 40, 16},
          {"ui_subdue_typo_complete", 60, 20},
          {"ui_subdue_frame_quest", 160, 32}}},
        {"TRPY",
         {{"ss_base", 64, 24},
          {"ss_fig_1", 40, 56},
          {"ss_fig_2", 40, 56},
          {"ss_fig_3", 40, 56},
          {"ss_fig_4", 40, 56},
          {"ss_fig_5", 40, 56},
          {"ss_fig_6", 40, 56},
          {"ss_pole", 12, 40},
          {"mm_base", 120, 40},
          {"mm_pole", 20, 80},
          {"mm_fig_2", 80, 110},
          {"mm_fig_3", 80, 110},
          {"mm_fig_4", 80, 110},
          {"mm_fig_5", 80, 110},
          {"mm_fig_6", 80, 110},
          {"TRPY_typo_next", 72, 24},
          {"TRPY_typo_now", 72, 24}}},
        {"ui_cst",
         {{"cst_mark", 32, 32},
          {"cst_arrow", 24, 24},
          {"cst_balloon", 64, 32},
          {"cst_bubble", 40, 40},
          {"cst_unknown", 96, 96},
          {"cst_shine", 72, 72},
          {"cst_badge_copper", 40, 40},
          {"cst_badge_silver", 40, 40},
          {"cst_badge_gold", 40, 40},
          // The get mark over a present: a red seal that leaves the present's edges seen.
          {"cst_getmark", 48, 48, 3, "GET", 0xe0342a, 0.f, 17.f},
          {"unit_fit_body", 48, 64},
          {"unit_rbt_body", 56, 64},
          {"cst_ghost", 48, 56},
          {"cst_ring", 128, 128, 1},
          {"cst_sight", 64, 64, 1},
          {"cst_flag_red", 36, 56},
          {"cst_flag_blue", 36, 56},
          {"cst_versus", 120, 80, 0, "VS"},
          {"cst_clock", 32, 32, 4}}},
        // The result and count-down logos: plates with their words.
        {"ui_result",
         {{"rlt_victory", 440, 120, 0, "VICTORY"},
          {"rlt_lose", 440, 120, 0, "DEFEAT"},
          {"rlt_draw", 440, 120, 0, "DRAW"},
          {"rlt_rank_victory", 360, 90, 0, "WIN"},
          {"rlt_rank_lose", 360, 90, 0, "LOSE"},
          {"rlt_rank_draw", 360, 90, 0, "DRAW"},
          {"rlt_perfect", 360, 90, 0, "PERFECT"},
          {"rlt_timeup", 320, 70, 0, "TIME UP"},
          {"rlt_star_text", 200, 40, 0, "STAR"},
          {"rlt_count_1", 120, 120, 2, "1"},
          {"rlt_count_2", 120, 120, 2, "2"},
          {"rlt_count_3", 120, 120, 2, "3"},
          {"rlt_count_4", 120, 120, 2, "4"},
          {"rlt_count_5", 120, 120, 2, "5"},
          {"rlt_count_6", 120, 120, 2, "6"},
          {"rlt_count_7", 120, 120, 2, "7"},
          {"rlt_count_8", 120, 120, 2, "8"},
          {"rlt_count_9", 120, 120, 2, "9"},
          {"rlt_count_10", 120, 120, 2, "10"},
          {"rlt_fight", 360, 110, 0, "FIGHT!"}}},
    });
    return all;
}

// The twelve arrows share one picture, length and motion, and the up and down ones differ in
// nothing but their names. models() adds them to the ui_cst model.
std::vector<AnmDef> conditionArrows() {
    std::vector<AnmDef> arrows;
    static const char* const kNames[] = {"ICON_con01up",   "ICON_con02up",   "ICON_con03up",   "ICON_con04up",
                                         "ICON_con05up",   "ICON_con06up",   "ICON_con01down", "ICON_con02down",
                                         "ICON_con03down", "ICON_con04down", "ICON_con05down", "ICON_con06down"};
    for (const char* name : kNames) arrows.push_back({name, "cst_arrow", 10, 2, nullptr, false});
    return arrows;
}

// The summon rings (opening, loop, closing, each with its glow copy) and the cursors.
std::vector<AnmDef> fieldMarks() {
    std::vector<AnmDef> anms;
    static const char* const kNames[] = {"recallS01A", "recallS01B", "recallS01C", "recallM01A", "recallM01B",
                                         "recallM01C", "recallL01A", "recallL01B", "recallL01C"};
    static const char* const kGlowNames[] = {"recallS01A_kasan", "recallS01B_kasan", "recallS01C_kasan",
                                             "recallM01A_kasan", "recallM01B_kasan", "recallM01C_kasan",
                                             "recallL01A_kasan", "recallL01B_kasan", "recallL01C_kasan"};
    // One index serves both name lists, so they must stay equally long and in the same order:
    // three sizes, each as A, B, C. The part is taken from the remainder by 3, so a name put in
    // the wrong place would get the wrong motion. For example i = 5 gives part 2, which is
    // recallM01C with 10 frames and motion 3.
    for (int i = 0; i < 9; ++i) {
        const int part = i % 3;  // A swells in (longer than the half second a closing ring waits), B pulses, C fades
        const int frames = part == 2 ? 10 : 20;
        const int motion = part == 0 ? 1 : 3;
        anms.push_back({kNames[i], "cst_ring", frames, motion, nullptr, false});
        // The glow copy has the same frame count as its ring, so the two last equally long, but it
        // takes motion 3 even for part A, where the ring itself has motion 1.
        anms.push_back({kGlowNames[i], "cst_ring", frames, 3, nullptr, false});
    }
    anms.push_back({"sight03R", "cst_sight", 10, 1, nullptr, false});
    anms.push_back({"sight03B", "cst_sight", 10, 1, nullptr, false});
    // The castles' flags: the side's banner and the wall's three pennants, swaying.
    anms.push_back({"twnRED", "cst_flag_red", 30, 6, nullptr, false, 28.f});
    anms.push_back({"twnBLUE", "cst_flag_blue", 30, 6, nullptr, false, 28.f});
    // The three pennants share a picture and a motion but run 24, 26 and 28 frames. Looped from a
    // common start they drift apart and meet again only after 2184 frames; equal lengths would
    // make them sway as one.
    anms.push_back({"flA", "cst_flag_red", 24, 6, nullptr, false, 28.f});
    anms.push_back({"flB", "cst_flag_red", 26, 6, nullptr, false, 28.f});
    anms.push_back({"flC", "cst_flag_red", 28, 6, nullptr, false, 28.f});
    // The versus mark between the two sides of an entry.
    anms.push_back({"entry_VS", "cst_versus", 20, 1, nullptr, false});
    // The same picture and length as entry_VS, with motion 0 in place of 1.
    anms.push_back({"entry_VS_nodrow", "cst_versus", 20, 0, nullptr, false});
    return anms;
}

// Builds the list of models anew on each call; main calls it once. The second value of each anm is
// the name of a frame that sheets() draws in ui_cst or ui_result. Nothing in these tables ties the
// two together, so a frame renamed there has to be renamed here as well. Anm names need to differ
// only within their model: sight01R stands in both ui_bt and unit_kor.
std::vector<ModelDef> models() {
    // The values go in by position: anm name, sheet frame, number of frames, motion number, then
    // the name of a point or null. BT_help, for instance, shows cst_balloon for 10 frames with
    // motion 1 and carries a point called "text".
    std::vector<AnmDef> cst = {
        {"BT_noticeA", "cst_mark", 10, 1, nullptr, false},   {"BT_noticeB", "cst_mark", 10, 3, nullptr, false},
        {"BT_noticeD", "cst_mark", 10, 1, nullptr, false},   {"BT_noticeE", "cst_mark", 10, 1, nullptr, false},
        {"BT_noticeF", "cst_mark", 10, 3, nullptr, false},   {"BT_noticeG", "cst_mark", 10, 2, nullptr, false},
        {"redarrow", "cst_arrow", 10, 2, nullptr, false},    {"SHOP_presale", "cst_balloon", 10, 1, nullptr, false},
        {"BT_info", "cst_mark", 10, 1, nullptr, false},      {"BT_bubble", "cst_bubble", 10, 2, "ICON", true},
        // The town characters' bubbles: experience and notice; the help
        // unit's balloon with the point of its count, the white flag's board.
        {"BT_exp", "cst_bubble", 10, 1, nullptr, false},     {"BT_noticeC", "cst_mark", 10, 1, nullptr, false},
        {"BT_help", "cst_balloon", 10, 1, "text", false, 0.f, 0.f, 4.f},
        {"BT_bbs", "cst_balloon", 10, 1, nullptr, false},
        // The tips character's balloon.
        {"BT_ballon", "cst_balloon", 10, 1, nullptr, false},
        // The vault's coin bubble and the shine of a keen crop.
        {"BT_coin", "cst_bubble", 10, 2, nullptr, false},
        {"EFF_coin", "cst_shine", 10, 1, nullptr, false},
        // The shine of a collected experience ball.
        {"EFF_exp", "cst_shine", 10, 1, nullptr, false},
        // The windows' clock: its hand goes round once a second.
        {"clock", "cst_clock", 30, 7, nullptr, false},
    };
    // The arrows must be added before the return below, because the list there takes a copy of cst
    // as it stands at that moment.
    for (const AnmDef& a : conditionArrows()) cst.push_back(a);
    return {
        {"ui_cst", cst},
        {"ui_cst02",
         {{"SHOP_lowprice", "cst_balloon", 10, 1, nullptr, false},
          {"SHOP_gentei", "cst_balloon", 10, 1, nullptr, false},
          {"SHOP_special", "cst_balloon", 10, 1, nullptr, false},
          {"SHOP_osusume", "cst_balloon", 10, 1, nullptr, false},
          {"UP_leader00", "cst_mark", 10, 3, nullptr, false},
          {"SHOP_omake01", "cst_balloon", 10, 1, nullptr, false},
          {"SHOP_omake02", "cst_balloon", 10, 1, nullptr, false},
          {"SHOP_yushou", "cst_balloon", 10, 1, nullptr, false},
          {"SHOP_yushou02", "cst_balloon", 10, 1, nullptr, false},
          {"SHOP_buycount", "cst_balloon", 10, 1, "count", false},
          {"RESET_exp", "cst_mark", 10, 1, nullptr, false},
          {"RESET_farm", "cst_mark", 10, 1, nullptr, false},
          {"UP_leader_skill", "cst_mark", 10, 3, nullptr, false},
          // The raid map's cursor over the chosen stage.
          {"MENU_atk_trgl", "cst_arrow", 12, 2, nullptr, false}}},
        {"ui_bt",
         {{"ICON_UNK", "cst_unknown", 12, 3, nullptr, false},
          {"sight01R", "cst_sight", 6, 0, nullptr, false},
          {"sight02R", "cst_sight", 10, 1, nullptr, false},
          {"sight01B", "cst_sight", 6, 0, nullptr, false},
          {"sight02B", "cst_sight", 10, 1, nullptr, false}}},
        {"ui_etc", fieldMarks()},
        // The cannon and the sights of its shots.
        {"unit_kor",
         {{"sk_cannon01", "unit_fit_body", 10, 1, nullptr, false},
          {"sight01R", "cst_sight", 6, 0, nullptr, false},
          {"sight02R", "cst_sight", 10, 1, nullptr, false},
          {"sight01B", "cst_sight", 6, 0, nullptr, false},
          {"sight02B", "cst_sight", 10, 1, nullptr, false}}},
        {"map_ruin",
         {{"gst01", "cst_ghost", 30, 2, nullptr, false},
          {"gst02", "cst_ghost", 30, 3, nullptr, false},
          {"fogball", "cst_sight", 30, 3, nullptr, false}}},
        {"map_beach",
         {{"chara01", "unit_fit_body", 20, 1, nullptr, false},
          {"sea_eff", "cst_shine", 12, 3, nullptr, false},
          {"shell01", "cst_mark", 10, 0, nullptr, false},
          {"shell02", "cst_bubble", 10, 0, nullptr, false},
          {"shell03", "cst_badge_silver", 10, 0, nullptr, false}}},
        {"map_stadium", {{"shout01", "cst_bubble", 12, 1, nullptr, false}}},
        {"ui_badge",
         {{"badge_shine", "cst_shine", 10, 3, nullptr, false},
          {"badge_shine_gold", "cst_shine", 10, 3, nullptr, false},
          {"badge_kira", "cst_shine", 6, 1, nullptr, false},
          {"badge_kira_gold", "cst_shine", 6, 1, nullptr, false}}},
        {"ui_stadium_badge",
         {{"UI_badge_copper01", "cst_badge_copper", 8, 1, nullptr, false},
          {"UI_badge_copper02", "cst_badge_copper", 10, 0, nullptr, false},
          {"UI_badge_silver01", "cst_badge_silver", 8, 1, nullptr, false},
          {"UI_badge_silver02", "cst_badge_silver", 10, 0, nullptr, false},
          {"UI_badge_gold01", "cst_badge_gold", 8, 1, nullptr, false},
          {"UI_badge_gold02", "cst_badge_gold", 10, 0, nullptr, false}}},
        {"ui_item_anm",
         {{"getmark", "cst_getmark", 10, 1, nullptr, false},
          {"icon_1", "cst_mark", 10, 1, nullptr, false},
          {"zumi", "cst_mark", 10, 0, nullptr, false},
          {"star01", "cst_mark", 10, 1, nullptr, false},
          {"star02", "cst_mark", 10, 1, nullptr, false},
          {"star03", "cst_mark", 10, 1, nullptr, false}}},
        // The result logos: each plays once and stays on its last frame.
        {"ui_result",
         {{"victory01", "rlt_victory", 20, 1, nullptr, false},   {"lose01", "rlt_lose", 20, 1, nullptr, false},
          {"draw01", "rlt_draw", 20, 1, nullptr, false},         {"victory02", "rlt_rank_victory", 16, 1, nullptr, false},
          {"victory03", "rlt_rank_victory", 16, 1, nullptr, false}, {"victory04", "rlt_rank_victory", 16, 1, nullptr, false},
          {"victory05", "rlt_rank_victory", 16, 1, nullptr, false}, {"perfect02", "rlt_perfect", 16, 1, nullptr, false},
          // The friend training's result mark over the sparring place.
          {"perfect01", "rlt_perfect", 16, 1, nullptr, false},
          {"draw02", "rlt_rank_draw", 16, 1, nullptr, false},    {"lose02", "rlt_rank_lose", 16, 1, nullptr, false},
          {"lose03", "rlt_rank_lose", 16, 1, nullptr, false},    {"lose04", "rlt_rank_lose", 16, 1, nullptr, false},
          {"lose05", "rlt_rank_lose", 16, 1, nullptr, false},    {"lose06", "rlt_rank_lose", 16, 1, nullptr, false},
          {"timeup", "rlt_timeup", 45, 0, nullptr, false},       {"star_text", "rlt_star_text", 10, 1, nullptr, false},
          {"winner01", "rlt_victory", 10, 1, nullptr, false},    {"bonus", "rlt_star_text", 10, 1, nullptr, false},
          {"star_toride", "rlt_star_text", 10, 1, nullptr, false}, {"star_rakujo", "rlt_star_text", 10, 1, nullptr, false},
          {"star_boss", "rlt_star_text", 10, 1, nullptr, false}, {"starA", "rlt_star_text", 10, 1, nullptr, false},
          {"kakuue", "rlt_rank_victory", 10, 1, nullptr, false}, {"revenge", "rlt_rank_victory", 10, 1, nullptr, false},
          // The count-down before the battle, one a second, and its start.
          {"count_01", "rlt_count_1", 24, 1, nullptr, false},    {"count_02", "rlt_count_2", 24, 1, nullptr, false},
          {"count_03", "rlt_count_3", 24, 1, nullptr, false},    {"count_04", "rlt_count_4", 24, 1, nullptr, false},
          {"count_05", "rlt_count_5", 24, 1, nullptr, false},    {"count_06", "rlt_count_6", 24, 1, nullptr, false},
          {"count_07", "rlt_count_7", 24, 1, nullptr, false},    {"count_08", "rlt_count_8", 24, 1, nullptr, false},
          {"count_09", "rlt_count_9", 24, 1, nullptr, false},    {"count_10", "rlt_count_10", 24, 1, nullptr, false},
          {"count_FIGHT", "rlt_fight", 30, 1, nullptr, false}}},
        {"unit_shop",
         {{"std", "unit_fit_body", 10, 1, nullptr, false},
          {"atk", "unit_fit_body", 8, 2, nullptr, false},
          {"shot_m", "unit_fit_body", 8, 3, nullptr, false},
          {"idle", "unit_fit_body", 10, 1, nullptr, false},
          {"shop", "unit_fit_body", 10, 3, nullptr, false}}},
        {"unit_rbt",
         {{"std", "unit_rbt_body", 10, 1, nullptr, false},
          {"shot_m", "unit_rbt_body", 8, 2, nullptr, false},
          {"idle", "unit_rbt_body", 10, 1, nullptr, false}}},
    };
}

// The 32-bit FNV-1a hash. writeSheet takes a frame's colour from it, so a name gets the same
// colour on each run and on each platform, which std::hash would not promise. Changing it
// recolours all the plain boxes, rings and discs.
uint32_t hashOf(const std::string& text) {
    uint32_t h = 2166136261u;
    // Reading the characters as unsigned keeps bytes from 0x80 up from being sign-extended, which
    // would make the result depend on the compiler's char. The product is meant to wrap at 32
    // bits, which is well defined for an unsigned type.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}


// Passed to the argument reader in main as a callback; the caller chooses the stream.
void usage(FILE* out) {
    std::fprintf(out,
                 "usage: icon_sheets [--out DIR]\n"
                 "Draws the sample sheets of the marks, badges and icons (.plist/.png), the raid\n"
                 "map picture, and writes\n"
                 "the sample compositions of the interface models (.json) into DIR (default: the\n"
                 "current folder).\n");
}

// Paints each frame of the sheet into its own pixel buffer, lays the words over it, and gives the
// finished frames to the sheet writer in table order. The writer's result and its error text go
// straight back to main.
bool writeSheet(const std::string& dir, const SheetDef& sheet, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    for (const FrameDef& def : sheet.frames) {
        tools::SheetFrame f;
        f.name = def.name;
        f.w = def.w;
        f.h = def.h;
        // Four bytes a pixel: red, green, blue, alpha. The cast comes first so that the whole
        // product is worked out in size_t and not in int.
        f.pixels.resize(static_cast<std::size_t>(f.w) * f.h * 4);
        const uint32_t h = hashOf(def.name);
        // Seven bits from each of the hash's three low bytes, raised by 64, give channels from 64
        // to 191. That leaves room on both sides: a quarter of it for the rim is at most 47, and
        // the ring's extra 96 makes at least 160. Shapes 3 and 4 do not use this colour.
        const uint8_t rgb[3] = {static_cast<uint8_t>(64 + (h & 0x7F)), static_cast<uint8_t>(64 + ((h >> 8) & 0x7F)),
                                static_cast<uint8_t>(64 + ((h >> 16) & 0x7F))};
        for (int j = 0; j < f.h; ++j) {
            for (int i = 0; i < f.w; ++i) {
                uint8_t* px = &f.pixels[(static_cast<std::size_t>(j) * f.w + i) * 4];
                // Each shape's branch writes the whole pixel and ends in continue; without that
                // the box code at the bottom of the loop would paint over it. Shape 0, and any
                // number without a branch, falls through to the box.
                if (def.shape == 1) {
                    // Premultiplied: a bright band between 70 % and 95 % of the radius.
                    const float dx = (i + 0.5f) / f.w * 2.f - 1.f;
                    // Pixel centres are mapped to the range -1 to 1, with up as negative. The
                    // added half keeps the shape symmetric: in a 40 pixel frame the first and last
                    // centres lie at -0.975 and 0.975. Width and height are scaled separately, so
                    // a frame that is not square would get an ellipse; the round frames in the
                    // tables are all square.
                    const float dy = (j + 0.5f) / f.h * 2.f - 1.f;
                    const float r2 = dx * dx + dy * dy;
                    // The limits are squares, 0.7 and 0.95 times themselves, compared with the
                    // squared distance so that no root is needed.
                    const bool band = r2 >= 0.49f && r2 <= 0.9025f;
                    // The brightening can pass the range of a byte, 191 + 96 = 287, so it is
                    // capped at 255 before the cast, which would otherwise wrap it to 31. Clear
                    // pixels get zero colour, as premultiplied alpha needs.
                    for (int k = 0; k < 3; ++k) px[k] = band ? static_cast<uint8_t>(std::min(255, rgb[k] + 96)) : 0;
                    px[3] = band ? 255 : 0;
                    continue;
                }
                if (def.shape == 3) {
                    // A round badge lit from above with a dark rim, straight alpha.
                    const float dx = (i + 0.5f) / f.w * 2.f - 1.f;
                    const float dy = (j + 0.5f) / f.h * 2.f - 1.f;
                    const float r2 = dx * dx + dy * dy;
                    // The casts keep the low eight bits, so no masks are needed: 0xe0342a gives
                    // 224, 52 and 42.
                    const uint8_t c[3] = {static_cast<uint8_t>(def.colour >> 16), static_cast<uint8_t>(def.colour >> 8),
                                          static_cast<uint8_t>(def.colour)};
                    // Falls evenly from 1.15 at the top edge to 0.8 at the bottom, with 0.975 in
                    // the middle. Factors above 1 can push a strong channel over 255, hence the
                    // cap below.
                    const float light = 1.15f - 0.35f * (dy + 1.f) / 2.f;
                    // From a squared distance of 0.72, about 0.85 of the radius, the colour drops
                    // to a third for the rim. The clear corners get the rim colour too: with
                    // straight alpha, smoothing across the edge then mixes rim with rim and not
                    // with black.
                    for (int k = 0; k < 3; ++k)
                        px[k] = r2 >= 0.72f ? static_cast<uint8_t>(c[k] / 3)
                                            : static_cast<uint8_t>(std::min(255.f, c[k] * light));
                    // This limit is itself a squared distance, so the badge reaches about 0.975 of
                    // the radius, a little further than the 0.95 (0.9025 squared) of the ring,
                    // disc and clock.
                    px[3] = r2 <= 0.95f ? 255 : 0;
                    continue;
                }
                if (def.shape == 4) {
                    // A pale face in a dark rim and a dark hand; the spin turns the hand.
                    const float dx = (i + 0.5f) / f.w * 2.f - 1.f;
                    const float dy = (j + 0.5f) / f.h * 2.f - 1.f;
                    const float r2 = dx * dx + dy * dy;
                    const bool inside = r2 <= 0.9025f;
                    // The hand runs from a little below the centre to 0.75 above it, short of the
                    // rim that starts at 0.8. On the 32 pixel clock it covers columns 14 to 17 and
                    // rows 4 to 17.
                    const bool hand = dx > -0.12f && dx < 0.12f && dy > -0.75f && dy < 0.1f;
                    const uint8_t face[3] = {240, 236, 220}, dark[3] = {40, 36, 30};
                    for (int k = 0; k < 3; ++k) px[k] = inside ? (r2 >= 0.64f || hand ? dark[k] : face[k]) : 0;
                    px[3] = inside ? 255 : 0;
                    continue;
                }
                if (def.shape == 2) {
                    const float dx = (i + 0.5f) / f.w * 2.f - 1.f;
                    const float dy = (j + 0.5f) / f.h * 2.f - 1.f;
                    const float r2 = dx * dx + dy * dy;
                    const bool inside = r2 <= 0.9025f;
                    // Full colour up to 0.8 of the radius (0.64 squared), a quarter of it from
                    // there to the edge at 0.95, and zero in the clear corners.
                    for (int k = 0; k < 3; ++k) px[k] = inside ? (r2 >= 0.64f ? rgb[k] / 4 : rgb[k]) : 0;
                    px[3] = inside ? 255 : 0;
                    continue;
                }
                // The rim is two pixels wide on each side whatever the frame's size. The lowest
                // box, ui_subdue_line_map at 8 pixels, keeps four bright rows; a box of four
                // pixels or less would be all rim.
                const bool rim = i < 2 || j < 2 || i >= f.w - 2 || j >= f.h - 2;
                for (int k = 0; k < 3; ++k) px[k] = rim ? rgb[k] / 4 : rgb[k];
                px[3] = 255;
            }
        }
        // The words go on after the pixel loops, since these set every pixel and would wipe out
        // anything drawn earlier.
        if (def.text != nullptr) {
            tools::WordsStyle style;
            // Here the bob takes effect: a rise of 0 puts the sign's centre at 0.52, and the
            // largest rise in use, 0.5, at 0.44. The other shapes keep the style's own default.
            if (def.shape == 3) style.cy = 0.52f - 0.16f * def.rise;
            style.size = def.textSize;
            tools::drawWords(def.text, f, style);
        }
        // Moving hands the pixel buffer over without copying it; f is not used again before the
        // next round makes a new one.
        frames.push_back(std::move(f));
    }
    return tools::writeSpriteSheet(dir, sheet.base, frames, kSheetWidth, error);
}

// The raid map behind the stage select: fields, a river and a road across.
bool writeRaidMap(const std::string& dir, std::string& error) {
    constexpr int kW = 480, kH = 320;
    std::vector<uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
    for (int j = 0; j < kH; ++j) {
        for (int i = 0; i < kW; ++i) {
            uint8_t* p = &px[(static_cast<std::size_t>(j) * kW + i) * 4];
            const float x = static_cast<float>(i) / kW, y = static_cast<float>(j) / kH;
            // The height above or below the river's middle line, as a share of the picture. The
            // line sinks by 0.2 from left to right and steps through four levels, one every 24
            // columns. At column 100 the level is 0 and the middle is 0.25 + 0.2 * 0.208 = 0.292,
            // so the band of 0.03 on each side covers rows 84 to 102.
            const float river = y - (0.25f + 0.1f * static_cast<float>(((i / 24) % 4)) / 3.f + 0.2f * x);
            // The road's middle line switches between 0.62 and 0.54 every 40 columns, which is
            // about row 198 and row 173.
            const float road = y - (0.62f - 0.08f * static_cast<float>(((i / 40) % 2)));
            // The fields are a chequered pattern of 32 pixel squares whose red is 70 or 84; green
            // and blue stay the same.
            uint8_t r = static_cast<uint8_t>(70 + ((i / 32 + j / 32) % 2) * 14), g = 120, b = 60;
            // The commas join three assignments into one statement, so all of them depend on the
            // condition without braces; a semicolon in their place would break the else. The river
            // is tested first and therefore covers the road where the two meet near the right
            // edge.
            if (river > -0.03f && river < 0.03f) r = 50, g = 90, b = 170;
            else if (road > -0.012f && road < 0.012f) r = 150, g = 120, b = 80;
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
    std::vector<uint8_t> png;
    if (!engine::encodePng(px.data(), kW, kH, true, png, error)) return false;
    const std::string path = dir + "/ui_subdue_map.png";
    // Binary mode keeps the PNG bytes as they are; text mode on Windows would add a byte before
    // each newline value.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // This one test covers a failed open as well, because a stream that did not open stays in its
    // failed state and the write does nothing.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    // A status of 0 or more ends the program with that exit code; a negative one means that the
    // folder is settled and the drawing can start.
    if (const int status = toolargs::readOutFolder(argc, argv, "icon_sheets", usage, out); status >= 0) return status;
    std::string error;
    // Sheets come first, then the raid map, then the models. The first failure prints its reason
    // and ends the run with 1, and files written up to then stay in the folder.
    for (const SheetDef& sheet : sheets()) {
        if (!writeSheet(out, sheet, error)) {
            std::fprintf(stderr, "icon_sheets: %s\n", error.c_str());
            return 1;
        }
    }
    if (!writeRaidMap(out, error)) {
        std::fprintf(stderr, "icon_sheets: %s\n", error.c_str());
        return 1;
    }
    // The loop keeps the returned list alive until its end, so the reference to each model stays
    // valid inside the body.
    for (const ModelDef& model : models()) {
        if (!tools::writeModel(out, model, error)) {
            std::fprintf(stderr, "icon_sheets: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
