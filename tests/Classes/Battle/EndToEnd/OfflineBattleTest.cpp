// An offline battle end to end through the real path: the host's loop-back
// channel and local server, a scripted client that declares its join beside
// a CPU user, reports ready and summons by request, every server command the
// scene receives, the room's way to its closed state, the battle kept as a
// replay in both saved forms, and that replay played back through the host.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "EndToEndFixture.h"
#include "ScriptedBattle.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"

namespace {

using battlekit::OfflineBattlePlan;
using battlekit::OfflineBattleRun;
using battlekit::PushedCmd;
using battlekit::RecordingScene;
using BtlServer::BattleServerFacilitator;

int event(const PushedCmd& cmd) { return Util::JsonValue::getInt(RecordingScene::json(cmd), "ev"); }

// The first command that passes, as an index into the scene's list; -1 none.
template <class Pred>
int firstIndex(const std::vector<PushedCmd>& cmds, Pred pred) {
    for (size_t i = 0; i < cmds.size(); ++i) {
        if (pred(cmds[i])) return static_cast<int>(i);
    }
    return -1;
}

int firstNamed(const std::vector<PushedCmd>& cmds, const std::string& name) {
    return firstIndex(cmds, [&](const PushedCmd& c) { return c.name == name; });
}

int firstNotice(const std::vector<PushedCmd>& cmds, int ev) {
    return firstIndex(cmds, [&](const PushedCmd& c) { return c.name == "sys" && event(c) == ev; });
}

class OfflineBattleTest : public endtoend::EndToEndFixture {
protected:
    // The live commands a replay holds: from the last user list before the
    // join closed, without the heartbeats playback drops.
    static std::vector<const PushedCmd*> replayable(const std::vector<PushedCmd>& cmds) {
        const int close = firstNamed(cmds, "closeJoin");
        int from = close;
        while (from > 0 && cmds[static_cast<size_t>(from)].name != "joinCBasic") --from;
        std::vector<const PushedCmd*> kept;
        if (close < 0) return kept;
        for (size_t i = static_cast<size_t>(from); i < cmds.size(); ++i) {
            if (cmds[i].name != "nop") kept.push_back(&cmds[i]);
        }
        return kept;
    }
};

TEST_F(OfflineBattleTest, ABattleRunsFromTheJoinToTheClosedRoomAndItsReplayPlaysBackTheSame) {
    std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(plan(7));
    ASSERT_TRUE(run->closed) << "the room did not close within " << run->hostFrames << " frames";
    const std::vector<PushedCmd>& cmds = run->scene.getCmds();
    ASSERT_FALSE(cmds.empty());

    // The room's phases, in order, each once.
    const std::vector<int> expectedPhases = {
        BattleServerFacilitator::kStateWaitFirstUser, BattleServerFacilitator::kStateJoin,
        BattleServerFacilitator::kStateJoinClosed,    BattleServerFacilitator::kStateReady,
        BattleServerFacilitator::kStateWaitAllReady,  BattleServerFacilitator::kStateCountDown,
        BattleServerFacilitator::kStateBattle,        BattleServerFacilitator::kStateResult,
        BattleServerFacilitator::kStateEndWait,       BattleServerFacilitator::kStateDisconnect,
        BattleServerFacilitator::kStateClosing,       BattleServerFacilitator::kStateClosed};
    EXPECT_EQ(run->phases, expectedPhases);
    // The battle lasted its time limit from the announced start frame, the
    // room's battle state ten frames more (the start frame's margin).
    EXPECT_EQ(run->battleFrames, kBattleSeconds * 30 + 10);

    // Numbered commands arrive numbered 1, 2, 3 ... with frames that never go back.
    int expected = 1;
    int lastFrame = 0;
    for (const PushedCmd& cmd : cmds) {
        if (cmd.cmdNumber == 0) {
            EXPECT_TRUE(cmd.name == "nop" || cmd.name == "acceptJoin" || cmd.name == "fop") << cmd.text;
            continue;
        }
        ASSERT_EQ(cmd.cmdNumber, expected) << cmd.text;
        ++expected;
        EXPECT_GE(cmd.execFrame, lastFrame) << cmd.text;
        lastFrame = cmd.execFrame;
        // A command loops back to the scene at the next host frame.
        EXPECT_EQ(cmd.frame, cmd.execFrame + 1) << cmd.text;
    }
    EXPECT_GT(expected, 100) << "a battle is more than a few commands";

    // The landmarks of the road, in order.
    const int accepted = firstIndex(cmds, [](const PushedCmd& c) { return c.name == "acceptJoin" && c.userID == 101; });
    const int users = firstNamed(cmds, "joinCBasic");
    const int closed = firstNamed(cmds, "closeJoin");
    const int deck = firstNamed(cmds, "buildDeck");
    const int prepared = firstNotice(cmds, 1);
    const int countDown = firstNotice(cmds, 8);
    const int started = firstNotice(cmds, 2);
    const int summoned = firstIndex(cmds, [](const PushedCmd& c) {
        return c.name == "smnU" && c.userID == 101 && Util::JsonValue::getUInt(RecordingScene::json(c), "chrID") != 0;
    });
    const int finishNotice = firstNotice(cmds, 3);
    const int finished = firstNamed(cmds, "finishBtl");
    const int leave = firstNamed(cmds, "fop");
    const std::vector<int> road = {accepted, users,    closed,       deck,     prepared, countDown,
                                   started,  summoned, finishNotice, finished, leave};
    for (size_t i = 0; i < road.size(); ++i) ASSERT_GE(road[i], 0) << "landmark " << i << " never arrived";
    EXPECT_TRUE(std::is_sorted(road.begin(), road.end()));
    // The count-down counts 3, 2, 1.
    std::vector<int> counts;
    for (const PushedCmd* cmd : run->scene.find("sys")) {
        if (event(*cmd) == 8) counts.push_back(Util::JsonValue::getInt(RecordingScene::json(*cmd), "p0"));
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));

