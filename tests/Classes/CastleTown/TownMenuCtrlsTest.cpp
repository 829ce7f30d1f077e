// The castle's, vault's, laboratory's, training ground's, farm's and food
// storage's menus on the menu base: their rows, badges, buttons, windows and
// finish-now, on the sample master tables and the packaged menu layout.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "TownMenuKit.h"
#include "support/TutorialScript.h"
#include "GUI/WaitingMark.h"
#include "engine/ui/Label.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/GrowActCmd.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/growth/SkillLvUpCtrl.h"
#include "CastleTown/growth/BuguMakeCtrl.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/LabTouchCtrl.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/RubyShopCtrl.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "engine/ui/ScrollView.h"
#include "CastleTown/ChgEquipCtrl.h"
#include "CastleTown/TownMenuWindows.h"
#include "CastleTown/lab/UIHatchCtrl.h"
#include "CastleTown/TrainingTouchCtrls.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "Event/UITreasureResult.h"
#include "Animation/Creator.h"
#include "CastleTown/NotificationCtrl.h"
#include "Util/Rand.h"
#include "support/LocalNotificationLog.h"
#include "Event/UITreasureSelect.h"
#include "CastleTown/ui/CsltUITreasureDialog.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "engine/render/LabelTTF.h"
#include "support/DialogKit.h"

namespace apitest {
namespace {

using namespace CslTown;

// Loaded into the master data by TownCtrlsTest::SetUp and so by the fixtures derived from it. The
// tests take ruby prices from getNeedRubyForEndImm and getNeedRubyForEndImmTreasure instead of
// writing them as numbers, so no expectation repeats an amount from these rows.
const char* kRubyCurves = R"({"ParamArray":[
  {"id":1,"type":1,"resourceValue":10,"rubyValue":1},
  {"id":2,"type":2,"resourceValue":5,"rubyValue":1},
  {"id":3,"type":3,"resourceValue":1,"rubyValue":3}]})";

// The common ground of the town, vault, laboratory and training tests: a level 3 castle, a player
// with 5000 keen, 5000 food and 100 rubies, and a small text table. A derived fixture calls this
// SetUp first, then adds its own record and controllers. The helpers look at results from outside,
// through the warnings on show, the nodes in the scene and the buttons a menu has.
class TownCtrlsTest : public TownMenuTest {
protected:
    // The base SetUp runs first because the lines below already use what it prepares (master, hud,
    // scene, player). A failed ASSERT in here returns from this function and makes GoogleTest skip
    // the test body.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadSampleTables();
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(std::string(kRubyCurves)));
        setCastles(100000);
        hud->mpLayer = scene;
        // Just the texts the menu tests compare. The %d is filled from the tuning or the limit:
        // with value 585 at 4 the first reads "Opens at castle level 4", and the sub-leader note
        // reads "8 units needed". Tests that need other texts load them themselves.
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(R"({"ParamArray": [
            {"tid": "OPEN_MENU_CASTLE_LV", "txtString": "Opens at castle level %d"},
            {"tid": "MENU_OPEN_TRAINING_SUBLEADER2", "txtString": "%d units needed"},
            {"tid": "WARN_SUB_LDR_LOCK2", "txtString": "Sub-leaders need more units"},
            {"tid": "PEOPLE_TREASURE", "txtString": "Treasure hunters"}]})"));
        // The amounts matter to later tests: 5000 keen pays for a card of 100 but not for one of
        // 9000, and 100 rubies are too few to make up for a price of 95000 keen. Castle level 3
        // lies just below the 4 that the lock tests ask for.
        setPlayer(R"({"keenCount": 5000, "foodCount": 5000, "rubyCount": 100,
                      "castleInfo": {"castleLv": 3, "centerWallLv": 1, "sideWallLv": 1, "cannonLv": 1}})");
        // Sets the eight low flags, so the tests start with the workers hired. The laboratory's
        // tutorial test sets them to 0 to get the state before hiring, and then back to 0xff.
        player->mCastleInfo.mWorkerFlag.setBits(0xff);
        // The laboratory's record is a fixture member that LabCtrlsTest hands to its controllers
        // by address, so it gets its ID and level here, before they are created.
        lab.mID = 1;
        lab.mLv = 1;
    }
    // Tuning values by ID, each under a key of its own (the rest 0).
    void setTuning(const std::vector<std::pair<int, int>>& values) {
        // Collects the records as JSON text without the enclosing brackets. {{584, 0}, {585, 4}}
        // becomes {"id": 584, "key": "V584", "value": 0},{"id": 585, "key": "V585", "value": 4}.
        std::string records;
        // The comma goes in front of a record, and the first gets none because the text is still
        // empty then. An empty list of values leaves the text empty.
        for (const auto& [id, value] : values)
            records += (records.empty() ? "" : ",") + std::string("{\"id\": ") + std::to_string(id) +
                       ", \"key\": \"V" + std::to_string(id) + "\", \"value\": " + std::to_string(value) + "}";
        // A value left out of the call counts as 0 afterwards, so a test names everything it
        // relies on in one call, as with 584 and 585 together, rather than adding to an earlier
        // call.
        setValues(records);
    }
    // A window's result button, and the frame its opener reads it in.
    // The texts of the warnings on show.
    std::vector<std::string> warnings() const {
        // The texts come in the order of the label slots; null slots and hidden labels are
        // skipped. Most callers compare the whole list with a single text, so a second warning on
        // show fails them as well as a missing one.
        std::vector<std::string> out;
        for (int i = 0; i < MainController::kWarningLabelCount; ++i)
            if (auto* label = controller->getWarningLabel(i); label && label->isVisible()) out.push_back(label->getString());
        return out;
    }
    // The nodes of type T anywhere in the running scene.
    template <class T>
    static int inScene() {
        // Counts by dynamic_cast, so a node of a class derived from T counts too, and so does the
        // scene itself if it is a T. The walk goes through the children at any depth, which is why
        // the tests need not know where a window was attached.
        int count = 0;
        // A std::function and not a plain auto lambda, because the body calls itself by name.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (dynamic_cast<T*>(node)) ++count;
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        // Without a running scene the count stays 0. A test that expects 0 at the end therefore
        // checks for 1 while the window is open.
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) walk(running);
        return count;
    }
    // Gives the candidates the menu has, in the order of `candidates` and not of the menu's rows.
    // A null menu gives an empty list, just like a menu with none of these rows, so an expected
    // empty list says nothing about the menu unless that is checked too.
    static std::vector<std::string> rowNames(BldgUI* ui, const std::vector<std::string>& candidates) {
        std::vector<std::string> out;
        for (const std::string& name : candidates)
            if (ui && ui->getButton(name.c_str())) out.push_back(name);
        return out;
    }
};

// --- the castle

TEST_F(TownCtrlsTest, TheCastlesRemodelRowShowsWith584AndIsLockedBelow585NamingTheLevel) {
    HQTouchCtrl* hq = put(HQTouchCtrl::create(*controller));
    const std::vector<std::string> remodel = {"CsltHQ.hq_castle_remodel_Button",
                                              "CsltHQ.hq_castle_remodel_lock_Button"};
    // With 584 at 0 neither form of the row appears, whatever 585 says.
    setTuning({{584, 0}, {585, 4}});
    hq->touched();
    EXPECT_TRUE(rowNames(hq->getMenu(), remodel).empty());
    // The equipment row is there, so the empty list above comes from value 584 and not from a menu
    // without rows.
    EXPECT_NE(hq->getMenu()->getButton("CsltHQ.hq_kuro_Button"), nullptr);
    hq->closeMenu();
    // Castle level 3 is below 585's value 4, so the locked form stands in the place of the open
    // one. The menu was closed first and is opened again, since the rows are looked at on a
    // freshly opened menu.
    setTuning({{584, 1}, {585, 4}});
    hq->touched();
    EXPECT_EQ(rowNames(hq->getMenu(), remodel), std::vector<std::string>{"CsltHQ.hq_castle_remodel_lock_Button"});
    // A tap on the locked row answers with a warning that carries the level from value 585.
    release("CsltHQ.hq_castle_remodel_lock_Button");
    EXPECT_EQ(warnings(), std::vector<std::string>{"Opens at castle level 4"});
    hq->closeMenu();
    // Level 4 is not below 4: the row opens at the very level the value names, not one above it.
    player->setCastleLevel(4);
    hq->touched();
    EXPECT_EQ(rowNames(hq->getMenu(), remodel), std::vector<std::string>{"CsltHQ.hq_castle_remodel_Button"});
}

TEST_F(TownCtrlsTest, TheCastlesWaitListFollowsValue631) {
    // waitList is static and needs no menu. Its last entry changes between the two calls, so the
    // value is read when the list is asked for and not kept from an earlier call.
    setTuning({{631, 0}});
    EXPECT_EQ(HQTouchCtrl::waitList().back(), 38);
    setTuning({{631, 1}});
    EXPECT_EQ(HQTouchCtrl::waitList().back(), 242);
}

// Closed from the unit selection the menu closes too; back leaves it open.
TEST_F(TownCtrlsTest, TheEquipmentButtonOpensOneControllerWhoseCloseOrBackEndsIt) {
    // The close and back buttons tapped below belong to the window frame, so the frame has to be
    // in the scene before the unit selection opens.
    gui->addChild(CslTownBasisWindow::create());
    HQTouchCtrl* hq = put(HQTouchCtrl::create(*controller));
    // One menu controller serves both rounds, so this also shows that the equipment button works
    // again after its first controller has ended.
    for (const char* button : {"CsltBWin.window_close", "CsltBWin.window_back"}) {
        SCOPED_TRACE(button);
        hq->touched();
        release("CsltHQ.hq_kuro_Button");
        ASSERT_EQ(inScene<ChgEquipCtrl>(), 1);
        // The menu is still open behind the selection and its button can be released again; the
        // count must stay at 1.
        release("CsltHQ.hq_kuro_Button");
        EXPECT_EQ(inScene<ChgEquipCtrl>(), 1) << "a second tap opens no second controller";
        EXPECT_EQ(inScene<UISelectUnit>(), 1);
        release(button);
        // The controller may take some frames to end, so the scene is stepped until its node is
        // gone instead of being checked right after the tap.
        EXPECT_TRUE(waitFor([&] {
            pump.step(1);
            return inScene<ChgEquipCtrl>() == 0;
        }));
        EXPECT_EQ(inScene<UISelectUnit>(), 0);
        EXPECT_FALSE(hq->isSubScreenOpen());
        // The two buttons differ here alone: "window_back" leaves the building's menu open,
        // "window_close" takes it along.
        EXPECT_EQ(hq->isMenuOpen(), std::string(button) == "CsltBWin.window_back");
        // After the back round the menu is still open. closeMenu is called after the close round
        // too, where the menu has already gone.
        hq->closeMenu();
    }
}

TEST_F(TownCtrlsTest, ACastleMenuReplacedWithItsEquipmentControllerOpenClosesIt) {
    HQTouchCtrl* hq = put(HQTouchCtrl::create(*controller));
    hq->touched();
    release("CsltHQ.hq_kuro_Button");
    ASSERT_EQ(inScene<ChgEquipCtrl>(), 1);
    // Putting a second castle controller displaces the first while its equipment controller is
    // open. That one and its unit selection must go with their owner within a frame, or they would
    // stay on screen with nobody to take their result.
    put(HQTouchCtrl::create(*controller));
    pump.step(1);
    EXPECT_EQ(inScene<ChgEquipCtrl>(), 0);
    EXPECT_EQ(inScene<UISelectUnit>(), 0);
}

