/*
 * Gives widget tests two layered fixtures over the ui fixture. The static helpers of the first
 * read the draw commands recorded for the last frame, so a test has to let a frame be drawn after
 * a change before it asks what a node drew. The second runs the first one's set-up, then fills the
 * shared model, effect, master data and text singletons with a small linked data set: records name
 * each other by ID and their texts by key. Some of those links lead nowhere on purpose-named
 * entries such as no_such_face, which gives tests their missing-data cases.
 */
#pragma once
// The widget tests' fixture: the ui fixture (running scene, touches in
// design coordinates) with the packaged resources on the search path and
// the widget sprite sheet and the two letter-font sheets loaded (as the
// start-up scene loads them).

#include <algorithm>
#include <string>
#include <vector>

#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/TextManager.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/engine/ui/UiTestKit.h"

namespace widgetstest {

class WidgetsTest : public uitest::UiTest {
protected:
    // The base runs first. The three sheets are given by bare file name, so the resource directory
    // has to be on the search path before they are loaded.
    void SetUp() override {
        uitest::UiTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(std::string(PROJECT_RESOURCES_DIR) + "/", true);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gui_widgets.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("FNT01.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn.plist");
    }

    // A world point's position in `node`'s space.
    static engine::Point worldOf(const engine::Node* node, const engine::Point& local) {
        // The argument is in the node's own space and the result is in world space, the same space
        // as the rectangle from drawnBounds, so the two can be compared directly.
        return node->convertToWorldSpace(local);
    }

    // --- the last frame's draw commands ------------------------------------------------------
    static const engine::CommandList& lastFrame() { return engine::DrawRecorder::getInstance().getLastFrame(); }
    // Whether `node` recorded anything in the last frame.
    static bool isDrawn(const engine::Node* node) { return node && lastFrame().firstFor(node) != nullptr; }
    // The world rectangle around everything `node` drew in the last frame.
    static engine::Rect drawnBounds(const engine::Node* node) {
        const engine::CommandList& frame = lastFrame();
        // The box starts inside out, with its minimum far above its maximum, so the first vertex
        // sets all four sides and no separate first-vertex case is needed.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::DrawCommand* c : frame.commandsFor(node)) {
            const engine::V3F_C4B_T2F* v = frame.verticesOf(*c);
            for (uint32_t i = 0; i < c->vertexCount; ++i) {
                x0 = std::min(x0, v[i].vertices.x);
                y0 = std::min(y0, v[i].vertices.y);
                x1 = std::max(x1, v[i].vertices.x);
                y1 = std::max(y1, v[i].vertices.y);
            }
        }
        // With no vertices x1 is still below x0 and an empty Rect is returned. Vertices spanning x
        // 10 to 30 and y 5 to 25 give Rect(10, 5, 20, 20). A drawing of zero width has x1 equal to
        // x0 and still keeps its position.
        return x1 < x0 ? engine::Rect() : engine::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // For a node that drew nothing this is just the middle of an empty Rect, not a position, so
    // check isDrawn first where that matters. Rect(10, 5, 20, 20) gives (20, 15).
    static engine::Point drawnCentre(const engine::Node* node) {
        const engine::Rect r = drawnBounds(node);
        return engine::Point(r.getMidX(), r.getMidY());
    }
    // The order in which two nodes were drawn: negative when `a` came first.
    static long drawOrder(const engine::Node* a, const engine::Node* b) {
        const engine::CommandList& frame = lastFrame();
        const engine::DrawCommand* ca = frame.firstFor(a);
        const engine::DrawCommand* cb = frame.firstFor(b);
        // Zero means that one of the nodes was not drawn, or that both are the same node. A test
        // that expects a result below or above zero therefore also fails when a node is missing
        // from the frame.
        if (!ca || !cb) return 0;
        // Both pointers point into the frame's one command array, so subtracting its start gives
        // their indexes: commands 3 and 7 give -4. Only the first command of a node counts, even
        // if it drew again later.
        return static_cast<long>(ca - frame.commands().data()) - static_cast<long>(cb - frame.commands().data());
    }
    // Whether a sprite shows the frame of that name.
    static bool showsFrame(const engine::Sprite* sprite, const std::string& frame) {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        // The tests run from left to right: a null sprite or an unknown frame name ends in false
        // before the frame is looked up.
        return sprite && cache->hasSpriteFrame(frame) && sprite->isFrameDisplayed(cache->spriteFrameByName(frame));
    }
};

// The marks' and icons' fixture: the sample sheets, the interface models and
// effects loaded as the start-up scene loads them, and a small set of master
// records and texts (grow the tables here rather than per test).
class IconsTest : public WidgetsTest {
protected:
    void SetUp() override {
        // Puts the search path in place, which the sheets and lists named below rely on.
        WidgetsTest::SetUp();
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("nc_cmn_marks.plist");
        frames->addSpriteFramesWithFile("ui_btl_icon.plist");
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"}) {
            // A failed ASSERT in SetUp is fatal, so gtest skips the test body; the streamed list
            // name tells which file failed.
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        }
        // Stands after the loop so that all four lists have been appended by then.
        creator->setUpCrMdlModels();
        ASSERT_TRUE(EffectWithParticleCache::sharedCache()->initByJson("EffectList.json"));
        loadMasterRecords();
    }

