// The character viewer: the touch controller's pan and pinch, the text log,
// the model layer's single model, grid and effects, the parade, and the
// viewer's menus, loading and frame stepping over the packaged models; the
// badge and trophy viewers' grids over tables of the tests' own.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ErrorLog.h"
#include "Animation/PataAnm.h"
#include "Debug/ChrViewer.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Debug/DebugLayer.h"
#include "Debug/IconViewers.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "GUI/Widgets/ItemIcon.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "Util/MenuMyAdvanced.h"
#include "Util/Rand.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "support/EngineTest.h"

using ChrViewerComponent::CreatorAllModel;
using ChrViewerComponent::ModelLayer;
using ChrViewerComponent::SimpleTouchController;
using ChrViewerComponent::TextLogLayer;

namespace {

// Gives each test the packaged models and effects and a running scene. The helpers open a viewer,
// press its entries by their shown text and read the result back from the nodes it holds, so a
// test states what a user would see rather than how the viewer stores it.
class ChrViewerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        // The creator is shared between tests. init() leaves it without models, which the idle
        // parade test relies on, so the lists must be appended after it.
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
        ASSERT_TRUE(EffectWithParticleCache::sharedCache()->initByJson("EffectList.json"));
        scene = startScene();
    }
    void TearDown() override {
        // The error log is shared too. A test may leave it switched on or holding lines, and
        // either would change the log counts the next test reads.
        AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(false);
        AEAnm::ErrorLog::sharedErrorLog()->clearLog();
        EngineTest::TearDown();
    }

    // The running scene's layer of type T once `toolScene` replaced the running one.
    template <class T>
    T* openTool(engine::Scene* toolScene) {
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null return lets the caller's own ASSERT stop the test.
        EXPECT_NE(toolScene, nullptr);
        if (!toolScene) return nullptr;
        director()->replaceScene(toolScene);
        // The new scene has to become the running one before its children are searched, hence the
        // step first.
        pump.step(1);
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        // Reached when the scene holds no direct child of type T; the callers turn this into a
        // failed assertion.
        return nullptr;
    }
    ChrViewer* openViewer() { return openTool<ChrViewer>(ChrViewer::scene()); }
    // The list item showing `text`, or null.
    static engine::MenuItem* itemNamed(engine::Node* menu, const std::string& text) {
        // A null menu gives null as well, so a caller can pass a list straight from a getter and
        // check one result.
        if (!menu) return nullptr;
        for (engine::Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (!item) continue;
            // An entry can carry its text in two ways: as the label of a label item, or as a label
            // among the children of another kind of item, such as a picture button. Both are
            // tried. The match is exact, and with equal texts the first item in child order wins.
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
    // Lines come in child order, the order in which they were added; children that are not labels
    // are left out.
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
        // The failed assertion leaves this helper, not the test that called it, and carries the
        // model's name so the message tells which entry was absent.
        engine::MenuItem* item = itemNamed(viewer->getModelList(), name);
        ASSERT_NE(item, nullptr) << name;
        viewer->menuModel(item);
        // menuModel only notes the name; the load itself runs in a later frame and empties the
        // pending name. Two steps are enough when all goes well, and the bound of five keeps a
        // load that doesn't finish from hanging the test.
        for (int i = 0; i < 5 && !viewer->getPendingName().empty(); ++i) pump.step(1);
        ASSERT_TRUE(viewer->getPendingName().empty());
    }
    // Calls the handler with the item found, without a touch. Anms and control entries such as
    // "<Pause>" stand in the same list, so this one helper serves both.
    void chooseAnm(ChrViewer* viewer, const std::string& text) {
        engine::MenuItem* item = itemNamed(viewer->getAnmList(), text);
        ASSERT_NE(item, nullptr) << text;
        viewer->menuAnm(item);
    }
    // Empty strings are kept: they are the spacer rows, and the tests compare them along with the
    // real entries.
    static std::vector<std::string> anmTexts(ChrViewer* viewer) {
        std::vector<std::string> out;
        for (const auto& entry : viewer->getAnmEntries()) out.push_back(entry.text);
        return out;
    }

    // Fills the shared badge table from generated JSON. The table adds an empty record with ID 0
    // and keeps ID order: negative IDs come before that record, positive ones after it. Call this
    // before the layout is made, since the layout reads the table.
    static void setBadgeTable(const std::vector<int>& ids) {
        std::string json = R"({"ParamArray":[)";
        for (size_t i = 0; i < ids.size(); ++i) {
            // The comma goes before every entry but the first. With no IDs the array is simply
            // empty, which the case of 0 badges uses.
            json += i ? "," : "";
            json += R"({"id":)" + std::to_string(ids[i]) +
                    R"(,"baseTexFile":"badge_basis","basisName":"badge_base_1","basisSC":100,)"
                    R"("faceTexFile":"badge_face","faceName":"face_1","faceSC":80})";
        }
        json += "]}";
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBadgeDispDataArray.initWithJsonText(json));
    }
    // Trophies 1..n with picture figures, each as wide as its ID.
    static void setTrophyTable(int n) {
        // Pictures and scales are alike for every trophy; ssSizeX alone differs. It carries the
        // ID, so trophiesShown can tell from an icon's size which record it was made from.
        std::string json = R"({"ParamArray":[)";
        for (int id = 1; id <= n; ++id) {
            json += id > 1 ? "," : "";
            json += R"({"id":)" + std::to_string(id) + R"(,"ssSizeX":)" + std::to_string(id) +
                    R"(,"ssBaseTex":"ss_base","ssBaseSC":100,"ssFigureTex":"ss_fig_1","ssFigureSC":100,)"
                    R"("ssPoleTex":"ss_pole","ssPoleSC":100,"mmKind":2,"mmBaseTex":"mm_base","mmBaseSC":100,)"
                    R"("mmPoleTex":"mm_pole","mmPoleSC":100,"mmFigureTex":"mm_fig_2","mmFigureSC":100})";
        }
        json += "]}";
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterTrophyIconArray.initWithJsonText(json));
    }
    // What one badge icon shows, copied out as plain values so that tests can compare it without
    // walking the node tree again.
    struct BadgeShown {
        int id;
        std::string caption;
        std::string overlay;  // the looping overlay's anm, empty without one
        engine::Point position;
    };
    // Reads the badges in layout order. Nodes that are not badge icons are skipped, so comparing
    // the result's size with the expected cells also catches a wrong kind of node.
    static std::vector<BadgeShown> badgesShown(const IconViewerBase* viewer) {
        std::vector<BadgeShown> out;
        for (engine::Node* node : viewer->getShownIcons()) {
            auto* icon = dynamic_cast<CharaBadgeIcon*>(node);
            if (!icon) continue;
            BadgeShown shown{icon->getDispID(), "", "", icon->getPosition()};
            for (engine::Node* child : icon->getChildren()) {
                if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
                    shown.caption = label->getString();
                    // Checked here and not in one test, so every test that reads badges also
                    // covers the caption's place, 110 below the icon's own origin.
                    EXPECT_EQ(label->getPosition(), engine::Point(0.f, -110.f));
                }
                // An animated child is taken for the sparkle. It has to loop, and a badge without
                // one keeps the empty string from the initialiser above.
                if (auto* overlay = dynamic_cast<AEAnm::AnmNode*>(child)) {
                    EXPECT_TRUE(overlay->isEnableAnmLoop());
                    shown.overlay = overlay->getCurrentAnmName();
                }
            }
            out.push_back(shown);
        }
        return out;
    }
    // The trophy IDs shown, read back from their widths.
    static std::vector<int> trophiesShown(const IconViewerBase* viewer) {
        std::vector<int> out;
        for (engine::Node* node : viewer->getShownIcons()) {
            engine::Size size;
            auto* icon = dynamic_cast<TrophyIcon*>(node);
            // An icon of another type, or one without a size, gives -1. The list keeps one entry
            // per icon, and -1 cannot be mistaken for a trophy because their IDs start at 1.
            out.push_back(icon && icon->getIconSize(size) ? static_cast<int>(size.width) : -1);
        }
        return out;
    }
    float winHeight() const { return director()->getWinSize().height; }

    // The plain scene started by SetUp. Tests that add a layer by hand put it here; those that use
    // openTool replace this scene and leave the pointer alone.
    engine::Scene* scene = nullptr;
};

