/*
 * Checks how one building class behaves as many kinds: the properties and defence values picked by
 * buildingType, the state that creation and setters leave behind, and the ice, beach, sand and
 * ruin mechanics. The simple tests use bare buildings without a world, since those answers come
 * from buildingType, hp and uni alone. The others register a building in the fixture's world, step
 * it with update(room) or damage it, and read the recorded bldEv and occupy commands. Where a
 * field record matters, it is loaded and chosen through btlFldID before the building is created,
 * because its values are already in place once the building is registered.
 */
#include "Battle/Simulation/BuildingParamIce.h"
#include "Battle/Simulation/BuildingParamIceArea.h"
#include "BuildingFixture.h"

namespace battletest {
namespace {

using BtlServer::BuildingParam;
using namespace DataBase;

class BuildingKindsTest : public BuildingFixture {};

// Walks one table row per kind, first with hit points and then with none, so a kind that answers
// differently once it is down shows up in the same row.
TEST_F(BuildingKindsTest, PropertiesByKind) {
    struct Case {
        BuildingType type;
        // True puts the kind on the floor collision level, false on the building level. Being on
        // the floor does not mean it can be walked over: quicksand and the ice block still report
        // that they interfere with movement.
        bool floorLevel;
        // Target of attack while standing and once down.
        bool targetUp, targetDown;
        bool attackByAllUp, attackByAllDown;
        bool damagedInSkill;
        bool blocksMoves;
        bool sourceAtk;
    };
    // Castle and base remain targets at 0 hit points, while the other targets stop being one. Only
    // the castle and the ruin block are open to attack by all units, and the ruin block loses that
    // when it is down. The ruin block is also the one kind damaged by attack skills, and
    // BUILDING_TYPE_DRCAN the one kind that does not block movement.
    const Case cases[] = {
        {BUILDING_TYPE_CASTLE, false, true, true, true, true, false, true, false},
        {BUILDING_TYPE_BASE, false, true, true, false, false, false, true, true},
        {BUILDING_TYPE_CACTUS, false, false, false, false, false, false, true, false},
        {BUILDING_TYPE_QUICKSAND, true, false, false, false, false, false, true, false},
        {BUILDING_TYPE_BTREE, false, true, false, false, false, false, true, true},
        {BUILDING_TYPE_STREE, false, true, false, false, false, false, true, true},
        {BUILDING_TYPE_FORBLK1, false, false, false, false, false, false, true, false},
        {BUILDING_TYPE_RNCLOCK, false, false, false, false, false, false, true, false},
        {BUILDING_TYPE_RNBLK, false, true, false, true, false, true, true, false},
        {BUILDING_TYPE_DRCAN, false, true, false, false, false, false, false, false},
        {BUILDING_TYPE_DRPOLE, false, false, false, false, false, false, true, false},
        {BUILDING_TYPE_BEACHPALM, false, true, false, false, false, false, true, true},
        {BUILDING_TYPE_ICEBLOCK, true, false, false, false, false, false, true, false},
        {BUILDING_TYPE_ICEAREA, false, false, false, false, false, false, true, false},
        {BUILDING_TYPE_ICEFAKEBASE, false, true, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        // A bare building with no world and no creation call: these getters must work from the
        // kind and hit points alone.
        BuildingParam b;
        b.buildingType = c.type;
        b.hp = 1000;
        EXPECT_EQ(b.getCollisionLevel(), c.floorLevel ? COLLISION_LEVEL_FLOOR : COLLISION_LEVEL_BUILDING) << c.type;
        EXPECT_EQ(b.isTargetOfAttack(0), c.targetUp) << c.type;
        EXPECT_EQ(b.isEnableAttackAndShootByAllChr(), c.attackByAllUp) << c.type;
        EXPECT_EQ(b.isBuildingDamagedInAttackSkill(), c.damagedInSkill) << c.type;
        EXPECT_EQ(b.isInterfereToMove(), c.blocksMoves) << c.type;
        EXPECT_EQ(b.isDamageToUseSourcePowAtk(), c.sourceAtk) << c.type;
        // Only hp changes here, so a different answer below comes from the building being down and
        // not from its kind.
        b.hp = 0;
        EXPECT_EQ(b.isTargetOfAttack(0), c.targetDown) << c.type;
        EXPECT_EQ(b.isEnableAttackAndShootByAllChr(), c.attackByAllDown) << c.type;
    }
}

// Compares defence against attacking units with defence against bullets. The attacker and bullet
// IDs are 0, so the result rests on the kind and its own value.
TEST_F(BuildingKindsTest, DefenceValuesByKind) {
    struct Case {
        BuildingType type;
        int own;  // the kind's own defence value
        int defAtk, defBlt;
    };
    // Trees and palms use their own value against both when it is above zero, otherwise 13000 and
    // 10000: a palm with 1 gives 1 and 1, one with -5 gives the defaults. The ruin block and
    // BUILDING_TYPE_DRCAN use their own value against units even at 0, but keep 10000 against
    // bullets. The base kinds ignore the 9 put into uni.
    const Case cases[] = {
        {BUILDING_TYPE_BTREE, 0, 13000, 10000},       {BUILDING_TYPE_STREE, 7000, 7000, 7000},
        {BUILDING_TYPE_BEACHPALM, -5, 13000, 10000},  {BUILDING_TYPE_BEACHPALM, 1, 1, 1},
        {BUILDING_TYPE_RNBLK, 0, 0, 10000},           {BUILDING_TYPE_RNBLK, 500, 500, 10000},
        {BUILDING_TYPE_DRCAN, 5, 5, 10000},           {BUILDING_TYPE_BASE, 9, 13000, 10000},
        {BUILDING_TYPE_ICEFAKEBASE, 9, 13000, 10000},
    };
    for (const Case& c : cases) {
        BuildingParam b;
        b.buildingType = c.type;
        // The own defence sits in a different member of uni for each group of kinds, so it has to
        // be written through the member that belongs to the kind. The base kinds have none here
        // and get a stray number in raw instead, which must not change their defence.
        switch (c.type) {
            case BUILDING_TYPE_BTREE:
            case BUILDING_TYPE_STREE: b.uni.forest.defence = c.own; break;
            case BUILDING_TYPE_BEACHPALM: b.uni.beachPalm.defence = c.own; break;
            case BUILDING_TYPE_RNBLK: b.uni.ruin.defence = c.own; break;
            case BUILDING_TYPE_DRCAN: b.uni.dracula.defence = c.own; break;
            default: b.uni.raw[1] = c.own; break;
        }
        EXPECT_EQ(b.getPowDefWithAttackerChrID(0), c.defAtk) << c.type << " " << c.own;
        EXPECT_EQ(b.getPowDefWithBulletChrID(0), c.defBlt) << c.type << " " << c.own;
    }
}

// A palm's attack value is handed out unchanged as both source and calculated power, and a fresh
// palm has 0. A tree's power member must not be taken for an attack value, even with the same 2500
// in it.
TEST_F(BuildingKindsTest, OnlyAPalmWithAnAttackValueAttacks) {
    BuildingParam palm;
    palm.buildingType = BUILDING_TYPE_BEACHPALM;
    EXPECT_EQ(palm.getPowAtk().source, 0);
    EXPECT_EQ(palm.getPowAtk().calculated, 0);
    palm.uni.beachPalm.attack = 2500;
    EXPECT_EQ(palm.getPowAtk().source, 2500);
    EXPECT_EQ(palm.getPowAtk().calculated, 2500);
    BuildingParam tree;
    tree.buildingType = BUILDING_TYPE_BTREE;
    tree.uni.forest.power = 2500;
    EXPECT_EQ(tree.getPowAtk().calculated, 0);
}

TEST_F(BuildingKindsTest, CreationDefaults) {
    // Centre wall 5 and side wall 6 have no record in the fixture, which loads walls 1 to 3, so
    // the default hit points must not depend on finding one.
    BuildingParam* c = BuildingParam::createCastle(world.get(), 1, 4, 5, 6, 1000, false);
    world->pushBackObject(c);
    EXPECT_EQ(c->getUserID(), 0u);
    EXPECT_FLOAT_EQ(c->getDamageScale(), 1.0f);
    EXPECT_EQ(world->getCastleWallMaxHp(1), BuildingParam::kCastleHp);
    BuildingParam* b = BuildingParam::createBase(world.get());
    world->pushBackObject(b);
    EXPECT_EQ(b->uni.beachHermitCrab.targetY, -1);
    // A base belongs to team 0 until setTeamIndexToInitForRestart gives it to a side, as the
    // fixture's base() does.
    EXPECT_EQ(b->getTeamIndexOfObj(), 0);
    BuildingParam* ice = BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEBLOCK, Battle::IChrSize(), 3, master());
    world->pushBackObject(ice);
    ASSERT_NE(ice->castBuildingParamIce(), nullptr);
    EXPECT_EQ(ice->variant, 3);
    // The ice area comes from the same factory as the ice block but is a class of its own, so
    // castBuildingParamIce must return null for it. Code that handles ice blocks can use that null
    // to tell them apart.
    BuildingParam* area = BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEAREA, Battle::IChrSize(), 0, master());
    world->pushBackObject(area);
    EXPECT_NE(dynamic_cast<BtlServer::BuildingParamIceArea*>(area), nullptr);
    EXPECT_EQ(area->castBuildingParamIce(), nullptr);
    // Without a world the factory returns null and creates nothing, so callers have to check the
    // result.
    EXPECT_EQ(BuildingParam::createLocObj(nullptr, BUILDING_TYPE_ICEAREA, Battle::IChrSize(), 0, master()), nullptr);
}

// The room value counts thousands of hit points and applies to real bases alone; zero or a
// negative value leaves the hit points as they were.
TEST_F(BuildingKindsTest, BaseHitPointsFromTheRoomValue) {
    struct Case {
        BuildingType type;
        int value;
        int hp;
    };
    // 5 gives 5 x 1000 = 5000. 3000000 would give 3000000000, which is above the largest int, so
    // it stops at 2147483647. The tree keeps kBaseHp although its value is 5.
    const Case cases[] = {
        {BUILDING_TYPE_BASE, 5, 5000},
        {BUILDING_TYPE_BASE, 0, BuildingParam::kBaseHp},
        {BUILDING_TYPE_BASE, -3, BuildingParam::kBaseHp},
        {BUILDING_TYPE_BASE, 3000000, 2147483647},  // saturates instead of overflowing
        {BUILDING_TYPE_BTREE, 5, BuildingParam::kBaseHp},
    };
    for (const Case& c : cases) {
        BuildingParam b;
        b.buildingType = c.type;
        b.hp = b.maxHp = BuildingParam::kBaseHp;
        b.reCalcBaseHP(c.value);
        EXPECT_EQ(b.getHp(), c.hp) << c.type << " " << c.value;
        EXPECT_EQ(b.getMaxHp(), c.hp) << c.type << " " << c.value;
    }
}

// The test for "set" is being non-zero, not positive: a lone -1 in param3 is enough to send the
// event.
TEST_F(BuildingKindsTest, PlacementParametersGoOutOnlyWhenAnyIsSet) {
    struct Case {
        int p1, p2, p3;
        bool sent;
    };
    for (const Case& c : {Case{0, 0, 0, false}, Case{0, 0, -1, true}, Case{4, 5, 6, true}}) {
        // Clearing before the object is made means the count below also covers creation and
        // placement, which must not send a building event themselves.
        host.clearSentServerCmds();
        BuildingParam* b = locObj(BUILDING_TYPE_CACTUS);
        Battle::LocObjInfo info;
        info.param1 = c.p1;
        info.param2 = c.p2;
        info.param3 = c.p3;
        b->setLocObjInfo(info);
        b->sendEventInitLocObj();
        const auto events = sent("bldEv");
        ASSERT_EQ(events.size(), c.sent ? 1u : 0u);
        if (!c.sent) continue;
        // The event numbers its values from 0 while the placement numbers them from 1, so param1
        // travels as p0 and param3 as p2.
        EXPECT_EQ(events[0]["evIdx"].asUInt(), 7u);
        EXPECT_EQ(events[0]["p0"].asInt(), c.p1);
        EXPECT_EQ(events[0]["p1"].asInt(), c.p2);
        EXPECT_EQ(events[0]["p2"].asInt(), c.p3);
    }
}

// Team 1 aims through targetA and team 2 through targetB. A target of 0 keeps the earlier aim, so
// targetA stays 40, and a call for team 0 changes neither, so 42 appears nowhere.
TEST_F(BuildingKindsTest, PalmTargetsPerTeamAndZeroLeavesTheAim) {
    BuildingParam palm;
    palm.setBeachPalmTarget(1, 40);
    palm.setBeachPalmTarget(2, 41);
    palm.setBeachPalmTarget(1, 0);
    palm.setBeachPalmTarget(0, 42);
    EXPECT_EQ(palm.uni.beachPalm.targetA, 40);
    EXPECT_EQ(palm.uni.beachPalm.targetB, 41);
}

TEST_F(BuildingKindsTest, IceBlockFreezesOnlyWhileTheBattleRuns) {
    // The block's timer comes from param8 of the field record that btlFldID selects, so both must
    // be set before creation; the timer is already 2 when it is first read below.
    setFields("{\"id\":7,\"param8\":2}");
    world->fieldInfo.btlFldID = 7;
    BuildingParam* b = BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEBLOCK, Battle::IChrSize(), 9, master());
    world->pushBackObject(b);
    // The cast returns a pointer to const. Removing the const is allowed because the object itself
    // was not created const.
    auto* ice = const_cast<BtlServer::BuildingParamIce*>(b->castBuildingParamIce());
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->timer, 2);
    // The 25 is the speed-up that getIceSpeedUpPer reports later, once the block is frozen; until
    // then it reports 0.
    ice->InitIce(1, 0, 25);
    ice->update(room);  // event 9, freezing
    room.setStepState(0);
    ice->update(room);
    EXPECT_EQ(ice->timer, 2) << "no count-down outside the battle";
    // From here the timer of 2 needs two updates: after the first the speed-up is still 0, after
    // the second it is 25.
    room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
    ice->update(room);
    EXPECT_EQ(ice->getIceSpeedUpPer(), 0) << "no speed-up before the timer ran out";
    ice->update(room);
    EXPECT_EQ(ice->getIceSpeedUpPer(), 25);
    std::vector<unsigned> events;
    for (const auto& e : sent("bldEv")) events.push_back(e["evIdx"].asUInt());
    EXPECT_EQ(events, (std::vector<unsigned>{8, 9, 10}));
    ice->setEraseFlag(true);
    // A frozen block could stay silent for its own reasons. Putting it back to STATE_NEW leaves
    // the erase flag as the thing that keeps the event count at 3.
    ice->state = BtlServer::BuildingParamIce::STATE_NEW;
    ice->update(room);
    EXPECT_EQ(sent("bldEv").size(), 3u) << "an erased building does nothing";
}

