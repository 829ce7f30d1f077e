// The unit draw node over the sample battle models ("FIT" walks through
// "std-walk", "GBL" has no such step but "inv:std", "sleep" and "hold",
// "MAG" only flies) and its factory.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "Animation/ChrNode.h"
#include "Animation/QuadSet.h"
#include "Battle/Client/BattleDarknessFilter.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/DrawBulletNodeCreateInfo.h"
#include "Battle/Client/DrawNodeDamageFloorOniBeans.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKinds.h"
#include "Battle/Client/HpGauge.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/DisplayLayerTask.h"
#include "CastleTown/PlayerInfo.h"
#include "ExecutorFixture.h"
#include "support/JsonText.h"
#include "GUI/Shader/GrayScaleShader.h"
#include "CastleTown/HTTPDataMediator.h"
#include "Util/PatAnim.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"

namespace executortest {
namespace {

using BtlClient::DrawNodeChr;
using BtlClient::ObjectData;

// Fixture for the unit tests below. A test makes units with unit(), drives them by calling their
// methods or by stepping the pump, then reads back the model's animation, field position, colours
// and children. Requests that the unit evaluates per frame, such as standing or walking, show only
// after a pump.step(), while direct ones like tryAnmSafe show at once. The timing expectations
// count 30 frames to a second, so 6 steps stand for 0.2 s.
class DrawNodeChrTest : public ExecutorFixture {
protected:
    // gtest builds a fresh fixture for each test, so ids such as 3 and 4 can be used again from
    // test to test. The base set-up has to come first. The field and the users follow, because
    // unit() adds its node to the field and later records name kViewer and kOther as owners.
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
        joinUsers();
    }
    // The equipment numbers given here are read back by a later test: "Main" 1 appears at equip
    // index 0 and "Body" 2 at index 1, while an index never filled, such as 5, reads 0. The team
    // also decides the facing: team 1 looks right (direction 1) and team 2 left (-1).
    static AEAnm::CreateInfo request(const char* model, int team = 1) {
        AEAnm::CreateInfo info;
        info.setModelName(model);
        info.setTeam(team);
        info.setSex(1);
        info.addEquipItem("Main", 1);
        info.addEquipItem("Body", 2);
        return info;
    }
    // Returns null when the factory refuses the model, so callers assert on the result before
    // using it. On success the field holds the node and the test keeps only a plain pointer, which
    // is valid until the node is removed. The id is also the key under which the registry finds
    // the unit, so two living units in one test need different ids.
    DrawNodeChr* unit(uint32_t id, const char* model, int kind = 1, int team = 1, int unitID = 10000) {
        DrawNodeChr* node = DrawNodeChr::create(executor.get(), id, request(model, team),
                                                static_cast<DataBase::NeoSkillAction>(kind), unitID, 1, 0);
        if (!node) return nullptr;
        // Each unit starts at cell (10, 5) on the ground. Expected values further down build on
        // that, such as a shot position of 10 plus an offset, or a start x of 10 for walks. A test
        // that needs another place sets it again after this call.
        node->setBattleFieldPos(FXYH(10.f, 5.f, 0.f));
        field->addChild(node);
        return node;
    }
    // Gives the name the model really plays, after any prefix or variant was applied. A request
    // for "std" can therefore read back as "inv:std" here, which is how the tests tell which
    // candidate won.
    std::string current(const DrawNodeChr* node) const { return node->getChrNode()->getCurrentAnmName(); }
};

TEST_F(DrawNodeChrTest, AMissingModelGivesNoNodeAndLeavesNothingRegistered) {
    EXPECT_EQ(nullptr, unit(3, "NOPE"));
    // The frame gives deferred work a chance to run before the registry is read. Both the lookup
    // by id and the count are then checked, so a node that was given up halfway cannot have left
    // an entry behind.
    pump.step();
    EXPECT_EQ(nullptr, registry()->get(3));
    EXPECT_EQ(0, registry()->getDrawNodeCount());
}

// Covers what a unit has right after creation, before a frame has run: the starting animation, the
// facing, the equipment, the point its marks hang from, and the gauge, which exists from the start
// but stays hidden until HP is shown.
TEST_F(DrawNodeChrTest, TheModelStandsOrFliesFacesItsSideAndCarriesItsGauge) {
    DrawNodeChr* fit = unit(3, "FIT");
    ASSERT_NE(nullptr, fit);
    EXPECT_EQ(fit, registry()->getChr(3));
    EXPECT_EQ("std", current(fit));
    EXPECT_EQ(1, fit->getInitialDir());
    EXPECT_EQ(1, fit->getEquipIndex(0));
    EXPECT_EQ(2, fit->getEquipIndex(1));
    EXPECT_EQ(0, fit->getEquipIndex(5));
    EXPECT_EQ(1, fit->getMainEquipmentResourceIndex());
    // Marks sit at the top middle of the model's rectangle; the gauge 10 above.
    const engine::Rect& r = fit->getModelRect();
    EXPECT_EQ(engine::Point(r.getMidX(), r.getMaxY()), fit->getParamBasePoint());
    ASSERT_NE(nullptr, fit->getHpGauge());
    EXPECT_EQ(fit->getParamBasePoint() + engine::Point(0.f, 10.f), fit->getHpGauge()->getPosition());
    EXPECT_EQ(50, fit->getHpGauge()->getLocalZOrder());
    EXPECT_FALSE(fit->getHpGauge()->isVisible());

    DrawNodeChr* mag = unit(4, "MAG", 1, 2);
    ASSERT_NE(nullptr, mag);
    EXPECT_EQ("fly", current(mag));
    EXPECT_EQ(-1, mag->getInitialDir());
    const engine::Rect& m = mag->getModelRect();
    // A unit of team 2 is mirrored, so the middle of its model rectangle changes sign when it
    // becomes an offset from the node. A rectangle whose middle lies at x 3 would give a base
    // point at x -3.
    EXPECT_EQ(-m.getMidX(), mag->getParamBasePoint().x);

    // Later kinds read the model's "hpbar" point.
    DrawNodeChr* hydra = unit(5, "FIT", 73);
    ASSERT_NE(nullptr, hydra);
    EXPECT_EQ(engine::Point(0.f, 46.f), hydra->getParamBasePoint());
    EXPECT_NE(nullptr, dynamic_cast<BtlClient::SplitHpGauge*>(hydra->getHpGauge()));

    FXYH shot;
    ASSERT_TRUE(fit->getBulletShotPos(shot));
    // Pixels become cells by dividing by 60. The bullet point of this model lies 14 to the right
    // and 24 up, so a unit at cell x 10 shoots from x 10 + 14/60 = 10.233 and from height 24/60 =
    // 0.4.
    EXPECT_FLOAT_EQ(10.f + 14.f / 60.f, shot.x);
    EXPECT_FLOAT_EQ(24.f / 60.f, shot.h);
}

// tryAnmSafe reports through its result whether an animation was really changed. It refuses while
// the model is paused and also refuses names the model does not have. In both cases the current
// animation stays, so a caller may ask without checking first.
TEST_F(DrawNodeChrTest, SafeRequestsIgnoreAFrozenModelAndTryThePrefixFirst) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    gbl->seqFunc_Pause();
    EXPECT_FALSE(gbl->tryAnmSafe("atk"));
    EXPECT_EQ("std", current(gbl));
    gbl->seqFunc_Start();
    EXPECT_TRUE(gbl->tryAnmSafe("atk"));
    EXPECT_EQ("atk", current(gbl));
    EXPECT_FALSE(gbl->tryAnmSafe(""));
    EXPECT_FALSE(gbl->tryAnmSafe("no_such_anm"));

    gbl->setAnmPrefix("inv:");
    EXPECT_TRUE(gbl->tryAnmSafe("std"));
    EXPECT_EQ("inv:std", current(gbl));
    // The prefixed pair is tried first; its second part alone is enough.
    EXPECT_TRUE(gbl->tryAnmSafe("walk", "std"));
    EXPECT_EQ("inv:std", current(gbl));

    DrawNodeChr* fit = unit(4, "FIT");
    // The prefix is a preference, not a condition. This model has no animation starting with
    // "inv:", so the request for "atk" falls back to the plain name and still succeeds, and
    // isExistAnm answers by the same fallback.
    fit->setAnmPrefix("inv:");
    EXPECT_TRUE(fit->isExistAnm("atk"));
    EXPECT_TRUE(fit->tryAnmSafe("atk"));
    EXPECT_EQ("atk", current(fit));
    fit->reverseAnim_Attack();
    EXPECT_EQ(-1, fit->getChrNode()->getDirection());
    // A shot animation is queued together with "std", so the unit returns to standing by itself
    // once the shot has played. Where the model lacks the wanted shot, as with number 1 below, the
    // queued part is taken directly.
    fit->requestAnm_SHOT(5);
    EXPECT_EQ("shot_m", current(fit));
    EXPECT_EQ("std", fit->getChrNode()->getNextAnmName());
    fit->requestAnm_SHOT(1);  // no "shot_h": straight on to "std"
    EXPECT_EQ("std", current(fit));
}

TEST_F(DrawNodeChrTest, AWalkingUnitGoesThroughItsStartStepAndStandsAfterItsLoop) {
    DrawNodeChr* fit = unit(3, "FIT");
    ASSERT_NE(nullptr, fit);
    // The walk state is a counter that actions raise and lower, not a flag. Nothing changes at
    // this call. The next frame's request sees a count above zero and picks the walking animation,
    // here by way of the "std-walk" step.
    fit->addWalkActionCount(1);
    pump.step();
    EXPECT_EQ("std-walk", current(fit));
    const int steps = fit->getAnmMaxFrame("std-walk");
    // The start step has to play to its end before "walk" follows, so the wait is its full length
    // plus one frame in which the change becomes visible.
    pump.step(steps + 1);
    EXPECT_EQ("walk", current(fit));

    // Standing again waits for the walk to loop once.
    fit->addWalkActionCount(-5);
    EXPECT_EQ(0, fit->getWalkActionCount());
    pump.step();
    EXPECT_EQ("walk", current(fit));
    // Standing is asked for at once but taken only at the loop point of "walk", so the time until
    // it shows depends on the frame the walk has reached. The limit is one full walk loop plus two
    // frames of slack.
    EXPECT_TRUE(pump.runUntil([&] { return current(fit) == "std"; }, fit->getAnmMaxFrame("walk") + 2));

    // Without a start step the standing animation ends first once past its third frame.
    DrawNodeChr* gbl = unit(4, "GBL");
    // Four frames bring the standing animation past its third frame. From there on the walk has to
    // wait for the end of the loop, so one frame after the request the unit still plays "std".
    pump.step(4);
    gbl->addWalkActionCount(1);
    pump.step();
    EXPECT_EQ("std", current(gbl));
    EXPECT_TRUE(pump.runUntil([&] { return current(gbl) == "walk"; }, gbl->getAnmMaxFrame("std") + 2));
}

// The per-frame request finds its animations once per model set; once the
// cache dropped the set it finds none and leaves the model as it plays.
TEST_F(DrawNodeChrTest, AUnitWhoseSetTheCacheDroppedAsksForNoAnimationAnyMore) {
    DrawNodeChr* fit = unit(3, "FIT");
    ASSERT_NE(nullptr, fit);
    pump.step();
    EXPECT_EQ("std", current(fit));
    EXPECT_TRUE(fit->isExistAnm("walk"));
    // The frame number is kept before the cache is emptied. Two steps later the model must be
    // exactly two frames further, which shows that drawing goes on from what the model already
    // holds although names can no longer be looked up.
    const int frame = fit->getChrNode()->getCurrentFrame();
    AEAnm::QuadSetCache::sharedCache()->releaseAll();
    fit->addWalkActionCount(1);
    pump.step(2);
    EXPECT_FALSE(fit->isExistAnm("walk"));
    EXPECT_FALSE(fit->isCurrentAnm("std"));
    EXPECT_EQ("", current(fit));
    EXPECT_EQ(frame + 2, fit->getChrNode()->getCurrentFrame()) << "it plays on what it shows";
}

// Several sources compete for the animation of an idle unit: a temporary replacement for "std",
// the sleep condition and being held by another unit. Each is set in turn and followed by a frame,
// because the per-frame request must agree with the choice and not put "std" back.
TEST_F(DrawNodeChrTest, OverridesSleepAndHoldChooseTheAnimation) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    EXPECT_FALSE(gbl->setOnlyThisTimeStdAnm("no_such_anm"));
    // The replacement is accepted only if the model has the animation, and the result says so. It
    // then stands in for "std" in the per-frame request until it is taken off again, after which
    // "std" returns on the next frame.
    ASSERT_TRUE(gbl->setOnlyThisTimeStdAnm("atk"));
    pump.step();
    EXPECT_EQ("atk", current(gbl));
    ASSERT_TRUE(gbl->setOnlyThisTimeStdAnm(""));
    pump.step();
    EXPECT_EQ("std", current(gbl));

    gbl->setCurrentCondition(2);
    pump.step();
    EXPECT_EQ("sleep", current(gbl));
    // Three more frames show that the per-frame request keeps "sleep" running while the condition
    // lasts. The condition is then reset to 0, so that it cannot influence the hold check that
    // follows.
    pump.step(3);
    EXPECT_EQ("sleep", current(gbl));
    gbl->setCurrentCondition(0);

    DrawNodeChr* holder = unit(4, "FIT");
    ASSERT_NE(nullptr, holder);
    // Taking a parent switches to "hold" immediately, without waiting for a frame, and the next
    // frame's request leaves it there. The parent is named by its registry id, here the unit
    // created just above.
    gbl->setDrawNodeParent(4, 1);
    EXPECT_EQ("hold", current(gbl));
    pump.step();
    EXPECT_EQ("hold", current(gbl));
}

// Draw order starts from the field position and is then lowered by the unit's state: a dying unit
// goes 1 behind a standing one at the same place, and a held one 5 behind. The parent id 9 belongs
// to no unit here, so the order follows from the stored parent id alone.
TEST_F(DrawNodeChrTest, DyingAndHeldUnitsSortBehind) {
    DrawNodeChr* fit = unit(3, "FIT");
    const int standing = DrawNodeChr::GetZOrder(FXYH(10.f, 5.f, 0.f));
    EXPECT_EQ(standing, fit->calcZOrder());
    fit->setLifeState(-1);
    EXPECT_EQ(standing - 1, fit->calcZOrder());
    fit->setLifeState(0);
    fit->setDrawNodeParent(9, 30);
    EXPECT_EQ(standing - 5, fit->calcZOrder());
    fit->setDrawNodeParent(0, 0);

    // A body counting down removes itself and its registration.
    fit->retain();
    // A life state above zero is a countdown in frames: at 2 the unit takes itself off the field
    // and out of the registry within two steps. Zero means alive and -1 means dying, which does
    // not count down.
    fit->setLifeState(2);
    pump.step(2);
    EXPECT_EQ(nullptr, fit->getParent());
    EXPECT_EQ(nullptr, registry()->get(3));
    fit->release();
}

