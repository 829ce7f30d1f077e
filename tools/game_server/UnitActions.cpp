// The development server's answers to the unit screens' requests. It keeps
// the names "unit/rename" took, answers them as the unit's "name" in the
// player info, and "user/getData" lists them from then on. The bench and
// the sub-leaders are taken up to the sample's limits; the equipment
// change is taken when every piece is named with its slot.

#include "DevGameServer.h"

#include <algorithm>

#include "Util/JsonValue.h"

namespace devserver {

namespace {

constexpr int kErrNgName = 10006;
constexpr int kErrInputOver = 10234;
// The longest unit name taken, in characters (as the sample's "UNIT_NAME_LEN" would count bytes of
// three-byte characters: 24 / 3).
constexpr long kUnitNameMaxCharacters = 8;
// The sample player's limits: three bench places (its unit count passes
// three "HOLD_STEP_" values) and three sub-leaders.
constexpr int kErrOnHoldMax = 12000;
constexpr int kErrSubLeaderMax = 15000;
constexpr unsigned kSampleOnHoldMax = 3;
constexpr unsigned kSampleSubLeaderMax = 3;
constexpr int kEquipPositions = 5;

long characters(const std::string& text) {
    long n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// An object of positions "1", "2", ... in a row from 1, each naming a unit.
bool isPositionList(const Json::Value& list) {
    if (!list.isObject()) return false;
    const Json::Value::Members names = list.getMemberNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const Json::Value& unit = list[names[i]];
        if (!unit.isIntegral() || unit.asInt64() < 1) return false;
        if (!list.isMember(std::to_string(i + 1))) return false;
    }
    return true;
}

// A list of positions taken up to `most` entries, else refused with `tooMany`.
testkit::ActionScript takeList(const Json::Value& request, const char* key, unsigned most, int tooMany) {
    testkit::ActionScript script;
    const Json::Value& list = request.isObject() ? request[key] : Json::Value::null;
    if (!isPositionList(list)) script.err = kBadRequestErr;
    else if (list.size() > most) script.err = tooMany;
    return script;
}

}  // namespace

int DevGameServer::unitRenameErr(const StartupSettings& settings, const std::string& name) {
    if (std::find(settings.refusedNames.begin(), settings.refusedNames.end(), name) != settings.refusedNames.end())
        return kErrNgName;
    return characters(name) > kUnitNameMaxCharacters ? kErrInputOver : 0;
}

void DevGameServer::scriptUnitActions() {
    // "unit/rename" {"unitID", "unitName"}: an empty name gives the unit its master name back.
    game_->scriptWith("unit/rename", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const bool ok = Util::JsonValue::isInt(request, "unitID") && Util::JsonValue::getInt(request, "unitID") >= 1 &&
                        request.isObject() && request["unitName"].isString();
        if (!ok) {
            script.err = kBadRequestErr;
            return script;
        }
        const int unitID = Util::JsonValue::getInt(request, "unitID");
        const std::string name = request["unitName"].asString();
        std::lock_guard<std::mutex> lock(mutex_);
        script.err = unitRenameErr(startup_, name);
        if (script.err != 0) return script;
        unitNames_[unitID] = name;
        script.response["name"] = name;
        Json::Value unit(Json::objectValue);
        unit["unitID"] = unitID;
        unit["name"] = name;
        script.answerMembers["playerinfo"]["unit"].append(unit);
        return script;
    });
}

void DevGameServer::scriptUnitListActions() {
    // "training/setOnHoldUnitList" {"onHoldList": {"1": unitID, ...}}: the bench's new order.
    game_->scriptWith("training/setOnHoldUnitList", [](const Json::Value& request) {
        testkit::ActionScript script = takeList(request, "onHoldList", kSampleOnHoldMax, kErrOnHoldMax);
        // The places still free, as the training ground's badge counts them.
        if (script.err == 0) script.response["onHoldCount"] = kSampleOnHoldMax - request["onHoldList"].size();
        return script;
    });
    // "training/setSubleaderUnitList" {"subleaderUnitList": {"1": unitID, ...}}.
    game_->scriptWith("training/setSubleaderUnitList", [](const Json::Value& request) {
        return takeList(request, "subleaderUnitList", kSampleSubLeaderMax, kErrSubLeaderMax);
    });
    // "unit/dressUp" {"unitEquipList": [{"unitID", "buguID", "pos"}, ...]}: the town has put them on.
    game_->scriptWith("unit/dressUp", [](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& list = request.isObject() ? request["unitEquipList"] : Json::Value::null;
        bool ok = list.isArray() && !list.empty();
        for (const Json::Value& piece : ok ? list : Json::Value(Json::arrayValue)) {
            ok = ok && Util::JsonValue::isInt(piece, "unitID") && Util::JsonValue::getInt(piece, "unitID") >= 1 &&
                 Util::JsonValue::isInt(piece, "buguID") && Util::JsonValue::getInt(piece, "buguID") >= 1 &&
                 Util::JsonValue::isInt(piece, "pos") && Util::JsonValue::getInt(piece, "pos") >= 1 &&
                 Util::JsonValue::getInt(piece, "pos") <= kEquipPositions;
        }
        if (!ok) script.err = kBadRequestErr;
        return script;
    });
}

void DevGameServer::forEachUnitRecord(Json::Value& playerInfo,
                                      const std::function<void(int, Json::Value&)>& apply) {
    Json::Value& units = playerInfo["unit"];
    if (!units.isArray()) return;
    for (Json::Value& unit : units) {
        if (Util::JsonValue::isInt(unit, "unitID")) apply(Util::JsonValue::getInt(unit, "unitID"), unit);
    }
}

void DevGameServer::applyUnitNames(Json::Value& playerInfo) const {
    forEachUnitRecord(playerInfo, [this](int unitID, Json::Value& unit) {
        const auto found = unitNames_.find(unitID);
        if (found != unitNames_.end()) unit["name"] = found->second;
    });
}

std::map<int, std::string> DevGameServer::unitNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return unitNames_;
}

}  // namespace devserver
