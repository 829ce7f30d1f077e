// The defence editor in the town: opened through the deploy host, its panels,
// taps on the field, undo, reset, cancel and saving against the fake game server.
#include <gtest/gtest.h>

#include "Battle/Scene/CostBallGauge.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/CsltUIDefense.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/ui/UIBuyDefenseCostDialog.h"
#include "Classes/CastleTown/TownMenuKit.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "GUI/UIDialogBase.h"
#include "Util/TextManager.h"
#include "engine/render/Sprite.h"

namespace apitest {
namespace {

// One unit of kind 20001 on ground cell (3, 1) and one base on (3, 2), with 10000 as leader. The
// tests count from this single unit: two accepted taps make three units. The base carries no
// height, because the record writes none for bases.
constexpr const char* kSaved =
    R"({"ver":20150220,"unitArray":[20001],"leaderUnitID":10000,"strategy":0,"fieldIdx":2,)"
    R"("locArray":[{"unitID":20001,"x":3,"y":1,"h":0}],"baseArray":[{"x":3,"y":2}]})";

class DefenceEditorTest : public TownMenuTest {
protected:
    // The master tables and the player's saved defence are filled before the deploy host opens, so
    // the editor starts from them. The last wait matters: the tests press buttons at once and
    // count on the editor having reached STEP_VIEW. A failed assertion in here keeps the test body
    // from running, but TearDown still runs.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadSampleTables();
        ASSERT_TRUE(master->mMasterSummonsBallArray.initWithJsonFile("MasterSummonsBall.json"));
        // The costs are small against the limit of 15, so a refusal in these tests does not come
        // from cost. Kinds 20002 and 20003 share dspType 2, the interceptors, while 20001 is none.
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"ID":10000,"cost":1,"tapAction":1,"iconTex":"icon_hero.png"},
          {"ID":20001,"cost":2,"tapAction":1,"iconTex":"icon_hero.png"},
          {"ID":20002,"cost":3,"tapAction":1,"dspType":2,"iconTex":"icon_hero.png"},
          {"ID":20003,"cost":1,"tapAction":1,"dspType":2,"iconTex":"icon_hero.png"}]})")));
        // One interceptor kind is allowed at most, so 20002 can be placed and 20003 is then one
        // kind too many.
        setValues(R"({"id": 1, "key": "DEFENCE_INTERCEPT_MAX", "value": 1})");
        CslTown::SetCurrentUserID(4242);
        setUnitCount(3);
        player->mDefenseData = kSaved;
        player->mDefenseCostLevel = 2;  // cost 15
        controller->setupUI();
        CslTownUI* ui = controller->getTownUI();
        ASSERT_NE(ui, nullptr);
        ui->setupDeployMain(true);
        editor = ui->getDeployEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitFor([&] { return editor->getStep() == DeployUnit::EditorMain::STEP_VIEW; }));
    }
    void TearDown() override {
        // The controller or its town UI may still be null when SetUp stopped early, hence both
        // checks. The deploy host is closed before the base fixture takes down what it stands on.
        if (controller && controller->getTownUI()) controller->getTownUI()->setupDeployMain(false);
        TownMenuTest::TearDown();
    }
    // A failed wait ends this helper and not the calling test, which then goes on in the wrong
    // step; the first failure reported is the one to look at.
    void toEditMode() {
        release("UIDefenseMain.edit_button");
        ASSERT_TRUE(waitFor([&] { return editor->getStep() == DeployUnit::EditorMain::STEP_EDIT; }));
    }
    // A tap on the centre of a ground cell.
    void tapCell(int x, int y) {
        // The editor takes a point in the field layer rather than a cell, so the cell goes through
        // the field's own coordinate info. A change of the field's geometry therefore needs no new
        // numbers here.
        engine::Point point;
        editor->getFieldLayer()->getCoordInfo().getLayerPos(point, FXYH(static_cast<float>(x), static_cast<float>(y), 0),
                                                            true);
        editor->tapFieldAt(point, engine::Point(100, 100));
    }
    // Other children may share the alert's depth order, so the cast lets just sprites count. Marks
    // from earlier taps can still be there, which is why the tests compare the count before and
    // after a tap instead of expecting a fixed number.
    int alertMarks() const {
        int n = 0;
        for (engine::Node* child : editor->getChildren())
            n += child->getLocalZOrder() == DeployUnit::EditorMain::kAlertZ && dynamic_cast<engine::Sprite*>(child);
        return n;
    }

    DeployUnit::EditorMain* editor = nullptr;
};

