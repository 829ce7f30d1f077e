// Operations on the player state: resources with their town effects, item
// counts, capacities, the assist-point clock, friends, units, castle
// experience, equipment and worker checks. Nothing here is sent; the next
// answer overwrites the values with the server's.

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ShopItem.h"
#include "Skit/SkitManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/SaveData.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

namespace CslTown {
namespace {

// May return null; the callers here test the result before they use it.
DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Gives 0 without master data, so a threshold read through it becomes 0 as well.
int tuning(int id) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}
int tuning(const char* key) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValue(key, true) : 0;
}

// Prefers the controller's server time, so that timers agree with the server; the local clock
// stands in only while no controller exists.
Util::DateTime now() {
    if (MainController::mpInstance) return MainController::mpInstance->getVServerTime();
    Util::DateTime t;
    t.setNow();
    return t;
}

// Time sums are made in 64 bits and narrowed here, so a far date stops at the int range instead of
// wrapping round. Castle points gained over several levels pass through it too.
int32_t clampSeconds(int64_t s) {
    if (s > INT32_MAX) return INT32_MAX;
    if (s < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(s);
}

// Null while no town widget exists; the player values must change all the same, so each use tests
// it.
CslTownWidget* hud() { return CslTownWidget::mpInstance; }

void refreshFieldBadge() {
    if (MainController::mpInstance) MainController::mpInstance->refreshFieldBadge();
}

// Null for an unknown ID as well as for absent master data; callers skip such a piece of
// equipment.
const DataBase::MasterUnitBugu* buguRecord(int buguID) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(buguID, false) : nullptr;
}

void saveCastleLevel(int level) {
    Util::SaveData::setInt(1, "CLV", level);
    Util::SaveData::save();
}

}  // namespace

// --- resources

void PlayerInfo::addFoodCount(int n, int cropSEType) {
    // The count changes before the widget and controller are called, so anything they read from
    // the player is already new. There is no limit against getFoodMax here.
    mFoodCount += n;
    if (hud()) hud()->kickFoodEffect(cropSEType);
    if (MainController::mpInstance) {
        MainController::mpInstance->refreshFieldBadge();
        MainController::mpInstance->refreshStorageBox(n);
    }
}

void PlayerInfo::addKeenCount(int n) {
    mKeenCount += n;
    if (hud()) hud()->kickKeenEffect();
    refreshFieldBadge();
}

// With effect false only the number changes and the widget is not told.
void PlayerInfo::addRubyCount(int n, bool effect) {
    mRubyCount += n;
    if (effect && hud()) hud()->kickRubyEffect();
}

void PlayerInfo::addCastlePt(int n, bool effect) {
    mCastlePt += n;
    if (effect && hud()) hud()->kickCPEffect();
}

void PlayerInfo::addDragonMedal(int n, bool effect) {
    mDragonMedalCount += n;
    if (effect && hud()) hud()->kickDMedalEffect();
    refreshFieldBadge();
}

// All or nothing: with 49 rubies a price of 50 returns false and takes none, while a price of 49
// succeeds and leaves 0.
bool PlayerInfo::decreaseRuby(int n) {
    if (mRubyCount < n) return false;
    addRubyCount(-n, true);
    return true;
}

// --- items

int PlayerInfo::getItemCount(int itemID) const {
    // Six IDs live in a fixed array, and their slots do not follow the ID order: 42 sits in slot
    // 1, between 36 and 37. ID 40 is not among them and goes to the map below.
    switch (itemID) {
        case 36: return mItemCount6[0];
        case 42: return mItemCount6[1];
        case 37: return mItemCount6[2];
        case 38: return mItemCount6[3];
        case 39: return mItemCount6[4];
        case 41: return mItemCount6[5];
        default: break;
    }
    // IDs up to 11 report 0 without a look at the map, even if it holds an entry for them.
    if (itemID <= 11) return 0;
    auto it = mItemCounts.find(itemID);
    return it == mItemCounts.end() ? 0 : it->second;
}

// True as soon as one of items 16 to 19 is in stock, the same range getUnitConditionModeUp treats
// specially.
bool PlayerInfo::haveConditionItem() const {
    for (int item : {19, 18, 17, 16}) {
        if (getItemCount(item) >= 1) return true;
    }
    return false;
}