// --- The touch controller

TEST_F(ChrViewerTest, OneFingerPansTwoPinchAndLiftingOneOfAPinchPansOnWithoutAJump) {
    SimpleTouchController c;
    // After reset the position is (0, 0) and the scale 1. The move below, from (100, 100) to (130,
    // 90), therefore gives exactly its own distance, (30, -10).
    c.reset();
    ASSERT_TRUE(c.began(0, {100.f, 100.f}));
    c.moved(0, {130.f, 90.f});
    EXPECT_EQ(c.getPosition(), engine::Point(30.f, -10.f));
    // The second finger lands level with the first, which now stands at (130, 90), so the distance
    // between them is just the difference in x: 200 - 130 = 70.
    ASSERT_TRUE(c.began(1, {200.f, 90.f}));
    EXPECT_FALSE(c.began(1, {0.f, 0.f})) << "an active touch";
    EXPECT_FALSE(c.began(2, {0.f, 0.f})) << "a third finger";
    // Touch 2 was refused, so its moves must not count. If they did, the position or the finger
    // count would change here.
    c.moved(2, {500.f, 500.f});
    EXPECT_EQ(c.getTouchCount(), 2);
    EXPECT_EQ(c.getPosition(), engine::Point(30.f, -10.f));
    // Start distance 70; now 140: scale 2, the position doubled alike.
    c.moved(1, {270.f, 90.f});
    EXPECT_FLOAT_EQ(c.getScale(), 2.f);
    EXPECT_EQ(c.getPosition(), engine::Point(60.f, -20.f));
    c.ended(1);
    // The first finger stood at (130, 90) throughout the pinch. Moving it to (140, 95) adds (10,
    // 5) to the pinched position (60, -20), which gives (70, -15); measuring from where the touch
    // began would give a jump instead.
    c.moved(0, {140.f, 95.f});
    EXPECT_EQ(c.getPosition(), engine::Point(70.f, -15.f)) << "pans on from where the pinch left off";
    EXPECT_FLOAT_EQ(c.getScale(), 2.f);
}

TEST_F(ChrViewerTest, APinchWhoseTouchesStartAtOnePointSkipsTheScaleStep) {
    SimpleTouchController c;
    c.reset();
    c.began(0, {50.f, 50.f});
    c.began(1, {50.f, 50.f});
    // The start distance is 0 and the new one 30. Dividing the two would give an infinite scale,
    // and a position of 0 times infinity is not a number, so both the scale and the position are
    // tested for being finite.
    c.moved(1, {80.f, 50.f});
    EXPECT_TRUE(std::isfinite(c.getScale()));
    EXPECT_FLOAT_EQ(c.getScale(), 1.f);
    EXPECT_TRUE(std::isfinite(c.getPosition().x));
}

// --- The text log

TEST_F(ChrViewerTest, TheLogFollowsTheNewestLineUnlessDraggingAndOnlyALeftEdgeDragScrolls) {
    TextLogLayer* log = TextLogLayer::create();
    ASSERT_NE(log, nullptr);
    // Of the log tests this one alone sends touches, so it alone puts the log into the running
    // scene; the others just add lines.
    scene->addChild(log);
    const float height = director()->getWinSize().height;
    log->addLog("one");
    // The content's y equals the window height when the first line is at the top. Larger values
    // mean the content has moved up to show later lines, which is how the comparisons below are to
    // be read.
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
    // Enough lines to overflow the window, so the log has to move its content up to keep the
    // newest in view.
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
    // Adding a line normally moves the content to the newest one. During a drag that would pull
    // the text away under the finger, so the position must stay as the drag left it.
    log->addLog("while dragging");
    EXPECT_EQ(log->getContent()->getPositionY(), dragged) << "lines added while dragging keep the view";
    // A downward pull far beyond the content's height, to reach the upper stop whatever the size
    // of a line.
    touches->handleTouchMove(0, 10.f, 5000.f);
    EXPECT_EQ(log->getContent()->getPositionY(), height) << "held at the top";
    touches->handleTouchEnd(0, 10.f, 5000.f);
    // Following starts again with the first line added after the drag. `following` was measured
    // with 81 lines; there are now 83, so the content must stand higher than it did then.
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
    // Each あ takes three bytes in UTF-8. Alone, 85 of them fill 255 bytes exactly. After "x" 84
    // fit, 1 + 252 = 253, since the next would end at byte 256. After "xx" it is 2 + 252 = 254.
    // Plain letters take one byte and can use the full 255.
    const Case cases[] = {{wide, 255}, {"x" + wide, 253}, {"xx" + wide, 254}, {std::string(300, 'a'), 255}};
    for (const Case& c : cases) {
        // Without clearing, the earlier cases' labels would remain, and the front child would be
        // the first case's text.
        log->clearLog();
        log->addLogf("%s", c.text.c_str());
        ASSERT_EQ(log->getContent()->getChildren().size(), 1u);
        auto* label = dynamic_cast<engine::LabelTTF*>(log->getContent()->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString().size(), c.length);
        // Comparing the text as well as its length shows that the end is cut and nothing before it
        // is altered.
        EXPECT_EQ(label->getString(), c.text.substr(0, c.length));
    }
}