TEST_F(DefenceEditorTest, TheSavedPlacementShowsWithTheCostGaugeInViewMode) {
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 1);
    EXPECT_EQ(editor->getDefense().getMaxCost(), 15);
    ASSERT_NE(editor->getCostGauge(), nullptr);
    // The gauge keeps its own maximum, so it is checked apart from the record's: both must follow
    // the player's cost level.
    EXPECT_EQ(editor->getCostGauge()->getMaxCost(), 15);
    ASSERT_NE(editor->getFieldLayer(), nullptr);
    EXPECT_TRUE(editor->getFieldLayer()->isSummonRangeLineOn());
    ASSERT_NE(editor->getMainPanel(), nullptr);
    EXPECT_TRUE(editor->getMainPanel()->isVisible());
    EXPECT_FALSE(editor->getEditPanel()->isVisible());
    // The interceptor test places a unit on this same cell in edit mode, so the mode is what
    // refuses the tap here.
    tapCell(4, 1);
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 1) << "no taps in view mode";
}

TEST_F(DefenceEditorTest, GroundColumnsOneAndEightAreClampedAndOthersOutsideRefused) {
    toEditMode();
    ASSERT_EQ(editor->getSelectedUnitID(), 20001) << "the bar's first unit";
    struct Case {
        int column;
        bool placed;
        // Column 1 lands on 2 and column 8 on 7, while 0 and 9 are already outside and are refused
        // rather than clamped. For refused cases placedColumn is not read.
        int placedColumn;
    } cases[] = {{1, true, 2}, {8, true, 7}, {4, true, 4}, {0, false, 0}, {9, false, 0}, {12, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Both counts are taken anew for each case, because placed units and alert marks pile up
        // over the loop.
        const int before = editor->getDefense().getLocatedCountOfAll();
        const int marks = alertMarks();
        tapCell(c.column, 2);
        EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), before + (c.placed ? 1 : 0));
        if (c.placed) {
            EXPECT_EQ(editor->getDefense().refLastLocation().pos, IXYH(c.placedColumn, 2, 0));
            EXPECT_EQ(alertMarks(), marks);
        } else {
            EXPECT_EQ(alertMarks(), marks + 1) << "a refused cell shows the alert";
        }
    }
    // Column 4 was accepted in the loop and cost is no obstacle, as four units of cost 2 make 8 of
    // 15, so the refusal comes from the switch. The 4 expected is the saved unit plus the three
    // placed by the cases.
    editor->tutorialLocateUnitEnabled(false);
    tapCell(4, 3);
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 4) << "the tutorial switched placing off";
}

TEST_F(DefenceEditorTest, AnInterceptorAboveTheLimitWarnsWithItsNumberAndPlacesNothing) {
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray": [{"tid": "WARN_DEFENCE_INTERCEPT_MAX", "txtString": "%s at most %d %n kinds"}]})"));
    toEditMode();
    ASSERT_NE(editor->getUnitBar(), nullptr);
    // The selection stays in force for the following taps, so the bar is set again before the
    // second kind is tried.
    editor->getUnitBar()->selectedUnitButtonItem(20002);
    tapCell(4, 1);
    ASSERT_EQ(editor->getDefense().refLastLocation().unitID, 20002);
    editor->getUnitBar()->selectedUnitButtonItem(20003);
    const int count = editor->getDefense().getLocatedCountOfAll();
    const int marks = alertMarks();
    // Placing 20003 would bring the cost to 2 + 3 + 1 = 6 of 15, so the interceptor limit is the
    // rule that refuses it. The cell itself is valid, hence a warning text and no alert mark.
    tapCell(5, 1);
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), count);
    EXPECT_EQ(alertMarks(), marks) << "a rule's refusal is no refused cell";
    auto* warning = dynamic_cast<liblabelttfdecoration::LabelTTFDecoration*>(
        editor->getChildByTag(DeployUnit::EditorMain::kTagWarning));
    ASSERT_NE(warning, nullptr);
    // The %s and %n in the text are there on purpose: printf-style formatting would try to consume
    // them, so they must come through untouched while %d becomes 1.
    EXPECT_EQ(std::string(warning->getString()), "%s at most 1 %n kinds") << "only the number is put in";
}