TEST_F(TownCtrlsTest, TheClosetBadgeCountsUnseenEquipmentOfOwnedUnits) {
    // One owned unit and two pieces of equipment, 11 and 13. Both are made unseen below, yet the
    // badge must read 1, so a piece for a unit the player does not own is left out of the count.
    setPlayer(R"({"unit": [{"unitID": 10000, "lv": 1}], "bugu": [{"buguID": 11}, {"buguID": 13}]})");
    for (BuguInfo* bugu : player->mBugus) bugu->mChecked = 0;
    HQTouchCtrl* hq = put(HQTouchCtrl::create(*controller));
    // A copy of the table's row, because setupBadgeInfo writes its results (badge, mark, lock,
    // note) into the row it is given.
    BldgUI::ButtonInfo row = *BldgUI::findButton(BldgUI::TABLE_CASTLE, 0);
    hq->setupBadgeInfo(row);
    EXPECT_EQ(row.badgeCount, 1);
}

TEST_F(TownCtrlsTest, TheDefenceRowIsMarkedByItsPriceAndLockedWhileTheTutorialHoldsIt) {
    // Two price records to choose from by the player's defence cost level: level 1 costs 300 keen
    // and level 2 costs nothing.
    ASSERT_TRUE(master->mMasterSummonsBallArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 1, "money": 300, "cost": 1}, {"id": 2, "money": 0, "cost": 2}]})")));
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray": [{"tid": "MENU_OPEN_HQ_DEFENSE", "txtString": "After the defence lesson"}]})"));
    HQTouchCtrl* hq = put(HQTouchCtrl::create(*controller));
    // The mark follows the price of the current level: 500 keen against 300 gives 2, 100 against
    // 300 gives 1, and a price of 0 gives 0. The lock needs both the running tutorial and level 1;
    // at level 2 the row stays open in the tutorial, as the last case shows.
    const struct {
        int costLevel, keen;
        bool tutorial;
        int exclamation;
        bool locked;
    } cases[] = {{1, 500, false, 2, false}, {1, 100, false, 1, false}, {2, 500, false, 0, false},
                 {1, 500, true, 2, true}, {2, 500, true, 0, false}};
    for (const auto& c : cases) {
        // A number that tells the cases apart in a failure message: level 1 with 500 keen in the
        // tutorial reads 601, the same without it 600.
        SCOPED_TRACE(c.costLevel * 100 + c.keen + (c.tutorial ? 1 : 0));
        player->mDefenseCostLevel = c.costLevel;
        player->mKeenCount = c.keen;
        // The flag and the manager of the round before are cleared first, so a case without a
        // tutorial really runs without one.
        player->mTutorialFlag = 0;
        tutorial.reset();
        if (c.tutorial) {
            useTutorial(TutorialManager::kStateRunning, false);
            tutorial->mCurrentStep = 1;
        }
        BldgUI::ButtonInfo row = *BldgUI::findButton(BldgUI::TABLE_CASTLE, 2);
        hq->setupBadgeInfo(row);
        EXPECT_EQ(row.exclamation, c.exclamation);
        EXPECT_EQ(row.locked, c.locked);
        EXPECT_EQ(row.note, c.locked ? "After the defence lesson" : "");
    }
    // Once the defence lesson is done the tutorial no longer holds it.
    player->mTutorialFlag = 4;
    // The manager checked here is the one the last case made, so the last case has to be one with
    // a tutorial. The player is also still at cost level 2, whose row was open, while
    // isDefenseLock reports the lock: it does not go by the cost level.
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(HQTouchCtrl::isDefenseLock());
    tutorial->setTutorialFlag(2);
    EXPECT_FALSE(HQTouchCtrl::isDefenseLock());
    hq->touched();
    release("CsltHQ.hq_leader_Button");
    // The tap on the row that is no longer held closes the castle's menu.
    EXPECT_FALSE(hq->isMenuOpen()) << "the defence editor takes over";
}

// The defence button opens the editor in the frame over the paused town; the
// frame's back (or the back key) ends it and returns to the castle's menu,
// its close to the town with the whole HUD. Each time the editor goes and
// the frame closes, so nothing is left to hold the town's taps.
TEST_F(TownCtrlsTest, TheDefenceEditorEndsByBackToTheCastleMenuAndByCloseToTheTown) {
    // The saved formation is in the player's record before the editor opens: unit 10000 stands on
    // the field and is its leader too.
    player->mTutorialFlag = 4;
    player->mDefenseData = R"({"ver": 20150220, "unitArray": [10000], "leaderUnitID": 10000, "fieldIdx": 2,
                                "locArray": [{"unitID": 10000, "x": 3, "y": 4, "h": 0}]})";
    // The controller builds the town UI and the window frame itself here, so no frame is added by
    // hand as in the equipment test.
    controller->setupUI();
    CslTownUI* ui = controller->getTownUI();
    ASSERT_NE(ui, nullptr);
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    ASSERT_NE(frame, nullptr);
    HQTouchCtrl* hq = put(HQTouchCtrl::create(*controller));
    // Back comes first and close second, with the same menu and frame. The second round only works
    // if the first left no editor and no open frame behind.
    for (const bool byBack : {true, false}) {
        SCOPED_TRACE(byBack ? "back" : "close");
        hq->touched();
        ASSERT_TRUE(hq->isMenuOpen());
        release("CsltHQ.hq_leader_Button");
        DeployUnit::EditorMain* editor = ui->getDeployEditor();
        ASSERT_NE(editor, nullptr) << "the button opens the editor";
        EXPECT_FALSE(hq->isMenuOpen());
        EXPECT_TRUE(frame->isOpen());
        EXPECT_FALSE(hud->isOpen()) << "the HUD keeps only its gauges";
        EXPECT_EQ(editor->getParent(), gui);
        // One step above the frame's background, so the editor covers the background without being
        // lifted over the whole frame.
        EXPECT_EQ(editor->getLocalZOrder(), frame->getBGZ() + 1);
        ASSERT_NE(editor->getFieldLayer(), nullptr) << "the castle's field";
        // The editor moves on through the controller's update, which is called by hand with a
        // thirtieth of a second a time. The frame's buttons are pushed only after the editor has
        // reached its view step.
        ASSERT_TRUE(waitFor([&] {
            controller->update(1.f / 30);
            return editor->getStep() == DeployUnit::EditorMain::STEP_VIEW;
        }));
        if (byBack) frame->pushBack();
        else frame->pushClose();
        // The end is taken up in the controller's update, so the updates have to go on after the
        // push. Once getDeployEditor is null, `editor` must not be used any more.
        ASSERT_TRUE(waitFor([&] {
            controller->update(1.f / 30);
            return ui->getDeployEditor() == nullptr;
        })) << "the controller closes the ended editor";
        EXPECT_FALSE(frame->isOpen());
        EXPECT_EQ(hq->isMenuOpen(), byBack) << "back returns to the castle's menu";
        // Menu and HUD take turns: after back the castle's menu is open and the HUD stays closed,
        // after close it is the other way round.
        EXPECT_EQ(hud->isOpen(), !byBack);
        if (hq->isMenuOpen()) hq->closeMenu();
    }
}

// --- the vault

class VaultCtrlsTest : public TownCtrlsTest {
protected:
    // Builds the vault's menu with its level-up, wall, cannon, treasure and skin controllers, all
    // working on the same vault record.
    void SetUp() override {
        TownCtrlsTest::SetUp();
        // Names the vault and nothing else; the currencies set by the base SetUp stay, as the 5000
        // food checked after a refused level-up shows.
        setPlayer(R"({"vault": [{"vaultID": 1, "lv": 1}]})");
        // Points into the player's own data, so a test that writes through `vault` changes the
        // record the controllers were created with.
        vault = &player->mVault;
        vault->mViewMapList = {{1, 0}};  // one map to hunt with, for no keen
        touch = put(VaultTouchCtrl::create(*controller));
        vaultUp = put(VaultLvUpCtrl::create(vault, *controller));
        centre = put(CenterWallLvUpCtrl::create(vault, *controller));
        side = put(SideWallLvUpCtrl::create(vault, *controller));
        cannon = put(CannonLvUpCtrl::create(vault, *controller));
        treasure = put(TreasureCtrl::create(vault, *controller));
        skins = put(BuguCastleMakeCtrl::create(vault, *controller));
        // The menu reaches its jobs through these setters. Without them it still takes the taps
        // but starts nothing, which the test of the bare controller at the end of this section
        // relies on.
        touch->setVaultLvUpCtrl(vaultUp);
        touch->setCenterWallLvUpCtrl(centre);
        touch->setSideWallLvUpCtrl(side);
        touch->setCannonLvUpCtrl(cannon);
        touch->setTreasureCtrl(treasure);
        touch->setBuguCastleMakeCtrl(skins);
    }
    // The packaged texts, dialogs, items and fields the treasure windows show, the window frame they
    // open in and the field list "treasureHunt/getMapInfo" answers (`entries` as JSON text).
    void treasureSetUp(const std::string& entries, int err = 0) {
        loadDialogTexts();
        ASSERT_TRUE(master->mMasterTreasureHuntIconArray.initWithJsonFile("MasterTreasureHuntIcon.json"));
        // Tests call treasureSetUp several times, and a second frame must not be added beside the
        // first.
        if (!CslTownBasisWindow::mpInstance) gui->addChild(CslTownBasisWindow::create());
        // A non-zero `err` makes the server refuse the list. The answer has to be scripted before
        // the selection opens, since each window asks for the list anew.
        server.script("treasureHunt/getMapInfo", parse(entries), err);
    }
    // The selection opened from the vault's menu once its cards are built;
    // null when it went (a refused list).
    UITreasureSelect* openSelect() {
        // Goes the player's way, through the building's menu and its treasure button, so value 562
        // and the row's state have to allow that button.
        touch->touched();
        release("CsltVault.vault_treasure_Button");
        UITreasureSelect* select = UITreasureSelect::mpInstance;
        if (!select) return nullptr;
        // Held during the wait because a refused list closes the window. The extra reference keeps
        // the object alive, so its address cannot pass to a new window and fool the comparison
        // with mpInstance.
        select->retain();
        waitFor([&] { return UITreasureSelect::mpInstance != select || select->getStep() == UITreasureSelect::STEP_CHOOSE; });
        // Read before the release, which may destroy a window that has already left the scene. The
        // caller gets a pointer without a reference of its own, good for as long as the window is
        // open.
        const bool live = UITreasureSelect::mpInstance == select;
        select->release();
        return live ? select : nullptr;
    }
    // Card `index` released; its field dialog open.
    CsltUITreasureDialog* pick(UITreasureSelect* select, int index) {
        // Buttons are addressed as screen name, dot, button name. The index counts from 0, so
        // index 11 is the twelfth card.
        release(std::string(UITreasureSelect::kScreenName) + "." + UITreasureSelect::getButtonName(index));
        CsltUITreasureDialog* field = select->getFieldDialog();
        // Waits for the dialog to be fully open, since its buttons are tapped next. If no dialog
        // came up the result is null, which the callers assert against.
        if (field) waitFor([&] { return field->getState() == UIDialogBase::STATE_OPEN; });
        return field;
    }
    // The field dialog's price button, then its answer taken.
    void pickAndPay(UITreasureSelect* select, int index = 0) {
        // Meant for a field the player can pay for; a shortage would open another dialog instead
        // of starting the hunt. A failed ASSERT leaves this helper but not the test that called
        // it.
        CsltUITreasureDialog* field = pick(select, index);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isEnough());
        // The dialog names its price button after the currency, so the button is picked by the
        // cost item: the ticket button for tickets, the money button for anything else.
        release(field->getParam().costItem == CsltUITreasureDialog::kTicketItem ? "CstDlgTreasure.dialog_ticket"
                                                                                : "CstDlgTreasure.dialog_money");
        // The field dialog being gone is the sign that the selection has taken the answer and
        // moved on to its next step.
        ASSERT_TRUE(waitFor([&] { return select->getFieldDialog() == nullptr; }));
    }
    // The result of the hunt opened by the town, with its complete answered as `answer` (err `err`).
    UITreasureResult* openResult(const char* answer, int err = 0) {
        // Scripted before the window opens, because opening it leads to the complete request.
        server.script("treasureHunt/complete", parse(answer), err);
        controller->openTresureResult();
        UITreasureResult* result = UITreasureResult::mpInstance;
        if (!result) return nullptr;
        result->retain();
        // Two ways out of the wait: the window has lost its parent (refused and closed) or the
        // accepted answer has been set up. The extra reference makes getParent valid in the first
        // case.
        waitFor([&] { return result->getParent() == nullptr || result->getReqState() == UITreasureResult::REQ_SET_UP; });
        const bool live = result->getParent() != nullptr;
        result->release();
        return live ? result : nullptr;
    }
    // Frames until the scene is in `state` (or a limit of frames passed).
    bool stepTo(UITreasureResult* result, int state) {
        // The state is compared before the first frame, so a scene already there costs none. After
        // 600 frames it gives up and returns false, which turns a stuck scene into a failed ASSERT
        // instead of an endless loop. A state entered and left within one frame would be missed.
        for (int i = 0; i < 600 && result->getState() != state; ++i) pump.step(1);
        return result->getState() == state;
    }
    // The vault out on a hunt ending in `seconds`.
    void hunt(int seconds) {
        // Writes the record directly, as if it came from the server: nothing is paid, no request
        // goes out and no notification is scheduled.
        vault->mIsBuild = 1;
        vault->mVaultState = VaultInfo::STATE_TREASURE;
        // The end is the server's present time moved by `seconds`: hunt(600) ends in ten minutes,
        // while hunt(-1) ended a second ago, which is what the tests of the result window use.
        vault->mTreasureHuntEndTime = controller->getVServerTime();
        vault->mTreasureHuntEndTime.setPastSec(vault->mTreasureHuntEndTime.mPassedSec + seconds);
    }

    VaultInfo* vault = nullptr;
    VaultTouchCtrl* touch = nullptr;
    VaultLvUpCtrl* vaultUp = nullptr;
    CenterWallLvUpCtrl* centre = nullptr;
    SideWallLvUpCtrl* side = nullptr;
    CannonLvUpCtrl* cannon = nullptr;
    TreasureCtrl* treasure = nullptr;
    BuguCastleMakeCtrl* skins = nullptr;
};

