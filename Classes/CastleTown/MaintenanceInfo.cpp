/*
 * Keeps the server's latest maintenance report in one lazily made object: decode() merges each
 * report into it, and clear() or a state reset takes it back to its defaults.
 */
#include "CastleTown/MaintenanceInfo.h"

#include "CastleTown/KeyStr.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

using Util::JsonValue;

MaintenanceInfo* MaintenanceInfo::getInstance() {
    static MaintenanceInfo* instance = nullptr;
    if (!instance) {
        instance = new MaintenanceInfo();
        // The reset deletes the object, so a pointer kept across it dangles; the next
        // getInstance() call makes a new one and registers again.
        engine::registerStateReset("MaintenanceInfo", [] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

// Assigning a fresh object takes the defaults from the member initialisers and keeps the
// instance's address valid.
void MaintenanceInfo::clear() { *this = MaintenanceInfo(); }

void MaintenanceInfo::decode(const Json::Value& maintenance) {
    JsonValue::readBool(maintenance, KeyStr::KEY_IS_MAINTE, mbMainte);
    JsonValue::readBool(maintenance, KeyStr::KEY_IS_BATTLE_MAINTE, mbBattleMainte);
    JsonValue::readBool(maintenance, KeyStr::KEY_NOTICE_MAINTE, mbNoticeMainte);
    JsonValue::readBool(maintenance, KeyStr::KEY_NOTICE_BATTLE_MAINTE, mbNoticeBattleMainte);

    // Emptied first, so a withdrawn notice leaves no old times; the message and banner flag keep
    // their last values.
    mStartTime.clear();
    mEndTime.clear();
    if (mbNoticeMainte) {
        mStartTime.parse(JsonValue::getCString(maintenance, KeyStr::KEY_START_TIME, nullptr));
        mEndTime.parse(JsonValue::getCString(maintenance, KeyStr::KEY_END_TIME, nullptr));
        JsonValue::readString(maintenance, KeyStr::KEY_MESSAGE, mMessage);
        JsonValue::readBool(maintenance, KeyStr::KEY_IS_OSTELLE_BANNER_VISIBLE, mbOstelleBannerVisible);
    }

    mNoBattleStartTime.clear();
    mNoBattleEndTime.clear();
    if (mbNoticeBattleMainte) {
        mNoBattleStartTime.parse(JsonValue::getCString(maintenance, KeyStr::KEY_NO_BATTLE_START_TIME, nullptr));
        mNoBattleEndTime.parse(JsonValue::getCString(maintenance, KeyStr::KEY_NO_BATTLE_END_TIME, nullptr));
        JsonValue::readString(maintenance, KeyStr::KEY_NO_BATTLE_MESSAGE, mNoBattleMessage);
    }
}
