// The ranking window's list builders: each ranking's rows cloned from its
// view's templates, the banners of the leagues with a period, the panel
// lists of the single and character rankings and the character unit grid;
// and their emptying twins.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CastleTown/CslRanking4.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
constexpr int kFontType = 0;
constexpr float kRowGap = 16.f;
constexpr float kBannerTop = 8.f;
constexpr float kSecondListDrop = 44.f;
constexpr float kPanelListExtra = 60.f;
constexpr int kItemDragon = 11;
constexpr int kItemDango = 40;
constexpr int kItemRare = 20;
constexpr int kUnitsPerRow = 3;
const char* const kRankImages[3] = {"ranking_first", "ranking_second", "ranking_third"};

// A layout without the widget is logged and the widget skipped: a sample or
// a newer layout must not bring the window down.
Widget* need(Widget* parent, const char* name) {
    if (!parent || !name) return nullptr;
    Widget* w = GUIBase::getChildByNameRec(parent, name);
    if (!w) engine::log("CsltRanking4: no widget \"%s\" under \"%s\"", name, parent->getName().c_str());
    return w;
}

// Gives an empty string for an unknown id, so results can be joined to a std::string directly.
const char* text(const char* id) {
    const char* t = Util::TextManager::getInstance()->getText(id);
    return t ? t : "";
}
const char* text(const std::string& id) { return text(id.c_str()); }

void show(Widget* w, bool on) {
    if (w) w->setVisible(on);
}
void showIn(Widget* parent, const char* name, bool on) { show(need(parent, name), on); }

engine::ui::ScrollView* scrollOf(Widget* w) { return dynamic_cast<engine::ui::ScrollView*>(w); }

// A missing widget counts as height 0, so the layout sums below close the gap instead of failing.
float heightOf(Widget* w) { return w ? w->getSize().height : 0.f; }

void setY(Widget* w, float y) {
    if (w) w->setPosition(engine::Point(w->getPositionX(), y));
}

const DataBase::MasterData* masters() { return DataBase::MasterData::existingMasterData(); }

const DataBase::MasterItem* itemOf(int id, bool dummy) {
    const DataBase::MasterData* m = masters();
    return m ? m->mMasterItemArray.getRecord(id, dummy) : nullptr;
}

std::string amountWithUnit(int amount, const DataBase::MasterItem& item) {
    return std::to_string(amount) + text(item.unitTid);
}

}  // namespace

// --- common row content ------------------------------------------------------------------------

Widget* CslRanking4::cloneRow(Widget* view, const char* templ, std::vector<Widget*>& rows) {
    // The clone is recorded in rows before it has a parent. The caller must fill it, make it
    // visible and add it to the view; clearRows() later finds it through rows. Null means the
    // template or the clone is missing, and callers then skip that entry.
    Widget* t = need(view, templ);
    Widget* row = t ? t->clone() : nullptr;
    if (!row) return nullptr;
    rows.push_back(row);
    row->setEnabled(true);
    return row;
}

// The three pictures are hidden first because a clone copies whatever the template shows. Ranks 1
// to 3 use a picture and no number; any other value, 0 included, is written as a number.
void CslRanking4::setRank(Widget* row, int rank) {
    for (const char* name : kRankImages) show(GUIBase::getChildByNameRec(row, name), false);
    if (rank >= 1 && rank <= 3) {
        showIn(row, kRankImages[rank - 1], true);
        return;
    }
    setNumber(row, "NC_ranking", rank, kWhite);
}

void CslRanking4::setUnit(Widget* row, const char* name, int unitID, const std::string& unitName) {
    Widget* view = need(row, name);
    if (!view) return;
    setUnitIconToImageView(row, name, unitID, unitName.c_str(), false);
    // With the SD resources the icon is enlarged by half. It is looked up by the view's name plus
    // a suffix, so this has to follow setUnitIconToImageView() above.
    if (g_isUseSDResource) {
        if (Widget* icon = getChildByNameRec(view, view->getName() + kAddedUnitIconSuffix))
            icon->setScale(icon->getScale() * 1.5f);
    }
}

void CslRanking4::setName(Widget* row, const char* name, const std::string& value) {
    Widget* label = need(row, name);
    if (!label) return;
    // The layout's own text is blanked first, so that it does not show together with the stretched
    // label set next.
    if (auto* l = dynamic_cast<engine::ui::Label*>(label)) l->setText("");
    setLabelTextWithStretch(row, name, value.c_str(), true, false, false, false, true);
}

void CslRanking4::setNumber(Widget* row, const char* name, int n, const engine::Color3B& colour) {
    if (need(row, name)) createGUIFontForNumberWithParent(row, name, name, n, kFontType, 0, colour);
}

void CslRanking4::setLevelMark(Widget* row) {
    if (need(row, "SL_lv")) createGUIFontWithParent(row, "SL_lv", "SL_lv", text("UI_TXT_LV"), kFontType, 0, kWhite);
}

// Fills the part shared by the single and friend rows: name, unit, umap and castle level. Each
// step checks for its own widget, so a template without one of them still gets the others.
void CslRanking4::setPlayer(Widget* row, const std::string& name, int unitID, const std::string& unitName, int umap,
                            int castleLv) {
    setName(row, "text_name", name);
    setUnit(row, "unit", unitID, unitName);
    setNumber(row, "NL_umap", umap, kWhite);
    setLevelMark(row);
    setNumber(row, "NL_number", castleLv, kWhite);
}

void CslRanking4::setText(Widget* row, const char* name, const std::string& value) {
    if (need(row, name)) setLabelTextWithWidget(row, name, value.c_str(), true, false);
}

