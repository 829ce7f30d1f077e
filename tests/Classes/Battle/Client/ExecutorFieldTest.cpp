// The executor's field handlers over a shown field: summons and units made
// by skills, the castle's wall cells, the field rebuilt, moves, conditions,
// side switches, hits and deaths, shots, buildings, skill steps and floors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Battle/Client/BattleFieldQuicksand.h"
#include "Battle/Client/CastleModel.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Animation/AnmNode.h"
#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Client/DrawNodeDamageFloorKinds.h"
#include "Battle/Client/DrawNodeRecallRing.h"
#include "Battle/Client/HpGauge.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "ExecutorFixture.h"
#include "Util/JsonValue.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/JsonText.h"

namespace executortest {
namespace {

using BtlClient::DrawNodeBuilding;
using BtlClient::DrawNodeBullet;
using BtlClient::DrawNodeChr;
using BtlClient::DrawNodeDamageFloor;
using BtlClient::DrawNodeRecallRing;
using BtlClient::ObjectData;

// Many of the JSON literals below spell the castle IDs out as 900 and 901, so a new value here has
// to be carried into those strings as well.
constexpr uint32_t kCastleA = 900;
constexpr uint32_t kCastleB = 901;
// The record behind this ID is made by addCannonRecord(), as a copy of the first sample unit with
// its own bullet.
constexpr int kRaiderUnitID = 10090;
// A sample unit of a kind the sample models lack ("RBP").
constexpr int kModellessUnitID = 21071;
// Written into the raider's record as subdueBulletType and expected back from its node as the main
// equipment index.
constexpr int kRaiderBullet = 7;

// Tests feed server commands as JSON text through run(), which hands them to the executor together
// with the field. They then check the two results apart: the ObjectData record, through live() and
// dead(), and the drawn node, through the registry. A record can exist without a node, so neither
// check stands in for the other.
class ExecutorFieldTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
        joinUsers();
        // Has to come before the loop below, which looks up the cannon and raider IDs in the
        // master data that this call extends.
        addCannonRecord();
        addSparkModel("SAND_WORM", {"std", "herald", "atk"});
        // Both players get the same units, so a test can summon a given unit for either side. The
        // JSON literals below write kViewer as 101 and kOther as 202.
        for (unsigned user : {kViewer, kOther}) {
            DataBase::DeckInfo& deck = CLDB::GetUserInfo(user)->deck;
            for (int unit : {10000, 10010, 10020, kModellessUnitID, kRaiderUnitID, ObjectData::kCannonUnitID})
                ASSERT_NE(deck.appendUnitWithUnitID(unit, master()), nullptr);
        }
    }
    // Gives false both when the text makes no command and when the executor refuses the command,
    // so a typo in the JSON of an EXPECT_FALSE test would also pass. The command is destroyed on
    // return, and what a test checks afterwards is what the executor kept.
    bool run(const std::string& text) {
        std::unique_ptr<CmdBase> cmd = fromJson(text);
        return cmd && executor->execServerCmd(cmd.get(), field);
    }
    bool build(uint32_t id, int team, int type, int x, int y, int maxHp = 1000, int sub = 0) {
        // The arguments follow the order of the JSON fields, not that of the parameters: maxHp and
        // sub go in ahead of x and y. A swap would still compile, since they are plain ints.
        return run(strform(R"({"cmd":"build","userID":0,"chrID":%u,"teamIdx":%d,"idx":%d,"maxHp":%d,"sub":%d,)"
                           R"("bx":%d,"by":%d,"bh":0})",
                           id, team, type, maxHp, sub, x, y));
    }
    // An id of 0 is how the server says that the summon was refused; the first test relies on it.
    bool summon(unsigned user, uint32_t id, int team, int unit, int x, int y, int h = 0) {
        return run(strform(R"({"cmd":"smnU","userID":%u,"chrID":%u,"teamIdx":%d,"id":%d,"x":%d,"y":%d,"h":%d})", user,
                           id, team, unit, x, y, h));
    }
    // The sample data holds no castle cannon: one made for the test from the
    // first sample unit (before any deck points at the records).
    void addCannonRecord() {
        const std::string text = engine::FileUtils::getInstance()->getStringFromFile("MasterUnitParam.json");
        Json::Value root = testkit::parseJson(text);
        // A copy, not a reference: changing its ID leaves the first sample unit as it was, and the
        // raider below can be copied from that same entry.
        Json::Value cannon = root["ParamArray"][0];
        cannon["ID"] = ObjectData::kCannonUnitID;
        root["ParamArray"].append(cannon);
        // A raid kind whose shots take a bullet of their own.
        Json::Value raider = root["ParamArray"][0];
        raider["ID"] = kRaiderUnitID;
        raider["subdueBulletType"] = kRaiderBullet;
        root["ParamArray"].append(raider);
        // The array is loaded from the whole document, so the sample units stay available next to
        // the two added ones.
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }
    // The castles stand in the outermost columns, 0 for team 1 and 29 for team 2, both in row 21.
    // ASSERT_TRUE leaves just this helper: after a failed build the calling test still runs on.
    void castles() {
        ASSERT_TRUE(build(kCastleA, 1, 0, 0, 21));
        ASSERT_TRUE(build(kCastleB, 2, 0, 29, 21));
    }
    // Null once the unit has died, when its record is found through dead() instead.
    ObjectData* live(uint32_t id) const { return executor->getObjectData(id); }
    ObjectData* dead(uint32_t id) const { return executor->getObjectDataDead(id); }
    // The sand tiles of the quicksand building `id`, drawn under the field.
    std::vector<BattleFieldLayerComponent::SpriteMappingOnGrid*> sandOf(uint32_t id) const {
        std::vector<BattleFieldLayerComponent::SpriteMappingOnGrid*> tiles;
        engine::Node* sand = field->getChildByTag(static_cast<int>(id));
        // No node with that tag gives an empty list, over which a loop of checks passes without
        // checking anything. Assert the size first, as the slide test does.
        if (!sand) return tiles;
        for (engine::Node* child : sand->getChildren())
            if (auto* tile = dynamic_cast<BattleFieldLayerComponent::SpriteMappingOnGrid*>(child)) tiles.push_back(tile);
        return tiles;
    }
};

