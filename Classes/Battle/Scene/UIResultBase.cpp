/*
 * Turns the result text of a battle into the numbers a result screen shows, then lays the screen
 * out and animates it. ParseResultText fills one Param, and from it and the member count the
 * label, image, chapter and reward methods take what they show. Chapters are stacked downwards by
 * a shared cursor, which the disp methods move as they show things, so the order of those calls is
 * the order on the screen. Count-ups are registered by name first, queued with a delay next, and
 * advanced by update. One screen is current at a time, and a new one takes the earlier off its
 * parent.
 */
#include "Battle/Scene/UIResultBase.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "Animation/AnmNode.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

using Util::JsonValue;

namespace BtlClient {

// --- rank indexes and logos

int GetBattleResultRankIndexWithBattleResult(int battleResult) {
    // The index runs from 0, the worst defeat, over 3, a draw, to 6, the best victory. On either
    // side of 0 the smallest magnitude lies furthest from the draw: 1 gives 6 while 3 gives 4, and
    // -1 gives 0 while -3 gives 2. The results -100 and 100 get 7 and 8, which have a second logo
    // but no rank text or rank image.
    switch (battleResult) {
    case -100: return 7;
    case 100: return 8;
    case -3: return 2;
    case -2: return 1;
    case -1: return 0;
    case 0: return 3;
    case 1: return 6;
    case 2: return 5;
    case 3: return 4;
    default: return -1;
    }
}

// Reaches the same 0 to 6 scale from a type and an option. The option counts for types 2 and 4
// alone, and an option not listed there, such as type 2 with option 1, gives -1.
int GetBattleResultRankIndexWithDefResAndOption(int type, int option) {
    switch (type) {
    case 1: return 6;
    case 2: return option == 2 ? 4 : option == 3 ? 5 : -1;
    case 3: return 3;
    case 4: return option == 1 ? 0 : option == 2 ? 2 : option == 3 ? 1 : -1;
    default: return -1;
    }
}

// Takes the first threshold the coefficient does not exceed, so the master values have to rise in
// the order of the table; a larger one placed early would hide those after it.
int GetBattleResultRankIndex(float coefficient) {
    static const char* const kThresholds[] = {
        "SIEGE_COEFFICIENT_LOSE_PERFECT",   "SIEGE_COEFFICIENT_LOSE_BREAK_WALL",
        "SIEGE_COEFFICIENT_LOSE_POINT",     "SIEGE_COEFFICIENT_DRAW",
        "SIEGE_COEFFICIENT_VICTORY_POINT",  "SIEGE_COEFFICIENT_VICTORY_BREAK_WALL",
        "SIEGE_COEFFICIENT_VICTORY_PERFECT"};
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    for (int i = 0; i < 7; ++i) {
        const float threshold = master->mMasterValueArray.getRecordFloat1000(kThresholds[i], false);
        // The margin lets a coefficient a little over the threshold still count as inside it. With
        // a threshold of 0.5, 0.504 stays at this index and 0.506 goes on to the next.
        if (coefficient < threshold + 0.005f) return i;
    }
    // Reached when the coefficient lies above the last threshold and its margin; callers get -1,
    // not 6.
    return -1;
}

// Any other value gives null, so a caller has to check before using the name.
const char* GetBattleResult1stLogoAnmName(int winLose) {
    switch (winLose) {
    case 0: return "draw01";
    case 1: return "victory01";
    case 2: return "lose01";
    default: return nullptr;
    }
}

const char* GetBattleResult2ndLogoAnmNameWithRank(int rank) {
    static const char* const kNames[] = {"lose04",   "lose03",    "lose02", "draw02", "victory03",
                                         "victory02", "perfect02", "lose06", "victory05"};
    // Ranks 0 to 8 index the table directly. 10 and 11 have names outside it and come from none of
    // the rank functions above; 9 and everything else give null.
    if (rank >= 0 && rank <= 8) return kNames[rank];
    if (rank == 10) return "victory04";
    if (rank == 11) return "lose05";
    return nullptr;
}

// --- Param

int UIResultBase::Param::countRewards(int type) const {
    int n = 0;
    for (const Reward& r : rewardList) n += r.rewardDisplayType == type ? 1 : 0;
    return n;
}

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kUmapColour(220, 120, 120);
const engine::Color3B kTrophyColour(50, 240, 180);
// The trophy multiplier uses the win type too, whatever the outcome of the battle.
constexpr int kFontTypeWin = 3;
constexpr int kFontTypeLose = 4;

// Only when the member is a number; else the value stays.
template <class T>
void readNumeric(const Json::Value& v, const char* key, T& out) {
    const Json::Value& m = JsonValue::member(v, key);
    // JSON booleans are let through as well as numbers; a string, null or missing member leaves
    // the field as it was. The type of the field picks the converter at compile time, and types
    // other than bool and float go through toInt.
    if (!m.isNumeric() && !m.isBool()) return;
    if constexpr (std::is_same<T, bool>::value) out = JsonValue::toBool(m);
    else if constexpr (std::is_same<T, float>::value) out = JsonValue::toFloat(m);
    else out = JsonValue::toInt(m);
}

// Hands the present value over as the fallback, so a field keeps its Param default when the text
// does not give it.
void readInt(const Json::Value& v, const char* key, int& out) { out = JsonValue::getInt(v, key, out); }

}  // namespace

// Case is ignored. The null test has to come first, because strcasecmp needs two real strings.
bool UIResultBase::isSameButtonName(const std::string& released, const char* button) {
    return button != nullptr && strcasecmp(released.c_str(), button) == 0;
}

