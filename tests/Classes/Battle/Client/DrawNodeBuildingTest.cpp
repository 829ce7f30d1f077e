// The building pictures over the sample sheets and models (and spark models
// where the samples lack one): location objects, bases, the castle and its
// wall model, the quicksand belt, the ice sheets and the forest habitants.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "Animation/AnmNode.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/BattleFieldQuicksand.h"
#include "Battle/Client/CastleModel.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBuildingIce.h"
#include "Battle/Client/ForestHabitant.h"
#include "Battle/Client/HpGauge.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Scene/DisplayLayerTask.h"
#include "ExecutorFixture.h"
#include "Tutorial/TutorialManager.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/CueLog.h"

namespace executortest {
namespace {

using namespace BtlClient;
using BattleFieldLayerComponent::SpriteMappingOnGrid;
using BattleFieldLayerComponent::SpriteMappingOnGridController;

// One frame of the 30-a-second pace that the frame counts in these tests are built on: five
// seconds is written as 5 * 30 steps and 0.3 s takes 9. Tests pass it to update() when they drive
// a node by hand instead of through the frame pump.
constexpr float kDt = 1.f / 30.f;

// Shared ground for all building tests: it prepares the draw field and the users, and offers
// helpers that put made-up master records, cues, buildings and units in place. The quicksand, ice
// and habitant fixtures further down derive from it, so a change to a helper here reaches them
// too.
class DrawNodeBuildingTest : public ExecutorFixture {
protected:
    // The base fixture comes first because the two later calls build on what it sets up. Derived
    // fixtures that override SetUp() have to call this one before they place a building, since
    // locObj() and placed() need the executor and the field.
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
        joinUsers();
    }
    void TearDown() override {
        // Only the test that watches the fort flag creates a tutorial; for the others this deletes
        // a null pointer, which does nothing. It goes before the base fixture is taken down, and
        // the pointer is cleared so that no stale one remains.
        delete tutorial;
        tutorial = nullptr;
        ExecutorFixture::TearDown();
    }

    // --- master records the samples lack
    // A battle field like sample field 1 with this type, extra table and
    // "param5"; the executor's battle takes place on it.
    void useField(int type, const std::string& tbl = "", int param5 = 0) {
        // The local root hides the fixture's member of the same name, which setUpSound() uses as a
        // directory. The record file is read afresh on each call, so repeated calls within a test
        // do not pile up several records with ID 90 in the text; each text has the file's records
        // plus one.
        Json::Value root = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("MasterBtlField.json"));
        Json::Value field = root["ParamArray"][0];
        field["id"] = 90;
        field["type"] = type;
        field["tbl"] = tbl;
        field["param5"] = param5;
        root["ParamArray"].append(field);
        // An ASSERT_ macro returns from the function it stands in, which is why these helpers
        // return void. A failure here ends the helper but not the test that called it: the test is
        // marked as failed and runs on with the old records.
        ASSERT_TRUE(master()->mMasterBtlFieldArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
        // Selecting the record is the second half of the job: without this the new field would sit
        // in the table while the battle kept its former one. Buildings have to be created after
        // this call if they are to be built for the new field.
        executor->fieldInfo.btlFldID = 90;
    }
    // Clones the first castle part, so that the fields a test does not care about hold valid
    // sample values, and changes only the ID and the shape. The text is built from the file each
    // time: it holds the file's parts plus this one, not the parts passed in earlier calls.
    void addCastlePart(int id, const std::string& shape) {
        Json::Value root =
            testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("MasterBuguCastle.json"));
        Json::Value part = root["ParamArray"][0];
        part["id"] = id;
        part["btlShape"] = shape;
        root["ParamArray"].append(part);
        ASSERT_TRUE(master()->mMasterBuguCastleArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }
    // The centre and side IDs are stored as given, without a check that such castle parts exist.
    // That lets a test hand in a negative ID on purpose and see how the building code resolves it.
    void addWall(int id, int centre, int side, const std::string& shape = "") {
        Json::Value root = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("MasterWall.json"));
        Json::Value wall = root["ParamArray"][0];
        wall["id"] = id;
        wall["centerBguCslID"] = centre;
        wall["sideBguCslID"] = side;
        wall["shape"] = shape;
        root["ParamArray"].append(wall);
        ASSERT_TRUE(master()->mMasterWallArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }
    // Changes the existing record in place rather than appending one, because a second record with
    // the same ID would leave it open which of them is found. If the file had no such record, the
    // table would be loaded unchanged. The value is read when castle parts are resolved, so set it
    // before creating the castle.
    void setReplaceValue(int value) {
        Json::Value root = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("MasterValue.json"));
        for (Json::Value& record : root["ParamArray"])
            if (record["id"].asInt() == DrawNodeBuilding::kCastleReplaceValueID) record["value"] = value;
        ASSERT_TRUE(master()->mMasterValueArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }

    // --- sounds
    void setUpSound(std::initializer_list<const char*> cues) {
        // The order matters: the cue bank has to be on disk and its directory on the search path
        // before the sound manager is asked to load it by its bare file name.
        const std::string dir = root + "/spark_models/";
        testkit::writeCueBank(dir, "BuildingCues.acb", cues);
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
        Sound::SoundManager* sound = Sound::SoundManager::create();
        ASSERT_NE(nullptr, sound);
        scene->addChild(sound);
        sound->loadSoundData();
        ASSERT_TRUE(sound->loadStageSoundData("BuildingCues.acb"));
        // Reading the log also empties it, so this throws away whatever was started during
        // loading. The first started() of a test then returns only the cues that the test itself
        // caused.
        cueLog.started();
    }

    // --- nodes
    DrawNodeBuilding* placed(DrawNodeBuilding* node, const FXYH& at) {
        if (!node) return nullptr;
        // The position is set before calcZOrder() is called in the next line, so that the drawing
        // order is worked out for the building's final place.
        node->setBattleFieldPos(at);
        field->addChild(node, node->calcZOrder());
        return node;
    }
    // Shorthand for tests that do not care about the resource offset; it is received in a local
    // and dropped. The position goes in twice, once to the factory and once to placed(), and both
    // have to be the same point.
    DrawNodeBuilding* locObj(uint32_t id, int type, int sub = 0, bool mirrored = false, int team = 0,
                             const FXYH& at = FXYH(10.f, 10.f, 0.f)) {
        FXYH offset;
        return placed(DrawNodeBuilding::createLocObjWithResOffset(executor.get(), id, team, mirrored, type, sub, at,
                                                                  offset),
                      at);
    }
    // Team 1 stands at column 0 and team 2, mirrored, at column 29; both are on row 21. The bullet
    // test relies on that row: a target on row 4 gives an offset of 4 - 21 = -17.
    DrawNodeBuilding* castle(uint32_t id, int team, int level = 1, int centre = 1, int side = 1) {
        return placed(DrawNodeBuilding::createCastle(executor.get(), id, team, level, centre, side, team == 2),
                      FXYH(team == 2 ? 29.f : 0.f, 21.f, 0.f));
    }
    // The cost labels a building shows: its children holding a number label.
    static std::vector<engine::Node*> costLabels(const DrawNodeBuilding* building) {
        // A child counts only if it has the cost label's z-order of 9 and a number label directly
        // beneath it; either sign alone would not do. The inner loop stops at the first number
        // found, so a child made of several number labels is still listed once.
        std::vector<engine::Node*> found;
        for (engine::Node* child : building->getChildren()) {
            for (engine::Node* part : child->getChildren())
                if (dynamic_cast<Util::LabelASFont*>(part) && child->getLocalZOrder() == 9) {
                    found.push_back(child);
                    break;
                }
        }
        return found;
    }
    // Tags tell the parts of a rampart batch apart. A null batch counts as 0, so a missing rampart
    // shows up as a wrong count. The comparison yields 0 or 1, which is added up directly.
    static int countTagged(engine::Node* batch, int tag) {
        int n = 0;
        if (batch)
            for (engine::Node* child : batch->getChildren()) n += child->getTag() == tag;
        return n;
    }
    // Looks at the direct children of the field only. The sparkle test compares this number before
    // and after an update to find out whether that update added an effect.
    int delayedEffects() const {
        int n = 0;
        for (engine::Node* child : field->getChildren()) n += dynamic_cast<BattleDelayEffectNode*>(child) != nullptr;
        return n;
    }
    // Puts a unit of the viewer's on a cell, so that a forest base has something to notice. It
    // stays in the executor until the test calls eraseChr() with the same ID; tests that loop over
    // seeds do so before the next round.
    void unitAt(uint32_t id, const IXYH& cell) {
        ObjectData* unit = ObjectData::CreateChr(kViewer, id, 1);
        unit->unitID = 10000;
        unit->cell = cell;
        executor->appendObjectData(id, unit);
    }

