/*
 * Checks the room's CPU play: which unit a think record picks, which cell it gets, how long it
 * waits, and which users are played at all. Picks and cells hang on random draws, so those tests
 * seed the generator, replay the expected draws by hand, seed it again and call the room; the
 * replay must keep the same order and ranges. The timing tests put a CpuThink into the room's map,
 * run thinkCpuClient frame by frame and read the queued requests. Adding a user makes no record,
 * so a test has to store one or let the room create it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CpuFixture.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"

namespace cputest {
namespace {

using Room = BtlServer::BattleServerFacilitator;

class CpuTest : public CpuFixture {};

// The weighted list of the full deck: every candidate (top cost 8) entered
// 8 - cost + 1 times, in deck order; the cannon is fired by hand and never listed.
std::vector<int> fullDeckWeights() {
    std::vector<int> list;
    const std::pair<int, int> weights[] = {{CpuFixture::kCheap, 7}, {CpuFixture::kMiddle, 4}, {CpuFixture::kLarge, 1},
                                           {CpuFixture::kLimited, 1}, {CpuFixture::kFront, 8}};
    // Order matters because the pick is an index into this list. Its 21 entries are 0-6 kCheap,
    // 7-10 kMiddle, 11 kLarge, 12 kLimited and 13-20 kFront, so a draw of 8 gives kMiddle.
    for (const auto& w : weights) list.insert(list.end(), static_cast<size_t>(w.second), w.first);
    return list;
}

// kCheap has to stay in front: it is the unit the first-unit rule is expected to return, and the
// weighted list follows this order too.
const std::vector<int> kFullDeck = {CpuFixture::kCheap, CpuFixture::kMiddle, CpuFixture::kLarge,
                                    CpuFixture::kLimited, CpuFixture::kFront, CpuFixture::kCannon};

// The rule compares the count with 10 plus a draw that is never negative, so counts 0 to 9 give
// the first unit whatever the seed.
TEST_F(CpuTest, FirstTenSummonsOfAThirtyCostUserTakeTheFirstUnit) {
    DataBase::UserInfo* cpu = addCpu(kFullDeck);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        for (int count = 0; count < 10; ++count) {
            Util::InitRand(seed);
            BtlServer::CpuThink think;
            think.summonCount = count;
            EXPECT_EQ(room.getNextSummonUnitID(think, cpu, false, 1), kCheap) << seed << " " << count;
        }
    }
}

TEST_F(CpuTest, LaterSummonsDrawFromTheWeightedListInTheDrawOrder) {
    DataBase::UserInfo* cpu = addCpu(kFullDeck);
    const std::vector<int> list = fullDeckWeights();
    bool sawFirstByRule = false;
    bool sawDrawn = false;
    for (int count : {10, 15, 20, 24, 25, 40}) {
        for (unsigned seed = 1; seed <= 25; ++seed) {
            // Replays the draws: one Rand(15) for the first-unit rule, then one for the entry.
            Util::InitRand(seed);
            // r lies in 0..14, so the limit 10 + r lies in 10..24. With a count of 15 the list is
            // used when r is at most 5, and from 24 on it is used for every r.
            const int r = Util::Rand(15);
            int expected = list.front();
            if (count >= 10 + r) {
                expected = list[static_cast<size_t>(Util::Rand(static_cast<int>(list.size())))];
                sawDrawn = true;
            } else {
                sawFirstByRule = true;
            }
            // The next number after the replayed draws serves as a marker: if the room drew once
            // more or once less, its own next number would come from another place in the
            // sequence.
            const int after = Util::Rand(1000000);

            Util::InitRand(seed);
            BtlServer::CpuThink think;
            think.summonCount = count;
            EXPECT_EQ(room.getNextSummonUnitID(think, cpu, false, 1), expected) << count << " " << seed;
            // No draw more, no draw less.
            EXPECT_EQ(Util::Rand(1000000), after) << count << " " << seed;
            if (count >= 25) {
                EXPECT_GE(count, 10 + r);
            }
        }
    }
    // Guards against a hollow pass: had the chosen seeds taken just one of the two branches, the
    // comparisons above would say nothing about the other.
    EXPECT_TRUE(sawFirstByRule);
    EXPECT_TRUE(sawDrawn);
}

struct ListCase {
    const char* name;
    std::vector<std::pair<int, int>> summoned;  // unit, count
    // Multiplies a unit's summon limit. kLimited with 2 summons is out at factor 1 (limit 2) but
    // back in at factor 2 (limit 4).
    int factor;
    std::vector<std::pair<int, int>> weights;   // the expected weighted list
};

TEST_F(CpuTest, CandidatesAndWeightsFollowTheSummonCounts) {
    // A summoned kLarge still sets the top cost while it is below its own limit of 5. At 5 summons
    // it no longer counts, so with kLimited also used up the top is kMiddle's 5 and the weights
    // become 5-2+1=4, 5-5+1=1 and 5-1+1=5.
    const ListCase cases[] = {
        {"fresh deck", {}, 1, {{kCheap, 7}, {kMiddle, 4}, {kLarge, 1}, {kLimited, 1}, {kFront, 8}}},
        // A summoned large unit leaves the list but still sets the top cost.
        {"large unit summoned", {{kLarge, 1}}, 1, {{kCheap, 7}, {kMiddle, 4}, {kLimited, 1}, {kFront, 8}}},
        {"limit reached", {{kLimited, 2}}, 1, {{kCheap, 7}, {kMiddle, 4}, {kLarge, 1}, {kFront, 8}}},
        {"limit scaled by the factor", {{kLimited, 2}}, 2, {{kCheap, 7}, {kMiddle, 4}, {kLarge, 1}, {kLimited, 1}, {kFront, 8}}},
        // The summoned large unit still sets the top cost of 8.
        {"both 8-cost units out", {{kLarge, 1}, {kLimited, 2}}, 1, {{kCheap, 7}, {kMiddle, 4}, {kFront, 8}}},
        // Without any 8-cost candidate the top cost is 5.
        {"top cost falls", {{kLarge, 5}, {kLimited, 2}}, 1, {{kCheap, 4}, {kMiddle, 1}, {kFront, 5}}},
    };
    for (const ListCase& c : cases) {
        // Each case needs a new user, since summon counts set by the case before would otherwise
        // carry over.
        users.ClearAllUser();
        DataBase::UserInfo* cpu = addCpu(kFullDeck);
        for (const auto& s : c.summoned) cpu->setSummonCount(s.first, s.second);
        std::vector<int> list;
        for (const auto& w : c.weights) list.insert(list.end(), static_cast<size_t>(w.second), w.first);
        for (unsigned seed = 1; seed <= 10; ++seed) {
            Util::InitRand(seed);
            // Uses up the draw of the first-unit rule. Its value is of no interest here, because a
            // count of 100 is past any limit, but without it the next draw would be the wrong one.
            Util::Rand(15);
            const int expected = list[static_cast<size_t>(Util::Rand(static_cast<int>(list.size())))];
            Util::InitRand(seed);
            BtlServer::CpuThink think;
            think.summonCount = 100;
            EXPECT_EQ(room.getNextSummonUnitID(think, cpu, false, c.factor), expected) << c.name << " " << seed;
        }
    }
}

// The rows fit e = maxCost / 3 and d = maxCost / 2, both rounded down, with d at least 1. A
// maximum of 15 gives 5 and 7, so the rule ends at 12; maxima of 1 and 0 both give 0 and 1.
struct CostCase {
    int maxCost;
    int alwaysFirstBelow;  // e
    int neverFirstFrom;    // e + d
};

TEST_F(CpuTest, TheFirstUnitRuleScalesWithTheMaximumCost) {
    const CostCase cases[] = {{30, 10, 25}, {15, 5, 12}, {60, 20, 50}, {1, 0, 1}, {0, 0, 1}};
    for (const CostCase& c : cases) {
        users.ClearAllUser();
        DataBase::UserInfo* cpu = addCpu(kFullDeck, c.maxCost);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            BtlServer::CpuThink think;
            think.summonCount = c.alwaysFirstBelow - 1;
            Util::InitRand(seed);
            // With e = 0 no count lies below the limit, so the count would be -1 and this half is
            // skipped.
            if (think.summonCount >= 0) {
                EXPECT_EQ(room.getNextSummonUnitID(think, cpu, false, 1), kCheap);
            }
            // From e + d on the first-unit rule never holds: the pick is the second draw.
            think.summonCount = c.neverFirstFrom;
            const std::vector<int> list = fullDeckWeights();
            Util::InitRand(seed);
            // The range of the first draw is d itself, so it changes with the maximum cost: 15 for
            // a cost of 30, 7 for a cost of 15.
            const int d = c.neverFirstFrom - c.alwaysFirstBelow;
            Util::Rand(d);
            const int expected = list[static_cast<size_t>(Util::Rand(static_cast<int>(list.size())))];
            Util::InitRand(seed);
            EXPECT_EQ(room.getNextSummonUnitID(think, cpu, false, 1), expected) << c.maxCost << " " << seed;
        }
    }
}

TEST_F(CpuTest, NoUnitWithoutDeckOrCandidates) {
    BtlServer::CpuThink think;
    EXPECT_EQ(room.getNextSummonUnitID(think, nullptr, false, 1), -1);
    DataBase::UserInfo* empty = addUser(88, DataBase::TEAM_INDEX_B, DataBase::USER_STATE_CPU, {});
    EXPECT_EQ(room.getNextSummonUnitID(think, empty, false, 1), -1);
    // The count is still 0 here, so the first-unit rule applies. The -1 shows that it takes the
    // first candidate and not simply the first unit of the deck.
    DataBase::UserInfo* cannonOnly = addUser(89, DataBase::TEAM_INDEX_B, DataBase::USER_STATE_CPU, {kCannon});
    EXPECT_EQ(room.getNextSummonUnitID(think, cannonOnly, false, 1), -1);
}

TEST_F(CpuTest, ANewRecordWaitsTwentyFramesThenSummonsAndWaitsFive) {
    addCpu({kMiddle});
    room.getCpuThinks()[kCpu] = BtlServer::CpuThink();
    // A fresh record starts at 20 and each frame takes one off. The frame that reaches 0 does not
    // act yet; the one after it does.
    think(20);
    EXPECT_TRUE(queuedSummons().empty());
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 0);
    think(1);
    const auto summons = queuedSummons();
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].user, kCpu);
    EXPECT_EQ(summons[0].unitID, kMiddle);
    EXPECT_EQ(summons[0].boss, 0);
    EXPECT_FALSE(summons[0].senderCheckOff);
    EXPECT_EQ(summons[0].factor, 1);
    // Without castle or base the summon columns are the whole width.
    EXPECT_GE(summons[0].cell.x, 0);
    // Column 16 is allowed although the field is 16 wide, while the row must stay below the depth.
    EXPECT_LE(summons[0].cell.x, kWidth);
    EXPECT_GE(summons[0].cell.y, 0);
    EXPECT_LT(summons[0].cell.y, kDepth);
    EXPECT_EQ(summons[0].cell.h, 0);
    const BtlServer::CpuThink& after = room.getCpuThinks()[kCpu];
    EXPECT_EQ(after.waitFrames, 5);
    EXPECT_EQ(after.summonCount, 1);
    // The choice and its cell are dropped once the request is queued; if they stayed, the next
    // think would repeat this summon instead of choosing anew.
    EXPECT_EQ(after.nextUnitID, 0);
    EXPECT_FALSE(after.hasSummonCell());
}

TEST_F(CpuTest, TooLittleCostKeepsTheChoiceAndWaitsSeventeen) {
    DataBase::UserInfo* cpu = addCpu({kMiddle});
    cpu->cost.setHaveCost(4);
    BtlServer::CpuThink record;
    // A wait of 0 skips the opening 20 frames, so the very first think acts.
    record.waitFrames = 0;
    room.getCpuThinks()[kCpu] = record;
    think(1);
    EXPECT_TRUE(queuedSummons().empty());
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 17);
    EXPECT_EQ(room.getCpuThinks()[kCpu].nextUnitID, kMiddle);
    cpu->cost.setHaveCost(5);
    // These 17 frames only count the wait down, even though the cost of 5 is now exactly met. The
    // kept choice is summoned in the 18th.
    think(17);
    EXPECT_TRUE(queuedSummons().empty());
    think(1);
    ASSERT_EQ(queuedSummons().size(), 1u);
    EXPECT_EQ(queuedSummons()[0].unitID, kMiddle);
}

TEST_F(CpuTest, OnlySummonedLargeUnitsLeaveNothingToSummonForFortyFiveFrames) {
    DataBase::UserInfo* cpu = addCpu({kLarge});
    // One summon of the five allowed: the limit is not reached, yet a large unit that is already
    // out is not offered again, and it is the only unit in the deck.
    cpu->setSummonCount(kLarge, 1);
    BtlServer::CpuThink record;
    record.waitFrames = 0;
    room.getCpuThinks()[kCpu] = record;
    think(1);
    EXPECT_TRUE(queuedSummons().empty());
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 45);
    EXPECT_EQ(room.getCpuThinks()[kCpu].nextUnitID, 0);
    // The wait runs out without a new attempt; the next frame tries, finds nothing and sets 45
    // again, so attempts come every 46 frames.
    think(45);
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 0);
    think(1);
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 45);
    EXPECT_TRUE(queuedSummons().empty());
}

TEST_F(CpuTest, TheSummonCellIsDrawnInOrderAndTheFrontUnitStandsNearTheFront) {
    for (int unitID : {kCheap, kFront}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            users.ClearAllUser();
            DataBase::UserInfo* cpu = addCpu({unitID});
            BtlServer::CpuThink think;
            think.nextUnitID = unitID;
            // No castle or base of team 2: columns 0 to the width.
            const int lo = 0;
            const int hi = kWidth;
            Util::InitRand(seed);
            // Drawn for the front unit as well, though its value is then replaced. Leaving it out
            // would shift every later draw.
            int x = Util::Rand(lo, hi + 1);
            if (unitID == kFront) {
                // Each draw is bounded by the one before, which pulls f towards 0 and the column
                // towards hi. With a = 9, b = 4 and f = 1 the unit stands in column 15.
                const int a = Util::Rand(hi - lo + 1);
                const int b = Util::Rand(a + 1);
                const int f = Util::Rand(b + 1);
                x = hi - f;
            }
            const int y = Util::Rand(kDepth);
            Util::InitRand(seed);
            // Starts outside the field, so a call that leaves the cell untouched cannot pass the
            // comparison.
            IXYH cell(-1, -1, -1);
            room.getCpuSummonPos(cell, think, cpu, world, false);
            EXPECT_EQ(cell, IXYH(x, y, 0)) << unitID << " " << seed;
        }
    }
}

TEST_F(CpuTest, DuringTheCountDownThePlanIsSummonedInOrderAtItsCells) {
    DataBase::UserInfo* cpu = addCpu({kCheap, kMiddle, kFront});
    // The plan's order differs from the deck's on purpose: following the deck instead would bring
    // kCheap out first.
    cpu->defenseUnits.mLocations = {{kMiddle, IXYH(3, 1, 0)}, {kCheap, IXYH(4, 2, 0)}, {kFront, IXYH(2, 0, 0)}};
    BtlServer::CpuThink record;
    record.waitFrames = 0;
    room.getCpuThinks()[kCpu] = record;
    // Each summon is followed by 5 frames of waiting.
    think(1 + 6 + 6, Room::kStateCountDown);
    const auto summons = queuedSummons();
    ASSERT_EQ(summons.size(), 3u);
    EXPECT_EQ(summons[0].unitID, kMiddle);
    EXPECT_EQ(summons[0].cell, IXYH(3, 1, 0));
    EXPECT_EQ(summons[1].unitID, kCheap);
    EXPECT_EQ(summons[1].cell, IXYH(4, 2, 0));
    EXPECT_EQ(summons[2].unitID, kFront);
    EXPECT_EQ(summons[2].cell, IXYH(2, 0, 0));
    // Past the plan's end nothing is chosen during the count-down.
    think(6, Room::kStateCountDown);
    EXPECT_EQ(queuedSummons().size(), 3u);
    // Five of the six frames wait out the last summon. The sixth finds the plan used up and sets
    // the wait for having nothing to summon, without falling back to the weighted list.
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 45);
}

TEST_F(CpuTest, TheCountDownPlanWaitsForCost) {
    DataBase::UserInfo* cpu = addCpu({kCheap, kMiddle});
    // Enough for kCheap (2) but not for kMiddle (5), so this also shows that the plan does not
    // skip ahead to an entry it could pay for.
    cpu->cost.setHaveCost(3);
    cpu->defenseUnits.mLocations = {{kMiddle, IXYH(3, 1, 0)}, {kCheap, IXYH(4, 2, 0)}};
    BtlServer::CpuThink record;
    record.waitFrames = 0;
    room.getCpuThinks()[kCpu] = record;
    think(1, Room::kStateCountDown);
    EXPECT_TRUE(queuedSummons().empty());
    EXPECT_EQ(room.getCpuThinks()[kCpu].nextUnitID, kMiddle);
    cpu->cost.setHaveCost(30);
    // 17 frames of waiting for cost and one that summons. The cell comes from the plan even though
    // the summon was put off.
    think(18, Room::kStateCountDown);
    ASSERT_EQ(queuedSummons().size(), 1u);
    EXPECT_EQ(queuedSummons()[0].unitID, kMiddle);
    EXPECT_EQ(queuedSummons()[0].cell, IXYH(3, 1, 0));
}

TEST_F(CpuTest, AQueuedSummonGoesToTheUserWhoseDeckHasTheUnit) {
    // Also a CPU user, but its deck lacks the requested unit, so the request has to pass it by.
    addUser(kHuman, DataBase::TEAM_INDEX_A, DataBase::USER_STATE_CPU, {kCheap});
    DataBase::UserInfo* cpu = addCpu({kMiddle});
    cpu->cost.setHaveCost(1);
    cpu->setSummonCount(kMiddle, 3);
    room.getCpuThinks()[kHuman] = BtlServer::CpuThink();
    room.getCpuThinks()[kCpu] = BtlServer::CpuThink();
    room.getCpuSummonRequests().emplace_back(kMiddle, IXYH(5, 3, 0), true);
    room.getCpuSummonRequests().emplace_back(4242);
    think(1);
    // The first request is taken by user 77 at once, whatever its wait; the
    // unit's cost is made up and its count lowered.
    const auto summons = queuedSummons();
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].user, kCpu);
    EXPECT_EQ(summons[0].unitID, kMiddle);
    EXPECT_EQ(summons[0].cell, IXYH(5, 3, 0));
    EXPECT_EQ(summons[0].boss, 1);
    // 1 + 5 = 6: the unit's full cost is added to what the user had, not just the missing 4.
    EXPECT_EQ(cpu->cost.getHaveCost(), 6);
    EXPECT_EQ(cpu->getSummonCount(kMiddle), 2);
    // A unit that no deck has stays queued.
    think(30);
    // Looks at the request queue and not at the summons, since within 30 frames the users' own
    // waits run out and they may summon by themselves.
    ASSERT_EQ(room.getCpuSummonRequests().size(), 1u);
    EXPECT_EQ(room.getCpuSummonRequests().front().unitID, 4242);
}

TEST_F(CpuTest, ASilentHumanIsPlayedUntilItAnswersAgain) {
    setValues({{"FRAME_OF_AITHINK_FOR_DISCONNECTED_CLIENT", 60}, {"SECONDS_BEFORE_DISCONNECT_ONLINE_BATTLE", 2}});
    // A separate room, built after the values are set; the fixture's own room already exists by
    // then.
    Room silentRoom(&host);
    DataBase::UserInfo* human = addUser(kHuman, DataBase::TEAM_INDEX_A, DataBase::USER_STATE_CONNECTING, {kMiddle});
    silentRoom.setBattleMode(Battle::BattleMode::Offline);
    silentRoom.setStepState(Room::kStateBattle);
    // One frame short of the limit that these values give: 119 makes no record, 120 does.
    human->idleFrames = 119;
    silentRoom.thinkCpuClient(world);
    EXPECT_TRUE(silentRoom.getCpuThinks().empty());
    human->idleFrames = 120;
    // The frame that creates the record already counts towards its wait, so 21 calls are 20 of
    // waiting and one summon.
    for (int i = 0; i < 21; ++i) silentRoom.thinkCpuClient(world);
    ASSERT_EQ(silentRoom.getCpuThinks().count(kHuman), 1u);
    EXPECT_EQ(silentRoom.getRequestCount(), 1);
    // Keep-alives again: the record stays but is not played.
    human->idleFrames = 0;
    for (int i = 0; i < 30; ++i) silentRoom.thinkCpuClient(world);
    EXPECT_EQ(silentRoom.getRequestCount(), 1);
    // Still the 5 set by the summon. Thirty frames would have used it up, so the record is frozen
    // while the user answers, not merely kept from summoning.
    EXPECT_EQ(silentRoom.getCpuThinks()[kHuman].waitFrames, 5);
}

TEST_F(CpuTest, ALostUserIsPlayedWithoutTheSenderCheck) {
    setValues({{"FRAME_OF_AITHINK_FOR_DISCONNECTED_CLIENT", 60}, {"SECONDS_BEFORE_DISCONNECT_ONLINE_BATTLE", 2}});
    Room lostRoom(&host);
    DataBase::UserInfo* human = addUser(kHuman, DataBase::TEAM_INDEX_A, DataBase::USER_STATE_DISCONNECTED, {kMiddle});
    lostRoom.setBattleMode(Battle::BattleMode::Offline);
    lostRoom.setStepState(Room::kStateBattle);
    // A lost user is counted by disconnectFrames and taken over at 60, sooner than the 120 idle
    // frames of a silent one.
    human->disconnectFrames = 59;
    lostRoom.thinkCpuClient(world);
    EXPECT_TRUE(lostRoom.getCpuThinks().empty());
    human->disconnectFrames = 60;
    for (int i = 0; i < 21; ++i) lostRoom.thinkCpuClient(world);
    ASSERT_EQ(lostRoom.getQueuedClientReqCmds().size(), 1u);
    const auto* s = lostRoom.getQueuedClientReqCmds().front()->classReqCmdSummonUnit();
    ASSERT_NE(s, nullptr);
    // The flag is set for a disconnected user, whereas the summon of an ordinary CPU user carries
    // it as false.
    EXPECT_TRUE(s->senderCheckOff);
}

TEST_F(CpuTest, AForcedUserIsPlayedAndDevelopmentModesWaitForADebugSummon) {
    DataBase::UserInfo* human = addUser(kHuman, DataBase::TEAM_INDEX_A, DataBase::USER_STATE_CONNECTING, {kMiddle});
    human->thinkLikeCpu = true;
    room.setBattleMode(Battle::BattleMode::DevelopOffline);
    // The forced flag alone is not enough: in this mode five frames leave the user without a
    // record, while after the change of mode one frame makes it.
    think(5);
    EXPECT_TRUE(room.getCpuThinks().empty());
    room.setBattleMode(Battle::BattleMode::Offline);
    think(1);
    EXPECT_EQ(room.getCpuThinks().count(kHuman), 1u);
}

TEST_F(CpuTest, ADefendingCpuSummonsTheUnitsOfTheLineReachedAndAnnouncesTheLastLine) {
    DataBase::UserInfo* cpu = addCpu({kCheap, kMiddle});
    cpu->questLocData.editAppendLine(0, 0);
    ASSERT_EQ(cpu->questLocData.editAppendLocUnit(kCheap, 0, IXYH(3, 1, 0), true), 0);
    BtlServer::CpuThink record;
    room.getCpuThinks()[kCpu] = record;
    host.clearSentServerCmds();
    // The record still holds its opening wait of 20, yet the line's unit comes out in the first
    // frame: units of a reached line do not wait for it.
    think(1);
    const auto summons = queuedSummons();
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].unitID, kCheap);
    EXPECT_EQ(summons[0].cell, IXYH(3, 1, 0));
    EXPECT_EQ(summons[0].boss, 1);
    const auto notices = host.getSentServerCmds("sys");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["ev"].asInt(), 20);
    EXPECT_EQ(notices[0]["p0"].asInt(), 1);
    // With every line cleared the CPU only waits.
    think(6);
    EXPECT_EQ(queuedSummons().size(), 1u);
    // 15 and not the 45 that follows a failed ordinary choice: kCheap and kMiddle are in the deck
    // and could be paid for, but are not picked freely here.
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 15);
}

TEST_F(CpuTest, ThinkTimeIsSetOnlyForCpuUsersWithARecord) {
    addCpu({kCheap});
    addUser(kHuman, DataBase::TEAM_INDEX_A, DataBase::USER_STATE_CONNECTING, {kCheap});
    room.getCpuThinks()[kCpu] = BtlServer::CpuThink();
    room.getCpuThinks()[kHuman] = BtlServer::CpuThink();
    room.setCpuThinkTime(kCpu, 0);
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 20);
    // This call shows the actual write, because the 20 checked before it is also what a fresh
    // record holds.
    room.setCpuThinkTime(kCpu, 90);
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 90);
    room.setCpuThinkTime(kHuman, 90);
    EXPECT_EQ(room.getCpuThinks()[kHuman].waitFrames, 20);
    room.setCpuThinkTime(999, 90);
    // Asked with count, since operator[] would itself insert the record whose absence is being
    // checked.
    EXPECT_EQ(room.getCpuThinks().count(999u), 0u);
}

TEST_F(CpuTest, PlayerInfoGivesCpuUsersAFreshRecord) {
    DataBase::UserInfo* cpu = addCpu({kCheap});
    cpu->name = "Goblin";
    cpu->shoutTexts[3] = "Charge";
    DataBase::UserInfo* human = addUser(kHuman, DataBase::TEAM_INDEX_A, DataBase::USER_STATE_CONNECTING, {kCheap});
    // Both values differ from a fresh record's 0 and 20, so the reset is visible below.
    BtlServer::CpuThink used;
    used.summonCount = 9;
    used.waitFrames = 1;
    room.getCpuThinks()[kCpu] = used;
    host.clearSentServerCmds();
    room.sendPlayClientInfo(*cpu);
    room.sendPlayClientInfo(*human);
    const auto sent = host.getSentServerCmds("playCInfo");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["userID"].asUInt(), kCpu);
    EXPECT_EQ(sent[0]["maxCost"].asInt(), 30);
    EXPECT_EQ(sent[0]["name"].asString(), "Goblin");
    // Only the text that was set is sent, so slot 3 arrives as element 0 of the list.
    ASSERT_EQ(sent[0]["shouts2"].size(), 1u);
    EXPECT_EQ(sent[0]["shouts2"][0]["str"].asString(), "Charge");
    EXPECT_EQ(room.getCpuThinks()[kCpu].summonCount, 0);
    EXPECT_EQ(room.getCpuThinks()[kCpu].waitFrames, 20);
    EXPECT_EQ(room.getCpuThinks().count(kHuman), 0u);
}

}  // namespace
}  // namespace cputest
