// The room's battle frame: the deferred events with their per-frame limit
// and batches, the cost interval by remaining time, the pending cost steps,
// the end of the battle with its commands, the log lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Simulation/EventBase.h"
#include "FrameFixture.h"

namespace roomframe {
namespace {

using BtlServer::BattleServerFacilitator;

// An event that counts its runs and may queue one more event while it runs.
class CountingEvent : public BtlServer::EventBase {
public:
    // The counter belongs to the test and must outlive the event. With a null room the event
    // counts and queues nothing.
    CountingEvent(int* counter, BattleServerFacilitator* requeueTo) : runs(counter), room(requeueTo) {}
    using EventBase::exec;
    bool exec(BattleData&) override {
        ++*runs;
        // The new event shares the counter but gets no room, so the chain ends after one more run.
        // The raw pointer is handed to the room, and the tests never delete it.
        if (room) room->pushBackEvent(new CountingEvent(runs, nullptr));
        return true;
    }
    int* runs;
    BattleServerFacilitator* room;
};

class FrameStepTest : public FrameFixture {};

// 250 events against a limit of 100 a call run as 100, 100 and 50; the fourth call finds nothing.
// What is over the limit stays queued and is not dropped.
TEST_F(FrameStepTest, DefaultEventsRunAtMostAHundredAFrameInOrderOfArrival) {
    startBattle();
    int runs = 0;
    for (int i = 0; i < 250; ++i) room->pushBackEvent(new CountingEvent(&runs, nullptr));
    const int expected[] = {100, 200, 250, 250};
    for (int want : expected) {
        room->execAllEvent(world.get());
        EXPECT_EQ(runs, want);
    }
    int total = -1, largest = -1;
    // The first number is what is still queued, the second the longest the queue has been, which
    // stays at 250 after it has emptied.
    room->getEventPtrArraySize(total, largest);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(largest, 250);
    EXPECT_EQ(room->getIdleEventFrameCount(), 1) << "the empty fourth call";
}

TEST_F(FrameStepTest, AnEventQueuedWhileEventsRunWaitsForTheNextCall) {
    startBattle();
    int runs = 0;
    room->pushBackEvent(new CountingEvent(&runs, room.get()));
    // The first event queues a second while it runs. The call still returns 1, so events added
    // during a call are not part of it and one that keeps requeueing cannot hold up the frame.
    EXPECT_EQ(room->execAllEvent(world.get()), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(room->execAllEvent(world.get()), 1);
    EXPECT_EQ(runs, 2);
}

TEST_F(FrameStepTest, WalksAndAttacksTravelInArraysOfSixteenAndEight) {
    // The room reads these switches when it is made, so they must be set before startBattle().
    setBattleValues({{"USE_SHORT_SERVERCMD_UNIT_WALK_ARRAY", 1}, {"USE_SHORT_SERVERCMD_START_ATK_ARRAY", 1}});
    struct Case {
        int walks;
        int attacks;
        std::vector<int> walkArrays;
        std::vector<int> attackArrays;
    };
    // Full arrays go out first and the rest follows in a shorter one: 17 walks make 16 and 1, and
    // 17 attacks make 8, 8 and 1. With no events no array is sent, not even an empty one.
    const Case cases[] = {
        {16, 8, {16}, {8}},
        {17, 9, {16, 1}, {8, 1}},
        {33, 17, {16, 16, 1}, {8, 8, 1}},
        {0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // Makes a new room and world and clears the recorded commands, so each case counts its own
        // arrays.
        startBattle();
        std::vector<unsigned> ids;
        // A walk and an attack with the same index share a unit, so the larger count is enough.
        for (int i = 0; i < std::max(c.walks, c.attacks); ++i) {
            ids.push_back(place(kUserA, IXYH(2 + (i % 6), i % 6, 0))->getChrID());
        }
        for (int i = 0; i < c.walks; ++i) {
            const IXYH at = world->getChrParam(ids[i])->getMyIPos();
            room->pushBackEvent(
                BtlServer::Event_Walk::create(&host, kUserA, ids[i], IXYH(at.x + 1, at.y, 0), 30));
        }
        for (int i = 0; i < c.attacks; ++i) {
            room->pushBackEvent(BtlServer::Event_Attack::create(&host, kUserA, ids[i], false));
        }
        // The largest case queues 33 + 17 = 50 events, below the limit of 100, so one call runs
        // them all and no batch is split by the frame limit.
        room->execAllEvent(world.get());
        std::vector<int> walkCounts, attackCounts;
        for (const Json::Value& cmd : sentCmds("wlkArr")) walkCounts.push_back(cmd["cnt"].asInt());
        for (const Json::Value& cmd : sentCmds("atkArr")) attackCounts.push_back(cmd["cnt"].asInt());
        EXPECT_EQ(walkCounts, c.walkArrays) << c.walks;
        EXPECT_EQ(attackCounts, c.attackArrays) << c.attacks;
        EXPECT_EQ(sent("wlk") + sent("atk"), 0) << "no single commands while batching";
    }
}

// At 30 frames a second the limits are 120, 60 and 30 seconds: 3600, 1800 and 900 frames. Each
// limit belongs to the shorter interval, so 3601 frames give 6 seconds and 3600 give 5.
TEST_F(FrameStepTest, TheCostIntervalShortensInTheLastTwoMinutesAndIsAnnouncedOnce) {
    struct Case {
        int framesLeft;
        int seconds;
    };
    const Case cases[] = {{3601, 6}, {3600, 5}, {1801, 5}, {1800, 4}, {901, 4}, {900, 3}, {0, 3}};
    for (const Case& c : cases) {
        startBattle(c.framesLeft);
        // Called directly, so the battle's clock does not move and the frames left are just those
        // of the case. A new room announces its first interval even if the case before had the
        // same one, as with 3600 and 1801.
        room->updateCostRecoverSec(*world);
        ASSERT_EQ(notices(14).size(), 1u) << c.framesLeft;
        EXPECT_EQ(notices(14)[0]["p0"].asInt(), c.seconds) << c.framesLeft;
        // The gain is stored per frame: for 6 seconds it is 1 / (6 * 30), so 180 frames fill one
        // unit.
        EXPECT_FLOAT_EQ(user(kUserA).cost.addDec, 1.0f / (c.seconds * 30.0f));
        room->updateCostRecoverSec(*world);
        EXPECT_EQ(notices(14).size(), 1u) << "unchanged, not announced again";
    }
}

TEST_F(FrameStepTest, TheIntervalChangesAtTheFrameThreeThousandSixHundredFramesBeforeTheEnd) {
    // The frame counts down before it looks at the interval. Starting at 3602, the first frame
    // sees 3601 left and announces 6 seconds, the second sees 3600 and announces 5, and the third
    // adds nothing.
    startBattle(3602);
    std::vector<int> announced;
    for (int i = 0; i < 3; ++i) {
        frame();  // 3601, 3600, 3599 frames left
        announced.push_back(static_cast<int>(notices(14).size()));
    }
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(notices(14)[0]["p0"].asInt(), 6);
    EXPECT_EQ(notices(14)[1]["p0"].asInt(), 5);
}

// A change waits in plusToHaveCost and is worked off one unit a step towards zero, with a notice
// for each unit that really moves. The notice value tells gain (0) from loss (2).
TEST_F(FrameStepTest, APendingCostChangeMovesOneUnitOnEachFifthFrame) {
    struct Case {
        int have;
        int pending;
        std::vector<int> haveAfterSteps;
        int notices;
        int noticeValue;
    };
    // The pending count runs down even when the gauge cannot move. At 30 of 30 the three units are
    // lost without a notice, and at 0 a loss of two takes nothing, so the gauge never goes below
    // zero.
    const Case cases[] = {
        {10, 3, {11, 12, 13, 13}, 3, 0},
        {30, 3, {30, 30, 30, 30}, 0, 0},  // full: used up without a unit
        {10, -2, {9, 8, 8, 8}, 2, 2},
        {0, -2, {0, 0, 0, 0}, 0, 2},      // empty: nothing to take
    };
    for (const Case& c : cases) {
        startBattle();
        for (unsigned id : {kUserA, kUserB}) {
            BattleCost& cost = user(id).cost;
            // Natural recovery is set to zero, so any movement of the gauge comes from the pending
            // change.
            cost.init(30, 0.f);  // no recovery of its own
            cost.have = c.have;
        }
        user(kUserA).cost.plusToHaveCost = c.pending;
        std::vector<int> haves;
        for (int step = 0; step < 4; ++step) {
            // The first step frame comes on the third call, then every fifth.
            const int calls = step == 0 ? 3 : 5;
            // The four steps fall on calls 3, 8, 13 and 18, so a step that came on another call
            // would shift the values read here.
            for (int i = 0; i < calls; ++i) room->recoverCostOfAllUser();
            haves.push_back(user(kUserA).cost.have);
        }
        EXPECT_EQ(haves, c.haveAfterSteps) << c.have << " " << c.pending;
        EXPECT_EQ(user(kUserA).cost.plusToHaveCost, 0);
        int effects = 0;
        for (const Json::Value& n : notices(18)) {
            EXPECT_EQ(n["userID"].asUInt(), kUserA);
            EXPECT_EQ(n["p0"].asInt(), c.noticeValue);
            ++effects;
        }
        EXPECT_EQ(effects, c.notices);
        EXPECT_EQ(user(kUserB).cost.have, c.have) << "the other user has nothing pending";
    }
}

// Runs the same eleven gauges through both report modes: one command for each user, or arrays of
// up to eight. Neither mode sends anything on the two calls before the step frame.
TEST_F(FrameStepTest, CostReportsGoOutOnStepFramesOnlyAlsoAsArraysOfEight) {
    for (int arrayMode : {0, 1}) {
        // Set before startBattle(), since the new room reads its switches then.
        setBattleValues({{"NO_SEND_SERVERCMD_BALL_COST_DECIMAL_FLOAT", arrayMode}});
        for (unsigned id = 40; id < 49; ++id) addUser(id, DataBase::TEAM_INDEX_B);  // 11 users in all
        // Nothing sent yet: every gauge differs from its last sent value.
        for (unsigned id : {kUserA, kUserB}) user(id).cost.init(30, BattleCost::kDefaultAddDecimal);
        startBattle();
        room->recoverCostOfAllUser();
        room->recoverCostOfAllUser();
        EXPECT_EQ(sent("bcst") + sent("costArr"), 0) << "not a step frame";
        room->recoverCostOfAllUser();
        if (arrayMode == 0) {
            EXPECT_EQ(sent("bcst"), 11);
            EXPECT_EQ(sent("costArr"), 0);
        } else {
            // Eleven users fill one array of 8 and leave 3 for the second.
            ASSERT_EQ(sent("costArr"), 2);
            EXPECT_EQ(sentCmds("costArr")[0]["cnt"].asInt(), 8);
            EXPECT_EQ(sentCmds("costArr")[1]["cnt"].asInt(), 3);
            EXPECT_EQ(sent("bcst"), 0);
        }
        // The users live in the fixture, not in the room, so they are taken out before the second
        // mode adds the same IDs again.
        for (unsigned id = 40; id < 49; ++id) users.RemoveUser(id);
    }
}

// A subdue brings its own base interval, which shrinks by the same steps as the normal 6, 5, 4 and
// 3 seconds. The second half checks who is paid when a base is taken.
TEST_F(FrameStepTest, SubduesScaleTheirOwnIntervalAndGiveTheBaseBonusToTheHumans) {
    struct Case {
        int rCSec;
        bool fixed;
        int framesLeft;
        int announced;  // -1: nothing announced
    };
    // The base is scaled by 5/6, 4/6 and 3/6: 12 becomes 10, 8 and 6. A base of 1 would come to
    // half a second at the end, so it is held at 1. A fixed interval is neither changed nor
    // announced.
    const Case cases[] = {
        {12, false, 5000, 12}, {12, false, 3600, 10}, {12, false, 1800, 8}, {12, false, 900, 6},
        {1, false, 900, 1},    // never below 1
        {12, true, 900, -1},   // fixed: unchanged
    };
    for (const Case& c : cases) {
        startBattle(c.framesLeft);
        // startBattle() has just made a new room, so the mode and the parameters must be set after
        // it.
        room->setBattleMode(Battle::BattleMode::SubdueOffline);
        BattleQuestLocData::Params params;
        params.rCSec = c.rCSec;
        params.frC = c.fixed;
        room->setSubdueParams(params);
        room->updateCostRecoverSec(*world);
        if (c.announced < 0) {
            EXPECT_TRUE(notices(14).empty()) << c.rCSec;
        } else {
            ASSERT_EQ(notices(14).size(), 1u) << c.rCSec << " " << c.framesLeft;
            EXPECT_EQ(notices(14)[0]["p0"].asInt(), c.announced) << c.rCSec << " " << c.framesLeft;
        }
    }

    startBattle();
    room->setBattleMode(Battle::BattleMode::SubdueOffline);
    room->setTeamMemberCounts(2, 1);
    BattleQuestLocData::Params params;
    // The bonus is looked up by the number of members in the team. Team A is set to two members,
    // so index 2 applies.
    params.bsrC[2] = 4;
    room->setSubdueParams(params);
    addUser(44, DataBase::TEAM_INDEX_A);
    user(44).connectState = DataBase::USER_STATE_CPU;
    // Starts at -1, so a 0 afterwards shows that the room wrote the value and did not just leave
    // it alone.
    int bonus = -1;
    room->noticeOccupyBase(DataBase::TEAM_INDEX_A, 2, bonus);
    EXPECT_EQ(bonus, 0) << "only bases of kind 1 pay";
    room->noticeOccupyBase(DataBase::TEAM_INDEX_A, 1, bonus);
    EXPECT_EQ(bonus, 4) << "the bonus of a team of two";
    // The bonus is not added to the gauge at once but left pending, to be paid out by the cost
    // steps.
    EXPECT_EQ(user(kUserA).cost.plusToHaveCost, 4);
    EXPECT_EQ(user(44).cost.plusToHaveCost, 0) << "the CPU gets none";
    EXPECT_EQ(user(kUserB).cost.plusToHaveCost, 0) << "the other team gets none";
    // The parameters with their bonus are still set; the mode alone stops the payment.
    room->setBattleMode(Battle::BattleMode::Versus);
    room->noticeOccupyBase(DataBase::TEAM_INDEX_A, 1, bonus);
    EXPECT_EQ(bonus, 0) << "outside subdues";
}

// With two frames to go, the first leaves one and the battle runs on; the second reaches the
// limit, decides the winner and moves the room to its result state within the same frame.
TEST_F(FrameStepTest, TheTimeLimitEndsTheBattleWithItsCommandsInOrder) {
    startBattle(2);
    user(kUserA).cost.init(30, 0.f);
    frame();
    EXPECT_EQ(room->getState(), BattleServerFacilitator::kStateBattle);
    EXPECT_EQ(sent("finishBtl"), 0);
    world->addScore(DataBase::TEAM_INDEX_B, 3);
    // The score just added marks the team info as changed. Without clearing that, it could be sent
    // for the score as well, and teamInfo would show up in the order twice.
    world->clearChangedFlags();  // only the finish's own team info
    host.clearSentServerCmds();
    frame();
    EXPECT_EQ(room->getState(), BattleServerFacilitator::kStateResult);
    EXPECT_TRUE(world->isFinished());
    EXPECT_EQ(room->getWinTeamIndex(), DataBase::TEAM_INDEX_B);
    // The finish notices and commands, as the client expects them.
    std::vector<std::string> order;
    // Other commands of the frame are left out, so the check pins the order of these four and
    // leaves the rest free.
    for (const auto& cmd : host.getSentServerCmds()) {
        if (cmd.name == "sys" && (cmd.json["ev"].asInt() == 3 || cmd.json["ev"].asInt() == 4)) {
            order.push_back("sys" + std::to_string(cmd.json["ev"].asInt()) + "/" + std::to_string(cmd.json["p0"].asInt()));
        } else if (cmd.name == "finishBtl" || cmd.name == "teamInfo") {
            order.push_back(cmd.name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sys3/0", "finishBtl", "teamInfo", "sys4/0"}));
    const Json::Value finish = sentCmds("finishBtl")[0];
    EXPECT_EQ(finish["winTeamIdx"].asInt(), DataBase::TEAM_INDEX_B);
    EXPECT_EQ(finish["remainSec"].asInt(), 0);
    EXPECT_EQ(room->getJudgementText(), world->getJudgementText());

    host.clearSentServerCmds();
    frame();
    EXPECT_EQ(sent("finishBtl"), 0) << "the result state does not step the battle";
}

// The battle runs five frames with a limit of one, well past its end, and must go on. The forced
// finish then ends it in the next frame by the usual way, with one finishBtl.
TEST_F(FrameStepTest, WithoutTheTimeLimitOnlyAForcedFinishEndsTheBattle) {
    startBattle(1);
    BattleServerFacilitator::StartFlags flags;
    flags.noTimeLimit = true;
    // The flags belong to the room, so they are set after startBattle() has made it.
    room->setStartFlags(flags);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(room->getState(), BattleServerFacilitator::kStateBattle);
    EXPECT_FALSE(world->isFinished());
    room->setForcedFinish(true);
    frame();
    EXPECT_EQ(room->getState(), BattleServerFacilitator::kStateResult);
    EXPECT_EQ(sent("finishBtl"), 1);
}

TEST_F(FrameStepTest, TheCastleFieldStrikesThunderAtTheIntervalsOfItsRecord) {
    // param6 and param7: the shortest and longest wait in frames.
    setFields("{\"id\":1,\"type\":7,\"param6\":60,\"param7\":60},"
              "{\"id\":2,\"type\":1,\"param6\":60,\"param7\":60},"
              "{\"id\":3,\"type\":7,\"param6\":0,\"param7\":0}");
    // Field 1 waits 0.3 * 60 = 18 calls, then 60 more, so it strikes at 18 and 78; the next
    // strike, at 138, lies beyond the 100 calls. Field 2 has another type and never strikes. Field
    // 3 has the right type but waits of zero, which means no thunder, not one on every call.
    struct Case {
        int fieldID;
        std::vector<int> strikesAt;  // the calls that strike, within 100
    };
    // The first wait is 0.3 of a drawn one (2 s): 18 frames; then 60 each.
    const Case cases[] = {{1, {18, 78}}, {2, {}}, {3, {}}};
    for (const Case& c : cases) {
        startBattle();
        // Starts from the present field info, so the new field ID goes in while the size of the
        // world stays as it was.
        Battle::FieldInfo field = world->getFieldInfo();
        field.btlFldID = c.fieldID;
        world->initFieldInfo(field);
        std::vector<int> strikes;
        size_t seen = 0;
        for (int call = 1; call <= 100; ++call) {
            room->updateDraculaThunder(*world);
            // The recorded notices pile up, so a longer list than before means that this call
            // struck.
            if (notices(29).size() > seen) {
                seen = notices(29).size();
                strikes.push_back(call);
            }
        }
        // An ASSERT, since the loop below reads both lists by the same index.
        ASSERT_EQ(strikes.size(), c.strikesAt.size()) << c.fieldID;
        for (size_t i = 0; i < strikes.size(); ++i) {
            // One call of tolerance, as the first wait comes from a product of fractions and may
            // round either way.
            EXPECT_NEAR(strikes[i], c.strikesAt[i], 1) << c.fieldID << " strike " << i;
        }
        for (const Json::Value& n : notices(29)) {
            EXPECT_EQ(n["userID"].asUInt(), 0u);
            EXPECT_TRUE(n["p0"].asInt() == 1 || n["p0"].asInt() == 2);
        }
    }
}

TEST_F(FrameStepTest, TheStartCallsTellEachUserItsFoxUnitAndCannon) {
    startBattle();
    // The choice is stored in the user and sent in the same call, so the notice must carry the
    // value that the user now holds.
    room->reselectFoxUnitID(user(kUserA));
    ASSERT_EQ(notices(33).size(), 1u);
    EXPECT_EQ(notices(33)[0]["userID"].asUInt(), kUserA);
    EXPECT_EQ(notices(33)[0]["p0"].asInt(), user(kUserA).foxUnitID);

    // Without cannons on the user's side there is nothing to choose.
    room->reselectKorCannonChrID(user(kUserA), *world);
    // The world has no castle yet and so no cannons: no notice goes out, and the stored ID stays
    // 0.
    EXPECT_TRUE(notices(36).empty());
    EXPECT_EQ(user(kUserA).korCannonChrID, 0);

    BattleData::CastleWallInfo a, b;
    a.userID = static_cast<int>(kUserA);
    b.userID = static_cast<int>(kUserB);
    // Builds both castles, so there are enemy cannons too which the choice must leave out.
    world->buildCastle(a, b, false);
    std::vector<unsigned> cannons;
    world->enumerateCannonChrIDWithTeamIndex(cannons, DataBase::TEAM_INDEX_A);
    ASSERT_FALSE(cannons.empty());
    room->reselectKorCannonChrID(user(kUserA), *world);
    ASSERT_EQ(notices(36).size(), 1u);
    EXPECT_EQ(notices(36)[0]["userID"].asUInt(), kUserA);
    const unsigned chosen = notices(36)[0]["p0"].asUInt();
    // Which cannon is chosen is left open; it only has to be one of team A's, and the stored ID
    // must match the one sent.
    EXPECT_NE(std::find(cannons.begin(), cannons.end(), chosen), cannons.end()) << "one of its own team's";
    EXPECT_EQ(static_cast<unsigned>(user(kUserA).korCannonChrID), chosen);

    BtlServer::ChrParam* unit = place(kUserA, IXYH(3, 1, 0));
    EXPECT_TRUE(room->performNeoSkill(*world, unit->getChrID()));
    EXPECT_TRUE(unit->skillRequest);
    // An ID that no character has gives false, where a found unit gets its skill request set and
    // gives true.
    EXPECT_FALSE(room->performNeoSkill(*world, unit->getChrID() + 1000));
}

TEST_F(FrameStepTest, ALogLineIsStreamNinetyNineThenItsNotice) {
    startBattle();
    room->sendLogFormat("n=%d", 12345678);
    room->sendLogFormat("%s", "a text far longer than eight");
    // An empty line sends neither stream nor notice, which is why two of each are expected after
    // three calls.
    room->sendLog("");
    const std::vector<Json::Value> streams = sentCmds("strm");
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0]["idx"].asInt(), 99);
    // The size is that of the formatted text: "n=12345678" has 10 characters, though its format
    // has 4.
    EXPECT_EQ(streams[0]["sz"].asInt(), 10);
    EXPECT_EQ(streams[1]["sz"].asInt(), 28) << "the whole output, however short the format";
    ASSERT_EQ(notices(16).size(), 2u);
    // The notice carries the stream's index, which ties it to the text sent just before.
    EXPECT_EQ(notices(16)[0]["p0"].asInt(), 99);
    // Each stream piece comes before its notice.
    EXPECT_EQ(names(), (std::vector<std::string>{"strm", "sys", "strm", "sys"}));
}

// A debug line carries its whole text, over as many stream pieces as it takes.
TEST_F(FrameStepTest, ADebugLineIsNotCutByItsFormatsLength) {
    startBattle();
    const std::string text(100, 'x');
    // The three numbers go in front of the text as "<1;2;3>", so 7 + 100 = 107 characters have to
    // arrive.
    room->sendDebugText(1, 2, 3, text);
    std::string streamed;
    for (const Json::Value& piece : sentCmds("strm")) {
        EXPECT_EQ(piece["idx"].asInt(), 99);
        // Each piece is encoded on its own, so it is decoded before it is joined to the others.
        const std::vector<uint8_t> bytes = base64_decode(piece["dat64"].asString());
        streamed.append(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(streamed, "<1;2;3>" + text);
    // One notice for the whole line, however many pieces carried it.
    EXPECT_EQ(notices(16).size(), 1u);
}

}  // namespace
}  // namespace roomframe