    testkit::CueLog cueLog;
    TutorialManager* tutorial = nullptr;
};

// --- location objects ------------------------------------------------------------------------

TEST_F(DrawNodeBuildingTest, RuinBlocksByKindTakeTheirOffsetsModelsAndBreakSounds) {
    // The sheet has a death for walls 01 and 04 but none for wall 02. So when kind 2 reports a
    // "dead" animation below, it can only have come from another kind's pictures.
    addSparkModel("MAP_RUIN", {"wall01_std", "wall01_put", "wall01_dead", "wall02_std", "wall02_put", "wall04_std",
                               "wall04_put", "wall04_dead"});
    setUpSound({"SE_OBJ_STONE", "SE_OBJ_WOOD", "SE_OBJ_TREASURE", "SE_OBJ_SET"});
    struct Case {
        int kind;
        bool model;
        FXYH offset;
        const char* breakSound;
    };
    for (const Case& c : {Case{0, false, FXYH(), nullptr}, Case{1, true, FXYH(0.5f, 1.f, 0.f), "SE_OBJ_STONE"},
                          Case{2, true, FXYH(0.5f, 0.8f, 0.f), "SE_OBJ_STONE"},
                          Case{4, true, FXYH(0.5f, 0.8f, 0.f), "SE_OBJ_WOOD"},
                          Case{7, false, FXYH(), nullptr}}) {
        // Starts from 9, 9, 9, a value no case expects. Kinds 0 and 7 must report a zero offset,
        // and with a zero start the test could not tell a written zero from an argument left
        // untouched.
        FXYH offset(9.f, 9.f, 9.f);
        DrawNodeBuilding* block = placed(DrawNodeBuilding::createLocObjWithResOffset(
                                             executor.get(), 100 + c.kind, 0, false, DrawNodeBuilding::kTypeRuinBlock,
                                             c.kind, FXYH(5.f, 5.f, 0.f), offset),
                                         FXYH(5.f, 5.f, 0.f));
        ASSERT_NE(block, nullptr) << c.kind;
        EXPECT_EQ(block->getModel() != nullptr, c.model) << c.kind;
        EXPECT_EQ(offset, c.offset) << c.kind;
        ASSERT_NE(block->getHpGauge(), nullptr);
        EXPECT_EQ(block->getHpGauge()->getPosition(), engine::Point(0.f, 100.f)) << c.kind;
        // Kind 2 borrows kind 1's death.
        if (c.kind == 2) {
            EXPECT_TRUE(block->getModel()->isExistAnm("dead"));
        }
        // Reading the cues right after the placing sound empties the log, so that the list taken
        // after the damage holds the break sound alone. Kinds 0 and 7 make the placing sound as
        // well but break silently.
        block->playSetSE();
        EXPECT_EQ(cueLog.started(), std::vector<std::string>{"SE_OBJ_SET"}) << c.kind;
        block->runAction_Damage(10, 0, 100, 0, 0);
        const std::vector<std::string> heard = cueLog.started();
        if (c.breakSound) {
            EXPECT_EQ(heard, std::vector<std::string>{c.breakSound}) << c.kind;
        } else {
            EXPECT_TRUE(heard.empty()) << c.kind;
        }
    }
}

TEST_F(DrawNodeBuildingTest, ADeadRuinBlockHidesAtItsLastFrameAndLeavesFiveSecondsLater) {
    addSparkModel("MAP_RUIN", {"wall01_std", "wall01_put", "wall01_dead"});
    DrawNodeBuilding* block = locObj(120, DrawNodeBuilding::kTypeRuinBlock, 1);
    ASSERT_NE(block->getModel(), nullptr);
    block->runAction_Occupy(1, 0, 0);
    EXPECT_TRUE(block->isDeadPending());
    int frames = 0;
    // The death animation's length is not assumed; the loop runs until the block reports that it
    // is done. The limit of 60 frames keeps a block that stays pending from hanging the run; the
    // visibility check after it would then have to catch the failure.
    while (block->isDeadPending() && frames < 60) {
        pump.step();
        ++frames;
    }
    EXPECT_FALSE(block->getModel()->isVisible());
    // Hiding and leaving are two separate steps: at its last frame the block is invisible but can
    // still be looked up by its ID. Code that searches the registry has to expect such a block for
    // another five seconds.
    EXPECT_EQ(registry()->getBuilding(120), block);
    // Runs 152 frames, which is five seconds plus two frames of slack for the step in which the
    // wait ends and the one in which the node is taken out.
    for (int i = 0; i < 5 * 30 + 2; ++i) pump.step();
    EXPECT_EQ(registry()->getBuilding(120), nullptr);
}

TEST_F(DrawNodeBuildingTest, ACastleLightIsLitFromLevelFortyAndOnlyThenCutsTheDarkness) {
    addSparkModel("MAP_DRACULA", {"pillar03", "pillar04", "pillar07", "candle04", "candle05"});
    struct Case {
        int level;
        int index;
        bool mirrored;
        const char* anm;
        bool spot;
    };
    // Levels 40 and 39 sit on either side of the threshold for light 1: at 40 it is lit and opens
    // a spot, at 39 it shows its unlit pillar. Mirroring picks another pillar picture at the same
    // level. Light 3 at level 39 and light 4 even at level 100 have neither a model nor a spot.
    for (const Case& c : {Case{40, 1, false, "pillar03", true}, Case{39, 1, false, "pillar04", false},
                          Case{40, 1, true, "pillar07", true}, Case{39, 3, false, nullptr, false},
                          Case{100, 4, false, nullptr, false}}) {
        // Each side reads its own key, and only the one that applies to this light is written into
        // the table. For level 40 without mirroring the text becomes
        // {#name#:#draculaObj#,#LMCRatio#:40}. A light that read the other side's key would find
        // no level at all.
        const std::string ratio = c.mirrored ? "#LECRatio#" : "#LMCRatio#";
        useField(DrawNodeBuilding::kFieldDracula, "{#name#:#draculaObj#," + ratio + ":" + std::to_string(c.level) + "}");
        DrawNodeBuilding* light = locObj(130, DrawNodeBuilding::kTypeCastleLight, c.index, c.mirrored);
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->isSpotEnabled(), c.spot) << c.level << " " << c.index;
        if (c.anm) {
            ASSERT_NE(light->getModel(), nullptr) << c.level;
            EXPECT_TRUE(light->getModel()->isCurrentAnm(c.anm)) << c.level;
            EXPECT_EQ(light->getModel()->getScale(), 0.f);  // grows in over 0.3 s
        } else {
            EXPECT_EQ(light->getModel(), nullptr) << c.level << " " << c.index;
        }
        engine::Point point;
        engine::Size size;
        // The return value says whether there is a spot: 1 with the point and the size filled in,
        // 0 for none.
        EXPECT_EQ(light->getDarknessMaskPointAndSize(point, size), c.spot ? 1 : 0) << c.level;
        // The same ID 130 is used in the next round, so the light is removed and one frame is run
        // before another is created under that ID.
        light->removeThisNode();
        pump.step();
    }
}

TEST_F(DrawNodeBuildingTest, DarkFieldModelsScaleInOverAThirdOfASecond) {
    addSparkModel("MAP_DRACULA", {"stand01", "pillar01"});
    DrawNodeBuilding* stick = locObj(140, DrawNodeBuilding::kTypeCandleStick);
    ASSERT_NE(stick->getModel(), nullptr);
    EXPECT_EQ(stick->getModel()->getScale(), 0.f);
    // 0.3 s is 9 frames. After 5 frames the scale has to lie strictly between 0 and 1, which rules
    // out a model that jumps to full size; after 11 frames in all it has to be exactly 1.
    for (int i = 0; i < 5; ++i) pump.step();
    EXPECT_GT(stick->getModel()->getScale(), 0.f);
    EXPECT_LT(stick->getModel()->getScale(), 1.f);
    for (int i = 0; i < 6; ++i) pump.step();
    EXPECT_EQ(stick->getModel()->getScale(), 1.f);
}

TEST_F(DrawNodeBuildingTest, ATreeFallsAwayFromTheTeamThatFelledItSeenFromItsSide) {
    addSparkModel("MAP_FOREST", {"tree_std", "tree_deadR", "tree_deadL"});
    struct Case {
        int newTeam;
        bool mirrored;
        const char* anm;
    };
    uint32_t id = 135;
    // The team and the mirroring each swap the animation, so both together cancel out: team 1
    // unmirrored and team 2 mirrored both give deadR. All four combinations are tried, since a
    // rule that ignored one of the two would still pass half of them.
    for (const Case& c : {Case{1, false, "deadR"}, Case{1, true, "deadL"}, Case{2, false, "deadL"},
                          Case{2, true, "deadR"}}) {
        // Each tree gets an ID of its own, 135 to 138, because a felled tree is still waiting to
        // leave the field when the next one is created.
        DrawNodeBuilding* tree = locObj(id++, DrawNodeBuilding::kTypeSmallTree, 0, c.mirrored);
        ASSERT_NE(tree->getModel(), nullptr);
        tree->runAction_Occupy(c.newTeam, 0, 0);
        EXPECT_TRUE(tree->getModel()->isCurrentAnm(c.anm)) << c.newTeam << " " << c.mirrored;
        EXPECT_FALSE(tree->getModel()->isEnableAnmLoop());
        EXPECT_TRUE(tree->isDeadPending());
    }
}

