/*
 * Turns the JSON answers of the game server into the plain records the lobby screens read. The
 * initWithJson readers first put their record back to its defaults and then copy the keys they
 * find, so one object can be filled again and again. The AuiTrophyParam readers are the exception:
 * they add to what is there, and clear() has to come from the caller. Lists are built element by
 * element from fresh values, and two small helpers deal with values that may be an array or a lone
 * object and with date strings.
 */
#include "BattleEntry/AuiLobbyRecords.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

namespace {

// An array's elements, or a single object as a list of one.
template <class Fn>
void eachElement(const Json::Value& v, Fn fn) {
    // Anything else, such as a missing key, a number or a string, calls fn not even once, so the
    // list being filled stays empty.
    if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) fn(v[i]);
    } else if (v.isObject()) {
        fn(v);
    }
}

// A key that is absent or no string leaves `out` as it was, which here is the default date of a
// record just reset.
void readDate(const Json::Value& json, const char* key, Util::DateTime& out) {
    if (JsonValue::isString(json, key)) out.parse(JsonValue::getCString(json, key));
}

}  // namespace

// --- rooms

void AuiNearParent::reset() { *this = AuiNearParent(); }

// The fallbacks for an answer differ from those of reset(): without "unitID" the unit is 0 instead
// of 10000, and without "name" the name is "?" instead of "UNKNOWN".
void AuiNearParent::initWithJson(const Json::Value& json) {
    using Ctrl = AuiActCmdCtrl;
    *this = AuiNearParent();
    mUnitID = 0;
    mName.clear();
    mUserID = Ctrl::getJsonU32("userID", json, 0);
    mUnitID = Ctrl::getJsonInt("unitID", json, 0);
    mIsFriend = Ctrl::getJsonInt("isFriend", json, 0);
    mMode = Ctrl::getJsonInt("mode", json, 0);
    // Read as an unsigned 64-bit number and stored signed: the bits stay the same, so a token with
    // the top bit set shows as negative.
    mToken = static_cast<int64_t>(Ctrl::getJsonU64("token", json, 0));
    mRestriction = Ctrl::getJsonInt("restriction", json, 0) != 0;
    mJoinMemberCount = Ctrl::getJsonInt("joinMemberCount", json, 0);
    mFullMemberCount = Ctrl::getJsonInt("fullMemberCount", json, 0);
    // Watching rooms count their audience instead.
    if (JsonValue::has(json, "audienceNum")) mJoinMemberCount = Ctrl::getJsonInt("audienceNum", json, 0);
    // Each count is replaced on its own. With "joinMemberCount" 2, "fullMemberCount" 4 and only
    // "audienceNum" 30 present, the room reads 30 of 4.
    if (JsonValue::has(json, "audienceMax")) mFullMemberCount = Ctrl::getJsonInt("audienceMax", json, 0);
    mStageID = Ctrl::getJsonInt("stageID", json, 0);
    mDefenseDeckBattle = Ctrl::getJsonInt("defenseDeckBattle", json, 0);
    mName = Ctrl::getJsonString("name", json, "?");
    mUnitName = Ctrl::getJsonString("unitName", json, "");
}

// --- target castles

void AuiGhostInfo::initWithJson(const Json::Value& json) {
    // Needed before the reads below: they touch only fields whose key is there, and mUnits is
    // appended to, so a reused record would otherwise keep the units of the castle before.
    clear();
    JsonValue::readInt(json, "userID", mUserID);
    JsonValue::readInt(json, "money", mMoney);
    JsonValue::readInt(json, "costOfFood", mCostOfFood);
    JsonValue::readInt(json, "castleLv", mCastleLv);
    JsonValue::readInt(json, "leaderUnitID", mLeaderUnitID);
    JsonValue::readInt(json, "centerWallLv", mCenterWallLv);
    JsonValue::readInt(json, "sideWallLv", mSideWallLv);
    JsonValue::readInt(json, "cannonLv", mCannonLv);
    JsonValue::readInt(json, "btlFldID", mBtlFldID);
    JsonValue::readInt(json, "isFriend", mIsFriend);
    JsonValue::readInt(json, "moneyScale", mMoneyScale);
    JsonValue::readInt(json, "buguCastleCenterWall", mBuguCastleCenterWall);
    JsonValue::readInt(json, "buguCastleSideWall", mBuguCastleSideWall);
    JsonValue::readString(json, "name", mName);
    JsonValue::readString(json, "leaderUnitName", mLeaderUnitName);
    const Json::Value& units = JsonValue::member(json, "unit");
    if (units.isArray()) {
        for (Json::ArrayIndex i = 0; i < units.size(); ++i) {
            const Json::Value& u = units[i];
            GhostUnit unit;
            // The equipment is read only for a unit with a readable id. A unit without one is
            // still added, with id 0 and no equipment, so the positions in mUnits match those in
            // the answer.
            if (JsonValue::readInt(u, "unitID", unit.mUnitID)) {
                const Json::Value& bugu = JsonValue::getArray(u, "buguID");
                for (Json::ArrayIndex b = 0; b < bugu.size(); ++b) unit.mBuguIDs.push_back(JsonValue::toInt(bugu[b]));
            }
            mUnits.push_back(std::move(unit));
        }
    }
    JsonValue::readString(json, "defenseUnits", mDefenseUnits);
    JsonValue::readString(json, "eventName", mEventName);
}