// The factory picks the class from the kind number. Numbers 0, 61, 87 and 105 give the plain base
// class, and some classes serve two numbers: 76 and 77 give the snow man, 69 and 97 the rhino. The
// kind number is kept in the node, so code can still tell such pairs apart.
TEST_F(DrawNodeChrTest, EveryKindNumberBuildsItsClass) {
    struct Case {
        int kind;
        // std::type_info cannot be copied, so the row holds a reference. The objects that typeid
        // yields live until the program ends, which keeps these references valid.
        const std::type_info& type;
    } cases[] = {
        {0, typeid(DrawNodeChr)},
        {10, typeid(BtlClient::DrawNodeRabbit)},
        {27, typeid(BtlClient::DrawNodeCerberus)},
        {34, typeid(BtlClient::DrawNodeZeus)},
        {49, typeid(BtlClient::DrawNodeCyclops)},
        {52, typeid(BtlClient::DrawNodeGhost)},
        {56, typeid(BtlClient::DrawNodeBerserker)},
        {57, typeid(BtlClient::DrawNodeUncleHouse)},
        {58, typeid(BtlClient::DrawNodeNyanko)},
        {59, typeid(BtlClient::DrawNodeSuccubus)},
        {60, typeid(BtlClient::DrawNodeRedDragon)},
        {61, typeid(DrawNodeChr)},
        {62, typeid(BtlClient::DrawNodeTroll)},
        {63, typeid(BtlClient::DrawNodeMandragora)},
        {64, typeid(BtlClient::DrawNodeOwl)},
        {65, typeid(BtlClient::DrawNodeGiantRobot)},
        {66, typeid(BtlClient::DrawNodeChibiDragon)},
        {67, typeid(BtlClient::DrawNodeCrazyFlower)},
        {68, typeid(BtlClient::DrawNodeBat)},
        {69, typeid(BtlClient::DrawNodeRhino)},
        {70, typeid(BtlClient::DrawNodeGoblinBike)},
        {71, typeid(BtlClient::DrawNodeValkyrie)},
        {72, typeid(BtlClient::DrawNodeFattySwordMan)},
        {73, typeid(BtlClient::DrawNodeHydra)},
        {74, typeid(BtlClient::DrawNodeBommerFather)},
        {75, typeid(BtlClient::DrawNodeSnowChild)},
        {76, typeid(BtlClient::DrawNodeSnowMan)},
        {77, typeid(BtlClient::DrawNodeSnowMan)},
        {78, typeid(BtlClient::DrawNodeFox)},
        {79, typeid(BtlClient::DrawNodeSamuraiBeetle)},
        {80, typeid(BtlClient::DrawNodeGiantBaby)},
        {81, typeid(BtlClient::DrawNodePenguin)},
        {82, typeid(BtlClient::DrawNodeGiantPanda)},
        {83, typeid(BtlClient::DrawNodeChibiClops)},
        {84, typeid(BtlClient::DrawNodeChibiClopsFuusen)},
        {85, typeid(BtlClient::DrawNodeSgk)},
        {86, typeid(BtlClient::DrawNodeBlueDragon)},
        {87, typeid(DrawNodeChr)},
        {88, typeid(BtlClient::DrawNodeaGLM)},
        {89, typeid(BtlClient::DrawNodeKorpokkur)},
        {90, typeid(BtlClient::DrawNodeNmk)},
        {91, typeid(BtlClient::DrawNodeNmkChild)},
        {92, typeid(BtlClient::DrawNodeStn)},
        {93, typeid(BtlClient::DrawNodeWitch)},
        {94, typeid(BtlClient::DrawNodeWitchMeteor)},
        {95, typeid(BtlClient::DrawNodeKng)},
        {96, typeid(BtlClient::DrawNodeQbe)},
        {97, typeid(BtlClient::DrawNodeRhino)},
        {98, typeid(BtlClient::DrawNodeGat)},
        {99, typeid(BtlClient::DrawNodeNbb)},
        {100, typeid(BtlClient::DrawNodeCap)},
        {101, typeid(BtlClient::DrawNodeLilith)},
        {102, typeid(BtlClient::DrawNodeLilithChild)},
        {103, typeid(BtlClient::DrawNodeOni)},
        {104, typeid(BtlClient::DrawNodeChibiBlue)},
        {105, typeid(DrawNodeChr)},
    };
    uint32_t id = 100;
    for (const Case& c : cases) {
        DrawNodeChr* node = unit(++id, "GBL", c.kind);
        ASSERT_NE(nullptr, node) << c.kind;
        // typeid on the dereferenced pointer gives the class of the object itself because the
        // class has virtual methods. Applied to the pointer it would compare the declared type and
        // be the same for each row.
        EXPECT_EQ(c.type, typeid(*node)) << c.kind;
        EXPECT_EQ(c.kind, static_cast<int>(node->getNeoSkillAction()));
    }
}

TEST_F(DrawNodeChrTest, KindSixtyThreeIsHalfSeenByItsTeamAndUnseenByTheOther) {
    // The two records tie the ids to users of different teams before the nodes are built. The kind
    // under test looks different to the viewer's own team and to the other one, and the result is
    // read straight after creation.
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    executor->appendObjectData(4, ObjectData::CreateChr(kOther, 4, 2));
    DrawNodeChr* own = unit(3, "GBL", 63);
    DrawNodeChr* enemy = unit(4, "GBL", 63, 2);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, enemy);
    // Through the override, which a fade can later take off again.
    EXPECT_TRUE(own->getChrNode()->isOverrideOpacityEnabled());
    // Half of 255 cut to a whole number is 127 for the viewer's own team, while the other team
    // gets 0. A kind without this treatment, such as 64 below, must leave the override switched
    // off altogether.
    EXPECT_EQ(127, own->getChrNode()->getOverrideOpacity());
    EXPECT_TRUE(enemy->getChrNode()->isOverrideOpacityEnabled());
    EXPECT_EQ(0, enemy->getChrNode()->getOverrideOpacity());
    EXPECT_FALSE(unit(5, "GBL", 64)->getChrNode()->isOverrideOpacityEnabled());
    // What is drawn carries the override's alpha.
    pump.step();
    for (const engine::DrawCommand* command : drawnBy(own->getChrNode())) EXPECT_EQ(127, colourOf(command).a);
}

// The new unit starts with no width but its full height, tinted white. The times bracket the
// growth: nothing at 0.5 s, full width by 0.8 s, and by 1.1 s the white has gone back to the
// unit's base colour.
TEST_F(DrawNodeChrTest, ASummonGrowsInWithAWhiteFlash) {
    DrawNodeChr* node = DrawNodeChr::createAndAppear(executor.get(), 3, request("FIT"), FXYH(10.f, 5.f, 0.f), 1.2f,
                                                     "", static_cast<DataBase::NeoSkillAction>(1), kViewer, 10000, 1);
    ASSERT_NE(nullptr, node);
    // The factory returns the node without a parent, so the caller adds it to the field. unit() is
    // not used here, because it would create the node without the appearance effect and set the
    // position itself.
    field->addChild(node);
    EXPECT_EQ(kViewer, node->getUserID());
    EXPECT_EQ(FXYH(10.f, 5.f, 0.f), node->getBattleFieldPos());
    EXPECT_EQ(0.f, node->getScaleX());
    EXPECT_FLOAT_EQ(1.2f, node->getScaleY());
    EXPECT_EQ(engine::Color4B(255, 255, 255, 255), node->getChrNode()->getMonoColor());
    pump.runSeconds(0.5f);
    EXPECT_EQ(0.f, node->getScaleX());
    pump.runSeconds(0.3f);
    EXPECT_FLOAT_EQ(1.2f, node->getScaleX());
    pump.runSeconds(0.3f);
    EXPECT_EQ(node->getBaseMonoColor(), node->getChrNode()->getMonoColor());

    // With a second model: it grows in the same way.
    DrawNodeChr* balloon = DrawNodeChr::createAndAppear(executor.get(), 4, request("FIT"), FXYH(12.f, 5.f, 0.f), 1.f,
                                                        "MAG", static_cast<DataBase::NeoSkillAction>(84), kViewer,
                                                        10000, 1);
    ASSERT_NE(nullptr, balloon);
    ASSERT_NE(nullptr, balloon->getExtendModel());
    EXPECT_EQ(0.f, balloon->getExtendModel()->getScaleX());
    // The second model cannot stand in for the main one. "MAG" exists, but with the main model
    // missing the whole creation fails and gives null.
    EXPECT_EQ(nullptr, DrawNodeChr::createAndAppear(executor.get(), 5, request("NOPE"), FXYH(), 1.f, "MAG",
                                                    static_cast<DataBase::NeoSkillAction>(1), kViewer, 10000, 1));
}

TEST_F(DrawNodeChrTest, CreationTypesHideShowAndSetTheRecordsHp) {
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    ObjectData* record = executor->getObjectData(3);
    ASSERT_NE(nullptr, record);
    // The rows share one record and depend on their order. Row two sets both HP values to 900, row
    // three changes only the current HP to 450 and keeps the maximum of 900, and the last row must
    // leave exactly these numbers. Moving a row changes what the later ones should expect.
    struct Case {
        int type, p1, p2;
        float scaleX;
        int maxHp, hp;
    } cases[] = {
        {2, 0, 0, 0.f, 0, 0},   // hidden
        {2, 1, 900, 0.f, 900, 900},  // grows in from 0
        {3, 450, 0, 0.f, 900, 450},
        {7, 1, 1, 1.f, 900, 450},  // other types: nothing
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        DrawNodeChr* node = DrawNodeChr::createSpecial(executor.get(), ++id, request("GBL"), FXYH(3.f, 3.f, 0.f),
                                                       static_cast<DataBase::NeoSkillAction>(1), kViewer, 10000, 1, 0,
                                                       c.type, c.p1, c.p2, 0, record);
        ASSERT_NE(nullptr, node) << c.type;
        // The width is read before a frame has run. It is therefore 0 both for a unit that stays
        // hidden and for one that is about to grow, and only a creation type without an appearance
        // starts at 1.
        EXPECT_EQ(c.scaleX, node->getScaleX()) << c.type;
        EXPECT_EQ(c.maxHp, record->maxHp) << c.type;
        EXPECT_EQ(c.hp, record->hp) << c.type;
        if (c.type == 2) {
            EXPECT_TRUE(node->isShowSkillIcon());
        }
    }
}

// The necks belong to a body that already stands on the field, so the body is created first and
// its id 3 is handed to the factory. The neck waits invisibly, then appears beside the body and
// moves to its own place.
TEST_F(DrawNodeChrTest, AHydraNeckTakesTheLeftNeckAndAppearsAfterItsDelay) {
    DrawNodeChr* body = unit(3, "FIT", 73);
    ASSERT_NE(nullptr, body);
    body->setBattleFieldPos(FXYH(10.f, 5.f, 0.f));
    // For a neck the height in the position is not a height but a delay in tenths of a frame: 153
    // means 15.3 frames. It is taken out of the position, so the unit stands at height 0 at once
    // instead of floating 153 cells up.
    DrawNodeChr* neck = DrawNodeChr::createSpecial(executor.get(), 4, request("GBL"), FXYH(12.f, 6.f, 153.f),
                                                   static_cast<DataBase::NeoSkillAction>(0),
                                                   kViewer, DrawNodeChr::kHydraNeckUnitID, 1, 3, 0, 0, 0, 0, nullptr);
    ASSERT_NE(nullptr, neck);
    field->addChild(neck);
    EXPECT_FALSE(neck->isVisible());
    EXPECT_EQ(FXYH(12.f, 6.f, 0.f), neck->getBattleFieldPos());
    // 15.3 frames: still hidden after 15, out after 17.
    pump.step(15);
    EXPECT_FALSE(neck->isVisible());
    pump.step(2);
    EXPECT_TRUE(neck->isVisible());
    // The left neck starts two cells ahead of the body, a little behind it.
    EXPECT_GT(neck->getBattleFieldPos().x, 10.f);
    EXPECT_LT(neck->getBattleFieldPos().y, 5.f);
    pump.runSeconds(1.1f);
    // The neck starts near the body at x 10 and then slides to the place asked for, (12, 6). After
    // 1.1 s, or 33 frames, it must have arrived exactly, without a remainder of the movement.
    EXPECT_EQ(FXYH(12.f, 6.f, 0.f), neck->getBattleFieldPos());
}

TEST_F(DrawNodeChrTest, ZombiesAndAnnouncedSummonsAppearByTheirModelAndUnit) {
    Json::Value list;
    Json::Reader().parse(
        "{\"ModelArray\":[{\"ChrType\":\"nZMB\",\"PlistFile\":\"mon_slime.plist\",\"AnmFile\":\"btl_gbl.json\","
        "\"TexFile\":\"mon_slime.png\",\"DefScale\":1.5,\"group\":3}]}",
        list);
    // A new model takes two steps: append its description, then set up the models. Only after the
    // second is it asked for by name. addModel() further down follows the same order.
    ASSERT_TRUE(AEAnm::Creator::sharedCreator()->appendByJsonValue(list));
    AEAnm::Creator::sharedCreator()->setUpCrMdlModels();
    DrawNodeChr* zombie = DrawNodeChr::createSpecial(executor.get(), 3, request("nZMB"), FXYH(3.f, 3.f, 0.f),
                                                     static_cast<DataBase::NeoSkillAction>(0), kViewer, 10000, 1, 0,
                                                     0, 0, 0, 0, nullptr);
    ASSERT_NE(nullptr, zombie);
    // The zombie's source unit follows from the model name, not from the unit number. 10000 is
    // passed here as for ordinary units, yet the node reports the zombie cat as its source.
    EXPECT_EQ(DrawNodeChr::kZombieCatUnitID, zombie->getZombieSourceUnitID());

    // The unit number 50040 alone makes this unit grow in: the model is an ordinary one and the
    // creation type is 0, as for the zombie above. It has no zombie source, so that value stays 0.
    DrawNodeChr* announced = DrawNodeChr::createSpecial(executor.get(), 4, request("GBL"), FXYH(5.f, 3.f, 0.f),
                                                        static_cast<DataBase::NeoSkillAction>(0), kViewer, 50040, 1,
                                                        0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(nullptr, announced);
    field->addChild(announced);
    EXPECT_EQ(0.f, announced->getScaleX());
    EXPECT_EQ(0, announced->getZombieSourceUnitID());
    pump.runSeconds(0.8f);
    EXPECT_FLOAT_EQ(1.f, announced->getScaleX());
}

// Two separate promises are checked: where the random offsets fall, and that drawing them leaves
// the simulation's random numbers alone. If a picture consumed one of those, the battle would take
// a different course depending on what is drawn.
TEST_F(DrawNodeChrTest, HitOffsetsLieInTheBodyAndDrawNothingFromTheSimulationsSource) {
    DrawNodeChr* fit = unit(3, "FIT");
    ASSERT_NE(nullptr, fit);
    const engine::Rect r = fit->getModelRect();
    Util::InitRand(11);
    std::vector<int> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(Util::Rand(1000));
    // The same seed is set a second time. If the 50 offsets in between took even one number from
    // this source, the five values drawn at the end would no longer match the five recorded above.
    Util::InitRand(11);
    for (int i = 0; i < 50; ++i) {
        FXYH offset;
        ASSERT_TRUE(fit->getBulletHitOffset(offset, FXYH()));
        // Sideways the offset lies within a fifth of the model's width to either side, and upwards
        // between a fifth and three fifths of its height. A model 60 wide and 60 high gives x from
        // -0.2 to 0.2 cells and h from 0.2 to 0.6. The lower limits allow for float rounding.
        EXPECT_GE(offset.x, -0.2f * r.size.width / 60.f - 1e-5f);
        EXPECT_LT(offset.x, 0.2f * r.size.width / 60.f);
        EXPECT_EQ(0.f, offset.y);
        EXPECT_GE(offset.h, 0.2f * r.size.height / 60.f - 1e-5f);
        EXPECT_LT(offset.h, 0.6f * r.size.height / 60.f);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[static_cast<size_t>(i)], Util::Rand(1000));
}

// The host reaches no battle yet: the picture is made here, a unit growing in
// and one just hit with its gauge up.
TEST_F(DrawNodeChrTest, ScreenshotOfAUnitGrowingInAndOneJustHit) {
    const FXYH growing(10.f, 5.f, 0.f);
    const FXYH hit(12.f, 5.f, 0.f);
    engine::Point a;
    engine::Point b;
    registry()->getFieldCoordInfo().getLayerPos(a, growing, true);
    registry()->getFieldCoordInfo().getLayerPos(b, hit, true);
    field->setScale(2.f);
    // Puts the midpoint of the two units at (240, 120) in the window. The field is drawn at twice
    // its size, so the midpoint is doubled before it is subtracted. A midpoint of (600, 300) would
    // give a field position of (-960, -480).
    field->setPosition(engine::Point(240.f, 120.f) - (a + b) * 0.5f * 2.f);

    DrawNodeChr* summoned = DrawNodeChr::createAndAppear(executor.get(), 3, request("FIT"), growing, 1.f, "",
                                                         static_cast<DataBase::NeoSkillAction>(1), kViewer, 10000, 1);
    ASSERT_NE(nullptr, summoned);
    field->addChild(summoned);
    DrawNodeChr* target = unit(4, "FIT", 1, 2);
    ASSERT_NE(nullptr, target);
    target->setBattleFieldPos(hit);
    // With the four steps below this makes 22 frames, or about 0.73 s. The growing unit is then
    // between its start after 0.5 s and its full width at 0.8 s, so the picture catches it partly
    // grown.
    pump.runSeconds(0.6f);
    target->setHpGauge(30000, 100000, 2);
    pump.step(4);  // the summon half grown, the gauge shown
    EXPECT_GT(summoned->getScaleX(), 0.f);
    EXPECT_LT(summoned->getScaleX(), 1.f);
    ASSERT_TRUE(target->getHpGauge()->isVisible());

    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(nullptr, shot);
    ASSERT_TRUE(engine::captureScreenshot(engine::FileUtils::getInstance()->getWritablePath() + "unit_grow_and_hit.png"));
    // The gauge's blue fill shows above the hit unit.
    const engine::Point gauge = target->getHpGauge()->convertToWorldSpace(engine::Point(-20.f, -0.5f));
    // Image rows count from the top while world coordinates count from the bottom, so the row is
    // turned over. In a picture 320 high, world y 0 reads row 319. The same conversion is used for
    // the feet below and in the darkness pictures.
    const engine::Color4B fill = shot->getPixel(static_cast<int>(gauge.x), shot->getHeight() - 1 - static_cast<int>(gauge.y));
    EXPECT_EQ(0, fill.r);
    EXPECT_GT(fill.b, 200);
    // Both models left something drawn at their feet.
    for (DrawNodeChr* node : {summoned, target}) {
        const engine::Point feet = node->convertToWorldSpace(engine::Point(0.f, 5.f));
        const engine::Color4B c = shot->getPixel(static_cast<int>(feet.x), shot->getHeight() - 1 - static_cast<int>(feet.y));
        EXPECT_GT(c.r + c.g + c.b, 0) << node->getObjectID();
    }
}

// --- movement --------------------------------------------------------------------------------

struct WalkCase {
    int stdFrame;
    int frames;
    int wait;
    int move;
};

TEST_F(DrawNodeChrTest, AWalkWaitsForTheStandingAnimationAndStillLastsItsFrames) {
    // "GBL" stands for 20 frames and has no step into its walk.
    for (const WalkCase& c : {WalkCase{5, 10, 5, 5}, WalkCase{18, 10, 0, 10}, WalkCase{2, 40, 15, 25}}) {
        SCOPED_TRACE(c.stdFrame);
        DrawNodeChr* gbl = unit(3, "GBL");
        ASSERT_NE(nullptr, gbl);
        ASSERT_EQ(20, gbl->getAnmMaxFrame("std"));
        // Setting the frame by hand chooses how much of the standing loop is left and so how long
        // the walk holds back. From frame 18 of 20 the unit sets off without a wait, from frame 5
        // it waits five frames.
        gbl->getChrNode()->setCurrentFrame(c.stdFrame);
        const FXYH from = gbl->getBattleFieldPos();
        const FXYH to(from.x + 2.f, from.y, 0.f);
        gbl->runAction_WalkAndStand(to, c.frames, "");
        pump.step(c.wait);
        EXPECT_FLOAT_EQ(from.x, gbl->getBattleFieldPos().x);
        pump.step(1);
        // The counter goes up when the movement really begins, not when the walk is ordered. It is
        // therefore read one frame after the wait has ended, and it must be back at zero once the
        // unit has arrived.
        EXPECT_EQ(1, gbl->getWalkActionCount());
        pump.step(c.move);
        EXPECT_FLOAT_EQ(to.x, gbl->getBattleFieldPos().x);
        EXPECT_EQ(0, gbl->getWalkActionCount());
        // The next round creates a unit with id 3 again. The old one is removed first, and a frame
        // is run so that the removal is complete before the id is reused. Other loops in these
        // tests do the same.
        gbl->removeThisNode();
        pump.step();
    }
}

TEST_F(DrawNodeChrTest, ASlideWhileWalkingDoesNothing) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    const FXYH from = gbl->getBattleFieldPos();
    gbl->runAction_WalkAndStand(FXYH(from.x + 1.f, from.y, 0.f), 10, "");
    pump.step();
    ASSERT_EQ(1, gbl->getWalkActionCount());
    // While a walk is running, a slide is dropped and not queued, so no action with the slide's
    // tag exists afterwards. After 12 more frames the 10-frame walk is over and the same call is
    // accepted.
    gbl->runAction_Slide(FXYH(from.x - 3.f, from.y, 0.f), 5, 0);
    EXPECT_EQ(nullptr, gbl->getActionByTag(DrawNodeChr::kSlideActionTag));
    pump.step(12);
    gbl->runAction_Slide(FXYH(from.x - 3.f, from.y, 0.f), 5, 0);
    EXPECT_NE(nullptr, gbl->getActionByTag(DrawNodeChr::kSlideActionTag));
    // A slide of zero frames must neither move the unit nor replace the slide already running. The
    // final position, three cells to the left, shows that the first slide went on undisturbed.
    gbl->runAction_Slide(FXYH(from.x, from.y, 0.f), 0, 0);  // no frames: nothing
    pump.step(6);
    EXPECT_FLOAT_EQ(from.x - 3.f, gbl->getBattleFieldPos().x);
}

