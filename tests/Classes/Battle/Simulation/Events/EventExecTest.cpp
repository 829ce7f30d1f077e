// Each deferred event run on its own: what it changes in the world and the
// one command it sends.

#include <memory>
#include <string>

#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/EventBase.h"
#include "EventsFixture.h"

namespace eventtest {
namespace {

using namespace BtlServer;

// Runs one deferred event at a time against a small battle, then compares the units, the collision
// grid and the commands the host recorded. The create functions take character IDs instead of
// pointers, so a missing character is simply a number that no unit holds. The table tests start
// each row with a new world and an emptied command list, and make their units after that, so
// nothing carries over from the row before. Unit fields serve both to preset a state before the
// run and to show afterwards what the event wrote.
class EventExecTest : public EventsFixture {
protected:
    // Keeps the order across different command names, which sent() cannot show because it is asked
    // for one name at a time.
    std::vector<std::string> sentNamesInOrder() const {
        std::vector<std::string> names;
        for (const auto& cmd : host.getSentServerCmds()) names.push_back(cmd.name);
        return names;
    }
    // Runs the event as the room would and deletes it; returns what exec answered.
    template <typename E>
    bool run(E* event) {
        // Ownership is taken before the checks, so the event is freed on each path. The caller's
        // pointer is dead once this returns; anything to be set or read on the event must come
        // earlier.
        std::unique_ptr<E> owned(event);
        // A null event is recorded as a failure here, so a test that expects false cannot pass
        // merely because create returned nothing. It is EXPECT because the ASSERT macros need a
        // function returning void.
        EXPECT_NE(event, nullptr);
        return event ? event->exec(*world) : false;
    }
};

// Three ways to create a walk share one set of expectations; they differ in the animation number
// sent and, for the held unit, in what the grid shows.
TEST_F(EventExecTest, WalkMovesTheUnitTellsItsSubscribersAndSendsOneWalk) {
    struct Case {
        const char* name;
        int kind;  // -1: create, -2: createWithSk01, else createSpecial with it
        bool fly;
        int spAnm;  // expected, 0 when the key is left out
        bool held;  // a special hold is pending: it writes no collision, and the walk ends it
    };
    const Case cases[] = {
        {"normal walk", -1, false, 0, false},
        {"skill walk", -2, false, 1, false},
        {"special walk", 5, false, 5, false},
        {"flying walk", -1, true, 0, false},
        {"walk out of a special hold", -1, false, 0, true},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        // The host outlives the replaced world, so its list has to be emptied as well; otherwise
        // the count of one further down would fail from the second row on.
        host.clearSentServerCmds();
        // The flying walker starts at height 2 and its target has height 2 too, so this walk
        // changes the cell but not the level.
        TestUnit* walker = unit(kUserA, IXYH(4, 2, c.fly ? 2 : 0), kPlain, c.fly);
        TestUnit* listener = unit(kUserA, IXYH(1, 1, 0));
        // The subscription sits on the unit that is watched and names the listener by ID; the
        // listener itself is not changed until the walk notifies it.
        walker->addObjectEventID(listener->getChrID(), BattleChr::OBJECT_EVENT_WALK);
        walker->thinkSpecial = c.held;
        const IXYH target(5, 3, c.fly ? 2 : 0);
        Event_Walk* walk = c.kind == -1   ? Event_Walk::create(&host, kUserA, walker->getChrID(), target, 18)
                           : c.kind == -2 ? Event_Walk::createWithSk01(&host, kUserA, walker->getChrID(), target, 18)
                                          : Event_Walk::createSpecial(&host, kUserA, walker->getChrID(), target, 18,
                                                                      c.kind);
        EXPECT_TRUE(run(walk)) << c.name;
        EXPECT_EQ(walker->getMyIPos(), target) << c.name;
        // The 18 frames given to create turn up in three places: the unit's wait here, the end of
        // the notification and "frm" in the command.
        EXPECT_EQ(walker->thinkWaitFrame, 18) << c.name;
        EXPECT_FALSE(walker->thinkSpecial) << c.name;
        // The grid is asked with height 0 and a separate level, so a flyer whose own height is 2
        // is found at (5, 3, 0) on the sky level.
        const auto level = c.fly ? DataBase::COLLISION_LEVEL_SKY_A : DataBase::COLLISION_LEVEL_LAND_A;
        // In the held row the unit's position already says (5, 3) while the grid still has its ID
        // at (4, 2) and 0 at (5, 3). In the other rows the ID has moved along and the old cell
        // reads 0.
        EXPECT_EQ(grid().getMyTeamChrID(IXYH(5, 3, 0), level), c.held ? 0u : walker->getChrID()) << c.name;
        EXPECT_EQ(grid().getMyTeamChrID(IXYH(4, 2, 0), level), c.held ? walker->getChrID() : 0u) << c.name;
        // There is one inner list per notification, so the comparison also proves that the
        // listener was told exactly once.
        EXPECT_EQ(listener->heard, (std::vector<std::vector<int>>{{BattleChr::OBJECT_EVENT_WALK, 1, 1, 0, 18}}))
            << c.name;

        const auto walks = sent("wlk");
        // ASSERT stops the test here, because reading walks[0] from an empty list would be
        // undefined.
        ASSERT_EQ(walks.size(), 1u) << c.name;
        const Json::Value& w = walks[0];
        EXPECT_EQ(w["userID"].asUInt(), kUserA);
        EXPECT_EQ(w["chrID"].asUInt(), walker->getChrID());
        EXPECT_EQ(w["frm"].asInt(), 18);
        EXPECT_EQ(w["x"].asInt(), 5);
        EXPECT_EQ(w["y"].asInt(), 3);
        EXPECT_EQ(w["h"].asInt(), target.h);
        // The key itself depends on flying: a ground walk must leave "LorF" out, not send it as 0.
        EXPECT_EQ(w.isMember("LorF"), c.fly) << c.name;
        if (c.fly) {
            EXPECT_EQ(w["LorF"].asUInt(), 1u);
        }
        EXPECT_EQ(w.isMember("spAnm"), c.spAnm != 0) << c.name;
        // Reading a missing key of a const Json::Value gives null, and null as an int is 0. The
        // normal walk therefore compares 0 with 0 here, while the line above checks that the key
        // is really absent.
        EXPECT_EQ(w["spAnm"].asInt(), c.spAnm) << c.name;
        // Counts commands of all names, so a second command beside the walk would fail too.
        EXPECT_EQ(host.getSentServerCmds().size(), 1u) << c.name;
    }
}

// Staggering blocks the special walk 10 as well, while a Gat's debuff lets that walk through and
// stops kind 0. All rows go through createSpecial, so the number alone makes the difference.
TEST_F(EventExecTest, AWalkTheUnitRefusesMovesNothingAndSendsNothing) {
    struct Case {
        const char* name;
        int stagger;
        bool gatDebuff;
        int kind;
        bool accepted;
    };
    const Case cases[] = {
        {"free", 0, false, 0, true},
        {"staggering", 3, false, 0, false},
        {"staggering, even the special walk", 3, false, 10, false},
        {"under a Gat's debuff", 0, true, 0, false},
        {"under a Gat's debuff, special walk 10", 0, true, 10, true},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        host.clearSentServerCmds();
        TestUnit* walker = unit(kUserA, IXYH(4, 2, 0));
        walker->staggerFrame = c.stagger;
        // The debuff is held as the ID of a character, with 0 for none. No unit is made for 99; a
        // nonzero value is enough to put the walker under it.
        walker->debuffGatsChrID = c.gatDebuff ? 99 : 0;
        // Saved before the run because a refused walk must leave the wait as it was, whatever
        // value the unit started with.
        const int wait = walker->thinkWaitFrame;
        // A refused walk answers false, unlike the walk of a missing character, which answers
        // true. Code that uses the result has to keep these two apart.
        EXPECT_EQ(run(Event_Walk::createSpecial(&host, kUserA, walker->getChrID(), IXYH(5, 2, 0), 9, c.kind)),
                  c.accepted)
            << c.name;
        EXPECT_EQ(walker->getMyIPos(), c.accepted ? IXYH(5, 2, 0) : IXYH(4, 2, 0)) << c.name;
        EXPECT_EQ(walker->thinkWaitFrame, c.accepted ? 9 : wait) << c.name;
        EXPECT_EQ(sent("wlk").size(), c.accepted ? 1u : 0u) << c.name;
    }
}

TEST_F(EventExecTest, EventsOfAMissingCharacterDoNothing) {
    // Walks, take-offs, attacks and shots of a character that is gone count
    // as done; the others report that they did nothing.
    const unsigned gone = 4242;
    // No unit has been made in this test, so the ID cannot be found whatever the other arguments
    // are.
    EXPECT_TRUE(run(Event_Walk::create(&host, kUserA, gone, IXYH(1, 1, 0), 5)));
    EXPECT_TRUE(run(Event_TakeOff::create(&host, kUserA, gone, IXYH(1, 1, 2), 5)));
    EXPECT_TRUE(run(Event_Attack::create(&host, kUserA, gone, false)));
    EXPECT_TRUE(run(Event_Shoot::create(&host, kUserA, gone, 0, true)));
    EXPECT_FALSE(run(Event_AddBulletToUnit::create(&host, kUserA, gone, 1, 0)));
    EXPECT_FALSE(run(Event_AddBulletToCell::create(&host, kUserA, gone, 1, IXYH(3, 3, 0))));
    EXPECT_FALSE(run(Event_SkillGrab::create(&host, kUserA, gone, 0, 0, 0)));
    EXPECT_FALSE(run(Event_NeoSkill::create(&host, kUserA, gone, DataBase::NEO_SKILL_ACTION_NONE, 1, 2, 3)));
    EXPECT_FALSE(run(Event_CreateUnit::create(&host, kUserA, gone, kPlain, DataBase::NEO_SKILL_ACTION_NONE)));
    EXPECT_FALSE(run(Event_SetChild::create(&host, kUserA, gone, gone + 1, 0, false)));
    // Checked once after all ten events: a single command or object left by one of them would fail
    // here.
    EXPECT_TRUE(host.getSentServerCmds().empty());
    EXPECT_EQ(world->getObjectCount(), 0);
}

TEST_F(EventExecTest, TakeOffLiftsTheUnitIntoTheSky) {
    TestUnit* flyer = unit(kUserA, IXYH(4, 2, 0));
    // Set beforehand so that the false expected below proves that the take-off cleared it.
    flyer->setCancelMoveAction(true);
    EXPECT_TRUE(run(Event_TakeOff::create(&host, kUserA, flyer->getChrID(), IXYH(5, 2, 2), 24)));
    EXPECT_TRUE(flyer->flying);
    EXPECT_FALSE(flyer->getCancelMoveAction());
    EXPECT_EQ(flyer->thinkWaitFrame, 24);
    EXPECT_EQ(flyer->getMyIPos(), IXYH(5, 2, 2));
    // The body must change both cell and level: it appears at (5, 2) in the sky and its old land
    // cell (4, 2) becomes free.
    EXPECT_EQ(grid().getMyTeamChrID(IXYH(5, 2, 0), DataBase::COLLISION_LEVEL_SKY_A), flyer->getChrID());
    EXPECT_EQ(grid().getMyTeamChrID(IXYH(4, 2, 0), DataBase::COLLISION_LEVEL_LAND_A), 0u);
    // A take-off has no command name of its own. It goes out as a walk with "LorF" 1 and without
    // "spAnm".
    const auto walks = sent("wlk");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0]["LorF"].asUInt(), 1u);
    EXPECT_EQ(walks[0]["frm"].asInt(), 24);
    EXPECT_FALSE(walks[0].isMember("spAnm"));
}