// Picks one of three forms: a join count if battleJoin is set, one sentence for exactly one
// reward, or two separate fields otherwise. The band "image_obi" is hidden while this is decided
// and shown at the end in every case.
void CslRanking4::setSingleReward(Widget* row, const SINGLE_RANKING& r) {
    Widget* obi = need(row, "image_obi");
    show(obi, false);
    for (const char* name : {"icon_dragon", "icon_dango", "text_dragon", "text_dango"}) showIn(row, name, false);
    if (r.battleJoin != 0) {
        setText(row, "text_reward", UIUtil::formatText(text("RANKING_REWARD_COUNT"), {r.battleJoin}));
    } else if (r.rewards.size() == 1) {
        const SINGLE_REWARD& reward = r.rewards.front();
        if (const DataBase::MasterItem* item = itemOf(reward.itemID, false)) {
            showIn(row, "icon_dragon", reward.itemID == kItemDragon);
            // The dragon item is shown by its icon, so its name is left out of the sentence; other
            // items get their short name and no icon.
            const std::string shortName = reward.itemID == kItemDragon ? "" : text(item->nameShortTid);
            setText(row, "text_reward",
                    UIUtil::formatText(text("RANKING_REWARD"), {shortName, reward.value, text(item->unitTid)}));
        } else {
            engine::log("CsltRanking4: no item %d for a reward", reward.itemID);
            setText(row, "text_reward", "");
        }
    } else {
        setText(row, "text_reward", "");
        const char* texts[2] = {"text_dragon", "text_dango"};
        const char* icons[2] = {"icon_dragon", "icon_dango"};
        const int iconItems[2] = {kItemDragon, kItemDango};
        // Only the first two rewards have a place. Each icon belongs to a fixed item and appears
        // only on a match, so another item in that position shows its amount alone. The second
        // amount also gets a suffix text.
        for (std::size_t i = 0; i < r.rewards.size() && i < 2; ++i) {
            const DataBase::MasterItem* item = itemOf(r.rewards[i].itemID, false);
            if (!item) {
                engine::log("CsltRanking4: no item %d for a reward", r.rewards[i].itemID);
                continue;
            }
            std::string value = amountWithUnit(r.rewards[i].value, *item);
            if (i == 1) value += text("RANKING_REWARD_CHAR_FLUCTUATION");
            setText(row, texts[i], value);
            showIn(row, icons[i], r.rewards[i].itemID == iconItems[i]);
        }
        showIn(row, "text_dragon", true);
        showIn(row, "text_dango", true);
    }
    show(obi, true);
}

// --- the single ranking ------------------------------------------------------------------------

void CslRanking4::setUpSingleRanking() {
    // Builds the rows of both lists, hands them to placePanelRows() for their positions and then
    // starts the alternating display in the player's own rows. The character ranking uses the same
    // "ScrollView_single", so the header widgets are set again here each time.
    Widget* view = need(mpRootWidget, "ScrollView_single");
    if (!view) return;
    Widget* update = need(view, "frame_update");
    show(update, true);
    setText(update, "text_update", text("RANKING_COUNTING"));
    setText(update, "text_item", text("RANKING_SINGLE_CHALLENGE_NUM_TEXT"));
    showIn(update, "text_update", false);
    showIn(update, "text_item", false);
    bool held = false;
    const DataBase::MasterData* m = masters();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int tickets = m ? static_cast<int>(m->mMasterChallengeTicketArray.size()) : 0;
    // The ids 0 up to and including the table size are tried, which covers numbering from 0 as
    // well as from 1. Ids without a record give null and are passed over.
    for (int id = 0; m && id <= tickets; ++id) {
        const DataBase::MasterChallengeTicket* t = m->mMasterChallengeTicketArray.getRecord(id, false);
        if (t && t->itemID != 0 && player->getItemCount(t->itemID) > 0) held = true;
    }
    // held can only have become true with master data present, so this branch reads m without
    // testing it again.
    if (held) {
        showIn(update, "item_list", true);
        showIn(update, "text_item", true);
        for (int id = 0; id <= tickets; ++id) {
            const DataBase::MasterChallengeTicket* t = m->mMasterChallengeTicketArray.getRecord(id, false);
            if (!t || t->itemID == 0) continue;
            Widget* icon = need(update, t->singleRankIcon.c_str());
            // Once one ticket is held, each ticket type with an item is listed with its count,
            // including those at 0.
            show(icon, true);
            setNumber(icon, "NR_number", player->getItemCount(t->itemID), kWhite);
        }
    } else {
        showIn(update, "text_update", true);
    }

    std::vector<Widget*>& rows = mRows[STEP_SINGLE];
    // These lists point at widgets inside the rows, so they must be emptied before new rows are
    // collected and whenever the rows are removed.
    mCycleLists[0].clear();
    mCycleLists[1].clear();
    const std::vector<SINGLE_RANKING>* lists[2] = {&mSingle.ranking, &mSingle.vicinity};
    for (int list = 0; list < 2; ++list) {
        for (const SINGLE_RANKING& r : *lists[list]) {
            Widget* row = cloneRow(view, r.own ? "single_list_my" : "single_list_others", rows);
            if (!row) continue;
            setRank(row, r.rank);
            setPlayer(row, r.name, r.unitID, r.unitName, r.umap, r.castleLv);
            showIn(row, "icon_kyarap", false);
            setSingleReward(row, r);
            Widget* challenge = GUIBase::getChildByNameRec(row, "challenge_list");
            show(challenge, false);
            if (r.own) {
                // The reward always comes first in the list and the challenge second, so the
                // reward is what shows at the start. The two lists are kept apart because the
                // player's own row can occur in both the ranking and the vicinity.
                if (Widget* reward = need(row, "doragon_list")) mCycleLists[list].push_back(reward);
                const DataBase::MasterChallengeTicket* t =
                    r.challengeItemID != 0 && m ? m->mMasterChallengeTicketArray.getRecordItemID(r.challengeItemID, false)
                                                : nullptr;
                if (t && challenge) {
                    showIn(challenge, t->singleRankIcon.c_str(), true);
                    setText(challenge, "text_challenge", text(t->singleRankUseTID));
                    mCycleLists[list].push_back(challenge);
                }
            }
            row->setVisible(true);
            view->addChild(row);
        }
    }
    // Both lists share one vector, so the size of the first tells where the vicinity begins.
    placePanelRows(true, rows, mSingle.ranking.size());
    if (rows.empty()) {
        Widget* none = need(view, "text_single_nodata");
        setText(view, "text_single_nodata", text("RANKING_NO_DATA"));
        show(none, true);
    }
    SettingTab(STEP_SINGLE);
    setVisibleTouch("ScrollView_single", true);
    setVisibleTouch(kInfoButtonName, true);
    // The counter is reset and applied at once, so that each own row shows exactly one of its
    // alternating parts from the first frame.
    mCycleCounter = 0;
    cycleOwnRows();
    setupLeagueTypeTab();
}

void CslRanking4::cycleOwnRows() {
    for (std::vector<Widget*>& list : mCycleLists) {
        if (list.empty()) continue;
        // Each entry stays for kCycleFrames counts, then the next takes over. With two entries the
        // index goes 0, 1, 0, 1; with one entry the remainder is 0 every time, so it stays
        // visible.
        const std::size_t shown = static_cast<std::size_t>(mCycleCounter / kCycleFrames) % list.size();
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->setVisible(i == shown);
    }
}

