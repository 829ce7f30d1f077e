/*
 * Drives the unit selection, unit detail, bench and sub-leader screens through named button
 * releases and checks what they show, store and send. The fixtures build on one another: the base
 * loads small master tables and a player deck, the next opens a detail panel by itself, and the
 * last adds unit sizes, limits and dialog records for the bench screens. A test puts records in
 * place, opens a screen, releases widgets by name, steps frames so that the owner of a panel can
 * read its reports, and then compares widget state, player records and requests. Server answers
 * are scripted before the button that sends the request, except in one test that runs a
 * development server.
 */
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UISelectUnit2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/UISelectUnitElement.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/UnitScreenLetters.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "DevGameServer.h"
#include "TownMenuKit.h"
#include "support/DialogKit.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "Tutorial/TutorialManager.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

namespace apitest {
namespace {

using CslTown::UISelectUnit;
using CslTown::UISelectUnitElement;
using CslTown::UIUnitDetail;
using List = UISelectUnitElement::UnitParamList;

// Units 101..: cost and master ID as given (unit 199 has no master record);
// the player owns some at the levels given.
class UnitScreensTest : public TownMenuTest {
protected:
    // The base fixture must be up first, because the master tables, the player and the gui used
    // here come from it. Only the JSON passed here is loaded into these tables, so the numbers
    // expected in the tests can be worked out from this method.
    void SetUp() override {
        TownMenuTest::SetUp();
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"ID":101,"cost":3,"nameE":"N101","summonLimit":0,"levelTableID":1,"levelCap":3,"atk":100,"def":10,"HP":100},
          {"ID":102,"cost":1,"nameE":"N102","summonLimit":4,"levelTableID":1,"levelCap":3},
          {"ID":103,"cost":3,"nameE":"N103","levelTableID":1},
          {"ID":104,"cost":2,"nameE":"N104","levelTableID":1}]})")));
        // The ultExp values are running totals, not amounts per level: a unit at level 2 with 200
        // experience stands between the 100 of level 1 and the 300 of level 2.
        ASSERT_TRUE(master->mMasterUnitLevelArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"ultUID":1,"ultID":1,"ultLevel":1,"ultExp":100,"ultAtk":1000,"ultDef":1000,"ultHp":1000},
          {"ultUID":2,"ultID":1,"ultLevel":2,"ultExp":300,"ultAtk":1000,"ultDef":1000,"ultHp":1000},
          {"ultUID":3,"ultID":1,"ultLevel":3,"ultExp":0,"ultAtk":1000,"ultDef":1000,"ultHp":1000}]})")));
        // Unit 103 is left out on purpose: it has a master record but no player record, which
        // makes it the level 1 case in the sorting tests.
        own(R"({"unitID":101,"lv":2,"exp":200},{"unitID":102,"lv":5},{"unitID":104,"lv":5})");
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(R"({"ParamArray":[
          {"tid":"N101","txtString":"Hero"},{"tid":"N102","txtString":"Archer"},
          {"tid":"TEXT_INFINITY","txtString":"infinite"},{"tid":"LEVEL_MAX","txtString":"max"},
          {"tid":"UI_UNIVW_BTN_ON_HOLD_DECIDE","txtString":"bench it"},
          {"tid":"UI_UNIVW_BTN_DECIDE","txtString":"decide"},
          {"tid":"UI_TXT_UNI_LEADER_EXPLAIN0","txtString":"first"},
          {"tid":"UI_TXT_UNI_LEADER_EXPLAIN1","txtString":"second"}]})"));
        // A sort order stored by an earlier test would change the order in which the next selector
        // lists its units, so each test starts without one.
        Util::SaveData::remove(UISelectUnitElement::kSortRecord);
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
    }
    // Replaces the whole deck rather than adding to it. The argument is the inside of a JSON
    // array, that is, objects separated by commas without the brackets; an empty string therefore
    // gives a deck without units. A panel that is already open has to be told to show its unit
    // again before it reflects the new records.
    void own(const std::string& units) {
        CslTown::DeckInfo& deck = player->getDeckInfo();
        deck.release();
        deck.initWithJson(parse("{\"unit\":[" + units + "]}"));
    }
    // Sets only the unit ID of each entry and keeps the given order, so a test that needs a
    // selection, bench or sub-leader position writes it into the entry afterwards.
    static List listOf(std::initializer_list<int> ids) {
        List list;
        for (int id : ids) {
            UISelectUnitElement::UnitParam p;
            p.unitID = id;
            list.push_back(p);
        }
        return list;
    }
    static std::vector<int> ids(const List& list) {
        std::vector<int> out;
        for (const auto& p : list) out.push_back(p.unitID);
        return out;
    }
    // The order matters: the selector is added to the gui before setup fills it, and opened last.
    // The gui holds the selector afterwards, so callers use the pointer without releasing it. Null
    // comes back only when creation fails.
    UISelectUnit* openSelector(const List& list, const UISelectUnit::Config& config = UISelectUnit::Config()) {
        UISelectUnit* selector = UISelectUnit::create(controller);
        if (!selector) return nullptr;
        gui->addChild(selector);
        selector->setup(list, config);
        selector->open();
        return selector;
    }
    void tapUnit(int unitID) { release(std::string(UISelectUnit::kName) + "." + UISelectUnit::unitButtonName(unitID)); }
    // A release that the panel reports and its owner reads on the next frame.
    void releaseOnPanel(const std::string& name) {
        release(name);
        pump.step(1);
    }
    // A missing mark and a hidden one both give false, so an expectation of false alone does not
    // prove that the widget exists; the tests pair it with a true result for another unit or an
    // earlier state where that matters.
    static bool checkShown(UISelectUnit* selector, int unitID) {
        engine::ui::Widget* check = GUIBase::getChildByNameRec(selector->getUnitButton(unitID), "unit_check");
        return check && check->isVisible();
    }
    // Searches below the detail view only, so widgets of the simple view are not found here. The
    // result can be null when the name is absent.
    static engine::ui::Widget* inDetail(UIUnitDetail* panel, const char* name) {
        return GUIBase::getChildByNameRec(panel->getDetailView(), name);
    }

    // The window that the town screens open and close; it is created anew in SetUp and held by the
    // gui.
    CslTownBasisWindow* frame = nullptr;
};

// --- the list element

