// The laboratory's crafting and hatching controllers, driven through their
// screens as a player presses them, on one laboratory whose records each
// test shapes: units 10000 (skill and leader skill) and 10001, eggs 10010
// and 10011, equipment, kibidango equipment and a leader skill.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "CastleTown/ChgEquipCtrl.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/UIChgEquipTop.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/growth/SkillLvUpCtrl.h"
#include "CastleTown/growth/BuguMakeCtrl.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/LabTouchCtrl.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/lab/MakeBuguSkill.h"
#include "CastleTown/lab/UIHatchCtrl.h"
#include "CastleTown/ui/UISkillLvUpDialog.h"
#include "CastleTown/ui/UISavingTimeDialog.h"
#include "CastleTown/growth/ConfirmEndImm.h"
#include "CastleTown/LabTouchCtrl.h"
#include "CastleTown/lab/UIMakeTop.h"
#include "CastleTown/lab/UISelectEgg.h"
#include "CastleTown/lab/UISpecialEggDetail.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/ui/UIUtil.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIMakeBuguDialog.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/UnitQuery.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "GUI/Text/GUIFont.h"
#include "engine/ui/LoadingBar.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "TownMenuKit.h"
#include "support/DialogKit.h"
#include "support/LocalNotificationLog.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace apitest {
namespace {

using namespace CslTown;

// Fixture that fills the master tables with a few hand-written rows, gives the player a known
// stock and puts up the window frame. Tests drive a controller by pressing buttons by name and
// running frames, then read its step and result. Controllers made through start() are retained and
// listed in ctrls, so they can still be read after they have left the scene.
class LabScreensTest : public TownMenuTest {
protected:
    // The order matters: the base fixture supplies the tables, player, laboratory and scene used
    // here, the sample tables come next, and the calls below then put their own rows in place of
    // single tables.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadSampleTables();
        // Ruby rates by resource type. Type 1 is keen at 10 for one ruby, so 1000 keen short costs
        // 100 rubies; the tests that pay with rubies count on this rate.
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"id":1,"type":1,"resourceValue":10,"rubyValue":1},{"id":2,"type":2,"resourceValue":5,"rubyValue":1},
          {"id":3,"type":3,"resourceValue":1,"rubyValue":3},{"id":4,"type":4,"resourceValue":10,"rubyValue":1},
          {"id":5,"type":5,"resourceValue":1,"rubyValue":10}]})")));
        setCastles(100000);
        // Only unit 10000 names a leader skill. Of the five eggs the player gets below, just 10010
        // and 10011 have a row here with a hatching time; 10012 to 10014 have none, which the egg
        // list has to cope with.
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"ID":10000,"nameE":"UNIT_NAME_HERO","nskillNameTID":"SKILL_NAME_10000","nskillAction":100,
           "leaderSkillID":700,"menuScale":100},
          {"ID":10001,"nameE":"UNIT_NAME_ARCHER","nskillNameTID":"SKILL_NAME_10010","menuScale":100},
          {"ID":10010,"nameE":"UNIT_NAME_ARCHER","nskillNameTID":"SKILL_NAME_10010","eggTime":60},
          {"ID":10011,"nameE":"UNIT_NAME_HERO","nskillNameTID":"SKILL_NAME_10000","eggTime":90}]})")));
        // Each row for unit 10000 stands for one condition: 11 can be crafted, 12 needs unit level
        // 5 while the unit has 3, 13 needs laboratory level 3 while it has 1, and 14 is paid with
        // type 20, the rare coupon. Rows 21 and 22 give unit 10001 positions 4 and 5 only.
        setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":1000,"bguNameKey":"B11"},
                   {"bguID":12,"bguUnitID":10000,"bguEqPos":2,"bguLv":5,"labLv":1,"unitType":1,"bguKeen":2000},
                   {"bguID":13,"bguUnitID":10000,"bguEqPos":3,"bguLv":1,"labLv":3,"unitType":1,"bguKeen":500},
                   {"bguID":14,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":20,"bguKeen":1},
                   {"bguID":21,"bguUnitID":10001,"bguEqPos":4,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":100},
                   {"bguID":22,"bguUnitID":10001,"bguEqPos":5,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":100})");
        // 5001 is the plain case, 5002 names a step 5003 that the player does not hold, and 5004
        // sits at position 6 and costs one of type 40, the kibidango itself. Position 6 is what
        // gives the crafting screen its ability tab.
        setKibidango(R"({"bguID":5001,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":300},
                        {"bguID":5002,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"stepID":5003,"unitType":1,"bguKeen":300},
                        {"bguID":5004,"bguUnitID":10000,"bguEqPos":6,"bguLv":1,"labLv":1,"unitType":40,"bguKeen":1})");
        ASSERT_TRUE(master->mMasterLeaderSkillArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"leaderSkillID":701,"leaderSkillLevel":1,"refType":0,"unitType":1,"leaderSkillLvUpKeen":700,
           "leaderSkillUnitLv":1,"leaderSkillLabLv":1,"leaderSkillUmap":0}]})")));
        // With the flag at 1 the leader skill counts as something to raise; one test sets it to 0
        // and sees the count drop by one.
        setLeaderFlag(1);
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("text_chs.json"));
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        // Empties the deck first, so that the two units and five eggs below are the whole of it.
        // setPlayer changes only the fields its text names, which is why later tests can set the
        // rubies or the keen alone and keep these units.
        player->getDeckInfo().release();
        setPlayer(R"({"keenCount": 5000, "foodCount": 5000, "rubyCount": 0, "umapCount": 0,
                      "castleInfo": {"castleLv": 3, "centerWallLv": 1, "sideWallLv": 1, "cannonLv": 1},
                      "unit": [{"unitID": 10000, "lv": 3, "skillLv": 1}, {"unitID": 10001, "lv": 1}],
                      "unitEgg": [{"unitID": 10010}, {"unitID": 10011}, {"unitID": 10012}, {"unitID": 10013},
                                  {"unitID": 10014}]})");
        // No coupon (20) and no kibidango (40) is held at the start. Tests that want the offers
        // depending on them set these counts themselves, before the screen opens.
        player->mItemCounts.clear();
        lab.mLv = 1;
        // Forgets the remembered unit; otherwise the unit selection could open with a unit checked
        // by an earlier run.
        Util::SaveData::remove(MakeBuguSkill::kLastUnitRecord);
        // The controllers are not handed this frame, yet their titles appear in it and its back
        // and close buttons steer them. It must therefore be on the gui before any of them opens.
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
    }
    // Undoes start() for each controller: the release here pairs with the retain there. close()
    // also runs on controllers that have already ended or that a test closed itself, so a second
    // close must do nothing.
    void TearDown() override {
        for (UICtrlBase* ctrl : ctrls) {
            ctrl->close();
            ctrl->removeFromParent();
            ctrl->release();
        }
        TownMenuTest::TearDown();
    }
    // Replaces the whole equipment table, so pieces that are not in the given rows no longer exist
    // afterwards. The rows are passed without the surrounding array, separated by commas.
    void setBugu(const std::string& rows) {
        ASSERT_TRUE(master->mMasterUnitBuguArray.initWithJsonText("{\"BuguArray\":[" + rows + "]}"));
    }
    void setKibidango(const std::string& rows) {
        ASSERT_TRUE(master->mMasterBuguKibidangoArray.initWithJsonText("{\"ParamArray\":[" + rows + "]}"));
    }
    // Replaces the battle value table with this single row, so no other battle value is available
    // to the fixture's tests after the call.
    void setLeaderFlag(int value) {
        ASSERT_TRUE(master->mMasterBattleValueArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":1,\"key\":\"BTLFLAG_LEADER_SKILL\",\"value\":" + std::to_string(value) + "}]}"));
    }
    // Creates a controller on the shared laboratory, retains it and opens it; the one frame at the
    // end lets its first screen appear. It uses EXPECT because the ASSERT macros return without a
    // value and so cannot stand in a function that returns one. A controller that is not built
    // from the laboratory cannot be made this way.
    template <class T>
    T* start() {
        T* ctrl = T::create(*controller, &lab);
        EXPECT_NE(ctrl, nullptr);
        ctrl->retain();
        ctrls.push_back(ctrl);
        scene->addChild(ctrl);
        ctrl->open();
        pump.step(1);
        return ctrl;
    }
    // Runs one frame per try until the controller stands in the given step. A screen change can
    // take several frames, so tests wait for the step instead of counting frames.
    template <class T>
    bool stepIs(T* ctrl, int step) {
        return waitFor([&] {
            pump.step(1);
            return ctrl->getStep() == step;
        });
    }
    // The open dialog's button, once it takes presses.
    void pressDialog(UIDialogBase* dialog, const std::string& button) {
        // An ASSERT that fails here leaves only this helper; the calling test goes on, and its
        // next check reports what followed.
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(waitFor([&] {
            pump.step(1);
            return dialog->getState() == UIDialogBase::STATE_OPEN;
        }));
        // Buttons are found by their full name, the dialog's screen name, a dot and the button:
        // "CstDlgArm" and "dialog_equip" give "CstDlgArm.dialog_equip".
        release(dialog->getScreenName() + "." + button);
    }
    // An offer of the crafting screen pressed and its confirmation's OK.
    void order(MakeBuguSkill* make, const std::string& button) {
        release(button);
        // The confirmation is made in a frame after the press, so getDialog() may be read only
        // once this frame has run.
        pump.step(1);
        pressDialog(make->getDialog(), "dialog_ok");
    }
    // Through the unit selection (unit decided twice) to the crafting screen.
    MakeBuguSkill* toCraftingScreen(int unitID) {
        auto* make = start<MakeBuguSkill>();
        release(std::string(UISelectUnit::kName) + "." + UISelectUnit::unitButtonName(unitID));
        release(std::string(UISelectUnit::kName) + "." + UISelectUnit::unitButtonName(unitID));
        EXPECT_TRUE(stepIs(make, MakeBuguSkill::STEP_SEL_BUGUSKL));
        return make;
    }
    // The window frame's back or close button.
    void pushFrame(bool back) {
        if (back) frame->pushBack();
        else frame->pushClose();
        // Gives the controller a frame in which to notice the button before the caller looks at
        // its step or result.
        pump.step(1);
    }
    // Waits for the controller to decide. 0 means no result yet, so if none ever comes this
    // returns 0 and the comparison in the test fails instead of hanging.
    int result(UICtrlBase* ctrl) {
        waitFor([&] {
            pump.step(1);
            return ctrl->getResult() != 0;
        });
        return ctrl->getResult();
    }

    CslTownBasisWindow* frame = nullptr;
    std::vector<UICtrlBase*> ctrls;
};

// --- the controller base and the hatch menu

TEST_F(LabScreensTest, AControllerNeverOpenedStaysIdleAndShowsNothing) {
    UIHatchCtrl* hatch = UIHatchCtrl::create(*controller, &lab);
    MakeBuguSkill* make = MakeBuguSkill::create(*controller, &lab);
    scene->addChild(hatch);
    scene->addChild(make);
    // open() is never called here, so the updates are switched on by hand. The frames that follow
    // must find nothing to do: no result and no screens.
    hatch->scheduleUpdate();
    make->scheduleUpdate();
    pump.step(5);
    EXPECT_EQ(hatch->getResult(), 0);
    EXPECT_EQ(make->getResult(), 0);
    EXPECT_EQ(hatch->getEggList(), nullptr);
    EXPECT_EQ(make->getUnitSelect(), nullptr);
    // These two were not made by start() and are not in ctrls, so the test closes and removes them
    // itself.
    hatch->close();
    make->close();
    hatch->removeFromParent();
    make->removeFromParent();
}

// Walks the whole hatch menu: list, detail, back to the list, detail of another egg, hatch. The
// same controller must survive the way back and still end with the egg chosen last.
TEST_F(LabScreensTest, TheHatchMenuListsTheEggsGoesBackFromTheDetailAndHatchesTheChosenOne) {
    auto* hatch = start<UIHatchCtrl>();
    UISelectEgg* list = hatch->getEggList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getEggButtons().size(), 5u) << "10012 to 10014 with the empty record";
    EXPECT_EQ(list->getEggButtons()[0]->getName(), "CsltEggLst.itm10010");
    // Looks at parts inside the button rather than the button alone, because a part can be visible
    // itself and still not be drawn when a widget above it is disabled.
    for (const char* part : {"title", "image_time", "unit"}) {
        engine::ui::Widget* inside = GUIBase::getChildByNameRec(list->getEggButtons()[0], part);
        ASSERT_NE(inside, nullptr) << part;
        EXPECT_TRUE(inside->isEnabledThroughAncestors() && inside->isVisible()) << part << " is drawn";
    }
    auto* view = dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(list->getRootWidget(), "ScrollView"));
    ASSERT_NE(view, nullptr);
    const float w = list->getEggButtons()[0]->getSize().width;
    // The scrolled area is as wide as its five buttons side by side plus a fixed padding: buttons
    // 100 wide would give 500 + kInnerPadding. Without this the last egg could not be scrolled
    // into view.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 5 * w + UISelectEgg::kInnerPadding);
    EXPECT_EQ(frame->getTitleText(), Util::TextManager::getInstance()->getText("UI_TTL_HATCH_EGG"));

    release("CsltEggLst.itm10011");
    ASSERT_TRUE(stepIs(hatch, UIHatchCtrl::STEP_CNFM_RES));
    ASSERT_NE(hatch->getDetail(), nullptr);
    EXPECT_EQ(hatch->getDetail()->getUnitID(), 10011);
    EXPECT_EQ(hatch->getDetail()->getDisplayType(), UIUnitDetail::DISPLAY_HATCH);
    // Back in the detail is one step back and not the end of the controller, so a step is checked
    // here and no result.
    pushFrame(true);
    ASSERT_TRUE(stepIs(hatch, UIHatchCtrl::STEP_SEL_EGG));
    EXPECT_EQ(hatch->getDetail(), nullptr);
    // This is the list pointer taken before the detail opened. The list screen therefore has to
    // outlive the detail; building a new one on the way back would break this check.
    EXPECT_EQ(list->getEggButtons().size(), 5u) << "the same eggs again";

    release("CsltEggLst.itm10010");
    ASSERT_TRUE(stepIs(hatch, UIHatchCtrl::STEP_CNFM_RES));
    release("CsltUnitDtl.hatch_button");
    EXPECT_EQ(result(hatch), UIHatchCtrl::RESULT_HATCH);
    EXPECT_EQ(hatch->getSelectItemID(), 10010);
    // Reading the result does not use it up, so an owner may ask more than once.
    EXPECT_EQ(hatch->getResult(), hatch->getResult()) << "the result holds";
    EXPECT_EQ(hatch->getStep(), UIHatchCtrl::STEP_QUIT);
    // The second close runs on a controller that has already dropped its screens and must leave it
    // as it is.
    hatch->close();
    hatch->close();
    EXPECT_EQ(hatch->getEggList(), nullptr);
}