// --- raid stages

void AuiSubdueInfo::initWithJson(const Json::Value& json) {
    *this = AuiSubdueInfo();
    const Json::Value& rewards = JsonValue::getArray(json, "rewardList");
    for (Json::ArrayIndex i = 0; i < rewards.size(); ++i) {
        AuiSubdueReward reward;
        JsonValue::readInt(rewards[i], "itemKind", reward.mItemKind);
        JsonValue::readInt(rewards[i], "itemID", reward.mItemID);
        JsonValue::readInt(rewards[i], "itemNum", reward.mItemNum);
        mRewardList.push_back(reward);
    }
    JsonValue::readInt(json, "stageID", mStageID);
    JsonValue::readInt(json, "enemyID", mEnemyID);
    JsonValue::readInt(json, "isClear", mIsClear);
    JsonValue::readInt(json, "isCharenge", mIsCharenge);
    JsonValue::readInt(json, "rewardCount", mRewardCount);
    JsonValue::readInt(json, "money", mMoney);
    static const char* const kAtk[3] = {"atkCost1", "atkCost2", "atkCost3"};
    static const char* const kStart[3] = {"startCost1", "startCost2", "startCost3"};
    // The keys count from 1 and the arrays from 0: "atkCost1" and "startCost1" land in index 0.
    for (int i = 0; i < 3; ++i) {
        JsonValue::readInt(json, kAtk[i], mAtkCost[i]);
        JsonValue::readInt(json, kStart[i], mStartCost[i]);
    }
    JsonValue::readInt(json, "btlFldID", mBtlFldID);
    JsonValue::readInt(json, "timeLimit", mTimeLimit);
    const Json::Value& stars = JsonValue::member(json, "starList");
    if (stars.isArray()) {
        // Assumed true once there is a list, then taken back by the first star that is 0: [1, 1,
        // 0] gives false, [1, 2, 1] gives true. mStarList keeps the values in either case.
        mAllStar = true;
        for (Json::ArrayIndex i = 0; i < stars.size(); ++i) {
            const int star = JsonValue::toInt(stars[i]);
            mStarList.push_back(star);
            if (star == 0) mAllStar = false;
        }
    }
}

// --- trophies

AuiTrophyInfo::AuiTrophyInfo() {
    // The rooms are reserved capacity, not limits: longer lists simply grow. clear() assigns from
    // a newly built object, so the reserved room comes back with it.
    mRewards.reserve(kRewardRoom);
    mEntryConds.reserve(kCondRoom);
    mPointGainConds.reserve(kCondRoom);
    mSchedules.reserve(kScheduleRoom);
}

// Fills only what the answer holds. The condition results, the remaining seconds, the trophy's own
// dates and field, the schedule state, the list kind and the sort key keep their defaults after
// this call and have to be set by whoever uses them.
void AuiTrophyInfo::initWithJson(const Json::Value& json) {
    clear();
    JsonValue::readInt(json, "id", mID);
    JsonValue::readInt(json, "pointMax", mPointMax);
    JsonValue::readInt(json, "matchingSystem", mMatchingSystem);
    JsonValue::readInt(json, "gradeID", mGradeID);
    JsonValue::readInt(json, "payTicket", mPayTicket);
    JsonValue::readInt(json, "point", mPoint);
    JsonValue::readInt(json, "isEntry", mIsEntry);
    JsonValue::readInt(json, "leaderUnitID", mLeaderUnitID);
    JsonValue::readInt(json, "icon", mIcon);
    // Has to be read before the reward list below, which copies the value into each reward.
    JsonValue::readInt(json, "isGetReward", mIsGetReward);
    mbGetReward = mIsGetReward != 0;
    JsonValue::readString(json, "nameTid", mNameTid);
    eachElement(JsonValue::member(json, "reward"), [this](const Json::Value& r) {
        TrophyReward reward;
        JsonValue::readInt(r, "itemID", reward.mItemID);
        JsonValue::readInt(r, "value", reward.mValue);
        JsonValue::readInt(r, "kind", reward.mKind);
        // An explicit kind 0 is treated like a missing one: both end up as kind 1, the default of
        // TrophyReward.
        if (reward.mKind == 0) reward.mKind = 1;
        JsonValue::readInt(r, "isGetReward", reward.mIsGetReward);
        // A trophy whose reward was taken marks every reward.
        if (mIsGetReward != 0) reward.mIsGetReward = mIsGetReward;
        mRewards.push_back(reward);
    });
    // Serves both condition lists, as TrophyPointGainCond is only another name for
    // TrophyEntryCond.
    auto readCond = [](const Json::Value& c) {
        TrophyEntryCond cond;
        JsonValue::readInt(c, "flag", cond.mFlag);
        JsonValue::readString(c, "text", cond.mText);
        JsonValue::readInt(c, "trophyIconID", cond.mTrophyIconID);
        return cond;
    };
    eachElement(JsonValue::member(json, "entryCond"),
                [&](const Json::Value& c) { mEntryConds.push_back(readCond(c)); });
    eachElement(JsonValue::member(json, "pointGainCond"),
                [&](const Json::Value& c) { mPointGainConds.push_back(readCond(c)); });
    // A schedule with an unreadable date is still added, with that date at its default, so users
    // of the list must expect such entries.
    eachElement(JsonValue::member(json, "schedule"), [this](const Json::Value& s) {
        TrophySchedule schedule;
        JsonValue::readInt(s, "id", schedule.mID);
        readDate(s, "startDate", schedule.mStartDate);
        readDate(s, "endDate", schedule.mEndDate);
        JsonValue::readInt(s, "fieldID", schedule.mFieldID);
        mSchedules.push_back(schedule);
    });
}