// Places finished rows in "ScrollView_single" for both of its users: single selects fixed
// positions per index, otherwise a running y is used. Rows from firstCount on form the second
// section, which gets the separator and the "typo_you" heading.
void CslRanking4::placePanelRows(bool single, const std::vector<Widget*>& rows, std::size_t firstCount) {
    Widget* view = need(mpRootWidget, "ScrollView_single");
    engine::ui::ScrollView* scroll = scrollOf(view);
    if (!scroll) return;
    Widget* update = need(view, "frame_update");
    Widget* own = need(view, "single_list_my");
    Widget* top = need(view, "typo_top");
    Widget* you = need(view, "typo_you");
    Widget* line = need(view, "single_line");
    for (Widget* w : {top, you, line}) show(w, false);
    const float rowH = heightOf(own);
    const float updateH = heightOf(update);
    const float n = static_cast<float>(rows.size());
    // Ten rows 100 high with a header of 40 give 116 * 10 + 80 + 60 = 1300. The extra 60 is more
    // than the 44 by which the second section is lowered, so the last row still ends 32 above the
    // bottom.
    const float H = (rowH + kRowGap) * n + updateH * 2.f + kPanelListExtra;
    const engine::Size inner = scroll->getInnerContainerSize();
    scroll->setInnerContainerSize(engine::Size(inner.width, std::max(H, inner.height)));
    scroll->jumpToTop();
    setY(update, H - updateH * 0.5f - 4.f);
    if (single) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // This is the row's middle before any drop. With the numbers above the first row is at
            // 1170 and the next at 1054; rows of the second section then sit 44 lower, which makes
            // room for the separator and heading.
            const float unshifted = H - rowH * 0.5f - updateH * 2.f - static_cast<float>(i) * (rowH + kRowGap);
            const bool second = i >= firstCount;
            setY(rows[i], second ? unshifted - kSecondListDrop : unshifted);
            if (i == 0 && !second && top) {
                setY(top, unshifted + rowH * 0.5f + heightOf(top) * 0.5f);
                show(top, true);
            }
            // The line is placed from the unshifted position, 8 above the row's top edge, which is
            // the middle of the 16 gap under the previous row. Without a second section firstCount
            // is never reached and both widgets stay hidden.
            if (i == firstCount && line && you) {
                setY(line, unshifted + rowH * 0.5f + 8.f);
                setY(you, line->getPositionY() - 20.f - heightOf(you) * 0.5f - 4.f);
                show(line, true);
                show(you, true);
            }
        }
        return;
    }
    const float headerH = heightOf(top);
    // In this mode y is a cursor that moves down past each heading and row, so the space for a
    // heading follows its real height instead of the fixed drop.
    float y = H - updateH * 2.f;
    if (!rows.empty() && top && firstCount > 0) {
        setY(top, y);
        show(top, true);
    }
    y -= headerH * 2.f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == firstCount && line && you) {
            setY(line, y + rowH * 0.5f);
            setY(you, line->getPositionY() - heightOf(line));
            show(line, true);
            show(you, true);
            y -= heightOf(you) * 2.f;
        }
        setY(rows[i], y);
        y -= rowH + kRowGap;
    }
}

// Shared row loop for the chat, defense, strength and character rankings. own selects the template
// and fill writes what is special to the ranking, after the rank is set. The result holds the
// index where the vicinity starts, or nothing if there is no vicinity.
template <class Row, class Own, class Fill>
std::vector<std::size_t> CslRanking4::buildRows(Widget* view, const Rows<Row>& lists, const char* my, const char* others,
                                                std::vector<Widget*>& rows, Own own, Fill fill) {
    for (const std::vector<Row>* list : {&lists.ranking, &lists.vicinity}) {
        for (const Row& r : *list) {
            Widget* row = cloneRow(view, own(r) ? my : others, rows);
            if (!row) continue;
            setRank(row, r.rank);
            fill(row, r);
            row->setVisible(true);
            view->addChild(row);
        }
    }
    std::vector<std::size_t> bounds;
    if (!lists.vicinity.empty()) bounds.push_back(lists.ranking.size());
    return bounds;
}

void CslRanking4::startBannerCountdown(CsltTimer& timer, const CHAT_INFO& info, Widget* view) {
    if (Widget* open = need(view, "image_banner_open")) {
        timer.init2(info.date, this, open, "NL_time", "icon_time", 1.f);
        // Updated once right after init2(), so the time does not have to wait for the next tick.
        timer.update();
    }
}

// --- friends -----------------------------------------------------------------------------------

void CslRanking4::setUpFriendRanking() {
    // Friends form a single list without sections, so the rows are placed directly in the loop and
    // not by one of the two placing methods.
    Widget* view = need(mpRootWidget, "ScrollView_friend");
    engine::ui::ScrollView* scroll = scrollOf(view);
    if (!scroll) return;
    std::vector<Widget*>& rows = mRows[STEP_FRIEND];
    Widget* own = need(view, "friend_list_my");
    const float rowH = heightOf(own);
    // Five rows 100 high need 16 + 116 * 5 = 596. The container only grows here, and the first row
    // is then measured down from its real height, so short lists also start at the top.
    const float H = kRowGap + (rowH + kRowGap) * static_cast<float>(mFriends.size());
    const engine::Size inner = scroll->getInnerContainerSize();
    if (H > inner.height) scroll->setInnerContainerSize(engine::Size(inner.width, H));
    scroll->jumpToTop();
    float y = scroll->getInnerContainerSize().height - kRowGap - rowH * 0.5f;
    int index = 0;
    for (const FRIEND_RANKING& r : mFriends) {
        Widget* row = cloneRow(view, r.own ? "friend_list_my" : "friend_list_others", rows);
        if (!row) continue;
        setRank(row, r.rank);
        setPlayer(row, r.name, r.unitID, r.unitName, r.umap, r.castleLv);
        if (Widget* details = need(row, kDetailsButtonName)) {
            char name[64];
            // The index makes each details button's name unique, since all of them come from the
            // same template. It advances only for rows that were really built.
            std::snprintf(name, sizeof name, "%s%d", kDetailsButtonName, index);
            details->setName(name);
            InputManager::getInstance()->setupTouchEvent(details, nullptr);
            enableButton(details, true);
            details->setTouchEnabled(true);
            setText(details, "text_details", text("FRI_BTN_DETAIL"));
        }
        setY(row, y);
        y -= rowH + kRowGap;
        row->setVisible(true);
        view->addChild(row);
        ++index;
    }
    if (rows.empty()) {
        setText(view, "text_double_nodata", text("RANKING_NO_DATA"));
        showIn(view, "text_double_nodata", true);
    }
}