// Returns true for any JSON object, even an empty one, which leaves rankIndex at -1. The outputs
// are reset before the first check, so after a false return they hold defaults and nothing from an
// earlier parse.
bool UIResultBase::ParseResultText(const std::string& text, Param& p, int& rankIndex, bool& hasUmapSplit) {
    rankIndex = -1;
    hasUmapSplit = false;
    p = Param();
    // A lone dash stands for no result and is turned away before the JSON parser sees it.
    if (text == "-") return false;
    Json::Value v;
    if (!JsonValue::parse(text, v) || !v.isObject()) return false;
    readInt(v, "battleResult", p.battleResult);
    p.memberRatio = JsonValue::getFloat(v, "memberRatio", 1.f);
    p.coefficient = JsonValue::getFloat(v, "coefficient", 0.f);
    readInt(v, "reward", p.reward);
    readInt(v, "addMoneyTimeBonus", p.addMoneyTimeBonus);
    readInt(v, "addMoneyFortBonus", p.addMoneyFortBonus);
    readInt(v, "addMoneyNoDamageBonus", p.addMoneyNoDamageBonus);
    readInt(v, "addMoneyPick", p.addMoneyPick);
    readInt(v, "addMoneyHeal", p.addMoneyHeal);
    readInt(v, "addMoney", p.addMoney);
    // A total in the text wins. Otherwise it is worked back from the player's own share: addMoney
    // 3000 with memberRatio 0.5 gives 6000. A ratio of 0 counts as 1, which avoids the division
    // and makes the total equal to addMoney.
    if (JsonValue::has(v, "totalMoney")) {
        readInt(v, "totalMoney", p.totalMoney);
    } else {
        const double factor = p.memberRatio != 0.f ? 1.0 / p.memberRatio : 1.0;
        const double total = p.addMoney * factor;
        // Out-of-range ratios give no number rather than an undefined conversion.
        p.totalMoney = std::isfinite(total) && std::fabs(total) < 2147483647.0 ? static_cast<int>(total) : 0;
    }
    readInt(v, "addMoneyOrigin", p.addMoneyOrigin);
    readInt(v, "moneyScale", p.moneyScale);
    readInt(v, "addUmap", p.addUmap);
    // The presence of addUmapBase, not its value, marks the split into base and strong-enemy
    // parts; a base of 0 still counts as split.
    if (JsonValue::has(v, "addUmapBase")) {
        hasUmapSplit = true;
        readInt(v, "addUmapBase", p.addUmapBase);
        readInt(v, "addUmapStrongEnemy", p.addUmapStrongEnemy);
    }
    readInt(v, "addLeaguePt", p.addLeaguePt);
    readInt(v, "addRuby", p.addRuby);
    readInt(v, "resultRuby", p.resultRuby);
    readInt(v, "ruby", p.ruby);
    readInt(v, "addTeamPt", p.addTeamPt);
    readInt(v, "teamPt", p.teamPt);
    readInt(v, "resultTeamPt", p.resultTeamPt);
    // The flag is read together with the points, so without addGroupChatTeamPt it keeps its
    // default even if the text carries it. addTsuyoPt and addCharaPt work the same way.
    if (JsonValue::has(v, "addGroupChatTeamPt")) {
        readInt(v, "addGroupChatTeamPt", p.addGroupChatTeamPt);
        p.isGroupChatEntry = JsonValue::getBool(v, "isGroupChatEntry");
    }
    readInt(v, "winCount", p.winCount);
    readInt(v, "revengeCost", p.revengeCost);
    readInt(v, "haveRuby", p.haveRuby);
    if (JsonValue::has(v, "addTsuyoPt")) {
        readInt(v, "addTsuyoPt", p.addTsuyoPt);
        p.isTsuyoPt = JsonValue::getBool(v, "isTsuyoPt");
    }
    if (JsonValue::has(v, "openSubLeagueType")) readInt(v, "openSubLeagueType", p.openSubLeagueType);
    readInt(v, "addTrophyPt", p.addTrophyPt);
    readInt(v, "trophyPt", p.trophyPt);
    readInt(v, "resultTrophyPt", p.resultTrophyPt);
    readInt(v, "maxTrophyPt", p.maxTrophyPt);
    readInt(v, "trophyIcon", p.trophyIcon);
    if (JsonValue::has(v, "addCharaPt")) {
        readInt(v, "addCharaPt", p.addCharaPt);
        p.isCharaPt = JsonValue::getBool(v, "isCharaPt");
    }
    // Unlike the fields around it, this one falls back to 100 and not to the default in Param.
    p.rebattleAgainCount = JsonValue::getInt(v, "rebattleAgainCount", 100);
    readInt(v, "battleResultDisplayType", p.battleResultDisplayType);
    if (JsonValue::isInt(v, "leagueRematchTicketCount"))
        p.leagueRematchTicketCount = JsonValue::getInt(v, "leagueRematchTicketCount");
    readNumeric(v, "useDefenseDeck", p.useDefenseDeck);
    readNumeric(v, "maxWinCount", p.leagueMaxWinCount);
    readNumeric(v, "isDispKakuueStamp", p.isDispKakuueStamp);
    readNumeric(v, "baseTrophyPt", p.baseTrophyPt);
    readNumeric(v, "ruby200TrophyPt", p.ruby200TrophyPt);
    readNumeric(v, "rookieBonusPoint", p.rookieBonusPoint);
    readNumeric(v, "coinBattleResult", p.coinBattleResult);
    readNumeric(v, "coinCharaBonus", p.coinCharaBonus);
    readNumeric(v, "coinWinCount", p.coinWinCount);
    const Json::Value& stars = JsonValue::getArray(v, "starList");
    // A list of any other length is ignored, so starList ends up with either three entries or
    // none.
    if (stars.size() == 3) {
        for (Json::ArrayIndex i = 0; i < 3; ++i) p.starList.push_back(JsonValue::toInt(stars[i]));
    }
    const Json::Value& rewards = JsonValue::getArray(v, "rewardList");
    // Entries are kept in the order of the text and none is dropped, because createBonusItemIcon
    // picks a reward by its index in this list.
    for (Json::ArrayIndex i = 0; i < rewards.size(); ++i) {
        const Json::Value& r = rewards[i];
        Reward entry;
        entry.itemKind = JsonValue::getInt(r, "itemKind");
        entry.itemID = JsonValue::getInt(r, "itemID");
        entry.itemNum = JsonValue::getInt(r, "itemNum");
        entry.rewardDisplayType = JsonValue::getInt(r, "rewardDisplayType");
        entry.starCount = JsonValue::getInt(r, "starCount");
        p.rewardList.push_back(entry);
    }
    p.displayText = JsonValue::getBool(v, "displayText");

    // The rank has to be taken here, since the next step stores trophyPtScale in the same
    // battleResult field. Without a battleResult in the text there is no rank, and the umap split
    // is dropped as well.
    if (JsonValue::has(v, "battleResult")) rankIndex = GetBattleResultRankIndexWithBattleResult(p.battleResult);
    else hasUmapSplit = false;

    // The scale arrives in thousandths and is cut to a whole number: 2000 and 2500 both give 2.
    // From here on battleResult holds this raw scale and not the outcome.
    p.battleResult = JsonValue::getInt(v, "trophyPtScale", 0);
    p.trophyScale = p.battleResult / 1000;
    if (p.trophyScale >= 1) {
        p.trophyScaleShown = true;
        p.trophyScaledBase = p.baseTrophyPt + p.ruby200TrophyPt;
        // When the text gives neither part of the base, the base is worked back from the scaled
        // gain: addTrophyPt 60 at scale 2 gives 30. Scale is at least 1 here, so the division
        // cannot meet zero.
        if (p.baseTrophyPt == 0 && p.ruby200TrophyPt == 0 && p.addTrophyPt > 0) {
            p.baseTrophyPt = p.addTrophyPt / p.trophyScale;
            p.trophyScaledBase = p.baseTrophyPt;
        }
        // A multiplier of 1 changes nothing and is not shown, though the base worked out above is
        // kept. Anything under 1000 takes the branch below and clears the three fields.
        if (p.trophyScale == 1) p.trophyScaleShown = false;
    } else {
        p.trophyScaleShown = false;
        p.trophyScale = 0;
        p.trophyScaledBase = 0;
    }
    return true;
}

