// The castle screens (dress-up, wall and cannon level-up, remodel) and their
// shared castle preview, opened through the town controller as the castle's
// and the vault's menus open them, on one player who wears castle pieces 1
// (gate), 2 (side walls) and 3 (cannon) and owns gate 6 besides, with the
// sample castle equipment table (7 and 9 gates to make, 9 for castle level
// 20; 4 a side wall; 5 hidden; 8 a cannon for keen and rare coupons).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Client/BattleFieldLayer.h"
#include "CastleTown/BuguInfo.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CsltUICastleEdit.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/UICastleChange.h"
#include "CastleTown/UICastleRemodel.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/UITextDialog.h"
#include "TownMenuKit.h"
#include "Util/SaveData.h"
#include "engine/base/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace apitest {
namespace {

using namespace CslTown;

// Gates 1 and 6 are both owned but just 1 is worn, so the gate row of the dress-up holds two
// pieces and a test has something to change to. Keen and food cover the costs these tests ask,
// while rubies start at 0: tests about shortages set the amounts themselves.
constexpr const char* kPlayer = R"({"keenCount": 5000, "foodCount": 5000, "rubyCount": 0,
    "castleInfo": {"castleLv": 5, "centerWallLv": 1, "sideWallLv": 1, "cannonLv": 1},
    "vault": [{"vaultID": 1, "lv": 1}],
    "buguCastle": [{"buguID": 1, "equip": 1}, {"buguID": 2, "equip": 1}, {"buguID": 3, "equip": 1},
                   {"buguID": 6, "equip": 0}]})";