// The first flag says whether the unit should be switched, the second whether to turn at once.
// Because the first is a state and not a toggle, repeating the same call must not flip the model
// back.
TEST_F(DrawNodeChrTest, SwitchingSidesFlipsTheModelAndARepeatDoesNothing) {
    DrawNodeChr* fit = unit(3, "FIT");
    ASSERT_NE(nullptr, fit);
    fit->runAction_SwitchSide(false, true);
    EXPECT_EQ(0, fit->getSwitchSideDir());
    fit->runAction_SwitchSide(true, true);
    EXPECT_EQ(-1, fit->getDir());
    fit->runAction_SwitchSide(true, true);
    EXPECT_EQ(-1, fit->getDir());
    fit->runAction_SwitchSide(false, false);
    EXPECT_EQ(-1, fit->getDir());  // the turn comes after the model has folded
    pump.step(10);
    EXPECT_EQ(1, fit->getDir());
    EXPECT_FLOAT_EQ(1.f, fit->getChrNode()->getScaleX());
}

TEST_F(DrawNodeChrTest, ASpatOutUnitLandsInsideTheField) {
    const float w = static_cast<float>(registry()->getFieldCoordInfo().getTotalWidth());
    struct Case {
        float x;
        float lo, hi;
    };
    // Taken into [3, W - 4], then thrown 3 cells back, and kept in [3, W - 4] again.
    for (const Case& c : {Case{0.f, 3.f, 3.f}, Case{w - 1.f, w - 7.f, w - 7.f}, Case{10.f, 7.f, 7.f}}) {
        SCOPED_TRACE(c.x);
        DrawNodeChr* eater = unit(3, "FIT");
        DrawNodeChr* eaten = unit(4, "GBL");
        ASSERT_NE(nullptr, eaten);
        eater->setBattleFieldPos(FXYH(c.x, 5.f, 0.f));
        eaten->setDrawNodeParent(3, 30);
        EXPECT_FALSE(eaten->getHpGauge()->isVisible());
        pump.step();
        // Leaving the parent starts the throw from the eater's position, not from where the unit
        // was swallowed. The shadow stays off for 20 frames while it flies, and 25 steps are
        // enough for it to be back on the ground.
        eaten->setDrawNodeParent(0, 0);
        EXPECT_EQ(20, eaten->getShadowHideFrames());
        pump.step(25);
        EXPECT_GE(eaten->getBattleFieldPos().x, c.lo - 1e-4f);
        EXPECT_LE(eaten->getBattleFieldPos().x, c.hi + 1e-4f);
        EXPECT_NEAR(0.f, eaten->getBattleFieldPos().h, 1e-4f);
        eater->removeThisNode();
        eaten->removeThisNode();
        pump.step();
    }
}

TEST_F(DrawNodeChrTest, ASwallowedUnitWaitsItsDelayThenSpiralsIn) {
    DrawNodeChr* eater = unit(3, "FIT");
    DrawNodeChr* eaten = unit(4, "GBL", 1, 2);
    ASSERT_NE(nullptr, eaten);
    eater->setBattleFieldPos(FXYH(8.f, 5.f, 0.f));
    eaten->setDrawNodeParent(3, 10);
    // The arguments are the starting progress, the progress gained in a frame and the delay in
    // frames. For 25 frames the unit keeps its place, and only the frame after that moves it and
    // raises the progress from 0 to 0.1.
    eaten->runAction_VacuumedByParent(0.f, 0.1f, 25);
    const engine::Point start = eaten->getPosition();
    pump.step(25);
    EXPECT_EQ(start, eaten->getPosition());
    EXPECT_EQ(0, eaten->getVacuumDelayFrames());
    pump.step();
    EXPECT_NE(start, eaten->getPosition());
    EXPECT_FLOAT_EQ(0.1f, eaten->getVacuumProgress());
    EXPECT_FLOAT_EQ(1.f, eaten->getChrNode()->getScaleX());  // the scale of the progress before the frame
    // The scale is worked out before the progress is raised, so it runs one frame behind: progress
    // 0 gives scale 1 in the first moving frame, progress 0.1 gives 0.9 in the second.
    pump.step();
    EXPECT_FLOAT_EQ(0.9f, eaten->getChrNode()->getScaleX());
}

TEST_F(DrawNodeChrTest, AnAttackFrozenAtItsHitPlaysBackAfterASecond) {
    DrawNodeChr* gbl = unit(3, "GBL");
    DrawNodeChr* mag = unit(4, "MAG");  // no shot: the shot freezes nothing
    ASSERT_NE(nullptr, mag);
    gbl->runAction_AttackAndPalalyzed(10);
    mag->runAction_ShootAndPalalyzed(10);
    EXPECT_EQ("atk", current(gbl));
    // The model's direction tells the phase: 1 plays forwards, 0 is frozen and -1 plays backwards.
    // By frame 12 the attack has reached its hit and stands still in white, and 30 frames later it
    // runs back.
    pump.step(12);
    EXPECT_EQ(0, gbl->getChrNode()->getDirection());
    EXPECT_EQ(engine::Color4B(255, 255, 255, 255), gbl->getShownMonoColor());
    EXPECT_EQ(1, mag->getChrNode()->getDirection());
    pump.step(30);
    EXPECT_EQ(-1, gbl->getChrNode()->getDirection());
    // Held by a parent, a unit does not attack.
    DrawNodeChr* held = unit(5, "GBL");
    // A unit held by another must ignore the attack order, since it plays "hold" and its place is
    // decided by the parent. The unit given as parent is the flying one from above.
    held->setDrawNodeParent(4, 1);
    held->runAction_AttackAndPalalyzed(10);
    EXPECT_NE("atk", current(held));
}

// The method returns the shape number of the spot, with 0 for no spot at all, and fills in point
// and size for the caller. Units facing left, the cannon and a unit whose model is hidden all give
// 0.
TEST_F(DrawNodeChrTest, OnlyAUnitFacingRightCarriesALightSpot) {
    DrawNodeChr* right = unit(3, "FIT", 1, 1);
    DrawNodeChr* left = unit(4, "FIT", 1, 2);
    DrawNodeChr* cannon = unit(5, "FIT", 1, 1, DrawNodeChr::kCannonUnitID);
    ASSERT_NE(nullptr, cannon);
    engine::Point point;
    engine::Size size;
    ASSERT_EQ(2, right->getDarknessMaskPointAndSize(point, size));
    // (24 + 40) / 2 x 1.5 a side; between the "move" point (none) and "debuff".
    EXPECT_FLOAT_EQ(48.f, size.width);
    EXPECT_FLOAT_EQ(48.f, size.height);
    EXPECT_EQ(0, left->getDarknessMaskPointAndSize(point, size));
    EXPECT_EQ(0, cannon->getDarknessMaskPointAndSize(point, size));
    right->getChrNode()->setVisible(false);
    EXPECT_EQ(0, right->getDarknessMaskPointAndSize(point, size));
}

// --- hits, death and conditions --------------------------------------------------------------

TEST_F(DrawNodeChrTest, DamageTypesChooseTheirHitAndDeathPictures) {
    struct Case {
        int type;
        const char* hit;
        const char* dead;
        bool blow;
    };
    for (const Case& c : {Case{0, "", "", false}, Case{1, "hit_poison02", "hit_poison02", false},
                          Case{7, "hit_sleep", "cut_nomal", true}, Case{15, "cut_nomal", "cut_nomal", false},
                          Case{21, "FRY_hit_ball", "FRY_hit_ball", false}, Case{25, "", "", true},
                          Case{28, "hit_rob", "hit_rob", true}, Case{32, "cut_nomal", "cut_nomal", true},
                          Case{33, "", "", false}, Case{-1, "", "", false}}) {
        SCOPED_TRACE(c.type);
        EXPECT_STREQ(c.hit, DrawNodeChr::getHitEffectName(c.type));
        EXPECT_STREQ(c.dead, DrawNodeChr::getDeadEffectName(c.type));
        EXPECT_EQ(c.blow, DrawNodeChr::isDeadBlowType(c.type));
    }
}

// The third argument is the HP left after the hit. With 50 of 100 the unit shivers sideways. With
// 0 the model stays where it is, as death moves it in its own way. Damage type 14 lifts the model
// instead.
TEST_F(DrawNodeChrTest, AHitShiversALivingUnitOnlyAndHopsOnAQuake) {
    DrawNodeChr* alive = unit(3, "FIT");
    DrawNodeChr* dying = unit(4, "FIT");
    DrawNodeChr* quaked = unit(5, "FIT");
    ASSERT_NE(nullptr, quaked);
    alive->runAction_Damage(2, 10, 50, 100, 1, 0);
    dying->runAction_Damage(2, 10, 0, 100, 1, 0);
    quaked->runAction_Damage(14, 10, 50, 100, 1, 0);
    pump.step(3);
    EXPECT_FLOAT_EQ(-5.f, alive->getChrNode()->getPositionX());
    EXPECT_FLOAT_EQ(0.f, dying->getChrNode()->getPositionX());
    EXPECT_FLOAT_EQ(42.f, quaked->getChrNode()->getPositionY());
    EXPECT_EQ(42, quaked->getQuakeJumpHeight());
    pump.step(1);
    EXPECT_FLOAT_EQ(-10.f, alive->getChrNode()->getPositionX());
    // Seventeen frames after the hit both movements must have ended exactly at zero. A remainder
    // would shift the model away from its node for good, and later hits would add to it.
    pump.step(13);
    EXPECT_EQ(0, quaked->getQuakeJumpHeight());
    EXPECT_FLOAT_EQ(0.f, alive->getChrNode()->getPositionX());
    // The red flash of the hit has passed.
    EXPECT_EQ(engine::Color4B(128, 128, 128, 0), alive->getShownMonoColor());
}

TEST_F(DrawNodeChrTest, ABlowOffLastsAtLeastOneFrame) {
    struct Case {
        const char* model;
        int frames;
    };
    for (const Case& c : {Case{"GBL", 20}, Case{"FIT", 30}, Case{"MAG", 8}}) {
        SCOPED_TRACE(c.model);
        DrawNodeChr* node = unit(3, c.model);
        ASSERT_NE(nullptr, node);
        // The request returns how many frames the blow will last for this model, so each has its
        // own length. The caller needs a number it can use as a duration, which is why it must not
        // come out as zero.
        EXPECT_EQ(c.frames, node->requestAnm_BlowOff());
        node->removeThisNode();
        pump.step();
    }
}

// Condition 7 slows "walk" and "std" alike, while condition 13 speeds up "walk" only. For the
// slowdown 50 gives factor 2 and 400 gives 0.4, and 0 counts as no slowdown with factor 1. A
// speed-up of 50 gives 1.5.
TEST_F(DrawNodeChrTest, SlowAndSpeedUpChangeTheModelsSpeed) {
    struct Case {
        int index;
        int percent;
        float walk;
        float stand;  // 0: no change
    };
    for (const Case& c : {Case{7, 0, 1.f, 1.f}, Case{7, 400, 0.4f, 0.4f}, Case{7, 50, 2.f, 2.f},
                          Case{13, 50, 1.5f, 0.f}}) {
        SCOPED_TRACE(c.percent);
        DrawNodeChr* gbl = unit(3, "GBL");
        ASSERT_NE(nullptr, gbl);
        gbl->runAction_SetCondition(c.index, true, c.percent);
        EXPECT_EQ(c.index, gbl->getCurrentCondition());
        // Zero marks an animation for which no change was found in the list. That differs from an
        // entry with factor 1, which is what a slowdown of 0 percent leaves behind.
        float walk = 0.f, stand = 0.f;
        for (const auto& change : gbl->getChrNode()->getSpeedChanges()) {
            if (change.anmName == "walk") walk = change.factor;
            if (change.anmName == "std") stand = change.factor;
        }
        EXPECT_FLOAT_EQ(c.walk, walk);
        EXPECT_FLOAT_EQ(c.stand, stand);
        gbl->runAction_SetCondition(c.index, false, 0);
        EXPECT_TRUE(gbl->getChrNode()->getSpeedChanges().empty());
        EXPECT_EQ(0, gbl->getCurrentCondition());
        gbl->removeThisNode();
        pump.step();
    }
}