// --- the screen

UIResultBase* UIResultBase::mpInstance = nullptr;

UIResultBase::UIResultBase(const std::string& name, const std::string& layoutFile)
    : UIBase(name, layoutFile, engine::Point(0, 0), 0, 0, GUI_OPEN_EFFECT_SCALE) {
    // The earlier screen leaves its parent; its holders let it go.
    UIResultBase* earlier = mpInstance;
    // The new screen is registered before the earlier one is removed. If the removal destroys the
    // earlier screen, its destructor then finds another instance registered and leaves the pointer
    // alone.
    mpInstance = this;
    if (earlier != nullptr) earlier->removeFromParent();
}

UIResultBase::~UIResultBase() {
    // A screen that has been replaced must not clear the pointer to its successor.
    if (mpInstance == this) mpInstance = nullptr;
}

// The arguments are stored and the cursor is put back to the origin before initWidget runs, so the
// widget setup can parse the text and place chapters. If the base init fails, nothing is stored
// and false is returned.
bool UIResultBase::init(int winLoseValue, int members, const std::string& text, bool watch) {
    if (!GUIBase::init()) return false;
    winLose = winLoseValue;
    memberCount = members;
    resultText = text;
    watchReplayEnabled = watch;
    layoutCursor = engine::Point(0, 0);
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
    initWidget();
    return true;
}

void UIResultBase::update(float dt) {
    GUIBase::update(dt);
    updateCountUp(dt);
}

// Works on the text that init stored. It has to come before commonSetConstText and
// commonSetParamToLabelAS, which read param, rankIndex and hasUmapSplit.
bool UIResultBase::commonGetParamFromResJsonStr() { return ParseResultText(resultText, param, rankIndex, hasUmapSplit); }

// Clears the layout so that chapters can be shown one by one. It belongs before the steps that
// make things visible, such as the rank image in commonSetParamToLabelAS, or it would hide them
// again. The line_01 and text_fight_torop widgets hidden here serve as models for clones.
void UIResultBase::commonVisibilityOff() {
    static const char* const kHidden[] = {
        "line_01",          "chapter_battle",     "chapter_victory",      "chapter_skill",
        "chapter_skill_multi", "chapter_all",     "frame_money",          "image_high",
        "image_midium",     "image_low",          "image_draw",           "image_low_lose",
        "image_midium_lose", "image_high_lose",   "image_2_ratio_parent", "image_2_ratio_child",
        "image_3_ratio_parent", "image_3_ratio_child", "chapter_umap",    "frame_tsuyop",
        "frame_tsuyop_tag", "frame_tsuyop_trio",  "chapter_leaguep",      "frame_umap",
        "text_fight_umap",  "text_bonus_umap",    "frame_teamp",          "frame_trio",
        "text_waring",      "frame_gurutyap",     "chapter_star",         "text_caution",
        "chapter_bonus",    "chapter_comment",    "chapter_torop",        "frame_torop",
        "null_battle_bonus", "null_battle_rookie", "chapter_exp",         "gauge_exp",
        "null_center",      "null_right",         "null_dialog",          "text_fight_torop"};
    for (const char* name : kHidden) setVisibility(name, false);
    static const char* const kClear[] = {"unit", "unit_left", "unit_center", "pivot_trophy"};
    // These are made transparent instead of invisible; dispWidget sets visibility and position,
    // not opacity, so it does not bring them out.
    for (const char* name : kClear) setOpacityByNameRec(mpRootWidget, name, 0);
    setOpacityByNameRec(findWidget("frame_money"), "unit", 0);
}