    // The battle ends at the finish frame announced with the start.
    const int startFrame =
        Util::JsonValue::getInt(RecordingScene::json(cmds[static_cast<size_t>(firstNotice(cmds, 6))]), "p0");
    const int finishFrame =
        Util::JsonValue::getInt(RecordingScene::json(cmds[static_cast<size_t>(firstNotice(cmds, 7))]), "p0");
    EXPECT_EQ(finishFrame - startFrame, kBattleSeconds * 30);
    EXPECT_EQ(cmds[static_cast<size_t>(finished)].execFrame, finishFrame);

    // Both sides fought: the player's requests and the CPU's choices were placed.
    int placed[2] = {0, 0};
    for (const PushedCmd* cmd : run->scene.find("smnU")) {
        if (Util::JsonValue::getUInt(RecordingScene::json(*cmd), "chrID") == 0) continue;
        if (cmd->userID == 101) ++placed[0];
        if (cmd->userID == 202) ++placed[1];
    }
    // A request sent after a host frame reaches the room in the next one,
    // runs at that room frame's end and is answered one frame later.
    {
        const int startArrived = cmds[static_cast<size_t>(started)].frame;
        std::vector<int> answered;
        for (const PushedCmd* cmd : run->scene.find("smnU")) {
            if (cmd->userID == 101) answered.push_back(cmd->frame - startArrived);
        }
        std::vector<int> expectedFrames;
        for (const battlekit::ScriptedSummon& summon : plan(7).summons) expectedFrames.push_back(summon.afterStart + 2);
        EXPECT_EQ(answered, expectedFrames);
    }
    EXPECT_GE(placed[0], 3);
    EXPECT_GE(placed[1], 1);
    // And the units walked, struck and were hurt, all through commands.
    EXPECT_FALSE(run->scene.find("wlk").empty() && run->scene.find("wlkArr").empty());
    EXPECT_FALSE(run->scene.find("atk").empty() && run->scene.find("atkArr").empty());
    EXPECT_FALSE(run->scene.find("dmg").empty());

    // The winner announced is the room's.
    const Json::Value finish = RecordingScene::json(*run->scene.find("finishBtl").front());
    EXPECT_EQ(Util::JsonValue::getInt(finish, "winTeamIdx"), run->winTeam);
    EXPECT_EQ(run->scene.find("finishBtl").size(), 1u);