// Sets up the controllers that the town controller needs to open the screens, then lets each test
// open one, press its buttons by name and step frames until a state is reached. Screens are
// retained when opened, so a test can still ask a closed one about its parent or its re-entry
// flag.
class CastleScreensTest : public TownMenuTest {
protected:
    // A failed ASSERT here ends the setup and keeps Google Test from running the test body, so no
    // test runs on half-loaded tables.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadSampleTables();
        loadDialogTexts();
        ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonFile("MasterBuguCastle.json"));
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonText(
            std::string(R"({"ParamArray":[{"id":583,"key":"CASTLE_REMODEL","value":1}]})")));
        // These rates give the ruby prices expected below: 10 keen or 5 food a ruby. A lack of 500
        // keen costs 50 rubies, 2000 keen 200, and 500 food 100.
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"id":1,"type":1,"resourceValue":10,"rubyValue":1},{"id":2,"type":2,"resourceValue":5,"rubyValue":1}]})")));
        // Storage far above the costs in the tables, so that the storage check stays out of the
        // way until a test lowers it.
        setCastles(100000);
        // The stored record goes before initWithSaveData reads it. Otherwise pieces seen in an
        // earlier test would still count as seen, and the counts of new pieces would depend on the
        // order of the tests.
        Util::SaveData::remove(BuguCastleSaveData::kRecordNo);
        player->mBuguCastles.releaseArray();
        setPlayer(kPlayer);
        player->initWithSaveData();  // nothing seen yet
        player->mItemCounts.clear();
        // Points into the player and is no copy: the controllers made below and the tests work on
        // the same vault state.
        vault = &player->mVault;
        // The vault's controller takes four further ones, for the two kinds of wall, the cannon
        // and the making of pieces. They share one vault and one town controller, and the level-up
        // and remodel tests end in requests sent through them.
        touch = put(VaultTouchCtrl::create(*controller));
        touch->setCenterWallLvUpCtrl(put(CenterWallLvUpCtrl::create(vault, *controller)));
        touch->setSideWallLvUpCtrl(put(SideWallLvUpCtrl::create(vault, *controller)));
        touch->setCannonLvUpCtrl(put(CannonLvUpCtrl::create(vault, *controller)));
        touch->setBuguCastleMakeCtrl(put(BuguCastleMakeCtrl::create(vault, *controller)));
        // The window whose pushBack and pushClose the tests use to leave a screen.
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
    }
    // Walls of levels 1 (500 keen and 200 food to the next) and 2 (the top);
    // cannons of levels 1 (700 keen and `medals` of item `secondType`) and 2 (the top).
    void setPartTables(int secondType = 11, int medals = 3) {
        // Gate and side walls read the same wall rows, so either asks 500 keen at level 1. An
        // ASSERT that fails in this helper returns from the helper alone; the calling test goes
        // on.
        ASSERT_TRUE(master->mMasterWallArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"id":1,"nameTID":"WALL_NAME_1","unitType":1,"prime":500,"unitType2":2,"prime2":200,"defAtk":750},
          {"id":2,"nameTID":"WALL_NAME_2","unitType":1,"prime":0,"unitType2":0,"prime2":0,"defAtk":1500}]})")));
        // The second cost is spliced into the text so that a test can choose what falls short:
        // type 11 is paid from mDragonMedalCount, type 20 from coupons, which the player does not
        // hold.
        ASSERT_TRUE(master->mMasterCannonArray.initWithJsonText(
            R"({"ParamArray":[{"lv":1,"nameTID":"CANNON_NAME_1","unitType":1,"prime":700,"unitType2":)" +
            std::to_string(secondType) + R"(,"prime2":)" + std::to_string(medals) +
            R"(,"atk":950},{"lv":2,"nameTID":"CANNON_NAME_2","prime":0,"atk":1900}]})"));
    }
    // Frames until the condition holds.
    bool until(const std::function<bool()>& done) {
        // A frame is stepped before the condition is looked at, so even a condition that already
        // holds costs one frame. Tests that compare values frame by frame call pump.step
        // themselves.
        return waitFor([&] {
            pump.step(1);
            return done();
        });
    }
    // The open dialog's button, once it takes presses.
    void press(UIDialogBase* dialog, const std::string& button) {
        // A null dialog fails the test here but returns from press alone, so the caller's next
        // check runs too. The wait for the open state matters because callers press right after
        // the dialog has been made.
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(until([&] { return dialog->getState() == UIDialogBase::STATE_OPEN; }));
        release(dialog->getScreenName() + "." + button);
    }
    // Opens the dress-up and waits until it takes a choice. ASSERT needs a function that returns
    // void, so this one uses EXPECT and returns null on failure, which callers must check before
    // using the screen.
    UICastleChange* openChange() {
        controller->openCastleChange();
        UICastleChange* screen = UICastleChange::mpInstance;
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        // Closing a screen takes it off its parent; this extra reference keeps the object alive so
        // that it can be examined afterwards. TearDown gives it back through held.
        screen->retain();
        held.push_back(screen);
        EXPECT_TRUE(until([&] { return screen->getStep() == UICastleChange::STEP_CHOOSE; }));
        return screen;
    }
    // The vault's screen that `open` opens, held by the test.
    template <class T, class Open>
    T* openVaultScreen(Open open) {
        // The screen is found through its mpInstance, since the opening call hands nothing back.
        // It gets two frames and no wait for a certain step, so a test that depends on a step must
        // wait for it itself.
        open();
        T* screen = T::mpInstance;
        EXPECT_NE(screen, nullptr);
        if (screen) {
            screen->retain();
            held.push_back(screen);
            pump.step(2);
        }
        return screen;
    }
    // Also takes down screens that a test left open or that an early return skipped. Each node is
    // taken from its parent first and released second, as the release may destroy it. The base's
    // teardown follows last.
    void TearDown() override {
        for (engine::Node* node : held) {
            node->removeFromParent();
            node->release();
        }
        TownMenuTest::TearDown();
    }
    // Finds the text whether the named widget is a label itself or a placeholder with the label as
    // its child. A missing root, widget or label gives "(no label)", so that a comparison fails
    // with a readable text and not with a crash.
    static std::string labelText(engine::ui::Widget* root, const char* name) {
        engine::ui::Widget* w = root ? GUIBase::getChildByNameRec(root, name) : nullptr;
        auto* label = dynamic_cast<engine::ui::Label*>(w);
        // A label that carries a placeholder name does not count as the text itself: the shown
        // text is then in the child named kPlaceholderLabel.
        if (w && (!label || GUIBase::isPlaceholderName(w->getName())))
            label = dynamic_cast<engine::ui::Label*>(w->getChildByName(CastlePreview::kPlaceholderLabel));
        return label ? label->getStringValue() : std::string("(no label)");
    }

    VaultInfo* vault = nullptr;
    VaultTouchCtrl* touch = nullptr;
    CslTownBasisWindow* frame = nullptr;
    // One reference is owed for each entry. A node put in here must have been retained, because
    // TearDown releases it once.
    std::vector<engine::Node*> held;
};

// --- the preview

TEST_F(CastleScreensTest, TheZoomIsThreeQuartersAtWidgetScaleOneAndHalfTheScaleAbove) {
    // The three values fit 0.75 x (1 + (scale - 1) / 2): scale 1.5 gives 0.75 x 1.25 = 0.9375, and
    // scale 2 gives 0.75 x 1.5 = 1.125.
    for (auto [scale, zoom] : {std::pair{1.f, 0.75f}, {2.f, 1.125f}, {1.5f, 0.9375f}})
        EXPECT_FLOAT_EQ(CastlePreview::zoomFor(scale), zoom) << scale;
    // The preview made here must take its zoom from the widget scale really on screen, not from a
    // fixed one.
    DeployUnit::FieldLayer* field = CastlePreview::create(CastlePreview::equipped(), CastlePreview::VARIANT_EDIT);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->getBattleFieldLayer(), nullptr);
    EXPECT_FLOAT_EQ(field->getBattleFieldLayer()->getTouchesController().getScale(),
                    CastlePreview::zoomFor(getWidgetScaleOnScreen()));
    EXPECT_FALSE(field->getBattleFieldLayer()->isTouchEnabled()) << "no drag, no pinch";
}