TEST_F(DefenceEditorTest, UndoResetAndCancelWorkOnThePlacementAndCancelRestoresTheSavedText) {
    toEditMode();
    tapCell(4, 1);
    tapCell(5, 1);
    ASSERT_EQ(editor->getDefense().getLocatedCountOfAll(), 3);
    release("UIDefenseEdit.undo_button");
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 2);
    release("UIDefenseEdit.undo_button");
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 1);
    // Undo takes off the last unit whatever its origin, so a third press after two taps reaches
    // the unit that came from the saved text.
    release("UIDefenseEdit.undo_button");
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 0) << "also the unit saved before";
    tapCell(6, 1);
    release("UIDefenseEdit.reset_button");
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 0);
    // The new unit makes an ignored reset visible: the second press follows the first without a
    // frame in between, so the count must stay at 1 instead of falling to 0.
    tapCell(6, 2);
    release("UIDefenseEdit.reset_button");
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 1) << "within the reset's 8-frame cool-down";
    tapCell(7, 2);
    pump.step(DeployUnit::EditorMain::kAlertZ);  // the cool-down is over
    release("UIDefenseEdit.stop_button");
    ASSERT_TRUE(waitFor([&] { return editor->getStep() == DeployUnit::EditorMain::STEP_VIEW; }));
    // The saved text is read into a record and written out again before comparing, so both sides
    // have the writer's form and a difference in key order or layout does not matter.
    EXPECT_EQ(editor->getDefense().getJsonText(), [] {
        DefenseUnitsInfo saved;
        saved.setWithJsonText(kSaved);
        return saved.getJsonText();
    }());
    // None of the taps, undos and resets may touch the player's saved text; they work on the
    // editor's own record until a save succeeds.
    EXPECT_EQ(player->mDefenseData, kSaved);
}

TEST_F(DefenceEditorTest, ASaveReplacesTheTextOnlyOnceTheServerTookIt) {
    // The scripted answers are used up one per save: this error meets the first press, and the
    // plain answer scripted later meets the second.
    server.script("castle/setDefenseUnits", Json::Value(Json::objectValue), 10001);
    toEditMode();
    tapCell(4, 1);
    const std::string placed = editor->getDefense().getJsonText();
    release("UIDefenseEdit.save_button");
    // The editor is in STEP_EDIT before the press as well, so the step alone does not prove that
    // an answer came. The error code checked next does.
    ASSERT_TRUE(waitFor([&] { return editor->getStep() == DeployUnit::EditorMain::STEP_EDIT; }))
        << "a refused save goes back to edit mode";
    EXPECT_EQ(editor->getSaveError(), 10001);
    EXPECT_EQ(player->mDefenseData, kSaved) << "the saved text stays";
    EXPECT_EQ(editor->getDefense().getJsonText(), placed) << "the placement is kept";
    // The placement travels as one string holding the record's JSON text, not as nested JSON, so
    // it can be compared with the record's text directly.
    const Json::Value sent = server.envelopes().back().action("castle/setDefenseUnits");
    EXPECT_EQ(sent["units"].asString(), placed);

    server.script("castle/setDefenseUnits", Json::Value(Json::objectValue));
    release("UIDefenseEdit.save_button");
    // The wait covers the step, the end of the request and the replaced text together, so the
    // error code is read after the whole save is done. It must then be back to 0 from the 10001 of
    // the refused save.
    ASSERT_TRUE(waitFor([&] {
        return editor->getStep() == DeployUnit::EditorMain::STEP_VIEW && !editor->isWaitingPhp() &&
               player->mDefenseData == placed;
    }));
    EXPECT_EQ(editor->getSaveError(), 0);
}