// --- banner lists ------------------------------------------------------------------------------

void CslRanking4::setBanner(int step, const CHAT_INFO* info, const std::vector<TAG_REWARD>* tagRewards, bool inPeriod,
                            const Util::DateTime& date) {
    // Sets the banner and headings before the rows are placed. Chat and defense pass info, the two
    // team rankings pass tagRewards, and the strength ranking passes neither because it needs only
    // the reset of its view.
    Widget* view = need(mpRootWidget, viewName(step));
    engine::ui::ScrollView* scroll = scrollOf(view);
    if (!scroll) return;
    const bool tag = step == STEP_TAG || step == STEP_TRIO;
    const char* separator = step == STEP_CHAT ? "double_line" : step == STEP_DEFENSE ? "defense_line" : "tsuyop_line";
    if (tag) {
        const bool two = step == STEP_TAG;
        // Each team view has its own pair of tab buttons. The tab of the view being shown is
        // disabled and the other one enabled, so that only a change to the other ranking can be
        // pressed.
        enableButton(need(view, getTabName(two ? 2 : 3, true).c_str()), false);
        enableButton(need(view, getTabName(two ? 3 : 2, false).c_str()), true);
        showIn(view, "image_banner_close_0", false);
        showIn(view, "typo_top", false);
        showIn(view, "typo_you", false);
    } else {
        // placeBannerRows() only makes the container taller, so its first height is restored here;
        // otherwise a short list would keep the empty space of a longer one shown before.
        restoreView(step);
        for (const char* name : {"image_banner_coming", "typo_top", "typo_you", separator}) showIn(view, name, false);
    }
    if (step == STEP_TSUYOP) return;
    Widget* open = need(view, "image_banner_open");
    Widget* close = need(view, "image_banner_close");
    if (inPeriod) {
        show(close, false);
        show(open, true);
        setText(open, "text_end", text("RANKING_NOW_LEAGUE_END"));
        const char* reward = step == STEP_CHAT ? "RANKING_TOP3_BOUNUS_GROUP_CHAT"
                             : step == STEP_DEFENSE ? "RANKING_TOP3_BOUNUS_DEFENSE"
                                                    : "RANKING_TOP3_BOUNUS";
        const char* counting = step == STEP_CHAT      ? "RANKING_GROUP_CHAT_COUNTING"
                               : step == STEP_DEFENSE ? "RANKING_GROUP_DEFENSE_COUNTING"
                               : step == STEP_TAG     ? "RANKING_TAG_COUNTING"
                                                      : "RANKING_TRIO_COUNTING";
        setText(open, "text_reward", text(reward));
        setText(open, "text_update", text(counting));
        if (info) {
            for (int slot = 1; slot <= 3; ++slot) {
                char name[16];
                std::snprintf(name, sizeof name, "reward_%d", slot);
                Widget* w = need(open, name);
                if (!w) continue;
                for (const char* icon : {"icon_ruby", "icon_dragon", "icon_rare"}) showIn(w, icon, false);
                // The slot number is used as a rank to find its reward band. Without a band the
                // item counts as 0, which shows no icon and the number 0.
                const REWARD_BAND* band = findBand(info->rewards, slot);
                const int item = band ? band->itemID : 0;
                showIn(w, "icon_ruby", item == 5 || item == 6);
                showIn(w, "icon_dragon", item == kItemDragon);
                if (step == STEP_CHAT) showIn(w, "icon_rare", item == kItemRare);
                setNumber(w, "NL_bonus", band ? band->value : 0, kWhite);
                // The three slots and the text frame exclude each other: display type 0 shows the
                // slots, any other type the frame.
                show(w, info->rewardDisplayType == 0);
            }
            Widget* frame = need(open, "reward_frame");
            show(frame, info->rewardDisplayType != 0);
            // info is const, so the flag has to be cleared on the member itself. Callers pass that
            // same member, which keeps the two in agreement. The text is written once and then not
            // again until the flag is set anew.
            CHAT_INFO& shown = step == STEP_CHAT ? mChatInfo : mDefenseInfo;
            if (info->rewardDisplayType != 0 && shown.rewardTextPending) {
                setText(frame, "reward_text",
                        text(step == STEP_CHAT ? "RANKING_GROUP_CHAT_REWARD_TEXT" : "RANKING_DEFENSE_REWARD_TEXT"));
                shown.rewardTextPending = false;
            }
        }
        if (tagRewards) {
            for (const TAG_REWARD& band : *tagRewards) {
                char name[16];
                std::snprintf(name, sizeof name, "reward_%d", band.slot);
                // The band names its own slot. If the layout has no such widget, the calls that
                // follow ignore the null.
                Widget* w = need(open, name);
                for (const char* icon : {"icon_ruby", "icon_dragon", "icon_rare"}) showIn(w, icon, false);
                showIn(w, "icon_ruby", true);
                setNumber(w, "NL_ruby", band.number1, kWhite);
            }
        }
    } else {
        show(open, false);
        show(close, true);
        if (!tag) {
            for (const char* name : {"typo_top", "typo_you", separator}) showIn(view, name, false);
        }
        const bool empty = date == Util::DateTime();
        std::string when;
        if (!empty) {
            date.getResionString(when);
            setText(close, "text_update", UIUtil::formatText(text("AUI_TXT_NOLG3"), {when}));
        } else {
            setText(close, "text_update", text("LEAGUE_PREPARATION"));
        }
        if (tag) {
            Widget* frame = need(view, "frame02");
            // The extra frame is meant for one case only: no date is known although
            // mTagOpenRanking is set.
            show(frame, empty && mTagOpenRanking != 0);
            if (empty && mTagOpenRanking != 0) setText(frame, "text", text("LEAGUE_PREPARATION"));
        }
    }
}