TEST_F(DrawNodeBuildingTest, ShotPointsHitOffsetsAndLightSpotsFollowTheType) {
    addSparkModel("MAP_BEACH", {"tree_std", "tree_std02"}, {{"bullet", 30, 120}});
    DrawNodeBuilding* palm = locObj(190, DrawNodeBuilding::kTypePalm);
    FXYH shot;
    ASSERT_TRUE(palm->getBulletShotPos(shot));
    // The marker's x of 30 is half of the 60 units that one column takes in the wall formulas
    // further down, hence half a cell to the right of the palm. The wide tolerance leaves room for
    // where exactly the model is placed.
    EXPECT_NEAR(shot.x, palm->getBattleFieldPos().x + 0.5f, 0.2f);
    EXPECT_GT(shot.h, 0.f);
    DrawNodeBuilding* cactus = locObj(191, DrawNodeBuilding::kTypeCactus);
    EXPECT_FALSE(cactus->getBulletShotPos(shot));
    FXYH hit;
    ASSERT_TRUE(cactus->getBulletHitOffset(hit, FXYH(3.f, 4.f, 0.f)));
    EXPECT_EQ(hit, FXYH());
    DrawNodeBuilding* mine = castle(192, 1);
    DrawNodeBuilding* theirs = castle(193, 2);
    // Repeated 20 times because the h value may differ from call to call; only its range, from 2
    // up to but not including 5, is promised. The x offset is fixed and points into the field: 1.5
    // for team 1 and -1.5 for the mirrored team 2.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(mine->getBulletHitOffset(hit, FXYH(3.f, 4.f, 0.f)));
        EXPECT_EQ(hit.x, 1.5f);
        // The row part is the target's row relative to the castle's own row: 4 - 21 = -17.
        EXPECT_EQ(hit.y, 4.f - 21.f);
        EXPECT_GE(hit.h, 2.f);
        EXPECT_LT(hit.h, 5.f);
        ASSERT_TRUE(theirs->getBulletHitOffset(hit, FXYH(3.f, 4.f, 0.f)));
        EXPECT_EQ(hit.x, -1.5f);
    }
    engine::Point point;
    engine::Size size;
    // The return value is more than a yes or no: a castle gives 7 for team 1 and 8 for team 2,
    // while lights and bases give 1 and "no spot" is 0. Callers may test it against 0 but must not
    // compare it with 1.
    EXPECT_EQ(mine->getDarknessMaskPointAndSize(point, size), 7);
    EXPECT_EQ(point, engine::Point(10.f, -230.f));
    EXPECT_EQ(size, engine::Size(480.f, 480.f));
    EXPECT_EQ(theirs->getDarknessMaskPointAndSize(point, size), 8);
    // Bases on the dark field: the spot's size by owner, and four small holes.
    useField(DrawNodeBuilding::kFieldDracula,
             "{#name#:#draculaObj#,#SpotBase#:{#OfsX#:5,#OfsY#:6,#BkSzX#:1,#BkSzY#:2,#RedSzX#:3,#RedSzY#:4,"
             "#BluSzX#:7,#BluSzY#:8}}");
    addSparkModel("BASS_DRC", {"BASE_std", "BASE_std_R", "BASE_std_B"});
    struct Case {
        int team;
        engine::Size size;
    };
    // The table gives each owner a size of its own, so a mixed-up key is seen at once: 1 by 2
    // without an owner, 3 by 4 for team 1, 7 by 8 for team 2. The point (5, 6) is shared by all
    // three.
    for (const Case& c : {Case{0, engine::Size(1.f, 2.f)}, Case{1, engine::Size(3.f, 4.f)}, Case{2, engine::Size(7.f, 8.f)}}) {
        DrawNodeBuilding* base = placed(DrawNodeBuilding::createBase(executor.get(), 194, c.team, false), FXYH());
        ASSERT_EQ(base->getDarknessMaskPointAndSize(point, size), 1) << c.team;
        EXPECT_EQ(point, engine::Point(5.f, 6.f));
        EXPECT_EQ(size, c.size) << c.team;
        // The extra holes are asked for by index. Index 2 is one of the four and has a fixed
        // point; index 4 lies past the last one, which gives 0 and so ends a loop over the holes.
        EXPECT_EQ(base->getExtendDarknessMaskPointAndSize(2, point, size), 1);
        EXPECT_EQ(point, engine::Point(30.f, 165.f));
        EXPECT_EQ(base->getExtendDarknessMaskPointAndSize(4, point, size), 0);
        base->removeThisNode();
        pump.step();
    }
}

TEST_F(DrawNodeBuildingTest, CandlesLightForTheirTakerAndTheFakeBaseBreaks) {
    addSparkModel("MAP_DRACULA", {"candle01", "candle02", "candle03", "candle02_01-02", "candle03_01-03"});
    addSparkModel("BASS_ICE", {"BASE_std", "BASE_dead"});
    setUpSound({"SE_CANDLE", "SE_ICE_BREAK"});
    struct Case {
        int newTeam;
        const char* anm;
    };
    uint32_t id = 230;
    // A candle is not destroyed when taken: it changes its owner and keeps burning with that
    // team's fire. Each round reads the cue log, so the list compared holds the sound of that
    // candle alone.
    for (const Case& c : {Case{1, "fire1"}, Case{2, "fire2"}}) {
        DrawNodeBuilding* candle = locObj(id++, DrawNodeBuilding::kTypeCandle);
        ASSERT_NE(candle->getModel(), nullptr);
        EXPECT_TRUE(candle->getModel()->isCurrentAnm("std0"));
        EXPECT_EQ(candle->getHpGauge()->getPosition(), engine::Point(0.f, 30.f));
        candle->runAction_Occupy(c.newTeam, 0, 0);
        EXPECT_TRUE(candle->getModel()->isCurrentAnm(c.anm));
        EXPECT_EQ(candle->getTeam(), c.newTeam);
        EXPECT_EQ(cueLog.started(), std::vector<std::string>{"SE_CANDLE"});
    }
    // After the loop the counter has already moved on to an unused ID, so the fake base does not
    // clash with either candle.
    DrawNodeBuilding* fake = locObj(id, DrawNodeBuilding::kTypeIceFakeBase);
    ASSERT_NE(fake->getModel(), nullptr);
    fake->runAction_Occupy(1, 0, 0);
    EXPECT_TRUE(fake->getModel()->isCurrentAnm("dead"));
    EXPECT_FALSE(fake->getModel()->isEnableAnmLoop());
    EXPECT_EQ(cueLog.started(), std::vector<std::string>{"SE_ICE_BREAK"});
}

TEST_F(DrawNodeBuildingTest, ABeachFortTurnsToFaceForItsNewOwner) {
    addSparkModel("BASS_BEC", {"BASE_std", "BASE_std_R", "BASE_std_B", "BASE_chg_R01", "BASE_chg_B01"});
    useField(DrawNodeBuilding::kFieldBeach);
    DrawNodeBuilding* fort = placed(DrawNodeBuilding::createBase(executor.get(), 240, 2, true), FXYH(20.f, 5.f, 0.f));
    ASSERT_NE(fort->getModel(), nullptr);
    // Created mirrored for team 2, the fort faces left, which shows as a negative x scale on the
    // building node itself.
    EXPECT_LT(fort->getScaleX(), 0.f);
    fort->runAction_Occupy(1, 0, 0);  // the viewer's: faces right
    EXPECT_GT(fort->getScaleX(), 0.f);
    // The building node turns at once, while the model takes over the opposite sign, so the two
    // cancel and the fort still looks left in that first moment. The model's own scale then runs
    // to 1, which is the visible turn; 10 frames are enough for it. Setting only the node's scale
    // would make the picture snap round.
    EXPECT_LT(fort->getModel()->getScaleX(), 0.f);
    for (int i = 0; i < 10; ++i) pump.step();
    EXPECT_FLOAT_EQ(fort->getModel()->getScaleX(), 1.f);
    fort->runAction_Occupy(1, 0, 0);  // already facing right: no turn
    EXPECT_GT(fort->getScaleX(), 0.f);
    fort->runAction_Occupy(2, 0, 0);
    EXPECT_LT(fort->getScaleX(), 0.f);
}

// --- bases -----------------------------------------------------------------------------------

TEST_F(DrawNodeBuildingTest, ABaseTakenByTheViewerShowsThePositiveCostGainReadingTheRightWay) {
    addSparkModel("BASS", {"BASE_std", "BASE_std_R", "BASE_std_B", "BASE_chg_R01", "BASE_chg_B01"});
    tutorial = new TutorialManager();
    struct Case {
        int newTeam;
        int cost;
        bool mirrored;
        size_t labels;
        const char* anm;
    };
    uint32_t id = 150;
    // The label depends on the gain: 30 shows one label and 0 shows none, even though the base
    // changes hands in both cases. The mirrored case is there for the reading direction of the
    // number checked below.
    for (const Case& c : {Case{1, 30, false, 1, "BASE_chg_R01"}, Case{1, 0, false, 0, "BASE_chg_R01"},
                          Case{1, 30, true, 1, "BASE_chg_R01"}, Case{2, 0, false, 0, "BASE_chg_B01"}}) {
        // The flag stays set once a base has been taken by team 1. Without this reset the last
        // case, in which team 2 takes the base, would still see the true value left by the case
        // before it.
        tutorial->mbFortTaken = false;
        DrawNodeBuilding* base =
            placed(DrawNodeBuilding::createBase(executor.get(), id++, 0, c.mirrored), FXYH(5.f, 10.f, 0.f));
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(base->getModel()->isCurrentAnm("BASE_std"));
        base->runAction_Occupy(c.newTeam, c.cost, 0);
        EXPECT_EQ(base->getTeam(), c.newTeam);
        EXPECT_TRUE(base->getModel()->isCurrentAnm(c.anm));
        EXPECT_EQ(tutorial->mbFortTaken, c.newTeam == 1);
        const std::vector<engine::Node*> labels = costLabels(base);
        ASSERT_EQ(labels.size(), c.labels) << c.cost << " " << c.mirrored;
        // Cases without a gain have no label to look at, so they end here, before labels[0] is
        // used.
        if (labels.empty()) continue;
        for (int i = 0; i < 10; ++i) pump.step();
        // A mirrored base flips all its children, numbers included. The label therefore gets a
        // negative x scale of its own: -2 under the flipped parent shows the digits the right way
        // round at double size.
        EXPECT_FLOAT_EQ(labels[0]->getScaleX(), c.mirrored ? -2.f : 2.f);
        EXPECT_FLOAT_EQ(labels[0]->getScaleY(), 2.f);
    }
}

