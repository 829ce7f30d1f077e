// The unit walking strip of the town's loading scene: which units walk, in
// which categories, where the first walkers stand, the spawn countdown, the
// walkers themselves and the quad sets the strip protects.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "Animation/QuadSet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIBase.h"
#include "UnitWalkingLayer.h"
#include "Util/Rand.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

using UnitWalkingComponent::WalkUnitPosNode;

// Units of the slime model: 10000 the leader; 20010 size 1, 35 frames a
// move; 20020 size 2; 20030 size 2 flying; 21070 size 3 without movement
// frames; 21080 size 4 (never walks); 20040 size 1 walking once.
const char* const kUnits = R"({"ParamArray":[
  {"ID":10000,"mcode":"SLM","size":1,"frmMoveN":35,"tapAction":1},
  {"ID":20010,"mcode":"SLM","size":1,"frmMoveN":35,"tapAction":1},
  {"ID":20020,"mcode":"SLM","size":2,"frmMoveN":70,"tapAction":1},
  {"ID":20030,"mcode":"SLM","size":2,"mvTypeSky":1,"frmMoveN":10,"tapAction":1},
  {"ID":21070,"mcode":"SLM","size":3,"frmMoveN":0,"tapAction":1},
  {"ID":21080,"mcode":"SLM","size":4,"frmMoveN":35,"tapAction":1},
  {"ID":20040,"mcode":"SLM","size":1,"frmMoveN":35,"tapAction":1,"summonLimit":1}]})";

// Gives each test the seven units above as master data, a loaded slime model and an empty list of
// remembered walkers. The tests then set the player's deck, create a strip for it and read the
// strip's state, in the later ones while stepping frames.
class UnitWalkingLayerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(std::string(PROJECT_RESOURCES_DIR) + "/", true);
        master = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(kUnits)));
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        ASSERT_TRUE(creator->appendByJson("AnmM01.json"));
        creator->setUpCrMdlModels();
        // A fixed seed makes the random picks and countdowns repeat from run to run; checks such
        // as a walker starting beyond the right edge depend on the draws.
        Util::InitPresentationRand(7);
        // The remembered walkers are static and outlive a test. The first test ends with 16 of
        // them, which would otherwise be carried into the next one.
        UnitWalkingLayer::ClearWalkingUnit();
    }
    // Takes pairs of unit ID and level and builds the user JSON from them, with a comma before
    // each entry but the first. {{10000, 1}} becomes {"unit":[{"unitID":10000,"lv":1}]}.
    void deck(const std::vector<std::pair<int, int>>& unitsAndLevels) {
        std::string units;
        for (const auto& u : unitsAndLevels) {
            units += (units.empty() ? "" : ",") + std::string("{\"unitID\":") + std::to_string(u.first) +
                     ",\"lv\":" + std::to_string(u.second) + "}";
        }
        CslTown::UpdateCurrentUserWithJson(testkit::parseJson(("{\"unit\":[" + units + "]}").c_str()));
    }
    // Takes zero or more JSON records; an empty string loads an empty table, which stands for a
    // master value that is not set.
    void loadingCount(const char* records) {
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonText("{\"ParamArray\":[" + std::string(records) + "]}"));
    }
    // Returns a snapshot of the strip's walkers. Stepping frames adds and removes walkers, so the
    // tests ask again after a step instead of keeping the list.
    static std::vector<WalkUnitPosNode*> walkers(const UnitWalkingLayer* strip) {
        return strip->getChildrenOfType<WalkUnitPosNode>();
    }
    DataBase::MasterData* master = nullptr;
};

