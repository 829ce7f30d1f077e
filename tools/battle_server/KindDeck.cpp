/*
 * Builds the unit and skill masters for a battle that fields each kind in kKinds, and the deck and
 * summons that play it. The masters are copies of three sample records with a few members changed,
 * added to the caller's tables in place. Both public functions derive unit IDs as kind times 1000,
 * so the plan names the same units the tables gain.
 */
#include "KindDeck.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace battlekit {

namespace {

// Returns a copy of the first match, or a null value that the caller detects with isObject().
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

// The sample skill as kind `kind`'s, with these members set.
Json::Value kindSkill(const Json::Value& sample, int kind,
                      std::initializer_list<std::pair<const char*, int>> members) {
    Json::Value record = sample;
    // Kind 27 gets skill ID 2701.
    record["nskillID"] = kind * 100 + 1;
    record["nskillAction"] = kind;
    // Members not listed keep the sample's value, as nskillCoolTime does for made units.
    for (const auto& member : members) record[member.first] = member.second;
    return record;
}

}  // namespace

// All three samples are looked up before the first write, so a false return leaves both tables
// unchanged. Units are appended without a search for their ID, so a second call on the same tables
// would add them again.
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
            // A kind may make several units, so the IDs gather in a comma-separated list: if the
            // archer names none, kind 75 ends with "50060,50070".
            const std::string named = unit["useUnitNames"].isString() ? unit["useUnitNames"].asString() : "";
            unit["useUnitNames"] = (named.empty() ? "" : named + ",") + std::to_string(made.unitID);
        }
        units["ParamArray"].append(unit);
        const Json::Value record = kindSkill(skill, kind,
                                             {{"nskillWhen", fielded.when},
                                              {"nskillPercent", 60},
                                              {"nskillCount", 0},
                                              {"nskillCoolTime", 90},
                                              {"nskillStartFrame", 8},
                                              {"nskillPostWaitFrame", 20},
                                              {"nskillParam1", 3},
                                              {"nskillParam2", 8},
                                              {"nskillParam3", 3},
                                              {"nskillParam4", 60}});
        replaceOrAppend(skills["ParamArray"], "nskillID", record);
    }
    for (const MadeUnit& made : kMadeUnits) {
        Json::Value unit = melee;
        unit["ID"] = made.unitID;
        unit["nskillAction"] = made.kind;
        units["ParamArray"].append(unit);
        // A made unit of kind 0 gets a unit record but no skill record.
        if (made.kind == 0) continue;
        skills["ParamArray"].append(kindSkill(skill, made.kind,
                                              {{"nskillWhen", 4},
                                               {"nskillPercent", 100},
                                               {"nskillCount", 0},
                                               {"nskillStartFrame", 8},
                                               {"nskillParam1", 60},
                                               {"nskillParam2", 60},
                                               {"nskillParam3", 60},
                                               {"nskillParam4", 60},
                                               {"nskillParam5", 60}}));
    }
    return true;
}

void addKindSummons(OfflineBattlePlan& plan) {
    plan.deck.clear();
    for (const FieldedKind& fielded : kKinds) plan.deck.push_back(fielded.kind * 1000);
    const int count = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));
    // Entry 7, kind 82, is unit 82000 at x 3, y 3, 89 frames after the start. The deck index 0
    // goes unread because a unit ID is given.
    for (int i = 0; i < count; ++i)
        plan.summons.push_back({5 + 12 * i, 0, 2 + i % 3, 1 + i % 5, kKinds[i].kind * 1000});
}

}  // namespace battlekit