TEST_F(DrawNodeChrTest, ConditionsFreezeSleepAndSquashTheModel) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    // Condition 3 stops the model by setting its direction to 0, and the base tint stays neutral
    // because the grey comes from a shader rather than from the tint. Ending it sets the direction
    // back to 1.
    gbl->runAction_SetCondition(3, true, 0);
    EXPECT_EQ(0, gbl->getChrNode()->getDirection());
    EXPECT_EQ(engine::Color4B(128, 128, 128, 0), gbl->getBaseMonoColor());
    gbl->runAction_SetCondition(3, false, 0);
    EXPECT_EQ(1, gbl->getChrNode()->getDirection());

    gbl->runAction_SetCondition(2, true, 0);
    EXPECT_EQ("sleep", current(gbl));
    gbl->runAction_SetCondition(2, false, 0);
    EXPECT_EQ("std", current(gbl));

    // Condition 16 squashes the model to a quarter of its height and widens it by a quarter. Both
    // ways take time, so the checks run after 12 and 20 frames, and the scale must come back to
    // exactly 1.
    gbl->runAction_SetCondition(16, true, 0);
    pump.step(12);
    EXPECT_FLOAT_EQ(1.25f, gbl->getChrNode()->getScaleX());
    EXPECT_FLOAT_EQ(0.25f, gbl->getChrNode()->getScaleY());
    gbl->runAction_SetCondition(16, false, 0);
    pump.step(20);
    EXPECT_FLOAT_EQ(1.f, gbl->getChrNode()->getScaleX());
    EXPECT_FLOAT_EQ(1.f, gbl->getChrNode()->getScaleY());
}

// Three sources can tint the model: a short flash, a limited pulse and the tint of a running
// condition. When one ends, the next in line has to show, and the neutral colour appears only when
// none is left.
TEST_F(DrawNodeChrTest, TheColourStagesTakeTurns) {
    const engine::Color4B neutral(128, 128, 128, 0);
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    pump.step(30);  // past the summon's own flash
    // The short flash: five frames.
    gbl->FlashNodeColor(engine::Color4B(255, 0, 0, 160));
    // The flash shows from the first frame after the call up to the fifth and is gone on the
    // sixth. Checking both the fifth and the sixth frame pins the length down exactly.
    pump.step();
    EXPECT_EQ(engine::Color4B(255, 0, 0, 160), gbl->getShownMonoColor());
    pump.step(4);
    EXPECT_EQ(engine::Color4B(255, 0, 0, 160), gbl->getShownMonoColor());
    pump.step();
    EXPECT_EQ(neutral, gbl->getShownMonoColor());

    // A record of 30 frames pulses 29, then the neutral colour returns.
    gbl->setConditionModelColorDirect(DrawNodeChr::getConditionColorDef(18));
    pump.step(29);
    EXPECT_NE(neutral, gbl->getShownMonoColor());
    EXPECT_EQ(240, gbl->getShownMonoColor().g);
    pump.step();
    EXPECT_EQ(neutral, gbl->getShownMonoColor());

    // With a condition running, its own tint takes over.
    gbl->setCurrentCondition(1);
    gbl->setConditionModelColorDirect(DrawNodeChr::getConditionColorDef(18));
    pump.step(31);
    EXPECT_EQ(119, gbl->getShownMonoColor().r);
    EXPECT_FALSE(DrawNodeChr::getConditionColorDef(0).animate);
    EXPECT_EQ(30, DrawNodeChr::getConditionColorDef(18).frameLimit);
    // Number 19 has no colours of its own and gives the neutral ones, so a caller may pass such a
    // number and the model simply keeps its look.
    EXPECT_EQ(neutral, DrawNodeChr::getConditionColorDef(19).first);
}

// Two units die in the same way, and only the one marked for revival comes back. Life state -1
// covers the death animation and the wait after it. Then the marked unit returns to 0, while the
// other is hidden and counts down to its removal.
TEST_F(DrawNodeChrTest, DeathRunsThroughItsAnimationsToRemovalOrLifeAgain) {
    DrawNodeChr* gone = unit(3, "GBL");
    DrawNodeChr* held = unit(4, "GBL");
    ASSERT_NE(nullptr, held);
    held->setReviveHold(true);
    for (DrawNodeChr* node : {gone, held}) node->runAction_DeadAndDisappear(2, 10, 0, 100, 1, 0, 0.f);
    EXPECT_EQ(-1, gone->getLifeState());
    EXPECT_EQ("dead", current(gone));
    EXPECT_FALSE(gone->getChrNode()->isEnableAnmLoop());
    // "dead" (12 frames), then a 30-frame wait.
    pump.step(40);
    EXPECT_EQ(-1, gone->getLifeState());
    pump.step(5);
    EXPECT_EQ(0, held->getLifeState());
    EXPECT_GT(gone->getLifeState(), 0);
    EXPECT_FALSE(gone->getChrNode()->isVisible());
    EXPECT_TRUE(pump.runUntil([&] { return registry()->get(3) == nullptr; }, 120));
    EXPECT_EQ(held, registry()->get(4));
}

TEST_F(DrawNodeChrTest, AUnitTurningZombieShrinksAwayAndGoes) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    gbl->runAction_SetCondition(1, true, 0);
    const FXYH from = gbl->getBattleFieldPos();
    gbl->runAction_ZombieAndDisappear(18, 10, 0, 100, 1, 0, 1);
    // 23 frames are about 0.77 s, which is past the 0.65 s the shrinking needs. The unit has moved
    // from (10, 5) to (9.5, 5.5) by then, but it stays registered for a while longer.
    pump.step(23);  // half a cell back and down, then shrunk to nothing after 0.65 s
    EXPECT_FLOAT_EQ(from.x - 0.5f, gbl->getBattleFieldPos().x);
    EXPECT_FLOAT_EQ(from.y + 0.5f, gbl->getBattleFieldPos().y);
    EXPECT_FLOAT_EQ(0.f, gbl->getChrNode()->getScaleX());
    EXPECT_TRUE(pump.runUntil([&] { return registry()->get(3) == nullptr; }, 60));
}

TEST_F(DrawNodeChrTest, AStabbedUnitHidesItsShadowAndMarksUntilTheStabEnds) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    gbl->setHpGauge(50, 100, 1);
    pump.step(2);
    // The gauge was brought up just before, so its hiding can be put down to the stab. The shadow
    // and the marks are hidden for as long as the stabbed state lasts.
    gbl->OnStabStart();
    EXPECT_TRUE(gbl->isStabbed());
    EXPECT_TRUE(gbl->isHideShadow());
    EXPECT_FALSE(gbl->getHpGauge()->isVisible());
    // Two separate means hide the shadow: the flag of the stab, which ends here, and a frame
    // counter, which starts here at 12. Cancelling with 0 afterwards must not cut the running
    // counter short.
    gbl->OnStabEnd(12);
    EXPECT_FALSE(gbl->isStabbed());
    EXPECT_FALSE(gbl->isHideShadow());
    EXPECT_EQ(12, gbl->getShadowHideFrames());
    gbl->OnStabCancel(0);
    EXPECT_EQ(12, gbl->getShadowHideFrames());

    gbl->runAction_ScaleForPowerUp(1.5f);
    EXPECT_FLOAT_EQ(1.5f, gbl->getModelScale());
    // The model passes its target size first and then settles. Four frames in, the height is above
    // 1.5, and at 14 frames it is exactly 1.5, the value getModelScale() reported from the start.
    pump.step(4);
    EXPECT_GT(gbl->getChrNode()->getScaleY(), 1.5f);  // overshoots first
    pump.step(10);
    EXPECT_FLOAT_EQ(1.5f, gbl->getChrNode()->getScaleY());
}

// --- skills, voices and marks ----------------------------------------------------------------

TEST_F(DrawNodeChrTest, TheSharedSkillStepsOfFourKinds) {
    DrawNodeChr* node = unit(3, "GBL");
    ASSERT_NE(nullptr, node);
    EXPECT_FALSE(node->neoSkillAction(static_cast<DataBase::NeoSkillAction>(24), 1, 0, 0));
    EXPECT_FALSE(node->isReviveHold());
    EXPECT_TRUE(node->neoSkillAction(static_cast<DataBase::NeoSkillAction>(23), 1, 0, 0));
    EXPECT_TRUE(node->isReviveHold());
    node->setLifeState(-1);
    // For kind 23, step 1 marks the unit for revival and step 2 carries it out: the mark is
    // cleared and the life state goes from -1 back to 0. The death is set by hand in between, so
    // step 2 has something to undo.
    EXPECT_TRUE(node->neoSkillAction(static_cast<DataBase::NeoSkillAction>(23), 2, 0, 0));
    EXPECT_FALSE(node->isReviveHold());
    EXPECT_EQ(0, node->getLifeState());
    EXPECT_TRUE(node->neoSkillAction(static_cast<DataBase::NeoSkillAction>(63), 1, 0, 0));
    EXPECT_EQ(0, node->getChrNode()->getDirection());
    node->seqFunc_Start();
    // A ghost of the other team vanishes; one of the viewer's team turns see-through.
    DrawNodeChr* theirs = unit(4, "GBL", 1, 2);
    ASSERT_NE(nullptr, theirs);
    EXPECT_TRUE(theirs->neoSkillAction(static_cast<DataBase::NeoSkillAction>(52), 1, 0, 0));
    EXPECT_FALSE(theirs->isVisible());
    EXPECT_EQ("", theirs->getAnmPrefix());
    EXPECT_TRUE(theirs->neoSkillAction(static_cast<DataBase::NeoSkillAction>(52), 2, 0, 0));
    EXPECT_TRUE(theirs->isVisible());
}

// Each call of getFrogH moves the jump one frame on, so reading it twice in a frame would shorten
// the jump. Ten frames give 1, 2, 2.5, five times 3, then 2.5 and 2, and from the eleventh call on
// the height is 0.
TEST_F(DrawNodeChrTest, AFrogJumpRisesHoldsAndFalls) {
    DrawNodeChr* node = unit(3, "GBL");
    ASSERT_NE(nullptr, node);
    node->initFrogH(10);
    for (float h : {1.f, 2.f, 2.5f, 3.f, 3.f, 3.f, 3.f, 3.f, 2.5f, 2.f, 0.f, 0.f}) EXPECT_FLOAT_EQ(h, node->getFrogH());
}

// The second argument of OnChrEffect selects the badge and the third is its rank. Rank 0 is
// ignored and leaves the unit free to take a badge later. Once rank 2 is set, a later rank 3
// changes nothing.
TEST_F(DrawNodeChrTest, ABadgeIsTakenOnceForARankOfOneOrMore) {
    DrawNodeChr* node = unit(3, "GBL");
    ASSERT_NE(nullptr, node);
    node->OnChrEffect(0, 1, 0, 0);
    EXPECT_EQ(0, node->getBadgeRank());
    node->OnChrEffect(0, 1, 2, 0);
    node->appendBadgeEffect(3);
    EXPECT_EQ(2, node->getBadgeRank());
    pump.step(60);  // the catalogue has no badge pictures: nothing is shown, nothing breaks
    EXPECT_EQ(nullptr, node->getChildByTag(5200));
}

TEST_F(DrawNodeChrTest, AMissShowsItsTextAndARecoveryTintsGreenForThirtyFrames) {
    DrawNodeChr* node = unit(3, "GBL");
    ASSERT_NE(nullptr, node);
    // The children are counted before the effect, because a fresh unit already has some, such as
    // its model and gauge. Only the difference of one belongs to the miss text, and it must be
    // gone again after 40 frames.
    const size_t before = node->getChildren().size();
    node->OnChrEffect(0, 0, 0, 0);
    ASSERT_EQ(before + 1, node->getChildren().size());
    pump.step(40);  // grown, shown one second, gone
    EXPECT_EQ(before, node->getChildren().size());

    node->runAction_Recover(5, 0, 80, 100, 1, true);
    pump.step(2);
    ASSERT_NE(nullptr, node->getHpGauge());
    EXPECT_TRUE(node->getHpGauge()->isVisible());
    EXPECT_EQ(240, node->getShownMonoColor().g);
    pump.step(30);
    EXPECT_EQ(engine::Color4B(128, 128, 128, 0), node->getShownMonoColor());
}

// While a unit is in a duel, its HP is passed on to the partner's duel gauge and its own gauge
// stays hidden. Once the duel is cleared, the HP goes to its own gauge again and the values at the
// partner remain at 300.
TEST_F(DrawNodeChrTest, InADuelTheHpGoesToTheBeetlesDuelGauge) {
    DrawNodeChr* beetle = unit(3, "FIT", 79);
    DrawNodeChr* enemy = unit(4, "GBL", 1, 2);
    DrawNodeChr* plain = unit(5, "GBL", 1, 2);
    ASSERT_NE(nullptr, plain);
    enemy->setDuelIDVissibleHP(3);
    plain->setDuelIDVissibleHP(4);  // a partner that is no beetle takes nothing
    enemy->setHpGauge(300, 1000, 2);
    plain->setHpGauge(200, 1000, 2);
    // The cast is checked by nothing at run time. It holds because a unit created with kind 79 is
    // always of this class, as the table of kinds above shows.
    auto* duel = static_cast<BtlClient::DrawNodeSamuraiBeetle*>(beetle);
    EXPECT_EQ(300, duel->getDuelEnemyHp());
    EXPECT_EQ(1000, duel->getDuelEnemyMaxHp());
    pump.step(2);
    EXPECT_FALSE(enemy->getHpGauge()->isVisible());
    enemy->clearDuelID();
    enemy->setHpGauge(100, 1000, 2);
    EXPECT_EQ(300, duel->getDuelEnemyHp());
    pump.step(2);
    EXPECT_TRUE(enemy->getHpGauge()->isVisible());
}

// The number is read as three groups of three decimal digits for red, green and blue. 255000128
// gives 255, 0 and 128. A group can be as high as 999, more than a byte holds, so 999300256 ends
// as 255 in all three. Alpha is fixed at 160.
TEST_F(DrawNodeChrTest, AdvantageColourDigitsAreHeldToAByte) {
    struct Case {
        int value;
        int r, g, b;
    };
    for (const Case& c : {Case{255000128, 255, 0, 128}, Case{100255255, 100, 255, 255}, Case{999300256, 255, 255, 255},
                          Case{1, 0, 0, 1}}) {
        SCOPED_TRACE(c.value);
        const BtlClient::Colour4B colour = Facilitator::decodeAdvantageColour(c.value);
        EXPECT_EQ(c.r, colour.r);
        EXPECT_EQ(c.g, colour.g);
        EXPECT_EQ(c.b, colour.b);
        EXPECT_EQ(160, colour.a);
    }
    // Without master values the defaults stay.
    EXPECT_EQ(255, executor->getAdvantageColour().r);
    EXPECT_EQ(128, executor->getAdvantageColour().g);
    EXPECT_EQ(100, executor->getDisadvantageColour().r);
    executor->dispAdvantageColorToUnit(1, 0);  // no unit: nothing flashes
}

