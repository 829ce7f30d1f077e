#pragma once
// Unit-record tests: each test loads the few master records it needs as
// inline JSON (units, levels, skills, equipment, kibidango items, cannon
// levels, texts, tuning values) into the process's master data, which the
// base fixture drops again after the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MasterFixture.h"
#include "Battle/Simulation/UnitInfo.h"

namespace battletest {

// {"ParamArray":[<records>]} (or another array name).
inline std::string table(const std::vector<std::string>& records, const char* arrayName = "ParamArray") {
    std::string text = std::string("{\"") + arrayName + "\":[";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i) text += ",";
        text += records[i];
    }
    return text + "]}";
}

// A unit kind with ID, level table 1 and the given members (JSON members
// without braces, may be empty).
inline std::string unit(int id, const std::string& members = "") {
    std::string text = "{\"ID\":" + std::to_string(id) + ",\"levelTableID\":1";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

// One area string of a unit kind's "searchRect" list.
inline std::string area(int lv, const std::string& tbl) {
    return "{\"lv\":" + std::to_string(lv) + ",\"tbl\":\"" + tbl + "\"}";
}

class UnitInfoFixture : public MasterFixture {
protected:
    void setUnits(const std::vector<std::string>& records) {
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(table(records)));
    }
    // Level records of level table 1: {level, hp, atk, def, scale} per mille.
    struct Level {
        int level, hp, atk, def, scale;
    };
    void setLevels(const std::vector<Level>& levels) {
        std::vector<std::string> records;
        for (const Level& l : levels)
            records.push_back("{\"ultID\":1,\"ultLevel\":" + std::to_string(l.level) +
                              ",\"ultHp\":" + std::to_string(l.hp) + ",\"ultAtk\":" + std::to_string(l.atk) +
                              ",\"ultDef\":" + std::to_string(l.def) + ",\"ultScale\":" + std::to_string(l.scale) +
                              "}");
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(table(records)));
    }
    void setSkillRecords(const std::vector<std::string>& records) {
        ASSERT_TRUE(master()->mMasterSkillArray.initWithJsonText(table(records)));
    }
    void setBugu(const std::vector<std::string>& records) {
        ASSERT_TRUE(master()->mMasterUnitBuguArray.initWithJsonText(table(records, "BuguArray")));
    }
    void setKibidango(const std::vector<std::string>& records) {
        ASSERT_TRUE(master()->mMasterBuguKibidangoArray.initWithJsonText(table(records)));
    }
    void setCannons(const std::vector<std::string>& records) {
        ASSERT_TRUE(master()->mMasterCannonArray.initWithJsonText(table(records)));
    }
    void setTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
        std::vector<std::string> records;
        for (const auto& t : texts)
            records.push_back("{\"tid\":\"" + t.first + "\",\"txtString\":\"" + t.second + "\"}");
        ASSERT_TRUE(master()->getTextManager()->initWithJsonText(table(records)));
    }

    // A record bound to `unitID` at a level, with its area tables built.
    DataBase::UnitInfo bound(int unitID, int level = 1, int skillLevel = 1) {
        DataBase::UnitInfo info;
        EXPECT_TRUE(info.setMasterData(unitID, level, skillLevel, master()));
        return info;
    }
};

}  // namespace battletest
