#include "KindDeck.h"

#include <string>

namespace battlekit {

namespace {

Json::Value find(const Json::Value& table, const char* key, int id) {
    for (const Json::Value& record : table["ParamArray"]) {
        if (record[key].asInt() == id) return record;
    }
    return Json::Value();
}

// A sample record of the same ID (the sample Goblin's skill) gives way to the kind's.
void replaceOrAppend(Json::Value& records, const char* key, const Json::Value& record) {
    for (Json::Value& each : records) {
        if (each[key].asInt() == record[key].asInt()) {
            each = record;
            return;
        }
    }
    records.append(record);
}

}  // namespace

bool addKindMasters(Json::Value& units, Json::Value& skills) {
    // The sample melee unit, or the sample archer, and the melee unit's skill
    // give every kind its body.
    const Json::Value melee = find(units, "ID", 10000);
    const Json::Value archer = find(units, "ID", 10010);
    const Json::Value skill = find(skills, "nskillID", 101);
    if (!melee.isObject() || !archer.isObject() || !skill.isObject()) return false;
    for (const FieldedKind& fielded : kKinds) {
        const int kind = fielded.kind;
        Json::Value unit = fielded.shooter ? archer : melee;
        unit["ID"] = kind * 1000;
        unit["nskillAction"] = kind;
        for (const MadeUnit& made : kMadeUnits) {
            if (made.makerKind != kind) continue;
            const std::string named = unit["useUnitNames"].isString() ? unit["useUnitNames"].asString() : "";
            unit["useUnitNames"] = (named.empty() ? "" : named + ",") + std::to_string(made.unitID);
        }
        units["ParamArray"].append(unit);
        Json::Value record = skill;
        record["nskillID"] = kind * 100 + 1;
        record["nskillAction"] = kind;
        record["nskillWhen"] = fielded.when;
        record["nskillPercent"] = 60;
        record["nskillCount"] = 0;
        record["nskillCoolTime"] = 90;
        record["nskillStartFrame"] = 8;
        record["nskillPostWaitFrame"] = 20;
        record["nskillParam1"] = 3;
        record["nskillParam2"] = 8;
        record["nskillParam3"] = 3;
        record["nskillParam4"] = 60;
        replaceOrAppend(skills["ParamArray"], "nskillID", record);
    }
    for (const MadeUnit& made : kMadeUnits) {
        Json::Value unit = melee;
        unit["ID"] = made.unitID;
        unit["nskillAction"] = made.kind;
        units["ParamArray"].append(unit);
        if (made.kind == 0) continue;
        Json::Value record = skill;
        record["nskillID"] = made.kind * 100 + 1;
        record["nskillAction"] = made.kind;
        record["nskillWhen"] = 4;
        record["nskillPercent"] = 100;
        record["nskillCount"] = 0;
        record["nskillStartFrame"] = 8;
        record["nskillParam1"] = 60;
        record["nskillParam2"] = 60;
        record["nskillParam3"] = 60;
        record["nskillParam4"] = 60;
        record["nskillParam5"] = 60;
        skills["ParamArray"].append(record);
    }
    return true;
}

void addKindSummons(OfflineBattlePlan& plan) {
    plan.deck.clear();
    for (const FieldedKind& fielded : kKinds) plan.deck.push_back(fielded.kind * 1000);
    const int count = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));
    for (int i = 0; i < count; ++i)
        plan.summons.push_back({5 + 12 * i, 0, 2 + i % 3, 1 + i % 5, kKinds[i].kind * 1000});
}

}  // namespace battlekit
