// The draw-node registry over the sample field: lookups and what clear
// keeps, creators without the draw-node parent, bullets, summon rings
// announced and noticed, sights and cursors, field effects, delayed fires,
// castle placement cells, broadcasts, field actors and the Korpokkur cannon's
// preview.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "Battle/Client/BattleFieldEffects.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Client/DrawNodeRecallRing.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "ExecutorFixture.h"
#include "Util/Rand.h"

namespace executortest {
namespace {

using BtlClient::DrawBulletNodeCreateInfo;
using BtlClient::DrawNodeBase;
using BtlClient::DrawNodeBuilding;
using BtlClient::DrawNodeBullet;
using BtlClient::DrawNodeChr;
using BtlClient::DrawNodeDamageFloor;
using BtlClient::DrawNodeManager;
using BtlClient::DrawNodeRecallRing;

// A shooter or target whose shot point can be taken away or moved.
class TestDrawNode : public DrawNodeBase {
public:
    // Hands back an autoreleased node, so a test must add it to the field, as placed() does,
    // before the pool drains. The constructor stays protected so that no node skips init().
    static TestDrawNode* create(uint32_t id) {
        auto* node = new TestDrawNode(id);
        node->init();
        node->autorelease();
        return node;
    }
    // The position is written even when the answer is false, so a caller has to go by the return
    // value and not by the contents of out.
    bool getBulletShotPos(FXYH& out) const override {
        out = shotPos;
        return hasShotPos;
    }
    // Only the name "bullet02" picks the second shot point; any other name gets the first, the
    // same one as the unnamed form.
    bool getBulletShotPos(FXYH& out, const std::string& name) const override {
        out = name == "bullet02" ? secondShotPos : shotPos;
        return hasShotPos;
    }
    // Adding 100 keeps the answer apart from the bullet type itself: type 3 must come out of the
    // bullet as 103, which proves that the shooter was asked.
    int getBulletMainEquipmentResourceIndex(int bulletType) const override { return bulletType + 100; }
    // Both shot point lookups return this flag, so clearing it takes away the first and the second
    // point together.
    bool hasShotPos = true;
    FXYH shotPos;
    FXYH secondShotPos;

protected:
    explicit TestDrawNode(uint32_t id) : DrawNodeBase(nullptr, id) {}
};

// A castle or base whose wall cells the test sets.
class TestBuilding : public DrawNodeBuilding {
public:
    // Type, team and cells are set after init() and before the node can reach the field. The cell
    // list is taken by value and moved in; the cells are relative to the building, not to the
    // field.
    static TestBuilding* create(uint32_t id, int type, int owner, std::vector<FXYH> cells) {
        auto* node = new TestBuilding(id);
        node->init();
        node->buildingType = type;
        node->team = owner;
        node->unitCells = std::move(cells);
        node->autorelease();
        return node;
    }

protected:
    explicit TestBuilding(uint32_t id) : DrawNodeBuilding(nullptr, id) {}
};

// An invisible floor (type 23): it needs no model.
struct TestFloor {
    static DrawNodeDamageFloor* create(uint32_t id) { return DrawNodeDamageFloor::create(1, 23, 60, id, 0, 0, nullptr); }
};

// Draw offsets the sample master does not carry.
class OffsetMaster : public DataBase::MasterUnitParameter {
public:
    // Copies the whole master record first, so that everything but the three draw offsets still
    // answers as the source unit does. A deck entry holds only a pointer to this object, so it has
    // to outlive that use.
    OffsetMaster(const DataBase::MasterUnitParameter& from, float x, float y, float h)
        : DataBase::MasterUnitParameter(from), x(x), y(y), h(h) {}
    float getDrawOfsX() const override { return x; }
    float getDrawOfsY() const override { return y; }
    float getDrawOfsH() const override { return h; }
    float x, y, h;
};

// The fixture gives each test a drawable field, two joined users and the same two units in both
// decks. Helpers place nodes on the field, count its direct children and step the registry, and
// expected positions come from the registry's own coordinate info instead of fixed pixels.
class DrawNodeManagerTest : public ExecutorFixture {
protected:
    static constexpr int kUnit = 10000;      // drawn 0.25 rows further back
    static constexpr int kMediumUnit = 20020;  // a medium ring

