// The development server's answers to the buildings' level-ups: the starts
// ("lab/construction", "training/construction", "storage/construction",
// "vault/construction", "farm/construction"), their ends ("…/constructionEnd")
// and their ends for rubies ("…/castSavingsForLvUpEndTime"), each naming its
// building under its ID key. The server keeps each building as the sample
// player has it at first (level, being built, end time) and from then on as
// the level-ups leave it: a start takes the level's cost (keen, or food for
// the vault) from the stock it keeps (the sample player's, with the keen and
// food bought since) and answers the building as being built
// until the level's length from the sample tables (Resources/Master*.json)
// is over; an end raises the level of a building being built and answers it
// idle; an end for rubies first takes the rubies of the minutes left (a
// price the rubies do not cover is refused). A request without its
// building's ID, or naming a building beyond the 64 the server keeps, is
// refused and changes nothing.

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

constexpr size_t kMaxKeptBuildings = 64;

struct Building {
    const char* area;      // the action's first part
    const char* listKey;   // the player state's list
    const char* idKey;
    const char* table;     // the sample level table
    const char* costKey;   // the level's cost in the table
    const char* stateKey;  // the building's own job state, when it has one
};

const Building kBuildings[] = {
    {"lab", "lab", "labID", "MasterLab.json", "money", "labState"},
    {"training", "training", "position", "MasterTraining.json", "money", nullptr},
    {"storage", "storage", "storageID", "MasterStorage.json", "money", nullptr},
    {"vault", "vault", "vaultID", "MasterVault.json", "food", "vaultState"},
    {"farm", "farm", "farmID", "MasterFarm.json", "money", nullptr},
};

struct Level {
    int minutes = 0;
    int cost = 0;
};

// Length and cost of each level of a sample table; empty when it cannot be read.
std::map<int, Level> levelsOf(const Building& building) {
    std::ifstream file(std::string(GAME_SERVER_RESOURCES_DIR) + "/" + building.table, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value root;
    std::map<int, Level> levels;
    if (!file || !Util::JsonValue::parse(text.str().c_str(), root) || !root["ParamArray"].isArray()) return levels;
    for (const Json::Value& level : root["ParamArray"])
        if (Util::JsonValue::isInt(level, "lv") && Util::JsonValue::isInt(level, "endTime"))
            levels[Util::JsonValue::getInt(level, "lv")] = {Util::JsonValue::getInt(level, "endTime"),
                                                           Util::JsonValue::getInt(level, building.costKey)};
    return levels;
}

}  // namespace

DevGameServer::KeptBuilding& DevGameServer::keptBuildingLocked(const std::string& listKey, const char* idKey,
                                                               int id) {
    const std::string key = listKey + "/" + std::to_string(id);
    auto found = buildings_.find(key);
    if (found != buildings_.end()) return found->second;
    // First asked: as the sample player's record has it.
    KeptBuilding kept;
    Json::Value sample(Json::objectValue);
    TownSample::addCastle(startup_.player, sample);
    for (const Json::Value& record : sample[listKey]) {
        if (!Util::JsonValue::isInt(record, idKey) || Util::JsonValue::getInt(record, idKey) != id) continue;
        if (Util::JsonValue::isInt(record, "lv")) kept.level = Util::JsonValue::getInt(record, "lv");
        kept.building = Util::JsonValue::isInt(record, "isBuild") && Util::JsonValue::getInt(record, "isBuild") > 0;
        if (record["lvUpEndTime"].isString()) {
            Util::DateTime end;
            end.parse(record["lvUpEndTime"].asCString());
            kept.endSec = end.mPassedSec;
        }
    }
    return buildings_.emplace(key, kept).first->second;
}

void DevGameServer::keepStockLocked() {
    if (stockKept_) return;
    stockKept_ = true;
    // The sample players hold no keen; the returning ones hold the entry's food.
    keenKept_ = 0;
    foodKept_ = EntrySample::holdsStock(startup_.player) ? EntrySample::kFood : 0;
}

DevGameServer::KeptBuilding DevGameServer::keptBuilding(const std::string& listKey, int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = buildings_.find(listKey + "/" + std::to_string(id));
    return found == buildings_.end() ? KeptBuilding() : found->second;
}

std::pair<int, int> DevGameServer::keptStock() {
    std::lock_guard<std::mutex> lock(mutex_);
    keepStockLocked();
    return {keenKept_, foodKept_};
}