TEST_F(UnitWalkingLayerTest, LoadingCountsAndTheRememberedWalkers) {
    // The count is the master value, or 5 when it is missing or 0, and never more than the deck
    // holds: 12 with a deck of 8 gives 8, and the default 5 with a deck of 2 gives 2. The key
    // decides, as the record with the same id but another key is ignored.
    struct Case {
        const char* values;
        int deckSize;
        int count;
    } cases[] = {
        {"", 8, 5},
        {R"({"id":607,"key":"LOADING_CHR_NUM","value":3})", 8, 3},
        {R"({"id":607,"key":"LOADING_CHR_NUM","value":0})", 8, 5},
        {R"({"id":607,"key":"LOADING_CHR_NUM","value":12})", 8, 8},
        {R"({"id":607,"key":"OTHER","value":3})", 8, 5},
        {"", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        loadingCount(c.values);
        EXPECT_EQ(UnitWalkingLayer::getLoadingUnitCount(c.deckSize), c.count);
    }

    // A deck of 8 without the master value: the leader and 4 others, the leader last.
    loadingCount("");
    const std::vector<int32_t> eight = {20010, 10000, 20020, 20030, 21070, 21080, 20040, 20050};
    std::vector<std::pair<int, int>> units;
    for (int32_t id : eight) units.emplace_back(id, 1);
    deck(units);
    UnitWalkingLayer::SetWalkingUnit(eight);
    ASSERT_EQ(UnitWalkingLayer::msiWalkingUnitsCount, 5);
    EXPECT_EQ(UnitWalkingLayer::msWalkingUnits[4], 10000);
    // Copies the first four only, leaving out the leader in slot 4. Which four were picked is not
    // fixed here, just that they come from the deck and differ from each other.
    std::vector<int32_t> remembered(UnitWalkingLayer::msWalkingUnits, UnitWalkingLayer::msWalkingUnits + 4);
    for (int32_t id : remembered) {
        EXPECT_NE(id, 10000);
        EXPECT_NE(std::find(eight.begin(), eight.end(), id), eight.end());
    }
    // std::unique finds only neighbouring duplicates, so the IDs are sorted first; getting end()
    // back means that no ID occurs twice.
    std::sort(remembered.begin(), remembered.end());
    EXPECT_EQ(std::unique(remembered.begin(), remembered.end()), remembered.end());

    // The next strip takes them and forgets them.
    UnitWalkingLayer* strip = UnitWalkingLayer::create(-1);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getWalkingUnitIDs().size(), 5u);
    EXPECT_EQ(UnitWalkingLayer::msiWalkingUnitsCount, 0);

    // At most 16 are remembered.
    for (int i = 0; i < 17; ++i) UnitWalkingLayer::AppendWalkingUnit(30000 + i);
    EXPECT_EQ(UnitWalkingLayer::msiWalkingUnitsCount, 16);
    EXPECT_EQ(UnitWalkingLayer::msWalkingUnits[15], 30015);
}

// Eight IDs go in and five get a category. Left out are 21080 for its size, 20050, which has level
// 0 and no master record, and 99999, which is in neither the deck nor the master data.
TEST_F(UnitWalkingLayerTest, CategoriesWeightsAndSpeeds) {
    deck({{10000, 1}, {20010, 2}, {20020, 1}, {20030, 1}, {21070, 1}, {21080, 1}, {20050, 0}});
    UnitWalkingLayer* strip =
        UnitWalkingLayer::create(1, {21070, 20010, 10000, 20030, 20020, 21080, 20050, 99999});
    ASSERT_NE(strip, nullptr);
    // The strip follows only 40% of the widget scale's distance from 1: a widget scale of 1.25
    // gives 1 + 0.25 * 0.4 = 1.1.
    const float s = 1.f + (getWidgetScaleOnScreen() - 1.f) * 0.4f;
    EXPECT_FLOAT_EQ(strip->getStripScale(), s);
    EXPECT_FLOAT_EQ(WalkUnitPosNode::msfWidgetScale, s);
    // Weights pushed when a category gets its first unit: 3 (size 3) first, then 0, then the flyer's 3, then 1.
    std::vector<int32_t> picks;
    // The arguments are count, then value. The list has 12 entries in the order the categories
    // first appear in the ID list; 10000 joins category 0 after 20010 and adds no second run of
    // seven zeros.
    picks.insert(picks.end(), 1, 2);
    picks.insert(picks.end(), 7, 0);
    picks.insert(picks.end(), 1, 3);
    picks.insert(picks.end(), 3, 1);
    EXPECT_EQ(strip->getCategoryPickList(), picks);
    // On the ground the category is the size minus 1, and units keep the order of the ID list. A
    // flyer goes to category 3 whatever its size, as 20030 of size 2 shows.
    ASSERT_EQ(strip->getCategory(0).size(), 2u);  // 20010, 10000
    ASSERT_EQ(strip->getCategory(1).size(), 1u);  // 20020
    ASSERT_EQ(strip->getCategory(2).size(), 1u);  // 21070
    ASSERT_EQ(strip->getCategory(3).size(), 1u);  // 20030 flies
    struct Case {
        int category;
        std::size_t index;
        float speed;
        bool flying;
    } cases[] = {{0, 0, 2.f * s, false}, {1, 0, 1.f * s, false}, {2, 0, 3.f * s, false}, {3, 0, 7.f * s, true}};
    for (const Case& c : cases) {
        const auto& info = strip->getCategory(c.category)[c.index];
        EXPECT_FLOAT_EQ(info.speed, c.speed) << c.category;
        EXPECT_EQ(info.flying, c.flying) << c.category;
        EXPECT_EQ(info.getModelName(), "SLM");
        EXPECT_EQ(info.getTeam(), 1);
    }

    // The graphics option on: only the leader walks.
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 1;
    // The leader stands second in this list and is still the one kept; 20010 is dropped although
    // it has the same size and category.
    UnitWalkingLayer* light = UnitWalkingLayer::create(1, {20010, 10000, 20020});
    EXPECT_EQ(light->getCategoryPickList(), std::vector<int32_t>(7, 0));
    ASSERT_EQ(light->getCategory(0).size(), 1u);
    EXPECT_EQ(light->getCategory(1).size(), 0u);
}

