// On a small field: what the simulation does to units and the field comes
// out as the damage, condition, bullet and floor commands, in order, with the
// values of what really happened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Simulation/Damage/DamageFixture.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/ObjectCondition.h"

using BtlServer::ChrParam;

namespace {

// Adds two views of the commands the host has recorded: names() for their order and last() for one
// command's content. The tests clear the host's list after their setup, trigger one thing in the
// simulation and then compare what was sent.
class EffectCmdStreamTest : public damagetest::DamageFixture {
protected:
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& cmd : host.getSentServerCmds()) out.push_back(cmd.name);
        return out;
    }
    // Searches to the end, so of several commands with one name the latest is returned, and null
    // if there is none. The pointer refers to an entry held by the host, not to a copy, so read
    // what you need before more commands are sent or the list is cleared.
    const Json::Value* last(const char* name) const {
        const Json::Value* found = nullptr;
        for (const auto& cmd : host.getSentServerCmds()) {
            if (cmd.name == name) found = &cmd.json;
        }
        return found;
    }
};

TEST_F(EffectCmdStreamTest, AShotAHitAConditionAndAFloorComeOutAsTheirCommandsInOrder) {
    ChrParam* a = place(kUserA, kPlain, IXYH(4, 2, 0));
    ChrParam* b = place(kUserB, kPlain, IXYH(9, 2, 0));
    ASSERT_TRUE(a && b);
    // Anything sent while placing the units is dropped, so the sequence checked below starts with
    // the shot.
    host.clearSentServerCmds();

    // A deferred shot at the other unit: its bullet flies at it.
    room.pushBackEvent(BtlServer::Event_AddBulletToUnit::create(&host, kUserA, a->getChrID(), 2, b->getChrID()));
    // Pushing an event just queues it. The bullet and its shtU command come about when the queue
    // runs, so this must happen before the hit to keep the expected order.
    room.execAllEvent(world.get());
    // The hit.
    const int hpBefore = b->hp;
    ASSERT_TRUE(b->damage(700));
    // A condition comes and goes.
    b->appendCondition(DataBase::CONDITION_POISON, 100, 100);
    b->removeCondition(DataBase::CONDITION_POISON);
    // A floor bullet to a cell, the floor it lays, and one step of the floor.
    room.pushBackEvent(BtlServer::Event_AddBulletToCell::create(&host, kUserA, a->getChrID(), 17, IXYH(6, 3, 0)));
    room.execAllEvent(world.get());
    const Json::Value* shot = last("shtC");
    ASSERT_TRUE(shot);
    // Looking the bullet up by the chr ID from the command shows that the ID sent out is the one
    // the world knows it by. The floor is found in the same way from cdf.
    BtlServer::BulletParam* bullet = world->getBulletParam(shot->get("chrID", 0).asUInt());
    ASSERT_TRUE(bullet);
    // Called directly, so the test does not have to simulate the flight. The bullet later has to
    // appear in cdf as mkChrID.
    bullet->createDamageFloor(master());
    const Json::Value* laid = last("cdf");
    ASSERT_TRUE(laid);
    BtlServer::DamageFloorParam* floor = world->getDamageFloorParam(laid->get("chrID", 0).asUInt());
    ASSERT_TRUE(floor);
    floor->noticeDamageFloorEffect(1, 20, -3, 4);

    EXPECT_EQ(names(), (std::vector<std::string>{"shtU", "dmg", "condi", "condi", "shtC", "cdf", "dfe"}));
    const auto& sent = host.getSentServerCmds();
    // Guards the fixed indices used below. Each command is checked by its place in the sequence.
    ASSERT_EQ(sent.size(), 7u);

    const Json::Value& shtU = sent[0].json;
    EXPECT_EQ(shtU["shotChrID"].asUInt(), a->getChrID());
    EXPECT_EQ(shtU["trgChrID"].asUInt(), b->getChrID());
    EXPECT_EQ(shtU["tp"].asInt(), 2);
    EXPECT_EQ(shtU["teamIdx"].asInt(), 1);
    // Bullet type 2 is not type 26, so no ratio is carried.
    EXPECT_EQ(shtU["rpct"].asInt(), 0);

    const Json::Value& dmg = sent[1].json;
    EXPECT_EQ(dmg["chrID"].asUInt(), b->getChrID());
    EXPECT_EQ(dmg["userID"].asUInt(), kUserB);
    EXPECT_EQ(dmg["val"].asInt(), 700);
    EXPECT_EQ(dmg["aHp"].asInt(), hpBefore - 700);
    // The unit survives and is not knocked back, so both optional groups must be absent and not
    // merely 0.
    for (const char* key : {"kTeam", "keen", "frm", "x", "y", "h"}) EXPECT_FALSE(dmg.isMember(key)) << key;

    const unsigned poisonBit = 1u << DataBase::CONDITION_POISON;
    // Each change sends its own command holding just that change: the first has the bit in appBit,
    // the second has it in remBit, and the other mask is 0 both times.
    EXPECT_EQ(sent[2].json["appBit"].asUInt(), poisonBit);
    EXPECT_EQ(sent[2].json["remBit"].asUInt(), 0u);
    EXPECT_EQ(sent[3].json["appBit"].asUInt(), 0u);
    EXPECT_EQ(sent[3].json["remBit"].asUInt(), poisonBit);

    const Json::Value& cdf = sent[5].json;
    EXPECT_EQ(cdf["dft"].asUInt(), 2u) << "bullet type 17 lays floor type 2";
    EXPECT_EQ(cdf["mkChrID"].asUInt(), bullet->getChrID());
    EXPECT_EQ(cdf["teamIdx"].asInt(), 1);

    const Json::Value& dfe = sent[6].json;
    EXPECT_EQ(dfe["chrID"].asUInt(), floor->getChrID());
    EXPECT_EQ(dfe["p1"].asInt(), 1);
    EXPECT_EQ(dfe["p2"].asInt(), 20);
    EXPECT_EQ(dfe["p3"].asInt(), -3);
    EXPECT_EQ(dfe["p4"].asInt(), 4);

    // Every command the stream carried reads back through the name table.
    for (const auto& cmd : sent) {
        auto back = BattleServerCmd::CmdBase::recvCmd(cmd.json);
        ASSERT_TRUE(back) << cmd.name;
        EXPECT_EQ(back->getCmdName(), cmd.name);
    }
}