// Stacks banner, comment, heading and rows from the top down. bounds holds, in ascending order,
// the row indexes at which a new section starts. A missing optional widget has height 0 and takes
// no space.
void CslRanking4::placeBannerRows(int step, const std::vector<Widget*>& rows, const std::vector<std::size_t>& bounds,
                                  const char* separator, bool cloneSeparator) {
    Widget* view = need(mpRootWidget, viewName(step));
    engine::ui::ScrollView* scroll = scrollOf(view);
    if (!scroll) return;
    Widget* banner = need(view, "image_banner_open");
    Widget* comment = GUIBase::getChildByNameRec(view, "frame_comment");
    Widget* top = need(view, "typo_top");
    Widget* you = need(view, "typo_you");
    Widget* line = need(view, separator);
    const char* ownName = step == STEP_TRIO ? "trio_list_my" : step == STEP_DEFENSE ? "defense_list_my" : "double_list_my";
    const float rowH = heightOf(need(view, ownName));
    const float bannerH = heightOf(banner);
    const float commentH = heightOf(comment);
    const float topH = heightOf(top);
    const float youH = heightOf(you);
    const float n = static_cast<float>(rows.size());
    const float want = kRowGap + (rowH + kRowGap) * n + bannerH + commentH + topH + youH;
    const engine::Size inner = scroll->getInnerContainerSize();
    // The scroll position is reset only when the container really changes size.
    if (want > inner.height) {
        scroll->setInnerContainerSize(engine::Size(inner.width, want));
        scroll->jumpToTopLeft();
    }
    const float H = scroll->getInnerContainerSize().height;
    const float bannerY = H - bannerH * 0.5f - kBannerTop;
    // All four banners share one position, so whichever of them is visible, the rows below need no
    // other layout.
    for (const char* name : {"image_banner_open", "image_banner_close", "image_banner_close_0", "image_banner_coming"})
        setY(GUIBase::getChildByNameRec(view, name), bannerY);
    // Positions are middles. With H = 1000, a banner of 200, a comment of 60 and a heading of 40,
    // the banner is at 892, the comment at 762 and the heading at 722; the first row, 100 high, is
    // at 644.
    const float commentY = bannerY - bannerH * 0.5f - commentH * 0.5f;
    setY(comment, commentY);
    const float topY = commentY - topH;
    setY(top, topY);
    // Team and strength lists have their headings regardless of the period, chat and defense only
    // during it. Without headings a bound adds no space and the rows simply continue.
    const bool headers = step == STEP_TAG || step == STEP_TRIO || step == STEP_TSUYOP ||
                         (step == STEP_CHAT ? mChatInfo.inPeriod : mDefenseInfo.inPeriod);
    // A first bound of 0 means the ranking part is empty, so the top heading would stand over
    // nothing and is left hidden.
    if (headers && !rows.empty() && (bounds.empty() || bounds.front() > 0)) show(top, true);
    float y = topY - topH * 0.5f - kRowGap * 0.5f - rowH * 0.5f;
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (next < bounds.size() && bounds[next] == i) {
            ++next;
            Widget* sep = line;
            // Team lists can have two bounds, so each gets its own copy of the line. The copy goes
            // into mRows so that clearRows() removes it too. This is why rows must not be
            // mRows[step] itself when cloneSeparator is true: the vector would change during the
            // loop.
            if (cloneSeparator && line) {
                sep = line->clone();
                if (sep) {
                    view->addChild(sep);
                    mRows[step].push_back(sep);
                }
            }
            if (sep && headers) {
                setY(sep, y + rowH * 0.5f);
                show(sep, true);
                if (you) {
                    setY(you, sep->getPositionY() - heightOf(sep) - youH * 0.5f);
                    show(you, true);
                }
                // The line takes the place of the row's top edge and the row moves below the
                // heading. With y = 300, rows of 100, a line of 20 and a heading of 40, the line
                // is at 350, the heading at 310 and the row at 232.
                y = sep->getPositionY() - heightOf(sep) - youH - kRowGap * 0.5f - rowH * 0.5f;
            }
        }
        setY(rows[i], y);
        y -= rowH + kRowGap;
    }
    if (rows.empty()) {
        setText(view, "text_double_nodata", text("RANKING_NO_DATA"));
        showIn(view, "text_double_nodata", true);
    }
    setVisibleTouch(kInfoButtonName, false);
}

// Handles both team rankings: kind 3 is the trio, and any other value uses the tag view. kind also
// limits how many members of a team are written into the row.
void CslRanking4::setUpTagRanking(int kind) {
    const int step = kind == 3 ? STEP_TRIO : STEP_TAG;
    Widget* view = need(mpRootWidget, viewName(step));
    if (!view) return;
    const int k = kind == 3 ? 1 : 0;
    setBanner(step, nullptr, &mTagInfo.rewards, mTagInfo.inPeriod, mTagInfo.date);
    // While the ranking is not open, the special closed banner replaces both banners that
    // setBanner() has just arranged, and no rows are built.
    if (mTagOpen == 0) {
        showIn(view, "image_banner_open", false);
        showIn(view, "image_banner_close", false);
        showIn(view, "image_banner_close_0", true);
        return;
    }
    std::vector<Widget*>& rows = mRows[step];
    const char* my = kind == 3 ? "trio_list_my" : "double_list_my";
    const char* others = kind == 3 ? "trio_list_others" : "double_list_others";
    // Rows are collected separately from mRows, because placeBannerRows() adds cloned lines to
    // mRows while it walks through this list.
    std::vector<Widget*> built;
    auto add = [&](const TAG_RANKING& r) {
        Widget* row = cloneRow(view, r.own ? my : others, rows);
        if (!row) return;
        setRank(row, r.rank);
        for (std::size_t m = 0; m < r.members.size() && m < static_cast<std::size_t>(kind); ++m) {
            char name[16], unit[16];
            std::snprintf(name, sizeof name, "text_name%d", static_cast<int>(m + 1));
            std::snprintf(unit, sizeof unit, "unit%d", static_cast<int>(m + 1));
            setName(row, name, r.members[m].name);
            setUnit(row, unit, r.members[m].unitID, r.members[m].unitName);
        }
        setNumber(row, "NR_team", r.teamPt, kWhite);
        setText(row, "text_team", text("RANKING_TEAM_POINT"));
        row->setVisible(true);
        view->addChild(row);
        built.push_back(row);
    };
    for (const TAG_RANKING& r : mTag[k].ranking) add(r);
    std::vector<std::size_t> bounds;
    // The vicinity vector contains two sections one after the other, and this count is where they
    // divide. With 10 ranking rows, a vicinity of 3 and 2 joined teams after it, the bounds are 10
    // and 13.
    const std::size_t vicinity = static_cast<std::size_t>(mTagVicinityCount[k]);
    const std::size_t join = static_cast<std::size_t>(mTagJoinCount[k]);
    // The number of rows really built is used, not the data size, so an entry that could not be
    // cloned does not move the section border.
    if (vicinity > 0) bounds.push_back(built.size());
    for (std::size_t i = 0; i < vicinity && i < mTag[k].vicinity.size(); ++i) add(mTag[k].vicinity[i]);
    if (join > 0) bounds.push_back(built.size());
    for (std::size_t i = vicinity; i < mTag[k].vicinity.size(); ++i) add(mTag[k].vicinity[i]);
    placeBannerRows(step, built, bounds, kind == 3 ? "trio_line" : "double_line", true);
    if (Widget* open = need(view, "image_banner_open")) {
        if (mTagInfo.inPeriod) mMainTimer.init(mTagInfo.date, this, open, "NL_time", "icon_time", 1.f);
    }
}