TEST_F(VaultCtrlsTest, OutOnAHuntTheMenuHasOnlyTheHuntsFinishNowAndTheTreasureTitleWithoutALevel) {
    hunt(600);
    touch->touched();
    BldgUI* ui = touch->getMenu();
    ASSERT_NE(ui, nullptr);
    // The finish button takes the place of the ordinary rows; the two checks after it make sure
    // that those are gone.
    EXPECT_NE(ui->getButton("CsltVault.vault_treasure_finish_Button"), nullptr);
    EXPECT_EQ(ui->getButton("CsltVault.vault_bou_Button"), nullptr);
    EXPECT_EQ(ui->getButton("CsltVault.vault_shiro_Button"), nullptr);
    EXPECT_EQ(ui->getTitleText().find("UI_TXT_LV"), std::string::npos);
    // The whole title is compared, so anything in front of or behind the text also fails.
    EXPECT_EQ(ui->getTitleText(), "Treasure hunters");
}

TEST_F(VaultCtrlsTest, FinishNowKindsFollowWhatRunsTheVaultsLevelUpFirst) {
    // Starts a real level-up, so that setup has a running job to find; 0 means it was accepted.
    ASSERT_EQ(cannon->tryStartLvUp(false), 0);
    touch->setup();
    EXPECT_EQ(touch->getLvUpCtrl(), cannon);
    // The finish-now kind is worked out by checkActType, so it is called again after each change
    // to the record below.
    touch->checkActType();
    EXPECT_EQ(touch->getEndImmKind(), 8);
    // A wall and the vault at once (a record from the server): the vault's kind.
    vault->mVaultState = VaultInfo::STATE_LV_UP;
    touch->checkActType();
    EXPECT_EQ(touch->getEndImmKind(), 12);
    vault->mVaultState = VaultInfo::STATE_SIDE_WALL_LV_UP;
    touch->checkActType();
    EXPECT_EQ(touch->getEndImmKind(), 7);
    // The slot is freed by hand, because a craft could not start while the record still shows a
    // level-up.
    vault->mIsBuild = 0;
    vault->mVaultState = 0;
    const auto* skin = master->mMasterBuguCastleArray.getMasterBuguCastleWithID(2, false);
    ASSERT_NE(skin, nullptr);
    // Filled up again, so that what the cannon's level-up cost cannot leave the craft short.
    player->mKeenCount = player->mFoodCount = 5000;
    ASSERT_EQ(skins->tryMakeBugu(2, false), 0);
    touch->checkActType();
    // The kind of a skin depends on its type: a skin of type 1 gives 16, type 2 gives 17. The type
    // is read from the master record of the skin made above.
    EXPECT_EQ(touch->getEndImmKind(), 15 + skin->type);
    EXPECT_TRUE(touch->canEndImmediately());
}

// The vault's one work slot: out on a hunt or crafting, its level-up is refused.
TEST_F(VaultCtrlsTest, ALevelUpIsRefusedWhileAnotherJobHoldsTheSlot) {
    for (const int state : {VaultInfo::STATE_TREASURE, VaultInfo::STATE_MAKE_BUGU_CASTLE}) {
        SCOPED_TRACE(state);
        // Gives the slot an end time ten minutes away. The state it sets is replaced on the next
        // line, so the same body covers the craft as well.
        hunt(600);
        vault->mVaultState = state;
        // A refusal must leave no trace: the checks below want the other job's state kept, the
        // food untouched and no command queued.
        EXPECT_EQ(vaultUp->tryStartLvUp(false), GrowCtrlBase::GROW_ERR_MAKE_NOT_END);
        EXPECT_EQ(vault->mVaultState, state);
        EXPECT_EQ(player->getFoodCount(), 5000);
        EXPECT_EQ(controller->getActCmdMgr()->getCmdCount(), 0);
    }
}

TEST_F(VaultCtrlsTest, TheHuntsFinishNowTakesTheRubiesAndOpensTheResultOnlyWhenTheServerAccepts) {
    // The refusal comes first. It leaves rubies and hunt as they were, and the accepted round then
    // runs on the same menu and fixture.
    for (const int err : {16003, 0}) {
        SCOPED_TRACE(err);
        hunt(600);
        player->mRubyCount = 100;
        server.script("vault/castSavingsForLvUpEndTime", Json::Value(Json::objectValue), err);
        touch->touched();
        release("CsltVault.vault_treasure_finish_Button");
        EXPECT_EQ(touch->getEndImmKind(), 14);
        // Taken before the finish, so the check below shows that a request went out because of it,
        // and back() is then this request.
        const size_t before = server.envelopeCount();
        touch->endImmediatelyGrowth();
        EXPECT_EQ(player->getRubyCount(), 100) << "nothing is taken before the answer";
        // What ends the wait depends on the round: an error dialog after a refusal, the result
        // window after an acceptance.
        EXPECT_TRUE(waitFor([&] { return err ? !dialogs().empty() : UITreasureResult::mpInstance != nullptr; }));
        ASSERT_GT(server.envelopeCount(), before);
        EXPECT_EQ(server.envelopes().back().action("vault/castSavingsForLvUpEndTime")["vaultID"], 1);
        // Priced for the 600 seconds that hunt(600) left. The hunt has a price function of its
        // own, which value 577 can lower; the skin's test uses the ordinary one.
        const int price = getNeedRubyForEndImmTreasure(600);
        EXPECT_EQ(player->getRubyCount(), err ? 100 : 100 - price);
        EXPECT_EQ(UITreasureResult::mpInstance != nullptr, err == 0);
        if (err) {
            EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_teasure_error_not_hunting") << "the request's error shows";
        }
        // Whatever the round opened is taken down, so neither a dialog nor a result window is
        // carried into the next one.
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        if (UITreasureResult::mpInstance) UITreasureResult::mpInstance->close();
        touch->closeMenu();
    }
}

TEST_F(VaultCtrlsTest, TheSkinsFinishNowTakesTheRubiesOnlyWhenTheServerAccepts) {
    for (const int err : {3001, 0}) {
        SCOPED_TRACE(err);
        // The refused round leaves its craft running, so the slot is freed before the next craft
        // starts.
        vault->mIsBuild = 0;
        vault->mVaultState = 0;
        player->mKeenCount = player->mFoodCount = 5000;
        ASSERT_EQ(skins->tryMakeBugu(2, false), 0);
        // Sends the start of the craft on its own. The finish-now is then the first action of the
        // next batch, which is where actions[0] looks.
        sendAndReadActions();
        // Read before the finish, while the craft still has time left; the price expected below is
        // that of this remainder.
        const int remain = skins->getRemainSec();
        ASSERT_GT(remain, 0);
        player->mRubyCount = 1000;
        server.script("vault/castSavingsForLvUpEndTime", Json::Value(Json::objectValue), err);
        touch->checkActType();
        touch->endImmediatelyGrowth();
        EXPECT_EQ(player->getRubyCount(), 1000) << "nothing is taken before the answer";
        // Unlike the hunt's, this finish waits in the action queue, so the rubies can only change
        // once the queue has been sent and answered.
        const Json::Value actions = sendAndReadActions();
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions[0]["act"], "vault/castSavingsForLvUpEndTime");
        EXPECT_EQ(actions[0]["vaultID"], 1);
        EXPECT_EQ(player->getRubyCount(), err ? 1000 : 1000 - getNeedRubyForEndImm(remain));
        EXPECT_EQ(dialogs().empty(), err == 0) << "a refusal shows the request's error";
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
    }
}

// The craft's finish-now answer goes through the craft's own handling: a code
// that leaves the town out of step shows the connection error once (whose
// close re-enters the town) and nothing is paid.
TEST_F(VaultCtrlsTest, TheSkinsFinishNowShowsTheOutOfStepCodeOnceAndPaysNothing) {
    {
        const int err = 17010;
        vault->mIsBuild = 0;
        vault->mVaultState = 0;
        player->mKeenCount = player->mFoodCount = 5000;
        ASSERT_EQ(skins->tryMakeBugu(2, false), 0);
        sendAndReadActions();
        player->mRubyCount = 1000;
        server.script("vault/castSavingsForLvUpEndTime", Json::Value(Json::objectValue), err);
        touch->checkActType();
        touch->endImmediatelyGrowth();
        sendAndReadActions();
        EXPECT_EQ(player->getRubyCount(), 1000);
        // Exactly one dialog: the request's general error handling and the craft's own must not
        // both show the code.
        ASSERT_EQ(dialogs().size(), 1u);
        EXPECT_EQ(dialogs()[0]->getDialogID(), "DLT_ERR_CONNECT");
        EXPECT_EQ(dialogs()[0]->getErrorCode(), err);
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        skins->closeCompleteDialog();
    }
}

