// The character viewer: the touch controller's pan and pinch, the text log,
// the model layer's single model, grid and effects, the parade, and the
// viewer's menus, loading and frame stepping over the packaged models.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ErrorLog.h"
#include "Debug/ChrViewer.h"
#include "Debug/DebugLayer.h"
#include "Util/MenuMyAdvanced.h"
#include "Util/Rand.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "support/EngineTest.h"

using ChrViewerComponent::CreatorAllModel;
using ChrViewerComponent::ModelLayer;
using ChrViewerComponent::SimpleTouchController;
using ChrViewerComponent::TextLogLayer;

namespace {

class ChrViewerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
        ASSERT_TRUE(EffectWithParticleCache::sharedCache()->initByJson("EffectList.json"));
        scene = startScene();
    }
    void TearDown() override {
        AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(false);
        AEAnm::ErrorLog::sharedErrorLog()->clearLog();
        EngineTest::TearDown();
    }

    ChrViewer* openViewer() {
        engine::Scene* viewerScene = ChrViewer::scene();
        EXPECT_NE(viewerScene, nullptr);
        if (!viewerScene) return nullptr;
        director()->replaceScene(viewerScene);
        pump.step(1);
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* viewer = dynamic_cast<ChrViewer*>(child)) return viewer;
        return nullptr;
    }
    // The list item showing `text`, or null.
    static engine::MenuItem* itemNamed(engine::Node* menu, const std::string& text) {
        if (!menu) return nullptr;
        for (engine::Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (!item) continue;
            if (auto* font = dynamic_cast<engine::MenuItemLabel*>(item)) {
                auto* label = dynamic_cast<engine::LabelTTF*>(font->getLabel());
                if (label && label->getString() == text) return item;
            }
            for (engine::Node* inner : item->getChildren()) {
                auto* label = dynamic_cast<engine::LabelTTF*>(inner);
                if (label && label->getString() == text) return item;
            }
        }
        return nullptr;
    }
    static std::vector<std::string> logLines(ChrViewer* viewer) {
        std::vector<std::string> out;
        for (engine::Node* child : viewer->getTextLog()->getContent()->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) out.push_back(label->getString());
        return out;
    }
    static bool hasLine(ChrViewer* viewer, const std::string& line) {
        for (const std::string& text : logLines(viewer))
            if (text == line) return true;
        return false;
    }
    // Chooses a model from the list and waits for the load to finish.
    void loadModel(ChrViewer* viewer, const std::string& name) {
        engine::MenuItem* item = itemNamed(viewer->getModelList(), name);
        ASSERT_NE(item, nullptr) << name;
        viewer->menuModel(item);
        for (int i = 0; i < 5 && !viewer->getPendingName().empty(); ++i) pump.step(1);
        ASSERT_TRUE(viewer->getPendingName().empty());
    }
    void chooseAnm(ChrViewer* viewer, const std::string& text) {
        engine::MenuItem* item = itemNamed(viewer->getAnmList(), text);
        ASSERT_NE(item, nullptr) << text;
        viewer->menuAnm(item);
    }
    static std::vector<std::string> anmTexts(ChrViewer* viewer) {
        std::vector<std::string> out;
        for (const auto& entry : viewer->getAnmEntries()) out.push_back(entry.text);
        return out;
    }

    engine::Scene* scene = nullptr;
};

// --- The touch controller

TEST_F(ChrViewerTest, OneFingerPansTwoPinchAndLiftingOneOfAPinchPansOnWithoutAJump) {
    SimpleTouchController c;
    c.reset();
    ASSERT_TRUE(c.began(0, {100.f, 100.f}));
    c.moved(0, {130.f, 90.f});
    EXPECT_EQ(c.getPosition(), engine::Point(30.f, -10.f));
    ASSERT_TRUE(c.began(1, {200.f, 90.f}));
    EXPECT_FALSE(c.began(1, {0.f, 0.f})) << "an active touch";
    EXPECT_FALSE(c.began(2, {0.f, 0.f})) << "a third finger";
    c.moved(2, {500.f, 500.f});
    EXPECT_EQ(c.getTouchCount(), 2);
    EXPECT_EQ(c.getPosition(), engine::Point(30.f, -10.f));
    // Start distance 70; now 140: scale 2, the position doubled alike.
    c.moved(1, {270.f, 90.f});
    EXPECT_FLOAT_EQ(c.getScale(), 2.f);
    EXPECT_EQ(c.getPosition(), engine::Point(60.f, -20.f));
    c.ended(1);
    c.moved(0, {140.f, 95.f});
    EXPECT_EQ(c.getPosition(), engine::Point(70.f, -15.f)) << "pans on from where the pinch left off";
    EXPECT_FLOAT_EQ(c.getScale(), 2.f);
}