TEST_F(EventExecTest, AttackStartsTheUnitsAttackAndSendsItsTypeAndSkillFlag) {
    struct Case {
        const char* name;
        bool paralyzed;
        bool skillRequest;
        int type;
        unsigned skill;
        int wait;
        int hitFrame;
    };
    // Attack interval 50, hit after 12 frames; a paralysed unit waits 30 more and never hits.
    const Case cases[] = {
        {"plain attack", false, false, 7, 0, 50, 12},
        {"attack with the requested skill", false, true, 7, 1, 50, 12},
        {"paralysed", true, false, 4, 0, 80, 0},
        {"paralysed drops the requested skill", true, true, 4, 0, 80, 0},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        host.clearSentServerCmds();
        TestUnit* attacker = unit(kUserA, IXYH(4, 2, 0));
        // The type the unit itself would use. The plain rows must send this 7, while the paralysed
        // rows send 4 whatever is set here.
        attacker->attackType = 7;
        attacker->skillRequest = c.skillRequest;
        // Both flags start out true so that the run has to write them: skillCancel must end false
        // in each row, and attackSkill must end false unless a skill was requested and the unit is
        // not paralysed.
        attacker->skillCancel = true;
        attacker->attackSkill = true;
        // Taken off the grid: the attack writes the body back.
        attacker->clearCollision();
        EXPECT_TRUE(run(Event_Attack::create(&host, kUserA, attacker->getChrID(), c.paralyzed))) << c.name;
        // The paralysed wait is 50 + 30 = 80, and the hit frame is then 0 instead of 12.
        EXPECT_EQ(attacker->thinkWaitFrame, c.wait) << c.name;
        EXPECT_EQ(attacker->attackHitFrame, c.hitFrame) << c.name;
        EXPECT_EQ(attacker->attackSkill, c.skill == 1) << c.name;
        EXPECT_FALSE(attacker->skillCancel) << c.name;
        EXPECT_EQ(grid().getMyTeamChrID(IXYH(4, 2, 0), DataBase::COLLISION_LEVEL_LAND_A), attacker->getChrID())
            << c.name;
        const auto starts = sent("atk");
        ASSERT_EQ(starts.size(), 1u) << c.name;
        EXPECT_EQ(starts[0]["chrID"].asUInt(), attacker->getChrID());
        EXPECT_EQ(starts[0]["tp"].asInt(), c.type) << c.name;
        // The flag sent must agree with attackSkill on the unit: a skill requested under paralysis
        // gives 0 in the command and false on the unit.
        EXPECT_EQ(starts[0]["skl"].asUInt(), c.skill) << c.name;
    }
}