TEST_F(DrawNodeBuildingTest, BasesTakeTheirModelByFieldAndOnlyTheDarkFieldLowersTheGauge) {
    struct Case {
        int field;
        const char* model;
        float gaugeY;
    };
    // Each round offers only the sheet that the field in question should pick, and picking another
    // would leave the base without that model. The gauge sits at 200 on three of the fields and at
    // 100 on the one with the BASS_DRC model.
    for (const Case& c : {Case{1, "BASS", 200.f}, Case{2, "BASS_DST", 200.f}, Case{7, "BASS_DRC", 100.f},
                          Case{11, "BASS_STA", 200.f}}) {
        addSparkModel(c.model, {"BASE_std"});
        useField(c.field);
        DrawNodeBuilding* base = placed(DrawNodeBuilding::createBase(executor.get(), 160, 0, false), FXYH());
        ASSERT_NE(base, nullptr);
        ASSERT_NE(base->getModel(), nullptr) << c.model;
        EXPECT_TRUE(base->getModel()->isCurrentAnm("BASE_std")) << c.model;
        EXPECT_EQ(base->getHpGauge()->getPosition().y, c.gaugeY) << c.model;
        base->removeThisNode();
        pump.step();
    }
}

TEST_F(DrawNodeBuildingTest, AForestBaseReleasesItsHabitantsAndFirstLooksForUnitsElevenToFifteenUpdatesOn) {
    addSparkModel("BASS_FRS", {"BASE_std", "BASE_in", "BASE_in-out", "BASE_out", "BASE_out-in"});
    useField(DrawNodeBuilding::kFieldForest);
    // How many habitants there are and when the base first looks around both come from the
    // presentation random numbers. Fixed seeds make each round repeatable, and six of them let
    // different draws be seen without tying the test to one sequence.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Util::InitPresentationRand(seed);
        DrawNodeBuilding* base = placed(DrawNodeBuilding::createBase(executor.get(), 170, 0, false), FXYH(8.f, 10.f, 0.f));
        ASSERT_TRUE(base->isForestBase());
        ASSERT_NE(base->getDoor(), nullptr);
        EXPECT_TRUE(base->getDoor()->isCurrentAnm("in"));
        unitAt(500, IXYH(12, 14, 0));  // 4 columns and 4 rows away
        // The first update sends the habitants onto the field, so their number is known only after
        // it. It also counts towards the wait for the first look, which is why the counter below
        // starts at 1 and not at 0.
        base->update(kDt);
        const int inside = base->getHabitantsInside();
        EXPECT_TRUE(inside == 5 || inside == 10) << seed;
        int habitants = 0;
        for (engine::Node* child : field->getChildren()) habitants += dynamic_cast<ForestHabitant*>(child) != nullptr;
        EXPECT_EQ(habitants, inside);
        int tested = 1;
        // Ends with the update in which the base notices the unit. The limit of 30 is well past
        // the latest allowed update, so a base that finds nothing fails the check against 15
        // instead of looping on.
        while (!base->isUnitNear() && tested < 30) {
            base->update(kDt);
            ++tested;
        }
        EXPECT_GE(tested, 11) << seed;  // in the 11th to 15th update
        EXPECT_LE(tested, 15) << seed;
        // The door opens when the last one leaves and closes when one comes back.
        base->addForestHabitant(-inside);
        EXPECT_TRUE(base->getDoor()->isCurrentAnm("inout"));
        base->addForestHabitant(1);
        EXPECT_TRUE(base->getDoor()->isCurrentAnm("outin"));
        executor->eraseChr(500);
        // Walks over a copy of the child list, because removeFromParent() changes the field's own
        // list while the loop is running. Unit and habitants have to go so that the next seed
        // counts only its own.
        for (engine::Node* child : std::vector<engine::Node*>(field->getChildren().begin(), field->getChildren().end()))
            if (dynamic_cast<ForestHabitant*>(child)) child->removeFromParent();
        base->removeThisNode();
        pump.step();
    }
}

// --- building events -------------------------------------------------------------------------

TEST_F(DrawNodeBuildingTest, TheRuinClockQueuesItsAlarmGhostAndTheBallCountShoutInTheTablesWords) {
    addSparkModel("MAP_RUIN", {"clock_std", "clock_act"});
    ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonFile("text_chs.json"));
    DrawNodeBuilding* clock = locObj(180, DrawNodeBuilding::kTypeRuinClock);
    // Drops the tasks queued while the clock was being created, so that the list read further down
    // starts with the first event.
    takeTasks();
    // Event 1 queues the alarm alone. Event 2 queues a ghost move, followed by a shout if the ball
    // change is not 0. So the four events give 1 + 2 + 2 + 1 = 6 tasks, with the shouts at
    // positions 2 and 4.
    clock->runAction_BuildingEvent(1, 2, 0, 0);
    clock->runAction_BuildingEvent(2, kViewer, 40, 3);
    clock->runAction_BuildingEvent(2, kOther, 40, -2);
    clock->runAction_BuildingEvent(2, kOther, 40, 0);
    const std::vector<DisplayLayerTask> tasks = takeTasks();
    std::vector<int> kinds;
    for (const DisplayLayerTask& t : tasks) kinds.push_back(t.task);
    EXPECT_EQ(kinds, (std::vector<int>{DisplayLayerTask::RuinClockStartAlarm, DisplayLayerTask::RuinClockGhostMove,
                                       DisplayLayerTask::Shout, DisplayLayerTask::RuinClockGhostMove,
                                       DisplayLayerTask::Shout, DisplayLayerTask::RuinClockGhostMove}));
    // The comparison of the kinds does not stop the test when it fails, so the size has to be
    // asserted before the tasks are indexed.
    ASSERT_EQ(tasks.size(), 6u);
    // A gain is written with its plus sign and a loss with the minus it already has. The name
    // belongs to the user the event is about, which need not be the viewer.
    EXPECT_EQ(tasks[2].text, "Viewer の召喚玉 +3");
    EXPECT_EQ(tasks[4].text, "Other の召喚玉 -2");
    EXPECT_TRUE(clock->getModel()->isCurrentAnm("std"));
}

// --- the castle ------------------------------------------------------------------------------

TEST_F(DrawNodeBuildingTest, NamesFallBackToWoodAndLevelOneAndMissingOrNegativePartsToZero) {
    addCastlePart(70, "");
    addCastlePart(71, "stone");
    // A wall record with an unusable centre and a usable side, so that one call shows both ways of
    // resolving. Each half is decided on its own: the bad centre must not make the side fall back
    // too.
    addWall(80, -3, 71);
    EXPECT_EQ(DrawNodeBuilding::getBuguShapeName(0), "wood");
    EXPECT_EQ(DrawNodeBuilding::getBuguShapeName(999), "wood");
    EXPECT_EQ(DrawNodeBuilding::getBuguShapeName(70), "wood");
    EXPECT_EQ(DrawNodeBuilding::getBuguShapeName(71), "stone");
    EXPECT_EQ(DrawNodeBuilding::getLevelShapeName(99), "LV01");
    EXPECT_EQ(DrawNodeBuilding::getLevelShapeName(1), "CST_A");
    EXPECT_EQ(DrawNodeBuilding::getWallShapeName(999), "wood");
    // Both start at -1, which is not a valid result, so that the zeros expected below must have
    // been written by the call.
    int centre = -1, side = -1;
    DrawNodeBuilding::resolveCastleParts(80, 80, 0, 0, centre, side);
    EXPECT_EQ(centre, 0);  // negative counts as none
    EXPECT_EQ(side, 71);
    DrawNodeBuilding::resolveCastleParts(999, 999, 0, 0, centre, side);
    EXPECT_EQ(centre, 0);
    EXPECT_EQ(side, 0);
    // Overrides count only while master value 584 allows them.
    DrawNodeBuilding::resolveCastleParts(80, 80, 5, 6, centre, side);
    EXPECT_EQ(centre, 5);
    EXPECT_EQ(side, 6);
    setReplaceValue(0);
    DrawNodeBuilding::resolveCastleParts(80, 80, 5, 6, centre, side);
    EXPECT_EQ(centre, 0);
    EXPECT_EQ(side, 71);
}