void UIResultBase::commonSetConstText() {
    struct Entry {
        const char* parent;
        const char* label;
        const char* textID;
        bool decorated;
        bool stretch;
    };
    static const Entry kTexts[] = {
        {"chapter_battle", "text_title", "BTLUI_RESULT_TITLE_BATTLE", false, false},
        {"chapter_victory", "text_title", "BTLUI_RESULT_TITLE_VICTORY", false, false},
        {"chapter_victory", "text_time", "BTLUI_RESULT_VIC_TIME", false, false},
        {"chapter_victory", "text_occupy", "BTLUI_RESULT_VIC_OCCUPY", false, false},
        {"chapter_victory", "text_damage", "BTLUI_RESULT_VIC_DAMAGE", false, false},
        {"chapter_skill", "text_title", "BTLUI_RESULT_TITLE_SKILL", false, false},
        {"chapter_skill", "text_name_01", "BTLUI_RESULT_SKL_GOBLIN", false, false},
        {"chapter_skill", "text_name_02", "BTLUI_RESULT_SKL_ANGEL", false, false},
        {"chapter_skill_multi", "text_title", "BTLUI_RESULT_TITLE_SKILL", false, false},
        {"chapter_skill_multi", "text_multi", "BTLUI_RESULT_SKILL_ETC", false, false},
        {"chapter_all", "text_title", "BTLUI_RESULT_TITLE_ALL", false, false},
        {"chapter_all", "text_ratio", "BTLUI_RESULT_ALL_RATIO", false, false},
        {"frame_money", "text_money", "BTLUI_RESULT_FRAME_MONEY", false, false},
        {"chapter_umap", "text_title", "BTLUI_RESULT_TITLE_UMAP", false, false},
        {"chapter_leaguep", "text_team", "BTLUI_RESULT_TITLE_TEAM", false, false},
        {"frame_teamp", "text_team", "BTLUI_RESULT_FRAME_TEAM", false, false},
        {"frame_trio", "text_trio", "BTLUI_RESULT_FRAME_TRIO", false, false},
        {"frame_leaguep", "text_leaguep", "BTLUI_RESULT_FRAME_LEAGUEP", false, false},
        {"frame_gurutyap", "text_gurutya", "BTLUI_RESULT_FRAME_GURUTYA", false, false},
        {"frame_tsuyop", "text_tsuyop", "BTLUI_RESULT_FRAME_TSUYOP", false, false},
        {"frame_tsuyop_tag", "text_tsuyop", "BTLUI_RESULT_FRAME_TSUYOP_TAG", true, true},
        {"frame_tsuyop_trio", "text_tsuyop", "BTLUI_RESULT_FRAME_TSUYOP_TRIO", true, true},
        {"frame_kyarap", "text_kyarap", "BTLUI_RESULT_FRAME_KYARAP", false, false},
        {"null", "text_waring", "BTLUI_RESULT_LEAGUEP_WARNING", true, false},
    };
    for (const Entry& e : kTexts) setLabelWithParent(e.parent, e.label, getConstText(e.textID), e.decorated, e.stretch);
    setLabelWithParent(findWidget(getButtonNameToCastle()), "text_castle", getConstText("BTLUI_RESULT_BTN_TOCASTLE"),
                       true, false);
    // Both tables are indexed by rankIndex and run from RANK_7 at 0 to RANK_1 at 6, so a
    // battleResult of 1, with rank index 6, reads as RANK_1.
    static const char* const kRankDot[] = {"BTLUI_RESULT_RANK_7_WITH_DOT", "BTLUI_RESULT_RANK_6_WITH_DOT",
                                           "BTLUI_RESULT_RANK_5_WITH_DOT", "BTLUI_RESULT_RANK_4_WITH_DOT",
                                           "BTLUI_RESULT_RANK_3_WITH_DOT", "BTLUI_RESULT_RANK_2_WITH_DOT",
                                           "BTLUI_RESULT_RANK_1_WITH_DOT"};
    static const char* const kRank[] = {"BTLUI_RESULT_RANK_7", "BTLUI_RESULT_RANK_6", "BTLUI_RESULT_RANK_5",
                                        "BTLUI_RESULT_RANK_4", "BTLUI_RESULT_RANK_3", "BTLUI_RESULT_RANK_2",
                                        "BTLUI_RESULT_RANK_1"};
    // Leaves out -1 as well as 7 and 8, which would read past the seven entries.
    const bool ranked = rankIndex >= 0 && rankIndex <= 6;
    if (hasUmapSplit) {
        if (ranked) setLabelWithParent("null", "text_fight_umap", getConstText(kRankDot[rankIndex]), false, false);
        setLabelWithParent("null", "text_bonus_umap", getConstText("BTLUI_RESULT_TEXT_BONUS_UMAP"), false, false);
    }
    // With a split, the rank text stands on the fight line above and the frame, which holds the
    // sum, takes the general title. Without one, the frame itself names the rank, if there is one.
    const char* umapText = hasUmapSplit || !ranked ? "BTLUI_RESULT_FRAME_UMAP" : kRank[rankIndex];
    setLabelWithParent("frame_umap", "text_umap", getConstText(umapText), false, false);
    setAnmNodeIcon("ruby_gauge", "MENU_eff", "MENU_gicon_R01_std", engine::Point(-68, 0));
}