// Two fields open from castle level 1: map 7 costs 100 keen and lasts 30 minutes, map 8 costs one
// ticket and lasts 5. The tests that pay take the first card, hence map 7 and 30 * 60 = 1800
// seconds in their checks.
const char* const kTwoFields = R"([
    {"mapID": 7, "fieldID": 1, "itemID1": 1, "itemCount1": 100, "waitMinute": 30, "cstLv": 1},
    {"mapID": 8, "fieldID": 2, "itemID1": 47, "itemCount1": 1, "waitMinute": 5, "cstLv": 1}])";

TEST_F(VaultCtrlsTest, TheTreasureSelectionStartsAHuntOnlyOnceTheServerAccepts) {
    treasureSetUp(kTwoFields);
    // A refused start leaves the vault free, so the accepted round can use the same vault
    // afterwards.
    for (const int err : {16005, 0}) {
        SCOPED_TRACE(err);
        server.script("treasureHunt/start", Json::Value(Json::objectValue), err);
        UITreasureSelect* select = openSelect();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->getTouchCtrl(), touch);
        EXPECT_EQ(select->getParent(), CslTownBasisWindow::mpInstance) << "in the window frame";
        EXPECT_EQ(CslTownBasisWindow::mpInstance->getTitleText(), Util::TextManager::getInstance()->getText("TREASURE_SELECT_TITLE", false));
        pickAndPay(select);
        // The payment is answered but the server is not: the window stays in its waiting step
        // under the busy mark, and the vault's record does not change yet.
        EXPECT_EQ(select->getStep(), UITreasureSelect::STEP_WAIT_START);
        EXPECT_EQ(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON) << "waits for the answer";
        EXPECT_FALSE(vault->isTreasure()) << "nothing starts before the answer";
        ASSERT_TRUE(waitFor([&] { return UITreasureSelect::mpInstance == nullptr; }));
        const Json::Value start = lastAction("treasureHunt/start");
        EXPECT_EQ(start["mapID"], 7);
        EXPECT_EQ(start["rareFlg"], 0) << "no rare maps";
        EXPECT_EQ(start["vaultID"], 1);
        EXPECT_EQ(vault->isTreasure(), err == 0);
        EXPECT_FALSE(touch->isMenuOpen()) << "the building's menu closes either way";
        if (err) {
            EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_teasure_error_now_cool_time");
        } else {
            // The whole 1800 seconds are left, because the hunt starts at the server's time of the
            // acceptance, as the next check confirms.
            EXPECT_EQ(treasure->getRemainSec(), 30 * 60) << "the chosen field's duration";
            EXPECT_EQ(vault->mTreasureHuntStartTime.getPastMsec(), controller->getVServerTime().getPastMsec());
            EXPECT_EQ(warnings(), std::vector<std::string>{Util::TextManager::getInstance()->getText("TREASURE_START", false)});
        }
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        vault->mVaultState = 0;
    }
}

// Closed while the start is out: the busy mark goes at once, and the answer
// still comes and starts the hunt the server began.
TEST_F(VaultCtrlsTest, TheTreasureSelectionClosedBeforeTheAnswerTakesTheBusyMarkDown) {
    treasureSetUp(kTwoFields);
    server.script("treasureHunt/start", Json::Value(Json::objectValue), 0);
    UITreasureSelect* select = openSelect();
    ASSERT_NE(select, nullptr);
    pickAndPay(select);
    ASSERT_NE(WaitingMark::mpInstance, nullptr);
    EXPECT_EQ(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    // The back button is pushed while the start request is still out.
    CslTownBasisWindow::mpInstance->pushBack();
    pump.step(1);
    EXPECT_EQ(UITreasureSelect::mpInstance, nullptr);
    EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    // The answer is handled although the window that sent the request is gone, so the handling
    // must not lean on the window.
    EXPECT_TRUE(waitFor([&] { return vault->isTreasure(); }));
    // Looked at once more, because the late answer must not bring the busy mark back.
    EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
}

// The cards, once, from the answer: placed from half a card's width, one card
// wide each; the list's bad entries read as 0; locked below their castle
// level (grey, untouchable, the level shown only above 1); priced only in
// keen (pink when short) and tickets. The frame's close ends the building's
// menu too, its back only the window.
TEST_F(VaultCtrlsTest, TheTreasureCardsFollowTheListAnswer) {
    treasureSetUp(R"([
        {"mapID": 1, "fieldID": 1, "itemID1": 1, "itemCount1": 100, "waitMinute": 30, "cstLv": 1},
        {"mapID": 2, "fieldID": 2, "itemID1": 1, "itemCount1": 9000, "waitMinute": 30, "cstLv": 1},
        {"mapID": 3, "fieldID": 3, "itemID1": 47, "itemCount1": 1, "waitMinute": 30, "cstLv": 4},
        {"mapID": 4, "fieldID": 1, "itemID1": 3, "itemCount1": 5, "waitMinute": "30", "cstLv": 1},
        {"mapID": "5", "fieldID": 1, "itemID1": 1}, 7])");
    // With level 3 and 5000 keen the entries cover these cases in turn: affordable, too dear at
    // 9000, locked until level 4, an item without a price and a duration given as text, a map ID
    // given as text with fields missing, and an entry that is a bare number.
    player->setCastleLevel(3);
    UITreasureSelect* select = openSelect();
    ASSERT_NE(select, nullptr);
    // Broken entries keep their place and get a card like the others, so card index and list index
    // stay the same.
    ASSERT_EQ(select->getList().size(), 6u);
    EXPECT_EQ(select->getList()[3].waitMinutes, 0) << "not an integer";
    EXPECT_EQ(select->getList()[4].mapID, 0);
    EXPECT_EQ(select->getList()[4].cost, 0) << "missing";
    EXPECT_EQ(select->getList()[5].fieldID, 0) << "no object";
    for (const auto& entry : select->getList()) EXPECT_EQ(entry.reserved, 0);
    engine::ui::Widget* first = select->getCard(0);
    ASSERT_NE(first, nullptr);
    const float width = first->getSize().width;
    for (int i = 0; i < 6; ++i) {
        engine::ui::Widget* card = select->getCard(i);
        ASSERT_NE(card, nullptr) << i;
        // The half width is cut to a whole number while the step is not. A card 201 wide would put
        // the first three at 100, 301 and 502.
        EXPECT_FLOAT_EQ(card->getPositionX(), static_cast<float>(static_cast<int>(width / 2)) + i * width) << i;
    }
    // One past the last card gives null.
    EXPECT_EQ(select->getCard(6), nullptr);
    EXPECT_FLOAT_EQ(select->getScrollView()->getInnerContainerSize().width, 6 * width);
    // A card counts as priced when its price area holds the amount child; the area alone does not
    // count, and a card without the area is unpriced too.
    auto priced = [&](int i) {
        engine::ui::Widget* price = GUIBase::getChildByNameRec(select->getCard(i), "SC_purchase");
        return price && price->getChildByName(UIUtil::kAmountName) != nullptr;
    };
    EXPECT_TRUE(priced(0));
    EXPECT_TRUE(priced(2)) << "tickets";
    EXPECT_FALSE(priced(3)) << "item 3 has no price";
    // The lock is read from the card's touch switch, which is what stops the tap; the key icon is
    // checked separately.
    auto locked = [&](int i) { return !select->getCard(i)->isTouchEnabled(); };
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(2)) << "castle level 3 below 4";
    EXPECT_TRUE(GUIBase::getChildByNameRec(select->getCard(2), "icon_key_lock")->isVisible());
    EXPECT_TRUE(GUIBase::getChildByNameRec(select->getCard(2), "text_cstlv_lock")->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(select->getCard(0), "icon_key_lock")->isVisible());
    // The back closes the window only; the close ends the menu with it.
    const size_t lists = server.envelopeCount();
    CslTownBasisWindow::mpInstance->pushBack();
    pump.step(1);
    EXPECT_EQ(UITreasureSelect::mpInstance, nullptr);
    EXPECT_TRUE(touch->isMenuOpen());
    EXPECT_FALSE(hud->isOpen()) << "the menu's way back keeps the HUD closed";
    select = openSelect();
    ASSERT_NE(select, nullptr);
    EXPECT_GT(server.envelopeCount(), lists) << "each window asks for the list";
    // Same window, other button: the close ends the building's menu as well and brings the HUD
    // back, where the back above left the menu open and the HUD closed.
    CslTownBasisWindow::mpInstance->pushClose();
    pump.step(1);
    EXPECT_EQ(UITreasureSelect::mpInstance, nullptr);
    EXPECT_FALSE(touch->isMenuOpen());
    EXPECT_TRUE(hud->isOpen());
}

TEST_F(VaultCtrlsTest, TheTreasureCardsEdgeCases) {
    // An empty list and a list that is no array: no cards, the inner container as it was.
    for (const char* answer : {"[]", R"({"mapID": 1})"}) {
        SCOPED_TRACE(answer);
        treasureSetUp(answer);
        UITreasureSelect* select = openSelect();
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(select->getList().empty());
        EXPECT_EQ(select->getCard(0), nullptr);
        // With no cards the container keeps the width of the view; a width of 0 * card width would
        // be wrong here.
        EXPECT_FLOAT_EQ(select->getScrollView()->getInnerContainerSize().width,
                        select->getScrollView()->getSize().width);
        select->close();
        touch->closeMenu();
    }
    // Locked at castle level 1: the key, no level.
    treasureSetUp(R"([{"mapID": 1, "fieldID": 1, "itemID1": 1, "itemCount1": 1, "waitMinute": 1, "cstLv": 1}])");
    // Level 0 is below the field's 1, so the card is locked. The level text stays hidden because
    // the field asks for no more than level 1.
    player->setCastleLevel(0);
    UITreasureSelect* select = openSelect();
    ASSERT_NE(select, nullptr);
    engine::ui::Widget* card = select->getCard(0);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isTouchEnabled());
    EXPECT_TRUE(GUIBase::getChildByNameRec(card, "icon_key_lock")->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(card, "text_cstlv_lock")->isVisible());
    select->close();
    touch->closeMenu();
    // Card 12 of 12 is chosen by its whole name, not as card 2 ("selec_button_1" begins "selec_button_11").
    player->setCastleLevel(3);
    // Twelve entries with map IDs 1 to 12, so the card at index i carries map i + 1. The duration
    // is left out.
    std::string twelve = "[";
    for (int i = 1; i <= 12; ++i)
        twelve += (i > 1 ? "," : "") + std::string(R"({"fieldID": 1, "itemID1": 1, "itemCount1": 1, "cstLv": 1, "mapID": )") +
                  std::to_string(i) + "}";
    treasureSetUp(twelve + "]");
    select = openSelect();
    ASSERT_NE(select, nullptr);
    // Index 11 must choose map 12. A comparison by the beginning of the name would stop at index 1
    // and choose map 2.
    ASSERT_NE(pick(select, 11), nullptr);
    EXPECT_EQ(select->getChosen().mapID, 12);
    EXPECT_EQ(select->getStep(), UITreasureSelect::STEP_FIELD_DIALOG);
    select->close();
}