TEST_F(BuildingKindsTest, IceTimersFromExtremeRecordsDoNotOverflow) {
    // param8 is the lowest int, so taking one more frame off the timer would overflow. The block
    // has to treat it as already run out.
    setFields("{\"id\":7,\"param8\":-2147483648,\"param5\":1,\"param6\":1,\"param3\":1,\"param4\":1}");
    world->fieldInfo.btlFldID = 7;
    room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
    BuildingParam* b = BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEBLOCK, Battle::IChrSize(), 0, master());
    world->pushBackObject(b);
    auto* ice = const_cast<BtlServer::BuildingParamIce*>(b->castBuildingParamIce());
    ice->update(room);
    ice->update(room);
    EXPECT_EQ(ice->state, BtlServer::BuildingParamIce::STATE_FROZEN);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type.
    EXPECT_EQ(ice->timer, -2147483647 - 1);
    auto* area = static_cast<BtlServer::BuildingParamIceArea*>(
        BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEAREA, Battle::IChrSize(), 0, master()));
    world->pushBackObject(area);
    Battle::LocObjInfo info;
    info.rangeX = IRange(0, 6);
    info.rangeY = IRange(0, 2);
    info.param3 = -2147483647 - 1;
    area->setLocObjInfo(info);
    Battle::FrameParam frames;
    // The frames left are tmF minus tmC, here 4294967295, which an int cannot hold. The area must
    // still spawn on this update.
    frames.tmF = 2147483647;
    frames.tmC = -2147483647 - 1;
    world->setFrameParam(frames);
    area->update(room);
    // The grid is 2 x 1 and the group may land in either slot, so the check accepts both. A
    // blockID of 0 means an empty slot.
    EXPECT_EQ(area->getSlot(0, 0)->blockID != 0 || area->getSlot(1, 0)->blockID != 0, true) << "a group was spawned";
}