TEST_F(DrawNodeBuildingTest, WallCellsComeFromThePiecesMarkersAndTheRectIsTheirUnion) {
    // A test castle "probe": piece B has one numbered and one raw unit place,
    // piece A one cannon, piece C nothing.
    addCastlePart(72, "probe");
    const std::string dir = root + "/spark_models/";
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    // The probe castle needs a sheet under its own name. Copies of the wood sheet will do, because
    // the test is about where pieces and markers end up and not about how they look.
    std::filesystem::copy_file(PROJECT_RESOURCES_DIR "/CSL_wood.png", dir + "CSL_probe.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(PROJECT_RESOURCES_DIR "/CSL_wood.plist", dir + "CSL_probe.plist",
                               std::filesystem::copy_options::overwrite_existing);
    // Writes one rectangle as four vertices and a face. Vertex numbers in an OBJ file start at 1
    // and run on through the whole file, so the caller passes how many vertices came before: 0 for
    // the first object, 4 for the second, 8 for the third. With a base of 4 the face line reads "f
    // 5/1 6/2 7/3 8/4".
    auto face = [](float x0, float y0, float x1, float y1, int base) {
        return "v " + std::to_string(x0) + " " + std::to_string(y0) + " 0\nv " + std::to_string(x1) + " " +
               std::to_string(y0) + " 0\nv " + std::to_string(x1) + " " + std::to_string(y1) + " 0\nv " +
               std::to_string(x0) + " " + std::to_string(y1) + " 0\n" + "f " + std::to_string(base + 1) + "/1 " +
               std::to_string(base + 2) + "/2 " + std::to_string(base + 3) + "/3 " + std::to_string(base + 4) + "/4\n";
    };
    const std::string uv = "vt 0 1\nvt 1 1\nvt 1 0\nvt 0 0\n";
    // Puts the four shared texture corners at the head of each model file; the faces refer to them
    // as /1 to /4 regardless of how many objects follow.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream out(dir + name);
        out << uv << text;
    };
    // Marker at (30, 120) with row number 2: f = 1.5.
    write("CSL_B_probe_LV01.pobj", "o wall\nusemtl CSL_wood_wall\n" + face(0, 0, 100, 200, 0) +
                                       "o #unt2\nusemtl None\n" + face(28, 118, 32, 122, 4) +
                                       "o #unt\nusemtl None\n" + face(4, 6, 8, 10, 8));
    // Rows no cell can have mark no place.
    write("CSL_C_probe.pobj", "o wall\nusemtl CSL_wood_wall\n" + face(-10, 0, 50, 100, 0) +
                                  "o #unt1e39\nusemtl None\n" + face(0, 0, 4, 4, 4) + "o #cannan\nusemtl None\n" +
                                  face(0, 0, 4, 4, 8));
    // The cannon marker is centred on (60, 300) and has row number 4, so its row fraction is 4 -
    // 0.5 = 3.5, by the same rule that turns the 2 of the unit marker into 1.5.
    write("CSL_A_probe_LV01.pobj", "o gate\nusemtl CSL_wood_gate\n" + face(0, 0, 80, 150, 0) +
                                       "o #can4\nusemtl None\n" + face(58, 298, 62, 302, 4));
    // Level 99 has no record, so the level name falls back to LV01, and that is the ending given
    // to the files for pieces A and B above.
    std::vector<FXYH> cannons, units;
    engine::Rect rect;
    CastleModel* wall =
        DrawNodeBuilding::createCastleWallNodeByBuguCastleID(99, 72, 72, false, &cannons, &units, &rect);
    ASSERT_NE(wall, nullptr);
    // How far the pieces shift to the right and upwards with each row, about 20.45 units. A
    // marker's place is found by taking that shift back out before its x and height are divided by
    // 60, otherwise the slant of the wall would be counted twice.
    const float d = 225.f / 11.f;
    auto near = [](const FXYH& a, const FXYH& b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.h - b.h) < 1e-3f;
    };
    // Pieces B at rows 19 and 0, in that order; each adds both places.
    ASSERT_EQ(units.size(), 4u);
    // With numbers: 1.5 rows shift by 30.68, so the column is (30 - 30.68) / 60 + 1.5 = 1.489 and
    // the height (120 - 30.68) / 60 = 1.489. The row is 1.5 + 19 - 21.5 = -1, relative to the
    // castle. The same marker on the piece at row 0 gives -20.
    EXPECT_TRUE(near(units[0], FXYH((30.f - 1.5f * d) / 60.f + 1.5f, 1.5f + 19.f - 21.5f, (120.f - 1.5f * d) / 60.f)));
    EXPECT_TRUE(near(units[1], FXYH(6.f, 8.f, 0.f)));  // no number: the raw point
    EXPECT_TRUE(near(units[2], FXYH((30.f - 1.5f * d) / 60.f + 1.5f, 1.5f - 21.5f, (120.f - 1.5f * d) / 60.f)));
    ASSERT_EQ(cannons.size(), 1u);
    // Piece A stands at row 7, which makes the row 3.5 + 7 - 21.5 = -11. The shift of 3.5 rows is
    // 71.59, so the column is (60 - 71.59) / 60 + 1.5 = 1.307 and the height (300 - 71.59) / 60 =
    // 3.807.
    EXPECT_TRUE(near(cannons[0], FXYH((60.f - 3.5f * d) / 60.f + 1.5f, 3.5f + 7.f - 21.5f, (300.f - 3.5f * d) / 60.f)));
    // From piece B at row 0 (0, 0) up to piece B at row 19 (19 d, 19 d) + (100, 200).
    EXPECT_NEAR(rect.origin.x, 0.f, 1e-3f);
    EXPECT_NEAR(rect.origin.y, 0.f, 1e-3f);
    // 19 rows shift by 388.64, so the whole wall is about 488.64 wide and 588.64 high. The
    // tolerance is wider than for the origin because the float rounding grows with the size of the
    // numbers.
    EXPECT_NEAR(rect.size.width, 19.f * d + 100.f, 1e-2f);
    EXPECT_NEAR(rect.size.height, 19.f * d + 200.f, 1e-2f);
    EXPECT_EQ(wall->getRect(), rect);
}

TEST_F(DrawNodeBuildingTest, EverySampleCastleLevelPartAndWallHasItsPictures) {
    // Each castle level's shape with each castle part (and none): every piece
    // of the wall is drawn, none skipped for a missing sheet or model.
    auto keys = [](const char* file, const char* key) {
        std::vector<int> found;
        const Json::Value root = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile(file));
        for (const Json::Value& record : root["ParamArray"]) found.push_back(record[key].asInt());
        return found;
    };
    std::vector<int> parts = keys("MasterBuguCastle.json", "id");
    ASSERT_FALSE(parts.empty());
    // ID 0 stands for a castle without a part and has to find its pictures like the real ones do.
    parts.push_back(0);
    size_t pieces = 0;
    for (int level : keys("MasterCastle.json", "lv")) {
        for (int part : parts) {
            // The three out pointers may be null if the caller only wants the wall's pictures.
            CastleModel* wall =
                DrawNodeBuilding::createCastleWallNodeByBuguCastleID(level, part, part, false, nullptr, nullptr, nullptr);
            ASSERT_NE(wall, nullptr);
            // The first wall sets the yardstick and all others must have as many pieces. A piece
            // left out for want of a sheet or model raises no error of its own; it shows only as a
            // smaller child count.
            if (pieces == 0) pieces = wall->getChildrenCount();
            EXPECT_GT(wall->getChildrenCount(), 0u) << "level " << level << " part " << part;
            EXPECT_EQ(wall->getChildrenCount(), pieces) << "level " << level << " part " << part;
        }
    }
    // Ramparts are chosen by wall record and not by castle part, so they need a pass of their own
    // over the wall table.
    for (int wall : keys("MasterWall.json", "id"))
        EXPECT_NE(DrawNodeBuilding::createRampart(wall, engine::Point(0.f, 0.f), 3), nullptr) << "wall " << wall;
}

TEST_F(DrawNodeBuildingTest, TheFrontRampartHasTwelveSegmentsUnlessAPartReplacesTheSideWall) {
    addCastlePart(73, "wood");
    struct Case {
        int replaceValue;
        int sideOverride;
        int front;
    };
    uint32_t id = 200;
    // The front drops from 12 segments to 5 only if a side part is set and overrides are allowed.
    // In the third case the part is set but the value is 0, so it is ignored and the 12 segments
    // remain.
    for (const Case& c : {Case{1, 0, 12}, Case{1, 73, 5}, Case{0, 73, 12}}) {
        setReplaceValue(c.replaceValue);
        // The list is indexed by team, and castle() reads it while the node is being created; both
        // settings therefore have to come before that call.
        executor->castleSideWallBugu[1] = c.sideOverride;
        DrawNodeBuilding* node = castle(id++, 1);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getRampartFront(), nullptr);
        ASSERT_NE(node->getRampartBack(), nullptr);
        // In both rampart batches tag 2 marks the wall segments. In the front one tag 1 is the
        // whole end and tag 0 the broken end, which is present from the start but hidden until the
        // castle has fallen.
        EXPECT_EQ(countTagged(node->getRampartFront(), 2), c.front) << c.replaceValue << " " << c.sideOverride;
        EXPECT_EQ(countTagged(node->getRampartBack(), 2), 5);
        EXPECT_EQ(countTagged(node->getRampartFront(), 1), 1);
        EXPECT_EQ(countTagged(node->getRampartFront(), 0), 1);
        EXPECT_FALSE(node->getRampartFront()->getChildByTag(0)->isVisible());
        ASSERT_NE(node->getClip(), nullptr);
        // The clip has two states that belong together: inverted without a stencil while the
        // castle stands, and not inverted with a stencil once it falls. Changing one half without
        // the other would clip the wrong part.
        EXPECT_TRUE(node->getClip()->isInverted());
        EXPECT_EQ(node->getClip()->getStencil(), nullptr);
        EXPECT_FALSE(node->getRemains()->isVisible());
        EXPECT_EQ(node->getHpGauge(), nullptr);
    }
}