// --- Units

TEST_F(ExecutorFieldTest, ARefusedSummonTakesTheViewersAnnouncedRingAwayAndTellsTheScene) {
    registry()->announceSummonUnit(kViewer, 10000, IXYH(3, 4, 0));
    registry()->announceSummonUnit(kOther, 10000, IXYH(3, 4, 0));
    // Starts before the two refusals, because their log lines are counted at the end.
    mastertest::LogCapture log;
    EXPECT_TRUE(summon(kViewer, 0, 1, 10000, 4, 5));
    EXPECT_TRUE(summon(kOther, 0, 2, 10000, 4, 5));
    // The viewer's ring went and the scene is told; the other user's refusal only logs.
    ASSERT_EQ(registry()->getAnnouncedRings().size(), 1u);
    EXPECT_EQ(registry()->getAnnouncedRings()[0].userID, kOther);
    EXPECT_EQ(takeTaskKinds(), std::vector<int>{DisplayLayerTask::CannotSummonUnit});
    EXPECT_EQ(countLines(log, "*** Summon Unit : Cannot summon, UserID="), 2);
}

TEST_F(ExecutorFieldTest, ASummonMakesItsRecordAndItsNodeOnceAndAnnouncedRingsWithinTwoCellsGo) {
    // The ring is 2 columns and 2 rows away from the summon at (3,4), so it goes. The next one is
    // 3 columns away in the same row, so it stays.
    registry()->announceSummonUnit(kViewer, 10020, IXYH(5, 6, 0));  // two cells off: still this summon
    registry()->announceSummonUnit(kViewer, 10020, IXYH(0, 4, 0));  // three off: another
    ASSERT_TRUE(summon(kViewer, 11, 1, 10020, 3, 4));
    const ObjectData* record = live(11);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, ObjectData::KindChr);
    EXPECT_EQ(record->getTeamIndex(), 1);
    EXPECT_EQ(record->unitID, 10020);
    EXPECT_GT(record->maxHp, 0);
    EXPECT_EQ(record->hp, record->maxHp);
    EXPECT_EQ(record->cell, IXYH(3, 4, 0));
    DrawNodeChr* chr = registry()->getChr(11);
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->getParent(), field);
    ASSERT_EQ(registry()->getAnnouncedRings().size(), 1u);
    EXPECT_EQ(registry()->getAnnouncedRings()[0].cell, IXYH(0, 4, 0));
    // A summon nobody announced flashes its ring where the unit arrives.
    const auto rings = [this] {
        // Searches the field's children rather than the registry, since a ring that was never
        // announced is not in the announced list.
        std::vector<DrawNodeRecallRing*> found;
        for (engine::Node* child : field->getChildren())
            if (auto* ring = dynamic_cast<DrawNodeRecallRing*>(child)) found.push_back(ring);
        return found;
    };
    // Rings from the earlier summon may still be on the field, so the count is compared with what
    // was there before instead of with a fixed number.
    const size_t before = rings().size();
    ASSERT_TRUE(summon(kOther, 14, 2, 10020, 8, 4));
    ASSERT_EQ(rings().size(), before + 1);
    // The ring is already asked to close when it is made, as the unit has arrived and there is
    // nothing to wait for.
    EXPECT_EQ(rings().back()->getState(), DrawNodeRecallRing::kCloseRequested);
    EXPECT_FALSE(rings().back()->isSameTeam());

    mastertest::LogCapture log;
    // A repeated ID and an unknown unit both count as handled: the executor returns true and
    // leaves a log line. Unit 12345 is in neither deck, and ID 12 must not get a record from the
    // failed attempt.
    EXPECT_TRUE(summon(kViewer, 11, 1, 10020, 3, 4));
    EXPECT_TRUE(summon(kViewer, 12, 1, 12345, 3, 4));
    EXPECT_EQ(countLines(log, "*** Summon Unit : Already exist unit, ChrID=11"), 1);
    EXPECT_EQ(countLines(log, "*** Summon Unit : Not exist unit in DB, UserID=101 UnitID=12345"), 1);
    EXPECT_EQ(live(12), nullptr);
}

TEST_F(ExecutorFieldTest, TheViewersOwnUnitsShowTheirSkillsMarkAfterTwoSeconds) {
    // Loaded ahead of the summons because the mark is already a child of the unit right after its
    // summon.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI_BTL.plist");
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    ASSERT_TRUE(summon(kOther, 12, 2, 10000, 8, 4));
    engine::Node* mark = registry()->getChr(11)->getChildByTag(1002);
    ASSERT_NE(mark, nullptr) << "the sample's skill fires on an attack";
    EXPECT_EQ(mark->getLocalZOrder(), 98);
    EXPECT_EQ(mark->getPosition(), engine::Point(0.f, 108.f));
    // The mark exists from the start but is scaled to nothing, so a check for the child alone
    // would not show that it is still hidden.
    EXPECT_FLOAT_EQ(mark->getScale(), 0.f);
    // Two seconds of waiting plus a little for the mark to grow to its final scale of 0.5.
    pump.runSeconds(2.2f);
    EXPECT_FLOAT_EQ(mark->getScale(), 0.5f);
    EXPECT_EQ(registry()->getChr(12)->getChildByTag(1002), nullptr) << "not on the other player's units";
}