TEST_F(ChrViewerTest, TheLogStartsAFreshPageAtItsLineLimit) {
    TextLogLayer* log = TextLogLayer::create();
    ASSERT_NE(log, nullptr);
    for (std::size_t i = 0; i < TextLogLayer::kMaxLines; ++i) log->addLog("x");
    EXPECT_EQ(log->getContent()->getChildren().size(), TextLogLayer::kMaxLines);
    // The line over the limit drops the full page and begins a new one, so one label remains. A
    // log that removed just its oldest line would still hold kMaxLines.
    log->addLog("next");
    EXPECT_EQ(log->getContent()->getChildren().size(), 1u);
}

// --- The parade

TEST_F(ChrViewerTest, TheFirstTwentyFiguresWaitLongerAndLongerThenTheRangeStays) {
    // Figure 0 has a range of 0.1 and a fixed part of 0; figure 5 has 0.6 and 0.05. From figure 20
    // on both stay at 2.1 and 0.2, and running to 25 shows that they no longer grow.
    for (int n = 0; n <= 25; ++n) {
        const int k = n < 20 ? n : 20;
        EXPECT_FLOAT_EQ(CreatorAllModel::delayRange(n), 0.1f + 0.1f * k) << n;
        EXPECT_FLOAT_EQ(CreatorAllModel::delayFixed(n), 0.01f * k) << n;
    }
}

TEST_F(ChrViewerTest, WithoutModelsTheParadeStaysIdleAndNeverFinishes) {
    // SetUp has loaded four lists; this empties the creator again, so the parade finds no model to
    // walk.
    AEAnm::Creator::sharedCreator()->init();
    CreatorAllModel* parade = CreatorAllModel::create();
    ASSERT_NE(parade, nullptr);
    scene->addChild(parade);
    parade->start();
    // Several frames pass, so that a parade which left the idle step in its first update would be
    // noticed.
    pump.step(3);
    EXPECT_EQ(parade->getStep(), CreatorAllModel::kIdle);
    EXPECT_FALSE(parade->isFinished());
}

TEST_F(ChrViewerTest, TheParadeWalksEveryModelAndFinishesOnceNoFigureIsLeft) {
    // A fixed seed makes the random draws repeat, so the number of frames needed doesn't vary from
    // run to run.
    Util::InitRand(7);
    CreatorAllModel* parade = CreatorAllModel::create();
    ASSERT_NE(parade, nullptr);
    scene->addChild(parade);
    // The test's own reference keeps the parade alive for the checks after the loop, even if it
    // has been taken out of the scene. The release at the end pairs with it.
    parade->retain();
    parade->start();
    // The bound is there to end the test when the parade doesn't finish; the first check after the
    // loop then reports it.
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
    // The point given here becomes the place of the single model or of the grid's first cell, as
    // the check on models[0] shows.
    ModelLayer* layer = ModelLayer::create({480.f, 160.f});
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    // The mode is read when a model is made, so it has to be set before initModel; changing it
    // doesn't rebuild what is already shown.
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
    // Each listed part gives a pair, side A and side B. The first Main rule names 2, so a pair for
    // Main=1 is put before it; Face=99 gets no such pair. The rules for team and sex name no part
    // and add nothing. That leaves four pairs, eight models.
    const std::vector<std::string> expected = {"Main=1 (A)", "Main=1 (B)", "Main=2 (A)", "Main=2 (B)",
                                               "Main=3 (A)", "Main=3 (B)", "Face=99 (A)", "Face=99 (B)"};
    EXPECT_EQ(captions, expected);
    const auto& models = layer->getGridModels();
    ASSERT_EQ(models.size(), 8u);
    // The cell size is measured from the models instead of being written down. Models run A, B
    // along a row, so 0 and 1 give the width, and 0 and 2, the A sides of two rows, give the
    // height.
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
    // The same model again, now in the single mode, since markers need one model to follow.
    layer->allEquipMode = 0;
    ASSERT_TRUE(layer->initModel("HUM", true));
    // The markers follow nodes of the running anm, so an anm must be set and some frames must pass
    // before their visibility means anything.
    layer->setAnmToAnmNode("wait", true);
    pump.step(2);
    for (int row = 0; row < ModelLayer::kMarkerCount; ++row) {
        const std::string node = ChrViewerComponent::BtlClientAdjustmentLayer::getNodeName(row);
        // These four nodes exist in this model's "wait"; a marker for any other row has nothing to
        // stand on and must stay hidden.
        const bool has = node == "hpbar" || node == "zahyou" || node == "hold01" || node == "bullet";
        EXPECT_EQ(layer->getMarker(row)->isVisible(), has) << node;
    }
}

