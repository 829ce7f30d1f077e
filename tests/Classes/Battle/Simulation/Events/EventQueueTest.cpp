// The room's queue of deferred events: sorting into ordinary events, walks
// and attacks, the per-call limit with carry-over, and the batched commands.

#include <memory>
#include <string>

#include "Battle/Simulation/EventBase.h"
#include "EventsFixture.h"

namespace eventtest {
namespace {

using namespace BtlServer;

// An event that notes when it runs and when it is deleted, and may queue
// another event while it runs.
class NotingEvent : public EventBase {
public:
    NotingEvent(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    // The log is only borrowed and must outlive the event, which is why the tests below empty the
    // queue before their local vector goes out of scope.
    ~NotingEvent() override { log->push_back("~" + name); }
    using EventBase::exec;
    bool exec(BattleData&) override {
        log->push_back(name);
        // The follower is handed over once: pushBackEvent gives it to the room, and clearing the
        // pointer keeps a second run from queuing the same object twice.
        if (room && follower) {
            room->pushBackEvent(follower);
            follower = nullptr;
        }
        return true;
    }
    std::vector<std::string>* log;
    std::string name;
    BattleServerFacilitator* room = nullptr;
    EventBase* follower = nullptr;
};

class EventQueueTest : public EventsFixture {
protected:
    // Sets the switches and only then builds a new room, since they are read when the room is
    // made. Call it before queuing anything, because the room that holds the earlier events and
    // counters is replaced here.
    void batching(bool walks, bool attacks) {
        setBattleValues({{"USE_SHORT_SERVERCMD_UNIT_WALK_ARRAY", walks ? 1 : 0},
                         {"USE_SHORT_SERVERCMD_START_ATK_ARRAY", attacks ? 1 : 0}});
        remakeRoom();
    }
    std::vector<std::string> sentNames() const {
        std::vector<std::string> names;
        for (const auto& cmd : host.getSentServerCmds()) names.push_back(cmd.name);
        return names;
    }
    void pushStep(unsigned chrID, int step) {
        room->pushBackEvent(Event_NeoSkill::create(&host, kUserA, chrID, DataBase::NEO_SKILL_ACTION_NONE, step, 0, 0));
    }
    // The steps ("p1") of the skill-effect commands sent, in order.
    std::vector<int> sentSteps() const {
        std::vector<int> steps;
        for (const Json::Value& cmd : sent("nskl")) steps.push_back(cmd["p1"].asInt());
        return steps;
    }
};

TEST_F(EventQueueTest, BatchingIsOffUnlessTheBattleValuesAreAboveZero) {
    EXPECT_FALSE(room->isUseWalkArray());
    EXPECT_FALSE(room->isUseAttackArray());
    batching(true, false);
    EXPECT_TRUE(room->isUseWalkArray());
    EXPECT_FALSE(room->isUseAttackArray());
    // A negative value tells above zero apart from merely not zero: -1 leaves the walks off, while
    // 2 turns the attacks on.
    setBattleValues({{"USE_SHORT_SERVERCMD_UNIT_WALK_ARRAY", -1}, {"USE_SHORT_SERVERCMD_START_ATK_ARRAY", 2}});
    remakeRoom();
    EXPECT_FALSE(room->isUseWalkArray());
    EXPECT_TRUE(room->isUseAttackArray());
}

// 17 walks, 9 attacks and 2 other events in one frame, by batching switches.
TEST_F(EventQueueTest, BatchedWalksAndAttacksFollowTheOrdinaryEventsInArrays) {
    struct Case {
        const char* name;
        bool walks;
        bool attacks;
        std::vector<std::string> commands;
    };
    const std::vector<std::string> seventeenWalks(17, "wlk");
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Queued: a skill step, the walks and attacks in turns, a second step.
    std::vector<std::string> unbatched;
    unbatched.push_back("nskl");
    for (int i = 0; i < 17; ++i) {
        unbatched.push_back("wlk");
        // Only the first nine walks have an attack behind them, which gives one nskl, nine pairs
        // of wlk and atk, eight more wlk and a last nskl: 1 + 18 + 8 + 1 = 28 commands.
        if (i < 9) unbatched.push_back("atk");
    }
    unbatched.push_back("nskl");
    std::vector<std::string> walksOnly = {"nskl"};
    for (int i = 0; i < 9; ++i) walksOnly.push_back("atk");
    walksOnly.push_back("nskl");
    // Nine attacks do not fit into one array and neither do seventeen walks, hence two commands of
    // each kind. Walk arrays go out before attack arrays when both are on.
    const Case cases[] = {
        {"no batching", false, false, unbatched},
        {"walks batched", true, false, join({walksOnly, {"wlkArr", "wlkArr"}})},
        {"attacks batched", false, true,
         join({{"nskl"}, seventeenWalks, {"nskl", "atkArr", "atkArr"}})},
        {"both batched", true, true, {"nskl", "nskl", "wlkArr", "wlkArr", "atkArr", "atkArr"}},
    };
    for (const Case& c : cases) {
        // The world is made before the room because batching registers the new room with the
        // current world. The recorded commands are dropped too, or the names of the previous case
        // would be compared as well.
        world = makeWorld();
        host.clearSentServerCmds();
        batching(c.walks, c.attacks);
        std::vector<TestUnit*> units;
        // Columns repeat after 8 units and rows after 6, so a cell first repeats after 24 and
        // these 17 all differ.
        for (int i = 0; i < 17; ++i) units.push_back(unit(i % 2 ? kUserB : kUserA, IXYH(3 + i % 8, i % 6, 0)));
        pushStep(units[0]->getChrID(), 1);
        for (int i = 0; i < 17; ++i) {
            const IXYH next = units[i]->getMyIPos() + IXYH(1, 0, 0);
            room->pushBackEvent(Event_Walk::create(&host, units[i]->getUserID(), units[i]->getChrID(), next, 10 + i));
            if (i < 9) {
                room->pushBackEvent(Event_Attack::create(&host, units[i]->getUserID(), units[i]->getChrID(), i == 0));
            }
        }
        pushStep(units[0]->getChrID(), 2);
        // 17 walks, 9 attacks and 2 steps make 28: a batched event counts as one executed event,
        // however few commands are sent.
        EXPECT_EQ(room->execAllEvent(world.get()), 28) << c.name;
        EXPECT_EQ(sentNames(), c.commands) << c.name;
        EXPECT_EQ(room->getEventCount(), 0) << c.name;
        if (!c.walks) continue;
        const auto arrays = sent("wlkArr");
        ASSERT_EQ(arrays.size(), 2u) << c.name;
        // An array takes 16 walks, so 17 are split into 16 and 1. Each walk fills sz = 7 places of
        // one flat list, giving 16 * 7 = 112 numbers.
        EXPECT_EQ(arrays[0]["cnt"].asUInt(), 16u);
        EXPECT_EQ(arrays[0]["sz"].asUInt(), 7u);
        EXPECT_EQ(arrays[0]["arr"].size(), 16u * 7u);
        EXPECT_EQ(arrays[0]["userID"].asUInt(), 0u);
        EXPECT_EQ(arrays[0]["chrID"].asUInt(), 0u);
        EXPECT_EQ(arrays[1]["cnt"].asUInt(), 1u);
        // The last walk: chrID, x, y, h, frames, air flag, walk kind.
        const Json::Value& last = arrays[1]["arr"];
        const IXYH at = units[16]->getMyIPos();
        EXPECT_EQ(last[0].asUInt(), units[16]->getChrID());
        EXPECT_EQ(last[1].asInt(), at.x);
        EXPECT_EQ(last[2].asInt(), at.y);
        EXPECT_EQ(last[3].asInt(), at.h);
        EXPECT_EQ(last[4].asInt(), 26);
        EXPECT_EQ(last[5].asUInt(), 0u);
        EXPECT_EQ(last[6].asInt(), 0);
        EXPECT_EQ(units[16]->thinkWaitFrame, 26);
    }
}

TEST_F(EventQueueTest, AttackArraysCarryTypeAndSkillFlag) {
    batching(false, true);
    TestUnit* a = unit(kUserA, IXYH(4, 2, 0));
    a->attackType = 7;
    a->skillRequest = true;
    TestUnit* b = unit(kUserB, IXYH(4, 2, 0));
    room->pushBackEvent(Event_Attack::create(&host, kUserA, a->getChrID(), false));
    room->pushBackEvent(Event_Attack::create(&host, kUserB, b->getChrID(), true));
    // Shots are never batched.
    room->pushBackEvent(Event_Shoot::create(&host, kUserA, a->getChrID(), b->getChrID(), false));
    room->execAllEvent(world.get());
    // The shot was queued last but goes out first, because arrays follow the ordinary events. Its
    // command has the same name, atk, as an unbatched attack.
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"atk", "atkArr"}));
    const auto arrays = sent("atkArr");
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ(arrays[0]["cnt"].asUInt(), 2u);
    EXPECT_EQ(arrays[0]["sz"].asUInt(), 3u);
    const Json::Value& arr = arrays[0]["arr"];
    ASSERT_EQ(arr.size(), 6u);
    EXPECT_EQ(arr[0].asUInt(), a->getChrID());
    EXPECT_EQ(arr[1].asInt(), 7);
    EXPECT_EQ(arr[2].asUInt(), 1u);
    EXPECT_EQ(arr[3].asUInt(), b->getChrID());
    // Unit b answers attack type 0, yet its event, created with true, sends 4; unit a, created
    // with false, sends its own 7.
    EXPECT_EQ(arr[4].asInt(), 4);
    EXPECT_EQ(arr[5].asUInt(), 0u);
}

