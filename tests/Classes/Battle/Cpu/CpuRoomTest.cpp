// The CPU opponent in a running room of the local server, on the sample
// master data: its queued summons are executed like a client's, and the same
// seed gives the same play.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "../Room/RoomFixture.h"

namespace roomtest {
namespace {

using Room = BtlServer::BattleServerFacilitator;

class CpuRoomTest : public RoomFixture {
protected:
    static constexpr unsigned kCpu = 303;

    // A battle under way: a human on team 1, the CPU user on team 2 with the
    // sample deck in one set and its think record, the frame counter running.
    void startBattle() {
        frame();
        room().setBattleMode(Battle::BattleMode::Offline);
        room().setTeamMemberCounts(1, 1);
        addUser(kUserA, 1);
        DataBase::UserInfo* cpu = addUser(kCpu, 2, DataBase::USER_STATE_CPU);
        cpu->deck.selectAllUnit();
        cpu->maxCost = 30;
        cpu->costPerFrame = 1.0f / 180.0f;
        cpu->initCost();
        room().addCpuThink(*cpu);
        Battle::FrameParam f = world().getFrameParam();
        f.tmS = f.tmC;
        f.tmF = f.tmC + 3000;
        world().setFrameParam(f);
        room().changeState(Room::kStateBattle);
        clearSent();
    }

    // The CPU user's summons sent so far: unit ID and cell of each.
    std::vector<std::string> cpuSummons() const {
        std::vector<std::string> out;
        for (const Json::Value& json : sent("smnU")) {
            if (json["userID"].asUInt() != kCpu) continue;
            out.push_back(json["id"].asString() + "@" + json["x"].asString() + "," + json["y"].asString());
        }
        return out;
    }
};

TEST_F(CpuRoomTest, TheCpuUserSummonsThroughTheRoomsOwnRequests) {
    startBattle();
    DataBase::UserInfo* cpu = users().GetUserInfo(kCpu);
    ASSERT_NE(cpu, nullptr);
    const int costBefore = cpu->cost.getHaveCost();
    // 20 frames of waiting; the request is queued in the 21st frame and runs at its end.
    frames(20);
    EXPECT_TRUE(cpuSummons().empty());
    frame();
    const auto summons = sent("smnU");
    ASSERT_FALSE(summons.empty());
    EXPECT_EQ(summons[0]["userID"].asUInt(), kCpu);
    EXPECT_NE(summons[0]["chrID"].asUInt(), 0u);
    // The first summon of a 30-cost user is the first unit of its set.
    EXPECT_EQ(summons[0]["id"].asInt(), kSampleDeck[0]);
    EXPECT_LT(cpu->cost.getHaveCost(), costBefore);
    EXPECT_EQ(room().getCpuThinks()[kCpu].summonCount, 1);
}

// The CPU's side plays under the player's cost gauge: over a long stretch it
// summons no more than the gauge it started with and what it refilled, and
// the room never has to refuse one of its summons.
TEST_F(CpuRoomTest, TheCpuUserSpendsNoMoreThanItsCostGaugeGives) {
    startBattle();
    DataBase::UserInfo* cpu = users().GetUserInfo(kCpu);
    ASSERT_NE(cpu, nullptr);
    const int start = cpu->cost.getHaveCost();
    constexpr int kFrames = 2400;
    frames(kFrames);
    int spent = 0;
    int summons = 0;
    for (const Json::Value& json : sent("smnU")) {
        if (json["userID"].asUInt() != kCpu) continue;
        EXPECT_NE(json["chrID"].asUInt(), 0u) << "a refused summon of unit " << json["id"].asInt();
        const DataBase::UnitInfo* unit = cpu->deck.getUnitInfoWithUnitID(json["id"].asInt());
        ASSERT_NE(unit, nullptr);
        spent += unit->getCost();
        ++summons;
    }
    EXPECT_GE(summons, 3);
    // The full gauge, and at most a point every 3 seconds (the refill of the
    // battle's last half minute, its fastest).
    EXPECT_LE(spent, start + kFrames / 90 + 1);
    EXPECT_GE(cpu->cost.getHaveCost(), 0);
}

TEST_F(CpuRoomTest, TheSameSeedGivesTheSamePlay) {
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        TearDown();
        SetUp();
        startBattle();
        frames(600);
        run = cpuSummons();
    }
    EXPECT_GE(runs[0].size(), 3u);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace roomtest