int PlayerInfo::sumItemCounts(const std::vector<int>& itemIDs) const {
    // Added up in 64 bits so that the sum itself cannot overflow before it is narrowed. An ID
    // listed twice is counted twice.
    int64_t total = 0;
    for (int item : itemIDs) total += getItemCount(item);
    // Counts come from the server: a sum past the int range saturates.
    return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, total)));
}

int PlayerInfo::getStadiumPassTotalSingle() const {
    return sumItemCounts(mStadiumSchedule.getValidPassItemIDListSingle());
}

int PlayerInfo::getStadiumPassTotalMulti() const {
    return sumItemCounts(mStadiumSchedule.getValidPassItemIDListMulti());
}

int PlayerInfo::getDragonMedalPerCharacter() const {
    // The empty deck test guards the division, which rounds down: 10 medals over 3 units give 3.
    if (mDragonMedalTotal == 0 || mDeck.mUnits.empty()) return 0;
    return mDragonMedalTotal / static_cast<int>(mDeck.mUnits.size());
}

// --- capacities

int PlayerInfo::getKeenMax() const {
    DataBase::MasterData* m = master();
    return m ? m->mMasterCastleArray.getRecord(getCastleLevel(), true)->moneyMax : 0;
}

int PlayerInfo::getFriendMax() const {
    DataBase::MasterData* m = master();
    return m ? m->mMasterCastleArray.getRecord(getCastleLevel(), true)->friendMax : 0;
}

int PlayerInfo::getFoodMax() const {
    DataBase::MasterData* m = master();
    return m ? m->mMasterStorageArray.getRecord(mFoodStorage.mLv, true)->stSize : 0;
}

int PlayerInfo::getGroupChatMemberMax() const { return tuning(2); }

int PlayerInfo::getDefenseCost() const {
    DataBase::MasterData* m = master();
    const DataBase::MasterSummonsBall* ball = m ? m->mMasterSummonsBallArray.getRecord(mDefenseCostLevel, false) : nullptr;
    // A level without a record costs 0.
    return ball ? ball->cost : 0;
}

int PlayerInfo::getBldgCountByType(EBuildingType type) const {
    if (type == BUILDING_TYPE_LAB) return static_cast<int>(mLabs.size());
    if (type == BUILDING_TYPE_TRAINING) return static_cast<int>(mTrainings.size());
    // Only laboratories and training grounds are kept in lists; any other type counts as one
    // building.
    return 1;
}

BoostInfo* PlayerInfo::BoostInfoArr::findByItemID(int itemID) const {
    FindByItemIDFunctor match(itemID);
    // The first match wins, and null means that no boost has this item.
    for (BoostInfo* boost : *this) {
        if (match(boost)) return boost;
    }
    return nullptr;
}

bool PlayerInfo::BoostInfoArr::isIncludeBoostInUse(const Util::DateTime& t) const {
    for (const BoostInfo* boost : *this) {
        // The end counts as inside: a boost that ends exactly at t is still in use.
        if (boost->mBoostEndTime >= t) return true;
    }
    return false;
}

BuguCastleInfo* PlayerInfo::BuguCastleInfoArr::getEquipBuguCastleInfo(int type) const {
    DataBase::MasterData* m = master();
    if (!m) return nullptr;
    for (BuguCastleInfo* bugu : *this) {
        // Only worn pieces are candidates. One whose master record is missing is passed over,
        // because its type cannot be known.
        if (bugu->mEquip < 1) continue;
        const DataBase::MasterBuguCastle* record = m->mMasterBuguCastleArray.getMasterBuguCastleWithID(bugu->mBuguID, false);
        if (record && record->type == type) return bugu;
    }
    return nullptr;
}

int PlayerInfo::BuguCastleInfoArr::getEquipBuguCastleID(int type) const {
    const BuguCastleInfo* bugu = getEquipBuguCastleInfo(type);
    return bugu ? bugu->mBuguID : 0;
}

// --- assist points

int PlayerInfo::getAssistPtMax() const {
    DataBase::MasterData* m = master();
    return m ? m->mMasterAssistPointArray.getRecord(mAssistPtLevel, true)->count : 0;
}

float PlayerInfo::assistPeriod(int max) const {
    if (max <= 0) return 0.f;
    // The division is done on integers before the conversion, so the period is a whole number of
    // seconds: 1000 seconds over 3 points give 333, not 333.3.
    return static_cast<float>(tuning("ASSIST_POINT_RECOVER_SECOND") / max);
}

