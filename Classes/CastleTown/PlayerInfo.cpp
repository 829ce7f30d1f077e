/*
 * Fills, merges and empties the single player record from JSON objects, and keeps the signed-in
 * account's ID, name and friend code in a separate record. Log-in data releases the player record
 * first and then merges, while later answers merge straight into what is held, so absent members
 * keep their values. A merge reads the plain counts first and stops early when the answer holds
 * nothing else; otherwise it goes on to the items, buildings and lists. The tutorial manager has
 * the last word on the tutorial step after both a merge and a release. Both records are created on
 * first use and register a reset with the engine.
 */
#include "CastleTown/PlayerInfo.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "Chat/FriendActCmdCtrl.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/DrawnTexts.h"

namespace CslTown {

using Util::JsonValue;

namespace {

DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Tuning values read at the moment of use; 0 while no master data exists.
int tuning(int id) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// Brings the record's tutorial step into line with the tutorial manager; without a manager the
// step stays as it is. An error state is recovered from instead of copying the step. With
// keepOnHold, a pending hold is used up and the step just merged from the answer stands, so the
// next merge copies the manager's step again. Callers passing false copy the step even during a
// hold and leave the hold pending.
void followTutorial(PlayerInfo& player, bool keepOnHold) {
    TutorialManager* tutorial = TutorialManager::mpInstance;
    if (!tutorial) return;
    if (tutorial->mbError) {
        tutorial->errorRecover();
    } else if (keepOnHold && tutorial->mbHold) {
        tutorial->mbHold = false;
    } else {
        player.mTutorial = tutorial->mCurrentStep;
    }
}

// The account's identity lives outside PlayerInfo because InitCurrentUserWithJson releases that
// record at every log-in, and the ID and name set beforehand have to outlast it. The default name
// applies until a name is set; ClearCurrentPlayerInfo leaves an empty name instead.
struct CurrentUser {
    unsigned int id = 0;
    std::string name = "PLAYER01";
    std::string friendCode;
    int reporter = 0;
};

CurrentUser& currentUser() {
    static CurrentUser* user = nullptr;
    if (!user) {
        user = new CurrentUser();
        // The reset assigns defaults in place and the object is not deleted, so references handed
        // out earlier stay valid and the pointer never returns to null, which keeps this
        // registration to one.
        engine::registerStateReset("CslTown::CurrentUser", [] { *user = CurrentUser(); });
    }
    return *user;
}

// The one road by which the signed-in account changes: a log-in of another
// user, a logout or a switch must not leave the last one's lobby answers
// behind, while the same user signing in again keeps them.
void setCurrentUserID(unsigned int id) {
    CurrentUser& user = currentUser();
    // Compared before the new ID is stored, as afterwards the two would be equal. A logout is a
    // change to 0: going from 7 to 7 keeps the records, but 7 to 0 and back to 7 drops them on
    // both steps.
    if (user.id != id) {
        AuiActCmdCtrl::forgetAccountRecords();
        FriendActCmdCtrl::forgetAccountRecords();
        engine::forgetDrawnTexts();
    }
    user.id = id;
}

}  // namespace

// --- ClassUpInfo

void ClassUpInfo::release() {
    mBeforeClass = 1;
    mAfterClass = 1;
    mIsClassChanged = false;
    mPresentationState = 0;
    mPresentationFlag = true;
    mLeagueResultRank = 1;
    mRewards.clear();
    mUseLeagueItems.clear();
}

// Tuning value 428 picks how a class change is recognised. In mode 1 the flag follows a comparison
// of the two classes, so 3 to 4 sets it and 4 to 4 clears it, and an answer without "classChange"
// leaves it alone. In mode 2 the flag is lowered on every call and raised only by the presence of
// "classChange". With another value, including the 0 given without master data, the classes are
// read but the flag is not touched.
int ClassUpInfo::initWithJson(const Json::Value& json) {
    const int mode = tuning(428);
    if (mode == 2) mIsClassChanged = false;
    if (!JsonValue::has(json, "classChange")) return 1;
    const Json::Value& change = JsonValue::member(json, "classChange");
    JsonValue::readInt(change, "beforeClass", mBeforeClass);
    JsonValue::readInt(change, "afterClass", mAfterClass);
    if (mode == 1) {
        mIsClassChanged = mAfterClass != mBeforeClass;
    } else if (mode == 2) {
        JsonValue::readInt(change, "leagueResultRank", mLeagueResultRank);
        // The old rewards are dropped only once a new array is there to replace them, so an answer
        // without one keeps the list held.
        if (JsonValue::isArray(change, "leagueResultReward")) {
            mRewards.clear();
            for (const Json::Value& reward : JsonValue::getArray(change, "leagueResultReward")) {
                mRewards.emplace_back(JsonValue::getInt(reward, "itemID"), JsonValue::getInt(reward, "value"));
            }
        }
        // This list sits beside "classChange" in the outer object, not inside it. Its presence
        // alone empties the old list, even when the value is not an array.
        if (JsonValue::has(json, "useLeagueItemList")) {
            mUseLeagueItems.clear();
            const Json::Value& used = JsonValue::member(json, "useLeagueItemList");
            if (used.isArray()) {
                for (const Json::Value& item : used) {
                    if (JsonValue::has(item, "itemID")) mUseLeagueItems.push_back(JsonValue::getInt(item, "itemID"));
                }
            }
        }
        // No comparison here: a league result that leaves the class at 4 to 4 still has a
        // presentation to show.
        mIsClassChanged = true;
    }
    return 1;
}

// --- OnHoldUnitCountList

int OnHoldUnitCountList::initWithJson(const Json::Value& json) {
    // An empty array counts as no data and keeps the steps held. A non-empty one replaces them
    // even if each of its steps is then rejected for a count of 0 or less.
    if (!json.isArray() || json.empty()) return 0;
    mSteps.clear();
    for (const Json::Value& step : json) {
        int hold = 0;
        int units = 0;
        JsonValue::readInt(step, "holdNum", hold);
        JsonValue::readInt(step, "unitCount", units);
        if (hold > 0 && units > 0) mSteps.emplace_back(hold, units);
    }
    return 1;
}

// Walks the steps in stored order and remembers the last one reached. With steps (1, 10), (2, 20),
// (3, 30), 25 units pass the first two and stop at the third, giving 2; 9 units give 0. The early
// break relies on ascending unit counts, and initWithJson keeps the order of the answer without
// sorting.
int OnHoldUnitCountList::getOnHoldCount(int unitCount) const {
    int result = 0;
    for (const auto& step : mSteps) {
        if (step.first <= 0 || step.second <= 0) continue;
        if (step.second > unitCount) break;
        result = step.first;
    }
    return result;
}

// --- ExchangeMasterInfo

int ExchangeMasterInfo::initWithJson(const Json::Value& json) {
    if (!json.isArray() || json.empty()) return 0;
    const Json::Value& first = JsonValue::at(json, 0);
    if (!first.isObject()) return 0;
    JsonValue::readInt(first, "exchangeMstBadgeCount", mExchangeMstBadgeCount);
    return 1;
}

// --- PlayerInfo: the record

PlayerInfo::PlayerInfo() {
    clear();
    // These four fields are not part of clear(), so they are set here once and then survive
    // release(): a change of account does not reset them.
    mMaintenanceNoticeShown = false;
    mMaintenanceNoticeTime.clear();
    mChallengeWindowOrigin = 0;
    mSendLogFlag = 0;
}

PlayerInfo::~PlayerInfo() = default;

// Some defaults are not zero: classes, ranks and levels start at 1, and the defence leader is unit
// 10000. It runs from the constructor as well as from release(), so it must not depend on the
// record having been filled.
void PlayerInfo::clear() {
    mFoodCount = mKeenCount = mRubyCount = mUmapCount = mTsuyoPt = mCastlePt = 0;
    mDragonMedalCount = mDragonMedalUsed = mDragonMedalTotal = mDragonMedalRemainExchange = 0;
    mTutorial = 0;
    mTutorialFlag = 0;
    mFriendTotal = 0;
    mDefenseCostLevel = 1;
    mLeagueDailyWinCount = 0;
    mLeagueClass = 1;
    mLeagueRank = 1;
    mLeaguePt = mLeagueTicketCount = mLeagueTeamTicketCount = mVersusTicketCount = 0;
    std::fill(std::begin(mItemCount6), std::end(mItemCount6), 0);
    std::fill(std::begin(mFreeBoostTicketCount), std::end(mFreeBoostTicketCount), 0);
    mDefLeaderUnitID = 10000;
    mIsPlayVersus = mIsPlayFriendAttack = mFriendAttackCount = 0;
    // The recovery clock restarts at this moment, so time that passed for the previous account
    // does not count towards the new one.
    mAssistPtRecoveryStartTime.setNow();
    mAssistPtLevel = 1;
    mAssistPtCount = 1;
    mAssistPtUsePlan = mFullAssistPtUsePlan = mAssistPtFullCount = 0;
    std::fill(std::begin(mItemCount5), std::end(mItemCount5), 0);
    mNextOnHoldUnitCount = mSubleaderMaxCount = mFriendTrnCount = 0;
    mLastFriendTrnDate.clear();
    mPaidRubyCount = mItem5Count = 0;
    mItemCounts.clear();
    mExchangeItemCounts.clear();
    mBuyHoldCount = mRemainingHoldCount = mHoldUnitNumOpen = 0;
    mDefenseData.clear();
    mOnHoldUnitCountList.clear();
    mBattleEventSchedule.clear();
    mFestivalInfoCastle.clear();
    mStadiumSchedule.clear();
    mStadiumInfo.clear();
    mExchangeMasterInfo.clear();
}

void PlayerInfo::release() {
    mDeck.release();
    mBoosts.releaseArray();
    mTrainings.releaseArray();
    mLabs.releaseArray();
    mFoods.releaseArray();
    mBugus.releaseArray();
    mBuguCastles.releaseArray();
    mGuards.releaseArray();
    mFriends.releaseArray();
    mGroupChats.releaseArray();
    mBuguKibidangos.releaseArray();
    mVaultGetRubys.releaseArray();
    mWakeupMsgs.releaseArray();
    mCastleInfo.release();
    mFarm.release();
    mVault.release();
    mFoodStorage.release();
    mHeadQuarter.release();
    mShouts.clear();
    mLeaguePeriodInfo.clear();
    // Nothing of the account that logged out may reach the next one.
    mOptionInfo.clear();
    mSendUseItem.clear();
    mCollaboEventInfo.clear();
    mDailyLeaderBattle.clear();
    mLogInBonusInfo.clear();
    mMemberCards.releaseArray();
    mClassUpInfo.release();
    mLeagueUseItem.clear();
    mThankyouTipsInfo.clear();
    mBarMobChrInfoArr.releaseArray();
    clear();
    // Has to come after clear(), which sets the tutorial step to 0; the other way round the step
    // taken from the manager would be lost.
    followTutorial(*this, false);
}

namespace {

// The plain int fields: each taken when its member is an int. They are
// read in one walk over the members when the object has fewer members than
// there are fields (most answers carry a few counts), else looked up by name.
// True when the walk found nothing but these names: the answer then holds
// none of the other parts.
bool readPlainInts(PlayerInfo& info, const Json::Value& json) {
    // A name listed here must not be needed by a later step of initWithJson, because an answer
    // made up of listed names alone skips those steps. A null field pointer marks an element of
    // mFreeBoostTicketCount, chosen by the index: "freeBoostTicketMCount" goes to element 1.
    static const struct {
        const char* key;
        int PlayerInfo::*field;
        int index;  // into the field when it is an array's element
    } kFields[] = {
        {"foodCount", &PlayerInfo::mFoodCount, -1},
        {"keenCount", &PlayerInfo::mKeenCount, -1},
        {"rubyCount", &PlayerInfo::mRubyCount, -1},
        {"umapCount", &PlayerInfo::mUmapCount, -1},
        {"tsuyoPt", &PlayerInfo::mTsuyoPt, -1},
        {"castlePt", &PlayerInfo::mCastlePt, -1},
        {"dragonMedalCount", &PlayerInfo::mDragonMedalCount, -1},
        {"tutorial", &PlayerInfo::mTutorial, -1},
        {"leagueClass", &PlayerInfo::mLeagueClass, -1},
        {"leagueRank", &PlayerInfo::mLeagueRank, -1},
        {"leaguePt", &PlayerInfo::mLeaguePt, -1},
        {"isPlayVersus", &PlayerInfo::mIsPlayVersus, -1},
        {"isPlayFriendAttack", &PlayerInfo::mIsPlayFriendAttack, -1},
        {"friendAttackCount", &PlayerInfo::mFriendAttackCount, -1},
        {"friendTotal", &PlayerInfo::mFriendTotal, -1},
        {"leagueDailyWinCount", &PlayerInfo::mLeagueDailyWinCount, -1},
        {"defLeaderUnitID", &PlayerInfo::mDefLeaderUnitID, -1},
        {"nextOnHoldUnitCount", &PlayerInfo::mNextOnHoldUnitCount, -1},
        {"buyHoldCount", &PlayerInfo::mBuyHoldCount, -1},
        {"remainingHoldCount", &PlayerInfo::mRemainingHoldCount, -1},
        {"subleaderMaxCount", &PlayerInfo::mSubleaderMaxCount, -1},
        {"friendTrnCount", &PlayerInfo::mFriendTrnCount, -1},
        {"dragonMedalUsed", &PlayerInfo::mDragonMedalUsed, -1},
        {"dragonMedalTotal", &PlayerInfo::mDragonMedalTotal, -1},
        {"dragonMedalRemainExchange", &PlayerInfo::mDragonMedalRemainExchange, -1},
        {"assistPtCount", &PlayerInfo::mAssistPtCount, -1},
        {"assistPtLevel", &PlayerInfo::mAssistPtLevel, -1},
        {"assistPtFullCount", &PlayerInfo::mAssistPtFullCount, -1},
        {"leagueTicketCount", &PlayerInfo::mLeagueTicketCount, -1},
        {"leagueTeamTicketCount", &PlayerInfo::mLeagueTeamTicketCount, -1},
        {"versusTicketCount", &PlayerInfo::mVersusTicketCount, -1},
        {"freeBoostTicketSCount", nullptr, 0},
        {"freeBoostTicketMCount", nullptr, 1},
        {"freeBoostTicketLCount", nullptr, 2},
    };
    constexpr std::size_t kCount = sizeof(kFields) / sizeof(kFields[0]);
    auto slot = [&info](std::size_t i) -> int& {
        return kFields[i].field ? info.*kFields[i].field : info.mFreeBoostTicketCount[kFields[i].index];
    };
    // With at least as many members as fields, one lookup per field is the smaller job. The other
    // names are not examined on this road, so the result is false and the caller takes the full
    // path, which passes over what is absent.
    if (json.size() >= kCount) {
        for (std::size_t i = 0; i < kCount; ++i) JsonValue::readInt(json, kFields[i].key, slot(i));
        return false;
    }
    // The views point at string literals, which live as long as the program, so the static map may
    // keep them without copying.
    static const std::unordered_map<std::string_view, std::size_t> kIndex = [] {
        std::unordered_map<std::string_view, std::size_t> index;
        for (std::size_t i = 0; i < kCount; ++i) index.emplace(kFields[i].key, i);
        return index;
    }();
    bool onlyCounts = true;
    const auto end = json.end();
    // For {"foodCount": 50, "rubyCount": 3} both fields are set and the result is true; adding an
    // "item" member makes it false, with the counts stored all the same. An empty object also
    // gives true.
    for (auto it = json.begin(); it != end; ++it) {
        const char* nameEnd = nullptr;
        const char* name = it.memberName(&nameEnd);
        const auto found = kIndex.find(std::string_view(name, static_cast<std::size_t>(nameEnd - name)));
        if (found == kIndex.end()) {
            onlyCounts = false;
            continue;
        }
        const Json::Value& value = *it;
        // A listed name whose value is not an int, or does not fit one, leaves the field as it
        // was. It still counts as a known name, since it belongs to no other part.
        if (value.isInt()) slot(found->second) = value.asInt();
    }
    return onlyCounts;
}

}  // namespace

// The order matters: the plain counts come first because they bring the tutorial step that the
// flag depends on, and followTutorial may replace that step afterwards. A value that is not an
// object changes no data from the answer but still picks up the manager's step.
int PlayerInfo::initWithJson(const Json::Value& json) {
    if (!json.isObject()) {
        followTutorial(*this, false);
        return 0;
    }

    if (readPlainInts(*this, json)) {
        // Counts alone (most answers): every other part is absent, and only
        // the steps that read no member are left.
        if (mTutorial == 0) mTutorialFlag = 255;
        followTutorial(*this, true);
        // Called although "classChange" is absent, because in mode 2 this call lowers the flag
        // left by an earlier answer.
        mClassUpInfo.initWithJson(json);
        updateUnitEquipInfo();
        return 1;
    }
    int flag = 0;
    if (JsonValue::readInt(json, "tutorialFlag", flag)) mTutorialFlag = flag;  // sign-extended
    readDate(json, "lastFriendTrnDate", mLastFriendTrnDate);

    // Placed after "tutorialFlag" is read, so at step 0 the 255 wins over whatever the answer
    // sent. It is judged before followTutorial can change the step.
    if (mTutorial == 0) mTutorialFlag = 255;

    if (JsonValue::isArray(json, "item")) decodeItemArr(JsonValue::member(json, "item"));
    if (JsonValue::isArray(json, "item_exchange")) decodeExchangeItemArr(JsonValue::member(json, "item_exchange"));

    readDate(json, "assistPtRecoveryStartTime", mAssistPtRecoveryStartTime);

    mDeck.initWithJson(json);
    mCastleInfo.initWithJson(JsonValue::member(json, "castleInfo"));
    // Element 0 of each array; anything else reads as null and changes nothing.
    if (JsonValue::has(json, "farm")) mFarm.initWithJson(JsonValue::at(JsonValue::member(json, "farm"), 0));
    if (JsonValue::has(json, "storage"))
        mFoodStorage.initWithJson(JsonValue::at(JsonValue::member(json, "storage"), 0));
    if (JsonValue::has(json, "headquarter"))
        mHeadQuarter.initWithJson(JsonValue::at(JsonValue::member(json, "headquarter"), 0));
    if (JsonValue::has(json, "vault")) mVault.initWithJson(JsonValue::at(JsonValue::member(json, "vault"), 0));

    followTutorial(*this, true);

    mTrainings.initArray(json, "training", "position");
    mBoosts.initArray(json, "boost", "position");
    mLabs.initArray(json, "lab", "labID");
    mFoods.initArray(json, "food", "foodID");
    mBugus.initArray(json, "bugu", "buguID");
    mBuguCastles.initArray(json, "buguCastle", "buguID");
    mGuards.initArray(json, "guard", "placeFlg");
    // Joined and banished rooms are merged into the same array, both keyed by the chat room ID.
    mGroupChats.initArray(json, "joinChatRoom", "chatRoomID");
    mGroupChats.initArray(json, "banishChatRoom", "chatRoomID");
    mBuguKibidangos.initArray(json, "buguKibidango", "buguID");
    mMemberCards.initArray(json, "membersCard", "id");
    if (JsonValue::has(json, "vaultGetRuby")) {
        // The lists merge by ID and would keep rewards that the new answer no longer names, so
        // this one is emptied first. An answer without the member keeps the old rewards.
        mVaultGetRubys.releaseArray();
        mVaultGetRubys.initArray(json, "vaultGetRuby", "id");
    }

    mClassUpInfo.initWithJson(json);
    mLeagueUseItem.initWithJson(json);
    mThankyouTipsInfo.initWithJson(json);
    mWakeupMsgs.initArray(json, "informationList", "infoID");

    if (JsonValue::has(json, "holdUnitNumList")) mOnHoldUnitCountList.initWithJson(JsonValue::member(json, "holdUnitNumList"));
    const Json::Value& open = JsonValue::member(json, "holdUnitNumOpen");
    // Both members must be ints for the entry to be accepted, though only the unit count is
    // stored.
    if (JsonValue::isInt(open, "holdNum") && JsonValue::isInt(open, "unitCount"))
        mHoldUnitNumOpen = JsonValue::getInt(open, "unitCount");

    updateUnitEquipInfo();
    return 1;
}

// Counts are absolute and replace the old value; an item the answer does not list keeps its count.
// An entry {"itemID": 23, "count": 4} sets mItemCount5[2] to 4, as 23 - 21 is 2. IDs without a
// field of their own go to the map.
void PlayerInfo::decodeItemArr(const Json::Value& items) {
    for (const Json::Value& item : items) {
        int id = 0;
        int count = 0;
        JsonValue::readInt(item, "itemID", id);
        JsonValue::readInt(item, "count", count);
        // These IDs are dropped here, so mItemCounts gets no entry for them from this list.
        if ((id >= 1 && id <= 4) || (id >= 7 && id <= 11) || (id >= 43 && id <= 45)) continue;
        switch (id) {
            case 5: mItem5Count = count; break;
            case 6: mPaidRubyCount = count; break;
            case 21:
            case 22:
            case 23:
            case 24:
            case 25: mItemCount5[id - 21] = count; break;
            // The slots do not follow the ID order: 42 takes slot 1 and 37 slot 2, and 40 has no
            // slot and falls through to the map. Code that indexes mItemCount6 depends on this
            // layout.
            case 36: mItemCount6[0] = count; break;
            case 42: mItemCount6[1] = count; break;
            case 37: mItemCount6[2] = count; break;
            case 38: mItemCount6[3] = count; break;
            case 39: mItemCount6[4] = count; break;
            case 41: mItemCount6[5] = count; break;
            default: mItemCounts[id] = count; break;
        }
    }
}

// No ID is filtered or given a field of its own: item 21 lands in this map and leaves mItemCount5
// alone.
void PlayerInfo::decodeExchangeItemArr(const Json::Value& items) {
    for (const Json::Value& item : items) {
        int id = 0;
        int count = 0;
        JsonValue::readInt(item, "itemID", id);
        JsonValue::readInt(item, "count", count);
        mExchangeItemCounts[id] = count;
    }
}

// Works on the equipment records held at the time of the call, so the log-in data has to be merged
// first; records that a later merge adds are not covered by this pass.
void PlayerInfo::initWithSaveData() {
    mDeck.initWithSaveData();
    for (BuguInfo* bugu : mBugus) bugu->initWithSaveData();
    for (BuguCastleInfo* bugu : mBuguCastles) bugu->initWithSaveData();
}

// --- current user

PlayerInfo* GetCurrentPlayerInfo() {
    static PlayerInfo* current = nullptr;
    if (!current) {
        // The pointer is still null while the constructor runs, so nothing the constructor calls
        // may ask for the current player, or it would start building another one without end.
        current = new PlayerInfo();
        // The source asks for the current record at each call instead of keeping a pointer, and
        // the reset takes it away so that it cannot bring a new record into being afterwards.
        DataBase::MasterRubyArray::setDragonMedalPerCharacterSource(
            [] { return GetCurrentPlayerInfo()->getDragonMedalPerCharacter(); });
        engine::registerStateReset("CslTown::PlayerInfo", [] {
            // Pointers obtained before a reset dangle after it, so callers should fetch the record
            // anew. The next call builds a fresh one and hooks up the source again.
            delete current;
            current = nullptr;
            DataBase::MasterRubyArray::setDragonMedalPerCharacterSource(nullptr);
        });
    }
    return current;
}

unsigned int GetCurrentUserID() { return currentUser().id; }
void SetCurrentUserID(unsigned int id) { setCurrentUserID(id); }
std::string GetCurrentUserName() { return currentUser().name; }
// Null is stored as empty text, because a std::string cannot be assigned from a null pointer.
void SetCurrentUserName(const char* name) { currentUser().name = name ? name : ""; }
std::string GetCurrentFriendCode() { return currentUser().friendCode; }
void SetCurrentFriendCode(const char* code) { currentUser().friendCode = code ? code : ""; }
int GetCurrentReporter() { return currentUser().reporter; }
void SetCurrentReporter(int reporter) { currentUser().reporter = reporter; }
int GetCurrentUserDefenseLeaderUnitID() { return GetCurrentPlayerInfo()->mDefLeaderUnitID; }
void SetCurrentUserDefenseLeaderUnitID(int unitID) { GetCurrentPlayerInfo()->mDefLeaderUnitID = unitID; }

int UpdateCurrentUserWithJson(const Json::Value& info) { return GetCurrentPlayerInfo()->initWithJson(info); }

// Releasing first matters because the lists only merge, and records of the previous player would
// otherwise remain among the new ones. The user ID and name are kept on success. An empty object
// succeeds and leaves a default player; a value that is not an object gives 0 and signs the user
// out as well.
int InitCurrentUserWithJson(const Json::Value& info) {
    GetCurrentPlayerInfo()->release();
    int result = UpdateCurrentUserWithJson(info);
    if (result == 0) ClearCurrentPlayerInfo();
    return result;
}

void InitCurrentUserWithSaveData() { GetCurrentPlayerInfo()->initWithSaveData(); }

void ClearCurrentPlayerInfo() {
    // Goes through setCurrentUserID rather than writing the field, so that the lobby, friend and
    // drawn-text records of the old account are dropped too.
    setCurrentUserID(0);
    CurrentUser& user = currentUser();
    user.name.clear();
    user.friendCode.clear();
    user.reporter = 0;
    GetCurrentPlayerInfo()->release();
}

}  // namespace CslTown