// The frame's close button ends the menu from the list as well as from the detail, with one and
// the same result, and no screen may be left behind. Each round opens a new controller.
TEST_F(LabScreensTest, ClosingTheFrameInEitherStepEndsWith15AndRemovesTheScreens) {
    for (const bool inDetail : {false, true}) {
        SCOPED_TRACE(inDetail);
        auto* hatch = start<UIHatchCtrl>();
        if (inDetail) {
            release("CsltEggLst.itm10010");
            ASSERT_TRUE(stepIs(hatch, UIHatchCtrl::STEP_CNFM_RES));
        }
        pushFrame(false);
        EXPECT_EQ(result(hatch), UIHatchCtrl::RESULT_CLOSE);
        EXPECT_EQ(hatch->getEggList(), nullptr);
        EXPECT_EQ(hatch->getDetail(), nullptr);
    }
}

TEST_F(LabScreensTest, AnEmptyEggListSaysSoAndBackStillWorks) {
    // The eggs go before the menu opens, since the list is built from the deck at that moment.
    player->getDeckInfo().mEggs.releaseArray();
    auto* hatch = start<UIHatchCtrl>();
    ASSERT_NE(hatch->getEggList(), nullptr);
    EXPECT_TRUE(hatch->getEggList()->getEggButtons().empty());
    auto* label = dynamic_cast<engine::ui::Label*>(
        GUIBase::getChildByNameRec(hatch->getEggList()->getRootWidget(), "text_egg_nodata"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), Util::TextManager::getInstance()->getText("LAB_NO_EGG"));
    pushFrame(true);
    EXPECT_EQ(result(hatch), UIHatchCtrl::RESULT_BACK);
}

// The number behind a button's name is parsed strictly: text that is not a number, or one too
// large for an int, gives 0, which stands for no record. 2147483647, the largest 32-bit int, is
// still accepted, while 99999999999999 is not.
TEST_F(LabScreensTest, EggAndOfferNumbersParseOnlyWithinRange) {
    const struct {
        const char* text;
        int id;
    } cases[] = {{"10010", 10010}, {"0", 0}, {"x1", 0}, {"", 0}, {"99999999999999", 0}, {"2147483647", 2147483647}};
    for (const auto& c : cases) {
        EXPECT_EQ(UISelectEgg::parseEggID(c.text), c.id) << c.text;
        EXPECT_EQ(UIMakeTop::parseID(c.text), c.id) << c.text;
    }
}

// --- the crafting screen

TEST_F(LabScreensTest, TabsOffersAndLocksFollowTheRecordsAndWhatThePlayerHolds) {
    // Position p sets bit p - 1. Unit 10000 has pieces at positions 1, 2 and 3 and kibidango 5004
    // at position 6, so bits 0, 1, 2 and 5 are set. Unit 10001 has only positions 4 and 5, which
    // are left out here.
    EXPECT_EQ(UIMakeTop::getTabType(10000), 0b100111) << "weapon, body, head and ability";
    EXPECT_EQ(UIMakeTop::getTabType(10001), 0) << "shields and faces never show";
    EXPECT_EQ(UIMakeTop::getTabType(19999), 0) << "no master record";

    // Reduces offers to their IDs in order, so that one comparison checks both the selection and
    // the sorting.
    auto ids = [](const std::vector<UIMakeTop::BuguParam>& offers) {
        std::vector<int> out;
        for (const auto& o : offers) out.push_back(o.ID);
        return out;
    };
    EXPECT_EQ(ids(UIMakeTop::filterBuguList(10000, 1, 1, 1)), std::vector<int>{11}) << "no coupon, no kibidango";
    // One coupon and two kibidango unlock offers that were left out a moment ago: 14 is paid with
    // coupons, and 5001 costs keen but appears only while kibidango are held.
    player->mItemCounts[20] = 1;
    player->mItemCounts[40] = 2;
    EXPECT_EQ(ids(UIMakeTop::filterBuguList(10000, 1, 1, 1)), (std::vector<int>{14, 5001, 11}))
        << "rare, kibidango (not 5002 without its step), then the rest";
    // A piece whose unit level is too low stays in the list and is marked locked, unlike the
    // coupon and kibidango offers, which disappear when nothing is held for them.
    const auto body = UIMakeTop::filterBuguList(10000, 1, 2, 2);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_TRUE(body[0].locked) << "unit level 3 below 5";
    EXPECT_EQ(UIMakeTop::lockText("UI_TXT_BGU_LVLOCK", 5), "单位等级5开放");

    UIMakeTop* top = UIMakeTop::create(*controller);
    ASSERT_NE(top, nullptr);
    gui->addChild(top);
    top->setup(10000, 1);
    // The tabs are the set bits of the tab type above, in rising order: 0b100111 gives 0, 1, 2 and
    // 5.
    EXPECT_EQ(top->getTabTypes(), (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(top->getClones().size(), 3u);
    EXPECT_EQ(top->getClones()[0]->getName(), "CsltMakeTop.bgu14");
    // The prefix tells the two tables apart, "bgu" for equipment and "dng" for kibidango. The
    // controller's result later depends on which kind was pressed, so an ID alone would not do.
    EXPECT_EQ(top->getClones()[1]->getName(), "CsltMakeTop.dng5001");
    top->selectTab(2);  // the head piece waits for lab level 3
    ASSERT_EQ(top->getClones().size(), 1u);
    // Piece 13 needs laboratory level 3 and the laboratory has level 1: its panel stays in the tab
    // but shows the question mark, carries no model and takes no touch.
    EXPECT_NE(GUIBase::getChildByNameRec(top->getClones()[0], "armrs_question"), nullptr);
    EXPECT_EQ(GUIBase::getChildByNameRec(top->getClones()[0], "unit"), nullptr) << "no model";
    EXPECT_FALSE(top->getClones()[0]->isTouchEnabled());
    top->removeFromParent();
}

// The two frames exclude each other: with one kind held the single frame shows, with both kinds
// the combined frame takes its place, and with neither both stay hidden.
TEST_F(LabScreensTest, TheCouponFrameShowsOnlyWhatIsHeld) {
    const struct {
        int rare, dango;
        bool single, both;
    } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 3, true, false}, {1, 3, false, true}};
    for (const auto& c : cases) {
        // Makes one number out of a case for the failure message: one coupon and three kibidango
        // print as 13.
        SCOPED_TRACE(c.rare * 10 + c.dango);
        player->mItemCounts[20] = c.rare;
        player->mItemCounts[40] = c.dango;
        UIMakeTop* top = UIMakeTop::create(*controller);
        gui->addChild(top);
        top->setup(10000, 1);
        EXPECT_EQ(GUIBase::getChildByNameRec(top->getRootWidget(), "frame_rare")->isVisible(), c.single);
        EXPECT_EQ(GUIBase::getChildByNameRec(top->getRootWidget(), "frame_rere_dango")->isVisible(), c.both);
        top->removeFromParent();
    }
}

// Follows the three states of the skill offer. At skill level 2 laboratory level 1 is too low and
// level 2 is enough; with the unit at level 1 the unit becomes the obstacle instead.
TEST_F(LabScreensTest, ASkillAtTheLaboratorysCapShowsTheQuestionPanel) {
    player->getDeckInfo().mUnits.getByUnitID(10000)->mSkillLevel = 2;  // lab 1 allows skill level 2
    EXPECT_EQ(UIMakeTop::skillState(10000, 1), UIMakeTop::SKILL_LAB_LOW);
    EXPECT_EQ(UIMakeTop::skillState(10000, 2), UIMakeTop::SKILL_OPEN);
    player->getDeckInfo().mUnits.getByUnitID(10000)->mLv = 1;  // level 2 asks for unit level 2
    EXPECT_EQ(UIMakeTop::skillState(10000, 2), UIMakeTop::SKILL_UNIT_LOW);
    // Puts the unit level back, so that the laboratory is again the only thing holding the skill
    // back when the screen is built.
    player->getDeckInfo().mUnits.getByUnitID(10000)->mLv = 3;
    UIMakeTop* top = UIMakeTop::create(*controller);
    gui->addChild(top);
    top->setup(10000, 1);
    // The argument is an index into the tab list {0, 1, 2, 5}, not a tab type: 3 opens type 5, the
    // ability tab, where the skills are.
    top->selectTab(3);
    engine::ui::Widget* skill = nullptr;
    // The tab also holds other panels, so the skill's is picked by its name and not by its place.
    for (engine::ui::Widget* clone : top->getClones())
        if (clone->getName() == "CsltMakeTop.skill_area") skill = clone;
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(GUIBase::getChildByNameRec(skill, "skill_question")->isVisible());
    EXPECT_EQ(GUIBase::getChildByNameRec(skill, "unit"), nullptr);
    top->removeFromParent();
}

// --- the crafting controller

TEST_F(LabScreensTest, CraftableCountsHonourCouponsKibidangoAndTheLeaderSkillFlag) {
    // Unit 10000: weapon 11, skill 1 -> 2, leader skill 701.
    EXPECT_EQ(MakeBuguSkill::getCanMakeBuguSkillCount(10000, 1), 3);
    // Pieces 12 and 13 stay out of each count here because the unit and the laboratory are too low
    // for them, and 5002 because its step is not held. The coupon adds just piece 14: 3 + 1 = 4.
    player->mItemCounts[20] = 1;
    EXPECT_EQ(MakeBuguSkill::getCanMakeBuguSkillCount(10000, 1), 4) << "the rare piece with a coupon";
    player->mItemCounts[40] = 1;
    EXPECT_EQ(MakeBuguSkill::getCanMakeBuguSkillCount(10000, 1), 6) << "kibidango 5001 and 5004";
    // Leader skill 701 leaves the count when the flag is off: 6 - 1 = 5.
    setLeaderFlag(0);
    EXPECT_EQ(MakeBuguSkill::getCanMakeBuguSkillCount(10000, 1), 5);
    EXPECT_EQ(MakeBuguSkill::getCanMakeBuguSkillCount(10002, 1), 0) << "not owned";
}

TEST_F(LabScreensTest, TheRememberedUnitFallsBackTo10000AndIsSavedOnlyWhenTheCheckChanges) {
    // Remembers a unit the player does not own. The selection must not open on it, since no unit
    // record stands behind it.
    Util::SaveData::setInt(MakeBuguSkill::kLastUnitRecord, MakeBuguSkill::kLastUnitKey, 10555);
    auto* make = start<MakeBuguSkill>();
    ASSERT_NE(make->getUnitSelect(), nullptr);
    EXPECT_EQ(make->getUnitSelect()->getTemporaryUnitID(), 10000) << "not owned: unit 10000";
    // One press on another unit only checks it; the controller stays in the selection and stores
    // the checked unit on a following frame.
    release(std::string(UISelectUnit::kName) + ".unt10001");
    pump.step(2);
    EXPECT_EQ(Util::SaveData::getInt(MakeBuguSkill::kLastUnitRecord, MakeBuguSkill::kLastUnitKey, 0), 10001);
    // Overwrites the stored unit with a marker. If the controller saved on each frame, 10001 would
    // be back after the three frames below; the 1 shows that it writes only when the check
    // changes.
    Util::SaveData::setInt(MakeBuguSkill::kLastUnitRecord, MakeBuguSkill::kLastUnitKey, 1);
    pump.step(3);
    EXPECT_EQ(Util::SaveData::getInt(MakeBuguSkill::kLastUnitRecord, MakeBuguSkill::kLastUnitKey, 0), 1)
        << "the same check is not saved again";
    pushFrame(true);
    EXPECT_EQ(result(make), MakeBuguSkill::RESULT_BACK);
    EXPECT_EQ(make->getUnitSelect(), nullptr);
    EXPECT_EQ(make->getDetail(), nullptr);
}

// The crafting controller only reports which kind of job was chosen and for which unit. Each
// button has its own result, and by the time the result can be read the crafting screen and the
// dialog are gone.
TEST_F(LabScreensTest, EachOfferEndsWithItsResultWhenEverythingIsHeld) {
    // Needed for the second case: the button of kibidango 5001 exists only while kibidango are
    // held. The 5000 keen of the fixture cover each of the four prices.
    player->mItemCounts[40] = 5;
    const struct {
        const char* button;
        int result;
    } cases[] = {{"CsltMakeTop.bgu11", MakeBuguSkill::RESULT_BUGU},
                 {"CsltMakeTop.dng5001", MakeBuguSkill::RESULT_KIBIDANGO},
                 {"CsltMakeTop.skill_area", MakeBuguSkill::RESULT_SKILL},
                 {"CsltMakeTop.ldskill_area", MakeBuguSkill::RESULT_LEADER_SKILL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        MakeBuguSkill* make = toCraftingScreen(10000);
        ASSERT_NE(make->getMakeTop(), nullptr);
        // The skill offers are on the ability tab, which has to be selected before their buttons
        // can be pressed; the equipment is on the tab that is open at first.
        if (c.result == MakeBuguSkill::RESULT_SKILL || c.result == MakeBuguSkill::RESULT_LEADER_SKILL)
            make->getMakeTop()->selectTab(3);
        order(make, c.button);
        EXPECT_EQ(result(make), c.result);
        EXPECT_EQ(make->getSelectUnitID(), 10000);
        EXPECT_EQ(make->getMakeTop(), nullptr);
        EXPECT_EQ(make->getDialog(), nullptr);
    }
}

TEST_F(LabScreensTest, ExactlyEnoughRubiesFinishWithTheRubyResultsAndTooFewOpenTheShopNotice) {
    player->mKeenCount = 0;
    const struct {
        const char* button;
        int rubies;  // keen 1000 / 500 / 700 at 10 keen a ruby
        int result;
    } cases[] = {{"CsltMakeTop.bgu11", 100, MakeBuguSkill::RESULT_BUGU_RUBY},
                 {"CsltMakeTop.skill_area", 50, MakeBuguSkill::RESULT_SKILL_RUBY},
                 {"CsltMakeTop.ldskill_area", 70, MakeBuguSkill::RESULT_LEADER_SKILL_RUBY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each offer is tried twice, one ruby short and then with the exact price. For piece 11
        // that is 99 and 100 rubies, which fixes the comparison at "at least the price".
        for (const int rubies : {c.rubies - 1, c.rubies}) {
            player->mRubyCount = rubies;
            MakeBuguSkill* make = toCraftingScreen(10000);
            // "skill" is also part of "ldskill_area", so this one test covers both skill offers.
            if (std::string(c.button).find("skill") != std::string::npos) make->getMakeTop()->selectTab(3);
            order(make, c.button);
            ASSERT_TRUE(waitFor([&] {
                // getDialog() may still hold the order's confirmation for a few frames, so the
                // wait is for the dialog's type and not just for a dialog.
                pump.step(1);
                return dynamic_cast<UILackDialog*>(make->getDialog()) != nullptr;
            })) << "keen short";
            pressDialog(make->getDialog(), "dialog_ruby");
            // With the exact price the order ends here. With one ruby fewer the same button leads
            // to the shop notice, and closing that brings the player back without a result.
            if (rubies == c.rubies) {
                EXPECT_EQ(result(make), c.result);
                continue;
            }
            ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_CNFM_SHOP));
            pressDialog(make->getDialog(), "dialog_close");
            ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_SEL_BUGUSKL)) << "back on the crafting screen";
            // This controller has no result and its crafting screen is still up; closing it clears
            // the screen for the next round.
            make->close();
        }
    }
}