// A looping sound does not end by itself, so the node has to stop it whichever way it goes.
// Removal stops it together with the node, while death stops it at once, although the node stays
// on the field for its death animation.
TEST_F(DrawNodeChrTest, ALoopingSoundEndsWithItsNodeHoweverTheNodeGoes) {
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(nullptr, sound);
    scene->addChild(sound);
    sound->loadSoundData();
    struct Case {
        const char* how;
        bool dies;
    };
    for (const Case& c : {Case{"removed", false}, Case{"dead", true}}) {
        SCOPED_TRACE(c.how);
        DrawNodeChr* gbl = unit(3, "GBL");
        ASSERT_NE(nullptr, gbl);
        field->setPosition(engine::Point(140.f, 100.f) - gbl->getPosition());
        gbl->playLoopSEWithPosition("SE_WEP_BOM", gbl->convertToWorldSpace(engine::Point()), 1.f);
        const int handle = gbl->getLoopSEHandle();
        ASSERT_GE(handle, 0);
        auto playing = [handle] {
            auto record = audio::StandIn::findPlayback(static_cast<CriAtomExPlaybackId>(handle));
            return record && record->status == CRIATOMEXPLAYBACK_STATUS_PLAYING;
        };
        ASSERT_TRUE(playing());
        if (c.dies) {
            gbl->runAction_DeadAndDisappear(2, 10, 0, 100, 1, 0, 0.f);
            EXPECT_EQ(-1, gbl->getLoopSEHandle());
        } else {
            gbl->removeThisNode();
        }
        pump.step(2);
        EXPECT_FALSE(playing());
        // A dead unit is still on the field after two frames, playing its death. It is removed by
        // hand so that id 3 is free for whatever comes next.
        if (c.dies) {
            gbl->removeThisNode();
            pump.step();
        }
    }
    sound->removeFromParent();
}

// The end of a battle reaches the units through a display task, so a battle scene with its own
// executor is needed. The units are created against that executor, not the fixture's, but are
// added to the fixture's field.
TEST_F(DrawNodeChrTest, TheFinishLogoPlaysEveryUnitsWinOrLoseAndStopsTheirSkillSounds) {
    addSparkModel("WLM", {"std", "win", "lose01", "lose02", "draw"});
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(nullptr, sound);
    scene->addChild(sound);
    sound->loadSoundData();
    auto* battle = new BattleSceneBase();
    battle->setUserID(kViewer);
    battle->setBattleMode(Battle::BattleMode::Versus);
    ASSERT_TRUE(battle->init());
    battle->autorelease();
    scene->addChild(battle);
    Facilitator& shown = battle->getExecutor();
    const auto make = [&](uint32_t id, int team) {
        shown.appendObjectData(id, ObjectData::CreateChr(team == 1 ? kViewer : kOther, id, team));
        DrawNodeChr* node = DrawNodeChr::create(&shown, id, request("WLM", team), static_cast<DataBase::NeoSkillAction>(1),
                                                10000, 1, 0);
        if (node) field->addChild(node);
        return node;
    };
    struct Case {
        int winner;
        const char* mine;
        const char* theirs;
        const char* mineStands;
        const char* theirsStand;
    };
    // With a winner, each side changes its animation at once, and the loser first plays "lose01"
    // and then rests in "lose02". In a draw nobody changes immediately: the units keep "std" and
    // "draw" is only set as the new standing animation.
    for (const Case& c : {Case{1, "win", "lose01", "win", "lose02"}, Case{2, "lose01", "win", "lose02", "win"},
                          Case{0, "std", "std", "draw", "draw"}}) {
        SCOPED_TRACE(testing::Message() << "winner " << c.winner);
        DrawNodeChr* own = make(3, 1);
        DrawNodeChr* other = make(4, 2);
        ASSERT_NE(nullptr, own);
        ASSERT_NE(nullptr, other);
        own->playLoopSEWithPosition("SE_WEP_BOM", engine::Point(240.f, 160.f), 1.f);
        const int handle = own->getLoopSEHandle();
        ASSERT_GE(handle, 0);
        shown.appendDisplayTask(DisplayLayerTask::MakeFinishBattleLogo(c.winner, true));
        // Appending the task only queues it. This call takes it from the queue and runs it, so the
        // results can be read without stepping a frame.
        battle->doOneDisplayLayerTask();
        EXPECT_EQ(c.mine, current(own));
        EXPECT_EQ(c.theirs, current(other));
        EXPECT_EQ(c.mineStands, own->getOnlyThisTimeStdAnm());
        EXPECT_EQ(c.theirsStand, other->getOnlyThisTimeStdAnm());
        EXPECT_EQ(-1, own->getLoopSEHandle());
        const auto record = audio::StandIn::findPlayback(static_cast<CriAtomExPlaybackId>(handle));
        // Either outcome means that the sound is over: the playback is no longer known, or it is
        // known but has stopped.
        EXPECT_TRUE(!record || record->status != CRIATOMEXPLAYBACK_STATUS_PLAYING);
        // The nodes go before the scene whose executor they point at.
        own->removeThisNode();
        other->removeThisNode();
        pump.step();
    }
    battle->removeFromParent();
    sound->removeFromParent();
    pump.step();
}

// --- weapons, charges and shot points -------------------------------------------------------

// Fixture models and effects beyond the samples: a model name over the slime's
// animations, and catalogue effects over the common spark.
// The soldier's animations carry the node points.
void addModel(const char* name, bool soldier = false) {
    Json::Value root;
    Json::Value model;
    model["ChrType"] = name;
    model["PlistFile"] = soldier ? "chr_hum.plist" : "mon_slime.plist";
    model["AnmFile"] = soldier ? "btl_fit.json" : "btl_gbl.json";
    model["TexFile"] = soldier ? "chr_hum.png" : "mon_slime.png";
    model["DefScale"] = 1;
    model["group"] = 2;
    root["ModelArray"].append(model);
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    ASSERT_TRUE(creator->appendByJsonValue(root));
    creator->setUpCrMdlModels();
}
// Registers an effect name that plays the "spark" animation of the given model. The tests give
// different effects different scales and read the scale from the created node, which tells them
// which effect was chosen.
void addEffect(const char* name, float scale = 1.f, const char* model = "EFF_SPARK") {
    Json::Value array;
    Json::Value effect;
    effect["name"] = name;
    effect["chrName"] = model;
    effect["anmName"] = "spark";
    effect["scale"] = scale;
    array.append(effect);
    EffectWithParticleCache::sharedCache()->initEffectArrayByJson(array);
}
int fieldChildren(engine::Node* field) { return static_cast<int>(field->getChildren().size()); }

TEST_F(DrawNodeChrTest, ABalloonTurnsItsWeaponThenFiresAndItsBulletFliesTheRest) {
    struct Case {
        float flight;
        float left;
    };
    // Turning the weapon and firing it use up two sixths of a second, which is taken off the
    // bullet's flight: 1 s leaves 0.667 s. For a flight of 0.2 s that would be negative, so at
    // least 0.1 s is kept.
    for (const Case& c : {Case{1.f, 1.f - 2.f / 6.f}, Case{0.2f, 0.1f}}) {
        SCOPED_TRACE(c.flight);
        DrawNodeChr* balloon = unit(3, "GBL");
        ASSERT_NE(nullptr, balloon);
        DrawNodeChr::createAndAppearBalloonExtendModel(balloon, request("FIT"), 1.f, "FIT");
        AEAnm::ChrNode* weapon = balloon->getExtendModel();
        ASSERT_NE(nullptr, weapon);
        BtlClient::DrawBulletNodeCreateInfo info;
        info.flightSec = c.flight;
        info.bulletType = 19;
        balloon->runAction_BalloonRotateWeapon(40, 77, info, FXYH(0.f, 0.f, 0.f));
        EXPECT_EQ(77u, balloon->getBalloonBulletID());
        EXPECT_NEAR(c.left, balloon->getBalloonBulletInfo().flightSec, 1e-5f);
        EXPECT_NE("shot_m", weapon->getCurrentAnmName());
        pump.step(7);  // the turn takes 1/6 s
        // An angle of 40 turns the weapon to rotation -40. The shot animation must not start
        // before the turn is done, which is why it is checked both before the first frame and
        // after the seventh.
        EXPECT_FLOAT_EQ(-40.f, weapon->getRotation());
        EXPECT_EQ("shot_m", weapon->getCurrentAnmName());
        pump.step(6);  // the bullet leaves; bullets are not drawn yet, and nothing breaks
        balloon->removeThisNode();
        pump.step();
    }
    // Without a weapon only the shot is kept.
    DrawNodeChr* bare = unit(4, "GBL");
    BtlClient::DrawBulletNodeCreateInfo info;
    info.flightSec = 1.f;
    bare->runAction_BalloonRotateWeapon(40, 78, info, FXYH(0.f, 0.f, 0.f));
    EXPECT_EQ(78u, bare->getBalloonBulletID());
    EXPECT_FLOAT_EQ(1.f, bare->getBalloonBulletInfo().flightSec);
}

TEST_F(DrawNodeChrTest, TheRhinoChargesTiltedAndHopsBackInsideTheField) {
    const float w = static_cast<float>(registry()->getFieldCoordInfo().getTotalWidth());
    struct Case {
        float toX;
        int back;
        float landX;
    };
    // The landing place is the target less the hop back, kept in the range from 4 to W - 5. 20 - 3
    // gives 17, 5 - 3 = 2 is raised to 4, and W - 2 without a hop is lowered to W - 5.
    for (const Case& c : {Case{20.f, 3, 17.f}, Case{5.f, 3, 4.f}, Case{w - 2.f, 0, w - 5.f}}) {
        SCOPED_TRACE(c.toX);
        DrawNodeChr* rhino = unit(3, "GBL", 69);
        ASSERT_NE(nullptr, rhino);
        rhino->requestAnm_Rhino_Skill(0.5f, FXYH(c.toX, 5.f, 0.f), 2, 30, c.back, 10, 1);
        EXPECT_TRUE(rhino->isHideShadow());
        // During the jump the rhino turns about its middle, so the anchor moves up to half the
        // height, and the content size is set to match the model. After landing the anchor must be
        // back at the feet, or the unit would stand at the wrong height.
        EXPECT_FLOAT_EQ(0.5f, rhino->getAnchorPoint().y);
        EXPECT_FLOAT_EQ(rhino->getModelRect().getMaxY(), rhino->getContentSize().height);
        pump.step(7);
        EXPECT_GT(rhino->getBattleFieldPos().h, 0.5f);  // in the air
        pump.step(9);
        EXPECT_FALSE(rhino->isHideShadow());
        EXPECT_FLOAT_EQ(0.f, rhino->getAnchorPoint().y);
        EXPECT_FLOAT_EQ(30.f, rhino->getRotation());
        EXPECT_FLOAT_EQ(c.landX, rhino->getBattleFieldPos().x);
        pump.step(5);
        EXPECT_GT(rhino->getBattleFieldPos().h, 0.f);  // the hop back
        pump.step(7);
        EXPECT_FLOAT_EQ(0.f, rhino->getBattleFieldPos().h);
        // The x is the same before and after the hop, so the hop shows only in the height. After
        // 28 frames in all the rhino is on the ground again.
        EXPECT_FLOAT_EQ(c.landX, rhino->getBattleFieldPos().x);
        rhino->removeThisNode();
        pump.step();
    }
}

TEST_F(DrawNodeChrTest, ShotPointsComeFromTheBulletPointAndOnlyTheSpiderTakesItsFieldX) {
    addModel("SPD", true);
    const BtlClient::FieldCoordInfo& coords = registry()->getFieldCoordInfo();
    for (const char* model : {"FIT", "SPD"}) {
        SCOPED_TRACE(model);
        DrawNodeChr* node = unit(3, model);
        ASSERT_NE(nullptr, node);
        node->setBattleFieldPos(FXYH(12.f, 3.f, 0.5f));
        engine::Point point;
        ASSERT_TRUE(node->getNodePoint(point, "bullet", false));
        // The expected value is worked out here independently: the bullet point is added to the
        // node's position, and the sum is turned back into field cells. For the spider this x is
        // used directly. Other models just add the pixel offset divided by 60 to their own x.
        FXYH onField;
        ASSERT_TRUE(coords.getFieldPos(onField, node->getPosition() + point));
        FXYH out;
        ASSERT_TRUE(node->getBulletShotPos(out));
        const bool spider = std::string(model) == "SPD";
        EXPECT_FLOAT_EQ(spider ? onField.x : 12.f + point.x / 60.f, out.x);
        EXPECT_FLOAT_EQ(3.f, out.y);
        EXPECT_FLOAT_EQ(0.5f + point.y / 60.f, out.h);
        FXYH revised(1.f, 2.f, 3.f);
        // The correction touches only x and only for the spider. For other models it returns false
        // and leaves the value the caller passed in, here 1.
        EXPECT_EQ(spider, node->getBulletShotPosReviseX(revised));
        EXPECT_FLOAT_EQ(spider ? onField.x : 1.f, revised.x);
        FXYH born;
        ASSERT_TRUE(node->getDaichigiriBornPos(born));
        EXPECT_FLOAT_EQ(onField.x, born.x);
        EXPECT_FALSE(node->getBulletShotPos(out, "nope"));
        node->removeThisNode();
        pump.step();
    }
    // A model without a bullet point shoots from the weapon it carries, or not at all.
    DrawNodeChr* balloon = unit(4, "GBL");
    FXYH out;
    // The first call must fail, since neither the unit nor a weapon has a bullet point yet. Once a
    // weapon is attached the same call succeeds and measures from the weapon's point, starting at
    // the unit's x of 10.
    EXPECT_FALSE(balloon->getBulletShotPos(out));
    DrawNodeChr::createAndAppearBalloonExtendModel(balloon, request("FIT"), 1.f, "FIT");
    engine::Point weapon;
    ASSERT_TRUE(balloon->getExtendModel()->getNodePoint(weapon, "bullet", false));
    ASSERT_TRUE(balloon->getBulletShotPos(out));
    EXPECT_FLOAT_EQ(10.f + weapon.x / 60.f, out.x);
    EXPECT_FLOAT_EQ(weapon.y / 60.f, out.h);
}

// --- hits, stone and colours ----------------------------------------------------------------

TEST_F(DrawNodeChrTest, WaterHitsSplashTheCellAndFireWaitsForItsQueue) {
    addEffect("DRB_sk_hit01");
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    struct Case {
        int type;
        int added;
    };
    for (const Case& c : {Case{31, 1}, Case{32, 1}, Case{24, 0}, Case{25, 0}, Case{2, 0}}) {
        SCOPED_TRACE(c.type);
        // The children are counted anew for each row, because splashes from earlier rows may still
        // be on the field. Damage types 31 and 32 add one at once, and 24 and 25 add none within
        // the call.
        const int before = fieldChildren(field);
        gbl->runAction_Damage(c.type, 5, 50, 100, 1, 0);
        EXPECT_EQ(before + c.added, fieldChildren(field));
    }
}

// Turning to stone swaps the tinting shader for the grey one and stops the model. Ending it must
// undo both, because with the grey shader left in place tints would no longer show.
TEST_F(DrawNodeChrTest, StoneGreysAndFreezesTheModelUntilItEnds) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    AEAnm::ChrNode* model = gbl->getChrNode();
    ASSERT_TRUE(model->isMonochromaticShaderActive());
    gbl->runAction_SetCondition(3, true, 0);
    EXPECT_FALSE(model->isMonochromaticShaderActive());
    EXPECT_EQ(static_cast<engine::Ref*>(engine::ShaderCache::getInstance()->programForKey(kGrayScaleShaderKey)),
              model->getShaderProgram());
    EXPECT_EQ(0, model->getDirection());
    gbl->runAction_SetCondition(3, false, 0);
    EXPECT_TRUE(model->isMonochromaticShaderActive());
    EXPECT_EQ(1, model->getDirection());
}