    // The order matters: the base fixture comes first, then the field, then the users, because the
    // decks filled below belong to users that must have joined.
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
        joinUsers();
        // Both users own both units, so a test that swaps the user or the unit changes only that
        // one thing and never fails for want of a deck entry.
        for (unsigned id : {kViewer, kOther}) {
            for (int unit : {kUnit, kMediumUnit}) {
                ASSERT_NE(nullptr, CLDB::GetUserInfo(id)->deck.appendUnitWithUnitID(unit, master()));
            }
        }
        // Fire delays, fire scales and hit points are drawn at random; a fixed seed makes each
        // test see the same draws on each run.
        Util::InitPresentationRand(5);
    }
    void TearDown() override {
        // The flag is global and the cursor test turns it on. Resetting it here rather than in
        // that test also covers a failed ASSERT, which leaves the test body early.
        g_isUseSDResource = false;
        ExecutorFixture::TearDown();
    }
    // Sets the position before adding the node, so it already stands in its place when it enters
    // the field. The typed pointer comes back, which lets a test create and place in one
    // expression.
    template <class T>
    T* placed(T* node, const FXYH& pos) {
        node->setBattleFieldPos(pos);
        field->addChild(node);
        return node;
    }
    // Returns the live deck entry, not a copy: a test that changes its master or skill pointer
    // changes what the registry reads for that unit.
    DataBase::UnitInfo* deckUnit(unsigned user, int unitID) {
        return CLDB::GetUserInfo(user)->deck.getUnitInfoWithUnitID(unitID);
    }
    // Builds a character that is always unit kUnit, whatever its object ID. The result can be
    // null, and then nothing is placed, so callers assert on it before use.
    DrawNodeChr* unit(uint32_t id, const FXYH& pos) {
        AEAnm::CreateInfo info;
        info.setModelName("FIT");
        info.setTeam(1);
        info.addEquipItem("Main", 1);
        DrawNodeChr* node = DrawNodeChr::create(executor.get(), id, info, DataBase::NeoSkillAction(1), kUnit, 1, 0);
        if (node) placed(node, pos);
        return node;
    }
    // Counts direct children of the field only; the comparison adds 1 for a match and 0 otherwise.
    int childrenAtZ(int z) const {
        int n = 0;
        for (engine::Node* child : field->getChildren()) n += child->getLocalZOrder() == z;
        return n;
    }
    // Uses dynamic_cast, so classes derived from T are found as well, in the field's child order.
    // Nodes deeper in the tree are not searched.
    template <class T>
    std::vector<T*> fieldChildren() const {
        std::vector<T*> found;
        for (engine::Node* child : field->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
        }
        return found;
    }
    // Expected screen positions go through the same coordinate info as the registry. With centre
    // set the point is the middle of the cell; polygon corners are checked with it off.
    static engine::Point layerPoint(const FXYH& pos, bool centre = true) {
        engine::Point p;
        registry()->getFieldCoordInfo().getLayerPos(p, pos, centre);
        return p;
    }
    // One round is one frame of 1/30 s, so 30 frames are one second. The registry runs first, and
    // whatever it adds to the field is stepped in the same round.
    void updateRegistry(int frames) {
        for (int i = 0; i < frames; ++i) {
            registry()->update(1.f / 30.f);
            pump.step();
        }
    }
};

// --- lookup and clear

TEST_F(DrawNodeManagerTest, LookupsAnswerByIdAndClassInAscendingOrder) {
    // A node with ID 0 can be registered and is listed and counted further down, yet get(0) still
    // answers null, since 0 stands for no object.
    TestDrawNode* zero = placed(TestDrawNode::create(0), FXYH());
    EXPECT_EQ(nullptr, registry()->get(0)) << "0 is never an object";
    // The nodes are made in the order 30, 10, 20, so the ascending lists checked below cannot come
    // from the order of insertion.
    TestBuilding* castle = placed(TestBuilding::create(30, 0, 1, {}), FXYH());
    DrawNodeDamageFloor* floor = placed(TestFloor::create(10), FXYH());
    TestDrawNode* plain = placed(TestDrawNode::create(20), FXYH());

    EXPECT_EQ(castle, registry()->getBuilding(30));
    // A typed lookup answers null when the ID exists but belongs to another class, so callers need
    // only one check for both cases.
    EXPECT_EQ(nullptr, registry()->getChr(30));
    EXPECT_EQ(nullptr, registry()->getDamageFloor(30));
    EXPECT_EQ(floor, registry()->getDamageFloor(10));
    EXPECT_EQ(nullptr, registry()->getBullet(10));
    EXPECT_EQ(nullptr, registry()->getBuilding(20));
    EXPECT_EQ(plain, registry()->get(20));
    EXPECT_EQ(nullptr, registry()->get(99));

    std::vector<DrawNodeBase*> all;
    registry()->getAllDrawNode(all);
    EXPECT_EQ((std::vector<DrawNodeBase*>{zero, floor, plain, castle}), all);
    // The vector starts with two stale entries to show that the enumeration replaces its contents
    // instead of appending: four IDs come back, not six.
    std::vector<unsigned> ids{7, 7};
    EXPECT_EQ(4, registry()->debugEnumerateChrID(ids));
    EXPECT_EQ((std::vector<unsigned>{0, 10, 20, 30}), ids);
    EXPECT_EQ(4, registry()->debugGetCount());

    // A second node under an ID replaces the entry; removing an unknown ID does nothing.
    TestDrawNode* again = placed(TestDrawNode::create(20), FXYH());
    EXPECT_EQ(again, registry()->get(20));
    registry()->remove(12345);
    // Still four, for IDs 0, 10, 20 and 30: the second node 20 took over the entry, and the
    // unknown ID removed nothing.
    EXPECT_EQ(4, registry()->getDrawNodeCount());

    registry()->setCastleWallID(1, 30);
    registry()->setCastleWallID(7, 30);  // no such team: ignored
    EXPECT_EQ(castle, registry()->getCastleWall(1));
    EXPECT_EQ(nullptr, registry()->getCastleWall(2));
    // Team numbers outside the known ones are answered with null, so a caller may pass a team it
    // has not checked.
    EXPECT_EQ(nullptr, registry()->getCastleWall(-1));
}

// Fills each kind of state once before clearing. Nodes, announcements, fire requests and ID lists
// belong to one battle and must go; the parent, grid, coordinates, castle walls, ring switch,
// selected unit, cooldown and fire limit must survive.
TEST_F(DrawNodeManagerTest, ClearForgetsTheBattleListsAndKeepsTheField) {
    placed(TestDrawNode::create(5), FXYH());
    auto* grid = BattleFieldLayerComponent::Grid::create();
    field->addChild(grid);
    registry()->setGrid(grid);
    registry()->setCastleWallID(2, 44);
    registry()->setRecallRingEnabled(false);
    registry()->selectedUnitButtonItem(12010);
    // Firing starts the cooldown even for ID 0, which is why 30 is still expected after the clear.
    registry()->playAnmShotCannon(0);
    // The limit has to come before the request, because without one each request is refused and
    // the list would be empty from the start.
    registry()->setFireReqLimit(3);
    ASSERT_TRUE(registry()->requestFireEffect(1.f, 2.f, 1.f, 0.5f, 1.2f));
    // The list holds bare IDs, so 9 needs no node behind it.
    registry()->addChrIDArray(DrawNodeManager::kChrIDArrayBeam, 9);
    registry()->announceSummonUnit(kViewer, kUnit, IXYH(4, 4, 0));
    const int width = registry()->getFieldCoordInfo().getTotalWidth();

    registry()->clear();
    EXPECT_EQ(0, registry()->getDrawNodeCount());
    EXPECT_TRUE(registry()->getAnnouncedRings().empty());
    EXPECT_TRUE(registry()->getFireRequests().empty());
    EXPECT_EQ(0, registry()->getChrIDArrayCount(DrawNodeManager::kChrIDArrayBeam));
    // From here on the checks cover what has to outlive the clear; losing the parent, for one,
    // would make the creators return nothing.
    EXPECT_EQ(field, registry()->getDrawNodeParent());
    EXPECT_EQ(grid, registry()->getGrid());
    EXPECT_EQ(width, registry()->getFieldCoordInfo().getTotalWidth());
    EXPECT_EQ(44u, registry()->getCastleWallID(2));
    EXPECT_FALSE(registry()->isRecallRingEnabled());
    EXPECT_EQ(12010, registry()->getSelectedUnitID());
    EXPECT_EQ(30, registry()->getKorCannonCooldown());
    EXPECT_EQ(3u, registry()->getFireReqLimit());
}

// Calls the creators one after another with otherwise usable arguments, so that the missing parent
// is the one reason left for each null or false.
TEST_F(DrawNodeManagerTest, CreatorsDoNothingWithoutTheDrawNodeParent) {
    // The shooter is registered while the parent is still set; otherwise appendBullet would fail
    // for lack of a shooter and prove nothing.
    placed(TestDrawNode::create(5), FXYH(3.f, 3.f, 0.f));
    registry()->setFireReqLimit(5);
    registry()->setDrawNodeParent(nullptr);
    // The test still holds the field itself, so the child count can show at the end that nothing
    // was added behind a null result.
    const size_t before = field->getChildren().size();
    DrawBulletNodeCreateInfo shot;
    shot.shooterID = 5;
    const FXYH at(4.f, 4.f, 0.f);
    EXPECT_EQ(nullptr, registry()->appendBullet(executor.get(), 50, shot, FXYH()));
    EXPECT_FALSE(registry()->appendDamageFloor(executor.get(), 51, 4, 1, at, 0, 0, 5));
    EXPECT_EQ(nullptr, registry()->appendRecallRing(true, at, 1));
    EXPECT_EQ(nullptr, registry()->appendRecallRing(kViewer, kUnit, IXYH(4, 4, 0)));
    EXPECT_EQ(nullptr, registry()->noticeSummonUnit(kViewer, kUnit, IXYH(4, 4, 0)));
    EXPECT_EQ(nullptr, registry()->announceCannonballTatget(50, IXYH(4, 4, 0)));
    EXPECT_EQ(nullptr, registry()->noticeCannonballLand(50, at, 1, 30));
    EXPECT_EQ(nullptr, registry()->dispUtilityCursorOnField(1, IXYH(4, 4, 0)));
    EXPECT_EQ(nullptr, registry()->dispUtilityCursorOnWorld(1, IXYH(4, 4, 0), scene, 1, 1.f));
    EXPECT_FALSE(registry()->createEffectOnField("EFF_spark_hit", at));
    EXPECT_EQ(nullptr, registry()->createEffect("EFF_spark_hit", at, engine::Point(), 1));
    EXPECT_EQ(nullptr, registry()->createDelayEffect("EFF_spark_hit", at, engine::Point(), 1, 3));
    EXPECT_EQ(nullptr, registry()->createSmokeOfBeam(at));
    EXPECT_FALSE(registry()->createFireEffect(at, 1.f, 1.f));
    EXPECT_EQ(nullptr, registry()->createSpreadSmokeEffect(at, 2.f, 2.f, 3));
    EXPECT_EQ(nullptr, registry()->createSpreadBalloonEffect(at, 2.f, 2.f, 3));
    EXPECT_EQ(nullptr, registry()->createSpreadUncleEffect(at, 2.f, 2.f, 3, 1, 0));
    EXPECT_EQ(nullptr, registry()->createSpreadFrogEffect(at, 2.f, 2.f));
    EXPECT_EQ(nullptr, registry()->createArrowRainEffect(at, "ETC", "sight03R", "sight03B", 3.f, 3.f, 0, 4, 15));
    EXPECT_EQ(nullptr, registry()->createRuinUrouroObjectEffect("MAP_RUIN", "gst01", 1.f, IRange(4, 8), IRange(0, 5)));
    EXPECT_EQ(nullptr, registry()->createBattleFieldActor(5, 700, 1));
    EXPECT_EQ(nullptr, registry()->getBattleFieldActor(700));
    // This call returns nothing, so only the unchanged child count at the end can tell that it did
    // no work.
    registry()->initEffectOnField(DrawNodeManager::kFieldTypeRuin);
    registry()->announceSummonUnit(kViewer, kUnit, IXYH(4, 4, 0));
    // The announcement is recorded although no ring could be made: its entry holds a null ring, so
    // readers of the list have to allow for that.
    EXPECT_EQ(nullptr, registry()->getAnnouncedRings().back().ring);
    EXPECT_EQ(before, field->getChildren().size());
}

// --- fires

TEST_F(DrawNodeManagerTest, FireRequestsKeepToTheLimitAndOnePerCellAndFireOnce) {
    EXPECT_FALSE(registry()->requestFireEffect(3.f, 4.f, 1.f, 0.05f, 1.2f)) << "no limit set yet";
    EXPECT_TRUE(registry()->getFireRequests().empty());

    // A limit of 2 is filled by the two accepted requests below; the refused one in between must
    // not use up a place.
    registry()->setFireReqLimit(2);
    EXPECT_TRUE(registry()->requestFireEffect(3.f, 4.f, 1.f, 0.05f, 1.2f));
    EXPECT_FALSE(registry()->requestFireEffect(3.f, 4.f, 2.f, 0.f, 1.f)) << "the cell is taken";
    // Column 3.5 counts as a different place from column 3. The delay of 5 s outlasts the 40
    // updates of this part, about 1.33 s, so this request stays pending and the floor count shows
    // the first fire alone.
    EXPECT_TRUE(registry()->requestFireEffect(3.5f, 4.f, 1.f, 5.f, 1.2f));
    EXPECT_FALSE(registry()->requestFireEffect(9.f, 9.f, 1.f, 0.05f, 1.2f)) << "the limit is reached";

    // The fire lies on the floor: it shows once, on the update that ends its delay.
    const int floor = BtlClient::BattleFieldPosNode::GetZOrderOnFloor();
    // The delay is 0.05 s and one update takes off about 0.033 s, so the fire is still waiting
    // after the first update and due on the second.
    updateRegistry(1);
    EXPECT_EQ(0, childrenAtZ(floor));
    updateRegistry(1);
    EXPECT_EQ(1, childrenAtZ(floor));
    updateRegistry(30);
    // At most one, not exactly one, because the effect may have ended by itself within the second;
    // what must not happen is a second fire from the same request.
    EXPECT_LE(childrenAtZ(floor), 1);
    // It keeps its cell for 1.2 s after it showed ...
    EXPECT_FALSE(registry()->isFireReqOK(3.f, 4.f));
    // The fire showed on update 2. Update 32 is 1.0 s later and the cell is still taken; update 40
    // is about 1.27 s later, past the life of 1.2 s.
    updateRegistry(8);
    EXPECT_TRUE(registry()->isFireReqOK(3.f, 4.f));
    ASSERT_EQ(1u, registry()->getFireRequests().size());
    // The entry left over is the one still waiting out its 5 s, which shows that removing the
    // finished fire did not disturb it.
    EXPECT_EQ(3.5f, registry()->getFireRequests()[0].x);

    // The typed form waits 2 to 9 frames.
    registry()->setFireReqLimit(40);
    // Each request has its own column, so none is refused for a taken cell, and the raised limit
    // of 40 leaves room for these 30 plus the one still pending.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(registry()->requestFireEffect(i, 20, 3));
    for (const auto& req : registry()->getFireRequests()) {
        // Skips the request left from before, which lies in row 4 and has its own delay and scale.
        if (req.y != 20.f) continue;
        EXPECT_EQ(1.5f, req.scale);
        // The small tolerance absorbs float rounding at the two ends, 2/30 s and 9/30 s.
        EXPECT_GE(req.delay, 2.f / 30.f - 1e-6f);
        EXPECT_LE(req.delay, 9.f / 30.f + 1e-6f);
        EXPECT_FLOAT_EQ(1.2f, req.life);
    }
}

// --- bullets

TEST_F(DrawNodeManagerTest, ABulletStartsAtTheShotPointAndAimsAtTheUnitItHits) {
    // Bullets 3 and 38 drawn as the sample's bullet 2; the coconut (39) on a
    // beach model made of the sights' model.
    addTestBullets({{3, 0, 0, 0, nullptr}, {38, 0, 0, 0, nullptr}, {39, 0, 0, 0, "sight01R"}});
    Json::Value models = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("AnmETC.json"));
    // The loop variable is a copy, so renaming the model below leaves the parsed document as it
    // was.
    for (Json::Value model : models["ModelArray"]) {
        if (model["ChrType"].asString() != "UIBT") continue;
        model["ChrType"] = "MAP_BEACH";
        Json::Value beach;
        // The renamed model is wrapped in a ModelArray of its own, the same shape as the file it
        // came from.
        beach["ModelArray"].append(model);
        AEAnm::Creator::sharedCreator()->appendByJsonValue(beach);
    }
    // Runs after the loop, so that the appended beach model is there when the models are set up,
    // and before the first bullet is made.
    AEAnm::Creator::sharedCreator()->setUpCrMdlModels();
    ASSERT_TRUE(AEAnm::Creator::sharedCreator()->isExistModel("MAP_BEACH"));