// A table without points (max 0) has none to give; a period of 0 seconds
// gives every point at once instead of dividing by zero.
int PlayerInfo::getAssistPt() const {
    // The count is derived from the recovery start time, the moment at which it stood at zero, and
    // not from mAssistPtCount. With a start at 1000, a period of 100 and a maximum of 5, the time
    // 1250 gives 2 points.
    const int max = getAssistPtMax();
    if (max <= 0) return 0;
    const float per = assistPeriod(max);
    if (per <= 0.f) return max;
    const int64_t r = mAssistPtRecoveryStartTime.mPassedSec;
    const int64_t t = now().mPassedSec;
    if (tuning("ASSIST_PT_TIMER_ON") != 0) {
        // Looks for the first point not yet due and returns the number before it. A start that
        // lies in the future fails at k = 1 and so gives 0.
        for (int k = 1; k <= max; ++k) {
            if (t < r + static_cast<int64_t>(per * static_cast<float>(k))) return k - 1;
        }
        return max;
    }
    // With the timer off the count comes from a division rounded down, which goes below zero for a
    // start in the future: 50 seconds early at a period of 100 gives -1.
    const double passed = std::floor(static_cast<double>(static_cast<float>(t - r) / per));
    if (passed >= max) return max;
    // Converting a double outside the int range is undefined, so the lower end is tested first;
    // the upper end was already cut at max.
    return passed < INT_MIN ? INT_MIN : static_cast<int>(passed);
}

Util::DateTime PlayerInfo::getOneAssistPtRecoveryTime() const {
    Util::DateTime result;
    const int max = getAssistPtMax();
    // The default time is returned when there is nothing to wait for: no start time, no points in
    // the table, the timer off or, below, a full count.
    if (mAssistPtRecoveryStartTime.mPassedSec <= 0 || max <= 0 || tuning("ASSIST_PT_TIMER_ON") == 0) return result;
    const int c = getAssistPt();
    if (c >= max) return result;
    const float per = assistPeriod(max);
    // The next point falls due one period after those already recovered: start 1000, period 100
    // and 2 points give 1000 + 200 + 100 = 1300.
    const int64_t at = static_cast<int64_t>(mAssistPtRecoveryStartTime.mPassedSec) +
                       static_cast<int64_t>(per * static_cast<float>(c)) + static_cast<int64_t>(per);
    result.setPastSec(clampSeconds(at));
    return result;
}

// Spending points works by moving the recovery start time, since getAssistPt derives the count
// from it. Raising the count leaves the clock and the notification as they are.
void PlayerInfo::setAssistPt(int n) {
    const int max = getAssistPtMax();
    const int c = getAssistPt();
    if (n < c && max > 0) {
        const float per = assistPeriod(max);
        int64_t start;
        // A start of 0 means full with no clock running, so one is made up that already yields n
        // points: at time 2000, with a period of 100 and n = 3, it becomes 1700.
        if (mAssistPtRecoveryStartTime.mPassedSec == 0) {
            start = static_cast<int64_t>(now().mPassedSec) - static_cast<int64_t>(per * static_cast<float>(n));
        } else {
            // A running clock is pushed later by one period for each point spent, which keeps the
            // progress made toward the next point. Going from 4 to 3 at a period of 100 turns a
            // start of 1000 into 1100.
            start = static_cast<int64_t>(mAssistPtRecoveryStartTime.mPassedSec) +
                    static_cast<int64_t>(per * static_cast<float>(c - n));
        }
        mAssistPtRecoveryStartTime.setPastSec(clampSeconds(start));
        // The pending notice was set for the old count and is withdrawn before the new one. With 3
        // of 5 points and a period of 100 the new one gets 200 seconds.
        NotificationCtrl::cancel(NOTIFICATION_ID_ASSIST_POINT_FULL);
        NotificationCtrl::schedule(NOTIFICATION_ID_ASSIST_POINT_FULL,
                                   clampSeconds(static_cast<int64_t>(per * static_cast<float>(max - n))));
    }
    // A value above the maximum is not stored; the former count stays.
    if (n <= max) mAssistPtCount = n;
}