TEST_F(ChrViewerTest, AModelThatCannotBeMadeShowsNothing) {
    ModelLayer* layer = ModelLayer::create({480.f, 160.f});
    ASSERT_NE(layer, nullptr);
    // Switched on before the failing call, because the test also expects the failure to leave a
    // line in the log. TearDown switches it off.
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
    // The test rests on these two flags in the packaged effect list. They are asserted first, so a
    // change in the data shows up as that and not as a wrong child count.
    ASSERT_TRUE(cache->isLoop("eff_ball"));
    ASSERT_FALSE(cache->isLoop("steal"));
    // The layer has children of its own, so effects are counted as the difference from this
    // number.
    const std::size_t before = layer->getChildren().size();
    layer->initEffect("eff_ball");
    EXPECT_GT(layer->getChildren().size(), before);
    layer->initEffect("steal");
    // One effect may add several nodes, so the number belonging to "steal" is measured and not
    // assumed.
    const std::size_t steal = layer->getChildren().size() - before;
    ASSERT_GT(steal, 0u);
    EXPECT_EQ(layer->getChildren().size(), before + steal) << "the looping one went";
    // A second "steal" must add the same number again. This check also covers the looping effect:
    // had its nodes stayed, they would be part of `steal` and the doubled count would not come
    // out.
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
    // The menu modes met in these tests are 0 with the main menu alone, 1 with the model list, 2
    // with the anm list after a load and 3 with the effect list.
    EXPECT_EQ(viewer->getMenuMode(), 1);
    // The other tests find these rows by their text through itemNamed, so a renamed row fails
    // there as well as here.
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
    // The handler is called without a sender, so it must work without reading one.
    viewer->menuBackButton(nullptr);
    EXPECT_EQ(viewer->getMenuMode(), 0);
    viewer->menuMainMenu(itemNamed(viewer->getMainMenu(), "Effect"));
    EXPECT_EQ(viewer->getMenuMode(), 3);
}

TEST_F(ChrViewerTest, AModelLoadsOnTheSecondFrameAfterLoadingWasShown) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    // Choosing writes the log line and notes the name at once, but loads nothing yet. The first
    // frame passes with the name still pending, which gives the line a chance to be drawn before
    // the load holds up the second.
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
    // The count is that of the list's rows, not of the anms alone: 3 anms and 15 further rows, the
    // spacers included, make 18.
    EXPECT_TRUE(hasLine(viewer, "Model 'HUM' AnmCount=18"));
    chooseAnm(viewer, "[Main]");
    EXPECT_EQ(viewer->getSelectedPartLocation(), "Main");
    // A part entry puts its location and the index 1 in place for the viewer's part selection,
    // without changing the list.
    EXPECT_EQ(viewer->getSelectedPartIndex(), 1);
    chooseAnm(viewer, "<Team=2>");
    EXPECT_TRUE(hasLine(viewer, "Team=2"));
    // The log line alone would not prove it; the team has to arrive in the request from which the
    // model is made.
    EXPECT_EQ(viewer->getModelLayer()->request.getTeam(), 2);
}

TEST_F(ChrViewerTest, FrameStepsActOnlyWhileHeldAndAnAnmChoicePlaysForwardAgain) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    loadModel(viewer, "HUM");
    chooseAnm(viewer, "walk");
    EXPECT_TRUE(hasLine(viewer, "Anm 'walk' Frm=" + std::to_string(viewer->getModelLayer()->getAnmNode()->getAnmFrameCount())));
    // The same node plays whatever anm is chosen, so this pointer can be used to the end of the
    // test. Direction 1 means playing forward, 0 held.
    AEAnm::AnmNode* shown = viewer->getModelLayer()->getAnmNode();
    pump.step(3);
    chooseAnm(viewer, "<Frame+1>");
    EXPECT_EQ(shown->getDirection(), 1) << "no step while playing";
    chooseAnm(viewer, "<Pause>");
    EXPECT_EQ(shown->getDirection(), 0);
    // The frame is read after two steps and compared after two more, so a node that still crept on
    // while held would be noticed.
    pump.step(2);
    const int held = shown->getCurrentFrame();
    pump.step(2);
    EXPECT_EQ(shown->getCurrentFrame(), held);
    chooseAnm(viewer, "<Frame+1>");
    // No frame is pumped in between: the step takes effect within the handler and leaves the anm
    // held.
    EXPECT_EQ(shown->getCurrentFrame(), held + 1);
    EXPECT_EQ(shown->getDirection(), 0);
    chooseAnm(viewer, "<Frame-1>");
    EXPECT_EQ(shown->getCurrentFrame(), held);
    // The label is written in the viewer's frame update, so it shows the new frame one step later.
    pump.step(1);
    auto* label = dynamic_cast<engine::LabelTTF*>(viewer->getChildByTag(ChrViewer::kFrameLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), std::to_string(held));
    chooseAnm(viewer, "wait");
    EXPECT_EQ(shown->getDirection(), 1) << "an anm after a hold plays forward";
}

// The elapsed-time label comes only on asking; it counts the frames' time
// in milliseconds, and choosing an anm starts it again.
TEST_F(ChrViewerTest, TheElapsedTimeLabelCountsMillisecondsFromItsStartOrTheLastAnm) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getChildByTag(ChrViewer::kPastTimeLabelTag), nullptr) << "not made by init";
    loadModel(viewer, "HUM");
    viewer->initPastTime();
    auto* label = dynamic_cast<engine::LabelTTF*>(viewer->getChildByTag(ChrViewer::kPastTimeLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0");
    auto millis = [&] {
        const std::string text = label->getString();
        EXPECT_EQ(text.size(), 11u) << text;
        EXPECT_EQ(text.rfind("PAST", 0), 0u) << text;
        // The text is "PAST" and seven more characters, 11 in all; the number starts at index 4,
        // and stoi accepts leading spaces or zeros. A text of four characters or fewer gives -1,
        // as stoi would throw on an empty string.
        return text.size() > 4 ? std::stoi(text.substr(4)) : -1;
    };
    pump.step(30);
    // One pumped step stands for 1/30 of a second, so 30 steps make 1000 ms. The margin of 1
    // allows for rounding in the summed frame times.
    EXPECT_NEAR(millis(), 1000, 1);
    chooseAnm(viewer, "walk");
    pump.step(3);
    EXPECT_NEAR(millis(), 100, 1) << "an anm choice starts the count again";
    viewer->resetPastTime();
    // Six steps of 1/30 s are 200 ms. Without the reset the count would go on from the 100 ms
    // above and reach 300.
    pump.step(6);
    EXPECT_NEAR(millis(), 200, 1);
}

// The part index is picked, never typed: the edit-box queries answer a
// finished entry of one valid number; a condition reaches the single model only.
TEST_F(ChrViewerTest, ThePartQueriesAnswerAFinishedEntryAndAConditionReachesOnlyTheSingleModel) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isEndOfEditBox());
    EXPECT_TRUE(viewer->isEffectiveValueOfEditBox());
    EXPECT_EQ(viewer->getNumberOfEditBox(), 1);
    ModelLayer* layer = viewer->getModelLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->setPataAnmCondition(1, 2)) << "no model yet";
    loadModel(viewer, "HUM");
    ASSERT_NE(layer->getSingleModel(), nullptr);
    AEAnm::PataAnmController* pata = layer->getSingleModel()->getPataAnmController();
    viewer->testSetPataAnmCondition(3, 7);
    // A model may come without this controller. The call through the viewer must be harmless then,
    // and the stored value is checked where there is one.
    if (pata) {
        ASSERT_EQ(pata->getConditions().count(3), 1u);
        EXPECT_EQ(pata->getConditions().at(3), 7);
    }
    // Setting the same key a second time is accepted, so a condition can be changed while the
    // model is shown.
    EXPECT_TRUE(layer->setPataAnmCondition(3, 8));
    // The mode applies from the next load, so the model has to be loaded again. The layer then
    // holds a grid and no single model, and the condition has nowhere to go.
    viewer->menuMainMenu(itemNamed(viewer->getMainMenu(), "EquipAll"));
    loadModel(viewer, "HUM");
    EXPECT_FALSE(layer->setPataAnmCondition(3, 9)) << "all-equipment mode";
}