    // 300 characters, more than the 255 that common file systems allow for one name. It serves as
    // a picture name in unit 21071 and item 3 below.
    static std::string longName() { return std::string(300, 'n'); }

    // A window of that size showing all of a design of the same size.
    void useWindow(float width, float height) {
        // Frame and design size are equal, so the scale is 1 and SHOW_ALL leaves no borders: with
        // 960 by 640, one design unit is one pixel.
        director()->setFrameSize(width, height);
        director()->setDesignResolutionSize(width, height, engine::ResolutionPolicy::SHOW_ALL);
    }

    // The ASSERT lines return from this helper only, not from its caller. That is enough because
    // SetUp calls it last and gtest does not run the test body after a fatal failure.
    void loadMasterRecords() {
        DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
        // The raw text is cut where longName() goes in, and the std::string around the first piece
        // makes the plus signs join strings. A raw literal ends at the first closing bracket
        // followed by a quote, so the data must not contain that pair. Unit 21070 carries missing
        // pictures and the equipment values "0" and "x"; 10000 and 21070 are referred to by tables
        // further down.
        ASSERT_TRUE(m->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
            {"ID":10000,"nameE":"UNIT_NAME_HERO","iconTex":"icon_fit.png","iconTexRev":"icon_fit_r.png","mcode":"FIT",
             "dmyEqMain":"1"},
            {"ID":20010,"nameE":"UNIT_NAME_LONG","iconTex":"icon_gbl.png","iconTexRev":"icon_gbl_r.png","mcode":"RBT"},
            {"ID":21070,"nameE":"UNIT_NAME_ROBOT","iconTex":"no_such_face","iconTexRev":"no_such_face_r",
             "mcode":"RBT","dmyEqMain":"2","dmyEqBody":"0","dmyEqHead":"x"},
            {"ID":21071,"nameE":"UNIT_NAME_ODD","iconTex":")") + longName() + R"(","mcode":"RBT"},
            {"ID":22100,"nameE":"UNIT_NAME_FOX","iconTex":"icon_fox.png","iconTexRev":"icon_fox_r.png","mcode":"FIT"}]})"));
        // Item 1 has both pictures, item 2 an empty large one, item 3 two overlong names, and item
        // 7 has no itemIconTex key at all, which is a different case from an empty value.
        ASSERT_TRUE(m->mMasterItemArray.initWithJsonText(std::string(R"({"ParamArray":[
            {"id":1,"nameTid":"ITEM_NAME_1","itemIconTex":"item_1","largeIconTex":"item_l_1"},
            {"id":2,"nameTid":"ITEM_NAME_WIDE","itemIconTex":"item_2","largeIconTex":""},
            {"id":3,"nameTid":"ITEM_NAME_1","itemIconTex":")") + longName() + R"(","largeIconTex":")" + longName() + R"("},
            {"id":7,"nameTid":"ITEM_NAME_1","largeIconTex":"no_such_picture"}]})"));
        ASSERT_TRUE(m->mMasterItemExchangeArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"nameTid":"EXCH_NAME_1","largeIconTex":"exch_l_1"},
                              {"id":5,"nameTid":"EXCH_NAME_1","largeIconTex":""}]})"));
        ASSERT_TRUE(m->mMasterBuguSetArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"nameShortTid":"BUGUSET_SHORT_1","itemIconTex":"set_1","itemIconTex2":"set_1b"}]})"));
        // Belongs to unit 10000 above through bguUnitID; the two have to change together.
        ASSERT_TRUE(m->mMasterUnitBuguArray.initWithJsonText(
            R"({"BuguArray":[{"bguID":11,"bguUnitID":10000,"bguNameKey":"BUGU_NAME_11","bguPPos1":"Main","bguPIdx1":3}]})"));
        // Stages 101 and 102 show unit 21070, at 50 and 100 percent of unitScale, and 102 names a
        // missing icon. Stage 103 has unit 99999, which the unit table above does not hold.
        ASSERT_TRUE(m->mMasterSubdueStageArray.initWithJsonText(
            R"({"ParamArray":[{"stageID":101,"stageIcon":"stage_icon","stageYofs":12,"unitID":21070,"anm":"idle","unitScale":50},
                              {"stageID":102,"stageIcon":"no_such_stage","unitID":21070,"anm":"idle","unitScale":100},
                              {"stageID":103,"stageIcon":"stage_icon_2","unitID":99999,"anm":"idle","unitScale":100}]})"));
        // Record 1 has mmKind 1 with an existing unit, record 2 has mmKind 0 with a figure picture
        // and unitID 0, and record 3 has mmKind 1 with unit 55555, which has no record. Offsets
        // and scales differ within record 1, so a mixed-up field shows in the result.
        ASSERT_TRUE(m->mMasterTrophyIconArray.initWithJsonText(
            R"({"ParamArray":[
              {"id":1,"unitID":10000,"ssBaseTex":"ss_base","ssBaseX":1,"ssBaseY":2,"ssBaseSC":100,"ssFigureTex":"ss_fig_1",
               "ssFigureX":0,"ssFigureY":30,"ssFigureSC":50,"ssPoleTex":"ss_pole","ssPoleX":3,"ssPoleY":4,"ssPoleSC":80,
               "ssOfsX":5,"ssOfsY":6,"ssSizeX":64,"mmKind":1,"mmBaseTex":"mm_base","mmBaseX":77,"mmBaseY":77,"mmBaseSC":50,
               "mmFigureX":0,"mmFigureY":40,"mmMain":1,"mmBody":1,"mmHead":1,"mmFigureSC":150,"mmAnm":"atk",
               "mmAnmFrame":4,"mmPoleTex":"mm_pole","mmPoleX":-30,"mmPoleY":10,"mmPoleSC":100,"mmOfsX":8,"mmOfsY":9},
              {"id":2,"unitID":0,"ssBaseTex":"ss_base","ssBaseSC":100,"ssFigureTex":"ss_fig_2","ssFigureSC":100,
               "ssPoleTex":"ss_pole","ssPoleSC":100,"ssSizeX":70,"mmKind":0,"mmBaseTex":"mm_base","mmBaseSC":100,
               "mmFigureTex":"mm_fig_2","mmFigureSC":100,"mmPoleTex":""},
              {"id":3,"unitID":55555,"mmKind":1,"mmBaseTex":"mm_base","mmBaseSC":100,"mmPoleTex":"mm_pole"}]})"));
        // Badge 2 combines an empty basis name with an unknown face and leaves out the offset and
        // scale keys.
        ASSERT_TRUE(m->mMasterBadgeDispDataArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"baseTexFile":"badge_basis","basisName":"badge_base_1","basisOfsX":2,"basisOfsY":3,
                               "basisSC":50,"faceTexFile":"badge_face","faceName":"face_1","faceOfsX":4,"faceOfsY":5,
                               "faceSC":80},
                              {"id":2,"baseTexFile":"badge_basis","basisName":"","faceTexFile":"badge_face",
                               "faceName":"no_such_face"}]})"));
        ASSERT_TRUE(m->mMasterCoolTimeResetArray.initWithJsonText(
            R"({"ParamArray":[{"id":101,"coolResetItemID":46,"resetIconName":""},
                              {"id":102,"coolResetItemID":47,"resetIconName":"RESET_farm"},
                              {"id":103,"coolResetItemID":48,"resetIconName":""}]})"));
        ASSERT_TRUE(m->mMasterDailyLeaderIconArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"modelName":"DAILY_ICON","animeName":"icon_1"},
                              {"id":2,"modelName":"NO_SUCH_MODEL","animeName":"icon_1"}]})"));
        // Both events share one entry sheet and differ in the balloon name, which for event 2 does
        // not exist.
        ASSERT_TRUE(m->mMasterFestivalEventResArray.initWithJsonText(
            R"({"ParamArray":[{"eventID":1,"entryBtnPlist":"fes_entry_1","entryBtnBalloonName":"balloon_fes_1"},
                              {"eventID":2,"entryBtnPlist":"fes_entry_1","entryBtnBalloonName":"no_such_balloon"}]})"));
        // The starting values. A test that needs others calls setMasterValues again.
        setMasterValues(0, 0, 0);
        // The keys here have to match the nameE, nameTid, nameShortTid and bguNameKey values
        // above, so a new record with a new key needs its text here too. The long texts belong to
        // unit 20010, item 2 and the second difficulty label.
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
            R"({"ParamArray":[{"tid":"UI_TXT_REQ","txtString":"REQ"},{"tid":"UI_TXT_NEW","txtString":"NEW"},
                              {"tid":"UI_TXT_LV","txtString":"Lv"},{"tid":"UI_TXT_LEADER","txtString":"LEADER"},
                              {"tid":"UI_TXT_SUBLEADER","txtString":"SUB"},
                              {"tid":"UNIT_NAME_HERO","txtString":"Hero"},
                              {"tid":"UNIT_NAME_LONG","txtString":"A very long unit name indeed"},
                              {"tid":"UNIT_NAME_ROBOT","txtString":"Robot"},{"tid":"UNIT_NAME_FOX","txtString":"Fox"},
                              {"tid":"UNIT_NAME_ODD","txtString":"Odd"},
                              {"tid":"ITEM_NAME_1","txtString":"Keen"},
                              {"tid":"ITEM_NAME_WIDE","txtString":"An item with a very long name"},
                              {"tid":"EXCH_NAME_1","txtString":"Medal"},{"tid":"BUGUSET_SHORT_1","txtString":"Set"},
                              {"tid":"BUGU_NAME_11","txtString":"Sword"},
                              {"tid":"SDT_DIFF01","txtString":"Easy"},
                              {"tid":"SDT_DIFF02","txtString":"A difficulty label far wider than its frame"}]})"));
    }

    // Master values 485 (grade mark on the question mark), 477 and 621 (the
    // low-definition trophy and badge scales, in percent).
    void setMasterValues(int gradeAlways, int smallTrophyScale, int badgeScale) {
        // The text holds all three records, so a caller changing one value passes the other two as
        // well. setMasterValues(1, 50, 80) writes 1 for 485, 50 for 477 and 80 for 621, as bare
        // numbers without quotes.
        const std::string text = R"({"ParamArray":[{"id":485,"key":"ICON_GRADE_MARK_ALWAYS","value":)" +
                                 std::to_string(gradeAlways) + R"(},{"id":477,"key":"SMALL_TROPHY_SD_SCALE","value":)" +
                                 std::to_string(smallTrophyScale) + R"(},{"id":621,"key":"BADGE_SD_SCALE","value":)" +
                                 std::to_string(badgeScale) + "}]}";
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(text));
    }
};

}  // namespace widgetstest