TEST_F(EventQueueTest, RefusedWalksAddNothingAndAnEmptyArrayIsNotSent) {
    batching(true, false);
    TestUnit* free1 = unit(kUserA, IXYH(4, 2, 0));
    TestUnit* stuck = unit(kUserA, IXYH(4, 3, 0));
    stuck->staggerFrame = 2;
    TestUnit* free2 = unit(kUserA, IXYH(4, 4, 0));
    for (TestUnit* u : {free1, stuck, free2})
        room->pushBackEvent(Event_Walk::create(&host, kUserA, u->getChrID(), u->getMyIPos() + IXYH(1, 0, 0), 8));
    room->execAllEvent(world.get());
    const auto arrays = sent("wlkArr");
    ASSERT_EQ(arrays.size(), 1u);
    // Two entries, not three, and the second starts at index 1 * 7: the refused walk in the middle
    // leaves no gap in the list.
    EXPECT_EQ(arrays[0]["cnt"].asUInt(), 2u);
    EXPECT_EQ(arrays[0]["arr"][0].asUInt(), free1->getChrID());
    EXPECT_EQ(arrays[0]["arr"][7].asUInt(), free2->getChrID());
    EXPECT_EQ(stuck->getMyIPos(), IXYH(4, 3, 0));

    // Now the refused walk is the only one. The array stays without entries, so no command is
    // sent, but the event itself is still used up.
    host.clearSentServerCmds();
    room->pushBackEvent(Event_Walk::create(&host, kUserA, stuck->getChrID(), IXYH(5, 3, 0), 8));
    room->execAllEvent(world.get());
    EXPECT_TRUE(host.getSentServerCmds().empty());
    EXPECT_EQ(room->getEventCount(), 0);
}