TEST_F(UnitWalkingLayerTest, FirstWalkersSpawnsAndTheWalkersThemselves) {
    // A window whose widget scale is 1.25: strip scale 1.1.
    director()->setFrameSize(1280, 800);
    // The window is set before any strip is created, since the strip's scale and the positions
    // checked below follow from it.
    director()->setDesignResolutionSize(1280, 800, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();
    deck({{10000, 1}, {20030, 1}});
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        UnitWalkingLayer* strip = UnitWalkingLayer::create(direction, {10000, 20030});
        ASSERT_NE(strip, nullptr);
        const float s = strip->getStripScale();
        ASSERT_FLOAT_EQ(s, 1.1f);
        EXPECT_FLOAT_EQ(strip->getUnitBasePointY(5), 160.f + 5.f);
        // The first walkers exist as soon as create() returns, before the strip is in a scene, so
        // these checks see them where they were placed and not yet moved.
        const auto first = walkers(strip);
        ASSERT_GT(first.size(), 3u);
        float highest = 0.f;
        for (WalkUnitPosNode* w : first) {
            const float x = w->getPositionX();
            EXPECT_FLOAT_EQ(w->getScale(), s);
            EXPECT_FLOAT_EQ(w->getPositionY(), 160.f);
            EXPECT_FLOAT_EQ(w->getDirection(), static_cast<float>(direction));
            const int category = w->getCreateInfo().flying ? 3 : 0;
            EXPECT_EQ(w->getLocalZOrder(), 800 - 160 - category + 100);
            if (direction == 1) {
                EXPECT_GE(x, 30.f * s);
                EXPECT_LT(x, 1280.f);
            } else {
                // The limit is 1250 * 1.1 = 1375, past the screen's 1280, which leaves room for
                // the walkers expected beyond the right edge.
                EXPECT_LE(x, (1280.f - 30.f) * s);
            }
            highest = std::max(highest, x);
        }
        if (direction == -1) {
            EXPECT_GT(highest, 1280.f) << "some start beyond the right edge and walk in";
        }

        scene->addChild(strip);
        pump.step(2);  // entering the scene, then the walkers' first update
        // Models on the first frame: "walk", mirrored for -1, flyers 200 up; quad sets protected once.
        for (WalkUnitPosNode* w : walkers(strip)) {
            // A walker's model is made in its update and not with the walker, so the model can be
            // looked at only after the steps above.
            ASSERT_TRUE(w->isModelCreated());
            AEAnm::AnmNode* model = w->getModel();
            ASSERT_NE(model, nullptr);
            EXPECT_TRUE(model->isCurrentAnm("walk"));
            EXPECT_EQ(model->getScaleX() < 0.f, direction < 0);
            EXPECT_FLOAT_EQ(model->getPositionY(), w->getCreateInfo().flying ? 200.f : 0.f);
        }
        ASSERT_GE(strip->getProtectedQuadSetCount(), 1u);
        // The handle is kept by value because it is looked up again after the strip and its
        // walkers are gone.
        const AEAnm::HQuadSetValue handle = walkers(strip).front()->getModel()->getHQuadSet().getValue();
        ASSERT_TRUE(AEAnm::QuadSetCache::sharedCache()->getInfo(handle)->protect);

        // The spawn countdown: a new walker every 10..79 frames, not full size, growing to s.
        int spawned = 0;
        for (int frame = 0; frame < 200; ++frame) {
            const std::size_t before = walkers(strip).size();
            pump.step();
            const int countdown = strip->getSpawnCountdown();
            // The spawn is noticed by the number of walkers growing. If one leaves in the same
            // frame the number stays level, and that spawn is merely not counted.
            if (walkers(strip).size() > before) {
                ++spawned;
                EXPECT_GE(countdown, 10);
                EXPECT_LT(countdown, 80);
            }
        }
        // Even two of the longest waits, 158 frames, fit into the 200 frames stepped.
        EXPECT_GT(spawned, 1);
        WalkUnitPosNode* fresh = nullptr;
        for (WalkUnitPosNode* w : walkers(strip)) {
            // Looks within 200 of the side where walkers enter: below 200 when they walk right,
            // above 1280 - 200 = 1080 when they walk left. A walker found there is also far from
            // the edge where it would be removed.
            if (direction == 1 ? w->getPositionX() < 200.f : w->getPositionX() > 1080.f) fresh = w;
        }
        ASSERT_NE(fresh, nullptr);
        // Twelve frames have to be enough for a new walker to grow to the strip's scale.
        pump.step(12);
        EXPECT_NEAR(fresh->getScale(), s, 1e-4);
        // Walkers leave 100 beyond the far edge.
        for (WalkUnitPosNode* w : walkers(strip)) {
            EXPECT_GE(w->getPositionX(), -100.f);
            EXPECT_LE(w->getPositionX(), 1380.f);
        }
        // The extra reference keeps the strip alive through removal from its parent, so that it
        // ends at release() and the protection can be checked right after.
        strip->retain();
        strip->removeFromParent();
        strip->release();  // the strip goes: protection lifted
        pump.step();
        const auto* info = AEAnm::QuadSetCache::sharedCache()->getInfo(handle);
        // The cache may have dropped the quad set by now, which is fine too; if it is still there,
        // it must no longer be protected.
        if (info) {
            EXPECT_FALSE(info->protect);
        }
    }
}