TEST_F(EventExecTest, ShootAimsAtTheTargetOrStandsParalysed) {
    TestUnit* shooter = unit(kUserA, IXYH(4, 2, 0));
    TestUnit* target = unit(kUserB, IXYH(8, 2, 0));
    EXPECT_TRUE(run(Event_Shoot::create(&host, kUserA, shooter->getChrID(), target->getChrID(), false)));
    // shotAt gains one entry per shot the unit was asked to make, so its length also tells whether
    // the unit was asked at all.
    EXPECT_EQ(shooter->shotAt, std::vector<unsigned>{target->getChrID()});
    // A target that is gone is passed on as none.
    EXPECT_TRUE(run(Event_Shoot::create(&host, kUserA, shooter->getChrID(), 999, false)));
    EXPECT_EQ(shooter->shotAt, (std::vector<unsigned>{target->getChrID(), 0u}));
    EXPECT_TRUE(run(Event_Shoot::create(&host, kUserA, shooter->getChrID(), target->getChrID(), true)));
    EXPECT_EQ(shooter->shotAt.size(), 2u) << "a paralysed unit does not shoot";
    // The paralysed shot adds the same 30 frames as the paralysed attack, here to 70, which gives
    // 100.
    EXPECT_EQ(shooter->thinkWaitFrame, 70 + 30);
    const auto starts = sent("atk");
    // The paralysed unit fires nothing but still announces a start, so three runs give three
    // commands. Their types, in run order, are 2 with a target, 9 without one and 6 when
    // paralysed.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0]["tp"].asInt(), 2);
    EXPECT_EQ(starts[1]["tp"].asInt(), 9);
    EXPECT_EQ(starts[2]["tp"].asInt(), 6);
}