TEST_F(DrawNodeBuildingTest, AFallenCastleSinksUntilDeeperThanItsWallAndFallsOnlyOnce) {
    setUpSound({"SE_WEP_CASTLE_BREAK_LONG"});
    addSparkParticle("PSmokeDestruction");
    DrawNodeBuilding* node = castle(210, 2);
    ASSERT_NE(node->getWall(), nullptr);
    // The wall's own height decides how deep it has to sink, so it is read before the fall begins,
    // together with the starting position that the depth is measured from.
    const float height = node->getWallRect().size.height;
    ASSERT_GT(height, 0.f);
    const engine::Point start = node->getWall()->getPosition();
    node->runAction_Occupy(1, 0, 0);
    EXPECT_EQ(cueLog.started(), std::vector<std::string>{"SE_WEP_CASTLE_BREAK_LONG"});
    ASSERT_TRUE(node->isDestroying());
    EXPECT_FALSE(node->getClip()->isInverted());
    EXPECT_NE(node->getClip()->getStencil(), nullptr);
    EXPECT_TRUE(node->getRemains()->isVisible());
    EXPECT_EQ(node->getRemains()->getScale(), 0.f);
    // A second fall changes nothing.
    node->runAction_Destruction();
    // Counts the smoke nodes by their tags, 100 to 102. Had the second call started the fall
    // again, there would be more of them than kSmokeCount.
    int smokes = 0;
    for (engine::Node* child : node->getChildren()) smokes += child->getTag() >= 100 && child->getTag() < 103;
    EXPECT_EQ(smokes, DrawNodeBuilding::kSmokeCount);
    int steps = 0;
    float lastDepth = 0.f;
    while (node->isDestroying() && steps < 2000) {
        // The depth is taken before the update, so after the loop it is the depth one step before
        // the last. Together the two checks below pin down the exact step at which sinking ends:
        // the first one that goes deeper than the wall is high.
        lastDepth = start.y - node->getWall()->getPosition().y;
        node->update(kDt);
        ++steps;
    }
    ASSERT_FALSE(node->isDestroying());
    for (int tag = 100; tag < 103; ++tag) {
        auto* smoke = dynamic_cast<AEAnm::ParticleBatchNode*>(node->getChildByTag(tag));
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->getEmitterParam().life, 0);  // stopped emitting
    }
    EXPECT_LE(lastDepth, height);  // still within its height one step before
    EXPECT_GT(start.y - node->getWall()->getPosition().y, height);
    const auto playback = audio::StandIn::playbacks();
    ASSERT_FALSE(playback.empty());
    EXPECT_NE(playback.back().status, CRIATOMEXPLAYBACK_STATUS_PLAYING);  // the long break sound stopped
    const engine::Point sunk = node->getWall()->getPosition();
    // An update after the end must not move the wall any further; otherwise a fallen castle would
    // go on sinking for as long as it is on the field.
    node->update(kDt);
    EXPECT_EQ(node->getWall()->getPosition(), sunk);
    node->runAction_Destruction();  // fallen: never again
    EXPECT_FALSE(node->isDestroying());
    // The broken rampart ends show after 3.5 s.
    for (int i = 0; i < 3 * 30 + 20; ++i) pump.step();
    EXPECT_TRUE(node->getRampartFront()->getChildByTag(0)->isVisible());
    EXPECT_FALSE(node->getRampartFront()->getChildByTag(1)->isVisible());
}

// --- quicksand -------------------------------------------------------------------------------

class QuicksandTest : public DrawNodeBuildingTest {
protected:
    // The controller's children are its tiles and nothing else, which is what makes the
    // static_cast valid. If it were given a child of another kind, this helper would have to
    // filter.
    std::vector<SpriteMappingOnGrid*> tiles(SpriteMappingOnGridController* sand) {
        std::vector<SpriteMappingOnGrid*> out;
        for (engine::Node* child : sand->getChildren()) out.push_back(static_cast<SpriteMappingOnGrid*>(child));
        return out;
    }
    // Creates a belt, keeps its controller in the member and returns the first tile. It checks
    // with EXPECT_ because an ASSERT_ is not allowed in a function that returns a value.
    SpriteMappingOnGrid* tile(float y) {
        sand = SpriteMappingOnGridController::createWithSpriteFrame(FXYH(3.f, y, 0.f));
        EXPECT_NE(sand, nullptr);
        field->addChild(sand);
        return tiles(sand).front();
    }
    SpriteMappingOnGridController* sand = nullptr;
};

TEST_F(QuicksandTest, EighteenTilesFromMinusTwentyFourWithTheDirectionByHalfAndThreeCellsLeftForTeamB) {
    const float depth = static_cast<float>(registry()->getFieldCoordInfo().depth);
    struct Case {
        float y;
        int viewerTeam;
        int dir;
        float x;
    };
    // The middle of the field still belongs to the half with direction 1; a tenth of a cell beyond
    // it the direction is -1. For a viewer on team 2 the belt lies three cells further left, so
    // column 3 becomes 0.
    for (const Case& c : {Case{depth / 2.f, 1, 1, 3.f}, Case{depth / 2.f + 0.1f, 1, -1, 3.f}, Case{2.f, 2, 1, 0.f}}) {
        CLDB::GetUserInfo(kViewer)->teamIndex = c.viewerTeam;
        sand = SpriteMappingOnGridController::createWithSpriteFrame(FXYH(3.f, c.y, 0.f));
        ASSERT_NE(sand, nullptr);
        const auto all = tiles(sand);
        // 18 tiles of 4 cells make 72 cells, from -24 to 48, well past both ends of the field. The
        // surplus is what allows a tile to leave at one end and come back at the other out of
        // sight.
        ASSERT_EQ(all.size(), 18u);
        EXPECT_EQ(all.front()->getCorner0(), FXYH(c.x, -24.f, 0.f));
        EXPECT_EQ(all.back()->getCorner1(), FXYH(c.x + 4.f, 48.f, 0.f));
        for (const auto* t : all) EXPECT_EQ(t->getDir(), c.dir) << c.y;
    }
    // The team was changed on the shared user record, so it is put back to the viewer's usual
    // team.
    CLDB::GetUserInfo(kViewer)->teamIndex = 1;
}

TEST_F(QuicksandTest, AQuicksandBuildingLaysItsBeltTaggedWithItsIDAtOneCellInParam5Frames) {
    struct Case {
        int param5;
        float steady;
    };
    uint32_t id = 260;
    // The speed is one cell in param5 frames: 30 gives 1/30 of a cell a frame. The value 0 means
    // "not set" and falls back to 15 frames instead of dividing by zero.
    for (const Case& c : {Case{0, 1.f / 15.f}, Case{30, 1.f / 30.f}}) {
        useField(DrawNodeBuilding::kFieldDesert, "", c.param5);
        DrawNodeBuilding* building = locObj(id, DrawNodeBuilding::kTypeQuicksand, 0, false, 0, FXYH(20.f, 3.f, 0.f));
        ASSERT_NE(building, nullptr);
        // The belt is a child of the field and not of the building. The building's ID as its tag
        // is the link between the two, so the tag has to stay unique among the field's children.
        auto* belt = dynamic_cast<SpriteMappingOnGridController*>(field->getChildByTag(static_cast<int>(id)));
        ASSERT_NE(belt, nullptr) << c.param5;
        for (const auto* t : tiles(belt)) EXPECT_FLOAT_EQ(t->getSteady(), c.steady) << c.param5;
        building->noticeQuicksandDirection(-1);
        for (const auto* t : tiles(belt)) EXPECT_EQ(t->getDir(), -1);
        ++id;
    }
}

TEST_F(QuicksandTest, TheSpeedRampsToItsSteadyValueStopsAfterTheSignChangesAndReversesAtOnce) {
    SpriteMappingOnGrid* t = tile(2.f);
    t->setMoveSteadyValue(1.f / 15.f);
    float expected = 0.f;
    int frames = 0;
    // The speed grows by 0.04 a second, about 0.00133 a frame, so it takes some 50 frames to reach
    // 1/15. The last step may land slightly above it; the call after the loop then sets the steady
    // value exactly, and so the check there can compare without a tolerance.
    while (expected < 1.f / 15.f) {
        t->calculateMoveValue(kDt);
        expected += 0.04f * kDt;
        EXPECT_NEAR(t->getSpeed(), expected, 1e-6f) << frames;
        ++frames;
    }
    t->calculateMoveValue(kDt);
    EXPECT_EQ(t->getSpeed(), 1.f / 15.f);
    // Stopping: slows by 0.04 a second, then 0 in the frame after the sign changed.
    t->changeSlideDirection(0);
    float speed = t->getSpeed();
    int guard = 0;
    // The last step may take the speed a little below zero. It is the call after that one which
    // notices the changed sign and sets exactly 0, where it stays.
    while (speed > 0.f && guard++ < 100) {
        t->calculateMoveValue(kDt);
        EXPECT_NEAR(t->getSpeed(), speed - 0.04f * kDt, 1e-6f);
        speed = t->getSpeed();
    }
    ASSERT_LE(speed, 0.f);
    t->calculateMoveValue(kDt);
    EXPECT_EQ(t->getSpeed(), 0.f);
    t->calculateMoveValue(kDt);
    EXPECT_EQ(t->getSpeed(), 0.f);
    // Straight back at full speed: the speed flips at once.
    t->changeSlideDirection(1);
    // 60 frames are more than the 50 or so that the ramp needs, so the tile is at full speed
    // before it is turned round.
    for (int i = 0; i < 60; ++i) t->calculateMoveValue(kDt);
    ASSERT_EQ(t->getSpeed(), 1.f / 15.f);
    t->changeSlideDirection(-1);
    t->calculateMoveValue(kDt);
    // Only starting and stopping are gradual. With a direction opposite to a full-speed flow there
    // is no ramp through zero: one frame later the speed is the negative steady value.
    EXPECT_EQ(t->getSpeed(), -1.f / 15.f);
}

TEST_F(QuicksandTest, TilesFadeAtTheEdgesAndAreOpaqueBetween) {
    SpriteMappingOnGrid* t = tile(2.f);
    const float depth = static_cast<float>(registry()->getFieldCoordInfo().depth);
    struct Case {
        float y;
        uint8_t back;
        uint8_t front;
    };
    // A tile reaches 4 cells back from its position, and each edge has its own alpha. At depth - 6
    // the front edge is opaque while the back edge, at depth - 2, is half faded: 127 of 255. At
    // depth - 8 the back edge lies at depth - 4, still fully opaque. At depth and beyond both are
    // 0.
    for (const Case& c : {Case{depth, 0, 0}, Case{depth + 3.f, 0, 0}, Case{6.f, 255, 255}, Case{depth - 8.f, 255, 255},
                          Case{-2.f, 127, 0}, Case{depth - 6.f, 127, 255}}) {
        t->setCreatePos(FXYH(3.f, c.y, 0.f));
        // Moving by 0 leaves the tile in place but has its corner colours worked out again for the
        // new position.
        t->moveSprite(0.f);
        EXPECT_EQ(t->getQuad().tl.colors.a, c.back) << c.y;
        EXPECT_EQ(t->getQuad().bl.colors.a, c.front) << c.y;
    }
}

