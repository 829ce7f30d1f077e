// The room's frame: the frame counter, the unit pass over one snapshot of
// the IDs, the extra passes, the removal of erased objects, the finish test
// with its commands, the count-down, and the changed-flag notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunFixture.h"

namespace runtest {
namespace {

using BtlServer::BattleServerFacilitator;
using BtlServer::ChrParam;

// A unit that brings a new unit onto the field while it decides.
class Spawner : public ChrParam {
public:
    // Creates one unit only: spawnedID stays 0 until the first call and blocks creation on later
    // ones, so the test can follow a single newcomer by its ID.
    bool think_First(const DataBase::UnitInfo*) override {
        if (spawnedID == 0) spawnedID = battleData->createUnit(userID, RunFixture::kTurret, IXYH(2, 0, 0), 0, 0, 0);
        return false;
    }
    unsigned spawnedID = 0;
};

// The tests drive the room one updateBattleFrame at a time and read the effect from the world's
// frame counter, the units' wait counters and the commands kept by the host. A wait that drops by
// one stands for one pass of decisions, which makes passes countable without looking inside them.
class FrameStepTest : public RunFixture {
public:
    // Puts the finish frame into the current world and switches the room to the battle state. It
    // does not reset the frame counter, so a fresh battle needs a new world set up before this
    // call.
    void startBattle(int finishFrame) {
        Battle::FrameParam frames;
        frames.tmF = finishFrame;
        world->setFrameParam(frames);
        room.setStepState(BattleServerFacilitator::kStepStateBattle);
    }