// A 0 stands for a type with nothing worn, and resolve fills it from the wall level's record if
// that names a piece. Other values pass through: gate 6 stays 6 although wall level 2 names gate
// 1, side wall 4 is not replaced by 2, and -1 remains -1.
TEST_F(CastleScreensTest, UnwornTypesShowTheirPartLevelsDefaults) {
    // Wall level 2 names gate 1 and side wall 2; level 1 and the cannon's level name none.
    const struct {
        int centreWallLv, sideWallLv;
        CastlePreview::Pieces given, shown;
    } cases[] = {{2, 2, {0, 0, 0}, {1, 2, 0}}, {1, 1, {0, 0, 0}, {0, 0, 0}}, {2, 1, {6, 0, 8}, {6, 0, 8}},
                 {1, 2, {-1, 4, 0}, {-1, 4, 0}}};
    for (const auto& c : cases) {
        // The levels are set on the player because resolve is given the pieces alone and looks up
        // the levels itself.
        player->mCastleInfo.mCenterWallLv = c.centreWallLv;
        player->mCastleInfo.mSideWallLv = c.sideWallLv;
        const CastlePreview::Pieces shown = CastlePreview::resolve(c.given);
        EXPECT_EQ(shown.centre, c.shown.centre) << c.centreWallLv << c.given.centre;
        EXPECT_EQ(shown.side, c.shown.side) << c.sideWallLv << c.given.side;
        EXPECT_EQ(shown.cannon, c.shown.cannon);
    }
    player->mBuguCastles.releaseArray();
    const CastlePreview::Pieces none = CastlePreview::equipped();
    EXPECT_EQ(none.centre + none.side + none.cannon, 0) << "nothing worn";
}

TEST_F(CastleScreensTest, BothSideWallSignsFlankTheGateAndAMissingRecordOnlyLeavesItsPartOut) {
    struct Case {
        CastlePreview::Pieces pieces;
        size_t models;
        size_t signSprites;
    };
    // A part: its model and three sign sprites; the cannon its model and two.
    for (const Case& c : {Case{{1, 2, 3}, 4, 11}, Case{{1, 2, 404}, 3, 9}, Case{{404, 2, 3}, 3, 8}}) {
        // No record has the ID 404. All parts together give 1 gate, 2 side walls and 1 cannon, so
        // 4 models, with 3 + 2 x 3 + 2 = 11 signs. Without the cannon that is 3 and 9, without the
        // gate 3 and 8.
        DeployUnit::FieldLayer* field = CastlePreview::create(c.pieces, CastlePreview::VARIANT_CHOICE);
        ASSERT_NE(field, nullptr);
        std::vector<ObjNode*> models;
        size_t sprites = 0;
        for (engine::Node* n : field->getObjectPlane()->getChildren()) {
            // The plane may hold other children, so the parts are picked by their z-order. Among
            // those, an ObjNode is a model and anything else counts as a sign sprite.
            if (n->getLocalZOrder() != CastlePreview::kModelZOrder) continue;
            if (auto* model = dynamic_cast<ObjNode*>(n)) models.push_back(model);
            else ++sprites;
        }
        EXPECT_EQ(models.size(), c.models) << c.pieces.cannon;
        EXPECT_EQ(sprites, c.signSprites) << c.pieces.centre;
        // The positions below go by index, which fits only when all four models stand.
        if (c.models != 4) continue;
        // The three walls stand on one slanting line, each 190 less in x and 200 less in y than
        // the one before. The cannon comes last, off that line and not mirrored.
        const engine::Point at[] = {{-750.f, 500.f}, {-940.f, 300.f}, {-1130.f, 100.f}, {-800.f, 150.f}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(models[i]->getPositionX(), at[i].x) << i;
            EXPECT_FLOAT_EQ(models[i]->getPositionY(), at[i].y) << i;
            EXPECT_FLOAT_EQ(models[i]->getScaleX(), i < 3 ? -1.f : 1.f) << "walls mirrored";
        }
    }
}

std::vector<std::string> gLines;
// A plain function has no access to the test's locals, so the lines go to a vector outside it.
// Each is copied into a string and does not depend on the logger's buffer after the call.
void keepLine(const char* line) { gLines.push_back(line); }