// Short of keen and of rubies: the field dialog, the keen shortage, the shop
// offer, the ruby shop; the window goes and leaves the HUD closed.
TEST_F(VaultCtrlsTest, TheTreasureShortageLeadsToTheRubyShop) {
    // 95000 keen against the player's 5000 leaves 90000 missing, more than 100 rubies can make up,
    // so the path goes through both shortages.
    treasureSetUp(R"([{"mapID": 1, "fieldID": 1, "itemID1": 1, "itemCount1": 95000, "waitMinute": 1, "cstLv": 1}])");
    UITreasureSelect* select = openSelect();
    ASSERT_NE(select, nullptr);
    CsltUITreasureDialog* field = pick(select, 0);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isEnough());
    release("CstDlgTreasure.dialog_money");
    // Waits for the step to be left and not for the one expected, so a wrong turn shows up in the
    // next ASSERT with the step it really took.
    ASSERT_TRUE(waitFor([&] { return select->getStep() != UITreasureSelect::STEP_FIELD_DIALOG; }));
    ASSERT_EQ(select->getStep(), UITreasureSelect::STEP_SHORTAGE);
    UILackDialog* lack = select->getLackDialog();
    ASSERT_NE(lack, nullptr);
    // The dialog has to finish opening before its button is tapped; the same holds for the shop
    // offer below.
    ASSERT_TRUE(waitFor([&] { return lack->getState() == UIDialogBase::STATE_OPEN; }));
    release("dialog_Lack.dialog_ruby");
    ASSERT_TRUE(waitFor([&] { return select->getStep() != UITreasureSelect::STEP_SHORTAGE; }));
    ASSERT_EQ(select->getStep(), UITreasureSelect::STEP_SHOP_OFFER) << "rubies short too";
    // The dialog is asked for again instead of reusing `lack`, which belonged to the step that has
    // just ended.
    UILackDialog* shop = select->getLackDialog();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(waitFor([&] { return shop->getState() == UIDialogBase::STATE_OPEN; }));
    EXPECT_EQ(count("treasureHunt/start"), 0);
    release("dialog_Lack.dialog_shop");
    ASSERT_TRUE(waitFor([&] { return UITreasureSelect::mpInstance == nullptr; }));
    EXPECT_NE(RubyShopCtrl::mpInstance, nullptr) << "the ruby shop";
    EXPECT_FALSE(touch->isMenuOpen());
    EXPECT_FALSE(hud->isOpen());
    EXPECT_EQ(count("treasureHunt/start"), 0);
}

// Short of tickets: the same shortage dialog as for keen, not a dead end.
TEST_F(VaultCtrlsTest, ATicketShortageOpensTheShortageDialog) {
    // A price of 999 tickets is beyond what this player has, and the field dialog reports it as
    // short.
    treasureSetUp(R"([{"mapID": 2, "fieldID": 1, "itemID1": 47, "itemCount1": 999, "waitMinute": 1, "cstLv": 1}])");
    UITreasureSelect* select = openSelect();
    ASSERT_NE(select, nullptr);
    CsltUITreasureDialog* field = pick(select, 0);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isEnough());
    release("CstDlgTreasure.dialog_ticket");
    ASSERT_TRUE(waitFor([&] { return select->getStep() != UITreasureSelect::STEP_FIELD_DIALOG; }));
    ASSERT_EQ(select->getStep(), UITreasureSelect::STEP_SHORTAGE);
    UILackDialog* lack = select->getLackDialog();
    ASSERT_NE(lack, nullptr);
    ASSERT_TRUE(waitFor([&] { return lack->getState() == UIDialogBase::STATE_OPEN; }));
    // Asking what to do about the shortage must not have sent a start.
    EXPECT_EQ(count("treasureHunt/start"), 0);
    select->close();
}

// The HUD's help requests wait while a hunt is chosen, however the
// selection ends.
TEST_F(VaultCtrlsTest, TheTreasureSelectionHoldsTheHelpRequestsUntilItGoes) {
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back key" : "close button");
        treasureSetUp(kTwoFields);
        UITreasureSelect* select = openSelect();
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(hud->isHelpRequestSuspended());
        // Opening the HUD would normally ask for help requests; while the selection is up, nothing
        // may be pending after it.
        hud->open();
        EXPECT_FALSE(hud->isHelpRequestPending()) << "the HUD's poll waits";
        // The argument forces the request past the suspension.
        hud->sendGetHelpRequest(true);
        EXPECT_TRUE(hud->isHelpRequestPending()) << "a forced request still goes";
        // The back round pushes through the frame's method, the other through the real close
        // button, so both ways out have to lift the suspension.
        if (byBack) CslTownBasisWindow::mpInstance->pushBack();
        else release(CslTownBasisWindow::kCloseButtonName);
        pump.step(1);
        ASSERT_TRUE(waitFor([&] { return UITreasureSelect::mpInstance == nullptr; }));
        EXPECT_FALSE(hud->isHelpRequestSuspended());
        // The forced request has to be answered before the next round, otherwise its pending mark
        // would make the check after hud->open() fail there.
        ASSERT_TRUE(waitFor([&] { return !hud->isHelpRequestPending() && idle(); }));
        touch->closeMenu();
    }
}

// A refused list shows the hunt's error (its own text for 16002 to 16006) and closes the window.
TEST_F(VaultCtrlsTest, ARefusedTreasureListShowsItsErrorAndCloses) {
    // Five hunt codes have a dialog of their own; 3001 stands for a code outside that range and
    // falls to the general connection error.
    const struct {
        int err;
        const char* dialog;
    } cases[] = {{16002, "DLT_MSG_teasure_error_not_stand_by"},  {16003, "DLT_MSG_teasure_error_not_hunting"},
                 {16004, "DLT_MSG_teasure_error_not_complete"},  {16005, "DLT_MSG_teasure_error_now_cool_time"},
                 {16006, "DLT_MSG_teasure_error_rare_map_not_active"}, {3001, "DLT_ERR_CONNECT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        treasureSetUp(kTwoFields, c.err);
        // openSelect gives null when the window went away during its wait, which is the closing
        // expected here.
        EXPECT_EQ(openSelect(), nullptr) << "closed";
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        touch->closeMenu();
    }
}

// --- the treasure hunt's result

Json::Value jsonOf(const char* text) {
    // The parser takes a begin and an end pointer, hence the length. These figure tests run
    // without a fixture and so without the kit's parse helper.
    Json::Value value;
    Util::JsonValue::parse(text, text + std::strlen(text), value);
    return value;
}

TEST(TreasureResultFigures, TheTapScheduleTakesOneMedalATapBelowTenThenMoreNeverPastTheCount) {
    for (const int medals : {1, 4, 10, 11, 100}) {
        SCOPED_TRACE(medals);
        // The schedule draws from the presentation random source. The same seed set again before
        // the second draw must give the same taps, which would fail if another source had a part
        // in it.
        Util::InitPresentationRand(static_cast<unsigned>(medals));
        const std::vector<int> taps = UITreasureResult::drawTapSchedule(medals);
        Util::InitPresentationRand(static_cast<unsigned>(medals));
        EXPECT_EQ(UITreasureResult::drawTapSchedule(medals), taps) << "drawn from the presentation source";
        int sum = 0;
        for (const int tap : taps) {
            // The upper limit of a tap depends on the medals already taken: 1 below ten, 2 below
            // thirty, 4 below fifty and 5 from there on.
            const int most = sum < 10 ? 1 : sum < 30 ? 2 : sum < 50 ? 4 : 5;
            EXPECT_GE(tap, 1);
            // The remainder limits the tap as well: with 99 of 100 taken it can only be 1,
            // whatever the range allows. That keeps the sum from passing the count.
            EXPECT_LE(tap, std::min(most, medals - sum)) << "at " << sum;
            sum += tap;
        }
        EXPECT_EQ(sum, medals);
        // Up to ten medals each tap takes one. With 11, ten single taps reach 10 and one medal is
        // left, so the eleventh tap is 1 too and the schedule is fixed despite the drawing.
        if (medals <= 11) {
            EXPECT_EQ(taps, std::vector<int>(static_cast<std::size_t>(medals), 1));
        }
    }
    EXPECT_TRUE(UITreasureResult::drawTapSchedule(0).empty());
}

TEST(TreasureResultFigures, TheAnswersFiguresAreReadLeniently) {
    const struct {
        int medals;
        int step;
    } steps[] = {{0, 0}, {1, 0}, {9, 0}, {10, 0}, {14, 1}, {100, 7}, {9999, 700}};
    for (const auto& c : steps) EXPECT_EQ(UITreasureResult::calcCountUpStep(c.medals), c.step) << c.medals;
    // The second entry has an ID given as text, a broken count and no kind, the third is no
    // object. Such figures fall back to ID 1, count 100 and kind 1, and each entry still fills one
    // place in the three lists, so they stay in step.
    const Json::Value answer = jsonOf(R"({"rewardData": [{"itemID": 5, "itemCount": 3, "itemKind": 2},
        {"itemID": "5", "itemCount": 2.5}, 7], "rewardSpData": [{"itemCount": 12}]})");
    const UITreasureResult::getTreasureItem rewards = UITreasureResult::readRewards(answer);
    EXPECT_EQ(rewards.itemIDs, (std::vector<int>{5, 1, 1}));
    EXPECT_EQ(rewards.counts, (std::vector<int>{3, 100, 100}));
    EXPECT_EQ(rewards.kinds, (std::vector<int>{2, 1, 1}));
    // The medal count comes from the first "rewardSpData" entry; the second argument is the
    // highest count allowed.
    EXPECT_EQ(UITreasureResult::readMedalCount(answer, 9999), 12);
    // Counts are held between 0 and the limit: -4 gives 0 and 20000 gives 9999. An object in place
    // of the list, an entry that is no object or an answer that is a list itself gives 0.
    const struct {
        const char* text;
        int medals;
    } medals[] = {{R"({"rewardSpData": [{"itemCount": 0}]})", 0}, {R"({"rewardSpData": [{"itemCount": -4}]})", 0},
                  {R"({"rewardSpData": [{"itemCount": 20000}]})", 9999}, {R"({"rewardSpData": {"itemCount": 3}})", 0},
                  {R"({"rewardSpData": ["x"]})", 0}, {R"([])", 0}};
    for (const auto& c : medals) EXPECT_EQ(UITreasureResult::readMedalCount(jsonOf(c.text), 9999), c.medals) << c.text;
    EXPECT_TRUE(UITreasureResult::readRewards(jsonOf(R"({"rewardData": 3})")).itemIDs.empty());
    // With four taps only the first advances the egg; with ten the first, the third and the seventh.
    for (int t = 0; t < 3; ++t) EXPECT_EQ(UITreasureResult::tapAdvancesEgg(4, t), t == 0) << t;
    // The tap index counts from 0, so the advancing taps are t = 0, 3 and 6. The last one, t = 9,
    // is left out because the final tap breaks the egg.
    for (int t = 0; t < 9; ++t) EXPECT_EQ(UITreasureResult::tapAdvancesEgg(10, t), t == 0 || t == 3 || t == 6) << t;
}

// It has no "rewardSpData", so the medal count is 0 and the egg part is left out. The cool-down
// ends ten minutes after the server time that the first test using it sets.
const char* const kNoMedals = R"({"coolTimeDate": "2030-01-01 00:10:00", "rareBoxFlg": 0,
    "rewardData": [{"itemID": 1, "itemCount": 500, "itemKind": 1}]})";