void PlayerInfo::LvUpAssistPoint(int n) {
    // The level has to rise first, because getAssistPtMax on the next line looks up the maximum by
    // it.
    mAssistPtLevel += n;
    mAssistPtCount = getAssistPtMax();
    // Zero marks the points as full, the state setAssistPt tests for, and so the notice about
    // reaching full has no more use.
    mAssistPtRecoveryStartTime.setPastSec(0);
    NotificationCtrl::cancel(NOTIFICATION_ID_ASSIST_POINT_FULL);
}

void PlayerInfo::addAssistPtUsePlan(int n) {
    // Planned use stays between 0 and the maximum: a plan of 4 plus 3 with a maximum of 5 becomes
    // 5.
    mAssistPtUsePlan = std::max(0, std::min(mAssistPtUsePlan + n, getAssistPtMax()));
}

// Limited by the points at hand now, not by the maximum, so the result can depend on the time of
// the call.
void PlayerInfo::addFullAssistPt(int n) { mAssistPtFullCount = std::max(0, std::min(mAssistPtFullCount + n, getAssistPt())); }

void PlayerInfo::addFullAssistPtUsePlan(int n) {
    // Limited by the full points held, so addFullAssistPt has to be applied first when both
    // change.
    mFullAssistPtUsePlan = std::max(0, std::min(mFullAssistPtUsePlan + n, mAssistPtFullCount));
}

// --- friends

int PlayerInfo::getFriendCount() const {
    // The list also holds entries in other states, such as requests, so its size is not the number
    // of friends.
    return static_cast<int>(std::count_if(mFriends.begin(), mFriends.end(),
                                          [](const FriendInfo* f) { return f->mStatus == FRIEND_STATUS_FRIEND; }));
}

int PlayerInfo::getFriendBadgeCount() const {
    return static_cast<int>(std::count_if(mFriends.begin(), mFriends.end(),
                                          [](const FriendInfo* f) { return f->mStatus == FRIEND_STATUS_REQUEST; }));
}

bool PlayerInfo::isFriend(unsigned int userID) const {
    return std::any_of(mFriends.begin(), mFriends.end(), [userID](const FriendInfo* f) {
        // A listed user whose request is still open is not a friend yet.
        return f->mUserID == userID && f->mStatus == FRIEND_STATUS_FRIEND;
    });
}

void PlayerInfo::setFriendStatus(unsigned int userID, EFriendStatus status) {
    for (FriendInfo* f : mFriends) {
        // Changes existing entries only: an unknown user is ignored, and no entry is added or
        // removed.
        if (f->mUserID == userID) f->mStatus = status;
    }
}

// --- units

int PlayerInfo::getUnitInfoIndexByUnitID(int unitID) const {
    for (size_t i = 0; i < mDeck.mUnits.size(); ++i) {
        if (mDeck.mUnits[i]->mUnitID == unitID) return static_cast<int>(i);
    }
    // Callers must test for -1 before they use the result as an index.
    return -1;
}

std::string PlayerInfo::getUnitCustomName(int unitID) const {
    const UnitInfo* unit = mDeck.mUnits.getByUnitID(unitID);
    return unit ? unit->mName : std::string();
}

int PlayerInfo::getExpToNextLv(int unitID) const {
    const UnitInfo* unit = mDeck.mUnits.getByUnitID(unitID);
    DataBase::MasterData* m = master();
    if (!unit || !m) return -1;
    const DataBase::MasterUnitLevel* level = m->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(unitID, unit->mLv);
    // The record of the current level holds the total experience at which it ends: 500 there and
    // 480 gained leave 20. A missing unit, table or record gives -1.
    return level ? level->ultExp - unit->mExp : -1;
}

int PlayerInfo::getUnitConditionModeUp(int unitID, int itemID) {
    // These items set a fixed mode whatever the unit's own is, so the unit is not even looked up.
    // Any other item leaves the unit's present mode.
    if (itemID >= 16 && itemID <= 19) return tuning(306);
    const UnitInfo* unit = GetCurrentPlayerInfo()->mDeck.mUnits.getByUnitID(unitID);
    return unit ? unit->mUnitConditionMode : 0;
}

int PlayerInfo::getUnitConditionLvUp(int unitID, int itemID) {
    const UnitInfo* unit = GetCurrentPlayerInfo()->mDeck.mUnits.getByUnitID(unitID);
    int level = unit ? unit->mUnitConditionLv : 0;
    // Item 16 lifts the level by 3, 17 by 2 and 18 by 1; item 19 changes the mode alone. Nothing
    // is written to the unit, so this can serve as a preview.
    if (itemID == 16) level += 3;
    if (itemID == 17) level += 2;
    if (itemID == 18) level += 1;
    // The threshold and the value given on reaching it are two separate settings. The test also
    // applies when the item added nothing.
    if (level >= tuning(313)) return tuning(312);
    return level;
}