TEST_F(DrawNodeChrTest, EveryConditionShowsItsIconEffectAndTint) {
    // Icon frames and effects of every condition, over fixture pictures.
    const char* const bases[] = {"ICON_poison01", "ICON_sleep01",      "ICON_stone01",    "ICON_swoon01",
                                 "ICON_paralysis01", "ICON_confusion01", "ICON_slow01",   "ICON_charm01",
                                 "ICON_atkup01",  "ICON_defdown01",    "ICON_protection01", "ICON_skillNo01",
                                 "ICON_speedup01", "ICON_defatkdown01"};
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* base : bases) {
        for (int i = 1; i <= 8; ++i) {
            // The first picture carries the plain name and the following ones a number behind it,
            // as in "ICON_sleep01", "ICON_sleep01_02" and so on up to "_08".
            const std::string name = i == 1 ? std::string(base) : std::string(base) + "_0" + std::to_string(i);
            frames->addSpriteFrame(engine::SpriteFrame::create("mon_slime.png", engine::Rect(0.f, 0.f, 4.f, 4.f)), name);
        }
    }
    for (const char* effect : {"dbf_poison01", "dbf_sleep01", "dbf_stun01", "dbf_chaos01", "dbf_charm01", "dbf_kusai01",
                               "dbf_noskill01", "dbf_aktdff_down01", "hit_poison02"}) {
        addEffect(effect);
    }
    struct Case {
        int index;
        int iconFrames;
        bool effect;
        int r, g, b;
    };
    // The icon count is the length of the pattern, not the number of pictures: condition 12 shows
    // 14 steps although only eight pictures are registered for a name. Conditions 16 and 18 have
    // no icon, and 3, 9, 11 and 16 leave the tint neutral.
    const Case cases[] = {
        {1, 4, true, 119, 0, 204},   {2, 4, true, 0, 255, 255},    {3, 4, false, 128, 128, 128},
        {4, 4, true, 255, 217, 0},   {5, 4, false, 255, 217, 0},   {6, 4, true, 255, 140, 190},
        {7, 8, false, 250, 250, 250}, {8, 4, true, 240, 50, 200},  {9, 4, false, 128, 128, 128},
        {10, 3, true, 0, 60, 255},   {11, 5, false, 128, 128, 128}, {12, 14, true, 0, 0, 0},
        {13, 3, false, 255, 200, 0}, {14, 4, true, 0, 60, 255},    {15, 4, true, 0, 255, 255},
        {16, 0, false, 128, 128, 128}, {17, 4, false, 255, 217, 0}, {18, 0, false, 0, 240, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        DrawNodeChr* node = unit(3, "FIT", 1, 2);  // faces left
        ASSERT_NE(nullptr, node);
        node->runAction_SetCondition(c.index, true, 0);
        // The repeated call must not add a second icon or effect. Both are found by tag, 2100 plus
        // the index for the icon and 2000 plus the index for the effect, so a duplicate would
        // survive when the condition ends and one of them is removed.
        node->runAction_SetCondition(c.index, true, 0);  // a second "on" adds nothing
        int icons = 0, effects = 0;
        for (engine::Node* child : node->getChildren()) {
            icons += child->getTag() == 2100 + c.index;
            effects += child->getTag() == 2000 + c.index;
        }
        EXPECT_EQ(c.iconFrames > 0 ? 1 : 0, icons);
        EXPECT_EQ(c.effect ? 1 : 0, effects);
        // For a condition without an icon the lookup gives null, and the cast of null is null as
        // well, so this block is skipped. The checks on the size and height of the icon run only
        // where there is one.
        if (auto* icon = dynamic_cast<Util::PatAnim*>(node->getChildByTag(2100 + c.index))) {
            EXPECT_EQ(c.iconFrames, icon->getFrameCount());
            EXPECT_FLOAT_EQ(0.5f, icon->getScale());
            EXPECT_FLOAT_EQ(node->getParamBasePoint().y + 34.f, icon->getPositionY());
        }
        if (engine::Node* effect = node->getChildByTag(2000 + c.index)) {
            // Mirrored with the model, except the no-skill mark.
            EXPECT_EQ(c.index == 12, effect->getScaleX() > 0.f);
        }
        pump.step();
        const engine::Color4B shown = node->getShownMonoColor();
        EXPECT_NEAR(c.r, shown.r, 1);
        EXPECT_NEAR(c.g, shown.g, 1);
        EXPECT_NEAR(c.b, shown.b, 1);
        node->runAction_SetCondition(c.index, false, 0);
        EXPECT_EQ(nullptr, node->getChildByTag(2100 + c.index));
        EXPECT_EQ(nullptr, node->getChildByTag(2000 + c.index));
        node->removeThisNode();
        pump.step();
    }
    // Low-definition pictures scale the icon down with them.
    g_isUseSDResource = true;
    DrawNodeChr* node = unit(3, "FIT");
    node->runAction_SetCondition(1, true, 0);
    // The flag is global, so it is switched back right after the one call that needs it. The
    // assertions come later, because a failing ASSERT would leave the test and keep the flag set
    // for the tests after it.
    g_isUseSDResource = false;
    ASSERT_NE(nullptr, node->getChildByTag(2101));
    EXPECT_FLOAT_EQ(0.5f * g_fSDResourceScale, node->getChildByTag(2101)->getScale());
}

TEST_F(DrawNodeChrTest, TheFieldsAmbientColourTintsModelAndWeapon) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    DrawNodeChr::createAndAppearBalloonExtendModel(gbl, request("FIT"), 1.f, "FIT");
    const engine::Color3B before = BattleFieldLayer::msFieldAmbientRGB;
    BattleFieldLayer::msFieldAmbientRGB = engine::Color3B(90, 100, 110);
    gbl->setColorOfFieldAmbientRGB();
    // The ambient colour is a static value shared by all tests in the program. It is put back
    // before the checks, since the units have already taken their copy of it in the call above.
    BattleFieldLayer::msFieldAmbientRGB = before;
    for (AEAnm::ChrNode* model : {gbl->getChrNode(), gbl->getExtendModel()}) {
        EXPECT_EQ(90, model->getColor().r);
        EXPECT_EQ(100, model->getColor().g);
        EXPECT_EQ(110, model->getColor().b);
    }
}

// --- skill pictures -------------------------------------------------------------------------

TEST_F(DrawNodeChrTest, ASkillStartFlashesAndNamesTheSkillInTheTeamsColour) {
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    executor->appendObjectData(4, ObjectData::CreateChr(kOther, 4, 2));
    DrawNodeChr* none = unit(5, "GBL");
    // With a first argument of 0 the skill starts quietly: neither the name nor the flash appears,
    // and the tint stays at the neutral 128.
    none->runAction_NeoSkillStart(0, "FIRE", 0, 0);
    EXPECT_EQ(nullptr, none->getChildByTag(1010));
    pump.step();
    EXPECT_EQ(128, none->getShownMonoColor().r);

    struct Case {
        uint32_t id;
        int team;
        engine::Color3B colour;
    };
    // The viewer's own team gets the name in white and the other team in a pale blue. Only red and
    // blue are compared below, which is enough to tell the two colours apart.
    for (const Case& c : {Case{3, 1, engine::Color3B(255, 255, 255)}, Case{4, 2, engine::Color3B(160, 160, 255)}}) {
        SCOPED_TRACE(c.id);
        DrawNodeChr* node = unit(c.id, "GBL", 1, c.team);
        ASSERT_NE(nullptr, node);
        node->runAction_NeoSkillStart(1, "FIRE", 4, 2);
        engine::Node* label = node->getChildByTag(1010);
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(c.colour.r, label->getColor().r);
        EXPECT_EQ(c.colour.b, label->getColor().b);
        EXPECT_FLOAT_EQ(0.f, label->getScale());
        pump.step();
        EXPECT_EQ(255, node->getShownMonoColor().r);
        EXPECT_EQ(255, node->getShownMonoColor().a);
        pump.step(10);
        EXPECT_FLOAT_EQ(1.f, label->getScale());
        // The label ends 60 above the base point, made up of -40 and +100, with the offsets passed
        // to the call added. Offsets of 4 and 2 place it 4 to the right and 62 up once it has
        // grown to full size.
        const engine::Point at = node->getParamBasePoint() + engine::Point(4.f, 2.f - 40.f + 100.f);
        EXPECT_FLOAT_EQ(at.x, label->getPositionX());
        EXPECT_FLOAT_EQ(at.y, label->getPositionY());
        pump.step(35);
        EXPECT_EQ(nullptr, node->getChildByTag(1010));
    }
    // Without an executor there is no name.
    DrawNodeChr* loose = DrawNodeChr::create(nullptr, 6, request("GBL"), DataBase::NEO_SKILL_ACTION_NONE, 10000, 1, 0);
    ASSERT_NE(nullptr, loose);
    field->addChild(loose);
    loose->runAction_NeoSkillStart(1, "FIRE", 0, 0);
    EXPECT_EQ(nullptr, loose->getChildByTag(1010));
}

TEST_F(DrawNodeChrTest, AStealArcsFromTheVictimAndOnlyTheGoblinSteals) {
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    DrawNodeChr* goblin = unit(3, "GBL", 20);
    DrawNodeChr* victim = unit(4, "FIT", 1, 2);
    ASSERT_NE(nullptr, goblin);
    ASSERT_NE(nullptr, victim);
    struct Case {
        int kind;
        unsigned victim;
        int onField;
    };
    // The two pictures have separate conditions. Kind 21 shows neither. Kind 20 shows the money
    // over the goblin even if the victim, here number 9, does not exist. The arc on the field also
    // needs a victim to start from.
    for (const Case& c : {Case{21, 4u, 0}, Case{20, 9u, 0}, Case{20, 4u, 1}}) {
        SCOPED_TRACE(c.kind);
        const int before = fieldChildren(field);
        const int own = static_cast<int>(goblin->getChildren().size());
        goblin->createNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(c.kind), 5, c.victim, 0);
        EXPECT_EQ(before + c.onField, fieldChildren(field));
        // The money taken shows over a goblin of the viewer's team.
        EXPECT_EQ(own + (c.kind == 20 ? 1 : 0), static_cast<int>(goblin->getChildren().size()));
    }
}

TEST_F(DrawNodeChrTest, ReflectAndKissPicturesByKindTeamAndFacing) {
    addEffect("sk_receive01", 1.f);
    addEffect("CRB_sk_receive01", 2.f);
    addEffect("VEN_sk_toiki", 1.f);
    addEffect("bVEN_sk_toiki", 3.f);
    struct Case {
        int kind;
        int team;
        float scaleX;
    };
    // The scale reveals the choice: 2 belongs to the effect of kind 30, 1 to the general one. The
    // sign is the facing, so team 2 gets the same picture mirrored.
    for (const Case& c : {Case{30, 1, 2.f}, Case{30, 2, -2.f}, Case{5, 1, 1.f}, Case{5, 2, -1.f}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.team);
        DrawNodeChr* node = unit(3, "GBL");
        const int before = static_cast<int>(node->getChildren().size());
        node->createRefrectEffect(static_cast<DataBase::NeoSkillAction>(c.kind), c.team);
        ASSERT_EQ(before + 1, static_cast<int>(node->getChildren().size()));
        // A new child is found at the end of the list, so this is the effect just created. The
        // count checked above makes sure that one was really added and that this is not the gauge
        // or the model.
        engine::Node* effect = node->getChildren().back();
        EXPECT_FLOAT_EQ(c.scaleX, effect->getScaleX());
        EXPECT_EQ(83, effect->getLocalZOrder());
        EXPECT_FLOAT_EQ(node->getModelRect().size.height * 0.5f, effect->getPositionY());
        node->removeThisNode();
        pump.step();
    }
    struct Kiss {
        int team;
        int unitID;
        float rotation;
        float scale;
    };
    // The kiss flies the way the unit faces, rotated by 90 to the right and -90 to the left. Unit
    // number 60705 uses a picture of its own, recognised by its scale of 3.
    for (const Kiss& k : {Kiss{1, 10000, 90.f, 1.f}, Kiss{2, 10000, -90.f, 1.f}, Kiss{1, 60705, 90.f, 3.f}}) {
        SCOPED_TRACE(k.unitID);
        DrawNodeChr* venus = unit(3, "FIT", 1, k.team, k.unitID);
        venus->runAction_VenusSkillThrowKiss();
        engine::Node* kiss = venus->getChildren().back();
        EXPECT_FLOAT_EQ(k.rotation, kiss->getRotation());
        EXPECT_FLOAT_EQ(k.scale, kiss->getScaleY());
        engine::Point bullet;
        ASSERT_TRUE(venus->getNodePoint(bullet, "bullet", false));
        EXPECT_FLOAT_EQ(bullet.x, kiss->getPositionX());
        venus->removeThisNode();
        pump.step();
    }
}

TEST_F(DrawNodeChrTest, AKrakenShowsEveryArmThatStaysInsideTheField) {
    // An arm picture with its seven arm points; the seventh reaches past the far edge.
    Json::Value anm = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("eff_common.json"));
    anm["texW"] = 16;
    anm["texH"] = 16;
    for (int arm = 1; arm <= 7; ++arm) {
        Json::Value point;
        point["name"] = "child0" + std::to_string(arm);
        // Six arm points lie 60 to the side, which is one cell. The seventh lies 4800 away, or 80
        // cells, and so falls outside the field, which is what the final count of 6 rests on.
        point["x"] = arm == 7 ? 4800 : 60;
        point["y"] = 0;
        anm["modelDataNode"].append(point);
    }
    const std::string dir = root + "/arms/";
    std::filesystem::create_directories(dir);
    {
        // The stream lives in a block of its own, so it is closed and its content written out
        // before the models are set up and the file is read.
        std::ofstream out(dir + "krk_arm.json");
        out << anm.toStyledString();
    }
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    Json::Value models;
    Json::Value model;
    model["ChrType"] = "KRK_ARM";
    model["PlistFile"] = "eff_common.plist";
    model["AnmFile"] = "krk_arm.json";
    model["TexFile"] = "eff_common.png";
    model["DefScale"] = 1;
    model["group"] = 0;
    models["ModelArray"].append(model);
    ASSERT_TRUE(AEAnm::Creator::sharedCreator()->appendByJsonValue(models));
    AEAnm::Creator::sharedCreator()->setUpCrMdlModels();
    for (const char* letter : {"A", "B", "C", "D", "E", "F", "G"}) {
        addEffect((std::string("KRK_bit01") + letter).c_str(), 1.f, "KRK_ARM");
    }
    addModel("KRK");
    DrawNodeChr* other = unit(4, "GBL");
    int before = fieldChildren(field);
    // The arms belong to one model only. The call on another unit must do nothing, although the
    // arm effects are registered by now and could be shown.
    other->requestAnm_ATK_KrakenArms();
    EXPECT_EQ(before, fieldChildren(field));  // not a kraken
    DrawNodeChr* kraken = unit(3, "KRK");
    ASSERT_NE(nullptr, kraken);
    before = fieldChildren(field);
    kraken->requestAnm_ATK_KrakenArms();
    EXPECT_EQ(before + 6, fieldChildren(field));
}

TEST_F(DrawNodeChrTest, MinotaurAndBalloonSkillPicturesByStep) {
    addEffect("sk_atk01");
    addEffect("explos02");
    addEffect("sk_bomb_s01");
    addModel("MNT");
    DrawNodeChr* minotaur = unit(3, "MNT");
    ASSERT_NE(nullptr, minotaur);
    EXPECT_TRUE(minotaur->requestAnm_Minotaur_CheckFollowNormalRules());
    int before = static_cast<int>(minotaur->getChildren().size());
    // Step 1 of the skill shows no picture, step 2 adds the strike. Its x of 360 is six cells in
    // front of the unit, and the -8 sets it slightly below the feet.
    minotaur->requestAnm_Minotaur_Effect(1);
    EXPECT_EQ(before, static_cast<int>(minotaur->getChildren().size()));
    minotaur->requestAnm_Minotaur_Effect(2);
    ASSERT_EQ(before + 1, static_cast<int>(minotaur->getChildren().size()));
    engine::Node* strike = minotaur->getChildren().back();
    EXPECT_FLOAT_EQ(360.f, strike->getPositionX());
    EXPECT_FLOAT_EQ(-8.f, strike->getPositionY());
    // Another model shows no strike.
    DrawNodeChr* gbl = unit(4, "GBL");
    before = static_cast<int>(gbl->getChildren().size());
    gbl->requestAnm_Minotaur_Effect(2);
    EXPECT_EQ(before, static_cast<int>(gbl->getChildren().size()));

    struct Case {
        int type;
        int added;
    };
    // Of these skill types only 3 and 4 put a picture on the field, one each. They are added to
    // the field and not to the unit, so the field's children are counted.
    for (const Case& c : {Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 0}}) {
        SCOPED_TRACE(c.type);
        const int onField = fieldChildren(field);
        gbl->requestAnm_Balloon_Skill(c.type, 30, 0);
        EXPECT_EQ(onField + c.added, fieldChildren(field));
    }
}