// The tag and trio frames apply to sub-league type 4 with two or three members; any other case
// uses the plain frame. The points are counted up in the frame chosen here, so that is the frame
// to show.
const char* UIResultBase::tsuyoFrameName() const {
    if (param.openSubLeagueType == 4) {
        if (memberCount == 3) return "frame_tsuyop_trio";
        if (memberCount == 2) return "frame_tsuyop_tag";
    }
    return "frame_tsuyop";
}

void UIResultBase::commonSetParamToLabelAS() {
    engine::ui::Widget* battle = findWidget("chapter_battle");
    addLabelASValue(battle, "NR_money", param.reward);
    // Cut, not rounded: 1.25 gives 125 and 0.999 gives 99. Both percent labels use this one value.
    const int percent = static_cast<int>(param.coefficient * 100);
    // The font type stays in force for the labels added after it, so it is reset right after the
    // one label that needs it.
    setASFontType(winLose == 1 || winLose == 3 ? kFontTypeWin : kFontTypeLose);
    addLabelASString("chapter_battle", "NR_percent", "%d%%", percent);
    resetASFontType();
    addLabelASValue(battle, "NR_get_money", param.addMoneyOrigin);
    addLabelASString("chapter_battle", "NL_get_percent", "x %d%%", percent);

    struct Money {
        const char* parent;
        int value;
    };
    // The label has the same name under each of these parents, so the search starts from the
    // parent to reach the right one.
    const Money money[] = {{"text_time", param.addMoneyTimeBonus},       {"text_occupy", param.addMoneyFortBonus},
                           {"text_damage", param.addMoneyNoDamageBonus}, {"text_name_01", param.addMoneyPick},
                           {"text_name_02", param.addMoneyHeal},         {"chapter_all", param.totalMoney}};
    for (const Money& m : money) addLabelASValue(findWidget(m.parent), "NR_money", m.value);

    // The same test as in dispTrophyBattleBonus, so the widget filled here is the one shown there.
    // The rookie version gets the multiplier without the scaled base.
    const bool rookie = param.rookieBonusPoint >= 1;
    if (!rookie) addLabelASValue(findWidget("null_battle_bonus"), "NR_torop", param.trophyScaledBase);
    setASFontType(kFontTypeWin);
    addLabelASValue(findWidget(rookie ? "null_battle_rookie" : "null_battle_bonus"), "NR_bonus", param.trophyScale);
    resetASFontType();
    addLabelASValue(findWidget("ruby_gauge"), "NR_ruby", param.haveRuby);
    if (hasUmapSplit) {
        addLabelASValueColor("text_fight_umap", "NR_umap", param.addUmapBase, kUmapColour, true);
        addLabelASValueColor("text_bonus_umap", "NR_umap", param.addUmapStrongEnemy, kUmapColour, true);
    }

    struct Count {
        const char* name;
        const char* frame;
        const char* label;
        int to;
        engine::Color3B colour;
        bool isSigned;
    };
    // Team points feed two entries, TEAMP and TRIO, which differ in frame and colour. The labels
    // are created at 0 and stay there until runActionStartCountUp is called with the name in the
    // first column.
    const Count counts[] = {
        {"UMAP", "frame_umap", "NR_umap", param.addUmap, kUmapColour, true},
        {"LEAGUEP", "frame_leaguep", "NR_leaguep", param.addLeaguePt, engine::Color3B(240, 210, 60), true},
        {"TEAMP", "frame_teamp", "NR_team", param.addTeamPt, engine::Color3B(120, 220, 120), true},
        {"TRIO", "frame_trio", "NR_trio", param.addTeamPt, engine::Color3B(232, 91, 206), true},
        {"GURUTYA", "frame_gurutyap", "NR_gurutya", param.addGroupChatTeamPt, engine::Color3B(51, 153, 255), true},
        {"TSUYO", tsuyoFrameName(), "NR_tsuyop", param.addTsuyoPt, kWhite, true},
        {"MONEY", "frame_money", "NR_money", param.addMoney, engine::Color3B(240, 210, 60), false},
        {"TOROP", "frame_torop", "NR_torop", param.addTrophyPt, kTrophyColour, true},
        {"KYARAP", "frame_kyarap", "NR_kyarap", param.addCharaPt, kWhite, true},
    };
    for (const Count& c : counts) {
        // Registration comes first, because setCountUpSpeed looks the name up and does nothing if
        // it is missing. Money takes 0.5 s for up to 100 and 2.5 s from 100000 on; the other
        // counts take 0.01 s for 1 and 1 s from 25 on.
        addLabelASValueToCountUp(c.name, c.frame, c.label, c.to, c.colour, c.isSigned);
        if (std::string(c.name) == "MONEY") setCountUpSpeed(c.name, 100, 0.5f, 100000, 2.5f);
        else setCountUpSpeed(c.name, 1, 0.01f, 25, 1.0f);
    }
    // Unlike the labels above, the gauge starts from the points held before the battle and not
    // from 0.
    addGaugeASValueToCountUp("TOROEXP", "gauge_exp", "NC_exp", getConstText("BTLUI_TROPHYBTL_EXP_MAX"), param.trophyPt,
                             param.resultTrophyPt, param.maxTrophyPt, kWhite);
    setCountUpSpeed("TOROEXP", 1, 0.01f, 1000, 1.0f);

    static const char* const kRankImages[] = {"image_high_lose", "image_midium_lose", "image_low_lose", "image_draw",
                                              "image_low",       "image_midium",      "image_high"};
    // The images follow the rank index from the worst defeat to the best victory. Indexes 7 and 8
    // show none.
    if (rankIndex >= 0 && rankIndex <= 6) setVisibility(kRankImages[rankIndex], true);
    if (engine::ui::Widget* pivot = getChildByNameRec(findWidget("frame_money"), "pivot_money")) {
        if (GUIMoneyUpIcon* icon = GUIMoneyUpIcon::create(param.moneyScale)) pivot->addChild(icon);
    }
}