TEST_F(UnitScreensTest, TheOrdersSortByCostOrLevelThenMasterIDWithUnrecordedUnitsLast) {
    // The input order differs from both sorted orders, so a sort that did nothing could not pass
    // for cost or level. By cost the units run 102 (1), 104 (2), then 101 and 103 (3 each), and
    // 199 comes last for want of a record.
    const List units = listOf({199, 103, 101, 102, 104});
    struct Case {
        int sort;
        std::vector<int> order;
    } cases[] = {
        {0, {102, 104, 101, 103, 199}},  // equal costs 3: by ID
        {1, {102, 104, 101, 103, 199}},  // levels 5, 5, 2, 1 (103 not owned); ties by ID
        {2, {199, 103, 101, 102, 104}},  // the caller's order
        {7, {199, 103, 101, 102, 104}},
    };
    for (const Case& c : cases) {
        // The sort writes into a separate list, which starts empty for each case; the input is
        // const and serves all four cases.
        List sorted;
        UISelectUnitElement::sortUnitIDArr(c.sort, units, sorted);
        EXPECT_EQ(ids(sorted), c.order) << "sort " << c.sort;
    }
    // With no player state every unit counts as level 1.
    UISelectUnitElement::SortByUnitLvDESCFunctor byLevel;
    // An empty deck takes away the level 5, 5 and 2 records, so the comparison has only the IDs
    // left to tell the units apart. units[2] is 101 and units[1] is 103.
    own("");
    EXPECT_TRUE(byLevel(units[2], units[1])) << "101 before 103 at equal levels";
}

TEST_F(UnitScreensTest, TheListFindsCountsAndClearsItsEntries) {
    List list = listOf({101, 102, 103});
    // Select index 1 marks the leader, and higher indexes are further selected units. With 102 at
    // 1 and 103 at 2 the count is 2 while the leader is 102, although 101 comes first in the list.
    list[1].selectIndex = 1;
    list[2].selectIndex = 2;
    list[0].onHoldIndex = 1;
    list[2].subLeaderIndex = 1;
    EXPECT_EQ(list.getSelectedCount(), 2);
    EXPECT_TRUE(list.isSelectedLeader());
    EXPECT_EQ(list.getLeaderUnitID(), 102);
    EXPECT_EQ(list.getOnHoldUnitCount(), 1);
    EXPECT_EQ(list.getSubLeaderCount(), 1);
    ASSERT_NE(list.findByUnitID(103), nullptr);
    EXPECT_EQ(list.findByUnitID(999), nullptr);
    // Selection, bench and sub-leader positions are separate fields with a clearing call for each,
    // so all three calls are needed before the list counts as empty. A leader ID of 0 then means
    // that there is none.
    list.clearSelected();
    list.clearAllOnHoldIndex();
    list.clearAllSubLeaderIndex();
    EXPECT_EQ(list.getLeaderUnitID(), 0);
    EXPECT_FALSE(list.isSelectedLeader());
    EXPECT_EQ(list.getOnHoldUnitCount() + list.getSubLeaderCount(), 0);
}

// A stored order 2 keeps the caller's order and the layout's switches; the
// cost switch then sets the level order, stores it and re-sorts the buttons.
TEST_F(UnitScreensTest, AStoredOrderTwoListsTheCallersOrderUntilASwitchIsPressed) {
    // Must be stored before the selector is opened, because the selector takes its first order
    // from the stored value.
    UISelectUnitElement::saveDefaultSortType(2);
    UISelectUnit* selector = openSelector(listOf({103, 101, 102}));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getSortType(), 2);
    EXPECT_EQ(ids(selector->getDisplayList()), (std::vector<int>{103, 101, 102}));
    // Gives false for a switch that is missing as well as for a hidden one. The prefix is part of
    // the widget's name, as it is in the release calls below.
    auto switchShown = [&](const char* name) {
        engine::ui::Widget* w = GUIBase::getChildByNameRec(selector->getRootWidget(), std::string("CsltSelUnt.") + name);
        return w && w->isVisible();
    };
    EXPECT_TRUE(switchShown("switch_cost") && switchShown("switch_level") && switchShown("switch_name"))
        << "the layout's visibility";
    // Unit 103 comes first in the caller's order, so this is the horizontal position of the first
    // cell. It is kept to show below that the unit which becomes first after sorting is moved
    // there.
    const float first = selector->getUnitButton(103)->getPositionX();

    release("CsltSelUnt.switch_cost");
    EXPECT_EQ(selector->getSortType(), 1);
    EXPECT_EQ(UISelectUnitElement::getDefaultSortType(), 1);
    // Level order: 102 is at level 5, 101 at level 2, and 103 is not owned and counts as level 1.
    EXPECT_EQ(ids(selector->getDisplayList()), (std::vector<int>{102, 101, 103}));
    EXPECT_TRUE(switchShown("switch_level"));
    EXPECT_FALSE(switchShown("switch_cost") || switchShown("switch_name"));
    EXPECT_FLOAT_EQ(selector->getUnitButton(102)->getPositionX(), first) << "moved, not rebuilt";
    // The visible switch names the order in use, and pressing it changes to the other one: the
    // cost switch led to order 1 and showed the level switch, and this press leads back to order 0
    // and shows the cost switch.
    release("CsltSelUnt.switch_level");
    EXPECT_EQ(UISelectUnitElement::getDefaultSortType(), 0);
    EXPECT_TRUE(switchShown("switch_cost"));
}

// --- the selection screen

TEST_F(UnitScreensTest, ThirtyUnitsInFiveColumnsMakeSixRowsAndWideScreensSixColumns) {
    // The two widths lie one unit apart on either side of the step: 1076 still gives five columns
    // and 1077 gives six.
    struct Case {
        float width;
        int columns;
    } cases[] = {{960.f + 116.f, 5}, {960.f + 117.f, 6}};
    // The IDs from 1000 up have no master records in this fixture, so list order is used to make
    // the cell of each unit known: 1000 is in the first and 1029 in the last.
    UISelectUnitElement::saveDefaultSortType(2);  // in list order
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The width has to be set before the selector is created, since the column count under
        // test depends on it.
        director()->setDesignResolutionSize(c.width, 640.f, engine::ResolutionPolicy::SHOW_ALL);
        List list;
        for (int i = 0; i < 30; ++i) list.push_back(listOf({1000 + i})[0]);
        UISelectUnit* selector = openSelector(list);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->getColumns(), c.columns);
        auto* view = dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(selector->getRootWidget(), "ScrollView"));
        ASSERT_NE(view, nullptr);
        const float cell = selector->getUnitButton(1000)->getSize().height;
        // Division rounded up, so that a partly filled last row still counts. Thirty units give
        // (30 + 4) / 5 = 6 rows in five columns and (30 + 5) / 6 = 5 rows in six.
        const int rows = (30 + c.columns - 1) / c.columns;
        // The scrolled area is the height of all rows plus a fixed 100, whatever the column count;
        // with six rows it is 100 plus six cells.
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 100.f + cell * static_cast<float>(rows));
        // The last row holds the thirtieth unit.
        EXPECT_FLOAT_EQ(selector->getUnitButton(1000)->getPositionY() - selector->getUnitButton(1029)->getPositionY(),
                        cell * static_cast<float>(rows - 1));
        // The screen is closed and taken out of the gui before the next width builds another one
        // with the same widget names.
        selector->close();
        selector->removeFromParent();
    }
}