TEST_F(BuildingKindsTest, IceAreaLaysOutItsSlotGrid) {
    struct Case {
        IRange x, y;
        int slotsX, slotsY;
    };
    // The counts fit slots 3 wide and 2 deep, rounded up: a width of 7 gives 3 slots and a width
    // of 6 gives 2. The last range spans 4000000000, more than an int holds, and is capped at 1024
    // slots.
    const Case cases[] = {
        {IRange(0, 7), IRange(0, 4), 3, 2},
        {IRange(0, 6), IRange(1, 2), 2, 1},
        {IRange(5, 5), IRange(3, 1), 1, 1},  // empty or reversed ranges still give one slot
        {IRange(-2000000000, 2000000000), IRange(0, 2), 1024, 1},
    };
    for (const Case& c : cases) {
        host.clearSentServerCmds();
        auto* area = static_cast<BtlServer::BuildingParamIceArea*>(
            BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEAREA, Battle::IChrSize(), 0, master()));
        world->pushBackObject(area);
        Battle::LocObjInfo info;
        info.rangeX = c.x;
        info.rangeY = c.y;
        area->setLocObjInfo(info);
        EXPECT_EQ(area->slotsX, c.slotsX) << c.x.min << ".." << c.x.max;
        EXPECT_EQ(area->slotsY, c.slotsY) << c.y.min << ".." << c.y.max;
        area->sendEventInitLocObj();
        const auto events = sent("bldEv");
        ASSERT_EQ(events.size(), 1u);
        // Event 13 carries the size of the grid, not the placement parameters that a plain
        // location object sends.
        EXPECT_EQ(events[0]["evIdx"].asUInt(), 13u);
        EXPECT_EQ(events[0]["p0"].asInt(), c.slotsX);
        EXPECT_EQ(events[0]["p1"].asInt(), c.slotsY);
    }
}