void CslRanking4::setUpChatRanking() {
    Widget* view = need(mpRootWidget, "ScrollView_chat");
    if (!view) return;
    setBanner(STEP_CHAT, &mChatInfo, nullptr, mChatInfo.inPeriod, mChatInfo.date);
    showIn(view, "frame_comment", true);
    // The counter of the comment tips starts again with each build, as the frame has just been
    // shown.
    mChatTipCounter = 0;
    std::vector<Widget*>& rows = mRows[STEP_CHAT];
    const DataBase::MasterData* m = masters();
    const std::vector<std::size_t> bounds =
        buildRows(view, mChat, "double_list_my", "double_list_others", rows,
                  [](const CHAT_RANKING& r) { return r.own; }, [&](Widget* row, const CHAT_RANKING& r) {
            setName(row, "text_name1", r.name);
            setUnit(row, "unit1", r.unitID, r.unitName);
            std::string className;
            if (const DataBase::MasterGroupChatLeague* league =
                    m ? m->mMasterGroupChatLeagueArray.getRecord(r.leagueClass, true) : nullptr) {
                std::string id = league->classNameTid;
                // A group above 0 has its own name text: group 2 appends "_2" to the class's text
                // id.
                if (r.group > 0) id += "_" + std::to_string(r.group);
                // A text made of one space counts as no separate name for the group, and the plain
                // class name is used instead.
                className = text(id);
                if (className == " ") className = text(league->classNameTid);
            }
            setName(row, "text_name2", className);
            setNumber(row, "NR_team", r.teamPt, kWhite);
            setText(row, "text_team", text("RANKING_CHAT_POINT"));
            showIn(row, "icon_mrak2", true);
            setChatBonus(row, r);
        });
    // mRows can be passed directly because the line is not cloned here and the vector stays
    // unchanged during placement.
    placeBannerRows(STEP_CHAT, rows, bounds, "double_line", false);
    startBannerCountdown(mChatTimer, mChatInfo, view);
}

void CslRanking4::setChatBonus(Widget* row, const CHAT_RANKING& r) {
    for (const char* icon : {"icon_ruby", "icon_dragon", "icon_rare"}) showIn(row, icon, false);
    showIn(row, "icon_ruby", r.item1 == 5 || r.item1 == 6);
    showIn(row, "icon_dragon", r.item1 == kItemDragon);
    showIn(row, "icon_rare", r.item1 == kItemRare);
    // Without an expected reward the text tells the lowest rank that would still earn one, and no
    // icon is shown.
    if (r.item1 == 0) {
        setText(row, "text_bonus",
                UIUtil::formatText(text("RANKING_GET_REWARD_EXPECTATION_NONE2"), {r.mostLowestRewardRank}));
        return;
    }
    const DataBase::MasterItem* item = itemOf(r.item1, true);
    // The text is joined as name, amount, unit and closing phrase. If the item lookup gives null,
    // only the amount and the phrase remain.
    std::string bonus = item ? text(item->nameTid) : "";
    bonus += std::to_string(r.number1);
    if (item) bonus += text(item->unitTid);
    bonus += text("RANKING_GET_REWARD_EXPECTATION");
    setText(row, "text_bonus", bonus);
}

void CslRanking4::setUpDefenseRanking() {
    Widget* view = need(mpRootWidget, "ScrollView_defense");
    if (!view) return;
    setBanner(STEP_DEFENSE, &mDefenseInfo, nullptr, mDefenseInfo.inPeriod, mDefenseInfo.date);
    // Shown again on each build; its height is counted by placeBannerRows(), which puts the
    // heading and rows beneath it.
    showIn(view, "frame_comment", true);
    mDefenseTipCounter = 0;
    std::vector<Widget*>& rows = mRows[STEP_DEFENSE];
    const std::vector<std::size_t> bounds =
        buildRows(view, mDefense, "defense_list_my", "defense_list_others", rows,
                  [](const DEFENSE_RANKING& r) { return r.own; }, [&](Widget* row, const DEFENSE_RANKING& r) {
            setName(row, "text_name1", r.name);
            setUnit(row, "unit1", r.unitID, r.unitName);
            setNumber(row, "NR_games", r.battleCount, kWhite);
            setNumber(row, "NR_win", r.winCount, kWhite);
            setNumber(row, "NR_lose", r.loseCount, kWhite);
            setNumber(row, "NR_draw", r.drawCount, kWhite);
            setNumber(row, "NR_defense", r.defensePt, kWhite);
            setText(row, "text_defense", text("RANKING_DEFENSE_POINT"));
        });
    placeBannerRows(STEP_DEFENSE, rows, bounds, "defense_line", false);
    startBannerCountdown(mDefenseTimer, mDefenseInfo, view);
}

void CslRanking4::setUpTsuyopRanking() {
    Widget* view = need(mpRootWidget, "ScrollView_tsuyop");
    if (!view) return;
    // For this step setBanner() only restores the container and hides the headings, then returns,
    // so the period flag and the date passed here are not used.
    setBanner(STEP_TSUYOP, nullptr, nullptr, true, Util::DateTime());
    Widget* open = need(view, "image_banner_open");
    if (mTsuyopOpen == 0) {
        showIn(view, "image_banner_coming", true);
        show(open, false);
        showIn(view, "typo_you", false);
        showIn(view, "tsuyop_line", false);
        setText(view, "text_double_nodata", text("RANKING_NO_DATA"));
        showIn(view, "text_double_nodata", true);
        return;
    }
    show(open, true);
    // The banner is part of the view and is not rebuilt with the rows, so its text needs to be
    // written only once.
    if (!mbTsuyopTextSet) {
        setText(open, "text_ranking", text("RANKING_TSUYOP_REWARD_TEXT"));
        mbTsuyopTextSet = true;
    }
    show(GUIBase::getChildByNameRec(view, "frame_comment"), !mTsuyopTips.empty());
    std::vector<Widget*>& rows = mRows[STEP_TSUYOP];
    const std::vector<std::size_t> bounds =
        buildRows(view, mTsuyop, "double_list_my", "double_list_others", rows,
                  [](const TSUYOP_RANKING& r) { return r.own; }, [&](Widget* row, const TSUYOP_RANKING& r) {
            setName(row, "text_name1", r.name);
            setUnit(row, "unit1", r.unitID, r.unitName);
            if (need(row, "NL_umap"))
                createGUIFontWithParent(row, "NL_umap", "NL_umap", std::to_string(r.umap).c_str(), kFontType, 0, kWhite);
            setLevelMark(row);
            // Castle level and unit count both use a widget called "NL_number". The search
            // therefore starts at each one's icon; from the row it would reach the same widget
            // twice.
            setNumber(need(row, "icon_castle"), "NL_number", r.castleLv, kWhite);
            setNumber(need(row, "icon_kyara"), "NL_number", r.unitCount, kWhite);
            setText(row, "text_kyara", text("RANKING_UNIT_NUM"));
            setNumber(row, "NR_tsuyop", r.tsuyoPt, kWhite);
            setText(row, "text_tsuyop", text("RANKING_TSUYO_POINT"));
        });
    placeBannerRows(STEP_TSUYOP, rows, bounds, "tsuyop_line", false);
}