TEST_F(UnitScreensTest, AFirstTapChecksASecondTapOnTheSameUnitDecides) {
    UISelectUnit::Config config;
    // The unit given in the configuration is checked at opening without counting as a decision, so
    // the first tap on another unit moves the check.
    config.mUnitID = 101;
    UISelectUnit* selector = openSelector(listOf({101, 102, 104}), config);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getTemporaryUnitID(), 101);
    EXPECT_TRUE(checkShown(selector, 101));
    ASSERT_NE(selector->getDetailPanel(), nullptr);
    EXPECT_EQ(selector->getDetailPanel()->getUnitID(), 101);

    tapUnit(102);
    EXPECT_EQ(selector->getTemporaryUnitID(), 102);
    EXPECT_FALSE(checkShown(selector, 101));
    EXPECT_TRUE(checkShown(selector, 102));
    EXPECT_EQ(selector->getPushedUnitID(), 0) << "a first tap only checks";
    EXPECT_EQ(selector->getDetailPanel()->getUnitID(), 102);
    tapUnit(102);
    EXPECT_EQ(selector->getPushedUnitID(), 102);
    // A decided unit stays reported until it is cleared. Without this call the panel's decide
    // button below would be checked against the 102 left over from the second tap.
    selector->clearResult();
    EXPECT_EQ(selector->getPushedUnitID(), 0);

    // The panel's decide button decides the checked unit too.
    pump.step(4);
    releaseOnPanel("CsltUnitDtl.unit_list_decide");
    EXPECT_EQ(selector->getPushedUnitID(), 102);
    // A released name matching no listed unit changes nothing; "unt0" clears the check.
    release("CsltSelUnt.unt999");
    EXPECT_EQ(selector->getTemporaryUnitID(), 102);
    release("CsltSelUnt.unt0");
    EXPECT_EQ(selector->getTemporaryUnitID(), 0);
}

TEST_F(UnitScreensTest, WithNoSelectUnitTheScreenOpensWithNothingChecked) {
    // The flag has to be set before the selector opens. It overrides the unit named in the
    // configuration, which would otherwise be checked at once as in the test above; the detail
    // panel is still created but shows no unit.
    TutorialManager::noSelectUnit = true;
    UISelectUnit::Config config;
    config.mUnitID = 101;
    UISelectUnit* selector = openSelector(listOf({101, 102}), config);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getTemporaryUnitID(), 0);
    EXPECT_FALSE(checkShown(selector, 101));
    EXPECT_EQ(selector->getDetailPanel()->getUnitID(), 0);
}

TEST_F(UnitScreensTest, TheCursorArrowsWrapAtBothEnds) {
    UISelectUnit::Config config;
    config.mUnitID = 104;
    UISelectUnit* selector = openSelector(listOf({101, 102, 104}), config);  // cost order: 102, 104, 101
    ASSERT_NE(selector, nullptr);
    // The cursor is an index into the displayed list, not into the list passed in: in 102, 104,
    // 101 the configured unit 104 is at index 1, although it was passed at index 2.
    EXPECT_EQ(selector->getCursor(), 1);
    UIUnitDetail* panel = selector->getDetailPanel();
    ASSERT_NE(panel, nullptr);
    // The arrows are in the detail view, so the panel is switched to that view before they are
    // released.
    panel->displayDetail();
    // The panel only reports the arrow. On the next frame the selector reads the report, moves its
    // cursor and passes the new unit back to the panel, which is why the check mark and the
    // panel's unit are both compared. From index 1 the steps go to 2, then to 0, and the back
    // arrow returns to 2.
    releaseOnPanel("CsltUnitDtl.next_button");
    EXPECT_EQ(selector->getTemporaryUnitID(), 101);
    releaseOnPanel("CsltUnitDtl.next_button");
    EXPECT_EQ(selector->getTemporaryUnitID(), 102) << "past the last to the first";
    EXPECT_EQ(panel->getUnitID(), 102);
    EXPECT_TRUE(checkShown(selector, 102));
    releaseOnPanel("CsltUnitDtl.pre_button");
    EXPECT_EQ(selector->getTemporaryUnitID(), 101) << "before the first to the last";
}

TEST_F(UnitScreensTest, TheLeaderExplainTextsRotateEveryThreeSeconds) {
    UISelectUnit::Config config;
    // Background kind 0 brings up the two leader texts; the selector holds their text IDs, while
    // the label shows the strings loaded in SetUp.
    config.mBgKind = 0;
    UISelectUnit* selector = openSelector(listOf({101}), config);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getExplainTexts(), (std::vector<std::string>{"UI_TXT_UNI_LEADER_EXPLAIN0", "UI_TXT_UNI_LEADER_EXPLAIN1"}));
    auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(selector->getRootWidget(), "rede_text"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), "first");
    // Three seconds are 90 frames here. The first wait runs two frames more, so the check falls
    // just after the change and not on it; the second wait of 90 then ends equally far past the
    // next change.
    pump.step(92);
    EXPECT_EQ(label->getStringValue(), "second");
    pump.step(90);
    EXPECT_EQ(label->getStringValue(), "first");
}

TEST_F(UnitScreensTest, CloseClosesTheFrameAndRemovesThePanel) {
    UISelectUnit* selector = openSelector(listOf({101}));
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(frame->isOpen());
    // Back is pressed on the frame and not on the selector; the selector passes on what the frame
    // reports.
    frame->pushBack();
    EXPECT_TRUE(selector->isBackPushed());
    selector->close();
    // One frame is run between closing and checking, so the checks see the state after the next
    // update. The panel goes together with the selector: both the selector's pointer and the
    // shared instance pointer must be null, or later code could reach a removed panel.
    pump.step(1);
    EXPECT_FALSE(frame->isOpen());
    EXPECT_FALSE(selector->isBackPushed());
    EXPECT_EQ(selector->getDetailPanel(), nullptr);
    EXPECT_EQ(UIUnitDetail::mpInstance, nullptr);
}

// --- the detail panel

class UnitDetailTest : public UnitScreensTest {
protected:
    // Opens a panel with no selection screen behind it. Nothing else reads the panel's reports, so
    // they stay set until the test looks at them. The default is the simple view; tests of the
    // gauge, the arrows or the rename pass false to get the detail view.
    UIUnitDetail* openPanel(int unitID, int type = UIUnitDetail::DISPLAY_SELECT, bool simple = true) {
        UIUnitDetail* panel = UIUnitDetail::create(controller);
        if (!panel) return nullptr;
        gui->addChild(panel);
        UIUnitDetail::Config config;
        config.mUnitID = unitID;
        config.mDisplayType = type;
        config.mbSimple = simple;
        panel->setup(config);
        panel->open();
        return panel;
    }
};

