/*
 * Fills the qualifying league's records from JSON and steps the entry selectors. A ranking is
 * cleared first and then read downwards, from the answer to its lists, from a list to its rows and
 * from a row to its players. FesQualifyInfo is the exception, as its dates survive a new read. The
 * selectors are separate from the JSON: init, update and disable all go through showOnly, which
 * decides which button is visible and touchable.
 */
#include "CastleTown/UIFesQualifyElement.h"

#include <algorithm>

#include "CastleTown/JsonInfoBase.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "Util/JsonValue.h"
#include "engine/ui/Widget.h"

namespace CslTown {
namespace UIFesQualifyElement {

using Util::JsonValue;

namespace {

// A date member when it is a string; anything else leaves the date.
void readDate(const Json::Value& json, const char* key, Util::DateTime& out) {
    DataBase::JsonInfoBase::readDate(json, key, out);
}

}  // namespace

void RankingUserInfo::initWithJson(const Json::Value& json) {
    clear();
    JsonValue::readInt(json, "userID", mUserID);
    JsonValue::readString(json, "name", mName);
    JsonValue::readInt(json, "unitID", mUnitID);
    JsonValue::readString(json, "unitName", mUnitName);
}

// 0 is the cleared value, so a row without a user ID is never the player's own, even if the
// current user ID is 0 as well.
bool RankingUserInfo::isMine() const {
    return mUserID != 0 && static_cast<unsigned>(mUserID) == GetCurrentUserID();
}

void RankingElemSingle::initWithJson(const Json::Value& json) {
    clear();
    // The base's clear is not virtual and resets only the player members, so it leaves the other
    // members of this row alone.
    RankingUserInfo::initWithJson(json);
    JsonValue::readInt(json, "rank", mRank);
    JsonValue::readInt(json, "umap", mUmap);
    JsonValue::readInt(json, "castleLv", mCastleLv);
    JsonValue::readInt(json, "unitCount", mUnitCount);
    JsonValue::readInt(json, "tsuyoPt", mTsuyoPt);
    // Without this member the count stays at -1 from clear, which keeps it apart from a real count
    // of 0.
    JsonValue::readInt(json, "battleJoinCount", mBattleJoinCount);
}

void RankingElemMulti::initWithJson(const Json::Value& json) {
    clear();
    JsonValue::readInt(json, "rank", mRank);
    JsonValue::readInt(json, "teamID", mTeamID);
    JsonValue::readInt(json, "teamPt", mTeamPt);
    JsonValue::readInt(json, "battleJoinCount", mBattleJoinCount);
    const Json::Value& members = JsonValue::member(json, "memberList");
    // A team without a member array keeps the values read so far and has no members, so
    // isIncludeMyData is false for it.
    if (!members.isArray()) return;
    for (const Json::Value& m : members) {
        RankingUserInfo user;
        user.initWithJson(m);
        mMembers.push_back(std::move(user));
    }
}

bool RankingElemMulti::isIncludeMyData() const {
    return std::any_of(mMembers.begin(), mMembers.end(), [](const RankingUserInfo& m) { return m.isMine(); });
}

// --- the rankings ---------------------------------------------------------------------------------

void RankingSingleInfo::clear() {
    mJoinList.clear();
    mAllList.clear();
    mMyData.clear();
    mBatchTime = Util::DateTime();
    mFesJoinSingle = mBattleJoinCount = 0;
    mbHasMyData = false;
}

void RankingSingleInfo::initWithJson(const Json::Value& json) {
    // Needed before the lists are read, because their initWithJson appends; a second answer would
    // otherwise add its rows to the first one's.
    clear();
    mJoinList.initWithJson(JsonValue::member(json, "rankingJoinData"));
    mAllList.initWithJson(JsonValue::member(json, "rankingAllData"));
    // The flag tells an answer without an own row from one whose own row holds only zeros.
    if (const Json::Value& mine = JsonValue::member(json, "myData"); mine.isObject()) {
        mMyData.initWithJson(mine);
        mbHasMyData = true;
    }
    readDate(json, "batchTime", mBatchTime);
    JsonValue::readInt(json, "fesJoinSingle", mFesJoinSingle);
    JsonValue::readInt(json, "battleJoinCount", mBattleJoinCount);
}

void RankingMultiInfo::clear() {
    mJoinList.clear();
    mAllList.clear();
    mMyTeams.clear();
    mBatchTime = Util::DateTime();
    // The tag flag is reset too and initWithJson does not read it, so it has to be set after
    // initWithJson, not before.
    mFesJoinMulti = mBattleJoinCount = mTagFlag = 0;
}

void RankingMultiInfo::initWithJson(const Json::Value& json) {
    clear();
    mJoinList.initWithJson(JsonValue::member(json, "rankingJoinData"));
    mAllList.initWithJson(JsonValue::member(json, "rankingAllData"));
    mMyTeams.initWithJson(JsonValue::member(json, "myTeamData"));
    // Passing false sorts descending, and the stable sort keeps the answer's order for ties:
    // points 30, 50, 30 become 50 and then the two 30s in their old order. The join and all lists
    // are not sorted here and keep the order they arrived in.
    std::stable_sort(mMyTeams.mList.begin(), mMyTeams.mList.end(), RankingListMulti::SortByTsuyoPFunctor{false});
    readDate(json, "batchTime", mBatchTime);
    JsonValue::readInt(json, "fesJoinMulti", mFesJoinMulti);
    JsonValue::readInt(json, "battleJoinCount", mBattleJoinCount);
}

// --- the qualifying info ---------------------------------------------------------------------------

void FesQualifyInfo::clearEntries() {
    mIsSettingTime = mFesJoinSingle = mFesJoinMulti = mPassedSingleInfo = mPassedMultiInfo = 0;
}

void FesQualifyInfo::initWithJson(const Json::Value& json) {
    clearEntries();
    readDate(json, "leagueStartDate", mLeagueStartDate);
    readDate(json, "leagueEndDate", mLeagueEndDate);
    JsonValue::readInt(json, "isSettingTime", mIsSettingTime);
    JsonValue::readInt(json, "fesJoinSingle", mFesJoinSingle);
    JsonValue::readInt(json, "fesJoinMulti", mFesJoinMulti);
    JsonValue::readInt(json, "passedSingleInfo", mPassedSingleInfo);
    JsonValue::readInt(json, "passedMultiInfo", mPassedMultiInfo);
}

// --- the entry selector ----------------------------------------------------------------------------

void EntryButtonCtrl::showOnly(int value) {
    for (std::size_t i = 0; i < mButtons.size(); ++i) {
        engine::ui::Widget* button = mButtons[i];
        if (!button) continue;
        const bool shown = static_cast<int>(i) == value;
        button->setVisible(shown);
        button->setEnabled(shown);
        button->setTouchEnabled(shown);
    }
}

// Also lifts an earlier disable. The widgets are held as plain pointers and must outlive their use
// here.
void EntryButtonCtrl::init(const std::vector<engine::ui::Widget*>& buttons, int value) {
    mButtons = buttons;
    mValue = value;
    mpDisabled = nullptr;
    mbDisabled = false;
    showOnly(value);
}

bool EntryButtonCtrl::update() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    // The range check protects the index below and also turns away an empty list, so the modulo
    // never divides by 0.
    if (mbDisabled || !released || mValue < 0 || mValue >= static_cast<int>(mButtons.size())) return false;
    engine::ui::Widget* shown = mButtons[static_cast<std::size_t>(mValue)];
    if (!shown || shown->getName() != released) return false;
    // Wraps around: with three buttons the value goes 0, 1, 2 and back to 0.
    mValue = (mValue + 1) % static_cast<int>(mButtons.size());
    showOnly(mValue);
    return true;
}

// The value is kept, so getValue still returns the last choice. Only init enables the selector
// again.
void EntryButtonCtrl::disable(engine::ui::Widget* widget) {
    mpDisabled = widget;
    mbDisabled = true;
    if (widget) {
        widget->setVisible(true);
        widget->setEnabled(true);
        widget->setTouchEnabled(false);
    }
    // Runs last, so `widget` must not be one of the buttons, or it would be hidden again here.
    showOnly(-1);
}

}  // namespace UIFesQualifyElement
}  // namespace CslTown