TEST_F(EventQueueTest, AHundredOrdinaryEventsRunPerCallAndTheRestGoFirstNextTime) {
    TestUnit* chr = unit(kUserA, IXYH(4, 2, 0));
    for (int i = 0; i < 150; ++i) pushStep(chr->getChrID(), i);
    EXPECT_EQ(room->execAllEvent(world.get()), 100);
    EXPECT_EQ(room->getEventCount(), 50);
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) expected.push_back(i);
    EXPECT_EQ(sentSteps(), expected);

    // Steps from 1000 on mark the events queued later. With the 50 carried over they make 60,
    // below the limit of 100, so one call takes them all.
    for (int i = 1000; i < 1010; ++i) pushStep(chr->getChrID(), i);
    EXPECT_EQ(room->getEventCount(), 60);
    EXPECT_EQ(room->execAllEvent(world.get()), 60);
    for (int i = 100; i < 150; ++i) expected.push_back(i);
    for (int i = 1000; i < 1010; ++i) expected.push_back(i);
    EXPECT_EQ(sentSteps(), expected);
    EXPECT_EQ(room->getEventCount(), 0);
    // The largest size the list has had, not the total of 160 events queued in this test.
    EXPECT_EQ(room->getMaxEventListSize(), 150);
}

TEST_F(EventQueueTest, CarriedOverEventsStillRunAheadOfBatchedWalks) {
    batching(true, false);
    TestUnit* chr = unit(kUserA, IXYH(4, 2, 0));
    // One step more than the limit. 100 steps and the walk make the 101 events executed, and step
    // 100 is the one event left.
    for (int i = 0; i < 101; ++i) pushStep(chr->getChrID(), i);
    room->pushBackEvent(Event_Walk::create(&host, kUserA, chr->getChrID(), IXYH(5, 2, 0), 8));
    // The walk goes out this call, past the limit of the ordinary events.
    EXPECT_EQ(room->execAllEvent(world.get()), 101);
    EXPECT_EQ(sent("wlkArr").size(), 1u);
    EXPECT_EQ(sent("nskl").size(), 100u);
    EXPECT_EQ(room->getEventCount(), 1);
    EXPECT_EQ(room->execAllEvent(world.get()), 1);
    EXPECT_EQ(sentSteps().back(), 100);
}