TEST_F(UnitDetailTest, RightAfterAUnitChangeATapOnTheFrameDoesNotToggleTheView) {
    UIUnitDetail* panel = openPanel(101);
    ASSERT_NE(panel, nullptr);
    // The unit change starts a short spell in which a tap on the frame is ignored; without it, the
    // tap that picked a unit could also flip the view. Three frames later the same tap is
    // accepted.
    panel->changeUnit(102, false);
    release("CsltUnitDtl.frame");
    EXPECT_FALSE(panel->isDetailToggled(false)) << "inside the three frames";
    pump.step(3);
    release("CsltUnitDtl.frame");
    // Passing true clears the report while reading it, and passing false only looks. The order of
    // these two checks therefore matters: the second one gives false because the first one took
    // the report.
    EXPECT_TRUE(panel->isDetailToggled(true));
    EXPECT_FALSE(panel->isDetailToggled(false)) << "read and cleared";
}

TEST_F(UnitDetailTest, NoUnitEmptiesTheLabelsAndGreysTheDecideButtons) {
    UIUnitDetail* panel = openPanel(101);
    ASSERT_NE(panel, nullptr);
    // The level is read once while unit 101 is shown, so that the empty text found later is known
    // to come from the change and not from a label that was never filled.
    EXPECT_EQ(CslTown::unitScreenLettersText(panel->getSimpleView(), "NL_lv_number"), "2");
    // Unit ID 0 stands for no unit. The panel stays open, but its texts are emptied, its decide
    // button is turned off and the unit model is removed.
    panel->changeUnit(0, false);
    auto* name = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(panel->getSimpleView(), "unit_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getStringValue(), "");
    EXPECT_EQ(CslTown::unitScreenLettersText(panel->getSimpleView(), "NL_lv_number"), "");
    engine::ui::Widget* decide = GUIBase::getChildByNameRec(panel->getSimpleView(), "CsltUnitDtl.unit_list_decide");
    ASSERT_NE(decide, nullptr);
    // The grey colour and the refusal of touches are set separately, so both are checked: one
    // without the other would leave a button that looks usable but is dead, or the reverse.
    EXPECT_EQ(decide->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_FALSE(decide->isTouchEnabled());
    engine::ui::Widget* unit = GUIBase::getChildByNameRec(panel->getSimpleView(), "unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->getChildByName(UIUnitDetail::kModelName), nullptr);
}

TEST_F(UnitDetailTest, ExperienceSummonLimitAndBonusBarsFollowTheRecords) {
    UIUnitDetail* panel = openPanel(101, UIUnitDetail::DISPLAY_SELECT, false);
    ASSERT_NE(panel, nullptr);
    // The widgets are looked up once and read again after later unit changes, which works because
    // changing the unit refills the same widgets instead of building new ones.
    engine::ui::Widget* gauge = inDetail(panel, "exp_gauge_frame");
    auto* text = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(gauge, "text"));
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(GUIBase::getChildByNameRec(gauge, "epx_ProgressBar"));
    ASSERT_TRUE(text && bar);
    // Unit 101 is at level 2 with 200 experience. The number is what is still missing up to the
    // 300 of level 2, and the bar covers only the stretch from 100 to 300, so it stands at half
    // and not at two thirds.
    EXPECT_EQ(CslTown::unitScreenLettersText(gauge, "NL_exp_number"), "100") << "300 - 200";
    EXPECT_EQ(bar->getPercent(), 50) << "(200 - 100) / (300 - 100)";
    // A summon limit of 0: infinity and no number.
    engine::ui::Widget* most = inDetail(panel, "max_summons_line");
    EXPECT_EQ(CslTown::unitScreenLettersText(most, "NR_max_number"), "");
    EXPECT_EQ(dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(most, "text_infinity"))->getStringValue(), "infinite");

    // At the level cap: "LEVEL_MAX" in red with a full bar.
    own(R"({"unitID":101,"lv":3,"exp":900})");
    // The ID is the same as before, yet the call is needed: replacing the deck does not refresh
    // the panel, while changing to the same unit reads its records again. Level 3 equals the
    // levelCap of unit 101.
    panel->changeUnit(101, true);
    EXPECT_EQ(text->getStringValue(), "max");
    EXPECT_EQ(text->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(bar->getPercent(), 100);
    panel->changeUnit(102, true);
    EXPECT_EQ(CslTown::unitScreenLettersText(most, "NR_max_number"), "4");

    // Bars: 0 under a max below 1, at least 1 for any bonus.
    struct Case {
        float bonus, max;
        int percent;
    } cases[] = {{0.f, 0.5f, 0}, {5.f, 0.5f, 0}, {0.f, 100.f, 0}, {0.4f, 100.f, 1}, {1.f, 1000.f, 1}, {50.f, 100.f, 50}};
    // 0.4 of 100 is 0.4 percent and 1 of 1000 is 0.1 percent; both are raised to 1 so that a small
    // bonus stays visible. 5 against a maximum of 0.5 gives 0, because the test for a maximum
    // below 1 comes before that rule.
    for (const Case& c : cases) EXPECT_EQ(UIUnitDetail::bonusPercent(c.bonus, c.max), c.percent) << c.bonus << "/" << c.max;
}

TEST_F(UnitDetailTest, TheBenchTypeLabelsItsDecideButtonAndHidesTheArrows) {
    UIUnitDetail* panel = openPanel(101, UIUnitDetail::DISPLAY_ON_HOLD, false);
    ASSERT_NE(panel, nullptr);
    // The button's caption is a label inside the button, so the search starts at the button and
    // not at the whole view, where other widgets may be named "text".
    auto* decide = dynamic_cast<engine::ui::Label*>(
        GUIBase::getChildByNameRec(inDetail(panel, "CsltUnitDtl.decide_button"), "text"));
    ASSERT_NE(decide, nullptr);
    EXPECT_EQ(decide->getStringValue(), "bench it");
    EXPECT_FALSE(inDetail(panel, "CsltUnitDtl.pre_button")->isVisible());
    EXPECT_FALSE(inDetail(panel, "CsltUnitDtl.next_button")->isVisible());
    // The display type can be changed while the panel is open, and the arrows follow it at once
    // without a new setup.
    panel->changeDisplayType(UIUnitDetail::DISPLAY_SELECT, true);
    EXPECT_TRUE(inDetail(panel, "CsltUnitDtl.next_button")->isVisible()) << "the selection type with arrows allowed";
}

// The sheet name comes from master data: a name that could leave its folder gives the default.
TEST_F(UnitDetailTest, BackgroundsComeFromTheBuildingsRecordsOrTheDefault) {
    // The training records are the ones that kind 3 draws on. The record number is matched against
    // "lv", and the sheet name is put behind "ui_view_", so record 1 gives "ui_view_training01".
    ASSERT_TRUE(master->mMasterTrainingArray.initWithJsonText(
        std::string(R"({"ParamArray":[{"lv":1,"plist":"training01"},{"lv":2,"plist":"../../etc/passwd"},{"lv":3,"plist":""}]})")));
    // Kind 3 with record 9 finds no record and falls back to the default, as do kinds 0 and 6 with
    // record 1. Kinds 4 and 5 have sheets of their own.
    struct Case {
        int kind, record;
        const char* name;
    } cases[] = {{3, 1, "ui_view_training01"}, {3, 2, "ui_view_btlbg01"}, {3, 3, "ui_view_btlbg01"},
                 {3, 9, "ui_view_btlbg01"},    {0, 1, "ui_view_btlbg01"}, {4, 1, "ui_view_egg01"},
                 {5, 1, "ui_view_sub01"},      {6, 1, "ui_view_btlbg01"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIUnitDetail::backgroundNameFor(c.kind, c.record), c.name) << c.kind << "/" << c.record;
}

// --- the rename

TEST_F(UnitDetailTest, TheRenameAnswerDecidesTheNameTheUnitKeeps) {
    // Each case gives the scripted error code and answer, the name the player record must hold
    // afterwards, and the dialog expected, where null means none. On success the answer's name
    // counts, even when it is missing and leaves the custom name empty; on an error the old name
    // stays.
    struct Case {
        const char* what;
        int err;
        Json::Value response;
        std::string kept;
        const char* dialog;
    } cases[] = {
        {"taken as the server spells it", 0, parse(R"({"name":"Sir Hero"})"), "Sir Hero", nullptr},
        {"taken without a name", 0, parse("{}"), "", nullptr},
        {"refused", 10006, parse("{}"), "Old", "DLT_ENTRY_NG_NAME"},
        {"too long", 10234, parse("{}"), "Old", "DLT_ERR_INPUT_OVER"},
        {"failed", 500, parse("{}"), "Old", "DLT_ERR_CONNECT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two cases change the stored name, so each case starts again from "Old".
        own(R"({"unitID":101,"lv":2,"name":"Old"})");
        UIUnitDetail* panel = openPanel(101, UIUnitDetail::DISPLAY_SELECT, false);
        ASSERT_NE(panel, nullptr);
        // Prepares the edit box but leaves it hidden; the name button then shows it filled with
        // the current name. The button must come after this call, since there is no edit box
        // before it.
        panel->openNameChange();
        ASSERT_NE(panel->getEditBox(), nullptr);
        EXPECT_FALSE(panel->getEditBox()->isVisible()) << "hidden until the name button";
        // The answer has to be scripted before the OK button, because the request may go out as
        // soon as the name is confirmed.
        server.script("unit/rename", c.response, c.err);
        release("CsltUnitDtl.name_change_button");
        ASSERT_TRUE(panel->getEditBox()->isVisible());
        EXPECT_EQ(panel->getEditBox()->getText(), "Old");
        // The two spaces tell the typed text from the server's spelling: the request must carry
        // them unchanged, while the name kept afterwards is the one in the answer, with a single
        // space.
        panel->getEditBox()->setText("Sir  Hero");
        release("CsltUnitDtl.name_ok_button");
        Json::Value sent;
        // The request shows up at the server before its answer has been handled on the client. The
        // wait therefore also asks for an idle connection and an empty command queue; checking the
        // name on the request alone would be too early.
        ASSERT_TRUE(waitFor([&] {
            for (const auto& e : server.envelopes())
                if (!e.action("unit/rename").isNull()) sent = e.action("unit/rename");
            return !sent.isNull() && idle() && !controller->isActCmdSending() && controller->getActCmdCount() == 0;
        }));
        pump.step(1);
        EXPECT_EQ(sent["unitID"], 101);
        EXPECT_EQ(sent["unitName"], "Sir  Hero");
        EXPECT_EQ(player->getUnitCustomName(101), c.kept);
        EXPECT_EQ(panel->getEditBox()->getText(), c.kept);
        // Walks the running scene with an explicit stack, since the dialog is not reachable
        // through the panel. Dialogs are collected first and removed after the walk, so no child
        // list changes while it is being read.
        std::vector<ErrorDialog*> open;
        std::vector<engine::Node*> todo{director()->getRunningScene()};
        while (!todo.empty()) {
            engine::Node* node = todo.back();
            todo.pop_back();
            if (auto* d = dynamic_cast<ErrorDialog*>(node)) open.push_back(d);
            for (engine::Node* n : node->getChildren()) todo.push_back(n);
        }
        EXPECT_EQ(open.size(), c.dialog ? 1u : 0u);
        // Dialog, panel and envelopes are cleared before the next case. An envelope left behind
        // would satisfy the next wait with the old request, and a dialog left behind would be
        // counted twice.
        for (ErrorDialog* d : open) d->removeFromParent();
        panel->removeFromParent();
        server.clearEnvelopes();
        pump.step(1);
    }
}

TEST_F(UnitDetailTest, TheNextArrowClosesEditingWithoutSending) {
    UIUnitDetail* panel = openPanel(101, UIUnitDetail::DISPLAY_SELECT, false);
    ASSERT_NE(panel, nullptr);
    panel->openNameChange();
    release("CsltUnitDtl.name_change_button");
    ASSERT_TRUE(panel->getEditBox()->isVisible());
    release("CsltUnitDtl.next_button");
    // No selection screen reads this panel, so the report of the arrow is still set and can be
    // checked directly.
    EXPECT_TRUE(panel->mbNextPushed);
    EXPECT_FALSE(panel->getEditBox()->isVisible());
    // Two frames leave time for a request to be queued. The command queue and the server's
    // envelopes are both looked at, because a command that is still waiting has not reached the
    // server.
    pump.step(2);
    EXPECT_FALSE(controller->isIncludeActCmd(165));
    for (const auto& e : server.envelopes()) EXPECT_TRUE(e.action("unit/rename").isNull());
}

// The development server keeps a taken name, answers it in the player info
// and lists it in "user/getData"; refused and over-long names are answered
// with their codes and change nothing.
TEST_F(UnitDetailTest, TheDevelopmentServerKeepsTakenUnitNamesAndRefusesTheOthers) {
    devserver::DevGameServer dev;
    std::string error;
    ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    devserver::StartupSettings settings;
    settings.refusedNames = {"Mordred"};
    dev.setStartup(settings);
    // From here on the client talks to this server, so the names are judged by its own rules
    // instead of scripted answers. The domain is taken after the start, when the server is
    // running.
    Util::HttpManager::getInstance()->setDomain(dev.game().domain());
    struct Case {
        const char* name;
        std::string kept;
    } cases[] = {{"Mordred", "Old"}, {"abcdefghi", "Old"}, {"Galahad", "Galahad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own(R"({"unitID":101,"lv":2,"name":"Old"})");
        UIUnitDetail* panel = openPanel(101, UIUnitDetail::DISPLAY_SELECT, false);
        ASSERT_NE(panel, nullptr);
        panel->openNameChange();
        release("CsltUnitDtl.name_change_button");
        panel->getEditBox()->setText(c.name);
        // Envelopes are not cleared between these cases, so the wait looks for one more than
        // before and not just for any.
        const size_t before = dev.game().envelopes().size();
        release("CsltUnitDtl.name_ok_button");
        ASSERT_TRUE(waitFor([&] {
            return dev.game().envelopes().size() > before && idle() && controller->getActCmdCount() == 0;
        }));
        pump.step(1);
        EXPECT_EQ(player->getUnitCustomName(101), c.kept);
        panel->removeFromParent();
        pump.step(1);
    }
    // The refused names left no entry, and "Old" is missing as well, because it was only put into
    // the client's deck and was not sent.
    EXPECT_EQ(dev.unitNames(), (std::map<int, std::string>{{101, "Galahad"}}));
    // Eight characters of three bytes each in UTF-8, 24 bytes in all, are accepted, whereas the
    // nine plain letters above were refused. The limit is therefore eight and is counted in
    // characters.
    EXPECT_EQ(devserver::DevGameServer::unitRenameErr(settings, "\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb"), 0)
        << "characters, not bytes";
}

// --- the bench and the sub-leaders

// Units 101, 102 and 104 owned, 103 of size 3 as well as 104; unit 10000
// (the hero) is listed too. The bench holds 3; sub-leaders 3, one of size 3.
class BenchScreensTest : public UnitScreensTest {
protected:
    void SetUp() override {
        UnitScreensTest::SetUp();
        // Replaces the unit table loaded by the base fixture with one that has sizes and the hero;
        // the base must run first or it would overwrite this one.
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
          {"ID":101,"cost":3,"nameE":"N101","levelTableID":1,"size":1},
          {"ID":102,"cost":1,"nameE":"N102","levelTableID":1,"size":1},
          {"ID":103,"cost":3,"nameE":"N103","levelTableID":1,"size":3},
          {"ID":104,"cost":2,"nameE":"N104","levelTableID":1,"size":3},
          {"ID":10000,"cost":1,"nameE":"N101","levelTableID":1,"size":1}]})")));
        own(R"({"unitID":101,"lv":2},{"unitID":102,"lv":5},{"unitID":103,"lv":1},{"unitID":104,"lv":5},{"unitID":10000})");
        player->mBuyHoldCount = 3;
        player->mSubleaderMaxCount = 3;
        testkit::usePackagedLayouts();
        // The dialog records are needed because the tests compare the ID of the last dialog shown,
        // for refusals as well as for successes.
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        // With order 2 the screens list the units as passed, which keeps the position vectors in
        // the tests in the order of benchOf.
        UISelectUnitElement::saveDefaultSortType(2);
    }
    void TearDown() override {
        // A test may end with its screen still open. It is closed and taken out of the gui while
        // the base fixture is still up, and the release gives back the reference that openScreen
        // took.
        if (screen) {
            screen->close();
            screen->removeFromParent();
            screen->release();
        }
        UnitScreensTest::TearDown();
    }
    // Positions by unit, in list order 101, 102, 103, 104, 10000.
    static List benchOf(const std::vector<int>& positions, bool subLeaders = false) {
        List list = listOf({101, 102, 103, 104, 10000});
        auto at = positions.begin();
        for (auto& entry : list) {
            // Positions that run out count as 0, which means not placed. benchOf({1, 2, 0, 3})
            // puts 101 first, 102 second and 104 third, and leaves 103 and 10000 off.
            const int position = at == positions.end() ? 0 : *at++;
            (subLeaders ? entry.subLeaderIndex : entry.onHoldIndex) = position;
        }
        return list;
    }
    template <class Screen>
    Screen* openScreen(const List& list, int shown = 0) {
        // The values have to be set before the screen is created, so a test that wants others
        // changes the member first.
        setValues(values);
        Screen* made = Screen::create(*controller);
        if (!made) return nullptr;
        // A reference of the fixture's own keeps the screen valid after it leaves the gui. Only
        // one screen is tracked: a test that opens a second must first close, remove and release
        // the one before, or its reference is lost.
        made->retain();
        screen = made;
        gui->addChild(made);
        CslTown::UISelectUnit2::Config config;
        config.mUnitID = shown;
        made->setup(list, config);
        made->open();
        return made;
    }
    void tap(int unitID) { release(std::string("CsltSelUnt2.") + CslTown::UISelectUnit2::unitButtonName(unitID)); }
    std::vector<int> positions(bool subLeaders = false) const {
        std::vector<int> out;
        // Reads the screen's working list, which changes with each tap. The player's records are
        // separate and are compared on their own where a test needs them.
        for (const auto& entry : screen->getWorkingList())
            out.push_back(subLeaders ? entry.subLeaderIndex : entry.onHoldIndex);
        return out;
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        // The warning labels belong to the controller and are reused, so only the visible ones
        // count; a hidden label may still hold an old text.
        for (int i = 0; i < CslTown::MainController::kWarningLabelCount; ++i)
            if (auto* label = controller->getWarningLabel(i); label && label->isVisible()) out.push_back(label->getString());
        return out;
    }
    // Dark and marked locked (bench) or as a sub-leader.
    bool iconDark(int unitID) const {
        // The bench screen and the sub-leader screen mark their units with different icons, and
        // the dynamic type of the open screen decides which one to look for.
        const bool bench = dynamic_cast<CslTown::UISelectSubLeader*>(screen) == nullptr;
        engine::ui::Widget* mark =
            GUIBase::getChildByNameRec(screen->getUnitButton(unitID), bench ? "icon_lock" : "icon_sub");
        return mark && mark->isVisible();
    }
    // Decides on the panel and waits for the answer; the action sent.
    Json::Value decide(const char* act) {
        // The panel's decide button only reports; the screen reads it on the next frame and queues
        // the command, which the loop below then sends.
        releaseOnPanel("CsltUnitDtl.unit_list_decide");
        Json::Value sent;
        waitFor([&] {
            // Pushes the queued command out on each poll instead of waiting for the controller to
            // send it in its own time.
            controller->sendActCmdForce();
            // The search runs through to the end, so the latest envelope with the action wins. One
            // from an earlier decision also matches, so tests that decide twice clear the
            // envelopes in between. If none arrives, the result stays null and the caller's
            // comparison fails.
            for (const auto& e : server.envelopes())
                if (!e.action(act).isNull()) sent = e.action(act);
            return !sent.isNull() && idle() && !controller->isActCmdSending() && controller->getActCmdCount() == 0;
        });
        pump.step(1);
        return sent;
    }
    void closeDialogs() {
        std::vector<engine::Node*> todo{director()->getRunningScene()}, found;
        while (!todo.empty()) {
            engine::Node* node = todo.back();
            todo.pop_back();
            if (dynamic_cast<ErrorDialog*>(node)) found.push_back(node);
            for (engine::Node* n : node->getChildren()) todo.push_back(n);
        }
        for (engine::Node* d : found) d->removeFromParent();
    }

    // The screen opened last, held with a reference of its own; the base type serves both the
    // bench and the sub-leader screen.
    CslTown::UISelectUnit2* screen = nullptr;
    // Values 537 (the panel shows the last sub-leader) and 538 (one of size 3).
    std::string values = R"({"id":537,"key":"SUB_LDR_PANEL","value":1},{"id":538,"key":"SUB_LDR_SIZE_L","value":1})";
};

TEST_F(BenchScreensTest, TakingTheMiddleUnitOffClosesTheGapAndShowsTheLastInThePanel) {
    auto* bench = openScreen<CslTown::UISelectUnit2>(benchOf({1, 2, 0, 3}), 104);
    ASSERT_NE(bench, nullptr);
    EXPECT_TRUE(iconDark(101) && iconDark(104)) << "on the bench at opening";
    EXPECT_FALSE(iconDark(103));
    // Unit 102 is on the bench, so the tap takes it off, and 104 moves up from position 3 to 2.
    // The panel then shows the unit in the last position, which is again 104.
    tap(102);
    EXPECT_EQ(positions(), (std::vector<int>{1, 0, 0, 2, 0}));
    EXPECT_EQ(bench->getLeftUnitID(), 104);
    EXPECT_EQ(bench->getDetailPanel()->getUnitID(), 104);
    EXPECT_FALSE(iconDark(101) || iconDark(104)) << "nothing dark after the first change";
    // A unit that is not on the bench gets the next free position: two are taken, so 103 becomes
    // the third and, being the last, goes into the panel.
    tap(103);
    EXPECT_EQ(positions(), (std::vector<int>{1, 0, 3, 2, 0}));
    EXPECT_EQ(bench->getDetailPanel()->getUnitID(), 103);
    tap(999);
    EXPECT_EQ(positions(), (std::vector<int>{1, 0, 3, 2, 0})) << "a unit not listed changes nothing";
}

TEST_F(BenchScreensTest, TheHeroAndAFullBenchAreRefusedWithTheirWarnings) {
    // The third case meets both reasons at once, a full bench and the hero. The hero's warning
    // must win, which fixes the order of the two checks.
    struct Case {
        std::vector<int> bench;
        int tapped;
        const char* warning;
    } cases[] = {{{1, 0, 0, 0}, 10000, "WARN_ON_HOLD_ERR_CANT"}, {{1, 2, 3, 0}, 104, "WARN_ON_HOLD_ERR_MAX"},
                 {{1, 2, 3, 0}, 10000, "WARN_ON_HOLD_ERR_CANT"}};
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(R"({"ParamArray":[
      {"tid":"WARN_ON_HOLD_ERR_CANT","txtString":"cannot"},{"tid":"WARN_ON_HOLD_ERR_MAX","txtString":"full"}]})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        openScreen<CslTown::UISelectUnit2>(benchOf(c.bench));
        const std::vector<int> before = positions();
        tap(c.tapped);
        EXPECT_EQ(positions(), before);
        EXPECT_EQ(warnings(), (std::vector<std::string>{std::string(c.warning) == "WARN_ON_HOLD_ERR_MAX" ? "full" : "cannot"}));
        screen->close();
        screen->removeFromParent();
        engine::safeRelease(screen);
        // The warning labels outlive the screen because the controller holds them. The next case
        // starts only once they have gone, or it would read the previous warning as well as its
        // own.
        ASSERT_TRUE(waitFor([&] {
            pump.step(1);
            return warnings().empty();
        }));
    }
}