// --- the character ranking ---------------------------------------------------------------------

void CslRanking4::setCharaReward(Widget* row, const CHAR_RANKING& r) {
    Widget* icon = need(row, "icon_dragon");
    // The icon widget's own picture is made transparent instead of the widget being hidden,
    // because it still has to carry the reward image added below as its child.
    if (icon) icon->setOpacity(0);
    const REWARD_BAND* band = findBand(mCharaRewards, r.rank);
    // A rank outside the reward bands, or a band without an item, leaves the row with an empty
    // text and no picture.
    if (!band || band->itemID <= 0) {
        setText(row, "text_reward", "");
        return;
    }
    const std::string frame = UIUtil::GetItemIconName(band->itemID);
    if (icon && !frame.empty() && engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) {
        if (engine::ui::ImageView* image = engine::ui::ImageView::create()) {
            image->loadTexture(frame, engine::ui::TextureResType::PLIST);
            image->setScale(0.5f);
            icon->addChild(image);
        }
    }
    const DataBase::MasterItem* item = itemOf(band->itemID, true);
    setText(row, "text_reward", item ? amountWithUnit(band->value, *item) : std::to_string(band->value));
}

// Uses the view and row templates of the single ranking, so each row must switch from the umap
// icon to the character points icon and hide the parts that only single rows use. The rows are
// kept under STEP_CHARA_LEAGUE, separate from those of the single ranking.
void CslRanking4::setUpCharRanking() {
    Widget* view = need(mpRootWidget, "ScrollView_single");
    if (!view) return;
    Widget* update = need(view, "frame_update");
    show(update, true);
    setText(update, "text_update", text("RANKING_CHARA_COUNTING"));
    showIn(update, "text_update", true);
    showIn(update, "item_list", false);
    showIn(update, "text_item", false);
    std::vector<Widget*>& rows = mRows[STEP_CHARA_LEAGUE];
    // The player's own row is recognised by user id here, not by an own flag in the data.
    const unsigned me = GetCurrentUserID();
    buildRows(view, mChara, "single_list_my", "single_list_others", rows,
              [me](const CHAR_RANKING& r) { return r.userID == me; }, [&](Widget* row, const CHAR_RANKING& r) {
            setUnit(row, "unit", r.unitID, r.unitName);
            setName(row, "text_name", r.name);
            showIn(row, "icon_umap", false);
            showIn(row, "icon_kyarap", true);
            setNumber(row, "NL_kyarap", r.charaPt, kWhite);
            setLevelMark(row);
            setNumber(row, "NL_number", r.castleLv, kWhite);
            for (const char* name : {"icon_dango", "text_dango", "text_dragon", "challenge_list"}) show(getChildByNameRec(row, name), false);
            setCharaReward(row, r);
        });
    placePanelRows(false, rows, mChara.ranking.size());
    if (rows.empty()) {
        const PlayerInfo* player = GetCurrentPlayerInfo();
        // An empty list has two possible messages: a player below the required class is told the
        // rule for joining, anyone else that there is no data.
        const bool below = player && player->mLeagueClass < DataBase::MasterData::valueOf(kValueCharaRankingClass);
        setText(view, "text_single_nodata", text(below ? "RANKING_CHARA_JOIN_RULE" : "RANKING_NO_DATA"));
        showIn(view, "text_single_nodata", true);
    }
    if (mCharaMode == 0) setUpCharLeagueRankingUnit();
    setVisibleTouch(kInfoButtonName, false);
    view->setEnabled(true);
    setVisibleTouch("ScrollView_single", true);
}

// Builds the grid for choosing a unit from mCharaUnits, three to a row, and marks the current
// mCharaUnit. It clears the old cells itself, so it can be called again without closing the
// ranking.
void CslRanking4::setUpCharLeagueRankingUnit() {
    Widget* grid = need(mpRootWidget, "ScrollView_kyara");
    engine::ui::ScrollView* scroll = scrollOf(grid);
    if (!scroll) return;
    for (const char* name : {"ScrollView_kyara", "frame_kyara", "wood_kyara"}) setVisibility(name, true);
    grid->setEnabled(true);
    grid->setTouchEnabled(true);
    Widget* templ = need(grid, kUnitButtonName);
    if (!templ) return;
    // The template stays in the grid as the source of the clones, so it is hidden and takes no
    // touches. Each clone has to switch both on again.
    templ->setVisible(false);
    templ->setTouchEnabled(false);
    clearUnitCells();
    const int units = static_cast<int>(mCharaUnits.size());
    // Rounds up: 7 units give (7 + 2) / 3 = 3 rows, and no units give 0.
    const int rowsCount = (units + kUnitsPerRow - 1) / kUnitsPerRow;
    const engine::Size cell = templ->getSize();
    // Measured against the first size and not the present one, so the container can also become
    // smaller when there are fewer units than before.
    const engine::Size initial = mInitInnerSizes["ScrollView_kyara"];
    const float want = rowsCount * cell.height + heightOf(need(mpRootWidget, "wood_kyara"));
    scroll->setInnerContainerSize(engine::Size(initial.width, std::max(want, initial.height)));
    scroll->jumpToTop();
    const float H = scroll->getInnerContainerSize().height;
    for (int i = 0; i < units; ++i) {
        Widget* c = templ->clone();
        if (!c) continue;
        mUnitCells.push_back(c);
        const int unit = mCharaUnits[static_cast<std::size_t>(i)];
        // The remainder gives the column and the quotient the row: unit 4 stands in column 1 of
        // row 1, counted from 0. Columns start at the template's x, rows at the container's top.
        c->setPosition(engine::Point(templ->getPositionX() + (i % kUnitsPerRow) * cell.width,
                                     H - cell.height * 0.5f - (i / kUnitsPerRow) * cell.height));
        setUnit(c, "unit", unit, GetUnitName(unit, true));
        // The number after the prefix is the unit's index in mCharaUnits, so names and list have
        // to come from the same build.
        c->setName(std::string(kUnitCellPrefix) + std::to_string(i));
        c->setVisible(true);
        c->setEnabled(true);
        c->setTouchEnabled(true);
        InputManager::getInstance()->setupTouchEvent(c, nullptr);
        show(getChildByNameRec(c, "pivot_condition"), false);
        show(getChildByNameRec(c, "unit_check"), unit == mCharaUnit);
        grid->addChild(c);
    }
    mStep = STEP_CHARA_LEAGUE;
    SettingTab(STEP_CHARA_LEAGUE);
    setVisibleTouch(kInfoButtonName, false);
    if (Widget* single = need(mpRootWidget, "ScrollView_single")) single->setEnabled(true);
    setVisibleTouch("ScrollView_single", true);
}