    // The host's recording is what the local server recorded of what it
    // sent, heartbeats aside, and both begin with the user list and the close.
    ASSERT_GE(run->recordedTexts.size(), 2u);
    std::vector<std::string> withoutNop;
    for (const std::string& text : run->recordedTexts) {
        if (text.find("\"cmd\":\"nop\"") == std::string::npos) withoutNop.push_back(text);
    }
    EXPECT_EQ(withoutNop, run->serverTexts);
    EXPECT_NE(run->recordedTexts[0].find("\"cmd\":\"joinCBasic\""), std::string::npos);
    EXPECT_NE(run->recordedTexts[1].find("\"cmd\":\"closeJoin\""), std::string::npos);

    // Every command read from its received text writes the same text again:
    // the recording holds the texts as received, the scene what they read as.
    {
        const int close = firstNamed(cmds, "closeJoin");
        int from = close;
        while (from > 0 && cmds[static_cast<size_t>(from)].name != "joinCBasic") --from;
        ASSERT_EQ(run->recordedTexts.size(), cmds.size() - static_cast<size_t>(from));
        for (size_t i = 0; i < run->recordedTexts.size(); ++i) {
            EXPECT_EQ(run->recordedTexts[i], cmds[static_cast<size_t>(from) + i].text + "\n") << i;
        }
    }

    // Both saved forms play back the live commands: the same texts, each
    // pushed when the playback clock reached its frame.
    const std::vector<const PushedCmd*> live = replayable(cmds);
    ASSERT_FALSE(run->plainReplay.empty());
    ASSERT_FALSE(run->compressedReplay.empty());
    EXPECT_LT(run->compressedReplay.size(), run->plainReplay.size());
    for (const std::vector<uint8_t>* bytes : {&run->plainReplay, &run->compressedReplay}) {
        RecordingScene replayed;
        ASSERT_TRUE(battlekit::playReplay(*bytes, replayed));
        const std::vector<PushedCmd>& again = replayed.getCmds();
        ASSERT_EQ(again.size(), live.size());
        for (size_t i = 0; i < again.size(); ++i) {
            ASSERT_EQ(again[i].text, live[i]->text) << "entry " << i;
            ASSERT_EQ(again[i].frame, again[i].execFrame) << again[i].text;
        }
    }
}

TEST_F(OfflineBattleTest, TheSameSeedGivesTheSameReplayByteForByte) {
    std::map<unsigned, std::vector<uint8_t>> replays;
    for (unsigned seed : {3u, 4u, 5u}) {
        std::unique_ptr<OfflineBattleRun> first = battlekit::runOfflineBattle(plan(seed));
        ASSERT_TRUE(first->closed) << seed;
        ASSERT_FALSE(first->plainReplay.empty()) << seed;
        replays[seed] = first->plainReplay;
        if (seed != 3u) continue;
        std::unique_ptr<OfflineBattleRun> second = battlekit::runOfflineBattle(plan(seed));
        ASSERT_TRUE(second->closed);
        EXPECT_EQ(second->plainReplay, first->plainReplay);
        EXPECT_EQ(second->compressedReplay, first->compressedReplay);
        EXPECT_EQ(second->hostFrames, first->hostFrames);
    }
    // Every seed's battle is a whole one that plays back.
    for (const auto& [seed, bytes] : replays) {
        RecordingScene replayed;
        ASSERT_TRUE(battlekit::playReplay(bytes, replayed)) << seed;
        EXPECT_FALSE(replayed.find("finishBtl").empty()) << seed;
    }
}

// A host kept from battle to battle holds only the last battle: its
// recording is that battle's alone, the local server and its replay record
// are gone once the battle ends.
TEST_F(OfflineBattleTest, AHostKeptOverBattlesHoldsOnlyTheLastOne) {
    auto host = std::make_unique<BattleServerInstance>();
    battlekit::OfflineBattlePlan p = plan(7u);
    p.host = host.get();
    std::vector<size_t> recorded;
    for (int battle = 0; battle < 3; ++battle) {
        std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(p);
        ASSERT_TRUE(run->closed) << battle;
        EXPECT_EQ(host->getBattleServerLayer(), nullptr) << "the local server goes with its battle";
        const Battle::ReplayData* recording = host->getRecordReplay().getData();
        ASSERT_NE(recording, nullptr);
        recorded.push_back(recording->getProtocolCount());
        EXPECT_EQ(recording->getProtocolCount(), run->recordedTexts.size());
    }
    EXPECT_GT(recorded[0], 0u);
    EXPECT_EQ(recorded[1], recorded[0]) << "the same battle again, not both";
    EXPECT_EQ(recorded[2], recorded[0]);
}