TEST_F(ChrViewerTest, APinchWhoseTouchesStartAtOnePointSkipsTheScaleStep) {
    SimpleTouchController c;
    c.reset();
    c.began(0, {50.f, 50.f});
    c.began(1, {50.f, 50.f});
    c.moved(1, {80.f, 50.f});
    EXPECT_TRUE(std::isfinite(c.getScale()));
    EXPECT_FLOAT_EQ(c.getScale(), 1.f);
    EXPECT_TRUE(std::isfinite(c.getPosition().x));
}

// --- The text log

TEST_F(ChrViewerTest, TheLogFollowsTheNewestLineUnlessDraggingAndOnlyALeftEdgeDragScrolls) {
    TextLogLayer* log = TextLogLayer::create();
    ASSERT_NE(log, nullptr);
    scene->addChild(log);
    const float height = director()->getWinSize().height;
    log->addLog("one");
    EXPECT_EQ(log->getContent()->getPositionY(), height) << "few lines stay at the top";
    auto* touches = director()->getTouchDispatcher();
    // Few lines: a drag cannot pull the log away from the top.
    touches->handleTouchBegin(0, 50.f, 300.f);
    EXPECT_TRUE(log->isDragging());
    touches->handleTouchMove(0, 50.f, 100.f);
    touches->handleTouchMove(0, 50.f, 500.f);
    EXPECT_EQ(log->getContent()->getPositionY(), height);
    touches->handleTouchEnd(0, 50.f, 500.f);
    EXPECT_FALSE(log->isDragging());
    for (int i = 0; i < 80; ++i) log->addLog("line " + std::to_string(i));
    const float following = log->getContent()->getPositionY();
    EXPECT_GT(following, height);
    // A drag from x = 100 is not the log's.
    touches->handleTouchBegin(0, 100.f, 300.f);
    EXPECT_FALSE(log->isDragging());
    touches->handleTouchEnd(0, 100.f, 300.f);
    touches->handleTouchBegin(0, 10.f, 300.f);
    ASSERT_TRUE(log->isDragging());
    touches->handleTouchMove(0, 10.f, 200.f);  // view y grows downwards: the content moves up by 100
    const float dragged = log->getContent()->getPositionY();
    log->addLog("while dragging");
    EXPECT_EQ(log->getContent()->getPositionY(), dragged) << "lines added while dragging keep the view";
    touches->handleTouchMove(0, 10.f, 5000.f);
    EXPECT_EQ(log->getContent()->getPositionY(), height) << "held at the top";
    touches->handleTouchEnd(0, 10.f, 5000.f);
    log->addLog("after");
    EXPECT_GT(log->getContent()->getPositionY(), following) << "back on the newest line";
}