int PlayerInfo::getOnHoldUnitCount() const {
    return static_cast<int>(
        std::count_if(mDeck.mUnits.begin(), mDeck.mUnits.end(), [](const UnitInfo* u) { return u->isOnHold(); }));
}

int PlayerInfo::getSubLeaderCount() const {
    return static_cast<int>(
        std::count_if(mDeck.mUnits.begin(), mDeck.mUnits.end(), [](const UnitInfo* u) { return u->isSubLeader(); }));
}

int PlayerInfo::getOnHoldUnitMax() const {
    const int units = static_cast<int>(mDeck.mUnits.size());
    // A valid list takes the place of the step settings below; bought places are added in both
    // cases.
    if (mOnHoldUnitCountList.isValid()) return mOnHoldUnitCountList.getOnHoldCount(units) + mBuyHoldCount;
    int steps = 0;
    DataBase::MasterData* m = master();
    if (m) {
        // Counts the steps reached and stops at the first that is missing or too high, so the keys
        // need consecutive numbers and rising values. With steps at 5, 10 and 20, a deck of 12
        // units gets 2.
        for (int i = 1; i < 1000; ++i) {
            const std::string key = "HOLD_STEP_" + std::to_string(i);
            const DataBase::MasterValue* step = m->mMasterValueArray.getRecord(key, false);
            if (!step || step->value > units) break;
            ++steps;
        }
    }
    return steps + mBuyHoldCount;
}

int PlayerInfo::getNecessaryUnitCountForOnHold() const {
    if (mOnHoldUnitCountList.isValid() && mHoldUnitNumOpen > 0) return mHoldUnitNumOpen;
    return tuning(497);
}

// Adds experience to a unit, raises its level to match and passes the levels gained on to the
// castle as experience. Both result pointers may be null.
void PlayerInfo::addUnitExpAndLevelUp(int unitID, int exp, bool* unitLevelUp, bool* castleLevelUp,
                                      const Util::Point& pos) {
    UnitInfo* unit = mDeck.mUnits.getByUnitID(unitID);
    // For a unit outside the deck nothing changes, and the flags keep what the caller put in them.
    if (!unit) return;
    // Kept before the level changes, because the castle's share is the difference.
    const int old = unit->mLv;
    unit->mExp += exp;
    bool levelled = false;
    DataBase::MasterData* m = master();
    const DataBase::MasterUnitLevel* rec = m ? m->mMasterUnitLevelArray.getMatchedUnitLevelRecord(unitID, unit->mExp) : nullptr;
    // The level only ever rises here; a record at or below the present level is ignored. One large
    // gain can skip several levels at once.
    if (rec && unit->mLv < rec->ultLevel) {
        unit->mLv = rec->ultLevel;
        if (MainController* town = MainController::mpInstance) town->getSkitManager().runSkit(CHARA_DIRECTION_UNIT_LEVEL_UP);
        // The tutorial follows only unit 10000.
        if (TutorialManager::mpInstance && unitID == 10000) TutorialManager::mpInstance->humanLevelupCallback(rec->ultLevel);
        levelled = true;
    }
    bool castleLevelled = false;
    // One castle experience for each unit level: going from 4 to 7 gives 3. With no level gained
    // it passes 0, which leaves the display alone.
    addCastleExpAndLevelUp(std::max(0, unit->mLv - old), &castleLevelled, pos);
    if (unitLevelUp) *unitLevelUp = levelled;
    if (castleLevelUp) *castleLevelUp = castleLevelled;
}