// What is heard never changes what happens: with sound effects on, the
// presentation picks its variants every frame, and the battle's command
// stream and replay are still those of the same battle with sound off.
TEST_F(OfflineBattleTest, TheCommandStreamIsTheSameWithSoundOnAndOff) {
    std::vector<std::vector<std::string>> streams;
    std::vector<std::vector<uint8_t>> replays;
    for (bool soundOn : {false, true}) {
        Sound::SoundManager* sound = Sound::SoundManager::create();
        ASSERT_NE(sound, nullptr);
        sound->retain();
        sound->setSEEnabled(soundOn);
        battlekit::OfflineBattlePlan p = plan(6u);
        int heard = 0;
        p.onFrame = [&](BattleServerInstance&, int) {
            sound->playSEWithPositionRandom3("SE_WEP_BOM", "SE_WEP_WATER", "SE_WEP_SLEEP", engine::Point(), 1.f);
            sound->playHitSE(1, 4, engine::Point(), 1.f);
            sound->playBombSE(engine::Point(), 1.f);
            ++heard;
        };
        std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(p);
        sound->release();
        ASSERT_TRUE(run->closed) << soundOn;
        ASSERT_GT(heard, 0);
        std::vector<std::string> texts;
        for (const PushedCmd& cmd : run->scene.getCmds()) texts.push_back(cmd.text);
        streams.push_back(texts);
        replays.push_back(run->plainReplay);
    }
    ASSERT_FALSE(streams[0].empty());
    EXPECT_EQ(streams[1], streams[0]);
    EXPECT_EQ(replays[1], replays[0]);
}

TEST_F(OfflineBattleTest, WithTheShortArraysOnWalksAttacksAndCostsTravelInArraysAndStillPlayBack) {
    {
        std::ifstream in(packaged + "MasterBattleValue.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value table;
        ASSERT_TRUE(Util::JsonValue::parse(text.str(), table));
        int id = 1000;
        for (const char* key : {"USE_SHORT_SERVERCMD_UNIT_WALK_ARRAY", "USE_SHORT_SERVERCMD_START_ATK_ARRAY",
                                "NO_SEND_SERVERCMD_BALL_COST_DECIMAL_FLOAT"}) {
            Json::Value value;
            value["id"] = ++id;
            value["key"] = key;
            value["value"] = 1;
            table["ParamArray"].append(value);
        }
        writeResource("MasterBattleValue.json", Util::JsonValue::toCompactString(table));
        ASSERT_TRUE(master()->initMasterData());
    }
    std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(plan(3));
    ASSERT_TRUE(run->closed);

    // Walks only in their arrays and melee attacks in theirs (shots still
    // travel one by one), each array within its cap; costs in cost arrays.
    EXPECT_TRUE(run->scene.find("wlk").empty());
    ASSERT_FALSE(run->scene.find("wlkArr").empty());
    ASSERT_FALSE(run->scene.find("atkArr").empty());
    EXPECT_FALSE(run->scene.find("costArr").empty());
    for (const PushedCmd* cmd : run->scene.find("wlkArr")) {
        const int count = Util::JsonValue::getInt(RecordingScene::json(*cmd), "cnt");
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 16);
    }
    for (const PushedCmd* cmd : run->scene.find("atkArr")) {
        const int count = Util::JsonValue::getInt(RecordingScene::json(*cmd), "cnt");
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 8);
    }
    EXPECT_FALSE(run->scene.find("finishBtl").empty());

    // The arrays read back to their received texts and play back the same.
    const std::vector<const PushedCmd*> live = replayable(run->scene.getCmds());
    RecordingScene replayed;
    ASSERT_TRUE(battlekit::playReplay(run->plainReplay, replayed));
    ASSERT_EQ(replayed.getCmds().size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) ASSERT_EQ(replayed.getCmds()[i].text, live[i]->text) << i;
}

}  // namespace