TEST_F(ChrViewerTest, ToCompListsTheFilesCompositionsAndToAnmGoesBack) {
    ChrViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    loadModel(viewer, "HUM");
    chooseAnm(viewer, "<ToComp>");
    // The entry starts a load like a model choice does, so the list changes some frames later and
    // must be read after the wait.
    for (int i = 0; i < 3 && !viewer->getPendingName().empty(); ++i) pump.step(1);
    std::vector<std::string> texts = anmTexts(viewer);
    // The two entries take each other's place: the list offers just the way to the other kind.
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
    // Parts, team, pause and frame steps concern one model, and here there is a whole grid, so the
    // three anms are the entire list.
    EXPECT_EQ(anmTexts(viewer), (std::vector<std::string>{"attack", "wait", "walk"}));
    // One choice has to reach every model of the grid, or the variants could not be compared in
    // the same pose.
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
    // Pressed while the first parade is still walking. The pointer must be the same: a new parade
    // would mean that two ran at once or that the first was cut off.
    viewer->menuMainMenu(checkAll);
    EXPECT_EQ(viewer->getParade(), parade);
    for (int i = 0; i < 2000 && viewer->getParade(); ++i) pump.step(1);
    // The viewer lets go of a finished parade by itself, which makes the next "Check All"
    // possible; the push log must be off by then too.
    EXPECT_EQ(viewer->getParade(), nullptr);
    EXPECT_FALSE(AEAnm::ErrorLog::sharedErrorLog()->isPushLogEnabled());

    loadModel(viewer, "HUM");
    chooseAnm(viewer, "walk");
    AEAnm::AnmNode* shown = viewer->getModelLayer()->getAnmNode();
    EXPECT_TRUE(shown->isEnableAnmLoop());
    // The switch changes a flag that is handed over with the next choice. The node playing "walk"
    // is not touched and still loops; "wait", chosen afterwards, does not.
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
    // Enough lines for the log to have room to scroll; a short log is held at the top and would
    // not move.
    for (int i = 0; i < 60; ++i) viewer->addLogf("line %d", i);
    pump.step(1);
    const engine::Point stage = viewer->getModelLayer()->getPosition();
    const float logY = viewer->getTextLog()->getContent()->getPositionY();
    auto* touches = director()->getTouchDispatcher();
    touches->handleTouchBegin(0, 20.f, 300.f);
    touches->handleTouchMove(0, 20.f, 400.f);
    // The stage takes its position from the touch controller in the frame update. Without this
    // step it would stand still in either case, and the check below would prove nothing.
    pump.step(1);
    touches->handleTouchEnd(0, 20.f, 400.f);
    pump.step(1);
    EXPECT_NE(viewer->getTextLog()->getContent()->getPositionY(), logY);
    EXPECT_EQ(viewer->getModelLayer()->getPosition(), stage);
    // Elsewhere the stage pans.
    touches->handleTouchBegin(0, 400.f, 300.f);
    touches->handleTouchMove(0, 430.f, 300.f);
    // The same step is needed here for the stage to follow: 400 to 430 is a pan of 30 in x and
    // none in y.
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
    // The scene was replaced a frame ago; the layer is looked up in the running scene, so the
    // entry is used as it would be on screen.
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (auto* layer = dynamic_cast<DebugLayer*>(child)) menu = layer;
    ASSERT_NE(menu, nullptr);
    menu->menuChrViewer(nullptr);
    pump.step(2);
    ChrViewer* viewer = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (auto* layer = dynamic_cast<ChrViewer*>(child)) viewer = layer;
    ASSERT_NE(viewer, nullptr);
    // Leaving goes through the menu's own row, and the check after it looks for the debug menu in
    // whatever scene is then running.
    viewer->menuMainMenu(itemNamed(viewer->getMainMenu(), "Exit"));
    pump.step(2);
    bool back = false;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        back = back || dynamic_cast<DebugLayer*>(child) != nullptr;
    EXPECT_TRUE(back);
}

// --- The badge and trophy viewers

TEST_F(ChrViewerTest, TheViewersGridIsAStageWithoutCrossOrMarkersThatFollowsItsController) {
    setBadgeTable({1, 2});
    auto* viewer = openTool<CharaBadgeTest>(CharaBadgeTest::scene());
    ASSERT_NE(viewer, nullptr);
    IconGridLayer* grid = viewer->getGridLayer();
    ASSERT_NE(dynamic_cast<CharaBadgeLayer*>(grid), nullptr);
    const engine::Size win = director()->getWinSize();
    EXPECT_EQ(viewer->getGridPoint(), engine::Point(0.5f * win.width, 0.25f * win.height));
    EXPECT_EQ(grid->getAnchorPoint(), engine::Point(0.5f, 0.25f));
    EXPECT_EQ(grid->getLocalZOrder(), IconGridLayer::kZOrder);
    // The icon grid has no markers at all, whereas the model layer has them and hides them.
    for (int row = 0; row < ModelLayer::kMarkerCount; ++row) EXPECT_EQ(grid->getMarker(row), nullptr);
    EXPECT_TRUE(grid->getChildren().empty()) << "nothing before a layout";
    // Touches reach the layer all at once: one finger pans it on the next frame.
    ASSERT_TRUE(grid->touchController.began(0, {300.f, 300.f}));
    grid->touchController.moved(0, {340.f, 280.f});
    pump.step(1);
    EXPECT_EQ(grid->getPosition(), engine::Point(40.f, -20.f));

    auto* trophies = openTool<TrophyTest>(TrophyTest::scene());
    ASSERT_NE(trophies, nullptr);
    EXPECT_NE(dynamic_cast<TrophyLayer*>(trophies->getGridLayer()), nullptr);
}