TEST_F(ChrViewerTest, ALongLineIsCutAt255BytesBeforeASplitCharacter) {
    TextLogLayer* log = TextLogLayer::create();
    ASSERT_NE(log, nullptr);
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "あ";  // 300 bytes
    struct Case {
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {{wide, 255}, {"x" + wide, 253}, {"xx" + wide, 254}, {std::string(300, 'a'), 255}};
    for (const Case& c : cases) {
        log->clearLog();
        log->addLogf("%s", c.text.c_str());
        ASSERT_EQ(log->getContent()->getChildren().size(), 1u);
        auto* label = dynamic_cast<engine::LabelTTF*>(log->getContent()->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString().size(), c.length);
        EXPECT_EQ(label->getString(), c.text.substr(0, c.length));
    }
}

TEST_F(ChrViewerTest, TheLogStartsAFreshPageAtItsLineLimit) {
    TextLogLayer* log = TextLogLayer::create();
    ASSERT_NE(log, nullptr);
    for (std::size_t i = 0; i < TextLogLayer::kMaxLines; ++i) log->addLog("x");
    EXPECT_EQ(log->getContent()->getChildren().size(), TextLogLayer::kMaxLines);
    log->addLog("next");
    EXPECT_EQ(log->getContent()->getChildren().size(), 1u);
}

// --- The parade

TEST_F(ChrViewerTest, TheFirstTwentyFiguresWaitLongerAndLongerThenTheRangeStays) {
    for (int n = 0; n <= 25; ++n) {
        const int k = n < 20 ? n : 20;
        EXPECT_FLOAT_EQ(CreatorAllModel::delayRange(n), 0.1f + 0.1f * k) << n;
        EXPECT_FLOAT_EQ(CreatorAllModel::delayFixed(n), 0.01f * k) << n;
    }
}

TEST_F(ChrViewerTest, WithoutModelsTheParadeStaysIdleAndNeverFinishes) {
    AEAnm::Creator::sharedCreator()->init();
    CreatorAllModel* parade = CreatorAllModel::create();
    ASSERT_NE(parade, nullptr);
    scene->addChild(parade);
    parade->start();
    pump.step(3);
    EXPECT_EQ(parade->getStep(), CreatorAllModel::kIdle);
    EXPECT_FALSE(parade->isFinished());
}

TEST_F(ChrViewerTest, TheParadeWalksEveryModelAndFinishesOnceNoFigureIsLeft) {
    Util::InitRand(7);
    CreatorAllModel* parade = CreatorAllModel::create();
    ASSERT_NE(parade, nullptr);
    scene->addChild(parade);
    parade->retain();
    parade->start();
    for (int i = 0; i < 2000 && !parade->isFinished(); ++i) pump.step(1);
    EXPECT_TRUE(parade->isFinished());
    EXPECT_EQ(parade->getStep(), CreatorAllModel::kFinished);
    EXPECT_TRUE(parade->getChildren().empty());
    // HUM: one figure per variant (5 rules); the others one per anm.
    EXPECT_GE(parade->getCreatedCount(), 5);
    parade->release();
}

// --- The model layer

TEST_F(ChrViewerTest, TheGridFallsBackStacksColumnsAndPrecedesAMainAboveOneByItsBasePair) {
    ModelLayer* layer = ModelLayer::create({480.f, 160.f});
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    layer->allEquipMode = 1;
    // No replace array: the single model.
    ASSERT_TRUE(layer->initModel("SLM", true));
    EXPECT_NE(layer->getSingleModel(), nullptr);
    EXPECT_TRUE(layer->getGridModels().empty());

    // HUM: Main 2, Main 3, (team 2), (sex only), Face 99.
    ASSERT_TRUE(layer->initModel("HUM", true));
    EXPECT_EQ(layer->getSingleModel(), nullptr);
    std::vector<std::string> captions;
    for (engine::LabelTTF* label : layer->getGridCaptions()) captions.push_back(label->getString());
    const std::vector<std::string> expected = {"Main=1 (A)", "Main=1 (B)", "Main=2 (A)", "Main=2 (B)",
                                               "Main=3 (A)", "Main=3 (B)", "Face=99 (A)", "Face=99 (B)"};
    EXPECT_EQ(captions, expected);
    const auto& models = layer->getGridModels();
    ASSERT_EQ(models.size(), 8u);
    const float cellW = models[1]->getPositionX() - models[0]->getPositionX();
    const float cellH = models[0]->getPositionY() - models[2]->getPositionY();
    EXPECT_GT(cellW, 0.f);
    EXPECT_GT(cellH, 0.f);
    EXPECT_EQ(models[0]->getPosition(), engine::Point(480.f, 160.f));
    EXPECT_FLOAT_EQ(models[4]->getPositionY(), 160.f - 2.f * cellH) << "one column stacks";
    EXPECT_EQ(models[6]->getPosition(), engine::Point(480.f + 2.f * cellW, 160.f)) << "a new column";
    EXPECT_FLOAT_EQ(models[1]->getScaleX(), -1.f) << "side B mirrored";
    EXPECT_FLOAT_EQ(models[0]->getScaleX(), 1.f);
    // Markers only for the single model.
    pump.step(2);
    for (int row = 0; row < ModelLayer::kMarkerCount; ++row) EXPECT_FALSE(layer->getMarker(row)->isVisible()) << row;
    layer->allEquipMode = 0;
    ASSERT_TRUE(layer->initModel("HUM", true));
    layer->setAnmToAnmNode("wait", true);
    pump.step(2);
    for (int row = 0; row < ModelLayer::kMarkerCount; ++row) {
        const std::string node = ChrViewerComponent::BtlClientAdjustmentLayer::getNodeName(row);
        const bool has = node == "hpbar" || node == "zahyou" || node == "hold01" || node == "bullet";
        EXPECT_EQ(layer->getMarker(row)->isVisible(), has) << node;
    }
}

TEST_F(ChrViewerTest, AModelThatCannotBeMadeShowsNothing) {
    ModelLayer* layer = ModelLayer::create({480.f, 160.f});
    ASSERT_NE(layer, nullptr);
    AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(true);
    EXPECT_FALSE(layer->initModel("NOPE", true));
    EXPECT_EQ(layer->getAnmNode(), nullptr);
    EXPECT_GE(AEAnm::ErrorLog::sharedErrorLog()->getLogCount(), 1);
}

TEST_F(ChrViewerTest, ALoopingEffectIsRemovedByTheNextAndANonLoopingOneIsNot) {
    ModelLayer* layer = ModelLayer::create({480.f, 160.f});
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    EffectWithParticleCache* cache = EffectWithParticleCache::sharedCache();
    ASSERT_TRUE(cache->isLoop("eff_ball"));
    ASSERT_FALSE(cache->isLoop("steal"));
    const std::size_t before = layer->getChildren().size();
    layer->initEffect("eff_ball");
    EXPECT_GT(layer->getChildren().size(), before);
    layer->initEffect("steal");
    const std::size_t steal = layer->getChildren().size() - before;
    ASSERT_GT(steal, 0u);
    EXPECT_EQ(layer->getChildren().size(), before + steal) << "the looping one went";
    layer->initEffect("steal");
    EXPECT_EQ(layer->getChildren().size(), before + 2 * steal) << "a non-looping one stays";
    // A floor effect alone.
    const std::size_t beforeFloor = layer->getChildren().size();
    layer->initEffect("EFF_spark_floor");
    EXPECT_EQ(layer->getChildren().size(), beforeFloor + 1);
}

// --- The viewer

TEST_F(ChrViewerTest, TheMenuHasItsRowsAndTheViewerOpensOnTheModelList) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getMenuMode(), 1);
    const std::pair<const char*, int> rows[] = {{"Model", 10},  {"Effect", 11},   {"Check All", 20},
                                                {"SW End", 30}, {"EquipAll", 40}, {"Exit", 0}};
    for (const auto& row : rows) {
        engine::MenuItem* item = itemNamed(viewer->getMainMenu(), row.first);
        ASSERT_NE(item, nullptr) << row.first;
        EXPECT_EQ(item->getTag(), row.second);
    }
    for (const char* name : {"EFF_SPARK", "HUM", "SLM"}) EXPECT_NE(itemNamed(viewer->getModelList(), name), nullptr);
    EXPECT_NE(itemNamed(viewer->getEffectList(), "[CHECK]"), nullptr);
    EXPECT_EQ(itemNamed(viewer->getEffectList(), "[CHECK]")->getTag(), ChrViewer::kCheckEffectTag);
    viewer->menuBackButton(nullptr);
    EXPECT_EQ(viewer->getMenuMode(), 0);
    viewer->menuMainMenu(itemNamed(viewer->getMainMenu(), "Effect"));
    EXPECT_EQ(viewer->getMenuMode(), 3);
}