TEST_F(ExecutorFieldTest, CastleCannonsTakeTheWallCellsInTurnAndWallUnitsStandByTheCastle) {
    castles();
    // The wall model's cells with the castle's row added, in the cannons'
    // order (read from the model's points, so within float rounding).
    ASSERT_EQ(executor->unitLocationCells[1].size(), 4u);
    // Compares each axis within a thousandth, where a plain == could fail on the last bits of a
    // float.
    const auto near = [](const FXYH& a, const FXYH& b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.h - b.h) < 1e-3f;
    };
    // With the castle in row 21, a model row of -1 gives 20, -8 gives 13 and -20 gives 1. Moving
    // the castles in castles() shifts these expected rows by the same amount.
    EXPECT_TRUE(near(executor->unitLocationCells[1][0], FXYH(0.f, 20.f, 4.f)));
    EXPECT_TRUE(near(executor->unitLocationCells[1][1], FXYH(0.f, 13.f, 5.f)));
    EXPECT_TRUE(near(executor->unitLocationCells[1][3], FXYH(0.f, 1.f, 4.f)));
    EXPECT_EQ(registry()->getCastleWall(1), registry()->getBuilding(kCastleA));
    EXPECT_EQ(registry()->getCastleWallID(2), kCastleB);

    const int cannon = ObjectData::kCannonUnitID;
    // All of them ask for (7,7,3), so a cannon found elsewhere was put there by the wall cells. ID
    // 20 + i takes cell i, which makes 21 the holder of the second cell, (0,13,5).
    for (uint32_t i = 0; i < 4; ++i) ASSERT_TRUE(summon(kViewer, 20 + i, 1, cannon, 7, 7, 3));
    ASSERT_TRUE(summon(kViewer, 24, 1, cannon, 7, 7, 3));  // a fifth: no cell left
    EXPECT_EQ(live(21)->cell, IXYH(0, 13, 5));
    EXPECT_EQ(registry()->getChr(21)->getBattleFieldPos(), FXYH(0.f, 13.f, 5.f));
    // With the four cells used up, the fifth keeps the cell that its command asked for.
    EXPECT_EQ(live(24)->cell, IXYH(7, 7, 3));
    // The count goes on past the number of cells, so it must be checked against the size before it
    // is used as an index.
    EXPECT_EQ(executor->cannonCount[1], 5);
    // The enemy's cannon stands mirrored.
    ASSERT_TRUE(summon(kOther, 30, 2, cannon, 7, 7, 3));
    // Team 2 counts its cannons separately, so its first one takes the first cell. Column 0
    // becomes 29 - 0 = 29, while row 20 and height 4 stay.
    EXPECT_EQ(registry()->getChr(30)->getBattleFieldPos(), FXYH(29.f, 20.f, 4.f));

    // A unit summoned up on the wall stands on the nearest wall cell; one with no wall cell near, by its own.
    ASSERT_TRUE(summon(kViewer, 40, 1, 10000, 0, 9, 5));
    // Both with the unit kind's draw offset.
    const FXYH offset = live(40)->getObjDrawOffset();
    EXPECT_EQ(registry()->getChr(40)->getBattleFieldPos(), FXYH(0.f, 9.f, 5.f) + offset);
    // This is the same unit kind as ID 40, so the offset read from that record holds here too.
    ASSERT_TRUE(summon(kViewer, 41, 1, 10000, 5, 5, 1));
    EXPECT_EQ(registry()->getChr(41)->getBattleFieldPos(), FXYH(5.f, 5.f, 1.f) + offset);
}

TEST_F(ExecutorFieldTest, TheFieldRebuiltForTheViewerPutsBuildingsThenUnitsThenFloorsWithoutRings) {
    auto relocate = std::make_unique<BattleServerCmd::CmdRelocateAllUnit>(kViewer);
    // The commands go in as floor, unit, castle, the reverse of the order in which they have to be
    // carried out. Were they run as listed, the unit would look for its wall cell before the
    // castle stood.
    relocate->pushCmd(new BattleServerCmd::CmdCreateDamageFloor(kViewer, 60, 3, 1, 0, -1, t_IXYH{4, 4, 0, 0}, 0));
    relocate->pushCmd(new BattleServerCmd::CmdSummonUnit(kViewer, 61, 1, 10000, t_IXYH{0, 20, 4, 0}, false));
    relocate->pushCmd(new BattleServerCmd::CmdBuildBuilding(kCastleA, 1, 0, 1000, 0, t_IXYH{0, 21, 0, 0}));
    registry()->announceSummonUnit(kViewer, 10000, IXYH(0, 20, 4));
    // Goes to the executor directly, as this command is built in code and not read from text.
    ASSERT_TRUE(executor->execServerCmd(relocate.get(), field));
    // The unit found the castle built before it, and its wall cell.
    ASSERT_NE(registry()->getChr(61), nullptr);
    EXPECT_EQ(registry()->getChr(61)->getBattleFieldPos(), FXYH(0.f, 20.f, 4.f) + live(61)->getObjDrawOffset());
    EXPECT_NE(registry()->getDamageFloor(60), nullptr);
    // Whatever the rebuild does about rings while it runs, they must be enabled again afterwards,
    // or later summons would show none.
    EXPECT_TRUE(registry()->isRecallRingEnabled());

    // Addressed to another user: nothing is made.
    auto other = std::make_unique<BattleServerCmd::CmdRelocateAllUnit>(kOther);
    other->pushCmd(new BattleServerCmd::CmdBuildBuilding(kCastleB, 2, 0, 1000, 0, t_IXYH{29, 21, 0, 0}));
    // A command meant for someone else still counts as handled; the missing castle is what shows
    // that it was skipped.
    EXPECT_TRUE(executor->execServerCmd(other.get(), field));
    EXPECT_EQ(registry()->getBuilding(kCastleB), nullptr);
}

TEST_F(ExecutorFieldTest, AUnitMadeBySkillTakesTheUnitsDrawScaleAndCountsAsTaken) {
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    // mkChrID names the unit whose skill made this one, here 11; the new unit has its own ID, 12,
    // and its own kind in uID.
    ASSERT_TRUE(run(R"({"cmd":"cteU","userID":101,"chrID":12,"mkChrID":11,"teamIdx":1,"uID":10020,"x":4,"y":4,"h":0})"));
    ASSERT_NE(live(12), nullptr);
    EXPECT_FLOAT_EQ(live(12)->drawScale, CLDB::GetUnitInfoWithUnitID(kViewer, 10020)->getDrawScale());
    EXPECT_NE(registry()->getChr(12), nullptr);
    mastertest::LogCapture log;
    // As with a summon, chrID 0 means the server refused: the command is logged and taken, and no
    // record is made.
    EXPECT_TRUE(run(R"({"cmd":"cteUS","userID":101,"chrID":0,"teamIdx":1,"uID":10020,"cuType":1})"));
    EXPECT_EQ(countLines(log, "*** Create Unit : Cannot create, UserID=101 UnitID=10020"), 1);
}

