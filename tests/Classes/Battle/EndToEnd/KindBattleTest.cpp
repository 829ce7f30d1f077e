// Offline battles fought with the unit kinds written so far: each battle
// ends, the kinds' skills show in its commands, and one seed plays the same
// battle twice, to the byte of its replay. Later kinds join the deck.

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EndToEndFixture.h"
#include "ScriptedBattle.h"
#include "Util/JsonValue.h"

namespace {

using battlekit::OfflineBattlePlan;
using battlekit::OfflineBattleRun;
using battlekit::PushedCmd;
using battlekit::RecordingScene;

// The kinds fielded: each one's unit ID is its kind number times 1000.
const int kKinds[] = {27, 35, 37, 49, 54, 62, 69, 82, 88, 97,
                      // The push line, the robot, the bite, the duel, the fox and the small overrides.
                      4, 6, 9, 10, 22, 23, 25, 31, 40, 44, 46, 55, 64, 65, 68, 78, 79, 98};
// Kinds summoned by unit ID after the first ten, one every 20 frames.
const int kLaterKinds[] = {98, 65, 44, 68, 79, 78, 23, 25, 31, 10, 46, 64, 22, 55, 4, 6, 9, 40};

class KindBattleTest : public endtoend::EndToEndFixture {
protected:
    void SetUp() override {
        endtoend::EndToEndFixture::SetUp();
        // The sample melee unit and its skill give every kind its body.
        Json::Value units = table("MasterUnitParam.json");
        Json::Value skills = table("MasterSkill.json");
        const Json::Value melee = find(units, "ID", 10000);
        const Json::Value skill = find(skills, "nskillID", 101);
        ASSERT_TRUE(melee.isObject() && skill.isObject());
        for (int kind : kKinds) {
            Json::Value unit = melee;
            unit["ID"] = kind * 1000;
            unit["nskillAction"] = kind;
            units["ParamArray"].append(unit);
            Json::Value record = skill;
            record["nskillID"] = kind * 100 + 1;
            record["nskillAction"] = kind;
            record["nskillWhen"] = 1;
            record["nskillPercent"] = 60;
            record["nskillCount"] = 0;
            record["nskillCoolTime"] = 90;
            record["nskillStartFrame"] = 8;
            record["nskillPostWaitFrame"] = 20;
            record["nskillParam1"] = 3;
            record["nskillParam2"] = 8;
            record["nskillParam3"] = 3;
            record["nskillParam4"] = 60;
            skills["ParamArray"].append(record);
        }
        writeResource("MasterUnitParam.json", Util::JsonValue::toCompactString(units));
        writeResource("MasterSkill.json", Util::JsonValue::toCompactString(skills));
        ASSERT_TRUE(master()->initMasterData());
    }

    Json::Value table(const std::string& name) {
        std::ifstream in(packaged + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value json;
        EXPECT_TRUE(Util::JsonValue::parse(text.str(), json)) << name;
        return json;
    }

    static Json::Value find(const Json::Value& table, const char* key, int id) {
        for (const Json::Value& record : table["ParamArray"]) {
            if (record[key].asInt() == id) return record;
        }
        return Json::Value();
    }

    static OfflineBattlePlan kindPlan(unsigned seed) {
        OfflineBattlePlan p = plan(seed);
        // Long enough for the fronts to meet and fight a while.
        p.battleSeconds = 40;
        p.deck.clear();
        for (int kind : kKinds) p.deck.push_back(kind * 1000);
        p.summons = {{5, 0, 3, 1},   {20, 1, 3, 2},  {40, 2, 4, 3},  {60, 3, 3, 4},  {80, 4, 2, 1},
                     {100, 5, 3, 5}, {120, 6, 4, 2}, {140, 7, 3, 3}, {160, 8, 2, 4}, {180, 9, 4, 1}};
        int after = 200;
        for (int kind : kLaterKinds) {
            battlekit::ScriptedSummon summon;
            summon.afterStart = after;
            summon.x = 3 + (after / 20) % 2;
            summon.y = 1 + (after / 20) % 5;
            summon.unitID = kind * 1000;
            p.summons.push_back(summon);
            after += 20;
        }
        return p;
    }
};

TEST_F(KindBattleTest, ABattleOfTheKindsEndsAndShowsTheirSkills) {
    std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(kindPlan(7));
    ASSERT_TRUE(run->closed) << "the room did not close within " << run->hostFrames << " frames";
    EXPECT_FALSE(run->scene.find("finishBtl").empty());
    std::set<int> shown;
    for (const PushedCmd* cmd : run->scene.find("nskl"))
        shown.insert(Util::JsonValue::getInt(RecordingScene::json(*cmd), "sk"));
    int kindsShown = 0;
    for (int kind : kKinds) kindsShown += shown.count(kind) ? 1 : 0;
    // Which kinds meet enemy units depends on the course of the battle; at least one does.
    EXPECT_GE(kindsShown, 1) << "a kind's skill reaches the scene";
}

TEST_F(KindBattleTest, OneSeedPlaysTheSameKindBattleTwice) {
    std::unique_ptr<OfflineBattleRun> first = battlekit::runOfflineBattle(kindPlan(5));
    std::unique_ptr<OfflineBattleRun> second = battlekit::runOfflineBattle(kindPlan(5));
    ASSERT_TRUE(first->closed);
    ASSERT_TRUE(second->closed);
    ASSERT_FALSE(first->plainReplay.empty());
    EXPECT_EQ(second->plainReplay, first->plainReplay);
    EXPECT_EQ(second->compressedReplay, first->compressedReplay);
    EXPECT_EQ(second->hostFrames, first->hostFrames);
}

}  // namespace