TEST_F(EventExecTest, BulletToUnitFliesWithTheRatioOfTheRatioBullet) {
    struct Case {
        int type;
        int ratioPercent;
        float ratio;
        int sentPercent;
    };
    // Type 26 turns the percentage into a factor, so 150 gives 1.5, and 0 stays 0.0 instead of
    // falling back to 1.0. Type 5 ignores the 150: its factor is 1.0 and the percentage sent reads
    // as 0.
    const Case cases[] = {{26, 150, 1.5f, 150}, {26, 0, 0.0f, 0}, {5, 150, 1.0f, 0}};
    for (const Case& c : cases) {
        world = makeWorld();
        host.clearSentServerCmds();
        TestUnit* shooter = unit(kUserA, IXYH(4, 2, 0));
        TestUnit* target = unit(kUserA, IXYH(9, 3, 0));
        Event_AddBulletToUnit* event =
            Event_AddBulletToUnit::create(&host, kUserA, shooter->getChrID(), c.type, target->getChrID());
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->ratioPercent, 0);
        // create has no argument for the ratio and leaves it at 0, so it is set on the event
        // between create and run; afterwards the event no longer exists.
        event->ratioPercent = c.ratioPercent;
        EXPECT_TRUE(run(event));
        const auto shots = sent("shtU");
        ASSERT_EQ(shots.size(), 1u) << c.type;
        // "chrID" in this command is the ID of the new bullet, through which the world finds it;
        // the shooter travels separately as "shotChrID".
        const BulletParam* bullet = world->getBulletParam(shots[0]["chrID"].asUInt());
        ASSERT_NE(bullet, nullptr);
        EXPECT_FLOAT_EQ(bullet->healRatio, c.ratio) << c.type;
        EXPECT_EQ(shots[0]["rpct"].asInt(), c.sentPercent) << c.type;
        EXPECT_EQ(shots[0]["tp"].asInt(), c.type);
        EXPECT_EQ(shots[0]["teamIdx"].asInt(), 1);
        EXPECT_EQ(shots[0]["shotChrID"].asUInt(), shooter->getChrID());
        EXPECT_EQ(shots[0]["trgChrID"].asUInt(), target->getChrID());
        // The flight time sent is the one the bullet in the world uses, so both sides count the
        // same number of frames.
        EXPECT_EQ(shots[0]["frm"].asInt(), bullet->flightFramesTotal);
        EXPECT_EQ(shots[0]["userID"].asUInt(), kUserA);
    }
    // No target, no bullet: nothing is sent.
    host.clearSentServerCmds();
    TestUnit* shooter = unit(kUserA, IXYH(4, 4, 0));
    // The world of the last row is still in use here and holds its units, so the count is compared
    // with this value and not with 0.
    const int before = world->getObjectCount();
    EXPECT_FALSE(run(Event_AddBulletToUnit::create(&host, kUserA, shooter->getChrID(), 1, 5555)));
    EXPECT_EQ(world->getObjectCount(), before);
    EXPECT_TRUE(host.getSentServerCmds().empty());
}