TEST_F(ChrViewerTest, AModelLoadsOnTheSecondFrameAfterLoadingWasShown) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->menuModel(itemNamed(viewer->getModelList(), "HUM"));
    EXPECT_TRUE(hasLine(viewer, "Loading 'HUM'"));
    pump.step(1);
    EXPECT_EQ(viewer->getPendingName(), "HUM");
    pump.step(1);
    EXPECT_TRUE(viewer->getPendingName().empty());
    EXPECT_EQ(viewer->getMenuMode(), 2);
    // Main appears twice in the rules; Face once.
    const std::vector<std::string> expected = {"attack",    "wait",      "walk",     "",          "[Main]",
                                               "<Team=1>",  "<Team=2>",  "<DefRect>", "<MaxRect>", "",
                                               "<ToComp>",  "",          "<Pause>",  "",          "<Frame+1>",
                                               "",          "<Frame-1>", ""};
    EXPECT_EQ(anmTexts(viewer), expected);
    EXPECT_TRUE(hasLine(viewer, "Model 'HUM' AnmCount=18"));
    chooseAnm(viewer, "[Main]");
    EXPECT_EQ(viewer->getSelectedPartLocation(), "Main");
    EXPECT_EQ(viewer->getSelectedPartIndex(), 1);
    chooseAnm(viewer, "<Team=2>");
    EXPECT_TRUE(hasLine(viewer, "Team=2"));
    EXPECT_EQ(viewer->getModelLayer()->request.getTeam(), 2);
}