// Kibidango are not sold for rubies. The 300 keen of 5001 would cost 30 rubies and 1000 are held,
// and still the ruby button of the shortage dialog only leads back to the crafting screen.
TEST_F(LabScreensTest, AKibidangoOrderShortOfKeenOffersNoRubyPayment) {
    player->mItemCounts[40] = 5;
    player->mKeenCount = 0;
    player->mRubyCount = 1000;
    MakeBuguSkill* make = toCraftingScreen(10000);
    order(make, "CsltMakeTop.dng5001");
    ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_CNFM_RUBY));
    pressDialog(make->getDialog(), "dialog_ruby");
    ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_SEL_BUGUSKL));
    EXPECT_EQ(make->getResult(), 0) << "never the equipment result of a stale ID";
}

TEST_F(LabScreensTest, ACastlePointShortageOpensTheLackDialogForThem) {
    // Puts one piece priced in castle points (type 7) in place of the table. The ID stays 11, so
    // the button keeps its name.
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":7,"bguKeen":30})");
    player->mRubyCount = 1000;
    MakeBuguSkill* make = toCraftingScreen(10000);
    order(make, "CsltMakeTop.bgu11");
    ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_CNFM_RUBY));
    auto* lack = dynamic_cast<UILackDialog*>(make->getDialog());
    ASSERT_NE(lack, nullptr);
    // Castle points have their own dialog text. Paying them with rubies ends with the same result
    // as paying for keen.
    EXPECT_EQ(lack->getDialogID(), "DLT_MSG_cnfm_ruby_shortage_cp");
    pressDialog(lack, "dialog_ruby");
    EXPECT_EQ(result(make), MakeBuguSkill::RESULT_BUGU_RUBY);
}

TEST_F(LabScreensTest, ACostAboveTheStorageWarnsAndReturnsToTheCraftingScreen) {
    // 900000 keen is more than the storage can hold, so buying the shortage could not help. The
    // order is therefore turned down before any shortage dialog opens.
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":900000})");
    MakeBuguSkill* make = toCraftingScreen(10000);
    order(make, "CsltMakeTop.bgu11");
    ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_SEL_BUGUSKL));
    EXPECT_EQ(make->getDialog(), nullptr) << "no shortage dialog";
}

TEST_F(LabScreensTest, MedalsShortAndExchangeableWithKeenAndFoodShortOfferKeenAndMedals) {
    // Two costs fall short at once: 6000 keen against 5000 held, and three medals of type 11.
    // bguExchMedal 1 allows this piece's medals to be bought, and the five exchanges left below
    // cover the three.
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":6000,
                "unitType2":11,"bguKeen2":3,"bguExchMedal":1})");
    setValues(R"({"id": 576, "key": "V576", "value": 1})");
    player->mDragonMedalRemainExchange = 5;
    MakeBuguSkill* make = toCraftingScreen(10000);
    order(make, "CsltMakeTop.bgu11");
    ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_CNFM_RUBY));
    auto* lack = dynamic_cast<UILackDialog*>(make->getDialog());
    ASSERT_NE(lack, nullptr);
    // One dialog offers both shortages together; its ID differs from the one for a single
    // resource.
    EXPECT_EQ(lack->getDialogID(), "DLT_MSG_cnfm_ruby_shortage_k2");
    pushFrame(false);
}

// Checks both frame buttons on the crafting screen: back leads to the unit selection and the
// controller lives on, close ends it from wherever it stands.
TEST_F(LabScreensTest, TheCraftingScreensBackReturnsToTheUnitSelectionAndCloseEndsWith15) {
    MakeBuguSkill* make = toCraftingScreen(10001);
    // Unit 10001 owns only positions that this screen does not show. The screen must still open
    // without tabs, so that the player can go back.
    EXPECT_EQ(make->getMakeTop()->getTabTypes().size(), 0u) << "a unit with only shields and faces";
    pushFrame(true);
    ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_SEL_UNIT));
    ASSERT_NE(make->getUnitSelect(), nullptr);
    // The detail beside the list has its own decide button, which leads on like pressing the unit
    // again. The unit is still checked after the way back, so no new choice is needed.
    release("CsltUnitDtl.decide_button");
    ASSERT_TRUE(stepIs(make, MakeBuguSkill::STEP_SEL_BUGUSKL));
    pushFrame(false);
    EXPECT_EQ(result(make), MakeBuguSkill::RESULT_CLOSE);
}

// --- the laboratory's touch controller

// The laboratory's owner: 4, 6 and 8 start their job and close the menu, 14
// keeps the menu, 15 closes it.
TEST_F(LabScreensTest, TheLaboratoryStartsWhatItsControllersChooseOrGoesBackOrCloses) {
    // The touch controller opens the menu and passes the choice on; the three job controllers
    // given to it below do the work. All of them share one laboratory and with it one work slot.
    LabTouchCtrl* touch = put(LabTouchCtrl::create(*controller, &lab));
    EggHatchCtrl* egg = put(EggHatchCtrl::create(&lab, *controller));
    BuguMakeCtrl* bugu = put(BuguMakeCtrl::create(&lab, *controller));
    SkillLvUpCtrl* skill = put(SkillLvUpCtrl::create(&lab, *controller));
    touch->setEggHatchCtrl(egg);
    touch->setBuguMakeCtrl(bugu);
    touch->setSkillLvUpCtrl(skill);
    enum Flow { HATCH, BUGU, SKILL, BACK, CLOSE };
    const struct {
        Flow flow;
        bool menuStays;
    } cases[] = {{BACK, true}, {CLOSE, false}, {HATCH, false}, {BUGU, false}, {SKILL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        // Clears what the round before left behind: its queued request and the job in the slot.
        // With the slot still taken, the next round's start would be refused.
        sendAndReadActions();
        lab.mLabState = 0;
        touch->touched();
        ASSERT_TRUE(touch->isMenuOpen());
        release(c.flow == HATCH ? "CsltLab.labo_yuni_Button" : "CsltLab.labo_ken_Button");
        ASSERT_NE(touch->getCurrentWindow(), nullptr);
        // The window hangs under the touch controller, so removing that takes the window along.
        EXPECT_EQ(touch->getCurrentWindow()->getParent(), touch);
        pump.step(1);
        if (c.flow == HATCH) {
            release("CsltEggLst.itm10010");
            pump.step(1);
            release("CsltUnitDtl.hatch_button");
        } else if (c.flow == BACK || c.flow == CLOSE) {
            pushFrame(c.flow == BACK);
        } else {
            release(std::string(UISelectUnit::kName) + ".unt10000");
            release(std::string(UISelectUnit::kName) + ".unt10000");
            pump.step(1);
            ASSERT_NE(touch->getMakeWindow(), nullptr);
            ASSERT_NE(touch->getMakeWindow()->getMakeTop(), nullptr);
            // Equipment is on the first tab; the skill panel must be brought up before it can be
            // pressed.
            if (c.flow == SKILL) touch->getMakeWindow()->getMakeTop()->selectTab(3);
            release(c.flow == SKILL ? "CsltMakeTop.skill_area" : "CsltMakeTop.bgu11");
            pump.step(1);
            pressDialog(touch->getMakeWindow()->getDialog(), "dialog_ok");
        }
        // The touch controller drops its window once it has read and handled the result, so a null
        // window tells that the started job can now be checked.
        ASSERT_TRUE(waitFor([&] {
            pump.step(1);
            return touch->getCurrentWindow() == nullptr;
        }));
        EXPECT_EQ(touch->isMenuOpen(), c.menuStays);
        // Exactly the chosen controller may be working. After back or close all three comparisons
        // expect false.
        EXPECT_EQ(egg->isMaking(), c.flow == HATCH);
        EXPECT_EQ(bugu->isMaking(), c.flow == BUGU);
        EXPECT_EQ(skill->isMaking(), c.flow == SKILL);
        touch->closeMenu();
    }
}

}  // namespace
}  // namespace apitest

namespace apitest {
namespace {

// --- the special egg's contents

TEST_F(LabScreensTest, ASpecialEggsContentsCountRepeatsAndItsCastlePointPriceShowsShort) {
    // A special egg's contents are checked in two parts: the text helpers on their own, then the
    // whole detail built from a shop item whose price the player cannot meet.
    ASSERT_TRUE(master->mMasterItemArray.initWithJsonFile("MasterItem.json"));
    const std::string unit = UIUtil::textOf("ITEM_UNIT_1");
    // For kind 0 the title is followed by the value and the item's unit, and the repeat sign only
    // when the count is above 1. Kind 3 keeps just the title and the space.
    EXPECT_EQ(UISpecialEggDetail::rowTitle("Keen", 0, 1, 100, 3), "Keen 100" + unit + "×3");
    EXPECT_EQ(UISpecialEggDetail::rowTitle("Keen", 0, 1, 100, 1), "Keen 100" + unit);
    EXPECT_EQ(UISpecialEggDetail::rowTitle("Egg", 3, 1, 100, 3), "Egg ") << "other kinds: the title only";
    // The number beside the row already contains the repeats: 100 given three times shows x300.
    EXPECT_EQ(UISpecialEggDetail::rowNumber(100, 3), "x300");
    EXPECT_EQ(UISpecialEggDetail::rowNumber(100, 1), "x100");

    ShopItem item;
    // Type 7 makes this a castle point price. That decides which of the two buttons appears: the
    // castle point button is shown and the ordinary buy button hidden.
    item.unitType = 7;
    item.prime = 500;
    item.iconMark = "mark_egg";
    item.iconItem = "item_frame";
    item.eggType = 1;
    ShopItem::specialEggItem entry;
    entry.itemID = 1;
    entry.value = 100;
    entry.kind = 0;
    entry.count = 3;
    entry.itemTitleTid = "ITEM_NAME_1";
    item.specialItemList = {entry, entry};
    setValues(R"({"id": 361, "key": "V361", "value": 5})");
    // 100 points against a price of 500: the price is drawn in pink, and the button can still be
    // pressed.
    player->mCastlePt = 100;
    UISpecialEggDetail* detail = UISpecialEggDetail::create();
    ASSERT_NE(detail, nullptr);
    detail->setUp(&item);
    engine::ui::Widget* cp = GUIBase::getChildByNameRec(detail->getRootWidget(), "SpecialEggDetail.button_cp");
    ASSERT_NE(cp, nullptr);
    EXPECT_TRUE(cp->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(detail->getRootWidget(), "SpecialEggDetail.button_buy")->isVisible());
    auto* amount = GUIBase::getChildByNameRec(cp, UIUtil::kAmountName);
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(amount->getVirtualRenderer(), nullptr);
    EXPECT_EQ(amount->getVirtualRenderer()->getColor(), engine::Color3B(255, 115, 163)) << "fewer castle points than the price";
    auto* title = dynamic_cast<engine::ui::Label*>(
        GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(detail->getRootWidget(), "mark_egg"), "text_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getStringValue(), Util::TextManager::getInstance()->getText("SHOP_SPECIALE_EGG_DETAIL"));
    release("SpecialEggDetail.button_cp");
    EXPECT_TRUE(detail->isDecidePushed(true));
    EXPECT_FALSE(detail->isDecidePushed(false));
    // No controller owns this detail, so the test empties the frame itself before the fixture is
    // torn down.
    frame->setContent(nullptr);
}

// --- the equipment change

// The laboratory's records; the player owns pieces 11 (worn), 12, 13 and the
// rare 14 for unit 10000, each seen unless a test says otherwise.
class ChgEquipTest : public LabScreensTest {
protected:
    // The pieces are listed out of order (14, 12, 11, 13), so a test that expects a sorted list
    // cannot pass by chance. updateUnitEquipInfo() then links the piece marked as worn to its
    // unit's slot. Marking the pieces as seen keeps badges out of tests that are not about them.
    void SetUp() override {
        LabScreensTest::SetUp();
        setPlayer(R"({"bugu": [{"buguID": 14}, {"buguID": 12}, {"buguID": 11, "equip": 1}, {"buguID": 13}]})");
        player->updateUnitEquipInfo();
        for (BuguInfo* bugu : player->mBugus) bugu->checked(true);
        Util::SaveData::remove(ChgEquipCtrl::kLastUnitRecord);
    }
    // This controller is kept in its own field and not in ctrls, so it is closed and released
    // here. It is null in tests that only call the static functions.
    void TearDown() override {
        if (ctrl) {
            ctrl->close();
            ctrl->removeFromParent();
            ctrl->release();
        }
        LabScreensTest::TearDown();
    }
    // Does the work of start() for a controller that is built without a laboratory; the retain
    // pairs with the release in TearDown.
    ChgEquipCtrl* open() {
        ctrl = ChgEquipCtrl::create(*controller);
        ctrl->retain();
        scene->addChild(ctrl);
        ctrl->open();
        pump.step(1);
        return ctrl;
    }
    // Hides the base fixture's template of the same name, so tests of this class pass only the
    // step.
    bool stepIs(int step) {
        return waitFor([&] {
            pump.step(1);
            return ctrl->getStep() == step;
        });
    }
    // Through the unit selection to the equipment screen of the unit.
    UIChgEquipTop* toEquipScreen(int unitID) {
        open();
        release(std::string(UISelectUnit::kName) + "." + UISelectUnit::unitButtonName(unitID));
        // The second press is needed only when the first has not led straight to the equipment
        // screen. Pressing again there would look for a button of a screen that has been left.
        if (ctrl->getStep() != ChgEquipCtrl::STEP_SEL_BUGU)
            release(std::string(UISelectUnit::kName) + "." + UISelectUnit::unitButtonName(unitID));
        EXPECT_TRUE(stepIs(ChgEquipCtrl::STEP_SEL_BUGU));
        return ctrl->getEquipTop();
    }
    // Taps a piece on the equipment screen. It hides the base fixture's put(), which adds a node
    // to the scene; tests of this class that need that one would have to name the base.
    void put(int buguID) {
        release("CsltChgEq.bgu" + std::to_string(buguID));
        pump.step(1);
    }
    // What the unit itself says it wears in a slot; null for an empty one. Tests compare it with
    // the piece's own mEquip, since a change has to update both sides.
    const DataBase::MasterUnitBugu* worn(int unitID, int eqPos) {
        return player->getDeckInfo().mUnits.getByUnitID(unitID)->getEquipBugu(eqPos);
    }
    // The queued "unit/dressUp" sent and answered; null when none was queued.
    Json::Value sendDressUp() {
        // 55 is the command of the equipment change. Asking for it first keeps this helper from
        // sending a batch when nothing was queued, so a null return really means no change was
        // requested.
        if (!controller->isIncludeActCmd(55)) return Json::Value();
        Json::Value actions = sendAndReadActions();
        // The answer is worked in on a following frame; a refused change is undone only then.
        pump.step(1);
        for (const Json::Value& action : actions)
            if (action["act"] == "unit/dressUp") return action;
        return Json::Value();
    }

    ChgEquipCtrl* ctrl = nullptr;
};

TEST_F(ChgEquipTest, OffersOwnedPiecesPlainFirstThenRareAndTabsFromTheWholeTable) {
    const auto offers = ChgEquipCtrl::setupBuguParamList(10000);
    std::vector<int> ids;
    for (const auto& o : offers) ids.push_back(o.ID);
    // The player's list runs 14, 12, 11, 13. The offers come out by ID with the rare 14 behind the
    // plain pieces.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(offers[0].equipped, 1);
    EXPECT_EQ(offers[3].equipped + offers[1].equipped, 0);
    // Tabs are positions minus 1 and come from the master table, not from what the player owns.
    // Positions 4 and 5 therefore show here, although the crafting screen leaves them out.
    EXPECT_EQ(UIChgEquipTop::tabTypesOf(10000), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(UIChgEquipTop::tabTypesOf(10001), (std::vector<int>{3, 4})) << "a tab for pieces not owned too";
    // 0 and 6 lie just outside the valid positions at either end, so neither may produce a tab.
    setBugu(R"({"bguID":31,"bguUnitID":10001,"bguEqPos":6,"bguLv":1},{"bguID":32,"bguUnitID":10001,"bguEqPos":0,"bguLv":1})");
    EXPECT_TRUE(UIChgEquipTop::tabTypesOf(10001).empty()) << "positions outside 1 to 5";
}

TEST_F(ChgEquipTest, TheWornPieceCannotBeTappedAndAChangeMovesTheWornMark) {
    // The packaged models: the unit's figure and the sparkle.
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    // The animation lists have to be read before the models are set up from them, and all of this
    // before the screen opens, since the figure is built together with the detail.
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
        ASSERT_TRUE(creator->appendByJson(list)) << list;
    creator->setUpCrMdlModels();
    ASSERT_TRUE(::EffectWithParticleCache::sharedCache()->initByJson("EffectList.json"));
    // Gives the unit a model code that the packaged lists contain; the fixture's own row has none.
    // The table is replaced as a whole, so unit 10001 is gone in this test.
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"ID":10000,"nameE":"UNIT_NAME_HERO","nskillNameTID":"SKILL_NAME_10000","menuScale":100,"mcode":"FIT",
       "mcodeBtl":"FIT"}]})")));
    UIChgEquipTop* top = toEquipScreen(10000);
    ASSERT_NE(top, nullptr);
    const auto& page = top->getPageButtons();
    ASSERT_EQ(page.size(), 2u) << "weapons: 11 and the rare 14";
    EXPECT_EQ(page[0]->getName(), "CsltChgEq.bgu11");
    // The worn piece's button takes no touch, which keeps the player from putting on what is
    // already worn.
    EXPECT_FALSE(page[0]->isTouchEnabled());
    EXPECT_TRUE(page[1]->isTouchEnabled());
    ASSERT_NE(ctrl->getDetail(), nullptr);
    // Looks the model up anew at each call, because the change replaces the node: a plain figure
    // before, the equipment-change figure after.
    auto model = [&] { return GUIBase::getChildByNameRec(ctrl->getDetail()->getRootWidget(), UIUnitDetail::kModelName); };
    EXPECT_NE(dynamic_cast<GUIAEAnm*>(model()), nullptr) << "the plain model before a change";
    put(14);
    EXPECT_TRUE(page[0]->isTouchEnabled());
    EXPECT_FALSE(page[1]->isTouchEnabled());
    EXPECT_EQ(worn(10000, 1)->bguID, 14);
    // Putting on 14 must also clear the mark on 11. Both sit at position 1, and a slot holds one
    // piece.
    EXPECT_EQ(player->getBuguInfo(11)->mEquip, 0);
    // The changed unit shows the equipment-change figure, sparkling.
    auto* figure = dynamic_cast<GUIAEAnmForChgEquip*>(model());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getChildrenOfType<AEAnm::ParticleBatchNode>().size(), 1u);
}