    // Counts everything since the host's list was last cleared, not just the latest update.
    int sent(const std::string& name) const { return static_cast<int>(host.getSentServerCmds(name).size()); }
};

TEST_F(FrameStepTest, EachUpdateIsOneFrameOfDecisions) {
    startBattle(100);
    ChrParam* chr = place(kUserA, kTurret, IXYH(4, 2, 0));
    chr->thinkWaitFrame = 10;
    room.updateBattleFrame(world.get());
    EXPECT_EQ(world->getCurrentFrame(), 1);
    EXPECT_EQ(chr->thinkWaitFrame, 9);

    // The normal pass takes the wait from 9 to 8 and the three extra ones take it to 5, while the
    // frame counter moves by one.
    room.setExtraStepCount(3);
    room.updateBattleFrame(world.get());
    EXPECT_EQ(world->getCurrentFrame(), 2) << "extra passes do not count frames";
    EXPECT_EQ(chr->thinkWaitFrame, 5) << "one pass and three extra";

    room.setExtraStepCount(0);
    room.setThinkEnabled(false);
    room.updateBattleFrame(world.get());
    EXPECT_EQ(chr->thinkWaitFrame, 5) << "with thinking off nobody decides";
}

TEST_F(FrameStepTest, AUnitMadeDuringThePassFirstDecidesInTheNextFrame) {
    startBattle(100);
    // Put together by hand because the unit has to be a Spawner, whose think_First creates the
    // newcomer.
    DataBase::UnitInfo* record = users.GetUnitInfoWithUnitID(kUserA, kTurret);
    auto* spawner = new Spawner();
    spawner->setBattleData(world.get());
    spawner->setUserID(kUserA);
    spawner->setChrID(world->GetNeoChrID());
    spawner->unitID = kTurret;
    spawner->initWithUnitInfo(*record);
    world->pushBackObject(spawner);
    spawner->setMyPosAndCollision(IXYH(4, 2, 0));
    // Set after the unit is initialised, so that it decides in the very first frame instead of
    // sitting out a start wait.
    spawner->thinkWaitFrame = 0;

    room.updateBattleFrame(world.get());
    ChrParam* spawned = world->getChrParam(spawner->spawnedID);
    ASSERT_NE(spawned, nullptr);
    // The newcomer is already in the world but its wait is untouched, because the pass runs over
    // the IDs collected before it was created. The next frame takes off the first one.
    EXPECT_EQ(spawned->thinkWaitFrame, ChrParam::kStartWaitFrame) << "not in this frame's snapshot";
    room.updateBattleFrame(world.get());
    EXPECT_EQ(spawned->thinkWaitFrame, ChrParam::kStartWaitFrame - 1);
}

TEST_F(FrameStepTest, ErasedObjectsLeaveAtTheEndOfTheFrame) {
    startBattle(100);
    ChrParam* gone = place(kUserA, kTurret, IXYH(4, 2, 0));
    // Kept in advance, because the unit must not be read through its pointer once the update has
    // removed it.
    const unsigned goneID = gone->getChrID();
    ChrParam* stays = place(kUserB, kTurret, IXYH(4, 2, 0));
    gone->eraseFlag = true;
    room.updateBattleFrame(world.get());
    EXPECT_EQ(world->getObject(goneID), nullptr);
    EXPECT_EQ(world->getObject(stays->getChrID()), stays);
}

TEST_F(FrameStepTest, TheBattleEndsAtTheFinishFrameOrWhenForced) {
    struct Case {
        bool onTimeLimit;
        int forcedAt;  // the update that sets the forced flag, 0 never
        int endsAt;    // the frame on which it ends, 0 not within 6
    };
    // The room is not rebuilt between cases, so the case that never ends comes first.
    const Case cases[] = {{false, 0, 0}, {true, 0, 3}, {false, 2, 2}, {true, 1, 1}};
    for (const Case& c : cases) {
        world = makeWorld();
        // The room keeps its state, forced flag and sent commands from the case before, so all are
        // reset along with the new world.
        room.setStepState(0);
        room.setForcedFinish(false);
        host.clearSentServerCmds();
        room.setFinishOnTimeLimit(c.onTimeLimit);
        startBattle(3);
        world->setNoDrawEnabled(true);
        // Gives team 2 the lead, so the winner checked below is settled in each case that ends.
        world->addScore(2, 1);
        int endedAt = 0;
        for (int frame = 1; frame <= 6; ++frame) {
            // The flag is set before the update, so the battle ends within that same frame.
            if (frame == c.forcedAt) room.setForcedFinish(true);
            room.updateBattleFrame(world.get());
            // Only the first finished frame is noted. The loop still goes on to 6, so the later
            // check of the frame counter shows that updates after the finish do nothing more.
            if (world->isFinished() && endedAt == 0) endedAt = frame;
        }
        EXPECT_EQ(endedAt, c.endsAt) << c.onTimeLimit << " " << c.forcedAt;
        if (c.endsAt == 0) {
            EXPECT_EQ(sent("finishBtl"), 0);
            EXPECT_TRUE(room.isSummonEnabled());
            continue;
        }
        EXPECT_EQ(world->getCurrentFrame(), c.endsAt) << "no frame after the finish";
        EXPECT_NE(room.getStepState(), BattleServerFacilitator::kStepStateBattle);
        EXPECT_FALSE(room.isSummonEnabled());
        ASSERT_EQ(sent("finishBtl"), 1);
        const Json::Value finish = host.getSentServerCmds("finishBtl")[0];
        EXPECT_EQ(finish["winTeamIdx"].asInt(), 2);
        EXPECT_EQ(room.getWinTeamIndex(), 2);
        EXPECT_EQ(room.getJudgementText(), world->getJudgementText());
        EXPECT_FALSE(room.getJudgementText().empty());
    }
}

TEST_F(FrameStepTest, TheCountDownOnlyRunsTheLocationAreas) {
    room.setStepState(BattleServerFacilitator::kStepStateCountDown);
    ChrParam* chr = place(kUserA, kTurret, IXYH(4, 2, 0));
    chr->thinkWaitFrame = 10;
    room.updateBattleFrame(world.get());
    // Neither the frame counter nor the unit's wait moves, so the count-down uses up none of the
    // battle time.
    EXPECT_EQ(world->getCurrentFrame(), 0);
    EXPECT_EQ(chr->thinkWaitFrame, 10);
}

TEST_F(FrameStepTest, ChangedTeamInfoIsSentElseTheKeen) {
    // Both flags are raised on purpose: the team info goes out alone and clears both, so no keen
    // follows in the next update.
    world->teamInfoChanged = true;
    world->keenChanged = true;
    room.updateBattleFrame(world.get());
    EXPECT_EQ(sent("teamInfo"), 1);
    EXPECT_EQ(sent("keen"), 0);
    EXPECT_FALSE(world->isTeamInfoChanged());
    EXPECT_FALSE(world->isKeenChanged());

    room.updateBattleFrame(world.get());
    // The commands are not cleared in between, so a total of 1 is the notice from the first update
    // and means that the second sent none.
    EXPECT_EQ(sent("teamInfo") + sent("keen"), 1) << "nothing changed, nothing sent";

    world->keenChanged = true;
    room.updateBattleFrame(world.get());
    EXPECT_EQ(sent("keen"), 1);
    EXPECT_FALSE(world->isKeenChanged());
}

}  // namespace
}  // namespace runtest