// --- emptying ----------------------------------------------------------------------------------

void CslRanking4::clearUnitCells() {
    // The touch event is removed first, while the cell certainly still exists. The cells are not
    // retained, so leaving the parent may destroy them, and the pointers are dropped right after
    // the loop.
    for (Widget* cell : mUnitCells) {
        InputManager::getInstance()->removeTouchEvent(cell);
        if (cell->getParent()) cell->removeFromParent();
    }
    mUnitCells.clear();
}

void CslRanking4::clearRows(int step) {
    for (Widget* row : mRows[step]) {
        // Same order as for the unit cells: touch event first, then parent. Besides rows the list
        // can contain cloned separator lines, for which the same steps apply.
        InputManager::getInstance()->removeTouchEvent(row);
        if (row->getParent()) row->removeFromParent();
    }
    mRows[step].clear();
}

void CslRanking4::restoreView(int step) {
    // The character ranking has no view of its own and is sent to the single ranking's view.
    const char* name = viewName(step == STEP_CHARA_LEAGUE ? STEP_SINGLE : step);
    engine::ui::ScrollView* scroll = scrollOf(GUIBase::getChildByNameRec(mpRootWidget, name));
    auto it = mInitInnerSizes.find(name);
    if (!scroll || it == mInitInnerSizes.end()) return;
    // Nothing happens if the height is unchanged, so the scroll position is then kept.
    if (scroll->getInnerContainerSize().height != it->second.height) {
        scroll->setInnerContainerSize(it->second);
        scroll->jumpToTopLeft();
    }
}

// Empties the view and also closes the league panel and the class table, which belong to the
// single ranking. The cycle lists are cleared too, since their widgets went away with the rows.
void CslRanking4::closeSingleRanking() {
    Widget* view = GUIBase::getChildByNameRec(mpRootWidget, "ScrollView_single");
    showTouchOf(view, false);
    clearRows(STEP_SINGLE);
    clearSingle();
    show(GUIBase::getChildByNameRec(view, "frame_update"), false);
    show(GUIBase::getChildByNameRec(view, "text_single_nodata"), false);
    setVisibleTouch(kInfoButtonName, true);
    closeInfo();
    closeLeagueSystem();
    mCycleLists[0].clear();
    mCycleLists[1].clear();
    restoreView(STEP_SINGLE);
}

// Common end of the friend, team, chat, defense and strength rankings: the view is hidden and its
// rows removed. Clearing the data is left to each caller.
void CslRanking4::emptyView(int step) {
    Widget* view = GUIBase::getChildByNameRec(mpRootWidget, viewName(step));
    showTouchOf(view, false);
    show(GUIBase::getChildByNameRec(view, "text_double_nodata"), false);
    clearRows(step);
}

void CslRanking4::closeFriendRanking() {
    emptyView(STEP_FRIEND);
    mFriends.clear();
}

void CslRanking4::closeTagRanking(int kind) {
    const int step = kind == 3 ? STEP_TRIO : STEP_TAG;
    Widget* view = GUIBase::getChildByNameRec(mpRootWidget, viewName(step));
    emptyView(step);
    clearTag(kind);
    // Disables the tab that leads to the other team ranking, which setBanner() had enabled for
    // this view.
    enableButton(GUIBase::getChildByNameRec(view, getTabName(kind == 3 ? 2 : 3, false)), false);
    // Both team rankings read their rewards from this one list, so it has to be filled again
    // before either banner is built next.
    mTagInfo.rewards.clear();
}

void CslRanking4::closeChatRanking() {
    emptyView(STEP_CHAT);
    clearChat();
}

void CslRanking4::closeDefenseRanking() {
    emptyView(STEP_DEFENSE);
    clearDefense();
}

void CslRanking4::closeTsuyopRanking() {
    emptyView(STEP_TSUYOP);
    mTsuyop.clear();
}

// Counterpart of setUpCharRanking() and of the unit grid. The single view is hidden and restored
// here as well, so that the single ranking does not inherit rows, messages or height.
void CslRanking4::closeCharLeagueRanking() {
    for (const char* name : {"ScrollView_kyara", "frame_kyara", "wood_kyara"}) setVisibility(name, false);
    Widget* view = GUIBase::getChildByNameRec(mpRootWidget, "ScrollView_single");
    show(GUIBase::getChildByNameRec(view, "frame_update"), false);
    clearUnitCells();
    clearRows(STEP_CHARA_LEAGUE);
    clearChara();
    showTouchOf(view, false);
    show(GUIBase::getChildByNameRec(view, "text_single_nodata"), false);
    restoreView(STEP_SINGLE);
    // restoreView() scrolls only after a change of height, so the jump is made here for the case
    // where the height stayed the same.
    if (engine::ui::ScrollView* scroll = scrollOf(view)) scroll->jumpToTopLeft();
    mCharaRewards.clear();
}

// A step outside the range gives a shared empty list instead of reading past the array. The result
// is a reference, so it follows later builds and clearRows(), and for the team rankings it can
// include separator lines.
const std::vector<Widget*>& CslRanking4::getRows(int step) const {
    static const std::vector<Widget*> kNone;
    return step >= STEP_SINGLE && step <= STEP_CHARA_LEAGUE ? mRows[step] : kNone;
}

}  // namespace CslTown