TEST_F(ChgEquipTest, TwoChangedSlotsLeaveAsOneRequestInPositionOrder) {
    toEquipScreen(10000);
    // The pieces are put on in the order position 3, then position 1, yet the request lists
    // position 1 first: it follows the slots and not the taps.
    put(13);
    put(14);
    // Leaving the screen is what turns the changes into a request, so both slots travel together.
    pushFrame(true);
    ASSERT_TRUE(stepIs(ChgEquipCtrl::STEP_SEL_UNIT)) << "back to the unit list";
    const Json::Value sent = sendDressUp();
    EXPECT_EQ(sent["unitEquipList"], parse(R"([{"unitID": 10000, "buguID": 14, "pos": 1},
                                                {"unitID": 10000, "buguID": 13, "pos": 3}])"));
}

TEST_F(ChgEquipTest, PuttingOnAndBackOffOrAnUnknownPieceSendsNothing) {
    toEquipScreen(10000);
    // 14 goes on, 11 comes back, and 999 has no button. The unit then wears what it wore when the
    // screen opened, so leaving has nothing to report.
    put(14);
    put(11);
    put(999);
    EXPECT_EQ(worn(10000, 1)->bguID, 11);
    pushFrame(false);
    EXPECT_EQ(ctrl->getResult(), ChgEquipCtrl::RESULT_CLOSE);
    EXPECT_FALSE(controller->isIncludeActCmd(55));
    EXPECT_EQ(ctrl->getEquipTop(), nullptr);
    EXPECT_EQ(ctrl->getDetail(), nullptr);
}

// Refused, the unit wears what the server knows again.
TEST_F(ChgEquipTest, ARefusedChangePutsTheEarlierPiecesBackAndSaysSo) {
    // Scripts the server to answer this one request with status 500. The change is already visible
    // on the client by then and has to be taken back.
    server.script("unit/dressUp", parse("{}"), 500);
    toEquipScreen(10000);
    put(14);
    put(12);
    pushFrame(false);
    const Json::Value sent = sendDressUp();
    // Both changes are in the refused request, so both must be undone: slot 1 goes back to 11, and
    // slot 2, which was empty, becomes empty again.
    ASSERT_EQ(sent["unitEquipList"].size(), 2u);
    EXPECT_EQ(worn(10000, 1)->bguID, 11);
    EXPECT_EQ(worn(10000, 2), nullptr);
    EXPECT_EQ(player->getBuguInfo(12)->mEquip, 0);
    EXPECT_EQ(player->getBuguInfo(14)->mEquip, 0);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_CONNECT");
}

TEST_F(ChgEquipTest, UnseenPiecesCountOnTheirTabUntilItShowsThem) {
    // One unseen piece on each of two tabs: 14 is a weapon on the first tab, 12 a body piece on
    // the second. Opening the screen shows the first tab, so 14 counts as seen at once and 12 does
    // not.
    player->getBuguInfo(12)->checked(false);
    player->getBuguInfo(14)->checked(false);
    EXPECT_EQ(ChgEquipCtrl::getUncheckedCount(10000), 2);
    UIChgEquipTop* top = toEquipScreen(10000);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(player->getBuguInfo(14)->mChecked, 1) << "the weapon tab showed at once";
    EXPECT_EQ(player->getBuguInfo(12)->mChecked, 0);
    // The badge hangs under the button of the unselected tab, so that button is found first and
    // the badge inside it.
    engine::ui::Widget* bodyBadge = GUIBase::getChildByNameRec(
        GUIBase::getChildByNameRec(top->getRootWidget(), "CsltChgEq.tab2_off"), UIUtil::cpTabBadgeName);
    ASSERT_NE(bodyBadge, nullptr);
    EXPECT_TRUE(bodyBadge->isVisible());
    // Button names count tabs from 1 and getSelectedTab() from 0, so "tab2" becomes index 1.
    release("CsltChgEq.tab2_off");
    EXPECT_EQ(top->getSelectedTab(), 1);
    EXPECT_EQ(player->getBuguInfo(12)->mChecked, 1);
    release("CsltChgEq.tab1_off");
    // The piece counted as seen as soon as its tab opened, but the badge may stay up while the
    // player is on the tab; it must be gone once another tab is chosen.
    EXPECT_FALSE(bodyBadge->isVisible()) << "left, its badge goes";
    EXPECT_EQ(ChgEquipCtrl::getUncheckedCount(10000), 0);
}

TEST_F(ChgEquipTest, BackFromTheUnitListEndsWith3AndTheCheckedUnitIsRemembered) {
    Util::SaveData::setInt(ChgEquipCtrl::kLastUnitRecord, ChgEquipCtrl::kLastUnitKey, 12345);
    open();
    EXPECT_EQ(ctrl->getSelectUnitID(), 10000) << "a unit not owned falls back";
    // Unit 10000 was checked as the fallback, so this press only moves the check to 10001. The
    // controller remains in the unit list and back still ends it from there.
    release(std::string(UISelectUnit::kName) + "." + UISelectUnit::unitButtonName(10001));
    pump.step(1);
    EXPECT_EQ(Util::SaveData::getInt(ChgEquipCtrl::kLastUnitRecord, ChgEquipCtrl::kLastUnitKey, 0), 10001);
    pushFrame(true);
    ASSERT_TRUE(waitFor([&] {
        pump.step(1);
        return ctrl->getResult() != 0;
    }));
    EXPECT_EQ(ctrl->getResult(), ChgEquipCtrl::RESULT_BACK);
    EXPECT_EQ(ctrl->getUnitSelect(), nullptr);
}

}  // namespace
}  // namespace apitest

namespace apitest {
namespace {

// --- the crafts and the hatching on the laboratory's single work slot

class LabCraftTest : public LabScreensTest {
protected:
    void SetUp() override {
        LabScreensTest::SetUp();
        // As in the town: the dialogs name their buttons after themselves.
        InputManager::getInstance();
        // This is the laboratory's ID in the requests; the tests look for it as "labID" 1.
        lab.mID = 1;
        // Stops the clock at kNow, so remaining times come out exact and no job runs out unless a
        // test moves the time.
        serverTimeAt(kNow);
        bugu = put(BuguMakeCtrl::create(&lab, *controller));
        kibi = put(BuguKibiMakeCtrl::create(&lab, *controller));
        egg = put(EggHatchCtrl::create(&lab, *controller));
        Util::SaveData::remove(EggHatchCtrl::kLastHatchSaveRecord);
    }
    // In milliseconds, so a test moves the clock on by minutes * 60 * 1000.
    static constexpr int64_t kNow = 1798372800000LL;  // 2026-12-27 12:00:00 UTC
    // The texts on screen in the order of the labels. Tests compare the whole list, so a warning
    // too many fails as well as a wrong one.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (int i = 0; i < MainController::kWarningLabelCount; ++i)
            if (auto* label = controller->getWarningLabel(i); label && label->isVisible())
                out.push_back(label->getString());
        return out;
    }
    // Hides the labels instead of removing them. Loops call this before each case, or the warning
    // of the case before would be counted again.
    void clearWarnings() {
        for (int i = 0; i < MainController::kWarningLabelCount; ++i)
            if (auto* label = controller->getWarningLabel(i)) label->setVisible(false);
    }
    int queued() const { return controller->getActCmdMgr()->getCmdCount(); }
    // The acts of the next batch, in order.
    std::vector<std::string> sentActs(Json::Value* actions = nullptr) {
        // Sending empties the queue, so each call returns only what was queued since the last one.
        // That lets a test check the start and the end of a job separately.
        const Json::Value sent = sendAndReadActions();
        if (actions) *actions = sent;
        std::vector<std::string> out;
        for (const Json::Value& a : sent) out.push_back(a["act"].asString());
        return out;
    }
    // The number font the dialog put into the placeholder.
    static GUIFont* numberIn(engine::ui::Widget* parent, const char* name) {
        engine::ui::Widget* place = GUIBase::getChildByNameRec(parent, name);
        if (!place) return nullptr;
        // Looks only at direct children. Null means that the dialog put no number into the
        // placeholder, which some tests expect.
        for (engine::Node* child : place->getChildren())
            if (auto* font = dynamic_cast<GUIFont*>(child)) return font;
        return nullptr;
    }
    // False as well for a widget that does not exist. A check for "not drawn" would therefore also
    // pass with a misspelt name.
    static bool drawn(engine::ui::Widget* root, const char* name) {
        engine::ui::Widget* w = GUIBase::getChildByNameRec(root, name);
        return w && w->isVisible() && w->isEnabledThroughAncestors();
    }
    // Opens the crafting dialog on its own, without a controller or a callback. Opening one also
    // discards the dialog of this kind that was up before.
    UIMakeBuguDialog* openMake(int unitID, int buguID) {
        UIMakeBuguDialog* dialog = UIMakeBuguDialog::create(engine::Point(0.f, 0.f), 0, 5);
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(dialog->open(unitID, buguID, gui, nullptr, nullptr));
        }
        return dialog;
    }

    BuguMakeCtrl* bugu = nullptr;
    BuguKibiMakeCtrl* kibi = nullptr;
    EggHatchCtrl* egg = nullptr;
};