// The raise button through the panel's own steps: the price dialog's money
// button, then the capacity warning, the rubies-for-money offer or the
// missing-rubies notice; rubies are only spent once the player took the offer.
TEST_F(DefenceEditorTest, TheCostPurchaseSpendsRubiesOnlyWhenThePlayerTakesTheOffer) {
    ASSERT_TRUE(master->mMasterRubyArray.initWithJsonFile("MasterRuby.json"));
    loadDialogTexts();
    CsltUIDefenseMain* panel = editor->getMainPanel();
    ASSERT_NE(panel, nullptr);
    using Step = CsltUIDefenseMain::EStep;
    const struct Case {
        const char* name;
        int moneyMax, keen, rubies;
        const char* offerButton;  // null: no offer expected
        Step afterOffer;
        bool bought, shortageBought;
    } cases[] = {
        {"above the capacity", 2000, 0, 9999, nullptr, Step::STEP_MAIN, false, false},
        {"enough money", 99999, 5000, 0, nullptr, Step::STEP_MAIN, true, false},
        {"offer closed", 99999, 2500, 9999, "dialog_Lack.dialog_close", Step::STEP_MAIN, false, false},
        {"offer taken", 99999, 2500, 9999, "dialog_Lack.dialog_ruby", Step::STEP_MAIN, true, true},
        {"too few rubies", 99999, 0, 0, "dialog_Lack.dialog_ruby", Step::STEP_CNFM_SHOP, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one editor and player, so level, capacity, money and rubies are put back
        // before each. The panel keeps its price until setCostBtnText is called, which is why that
        // call follows the changes.
        player->mDefenseCostLevel = 2;
        setCastles(c.moneyMax);
        setPlayer(std::string(R"({"keenCount": )") + std::to_string(c.keen) + R"(, "rubyCount": )" +
                  std::to_string(c.rubies) + R"(, "castleInfo": {"castleLv": 1}})");
        panel->setCostBtnText();
        ASSERT_EQ(panel->getPrice(), 3000);
        const int buys = count("castle/buyDefenseCost"), shortages = count("shop/buyShortageMoney");
        const int keenEffects = hud->mKeenEffects, rubyEffects = hud->mRubyEffects;
        release("UIDefenseMain.summons_button");
        ASSERT_EQ(panel->getStep(), Step::STEP_CNFM_RES);
        ASSERT_NE(panel->getCostDialog(), nullptr);
        // A dialog reaches STATE_OPEN some frames after it is made, so its buttons are pressed
        // after this wait; the offer and the notice below are handled the same way.
        ASSERT_TRUE(waitFor([&] { return panel->getCostDialog()->getState() == UIDialogBase::STATE_OPEN; }));
        release("CstDlgBall.dialog_money");
        ASSERT_TRUE(waitFor([&] { return panel->getStep() != Step::STEP_CNFM_RES; }));
        if (c.offerButton) {
            ASSERT_EQ(panel->getStep(), Step::STEP_CNFM_RUBY);
            EXPECT_EQ(count("shop/buyShortageMoney"), shortages) << "nothing is bought while the offer is open";
            UIDialogBase* offer = panel->getConfirmDialog();
            ASSERT_NE(offer, nullptr);
            ASSERT_TRUE(waitFor([&] { return offer->getState() == UIDialogBase::STATE_OPEN; }));
            release(c.offerButton);
            ASSERT_TRUE(waitFor([&] { return panel->getStep() != Step::STEP_CNFM_RUBY; }));
            if (c.afterOffer == Step::STEP_CNFM_SHOP) {
                ASSERT_EQ(panel->getStep(), Step::STEP_CNFM_SHOP);
                UIDialogBase* notice = panel->getConfirmDialog();
                ASSERT_NE(notice, nullptr);
                ASSERT_TRUE(waitFor([&] { return notice->getState() == UIDialogBase::STATE_OPEN; }));
                release("dialog_Lack.dialog_close");
            }
        }
        // Reaching STEP_MAIN is not enough, since requests may still be running; idle() is waited
        // for too, so that the counts below are final.
        ASSERT_TRUE(waitFor([&] { return panel->getStep() == Step::STEP_MAIN && idle(); }));
        if (std::string(c.name) == "above the capacity") {
            bool warned = false;
            const std::string warning = Util::TextManager::getInstance()->getText("WARN_LESS_KEEN_MAX");
            // The warning may sit in any of the three label slots, so all are searched, and hidden
            // labels do not count.
            for (int i = 0; i < 3; ++i)
                if (auto* label = controller->getWarningLabel(i); label && label->isVisible())
                    warned = warned || label->getString() == warning;
            EXPECT_TRUE(warned) << "the capacity warning";
        }
        EXPECT_EQ(count("castle/buyDefenseCost") - buys, c.bought ? 1 : 0);
        EXPECT_EQ(count("shop/buyShortageMoney") - shortages, c.shortageBought ? 1 : 0);
        if (c.shortageBought) {
            EXPECT_EQ(lastAction("shop/buyShortageMoney")["count"].asInt(), 500);
            // Both actions must travel in the last envelope, with the money bought before the cost
            // level, since the purchase needs that money to be there.
            const auto& acts = server.envelopes().back().acts();
            ASSERT_GE(acts.size(), 2u);
            EXPECT_EQ(acts[acts.size() - 2], "shop/buyShortageMoney");
            EXPECT_EQ(acts.back(), "castle/buyDefenseCost");
        }
        EXPECT_EQ(hud->mKeenEffects > keenEffects, c.bought) << "the purchase answer plays the money effect";
        // The ruby effect is expected for the "enough money" case too, where no rubies are spent:
        // it follows the purchase answer, not the spending.
        EXPECT_EQ(hud->mRubyEffects > rubyEffects, c.bought);
        EXPECT_EQ(panel->getConfirmDialog(), nullptr);
        EXPECT_EQ(panel->getCostDialog(), nullptr);
    }
}

TEST_F(DefenceEditorTest, TheLastCostLevelDimsTheRaiseButton) {
    CsltUIDefenseMain* panel = editor->getMainPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isSummonsEnabled());
    player->mDefenseCostLevel = 3;
    // Changing the player's level does not reach the button by itself; this call works out the
    // price and the button's state again.
    panel->setCostBtnText();
    EXPECT_FALSE(panel->isSummonsEnabled()) << "the last level";
    EXPECT_EQ(panel->getPrice(), 0);
    // Pressing the dimmed button must neither leave STEP_MAIN nor open the price dialog.
    release("UIDefenseMain.summons_button");
    EXPECT_EQ(panel->getStep(), CsltUIDefenseMain::STEP_MAIN);
    EXPECT_EQ(panel->getCostDialog(), nullptr);
}

