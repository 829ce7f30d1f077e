/*
 * Reads the building records from server JSON, resets them, and runs the vault's treasure hunt.
 * Each derived initWithJson() and clear() calls the base version first and then handles its own
 * fields. Reading doesn't clear first, so a record can be updated over its earlier content.
 * startTreasure() changes the record locally and schedules the end notification, and the state
 * tests in the header then see the hunt as running.
 */
#include "CastleTown/BldgInfoBase.h"

#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

namespace {

// The virtual server time, or the empty date outside the town.
// The server's clock, also before the town controller exists.
Util::DateTime treasureNow() {
    // The town controller's clock is preferred; without a controller the HTTP mediator supplies
    // the time, so hunts can still be timed.
    if (MainController::mpInstance) return MainController::mpInstance->getVServerTime();
    return HTTPDataMediator::getVirtualServerTime();
}

}  // namespace

// The level returns to 1, not 0.
void BldgInfoBase::clear() {
    mID = 0;
    mLv = 1;
    mIsBuild = 0;
    mBoostSec = 0;
}

int BldgInfoBase::initWithJson(const Json::Value& json) {
    // The key comes from the virtual getIDKeyStr(), so this one reader serves every building: a
    // FarmInfo looks for "farmID", a TrainingInfo for "position".
    readIntAny(json, getIDKeyStr(), mID);
    JsonValue::readInt(json, "lv", mLv);
    JsonValue::readInt(json, "isBuild", mIsBuild);
    readDate(json, "lvUpEndTime", mLvUpEndTime);
    JsonValue::readInt(json, "boostSec", mBoostSec);
    readDate(json, "boostEndTime", mBoostEndTime);
    readDate(json, "boostStartTime", mBoostStartTime);
    return 1;
}

void TrainingInfo::clear() {
    BldgInfoBase::clear();
    mUnitID = 0;
    mStartTime.clear();
}

int TrainingInfo::initWithJson(const Json::Value& json) {
    BldgInfoBase::initWithJson(json);
    readIntAny(json, "unitID", mUnitID);
    readDateAny(json, "startTime", mStartTime);
    return 1;
}

void LabInfo::clear() {
    BldgInfoBase::clear();
    mLabState = 0;
    mHatchUnitID = 0;
    mHatchUnitTime.clear();
    mBuguID = 0;
    mBuguEndTime.clear();
    mSkillLvUpUnitID = 0;
    mSkillLvUpEndTime.clear();
    mKibidangoFlg = 0;
    mLeaderSkillFlg = 0;
}

int LabInfo::initWithJson(const Json::Value& json) {
    BldgInfoBase::initWithJson(json);
    JsonValue::readInt(json, "labState", mLabState);
    JsonValue::readInt(json, "hatchUnitID", mHatchUnitID);
    readDate(json, "hatchUnitTime", mHatchUnitTime);
    JsonValue::readInt(json, "buguID", mBuguID);
    readDate(json, "buguEndTime", mBuguEndTime);
    JsonValue::readInt(json, "skillLvUpUnitID", mSkillLvUpUnitID);
    readDate(json, "skillLvUpEndTime", mSkillLvUpEndTime);
    JsonValue::readInt(json, "kibidangoFlg", mKibidangoFlg);
    JsonValue::readInt(json, "leaderSkillFlg", mLeaderSkillFlg);
    return 1;
}

// True in any of the four lab states. The level-up also needs mIsBuild above 0, while the other
// jobs go by mLabState alone.
bool LabInfo::isBuild() const {
    return isBuildLvUp() || isUnitHatch() || isBuguCreate() || isSkillLvUp() || isBuguKibidangoCreate() ||
           isLeaderSkillLvUp();
}

// Besides the dates the base keeps, mRubyGetCount and the wall and cannon end dates survive this.
void VaultInfo::clear() {
    BldgInfoBase::clear();
    mVaultState = 0;
    mStartTime.clear();
    mTreasureHuntStartTime.clear();
    mTreasureHuntEndTime.clear();
    mTreasureHuntCoolTime.clear();
    mViewMapList.clear();
    mBuguCastleID = 0;
    mBuguCastleEndTime.clear();
}