// Every refusal plays out before anything changes: the kind, its warning
// (numbers filled in from the short cost, whichever it is), no request and
// an idle laboratory. Rare coupons and kibidango are never bought, castle
// points and dragon medals never given away, nor rubies the player lacks.
TEST_F(LabCraftTest, AnEquipmentCraftIsRefusedWithItsKindAndWarningAndChangesNothing) {
    // Here 15 belongs to a unit the player does not own, 16 costs more than the storage holds, 17
    // takes 100 food and 5300 keen, and 18 and 19 are priced in castle points and medals. All else
    // would allow the craft, so each case meets one obstacle.
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":1000},
               {"bguID":12,"bguUnitID":10000,"bguEqPos":2,"bguLv":5,"labLv":1,"unitType":1,"bguKeen":100},
               {"bguID":13,"bguUnitID":10000,"bguEqPos":3,"bguLv":1,"labLv":3,"unitType":1,"bguKeen":100},
               {"bguID":14,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":20,"bguKeen":1},
               {"bguID":15,"bguUnitID":10009,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":100},
               {"bguID":16,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":999999},
               {"bguID":17,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":2,"bguKeen":100,
                "unitType2":1,"bguKeen2":5300},
               {"bguID":18,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":7,"bguKeen":50},
               {"bguID":19,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":11,"bguKeen":50})");
    const std::string unknown = UIUtil::textOf("WARN_GROWCTRL_UNKNOWN");
    const struct {
        int id;
        bool pay;
        int kind;
        std::string warning;
    } cases[] = {
        {0, false, 6, UIUtil::textOf("WARN_NO_MAKE_BUGU")},
        {999, false, -1, unknown},
        {15, false, -1, unknown},
        {13, false, 8, UIUtil::textOf("WARN_SKL_LESS_LAB_LV")},
        {12, false, 7, UIUtil::formatText(UIUtil::textOf("WARN_SKL_LESS_UNIT_LV"), {5})},
        {16, true, 3, UIUtil::textOf("WARN_LESS_KEEN_MAX")},
        // The keen is the second cost: its shortfall, not the first cost's.
        {17, false, 1, UIUtil::formatText(UIUtil::textOf("WARN_LESS_KEEN_FMT"), {300})},
        {14, true, 10, UIUtil::textOf("WARN_LESS_RARE_BUGU_COUPON")},
        {18, false, -1, unknown},
        {19, true, -1, unknown},
        {17, true, LabCraftCtrl::kErrLessRuby, UIUtil::textOf("WARN_LESS_RUBY_BASIC")},
    };
    // 17 appears twice. Without paying it is 5300 - 5000 = 300 keen short; with paying those 300
    // keen would cost 30 rubies, and the player has none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        clearWarnings();
        EXPECT_EQ(bugu->tryMakeBugu(c.id, c.pay), c.kind);
        EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
        EXPECT_EQ(queued(), 0);
        EXPECT_EQ(lab.mLabState, 0);
        // Refused means nothing taken, not even the cost that could have been met.
        EXPECT_EQ(player->getKeenCount(), 5000);
    }
    // Makes sure the number really is in the text. If the format ignored it, both sides of the
    // comparison above would be equal and still wrong.
    EXPECT_NE(UIUtil::formatText(UIUtil::textOf("WARN_LESS_KEEN_FMT"), {300}).find("300"), std::string::npos);
}

// With the shortage paid, its purchase goes out ahead of the start, which
// carries "rubyUseFlg" true; the costs leave the player at once; a second
// start, or a hatch, finds the slot taken.
TEST_F(LabCraftTest, APaidCraftBuysTheShortageFirstAndHoldsTheSlotUntilItsReceipt) {
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":5100,
                "bguMinutes":30,"bguNameKey":"B11"})");
    // 5100 keen are needed and 5000 held, so 100 are bought for 10 of these 100 rubies.
    setPlayer(R"({"rubyCount": 100})");
    ASSERT_EQ(bugu->tryMakeBugu(11, true), 0);
    Json::Value actions;
    // The order inside the batch counts: the server has to book the bought keen before it can
    // accept the start.
    EXPECT_EQ(sentActs(&actions), (std::vector<std::string>{"shop/buyShortageMoney", "lab/buguCreate"}));
    EXPECT_EQ(actions[1]["labID"], 1);
    EXPECT_EQ(actions[1]["buguID"], 11);
    EXPECT_EQ(actions[1]["rubyUseFlg"], true);
    EXPECT_FALSE(actions[1].isMember("kibidangoFlg"));
    EXPECT_EQ(player->getKeenCount(), 0);
    EXPECT_TRUE(bugu->isMaking());
    EXPECT_FALSE(kibi->isMaking());
    EXPECT_EQ(bugu->getRemainSec(), 30 * 60);
    // Three controllers, one slot: each start is refused as unfinished work, and the hatch uses
    // its own code for it.
    EXPECT_EQ(bugu->tryMakeBugu(11, false), GrowCtrlBase::GROW_ERR_MAKE_NOT_END);
    EXPECT_EQ(kibi->tryMakeBuguKibidango(5001), GrowCtrlBase::GROW_ERR_MAKE_NOT_END);
    EXPECT_EQ(egg->tryHatch(10010, false), EggHatchCtrl::HATCH_ERR_NOT_END);
    // The refused starts must not have queued anything, neither a start nor a purchase.
    EXPECT_EQ(queued(), 0);
    // Before its time the tap is not taken and ends nothing.
    pump.step(1);
    EXPECT_LT(bugu->getProgress(), 1.f);
    EXPECT_FALSE(bugu->touched());
    EXPECT_TRUE(bugu->isMaking());
}

// The twins watch only their own kind of craft: each one's isMaking, taps
// and completion; a kibidango is "lab/buguCreate" with "kibidangoFlg" 1 and
// never paid with rubies, and lands in the player's kibidango.
TEST_F(LabCraftTest, TheTwinsEachWatchOnlyTheirOwnCraft) {
    EXPECT_EQ(kibi->tryMakeBuguKibidango(5004), GrowCtrlBase::GROW_ERR_LESS_KIBIDANGO) << "no kibidango held";
    EXPECT_EQ(warnings(), std::vector<std::string>{UIUtil::textOf("WARN_LESS_KIBIDANGO")});
    // 5001 has no minutes in its row, so the craft is complete on the next frame without moving
    // the clock.
    ASSERT_EQ(kibi->tryMakeBuguKibidango(5001), 0);  // no time: done at once
    EXPECT_TRUE(kibi->isMaking());
    EXPECT_FALSE(bugu->isMaking());
    EXPECT_FALSE(bugu->touched()) << "not its craft";
    Json::Value actions;
    ASSERT_EQ(sentActs(&actions), std::vector<std::string>{"lab/buguCreate"});
    EXPECT_EQ(actions[0]["kibidangoFlg"], 1);
    EXPECT_EQ(actions[0]["rubyUseFlg"], false);
    // Kibidango 5001 costs 300 keen: 5000 - 300 = 4700. No kibidango is taken, since its price is
    // keen only.
    EXPECT_EQ(player->getKeenCount(), 4700);
    pump.step(1);
    // The tap ends the job: the slot and the kibidango flag are reset, the kibidango goes to its
    // unit and the receipt is queued.
    ASSERT_TRUE(kibi->touched());
    EXPECT_FALSE(kibi->isMaking());
    EXPECT_EQ(lab.mLabState, 0);
    EXPECT_EQ(lab.mKibidangoFlg, 0);
    ASSERT_NE(player->mBuguKibidangos.findByID(5001), nullptr);
    EXPECT_EQ(player->mBuguKibidangos.findByID(5001)->mUnitID, 10000);
    EXPECT_EQ(sentActs(), std::vector<std::string>{"lab/buguReceipt"});
    // Any button of its dialog only closes it.
    ASSERT_NE(kibi->getCompleteDialog(), nullptr);
    EXPECT_NE(dynamic_cast<UIMakeBuguKibidangoDialog*>(kibi->getCompleteDialog()), nullptr);
    pressDialog(kibi->getCompleteDialog(), "dialog_ok");
    ASSERT_TRUE(waitFor([&] {
        pump.step(1);
        return kibi->getCompleteDialog() == nullptr;
    }));
    EXPECT_EQ(queued(), 0);

    // The same the other way round, with an equipment piece that needs no time either: the
    // kibidango controller must leave the tap to its twin.
    ASSERT_EQ(bugu->tryMakeBugu(11, false), 0);
    EXPECT_TRUE(bugu->isMaking());
    EXPECT_FALSE(kibi->isMaking());
    pump.step(1);
    EXPECT_FALSE(kibi->touched()) << "not its craft";
    EXPECT_TRUE(bugu->isMaking());
}

// A speed kibidango completes into the speed dialog, and its summary counts
// a gain never below 0.
TEST_F(LabCraftTest, ASpeedKibidangoCompletesIntoTheSpeedDialog) {
    player->mItemCounts[40] = 1;
    setPlayer(R"({"item": [{"itemID": 40, "count": 1}]})");
    // Puts the laboratory straight into a running craft. The controller reads state, flag and ID
    // from the laboratory, so the end can be tested without a start.
    lab.mLabState = LabInfo::STATE_BUGU_CREATE;
    lab.mKibidangoFlg = 1;
    lab.mBuguID = 5004;
    ASSERT_TRUE(kibi->endGrowth(false));
    auto* speed = dynamic_cast<UIMakeBuguKibiSpdDialog*>(kibi->getCompleteDialog());
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->isComplete());
    EXPECT_EQ(speed->getBuguKibiID(), 5004);
    EXPECT_EQ(speed->getUnitID(), 10000);
    EXPECT_TRUE(drawn(speed->getRootWidget(), "finish"));
    // The dialog serves for both the confirmation and the completion; once complete, its speed
    // panel is switched off in favour of the finish panel.
    EXPECT_FALSE(GUIBase::getChildByNameRec(speed->getRootWidget(), "speed")->isEnabled());
    // From 30 to 24 would be -6 and is shown as 0; from 24 to 30 is a gain of 6.
    EXPECT_EQ(UIMakeBuguKibiSpdDialog::gainOf(30, 24), 0);
    EXPECT_EQ(UIMakeBuguKibiSpdDialog::gainOf(24, 30), 6);
    EXPECT_EQ(UIMakeBuguKibiSpdDialog::unitKibidango(10000), std::vector<int>{5004});
}

// A piece with an accessory: the completion gives both, its dialog's equip
// button puts both on in one "unit/dressUp"; finishing now receives it
// with the laboratory's finish-now request.
TEST_F(LabCraftTest, EquippingFromTheCompletionPutsOnThePieceAndItsAccessoryInOneRequest) {
    // Piece 11 names 31 as its accessory, so one craft yields two pieces at different positions, 1
    // and 4. 31 needs no craft of its own.
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":100,
                "accessory":31,"bguMinutes":30,"bguNameKey":"B11","bguPPos1":"weapon","bguPIdx1":2},
               {"bguID":31,"bguUnitID":10000,"bguEqPos":4,"bguLv":1,"labLv":1,"bguPPos1":"sub","bguPIdx1":1})");
    ASSERT_EQ(bugu->tryMakeBugu(11, false), 0);
    ASSERT_EQ(sentActs(), std::vector<std::string>{"lab/buguCreate"});
    // The craft has 30 minutes to go and the clock has not moved; true means finish now, which
    // uses the finish-now request in place of the receipt.
    ASSERT_TRUE(bugu->endGrowth(true));
    EXPECT_EQ(sentActs(), std::vector<std::string>{"lab/castSavingsForLvUpEndTime"});
    ASSERT_NE(player->getBuguInfo(11), nullptr);
    ASSERT_NE(player->getBuguInfo(31), nullptr);
    EXPECT_EQ(lab.mBuguID, 0);
    EXPECT_FALSE(bugu->isMaking());
    auto* dialog = dynamic_cast<UIMakeBuguDialog*>(bugu->getCompleteDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(UIMakeBuguDialog::mpInstance, dialog);
    EXPECT_EQ(dialog->getBuguID(), 11);
    EXPECT_EQ(dialog->getUnitID(), 10000);
    engine::ui::Widget* equip = GUIBase::getChildByNameRec(dialog->getRootWidget(), "CstDlgArm.dialog_equip");
    ASSERT_NE(equip, nullptr);
    auto* equipText = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(equip, "text"));
    ASSERT_NE(equipText, nullptr);
    EXPECT_EQ(equipText->getStringValue(), UIUtil::textOf("BTN_CLOSET"));
    dialog->retain();  // the controller lets it go once it is answered
    pressDialog(dialog, "dialog_equip");
    Json::Value actions;
    ASSERT_EQ(sentActs(&actions), std::vector<std::string>{"unit/dressUp"});
    ASSERT_EQ(actions[0]["unitEquipList"].size(), 2u);
    // The crafted piece comes first and its accessory second, both in one request, so the server
    // accepts or refuses them together.
    EXPECT_EQ(actions[0]["unitEquipList"][0]["buguID"], 11);
    EXPECT_EQ(actions[0]["unitEquipList"][1]["buguID"], 31);
    EXPECT_TRUE(player->getBuguInfo(11)->isEquipped());
    EXPECT_TRUE(player->getBuguInfo(31)->isEquipped());
    EXPECT_EQ(bugu->getCompleteDialog(), nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Gives back the test's own hold; until here it kept the pointer readable after the controller
    // had let the dialog go.
    dialog->release();
}

TEST_F(LabCraftTest, AnyOtherButtonOfTheCompletionOnlyClosesIt) {
    lab.mLabState = LabInfo::STATE_BUGU_CREATE;
    lab.mBuguID = 11;
    ASSERT_TRUE(bugu->endGrowth(false));
    EXPECT_EQ(sentActs(), std::vector<std::string>{"lab/buguReceipt"});
    pressDialog(bugu->getCompleteDialog(), "dialog_ok");
    ASSERT_TRUE(waitFor([&] {
        pump.step(1);
        return bugu->getCompleteDialog() == nullptr;
    }));
    // Runs some frames past the closing, so that a late equip request would show up in the queue.
    pump.step(12);
    EXPECT_EQ(queued(), 0);
    EXPECT_FALSE(player->getBuguInfo(11)->isEquipped());
}