// Row 1 climbs out of the folder with "..", row 2 starts at the root, and row 3 has an ordinary
// name as the counterexample. The count of three refusals shows that the ordinary name passes.
TEST_F(CastleScreensTest, ASheetNameFromTheTableThatCouldLeaveItsFolderIsNeverLoaded) {
    ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"id":1,"type":1,"materialStoragePlist":"../../etc/passwd","materialStorageTex":"bgcsl_board_1","charaEquipID":1},
      {"id":2,"type":2,"materialStoragePlist":"/abs","charaEquipID":1},
      {"id":3,"type":3,"materialStoragePlist":"ui_rmpt_icon","materialStorageTex":"bgcsl_board_3","charaEquipID":1}]})")));
    gLines.clear();
    // The sink is in place for the one call under test and is taken off before the first ASSERT,
    // since a failed ASSERT would return and leave it set for later tests.
    engine::setLogSink(keepLine);
    DeployUnit::FieldLayer* field = CastlePreview::create({1, 2, 3}, CastlePreview::VARIANT_CHOICE);
    engine::setLogSink(nullptr);
    ASSERT_NE(field, nullptr);
    int refused = 0;
    for (const std::string& line : gLines) refused += line.find("refused the asset name") != std::string::npos;
    EXPECT_EQ(refused, 3) << "the gate once, the side walls twice";
    size_t models = 0;
    for (engine::Node* n : field->getObjectPlane()->getChildren())
        models += n->getLocalZOrder() == CastlePreview::kModelZOrder && dynamic_cast<ObjNode*>(n) != nullptr;
    EXPECT_EQ(models, 4u) << "the parts stand all the same";
}

// --- the dress-up

TEST_F(CastleScreensTest, TheChosenPieceDoesNotFadeAndAnotherFadesToANewPreview) {
    // In the gate row, index 0 is the worn gate 1 and index 1 is gate 6. Pressing the gate already
    // chosen must leave step, opacity and preview object as they were.
    UICastleChange* screen = openChange();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getPieces(1).size(), 2u);
    EXPECT_TRUE(screen->getPieces(1)[0].chosen) << "the worn gate";
    EXPECT_EQ(screen->getChosen(1), 1);
    DeployUnit::FieldLayer* before = screen->getPreview();
    release(screen->getPieces(1)[0].buttonName);
    pump.step(3);
    EXPECT_EQ(screen->getStep(), UICastleChange::STEP_CHOOSE);
    EXPECT_EQ(screen->getFadeNode()->getOpacity(), 0);
    EXPECT_EQ(screen->getPreview(), before);

    before->retain();  // its place is not taken by the next one
    // The choice and the marks change at the press itself, before any frame has run; the new
    // preview follows during the fade.
    release(screen->getPieces(1)[1].buttonName);
    EXPECT_EQ(screen->getStep(), UICastleChange::STEP_FADE_OUT);
    EXPECT_EQ(screen->getChosen(1), 6);
    EXPECT_TRUE(screen->getPieces(1)[1].mark->isVisible());
    EXPECT_FALSE(screen->getPieces(1)[0].mark->isVisible());
    // The opacity rises from 0 by one kFadeStep a frame, so these two frames must show exactly one
    // and two steps.
    for (int opacity : {UICastleChange::kFadeStep, 2 * UICastleChange::kFadeStep}) {
        pump.step(1);
        EXPECT_EQ(screen->getFadeNode()->getOpacity(), opacity);
    }
    ASSERT_TRUE(until([&] { return screen->getStep() == UICastleChange::STEP_CHOOSE; }));
    EXPECT_EQ(screen->getFadeNode()->getOpacity(), 0);
    EXPECT_NE(screen->getPreview(), before) << "built again with gate 6";
    EXPECT_EQ(before->getParent(), nullptr);
    before->release();
    EXPECT_EQ(count("BuguCastle/dressUp"), 0) << "nothing sent before leaving";
}

// A change is judged by what is chosen at leaving against what is worn, not by whether buttons
// were pressed: going to gate 6 and back to gate 1 counts as none. Both ways of leaving close the
// window, but only back opens the castle's menu again.
TEST_F(CastleScreensTest, LeavingWithoutAChangeSendsNothingAndBackReopensTheCastlesMenu) {
    HQTouchCtrl* hq = put(HQTouchCtrl::create(*controller));
    // Close runs before back, because the menu that back opens could still be open when close
    // expects it shut.
    for (bool back : {false, true}) {
        UICastleChange* screen = openChange();
        ASSERT_NE(screen, nullptr);
        // Another gate, then the worn one again: no change.
        release(screen->getPieces(1)[1].buttonName);
        // The next press must wait for the fade to end and the screen to return to its choosing
        // step.
        ASSERT_TRUE(until([&] { return screen->getStep() == UICastleChange::STEP_CHOOSE; }));
        release(screen->getPieces(1)[0].buttonName);
        ASSERT_TRUE(until([&] { return screen->getStep() == UICastleChange::STEP_CHOOSE; }));
        back ? frame->pushBack() : frame->pushClose();
        pump.step(2);
        EXPECT_EQ(UICastleChange::mpInstance, nullptr) << back;
        EXPECT_EQ(screen->getParent(), nullptr);
        EXPECT_FALSE(screen->isReentry());
        EXPECT_EQ(hq->isMenuOpen(), back);
        EXPECT_FALSE(frame->isOpen());
    }
    EXPECT_EQ(count("BuguCastle/dressUp"), 0);
}