TEST_F(DrawNodeChrTest, TheBeanFloorLearnsWhereItsBlastSitsOnTheEatingUnit) {
    addSparkModel("ONI", {"ONI_mame01", "ONI_mame02", "ONI_mame03", "ONI_cursor01", "ONI_cursor01B"});
    auto* floor = dynamic_cast<BtlClient::DrawNodeDamageFloorOniBeans*>(
        BtlClient::DrawNodeDamageFloor::create(1, 22, 60, 9, 0, 0, executor.get()));
    ASSERT_NE(nullptr, floor);
    field->addChild(floor);
    DrawNodeChr* gbl = unit(3, "FIT");
    ASSERT_NE(nullptr, gbl);
    // The last argument is the id of the floor whose beans the unit eats. The unit looks the floor
    // up and tells it where on its body the blast belongs: 25 above its "debuff" point, with the
    // bullet drawn at 0.9 of its size.
    gbl->OnChrEffect(0, 3, 1, 9);
    EXPECT_EQ(9u, gbl->getOniBeansFloorID());
    engine::Point debuff;
    ASSERT_TRUE(gbl->getNodePoint(debuff, "debuff", false));
    EXPECT_FLOAT_EQ(debuff.x, floor->getExplosionOffset().x);
    EXPECT_FLOAT_EQ(debuff.y + 25.f, floor->getExplosionOffset().y);
    EXPECT_FLOAT_EQ(0.9f, floor->getBulletScale());
    // The plant's model is not among the samples: no plant, and nothing breaks.
    EXPECT_EQ(nullptr, gbl->getChildByTag(1420));
    pump.step(2);
    // The castle cannon grows no plant and tells no floor.
    DrawNodeChr* cannon = unit(4, "GBL", 1, 1, DrawNodeChr::kCannonUnitID);
    // The floor is reset to a bullet scale of 1 before the cannon is tried. If the cannon told the
    // floor anything, the scale would change, so the 1 at the end shows that it stayed silent.
    floor->setExplosionOffsetOnFloor(engine::Point(0.f, 0.f), 0);
    cannon->OnChrEffect(0, 3, 1, 9);
    EXPECT_FLOAT_EQ(1.f, floor->getBulletScale());
}

TEST_F(DrawNodeChrTest, OwnModelPicturesPlayTheirOneAnimation) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    AEAnm::AnmNode* walk = gbl->createUnitAnm("walk");
    ASSERT_NE(nullptr, walk);
    EXPECT_EQ("walk", walk->getCurrentAnmName());
    // The picture comes back without a parent, so the caller has to add it somewhere in order to
    // show and keep it. For a name the model does not have, the result is null.
    EXPECT_EQ(nullptr, walk->getParent());
    EXPECT_EQ(nullptr, gbl->createUnitAnm("nope"));
    EXPECT_EQ(nullptr, gbl->createUnitAnm(""));
}

// Erasing ends with three things together: the unit leaves the registry, its record is no longer
// among the living, and the record can be found among the dead. With 0 frames this happens within
// the call, before a frame has run.
TEST_F(DrawNodeChrTest, AnErasedUnitShrinksAwayAndItsRecordGoesToTheDead) {
    struct Case {
        int frames;
        int stillThereAfter;
    };
    for (const Case& c : {Case{0, 0}, Case{6, 3}}) {
        SCOPED_TRACE(c.frames);
        executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
        DrawNodeChr* gbl = unit(3, "GBL");
        ASSERT_NE(nullptr, gbl);
        gbl->eraseChrScaleZero(c.frames);
        if (c.stillThereAfter > 0) {
            pump.step(c.stillThereAfter);
            EXPECT_EQ(gbl, registry()->get(3));
            EXPECT_LT(gbl->getScale(), 1.f);
            EXPECT_GT(gbl->getScale(), 0.f);
            // Together with the three steps above this makes seven, one more than the six frames
            // of shrinking, so that the removal at the end of the action has also taken place.
            pump.step(c.frames - c.stillThereAfter + 1);
        }
        EXPECT_EQ(nullptr, registry()->get(3));
        EXPECT_EQ(nullptr, executor->getObjectData(3));
        EXPECT_NE(nullptr, executor->getObjectDataDead(3));
        pump.step();
    }
}

TEST_F(DrawNodeChrTest, TheBossMarkOpensUnderTheGaugeAndTheFoxIconFollowsWhatHidesIt) {
    DrawNodeChr* boss = unit(3, "GBL");
    ASSERT_NE(nullptr, boss);
    boss->appendBossMark();
    // The second call must not add another mark, which the count of children with this tag
    // confirms. The mark opens from zero height to full height within seven frames, 15 below the
    // gauge.
    boss->appendBossMark();
    engine::Node* mark = boss->getChildByTag(1100);
    ASSERT_NE(nullptr, mark);
    int marks = 0;
    for (engine::Node* child : boss->getChildren()) marks += child->getTag() == 1100;
    EXPECT_EQ(1, marks);
    EXPECT_FLOAT_EQ(0.f, mark->getScaleY());
    EXPECT_FLOAT_EQ(boss->getHpGauge()->getPositionY() - 15.f, mark->getPositionY());
    pump.step(7);
    EXPECT_FLOAT_EQ(1.f, mark->getScaleY());

    addEffect("FOX_sk_icon");
    DrawNodeChr* fox = unit(4, "FIT", 78);
    fox->setShowSkillIcon(true);
    pump.step();
    engine::Node* icon = fox->getChildByTag(1361);
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(icon->isVisible());
    engine::Point debuff;
    ASSERT_TRUE(fox->getNodePoint(debuff, "debuff", false));
    EXPECT_FLOAT_EQ(debuff.y + 25.f, icon->getPositionY());
    EXPECT_FLOAT_EQ(0.5f, icon->getScale());
    // The icon is hidden and not removed while the stab lasts, so the same node becomes visible
    // again afterwards. The change follows in the per-frame update, which is why a step comes
    // before each check.
    fox->OnStabStart();
    pump.step();
    EXPECT_FALSE(icon->isVisible());
    fox->OnStabEnd(0);
    pump.step();
    EXPECT_TRUE(icon->isVisible());
    // Without the flag, or on the castle cannon, no icon.
    DrawNodeChr* plain = unit(5, "GBL", 78);
    DrawNodeChr* cannon = unit(6, "GBL", 78, 1, DrawNodeChr::kCannonUnitID);
    cannon->setShowSkillIcon(true);
    pump.step();
    EXPECT_EQ(nullptr, plain->getChildByTag(1361));
    EXPECT_EQ(nullptr, cannon->getChildByTag(1361));
}

TEST_F(DrawNodeChrTest, ADelayedVoiceWaitsItsTimeAndANoDelayVoiceDoesNot) {
    // The delay of a voice is found through the unit's record, so the whole chain is needed: the
    // user owns unit 10000, the deck contains it, and the record of id 3 carries the same number.
    CslTown::UpdateCurrentUserWithJson(testkit::parseJson(R"({"unit":[{"unitID":10000,"lv":1}]})"));
    auto deck = std::make_unique<BattleServerCmd::CmdBuildDeck>();
    deck->userID = kViewer;
    deck->setUnitIDs({10000});
    ASSERT_TRUE(executor->execServerCmd(deck.get(), nullptr));
    ObjectData* record = ObjectData::CreateChr(kViewer, 3, 1);
    record->unitID = 10000;
    executor->appendObjectData(3, record);
    // The start value of -1 makes it visible whether the call wrote anything. After the failed
    // lookup for id 99 the value must still be the 0.2 from before.
    float seconds = -1.f;
    ASSERT_TRUE(executor->getDelayVoiceTime(5, 3, seconds));
    EXPECT_FLOAT_EQ(0.2f, seconds);  // the sample kind's skill voice waits 200 ms
    EXPECT_FALSE(executor->getDelayVoiceTime(5, 99, seconds));
    EXPECT_FLOAT_EQ(0.2f, seconds);  // unchanged without a record

    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    gbl->setupNeoSkillDelaySE(0, 5);
    EXPECT_FLOAT_EQ(0.2f, gbl->getDelayVoiceSec());
    pump.step(5);
    EXPECT_GT(gbl->getDelayVoiceSec(), 0.f);
    pump.step();  // 6 frames = 0.2 s
    EXPECT_FLOAT_EQ(0.f, gbl->getDelayVoiceSec());
    // The attack voice has no delay: it plays at once and nothing waits.
    gbl->setupNeoSkillDelaySE(0, 1);
    EXPECT_FLOAT_EQ(0.f, gbl->getDelayVoiceSec());
    // Without a record nothing is kept.
    DrawNodeChr* stranger = unit(4, "GBL");
    stranger->setupNeoSkillDelaySE(0, 5);
    EXPECT_FLOAT_EQ(0.f, stranger->getDelayVoiceSec());

    // A unit that dies while its voice waits still speaks it (the voice was
    // looked up when it was set), and its sounds still find its record.
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(nullptr, sound);
    scene->addChild(sound);
    sound->loadSoundData();
    const int cue = executor->getVoiceCue(5, 3);
    gbl->setupNeoSkillDelaySE(0, 5);
    ASSERT_GT(gbl->getDelayVoiceSec(), 0.f);
    executor->deadObjectData(3);
    std::vector<std::string> lines;
    // The log sink is a lambda without captures, so it cannot reach the local list directly. It
    // goes through this static pointer, which must be set before the sink is installed. The sink
    // is removed again before the list goes out of scope.
    static std::vector<std::string>* sink;
    sink = &lines;
    engine::setLogSink([](const char* line) { sink->push_back(line); });
    const int started = audio::StandIn::startedCount();
    // The unit's record is among the dead by now, but six frames are exactly the 0.2 s the voice
    // still has to wait. The collected log lines then show whether one of the lookups failed to
    // find the record.
    pump.step(6);
    executor->playHitSE(3, engine::Point());  // a hit landing as it falls
    float deadSeconds = 0.f;
    EXPECT_TRUE(executor->getDelayVoiceTime(3, 3, deadSeconds)) << "its death voice's delay";
    engine::setLogSink(nullptr);
    EXPECT_FLOAT_EQ(0.f, gbl->getDelayVoiceSec());
    for (const std::string& line : lines) EXPECT_EQ(line.find("Unfind"), std::string::npos) << line;
    if (cue >= 0) {
        EXPECT_EQ(audio::StandIn::startedCount(), started + 1) << "the voice played";
    }
    sound->removeFromParent();
}

// --- the darkness filter ---------------------------------------------------------------------

using BattleFieldLayerComponent::BattleDarknessFilter;

// Adds a darkness filter to the unit fixture. The filter sits in the scene above the field at
// order 100 and lights spots round the units it finds, so these tests can combine units and filter
// freely.
class DarknessFilterTest : public DrawNodeChrTest {
protected:
    BattleDarknessFilter* darkness(float brightness = 0.2f) {
        // The first value is the alpha the filter rests at. In the thunder test below, 1 shows up
        // as the alpha while the flash holds and 0.8 as the value its fade starts from. 200 and
        // 100 are the opacities of the two front sprites.
        BattleDarknessFilter* filter = BattleDarknessFilter::createWithColorRatio(brightness, 1.f, 0.8f, 200, 100);
        if (filter) scene->addChild(filter, 100);
        return filter;
    }
};

TEST_F(DarknessFilterTest, TheSpotTableBuildsOneContainerAShape) {
    BattleDarknessFilter* filter = darkness();
    ASSERT_NE(nullptr, filter);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(engine::Size(win.width / 8.f, win.height / 8.f), filter->getTextureSize());
    EXPECT_FLOAT_EQ(0.2f, filter->getCurrentAlpha());
    struct Case {
        int shape;
        float scale;
        size_t sprites;
    };
    for (const Case& c : {Case{0, 1.f, 0}, Case{1, 0.03f, 1}, Case{2, 0.02f, 1}, Case{3, 0.015f, 1}, Case{5, 0.03f, 1},
                          Case{6, 0.02f, 1}, Case{7, 0.02f, 2}, Case{8, 0.02f, 2}}) {
        SCOPED_TRACE(c.shape);
        const BattleDarknessFilter::SpotNode& spot = filter->getSpotNode(c.shape);
        EXPECT_FLOAT_EQ(c.scale, spot.scale);
        // Shape 0 means no spot and has no container, so its sprite count is taken as 0 without
        // touching the pointer. Shapes 7 and 8 are built from two sprites, the others listed from
        // one.
        EXPECT_EQ(c.sprites, spot.container ? spot.container->getChildren().size() : 0u);
    }
    ASSERT_NE(nullptr, filter->getFrontSpotSpriteA());
    EXPECT_EQ(200, filter->getFrontSpotSpriteA()->getOpacity());
    EXPECT_EQ(100, filter->getFrontSpotSpriteB()->getOpacity());
    EXPECT_FLOAT_EQ(45.f, filter->getFrontSpotSpriteA()->getSkewX());
    // The added sprite sits at (-18, 18), skewed in y.
    engine::Node* added = filter->getSpotNode(7).container->getChildren().back();
    EXPECT_EQ(engine::Point(-18.f, 18.f), added->getPosition());
    EXPECT_FLOAT_EQ(45.f, added->getSkewY());
}

TEST_F(DarknessFilterTest, ThunderFlashesHoldsAndFadesBack) {
    BattleDarknessFilter* filter = darkness();
    ASSERT_NE(nullptr, filter);
    filter->setThunder(0.1f, 0.5f);
    filter->update(0.05f);
    EXPECT_FLOAT_EQ(1.f, filter->getCurrentAlpha());
    filter->update(0.30f);  // 0.35 s: halfway from 0.8 to 0.2
    // The flash holds for 0.1 s and fades for 0.5 s. At 0.35 s the fade is (0.35 - 0.1) / 0.5 =
    // half done, so the alpha is 0.8 - 0.5 x 0.6 = 0.5. At 0.6 s it is back at 0.2 and the thunder
    // has ended.
    EXPECT_NEAR(0.5f, filter->getCurrentAlpha(), 1e-5f);
    filter->update(0.25f);
    EXPECT_FLOAT_EQ(0.2f, filter->getCurrentAlpha());
    EXPECT_FALSE(filter->isThunderRunning());
    // A fade of no time ends the flash at once and divides by nothing.
    filter->setThunder(0.1f, 0.f);
    filter->update(0.05f);
    EXPECT_FLOAT_EQ(1.f, filter->getCurrentAlpha());
    filter->update(0.1f);
    EXPECT_FLOAT_EQ(0.2f, filter->getCurrentAlpha());
    EXPECT_FALSE(filter->isThunderRunning());
}

TEST_F(DarknessFilterTest, SpotsGrowInAndAreForgottenOnceUnreported) {
    BattleDarknessFilter* filter = darkness();
    ASSERT_NE(nullptr, filter);
    // The filter's own updates are switched off, so time passes only through the calls below and
    // the number of frames is exact.
    filter->unscheduleUpdate();
    DrawNodeChr* right = unit(3, "FIT", 1, 1);
    DrawNodeChr* left = unit(4, "FIT", 1, 2);
    ASSERT_NE(nullptr, left);
    const float dt = 1.f / 30.f;
    filter->update(dt);
    ASSERT_EQ(1u, filter->getMasks().size());
    const BattleDarknessFilter::MaskInfo& mask = filter->getMasks().at(3);
    // A spot grows by four times its full size in a second, so it needs 0.25 s. After one frame it
    // is 48 x 4 / 30 = 6.4 wide, after seven frames 44.8, and in the eighth it reaches 48 and
    // stops there.
    EXPECT_NEAR(48.f * 4.f / 30.f, mask.size.width, 1e-3f);
    EXPECT_EQ(1, filter->getDrawnSpotCount());
    for (int i = 0; i < 6; ++i) filter->update(dt);  // 0.233 s
    EXPECT_LT(filter->getMasks().at(3).size.width, 48.f);
    filter->update(dt);  // 0.267 s: full
    EXPECT_FLOAT_EQ(48.f, filter->getMasks().at(3).size.width);

    right->getChrNode()->setVisible(false);
    // A unit that reports no spot any more is not drawn from the next update on, but its entry is
    // kept for the moment. Eight updates without a report, this one and the seven below, are
    // enough for it to be forgotten.
    filter->update(dt);
    EXPECT_EQ(0, filter->getDrawnSpotCount());
    ASSERT_EQ(1u, filter->getMasks().size());
    for (int i = 0; i < 7; ++i) filter->update(dt);
    EXPECT_TRUE(filter->getMasks().empty());
}

