// A friend's help in an offline battle: the records the game server hands
// the room, and the castle cannon shots they fire on the crowd.
#include "Battle/Server/BattleServerFacilitator.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

constexpr const char* kDummyHelp = "dummy";
constexpr const char* kFormPrefix = "data=";
// The cannon unit that fires the shot, and the room's shout that names the
// friend (streamed in stream 1) or not.
constexpr int kHelpShotUnitID = 50000;
constexpr int kHelpShout = 100;
constexpr int kHelpNameStream = 1;
constexpr int kIntervalMinFrames = 30;
constexpr int kIntervalMaxFrames = 60;
// A crowd thinner than this is not worth a shot.
constexpr int kMinJam = 2;
// The shot lands this many columns short of the crowd.
constexpr int kShotLead = 2;

// Without master data the value reads as 0, just as a record holding 0 would, so a caller must
// give 0 a meaning of its own; recvDataViaPHP turns it into one shot.
int masterValue(const DataBase::MasterData* master, const char* key) {
    return master ? master->mMasterValueArray.getRecordValue(key, true) : 0;
}

}  // namespace

void BattleServerFacilitator::recvDataViaPHP(const std::string& text) {
    if (text.empty()) return;
    // A helpShotCount of zero or more wins, and a negative one defers to the master value. A 0
    // from either source becomes 1, so -1 with no master data gives one shot, while a negative
    // master value drops the help.
    int count = helpShotCount;
    if (count < 0) count = masterValue(master, "BATTLE_HELP_CANNON_SHOT_COUNT");
    if (count == 0) count = 1;
    if (count < 1) return;
    RecvDataVia record;
    record.shotsLeft = count;
    if (text == kDummyHelp) {
        record.team = DataBase::TEAM_INDEX_B;
    } else {
        std::string body = text;
        if (body.compare(0, std::strlen(kFormPrefix), kFormPrefix) == 0) body.erase(0, std::strlen(kFormPrefix));
        Json::Value json;
        if (!Util::JsonValue::parse(body, json) || !json.isObject()) return;
        record.userID = Util::JsonValue::getUInt(json, "userID");
        record.userName = Util::JsonValue::getString(json, "userName");
        if (json.isMember("action")) record.action = Util::JsonValue::getInt(json, "action");
        if (json.isMember("power")) record.power = Util::JsonValue::getInt(json, "power");
        DataBase::AllUsers* users = SVDB();
        const DataBase::UserInfo* helped = users ? users->GetUserInfo(Util::JsonValue::getUInt(json, "tagUserID")) : nullptr;
        // A tagged user who is not in the table leaves the record without a team. The record is
        // still kept, but shotByRecvDataVia returns before spending any of its shots.
        record.team = helped ? helped->teamIndex : DataBase::TEAM_INDEX_NONE;
    }
    // The same userID with the same action is kept once, so a repeated text neither adds shots nor
    // restarts the wait of the first record.
    const bool known = std::any_of(helpRequests.begin(), helpRequests.end(), [&](const RecvDataVia& kept) {
        return kept.userID == record.userID && kept.action == record.action;
    });
    if (!known) helpRequests.push_back(record);
}

void BattleServerFacilitator::updateRecvDataViaPHP(BattleData& data) {
    for (RecvDataVia& record : helpRequests) {
        if (record.shotsLeft <= 0) continue;
        // The old value is tested, so an interval of 30 skips 29 calls and tries again on the
        // 30th.
        const int before = record.intervalFrames--;
        if (before > 1) continue;
        const int shotsBefore = record.shotsLeft;
        shotByRecvDataVia(record, data);
        int low = kIntervalMinFrames;
        int high = kIntervalMaxFrames;
        // The master interval applies only after a shot was spent. A try that found no crowd waits
        // by the built-in 30 to 60 frames instead, and a maximum not above the minimum gives a
        // fixed wait of the minimum.
        if (record.shotsLeft < shotsBefore && master &&
            master->mMasterValueArray.isExist("BATTLE_HELP_CANNON_SHOT_INTERVAL_MIN")) {
            low = masterValue(master, "BATTLE_HELP_CANNON_SHOT_INTERVAL_MIN");
            high = masterValue(master, "BATTLE_HELP_CANNON_SHOT_INTERVAL_MAX");
        }
        record.intervalFrames = low + (high > low ? Util::Rand(high - low) : 0);
    }
}

void BattleServerFacilitator::shotByRecvDataVia(RecvDataVia& record, BattleData& data) {
    if (record.shotsLeft <= 0 || record.team == DataBase::TEAM_INDEX_NONE) return;
    // A refused shot leaves shotsLeft as it was, so the help is put off to a later frame and not
    // lost.
    if (!helpAction(data, record.team, record.action, record.power)) return;
    if (record.action == RecvDataVia::kActionCannonShot && !record.announced) {
        const bool named = !record.userName.empty();
        // The name is streamed ahead of the shout whose last argument says it is there. The
        // announced flag limits this to the first shot of a record.
        if (named) sendStringStream(kHelpNameStream, record.userName);
        BattleServerCmd::CmdShout shout(0, kHelpShout, named ? 1 : 0);
        shout.sendCmd(hostFor(&data));
        record.announced = true;
    }
    --record.shotsLeft;
}

bool BattleServerFacilitator::helpAction(BattleData& data, int team, int action, int) {
    // True means the shot counts as spent, so an action of another kind runs its count down
    // without touching the field.
    if (team == DataBase::TEAM_INDEX_NONE || action != RecvDataVia::kActionCannonShot) return true;
    t_Range columns{};
    data.getCannonCellRange(columns, team);
    const int enemy = team == DataBase::TEAM_INDEX_A ? DataBase::TEAM_INDEX_B : DataBase::TEAM_INDEX_A;
    IXYH jam;
    if (data.calcUnitJamPos(jam, team, enemy, IRange(columns.min, columns.max), IRange(0, data.getFieldInfo().iDepth - 1)) <
        kMinJam)
        return false;
    // The lead is cut off at the lower end of the cannon's range: with a minimum of 4, a crowd at
    // 10 is shot at 8, and one at 5 is shot at 4, not 3.
    const int x = std::max(jam.x - kShotLead, static_cast<int>(columns.min));
    data.stackUserShot(0, team, kHelpShotUnitID, IXYH(x, jam.y, 0));
    return true;
}

}  // namespace BtlServer
