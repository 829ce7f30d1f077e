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
#include "KindDeck.h"
#include "ScriptedBattle.h"
#include "Util/JsonValue.h"

namespace {

using battlekit::OfflineBattlePlan;
using battlekit::OfflineBattleRun;
using battlekit::PushedCmd;
using battlekit::RecordingScene;

using battlekit::FieldedKind;
using battlekit::kKinds;

// Runs whole offline battles on unit data extended with extra kinds, and checks what reaches the
// recording scene and the saved replay. The fixture's set-up merges the kinds into the unit and
// skill tables and reloads the master data, so it has to finish before a plan that summons those
// kinds is run. Each test then builds its plan from a seed, hands it to the battle runner and
// judges the returned run by its closed flag, pushed commands and replay bytes.
class KindBattleTest : public endtoend::EndToEndFixture {
protected:
    void SetUp() override {
        endtoend::EndToEndFixture::SetUp();
        Json::Value units = table("MasterUnitParam.json");
        Json::Value skills = table("MasterSkill.json");
        // Both tables are extended in memory before either is written. A fatal failure here makes
        // the test framework skip the test body.
        ASSERT_TRUE(battlekit::addKindMasters(units, skills));
        writeResource("MasterUnitParam.json", Util::JsonValue::toCompactString(units));
        writeResource("MasterSkill.json", Util::JsonValue::toCompactString(skills));
        ASSERT_TRUE(master()->initMasterData());
    }

    // Reads the packaged table, not the copy written by set-up. A parse failure is non-fatal
    // because ASSERT macros can't be used in a function that returns a value.
    Json::Value table(const std::string& name) {
        std::ifstream in(packaged + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value json;
        EXPECT_TRUE(Util::JsonValue::parse(text.str(), json)) << name;
        return json;
    }

    static OfflineBattlePlan kindPlan(unsigned seed) {
        OfflineBattlePlan p = plan(seed);
        // Long enough for the fronts to meet and fight a while.
        p.battleSeconds = 40;
        battlekit::addKindSummons(p);
        return p;
    }
};

TEST_F(KindBattleTest, ABattleOfTheKindsEndsAndShowsTheirSkills) {
    std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(kindPlan(7));
    ASSERT_TRUE(run->closed) << "the room did not close within " << run->hostFrames << " frames";
    EXPECT_FALSE(run->scene.find("finishBtl").empty());
    std::set<int> shown;
    // A set, since one skill may be sent many times in a battle.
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
        // The inner block closes the stream, so all bytes are on disk before the tool opens the
        // file.
        std::ofstream out(saved, std::ios::binary);
        out.write(reinterpret_cast<const char*>(run->plainReplay.data()),
                  static_cast<std::streamsize>(run->plainReplay.size()));
    }
    std::string printed;
    // If the pipe can't be opened, the printed text stays empty and the comparison at the end
    // fails for any skill shown.
    if (FILE* tool = ::popen((std::string(REPLAY_TOOL) + " '" + saved.string() + "'").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, tool)) > 0;) printed.append(buffer, n);
        EXPECT_EQ(::pclose(tool), 0) << "replay_tool failed";
    }
    std::filesystem::remove(saved);
    std::set<int> replayed;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        // Everything after the first space is parsed as JSON: a line such as 12
        // {"cmd":"nskl","sk":3} adds 3. Lines without a space or with other text after it are
        // skipped.
        const size_t space = line.find(' ');
        Json::Value json;
        if (space == std::string::npos || !Util::JsonValue::parse(line.substr(space + 1), json)) continue;
        if (Util::JsonValue::getString(json, "cmd") == "nskl") replayed.insert(Util::JsonValue::getInt(json, "sk"));
    }
    // Sets are compared, so neither the order nor the number of repeats is checked.
    EXPECT_EQ(replayed, shown) << "the replay tool prints every kind's skill steps the scene received";
}

TEST_F(KindBattleTest, OneSeedPlaysTheSameKindBattleTwice) {
    std::unique_ptr<OfflineBattleRun> first = battlekit::runOfflineBattle(kindPlan(5));
    std::unique_ptr<OfflineBattleRun> second = battlekit::runOfflineBattle(kindPlan(5));
    ASSERT_TRUE(first->closed);
    ASSERT_TRUE(second->closed);
    // Without this, two empty replays would pass as equal.
    ASSERT_FALSE(first->plainReplay.empty());
    EXPECT_EQ(second->plainReplay, first->plainReplay);
    EXPECT_EQ(second->compressedReplay, first->compressedReplay);
    EXPECT_EQ(second->hostFrames, first->hostFrames);
}

}  // namespace

namespace {

TEST_F(KindBattleTest, OtherSeedsEndTheKindBattleProperlyToo) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // Adds the seed to any failure message. A room that fails to close ends the test, so later
        // seeds don't run.
        SCOPED_TRACE(seed);
        std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(kindPlan(seed));
        ASSERT_TRUE(run->closed) << "the room did not close within " << run->hostFrames << " frames";
        EXPECT_FALSE(run->scene.find("finishBtl").empty());
        EXPECT_FALSE(run->plainReplay.empty());
    }
}

}  // namespace