// Shows how large the player's share was in a battle of two or three, and returns whether an image
// was shown. A lone player, or a share of 0.95 and more, gets none. With two members 0.7 shows the
// parent image and 0.3 the child one; with three, the limits are 0.55 and 0.15. A share at or
// below the lower limit also returns false.
bool UIResultBase::commonSetImageOfChapeterAll() {
    if (memberCount <= 1 || param.memberRatio >= 0.95f) return false;
    const char* image = nullptr;
    const char* text = nullptr;
    if (memberCount == 2) {
        if (param.memberRatio > 0.65f) image = "image_2_ratio_parent", text = "BTLUI_RESULT_ALL_LEAD_2_P";
        else if (param.memberRatio > 0.25f) image = "image_2_ratio_child", text = "BTLUI_RESULT_ALL_LEAD_2_C";
    } else if (memberCount == 3) {
        if (param.memberRatio > 0.55f) image = "image_3_ratio_parent", text = "BTLUI_RESULT_ALL_LEAD_3_P";
        else if (param.memberRatio > 0.15f) image = "image_3_ratio_child", text = "BTLUI_RESULT_ALL_LEAD_3_C";
    }
    if (image == nullptr) return false;
    setVisibility(image, true);
    setLabelWithParent("chapter_all", "text_lead", getConstText(text), false, false);
    return true;
}

// --- chapters

void UIResultBase::dispWidget(engine::ui::Widget* widget, float advance) {
    // A missing widget takes no room: the cursor stays where it is.
    if (widget == nullptr) return;
    // The first showing keeps the layout position as the base.
    widget->setVisible(true);
    // Adding the cursor to the remembered position, not to the current one, keeps a second showing
    // from shifting the widget twice. With a base y of 400 and the cursor at -60 the widget lands
    // at 340, and an advance of 120 leaves the cursor at -180 for the next one.
    auto it = layoutPositions.find(widget);
    if (it == layoutPositions.end()) it = layoutPositions.emplace(widget, widget->getPosition()).first;
    widget->setPosition(it->second + layoutCursor);
    layoutCursor.y -= advance;
}

void UIResultBase::dispWidget(const char* name, float advance) { dispWidget(findWidget(name), advance); }

// The shift before the chapter is applied once the widget is known to exist, so a chapter missing
// from the layout leaves no gap. A positive shift moves the chapter up: 10 before and 60 after
// move the cursor down by 50 in sum.
void UIResultBase::dispChapter(const char* name, float before, float advance) {
    engine::ui::Widget* widget = findWidget(name);
    if (widget == nullptr) return;
    layoutCursor.y += before;
    dispWidget(widget, advance);
}

// With a split the title sits 15 higher, and dispFrameUmap takes those 15 back, so the two belong
// together. From 0 the title is placed at 25 and leaves the cursor at 15; the frame then lands at
// 10 and the cursor ends at -50, just as it does without a split.
void UIResultBase::dispChapterUmap() {
    if (hasUmapSplit) layoutCursor.y += 15;
    dispChapter("chapter_umap", 10, 10);
}

void UIResultBase::dispFrameUmap() {
    if (hasUmapSplit) layoutCursor.y -= 15;
    dispChapter("frame_umap", 10, 60);
}

void UIResultBase::dispChapterStar() {
    engine::ui::Widget* star = findWidget("chapter_star");
    // Tested here as well as in dispChapter, because the animation below is attached to this
    // widget.
    if (star == nullptr) return;
    dispChapter("chapter_star", -5, 120);
    createGUIAEAnm(star, "pivot_star_text", "RLT", "star_text", false, engine::Point(0, 0));
}

void UIResultBase::dispTrophyBattleBonus() {
    dispChapter(param.rookieBonusPoint >= 1 ? "null_battle_rookie" : "null_battle_bonus", -3, 8);
}

void UIResultBase::dispBonusChapter(float before) {
    engine::ui::Widget* bonus = findWidget("chapter_bonus");
    if (bonus == nullptr) return;
    dispChapter("chapter_bonus", before, 310);
    // The chapter is placed at its final position first and then grows there from nothing. Without
    // the widget the method has already returned, so no sound plays for an absent chapter.
    bonus->setScale(0.f);
    bonus->runAction(engine::ScaleTo::create(0.15f, 1.f));
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_OPEN_VOICE1", 1.f, 0.f);
}

// Places a copy of a hidden model at the cursor and leaves the model itself untouched, so it can
// be copied again. The parent of the model takes the copy in. The cursor is not moved here;
// callers do that, and only after a copy was made.
engine::ui::Widget* UIResultBase::addLineAtCursor(const char* modelName) {
    engine::ui::Widget* model = findWidget(modelName);
    engine::Node* parent = model ? model->getParent() : nullptr;
    if (parent == nullptr) return nullptr;
    engine::ui::Widget* line = model->clone();
    if (line == nullptr) return nullptr;
    // The model was hidden by commonVisibilityOff, so the copy has to be made visible itself.
    line->setVisible(true);
    line->setPosition(model->getPosition() + layoutCursor);
    parent->addChild(line);
    return line;
}

void UIResultBase::dispLine() {
    if (addLineAtCursor("line_01")) layoutCursor.y -= kLineAdvance;
}

void UIResultBase::dispTrophyLine(const char* textID, int number, const char* name) {
    engine::ui::Widget* line = addLineAtCursor("text_fight_torop");
    if (line == nullptr) return;
    layoutCursor.y -= 30;
    setLabelWithParent(line, "text_torop", getConstText(textID), true, false);
    addLabelASValueColor(line, "NR_torop", number, kTrophyColour, true);
    // Gives the row a name of its own, so that a search for text_fight_torop still means the model
    // and the row can be found apart from the others. The labels above are reached through the
    // row, not by its name.
    line->setName(name);
}