int PlayerInfo::hatchEgg(int unitID, bool* castleLevelUp, const Util::Point& pos) {
    // Zero from the deck means that nothing hatched, so no equipment or castle experience is
    // given.
    if (mDeck.hatchEgg(unitID) == 0) return 0;
    mDeck.initWithSaveData();
    DataBase::MasterData* m = master();
    const std::vector<int>* ids = m ? m->mMasterUnitBuguArray.getBuguIDArrByUnitID(unitID, false) : nullptr;
    if (!ids) return 1;
    for (int id : *ids) {
        const DataBase::MasterUnitBugu* bugu = buguRecord(id);
        // A new unit starts with its level 0 pieces that have an equipment position above 0;
        // higher levels are not handed out.
        if (!bugu || bugu->bguLv != 0 || bugu->bguEqPos <= 0) continue;
        auto* record = new BuguInfo();
        record->mBuguID = id;
        record->mEquip = 1;
        mBugus.push_back(record);
        // Called once the record has its ID and is in the list.
        record->initWithSaveData();
    }
    // Must follow the loop, since it takes the worn pieces from mBugus and sets them on the units.
    updateUnitEquipInfo();
    addCastleExpAndLevelUp(1, castleLevelUp, pos);
    return 1;
}

// --- castle experience

void PlayerInfo::addCastleExpAndLevelUp(int exp, bool* levelUp, const Util::Point& pos) {
    mCastleInfo.mCastleExp += exp;
    DataBase::MasterData* m = master();
    const DataBase::MasterCastle* rec = m ? m->mMasterCastleArray.getRecordByExp(mCastleInfo.mCastleExp, true) : nullptr;
    if (!rec) {
        if (levelUp) *levelUp = false;
        return;
    }
    bool levelled = false;
    // The level never falls here, even if the record for the total is lower.
    if (getCastleLevel() < rec->lv) {
        const int old = getCastleLevel();
        setCastleLevel(rec->lv);
        TolqSdkHelper::getInstance()->setRoleLevel(std::to_string(rec->lv));
        TolqSdkHelper::getInstance()->setGameRoleData(2);
        saveCastleLevel(rec->lv);
        int64_t points = 0;
        // Each level's record holds the points for leaving it, so the old level counts and the new
        // one does not: from 3 to 5 adds those of 3 and 4.
        for (int level = old; level < rec->lv; ++level) {
            const DataBase::MasterCastle* step = m->mMasterCastleArray.getRecord(level, false);
            if (step) points += step->cp;
        }
        // Added without the effect, so the widget is not told of the points here.
        if (points > 0) addCastlePt(clampSeconds(points), false);
        levelled = true;
    }
    // Units that gained no level pass 0 here, and then neither the widget nor the badge is
    // touched.
    if (exp > 0) {
        if (hud()) {
            hud()->addCastleExp(exp, levelled, pos);
            hud()->setShopBadgeCount(GetShopBadgeCount());
        }
        refreshFieldBadge();
    }
    if (levelUp) *levelUp = levelled;
}

// Shows and stores a castle level that has already been applied: the experience and level of the
// player are not changed here, and the two level arguments only decide whether a level was gained.
void PlayerInfo::addCastleExpAndLevelUpForAssist(int oldLevel, int newLevel, const Util::Point& pos) {
    DataBase::MasterData* m = master();
    if (!m || !m->mMasterCastleArray.getRecordByExp(mCastleInfo.mCastleExp, false)) return;
    const bool levelled = oldLevel < newLevel;
    if (levelled) saveCastleLevel(getCastleLevel());
    if (hud()) {
        // Passes 0 experience, because this call itself adds none.
        hud()->addCastleExp(0, levelled, pos);
        hud()->setShopBadgeCount(GetShopBadgeCount());
    }
    refreshFieldBadge();
}

// --- equipment

void PlayerInfo::updateUnitEquipInfo() {
    // Carries the worn flags of the equipment list over to the units. It only sets pieces and
    // never takes one off a unit, and it skips pieces whose record or unit is missing.
    for (const BuguInfo* bugu : mBugus) {
        if (bugu->mEquip < 1) continue;
        const DataBase::MasterUnitBugu* m = buguRecord(bugu->mBuguID);
        if (!m) continue;
        UnitInfo* unit = mDeck.mUnits.getByUnitID(m->bguUnitID);
        if (unit) unit->setEquipBugu(m);
    }
}

void PlayerInfo::changeUnitEquip(int unitID, int buguID) {
    const DataBase::MasterUnitBugu* m = buguRecord(buguID);
    // A piece fits only the unit named in its record; any other pairing leaves everything
    // unchanged.
    if (!m || m->bguUnitID != unitID) return;
    UnitInfo* unit = mDeck.mUnits.getByUnitID(unitID);
    const DataBase::MasterUnitBugu* worn = unit ? unit->getEquipBugu(m->bguEqPos) : nullptr;
    // The old piece is taken off before the new one is put on. If the unit already wears this very
    // piece, its flag goes to 0 and back to 1; the other order would leave it unworn.
    if (worn) {
        if (BuguInfo* old = getBuguInfo(worn->bguID)) old->mEquip = 0;
    }
    if (BuguInfo* record = getBuguInfo(buguID)) record->mEquip = 1;
    updateUnitEquipInfo();
}

