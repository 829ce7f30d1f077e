// The development server's answers to the buildings' level-ups: the starts
// ("lab/construction", "training/construction", "storage/construction",
// "vault/construction", "farm/construction"), their ends ("…/constructionEnd")
// and their ends for rubies ("…/castSavingsForLvUpEndTime"), each naming its
// building under its ID key. The server keeps each building's level from
// the sample's 1: a start answers the building's record as being built
// until the level's length from the sample tables (Resources/Master*.json)
// is over, an end raises its level and the record is idle again. A request
// without its building's ID is refused and changes nothing.

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

constexpr int kBadRequestErr = 1;

struct Building {
    const char* area;      // the action's first part
    const char* listKey;   // the player state's list
    const char* idKey;
    const char* table;     // the sample level table
    const char* stateKey;  // the building's own job state, when it has one
};

const Building kBuildings[] = {
    {"lab", "lab", "labID", "MasterLab.json", "labState"},
    {"training", "training", "position", "MasterTraining.json", nullptr},
    {"storage", "storage", "storageID", "MasterStorage.json", nullptr},
    {"vault", "vault", "vaultID", "MasterVault.json", "vaultState"},
    {"farm", "farm", "farmID", "MasterFarm.json", nullptr},
};

// Minutes of each level of a sample table; empty when it cannot be read.
std::map<int, int> levelMinutes(const char* table) {
    std::ifstream file(std::string(GAME_SERVER_RESOURCES_DIR) + "/" + table, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value root;
    std::map<int, int> minutes;
    if (!file || !Util::JsonValue::parse(text.str().c_str(), root) || !root["ParamArray"].isArray()) return minutes;
    for (const Json::Value& level : root["ParamArray"])
        if (Util::JsonValue::isInt(level, "lv") && Util::JsonValue::isInt(level, "endTime"))
            minutes[Util::JsonValue::getInt(level, "lv")] = Util::JsonValue::getInt(level, "endTime");
    return minutes;
}

struct LevelUps {
    std::mutex mutex;
    std::map<std::string, int> levels;  // "<area>/<id>" → level
};

}  // namespace

void DevGameServer::scriptLevelUpActions() {
    auto kept = std::make_shared<LevelUps>();
    for (const Building& building : kBuildings) {
        const std::string area = building.area;
        const auto minutes = std::make_shared<const std::map<int, int>>(levelMinutes(building.table));
        for (const char* step : {"construction", "constructionEnd", "castSavingsForLvUpEndTime"}) {
            const bool start = std::string(step) == "construction";
            game_->scriptWith(area + "/" + step, [kept, minutes, building, start](const Json::Value& request) {
                testkit::ActionScript script;
                if (!Util::JsonValue::isInt(request, building.idKey) ||
                    Util::JsonValue::getInt(request, building.idKey) < 1) {
                    script.err = kBadRequestErr;
                    return script;
                }
                const int id = Util::JsonValue::getInt(request, building.idKey);
                std::lock_guard<std::mutex> lock(kept->mutex);
                int& level = kept->levels.emplace(std::string(building.area) + "/" + std::to_string(id), 1).first->second;
                Json::Value record(Json::objectValue);
                record[building.idKey] = id;
                if (start) {
                    const auto found = minutes->find(level);
                    const int length = found == minutes->end() ? 0 : found->second;
                    record["isBuild"] = 1;
                    record["lvUpEndTime"] = sampleTimeFromNow(static_cast<int64_t>(length) * 60);
                    if (building.stateKey) record[building.stateKey] = 1;
                } else {
                    ++level;
                    record["isBuild"] = 0;
                    if (building.stateKey) record[building.stateKey] = 0;
                }
                record["lv"] = level;
                script.response[building.idKey] = id;
                script.answerMembers["playerinfo"][building.listKey].append(record);
                return script;
            });
        }
    }
}

}  // namespace devserver