TEST_F(EffectCmdStreamTest, TheDamageValueIsTheHitPointsReallyLost) {
    struct Case {
        const char* what;
        int startHp;  // 0: the unit's full hit points
        bool fox;     // a changed fox falls back to 1 point instead of dying
        int amount;
        int expectedVal;  // -1: the start hit points
        // Below 0 it counts from the full hit points, so -700 expects full - 700. From 0 up it is
        // the exact number left.
        int expectedHp;
    };
    // The value sent is the loss, not the amount dealt. With 900 points left, a hit of 5000
    // reports 900. A fox with 300 keeps 1 and reports 299, and one already on 1 reports 0.
    const Case cases[] = {
        {"a hit", 0, false, 700, 700, -700},
        {"a deadly hit larger than the hit points", 900, false, 5000, 900, 0},
        {"a hit that leaves a fox its last point", 300, true, 5000, 299, 1},
        {"a fox on its last point loses nothing", 1, true, 5000, 0, 1},
    };
    for (const Case& c : cases) {
        ChrParam* unit = place(kUserB, kPlain, IXYH(9, 2, 0));
        ASSERT_TRUE(unit);
        const int full = unit->hp;
        if (c.startHp > 0) unit->hp = c.startHp;
        // Set after placing and before the hit, because damage looks at the unit's state at that
        // moment.
        if (c.fox) unit->foxFrame = 300;
        host.clearSentServerCmds();
        unit->damage(c.amount);
        const auto cmds = sent("dmg");
        // A command is expected even when nothing was lost, as in the last row.
        ASSERT_EQ(cmds.size(), 1u) << c.what;
        EXPECT_EQ(cmds[0]["val"].asInt(), c.expectedVal) << c.what;
        EXPECT_EQ(cmds[0]["aHp"].asInt(), c.expectedHp < 0 ? full + c.expectedHp : c.expectedHp) << c.what;
        EXPECT_EQ(unit->hp, cmds[0]["aHp"].asInt()) << c.what;
        // These units can survive their hit, so the flag is set by hand for
        // removeEnableEraseObject to take them out before the next case uses the same cell.
        unit->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

TEST_F(EffectCmdStreamTest, AKillCarriesTheKeenOfTheOtherSideOnlyWhenItEarnsSome) {
    struct Case {
        int downCoefficient;
        bool keenKeys;
    };
    for (const Case& c : {Case{0, false}, Case{10, true}}) {
        Battle::KeenCalcFactor factor;
        // Only the first coefficient varies between the rounds. At 0 the kill earns nothing, so
        // the command leaves out both kTeam and keen.
        factor.set(c.downCoefficient, 0, 0, 1000);
        world->setKeenCalcFactor(factor);
        ChrParam* unit = place(kUserB, kPlain, IXYH(9, 2, 0));
        // Taken before the kill, because the team's keen is a running total. The command must
        // carry the increase, which is compared with the difference further down.
        const int keenBefore = world->getKeen(1);
        host.clearSentServerCmds();
        // Exactly the remaining hit points, the smallest amount that kills.
        unit->damage(unit->hp);
        const auto cmds = sent("dmg");
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].isMember("kTeam"), c.keenKeys) << c.downCoefficient;
        EXPECT_EQ(cmds[0].isMember("keen"), c.keenKeys) << c.downCoefficient;
        if (c.keenKeys) {
            EXPECT_EQ(cmds[0]["kTeam"].asUInt(), 1u) << "a unit of team 2 credits team 1";
            EXPECT_GT(cmds[0]["keen"].asInt(), 0);
            EXPECT_EQ(cmds[0]["keen"].asInt(), world->getKeen(1) - keenBefore);
        }
        world->removeEnableEraseObject();
    }
}

