// The development server's answers to the laboratory's crafts and hatching:
// "lab/buguCreate" {"labID", "buguID", "rubyUseFlg"[, "kibidangoFlg": 1]}
// answers the laboratory crafting the piece for its minutes in the sample
// tables (Resources/MasterUnitBugu.json, MasterBuguKibidango.json for
// kibidango; the town has taken the costs already); "lab/buguReceipt"
// {"labID"} answers it idle (the town has given the piece to the player);
// "lab/unitHatchStart" {"labID", "unitID"} takes the egg's keen
// (Resources/MasterUnitParam.json's "eggKeen") from the stock the server
// keeps and answers the laboratory hatching for the egg's "eggTime";
// "lab/unitHatchEnd" {"labID"} answers it idle. A piece or egg the tables
// lack, or a request without whole-number IDs, is refused and changes
// nothing. The finish-now of any of them is the laboratory's
// "lab/castSavingsForLvUpEndTime" (LevelUpActions.cpp), and "unit/dressUp"
// is UnitActions.cpp's. With --lab-crafted the sample laboratory holds a
// finished craft of the hero's body armour (piece 12). The crafts and
// hatchings under way, the eggs the shop sold and the units hatched are kept
// and served by "user/getData" from then on, so a re-entry loses none.

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "DevGameServer.h"
#include "LabRecords.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

using lab::isID;
using lab::labRecord;

constexpr int kCraftedBuguID = 12;
constexpr int kCraftedAgoSec = 5 * 60;
// A town has a handful of laboratories, and holds no more eggs and units than this.
constexpr size_t kMaxKeptLabs = 16;
constexpr size_t kMaxKeptUnits = 256;

struct Entry {
    int minutes = 0;
    int keen = 0;
};

// The minutes (and keen) of each record of a sample table; empty when it cannot be read.
std::map<int, Entry> tableOf(const char* file, const char* arrayKey, const char* idKey, const char* minutesKey,
                             const char* keenKey) {
    std::ifstream in(std::string(GAME_SERVER_RESOURCES_DIR) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value root;
    std::map<int, Entry> table;
    if (!in || !Util::JsonValue::parse(text.str().c_str(), root) || !root[arrayKey].isArray()) return table;
    for (const Json::Value& record : root[arrayKey]) {
        if (!Util::JsonValue::isInt(record, idKey)) continue;
        Entry entry;
        entry.minutes = Util::JsonValue::getInt(record, minutesKey);
        if (keenKey) entry.keen = Util::JsonValue::getInt(record, keenKey);
        table[Util::JsonValue::getInt(record, idKey)] = entry;
    }
    return table;
}

}  // namespace

void DevGameServer::addLabCraft(Json::Value& playerInfo) const {
    if (!startup_.labCrafted || !playerInfo["lab"].isArray() || playerInfo["lab"].empty()) return;
    Json::Value& lab = playerInfo["lab"][0];
    lab["labState"] = 3;
    lab["kibidangoFlg"] = 0;
    lab["buguID"] = kCraftedBuguID;
    lab["buguEndTime"] = sampleTimeFromNow(-kCraftedAgoSec);
}

void DevGameServer::applyLabKept(Json::Value& playerInfo) const {
    for (const auto& [labID, job] : labJobs_) {
        Json::Value* record = nullptr;
        for (Json::Value& lab : playerInfo["lab"])
            if (lab["labID"].asInt() == labID) record = &lab;
        if (!record) record = &playerInfo["lab"].append(Json::Value(Json::objectValue));
        for (const std::string& key : job.getMemberNames()) (*record)[key] = job[key];
    }
    for (int unitID : eggsTaken_) {
        Json::Value& sampleEggs = playerInfo["unitEgg"];
        Json::Value left(Json::arrayValue);
        bool taken = false;
        for (const Json::Value& egg : sampleEggs) {
            if (!taken && egg["unitID"].asInt() == unitID) {
                taken = true;
                continue;
            }
            left.append(egg);
        }
        sampleEggs = left;
    }
    for (int unitID : eggsBought_) {
        Json::Value egg(Json::objectValue);
        egg["unitID"] = unitID;
        egg["exp"] = 0;
        playerInfo["unitEgg"].append(egg);
    }
    for (int unitID : unitsHatched_) {
        bool owned = false;
        for (const Json::Value& unit : playerInfo["unit"]) owned = owned || unit["unitID"].asInt() == unitID;
        if (owned) continue;
        Json::Value unit(Json::objectValue);
        unit["unitID"] = unitID;
        unit["lv"] = 1;
        playerInfo["unit"].append(unit);
    }
}