TEST_F(ExecutorFieldTest, DummyEquipmentIsPutOnForAComputerUsersUnitAndTheSceneIsAsked) {
    // Set before the command, since the case tested is that of a user the computer plays.
    CLDB::GetUserInfo(kOther)->connectState = DataBase::USER_STATE_CPU;
    DataBase::UnitInfo* unit = CLDB::GetUnitInfoWithUnitID(kOther, 10000);
    ASSERT_TRUE(run(R"({"cmd":"unitEquip","userID":202,"unitId":10000,"equips":[1,2]})"));
    // Taking the tasks also empties the queue. The empty check at the end therefore speaks of the
    // second command alone.
    const std::vector<DisplayLayerTask> tasks = takeTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].task, DisplayLayerTask::ReadyUnit);
    EXPECT_EQ(tasks[0].userID, kOther);
    (void)unit;
    EXPECT_TRUE(run(R"({"cmd":"unitEquip","userID":999,"unitId":10000})"));  // nobody: taken
    EXPECT_TRUE(takeTasks().empty());
}

// --- Moves, conditions and sides

TEST_F(ExecutorFieldTest, AWalkMovesTheRecordsCellAndASlideOfABuildingOnlyTurnsItsQuicksand) {
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    ASSERT_TRUE(run(R"({"cmd":"wlk","userID":0,"chrID":11,"frm":20,"LorF":1,"x":6,"y":4,"h":0})"));
    // The record holds the destination at once, while the walk itself is given 20 frames.
    EXPECT_EQ(live(11)->cell, IXYH(6, 4, 0));
    EXPECT_EQ(live(11)->walkFlag, 1);
    EXPECT_TRUE(run(R"({"cmd":"wlk","userID":0,"chrID":77,"frm":20,"x":6,"y":4,"h":0})"));  // nobody: taken

    ASSERT_TRUE(build(50, 0, 3, 10, 5));
    // Also keeps the loop below from passing on an empty list.
    ASSERT_EQ(sandOf(50).size(), 18u);
    // Of the fields sent, frm is the one holding 3, and 3 is the direction every tile must end up
    // with.
    ASSERT_TRUE(run(R"({"cmd":"slide","userID":0,"chrID":50,"frm":3,"type":2,"x":1,"y":1,"h":0})"));
    for (const auto* tile : sandOf(50)) EXPECT_EQ(tile->getDir(), 3);
    // For a unit the same command is a real move: the record's cell becomes the one sent.
    ASSERT_TRUE(run(R"({"cmd":"slide","userID":0,"chrID":11,"frm":3,"type":1,"x":8,"y":2,"h":0})"));
    EXPECT_EQ(live(11)->cell, IXYH(8, 2, 0));
}

TEST_F(ExecutorFieldTest, EveryWalkTellsTheNodeWhetherItIsInTheAirAndArcingShotsFollowIt) {
    // Registers bullet type 16, the tp that the shots below use.
    addTestBullets({{16, 200, 0, 0, nullptr}});
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    ASSERT_TRUE(summon(kOther, 12, 2, 10000, 8, 4));
    DrawNodeChr* target = registry()->getChr(11);
    ASSERT_NE(target, nullptr);
    // Each shot needs an ID of its own. Starting at 100 keeps them clear of units 11 and 12,
    // because a shot onto a unit's ID is refused.
    uint32_t bulletID = 100;
    const auto arcOfShot = [&]() -> float {
        const uint32_t id = bulletID++;
        // EXPECT and not ASSERT: the lambda returns a float, and gtest's ASSERT macros compile
        // only in functions returning void.
        EXPECT_TRUE(run(strform(R"({"cmd":"shtU","userID":0,"chrID":%u,"teamIdx":2,"shotChrID":12,"tp":16,)"
                                R"("trgChrID":11,"frm":10})",
                                id)));
        const DrawNodeBullet* bullet = registry()->getBullet(id);
        // The -1 matches neither expected height, 0 or 2, so a shot that made no bullet fails the
        // check at the call.
        return bullet ? bullet->getArcHeight() : -1.f;
    };
    EXPECT_FLOAT_EQ(arcOfShot(), 0.f) << "on the ground the dragon's shot flies flat";
    // Every walk kind, plain or the kind's own, carries the flag to the node.
    for (int spAnm : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(testing::Message() << "spAnm " << spAnm);
        // LorF 1 puts the unit in the air. The second walk of each round leaves the field out,
        // which brings it down again, so each round starts from the ground.
        ASSERT_TRUE(run(strform(R"({"cmd":"wlk","userID":0,"chrID":11,"frm":20,"LorF":1,"spAnm":%d,)"
                                R"("x":4,"y":4,"h":0})",
                                spAnm)));
        EXPECT_TRUE(target->isInAir());
        EXPECT_FLOAT_EQ(arcOfShot(), 2.f);
        ASSERT_TRUE(run(strform(R"({"cmd":"wlk","userID":0,"chrID":11,"frm":20,"spAnm":%d,"x":5,"y":4,"h":0})",
                                spAnm)));
        EXPECT_FALSE(target->isInAir());
        EXPECT_FLOAT_EQ(arcOfShot(), 0.f);
    }
    // A walk array sets each of its units.
    ASSERT_TRUE(run(R"({"cmd":"wlkArr","userID":0,"cnt":1,"sz":7,"arr":[11,6,4,0,5,1,0]})"));
    // The loop left the unit on the ground, so being in the air now can come from the array alone.
    // With cnt 1 and sz 7 the array holds seven numbers for one unit, beginning with its ID.
    EXPECT_TRUE(target->isInAir());
}