    DrawBulletNodeCreateInfo shot;
    shot.shooterID = 5;
    shot.bulletType = 3;
    // Half a second is 15 frames at 30 per second, so the 20 steps at the end of the test outlast
    // each flight.
    shot.flightSec = 0.5f;
    shot.targetPos = FXYH(20.f, 4.f, 0.f);
    EXPECT_EQ(nullptr, registry()->appendBullet(executor.get(), 60, shot, FXYH())) << "no shooter";

    TestDrawNode* shooter = placed(TestDrawNode::create(5), FXYH(5.f, 3.f, 0.f));
    // The two shot points lie one column apart, at 6 and 7, and the shooter stands at 5, so the
    // start column alone tells which source was used.
    shooter->shotPos = FXYH(6.f, 3.f, 2.f);
    shooter->secondShotPos = FXYH(7.f, 3.f, 2.f);
    // The target stands well away from the target cell, at column 12 against 20, so an aim taken
    // from the wrong one cannot pass.
    DrawNodeChr* target = unit(8, FXYH(12.f, 6.f, 0.f));
    ASSERT_NE(nullptr, target);

    struct Case {
        const char* what;
        bool shotPoint;
        int type;
        uint32_t targetID;
        FXYH start;
    } cases[] = {
        {"shot point, at a cell", true, 3, 0, FXYH(6.f, 3.f, 2.f)},
        {"second shot point", true, 38, 0, FXYH(7.f, 3.f, 2.f)},
        {"no shot point: one cell up", false, 3, 0, FXYH(5.f, 3.f, 1.f)},
        {"at a unit", true, 3, 8, FXYH(6.f, 3.f, 2.f)},
    };
    // Raised before each use, so the four bullets get IDs 61 to 64 and none replaces another in
    // the registry.
    uint32_t id = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shot info and the shooter are shared by the cases, so each case has to set the shot
        // point flag, the type and the target again.
        shooter->hasShotPos = c.shotPoint;
        shot.bulletType = c.type;
        shot.targetID = c.targetID;
        // The hit point on a unit is drawn at random: the same draw for the expectation.
        Util::InitPresentationRand(9);
        DrawNodeBullet* bullet = registry()->appendBullet(executor.get(), ++id, shot, FXYH());
        ASSERT_NE(nullptr, bullet);
        EXPECT_EQ(bullet, registry()->getBullet(id));
        EXPECT_EQ(field, bullet->getParent());
        EXPECT_EQ(c.start, bullet->getBattleFieldPos());
        EXPECT_EQ(c.type + 100, bullet->getEquipResIndex());
        // The target cell is the aim unless the bullet has a target unit; a unit's position
        // replaces it, and the cell given in the shot is then not used.
        FXYH aim = shot.targetPos;
        if (c.targetID) {
            Util::InitPresentationRand(9);
            FXYH offset;
            // Repeats the draw with the same seed and the same start position. This matches only
            // while appendBullet takes no other presentation draw before the hit offset, so a new
            // draw there would break this expectation.
            target->getBulletHitOffset(offset, c.start);
            aim = target->getBattleFieldPos() + offset;
        }
        EXPECT_EQ(aim, bullet->getTargetPosNow());
        EXPECT_EQ(c.targetID, bullet->getTargetID());
        EXPECT_GT(bullet->getScaleY(), 0.f) << "only a coconut turns with its palm";
    }

    // The coconut shows on its palm; scale, parameters and the offset are kept.
    shot.bulletType = 39;
    // The last case left unit 8 as the target, so it is cleared to aim at the cell again. That
    // case also left the shot point switched on, which the start positions below rely on.
    shot.targetID = 0;
    shot.scale = 0.5f;
    shot.params[0] = 4;
    shot.params[3] = -2;
    // The last argument is a cell offset that the bullet stores by itself: the start stays at the
    // shot point (6, 3, 2) and is not shifted by the row given here.
    DrawNodeBullet* coconut = registry()->appendBullet(executor.get(), 99, shot, FXYH(0.f, 1.f, 0.f));
    ASSERT_NE(nullptr, coconut);
    ASSERT_NE(nullptr, coconut->getMainNode());
    EXPECT_TRUE(coconut->getMainNode()->isVisible());
    EXPECT_EQ(FXYH(6.f, 3.f, 2.f), coconut->getBattleFieldPos());
    EXPECT_EQ(0.5f, coconut->getScaleX());
    EXPECT_EQ(0.5f, coconut->getScaleY());
    EXPECT_EQ(4, coconut->getParams()[0]);
    EXPECT_EQ(-2, coconut->getParams()[3]);
    EXPECT_EQ(FXYH(0.f, 1.f, 0.f), coconut->getCellOffset());
    // Thrown by a palm facing the other way it is mirrored and starts two columns on.
    shooter->setScaleX(-1.f);
    DrawNodeBullet* thrown = registry()->appendBullet(executor.get(), 98, shot, FXYH());
    ASSERT_NE(nullptr, thrown);
    // The scale of 0.5 is kept and only its vertical sign turns, giving -0.5; the start moves from
    // column 6 to 6 + 2 = 8.
    EXPECT_EQ(-0.5f, thrown->getScaleY());
    EXPECT_EQ(FXYH(8.f, 3.f, 2.f), thrown->getBattleFieldPos());

    // Bullets leave the field once they arrive.
    pump.step(20);
    // Looking up an arrived bullet must give null and not a pointer to a node that has left the
    // field.
    EXPECT_EQ(nullptr, registry()->getBullet(99));
    EXPECT_EQ(nullptr, registry()->getBullet(98));
    EXPECT_TRUE(fieldChildren<DrawNodeBullet>().empty());
}