TEST_F(UnitWalkingLayerTest, NoUsableUnitRetriesEvery3To7FramesAndAUnitWalksItsMaxCountAtMost) {
    engine::Scene* scene = startScene();
    deck({{21080, 1}});
    // The only unit has size 4 and fits no category, so there is nothing to pick from and each
    // spawn attempt comes to nothing.
    UnitWalkingLayer* empty = UnitWalkingLayer::create(1, {21080});
    scene->addChild(empty);
    EXPECT_TRUE(empty->getCategoryPickList().empty());
    for (int frame = 0; frame < 60; ++frame) {
        const int before = empty->getSpawnCountdown();
        pump.step();
        // A countdown of 1 or less runs out in this step, so the value read afterwards is a fresh
        // one. It lies in the short retry range, not in the 10 to 79 that follows a real spawn.
        if (before <= 1) {
            EXPECT_GE(empty->getSpawnCountdown(), 3);
            EXPECT_LE(empty->getSpawnCountdown(), 7);
        }
    }
    EXPECT_TRUE(walkers(empty).empty());

    // 20040 may walk once over the strip's life.
    deck({{20040, 1}});
    UnitWalkingLayer* once = UnitWalkingLayer::create(1, {20040});
    scene->addChild(once);
    // The limit already holds while the first walkers are placed: one stands here, where the strip
    // without a limit had more than three.
    EXPECT_EQ(walkers(once).size(), 1u);
    EXPECT_EQ(once->getCategory(0)[0].createdCount, 1);
    pump.step(300);
    // The walker may have left the strip by now, so none is allowed as well as one. createdCount
    // stays at 1 even then, which is why the unit does not come back.
    EXPECT_LE(walkers(once).size(), 1u);
    EXPECT_EQ(once->getCategory(0)[0].createdCount, 1);
    // A direct call is refused as well, so the limit does not depend on the spawn countdown.
    EXPECT_FALSE(once->createOneUnit(engine::Point(0, 0), 1, true));
}

}  // namespace
