// A whole battle on the sample master data: two users with their decks, a
// field with castles and bases, units summoned on both sides by a script,
// and the room stepping frames until the battle ends. The same seed must
// give the same command stream and the same end; another seed must end too.

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../CastleTown/MasterData/MasterDataFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace {

constexpr unsigned kUserA = 101;
constexpr unsigned kUserB = 202;
// The sample field 1: 20 cells wide, 5 rows deep, two bases.
constexpr int kFieldID = 1;
constexpr int kTimeLimitFrames = 90 * 30;
// The sample unit kinds: sword, bow, magic, goblin, knight.
const int kDeck[] = {10000, 10010, 10020, 20010, 20020};

struct BattleOutcome {
    std::vector<std::string> commands;  // "name json" in sending order
    std::string finalState;
    int winner = 0;
    int frames = 0;
    int peakUnits = 0;
    bool finished = false;
    std::string judgement;
    int summoned = 0;
};

class WholeBattleTest : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        mastertest::MasterFixture::SetUp();
        useSampleResources();
        ASSERT_TRUE(master()->initMasterData());
    }

    std::unique_ptr<DataBase::UserInfo> makeUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : kDeck) {
            DataBase::UnitInfo* info = user->deck.appendUnitWithUnitID(unit, master());
            EXPECT_NE(info, nullptr) << unit;
            if (!info || !info->getMasterUnitParameter()) continue;
            // The sample's area texts carry no grid, so the deck records get
            // small areas of their own: melee reach two cells, shots four,
            // and the search looks a little further ahead.
            const DataBase::MasterUnitParameter* m = info->getMasterUnitParameter();
            const char* grid = (m->atkType & 2) ? ".SSSScc|*SSSScc|.SSSScc" : "..ccc|*AAcc|..ccc";
            info->setOfsArrayWithStr(0, grid, m->mvTypeLand, m->atkLevelType);
        }
        return user;
    }

    BattleOutcome play(unsigned seed) {
        Util::InitRand(seed);
        BattleOutcome out;
        testkit::RecordingHost host;
        DataBase::AllUsers users;
        host.setAllUsers(&users);
        users.AppendUser(makeUser(kUserA, DataBase::TEAM_INDEX_A));
        users.AppendUser(makeUser(kUserB, DataBase::TEAM_INDEX_B));
        BtlServer::BattleServerFacilitator room;
        auto world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(&room);
        world->setBtlFieldID(kFieldID);
        BattleData::CastleWallInfo a, b;
        a.userID = static_cast<int>(kUserA);
        b.userID = static_cast<int>(kUserB);
        world->buildCastle(a, b, false);
        world->buildBase();
        world->setNoDrawEnabled(true);
        Battle::FrameParam frames;
        frames.tmF = kTimeLimitFrames;
        world->setFrameParam(frames);
        room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);

        const int depth = world->getFieldInfo().iDepth;
        int next = 0;
        // Generous: the battle must end by the time limit at the latest.
        for (int frame = 0; frame < kTimeLimitFrames + 10 && !world->isFinished(); ++frame) {
            // The script: every 20 frames each side sends one unit from its
            // castle's edge, in deck order, row by row.
            if (frame % 20 == 0 && frame < kTimeLimitFrames - 300) {
                const int unit = kDeck[next % 5];
                const IXYH cell(3, next % depth, 0);
                if (world->summonUnit(kUserA, unit, cell, false, false, 0)) ++out.summoned;
                if (world->summonUnit(kUserB, kDeck[(next + 2) % 5], cell, false, false, 0)) ++out.summoned;
                ++next;
            }
            room.updateBattleFrame(world.get());
            out.peakUnits = std::max(out.peakUnits, world->getLiveUnitCount(1) + world->getLiveUnitCount(2));
        }

        out.finished = world->isFinished();
        out.winner = world->getWinTeamIndex();
        out.frames = world->getCurrentFrame();
        out.judgement = room.getJudgementText();
        for (const testkit::RecordingHost::SentServerCmd& cmd : host.getSentServerCmds())
            out.commands.push_back(cmd.name + " " + Util::JsonValue::toCompactString(cmd.json));

        std::vector<Battle::UnitLocationInfo> units;
        std::vector<Battle::BulletLocationInfo> bullets;
        world->getUnitAndBulletLocation(units, bullets);
        Json::Value state(Json::objectValue);
        for (const Battle::UnitLocationInfo& u : units) {
            Json::Value v;
            u.getToJsonValue(v);
            state["units"].append(v);
        }
        for (const Battle::BulletLocationInfo& blt : bullets) {
            Json::Value v;
            blt.getToJsonValue(v);
            state["bullets"].append(v);
        }
        for (int team : {1, 2}) {
            state["score"].append(world->getMilliScore(team));
            state["keen"].append(world->getKeen(team));
            state["wall"].append(world->getCastleWallCurHp(team));
            state["defeated"].append(world->getDefeatUnitCount(team));
        }
        state["winner"] = out.winner;
        state["frame"] = out.frames;
        state["judgement"] = out.judgement;
        out.finalState = Util::JsonValue::toCompactString(state);
        return out;
    }
};

TEST_F(WholeBattleTest, TheSameSeedPlaysTheSameBattle) {
    const BattleOutcome first = play(20261227u);
    const BattleOutcome second = play(20261227u);

    ASSERT_TRUE(first.finished);
    EXPECT_GT(first.summoned, 40) << "both sides kept summoning";
    EXPECT_GE(first.peakUnits, 10);
    EXPECT_TRUE(first.winner == 1 || first.winner == 2) << "no draw with the switch on";
    EXPECT_FALSE(first.judgement.empty()) << "the room keeps the judgement record";
    EXPECT_LE(first.frames, kTimeLimitFrames);

    EXPECT_EQ(first.finalState, second.finalState);
    ASSERT_EQ(first.commands.size(), second.commands.size());
    for (size_t i = 0; i < first.commands.size(); ++i)
        ASSERT_EQ(first.commands[i], second.commands[i]) << "command " << i;

    // The room told the clients once how it ended.
    int finishes = 0;
    for (const std::string& cmd : first.commands) finishes += cmd.rfind("finishBtl ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(finishes, 1);
    Json::Value finish;
    for (const std::string& cmd : first.commands) {
        if (cmd.rfind("finishBtl ", 0) == 0) {
            ASSERT_TRUE(Util::JsonValue::parse(cmd.substr(10), finish));
        }
    }
    EXPECT_EQ(finish["winTeamIdx"].asInt(), first.winner);
    // Each team's results travel with it.
    EXPECT_TRUE(finish["A"].isObject() && finish["B"].isObject());

    // The units fought: walks, attack starts, shots and damage went out.
    auto count = [&](const char* prefix) {
        int n = 0;
        for (const std::string& cmd : first.commands) n += cmd.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    };
    for (const char* name : {"wlk ", "atk ", "shtU ", "dmg "}) EXPECT_GT(count(name), 0) << name;
}

TEST_F(WholeBattleTest, AnotherSeedStillEndsProperly) {
    const BattleOutcome first = play(20261227u);
    const BattleOutcome other = play(7u);
    ASSERT_TRUE(other.finished);
    EXPECT_TRUE(other.winner == 1 || other.winner == 2);
    EXPECT_LE(other.frames, kTimeLimitFrames);
    EXPECT_FALSE(other.judgement.empty());
    EXPECT_NE(first.commands, other.commands) << "the seed reaches the battle";
}

}  // namespace