// The coconut on the beach tells its target as building event 6; the
// event goes by the field's type (the beach is type 8), whatever its ID.
TEST_F(EventExecTest, CoconutOnABeachFieldAlsoSendsTheBuildingEvent) {
    // IDs and types are crossed on purpose: field 8 has type 3 and field 21 has type 8. A check
    // that used the ID by mistake would send the event for 8 and miss it for 21.
    setFields("{\"id\":8,\"type\":3,\"width\":16,\"depth\":6},{\"id\":21,\"type\":8,\"width\":16,\"depth\":6}");
    struct Case {
        int fieldID;
        int bulletType;
        bool event;
    };
    // The event needs both the beach type and bullet 39. Field 7 is not in the list set above, and
    // its shot must still go out, without the event.
    const Case cases[] = {{21, 39, true}, {21, 38, false}, {8, 39, false}, {7, 39, false}};
    for (const Case& c : cases) {
        world = makeWorld();
        world->fieldInfo.btlFldID = c.fieldID;
        host.clearSentServerCmds();
        TestUnit* thrower = unit(kUserA, IXYH(4, 2, 0));
        TestUnit* target = unit(kUserB, IXYH(6, 2, 0));
        EXPECT_TRUE(run(Event_AddBulletToUnit::create(&host, kUserA, thrower->getChrID(), c.bulletType,
                                                      target->getChrID())));
        const auto shots = sent("shtU");
        const auto events = sent("bldEv");
        ASSERT_EQ(shots.size(), 1u);
        ASSERT_EQ(events.size(), c.event ? 1u : 0u) << c.fieldID << " " << c.bulletType;
        // Without an event there is no events[0] to read, so the remaining checks apply to the
        // beach row alone.
        if (!c.event) continue;
        // The shot has to be sent before the building event that belongs to it.
        EXPECT_EQ(sentNamesInOrder(), (std::vector<std::string>{"shtU", "bldEv"}));
        EXPECT_EQ(events[0]["chrID"].asUInt(), target->getChrID());
        EXPECT_EQ(events[0]["evIdx"].asUInt(), 6u);
        // The event's first parameter repeats the flight frames of the shot just sent.
        EXPECT_EQ(events[0]["p0"].asInt(), shots[0]["frm"].asInt());
    }
}

