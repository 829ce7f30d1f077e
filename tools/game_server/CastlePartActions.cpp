// The development server's answers to the vault's castle jobs: the walls'
// and the cannon's level-ups ("vault/lvUpStartSideWall",
// "vault/lvUpEndSideWall", "vault/lvUpStartCenterWall",
// "vault/lvUpEndCenterWall", "vault/lvUpStartCannon", "vault/lvUpEndCannon"
// {"vaultID"}), the castle equipment crafting
// ("BuguCastle/buguCastleCreate" {"vaultID", "buguID", "rubyUseFlg"},
// "BuguCastle/buguCastleRecipt" {"vaultID"}) and their finish-now
// ("vault/castSavingsForLvUpEndTime", through LevelUpActions.cpp). The vault
// runs one job at a time: a start while one runs, an end of a job that does
// not run, a piece the sample table lacks or a request without whole-number
// IDs is refused and changes nothing. A level-up lasts its level's
// "endTime" minutes of the sample tables, a craft its piece's "minutes";
// an end raises the part's level, a receipt gives the piece. With
// --cannon-done the sample vault's cannon level-up (level 1 to 2) ended
// five minutes ago.

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "CastleTown/MasterData/MasterRuby.h"
#include "DevGameServer.h"
#include "Util/DateTime.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

// Values of the vault record's "vaultState" for the castle jobs; 0 is written when a job is over.
// They also select the branch in finishCastleJobLocked, so a new job kind needs its case there.
constexpr int kCannonState = 2, kCenterWallState = 4, kSideWallState = 5, kCraftState = 7;
constexpr int kCannonDoneAgoSec = 5 * 60;

// Minutes (and the piece's type) of each record of a sample table, by ID.
struct Timed {
    int minutes = 0;
    // Used only for the castle equipment table, when a receipt describes the finished piece.
    int type = 0;
};
// A file that cannot be opened or parsed gives an empty table, and every start that looks into it
// is then refused. Records without a whole-number ID are passed over; of two with the same ID the
// later one stands.
std::map<int, Timed> timesOf(const char* file, const char* idKey, const char* minutesKey) {
    std::ifstream in(std::string(GAME_SERVER_RESOURCES_DIR) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value root;
    std::map<int, Timed> table;
    if (!in || !Util::JsonValue::parse(text.str().c_str(), root) || !root["ParamArray"].isArray()) return table;
    for (const Json::Value& record : root["ParamArray"])
        if (Util::JsonValue::isInt(record, idKey))
            table[Util::JsonValue::getInt(record, idKey)] = {Util::JsonValue::getInt(record, minutesKey),
                                                            Util::JsonValue::getInt(record, "type")};
    return table;
}

bool hasVaultID(const Json::Value& request) {
    // The ID is only echoed in the answer: one job is kept for the server, whichever vault the
    // request names.
    return Util::JsonValue::isInt(request, "vaultID") && Util::JsonValue::getInt(request, "vaultID") >= 1;
}

// One row for each kind of level-up, so that a single pair of handlers serves all three. The
// member pointer picks which level of the kept job is looked up and raised.
struct Part {
    const char* startAct;
    const char* endAct;
    int state;
    const char* levelKey;   // in "castleInfo"
    const char* endKey;     // the vault record's end time
    int DevGameServer::CastleJobKept::*level;
};

}  // namespace

// Gives the running job and the three part levels, read from the sample on the first call and kept
// in memory from then on. It does not lock: the handlers below take mutex_ first and use the
// reference only while they hold it.
DevGameServer::CastleJobKept& DevGameServer::castleJobLocked() {
    if (castleJob_.taken) return castleJob_;
    castleJob_.taken = true;
    Json::Value sample(Json::objectValue);
    TownSample::addCastle(startup_.player, sample);
    // Added before the sample is read below, so the --cannon-done vault is taken over as a running
    // cannon job like one of the sample's own.
    addCannonDone(sample);
    const Json::Value& castle = sample["castleInfo"];
    if (Util::JsonValue::isInt(castle, "cannonLv")) castleJob_.cannonLv = Util::JsonValue::getInt(castle, "cannonLv");
    if (Util::JsonValue::isInt(castle, "centerWallLv"))
        castleJob_.centerWallLv = Util::JsonValue::getInt(castle, "centerWallLv");
    if (Util::JsonValue::isInt(castle, "sideWallLv"))
        castleJob_.sideWallLv = Util::JsonValue::getInt(castle, "sideWallLv");
    const Json::Value& vault = sample["vault"][0];
    const int state = Util::JsonValue::getInt(vault, "vaultState");
    // A vault that is not building, or is in a state other than the four castle jobs, is not taken
    // over.
    if (Util::JsonValue::getInt(vault, "isBuild") >= 1 &&
        (state == kCannonState || state == kCenterWallState || state == kSideWallState || state == kCraftState)) {
        castleJob_.state = state;
        // Both walls share "wallLvUpEndTime"; only the state tells which of them is being raised.
        const char* endKey = state == kCannonState ? "cannonLvUpEndTime"
                             : state == kCraftState ? "buguCastleEndTime"
                                                    : "wallLvUpEndTime";
        if (vault[endKey].isString()) {
            Util::DateTime end;
            end.parse(vault[endKey].asCString());
            castleJob_.endSec = end.mPassedSec;
        }
        castleJob_.buguID = Util::JsonValue::getInt(vault, "buguCastleID");
    }
    return castleJob_;
}