// --- workers

bool PlayerInfo::canBuyWorker(int workerType, bool checkShortage) const {
    DataBase::MasterData* m = master();
    const DataBase::MasterShop* rec = m ? m->mMasterShopArray.getWorkerRecord(workerType, false) : nullptr;
    if (!rec || rec->id < 1) return false;
    ResBatch costs;
    costs.setResUnit(rec->unitType, rec->prime);
    costs.setResUnit(rec->unitType2, rec->prime2);
    // A price above what the player can store could not be saved up, so it refuses the worker even
    // without the shortage check.
    if (costs.isOverageThanMaxRes(true)) return false;
    if (getCastleLevel() < rec->cstLv) return false;
    // A special worker also asks for unit 10000 in the deck, at a level set by a tuning value.
    if (rec->special == 1) {
        const UnitInfo* own = mDeck.mUnits.getByUnitID(10000);
        if (!own || own->mLv < tuning(46)) return false;
    }
    if (!checkShortage) return true;
    // A batch holds no rubies: a ruby price is compared here.
    int rubies = 0;
    // Either price slot can be in rubies, and both are added: 30 and 20 need 50 rubies in stock.
    for (auto [type, amount] : {std::pair<int, int>{rec->unitType, rec->prime}, {rec->unitType2, rec->prime2}})
        if (type == 5 || type == 6) rubies += amount;
    return !costs.isShortage(true) && rubies <= getRubyCount();
}

// A laboratory or training ground that does not exist cannot be levelled up.
bool PlayerInfo::canLevelUpWorker(int workerType, int id, bool checkShortage) const {
    DataBase::MasterData* m = master();
    if (!m) return false;
    int cost = 0;
    // Costs are in money, type 1, except for the vault, which is paid in food and switches to type
    // 2.
    int itemType = 1;
    bool busy = false;
    switch (workerType) {
        case 1: {
            const LabInfo* lab = mLabs.findByID(id);
            if (!lab) return false;
            // The record of the present level holds the price of leaving it.
            cost = m->mMasterLabArray.getRecord(lab->mLv, true)->money;
            busy = lab->isBuild();
            break;
        }
        case 2:
            cost = m->mMasterFarmArray.getRecord(mFarm.mLv, true)->money;
            busy = mFarm.mIsBuild > 0;
            break;
        case 3: {
            const TrainingInfo* training = mTrainings.findByID(id);
            if (!training) return false;
            cost = m->mMasterTrainingArray.getRecord(training->mLv, true)->money;
            busy = training->mIsBuild > 0;
            break;
        }
        case 4:
            cost = m->mMasterVaultArray.getRecord(mVault.mLv, true)->food;
            itemType = 2;
            busy = mVault.isBuild();
            break;
        case 5:
            cost = m->mMasterStorageArray.getRecord(mFoodStorage.mLv, true)->money;
            busy = mFoodStorage.mIsBuild > 0;
            break;
        default: return false;
    }
    // A level without a positive price cannot be left, so no upgrade is offered.
    if (cost <= 0) return false;
    // Worker types count from 1 and the flags from 0, so type 1 reads flag 0. The switch has
    // already turned away types outside 1 to 5.
    if (!GetCurrentPlayerInfo()->mCastleInfo.getWorkerFlag(workerType - 1)) return false;
    if (busy) return false;
    ResBatch costs;
    costs.setResUnit(itemType, cost);
    if (costs.isOverageThanMaxRes(true)) return false;
    return !checkShortage || !costs.isShortage(true);
}

// --- social and small queries

void PlayerInfo::getFriendSortedArr(FriendInfoSortedArr& out) const {
    out.clear();
    // Copies the entries, so sorting leaves the order of mFriends alone, and later changes to a
    // friend do not reach the result.
    for (const FriendInfo* f : mFriends) out.push_back(*f);
    // Friends with equal keys keep the order they have in mFriends.
    std::stable_sort(out.begin(), out.end(),
                     [](const FriendInfo& a, const FriendInfo& b) { return a.mSortKey < b.mSortKey; });
}