TEST_F(ChrViewerTest, FrameStepsActOnlyWhileHeldAndAnAnmChoicePlaysForwardAgain) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    loadModel(viewer, "HUM");
    chooseAnm(viewer, "walk");
    EXPECT_TRUE(hasLine(viewer, "Anm 'walk' Frm=" + std::to_string(viewer->getModelLayer()->getAnmNode()->getAnmFrameCount())));
    AEAnm::AnmNode* shown = viewer->getModelLayer()->getAnmNode();
    pump.step(3);
    chooseAnm(viewer, "<Frame+1>");
    EXPECT_EQ(shown->getDirection(), 1) << "no step while playing";
    chooseAnm(viewer, "<Pause>");
    EXPECT_EQ(shown->getDirection(), 0);
    pump.step(2);
    const int held = shown->getCurrentFrame();
    pump.step(2);
    EXPECT_EQ(shown->getCurrentFrame(), held);
    chooseAnm(viewer, "<Frame+1>");
    EXPECT_EQ(shown->getCurrentFrame(), held + 1);
    EXPECT_EQ(shown->getDirection(), 0);
    chooseAnm(viewer, "<Frame-1>");
    EXPECT_EQ(shown->getCurrentFrame(), held);
    pump.step(1);
    auto* label = dynamic_cast<engine::LabelTTF*>(viewer->getChildByTag(ChrViewer::kFrameLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), std::to_string(held));
    chooseAnm(viewer, "wait");
    EXPECT_EQ(shown->getDirection(), 1) << "an anm after a hold plays forward";
}

TEST_F(ChrViewerTest, ToCompListsTheFilesCompositionsAndToAnmGoesBack) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    loadModel(viewer, "HUM");
    chooseAnm(viewer, "<ToComp>");
    for (int i = 0; i < 3 && !viewer->getPendingName().empty(); ++i) pump.step(1);
    std::vector<std::string> texts = anmTexts(viewer);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<ToAnm>"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "<ToComp>"), texts.end());
    chooseAnm(viewer, "<ToAnm>");
    for (int i = 0; i < 3 && !viewer->getPendingName().empty(); ++i) pump.step(1);
    texts = anmTexts(viewer);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<ToComp>"), texts.end());
}