// A piece that comes with a present says so and asks for the badge counts
// at once, however recently they were asked for.
TEST_F(LabCraftTest, ACompletionWithAPresentShowsItsNoteAndAsksForTheBadgesAtOnce) {
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":100,
                "addBuguSetFlg":1})");
    // Asks for the counts once and sends that, so the request expected at the end has to come
    // although one has just gone out.
    controller->requestFieldBadgeCount(false);
    sendAndReadActions();
    lab.mLabState = LabInfo::STATE_BUGU_CREATE;
    lab.mBuguID = 11;
    ASSERT_TRUE(bugu->endGrowth(false));
    UIDialogBase* dialog = bugu->getCompleteDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(drawn(dialog->getRootWidget(), "present_text"));
    auto* note = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(dialog->getRootWidget(), "present_text"));
    ASSERT_NE(note, nullptr);
    // The receipt goes first: the server must know the piece was received before it counts the
    // present that came with it.
    EXPECT_EQ(note->getStringValue(), UIUtil::textOf("DLT_MSG_cnfm_buguomake"));
    EXPECT_EQ(sentActs(), (std::vector<std::string>{"lab/buguReceipt", "castle/getBadgeCount2"}));
}

// A completion dialog a newer "CstDlgArm" discarded is left alone: it is
// off the screen, its owner forgets it and never reads it again.
TEST_F(LabCraftTest, ADiscardedCompletionDialogIsForgottenUntouched) {
    lab.mLabState = LabInfo::STATE_BUGU_CREATE;
    lab.mBuguID = 11;
    ASSERT_TRUE(bugu->endGrowth(false));
    UIDialogBase* first = bugu->getCompleteDialog();
    ASSERT_NE(first, nullptr);
    // Without this hold the discarded dialog could be freed, and the checks below would read freed
    // memory.
    first->retain();
    UIMakeBuguDialog* second = openMake(10000, 11);
    EXPECT_EQ(UIMakeBuguDialog::mpInstance, second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(bugu->getCompleteDialog(), nullptr);
    pump.step(2);
    // A count of 1 shows that the scene and the controller have both let go.
    EXPECT_EQ(first->getReferenceCount(), 1u) << "only the test holds it";
    first->release();
    // The release above ends the first dialog for good. Its end must not clear mpInstance, which
    // by then belongs to the second one.
    EXPECT_EQ(UIMakeBuguDialog::mpInstance, second);
}

// --- hatching

TEST_F(LabCraftTest, AHatchIsRefusedWithItsOwnTexts) {
    // Egg 10010 costs 500 keen with 300 held, which makes the 200 in the warning. 10011 costs more
    // than the storage holds, so even paying does not help. 10099 is neither a unit nor an egg.
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"ID":10000,"nameE":"UNIT_NAME_HERO","menuScale":100},
      {"ID":10010,"nameE":"UNIT_NAME_ARCHER","eggKeen":500,"eggTime":60},
      {"ID":10011,"nameE":"UNIT_NAME_HERO","eggKeen":200000,"eggTime":60}]})")));
    setPlayer(R"({"keenCount": 300, "rubyCount": 1000})");
    const struct {
        int unitID;
        bool pay;
        int kind;
        std::string warning;
    } cases[] = {
        {10010, false, 1, "还差200金币"},
        {10011, true, 2, "最高金币上限不够，请提高城池等级以扩大金币上限"},
        {10099, false, 5, "不明错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitID);
        clearWarnings();
        EXPECT_EQ(egg->tryHatch(c.unitID, c.pay), c.kind);
        EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
        EXPECT_FALSE(egg->isMaking());
        EXPECT_EQ(queued(), 0);
    }
    // A busy slot is refused although the player is willing to pay. The state is set back
    // afterwards, so that the last case meets an idle laboratory and only the lack of eggs is left
    // to complain about.
    lab.mLabState = LabInfo::STATE_UNIT_HATCH;
    EXPECT_EQ(egg->tryHatch(10010, true), 3);
    EXPECT_EQ(warnings().back(), "还没孵化完成");
    lab.mLabState = 0;
    player->getDeckInfo().mEggs.releaseArray();
    EXPECT_EQ(egg->tryHatch(10010, true), 4);
    EXPECT_EQ(warnings().back(), "没有宠物蛋");
}

// Paying, the missing keen is bought ahead of the start and nothing is taken
// here (the answer brings the server's keen); the end turns the egg into
// the unit, announces it in white and records it first in the last hatched.
TEST_F(LabCraftTest, AHatchBuysTheMissingKeenTellsTheServerAndEndsWithTheUnit) {
    // A hatching time of 0 lets the egg be ready on the next frame.
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"ID":10000,"nameE":"UNIT_NAME_HERO","menuScale":100},
      {"ID":10010,"nameE":"UNIT_NAME_ARCHER","eggKeen":500,"eggTime":0}]})")));
    setPlayer(R"({"keenCount": 300, "rubyCount": 1000})");
    // A full list of eight, so that recording the new unit has to push the oldest entry out.
    Util::SaveData::set(EggHatchCtrl::kLastHatchSaveRecord, parse("[5, 4, 3, 2, 1, 9, 8, 7]"));
    ASSERT_EQ(egg->tryHatch(10010, true), 0);
    Json::Value actions;
    // 500 - 300 = 200 keen are bought first, then the hatch starts. Unlike a craft, the start
    // carries no ruby flag.
    EXPECT_EQ(sentActs(&actions), (std::vector<std::string>{"shop/buyShortageMoney", "lab/unitHatchStart"}));
    EXPECT_EQ(actions[1]["labID"], 1);
    EXPECT_EQ(actions[1]["unitID"], 10010);
    EXPECT_FALSE(actions[1].isMember("useRuby"));
    EXPECT_EQ(player->getKeenCount(), 300);
    EXPECT_TRUE(egg->isMaking());
    EXPECT_EQ(lab.mHatchUnitID, 10010);
    pump.step(1);
    ASSERT_TRUE(egg->touched());
    EXPECT_FALSE(egg->isMaking());
    EXPECT_NE(player->getDeckInfo().mUnits.getByUnitID(10010), nullptr);
    // The egg must leave the deck when the unit enters it; otherwise the same egg could be hatched
    // again.
    EXPECT_EQ(player->getDeckInfo().mEggs.findByID(10010), nullptr);
    EXPECT_EQ(sentActs(), std::vector<std::string>{"lab/unitHatchEnd"});
    const std::string line = std::string("【") + GetUnitName(10010, false) + "】get!\n在战斗中使用看看吧!!";
    EXPECT_EQ(warnings().back(), line);
    // 10010 moves to the front and the 7 at the end falls off, which keeps the list at eight.
    EXPECT_EQ(Json::FastWriter().write(*Util::SaveData::get(EggHatchCtrl::kLastHatchSaveRecord)),
              "[10010,5,4,3,2,1,9,8]\n");
}

TEST_F(LabCraftTest, AHatchFinishedNowEndsWithTheLaboratorysFinishNowRequest) {
    // Sets up a running hatch directly in the laboratory, so that only the end is under test.
    lab.mLabState = LabInfo::STATE_UNIT_HATCH;
    lab.mHatchUnitID = 10011;
    ASSERT_TRUE(egg->endGrowth(true));
    EXPECT_EQ(sentActs(), std::vector<std::string>{"lab/castSavingsForLvUpEndTime"});
    EXPECT_FALSE(egg->isMaking());
    EXPECT_EQ(EggHatchCtrl::getLastHatchUnitID(0), 10011);
}

TEST_F(LabCraftTest, TheLastHatchedListPutsTheNewestFirstAndKeepsEightIntegers) {
    // The second case shows that an ID already in the list is not taken out: 5 goes in front, the
    // old 5 stays and the 8 at the end drops off. The third keeps only whole numbers, and the
    // fourth starts a new list because the stored value is not an array.
    const struct {
        const char* saved;
        int unitID;
        const char* after;
    } cases[] = {
        {"[5, 4, 3, 2, 1, 9, 8, 7]", 6, "[6,5,4,3,2,1,9,8]\n"},
        {"[6, 5, 4, 3, 2, 1, 9, 8]", 5, "[5,6,5,4,3,2,1,9]\n"},
        {"[\"x\", 2, 1.5, null, 3]", 4, "[4,2,3]\n"},
        {"\"text\"", 4, "[4]\n"},
        {nullptr, 7, "[7]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitID);
        if (c.saved) Util::SaveData::set(EggHatchCtrl::kLastHatchSaveRecord, parse(c.saved));
        else Util::SaveData::remove(EggHatchCtrl::kLastHatchSaveRecord);
        EggHatchCtrl::setLastHatchUnitID(c.unitID);
        EXPECT_EQ(Json::FastWriter().write(*Util::SaveData::get(EggHatchCtrl::kLastHatchSaveRecord)), c.after);
    }
    // Valid places run from 0 to 7, so 8 lies just past the end and gives 0 like an empty place.
    EXPECT_EQ(EggHatchCtrl::getLastHatchUnitID(8), 0);
    EggHatchCtrl::clearLastHatchUnitIDList();
    EXPECT_EQ(EggHatchCtrl::getLastHatchUnitID(0), 0);
    // Clearing stores an empty array and does not delete the record, so a later read still finds
    // the type it expects.
    EXPECT_TRUE(Util::SaveData::get(EggHatchCtrl::kLastHatchSaveRecord)->isArray());
}

// --- the crafting dialogs

TEST_F(LabCraftTest, TheCraftingDialogsButtonsAndTheirStringOpeningsThatDoNothing) {
    UIMakeBuguDialog* arms = UIMakeBuguDialog::create(engine::Point(0.f, 0.f), 0, 5);
    UIMakeBuguKibiSpdDialog* speed = UIMakeBuguKibiSpdDialog::create(engine::Point(0.f, 0.f), 0, 5);
    ASSERT_TRUE(arms && speed);
    // A button counts only under its own dialog's prefix: "CstDlgBKSpd.purchase" gives 3 on the
    // speed dialog and 27, no button, on the other. The equip button exists on the equipment
    // dialog alone, as 12.
    const struct {
        UIDialogBase* dialog;
        const char* name;
        int button;
    } cases[] = {
        {arms, "CstDlgArm.dialog_close", 2},    {arms, "CstDlgArm.dialog_ok", 3},
        {arms, "CstDlgArm.purchase", 3},        {arms, "CstDlgArm.dialog_equip", 12},
        {arms, "CstDlgBKSpd.purchase", 27},     {arms, "CstDlgArm.other", 27},
        {speed, "CstDlgBKSpd.dialog_close", 2}, {speed, "CstDlgBKSpd.purchase", 3},
        {speed, "CstDlgBKSpd.dialog_ok", 3},    {speed, "CstDlgArm.dialog_equip", 27},
        {speed, "CstDlgBKSpd.dialog_equip", 27},
    };
    for (const auto& c : cases) EXPECT_EQ(c.dialog->btnNameToType(c.name), c.button) << c.name;
    // These two ways of opening take ready texts. They refuse, and leave the dialog closed and off
    // the screen.
    EXPECT_FALSE(arms->open(std::string("DLT_MSG_cnfm_bugumk"), std::string("t"), std::string("m"), gui, nullptr,
                            nullptr));
    EXPECT_FALSE(speed->open(std::string("DLT_MSG_cnfm_bugumk"), gui, nullptr, nullptr));
    EXPECT_EQ(arms->getState(), UIDialogBase::STATE_CLOSED);
    EXPECT_EQ(speed->getParent(), nullptr);
    // A full value below 1 gives an empty bar instead of a huge percentage; 1 of 3 is 33.3 and is
    // cut to 33.
    EXPECT_EQ(UIMakeBuguDialog::barPercent(50.f, 0.5f), 0);
    EXPECT_EQ(UIMakeBuguDialog::barPercent(1.f, 3.f), 33);
}

// The rare equipment shows only its coupon cost, with the "rare" art; a
// piece that raises nothing shows its after value in white; a raised one
// in orange.
TEST_F(LabCraftTest, TheEquipmentConfirmationShowsTheRareCaseAndRaisesInOrangeOnly) {
    // 14 costs two coupons and raises nothing, while 11 costs keen, takes 30 minutes and adds 500
    // attack. Opened one after the other, they show both faces of the dialog.
    setBugu(R"({"bguID":14,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":20,"bguKeen":2,
                "bguAtk":0,"bguNameKey":"B14"},
               {"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":9000,
                "bguAtk":500,"bguMinutes":30})");
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"ID":10000,"nameE":"UNIT_NAME_HERO","atk":10000,"def":10000,"HP":10000,"menuScale":100}]})")));
    UIMakeBuguDialog* rare = openMake(10000, 14);
    ASSERT_NE(rare, nullptr);
    engine::ui::Widget* root = rare->getRootWidget();
    EXPECT_TRUE(drawn(root, "NC_rare"));
    EXPECT_TRUE(drawn(root, "rare"));
    EXPECT_FALSE(drawn(root, "money_up"));
    EXPECT_FALSE(drawn(root, "NC_money"));
    EXPECT_FALSE(drawn(root, "equip"));
    // Searches "attack" inside "arms" and not in the whole dialog, so that a widget of the same
    // name elsewhere cannot be taken for it.
    GUIFont* after = numberIn(GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(root, "arms"), "attack"),
                              "NR_up_number");
    ASSERT_NE(after, nullptr);
    // White although this is the after value: the piece has no attack to add, so there is no raise
    // to point out.
    EXPECT_EQ(after->getLabelASFont()->getColor(), engine::Color3B(255, 255, 255));

    UIMakeBuguDialog* raised = openMake(10000, 11);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(rare->getParent(), nullptr) << "one CstDlgArm at a time";
    root = raised->getRootWidget();
    EXPECT_TRUE(drawn(root, "NC_money"));
    EXPECT_FALSE(drawn(root, "NC_rare"));
    engine::ui::Widget* attack = GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(root, "arms"), "attack");
    GUIFont* now = numberIn(attack, "NR_now_number");
    after = numberIn(attack, "NR_up_number");
    ASSERT_TRUE(now && after);
    // Compares the two numbers with each other and not with fixed values, so the check does not
    // depend on how the attack is worked out.
    EXPECT_LT(std::stoi(now->getStringValue()), std::stoi(after->getStringValue()));
    EXPECT_EQ(after->getLabelASFont()->getColor(), UIMakeBuguDialog::kRaiseColour);
}

}  // namespace
}  // namespace apitest

