// The development server's answers to the laboratory's skill level-ups:
// "lab/lvUpStartUnitSkill" {"labID", "unitID", "leaderSkill", "rubyUseFlg"}
// answers the laboratory raising the unit's skill (or leader skill) for the
// step's minutes in the sample tables (Resources/MasterSkill.json by the
// unit's "nskillAction", a base record or an action, and its current skill level,
// Resources/MasterLeaderSkill.json by its "leaderSkillID" and the next
// level; the town has taken the costs already) and keeps the job;
// "lab/lvUpEndUnitSkill" {"labID"} raises the kept level and answers the
// laboratory idle. The finish-now of a kept job is the laboratory's
// "lab/castSavingsForLvUpEndTime" (LevelUpActions.cpp), priced by the
// minutes left. A unit without a further step, a laboratory busy with a
// kept job, or a request without whole-number IDs is refused and changes
// nothing. A unit's kept levels start at those "user/getData" serves, and
// the next "user/getData" serves the raised ones.

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "BattleSample.h"
#include "DevGameServer.h"
#include "LabRecords.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

using lab::isID;
using lab::labRecord;

constexpr size_t kMaxKeptUnits = 256;

Json::Value readTable(const char* file) {
    std::ifstream in(std::string(GAME_SERVER_RESOURCES_DIR) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value root;
    if (!in || !Util::JsonValue::parse(text.str().c_str(), root) || !root["ParamArray"].isArray()) return Json::Value();
    return root["ParamArray"];
}

// A record's int member by its ID member; the map is empty when the table cannot be read.
std::map<int, int> column(const Json::Value& table, const char* idKey, const char* valueKey) {
    std::map<int, int> out;
    if (!table.isArray()) return out;
    for (const Json::Value& record : table)
        if (Util::JsonValue::isInt(record, idKey))
            out[Util::JsonValue::getInt(record, idKey)] = Util::JsonValue::getInt(record, valueKey);
    return out;
}

struct Tables {
    std::map<int, int> unitSkill;      // unit ID → skill base ID
    std::map<int, int> unitLeader;     // unit ID → leader-skill base ID
    std::map<int, int> skillMinutes;   // skill record ID → minutes
    std::map<int, int> skillLevel;     // skill record ID → its level
    std::map<std::pair<int, int>, int> actionMinutes;  // (skill action, level) → minutes
    std::map<int, int> leaderMinutes;  // leader-skill record ID → minutes
};

}  // namespace

int64_t DevGameServer::skillJobLeftSecLocked(int labID, int64_t now) const {
    const auto found = skillJobs_.find(labID);
    if (found == skillJobs_.end()) return -1;
    return found->second.endSec > now ? found->second.endSec - now : 0;
}

std::pair<int, int> DevGameServer::skillLevelsLocked(int unitID) const {
    const auto kept = skillLevels_.find(unitID);
    if (kept != skillLevels_.end()) return kept->second;
    // A new player's one unit has neither level in its record: the town reads 1 and 0.
    if (startup_.player == "new") return {1, 0};
    return {BattleSample::ownedSkillLevel(unitID), BattleSample::kOwnedLeaderSkillLevel};
}

void DevGameServer::applySkillLevels(Json::Value& playerInfo) const {
    forEachUnitRecord(playerInfo, [this](int unitID, Json::Value& unit) {
        const auto kept = skillLevels_.find(unitID);
        if (kept == skillLevels_.end()) return;
        unit["skillLevel"] = kept->second.first;
        unit["leaderSkillLevel"] = kept->second.second;
    });
}

void DevGameServer::endSkillJobLocked(int labID) {
    const auto found = skillJobs_.find(labID);
    if (found == skillJobs_.end()) return;
    const int unitID = found->second.unitID;
    std::pair<int, int>& levels = skillLevels_.emplace(unitID, skillLevelsLocked(unitID)).first->second;
    if (found->second.leader) ++levels.second;
    else ++levels.first;
    skillJobs_.erase(found);
}