TEST_F(ChrViewerTest, InAllEquipmentModeTheAnmListHasNoControlEntries) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->menuMainMenu(itemNamed(viewer->getMainMenu(), "EquipAll"));
    EXPECT_TRUE(hasLine(viewer, "装備変更モデル表示"));
    loadModel(viewer, "HUM");
    EXPECT_EQ(anmTexts(viewer), (std::vector<std::string>{"attack", "wait", "walk"}));
    chooseAnm(viewer, "walk");
    for (AEAnm::AnmNode* node : viewer->getModelLayer()->getGridModels())
        EXPECT_EQ(node->getCurrentAnmName(), "walk");
}

TEST_F(ChrViewerTest, ASecondCheckAllWhileAParadeRunsChangesNothingAndTheLoopFlagIsReadAtEachChoice) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    engine::MenuItem* checkAll = itemNamed(viewer->getMainMenu(), "Check All");
    viewer->menuMainMenu(checkAll);
    CreatorAllModel* parade = viewer->getParade();
    ASSERT_NE(parade, nullptr);
    pump.step(2);
    viewer->menuMainMenu(checkAll);
    EXPECT_EQ(viewer->getParade(), parade);
    for (int i = 0; i < 2000 && viewer->getParade(); ++i) pump.step(1);
    EXPECT_EQ(viewer->getParade(), nullptr);
    EXPECT_FALSE(AEAnm::ErrorLog::sharedErrorLog()->isPushLogEnabled());

    loadModel(viewer, "HUM");
    chooseAnm(viewer, "walk");
    AEAnm::AnmNode* shown = viewer->getModelLayer()->getAnmNode();
    EXPECT_TRUE(shown->isEnableAnmLoop());
    viewer->menuMainMenu(itemNamed(viewer->getMainMenu(), "SW End"));
    EXPECT_TRUE(hasLine(viewer, "アニメループOFF"));
    EXPECT_TRUE(shown->isEnableAnmLoop()) << "the anm already playing keeps its setting";
    chooseAnm(viewer, "wait");
    EXPECT_FALSE(shown->isEnableAnmLoop());
}

TEST_F(ChrViewerTest, ALeftEdgeDragScrollsOnlyTheLog) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    loadModel(viewer, "HUM");
    for (int i = 0; i < 60; ++i) viewer->addLogf("line %d", i);
    pump.step(1);
    const engine::Point stage = viewer->getModelLayer()->getPosition();
    const float logY = viewer->getTextLog()->getContent()->getPositionY();
    auto* touches = director()->getTouchDispatcher();
    touches->handleTouchBegin(0, 20.f, 300.f);
    touches->handleTouchMove(0, 20.f, 400.f);
    pump.step(1);
    touches->handleTouchEnd(0, 20.f, 400.f);
    pump.step(1);
    EXPECT_NE(viewer->getTextLog()->getContent()->getPositionY(), logY);
    EXPECT_EQ(viewer->getModelLayer()->getPosition(), stage);
    // Elsewhere the stage pans.
    touches->handleTouchBegin(0, 400.f, 300.f);
    touches->handleTouchMove(0, 430.f, 300.f);
    pump.step(1);
    touches->handleTouchEnd(0, 430.f, 300.f);
    EXPECT_EQ(viewer->getModelLayer()->getPosition(), stage + engine::Point(30.f, 0.f));
}

TEST_F(ChrViewerTest, TheDebugMenusEntryOpensTheViewerAndExitGoesBack) {
    engine::Scene* menuScene = DebugLayer::scene();
    ASSERT_NE(menuScene, nullptr);
    director()->replaceScene(menuScene);
    pump.step(1);
    DebugLayer* menu = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (auto* layer = dynamic_cast<DebugLayer*>(child)) menu = layer;
    ASSERT_NE(menu, nullptr);
    menu->menuChrViewer(nullptr);
    pump.step(2);
    ChrViewer* viewer = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (auto* layer = dynamic_cast<ChrViewer*>(child)) viewer = layer;
    ASSERT_NE(viewer, nullptr);
    viewer->menuMainMenu(itemNamed(viewer->getMainMenu(), "Exit"));
    pump.step(2);
    bool back = false;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        back = back || dynamic_cast<DebugLayer*>(child) != nullptr;
    EXPECT_TRUE(back);
}

}  // namespace