void DevGameServer::endLabJobLocked(int labID) {
    const auto found = labJobs_.find(labID);
    if (found == labJobs_.end()) return;
    const int hatched = found->second["labState"].asInt() == 2 ? found->second["hatchUnitID"].asInt() : 0;
    if (hatched > 0 && unitsHatched_.size() < kMaxKeptUnits) unitsHatched_.push_back(hatched);
    labJobs_.erase(found);
}

void DevGameServer::keepEggBoughtLocked(int unitID) {
    if (unitID > 0 && eggsBought_.size() < kMaxKeptUnits) eggsBought_.push_back(unitID);
}

void DevGameServer::scriptLabActions() {
    const auto bugu = std::make_shared<const std::map<int, Entry>>(
        tableOf("MasterUnitBugu.json", "BuguArray", "bguID", "bguMinutes", nullptr));
    const auto kibidango = std::make_shared<const std::map<int, Entry>>(
        tableOf("MasterBuguKibidango.json", "ParamArray", "bguID", "bguMinutes", nullptr));
    const auto eggs = std::make_shared<const std::map<int, Entry>>(
        tableOf("MasterUnitParam.json", "ParamArray", "ID", "eggTime", "eggKeen"));
    game_->scriptWith("lab/buguCreate", [this, bugu, kibidango](const Json::Value& request) {
        if (!isID(request, "labID") || !isID(request, "buguID") || !request["rubyUseFlg"].isBool()) return refused();
        const bool kibi = Util::JsonValue::getInt(request, "kibidangoFlg") == 1;
        const auto& table = kibi ? *kibidango : *bugu;
        const auto found = table.find(Util::JsonValue::getInt(request, "buguID"));
        if (found == table.end()) return refused();
        const int labID = Util::JsonValue::getInt(request, "labID");
        std::lock_guard<std::mutex> lock(mutex_);
        if (!labJobs_.count(labID) && labJobs_.size() >= kMaxKeptLabs) return refused();
        testkit::ActionScript script;
        Json::Value& lab = labRecord(script, labID);
        lab["labState"] = 3;
        lab["kibidangoFlg"] = kibi ? 1 : 0;
        lab["buguID"] = found->first;
        lab["buguEndTime"] = sampleTimeFromNow(static_cast<int64_t>(found->second.minutes) * 60);
        labJobs_[labID] = lab;
        return script;
    });
    game_->scriptWith("lab/unitHatchStart", [this, eggs](const Json::Value& request) {
        if (!isID(request, "labID") || !isID(request, "unitID")) return refused();
        const auto found = eggs->find(Util::JsonValue::getInt(request, "unitID"));
        if (found == eggs->end()) return refused();
        const int labID = Util::JsonValue::getInt(request, "labID");
        std::lock_guard<std::mutex> lock(mutex_);
        if (!labJobs_.count(labID) && labJobs_.size() >= kMaxKeptLabs) return refused();
        testkit::ActionScript script;
        Json::Value& lab = labRecord(script, labID);
        lab["labState"] = 2;
        lab["hatchUnitID"] = found->first;
        lab["hatchUnitTime"] = sampleTimeFromNow(static_cast<int64_t>(found->second.minutes) * 60);
        labJobs_[labID] = lab;
        // The egg goes into the laboratory.
        const auto egg = std::find(eggsBought_.begin(), eggsBought_.end(), found->first);
        if (egg != eggsBought_.end()) eggsBought_.erase(egg);
        else if (eggsTaken_.size() < kMaxKeptUnits) eggsTaken_.push_back(found->first);
        keepStockLocked();
        // What the stock does not cover came from crops the server does not
        // follow: the town's count then stands.
        if (keenKept_ >= found->second.keen)
            script.answerMembers["playerinfo"]["keenCount"] = keenKept_ - found->second.keen;
        keenKept_ = std::max(0, keenKept_ - found->second.keen);
        return script;
    });
    for (const char* end : {"lab/buguReceipt", "lab/unitHatchEnd"}) {
        game_->scriptWith(end, [this](const Json::Value& request) {
            if (!isID(request, "labID")) return refused();
            testkit::ActionScript script;
            Json::Value& lab = labRecord(script, Util::JsonValue::getInt(request, "labID"));
            {
                std::lock_guard<std::mutex> lock(mutex_);
                endLabJobLocked(lab["labID"].asInt());
            }
            lab["labState"] = 0;
            lab["isBuild"] = 0;
            return script;
        });
    }
}

}  // namespace devserver