TEST_F(QuicksandTest, ATileWrappingWhileTheSandSlowsDownRejoinsTheBelt) {
    tile(2.f);  // flows backwards (+1)
    const auto all = tiles(sand);
    sand->setMoveSteadyValue(1.f);
    sand->changeSlideDirection(-1);
    // With steps of a whole second the speed grows by 0.04 a call, so the steady value of 1 is
    // reached after about 25 of the 40 calls.
    for (int i = 0; i < 40; ++i) sand->update(1.f);  // up to speed towards the front
    sand->changeSlideDirection(0);
    // Slowing down: tiles keep leaving the front end and must come back behind.
    for (int i = 0; i < 200; ++i) {
        sand->update(kDt);
        for (const auto* t : all) {
            ASSERT_GE(t->getCorner1().y, -24.f - 1.f) << i;
            ASSERT_LE(t->getCorner0().y, 48.f + 1.f) << i;
        }
    }
    // The belt stays one piece: every tile's back edge is another's front edge, but the last.
    std::vector<float> fronts;
    for (const auto* t : all) fronts.push_back(t->getCorner0().y);
    // Tiles wrap one at a time, so their order in the list no longer matches their order on the
    // field. Sorted by front edge, neighbours must lie exactly one tile length of 4 apart; a gap
    // or an overlap would show as another distance.
    std::sort(fronts.begin(), fronts.end());
    for (size_t i = 1; i < fronts.size(); ++i) EXPECT_NEAR(fronts[i] - fronts[i - 1], 4.f, 1e-3f);
}

// --- ice -------------------------------------------------------------------------------------

class IceTest : public DrawNodeBuildingTest {
protected:
    // The area's ID. Ice blocks are given it as their sub value, which ties a block to the area
    // that knows its neighbours.
    static constexpr uint32_t kArea = 300;
    void SetUp() override {
        DrawNodeBuildingTest::SetUp();
        area = dynamic_cast<DrawNodeBuildingIceArea*>(locObj(kArea, DrawNodeBuilding::kTypeIceArea, 0, false, 0,
                                                             FXYH(4.f, 2.f, 0.f)));
        ASSERT_NE(area, nullptr);
        // Event 13 sets the size of the grid, here 4 columns by 3 rows. Blocks can be entered only
        // after that, so it belongs in the set-up and not in the single tests.
        area->runAction_BuildingEvent(13, 4, 3, 0);
    }
    DrawNodeBuildingIce* block(uint32_t id, int col, int row) {
        auto* ice = dynamic_cast<DrawNodeBuildingIce*>(
            locObj(id, DrawNodeBuilding::kTypeIceBlock, kArea, false, 0, FXYH(5.f + 3.f * col, 2.f + 2.f * row, 0.f)));
        EXPECT_NE(ice, nullptr);
        // Event 8 tells the block its column and row in the grid. From then on its cell counts as
        // taken for its neighbours, even before it freezes.
        ice->runAction_BuildingEvent(8, col, row, 0);
        return ice;
    }
    // Finds out which of the 16 joined pictures a sheet shows by comparing it with each. An empty
    // string means that there is no sheet under this tag, and "?" that there is one with some
    // other picture, so a failed check tells the two apart.
    std::string frameOf(DrawNodeBuildingIce* ice, int tag) {
        IceSprite* sprite = ice->getIceSprite(tag);
        if (!sprite) return "";
        for (int i = 1; i <= 16; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "MAP_ice_ice%02d", i);
            if (sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(name))) return name;
        }
        return "?";
    }
    DrawNodeBuildingIceArea* area = nullptr;
};

TEST_F(IceTest, TheNeighbourTableNamesEverySideCombination) {
    struct Case {
        bool b, f, l, r;
        const char* frame;
    };
    // The flags are in the order back, front, left, right, and 1 means open, without ice on that
    // side. So {1, 0, 1, 1} is a block joined only at the front.
    for (const Case& c : {Case{0, 0, 0, 0, "MAP_ice_ice01"}, Case{1, 0, 0, 0, "MAP_ice_ice02"},
                          Case{0, 0, 0, 1, "MAP_ice_ice03"}, Case{1, 0, 1, 1, "MAP_ice_ice16"},
                          Case{0, 1, 1, 1, "MAP_ice_ice14"}, Case{1, 1, 1, 1, "MAP_ice_ice10"},
                          Case{1, 1, 0, 0, "MAP_ice_ice11"}, Case{0, 1, 1, 0, "MAP_ice_ice08"}}) {
        IceSpriteName name;
        name.openBack = c.b;
        name.openFront = c.f;
        name.openLeft = c.l;
        name.openRight = c.r;
        EXPECT_EQ(name.getName(), c.frame);
    }
}

TEST_F(IceTest, ALoneBlockIsOpenAllRoundAndCellsOffTheGridAreIgnored) {
    DrawNodeBuildingIce* lone = block(310, 1, 1);
    // Event 9 is the signal that a freeze is coming, here in 20 frames. The sheet exists from this
    // moment but is still fully transparent.
    lone->runAction_BuildingEvent(9, 20, 0, 0);
    EXPECT_EQ(frameOf(lone, lone->getSpriteTag()), "MAP_ice_ice10");
    EXPECT_EQ(lone->getIceSprite(lone->getSpriteTag())->getOpacity(), 0);
    // The valid columns are 0 to 3 and the rows 0 to 2, so these three calls are each just outside
    // the grid. Writing there is ignored, and reading gives null for the record and 0 for the ID.
    area->setIceInfo(-1, 0, 7);
    area->setIceInfo(4, 0, 7);
    area->setIceInfo(0, 3, 7);
    EXPECT_EQ(area->getIceInfo(-1, 0), nullptr);
    EXPECT_EQ(area->getIceChrID(4, 0), 0u);
    EXPECT_EQ(area->getIceChrID(0, 3), 0u);
    // A grid without columns has no cells, whatever its row count, so even (0, 0) is outside it
    // now.
    area->runAction_BuildingEvent(13, 0, 5, 0);
    EXPECT_EQ(area->getIceChrID(0, 0), 0u);
    EXPECT_EQ(area->getIceInfo(0, 0), nullptr);
}

TEST_F(IceTest, AFrozenNeighbourGetsAJoinedSheetAtTheSignalAndSwapsItInAtTheFreeze) {
    DrawNodeBuildingIce* first = block(320, 1, 1);
    DrawNodeBuildingIce* second = block(321, 2, 1);
    first->runAction_BuildingEvent(9, 20, 0, 0);
    // Event 10 is the freeze itself. Only a block that has got this far is given a new sheet when
    // a neighbour joins it, as the later part of the test shows.
    first->runAction_BuildingEvent(10, 0, 0, 0);
    const int firstTag = first->getSpriteTag();
    EXPECT_EQ(frameOf(first, firstTag), "MAP_ice_ice15");  // open but to the right: the second's cell counts
    second->runAction_BuildingEvent(9, 20, 0, 0);
    EXPECT_EQ(frameOf(second, second->getSpriteTag()), "MAP_ice_ice13");  // its left side joins the first
    // Between the neighbour's signal and its freeze the first block holds two sheets: the old one,
    // kept under the old tag, and the new joined one. The area remembers its ID so that the swap
    // happens when the second block freezes.
    EXPECT_EQ(first->getOldSpriteTag(), firstTag);
    EXPECT_NE(first->getSpriteTag(), 0);
    EXPECT_EQ(area->getResetIds(), std::vector<uint32_t>{320});
    second->runAction_BuildingEvent(10, 0, 0, 0);
    EXPECT_TRUE(area->getResetIds().empty());
    EXPECT_EQ(first->getOldSpriteTag(), 0);
    // The old tag is cleared at once, but the sheet itself takes a few frames to fade out; 20
    // frames cover that.
    for (int i = 0; i < 20; ++i) pump.step();
    EXPECT_EQ(first->getIceSprite(firstTag), nullptr);  // the old sheet faded out and went

    // A neighbour that has not frozen yet keeps its sheet.
    DrawNodeBuildingIce* third = block(322, 1, 2);
    third->runAction_BuildingEvent(9, 20, 0, 0);
    DrawNodeBuildingIce* fourth = block(323, 0, 2);
    // The tag is read after the fourth block has been placed, so a change found below can only
    // come from the fourth block's signal.
    const int thirdTag = third->getSpriteTag();
    fourth->runAction_BuildingEvent(9, 20, 0, 0);
    EXPECT_EQ(third->getSpriteTag(), thirdTag);
    EXPECT_EQ(third->getOldSpriteTag(), 0);
}

TEST_F(IceTest, ForAViewerOnTeamBLeftAndRightSwap) {
    block(330, 1, 1)->runAction_BuildingEvent(10, 0, 0, 0);
    IceSpriteName name;
    // Asks about the empty cell to the right of the frozen block. For a viewer on team 1 the ice
    // is on its left, so only the right side is open. On team 2 the field is seen from the other
    // end and the two sides trade places, although the grid has not changed.
    area->getIceSpriteName(2, 1, name, false);
    EXPECT_TRUE(name.openRight);
    EXPECT_FALSE(name.openLeft);
    CLDB::GetUserInfo(kViewer)->teamIndex = 2;
    area->getIceSpriteName(2, 1, name, false);
    EXPECT_FALSE(name.openRight);
    EXPECT_TRUE(name.openLeft);
    CLDB::GetUserInfo(kViewer)->teamIndex = 1;
}