namespace apitest {
namespace {

// --- the skill level-ups on the same slot, and the finish-now of the laboratory's jobs

class LabSkillTest : public LabCraftTest {
protected:
    void SetUp() override {
        LabCraftTest::SetUp();
        skill = put(SkillLvUpCtrl::create(&lab, *controller));
        leader = put(LeaderSkillLvUpCtrl::create(&lab, *controller));
        hero = player->getDeckInfo().mUnits.getByUnitID(10000);
        ASSERT_NE(hero, nullptr);
        // Unlike the row of the base fixture, this one takes 60 minutes and has refType 1; tests
        // on the remaining time and on the note use these two values.
        setLeaderSkills(R"({"leaderSkillID":701,"leaderSkillLevel":1,"refType":1,"unitType":1,
                            "leaderSkillLvUpKeen":700,"leaderSkillLvUpTime":60,"leaderSkillUnitLv":1,
                            "leaderSkillLabLv":1,"leaderSkillUmap":0})");
    }
    void setLeaderSkills(const std::string& rows) {
        ASSERT_TRUE(master->mMasterLeaderSkillArray.initWithJsonText("{\"ParamArray\":[" + rows + "]}"));
    }
    template <class D>
    std::vector<D*> dialogsOnGui() const {
        std::vector<D*> out;
        // Finds dialogs by type among the direct children of the gui, so it also notices when two
        // of a kind are up or none is left.
        for (engine::Node* child : gui->getChildren())
            if (auto* d = dynamic_cast<D*>(child)) out.push_back(d);
        return out;
    }
    SkillLvUpCtrl* skill = nullptr;
    LeaderSkillLvUpCtrl* leader = nullptr;
    UnitInfo* hero = nullptr;
};

// The sample laboratory level 1 raises skills below level 2; the hero (level
// 3) holds skill 1 of 3. Each refusal warns and changes nothing.
TEST_F(LabSkillTest, ASkillLevelUpIsRefusedByItsKindInTheOrderOfItsChecks) {
    // Each case changes one condition and keeps the rest good. For the fourth, unit level 3 would
    // allow the step from skill level 2, but laboratory level 1 stops there. In the last, 500 keen
    // against 100 leaves 400 short, or 40 rubies, and none are held.
    struct Case {
        const char* what;
        int unitID, unitLv, skillLv, labLv, keen;
        bool pay;
        int kind;
        const char* warning;
    } cases[] = {
        {"an unknown unit", 99999, 3, 1, 1, 5000, false, -1, "WARN_GROWCTRL_UNKNOWN"},
        {"the top level", 10000, 3, 3, 3, 5000, false, 6, "WARN_SKL_LV_MAX"},
        {"level 2 needs unit level 2", 10000, 1, 2, 2, 5000, false, 7, "WARN_SKL_LESS_UNIT_LV"},
        {"skill level at the laboratory's cap", 10000, 3, 2, 1, 5000, false, 8, "WARN_SKL_LESS_LAB_LV"},
        {"keen short", 10000, 3, 1, 1, 100, false, 1, "WARN_LESS_KEEN_FMT"},
        {"keen short, rubies short", 10000, 3, 1, 1, 100, true, SkillTwinCtrl::kErrLessRuby, "WARN_LESS_RUBY_BASIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearWarnings();
        hero->mLv = c.unitLv;
        hero->mSkillLevel = c.skillLv;
        lab.mLv = c.labLv;
        player->mKeenCount = c.keen;
        EXPECT_EQ(skill->tryStartLvUp(c.unitID, c.pay), c.kind);
        EXPECT_FALSE(skill->isMaking());
        EXPECT_EQ(lab.mLabState, 0);
        EXPECT_EQ(player->getKeenCount(), c.keen);
        EXPECT_EQ(queued(), 0);
        EXPECT_EQ(hero->mSkillLevel, c.skillLv);
        ASSERT_EQ(warnings().size(), 1u);
        // Compares only the first six bytes of the text, because the stored text still has its
        // placeholder where the warning shows a number. Six bytes are two Chinese characters in
        // UTF-8.
        EXPECT_EQ(warnings()[0].rfind(UIUtil::textOf(c.warning).substr(0, 6), 0), 0u) << warnings()[0];
    }
    // At the laboratory's cap the warning names the "skillLv" of the first
    // laboratory level teaching the next skill level (level 2's 4).
    const std::string capText = R"({"ParamArray": [{"tid": "WARN_SKL_LESS_LAB_LV", "txtString": "skill %d"}]})";
    // Swaps in a short text with a number in it, so that the level named in the warning can be
    // compared exactly.
    ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(capText.data(), capText.data() + capText.size()));
    hero->mLv = 3;
    hero->mSkillLevel = 2;
    lab.mLv = 1;
    player->mKeenCount = 5000;
    clearWarnings();
    EXPECT_EQ(skill->tryStartLvUp(10000, false), 8);
    EXPECT_EQ(warnings(), std::vector<std::string>{"skill 4"});
}

// A length from the downloaded masters past what the end time holds (the
// minutes overflowing an int in seconds, or a sound int running past the
// date type) refuses the start with the unknown warning and changes nothing.
TEST_F(LabSkillTest, AJobLongerThanTheEndTimeHoldsIsRefusedAndChangesNothing) {
    // Two limits are tested. 40000000 minutes are 2400000000 seconds, more than an int holds
    // (2147483647). 6000000 minutes are 360000000 seconds, which fit, but added to the clock's
    // 1798372800 they make 2158372800, past the same limit.
    Json::Value skills;
    ASSERT_TRUE(Util::JsonValue::parse(engine::FileUtils::getInstance()->getStringFromFile("MasterSkill.json"), skills));
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"ID":10000,"nameE":"UNIT_NAME_HERO","menuScale":100},
      {"ID":10010,"nameE":"UNIT_NAME_ARCHER","eggKeen":5,"eggTime":40000000},
      {"ID":10011,"nameE":"UNIT_NAME_ARCHER","eggKeen":5,"eggTime":6000000}]})")));
    // Prices are down to 5 keen here, so that the length of the job is the only reason left for a
    // refusal.
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":5,
                "bguMinutes":40000000},
               {"bguID":12,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":5,
                "bguMinutes":6000000})");
    hero->mLv = 3;
    hero->mSkillLevel = 1;
    const std::string unknown = UIUtil::textOf("WARN_GROWCTRL_UNKNOWN");
    const struct {
        const char* what;
        int minutes;
        std::function<int()> start;
        std::string warning;
    } cases[] = {
        {"a craft overflowing", 0, [&] { return bugu->tryMakeBugu(11, false); }, unknown},
        {"a craft past the date type", 0, [&] { return bugu->tryMakeBugu(12, false); }, unknown},
        // The hatch's warnings are fixed texts of its own.
        {"a hatch overflowing", 0, [&] { return egg->tryHatch(10010, false); }, "不明错误"},
        {"a hatch past the date type", 0, [&] { return egg->tryHatch(10011, false); }, "不明错误"},
        {"a skill overflowing", 40000000, [&] { return skill->tryStartLvUp(10000, false); }, unknown},
        {"a skill past the date type", 6000000, [&] { return skill->tryStartLvUp(10000, false); }, unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.minutes) {
            // The skill's length is in its own table, so the row for the step from level 1 is
            // changed and the table loaded again before the start. Cases with 0 minutes leave the
            // table alone.
            for (Json::Value& row : skills["ParamArray"])
                if (row["nskillID"] == 101) row["nskillLvUpTime"] = c.minutes;
            ASSERT_TRUE(master->mMasterSkillArray.initWithJsonText(skills.toStyledString()));
        }
        clearWarnings();
        EXPECT_NE(c.start(), 0);
        EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
        // The check has to come before the costs and the slot are touched; a refusal halfway would
        // leave a laboratory that is busy without an end time.
        EXPECT_EQ(lab.mLabState, 0);
        EXPECT_FALSE(lab.isBuild());
        EXPECT_EQ(queued(), 0);
        EXPECT_EQ(player->getKeenCount(), 5000);
    }
}

// Each laboratory job tells the device when it will be done: its own
// notification, due after the job's minutes; the end takes it back.
TEST_F(LabSkillTest, EachJobSchedulesItsOwnNotificationForItsMinutesAndItsEndCancelsIt) {
    setBugu(R"({"bguID":11,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":5,
                "bguMinutes":45})");
    setKibidango(R"({"bguID":5001,"bguUnitID":10000,"bguEqPos":1,"bguLv":1,"labLv":1,"unitType":1,"bguKeen":5,
                     "bguMinutes":20})");
    hero->mLv = 3;
    hero->mSkillLevel = 1;
    struct Case {
        const char* job;
        int id;
        int minutes;
        std::function<int()> start;
        // Kept as the common base so that one table can hold all five controllers.
        GrowCtrlBase* ctrl;
    };
    const Case cases[] = {
        {"craft", 10100, 45, [&] { return bugu->tryMakeBugu(11, false); }, bugu},
        {"kibidango", 10122, 20, [&] { return kibi->tryMakeBuguKibidango(5001); }, kibi},
        {"skill", 10110, 30, [&] { return skill->tryStartLvUp(10000, false); }, skill},
        {"leader skill", 10124, 60, [&] { return leader->tryStartLvUp(10000, false); }, leader},
        {"hatch", 10090, 60,
         [&] {
             // Replaces the unit table only when this case runs. The new row for 10000 names no
             // leader skill, so doing this any earlier would make the leader skill case before it
             // fail.
             EXPECT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
               {"ID":10000,"nameE":"UNIT_NAME_HERO","menuScale":100},
               {"ID":10010,"nameE":"UNIT_NAME_ARCHER","eggKeen":5,"eggTime":60}]})")));
             return egg->tryHatch(10010, false);
         },
         egg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        player->mKeenCount = 5000;
        ASSERT_EQ(c.start(), 0);
        // The craft's 45 minutes give 2700 seconds plus the fixed margin. The 30 minutes of the
        // skill come from the sample table, the 60 of the leader skill from the fixture.
        EXPECT_EQ(testkit::pendingInterval(c.id), c.minutes * 60 + NotificationCtrl::kIntervalMargin);
        // The cast is not checked at run time; it holds because the five controllers in the table
        // are all laboratory jobs. The clock has not moved, so this is also an end before the
        // time, and it has to cancel the notification all the same.
        ASSERT_TRUE(static_cast<LabJobCtrl*>(c.ctrl)->endGrowth(false));
        EXPECT_FALSE(testkit::isNotificationPending(c.id));
        // Sends the requests, takes the result dialogs down and empties the slot, since the next
        // case starts on the same laboratory.
        sendAndReadActions();
        for (UIDialogBase* d : gui->getChildrenOfType<UIDialogBase>()) d->removeFromParent();
        lab.mIsBuild = 0;
        lab.mLabState = 0;
    }
}

// The leader skill's own checks: no further level, the laboratory, the
// unit, then the uma points, whose number the warning names.
TEST_F(LabSkillTest, ALeaderSkillLevelUpIsRefusedByItsOwnChecks) {
    setLeaderSkills(R"({"leaderSkillID":701,"leaderSkillLevel":1,"unitType":1,"leaderSkillLvUpKeen":700,
                        "leaderSkillUnitLv":1,"leaderSkillLabLv":1,"leaderSkillUmap":50})");
    // One point below the 50 that are needed.
    player->mUmapCount = 49;
    EXPECT_EQ(leader->tryStartLvUp(10000, false), 9);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("50"), std::string::npos) << warnings()[0];
    clearWarnings();
    hero->mLeaderSkillLevel = 1;  // no record for level 2
    // Without a next level the start already fails when it looks for the step and gives -1. Asked
    // directly, the check names the reason, 6, which has a text of its own for leader skills.
    EXPECT_EQ(leader->tryStartLvUp(10000, false), -1) << "no step for the unit";
    EXPECT_EQ(leader->checkErr(10000, false), 6);
    EXPECT_EQ(leader->getErrStr(GrowCtrlBase::GROW_ERR_MAKE_NO_NEXT), UIUtil::textOf("WARN_LEADER_SKL_NONE"));
    EXPECT_FALSE(leader->isMaking());
    EXPECT_EQ(queued(), 0);
    // Without a laboratory level that allows the next skill level, kind 8 says its text as it is.
    EXPECT_EQ(skill->errText(8, 99999), UIUtil::textOf("WARN_SKL_LESS_LAB_LV"));
}

// Both twins hold lab state 4, told apart by the leader-skill flag: each
// counts, taps and finishes only its own, and the slot takes one job.
TEST_F(LabSkillTest, TheTwinsEachWatchOnlyTheirOwnLevelUpAndTheSlotTakesOne) {
    ASSERT_EQ(skill->tryStartLvUp(10000, false), 0);
    EXPECT_TRUE(lab.isSkillLvUp());
    EXPECT_TRUE(skill->isMaking());
    EXPECT_FALSE(leader->isMaking());
    // 30 minutes are 1800 seconds. The twin reports 0, because the running job is not its own.
    EXPECT_EQ(skill->getRemainSec(), 30 * 60) << "the current level's minutes";
    EXPECT_EQ(leader->getRemainSec(), 0);
    // The cost leaves at the start: 5000 - 500 = 4500.
    EXPECT_EQ(player->getKeenCount(), 4500);
    EXPECT_EQ(leader->tryStartLvUp(10000, false), 5) << "one job at a time";
    EXPECT_EQ(bugu->tryMakeBugu(11, false), 5);
    Json::Value actions;
    EXPECT_EQ(sentActs(&actions), std::vector<std::string>{"lab/lvUpStartUnitSkill"});
    EXPECT_EQ(actions[0]["labID"], 1);
    EXPECT_EQ(actions[0]["unitID"], 10000);
    // Both twins send the same act; this flag is all that tells the server which skill is meant.
    EXPECT_EQ(actions[0]["leaderSkill"], false);
    EXPECT_EQ(actions[0]["rubyUseFlg"], false);
    // Done: only the unit-skill controller takes the tap.
    serverTimeAt(kNow + 31 * 60 * 1000LL);
    pump.step(1);
    // The leader controller is tapped first on purpose: if it took its twin's job, the tap below
    // would find nothing left to end.
    EXPECT_FALSE(leader->touched());
    EXPECT_TRUE(skill->touched());
    EXPECT_EQ(sentActs(), std::vector<std::string>{"lab/lvUpEndUnitSkill"});
    EXPECT_EQ(hero->mSkillLevel, 2);
    EXPECT_EQ(lab.mLabState, 0);

    // The slot is free again, so the other twin can start now; the 4500 keen left cover its 700.
    ASSERT_EQ(leader->tryStartLvUp(10000, false), 0);
    EXPECT_TRUE(lab.isLeaderSkillLvUp());
    EXPECT_FALSE(skill->isMaking());
    EXPECT_TRUE(leader->isMaking());
    EXPECT_EQ(sentActs(&actions), std::vector<std::string>{"lab/lvUpStartUnitSkill"});
    EXPECT_EQ(actions[0]["leaderSkill"], true);
}