void DevGameServer::scriptSkillActions() {
    auto tables = std::make_shared<Tables>();
    const Json::Value units = readTable("MasterUnitParam.json");
    tables->unitSkill = column(units, "ID", "nskillAction");
    tables->unitLeader = column(units, "ID", "leaderSkillID");
    const Json::Value skills = readTable("MasterSkill.json");
    tables->skillMinutes = column(skills, "nskillID", "nskillLvUpTime");
    tables->skillLevel = column(skills, "nskillID", "nskillLevel");
    if (skills.isArray())
        for (const Json::Value& record : skills)
            tables->actionMinutes[{Util::JsonValue::getInt(record, "nskillAction"),
                                   Util::JsonValue::getInt(record, "nskillLevel")}] =
                Util::JsonValue::getInt(record, "nskillLvUpTime");
    tables->leaderMinutes = column(readTable("MasterLeaderSkill.json"), "leaderSkillID", "leaderSkillLvUpTime");
    game_->scriptWith("lab/lvUpStartUnitSkill", [this, tables](const Json::Value& request) {
        if (!isID(request, "labID") || !isID(request, "unitID") || !request["leaderSkill"].isBool() ||
            !request["rubyUseFlg"].isBool())
            return refused();
        const int labID = Util::JsonValue::getInt(request, "labID");
        const int unitID = Util::JsonValue::getInt(request, "unitID");
        const bool leader = request["leaderSkill"].asBool();
        std::lock_guard<std::mutex> lock(mutex_);
        if (skillJobs_.count(labID) || (!skillLevels_.count(unitID) && skillLevels_.size() >= kMaxKeptUnits))
            return refused();
        const std::pair<int, int> levels = skillLevelsLocked(unitID);
        int minutes = 0;
        if (leader) {
            const auto base = tables->unitLeader.find(unitID);
            const auto step = base == tables->unitLeader.end() || base->second == 0
                                  ? tables->leaderMinutes.end()
                                  : tables->leaderMinutes.find(base->second + levels.second + 1);
            if (step == tables->leaderMinutes.end()) return refused();
            minutes = step->second;
        } else {
            // The current level's record leads to the next, which must exist:
            // the unit's "nskillAction" names the skill's base record or its action.
            const auto base = tables->unitSkill.find(unitID);
            if (base == tables->unitSkill.end() || base->second == 0) return refused();
            const auto step = tables->skillMinutes.find(base->second + levels.first);
            const auto next = tables->skillLevel.find(base->second + levels.first + 1);
            if (step != tables->skillMinutes.end() && next != tables->skillLevel.end() &&
                next->second == levels.first + 1) {
                minutes = step->second;
            } else {
                const auto byAction = tables->actionMinutes.find({base->second, levels.first});
                if (byAction == tables->actionMinutes.end() ||
                    !tables->actionMinutes.count({base->second, levels.first + 1}))
                    return refused();
                minutes = byAction->second;
            }
        }
        KeptSkillJob job;
        job.unitID = unitID;
        job.leader = leader;
        job.endSec = sampleNowSec() + static_cast<int64_t>(minutes) * 60;
        skillJobs_[labID] = job;
        testkit::ActionScript script;
        Json::Value& lab = labRecord(script, labID);
        lab["labState"] = 4;
        lab["isBuild"] = 1;
        lab["leaderSkillFlg"] = leader ? 1 : 0;
        lab["skillLvUpUnitID"] = unitID;
        lab["skillLvUpEndTime"] = sampleTimeText(job.endSec);
        return script;
    });
    game_->scriptWith("lab/lvUpEndUnitSkill", [this](const Json::Value& request) {
        if (!isID(request, "labID")) return refused();
        const int labID = Util::JsonValue::getInt(request, "labID");
        std::lock_guard<std::mutex> lock(mutex_);
        endSkillJobLocked(labID);
        testkit::ActionScript script;
        Json::Value& lab = labRecord(script, labID);
        lab["labState"] = 0;
        lab["isBuild"] = 0;
        lab["leaderSkillFlg"] = 0;
        lab["skillLvUpUnitID"] = 0;
        return script;
    });
}

}  // namespace devserver