// Edit mode closes the HUD's gauges, view mode opens them again.
TEST_F(DefenceEditorTest, TheModeSwitchesCloseAndOpenTheGauges) {
    ASSERT_TRUE(hud->isGaugesOpen());
    toEditMode();
    EXPECT_FALSE(hud->isGaugesOpen());
    release("UIDefenseEdit.stop_button");
    ASSERT_TRUE(waitFor([&] { return editor->getStep() == DeployUnit::EditorMain::STEP_VIEW; }));
    EXPECT_TRUE(hud->isGaugesOpen());
}

TEST_F(DefenceEditorTest, AUnitButtonWithoutAUnitIsIgnoredAndOneWithAUnitChoosesTheLeader) {
    toEditMode();
    // Button 7 has no unit behind it, as just one kind is placed, so the leader stays the 10000 of
    // the saved text.
    release("UIDefenseEdit.kyara_button7");
    EXPECT_EQ(editor->getDefense().getLeaderUnitID(), 10000);
    release("UIDefenseEdit.kyara_button2");
    EXPECT_EQ(editor->getDefense().getLeaderUnitID(), 20001) << "button 2 holds the placed kind";
    // The player's leader follows the choice at once; no save is pressed in this test.
    EXPECT_EQ(player->mDefLeaderUnitID, 20001);
}

}  // namespace
}  // namespace apitest