TEST_F(BuildingKindsTest, IceAreaSpawnsGroupsAndFillsNearTheEnd) {
    // Groups of 2 x 1 slots every 3 to 5 frames; fill at 10 frames left.
    setFields("{\"id\":7,\"param2\":30,\"param3\":2,\"param4\":1,\"param5\":3,\"param6\":5,\"param7\":10,\"param8\":0}");
    world->fieldInfo.btlFldID = 7;
    auto* area = static_cast<BtlServer::BuildingParamIceArea*>(
        BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEAREA, Battle::IChrSize(), 0, master()));
    world->pushBackObject(area);
    Battle::LocObjInfo info;
    info.rangeX = IRange(0, 9);
    info.rangeY = IRange(0, 4);
    info.param3 = 1;
    area->setLocObjInfo(info);
    ASSERT_EQ(area->slotsX, 3);
    ASSERT_EQ(area->slotsY, 2);
    EXPECT_EQ(area->getSlot(0, 0)->priority, 1) << "the column to the left lies outside";
    // With groups two slots wide, a slot counts itself and its left neighbour: column 0 has no
    // neighbour there and gets 1, column 1 gets 2.
    EXPECT_EQ(area->getSlot(1, 0)->priority, 2);
    room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
    Battle::FrameParam frames;
    frames.tmF = 1000;
    world->setFrameParam(frames);
    area->update(room);
    int blocks = 0;
    for (const auto& s : area->slots) blocks += s.blockID != 0;
    EXPECT_EQ(blocks, 2) << "one group of two";
    for (const auto& s : area->slots) {
        if (s.blockID == 0) continue;
        const BuildingParam* block = world->getBuildingParam(static_cast<unsigned>(s.blockID));
        ASSERT_NE(block, nullptr);
        // The area passes its own ID as the block's variant, which links a block back to the area
        // that made it. The speed-up of 30 comes from param2 of the field record.
        EXPECT_EQ(block->variant, static_cast<int>(area->getChrID()));
        EXPECT_EQ(block->castBuildingParamIce()->upPer, 30);
    }
    // 1000 - 990 leaves exactly the 10 frames of param7, so the limit itself already counts as
    // near the end, and this one update fills every remaining slot.
    frames.tmC = 990;
    world->setFrameParam(frames);
    area->update(room);
    EXPECT_TRUE(area->filled);
    for (const auto& s : area->slots) EXPECT_NE(s.blockID, 0);
}