TEST_F(DarknessFilterTest, FixedSpotsLastOneFrameAndFadeOutLightsForGood) {
    BattleDarknessFilter* filter = darkness();
    ASSERT_NE(nullptr, filter);
    // Fixed spots have to be added again for each frame. One update draws them and empties the
    // list, including the entry with the unknown shape 9, which is dropped without being drawn.
    filter->addConstSpot(1, engine::Point(100.f, 100.f), engine::Point(50.f, 50.f));
    filter->addConstSpot(9, engine::Point(100.f, 100.f), engine::Point(50.f, 50.f));  // never drawn
    filter->update(1.f / 30.f);
    EXPECT_EQ(1, filter->getDrawnSpotCount());
    EXPECT_TRUE(filter->getConstSpots().empty());
    filter->update(1.f / 30.f);
    EXPECT_EQ(0, filter->getDrawnSpotCount());

    filter->fadeOut(1.f);
    filter->update(0.5f);
    EXPECT_FLOAT_EQ(0.2f, filter->getCurrentAlpha());  // the normal alpha comes back after the frame
    // The fade lasts 1 s and the updates add up to 2 s, so this also covers the time after its
    // end. getCurrentAlpha() reads the resting value in between, so the brightening itself is
    // checked in the screenshot test.
    for (int i = 0; i < 3; ++i) filter->update(0.5f);
    EXPECT_FLOAT_EQ(0.2f, filter->getCurrentAlpha());
}

TEST_F(DarknessFilterTest, ACastleFrontOfTwentyCellsStretchesAsSixteen) {
    BattleDarknessFilter* filter = darkness();
    ASSERT_NE(nullptr, filter);
    engine::Sprite* a = filter->getFrontSpotSpriteA();
    engine::Sprite* b = filter->getFrontSpotSpriteB();
    ASSERT_NE(nullptr, b);
    // The second number is held at 16 for the stretch but not for the skew. Sprite A gets scale 3
    // and x 32 from 16, while its skew uses 22 - 20 = 2 parts of 22. Sprite B, with 8, gets scale
    // 2, x 16 and 14 parts of 22.
    filter->setCastleFrontSpotPlusCellX(60, 20, 8);
    EXPECT_FLOAT_EQ(3.f, a->getScaleX());
    EXPECT_FLOAT_EQ(32.f, a->getPositionX());
    // The skew narrows with the stretch: e = 60 / 2 - 8 = 22 cells.
    EXPECT_FLOAT_EQ(45.f * (1.f / 3.f) * 2.f / 22.f, a->getSkewX());
    EXPECT_FLOAT_EQ(2.f, b->getScaleX());
    EXPECT_FLOAT_EQ(16.f, b->getPositionX());
    EXPECT_FLOAT_EQ(45.f * 0.5f * 14.f / 22.f, b->getSkewX());
    // Two zeros do not reset the sprites: the earlier stretch stays as it was. In the next call e
    // is 30 / 2 - 8 = 7, and the 8 cells asked for lie beyond it, so the skew is 0 instead of
    // negative.
    filter->setCastleFrontSpotPlusCellX(60, 0, 0);  // nothing moves
    EXPECT_FLOAT_EQ(3.f, a->getScaleX());
    filter->setCastleFrontSpotPlusCellX(30, 0, 8);  // past e = 7: the skew goes
    EXPECT_FLOAT_EQ(0.f, b->getSkewX());
}

TEST_F(DarknessFilterTest, ScreenshotOfADarkFieldLitRoundAUnitFacingRightAndAThunderFrame) {
    // A white ground lies behind the field, so a pixel's brightness shows the filter's effect
    // directly: unlit ground reads about 51 and lit ground comes close to 255.
    engine::LayerColor* ground = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    scene->addChild(ground, -1);
    DrawNodeChr* right = unit(3, "FIT", 1, 1);
    DrawNodeChr* left = unit(4, "FIT", 1, 2);
    ASSERT_NE(nullptr, left);
    right->setBattleFieldPos(FXYH(8.f, 5.f, 0.f));
    left->setBattleFieldPos(FXYH(11.f, 5.f, 0.f));
    // The field scrolled so that both stand in the window.
    field->setPosition(engine::Point(140.f, 100.f) - right->getPosition());
    BattleDarknessFilter* filter = darkness(0.2f);
    ASSERT_NE(nullptr, filter);
    pump.step(12);  // the spot has grown
    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(nullptr, shot);
    ASSERT_TRUE(engine::captureScreenshot(engine::FileUtils::getInstance()->getWritablePath() + "darkness_spots.png"));
    // The picture is captured by reference, so after each new renderLastFrame() the same helper
    // reads the new picture. World coordinates are turned into image rows as in the other
    // screenshot test.
    auto brightnessAt = [&](DrawNodeChr* node, const engine::Point& local) {
        const engine::Point p = node->convertToWorldSpace(local);
        const engine::Color4B c = shot->getPixel(static_cast<int>(p.x), shot->getHeight() - 1 - static_cast<int>(p.y));
        return static_cast<int>(c.b);
    };
    // Beside the model, at the height of its spot: the texture is an eighth
    // of the window, so the small spot is soft.
    auto brightestBeside = [&](DrawNodeChr* node) {
        int best = 0;
        // Four places beside the model are tried and the brightest counts, since parts of the
        // model or the soft edge of the spot may darken one of them. For the unit without a spot
        // even the brightest must stay dark.
        for (float dx : {-16.f, -12.f, 12.f, 16.f}) best = std::max(best, brightnessAt(node, engine::Point(dx, 10.f)));
        return best;
    };
    EXPECT_GT(brightestBeside(right), 150);
    EXPECT_LT(brightestBeside(left), 60);  // 0.2 x 255 = 51: dark
    const engine::Point besideLeft(-16.f, 10.f);

    filter->setThunder(0.5f, 0.5f);
    pump.step();
    shot = engine::renderLastFrame();
    ASSERT_NE(nullptr, shot);
    ASSERT_TRUE(engine::captureScreenshot(engine::FileUtils::getInstance()->getWritablePath() + "darkness_thunder.png"));
    EXPECT_GT(brightnessAt(left, besideLeft), 250);
    EXPECT_GT(brightnessAt(left, engine::Point(-200.f, 150.f)), 250);

    // The thunder over, the field is dark again; a fade-out lights it for good.
    pump.step(35);
    shot = engine::renderLastFrame();
    ASSERT_NE(nullptr, shot);
    EXPECT_LT(brightnessAt(left, besideLeft), 60);
    filter->fadeOut(1.f);
    pump.step(31);
    shot = engine::renderLastFrame();
    ASSERT_NE(nullptr, shot);
    EXPECT_GT(brightnessAt(left, besideLeft), 250);
    // Another second after the fade has ended, a point far from both units must still be bright.
    // This tells a lasting change from a flash that falls back, like the thunder before it.
    pump.step(30);
    shot = engine::renderLastFrame();
    ASSERT_NE(nullptr, shot);
    EXPECT_GT(brightnessAt(left, engine::Point(-200.f, 150.f)), 250);
}

}  // namespace
}  // namespace executortest

namespace executortest {
namespace {

// --- the kind family: openings, dispatch, speed changes, animation variants ---------------------

float speedOf(const DrawNodeChr* node, const char* anm) {
    for (const AEAnm::AnmNode::SpeedChange& change : node->getChrNode()->getSpeedChanges()) {
        if (change.anmName == anm) return change.factor;
    }
    return 0.f;  // no change kept
}

// Bundles a skill and the unit description that points at it. The description holds the address of
// the skill in the same object, so the object must outlive each notice it is passed to, and a copy
// would still point into the original.
class SkillUnit {
public:
    SkillUnit() {
        skill.nskillStartEffect = 1;
        info.skill = &skill;
        info.skillName = "FIRE";
    }
    DataBase::MasterSkill skill;
    DataBase::UnitInfo info;
};

TEST_F(DrawNodeChrTest, OpeningKindsOpenOnTheirStepsOnlyForTheirOwnKind) {
    SkillUnit skill;
    struct Case {
        int kind;
        int noticeKind;
        int step;
        bool opens;
        float labelDy;
    };
    // A unit opens its skill only when the notice carries its own kind and a step that kind opens
    // on. Kind 27 opens on its step 1 but not on step 2, nor for a notice of kind 66. Kind 93
    // places the name 50 higher than the others.
    const Case cases[] = {
        {27, 27, 1, true, 0.f},  {27, 27, 2, false, 0.f}, {27, 66, 1, false, 0.f}, {27, 0, 1, false, 0.f},
        {66, 66, 3, true, 0.f},  {70, 70, 0, true, 0.f},  {74, 74, 7, true, 0.f},  {75, 75, 1, true, 0.f},
        {83, 83, 2, false, 0.f}, {92, 92, 1, true, 0.f},  {93, 93, 1, true, 50.f}, {100, 100, 2, false, 0.f},
        {101, 101, 1, true, 0.f}, {104, 104, 1, false, 0.f}, {23, 23, 1, false, 0.f}, {29, 29, 1, false, 0.f},
    };
    uint32_t id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " got " << c.noticeKind << " step " << c.step);
        DrawNodeChr* node = unit(++id, "FIT", c.kind);
        ASSERT_NE(nullptr, node);
        node->OnNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(c.noticeKind), c.step, 0, 0, &skill.info,
                               nullptr, nullptr);
        engine::Node* label = node->getChildByTag(DrawNodeChr::kSkillNameLabelTag);
        EXPECT_EQ(c.opens, label != nullptr);
        // FIT has no "sk01": the opening attacks.
        EXPECT_EQ(c.opens ? "atk" : "std", current(node));
        if (!label) continue;
        pump.step(10);
        EXPECT_FLOAT_EQ(node->getParamBasePoint().y + c.labelDy - 40.f + 100.f, label->getPositionY());
    }
}

TEST_F(DrawNodeChrTest, SlowAndSpeedUpFactorsAtTheirLimitsReachThePrefixedNames) {
    addSparkModel("PEN", {"std", "walk", "bsk:std", "bsk:walk", "inv:std", "sk_atk", "sk_atkB", "sk_atkC"});
    EXPECT_FLOAT_EQ(1.f, DrawNodeChr::getSlowSpeedFactor(0));
    EXPECT_FLOAT_EQ(1.f, DrawNodeChr::getSlowSpeedFactor(-5));
    // The factor is 100 divided by the percentage: 50 gives 2 and 250 gives 0.4. 0.4 is also the
    // lowest value, so 1000 does not go down to 0.1. Zero and negative numbers mean no change and
    // give 1.
    EXPECT_FLOAT_EQ(2.f, DrawNodeChr::getSlowSpeedFactor(50));
    EXPECT_FLOAT_EQ(0.4f, DrawNodeChr::getSlowSpeedFactor(250));
    EXPECT_FLOAT_EQ(0.4f, DrawNodeChr::getSlowSpeedFactor(1000));
    struct Case {
        int kind;
        std::vector<const char*> slowed;
        std::vector<const char*> spedUp;
    };
    // A change applies to one exact name, so a kind that plays prefixed or special animations has
    // to list them too. Otherwise it would return to normal speed when switching to them. The size
    // check below catches names that are listed but should not be.
    const Case cases[] = {
        {1, {"walk", "std"}, {"walk"}},
        {10, {"bsk:walk", "walk", "bsk:std", "std"}, {"bsk:walk", "walk"}},
        {56, {"bsk:walk", "walk", "bsk:std", "std"}, {"bsk:walk", "walk"}},
        {52, {"walk", "inv:std", "std"}, {"walk"}},
        {81, {"walk", "std", "sk_atk", "sk_atkB", "sk_atkC"}, {"walk"}},
    };
    uint32_t id = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DrawNodeChr* node = unit(++id, "PEN", c.kind);
        ASSERT_NE(nullptr, node);
        node->setSlowModel(true, 400);
        for (const char* anm : c.slowed) EXPECT_FLOAT_EQ(0.4f, speedOf(node, anm)) << anm;
        EXPECT_EQ(c.slowed.size(), node->getChrNode()->getSpeedChanges().size());
        node->setSlowModel(false, 400);
        EXPECT_TRUE(node->getChrNode()->getSpeedChanges().empty());
        node->setSpeedupModel(true, 50);
        for (const char* anm : c.spedUp) EXPECT_FLOAT_EQ(1.5f, speedOf(node, anm)) << anm;
        EXPECT_EQ(c.spedUp.size(), node->getChrNode()->getSpeedChanges().size());
        // With the speed-up still on, a slowdown of 0 percent writes an entry with factor 1 for
        // "std". Switching the speed-up off afterwards leaves "walk" without an entry.
        node->setSlowModel(true, 0);
        EXPECT_FLOAT_EQ(1.f, speedOf(node, "std"));
        node->setSpeedupModel(false, 50);
        EXPECT_EQ(0.f, speedOf(node, "walk"));
    }
}

// A kind that asks for "_a" variants of every animation.
class VariantNode : public DrawNodeChr {
public:
    VariantNode(BtlClient::Facilitator* facilitator, uint32_t id) : DrawNodeChr(facilitator, id) {}
    // The result points into the caller's buffer, so it is valid only while that buffer exists
    // unchanged. A kind overrides this method to put its own names before the plain ones.
    const char* convertAnmName(const char* name, std::string& buffer) const override {
        buffer = std::string(name) + "_a";
        return buffer.c_str();
    }
};

TEST_F(DrawNodeChrTest, ARewrittenAnimationNameIsUsedOnlyWhenTheModelHasIt) {
    addSparkModel("VAR", {"std", "atk", "atk_a", "walk"});
    // The factory chooses classes by kind number and does not know this one, so the node is built
    // by hand: construct, init with the model, autorelease, then hand it to the field.
    auto* node = new VariantNode(executor.get(), 3);
    AEAnm::CreateInfo info = request("VAR");
    ASSERT_TRUE(node->init(info, 10000, 1, DataBase::NEO_SKILL_ACTION_NONE, 0));
    node->autorelease();
    field->addChild(node);
    EXPECT_TRUE(node->tryAnmSafe("atk"));
    EXPECT_EQ("atk_a", current(node));
    // The comparison goes through the same rewriting as the request: the model plays "atk_a", and
    // asking for "atk" still answers yes. "walk" has no variant in this model, so the plain name
    // is used for it.
    EXPECT_TRUE(node->isCurrentAnm("atk"));
    EXPECT_TRUE(node->tryAnmSafe("walk"));
    EXPECT_EQ("walk", current(node));
    EXPECT_TRUE(node->isExistAnm("std"));
    EXPECT_FALSE(node->isExistAnm("sk01"));
}

// The per-frame request changes only to an animation the model has, under
// the kind's names; a model without one keeps what it plays, and a change
// that finds nothing still drops what was queued.
TEST_F(DrawNodeChrTest, TheFrameRequestKeepsWhatAModelWithoutTheAnimationPlays) {
    struct Case {
        const char* what;
        const char* model;
        std::vector<std::string> anms;
        bool variant;
        bool walking;
        const char* playing;
        const char* queued;  // after `playing`, or nothing
        const char* expected;
        const char* expectedNext;
    } cases[] = {
        {"standing without std", "NOSTD", {"fly", "atk"}, false, false, "fly", nullptr, "fly", ""},
        {"walking without walk", "NOWLK", {"fly", "atk"}, false, true, "fly", nullptr, "fly", ""},
        {"a blow with a queue", "NOWLB", {"fly", "atk", "blow"}, false, true, "blow", "atk", "blow", ""},
        {"standing in the kind's names", "VARSTD", {"fly", "std_a", "walk_a"}, true, false, "fly", nullptr, "std_a", ""},
        {"walking in the kind's names", "VARWLK", {"fly", "std_a", "walk_a"}, true, true, "fly", nullptr, "walk_a", ""},
    };
    uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addSparkModel(c.model, c.anms, {});
        DrawNodeChr* node = nullptr;
        if (c.variant) {
            node = new VariantNode(executor.get(), ++id);
            ASSERT_TRUE(node->init(request(c.model), 10000, 1, DataBase::NEO_SKILL_ACTION_NONE, 0));
            node->autorelease();
            field->addChild(node);
        } else {
            node = unit(++id, c.model);
        }
        ASSERT_NE(nullptr, node);
        AEAnm::ChrNode* model = node->getChrNode();
        // Puts the model into a known animation directly, past the unit's own requests. The single
        // frame that follows is then the only thing that can have changed the animation or the
        // queue.
        ASSERT_TRUE(c.queued ? model->tryAnm2(c.playing, c.queued) : model->tryAnm(c.playing));
        if (c.walking) node->addWalkActionCount(1);
        pump.step();
        EXPECT_EQ(c.expected, current(node));
        EXPECT_EQ(c.expectedNext, model->getNextAnmName());
    }
}

}  // namespace
}  // namespace executortest