// Finished now: the laboratory's finish-now request, not the normal end;
// the unit holds its new level when the result dialog opens.
TEST_F(LabSkillTest, AFinishNowEndsWith108AndTheResultDialogShowsTheRaisedLevel) {
    ASSERT_EQ(skill->tryStartLvUp(10000, false), 0);
    // Sends the start away, so that the next batch holds nothing but the end.
    sentActs();
    skill->doEndLvUp(true);
    EXPECT_EQ(sentActs(), std::vector<std::string>{"lab/castSavingsForLvUpEndTime"});
    EXPECT_EQ(hero->mSkillLevel, 2);
    EXPECT_FALSE(lab.isSkillLvUp());
    // Exactly one result dialog may open, and it has to be the finished form, not the
    // confirmation.
    const auto finishes = dialogsOnGui<UISkillLvUpDialog>();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(finishes[0]->isFinish());
    EXPECT_EQ(finishes[0]->getUnitID(), 10000);
    engine::ui::Widget* root = finishes[0]->getRootWidget();
    EXPECT_FALSE(drawn(root, "skill")) << "the confirmation panel is hidden";
    EXPECT_TRUE(drawn(root, "finish"));
    // Its OK takes it off the screen once the dialog's own frame has returned.
    pump.step(8);
    release("CstDlgSkl.dialog_ok");
    pump.step(10);
    EXPECT_TRUE(dialogsOnGui<UISkillLvUpDialog>().empty());
}

// The confirmation: the current level in white beside the next in (255, 204,
// 0), both under "UI_TXT_LV"; nothing but the head at the top level, and a
// leader confirmation without a further level fills nothing at all.
TEST_F(LabSkillTest, TheSkillConfirmationsShowTheLevelsAndFillNothingPastTheTop) {
    UISkillLvUpDialog* confirm = UISkillLvUpDialog::create(engine::Point(0.f, 0.f), 0, 5);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->open(10000, gui, nullptr, nullptr));
    engine::ui::Widget* levels = GUIBase::getChildByNameRec(confirm->getRootWidget(), "skill_lv");
    ASSERT_NE(levels, nullptr);
    engine::ui::Widget* placeholder = GUIBase::getChildByNameRec(levels, "NL_up_lv");
    ASSERT_NE(placeholder, nullptr);
    // The placeholder is not drawn: the caption is the label inside it.
    auto* caption = dynamic_cast<engine::ui::Label*>(placeholder->getChildByName(CastlePreview::kPlaceholderLabel));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getStringValue(), UIUtil::textOf("UI_TXT_LV"));
    GUIFont* now = numberIn(levels, "SL_now_number");
    GUIFont* next = numberIn(levels, "SL_up_number");
    ASSERT_TRUE(now && next);
    EXPECT_EQ(std::string(now->getStringValue()), "1");
    EXPECT_EQ(std::string(next->getStringValue()), "2");
    EXPECT_EQ(now->getLabelASFont()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(next->getLabelASFont()->getColor(), engine::Color3B(255, 204, 0));
    EXPECT_FALSE(drawn(confirm->getRootWidget(), "finish"));

    // Level 3 is the top, so there is no next number to show. The dialog stops filling after its
    // head, and so the finish panel, hidden in the confirmation above, stays as the layout has it.
    hero->mSkillLevel = 3;
    UISkillLvUpDialog* top = UISkillLvUpDialog::create(engine::Point(0.f, 0.f), 0, 5);
    ASSERT_TRUE(top->open(10000, gui, nullptr, nullptr));
    EXPECT_EQ(numberIn(GUIBase::getChildByNameRec(top->getRootWidget(), "skill_lv"), "SL_up_number"), nullptr);
    EXPECT_TRUE(drawn(top->getRootWidget(), "finish")) << "at the top only the head is filled";

    hero->mLeaderSkillLevel = 1;  // no record for level 2
    UILeaderSkillLvUpDialog* none = UILeaderSkillLvUpDialog::create(engine::Point(0.f, 0.f), 0, 5);
    ASSERT_TRUE(none->open(10000, gui, nullptr, nullptr));
    auto* message = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(none->getRootWidget(), "dialog_text"));
    ASSERT_NE(message, nullptr);
    // The dialog still opens, but its message stays empty because no record exists to take the
    // text from.
    EXPECT_EQ(message->getStringValue(), std::string()) << "nothing filled";
    EXPECT_TRUE(drawn(none->getRootWidget(), "finish")) << "nothing hidden either";
}

// The leader skill's "refType" picks the note under its detail; others leave the layout's.
TEST_F(LabSkillTest, TheLeaderConfirmationsNoteFollowsItsRefType) {
    EXPECT_STREQ(UILeaderSkillLvUpDialog::refTypeTextID(0), "LEADER_SKILL_NOTICE_SUB");
    EXPECT_STREQ(UILeaderSkillLvUpDialog::refTypeTextID(2), "LEADER_SKILL_NOTICE_LEADER");
    // Null means that no text is set and the note keeps what the layout says.
    EXPECT_EQ(UILeaderSkillLvUpDialog::refTypeTextID(3), nullptr);
    UILeaderSkillLvUpDialog* confirm = UILeaderSkillLvUpDialog::create(engine::Point(0.f, 0.f), 0, 5);
    ASSERT_TRUE(confirm->open(10000, gui, nullptr, nullptr));
    auto* note = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(confirm->getRootWidget(), "ldskill_text_obj"));
    ASSERT_NE(note, nullptr);
    // The fixture's row has refType 1, the value between the two tested above.
    EXPECT_EQ(note->getStringValue(), UIUtil::textOf("LEADER_SKILL_NOTICE_SUB_LEADER"));
    // The purchase gives 3, the close widget 27 with the closed-by-close flag.
    EXPECT_EQ(confirm->btnNameToType("CstDlgLdrSkl.purchase"), UIDialogBase::DLG_BTN_OK);
    EXPECT_EQ(confirm->btnNameToType(confirm->getCloseButtonName()), UIDialogBase::DLG_BTN_NONE);
}


// The finish-now dialog opens only for its kinds; its texts come from the
// player's first laboratory; a ruby price stays white, a keen price the
// player lacks turns pink.
TEST_F(LabSkillTest, TheFinishNowDialogOpensByModeAndKindAndColoursItsPrice) {
    // Which kinds open depends on the mode: in mode 1 the kinds 1, 2 and 18 open and 0, 3 and 19
    // do not; in mode 0 kind 8 still opens and 9 does not. In mode 2 even kind 1 is refused.
    const struct {
        int mode, kind;
        bool opens;
    } kinds[] = {{1, 1, true}, {1, 2, true}, {1, 3, false}, {1, 18, true}, {1, 19, false}, {1, 0, false},
                 {0, 1, true}, {0, 8, true}, {0, 9, false}, {2, 1, false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(std::to_string(k.mode) + "/" + std::to_string(k.kind));
        UISavingTimeDialog* dialog = UISavingTimeDialog::create();
        ASSERT_NE(dialog, nullptr);
        UISavingTimeDialog::SAVEING_DIALOG_PARAM param;
        param.mode = k.mode;
        param.kind = k.kind;
        param.price = 10;
        EXPECT_EQ(dialog->openUI(param, gui), k.opens);
        EXPECT_EQ(dialog->getParent() == gui, k.opens);
        // A refused dialog never reached the gui, so it is put away by hand before the next one is
        // made.
        if (!k.opens) dialog->closeAndRemove(true);
    }
    UISavingTimeDialog* first = UISavingTimeDialog::create();
    UISavingTimeDialog::SAVEING_DIALOG_PARAM lab1;
    lab1.kind = 1;
    ASSERT_TRUE(first->openUI(lab1, gui));
    // Creating the second is enough to discard the first; it need not be opened for that.
    UISavingTimeDialog* second = UISavingTimeDialog::create();
    EXPECT_EQ(first->getParent(), nullptr) << "one lives at a time";
    EXPECT_EQ(UISavingTimeDialog::mpInstance, second);

    // At laboratory level 4 the text names 5, the level the work leads to.
    setPlayer(R"({"lab": [{"labID": 1, "lv": 4}]})");
    // 3 rubies against a price of 50 stay white, while 10 keen against 50 turn pink. With a price
    // of 10 the 10 keen are just enough and the price is white again.
    player->mRubyCount = 3;
    player->mKeenCount = 10;
    const struct {
        int currency, price;
        const char* button;
        const char* label;
        engine::Color3B colour;
    } prices[] = {{6, 50, "dialog_saving_time.dialog_ruby", "NC_ruby", {255, 255, 255}},
                  {1, 50, "dialog_saving_time.dialog_money", "NC_money", {255, 115, 163}},
                  {1, 10, "dialog_saving_time.dialog_money", "NC_money", {255, 255, 255}}};
    for (const auto& p : prices) {
        SCOPED_TRACE(p.button);
        UISavingTimeDialog* dialog = UISavingTimeDialog::create();
        UISavingTimeDialog::SAVEING_DIALOG_PARAM param;
        param.kind = 1;
        param.price = p.price;
        param.currency = p.currency;
        ASSERT_TRUE(dialog->openUI(param, gui));
        EXPECT_EQ(dialog->getBuiltText(), UIUtil::formatText(UIUtil::textOf("DLT_MSG_end_immediately_lab"), {5}));
        engine::ui::Widget* root = dialog->getRootWidget();
        EXPECT_TRUE(drawn(root, p.button));
        EXPECT_EQ(drawn(root, "dialog_saving_time.dialog_dragon"), false);
        engine::ui::Widget* amount = GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(root, p.label),
                                                                 UIUtil::kAmountName);
        auto* font = dynamic_cast<GUIFont*>(amount);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->getLabelASFont()->getColor(), p.colour);
    }
    // The last dialog made is still the live one, so its buttons can be checked through the shared
    // pointer.
    UISavingTimeDialog* dialog = UISavingTimeDialog::mpInstance;
    EXPECT_EQ(dialog->btnNameToType("dialog_saving_time.dialog_ruby"), UIDialogBase::DLG_BTN_RUBY);
    EXPECT_EQ(dialog->btnNameToType("dialog_saving_time.dialog_money"), UIDialogBase::DLG_BTN_MONEY);
    EXPECT_EQ(dialog->btnNameToType("dialog_saving_time.dialog_dragon"), UIDialogBase::DLG_BTN_DRAGON_MEDAL);
    EXPECT_EQ(dialog->btnNameToType(dialog->getCloseButtonName()), UIDialogBase::DLG_BTN_NONE);
}

// The confirmation: exactly the price held finishes (11); fewer rubies bring
// the shop notice, whose close cancels (13), as does the dialog's close; a
// kind without a dialog waits undecided.
TEST_F(LabSkillTest, TheFinishNowConfirmationDecidesByTheRubiesHeld) {
    enum Answer { RUBY, CLOSE };
    const struct {
        const char* what;
        int kind, rubies;
        Answer answer;
        int result;
        bool notice;
    } cases[] = {{"exactly the price", 1, 12, RUBY, 11, false},
                 {"one ruby short", 1, 11, RUBY, 13, true},
                 {"closed", 11, 100, CLOSE, 13, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->mRubyCount = c.rubies;
        ConfirmEndImm* confirm = ConfirmEndImm::create(*controller);
        ASSERT_NE(confirm, nullptr);
        put(confirm);
        // The kind decides which dialog open() brings up, if any, so it has to be set first.
        confirm->setEndImmKind(c.kind);
        confirm->open(12, "");
        ASSERT_NE(confirm->getSavingTimeDialog(), nullptr);
        EXPECT_EQ(confirm->getSavingTimeDialog()->getParam().price, 12);
        // The dialog needs a few frames to open before it takes a press.
        pump.step(8);
        release(c.answer == RUBY ? "dialog_saving_time.dialog_ruby"
                                 : confirm->getSavingTimeDialog()->getCloseButtonName());
        pump.step(10);
        if (c.notice) {
            ASSERT_NE(confirm->getLackDialog(), nullptr);
            // While the shop notice is up nothing is decided; only closing it turns the answer
            // into a cancel.
            EXPECT_EQ(confirm->getResult(), 0);
            pump.step(8);
            release(confirm->getLackDialog()->getCloseButtonName());
            pump.step(10);
        }
        EXPECT_EQ(confirm->getResult(), c.result);
        // The confirmation only gives the answer. Whoever opened it has to pay, so the rubies must
        // be the same after a yes as after a no.
        EXPECT_EQ(player->getRubyCount(), c.rubies) << "the confirmation takes nothing";
        EXPECT_EQ(queued(), 0);
        confirm->removeFromParent();
    }
    ConfirmEndImm* none = ConfirmEndImm::create(*controller);
    put(none);
    // Kind 3 has no finish-now dialog. The confirmation then stays in its first step with result
    // 0, and the caller must not take that for a no.
    none->setEndImmKind(3);
    none->open(5, "");
    pump.step(5);
    EXPECT_EQ(none->getSavingTimeDialog(), nullptr);
    EXPECT_EQ(none->getStep(), ConfirmEndImm::STEP_CNFM_RUBY);
    EXPECT_EQ(none->getResult(), 0);
}

// The laboratory's menu finishing a job now: an ended job warns and takes
// nothing; a job whose time ran out while the dialog was up ends through its
// normal end request, without rubies; a running one pays on the answer.
TEST_F(LabSkillTest, TheLaboratorysFinishNowEndsARunOutJobNormallyAndAnEndedOneWarns) {
    LabTouchCtrl* touch = put(LabTouchCtrl::create(*controller, &lab));
    touch->setSkillLvUpCtrl(skill);
    touch->setLeaderSkillLvUpCtrl(leader);
    player->mRubyCount = 1000;
    // No job is running, so there is nothing to finish: the warning is all that may happen, and no
    // request goes out.
    touch->endImmediatelyGrowth();
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0], UIUtil::textOf("WARN_ALREADY_END"));
    EXPECT_EQ(queued(), 0);

    ASSERT_EQ(skill->tryStartLvUp(10000, false), 0);
    sentActs();
    // Moves the clock to the very second at which the 30 minutes are over, which already counts as
    // finished.
    serverTimeAt(kNow + 30 * 60 * 1000LL);
    touch->endImmediatelyGrowth();
    EXPECT_EQ(sentActs(), std::vector<std::string>{"lab/lvUpEndUnitSkill"});
    // The job had run out by itself, so the 1000 rubies stay untouched and the unit still gets its
    // level.
    EXPECT_EQ(player->getRubyCount(), 1000);
    EXPECT_EQ(hero->mSkillLevel, 2);
}

}  // namespace
}  // namespace apitest