// The re-entry flag is already set one frame after closing, ahead of the wait for the request, and
// it stays set on success. The refusal test below sees it cleared again.
TEST_F(CastleScreensTest, ASentChangeIsWornOnSuccessAndTheTownIsEnteredAgain) {
    UICastleChange* screen = openChange();
    ASSERT_NE(screen, nullptr);
    release(screen->getPieces(1)[1].buttonName);
    ASSERT_TRUE(until([&] { return screen->getStep() == UICastleChange::STEP_CHOOSE; }));
    frame->pushClose();
    pump.step(1);
    EXPECT_TRUE(screen->isReentry());
    ASSERT_TRUE(until([&] { return count("BuguCastle/dressUp") == 1; }));
    const Json::Value sent = lastAction("BuguCastle/dressUp");
    // The request names the pieces of all three types, not just the changed gate: 6 is new, while
    // 2 and 3 are the ones already worn.
    EXPECT_EQ(sent["buguCastleCenterWall"].asInt(), 6);
    EXPECT_EQ(sent["buguCastleSideWall"].asInt(), 2);
    EXPECT_EQ(sent["buguCastleCannon"].asInt(), 3);
    ASSERT_TRUE(until([&] { return UICastleChange::mpInstance == nullptr; }));
    EXPECT_TRUE(screen->isReentry());
    EXPECT_EQ(player->mBuguCastles.getEquipBuguCastleID(1), 6);
    EXPECT_EQ(player->getBuguCastleInfo(1)->mEquip, 0);
    EXPECT_TRUE(dialogs().empty());
}

// A known code and a general one must end alike: the screen closes, gate 1 stays worn, the town is
// not entered again, and one dialog carries the code.
TEST_F(CastleScreensTest, EveryRefusalKeepsTheCastleAndTellsItsCode) {
    for (int code : {17003, 500}) {
        // The dialog of the previous round has to go first, or the count of exactly one dialog
        // below would include it.
        for (ErrorDialog* d : dialogs()) d->closeAndRemove(true);
        server.script("BuguCastle/dressUp", Json::Value(), code);
        UICastleChange* screen = openChange();
        ASSERT_NE(screen, nullptr);
        release(screen->getPieces(1)[1].buttonName);
        ASSERT_TRUE(until([&] { return screen->getStep() == UICastleChange::STEP_CHOOSE; }));
        frame->pushClose();
        ASSERT_TRUE(until([&] { return UICastleChange::mpInstance == nullptr; })) << code;
        EXPECT_FALSE(screen->isReentry()) << code;
        EXPECT_EQ(player->mBuguCastles.getEquipBuguCastleID(1), 1) << code;
        const std::vector<ErrorDialog*> shown = dialogs();
        ASSERT_EQ(shown.size(), 1u) << code;
        EXPECT_EQ(shown[0]->getDialogID(), "DLT_ERR_CONNECT");
        EXPECT_EQ(shown[0]->getErrorCode(), code);
    }
}

TEST_F(CastleScreensTest, ATypeWornByNoPieceIsNeverAChangeOnItsOwn) {
    // With no gate worn there is nothing to compare the chosen 6 with, so isChange stays false and
    // closing sends no request.
    player->getBuguCastleInfo(1)->mEquip = 0;  // no gate worn; 6 chosen
    UICastleChange* screen = openChange();
    ASSERT_NE(screen, nullptr);
    release(screen->getPieces(1)[1].buttonName);
    ASSERT_TRUE(until([&] { return screen->getStep() == UICastleChange::STEP_CHOOSE; }));
    EXPECT_FALSE(screen->isChange());
    frame->pushClose();
    pump.step(2);
    EXPECT_EQ(UICastleChange::mpInstance, nullptr);
    EXPECT_EQ(count("BuguCastle/dressUp"), 0);
}

// Worn pieces count as new too, hence 2 for the gates although gate 1 is on the castle. They are
// stored as seen at opening, so the second screen counts none, while the first keeps its marks for
// as long as it shows.
TEST_F(CastleScreensTest, PiecesFirstSeenAreMarkedOnceAndStoredAtOpening) {
    UICastleChange* first = openChange();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNewCount(1), 2);
    EXPECT_EQ(first->getNewCount(2), 1);
    EXPECT_TRUE(first->getPieces(1)[1].isNew);
    EXPECT_TRUE(BuguCastleSaveData::isCheckCastleChange(6)) << "stored while the screen is open";
    frame->pushClose();
    pump.step(2);
    UICastleChange* second = openChange();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getNewCount(1), 0);
    EXPECT_FALSE(second->getPieces(1)[1].isNew);
}

// --- the level-up

