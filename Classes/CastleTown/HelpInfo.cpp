#include "CastleTown/HelpInfo.h"

#include "CastleTown/JsonInfoBase.h"
#include "CastleTown/KeyStr.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

void HelpInfo::initWithJson(const Json::Value& json) {
    if (!json.isObject()) return;
    mUserID = JsonValue::getUInt(json, "userID", mUserID);
    mKind = JsonValue::getInt(json, "kind", mKind);
    mMode = JsonValue::getInt(json, "mode", mMode);
    mLeaderUnitID = JsonValue::getInt(json, "leaderUnitID", mLeaderUnitID);
    mbFriend = JsonValue::getInt(json, "isFriend", mbFriend ? 1 : 0) != 0;
    mRemainSec = JsonValue::getInt(json, "remainSec", mRemainSec);
    mToken = JsonValue::getUInt64(json, "token", mToken);
    mUserName = JsonValue::getString(json, "userName", mUserName);
    mLeaderUnitName = JsonValue::getString(json, "leaderUnitName", mLeaderUnitName);
    mStageID = JsonValue::getInt(json, "stageID", mStageID);
    DataBase::JsonInfoBase::readDate(json, "createDate", mCreateDate);
}

void HelpInfo::calcTimer() { mTimer = static_cast<float>(mRemainSec < 1 ? 1 : mRemainSec); }

int countAnswerableHelp(const HelpInfoList& list) {
    int count = 0;
    for (const HelpInfo& help : list) {
        if (help.mKind == HelpInfo::KIND_ROOM) {
            ++count;
        } else if ((help.mKind == HelpInfo::KIND_CANNON || help.isStruggle()) && !help.mbHandled) {
            ++count;
        }
    }
    return count;
}

void ActCmdHelpInfo::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

}  // namespace CslTown