// The first part checks that each argument reaches the floor unchanged. The second part checks two
// calls that walk the registered nodes: one silences the floors, the other shows or hides one type
// of building.
TEST_F(DrawNodeManagerTest, AFloorIsPlacedThenStartedAndTheBattleEndStopsFloorSounds) {
    ASSERT_TRUE(registry()->appendDamageFloor(executor.get(), 70, 23, 2, FXYH(4.f, 5.f, 0.f), 30, 1, 8));
    // appendDamageFloor only reports success, so the node itself has to be fetched by its ID.
    DrawNodeDamageFloor* floor = registry()->getDamageFloor(70);
    ASSERT_NE(nullptr, floor);
    EXPECT_EQ(field, floor->getParent());
    EXPECT_EQ(FXYH(4.f, 5.f, 0.f), floor->getBattleFieldPos());
    EXPECT_EQ(23, floor->getFloorType());
    EXPECT_EQ(2, floor->getTeam());
    EXPECT_EQ(30, floor->getFrames());
    EXPECT_EQ(1, floor->getMakerUnitID());
    EXPECT_EQ(8u, floor->getMakerObjectID());

    DrawNodeDamageFloor* a = placed(TestFloor::create(71), FXYH());
    DrawNodeDamageFloor* b = placed(TestFloor::create(72), FXYH());
    // Sound must be on beforehand, or the checks after the call would pass without it doing
    // anything.
    ASSERT_TRUE(a->isSoundEnabled());
    registry()->stopSkillSeForBattleEnd();
    EXPECT_FALSE(a->isSoundEnabled());
    EXPECT_FALSE(b->isSoundEnabled());
    // The floor made through appendDamageFloor is silenced just like the two placed by hand.
    EXPECT_FALSE(floor->isSoundEnabled());

    // Only bases hide with the bases.
    TestBuilding* base = placed(TestBuilding::create(80, DrawNodeBuilding::kTypeBase, 1, {}), FXYH());
    TestBuilding* castle = placed(TestBuilding::create(81, DrawNodeBuilding::kTypeCastle, 1, {}), FXYH());
    // A castle is the same class as a base and differs only in its building type, so hiding has to
    // go by type and not by class.
    registry()->setVisibleBuildingBaseEnabled(false);
    EXPECT_FALSE(base->isVisible());
    EXPECT_TRUE(castle->isVisible());
    registry()->setVisibleBuildingBaseEnabled(true);
    EXPECT_TRUE(base->isVisible());
}

// --- summon rings