TEST_F(EffectCmdStreamTest, TheSpeedChangeFollowsTheSpeedFactorOrTheSlowRate) {
    struct Case {
        DataBase::ConditionIndex index;
        float speedUp;
        float slowMove;
        int expected;
    };
    // In hundredths, a speed factor of 1.25 gives (1.25 - 1) * 100 = 25. For SLOW the slow rate
    // 0.5 gives 50 and the factor is ignored. CONFUSION with factor 1.0 gives 0 despite the slow
    // rate of 0.5, so that rate matters for SLOW alone among these rows.
    const Case cases[] = {
        {DataBase::CONDITION_POISON, 1.25f, 0.5f, 25},
        {DataBase::CONDITION_SLOW, 1.25f, 0.5f, 50},
        {DataBase::CONDITION_CONFUSION, 1.0f, 0.5f, 0},
        // Truncated toward zero, never rounded: 1.3f - 1 is just under 0.3.
        {DataBase::CONDITION_POISON, 1.3f, 0.5f, 29},
        {DataBase::CONDITION_POISON, 0.7f, 0.5f, -30},  // just beyond -0.3
    };
    for (const Case& c : cases) {
        ChrParam* unit = place(kUserB, kPlain, IXYH(9, 2, 0));
        // Both ratios must be in place before appendCondition, which sends the command during the
        // call.
        unit->speedUpRatio = c.speedUp;
        unit->slowMoveRatio = c.slowMove;
        host.clearSentServerCmds();
        unit->appendCondition(c.index, 100, 100);
        const auto cmds = sent("condi");
        ASSERT_EQ(cmds.size(), 1u) << c.index;
        EXPECT_EQ(cmds[0]["spdUp"].asInt(), c.expected) << c.index;
        EXPECT_EQ(cmds[0]["appBit"].asUInt(), 1u << c.index) << c.index;
        unit->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

}  // namespace

namespace {

TEST_F(EffectCmdStreamTest, TheBeachCoconutAlsoTellsItsTargetAsABuildingEvent) {
    // Field 8 is not a beach; field 21 is (type 8).
    setFields("{\"id\":8,\"type\":3,\"width\":16,\"depth\":6},{\"id\":21,\"type\":8,\"width\":16,\"depth\":6}");
    struct Case {
        int field;
        int bulletType;
        bool event;
    };
    // The event needs both the beach field and bullet type 39. Rows 2 and 3 each take one of the
    // two away, and row 4 uses field 1, which is not among the entries set above.
    const Case cases[] = {{21, 39, true}, {21, 2, false}, {8, 39, false}, {1, 39, false}};
    for (const Case& c : cases) {
        // Works on a copy of the current info, so the rest of the field setup stays as it was and
        // just the field ID changes.
        Battle::FieldInfo f = world->getFieldInfo();
        f.btlFldID = c.field;
        world->initFieldInfo(f);
        ChrParam* a = place(kUserA, kPlain, IXYH(4, 2, 0));
        ChrParam* b = place(kUserB, kPlain, IXYH(9, 2, 0));
        host.clearSentServerCmds();
        room.pushBackEvent(
            BtlServer::Event_AddBulletToUnit::create(&host, kUserA, a->getChrID(), c.bulletType, b->getChrID()));
        room.execAllEvent(world.get());
        if (!c.event) {
            EXPECT_EQ(names(), (std::vector<std::string>{"shtU"})) << c.field << "/" << c.bulletType;
        } else {
            // Stops here if the event is missing, since sent[1] is read next. The order matters
            // too: the shot comes first, then the event.
            ASSERT_EQ(names(), (std::vector<std::string>{"shtU", "bldEv"})) << c.field << "/" << c.bulletType;
            const auto& sent = host.getSentServerCmds();
            EXPECT_EQ(sent[1].json["evIdx"].asUInt(), 6u);
            EXPECT_EQ(sent[1].json["chrID"].asUInt(), b->getChrID()) << "told to the target";
            EXPECT_EQ(sent[1].json["p0"].asInt(), sent[0].json["frm"].asInt()) << "with the flight frames";
        }
        // Both units are removed after each case, so the next one can place its pair on the same
        // cells.
        a->eraseFlag = true;
        b->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

}  // namespace