// Turns the first vault into one whose cannon job is over: its end lies 300 seconds before now,
// and the treasure hunt times are removed so that the record describes a single job. Without the
// option, or with no vault in the data, nothing changes.
void DevGameServer::addCannonDone(Json::Value& playerInfo) const {
    if (!startup_.cannonDone || !playerInfo["vault"].isArray() || playerInfo["vault"].empty()) return;
    Json::Value& vault = playerInfo["vault"][0];
    vault.removeMember("treasureHuntStartTime");
    vault.removeMember("treasureHuntEndTime");
    vault["isBuild"] = 1;
    vault["vaultState"] = kCannonState;
    vault["cannonLvUpEndTime"] = sampleTimeFromNow(-kCannonDoneAgoSec);
}

namespace {

// The answer's vault record and what ending the job changed.
Json::Value& vaultRecord(testkit::ActionScript& script, int vaultID) {
    Json::Value record(Json::objectValue);
    record["vaultID"] = vaultID;
    script.response["vaultID"] = vaultID;
    // The returned reference points into the script's own answer, so the caller's later fields
    // land there; it has to be filled before the script is returned.
    return script.answerMembers["playerinfo"]["vault"].append(record);
}

}  // namespace

// Ends the running job at once for rubies. False means no job runs and the script is untouched;
// true means the request was dealt with, which includes the refusal for too few rubies.
bool DevGameServer::finishCastleJobLocked(testkit::ActionScript& script, int vaultID) {
    CastleJobKept& job = castleJobLocked();
    if (job.state == 0) return false;
    const DataBase::MasterRubyArray* table = sampleRubyTable();
    // A job past its end counts as 0 seconds left, not as a negative time. Only whole minutes are
    // priced: 119 seconds left give 119 / 60 = 1 minute.
    const int64_t left = std::max<int64_t>(0, job.endSec - sampleNowSec());
    const int price = table ? table->calcRubyForTime(static_cast<int>(left / 60)) : 0;
    // Tested before anything is written, so a refusal leaves the job running and the rubies
    // unspent.
    if (price > shopRubiesHeld()) {
        script.err = kRubyShortErr;
        return true;
    }
    shopRubiesSpent_ += price;
    Json::Value& info = script.answerMembers["playerinfo"];
    info["rubyCount"] = shopRubiesHeld();
    Json::Value& vault = vaultRecord(script, vaultID);
    vault["isBuild"] = 0;
    vault["vaultState"] = 0;
    switch (job.state) {
    // The pre-increment raises the kept level and answers the new one: a cannon at 1 is both kept
    // and sent as 2.
    case kCannonState: info["castleInfo"]["cannonLv"] = ++job.cannonLv; break;
    case kCenterWallState: info["castleInfo"]["centerWallLv"] = ++job.centerWallLv; break;
    case kSideWallState: info["castleInfo"]["sideWallLv"] = ++job.sideWallLv; break;
    default:
        vault["buguCastleID"] = 0;
        break;
    }
    // Cleared after the switch, which needs the state to know what was running. State 0 lets the
    // next start through.
    job.state = 0;
    job.buguID = 0;
    return true;
}