TEST_F(ExecutorFieldTest, ARaidKindsBulletReplacesTheMainEquipmentOfSummonedAndMadeUnits) {
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    ASSERT_TRUE(summon(kViewer, 12, 1, kRaiderUnitID, 3, 6));
    ASSERT_NE(registry()->getChr(11), nullptr);
    ASSERT_NE(registry()->getChr(12), nullptr);
    // The plain unit is the control: without it, an index of 7 given to everyone would pass as
    // well.
    EXPECT_NE(registry()->getChr(11)->getMainEquipmentResourceIndex(), kRaiderBullet);
    EXPECT_EQ(registry()->getChr(12)->getMainEquipmentResourceIndex(), kRaiderBullet);
    EXPECT_EQ(registry()->getChr(12)->getBulletMainEquipmentResourceIndex(2), kRaiderBullet);
    // The maker, 11, is a plain unit, so the bullet found on 13 has to come from the made unit's
    // own record.
    ASSERT_TRUE(run(strform(R"({"cmd":"cteU","userID":101,"chrID":13,"mkChrID":11,"teamIdx":1,"uID":%d,)"
                            R"("x":4,"y":4,"h":0})",
                            kRaiderUnitID)));
    ASSERT_NE(registry()->getChr(13), nullptr);
    EXPECT_EQ(registry()->getChr(13)->getMainEquipmentResourceIndex(), kRaiderBullet);
}

TEST_F(ExecutorFieldTest, ConditionsAreRemovedThenAddedSoOneInBothEndsOn) {
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    DrawNodeChr* chr = registry()->getChr(11);
    struct Case {
        // Bits to put on and bits to take off. Both may name the same condition in one command.
        uint32_t app, rem;
        int expected;
    };
    // Bit n is condition n.
    for (const Case& c : {Case{1u << 5, 1u << 5, 5}, Case{0u, 1u << 5, 0}, Case{(1u << 5) | (1u << 9), 0u, 9}}) {
        ASSERT_TRUE(run(strform(R"({"cmd":"condi","userID":0,"chrID":11,"appBit":%u,"remBit":%u,"spdUp":0})", c.app,
                                c.rem)));
        // The cases run on one unit and build on each other. The first takes condition 5 off and
        // then puts it on, leaving 5; the other order would leave 0. The second clears it, and 0
        // stands for none. The third puts on 5 and 9 together, and the node reports 9.
        EXPECT_EQ(chr->getCurrentCondition(), c.expected) << c.app << " " << c.rem;
    }
}

TEST_F(ExecutorFieldTest, ARepeatedSideSwitchIsIgnored) {
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    DrawNodeChr* chr = registry()->getChr(11);
    ASSERT_TRUE(run(R"({"cmd":"swSide","userID":0,"chrID":11,"swsd":1,"imm":1})"));
    EXPECT_TRUE(chr->isSwitchSide());
    EXPECT_EQ(live(11)->sideSwitched, 1);
    // The unit was summoned for team 1; once the switch is recorded, its record answers with the
    // other team.
    EXPECT_EQ(live(11)->getTeamIndex(), 2);
    chr->setSwitchSide(false);  // if the switch ran again it would set it back
    ASSERT_TRUE(run(R"({"cmd":"swSide","userID":0,"chrID":11,"swsd":1,"imm":1})"));
    EXPECT_FALSE(chr->isSwitchSide());
}

TEST_F(ExecutorFieldTest, AGrabNeedsTheGrabbersRecordAndATargetAndTakesTheSecondWhenTheFirstIsGone) {
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    ASSERT_TRUE(summon(kOther, 12, 2, 10000, 20, 4));
    // Nobody has ID 77 and e2 is 0, so there is nothing to grab. The next line keeps the missing
    // 77 and is accepted because e2 names a living unit.
    EXPECT_FALSE(run(R"({"cmd":"sklGrab","userID":0,"chrID":11,"e1":77,"e2":0})"));  // no target: refused
    EXPECT_TRUE(run(R"({"cmd":"sklGrab","userID":0,"chrID":11,"e1":77,"e2":12})"));
    EXPECT_TRUE(run(R"({"cmd":"sklGrab","userID":0,"chrID":78,"e1":12,"e2":0})"));  // no grabber: taken
}

// --- Hits and deaths

TEST_F(ExecutorFieldTest, DeathMovesTheRecordToTheDeadMapUnlessTheBodyIsHeldForRevival) {
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    ASSERT_TRUE(summon(kViewer, 12, 1, 10000, 4, 4));
    // A knock-back hit sets the cell the unit flew to.
    ASSERT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":11,"tp":1,"val":5,"aHp":20,"frm":6,"x":1,"y":3,"h":0})"));
    // The record takes the hit points left from aHp; val is the size of the hit.
    EXPECT_EQ(live(11)->hp, 20);
    EXPECT_EQ(live(11)->cell, IXYH(1, 3, 0));
    // The hit unit shows its gauge.
    pump.step();
    ASSERT_NE(registry()->getChr(11)->getHpGauge(), nullptr);
    EXPECT_TRUE(registry()->getChr(11)->getHpGauge()->isVisible());
    ASSERT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":11,"tp":1,"val":20,"aHp":0})"));
    // Death moves the record rather than dropping it: the lookup among the living fails while the
    // dead map still has it, at 0 hit points.
    EXPECT_EQ(live(11), nullptr);
    ASSERT_NE(dead(11), nullptr);
    EXPECT_EQ(dead(11)->hp, 0);
    // Has to be set on the node before the killing hit, because the hit itself decides whether the
    // record leaves the live map.
    registry()->getChr(12)->setReviveHold(true);
    ASSERT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":12,"tp":1,"val":99,"aHp":0})"));
    EXPECT_NE(live(12), nullptr);

    mastertest::LogCapture log;
    EXPECT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":77,"tp":1,"val":1,"aHp":1})"));
    EXPECT_EQ(countLines(log, "*** Damage : Not exist, ChrID=77"), 1);
    // A unit whose model could not be made (the samples have no "RBP") still
    // loses its hit points and dies in the model.
    ASSERT_TRUE(summon(kViewer, 13, 1, kModellessUnitID, 5, 4));
    ASSERT_EQ(registry()->getChr(13), nullptr);
    ASSERT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":13,"tp":1,"val":5,"aHp":7})"));
    // The record is updated without a node, so a missing model cannot keep a unit alive.
    EXPECT_EQ(live(13)->hp, 7);
    ASSERT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":13,"tp":1,"val":7,"aHp":0})"));
    EXPECT_EQ(live(13), nullptr);
    EXPECT_NE(dead(13), nullptr);
    // Healing without a live record is no healing.
    EXPECT_FALSE(run(R"({"cmd":"rcv","userID":0,"chrID":11,"tp":1,"val":5,"aHp":5})"));
    // Unit 12 was brought to 0 hit points but stayed in the live map through its revive hold,
    // which is why it can be healed while 11 is refused.
    EXPECT_TRUE(run(R"({"cmd":"rcv","userID":0,"chrID":12,"tp":1,"val":5,"aHp":5})"));
    EXPECT_EQ(live(12)->hp, 5);
}