TEST_F(ChrViewerTest, TheViewersMenusHaveTheirEntriesTaggedByPlace) {
    setBadgeTable({1, 2});
    auto* badges = openTool<CharaBadgeTest>(CharaBadgeTest::scene());
    ASSERT_NE(badges, nullptr);
    EXPECT_EQ(badges->getLabels(), (std::vector<std::string>{"NORMAL", "DARK"}));
    EXPECT_EQ(itemNamed(badges->getListMenu(), "DARK")->getTag(), 1);
    EXPECT_TRUE(badges->getShownIcons().empty()) << "a layout only on NORMAL";
    badges->menuMainMenu(itemNamed(badges->getListMenu(), "NORMAL"));
    // Two badges and the empty record make a table of 3 records: (3 + 15) / 15 = 1 row, so 15
    // icons.
    EXPECT_EQ(badges->getShownIcons().size(), 15u);
    EXPECT_EQ(badges->getBackMenu()->getLocalZOrder(), 10);

    auto* trophies = openTool<TrophyTest>(TrophyTest::scene());
    ASSERT_NE(trophies, nullptr);
    EXPECT_EQ(trophies->getLabels(), (std::vector<std::string>{"SMALL", "LARGE 1", "LARGE 2", "LARGE 3", "LARGE 4",
                                                               "LARGE 5", "LARGE 6", "DARK"}));
    // A tag is the entry's place in the list. SMALL comes first with 0, so the number of a LARGE
    // entry equals its tag, and DARK follows with 7.
    EXPECT_EQ(itemNamed(trophies->getListMenu(), "LARGE 6")->getTag(), 6);
    EXPECT_EQ(trophies->getBackMenu()->getLocalZOrder(), 30);
    const engine::Size win = director()->getWinSize();
    EXPECT_EQ(trophies->getListMenu()->getPosition().x, win.width - 220.f);
}

// A table size with the cells its layout must give. The division drops the remainder: 14 records
// give 29 / 15 = 1 row, 31 give 46 / 15 = 3 rows or 45 cells. As one record is skipped and the
// rows hold more cells than there are records, at least two empty badges end each layout.
struct BadgeRowsCase {
    int badges;    // in the file; the table adds its empty record, ID 0
    size_t cells;  // (n + 15) / 15 rows of 15 for the table's n records
};

TEST_F(ChrViewerTest, TheBadgeWalkSkipsTheFirstRecordAndFillsEveryRowWithEmptyBadges) {
    // 14 badges make a table of exactly 15 records: a second row of empties.
    const BadgeRowsCase cases[] = {{0, 15}, {13, 15}, {14, 30}, {15, 30}, {30, 45}};
    for (const BadgeRowsCase& c : cases) {
        SCOPED_TRACE(c.badges);
        std::vector<int> ids;
        for (int id = 1; id <= c.badges; ++id) ids.push_back(id * 4);  // no sparkle
        setBadgeTable(ids);
        // Confirms the added empty record first; the expected cells are worked out from this size,
        // not from the number of badges.
        ASSERT_EQ(DataBase::MasterData::sharedMasterData()->mMasterBadgeDispDataArray.size(),
                  static_cast<size_t>(c.badges) + 1);
        auto* viewer = openTool<CharaBadgeTest>(CharaBadgeTest::scene());
        ASSERT_NE(viewer, nullptr);
        viewer->createCharaBadge();
        const std::vector<BadgeShown> shown = badgesShown(viewer);
        ASSERT_EQ(shown.size(), c.cells);
        // The first record, the empty one, is skipped; the cells after the last badge show it.
        for (size_t k = 0; k < shown.size(); ++k) {
            // With 13 badges, cells 0 to 12 show the IDs 4 to 52, and cells 13 and 14 show 0.
            const int expected = static_cast<int>(k) < c.badges ? (static_cast<int>(k) + 1) * 4 : 0;
            EXPECT_EQ(shown[k].id, expected) << k;
            EXPECT_EQ(shown[k].caption, std::to_string(expected)) << k;
            EXPECT_EQ(shown[k].overlay, "") << k;
        }
    }
}

TEST_F(ChrViewerTest, BadgesStandInGroupsOfThreeAndRowsGoDown) {
    std::vector<int> ids;
    for (int id = 1; id <= 14; ++id) ids.push_back(id * 4);
    setBadgeTable(ids);
    auto* viewer = openTool<CharaBadgeTest>(CharaBadgeTest::scene());
    ASSERT_NE(viewer, nullptr);
    viewer->createCharaBadge();
    const std::vector<BadgeShown> shown = badgesShown(viewer);
    ASSERT_EQ(shown.size(), 30u);
    const float top = winHeight() - 100.f;
    // Icons within a group stand 200 apart, and groups begin 620 apart. Cell 14 is the third icon
    // of the fifth group: 100 + 4 * 620 + 2 * 200 = 2980. Cell 15 starts the next row, 280 lower,
    // and cell 18 is the first of that row's second group.
    const struct {
        size_t k;
        float x, y;
    } places[] = {{0, 100.f, top},         {2, 500.f, top},         {3, 720.f, top},
                  {6, 1340.f, top},        {14, 2980.f, top},       {15, 100.f, top - 280.f},
                  {18, 720.f, top - 280.f}, {29, 2980.f, top - 280.f}};
    for (const auto& p : places) EXPECT_EQ(shown[p.k].position, engine::Point(p.x, p.y)) << p.k;
    for (engine::Node* icon : viewer->getShownIcons()) EXPECT_EQ(icon->getParent(), viewer->getGridLayer());
}

