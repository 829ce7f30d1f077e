/*
 * Turns one JSON help request into a record, runs its countdown and counts the requests worth
 * announcing. initWithJson has to fill mRemainSec before calcTimer derives mTimer from it;
 * updateTimer then lowers mTimer alone, so mRemainSec keeps the figure that was read.
 */
#include "CastleTown/HelpInfo.h"

#include "CastleTown/KeyStr.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

void HelpInfo::initWithJson(const Json::Value& json) {
    // A null, an array or any other non-object is read as an empty object, so each member takes
    // its default. The object has to live as long as the reference below, which may be bound to
    // it.
    const Json::Value none(Json::objectValue);
    const Json::Value& e = json.isObject() ? json : none;
    mUserID = JsonValue::getUInt(e, "userID", 0);
    mKind = JsonValue::getInt(e, "kind", 0);
    mMode = JsonValue::getInt(e, "mode", 0);
    mLeaderUnitID = JsonValue::getInt(e, "leaderUnitID", kDefaultLeaderUnitID);
    if (mLeaderUnitID < 1) mLeaderUnitID = kDefaultLeaderUnitID;
    mbFriend = JsonValue::getInt(e, "isFriend", 0) != 0;
    mRemainSec = JsonValue::getInt(e, "remainingSeconds", kDefaultRemainSec);
    mToken = JsonValue::getUInt64(e, "token", 0);
    mUserName = JsonValue::getString(e, "name", kDefaultAnswerName);
    mLeaderUnitName = JsonValue::getString(e, "leaderUnitName", "");
    mStageID = JsonValue::getInt(e, "stageID", 0);
    mCreateDate = Util::DateTime::now();
    mbHandled = false;
    calcTimer();
}

// A remainder of 0 or less starts at 1 second, so a fresh timer has not already run out; 90 starts
// at 90.0.
void HelpInfo::calcTimer() { mTimer = static_cast<float>(mRemainSec < 1 ? 1 : mRemainSec); }

void HelpInfo::updateTimer(float dt) {
    if (mTimer <= 0.f) return;
    mTimer -= dt;
    if (mTimer < 0.f) mTimer = 0.f;
}

void HelpInfo::toJson(Json::Value& out) const {
    out[Json::StaticString("userID")] = mUserID;
    out[Json::StaticString("userName")] = mUserName;
    out[Json::StaticString("kind")] = mKind;
    out[Json::StaticString("mode")] = mMode;
    out[Json::StaticString("leaderUnitID")] = mLeaderUnitID;
    out[Json::StaticString("isFriend")] = mbFriend ? 1 : 0;
    out[Json::StaticString("token")] = static_cast<Json::UInt64>(mToken);
    out[Json::StaticString("leaderUnitName")] = mLeaderUnitName;
    out[Json::StaticString("createDate")] = mCreateDate.toString(0);
}

int countAnswerableHelp(const HelpInfoList& list) {
    int count = 0;
    for (const HelpInfo& help : list) {
        // An event battle (kind 3) in a mode other than 100 passes neither test and is not
        // counted.
        if (help.mKind == HelpInfo::KIND_ROOM) {
            ++count;
        } else if ((help.mKind == HelpInfo::KIND_CANNON || help.isStruggle()) && !help.mbHandled) {
            ++count;
        }
    }
    return count;
}

void ActCmdHelpInfo::toJson(Json::Value& out) const { writeAct(out); }

}  // namespace CslTown