// Does not reset anything itself: a counter whose key is absent keeps the value of the last answer
// unless clear() ran first. The grade keys D1 to D3 go to the indexes 0 to 2.
void AuiTrophyParam::readCounters(const Json::Value& json) {
    JsonValue::readInt(json, "remainRubyEntry", mRemainRubyEntry);
    JsonValue::readInt(json, "remainSubReward", mRemainSubReward);
    JsonValue::readInt(json, "remainEventCount", mRemainEventCount);
    JsonValue::readInt(json, "maxCountSubReward", mMaxCountSubReward);
    JsonValue::readInt(json, "maxCountRubyEntry", mMaxCountRubyEntry);
    JsonValue::readInt(json, "trophyCountD1", mTrophyCount[0]);
    JsonValue::readInt(json, "trophyCountD2", mTrophyCount[1]);
    JsonValue::readInt(json, "trophyCountD3", mTrophyCount[2]);
}

// Appends to mSubRewards, so reading two answers without clear() in between lists the rewards of
// both. A single object is taken as a list of one.
void AuiTrophyParam::readSubRewards(const Json::Value& json) {
    eachElement(JsonValue::member(json, "subRewardList"), [this](const Json::Value& s) {
        TrophySubReward reward;
        JsonValue::readInt(s, "itemID", reward.mItemID);
        JsonValue::readInt(s, "value", reward.mValue);
        JsonValue::readInt(s, "gradeID", reward.mGradeID);
        mSubRewards.push_back(reward);
    });
}

// Appends as well, but a lone object is ignored here, unlike in readSubRewards.
void AuiTrophyParam::readEntryBonus(const Json::Value& json) {
    const Json::Value& list = JsonValue::member(json, "entryBonusTrophyPt");
    if (!list.isArray()) return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        Trophy200RubyEntryReward bonus;
        JsonValue::readInt(list[i], "trophyBonusPt", bonus.mTrophyBonusPt);
        JsonValue::readInt(list[i], "gradeID", bonus.mGradeID);
        mEntryBonus.push_back(bonus);
    }
}

// --- festival

void FestivalInfo::initWithJson(const Json::Value& json) {
    clear();
    // The presence of the key alone decides whether there is a festival: an "eventID" of 0 still
    // clears mbNoEvent, so test that flag and not the id.
    if (!JsonValue::has(json, "eventID")) return;
    mbNoEvent = false;
    JsonValue::readInt(json, "eventID", mEventID);
    JsonValue::readInt(json, "resultOpenFlg", mResultOpenFlg);
    JsonValue::readInt(json, "entry", mEntry);
    JsonValue::readInt(json, "soloEntry", mSoloEntry);
    JsonValue::readInt(json, "tagEntry", mTagEntry);
    JsonValue::readInt(json, "trioEntry", mTrioEntry);
    JsonValue::readInt(json, "customer", mCustomer);
    JsonValue::readString(json, "eventName", mEventName);
    // Each date stands alone: one that is absent or no string stays at the cleared date while the
    // others are filled.
    readDate(json, "openDate", mOpenDate);
    readDate(json, "closeDate", mCloseDate);
    readDate(json, "entryStartDate", mEntryStartDate);
    readDate(json, "entryEndDate", mEntryEndDate);
    readDate(json, "fesStartDate", mFesStartDate);
    readDate(json, "fesEndDate", mFesEndDate);
}

}  // namespace CslTown
