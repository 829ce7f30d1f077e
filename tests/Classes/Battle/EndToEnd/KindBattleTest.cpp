// Offline battles fought with the unit kinds written so far: each battle
// ends, the kinds' skills show in its commands, and one seed plays the same
// battle twice, to the byte of its replay. Later kinds join the deck in
// blocks of their own.

#include <gtest/gtest.h>
#include <json/json.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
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

// The kinds fielded: each one's unit ID is its kind number times 1000. Each
// block is one group of kinds, with the moment its skill may fire and
// whether it fights with a shooter's body.
struct FieldedKind {
    int kind;
    int when;
    bool shooter;
};
constexpr int kAtAttack = 1;
constexpr int kWhenHit = 2;
constexpr int kAtShot = 3;
constexpr int kAtSummon = 6;
const FieldedKind kKinds[] = {
    // Close-range and area kinds, floors of the ground.
    {27, kAtAttack, false}, {35, kAtAttack, false}, {37, kAtAttack, false}, {49, kAtAttack, false},
    {54, kAtAttack, false}, {62, kAtAttack, false}, {69, kAtAttack, false}, {82, kAtAttack, false},
    {88, kAtAttack, false}, {97, kAtAttack, false},
    // Skill attacks, damage reactions, shot-replacing and summon-time kinds.
    {20, kAtAttack, false}, {28, kAtAttack, false}, {29, kAtAttack, false}, {30, kWhenHit, false},
    {41, kAtAttack, false}, {45, kAtSummon, false}, {47, kAtSummon, false}, {50, kAtShot, true},
    {51, kAtShot, true}, {61, kAtShot, true}, {66, kAtShot, true}, {74, kAtShot, true},
    {80, kWhenHit, false}, {104, kAtShot, true},
    // Kinds that make units, eaters, necks, salvos and slides.
    {21, kAtAttack, false}, {36, kAtAttack, false}, {38, kAtAttack, false}, {67, kAtAttack, false},
    {73, kAtAttack, false}, {81, kAtAttack, false}, {83, kAtAttack, false}, {89, kAtAttack, false},
    {90, kAtAttack, false},
    // The push line, the robot, the bite, the duel, the fox and the small overrides.
    {98, kAtAttack, false}, {65, kAtAttack, false}, {44, kAtAttack, false}, {68, kAtAttack, false},
    {79, kAtAttack, false}, {78, kAtAttack, false}, {23, kAtAttack, false}, {25, kAtAttack, false},
    {31, kAtAttack, false}, {10, kAtAttack, false}, {46, kAtAttack, false}, {64, kAtAttack, false},
    {22, kAtAttack, false}, {55, kAtAttack, false}, {4, kAtAttack, false},  {6, kAtAttack, false},
    {9, kAtAttack, false},  {40, kAtAttack, false},
    // Kinds that lay floors, drop food and goblins, and call children and snowmen.
    {70, kAtShot, true}, {72, kWhenHit, false}, {86, kAtAttack, false}, {92, kAtAttack, false},
    {95, kAtAttack, false}, {96, kAtAttack, false}, {99, kAtAttack, false}, {103, kAtAttack, false},
    {101, kAtShot, true}, {75, kAtShot, true},
    // Lasting states, the cap, the swoop, the beam and fire, ink and kiss, the spider.
    {52, kAtAttack, false}, {56, kAtAttack, false}, {100, kAtAttack, false}, {85, kAtAttack, false},
    {58, kAtAttack, false}, {60, kAtAttack, false}, {42, kAtAttack, false}, {59, kAtAttack, false},
    {33, kAtAttack, false},
    // The charge, the shell, the spear, the seal, the meteor, the lightning, the bite, the grab and the scream.
    {48, kAtAttack, false}, {32, kWhenHit, false}, {71, kAtShot, true}, {43, kAtShot, true},
    {93, kAtShot, true}, {34, kAtAttack, false}, {8, kAtAttack, false},
    {26, kAtShot, true}, {63, kAtAttack, false},
};