TEST_F(ChrViewerTest, OnlyIDsOfRemainderOneTwoOrThreeSparkleAndNegativeIDsKeepTheirSign) {
    // -9 is the first record: never shown; the empty record 0 stands between -1 and 1.
    setBadgeTable({-9, -7, -6, -5, -4, -3, -2, -1, 1, 2, 3, 4, 5, 7});
    auto* viewer = openTool<CharaBadgeTest>(CharaBadgeTest::scene());
    ASSERT_NE(viewer, nullptr);
    viewer->createCharaBadge();
    const std::vector<BadgeShown> shown = badgesShown(viewer);
    ASSERT_EQ(shown.size(), 30u);
    // The remainder is by four and keeps the sign, as C++ does: 5 gives 1, 7 gives 3 and so the
    // gold overlay, but -7 gives -3 and -1 gives -1, which match none of the three.
    const struct {
        int id;
        const char* overlay;
    } expected[] = {{-7, ""}, {-6, ""}, {-5, ""},         {-4, ""},         {-3, ""},
                    {-2, ""}, {-1, ""}, {0, ""},          {1, "badge_kira"}, {2, "badge_kira"},
                    {3, "badge_kira_gold"}, {4, ""}, {5, "badge_kira"}, {7, "badge_kira_gold"}, {0, ""}};
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_EQ(shown[k].id, expected[k].id) << k;
        EXPECT_EQ(shown[k].caption, std::to_string(expected[k].id)) << k;
        EXPECT_EQ(shown[k].overlay, expected[k].overlay) << "ID " << expected[k].id;
    }
    for (size_t k = std::size(expected); k < shown.size(); ++k) EXPECT_EQ(shown[k].overlay, "") << "the empty badge";
    // The sparkle draws over its badge.
    AEAnm::AnmNode* sparkle = nullptr;
    // Cell 8 holds ID 1: seven negative IDs and the empty record stand before it.
    for (engine::Node* child : viewer->getShownIcons().at(8)->getChildren())
        if (auto* anm = dynamic_cast<AEAnm::AnmNode*>(child)) sparkle = anm;
    ASSERT_NE(sparkle, nullptr);
    // The frames let the sparkle be drawn, so that the recorder's last frame has an entry for it.
    pump.step(2);
    EXPECT_NE(engine::DrawRecorder::getInstance().getLastFrame().firstFor(sparkle), nullptr);
}

TEST_F(ChrViewerTest, DarkTwiceRestoresTheIconsAndEveryLayoutStartsUndarkened) {
    setBadgeTable({1, 2, 3});
    auto* badges = openTool<CharaBadgeTest>(CharaBadgeTest::scene());
    ASSERT_NE(badges, nullptr);
    badges->createCharaBadge();
    // Looks the icon up anew at each call, because a layout replaces the icons. Without a face it
    // gives (1, 2, 3), a colour no check expects, so an absent face fails and doesn't pass as dark
    // or light.
    auto faceOf = [&](size_t k) {
        auto* icon = dynamic_cast<CharaBadgeIcon*>(badges->getShownIcons().at(k));
        return icon && icon->getFace() ? icon->getFace()->getColor() : engine::Color3B(1, 2, 3);
    };
    badges->setDark();
    EXPECT_TRUE(badges->isDark());
    // A fifth of 255 is 51. Badges are dimmed, while the trophies further down turn fully black.
    EXPECT_EQ(faceOf(0), engine::Color3B(51, 51, 51)) << "0.2 of full";
    badges->setDark();
    EXPECT_FALSE(badges->isDark());
    EXPECT_EQ(faceOf(0), engine::Color3B(255, 255, 255));
    badges->setDark();
    // The new layout is made while the viewer is dark. The flag and the new icons must agree, or
    // the next press of DARK would work the wrong way round.
    badges->createCharaBadge();
    EXPECT_FALSE(badges->isDark());
    EXPECT_EQ(faceOf(0), engine::Color3B(255, 255, 255));

    setTrophyTable(5);
    auto* trophies = openTool<TrophyTest>(TrophyTest::scene());
    ASSERT_NE(trophies, nullptr);
    trophies->createSmallTrophy();
    auto figureOf = [&](size_t k) {
        auto* icon = dynamic_cast<TrophyIcon*>(trophies->getShownIcons().at(k));
        return icon && icon->getFigure() ? icon->getFigure()->getColor() : engine::Color3B(1, 2, 3);
    };
    trophies->menuMainMenu(itemNamed(trophies->getListMenu(), "DARK"));
    EXPECT_EQ(figureOf(0), engine::Color3B(0, 0, 0));
    trophies->menuMainMenu(itemNamed(trophies->getListMenu(), "DARK"));
    EXPECT_EQ(figureOf(0), engine::Color3B(255, 255, 255));
    trophies->setDark();
    trophies->createLargeTrophy(0);
    EXPECT_FALSE(trophies->isDark());
    EXPECT_EQ(figureOf(0), engine::Color3B(255, 255, 255));
}

TEST_F(ChrViewerTest, EachLayoutClearsTheLastOne) {
    setTrophyTable(12);
    auto* viewer = openTool<TrophyTest>(TrophyTest::scene());
    ASSERT_NE(viewer, nullptr);
    viewer->createSmallTrophy();
    ASSERT_EQ(viewer->getShownIcons().size(), 12u);
    // The new layout drops the old icons. The extra reference keeps this one valid long enough to
    // see that it has lost its parent.
    engine::Node* old = viewer->getShownIcons().front();
    old->retain();
    viewer->createLargeTrophy(0);
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    EXPECT_EQ(viewer->getShownIcons().size(), 12u);
    // The grid is checked besides the viewer's own list: an icon dropped from the list but left in
    // the grid would still be drawn, and the count would be 24.
    EXPECT_EQ(viewer->getGridLayer()->getChildren().size(), 12u) << "only the new page";
}