// Without medals: the hunter walks in, opens his box on a tap, the reward
// window opens, he leaves and the castle button closes the window; no egg.
// Only now is the hunt over in the player state, with the cool-down's
// notification scheduled.
TEST_F(VaultCtrlsTest, TheTreasureResultWithoutMedalsEndsAtTheCastleButton) {
    // The selection is not opened in this test, so an empty field list will do; the call is for
    // the texts, icons and window frame.
    treasureSetUp("[]");
    setServerTime("2030-01-01 00:00:00");
    hunt(-1);
    UITreasureResult* result = openResult(kNoMedals);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(lastAction("treasureHunt/complete")["vaultID"], 1);
    // Both the state and the end time are cleared by the accepted answer, before the scene has
    // been played to its end.
    EXPECT_FALSE(vault->isTreasure()) << "ended once accepted";
    EXPECT_EQ(vault->mTreasureHuntEndTime.mPassedSec, 0);
    Util::DateTime cool;
    cool.parse("2030-01-01 00:10:00");
    EXPECT_EQ(vault->mTreasureHuntCoolTime.mPassedSec, cool.mPassedSec);
    const Json::Value notice = testkit::pendingNotification(NOTIFICATION_ID_TREASURE_COOL_TIME_END);
    ASSERT_TRUE(notice.isObject());
    // From 00:00:00 to 00:10:00 are 600 seconds. The tolerance leaves room for time that passes
    // before the answer is handled.
    EXPECT_NEAR(notice["interval"].asInt(), 600, 30);
    EXPECT_EQ(result->getMedalCount(), 0);
    ASSERT_TRUE(stepTo(result, UITreasureResult::STATE_WAIT_TAP));
    // The hunter's button serves first to open the box and, when there are medals, for the taps on
    // the egg.
    release(UITreasureResult::kCharaButtonName);
    EXPECT_EQ(result->getState(), UITreasureResult::STATE_OPEN);
    ASSERT_NE(result->getItemWindow(), nullptr) << "one reward";
    // The window's name carries the number of rewards: 1 here, 2 in the test of the egg.
    EXPECT_EQ(result->getItemWindow()->getName(), "ItemOuter_1_DraMedal");
    ASSERT_TRUE(stepTo(result, UITreasureResult::STATE_END));
    EXPECT_TRUE(result->getTapSchedule().empty());
    EXPECT_EQ(result->getEggStage(0), nullptr);
    result->retain();  // the castle button lets the window go
    release(UITreasureResult::kCastleButtonName);
    EXPECT_EQ(result->getParent(), nullptr);
    // Gives up the reference taken above; `result` must not be used after this.
    result->release();
    EXPECT_TRUE(hud->isOpen());
}

// With medals: after the box the egg is put down and tapped by the schedule
// (one medal: one tap running the egg through its stages to the break; four:
// the first tap advances it, the last breaks it) while the counter rises to
// the medal count.
TEST_F(VaultCtrlsTest, TheTreasureResultsEggIsTappedUntilItBreaks) {
    // The hunter and the egg are built from the packaged animations, so the folder and AnmETC.json
    // have to be in place before a result window opens.
    engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
    AEAnm::Creator::sharedCreator()->init();
    ASSERT_TRUE(AEAnm::Creator::sharedCreator()->appendByJson("AnmETC.json"));
    treasureSetUp("[]");
    for (const int medals : {1, 4}) {
        SCOPED_TRACE(medals);
        hunt(-1);
        // A fixed seed, so a run can be repeated.
        Util::InitPresentationRand(3);
        // Two rewards with nothing but an ID, which is enough because missing figures are filled
        // in, and the medal count of this round.
        const std::string answer = R"({"rewardData": [{"itemID": 1}, {"itemID": 1}], "rewardSpData": [{"itemCount": )" +
                                   std::to_string(medals) + "}]}";
        UITreasureResult* result = openResult(answer.c_str());
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result->getHunter(), nullptr) << "the hunter's model";
        ASSERT_NE(result->getEggStage(4), nullptr) << "five egg stages";
        ASSERT_TRUE(stepTo(result, UITreasureResult::STATE_WAIT_TAP));
        release(UITreasureResult::kCharaButtonName);
        EXPECT_EQ(result->getItemWindow()->getName(), "ItemOuter_2_DraMedal");
        ASSERT_TRUE(stepTo(result, UITreasureResult::STATE_TAP_EGG));
        // Below ten medals each tap takes exactly one, so there are as many taps as medals.
        ASSERT_EQ(result->getTapSchedule().size(), static_cast<std::size_t>(medals));
        EXPECT_TRUE(result->getEggStage(0)->isVisible());
        release(UITreasureResult::kCharaButtonName);
        if (medals == 1) {
            // A single tap has to do the whole work: it takes the medal and then the egg runs by
            // itself from stage 0 to stage 4.
            EXPECT_EQ(result->getState(), UITreasureResult::STATE_ONE_TAP);
            EXPECT_EQ(result->getShownMedals(), 1);
            ASSERT_TRUE(stepTo(result, UITreasureResult::STATE_EGG_BREAK));
            EXPECT_EQ(result->getEggIndex(), 4) << "four advances";
        } else {
            EXPECT_EQ(result->getEggIndex(), 1) << "the first tap advances";
            // Taps 1 and 2 of four take medals without moving the egg on, in line with
            // tapAdvancesEgg(4, t) being true at 0 alone.
            for (int t = 1; t < medals - 1; ++t) {
                release(UITreasureResult::kCharaButtonName);
                EXPECT_EQ(result->getEggIndex(), 1) << "tap " << t;
            }
            // The fourth tap takes the egg from stage 1 straight to stage 4, past the stages
            // between.
            release(UITreasureResult::kCharaButtonName);
            EXPECT_EQ(result->getEggIndex(), 4) << "the last breaks it";
            EXPECT_TRUE(result->getEggStage(4)->isVisible());
            EXPECT_EQ(result->getState(), UITreasureResult::STATE_EGG_BREAK);
        }
        EXPECT_FALSE(result->getCoins().empty()) << "medals in the air";
        ASSERT_TRUE(stepTo(result, UITreasureResult::STATE_END));
        EXPECT_EQ(result->getShownMedals(), medals);
        // The coins may still be flying when the end state is reached, so they get up to 120 more
        // frames to land.
        for (int i = 0; i < 120 && !result->getCoins().empty(); ++i) pump.step(1);
        EXPECT_TRUE(result->getCoins().empty()) << "the medals land and go";
        result->retain();  // the castle button lets the window go
        release(UITreasureResult::kCastleButtonName);
        EXPECT_EQ(result->getParent(), nullptr);
        result->release();
    }
    // The creator is shared and outlives this test, so it is initialised again after the
    // animations loaded above.
    AEAnm::Creator::sharedCreator()->init();
}

// More than three rewards: no item window, the scene goes on.
TEST_F(VaultCtrlsTest, TheTreasureResultWithFourRewardsShowsNoItemWindow) {
    // Four empty reward objects still count as four rewards, since an entry without figures gets
    // the defaults.
    treasureSetUp("[]");
    hunt(-1);
    UITreasureResult* result = openResult(R"({"rewardData": [{}, {}, {}, {}]})");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getRewards().size(), 4u);
    ASSERT_TRUE(stepTo(result, UITreasureResult::STATE_WAIT_TAP));
    release(UITreasureResult::kCharaButtonName);
    EXPECT_EQ(result->getItemWindow(), nullptr);
    ASSERT_TRUE(stepTo(result, UITreasureResult::STATE_END));
    result->close();
}

// A refused complete shows the hunt's error, closes the window and leaves the
// hunt as it was (its end notification too); the back key while the complete
// is out closes the window and drops it, the busy mark gone.
TEST_F(VaultCtrlsTest, TheTreasureResultEndsTheHuntOnlyWhenTheServerAccepts) {
    treasureSetUp("[]");
    hunt(-1);
    // Goes through the vault's own start because that schedules the end notification; hunt() only
    // writes the record, and the test needs a notification that could wrongly disappear.
    vault->startTreasure(0);
    ASSERT_TRUE(testkit::pendingNotification(NOTIFICATION_ID_TREASURE_HUNT_END).isObject());
    // A null result means the window closed itself on the refusal.
    EXPECT_EQ(openResult(kNoMedals, 16004), nullptr);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_teasure_error_not_complete");
    EXPECT_TRUE(vault->isTreasure()) << "the hunt stays";
    EXPECT_TRUE(testkit::pendingNotification(NOTIFICATION_ID_TREASURE_HUNT_END).isObject());
    EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    for (ErrorDialog* d : dialogs()) d->removeFromParent();

    // This time the server would accept, but the window is closed before the answer is handled.
    server.script("treasureHunt/complete", parse(kNoMedals), 0);
    controller->openTresureResult();
    UITreasureResult* result = UITreasureResult::mpInstance;
    ASSERT_NE(result, nullptr);
    result->retain();
    // One frame is enough to send the request and too short for its answer, which gives the moment
    // to push back in.
    pump.step(1);
    EXPECT_EQ(result->getReqState(), UITreasureResult::REQ_SENT);
    CslTownBasisWindow::mpInstance->pushBack();
    pump.step(1);
    EXPECT_EQ(result->getParent(), nullptr) << "closed while its request is out";
    EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    result->release();
    // Twenty more frames give the dropped request time to be answered; no result window may come
    // back because of it.
    pump.step(20);
    EXPECT_EQ(UITreasureResult::mpInstance, nullptr);
}

TEST_F(VaultCtrlsTest, TheCoolDownLabelCountsDownAndGoesOnceTheCoolDownHasPassed) {
    // Value 562 at 1 brings the treasure row into the menu, and the label hangs on that row's
    // button.
    setTuning({{562, 1}});
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray": [{"tid": "TREASURE_NEXT_START", "txtString": "Next hunt in"}]})"));
    vault->setTreasureCoolTime(controller->getVServerTime().mPassedSec + 60);
    touch->touched();
    engine::Node* button = touch->getMenu() ? touch->getMenu()->getButton("CsltVault.vault_treasure_Button") : nullptr;
    ASSERT_NE(button, nullptr);
    auto* label = dynamic_cast<engine::LabelTTF*>(button->getChildByName("text_treasure"));
    ASSERT_NE(label, nullptr);
    pump.step(1);
    // rfind from position 0 is a test for the beginning. The time behind the line break changes as
    // the clock runs, so it is not compared.
    EXPECT_EQ(std::string(label->getString()).rfind("Next hunt in\n", 0), 0u) << label->getString();
    // 61 seconds pass the cool-down of 60. The following frame has to notice that and hide the
    // label.
    clock.advanceSeconds(61);
    pump.step(1);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(VaultCtrlsTest, AFrameAfterTheMenuClosedLeavesTheGoneCoolDownLabelAlone) {
    setTuning({{562, 1}});
    vault->setTreasureCoolTime(controller->getVServerTime().mPassedSec + 60);
    touch->touched();
    ASSERT_TRUE(touch->isMenuOpen());
    touch->closeMenu();
    pump.step(1);
    // Called by hand twice, once with the cool-down still running and once after it has passed,
    // because the second call takes the path that would hide the label. There is nothing to
    // compare: the test is that neither call touches the label that is gone.
    touch->autoUpdate(0);  // the label went with the menu
    clock.advanceSeconds(61);
    touch->autoUpdate(0);
}

TEST_F(VaultCtrlsTest, TheTreasurePriceWithValue577AtZeroIsTheOrdinaryPrice) {
    // At 0 the value is not applied at all, so the hunt is not free. At 500 the price is half,
    // rounded up: an ordinary 7 would become (7 + 1) / 2 = 4.
    setTuning({{577, 0}});
    EXPECT_EQ(getNeedRubyForEndImmTreasure(1800), getNeedRubyForEndImm(1800));
    setTuning({{577, 500}});
    EXPECT_EQ(getNeedRubyForEndImmTreasure(1800), (getNeedRubyForEndImm(1800) + 1) / 2);
}