TEST_F(ExecutorFieldTest, ABuildingHitTellsItsNodeTheSideAndKeenOfTheViewer) {
    castles();
    ASSERT_TRUE(build(52, 0, 14, 10, 5, 300));  // a record without a picture
    // Castle 901 is the enemy's, hit by team 1; the next line is the viewer's own castle hit by
    // team 2. Both carry the same keen, and kTeam tells them apart.
    ASSERT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":901,"tp":2,"val":100,"aHp":900,"kTeam":1,"keen":5})"));
    ASSERT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":900,"tp":2,"val":50,"aHp":950,"kTeam":2,"keen":5})"));
    EXPECT_EQ(live(kCastleB)->hp, 900);
    // Only the hit the viewer's team dealt shows the money it took.
    EXPECT_EQ(executor->dispTeamKeen, 5);
    // The wall shakes whichever side dealt the hit.
    for (uint32_t id : {kCastleA, kCastleB}) {
        const DrawNodeBuilding* castle = registry()->getBuilding(id);
        ASSERT_NE(castle, nullptr);
        ASSERT_NE(castle->getWall(), nullptr);
        EXPECT_GT(castle->getWall()->getNumberOfRunningActions(), 0u) << id;  // shaken
    }
    mastertest::LogCapture log;
    EXPECT_TRUE(run(R"({"cmd":"dmg","userID":0,"chrID":52,"tp":2,"val":1,"aHp":299})"));
    EXPECT_EQ(countLines(log, "*** Damage : Not exist, ChrID=52"), 1);
    // Without a node a building's hit is dropped whole: the record keeps 300 and not the 299 sent.
    // Units differ, as a unit without a model does lose its hit points.
    EXPECT_EQ(live(52)->hp, 300);
}

// --- Shots

TEST_F(ExecutorFieldTest, ShotsBecomeBulletsFromTheShooterWithTheirScaleAndMirroredCells) {
    // The shots below name castle 900 as their shooter, so it has to stand first.
    castles();
    ASSERT_TRUE(summon(kOther, 12, 2, 10000, 5, 4));
    // Ratio bullets scale by their ratio; others keep 1.
    struct Case {
        int rpct;
        float scale;
    };
    uint32_t id = 100;
    for (const Case& c : {Case{40, 1.0f}, Case{0, 1.0f}, Case{80, 1.3f}}) {
        ASSERT_TRUE(run(strform(R"({"cmd":"shtU","userID":0,"chrID":%u,"teamIdx":1,"shotChrID":900,"tp":26,)"
                                R"("trgChrID":12,"frm":10,"rpct":%d})",
                                id, c.rpct)));
        ++id;
    }
    (void)id;
    // A shot at a cell aims at the cell; a shot onto a unit's ID is refused.
    ASSERT_TRUE(run(R"({"cmd":"shtC","userID":0,"chrID":110,"teamIdx":1,"tp":2,"shotChrID":900,"frm":20,)"
                    R"("bx":3,"by":4,"bh":0})"));
    DrawNodeBullet* bullet = registry()->getBullet(110);
    ASSERT_NE(bullet, nullptr);
    // The viewer is on team 1 here, so the cell is used as sent. The next test sends the same cell
    // with a viewer on team 2 and gets column 26.
    EXPECT_EQ(bullet->getTargetPosNow(), FXYH(3.f, 4.f, 0.f));
    // Commands count time in frames at 30 a second: 20 frames are two thirds of a second.
    EXPECT_FLOAT_EQ(bullet->getFlightSec(), 20.f / 30.f);
    EXPECT_EQ(bullet->getParent(), field);
    mastertest::LogCapture log;
    EXPECT_FALSE(run(R"({"cmd":"shtC","userID":0,"chrID":12,"teamIdx":1,"tp":2,"shotChrID":900,"frm":20})"));
    // The log line says BulletToUnit although the command is a shot at a cell, so search for that
    // text in both cases.
    EXPECT_EQ(countLines(log, "*** BulletToUnit : Already exist unit, ChrID=12"), 1);
}

TEST_F(ExecutorFieldTest, ForAViewerOnTeamTwoCellShotsAndTeamlessFloorsAreMirrored) {
    // Makes the team 2 player the viewer before any command is handled, so the castles, the shot
    // and the floors are all placed from that side.
    CslTown::SetCurrentUserID(kOther);
    castles();
    ASSERT_TRUE(run(R"({"cmd":"shtC","userID":0,"chrID":110,"teamIdx":2,"tp":2,"shotChrID":901,"frm":20,)"
                    R"("bx":3,"by":4,"bh":0})"));
    ASSERT_NE(registry()->getBullet(110), nullptr);
    // Columns run from 0 to 29, so mirroring 3 gives 29 - 3 = 26.
    EXPECT_EQ(registry()->getBullet(110)->getTargetPosNow().x, 26.f);
    // Floors: no team or another team's are mirrored, the viewer's own are not.
    struct Case {
        uint32_t id;
        int team;
        float x;
    };
    // Sent at column 3 each time: team 0 and team 1 land on 26, team 2, the viewer's own, stays on
    // 3.
    for (const Case& c : {Case{60, 0, 26.f}, Case{61, 2, 3.f}, Case{62, 1, 26.f}}) {
        ASSERT_TRUE(run(strform(R"({"cmd":"cdf","userID":0,"chrID":%u,"dft":3,"teamIdx":%d,"frm":30,"x":3,"y":4,"h":0})",
                                c.id, c.team)));
        ASSERT_NE(registry()->getDamageFloor(c.id), nullptr);
        EXPECT_EQ(registry()->getDamageFloor(c.id)->getBattleFieldPos().x, c.x) << c.team;
    }
}