TEST_F(IceTest, SparklesComeFasterAsTheFreezeNearsAndStopInItsLastNineFrames) {
    struct Case {
        int frames;
        std::vector<int> sparkles;
    };
    // The gaps shrink as the freeze comes closer: over 100 frames they are 18, 18, 14, 14, 10, 10,
    // 6 and 6. Over 40 frames they are 18 and 14, with nothing more after frame 32, and a signal
    // of 9 frames has its first sparkle only.
    for (const Case& c : {Case{9, {0}}, Case{40, {0, 18, 32}}, Case{100, {0, 18, 36, 50, 64, 74, 84, 90, 96}}}) {
        IceEffect* effect = IceEffect::create();
        ASSERT_NE(effect, nullptr);
        effect->setBattleFieldPos(FXYH(3.f, 3.f, 0.f));
        effect->eventStartSignal(c.frames);
        std::vector<int> seen;
        // Runs 20 frames past the freeze so that a sparkle coming too late would be recorded as
        // well. The effect is not on the field itself; it moves only by the update() call in this
        // loop.
        for (int frame = 0; frame < c.frames + 20; ++frame) {
            const int before = delayedEffects();
            effect->update(kDt);
            if (delayedEffects() > before) seen.push_back(frame);
        }
        EXPECT_EQ(seen, c.sparkles) << c.frames;
        for (engine::Node* child : std::vector<engine::Node*>(field->getChildren().begin(), field->getChildren().end()))
            if (dynamic_cast<BattleDelayEffectNode*>(child)) child->removeFromParent();
    }
}

TEST_F(IceTest, BlocksFreezingInOneFrameMakeOneSmokeSound) {
    setUpSound({"SE_ICE_SMOKE"});
    std::vector<DrawNodeBuildingIce*> blocks = {block(340, 0, 0), block(341, 1, 0), block(342, 3, 2)};
    // All three blocks go through both events without a frame in between. The sound is therefore
    // requested three times within one frame but must be heard once; the step after that shows
    // that the other two requests were not just put off.
    for (DrawNodeBuildingIce* ice : blocks) ice->runAction_BuildingEvent(9, 20, 0, 0);
    for (DrawNodeBuildingIce* ice : blocks) ice->runAction_BuildingEvent(10, 0, 0, 0);
    EXPECT_EQ(blocks[0]->getLastEvent(), 10);
    pump.step();
    EXPECT_EQ(cueLog.started(), std::vector<std::string>{"SE_ICE_SMOKE"});
    pump.step();
    EXPECT_TRUE(cueLog.started().empty());
}

// --- forest habitants ------------------------------------------------------------------------

class HabitantTest : public DrawNodeBuildingTest {
protected:
    void SetUp() override {
        DrawNodeBuildingTest::SetUp();
        addSparkModel("BASS_FRS", {"BASE_std", "BASE_in", "BASE_in-out", "BASE_out", "BASE_out-in"});
        addSparkModel("MAP_FOREST", {"chara01_std", "chara01_walk", "chara01_run", "chara01_surprise", "chara02_std",
                                     "chara02_walk", "chara02_run", "chara02_surprise", "chara03_std", "chara03_walk",
                                     "chara03_run", "chara03_surprise"});
        useField(DrawNodeBuilding::kFieldForest);
        base = placed(DrawNodeBuilding::createBase(executor.get(), 400, 0, false), FXYH(10.f, 10.f, 0.f));
        ASSERT_NE(base, nullptr);
    }
    // Creates a habitant by hand, in addition to those the base releases itself on its first
    // update. It is tied to its home by the base's ID, 400, through which it learns whether a unit
    // is near.
    ForestHabitant* habitant() {
        ForestHabitant* h = ForestHabitant::create(executor.get(), 400, FXYH(10.f, 10.f, 0.f), FXYH(1.f, -0.7f, 0.f));
        field->addChild(h);
        return h;
    }
    DrawNodeBuilding* base = nullptr;
};

TEST_F(HabitantTest, AHabitantStaysInsideWhileAUnitIsNearAndComesOutOtherwise) {
    Util::InitPresentationRand(7);
    unitAt(500, IXYH(12, 12, 0));
    // The base looks for units only now and then, for the first time in its 11th to 15th update.
    // 20 updates make sure that it has looked before the result is asserted.
    for (int i = 0; i < 20; ++i) base->update(kDt);
    ASSERT_TRUE(base->isUnitNear());
    ForestHabitant* h = habitant();
    // 600 moves are far more than a habitant waits inside when nothing is near, so still being
    // inside shows that the unit holds it back.
    for (int i = 0; i < 600; ++i) h->updateMove();
    EXPECT_EQ(h->getState(), ForestHabitant::kInside);
    executor->eraseChr(500);
    for (int i = 0; i < 20; ++i) base->update(kDt);
    ASSERT_FALSE(base->isUnitNear());
    // Taken before the habitant comes out, because the base's count goes down by one when it does.
    // That count also works the door, so a habitant that left without reporting would keep the
    // door from opening.
    const int inside = base->getHabitantsInside();
    int guard = 0;
    while (h->getState() <= ForestHabitant::kInside && guard++ < 2000) h->updateMove();
    while (h->getState() != ForestHabitant::kWalking && guard++ < 2000) h->updateMove();
    EXPECT_EQ(h->getState(), ForestHabitant::kWalking);
    EXPECT_EQ(base->getHabitantsInside(), inside - 1);
}

TEST_F(HabitantTest, WalkingPointsStayOnTheFieldsRowsAndAwayFromHomeDoorAndHabitant) {
    ForestHabitant* h = habitant();
    struct Case {
        FXYH point;
        bool allowed;
    };
    // Both row limits are excluded: -2 and 23 are refused, -1.9 and 22.9 allowed. Near the base
    // the last two points differ only in x: they are 2.98 and 3.18 cells from its centre, one just
    // too close and the other just far enough.
    for (const Case& c : {Case{FXYH(5.f, -2.f, 0.f), false}, Case{FXYH(5.f, -1.9f, 0.f), true},
                          Case{FXYH(5.f, 22.9f, 0.f), true}, Case{FXYH(5.f, 23.f, 0.f), false},
                          Case{FXYH(11.5f, 11.5f, 0.f), false}, Case{FXYH(12.9f, 9.3f, 0.f), false},
                          Case{FXYH(13.1f, 9.3f, 0.f), true}}) {
        EXPECT_EQ(h->isWalkingPointAllowed(c.point), c.allowed) << c.point.x << "," << c.point.y;
    }
}

TEST_F(HabitantTest, AWalkNeverCutsThroughTheBaseAndTheWayHomeEndsOnTheDoorPoint) {
    for (unsigned seed : {3u, 11u, 29u}) {
        Util::InitPresentationRand(seed);
        ForestHabitant* h = habitant();
        bool left = false;
        int walkingFrames = 0;
        for (int i = 0; i < 3000 && walkingFrames < 400; ++i) {
            h->updateMove();
            // Only walking and resting are checked. On its way out of the door or back in, the
            // habitant has to come close to the base, so those frames would break the rule without
            // being wrong.
            if (h->getState() != ForestHabitant::kWalking && h->getState() != ForestHabitant::kResting) continue;
            ++walkingFrames;
            const FXYH p = h->getBattleFieldPos();
            const float d = std::hypot(p.x - 10.f, p.y - 10.f);
            // The distance rule applies once the habitant has been more than 2.2 cells away, since
            // its way starts right beside the base. From then on it must stay beyond 1.8; the gap
            // between the two limits keeps small movements around one value from failing the test.
            if (d > 2.2f) left = true;
            if (left) {
                ASSERT_GT(d, 1.8f) << seed << " frame " << i;
            }
        }
        EXPECT_TRUE(left) << seed;
        // Grown out (its growing runs as an action), then a unit comes: the
        // habitant gets surprised and runs home.
        for (int i = 0; i < 8; ++i) pump.step();
        ASSERT_NE(h->getModel(), nullptr);
        EXPECT_EQ(h->getModel()->getScale(), 1.f);
        unitAt(500, IXYH(12, 12, 0));
        for (int i = 0; i < 20; ++i) base->update(kDt);
        // One guard is shared by both loops below, so together they get about 3000 steps before
        // the test gives up on this seed.
        int guard = 0;
        while (h->getState() != ForestHabitant::kSurprised && guard++ < 3000) h->updateMove();
        // The surprise plays through under the frame pump, then the run home.
        while (h->getState() != ForestHabitant::kEntering && guard++ < 3000) pump.step();
        ASSERT_EQ(h->getState(), ForestHabitant::kEntering) << seed;
        EXPECT_EQ(h->getWait(), 11);
        // Shrinks from the 6th frame on over 4 frames; placed on the door after 11.
        for (int i = 0; i < 5; ++i) pump.step();
        EXPECT_EQ(h->getModel()->getScale(), 1.f);
        // This is the 11th step since entering began: the model has shrunk to nothing, but the
        // state has not changed yet. The 12th step puts the habitant on its door point and makes
        // it count as inside.
        for (int i = 0; i < 6; ++i) pump.step();
        EXPECT_EQ(h->getModel()->getScale(), 0.f);
        EXPECT_EQ(h->getState(), ForestHabitant::kEntering);
        pump.step();
        EXPECT_EQ(h->getState(), ForestHabitant::kInside);
        EXPECT_EQ(h->getBattleFieldPos(), h->getDoorPoint());
        // The unit is removed and the base given 20 updates to notice. Otherwise the next seed's
        // habitant would find a unit still reported as near and would not come out.
        executor->eraseChr(500);
        for (int i = 0; i < 20; ++i) base->update(kDt);
        h->removeFromParent();
    }
}

}  // namespace
}  // namespace executortest