TEST_F(CastleScreensTest, APartAtItsTopShowsLevelMaxInPinkAndWarnsInsteadOfConfirming) {
    setPartTables();
    player->mCastleInfo.mCenterWallLv = 2;
    auto* screen = openVaultScreen<CsltUICastleEdit>([this] { controller->openCastleEdit(); });
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* root = screen->getMenu()->getRootWidget();
    engine::ui::Widget* gate = GUIBase::getChildByNameHierarchy(root, "null_left.gate_area");
    engine::ui::Widget* button = GUIBase::getChildByNameRec(gate, "CsltCastleEdit.g_purchase_button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(labelText(button, "text_max"), UIUtil::textOf("LEVEL_MAX"));
    EXPECT_FALSE(button->isBright());
    // The label itself is needed here, not just its text, because its colour is checked as well.
    auto* level = dynamic_cast<engine::ui::Label*>(
        GUIBase::getChildByNameRec(gate, "NL_number")->getChildByName(CastlePreview::kPlaceholderLabel));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getStringValue(), "2");
    EXPECT_EQ(level->getColor(), engine::Color3B(255, 115, 163));
    EXPECT_EQ(labelText(gate, "NL_durability"), "20") << "1500 x 1/75";
    for (const char* hidden : {"CsltCastleEdit.food_button", "CsltCastleEdit.money_button"}) {
        engine::ui::Widget* w = GUIBase::getChildByNameRec(gate, hidden);
        ASSERT_NE(w, nullptr) << hidden;
        EXPECT_FALSE(w->isVisible()) << hidden;
        EXPECT_FALSE(w->isTouchEnabled()) << hidden;
    }
    release("CsltCastleEdit.g_purchase_button");
    EXPECT_EQ(screen->getConfirm(), nullptr);
    EXPECT_EQ(screen->getStep(), CsltUICastleEdit::STEP_MAIN);
}

// The side wall asks 500 keen and 200 food; with the food held, the lack is 500 keen or 50 rubies.
// Having 49 shows the same price at first, and the lack of rubies comes out when the ruby button
// is pressed.
TEST_F(CastleScreensTest, ExactlyTheRubyPriceStartsTheLevelUpThroughTheVaultAndOneLessShowsTheNotice) {
    setPartTables();
    // The round with one ruby less runs first, as it expects no request to have been sent at all.
    for (int less : {1, 0}) {
        player->mKeenCount = 0;  // 500 keen short: 50 rubies
        player->mFoodCount = 5000;
        player->mRubyCount = 50 - less;
        auto* screen = openVaultScreen<CsltUICastleEdit>([this] { controller->openCastleEdit(); });
        ASSERT_NE(screen, nullptr);
        release("CsltCastleEdit.w_purchase_button");
        press(screen->getConfirm(), "purchase");
        ASSERT_TRUE(until([&] { return screen->getStep() == CsltUICastleEdit::STEP_LACK_COST; }));
        EXPECT_EQ(screen->getRubyPrice(), 50);
        press(screen->getLackDialog(), "dialog_ruby");
        if (less) {
            ASSERT_TRUE(until([&] { return screen->getStep() == CsltUICastleEdit::STEP_LACK_RUBY; }));
            EXPECT_EQ(count("vault/lvUpStartSideWall"), 0);
            frame->pushClose();
            pump.step(2);
            EXPECT_EQ(CsltUICastleEdit::mpInstance, nullptr);
            continue;
        }
        // The level-up screen closes first and the request is awaited after that.
        ASSERT_TRUE(until([&] { return CsltUICastleEdit::mpInstance == nullptr; }));
        ASSERT_TRUE(until([&] { return count("vault/lvUpStartSideWall") == 1; }));
    }
}

// The cannon asks 700 keen and 3 of the second item. Missing medals lead to the medal dialog even
// if keen is short too, keen alone leads to the ruby offer, and missing coupons lead back to the
// main step.
TEST_F(CastleScreensTest, CostMixesOpenTheirDialogAndOneNoDialogCoversWarnsAndChoosesAgain) {
    const struct {
        int secondType, medals, keen, medalsHeld;
        int step;
    } cases[] = {
        {11, 3, 5000, 0, CsltUICastleEdit::STEP_LACK_MEDAL},   // medals short
        {11, 3, 0, 0, CsltUICastleEdit::STEP_LACK_MEDAL},      // both short: the medals first
        {11, 3, 0, 5, CsltUICastleEdit::STEP_LACK_COST},       // keen short only
        {20, 3, 5000, 0, CsltUICastleEdit::STEP_MAIN},         // coupons short: no dialog covers them
    };
    for (const auto& c : cases) {
        // The table is rebuilt before the screen opens, so that each round gets its own second
        // cost.
        setPartTables(c.secondType, c.medals);
        player->mKeenCount = c.keen;
        player->mDragonMedalCount = c.medalsHeld;
        auto* screen = openVaultScreen<CsltUICastleEdit>([this] { controller->openCastleEdit(); });
        ASSERT_NE(screen, nullptr);
        release("CsltCastleEdit.c_purchase_button");
        press(screen->getConfirm(), "purchase");
        // The confirm dialog goes once the purchase has been judged, so the step is read after
        // that.
        ASSERT_TRUE(until([&] { return screen->getConfirm() == nullptr; }));
        EXPECT_EQ(screen->getStep(), c.step) << c.secondType << " " << c.keen;
        if (c.step == CsltUICastleEdit::STEP_MAIN) {
            EXPECT_EQ(screen->getLackDialog(), nullptr);
            EXPECT_EQ(screen->getMedalDialog(), nullptr);
        }
        EXPECT_EQ(count("vault/lvUpStartCannon"), 0);
        frame->pushClose();
        pump.step(2);
    }
}