void DevGameServer::scriptLevelUpActions() {
    for (const Building& building : kBuildings) {
        const std::string area = building.area;
        const auto levels = std::make_shared<const std::map<int, Level>>(levelsOf(building));
        for (const char* step : {"construction", "constructionEnd", "castSavingsForLvUpEndTime"}) {
            const bool start = std::string(step) == "construction";
            const bool forRubies = std::string(step) == "castSavingsForLvUpEndTime";
            game_->scriptWith(area + "/" + step, [this, levels, building, start, forRubies](const Json::Value& request) {
                testkit::ActionScript script;
                if (!Util::JsonValue::isInt(request, building.idKey) ||
                    Util::JsonValue::getInt(request, building.idKey) < 1) {
                    script.err = kBadRequestErr;
                    return script;
                }
                const int id = Util::JsonValue::getInt(request, building.idKey);
                const int64_t now = sampleNowSec();
                std::lock_guard<std::mutex> lock(mutex_);
                // A town has a handful of buildings: IDs beyond that many are not kept.
                if (buildings_.size() >= kMaxKeptBuildings &&
                    !buildings_.count(std::string(building.listKey) + "/" + std::to_string(id))) {
                    script.err = kBadRequestErr;
                    return script;
                }
                // The vault's finish-now ends whichever of its jobs runs: a castle job first.
                if (forRubies && std::string(building.area) == "vault" && finishCastleJobLocked(script, id))
                    return script;
                KeptBuilding& kept = keptBuildingLocked(building.listKey, building.idKey, id);
                Json::Value& info = script.answerMembers["playerinfo"];
                if (forRubies && kept.building) {
                    const DataBase::MasterRubyArray* table = sampleRubyTable();
                    const int64_t left = std::max<int64_t>(0, kept.endSec - now);
                    const int price = table ? table->calcRubyForTime(static_cast<int>(left / 60)) : 0;
                    if (price > shopRubiesHeld()) {
                        script.err = kRubyShortErr;
                        return script;
                    }
                    shopRubiesSpent_ += price;
                    info["rubyCount"] = shopRubiesHeld();
                }
                // The laboratory's skill level-up finished for rubies, when one is kept.
                const int64_t skillLeft = forRubies && !kept.building && std::string(building.area) == "lab"
                                              ? skillJobLeftSecLocked(id, now)
                                              : -1;
                if (skillLeft >= 0) {
                    const DataBase::MasterRubyArray* table = sampleRubyTable();
                    const int price = table ? table->calcRubyForTime(static_cast<int>(skillLeft / 60)) : 0;
                    if (price > shopRubiesHeld()) {
                        script.err = kRubyShortErr;
                        return script;
                    }
                    shopRubiesSpent_ += price;
                    info["rubyCount"] = shopRubiesHeld();
                    endSkillJobLocked(id);
                    Json::Value lab(Json::objectValue);
                    lab[building.idKey] = id;
                    lab["labState"] = 0;
                    lab["isBuild"] = 0;
                    lab["leaderSkillFlg"] = 0;
                    lab["skillLvUpUnitID"] = 0;
                    lab["lv"] = kept.level;
                    script.response[building.idKey] = id;
                    info[building.listKey].append(lab);
                    return script;
                }
                Json::Value record(Json::objectValue);
                record[building.idKey] = id;
                if (start) {
                    const auto found = levels->find(kept.level);
                    const Level level = found == levels->end() ? Level() : found->second;
                    keepStockLocked();
                    // The town has checked the cost and bought what was missing.
                    // What the stock does not cover came from where the server
                    // does not look (crops): the town's count then stands.
                    const bool food = std::string(building.costKey) == "food";
                    int& stock = food ? foodKept_ : keenKept_;
                    if (stock >= level.cost) info[food ? "foodCount" : "keenCount"] = stock - level.cost;
                    stock = std::max(0, stock - level.cost);
                    kept.building = true;
                    kept.endSec = now + static_cast<int64_t>(level.minutes) * 60;
                    record["isBuild"] = 1;
                    record["lvUpEndTime"] = sampleTimeText(kept.endSec);
                    if (building.stateKey) record[building.stateKey] = 1;
                } else {
                    // The laboratory's finish-now of a craft or hatching, when no level-up runs.
                    if (forRubies && !kept.building && std::string(building.area) == "lab") endLabJobLocked(id);
                    // Only a level-up under way is raised: a second end changes nothing.
                    if (kept.building) ++kept.level;
                    kept.building = false;
                    record["isBuild"] = 0;
                    if (building.stateKey) record[building.stateKey] = 0;
                }
                record["lv"] = kept.level;
                script.response[building.idKey] = id;
                info[building.listKey].append(record);
                return script;
            });
        }
    }
}

}  // namespace devserver