// The unit records change only once the server has taken the bench.
TEST_F(BenchScreensTest, TheBenchIsSentInPositionOrderAndWrittenOnlyWhenTaken) {
    struct Case {
        int err;
        const char* dialog;
        std::vector<int> kept;  // onHoldFlg of 101, 102 afterwards
    } cases[] = {{0, "DLT_MSG_onhold_success", {2, 1}},
                 {12000, "DLT_MSG_onhold_err_max", {0, 0}},
                 {500, "DLT_MSG_onhold_err_unknown", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        // Each case starts with no unit on the bench; otherwise the flags written by the
        // successful first case would still be there when the failures are checked.
        own(R"({"unitID":101},{"unitID":102},{"unitID":103},{"unitID":104},{"unitID":10000})");
        server.script("training/setOnHoldUnitList", parse(R"({"onHoldCount": 1})"), c.err);
        openScreen<CslTown::UISelectUnit2>(benchOf({}));
        // Tapped in the reverse of list order, so position and list order can be told apart: 102
        // gets position 1 and 101 position 2. The request maps positions to units, and on success
        // the same positions land in the records, hence 2 and 1.
        tap(102);
        tap(101);
        const Json::Value sent = decide("training/setOnHoldUnitList");
        EXPECT_EQ(sent["onHoldList"], parse(R"({"1": 102, "2": 101})"));
        EXPECT_EQ(player->getDeckInfo().mUnits.getByUnitID(101)->mOnHoldFlg, c.kept[0]);
        EXPECT_EQ(player->getDeckInfo().mUnits.getByUnitID(102)->mOnHoldFlg, c.kept[1]);
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        // The free count comes from "onHoldCount" in the answer, so it is compared only for the
        // case in which the answer is accepted.
        if (c.err == 0) {
            EXPECT_EQ(controller->getAbleOnHoldCount(), 1);
        }
        closeDialogs();
        screen->close();
        screen->removeFromParent();
        engine::safeRelease(screen);
        server.clearEnvelopes();
    }
}

TEST_F(BenchScreensTest, AnEmptiedBenchIsSentAsAnEmptyObjectAndShowsTheZeroDialog) {
    own(R"({"unitID":101,"onHoldFlg":1},{"unitID":102},{"unitID":103},{"unitID":104},{"unitID":10000})");
    server.script("training/setOnHoldUnitList", parse("{}"));
    openScreen<CslTown::UISelectUnit2>(benchOf({1}), 101);
    // The only unit on the bench is taken off, so the decision goes out with nothing in it. The
    // list must still be an object and not null, and success has a dialog of its own for this
    // case.
    tap(101);
    const Json::Value sent = decide("training/setOnHoldUnitList");
    EXPECT_TRUE(sent["onHoldList"].isObject() && sent["onHoldList"].empty()) << sent.toStyledString();
    EXPECT_EQ(player->getDeckInfo().mUnits.getByUnitID(101)->mOnHoldFlg, 0);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_onhold_zero_success");
    EXPECT_EQ(controller->getAbleOnHoldCount(), 0) << "no \"onHoldCount\" in the answer";
    closeDialogs();
}

// Downloaded texts are formats of numbers only: nothing else in them is read.
TEST_F(BenchScreensTest, CountTextsReplaceOnlyTheirNumbers) {
    struct Case {
        const char* format;
        const char* shown;
    } cases[] = {{"%d/%d", "2/3"}, {"%s %d of %d %n", "%s 2 of 3 %n"}, {"%d%d", "23"}, {"none", "none"}, {"%d", "2"}};
    // Each "%d" takes the next number, so "%d" alone shows just the first, and a text without one
    // comes back unchanged. "%s" and "%n" are copied as plain characters; a real printf call would
    // look for arguments that are not there.
    for (const Case& c : cases) EXPECT_EQ(CslTown::UISelectUnit2::formatNumbers(c.format, 2, 3), c.shown) << c.format;
    EXPECT_EQ(CslTown::UISelectUnit2::formatNumber("%s needs %d", 12), "%s needs 12");
}

TEST_F(BenchScreensTest, OnlyOneSizeThreeSubLeaderWhileOtherSizesStillJoin) {
    // Unit 104, of size 3, already holds the one place that value 538 allows for that size, while
    // two of the three sub-leader places are still free.
    auto* sub = openScreen<CslTown::UISelectSubLeader>(benchOf({0, 0, 0, 1}, true), 104);
    ASSERT_NE(sub, nullptr);
    // The texts are loaded after the screen has opened, which is enough because a warning looks up
    // its text when it is shown.
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(R"({"ParamArray":[
      {"tid":"WARN_SUB_LDR_SIZE_L_MAX","txtString":"large full"},{"tid":"WARN_SUB_LDR_INVALID_UNIT","txtString":"no"}]})"));
    tap(103);
    EXPECT_EQ(positions(true), (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(warnings(), std::vector<std::string>{"large full"});
    // Unit 101 has size 1, so the limit for size 3 does not touch it, and the refusal just before
    // has not blocked the screen.
    tap(101);
    EXPECT_EQ(positions(true), (std::vector<int>{2, 0, 0, 1, 0}));
    EXPECT_EQ(sub->getDetailPanel()->getUnitID(), 101);
}

TEST_F(BenchScreensTest, ARefusalOfTooManySubLeadersRestoresTheLastTakenSelection) {
    own(R"({"unitID":101,"subleaderIndex":1},{"unitID":102},{"unitID":103},{"unitID":104},{"unitID":10000})");
    openScreen<CslTown::UISelectSubLeader>(benchOf({1}, true), 101);
    // Taken: 101 then 102.
    server.script("training/setSubleaderUnitList", parse("{}"));
    // This second sub-leader is accepted by the server, so the selection to return to later is 101
    // and 102 and no longer the one passed at opening.
    tap(102);
    Json::Value sent = decide("training/setSubleaderUnitList");
    EXPECT_EQ(sent["subleaderUnitList"], parse(R"({"1": 101, "2": 102})"));
    EXPECT_EQ(player->getDeckInfo().mUnits.getByUnitID(102)->mSubleaderIndex, 2);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_subldr_success");
    closeDialogs();
    // Without this the next decision would find the accepted request at once and return it instead
    // of the new one.
    server.clearEnvelopes();
    // Refused: 102 off, 101 off, 103 on.
    server.script("training/setSubleaderUnitList", parse("{}"), 15000);
    // With 102 and then 101 taken off no place is used, so 103 starts again at position 1 and is
    // the only unit in the request.
    tap(102);
    tap(101);
    tap(103);
    EXPECT_EQ(positions(true), (std::vector<int>{0, 0, 1, 0, 0}));
    sent = decide("training/setSubleaderUnitList");
    EXPECT_EQ(sent["subleaderUnitList"], parse(R"({"1": 103})"));
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_subldr_err_max");
    // The working list goes back to the last selection the server accepted, 101 and 102, not to
    // the single 101 the screen was opened with. The panel and the dark icons return with it, and
    // 103 leaves no trace in the player's records.
    EXPECT_EQ(positions(true), (std::vector<int>{1, 2, 0, 0, 0}));
    EXPECT_EQ(screen->getDetailPanel()->getUnitID(), 102);
    EXPECT_TRUE(iconDark(101) && iconDark(102));
    EXPECT_EQ(player->getDeckInfo().mUnits.getByUnitID(103)->mSubleaderIndex, 0);
    closeDialogs();
}

TEST_F(BenchScreensTest, ClearingAndDecidingSendsNoSubLeaders) {
    own(R"({"unitID":101,"subleaderIndex":1},{"unitID":102,"subleaderIndex":2},{"unitID":103},{"unitID":104},{"unitID":10000})");
    server.script("training/setSubleaderUnitList", parse("{}"));
    openScreen<CslTown::UISelectSubLeader>(benchOf({1, 2}, true), 102);
    // Clearing empties only the working list; the records keep their two sub-leaders until the
    // decision has been accepted, just as with single taps.
    release("CsltSelUnt2.button_clear");
    EXPECT_EQ(positions(true), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(player->getSubLeaderCount(), 2) << "nothing is written before the server takes it";
    const Json::Value sent = decide("training/setSubleaderUnitList");
    EXPECT_TRUE(sent["subleaderUnitList"].isObject() && sent["subleaderUnitList"].empty());
    EXPECT_EQ(player->getSubLeaderCount(), 0);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_subldr_zero_success");
    closeDialogs();
}

TEST_F(BenchScreensTest, WithValue537OffThePanelStartsEmpty) {
    // Replaces the default values before the screen is opened; only 537 differs, so the change in
    // the panel can be put down to it.
    values = R"({"id":537,"key":"SUB_LDR_PANEL","value":0},{"id":538,"key":"SUB_LDR_SIZE_L","value":1})";
    auto* sub = openScreen<CslTown::UISelectSubLeader>(benchOf({1, 2}, true));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getLeftUnitID(), 0);
    // The panel may report no unit as 0 or as a negative ID, and both are accepted here.
    EXPECT_LE(sub->getDetailPanel()->getUnitID(), 0);
}

}  // namespace
}  // namespace apitest
