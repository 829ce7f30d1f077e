/*
 * Reads the log-in bonus and the league items from the player JSON and decides when the bonus is
 * due again. Parsing a filled bonus rebuilds the list of presents and then writes the present
 * bonus day to the save data; the later check loads that day and compares it with the town's
 * clock. Both sides shift the clock back by the same tuned hours, so a bonus day may start at
 * another hour than midnight.
 */
#include "CastleTown/LogInBonusInfo.h"

#include <cstdio>
#include <string>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"

namespace CslTown {

using Util::JsonValue;

namespace {

constexpr int kLoginRecord = 21;
constexpr const char* kLoginKey = "LOGIN_CAMPAIGN_BONUS_TIME";

// Without loaded master data this gives 0, which means no shift of the day and, for the mode in
// isCheckLoginBonus, no check.
int tuning(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

Util::DateTime townNow() {
    return MainController::mpInstance ? MainController::mpInstance->getVServerTime() : Util::DateTime();
}

// Callers subtract in 64 bits; a plain cast of a result outside the 32-bit range could turn a past
// time into a future one.
int32_t clampSeconds(int64_t s) {
    if (s > INT32_MAX) return INT32_MAX;
    if (s < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(s);
}

// "itemID1", "kind1", ...: a missing member keeps what the previous present had.
void readPresent(const Json::Value& obj, int n, LogInBonusInfo::Present& p) {
    const std::string suffix = std::to_string(n);
    JsonValue::readInt(obj, ("itemID" + suffix).c_str(), p.itemID);
    JsonValue::readInt(obj, ("kind" + suffix).c_str(), p.kind);
    JsonValue::readInt(obj, ("value" + suffix).c_str(), p.value);
}

}  // namespace

void LogInBonusInfo::clear() {
    mBonuses.clear();
    mLoginTime = Util::DateTime();
}

int LogInBonusInfo::initWithJson(const Json::Value& json) {
    clear();
    if (!JsonValue::has(json, "bonusPresent")) return 1;
    const Json::Value& bonus = JsonValue::member(json, "bonusPresent");
    if (bonus.empty()) return 0;
    // One work present serves both campaigns and their entries, so a member that is missing
    // carries over even from the present of an earlier entry.
    Present work;
    for (int campaign = 0; campaign < 2; ++campaign) {
        for (const Json::Value& e : JsonValue::getArray(bonus, campaign == 0 ? "base" : "campaign")) {
            BonusDialogParam entry;
            entry.campaign = campaign;
            JsonValue::readInt(e, "eventID", entry.eventID);
            JsonValue::readInt(e, "countDay", entry.countDay);
            JsonValue::readInt(e, "remainKeyDay", entry.remainKeyDay);
            if (JsonValue::has(e, "todayPresent")) {
                const Json::Value& today = JsonValue::member(e, "todayPresent");
                JsonValue::readInt(today, "count", entry.todayCount);
                // The count comes from outside: only as many presents as members can name.
                const int count = entry.todayCount > 1000 ? 1000 : entry.todayCount;
                // Members are numbered from 1, and a count of 0 or less adds no present.
                // todayCount keeps the number as it was sent even where the list stops at 1000.
                for (int n = 1; n <= count; ++n) {
                    readPresent(today, n, work);
                    entry.todayPresents.push_back(work);
                }
            }
            const bool tomorrow = JsonValue::has(e, "tomorrowPresent");
            const bool key = JsonValue::has(e, "keyPresent");
            // With both members present, nextPresents[0] is tomorrow's and nextPresents[1] the
            // key's. With the key alone, its present sits at index 0 and its count goes to
            // nextCount, while keyCount stays 0.
            if (tomorrow && key) {
                const Json::Value& t = JsonValue::member(e, "tomorrowPresent");
                readPresent(t, 1, work);
                JsonValue::readInt(t, "count", entry.nextCount);
                entry.nextPresents.push_back(work);
                const Json::Value& k = JsonValue::member(e, "keyPresent");
                readPresent(k, 1, work);
                JsonValue::readInt(k, "count", entry.keyCount);
                entry.nextPresents.push_back(work);
            } else if (key) {
                const Json::Value& k = JsonValue::member(e, "keyPresent");
                readPresent(k, 1, work);
                JsonValue::readInt(k, "count", entry.nextCount);
                entry.nextPresents.push_back(work);
            }
            mBonuses.push_back(entry);
        }
    }
    // The early returns above skip this, so an answer without presents leaves the saved day as it
    // was.
    saveLoginTime();
    return 1;
}

void LogInBonusInfo::saveLoginTime() {
    const Util::DateTime now = townNow();
    Util::DateTime shifted;
    // With a tuning of 5 hours, 03:00 on the 10th becomes 22:00 on the 9th, and the 9th is saved
    // with its time set to midnight.
    shifted.setPastSec(clampSeconds(static_cast<int64_t>(now.mPassedSec) - static_cast<int64_t>(tuning(546)) * 3600));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", shifted.mYear + 1900, shifted.mMonth,
                  shifted.mDay, 0, 0, 0);
    Util::SaveData::setString(kLoginRecord, kLoginKey, text);
    Util::SaveData::save();
    // Parsing the saved text gives the member the same value that loadLoginTime would read back.
    mLoginTime.parse(text);
}

void LogInBonusInfo::loadLoginTime() {
    mLoginTime.parse(Util::SaveData::getString(kLoginRecord, kLoginKey, "0000-00-00 00:00:00").c_str());
}

// Mode 0 turns the bonus off and mode 2 asks for it at each call; other modes go by the saved day.
bool LogInBonusInfo::isCheckLoginBonus() {
    const int mode = tuning(551);
    if (mode == 0) return false;
    if (mode == 2) return true;
    loadLoginTime();
    // A saved day equal to a default DateTime counts as no bonus taken yet.
    if (mLoginTime == Util::DateTime()) return true;
    // The saved time is a midnight, so this is the last second of that day. With the 9th saved and
    // a tuning of 5, the bonus is due from 05:00 on the 10th.
    const int64_t dayEnd = static_cast<int64_t>(mLoginTime.mPassedSec) + 86399;
    const int64_t shiftedNow = static_cast<int64_t>(townNow().mPassedSec) - static_cast<int64_t>(tuning(546)) * 3600;
    return dayEnd < shiftedNow;
}

int LeagueUseItem::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "showChallengeItem", mShowChallengeItem);
    // Without this member the items read earlier stay; with it, even empty, they are replaced.
    if (JsonValue::has(json, "useLeagueItemList")) {
        mItems.clear();
        for (const Json::Value& e : JsonValue::getArray(json, "useLeagueItemList")) {
            LEAGUE_USE_ITEM item;
            item.itemID = JsonValue::getInt(e, "itemID");
            item.itemCount = JsonValue::getInt(e, "itemNum");
            if (item.itemID > 0) mItems.push_back(item);
        }
    }
    return 1;
}

// The pointer leads into mItems, so it holds until the next initWithJson or clear. Of duplicates
// the first is found.
const LeagueUseItem::LEAGUE_USE_ITEM* LeagueUseItem::getUseItem(int itemID) const {
    for (const LEAGUE_USE_ITEM& item : mItems)
        if (item.itemID == itemID) return &item;
    return nullptr;
}

void sendUserLog(const char* text) {
    if (GetCurrentPlayerInfo()->mSendLogFlag != 0 && text) HTTPDataMediator::sendLog(text);
}

}  // namespace CslTown
