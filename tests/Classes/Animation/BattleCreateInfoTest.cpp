/*
 * Runs Battle::MakeAEAnmCreateInfo over a table of battle units and compares the finished
 * animation request field by field. Each row fills a master record and a unit, passes them with a
 * side flag and a default-face flag, then checks model name, team, sex and the equipment list
 * including its order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/BattleCreateInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

using AEAnm::CreateInfo;

namespace {

struct Item {
    std::string location;
    int index;
    bool operator==(const Item& o) const { return location == o.location && index == o.index; }
};

std::vector<Item> itemsOf(const CreateInfo& info) {
    std::vector<Item> out;
    for (const AEAnm::EquipItem& e : info.getEquipItems()) out.push_back({e.location, e.index});
    return out;
}

}  // namespace

TEST(MakeAEAnmCreateInfoTest, BuildsTheRequestOfABattleUnit) {
    struct Case {
        const char* what;
        const char* mcode;
        int sex;
        std::vector<DataBase::ModelEquipInfo> equip;
        bool teamA, defaultFace;
        int expectedTeam, expectedSex;
        std::vector<Item> expectedItems;
    };
    // In the first row Main, Body and Head start at index 1. The unit's own Main 4 replaces the
    // first entry and moves to the end, and Face 99 follows it, which gives Body, Head, Main,
    // Face.
    const Case cases[] = {
        {"a human gets the default face", "HUM", 2, {{"Main", 4}}, true, true, 1, 2,
         {{"Body", 1}, {"Head", 1}, {"Main", 4}, {"Face", 99}}},
        {"an own face entry wins", "FIT", 1, {{"Face", 3}, {"Head", 2}}, false, true, 2, 1,
         {{"Main", 1}, {"Body", 1}, {"Face", 3}, {"Head", 2}}},
        {"no default face unless asked", "ARC", 1, {}, true, false, 1, 1, {{"Main", 1}, {"Body", 1}, {"Head", 1}}},
        {"other models get no face", "DRG", 1, {}, true, true, 1, 1, {{"Main", 1}, {"Body", 1}, {"Head", 1}}},
        {"a sex outside 1 and 2 leaves the request's", "MAG", 0, {{"Sub", 2}}, true, true, 1, 7,
         {{"Main", 1}, {"Body", 1}, {"Head", 1}, {"Sub", 2}, {"Face", 99}}},
    };
    for (const Case& c : cases) {
        DataBase::MasterUnitParameter master;
        master.mcode = c.mcode;
        DataBase::UnitInfo unit;
        // The unit only points at the master record, so master is declared first and outlives it.
        unit.master = &master;
        unit.sex = static_cast<int8_t>(c.sex);
        unit.modelEquip = c.equip;
        CreateInfo info;
        // 7 is neither 1 nor 2, so the row with unit sex 0 can tell an untouched value from one
        // overwritten with 0.
        info.setSex(7);
        Battle::MakeAEAnmCreateInfo(info, &unit, c.teamA, c.defaultFace);
        EXPECT_EQ(info.getModelName(), c.mcode) << c.what;
        EXPECT_EQ(info.getTeam(), c.expectedTeam) << c.what;
        EXPECT_EQ(info.getSex(), c.expectedSex) << c.what;
        EXPECT_EQ(itemsOf(info), c.expectedItems) << c.what;
    }
}