// The player holds 5000 keen, so the 500 asked are not short. Storage for 100 is the sole
// obstacle, and since rubies cannot make up for that, no offer appears.
TEST_F(CastleScreensTest, ACostAboveTheStorageOnlyWarns) {
    setPartTables();
    setCastles(100);  // keen capacity below the 500 asked
    auto* screen = openVaultScreen<CsltUICastleEdit>([this] { controller->openCastleEdit(); });
    ASSERT_NE(screen, nullptr);
    release("CsltCastleEdit.g_purchase_button");
    press(screen->getConfirm(), "purchase");
    ASSERT_TRUE(until([&] { return screen->getConfirm() == nullptr; }));
    EXPECT_EQ(screen->getStep(), CsltUICastleEdit::STEP_MAIN);
    EXPECT_EQ(screen->getLackDialog(), nullptr);
    EXPECT_NE(CsltUICastleEdit::mpInstance, nullptr) << "the screen stays";
    EXPECT_EQ(count("vault/lvUpStartCenterWall"), 0);
}

// --- the remodel

TEST_F(CastleScreensTest, RecipesLeaveOutOwnedAndHiddenPiecesAndLockTheOnesAboveTheCastle) {
    auto* screen = openVaultScreen<UICastleRemodel>([this] { controller->openCastleRemodel(); });
    ASSERT_NE(screen, nullptr);
    auto ids = [&](int row) {
        std::vector<int> out;
        for (const auto& r : screen->getRecipes(row)) out.push_back(r.ID);
        return out;
    };
    EXPECT_EQ(ids(0), (std::vector<int>{7, 9}));
    EXPECT_EQ(ids(1), (std::vector<int>{4}));
    EXPECT_EQ(ids(2), (std::vector<int>{8}));
    const auto& locked = screen->getRecipes(0)[1];
    EXPECT_TRUE(locked.locked);
    EXPECT_TRUE(locked.lock->isVisible());
    EXPECT_EQ(labelText(locked.button, "text_material"), UIUtil::textOf("CASTLE_LV_TITLE") + "20");
    ASSERT_NE(screen->getSelected(0), nullptr);
    EXPECT_EQ(screen->getSelected(0)->ID, 7) << "the first open recipe";
    release(locked.buttonName);
    EXPECT_EQ(screen->getSelected(0)->ID, 7) << "a locked recipe cannot be chosen";
}

// The button must come back on when the screen goes, or the HUD would keep it off for the rest of
// the town.
TEST_F(CastleScreensTest, TheRemodelTurnsTheHudsRubyButtonOffWhileItShows) {
    auto* screen = openVaultScreen<UICastleRemodel>([this] { controller->openCastleRemodel(); });
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(until([&] { return screen->getStep() == UICastleRemodel::STEP_CHOOSE; }));
    EXPECT_FALSE(hud->mbRubyButtonEnabled);
    frame->pushClose();
    ASSERT_TRUE(until([&] { return UICastleRemodel::mpInstance == nullptr; }));
    EXPECT_TRUE(hud->mbRubyButtonEnabled) << "on again once the screen has gone";
}

// Closing and declining both return to the list with the screen still open. Buying comes last
// because it closes the screen, and the final count of 1 shows that the two rounds before sent
// nothing.
TEST_F(CastleScreensTest, OnlyThePurchaseButtonBuysTheRecipe) {
    const struct {
        const char* button;
        bool buys;
    } cases[] = {{"dialog_close", false}, {"dialog_no", false}, {"purchase", true}};
    for (const auto& c : cases) {
        auto* screen = openVaultScreen<UICastleRemodel>([this] { controller->openCastleRemodel(); });
        ASSERT_NE(screen, nullptr);
        release("CastleRemodel.button_purchase1");  // side wall 4: 1000 keen and 500 food, held
        ASSERT_EQ(screen->getStep(), UICastleRemodel::STEP_CONFIRM);
        press(screen->getConfirm(), c.button);
        ASSERT_TRUE(until([&] { return screen->getConfirm() == nullptr; })) << c.button;
        if (c.buys) {
            ASSERT_TRUE(until([&] { return count("BuguCastle/buguCastleCreate") == 1; }));
            EXPECT_EQ(UICastleRemodel::mpInstance, nullptr);
            continue;
        }
        EXPECT_EQ(screen->getStep(), UICastleRemodel::STEP_CHOOSE) << c.button;
        EXPECT_NE(UICastleRemodel::mpInstance, nullptr);
        frame->pushClose();
        pump.step(2);
    }
    EXPECT_EQ(count("BuguCastle/buguCastleCreate"), 1);
}