void UIResultBase::dispDetailBaseTorop() {
    // Lifts the first detail row by 20; with the 30 a row takes, the cursor ends 10 lower. A
    // negative base is shown as 0.
    layoutCursor.y += 20;
    dispTrophyLine("BTLUI_RESULT_TROPHY_DETAIL_BASE", param.baseTrophyPt < 0 ? 0 : param.baseTrophyPt,
                   "text_fight_torop_base");
}

void UIResultBase::dispDetailRuby200Torop() {
    // Without such points the row is left out and the cursor does not move, so the next row closes
    // up. The rookie row follows the same rule.
    if (param.ruby200TrophyPt < 1) return;
    dispTrophyLine("BTLUI_RESULT_TROPHY_DETAIL_RUBY200", param.ruby200TrophyPt, "text_fight_torop_ruby200");
}

void UIResultBase::dispRookieBonusTorop() {
    if (param.rookieBonusPoint < 1) return;
    dispTrophyLine("BTLUI_RESULT_TROPHY_DETAIL_ROOKIE_BONUS", param.rookieBonusPoint,
                   "text_fight_torop_rookieBonus");
}

// --- timing and count-ups

void UIResultBase::runActionDelayCallFunc(float delay, Member member) {
    // The delay runs as an action of this screen, and the callback calls back into the same
    // object.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, member] { (this->*member)(); })));
}

// Gives the seconds for a count by its distance, with a straight line between the near and far
// points. With 1, 0.01 s, 25 and 1 s, a distance of 13 takes 0.01 + 0.99 * 12 / 24 = 0.505 s. The
// two early returns mean that the division is reached only when the far distance is greater than
// the near one.
float UIResultBase::calcEndSec(const CountUpInfo& info) {
    // Worked in double, because the difference of two large ints of opposite sign would overflow.
    const double d = std::fabs(static_cast<double>(info.to) - info.from);
    if (d <= info.nearDistance) return info.nearSeconds;
    if (d >= info.farDistance) return info.farSeconds;
    return static_cast<float>(info.nearSeconds + (info.farSeconds - info.nearSeconds) * (d - info.nearDistance) /
                                                     (info.farDistance - info.nearDistance));
}

// Returns the length of the count without the delay, so a caller can time what follows; an
// unregistered name gives 0 and queues nothing. The length is fixed here, so speeds have to be set
// before.
float UIResultBase::runActionStartCountUp(float delay, const std::string& name) {
    auto it = countUps.find(name);
    if (it == countUps.end()) return 0.f;
    it->second.duration = calcEndSec(it->second);
    // The delayed call carries no name and takes the front of the queue. Names therefore start in
    // the order of these calls: if a later call has a shorter delay, the earlier name starts at
    // that moment.
    countUpQueue.push_back(name);
    runActionDelayCallFunc(delay, &UIResultBase::startNextCountUp);
    return it->second.duration;
}

void UIResultBase::startNextCountUp() {
    if (countUpQueue.empty()) return;
    // A copy, because pop_front destroys the queued string.
    const std::string name = countUpQueue.front();
    countUpQueue.pop_front();
    auto it = countUps.find(name);
    if (it == countUps.end()) return;
    it->second.active = true;
    it->second.elapsed = 0.f;
}

void UIResultBase::tickSound() {
    // One tick serves all the counts that change in the same update. tickCooling also keeps the
    // update silent in which the cool-down has just reached 0, so after a tick two updates pass
    // before the next one can sound.
    if (countSoundCooldown != 0 || tickCooling) return;
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_COUNT", 1.f, 0.f);
    countSoundCooldown = kCountSoundCooldown;
}

void UIResultBase::updateCountUp(float dt) {
    // The update that ticks sets the cool-down; the next two count it down.
    tickCooling = countSoundCooldown > 0;
    if (tickCooling) --countSoundCooldown;
    for (auto& entry : countUps) {
        CountUpInfo& c = entry.second;
        if (!c.active) continue;
        c.elapsed += dt;
        // Starting from the target makes the last step exact whatever the frame times were. In
        // between, the value is cut to a whole number: from 0 to 200 in 1 s, 0.25 s shows 50.
        int next = c.to;
        if (c.elapsed < c.duration && c.duration > 0.f)
            next = c.from + static_cast<int>((static_cast<double>(c.to) - c.from) * c.elapsed / c.duration);
        const bool changed = next != c.value;
        c.value = next;
        if (c.labelIndex >= 0) {
            if (changed) tickSound();
            setLabelASValue(c.labelIndex, c.value, c.isSigned);
        }
        if (c.gauge != nullptr) {
            if (changed) tickSound();
            c.gauge->setPercent(static_cast<int>(CalcGaugePercent(c.value, c.gaugeMax)));
            setGaugeLabelASValue(c.gaugeLabelIndex, c.value, c.gaugeMax, c.gaugeFullText);
        }
        // A finished count lets go of its label and gauge, so later updates do not touch them, and
        // starting the same name again would run without drawing. A gauge whose start equals its
        // target ends at its first active update, without a sound.
        if (c.value == c.to) {
            c.active = false;
            c.labelIndex = -1;
            c.gaugeLabelIndex = -1;
            c.gauge = nullptr;
        }
    }
}

void UIResultBase::setCountUpSpeed(const std::string& name, int nearDistance, float nearSeconds, int farDistance,
                                   float farSeconds) {
    auto it = countUps.find(name);
    if (it == countUps.end()) return;
    it->second.nearDistance = nearDistance;
    it->second.nearSeconds = nearSeconds;
    it->second.farDistance = farDistance;
    it->second.farSeconds = farSeconds;
}