TEST_F(DrawNodeManagerTest, AnAnnouncedRingGoesWithTheFirstSummonWithinTwoCells) {
    // The reach is two cells on each axis taken separately: (7, 1, 2) is off by 2, 2 and 2 and
    // still matches, while (8, 3, 0) is off by 3 in one axis and does not.
    const IXYH tapped(5, 3, 0);
    struct Case {
        const char* what;
        unsigned user;
        int unitID;
        IXYH placed;
        bool matches;
    } cases[] = {
        {"the same cell", kViewer, kUnit, IXYH(5, 3, 0), true},
        {"two off on every axis", kViewer, kUnit, IXYH(7, 1, 2), true},
        {"three columns off", kViewer, kUnit, IXYH(8, 3, 0), false},
        {"three rows off", kViewer, kUnit, IXYH(5, 6, 0), false},
        {"another unit", kViewer, kMediumUnit, IXYH(5, 3, 0), false},
        {"another user", kOther, kUnit, IXYH(5, 3, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case without a match leaves its announcement in the list; clearing keeps it from being
        // taken by the next case.
        registry()->clear();
        registry()->announceSummonUnit(kViewer, kUnit, tapped);
        ASSERT_EQ(1u, registry()->getAnnouncedRings().size());
        DrawNodeRecallRing* announced = registry()->getAnnouncedRings()[0].ring;
        ASSERT_NE(nullptr, announced);
        EXPECT_EQ(field, announced->getParent());
        EXPECT_EQ(DrawNodeRecallRing::kShowing, announced->getState());

        DrawNodeRecallRing* ring = registry()->noticeSummonUnit(c.user, c.unitID, c.placed);
        ASSERT_NE(nullptr, ring);
        // The returned ring is already asked to close in both outcomes, whether it was the
        // announced one or was newly made for the arrival.
        EXPECT_EQ(DrawNodeRecallRing::kCloseRequested, ring->getState());
        if (c.matches) {
            EXPECT_EQ(announced, ring);
            EXPECT_TRUE(registry()->getAnnouncedRings().empty());
        } else {
            // A ring flashes where the unit arrived; the announced one stays.
            EXPECT_NE(announced, ring);
            // The unmatched announcement has to keep showing, because its own summon may still
            // come.
            EXPECT_EQ(DrawNodeRecallRing::kShowing, announced->getState());
            EXPECT_EQ(1u, registry()->getAnnouncedRings().size());
        }
    }

    // First in list order wins; later entries move up.
    registry()->clear();
    registry()->announceSummonUnit(kViewer, kUnit, IXYH(5, 3, 0));
    registry()->announceSummonUnit(kViewer, kUnit, IXYH(6, 3, 0));
    DrawNodeRecallRing* first = registry()->getAnnouncedRings()[0].ring;
    DrawNodeRecallRing* second = registry()->getAnnouncedRings()[1].ring;
    // The unit lands exactly on the second announcement, but the first is one column away and so
    // also within reach. The first in the list is taken, not the nearest.
    EXPECT_EQ(first, registry()->noticeSummonUnit(kViewer, kUnit, IXYH(6, 3, 0)));
    ASSERT_EQ(1u, registry()->getAnnouncedRings().size());
    EXPECT_EQ(second, registry()->getAnnouncedRings()[0].ring);
}

// Switching rings off stops new rings from being made but not the bookkeeping: announcements are
// still recorded and still taken, and a ring already on the field can still close.
TEST_F(DrawNodeManagerTest, RingsOffShowNoRingButANoticeStillTakesTheAnnouncement) {
    registry()->announceSummonUnit(kViewer, kUnit, IXYH(5, 3, 0));
    DrawNodeRecallRing* shown = registry()->getAnnouncedRings()[0].ring;
    registry()->setRecallRingEnabled(false);
    registry()->announceSummonUnit(kViewer, kUnit, IXYH(9, 3, 0));
    ASSERT_EQ(2u, registry()->getAnnouncedRings().size());
    // The entry exists without a ring, so a null ring does not mean that no summon was announced.
    EXPECT_EQ(nullptr, registry()->getAnnouncedRings()[1].ring);
    EXPECT_EQ(1u, fieldChildren<DrawNodeRecallRing>().size());

    // Unmatched: nothing flashes.
    EXPECT_EQ(nullptr, registry()->noticeSummonUnit(kViewer, kUnit, IXYH(20, 3, 0)));
    // Column 20 is out of reach of both announcements, at 5 and 9. With rings on this would have
    // flashed a new ring.
    EXPECT_EQ(1u, fieldChildren<DrawNodeRecallRing>().size());
    // Matched: the entry goes, and a ring shown before rings went off still closes.
    EXPECT_EQ(nullptr, registry()->noticeSummonUnit(kViewer, kUnit, IXYH(9, 3, 0)));
    // The columns 5 and 9 are four apart, more than the reach of two, so each notice can take only
    // its own entry: the one for 9 gave null, this one gives the ring shown earlier.
    EXPECT_EQ(shown, registry()->noticeSummonUnit(kViewer, kUnit, IXYH(5, 3, 0)));
    EXPECT_TRUE(registry()->getAnnouncedRings().empty());
    EXPECT_EQ(DrawNodeRecallRing::kCloseRequested, shown->getState());
}

// A ring can be removed from the field before its summon arrives. The announcement must then keep
// no pointer to the freed node, yet remain in the list so that the summon still finds it.
TEST_F(DrawNodeManagerTest, AnAnnouncedRingThatLeavesEarlyIsForgottenNotLeftDangling) {
    registry()->announceSummonUnit(kViewer, kUnit, IXYH(5, 3, 0));
    DrawNodeRecallRing* ring = registry()->getAnnouncedRings()[0].ring;
    ASSERT_NE(nullptr, ring);
    // Takes the ring off the field without telling the registry's announcement list directly; the
    // step after it lets the removal run its course.
    ring->removeFromParent();
    pump.step();
    ASSERT_EQ(1u, registry()->getAnnouncedRings().size());
    EXPECT_EQ(nullptr, registry()->getAnnouncedRings()[0].ring);
    // The entry matches but has no ring to close, so null comes back. No replacement ring is
    // flashed although rings are switched on.
    EXPECT_EQ(nullptr, registry()->noticeSummonUnit(kViewer, kUnit, IXYH(5, 3, 0)));
    EXPECT_TRUE(registry()->getAnnouncedRings().empty());
}

// Goes through what shifts a ring from the cell it was given: the unit's draw offsets, the
// mirrored side of the other team and a fox that shows as another unit. The last part covers the
// cases that get no ring.
TEST_F(DrawNodeManagerTest, ARingStandsWhereTheUnitWillBeDrawn) {
    const int width = registry()->getFieldCoordInfo().getTotalWidth();
    // Columns run from 0 to width - 1, so mirroring turns column c into last - c, and column 2
    // becomes width - 3.
    const float last = static_cast<float>(width - 1);
    // 10000 is drawn 0.25 rows back; the other team's columns are mirrored.
    DrawNodeRecallRing* mine = registry()->appendRecallRing(kViewer, kUnit, IXYH(2, 3, 0));
    ASSERT_NE(nullptr, mine);
    EXPECT_TRUE(mine->isSameTeam());
    EXPECT_EQ(FXYH(2.f, 3.25f, 0.f), mine->getBattleFieldPos());
    // The drawing order follows the shifted row 3.25 and not the cell's row 3, so the ring sorts
    // against other nodes just as the unit will.
    EXPECT_EQ(BtlClient::BattleFieldPosNode::GetZOrder(FXYH(2.f, 3.25f, 0.f)), mine->getLocalZOrder());
    DrawNodeRecallRing* theirs = registry()->appendRecallRing(kOther, kUnit, IXYH(2, 3, 0));
    ASSERT_NE(nullptr, theirs);
    EXPECT_FALSE(theirs->isSameTeam());
    EXPECT_EQ(FXYH(last - 2.f, 3.25f, 0.f), theirs->getBattleFieldPos());
    EXPECT_EQ(1, mine->getSize());
    EXPECT_EQ(2, registry()->appendRecallRing(kViewer, kMediumUnit, IXYH(2, 3, 0))->getSize());

    // A sideways offset turns with the side.
    DataBase::UnitInfo* viewerUnit = deckUnit(kViewer, kMediumUnit);
    // Both users' entries get the same offsets, so the two positions below differ by the side
    // alone.
    DataBase::UnitInfo* otherUnit = deckUnit(kOther, kMediumUnit);
    // The deck entries will point at this local object, so they must be reset before it goes out
    // of scope at the end of the test.
    OffsetMaster offsets(*viewerUnit->master, 0.5f, 1.f, 0.25f);
    viewerUnit->master = &offsets;
    otherUnit->master = &offsets;
    // Cell plus offsets: 2 + 0.5, 3 + 1 and 0 + 0.25. For the other side, the offset is added
    // first and the sum mirrored, last - (2 + 0.5), so only the column turns; row and height stay.
    EXPECT_EQ(FXYH(2.5f, 4.f, 0.25f), registry()->appendRecallRing(kViewer, kMediumUnit, IXYH(2, 3, 0))->getBattleFieldPos());
    EXPECT_EQ(FXYH(last - 2.5f, 4.f, 0.25f),
              registry()->appendRecallRing(kOther, kMediumUnit, IXYH(2, 3, 0))->getBattleFieldPos());

    // The fox shows as its current unit: that unit's size and offsets.
    DataBase::MasterSkill fox(*deckUnit(kViewer, kUnit)->skill);
    // Works on a copy of the skill, so the shared master data keeps its own action and only this
    // deck entry sees the fox.
    fox.nskillAction = DrawNodeManager::kFoxSkillAction;
    deckUnit(kViewer, kUnit)->skill = &fox;
    // The medium unit still has the offset master from above, so both its size 2 and its position
    // (2.5, 4, 0.25) tell it apart from the unit that was summoned.
    CLDB::GetUserInfo(kViewer)->foxUnitID = kMediumUnit;
    DrawNodeRecallRing* foxRing = registry()->appendRecallRing(kViewer, kUnit, IXYH(2, 3, 0));
    EXPECT_EQ(2, foxRing->getSize());
    EXPECT_EQ(FXYH(2.5f, 4.f, 0.25f), foxRing->getBattleFieldPos());
    // ... or as itself without one.
    CLDB::GetUserInfo(kViewer)->foxUnitID = 0;
    EXPECT_EQ(FXYH(2.f, 3.25f, 0.f), registry()->appendRecallRing(kViewer, kUnit, IXYH(2, 3, 0))->getBattleFieldPos());

    // No ring for a unit that never shows one, a unit out of the deck or an unknown user.
    DataBase::MasterSkill hidden(fox);
    // Copied from the fox and changed in the action alone, so that value by itself decides whether
    // a ring is made.
    hidden.nskillAction = DrawNodeManager::kNoRingSkillAction;
    deckUnit(kViewer, kUnit)->skill = &hidden;
    EXPECT_EQ(nullptr, registry()->appendRecallRing(kViewer, kUnit, IXYH(2, 3, 0)));
    EXPECT_EQ(nullptr, registry()->appendRecallRing(kViewer, 21070, IXYH(2, 3, 0)));
    EXPECT_EQ(nullptr, registry()->appendRecallRing(999u, kUnit, IXYH(2, 3, 0)));
    // The skills and the offset master are locals of this test while the deck entries live on, so
    // their pointers are cleared before the locals are destroyed.
    deckUnit(kViewer, kUnit)->skill = nullptr;
    viewerUnit->master = nullptr;
    otherUnit->master = nullptr;
}

// A castle's cells are stored relative to it. With the castle in row 2 the cells in rows 3 and 6
// lie in field rows 5 and 8, and the expected values below are built on those two rows.
TEST_F(DrawNodeManagerTest, ARingOnTheWallStandsOnTheNearestPlacementCell) {
    // Cells relative to the castle; the wall's row is added.
    TestBuilding* castle = placed(TestBuilding::create(90, 0, 1, {FXYH(1.f, 3.f, 1.f), FXYH(1.f, 6.f, 1.f)}),
                                  FXYH(0.f, 2.f, 0.f));
    // The wall is found by team through this ID, not by searching the field for a castle, so
    // without this call the lookups for team 1 would fail.
    registry()->setCastleWallID(1, 90);
    DrawNodeRecallRing* ring = registry()->appendRecallRing(kViewer, kUnit, IXYH(1, 8, 1));
    ASSERT_NE(nullptr, ring);
    // The placement cell in row 8, plus the unit's own 0.25 rows: the draw offset is added after
    // the cell has been chosen.
    EXPECT_EQ(FXYH(1.f, 8.25f, 1.f), ring->getBattleFieldPos());
    // On the ground (height 0) the cell itself is used.
    EXPECT_EQ(FXYH(1.f, 8.25f, 0.f), registry()->appendRecallRing(kViewer, kUnit, IXYH(1, 8, 0))->getBattleFieldPos());

    FXYH found;
    EXPECT_TRUE(registry()->getUnitLocationPosOnCastleWithIMyPos(found, IXYH(1, 5, 1), 1));
    // Row 3 of the cell plus row 2 of the castle gives 5. This lookup returns the bare cell
    // without any unit's draw offset.
    EXPECT_EQ(FXYH(1.f, 5.f, 1.f), found);
    EXPECT_FALSE(registry()->getUnitLocationPosOnCastleWithIMyPos(found, IXYH(1, 5, 1), 2)) << "no castle";
    // The layer point is computed from the cell in row 8, so the lookup by point has to lead back
    // to that same cell.
    engine::Point point = layerPoint(FXYH(1.f, 8.f, 1.f));
    EXPECT_TRUE(registry()->getUnitLocationPosOnCastleWithPoint(found, point, 1));
    EXPECT_EQ(FXYH(1.f, 8.f, 1.f), found);

    // The placement cells flash on the castle: in, hold, out, gone.
    registry()->flashUnitLocationCellOnCastle(2);  // no castle: nothing
    // Adds one polygon per placement cell, hence the two expected children, under the castle and
    // not under the field.
    registry()->flashUnitLocationCellOnCastle(1);
    std::vector<BattleFieldLayerComponent::FieldQuadPolygon*> flashes;
    for (engine::Node* child : castle->getChildren()) {
        if (auto* f = dynamic_cast<BattleFieldLayerComponent::FieldQuadPolygon*>(child)) flashes.push_back(f);
    }
    ASSERT_EQ(2u, flashes.size());
    EXPECT_EQ(1, flashes[0]->getLocalZOrder());
    EXPECT_EQ(engine::Color3B(255, 255, 128), flashes[0]->getColor());
    // The flash starts fully transparent; it has reached 128 three steps later and is gone after
    // 25 more.
    EXPECT_EQ(0, flashes[0]->getOpacity());
    // The polygon lies on the cell (world), though it is the castle's child.
    const engine::Point* corners = flashes[0]->getPrimitive()->getPoints();
    // The first corner lies half a cell before the centre on both axes: column 1 - 0.5 and row 5 -
    // 0.5.
    EXPECT_EQ(layerPoint(FXYH(0.5f, 4.5f, 1.f), false), corners[0]);
    // The points are already in field coordinates, so the child has to take off its parent's
    // position; otherwise the castle's place would be counted twice.
    EXPECT_EQ(engine::Point(0.f, 0.f) - castle->getPosition(), flashes[0]->getPosition());
    // Held by the test, since the castle gives up the polygon when the flash ends and getParent()
    // is still asked after that. The release at the end balances it.
    flashes[0]->retain();
    pump.step(3);
    EXPECT_EQ(128, flashes[0]->getOpacity());
    pump.step(25);
    EXPECT_EQ(nullptr, flashes[0]->getParent());
    flashes[0]->release();
}

// --- sights and cursors

TEST_F(DrawNodeManagerTest, SightsAndCursorsShowAboveTheFieldAndShrinkAway) {
    const IXYH cell(6, 4, 0);
    const engine::Point centre = layerPoint(FXYH(6.f, 4.f, 0.f));

    engine::Node* aim = registry()->announceCannonballTatget(1, cell);
    ASSERT_NE(nullptr, aim);
    auto* aimModel = dynamic_cast<AEAnm::AnmNode*>(aim);
    ASSERT_NE(nullptr, aimModel);
    EXPECT_TRUE(aimModel->isCurrentAnm("sight01R"));
    EXPECT_EQ(0, aimModel->getDirection()) << "held on its first frame";
    EXPECT_EQ(DrawNodeManager::kSightZOrder, aim->getLocalZOrder());
    EXPECT_EQ(centre, aim->getPosition());
    // Keeps the sight alive past its own removal, so that its missing parent can be read safely.
    aim->retain();
    // The life of the sight in steps: full size at 6, shrinking at 12 and off the field by 14.
    pump.step(6);
    EXPECT_EQ(1.f, aim->getScale());
    pump.step(6);
    EXPECT_LT(aim->getScale(), 1.f);
    pump.step(2);
    EXPECT_EQ(nullptr, aim->getParent());
    aim->release();

    // Landing marks by side; they wait frames / 30 - 0.5 s.
    struct Case {
        // The side decides the animation, while the wait comes from the frames given: 30 / 30 -
        // 0.5 leaves 0.5 s.
        int team;
        const char* first;
    } cases[] = {{1, "sight01R"}, {2, "sight01B"}};
    for (const Case& c : cases) {
        auto* land = dynamic_cast<AEAnm::AnmNode*>(registry()->noticeCannonballLand(2, FXYH(6.f, 4.f, 0.f), c.team, 30));
        ASSERT_NE(nullptr, land) << c.team;
        EXPECT_TRUE(land->isCurrentAnm(c.first)) << c.team;
        land->retain();
        // Those 0.5 s are 15 steps, so the mark still has its full size here; the 5 steps that
        // follow cover the shrinking and the removal.
        pump.step(15);
        EXPECT_EQ(1.f, land->getScale());
        pump.step(5);
        EXPECT_EQ(nullptr, land->getParent());
        land->release();
    }

    // Cursors: their own animation per side, drawn larger on low-definition pictures.
    g_isUseSDResource = true;
    // The factor undoes the reduced size of the low-definition pictures, so a cursor covers the
    // same area with either set.
    const float lowDef = 1.f / g_fSDResourceScale;
    auto* cursor = dynamic_cast<AEAnm::AnmNode*>(registry()->dispUtilityCursorOnField(2, cell));
    ASSERT_NE(nullptr, cursor);
    EXPECT_TRUE(cursor->isCurrentAnm("sight03B"));
    EXPECT_FLOAT_EQ(lowDef, cursor->getScale());
    EXPECT_EQ(DrawNodeManager::kSightZOrder, cursor->getLocalZOrder());
    // Moves the field so that field and world coordinates differ. At the origin, a cursor placed
    // with the wrong ones could still pass.
    field->setPosition(engine::Point(-40.f, 12.f));
    engine::Node* hud = engine::Node::create();
    scene->addChild(hud);
    // This form puts the cursor under a parent, drawing order and scale of the caller's choice.
    // The given 0.5 is multiplied by the low-definition factor and does not replace it.
    engine::Node* worldCursor = registry()->dispUtilityCursorOnWorld(1, cell, hud, 7, 0.5f);
    ASSERT_NE(nullptr, worldCursor);
    EXPECT_EQ(hud, worldCursor->getParent());
    EXPECT_EQ(7, worldCursor->getLocalZOrder());
    EXPECT_FLOAT_EQ(0.5f * lowDef, worldCursor->getScale());
    EXPECT_EQ(field->convertToWorldSpace(centre), worldCursor->getPosition());
    // Without a parent to hang on there is no cursor, even though the field itself is there.
    EXPECT_EQ(nullptr, registry()->dispUtilityCursorOnWorld(1, cell, nullptr, 7, 0.5f));
}

// --- effects

TEST_F(DrawNodeManagerTest, FloorEffectsLieOnTheFloorAndOthersStandInTheirRow) {
    const FXYH at(5.f, 7.f, 0.f);
    const size_t before = field->getChildren().size();
    EXPECT_TRUE(registry()->createEffectOnField("EFF_spark_floor", at));
    // The effect named for the floor is drawn at the floor's fixed order 9, whatever row it lies
    // in; the next one takes the order of its own row.
    EXPECT_EQ(1, childrenAtZ(9));
    // The scales are applied as given, sign included, so a negative horizontal scale mirrors the
    // effect.
    EXPECT_TRUE(registry()->createEffectOnFieldWithScale("EFF_spark_hit", at, -2.f, 3.f));
    engine::Node* near = field->getChildren().back();
    EXPECT_EQ(BtlClient::BattleFieldPosNode::GetZOrder(at), near->getLocalZOrder());
    EXPECT_EQ(layerPoint(at), near->getPosition());
    EXPECT_EQ(-2.f, near->getScaleX());
    EXPECT_EQ(3.f, near->getScaleY());
    EXPECT_FALSE(registry()->createEffectOnField("no_such_effect", at));
    // Two effects were added; the unknown name reported false and left no empty node behind.
    EXPECT_EQ(before + 2, field->getChildren().size());

    // On a unit: relative to the unit's point; nothing for an unknown unit.
    EXPECT_FALSE(registry()->createEffectOnUnit("EFF_spark_hit", at, 8));
    DrawNodeChr* chr = unit(8, FXYH(4.f, 6.f, 0.f));
    ASSERT_NE(nullptr, chr);
    // Taken before the effect is added, because the character already has children of its own.
    const size_t onUnit = chr->getChildren().size();
    EXPECT_TRUE(registry()->createEffectOnUnit("EFF_spark_hit", at, 8));
    ASSERT_EQ(onUnit + 1, chr->getChildren().size());
    // The position asked for is a field position, but the effect hangs on the unit. It therefore
    // lies at the difference of the two layer points, here between (5, 7, 0) and (4, 6, 0).
    EXPECT_EQ(layerPoint(at) - layerPoint(FXYH(4.f, 6.f, 0.f)), chr->getChildren().back()->getPosition());

    BtlClient::BattleEffectNode* smoke = registry()->createSmokeOfBeam(at);
    ASSERT_NE(nullptr, smoke);
    EXPECT_EQ(at, smoke->getBattleFieldPos());
    // A fire is mirrored half the time and scaled between its bounds.
    auto added = [this](const std::vector<engine::Node*>& before) -> engine::Node* {
        // Finds the new node by comparing with an earlier copy of the child list, and so does not
        // depend on where in the list it was put. Null means that nothing was added.
        for (engine::Node* child : field->getChildren()) {
            if (std::find(before.begin(), before.end(), child) == before.end()) return child;
        }
        return nullptr;
    };
    // Side and size are random, so the bounds are checked over several draws and not on one.
    for (int i = 0; i < 8; ++i) {
        // A copy and not a reference, since the field's own list changes as soon as the fire is
        // added.
        const std::vector<engine::Node*> kids = field->getChildren();
        ASSERT_TRUE(registry()->createFireEffect(at, 0.5f, 1.5f));
        engine::Node* fire = added(kids);
        ASSERT_NE(nullptr, fire);
        EXPECT_EQ(9, fire->getLocalZOrder());
        EXPECT_GE(fire->getScaleY(), 0.5f);
        EXPECT_LT(fire->getScaleY(), 1.5f);
        // Mirroring changes only the sign of the horizontal scale; width and height have to stay
        // equal in size.
        EXPECT_EQ(std::fabs(fire->getScaleX()), fire->getScaleY());
    }
    const std::vector<engine::Node*> kids = field->getChildren();
    // Shows its effect at once: the new child is there without any registry update in between,
    // unlike a requested fire, which waits out its delay.
    EXPECT_TRUE(registry()->requestDRBWaterEffect(3, 4, 1));
    ASSERT_NE(nullptr, added(kids));
    EXPECT_EQ(0.5f, added(kids)->getScaleY());
}

// --- actors and lists

TEST_F(DrawNodeManagerTest, FieldActorsAreFoundByKindAndIdAndChrListsHoldEachIdOnce) {
    // The arguments are drawing order, kind and ID. Both actors share kind 700, so only the ID
    // tells them apart, and the kind serves as the node's tag.
    BtlClient::BattleFieldActor* a = registry()->createBattleFieldActor(40, 700, 1);
    BtlClient::BattleFieldActor* b = registry()->createBattleFieldActor(41, 700, 2);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(40, a->getLocalZOrder());
    EXPECT_EQ(700, b->getTag());
    EXPECT_EQ(b, registry()->getBattleFieldActor(700, 2));
    EXPECT_EQ(a, registry()->getBattleFieldActor(700, 1));
    EXPECT_EQ(nullptr, registry()->getBattleFieldActor(700, 3));
    // Without an ID the kind alone decides, and of the two the one made first and drawn lower is
    // returned.
    EXPECT_EQ(a, registry()->getBattleFieldActor(700));
    EXPECT_EQ(nullptr, registry()->getBattleFieldActor(701));

    const int beam = DrawNodeManager::kChrIDArrayBeam;
    registry()->addChrIDArray(beam, 4);
    // Adding the same ID again changes nothing, so one removal is enough to take it out later.
    registry()->addChrIDArray(beam, 4);
    registry()->addChrIDArray(beam, 5);
    EXPECT_EQ(2, registry()->getChrIDArrayCount(beam));
    EXPECT_TRUE(registry()->findChrIDArray(beam, 5));
    registry()->removeChrIDArray(beam, 4);
    // Removing an ID that is not in the list is harmless and leaves the others in place.
    registry()->removeChrIDArray(beam, 99);
    EXPECT_FALSE(registry()->findChrIDArray(beam, 4));
    EXPECT_EQ(1, registry()->getChrIDArrayCount(beam));
    // Unknown list types hold nothing.
    registry()->addChrIDArray(3, 4);
    EXPECT_EQ(0, registry()->getChrIDArrayCount(3));
}

// --- the Korpokkur cannon's preview

TEST_F(DrawNodeManagerTest, TheCannonPreviewShowsHidesAndWaitsOutTheCooldown) {
    DrawNodeChr* cannon = unit(77, FXYH(1.f, 4.f, 1.f));
    ASSERT_NE(nullptr, cannon);
    registry()->setKorCannonChrVisible(0, true);   // no such unit: nothing
    // Hiding does not create the preview, so the lookup by tag below still finds nothing.
    registry()->setKorCannonChrVisible(77, false);  // nothing to hide yet
    EXPECT_EQ(nullptr, cannon->getChildByTag(DrawNodeManager::kKorCannonTag));

    registry()->setKorCannonChrVisible(77, true);
    auto* preview = dynamic_cast<AEAnm::AnmNode*>(cannon->getChildByTag(DrawNodeManager::kKorCannonTag));
    ASSERT_NE(nullptr, preview) << "the user has no 12010: the plain model";
    EXPECT_TRUE(preview->isCurrentAnm("sk_cannon01"));
    EXPECT_EQ(DrawNodeManager::kKorCannonZOrder, preview->getLocalZOrder());
    // The preview starts at scale 0 and grows to its full size, which it has reached after 11
    // steps.
    EXPECT_EQ(0.f, preview->getScale());
    pump.step(11);
    EXPECT_FLOAT_EQ(1.f, preview->getScale());
    registry()->setKorCannonChrVisible(77, false);
    EXPECT_FALSE(preview->isVisible());
    registry()->setKorCannonChrVisible(77, true);
    // Hiding only turns visibility off. The node stays on the cannon and the next call shows the
    // same one again, so repeated calls do not pile up children.
    EXPECT_EQ(preview, cannon->getChildByTag(DrawNodeManager::kKorCannonTag)) << "made once";
    EXPECT_TRUE(preview->isVisible());

    // The cannon fires: the preview goes and waits 30 updates while 12010 is selected.
    CLDB::GetUserInfo(kViewer)->korCannonChrID = 77;
    // Two places hold the cannon's ID: the user's info, set just before, and the registry. Firing
    // resets the registry's one to 0, and the user's is where it comes back from after the
    // cooldown.
    registry()->setKorCannonChrID(77);
    EXPECT_EQ(77u, registry()->getKorCannonChrID());
    registry()->playAnmShotCannon(77);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(0u, registry()->getKorCannonChrID());
    registry()->selectedUnitButtonItem(DrawNodeManager::kKorUnitID);
    // The cooldown falls from 30 to 0 over these updates, and the ID stays 0 even on the update
    // that reaches 0.
    for (int i = 0; i < 30; ++i) {
        registry()->update(1.f / 30.f);
        ASSERT_EQ(0u, registry()->getKorCannonChrID()) << i;
    }
    EXPECT_EQ(0, registry()->getKorCannonCooldown());
    // One update more, the 31st, finds the cooldown over and takes 77 from the user's info again.
    registry()->update(1.f / 30.f);
    EXPECT_EQ(77u, registry()->getKorCannonChrID());
    // Without a running battle scene it is not shown again.
    EXPECT_FALSE(preview->isVisible());

    // The same ID again does nothing, even with the preview shown meanwhile.
    registry()->setKorCannonChrVisible(77, true);
    // The registry already holds 77 from the update above, so this call returns without touching
    // the preview.
    registry()->setKorCannonChrID(77);
    EXPECT_TRUE(preview->isVisible());
    // Another unit selected: the cannon is forgotten and its preview hidden.
    registry()->selectedUnitButtonItem(kUnit);
    // The change of selection takes effect with the update. The user's info still names 77, but
    // the selected unit decides.
    registry()->update(1.f / 30.f);
    EXPECT_EQ(0u, registry()->getKorCannonChrID());
    EXPECT_FALSE(preview->isVisible());
}

// --- debug cells

TEST_F(DrawNodeManagerTest, DebugCellsFlashOnTheGridMirroredForTheSecondTeam) {
    registry()->debugCreateCellEffect(IXYH(2, 3, 0), engine::Color3B(0, 255, 0));  // no grid: nothing
    auto* grid = BattleFieldLayerComponent::Grid::create();
    field->addChild(grid);
    registry()->setGrid(grid);
    registry()->debugCreateCellEffect(IXYH(2, 3, 0), engine::Color3B(0, 255, 0));
    // Exactly one child also shows that the call made before the grid was set was not kept and
    // carried out later.
    ASSERT_EQ(1u, grid->getChildren().size());
    auto* flash = dynamic_cast<BattleFieldLayerComponent::FieldQuadPolygon*>(grid->getChildren()[0]);
    ASSERT_NE(nullptr, flash);
    EXPECT_EQ(160, flash->getOpacity());
    // The flash is drawn slightly inside its cell: the first corner lies 0.03 in from the edge on
    // both axes, at (2.03, 3.03).
    EXPECT_EQ(layerPoint(FXYH(2.03f, 3.03f, 0.f), false), flash->getPrimitive()->getPoints()[0]);

    // The viewer's own team decides about mirroring, so it is switched to the second team here and
    // put back after the check.
    CLDB::GetUserInfo(kViewer)->teamIndex = 2;
    registry()->debugCreateCellEffect(std::vector<IXYH>{IXYH(2, 3, 0)}, engine::Color3B(0, 255, 0));
    auto* mirrored = dynamic_cast<BattleFieldLayerComponent::FieldQuadPolygon*>(grid->getChildren().back());
    // Mirrored column: width - 1 - 2, which is width - 3. The inset of 0.03 is added after
    // mirroring, not mirrored with it.
    const float column = static_cast<float>(registry()->getFieldCoordInfo().getTotalWidth() - 3);
    EXPECT_EQ(layerPoint(FXYH(column + 0.03f, 3.03f, 0.f), false), mirrored->getPrimitive()->getPoints()[0]);
    CLDB::GetUserInfo(kViewer)->teamIndex = 1;

    registry()->debugCreateCellEffectLoop(FXYH(1.f, 1.f, 0.f), FXYH(2.f, 2.f, 0.f), engine::Color3B(), 90, 0.1f, 0.2f);
    // The two cell flashes and one polygon for the whole area from (1, 1) to (2, 2), which is not
    // split into cells.
    EXPECT_EQ(3u, grid->getChildren().size());
    // Takes the grid out of the registry before the fixture tears down the field that owns it.
    registry()->setGrid(nullptr);
}

}  // namespace
}  // namespace executortest