TEST_F(EventQueueTest, EventsQueuedWhileRunningWaitForTheNextCall) {
    std::vector<std::string> log;
    auto* first = new NotingEvent(&log, "first");
    first->room = room.get();
    // The first event queues this one in the middle of the call. The result of 2 and the remaining
    // count of 1 show that a running call does not pick up new events.
    first->follower = new NotingEvent(&log, "follower");
    room->pushBackEvent(first);
    room->pushBackEvent(new NotingEvent(&log, "second"));
    EXPECT_EQ(room->execAllEvent(world.get()), 2);
    // Each event is deleted right after its own run, before the next one starts, rather than all
    // together at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "~first", "second", "~second"}));
    EXPECT_EQ(room->getEventCount(), 1);
    EXPECT_EQ(room->execAllEvent(world.get()), 1);
    EXPECT_EQ(log.back(), "~follower");
}

TEST_F(EventQueueTest, IdleCallsAreCountedUntilAnOrdinaryEventArrives) {
    batching(true, false);
    TestUnit* chr = unit(kUserA, IXYH(4, 2, 0));
    // An empty call is the first idle one. The walk call below is the second, although it does
    // execute an event, as only the ordinary list is looked at.
    room->execAllEvent(world.get());
    // Batched walks leave the ordinary list empty.
    room->pushBackEvent(Event_Walk::create(&host, kUserA, chr->getChrID(), IXYH(5, 2, 0), 8));
    room->execAllEvent(world.get());
    EXPECT_EQ(room->getIdleEventFrameCount(), 2);
    pushStep(chr->getChrID(), 1);
    pushStep(chr->getChrID(), 2);
    room->execAllEvent(world.get());
    EXPECT_EQ(room->getIdleEventFrameCount(), 0);
    EXPECT_EQ(room->getMaxEventListSize(), 2);
    room->execAllEvent(world.get());
    EXPECT_EQ(room->getIdleEventFrameCount(), 1);
}

TEST_F(EventQueueTest, ReleaseDeletesQueuedAndCarriedOverEventsUnrun) {
    std::vector<std::string> log;
    for (int i = 0; i < 101; ++i) room->pushBackEvent(new NotingEvent(&log, "e" + std::to_string(i)));
    room->execAllEvent(world.get());
    room->pushBackEvent(new NotingEvent(&log, "late"));
    // Drops the 200 entries of the events that ran, leaving only what releaseAllEvent writes.
    // Entries with a tilde alone then prove that neither event was run, and the carried-over one
    // goes first.
    log.clear();
    room->releaseAllEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"~e100", "~late"}));
    EXPECT_EQ(room->getEventCount(), 0);
    EXPECT_EQ(room->execAllEvent(world.get()), 0);
}

TEST_F(EventQueueTest, WithoutAWorldBatchedEventsAreDeletedUnrun) {
    batching(true, true);
    TestUnit* chr = unit(kUserA, IXYH(4, 2, 0));
    room->pushBackEvent(Event_Walk::create(&host, kUserA, chr->getChrID(), IXYH(5, 2, 0), 8));
    room->pushBackEvent(Event_Attack::create(&host, kUserA, chr->getChrID(), false));
    // A null world is accepted: the walk and the attack leave the queue, but the unit keeps its
    // cell and the host receives nothing.
    room->execAllEvent(nullptr);
    EXPECT_EQ(chr->getMyIPos(), IXYH(4, 2, 0));
    EXPECT_TRUE(host.getSentServerCmds().empty());
    EXPECT_EQ(room->getEventCount(), 0);
}

}  // namespace
}  // namespace eventtest
