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
// finished craft of the hero's body armour (piece 12).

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

void DevGameServer::scriptLabActions() {
    const auto bugu = std::make_shared<const std::map<int, Entry>>(
        tableOf("MasterUnitBugu.json", "BuguArray", "bguID", "bguMinutes", nullptr));
    const auto kibidango = std::make_shared<const std::map<int, Entry>>(
        tableOf("MasterBuguKibidango.json", "ParamArray", "bguID", "bguMinutes", nullptr));
    const auto eggs = std::make_shared<const std::map<int, Entry>>(
        tableOf("MasterUnitParam.json", "ParamArray", "ID", "eggTime", "eggKeen"));
    game_->scriptWith("lab/buguCreate", [bugu, kibidango](const Json::Value& request) {
        if (!isID(request, "labID") || !isID(request, "buguID") || !request["rubyUseFlg"].isBool()) return refused();
        const bool kibi = Util::JsonValue::getInt(request, "kibidangoFlg") == 1;
        const auto& table = kibi ? *kibidango : *bugu;
        const auto found = table.find(Util::JsonValue::getInt(request, "buguID"));
        if (found == table.end()) return refused();
        testkit::ActionScript script;
        Json::Value& lab = labRecord(script, Util::JsonValue::getInt(request, "labID"));
        lab["labState"] = 3;
        lab["kibidangoFlg"] = kibi ? 1 : 0;
        lab["buguID"] = found->first;
        lab["buguEndTime"] = sampleTimeFromNow(static_cast<int64_t>(found->second.minutes) * 60);
        return script;
    });
    game_->scriptWith("lab/unitHatchStart", [this, eggs](const Json::Value& request) {
        if (!isID(request, "labID") || !isID(request, "unitID")) return refused();
        const auto found = eggs->find(Util::JsonValue::getInt(request, "unitID"));
        if (found == eggs->end()) return refused();
        testkit::ActionScript script;
        Json::Value& lab = labRecord(script, Util::JsonValue::getInt(request, "labID"));
        lab["labState"] = 2;
        lab["hatchUnitID"] = found->first;
        lab["hatchUnitTime"] = sampleTimeFromNow(static_cast<int64_t>(found->second.minutes) * 60);
        std::lock_guard<std::mutex> lock(mutex_);
        keepStockLocked();
        // What the stock does not cover came from crops the server does not
        // follow: the town's count then stands.
        if (keenKept_ >= found->second.keen)
            script.answerMembers["playerinfo"]["keenCount"] = keenKept_ - found->second.keen;
        keenKept_ = std::max(0, keenKept_ - found->second.keen);
        return script;
    });
    for (const char* end : {"lab/buguReceipt", "lab/unitHatchEnd"}) {
        game_->scriptWith(end, [](const Json::Value& request) {
            if (!isID(request, "labID")) return refused();
            testkit::ActionScript script;
            Json::Value& lab = labRecord(script, Util::JsonValue::getInt(request, "labID"));
            lab["labState"] = 0;
            lab["isBuild"] = 0;
            return script;
        });
    }
}

}  // namespace devserver