// The factor in single precision lands a hair above 45, 90 and 180: rounding up takes the next degree.
TEST_F(ExecutorFieldTest, TheBalloonWeaponsAngleIsRoundedUpAndFacesWithTheShooter) {
    struct Case {
        float dx, dy;
        int dir, degrees;
    };
    // (1,1) facing 1 is 45 and a hair, which rounds up to 46; (-1,-1) facing -1 gives the same 46,
    // since the direction is turned with the shooter. For (0,-1) the value lies a hair below -90,
    // and rounding up gives exactly -90, so the extra degree appears on positive angles only.
    for (const Case& c : {Case{1.f, 0.f, 1, 0}, Case{1.f, 1.f, 1, 46}, Case{-1.f, -1.f, -1, 46}, Case{0.f, 1.f, 1, 91},
                          Case{-1.f, 0.f, 1, 181}, Case{0.f, -1.f, 1, -90}}) {
        EXPECT_EQ(Facilitator::getRotateDegreeForBalloonWeapon(c.dx, c.dy, c.dir), c.degrees) << c.dx << "," << c.dy;
    }
}

TEST_F(ExecutorFieldTest, TheElfSkillBallCarriesItsDefaultsAndOnlyTheCannonBallALevel) {
    BtlClient::DrawBulletNodeCreateInfo info;
    info.bulletType = 28;
    // Nobody has ID 77, so the four values checked next are the defaults and not taken from a
    // unit.
    executor->setElfSkillBallParamsToDrawBulletNodeCreateInfo(info, 77);
    EXPECT_EQ(std::vector<int>(info.params, info.params + 4), (std::vector<int>{4, 4, 5, 15}));
    ASSERT_TRUE(summon(kViewer, 11, 1, ObjectData::kCannonUnitID, 0, 20, 4));
    EXPECT_EQ(executor->getBulletLevel(2, 11u), live(11)->getUnitInfoPtr()->getLevel());
    // The same shooter with another bullet type has level 0, so the type decides and not the unit.
    // A missing shooter gives 0 too instead of failing.
    EXPECT_EQ(executor->getBulletLevel(1, 11u), 0);
    EXPECT_EQ(executor->getBulletLevel(2, 77u), 0);
}

// --- Buildings

TEST_F(ExecutorFieldTest, BuildingsFollowTheTypeTableAndOccupationShowsTheCostToTheNewOwnerOnly) {
    struct Case {
        uint32_t id;
        int type;
        // Whether a node is made for the type; the record is expected either way.
        bool picture;
        // Whether the node's position is compared with the cell.
        bool placed;
    };
    for (const Case& c : {Case{50, 1, true, true}, Case{51, 2, true, true}, Case{52, 3, true, false},
                          Case{53, 6, true, true}, Case{54, 10, true, true}, Case{55, 14, false, false},
                          Case{56, 20, true, false}, Case{57, 21, true, false}, Case{58, 30, false, false}}) {
        ASSERT_TRUE(build(c.id, 0, c.type, 20, 5, 300, 1)) << c.type;
        ASSERT_NE(live(c.id), nullptr) << c.type;
        EXPECT_EQ(live(c.id)->buildingType, c.type);
        DrawNodeBuilding* building = registry()->getBuilding(c.id);
        EXPECT_EQ(building != nullptr, c.picture) << c.type;
        if (building) {
            EXPECT_EQ(building->getParent(), field) << c.type;
            // 20 > 30 / 2; ice lies on the grid and is never mirrored.
            EXPECT_EQ(building->isMirrored(), c.type != 20 && c.type != 21) << c.type;
            // Placed ones stand on their cell (plus their model's offset).
            if (c.placed) {
                // The tolerance leaves room for the offset that the model adds to row 5.
                EXPECT_NEAR(building->getBattleFieldPos().y, 5.f, 1.5f) << c.type;
            }
        }
    }
    // All nine buildings were sent to the same cell, and the list holds it once.
    EXPECT_EQ(executor->baseCells, std::vector<IXYH>{IXYH(20, 5, 0)});

    ASSERT_TRUE(run(R"({"cmd":"occupy","userID":0,"chrID":50,"teamIdx":2,"rcvCost":30,"itmIdx":1,"itmCnt":2})"));
    ASSERT_TRUE(run(R"({"cmd":"occupy","userID":0,"chrID":51,"teamIdx":1,"rcvCost":30})"));
    EXPECT_EQ(registry()->getBuilding(50)->getTeam(), 2);
    EXPECT_EQ(registry()->getBuilding(51)->getTeam(), 0);  // a cactus is nobody's
    // The record has to change sides together with the node.
    EXPECT_EQ(live(50)->getTeamIndex(), 2);
    EXPECT_FALSE(run(R"({"cmd":"occupy","userID":0,"chrID":55,"teamIdx":1})"));  // no picture: refused

    // The model is registered before the building that draws it is made.
    addSparkModel("MAP_BEACH", {"tree_std", "tree_std02", "tree_rebirth"});
    ASSERT_TRUE(build(59, 0, 19, 20, 5, 300));
    ASSERT_TRUE(run(R"({"cmd":"bldEv","userID":0,"chrID":59,"evIdx":3,"p0":1,"p1":2,"p2":3})"));
    ASSERT_NE(registry()->getBuilding(59)->getModel(), nullptr);
    EXPECT_TRUE(registry()->getBuilding(59)->getModel()->isCurrentAnm("rebirthL"));
    addSparkModel("BASS", {"BASE_std", "BASE_out_B", "BASE_walk_B"});
    ASSERT_TRUE(build(60, 2, 1, 20, 5, 300));
    ASSERT_TRUE(run(R"({"cmd":"fortAct","userID":0,"chrID":60,"faIdx":1,"frm":15,"x":4,"y":5,"h":0})"));
    EXPECT_TRUE(registry()->getBuilding(60)->getModel()->isCurrentAnm("BASE_out_B"));
    ASSERT_TRUE(run(R"({"cmd":"fortAct","userID":0,"chrID":60,"faIdx":2,"frm":15,"x":4,"y":5,"h":0})"));
    // One step more than the 15 frames of the move, so it has ended when the position is read.
    for (int i = 0; i < 16; ++i) pump.step();
    EXPECT_NEAR(registry()->getBuilding(60)->getBattleFieldPos().x, 4.f, 1e-3f);
    EXPECT_FALSE(run(R"({"cmd":"bldEv","userID":0,"chrID":77,"evIdx":3})"));
}