TEST_F(VaultCtrlsTest, RowsFiveToEightFollowValues562And583) {
    const std::vector<std::string> names = {"CsltVault.vault_shiro_Button", "CsltVault.vault_bou_Button",
                                            "CsltVault.vault_treasure_Button",
                                            "CsltVault.vault_castle_remodel_Button", "CsltVault.remodel_func_lock"};
    // With both values at 0 neither the treasure row nor any form of the remodel row appears; the
    // other two do not depend on them.
    setTuning({{562, 0}, {583, 0}});
    touch->touched();
    EXPECT_EQ(rowNames(touch->getMenu(), names),
              (std::vector<std::string>{"CsltVault.vault_shiro_Button", "CsltVault.vault_bou_Button"}));
    touch->closeMenu();
    // Value 593 at 9 is above the castle's level 3, so the remodel row appears in its locked form
    // and its open button stays away.
    setTuning({{562, 1}, {583, 1}, {593, 9}});
    touch->touched();
    EXPECT_EQ(rowNames(touch->getMenu(), names),
              (std::vector<std::string>{"CsltVault.vault_shiro_Button", "CsltVault.vault_bou_Button",
                                        "CsltVault.vault_treasure_Button", "CsltVault.remodel_func_lock"}));
}

TEST_F(VaultCtrlsTest, ButtonsWhoseProcessIsMissingAreConsumedSilently) {
    VaultTouchCtrl* bare = put(VaultTouchCtrl::create(*controller));
    bare->touched();
    // True means that the tap was taken, not that something started. With no controller set there
    // is no confirmation and no warning either.
    EXPECT_TRUE(bare->buttonPushed("CsltVault.vault_bou_Button"));
    EXPECT_TRUE(bare->buttonPushed("CsltVault.vault_treasure_finish_Button"));
    EXPECT_EQ(bare->getConfirm(), nullptr);
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(bare->tryStartCannonLvUp(false));
    // A name the menu does not know is the case that returns false, so the tap can be offered
    // elsewhere.
    EXPECT_FALSE(bare->buttonPushed("CsltVault.no_such_Button"));
}

// --- the laboratory

class LabCtrlsTest : public TownCtrlsTest {
protected:
    // Builds the laboratory's menu with its level-up, crafting, hatching and skill controllers
    // around one shared record, `lab`. The tests write to that record directly to stand in for
    // what the server would report.
    void SetUp() override {
        TownCtrlsTest::SetUp();
        touch = put(LabTouchCtrl::create(*controller, &lab));
        lvUp = put(LabLvUpCtrl::create(&lab, *controller));
        bugu = put(BuguMakeCtrl::create(&lab, *controller));
        egg = put(EggHatchCtrl::create(&lab, *controller));
        skill = put(SkillLvUpCtrl::create(&lab, *controller));
        touch->setLvUpCtrl(lvUp);
        touch->setBuguMakeCtrl(bugu);
        touch->setEggHatchCtrl(egg);
        touch->setSkillLvUpCtrl(skill);
    }
    LabTouchCtrl* touch = nullptr;
    LabLvUpCtrl* lvUp = nullptr;
    BuguMakeCtrl* bugu = nullptr;
    EggHatchCtrl* egg = nullptr;
    SkillLvUpCtrl* skill = nullptr;
};

TEST_F(LabCtrlsTest, WhileAJobRunsTheMenuShowsOnlyItsFinishNowAndTheLevelUpComesFirst) {
    // A hatch under way, as the server's record has it.
    lab.mIsBuild = 1;
    // The job is put into the record by hand with an end time ten minutes ahead, so no hatch has
    // to be started and paid for.
    lab.mLabState = LabInfo::STATE_UNIT_HATCH;
    lab.mHatchUnitID = 10010;
    lab.mHatchUnitTime = controller->getVServerTime();
    lab.mHatchUnitTime.setPastSec(lab.mHatchUnitTime.mPassedSec + 600);
    touch->touched();
    ASSERT_NE(touch->getMenu(), nullptr);
    EXPECT_NE(touch->getMenu()->getButton("CsltLab.labo_finish_Button"), nullptr);
    EXPECT_EQ(touch->getMenu()->getButton("CsltLab.labo_yuni_Button"), nullptr);
    BldgUI::ButtonInfoList rows;
    touch->setupButtonInfoList(rows);
    // A running job reduces the list to one row, whose animation shows the job: "egg01" for the
    // hatch and "bsm01" for the craft below.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].anmName, "egg01");
    release("CsltLab.labo_finish_Button");
    EXPECT_EQ(touch->getEndImmKind(), 9);
    touch->closeMenu();
    // The level-up and the crafting both running (the server's record): the level-up first.
    lab.mLabState = LabInfo::STATE_BUGU_CREATE;
    // Emptied before it is filled again, so the row read next comes from this call.
    rows.clear();
    touch->setupButtonInfoList(rows);
    EXPECT_EQ(rows[0].anmName, "bsm01");
    lab.mLabState = LabInfo::STATE_LV_UP;
    // The confirmation is opened directly, without a tap. The hatch's unit and time are still in
    // the record, and the kind must nevertheless be that of the level-up.
    touch->openConfirmEndImmDialog();
    EXPECT_EQ(touch->getEndImmKind(), 1);
}

TEST_F(LabCtrlsTest, AJobsFinishNowTakesTheRubiesOnlyWhenTheServerAccepts) {
    for (const int err : {3001, 0}) {
        SCOPED_TRACE(err);
        // The record is written afresh in each round, because the accepted finish-now may have
        // ended the hatch of the round before.
        lab.mIsBuild = 0;
        lab.mLabState = LabInfo::STATE_UNIT_HATCH;
        lab.mHatchUnitTime = controller->getVServerTime();
        lab.mHatchUnitTime.setPastSec(lab.mHatchUnitTime.mPassedSec + 600);
        player->mRubyCount = 1000;
        server.script("lab/castSavingsForLvUpEndTime", Json::Value(Json::objectValue), err);
        touch->openConfirmEndImmDialog();
        touch->endImmediatelyGrowth();
        EXPECT_EQ(player->getRubyCount(), 1000) << "nothing is taken before the answer";
        // The finish waits in the action queue until it is sent here, which is why the rubies were
        // still 1000 a line earlier.
        const Json::Value actions = sendAndReadActions();
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions[0]["act"], "lab/castSavingsForLvUpEndTime") << "the finish-now replaces the end";
        EXPECT_EQ(player->getRubyCount(), err ? 1000 : 1000 - getNeedRubyForEndImm(600));
        EXPECT_EQ(dialogs().empty(), err == 0) << "a refusal shows the request's error";
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        // The confirmation was opened by hand at the start of the round and is closed here so that
        // the next round can open its own.
        touch->closeConfirmEndImmDialog();
    }
}

// The laboratory's one work slot: while a craft, hatch or skill level-up
// runs, its level-up is refused and the job's state stays.
TEST_F(LabCtrlsTest, ALevelUpIsRefusedWhileAnotherJobHoldsTheSlot) {
    for (const int state : {LabInfo::STATE_UNIT_HATCH, LabInfo::STATE_BUGU_CREATE, LabInfo::STATE_SKILL_LV_UP}) {
        SCOPED_TRACE(state);
        lab.mIsBuild = 1;
        lab.mLabState = state;
        // The refusal has to come before anything is changed: the job's state stays, the keen is
        // not taken and the command queue stays empty.
        EXPECT_EQ(lvUp->tryStartLvUp(false), GrowCtrlBase::GROW_ERR_MAKE_NOT_END);
        EXPECT_EQ(lab.mLabState, state);
        EXPECT_EQ(player->getKeenCount(), 5000);
        EXPECT_EQ(controller->getActCmdMgr()->getCmdCount(), 0);
    }
}

TEST_F(LabCtrlsTest, ALaboratoryMenuGoneWithItsWindowOpenClosesTheWindow) {
    touch->touched();
    release("CsltLab.labo_yuni_Button");
    ASSERT_EQ(inScene<UIHatchCtrl>(), 1);
    // The controller is taken out of the scene without closing its menu first, so the hatch window
    // has to be closed by the controller's own leaving.
    touch->removeFromParent();
    pump.step(1);
    EXPECT_EQ(inScene<UIHatchCtrl>(), 0);
}

// The laboratory tells an idle tutorial it opened: before its worker is
// hired that starts the laboratory lesson (interrupt 3 at step 22000);
// afterwards, with the iron armour still to make, its lesson (interrupt 5).
TEST_F(LabCtrlsTest, TheTutorialHearsTheLaboratoryOpeningBeforeAndAfterItsWorker) {
    // A short script in which each lesson is a "setFlag" row followed by an "interrupt" row, so
    // the tutorial falls idle again after a lesson. Row 1 is an interrupt too, which makes it idle
    // from the start.
    testkit::useTutorialScript(testkit::tutorialScriptFolder(),
                               R"({"ParamArray": [{"id": 1, "cmd": "interrupt"},
                                   {"id": 22000, "cmd": "setFlag", "param1": "3", "wait": "w"},
                                   {"id": 22001, "cmd": "interrupt"},
                                   {"id": 24000, "cmd": "setFlag", "param1": "5", "wait": "w"},
                                   {"id": 24001, "cmd": "interrupt"}]})");
    // The old manager is dropped before the new one is made. An assignment alone would build the
    // new one while the old still existed.
    tutorial.reset();
    player->mTutorialFlag = 0;  // no lesson done yet
    tutorial = std::make_unique<TutorialManager>();
    ASSERT_TRUE(tutorial->ready(1));
    tutorial->commandProc(false);
    ASSERT_EQ(tutorial->mWaitState, TutorialManager::kStateIdle);
    setShop(R"({"id": 101, "cat1": 1, "itemKind": 8, "itemNum": 1, "unitType": 1, "prime": 100, "cstLv": 1})");
    player->mCastleInfo.mWorkerFlag.setBits(0);
    touch->touched();
    EXPECT_EQ(tutorial->mCurrentStep, 22000) << "opened before the worker is hired";
    // Lets the tutorial finish the waiting row 22000 and run on to the interrupt at 22001. It has
    // to be idle again, since the opening is told to an idle tutorial.
    tutorial->commandProc(true);
    ASSERT_EQ(tutorial->mWaitState, TutorialManager::kStateIdle);
    touch->closeMenu();
    player->mCastleInfo.mWorkerFlag.setBits(0xff);
    // The tutorial is told when the menu opens, so the menu was closed and is opened a second
    // time, now with the worker hired.
    touch->touched();
    EXPECT_EQ(tutorial->mCurrentStep, 24000) << "the iron armour is still to make";
}

// --- the training ground, the farm and the storage

class TrainingCtrlsTest : public TownCtrlsTest {
protected:
    // One training slot at position 1 and level 1 with unit 20001 in it; the tests below rely on
    // that unit being the current trainee.
    void SetUp() override {
        TownCtrlsTest::SetUp();
        setPlayer(R"({"training": [{"position": 1, "lv": 1, "unitID": 20001}]})");
        training = player->getTrainingInfo(1);
        // Checked before the controllers are made, because both are created on this pointer into
        // the player's data.
        ASSERT_NE(training, nullptr);
        touch = put(TrnTouchCtrl::create(*controller, training));
        lvUp = put(TrnLvUpCtrl::create(training, *controller));
        touch->setLvUpCtrl(lvUp);
    }
    TrainingInfo* training = nullptr;
    TrnTouchCtrl* touch = nullptr;
    TrnLvUpCtrl* lvUp = nullptr;
};