TEST_F(ChrViewerTest, SmallTrophiesStandTenToARowAfterTheFirstRecord) {
    setTrophyTable(12);
    auto* viewer = openTool<TrophyTest>(TrophyTest::scene());
    ASSERT_NE(viewer, nullptr);
    viewer->createSmallTrophy();
    const std::vector<engine::Node*>& shown = viewer->getShownIcons();
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(trophiesShown(viewer), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
        << "not the empty record before them";
    const float top = winHeight() - 100.f;
    EXPECT_EQ(shown[0]->getPosition(), engine::Point(100.f, top));
    // Ten icons 120 apart: the last in the row stands at 100 + 9 * 120 = 1180. The eleventh starts
    // the next row, 150 lower.
    EXPECT_EQ(shown[9]->getPosition(), engine::Point(1180.f, top));
    EXPECT_EQ(shown[10]->getPosition(), engine::Point(100.f, top - 150.f));
    for (engine::Node* icon : shown) {
        auto* trophy = dynamic_cast<TrophyIcon*>(icon);
        ASSERT_NE(trophy, nullptr);
        EXPECT_EQ(trophy->getFigureNode(), nullptr) << "the small form";
    }
}

// A table size and page with the icons expected. A page holds up to 30, and the pages before it
// take 30 each: 45 trophies leave 15 for page 2, 31 still fill page 1, and 150 leave none for page
// 6.
struct LargePageCase {
    int trophies;  // in the file, after the table's empty record
    int page;  // LARGE 1 to 6
    size_t icons;
};

TEST_F(ChrViewerTest, ALargePageStartsAfterItsOffsetAndOneMoreAndNearTheEndIsShort) {
    // LARGE 6 starts after 151 records: the empty one and trophies 1 to 150.
    const LargePageCase cases[] = {{150, 6, 0},  {151, 6, 1},  {170, 6, 20}, {180, 6, 30},
                                   {200, 6, 30}, {2, 1, 2},    {31, 1, 30},  {45, 2, 15}};
    for (const LargePageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trophies << " trophies, LARGE " << c.page);
        setTrophyTable(c.trophies);
        auto* viewer = openTool<TrophyTest>(TrophyTest::scene());
        ASSERT_NE(viewer, nullptr);
        // Goes through the menu entry, so the link between the label's number and the page is
        // tested along with the layout.
        viewer->menuMainMenu(itemNamed(viewer->getListMenu(), "LARGE " + std::to_string(c.page)));
        const std::vector<engine::Node*>& shown = viewer->getShownIcons();
        ASSERT_EQ(shown.size(), c.icons);
        const std::vector<int> ids = trophiesShown(viewer);
        // Page 6 begins with trophy 5 * 30 + 1 = 151, page 2 with 31.
        for (size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(ids[k], (c.page - 1) * 30 + 1 + static_cast<int>(k));
        const float top = winHeight() - 100.f;
        for (size_t k = 0; k < shown.size(); ++k) {
            // Five to a row, 240 apart, with rows 320 apart. Icon 7 is the third of the second
            // row: x = 100 + 2 * 240 = 580, y = top - 320.
            const float x = 100.f + 240.f * static_cast<float>(k % 5);
            const float y = top - 320.f * static_cast<float>(k / 5);
            EXPECT_EQ(shown[k]->getPosition(), engine::Point(x, y)) << k;
            auto* trophy = dynamic_cast<TrophyIcon*>(shown[k]);
            ASSERT_NE(trophy, nullptr);
            EXPECT_NE(trophy->getFigure(), nullptr) << "the large picture figure";
        }
    }
}

TEST_F(ChrViewerTest, WithoutATableTheLayoutsShowNothingAndATruncatedOneOnlyItsEmptyRecord) {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    // Leaves the tables without even their empty record, unlike the cut-off text further down.
    master->mMasterBadgeDispDataArray.releaseAll();
    master->mMasterTrophyIconArray.releaseAll();
    auto* badges = openTool<CharaBadgeTest>(CharaBadgeTest::scene());
    ASSERT_NE(badges, nullptr);
    badges->createCharaBadge();
    // Darkening with no icons shown must be harmless and must not bring any into being.
    badges->setDark();
    EXPECT_TRUE(badges->getShownIcons().empty());
    auto* trophies = openTool<TrophyTest>(TrophyTest::scene());
    ASSERT_NE(trophies, nullptr);
    trophies->createSmallTrophy();
    EXPECT_TRUE(trophies->getShownIcons().empty());
    trophies->createLargeTrophy(0);
    EXPECT_TRUE(trophies->getShownIcons().empty());
    EXPECT_TRUE(trophies->getGridLayer()->getChildren().empty());

    // A file cut short leaves the tables their empty record: a row of empty badges, no trophy.
    master->mMasterBadgeDispDataArray.initWithJsonText(std::string(R"({"ParamArray": [{"id": 5, "face)"));
    master->mMasterTrophyIconArray.initWithJsonText(std::string(R"({"ParamArray": [{"id": 5)"));
    badges = openTool<CharaBadgeTest>(CharaBadgeTest::scene());
    ASSERT_NE(badges, nullptr);
    badges->createCharaBadge();
    const std::vector<BadgeShown> shown = badgesShown(badges);
    // One record still gives a row, (1 + 15) / 15 = 1, filled with the empty badge. The ID 5 from
    // the broken text must not appear. Trophy layouts don't fill up a row, so they stay empty.
    EXPECT_EQ(shown.size(), 15u);
    for (const BadgeShown& b : shown) EXPECT_EQ(b.id, 0);
    trophies = openTool<TrophyTest>(TrophyTest::scene());
    ASSERT_NE(trophies, nullptr);
    trophies->createSmallTrophy();
    EXPECT_TRUE(trophies->getShownIcons().empty());
    trophies->createLargeTrophy(0);
    EXPECT_TRUE(trophies->getShownIcons().empty());
}

TEST_F(ChrViewerTest, TheDebugMenuOpensBothViewersAndTheirBackButtonsReturn) {
    setBadgeTable({1, 2});
    setTrophyTable(3);
    // The menu entry to call and whether it leads to the badge viewer; the pointer to member lets
    // one loop test both ways in and out.
    const struct {
        void (DebugLayer::*entry)(engine::Ref*);
        bool badge;
    } roads[] = {{&DebugLayer::menuCharaBadgeViewer, true}, {&DebugLayer::menuTrophyViewer, false}};
    for (const auto& road : roads) {
        auto* menu = openTool<DebugLayer>(DebugLayer::scene());
        ASSERT_NE(menu, nullptr);
        (menu->*road.entry)(nullptr);
        pump.step(2);
        // Looked up by the common base, so the search works for both; the check after it tells
        // which of the two was opened.
        IconViewerBase* viewer = nullptr;
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* layer = dynamic_cast<IconViewerBase*>(child)) viewer = layer;
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(dynamic_cast<CharaBadgeTest*>(viewer) != nullptr, road.badge);
        // The back button belongs to the base as well and is called without a sender. Some frames
        // later the debug menu must be the running scene again.
        viewer->menuBackButton(nullptr);
        pump.step(2);
        bool back = false;
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            back = back || dynamic_cast<DebugLayer*>(child) != nullptr;
        EXPECT_TRUE(back);
    }
}

}  // namespace