// Creates the label showing 0 and records the target. Using a name again replaces its entry.
void UIResultBase::addLabelASValueToCountUp(const std::string& name, const char* frameName, const char* labelName,
                                            int to, const engine::Color3B& colour, bool isSigned) {
    const int index = addLabelASValueColor(frameName, labelName, 0, colour, isSigned);
    // Without a label nothing is registered, so later calls with this name do nothing and take 0
    // seconds.
    if (index < 0) return;
    CountUpInfo info;
    info.to = to;
    info.labelIndex = index;
    info.isSigned = isSigned;
    countUps[name] = info;
}

void UIResultBase::addGaugeASValueToCountUp(const std::string& name, const char* gaugeName, const char* labelName,
                                            const std::string& fullText, int from, int to, int max,
                                            const engine::Color3B& colour) {
    engine::ui::Widget* frame = findWidget(gaugeName);
    // The bar is looked for by its fixed name below the gauge; if it is missing or of another type
    // the cast gives null and no count is registered.
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(frame, "ProgressBar"));
    if (bar == nullptr) return;
    CountUpInfo info;
    info.from = from;
    // The current value has to start at the old points as well, or the first active update would
    // see a change and tick.
    info.value = from;
    info.to = to;
    info.gaugeMax = max;
    info.gauge = bar;
    info.gaugeFullText = fullText;
    info.gaugeLabelIndex = addGaugeLabelASValueColor(frame, labelName, from, max, fullText, colour);
    countUps[name] = info;
    bar->setPercent(static_cast<int>(CalcGaugePercent(from, max)));
}

float UIResultBase::CalcGaugePercent(int value, int max) {
    // Tested first, so that 0 of 0 gives an empty gauge and not a full one. Otherwise 150 of 600
    // gives 25, a value at or over the maximum gives 100, and a negative one gives 0.
    if (max <= 0) return 0.f;
    if (value >= max) return 100.f;
    if (value > 0) return static_cast<float>(value) / max * 100.f;
    return 0.f;
}

// --- the left button

void UIResultBase::dispLeftButtonEnabled(bool on) {
    engine::ui::Widget* button = findWidget(getButtonNameToCastle());
    if (button == nullptr) return;
    // Visibility and touch are switched together, so the hidden button does not react to a tap.
    button->setVisible(on);
    button->setTouchEnabled(on);
}

bool UIResultBase::isDispLeftButton() const {
    engine::ui::Widget* button = findWidget(getButtonNameToCastle());
    return button != nullptr && button->isVisible();
}

// --- rewards

GUIItemIcon* UIResultBase::createItemIcon(engine::ui::Widget* parent, const char* pivotName, int itemKind,
                                          int itemID, int itemNum, bool flag) {
    // Gives null when the pivot is missing or the icon cannot be made. On success the icon is a
    // child of the pivot, and the caller gets the pointer just to refer to it.
    engine::ui::Widget* pivot = getChildByNameRec(parent, pivotName);
    if (pivot == nullptr) return nullptr;
    GUIItemIcon* icon = GUIItemIcon::create(itemKind, itemID, itemNum, flag);
    if (icon == nullptr) return nullptr;
    pivot->addChild(icon);
    return icon;
}

GUIItemIcon* UIResultBase::createItemIcon(const char* parentName, const char* pivotName, int itemKind, int itemID,
                                          int itemNum, bool flag) {
    return createItemIcon(findWidget(parentName), pivotName, itemKind, itemID, itemNum, flag);
}

// Shows one reward at a pivot and remembers which one it is, for dispRewardGet. An index outside
// the list is ignored, so a layout with more pivots than rewards leaves the rest empty.
void UIResultBase::createBonusItemIcon(int index, const char* pivotName) {
    if (index < 0 || index >= static_cast<int>(param.rewardList.size())) return;
    const Reward& r = param.rewardList[index];
    GUIItemIcon* icon = createItemIcon("chapter_bonus", pivotName, r.itemKind, r.itemID, r.itemNum, false);
    if (icon == nullptr) return;
    bonusItemIcons.push_back(icon);
    // The index is stored, not the reward, so rewardList must keep its order and length until
    // dispRewardGet has run.
    rewardOfIcon[icon] = index;
    // A reward taken earlier is darkened and stamped at once; the other kinds wait for
    // dispRewardGet.
    if (r.rewardDisplayType == kRewardAlreadyGet) {
        icon->setDark(true);
        createGUIAEAnm(findWidget("chapter_bonus"), pivotName, "ITEM_ICON", "zumi", false, engine::Point(0, 0));
    }
}

// The second step for the icons made by createBonusItemIcon: rewards newly won get their mark,
// those out of reach go dark, and the rest stay as they are.
void UIResultBase::dispRewardGet() {
    bool marked = false;
    for (GUIItemIcon* icon : bonusItemIcons) {
        auto it = rewardOfIcon.find(icon);
        if (it == rewardOfIcon.end()) continue;
        const Reward& r = param.rewardList[it->second];
        if (r.rewardDisplayType == kRewardNeoGet) {
            engine::Node* pivot = icon->getParent();
            auto* holder = pivot ? dynamic_cast<engine::ui::Widget*>(pivot->getParent()) : nullptr;
            if (holder == nullptr) continue;
            // The mark is placed on the parent of the pivot, so both offsets are added: an icon at
            // (0, 0) in a pivot at (120, 40) puts it at (120, 40).
            createGUIAEAnm(holder, "ITEM_ICON", "getmark", false, icon->getPosition() + pivot->getPosition());
            marked = true;
        } else if (r.rewardDisplayType == kRewardCannotGet) {
            icon->setDark(true);
        }
    }
    // One sound for the whole set, however many marks were placed, and none if there were none.
    if (marked) {
        if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_HAPPY", 1.f, 0.f);
    }
}

}  // namespace BtlClient