void DevGameServer::scriptCastlePartActions() {
    static const Part kParts[] = {
        {"vault/lvUpStartCannon", "vault/lvUpEndCannon", kCannonState, "cannonLv", "cannonLvUpEndTime",
         &CastleJobKept::cannonLv},
        {"vault/lvUpStartCenterWall", "vault/lvUpEndCenterWall", kCenterWallState, "centerWallLv", "wallLvUpEndTime",
         &CastleJobKept::centerWallLv},
        {"vault/lvUpStartSideWall", "vault/lvUpEndSideWall", kSideWallState, "sideWallLv", "wallLvUpEndTime",
         &CastleJobKept::sideWallLv},
    };
    // The tables are read once, here, and the handlers' copies of the shared pointers keep them
    // alive after this function returns. Both walls use the same table.
    const auto cannon = std::make_shared<const std::map<int, Timed>>(timesOf("MasterCannon.json", "lv", "endTime"));
    const auto walls = std::make_shared<const std::map<int, Timed>>(timesOf("MasterWall.json", "id", "endTime"));
    const auto pieces =
        std::make_shared<const std::map<int, Timed>>(timesOf("MasterBuguCastle.json", "id", "minutes"));
    for (const Part& part : kParts) {
        const auto levels = part.state == kCannonState ? cannon : walls;
        game_->scriptWith(part.startAct, [this, part, levels](const Json::Value& request) {
            if (!hasVaultID(request)) return refused();
            std::lock_guard<std::mutex> lock(mutex_);
            CastleJobKept& job = castleJobLocked();
            // The key is the present level: a cannon at level 1 runs for the minutes of record 1
            // and is level 2 at its end. A level without a record cannot be raised, so the table
            // also sets the top level.
            const auto found = levels->find(job.*part.level);
            if (job.state != 0 || found == levels->end()) return refused();
            testkit::ActionScript script;
            job.state = part.state;
            // Widened before the multiplication, so the seconds are computed in 64 bits.
            job.endSec = sampleNowSec() + static_cast<int64_t>(found->second.minutes) * 60;
            Json::Value& vault = vaultRecord(script, Util::JsonValue::getInt(request, "vaultID"));
            vault["isBuild"] = 1;
            vault["vaultState"] = part.state;
            vault[part.endKey] = sampleTimeText(job.endSec);
            return script;
        });
        game_->scriptWith(part.endAct, [this, part](const Json::Value& request) {
            if (!hasVaultID(request)) return refused();
            std::lock_guard<std::mutex> lock(mutex_);
            CastleJobKept& job = castleJobLocked();
            // The state must be this part's own: ending the side wall while the centre wall is
            // being raised is refused, although the two share an end-time key.
            if (job.state != part.state) return refused();
            testkit::ActionScript script;
            job.state = 0;
            Json::Value& vault = vaultRecord(script, Util::JsonValue::getInt(request, "vaultID"));
            vault["isBuild"] = 0;
            vault["vaultState"] = 0;
            script.answerMembers["playerinfo"]["castleInfo"][part.levelKey] = ++(job.*part.level);
            return script;
        });
    }
    game_->scriptWith("BuguCastle/buguCastleCreate", [this, pieces](const Json::Value& request) {
        if (!hasVaultID(request) || !Util::JsonValue::isInt(request, "buguID") || !request["rubyUseFlg"].isBool())
            return refused();
        // The table is constant once loaded, so it can be searched before the lock is taken.
        const auto found = pieces->find(Util::JsonValue::getInt(request, "buguID"));
        std::lock_guard<std::mutex> lock(mutex_);
        CastleJobKept& job = castleJobLocked();
        if (job.state != 0 || found == pieces->end()) return refused();
        testkit::ActionScript script;
        job.state = kCraftState;
        // Kept for the receipt, whose request names only the vault.
        job.buguID = found->first;
        job.endSec = sampleNowSec() + static_cast<int64_t>(found->second.minutes) * 60;
        Json::Value& vault = vaultRecord(script, Util::JsonValue::getInt(request, "vaultID"));
        vault["isBuild"] = 1;
        vault["vaultState"] = kCraftState;
        vault["buguCastleID"] = job.buguID;
        vault["buguCastleEndTime"] = sampleTimeText(job.endSec);
        return script;
    });
    game_->scriptWith("BuguCastle/buguCastleRecipt", [this, pieces](const Json::Value& request) {
        if (!hasVaultID(request)) return refused();
        std::lock_guard<std::mutex> lock(mutex_);
        CastleJobKept& job = castleJobLocked();
        if (job.state != kCraftState) return refused();
        testkit::ActionScript script;
        const auto found = pieces->find(job.buguID);
        Json::Value piece(Json::objectValue);
        piece["buguID"] = job.buguID;
        // A job taken over from the sample may name a piece the table lacks; the type is then 0
        // instead of a read through the end iterator.
        piece["type"] = found == pieces->end() ? 0 : found->second.type;
        piece["equip"] = 1;
        script.answerMembers["playerinfo"]["buguCastle"].append(piece);
        Json::Value& vault = vaultRecord(script, Util::JsonValue::getInt(request, "vaultID"));
        vault["isBuild"] = 0;
        vault["vaultState"] = 0;
        vault["buguCastleID"] = 0;
        // Cleared last, since the piece above is built from the job's buguID.
        job.state = 0;
        job.buguID = 0;
        return script;
    });
}

}  // namespace devserver