TEST_F(EventExecTest, BulletToCellSendsTheTargetInFieldCoordinates) {
    TestUnit* shooter = unit(kUserB, IXYH(3, 1, 0));
    EXPECT_TRUE(run(Event_AddBulletToCell::create(&host, kUserB, shooter->getChrID(), 4, IXYH(9, 1, 0))));
    const auto shots = sent("shtC");
    ASSERT_EQ(shots.size(), 1u);
    const BulletParam* bullet = world->getBulletParam(shots[0]["chrID"].asUInt());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(shots[0]["teamIdx"].asInt(), 2);
    EXPECT_EQ(shots[0]["tp"].asInt(), 4);
    EXPECT_EQ(shots[0]["shotChrID"].asUInt(), shooter->getChrID());
    EXPECT_EQ(shots[0]["frm"].asInt(), bullet->flightFramesTotal);
    // The cell is given from the point of view of kUserB's side, and x is mirrored for the
    // command: on a field 16 cells wide, 9 would become 16 - 1 - 9 = 6. The row and the height
    // stay as they are.
    EXPECT_EQ(shots[0]["bx"].asInt(), kWidth - 1 - 9);
    EXPECT_EQ(shots[0]["by"].asInt(), 1);
    EXPECT_EQ(shots[0]["bh"].asInt(), 0);
}

// One grabbable unit of the two is enough, and the other may even be missing. A unit that has a
// parent or is in its special hold does not count, and an erased grabber stops the event whatever
// the targets are.
TEST_F(EventExecTest, SkillGrabNeedsALivingGrabberAndOneGrabbableUnit) {
    struct Case {
        const char* name;
        bool grabberErased;
        bool firstHasParent;
        bool secondHidden;
        bool secondGone;
        bool acted;
    };
    const Case cases[] = {
        {"both grabbable", false, false, false, false, true},
        {"only the second", false, true, false, false, true},
        {"only the first", false, false, true, false, true},
        {"the first and a missing second", false, false, false, true, true},
        {"neither", false, true, true, false, false},
        {"grabber erased", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        host.clearSentServerCmds();
        TestUnit* grabber = unit(kUserA, IXYH(4, 2, 0));
        TestUnit* carrier = unit(kUserB, IXYH(2, 0, 0));
        TestUnit* first = unit(kUserB, IXYH(10, 2, 0));
        TestUnit* second = unit(kUserB, IXYH(10, 3, 0));
        grabber->eraseFlag = c.grabberErased;
        // The carrier exists to give the first unit a real parent, which takes it out of the
        // choice.
        if (c.firstHasParent) first->setParent(carrier->getChrID(), true);
        second->thinkSpecial = c.secondHidden;
        const unsigned secondID = c.secondGone ? 7777 : second->getChrID();
        EXPECT_EQ(run(Event_SkillGrab::create(&host, kUserA, grabber->getChrID(), first->getChrID(), secondID, 3)),
                  c.acted)
            << c.name;
        const auto grabs = sent("sklGrab");
        ASSERT_EQ(grabs.size(), c.acted ? 1u : 0u) << c.name;
        if (!c.acted) continue;
        EXPECT_EQ(grabs[0]["chrID"].asUInt(), grabber->getChrID());
        EXPECT_EQ(grabs[0]["e1"].asUInt(), first->getChrID());
        // Both IDs go out as they were given, including that of a unit that cannot be grabbed. In
        // the row with the missing second, "e2" is still 7777.
        EXPECT_EQ(grabs[0]["e2"].asUInt(), secondID);
        // The 3 passed to create must not appear in the command.
        EXPECT_FALSE(grabs[0].isMember("param"));
        // The grab itself is the grabbing kind's business.
        EXPECT_EQ(second->getParentChrID(), 0u);
    }
}

TEST_F(EventExecTest, NeoSkillSendsTheStepOfALivingUnit) {
    TestUnit* chr = unit(kUserB, IXYH(4, 2, 0));
    const auto action = static_cast<DataBase::NeoSkillAction>(79);
    EXPECT_TRUE(run(Event_NeoSkill::create(&host, kUserB, chr->getChrID(), action, 5, -6, 7)));
    const auto steps = sent("nskl");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]["userID"].asUInt(), kUserB);
    EXPECT_EQ(steps[0]["sk"].asInt(), 79);
    EXPECT_EQ(steps[0]["p1"].asInt(), 5);
    // A negative parameter has to arrive with its sign.
    EXPECT_EQ(steps[0]["p2"].asInt(), -6);
    EXPECT_EQ(steps[0]["p3"].asInt(), 7);
    // The unit stays in the world and can still be looked up; the erase flag alone must make the
    // event answer false.
    chr->eraseFlag = true;
    EXPECT_FALSE(run(Event_NeoSkill::create(&host, kUserB, chr->getChrID(), action, 5, 6, 7)));
    // Still the one command of the first run: the erased unit added none.
    EXPECT_EQ(sent("nskl").size(), 1u);
}