TEST_F(TrainingCtrlsTest, ATrainingMenuGoneWithItsSelectorOpenClosesTheSelector) {
    setUnitCount(8);
    touch->touched();
    release("CsltTrn.trn_yuni_Button");
    ASSERT_EQ(inScene<UISelectUnit>(), 1);
    // As with the laboratory: the controller leaves the scene with its menu and selector open, and
    // the selector must not stay behind.
    touch->removeFromParent();
    pump.step(1);
    EXPECT_EQ(inScene<UISelectUnit>(), 0);
}

TEST_F(TrainingCtrlsTest, SubLeadersAreLockedBelowEightUnitsWithNoteEightElseCountTheRoomLeft) {
    setTuning({{537, 1}, {334, 1}});
    player->mSubleaderMaxCount = 2;
    // One unit short of the eight needed. The note carries the limit of 8, not the number of units
    // missing.
    setUnitCount(7);
    BldgUI::ButtonInfo row = *BldgUI::findButton(BldgUI::TABLE_TRAINING, 24);
    touch->setupBadgeInfo(row);
    EXPECT_TRUE(row.locked);
    EXPECT_TRUE(row.dimmed);
    EXPECT_EQ(row.unitIconID, 0);
    EXPECT_EQ(row.note, "8 units needed");
    touch->touched();
    release("CsltTrn.bldg_subldr_lock");
    // The warning after a tap is a text of its own and not the row's note.
    EXPECT_EQ(warnings(), std::vector<std::string>{"Sub-leaders need more units"});
    setUnitCount(8);
    // Copied from the table again, because the first call left its lock and note in the old copy.
    row = *BldgUI::findButton(BldgUI::TABLE_TRAINING, 24);
    touch->setupBadgeInfo(row);
    EXPECT_FALSE(row.locked);
    // Two places at most and no sub-leader chosen yet leave room for 2 - 0 = 2.
    EXPECT_EQ(row.badgeCount, 2);
}

TEST_F(TrainingCtrlsTest, TheOnHoldAndSubLeaderRowsFollowValues334And537) {
    setUnitCount(8);
    const std::vector<std::string> names = {"CsltTrn.trn_yuni_Button", "CsltTrn.trn_subldr_Button",
                                            "CsltTrn.trn_onhold_Button", "CsltTrn.bldg_onhold_lock",
                                            "CsltTrn.trn_gohan_Button", "CsltTrn.trn_kun_Button"};
    // With both values at 0 the sub-leader row and both forms of the on-hold row are missing;
    // training, feeding and the third ordinary row remain.
    setTuning({{537, 0}, {334, 0}});
    touch->touched();
    EXPECT_EQ(rowNames(touch->getMenu(), names),
              (std::vector<std::string>{"CsltTrn.trn_yuni_Button", "CsltTrn.trn_gohan_Button",
                                        "CsltTrn.trn_kun_Button"}));
    EXPECT_EQ(touch->getSubLeaderUnitIconID(), 0);
    touch->closeMenu();
    setTuning({{537, 1}, {334, 1}});
    touch->touched();
    // Five of the six names: the open and the locked on-hold button are two forms of one row, so
    // only one of them can be there.
    EXPECT_EQ(rowNames(touch->getMenu(), names).size(), 5u);
}

TEST_F(TrainingCtrlsTest, PushingTheUnitAlreadyInTrainingClosesEverythingWithoutARequest) {
    setUnitCount(3);
    touch->touched();
    release("CsltTrn.trn_yuni_Button");
    // Two names that are easy to mix up: isOpenMenu tells whether the unit selection is open,
    // isMenuOpen whether the building's own menu is.
    ASSERT_TRUE(touch->isOpenMenu());
    ASSERT_NE(UISelectUnit::mpInstance, nullptr);
    EXPECT_EQ(UISelectUnit::mpInstance->getTemporaryUnitID(), 20001) << "the unit in training is held";
    // Checked already, a tap on it decides.
    release("CsltSelUnt." + UISelectUnit::unitButtonName(20001));
    pump.step(1);
    EXPECT_FALSE(touch->isOpenMenu());
    EXPECT_FALSE(touch->isMenuOpen());
    // 24 is the action that sets a unit into training. Choosing the unit that is already there
    // must not queue it.
    EXPECT_FALSE(controller->isIncludeActCmd(24));
}

TEST_F(TrainingCtrlsTest, OpeningTheTraineeScreenSeesEveryUnitSoTheBadgeIsZeroAfterBack) {
    // The selection's back is its window frame's.
    gui->addChild(CslTownBasisWindow::create());
    setUnitCount(3);
    // All three units are made unseen, so the count starts at 3. Opening the selection is enough
    // to clear it; no unit is tapped here.
    for (UnitInfo* unit : player->mDeck.mUnits) unit->mCheckedAtTraining = false;
    EXPECT_EQ(touch->calcUncheckCountAtTraining(), 3);
    touch->touched();
    release("CsltTrn.trn_yuni_Button");
    ASSERT_TRUE(touch->isOpenMenu());
    ASSERT_NE(CslTownBasisWindow::mpInstance, nullptr);
    CslTownBasisWindow::mpInstance->pushBack();
    pump.step(1);
    // After back the selection is closed and the building's menu still open, where the badge would
    // be seen.
    EXPECT_FALSE(touch->isOpenMenu());
    EXPECT_TRUE(touch->isMenuOpen());
    EXPECT_EQ(touch->calcUncheckCountAtTraining(), 0);
}

// The feeding button's shop is watched until it answers: left by its back
// button (result 2) the training menu stays, closed (result 3) the menu
// closes with it, and a shop that goes without answering only ends the watch.
TEST_F(TrainingCtrlsTest, TheFeedingShopsResultKeepsOrClosesTheTrainingMenu) {
    gui->addChild(CslTownBasisWindow::create());
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    ASSERT_NE(frame, nullptr);
    // The three ways a shop can end: through the frame's back, through its close, or closed from
    // outside without a result. Of these only the close takes the training menu along.
    const struct {
        const char* how;
        bool menuStays;
    } cases[] = {{"back", true}, {"close", false}, {"external", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        touch->touched();
        ASSERT_TRUE(touch->isMenuOpen());
        release("CsltTrn.trn_gohan_Button");
        ShopCtrl* shop = ShopCtrl::mpInstance;
        ASSERT_NE(shop, nullptr);
        // The shop leaves the scene during the round, and its result and parent are read after
        // that, so the test holds a reference until those checks are done.
        shop->retain();
        EXPECT_EQ(shop->getOpenCategory(), 4);
        EXPECT_TRUE(touch->isFeedShopOpen());
        // The shop is left only after its list has been shown, so the round ends a running shop
        // and not one still opening.
        ASSERT_TRUE(waitFor([&] { return shop->getListPage() != nullptr; })) << "the boost list is shown";
        EXPECT_TRUE(touch->isFeedShopOpen()) << "waits while the shop runs";
        const std::string how = c.how;
        if (how == "back") {
            frame->pushBack();
            pump.step(1);
            EXPECT_EQ(shop->getResult(), ShopCtrl::RESULT_BACK);
        } else if (how == "close") {
            frame->pushClose();
            pump.step(1);
            EXPECT_EQ(shop->getResult(), ShopCtrl::RESULT_CLOSE);
        } else {
            shop->externalClose();
        }
        // Gives the training menu's watch the frames it needs to see the shop's result and act on
        // it.
        pump.step(2);
        EXPECT_EQ(shop->getParent(), nullptr) << "the shop went";
        shop->release();
        EXPECT_FALSE(touch->isFeedShopOpen());
        EXPECT_EQ(touch->isMenuOpen(), c.menuStays);
        if (touch->isMenuOpen()) touch->closeMenu();
        // The frame is shared by the rounds, so the button pushed in this one is cleared before
        // the next shop opens and could take it for its own.
        frame->clearPushed();
        pump.step(1);
    }
}

// The trainee selection's detail panel stands on the training ground of the slot's level.
TEST_F(TrainingCtrlsTest, TheTraineeSelectionShowsTheTrainingGroundOfTheSlotsLevel) {
    // Set before the selection opens, as the panel takes the level from the slot then; a level
    // other than the fixture's 1 shows that it is really read.
    training->mLv = 3;
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray": [{"tid": "MTL_TRAINING", "txtString": "Training ground"}]})"));
    setUnitCount(2);
    touch->touched();
    release("CsltTrn.trn_yuni_Button");
    UISelectUnit* select = UISelectUnit::mpInstance;
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->getDetailPanel(), nullptr);
    EXPECT_EQ(select->getDetailPanel()->getConfig().mBgKind, CslTown::UIUnitDetail::BG_TRAINING);
    EXPECT_EQ(select->getDetailPanel()->getConfig().mBgRecordID, 3);
}

TEST_F(TrainingCtrlsTest, ATapWhileASetUnitRequestIsQueuedOpensTheMenuOnceTheQueueIsIdle) {
    // Queues the set-unit action without sending it, so the tap below meets a queue that is not
    // idle.
    controller->addActCmd(ActCmdGrowth(24, Json::Value(Json::objectValue)));
    // The tap is not lost: the menu stays away for now and opens by itself, without a second tap,
    // once the queue has been sent and answered.
    touch->touched();
    EXPECT_EQ(touch->getMenu(), nullptr);
    ASSERT_NE(WaitingMark::mpInstance, nullptr);
    EXPECT_EQ(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON) << "the busy mark while it waits";
    controller->sendActCmdForce();
    ASSERT_TRUE(waitFor([&] { return touch->getMenu() != nullptr; }));
}

TEST_F(TrainingCtrlsTest, FinishNowKindsAreTwoFourAndFive) {
    // The farm and the storage are built here beside the fixture's training ground, so one loop
    // can run the three menus through the same steps.
    FarmTouchCtrl* farm = put(FarmTouchCtrl::create(*controller));
    StrgTouchCtrl* storage = put(StrgTouchCtrl::create(*controller));
    FarmLvUpCtrl* farmUp = put(FarmLvUpCtrl::create(&player->mFarm, *controller));
    StorageLvUpCtrl* storageUp = put(StorageLvUpCtrl::create(&player->mFoodStorage, *controller));
    farm->setLvUpCtrl(farmUp);
    storage->setLvUpCtrl(storageUp);
    const struct {
        WorkerBldgTouchCtrl* menu;
        BldgLvUpCtrl* lvUp;
        int kind;
    } cases[] = {{touch, lvUp, 2}, {farm, farmUp, 4}, {storage, storageUp, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        c.menu->touched();
        // The finish button's name comes from the menu's own kind record, which lets the loop work
        // without knowing the buildings. No job runs yet, so the tap must end in a warning and no
        // confirmation.
        release(c.menu->getMenuKind().finishButton);
        const std::vector<std::string> shown = warnings();
        // Searched for in the list instead of comparing the whole list, so other warnings on show
        // do not matter.
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Invalid BuguID"), shown.end()) << "nothing to finish";
        EXPECT_EQ(c.menu->getConfirm(), nullptr);
        c.menu->closeMenu();
        ASSERT_EQ(c.lvUp->tryStartLvUp(true), 0);
        // The start is sent first, so no command is waiting when the menu opens again with the
        // level-up running.
        sendAndReadActions();
        c.menu->touched();
        ASSERT_NE(c.menu->getMenu()->getButton(c.menu->getMenuKind().finishButton), nullptr);
        release(c.menu->getMenuKind().finishButton);
        EXPECT_EQ(c.menu->getEndImmKind(), c.kind);
        // The type is checked as well, since the menu's confirmation slot could hold another kind
        // of dialog.
        EXPECT_NE(dynamic_cast<ConfirmEndImm*>(c.menu->getConfirm()), nullptr);
        c.menu->closeMenu();
    }
}

}  // namespace
}  // namespace apitest