TEST_F(BuildingKindsTest, IceAreaWithHugeGroupsStaysWithinItsGrid) {
    // Group sizes this large would overflow if added to a slot position or walked slot by slot, so
    // they have to be cut to the grid.
    setFields("{\"id\":7,\"param3\":2000000000,\"param4\":2000000000,\"param5\":1,\"param6\":1}");
    world->fieldInfo.btlFldID = 7;
    auto* area = static_cast<BtlServer::BuildingParamIceArea*>(
        BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEAREA, Battle::IChrSize(), 0, master()));
    world->pushBackObject(area);
    Battle::LocObjInfo info;
    info.rangeX = IRange(0, 6);
    info.rangeY = IRange(0, 4);
    area->setLocObjInfo(info);
    EXPECT_EQ(area->getSlot(0, 0)->priority, 4) << "every slot of the 2 x 2 grid";
    EXPECT_EQ(area->getSlot(1, 1)->priority, 2);
    room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
    Battle::FrameParam frames;
    frames.tmF = 1000;
    world->setFrameParam(frames);
    area->update(room);
    // The group starts at one of the two top slots and runs to the grid's edge.
    int blocks = 0;
    for (const auto& s : area->slots) blocks += s.blockID != 0;
    EXPECT_TRUE(blocks == 2 || blocks == 4) << blocks;
    // Whichever top slot the group starts at, it reaches the right-hand column, so these two slots
    // are certain to be taken while the left-hand ones are not.
    EXPECT_NE(area->getSlot(1, 0)->blockID, 0);
    EXPECT_NE(area->getSlot(1, 1)->blockID, 0);
    EXPECT_FALSE(area->filled);
}