// With no keen or food held the whole cost is short. The 3 coupons add nothing to the price: 2000
// / 10 = 200. With food as the second cost, 500 / 5 = 100 is added, making 300.
TEST_F(CastleScreensTest, RareCouponRecipesArePricedForTheirKeenOnly) {
    player->mKeenCount = 0;
    player->mFoodCount = 0;
    UICastleRemodel::CastleRemodelMaterialParam coupons;
    coupons.costType1 = 1;
    coupons.cost1 = 2000;
    coupons.costType2 = UICastleRemodel::kRareCoupon;
    coupons.cost2 = 3;
    UICastleRemodel::CastleRemodelMaterialParam food = coupons;
    food.costType2 = 2;
    food.cost2 = 500;
    EXPECT_EQ(UICastleRemodel::rubyPriceOf(coupons), 200) << "2000 keen at 10 a ruby";
    EXPECT_EQ(UICastleRemodel::rubyPriceOf(food), 300) << "and 500 food at 5";
}

TEST_F(CastleScreensTest, MissingCouponsAreNeverBoughtAndExactRubiesMakeThePiece) {
    // Without coupons the recipe is turned down although the 200 rubies would cover the keen. With
    // the 3 asked, just the keen is short and exactly 200 rubies are enough.
    for (int couponsHeld : {0, 3}) {
        player->mKeenCount = 0;  // 2000 keen short: 200 rubies
        player->mRubyCount = 200;
        player->mItemCounts.clear();
        player->mItemCounts[UICastleRemodel::kRareCoupon] = couponsHeld;
        auto* screen = openVaultScreen<UICastleRemodel>([this] { controller->openCastleRemodel(); });
        ASSERT_NE(screen, nullptr);
        release("CastleRemodel.button_purchase2");  // cannon 8
        press(screen->getConfirm(), "purchase");
        ASSERT_TRUE(until([&] { return screen->getConfirm() == nullptr; }));
        pump.step(1);
        if (couponsHeld == 0) {
            EXPECT_EQ(screen->getStep(), UICastleRemodel::STEP_CHOOSE);
            EXPECT_EQ(screen->getLackDialog(), nullptr) << "no rubies offered for coupons";
            frame->pushClose();
            pump.step(2);
            continue;
        }
        ASSERT_EQ(screen->getStep(), UICastleRemodel::STEP_LACK);
        EXPECT_EQ(screen->getRubyPrice(), 200);
        press(screen->getLackDialog(), "dialog_ruby");
        ASSERT_TRUE(until([&] { return UICastleRemodel::mpInstance == nullptr; }));
        ASSERT_TRUE(until([&] { return count("BuguCastle/buguCastleCreate") == 1; }));
    }
}

TEST_F(CastleScreensTest, KeenShortWithFoodToSpareOffersTheKeenForRubies) {
    // The wall piece takes 1000 keen and 500 food.
    for (int food : {2000, 500, 100}) {
        SCOPED_TRACE(food);
        // The last case's craft done with: the vault is idle again.
        vault->mIsBuild = 0;
        vault->mVaultState = 0;
        player->mKeenCount = 0;
        player->mFoodCount = food;
        player->mRubyCount = 100000;
        // Requests add up over the rounds, so each round compares with the count taken before it.
        const int sent = count("BuguCastle/buguCastleCreate");
        auto* screen = openVaultScreen<UICastleRemodel>([this] { controller->openCastleRemodel(); });
        ASSERT_NE(screen, nullptr);
        release("CastleRemodel.button_purchase1");
        press(screen->getConfirm(), "purchase");
        ASSERT_TRUE(until([&] { return screen->getConfirm() == nullptr; }));
        pump.step(1);
        ASSERT_EQ(screen->getStep(), UICastleRemodel::STEP_LACK) << "the shortage is offered, not refused";
        ASSERT_NE(screen->getLackDialog(), nullptr);
        EXPECT_GT(screen->getRubyPrice(), 0);
        press(screen->getLackDialog(), "dialog_ruby");
        ASSERT_TRUE(until([&] { return UICastleRemodel::mpInstance == nullptr; }));
        ASSERT_TRUE(until([&] { return count("BuguCastle/buguCastleCreate") == sent + 1; }));
    }
}

}  // namespace
}  // namespace apitest