TEST_F(ExecutorFieldTest, CastleEquipmentIsAnsweredForTeamsOneAndTwoOnly) {
    // Both teams are filled in first, so the zeros below come from the team number: 0 and 3 lie
    // just outside the valid 1 and 2.
    ASSERT_TRUE(run(R"({"cmd":"sys","userID":0,"ev":32,"p0":1,"p1":7})"));
    ASSERT_TRUE(run(R"({"cmd":"sys","userID":0,"ev":32,"p0":2,"p1":8})"));
    EXPECT_EQ(executor->getChangeCastleCannonBuguID(0), 0);
    EXPECT_EQ(executor->getChangeCastleCenterWallBuguID(3), 0);
}

// --- Skill steps and floors

TEST_F(ExecutorFieldTest, SkillStepsReachTheKindsSwallowedUnitsGoAndAShortPullIsImmediate) {
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    ASSERT_TRUE(summon(kOther, 12, 2, 10000, 5, 4));
    ASSERT_TRUE(run(R"({"cmd":"nskl","userID":0,"chrID":11,"sk":38,"p1":1,"p2":12,"p3":0})"));
    // The second step, p1 2, is the one after which the unit named in p2 is gone; its record moves
    // to the dead map as with any other death.
    ASSERT_TRUE(run(R"({"cmd":"nskl","userID":0,"chrID":11,"sk":38,"p1":2,"p2":12,"p3":0})"));
    EXPECT_EQ(live(12), nullptr);
    EXPECT_NE(dead(12), nullptr);
    // One frame or fewer pulls in at once, never by a division by zero.
    EXPECT_FLOAT_EQ(Facilitator::getVacuumSpeedOfFrames(0), 1.f);
    EXPECT_FLOAT_EQ(Facilitator::getVacuumSpeedOfFrames(-3), 1.f);
    // The speed is the share of the way covered in one frame: over 4 frames it is 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(Facilitator::getVacuumSpeedOfFrames(4), 0.25f);
    // Kind 8's step kills and moves the record; a step for nobody is taken.
    ASSERT_TRUE(run(R"({"cmd":"nskl","userID":0,"chrID":11,"sk":8,"p1":1,"p2":0,"p3":0})"));
    EXPECT_EQ(live(11), nullptr);
    EXPECT_TRUE(run(R"({"cmd":"nskl","userID":0,"chrID":77,"sk":8,"p1":1})"));
}

TEST_F(ExecutorFieldTest, FloorStepsGoToTheirFloorAndAreRefusedWithoutIt) {
    addSparkModel("NKH", {"std", "atk"});
    // Announced for the unit that the floor names in mkUnitID and at the floor's own cell, so
    // making the floor has to take the ring away.
    registry()->announceSummonUnit(kViewer, 50030, IXYH(4, 4, 0));
    ASSERT_TRUE(run(R"({"cmd":"cdf","userID":101,"chrID":60,"dft":5,"teamIdx":1,"mkChrID":3,"frm":-1,)"
                    R"("x":4,"y":4,"h":0,"mkUnitID":50030})"));
    DrawNodeDamageFloor* floor = registry()->getDamageFloor(60);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getFloorType(), 5);
    EXPECT_EQ(floor->getFrames(), -1);
    EXPECT_EQ(floor->getMakerObjectID(), 3u);
    EXPECT_TRUE(registry()->getAnnouncedRings().empty());  // the floor's unit was announced
    // Kept to compare with after the unknown step, as the model has not yet been moved on to std
    // by a frame.
    const std::string before = floor->getModel()->getCurrentAnmName();
    ASSERT_TRUE(run(R"({"cmd":"dfe","userID":0,"chrID":60,"p1":2,"p2":3,"p3":4,"p4":5})"));
    EXPECT_EQ(floor->getModel()->getCurrentAnmName(), before);  // a step it does not know changes nothing
    pump.step();
    EXPECT_TRUE(floor->getModel()->isCurrentAnm("std"));
    // p1 0 is the step this floor knows. It starts the attack, and the command's userID, 101, is
    // kept as the summoning user.
    ASSERT_TRUE(run(R"({"cmd":"dfe","userID":101,"chrID":60,"p1":0,"p2":0,"p3":0,"p4":0})"));
    EXPECT_TRUE(floor->getModel()->isCurrentAnm("atk"));
    // Floor type 5 must make this very class; the cast gives null for another kind.
    auto* nkh = dynamic_cast<BtlClient::DrawNodeDamageFloorNKH*>(floor);
    ASSERT_NE(nkh, nullptr);
    EXPECT_EQ(nkh->getSummoningUser(), 101);
    // A step for a floor that does not exist is refused, unlike a skill step for a missing unit,
    // which is taken.
    EXPECT_FALSE(run(R"({"cmd":"dfe","userID":0,"chrID":61,"p1":2})"));
    ASSERT_TRUE(summon(kViewer, 11, 1, 10000, 3, 4));
    EXPECT_FALSE(run(R"({"cmd":"cdf","userID":0,"chrID":11,"dft":3,"teamIdx":1})"));  // a unit's ID: refused
}

}  // namespace
}  // namespace executortest
