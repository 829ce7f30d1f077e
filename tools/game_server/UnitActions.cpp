// The development server's answers to the unit screens' requests. It keeps
// the names "unit/rename" took, answers them as the unit's "name" in the
// player info, and "user/getData" lists them from then on.

#include "DevGameServer.h"

#include <algorithm>

#include "Util/JsonValue.h"

namespace devserver {

namespace {

constexpr int kBadRequestErr = 1;
constexpr int kErrNgName = 10006;
constexpr int kErrInputOver = 10234;
// The longest unit name taken, in characters (as the sample's "UNIT_NAME_LEN" would count bytes of
// three-byte characters: 24 / 3).
constexpr long kUnitNameMaxCharacters = 8;

long characters(const std::string& text) {
    long n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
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

void DevGameServer::applyUnitNames(Json::Value& playerInfo) const {
    Json::Value& units = playerInfo["unit"];
    if (!units.isArray()) return;
    for (Json::Value& unit : units) {
        if (!Util::JsonValue::isInt(unit, "unitID")) continue;
        const auto found = unitNames_.find(Util::JsonValue::getInt(unit, "unitID"));
        if (found != unitNames_.end()) unit["name"] = found->second;
    }
}

std::map<int, std::string> DevGameServer::unitNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return unitNames_;
}

}  // namespace devserver