TEST_F(EventExecTest, CreateUnitAnnouncesTheMadeUnitThenHandsItToTheMaker) {
    TestUnit* maker = unit(kUserB, IXYH(4, 2, 0));
    // Declared outside the lambda and captured by reference, because the unit comes into being
    // during the run and its ID is needed for the checks afterwards.
    TestUnit* made = nullptr;
    maker->maker = [&](BattleData*, int param) {
        made = unit(kUserB, IXYH(6, 3, 1), param);
        return made;
    };
    const auto action = static_cast<DataBase::NeoSkillAction>(33);
    EXPECT_TRUE(run(Event_CreateUnit::create(&host, kUserB, maker->getChrID(), kOccupier, action)));
    ASSERT_NE(made, nullptr);
    // The maker is asked once, with the unit kind and the action number. The kind then reaches the
    // lambda as param and the command as "uID".
    EXPECT_EQ(maker->madeWith, (std::vector<std::vector<int>>{{kOccupier, 33}}));
    // The follow-up call receives the ID of the unit just made, so the maker can find it in the
    // world.
    EXPECT_EQ(maker->afterMade, std::vector<unsigned>{made->getChrID()});
    const auto creations = sent("cteU");
    ASSERT_EQ(creations.size(), 1u);
    const Json::Value& c = creations[0];
    EXPECT_EQ(c["userID"].asUInt(), kUserB);
    EXPECT_EQ(c["chrID"].asUInt(), made->getChrID());
    EXPECT_EQ(c["mkChrID"].asUInt(), maker->getChrID());
    EXPECT_EQ(c["teamIdx"].asInt(), 2);
    EXPECT_EQ(c["uID"].asInt(), kOccupier);
    EXPECT_EQ(c["nsa"].asInt(), 33);
    // Although the unit belongs to kUserB, x goes out as the 6 given to unit() above, without the
    // mirroring that the cell bullet's command uses.
    EXPECT_EQ(c["x"].asInt(), 6);
    EXPECT_EQ(c["y"].asInt(), 3);
    EXPECT_EQ(c["h"].asInt(), 1);

    // A kind that makes nothing: no command and no follow-up.
    maker->maker = nullptr;
    EXPECT_FALSE(run(Event_CreateUnit::create(&host, kUserB, maker->getChrID(), kOccupier, action)));
    EXPECT_EQ(maker->afterMade.size(), 1u);
    // An erased maker is not even asked.
    maker->eraseFlag = true;
    EXPECT_FALSE(run(Event_CreateUnit::create(&host, kUserB, maker->getChrID(), kOccupier, action)));
    // Two entries for three runs: the request that made nothing was recorded, the one to the
    // erased maker was not.
    EXPECT_EQ(maker->madeWith.size(), 2u);
    EXPECT_EQ(sent("cteU").size(), 1u);
}