MemberCardInfo* PlayerInfo::haveTomotoreMemberCard() const {
    const Util::DateTime t = now();
    for (MemberCardInfo* card : mMemberCards)
        if (card->mCardKind == 1 && card->mStartTime <= t && t < card->mEndTime) return card;
    return nullptr;
}

std::string PlayerInfo::getShout(int index) const {
    // An index out of range gives a visible placeholder, so callers need not test it first.
    if (index < 0 || static_cast<size_t>(index) >= mShouts.size()) return "???";
    return mShouts[static_cast<size_t>(index)];
}

bool PlayerInfo::getDefenseData(std::string& out) const {
    // The output is overwritten even when the result is false; it is then empty.
    out = mDefenseData;
    return !out.empty();
}

bool PlayerInfo::isEnableAdvantageDisplay() {
    // Needs both the global setting and the player's own option; without master data the first is
    // 0 and the answer is false.
    return tuning(644) != 0 && GetCurrentPlayerInfo()->mOptionInfo.displayAdvantage != 0;
}

// --- the default player

namespace {
const char* const kDummyShouts[] = {
    "Hello!",
    "Let's go!",
    "Nice work!",
    "Thank you!",
    "See you!",
};
constexpr int kDummyFoodCrops = 13;
}  // namespace

// Returns a new object that nothing here keeps, so it is the caller's to delete.
PlayerInfo* PlayerInfo::createDummy(unsigned int userID) {
    auto* player = new PlayerInfo();
    initDummy(player, userID);
    return player;
}

void initDummy(PlayerInfo* player, unsigned int userID) {
    if (!player) return;
    (void)userID;  // the default player holds nothing of its user
    // Clearing comes first, because everything below appends to the player's lists and a second
    // call would otherwise pile up entries.
    player->release();
    player->initDefaultUnit();

    auto* training = new TrainingInfo();
    training->mID = 1;
    player->mTrainings.push_back(training);
    auto* lab = new LabInfo();
    lab->mID = 1;
    player->mLabs.push_back(lab);
    // Food IDs run from 1 to 13 without a gap.
    for (int id = 1; id <= kDummyFoodCrops; ++id) {
        auto* food = new FoodInfo();
        food->mFoodID = id;
        player->mFoods.push_back(food);
    }

    if (DataBase::MasterData* m = master()) {
        std::vector<int> ids;
        m->mMasterUnitBuguArray.getAllIDArr(ids);
        for (int id : ids) {
            const DataBase::MasterUnitBugu* rec = m->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, false);
            // Only level 0 pieces with a positive ID are entered, all of them unworn. Without
            // master data none are added.
            if (!rec || id <= 0 || rec->bguLv != 0) continue;
            auto* bugu = new BuguInfo();
            bugu->mBuguID = id;
            bugu->mEquip = 0;
            player->mBugus.push_back(bugu);
        }
    }

    // Read once, so that all buildings carry the same time.
    const Util::DateTime t = now();
    // The training ground and laboratory made above are included, so they have to exist by this
    // point.
    BldgInfoBase* buildings[] = {&player->mFarm, &player->mFoodStorage, &player->mHeadQuarter, &player->mVault,
                                 training, lab};
    for (BldgInfoBase* b : buildings) {
        b->mID = 1;
        // An end time of now leaves no level-up time to wait for.
        b->mLvUpEndTime = t;
    }

    player->mTutorial = 0;
    player->mLeagueTicketCount = 0;
    player->mLeagueTeamTicketCount = 0;
    player->mVersusTicketCount = 0;
    std::fill(std::begin(player->mItemCount5), std::end(player->mItemCount5), 0);
    // These slots back the six special IDs in getItemCount, which then report 0.
    std::fill(std::begin(player->mItemCount6), std::end(player->mItemCount6), 0);
    player->mShouts.assign(std::begin(kDummyShouts), std::end(kDummyShouts));
    // getDefenseCost looks up its record by this level.
    player->mDefenseCostLevel = 1;
}

// Resets the current player in place, so pointers to the player object itself stay valid, while
// those into its lists may not.
void InitCurrentUserDefault(unsigned int userID) { initDummy(GetCurrentPlayerInfo(), userID); }

}  // namespace CslTown