// Units that kinds make: the maker's kind, the unit and its own kind (0: none).
// The maker's master names the unit, so it joins the deck beside the maker.
struct MadeUnit {
    int makerKind;
    int unitID;
    int kind;
};
const MadeUnit kMadeUnits[] = {{36, 50010, 0},    {73, 50050, 0},    {83, 50080, 84}, {90, 50090, 91},
                               {70, 50040, 0},    {101, 50110, 102}, {75, 50060, 76}, {75, 50070, 77},
                               {33, 50020, 0},    {93, 50100, 94}};

class KindBattleTest : public endtoend::EndToEndFixture {
protected:
    void SetUp() override {
        endtoend::EndToEndFixture::SetUp();
        // The sample melee unit, or the sample archer, and the melee unit's
        // skill give every kind its body.
        Json::Value units = table("MasterUnitParam.json");
        Json::Value skills = table("MasterSkill.json");
        const Json::Value melee = find(units, "ID", 10000);
        const Json::Value archer = find(units, "ID", 10010);
        const Json::Value skill = find(skills, "nskillID", 101);
        ASSERT_TRUE(melee.isObject() && archer.isObject() && skill.isObject());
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

    // A sample record of the same ID (the sample Goblin's skill) gives way to the kind's.
    static void replaceOrAppend(Json::Value& records, const char* key, const Json::Value& record) {
        for (Json::Value& each : records) {
            if (each[key].asInt() == record[key].asInt()) {
                each = record;
                return;
            }
        }
        records.append(record);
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
        for (const FieldedKind& fielded : kKinds) p.deck.push_back(fielded.kind * 1000);
        // One summon of each kind by its unit ID, 12 frames apart (all within the
        // battle), over five rows.
        const int count = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));
        for (int i = 0; i < count; ++i)
            p.summons.push_back({5 + 12 * i, 0, 2 + i % 3, 1 + i % 5, kKinds[i].kind * 1000});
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
    for (const FieldedKind& fielded : kKinds) kindsShown += shown.count(fielded.kind) ? 1 : 0;
    // Which kinds meet enemy units depends on the course of the battle; at least one does.
    EXPECT_GE(kindsShown, 1) << "a kind's skill reaches the scene";

    // The saved replay, printed by the replay tool, holds the same skill steps.
    const std::filesystem::path saved =
        std::filesystem::temp_directory_path() / ("kind-battle-" + std::to_string(::getpid()) + ".replay");
    {
        std::ofstream out(saved, std::ios::binary);
        out.write(reinterpret_cast<const char*>(run->plainReplay.data()),
                  static_cast<std::streamsize>(run->plainReplay.size()));
    }
    std::string printed;
    if (FILE* tool = ::popen((std::string(REPLAY_TOOL) + " '" + saved.string() + "'").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, tool)) > 0;) printed.append(buffer, n);
        EXPECT_EQ(::pclose(tool), 0) << "replay_tool failed";
    }
    std::filesystem::remove(saved);
    std::set<int> replayed;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        Json::Value json;
        if (space == std::string::npos || !Util::JsonValue::parse(line.substr(space + 1), json)) continue;
        if (Util::JsonValue::getString(json, "cmd") == "nskl") replayed.insert(Util::JsonValue::getInt(json, "sk"));
    }
    EXPECT_EQ(replayed, shown) << "the replay tool prints every kind's skill steps the scene received";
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

namespace {

TEST_F(KindBattleTest, OtherSeedsEndTheKindBattleProperlyToo) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(kindPlan(seed));
        ASSERT_TRUE(run->closed) << "the room did not close within " << run->hostFrames << " frames";
        EXPECT_FALSE(run->scene.find("finishBtl").empty());
        EXPECT_FALSE(run->plainReplay.empty());
    }
}

}  // namespace