TEST_F(BuildingKindsTest, IceAreaWithoutGroupWidthFillsOnItsFirstSpawn) {
    // A group 0 slots wide covers nothing, so no slot can be chosen. The area then marks itself
    // filled, which means that filled alone does not prove that any slot holds a block.
    setFields("{\"id\":7,\"param3\":0,\"param4\":1,\"param5\":1,\"param6\":1}");
    world->fieldInfo.btlFldID = 7;
    auto* area = static_cast<BtlServer::BuildingParamIceArea*>(
        BuildingParam::createLocObj(world.get(), BUILDING_TYPE_ICEAREA, Battle::IChrSize(), 0, master()));
    world->pushBackObject(area);
    Battle::LocObjInfo info;
    info.rangeX = IRange(0, 6);
    info.rangeY = IRange(0, 2);
    area->setLocObjInfo(info);
    room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
    Battle::FrameParam frames;
    frames.tmF = 1000;
    world->setFrameParam(frames);
    area->update(room);
    EXPECT_TRUE(area->filled);
    for (const auto& s : area->slots) EXPECT_EQ(s.blockID, 0) << "filled without a single block";
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

class BuildingMechanicsHookTest : public BuildingFixture {};

TEST_F(BuildingMechanicsHookTest, BasesOnTheBeachAreHermitCrabs) {
    struct Case {
        int fieldType;
        int interval;
    };
    // Type 8 is the beach: there param7 gives both the interval and the first countdown, 77. Any
    // crab values must stay 0 on the other field type, although its record has the same param7.
    for (const Case& c : {Case{8, 77}, Case{2, 0}}) {
        setFields("{\"id\":7,\"type\":" + std::to_string(c.fieldType) + ",\"param7\":77}");
        // A new world for each case keeps the base of the previous field out of the way. It also
        // needs btlFldID set again, as that lives in the world.
        world = makeWorld();
        world->fieldInfo.btlFldID = 7;
        BuildingParam* b = BuildingParam::createBase(world.get());
        world->pushBackObject(b);
        EXPECT_EQ(b->uni.beachHermitCrab.interval, c.interval) << c.fieldType;
        EXPECT_EQ(b->uni.beachHermitCrab.countdown, c.interval) << c.fieldType;
    }
}

TEST_F(BuildingMechanicsHookTest, FrameUpdateRunsTheKindsMechanicsUntilErased) {
    BuildingParam* sand = locObj(BUILDING_TYPE_QUICKSAND);
    // Starts the timer from a known 0, so that the 2 below counts exactly the two updates.
    sand->uni.desert.clear();
    sand->update(room);
    sand->update(room);
    EXPECT_EQ(sand->uni.desert.timer, 2);
    sand->setEraseFlag(true);
    sand->update(room);
    EXPECT_EQ(sand->uni.desert.timer, 2);
    BuildingParam loose;
    loose.buildingType = BUILDING_TYPE_QUICKSAND;
    loose.uni.desert.clear();
    loose.update(room);
    EXPECT_EQ(loose.uni.desert.timer, 0) << "nothing without a world";
}

TEST_F(BuildingMechanicsHookTest, BrokenRuinBlockRemembersItsBreakerAndLeavesTheGrid) {
    BuildingParam* ruin = locObj(BUILDING_TYPE_RNBLK, 3000);
    const IXYH cell = ruin->getBattleIPos();
    // Counted before the breaker exists, so the breaker has to stand on another cell; on this one
    // it would hide the drop by one.
    const int before = cellCount(cell.x, cell.y);
    BtlServer::ChrParam* breaker = unit(kUserB, kPlainUnit);
    ASSERT_NE(breaker, nullptr);
    // 5000 damage against 3000 hit points breaks the block in one hit. The breaker's team, ID and
    // user are stored in the block itself, and its cell is freed at once.
    ASSERT_TRUE(ruin->damage(5000, breaker->getChrID(), 0));
    EXPECT_EQ(ruin->uni.ruin.breakTeam, 2);
    EXPECT_EQ(ruin->uni.ruin.breakerID, static_cast<int32_t>(breaker->getChrID()));
    EXPECT_EQ(ruin->uni.ruin.breakerUserID, static_cast<int32_t>(kUserB));
    EXPECT_EQ(cellCount(cell.x, cell.y), before - 1);
    const auto occupy = sent("occupy");
    ASSERT_EQ(occupy.size(), 1u);
    EXPECT_EQ(occupy[0]["teamIdx"].asInt(), 2);
    EXPECT_FALSE(occupy[0].isMember("itmIdx")) << "no table names an action";
}

}  // namespace
}  // namespace battletest