TEST_F(EventExecTest, SetChildTakesAFreeTargetUpAndCancelsItsActions) {
    TestUnit* parent = unit(kUserA, IXYH(4, 2, 0));
    // The child starts flying at height 2, so the height 0 checked below can come only from being
    // taken up by its parent.
    TestUnit* child = unit(kUserB, IXYH(10, 2, 2), kPlain, true);
    TestUnit* listener = unit(kUserA, IXYH(1, 1, 0));
    child->addObjectEventID(listener->getChrID(), BattleChr::OBJECT_EVENT_CANCEL_ALL_ACTION);
    // ASSERT, because the later check that the condition is off would mean nothing if it had never
    // been on.
    ASSERT_TRUE(child->condition.append(DataBase::ConditionIndex(3), 100));
    child->skillWaitFrame = 9;
    // The 1 is the index that the command carries as "idx". The final true asks for the child's
    // actions to be cancelled, which removes the condition, sets the skill wait from 9 to 0 and
    // notifies the listener.
    EXPECT_TRUE(run(Event_SetChild::create(&host, kUserA, parent->getChrID(), child->getChrID(), 1, true)));
    EXPECT_EQ(child->getParentChrID(), parent->getChrID());
    EXPECT_EQ(parent->getChildren(), std::vector<unsigned>{child->getChrID()});
    EXPECT_EQ(child->getMyIPos().h, 0) << "a child stands at its parent's level";
    EXPECT_FALSE(child->condition.isEffective(DataBase::ConditionIndex(3)));
    EXPECT_EQ(child->skillWaitFrame, 0);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0][0], BattleChr::OBJECT_EVENT_CANCEL_ALL_ACTION);
    // The notification carries the reason after the event number, so a listener can tell this
    // cancel from others.
    EXPECT_EQ(listener->heard[0][1], CANCEL_TYPE_SET_CHILD);
    const auto links = sent("setParent");
    ASSERT_EQ(links.size(), 1u);
    // The command names the user given to the event, here the parent's, although the child belongs
    // to kUserB.
    EXPECT_EQ(links[0]["userID"].asUInt(), kUserA);
    EXPECT_EQ(links[0]["chrID"].asUInt(), child->getChrID());
    EXPECT_EQ(links[0]["pnt"].asUInt(), parent->getChrID());
    EXPECT_EQ(links[0]["idx"].asInt(), 1);
}

TEST_F(EventExecTest, SetChildRefusesTakenChildrenItselfAndErasedParents) {
    struct Case {
        const char* name;
        bool parentErased;
        bool childHasParent;
        bool childHidden;
        bool self;
    };
    // Each row sets one obstacle and leaves the rest in order, so a failing row points at the
    // check that was lost.
    const Case cases[] = {
        {"a child with a parent", false, true, false, false},
        {"a child that is no target", false, false, true, false},
        {"the parent itself", false, false, false, true},
        {"an erased parent", true, false, false, false},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        host.clearSentServerCmds();
        TestUnit* parent = unit(kUserA, IXYH(4, 2, 0));
        TestUnit* other = unit(kUserA, IXYH(2, 2, 0));
        TestUnit* child = unit(kUserB, IXYH(10, 2, 0));
        parent->eraseFlag = c.parentErased;
        if (c.childHasParent) child->setParent(other->getChrID(), true);
        child->thinkSpecial = c.childHidden;
        const unsigned childID = c.self ? parent->getChrID() : child->getChrID();
        // In the first row this is the ID of the other unit, so the refusal must keep that link
        // and not merely avoid making a new one.
        const unsigned before = child->getParentChrID();
        EXPECT_FALSE(run(Event_SetChild::create(&host, kUserA, parent->getChrID(), childID, 0, false))) << c.name;
        EXPECT_EQ(child->getParentChrID(), before) << c.name;
        // Both ends of the link are checked: a refusal that left the child alone but had already
        // listed it under the parent would fail here.
        EXPECT_TRUE(parent->getChildren().empty()) << c.name;
        EXPECT_TRUE(sent("setParent").empty()) << c.name;
    }
}

}  // namespace
}  // namespace eventtest