int VaultInfo::initWithJson(const Json::Value& json) {
    BldgInfoBase::initWithJson(json);
    JsonValue::readInt(json, "vaultState", mVaultState);
    JsonValue::readInt(json, "rubyGetCount", mRubyGetCount);
    readDate(json, "startTime", mStartTime);
    readDate(json, "wallLvUpEndTime", mWallLvUpEndTime);
    readDate(json, "cannonLvUpEndTime", mCannonLvUpEndTime);
    readDate(json, "treasureHuntStartTime", mTreasureHuntStartTime);
    readDate(json, "treasureHuntEndTime", mTreasureHuntEndTime);
    readDate(json, "treasureHuntCoolTime", mTreasureHuntCoolTime);
    JsonValue::readInt(json, "buguCastleID", mBuguCastleID);
    readDate(json, "buguCastleEndTime", mBuguCastleEndTime);
    // The list is replaced only if the answer has the key; otherwise the earlier maps stay.
    // Entries lacking the item ID or the count are dropped.
    if (JsonValue::has(json, "viewMapList")) {
        mViewMapList.clear();
        for (const Json::Value& map : JsonValue::getArray(json, "viewMapList")) {
            if (!JsonValue::has(map, "itemID1") || !JsonValue::has(map, "itemCount1")) continue;
            mViewMapList.emplace_back(JsonValue::getInt(map, "itemID1"), JsonValue::getInt(map, "itemCount1"));
        }
    }
    return 1;
}

// At the very second the cool-down ends this is already false.
bool VaultInfo::isTreasureCool() const { return mTreasureHuntCoolTime.mPassedSec > treasureNow().mPassedSec; }

// 90 minutes become 5400 seconds added to now. Clamping starts above 35791394 minutes, and the sum
// is clamped again because now plus a clamped duration can still exceed 32 bits.
void VaultInfo::startTreasure(int minutes) {
    Util::DateTime now = treasureNow();
    // Saturating: a hostile duration must not overflow the seconds.
    int64_t seconds = static_cast<int64_t>(minutes) * 60;
    if (seconds > INT32_MAX) seconds = INT32_MAX;
    if (seconds < INT32_MIN) seconds = INT32_MIN;
    int64_t end = now.mPassedSec + seconds;
    if (end > INT32_MAX) end = INT32_MAX;
    if (end < INT32_MIN) end = INT32_MIN;
    mTreasureHuntEndTime.setPastSec(static_cast<int32_t>(end));
    mTreasureHuntStartTime = now;
    // Both fields are needed, as isTreasure() tests mIsBuild as well as the state.
    mIsBuild = 1;
    mVaultState = STATE_TREASURE;
    // Takes the delay in seconds from now, not the end time.
    NotificationCtrl::schedule(NOTIFICATION_ID_TREASURE_HUNT_END, static_cast<int>(seconds));
}

// One affordable map is enough, and an empty list gives false. Item ID 1 is counted by
// getKeenCount() rather than as an ordinary item, so the pair (1, 5) needs a keen count of at
// least 5.
bool VaultInfo::checkStartTreasure() const {
    PlayerInfo* player = GetCurrentPlayerInfo();
    for (const auto& map : mViewMapList) {
        int held = map.first == 1 ? player->getKeenCount() : player->getItemCount(map.first);
        if (held >= map.second) return true;
    }
    return false;
}

// The five codes in the table have their own text; any other nonzero code opens the general
// connection error with its number.
int VaultInfo::openErrorDialog(int code) {
    if (code == 0) return 0;
    static const struct {
        int code;
        const char* textID;
    } kTexts[] = {
        {16002, "DLT_MSG_teasure_error_not_stand_by"},
        {16003, "DLT_MSG_teasure_error_not_hunting"},
        {16004, "DLT_MSG_teasure_error_not_complete"},
        {16005, "DLT_MSG_teasure_error_now_cool_time"},
        {16006, "DLT_MSG_teasure_error_rare_map_not_active"},
    };
    engine::Node* layer = CslTownWidget::mpInstance ? CslTownWidget::mpInstance->getLayer() : nullptr;
    for (const auto& entry : kTexts) {
        if (entry.code == code) {
            ErrorDialog::create(entry.textID, layer, nullptr, nullptr);
            return 1;
        }
    }
    ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, layer, nullptr, nullptr);
    return 1;
}

}  // namespace CslTown
