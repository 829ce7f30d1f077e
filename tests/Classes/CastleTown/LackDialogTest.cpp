// The shortage dialogs on the packaged layouts and texts: the cases of the
// lack dialog with their rows, buttons and prices, the trophy ticket
// dialog's two prices, the factories, and the building level-up's
// confirmation that opens them; and the town UI helpers that need a screen
// (tab bar, leader record, per-unit records).

#include "CastleTown/ui/UILackDialog.h"

#include <gtest/gtest.h>

#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/UnitSaveData.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/UITextDialog.h"
#include "TownMenuKit.h"
#include "Util/SaveData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/WidgetTap.h"

namespace {

using apitest::TownMenuTest;
using CslTown::UIUtil;

// Each entry prices a resource by type: 10 of type 1, or 5 of type 2, for one ruby. The level-up
// test leans on the first curve, where 300 missing keen come to 300 / 10 = 30 rubies, so changing
// these numbers moves its cases too.
const char* kCurves = R"({"ParamArray":[
  {"id":1,"type":1,"resourceValue":10,"rubyValue":1},
  {"id":2,"type":2,"resourceValue":5,"rubyValue":1}]})";

class LackDialogTest : public TownMenuTest {
protected:
    // The base set-up runs first because the lines below load into the master data it provides. A
    // failed ASSERT here ends the set-up and gtest then skips the test body, so no test runs on
    // half-loaded tables.
    void SetUp() override {
        TownMenuTest::SetUp();
        InputManager::getInstance();  // the dialogs name their buttons through it, as at start-up
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("text_chs.json"));
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        ASSERT_TRUE(master->mMasterItemArray.initWithJsonFile("MasterItem.json"));
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(std::string(kCurves)));
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("item_icons.plist");
        setValues("");
    }
    // Expected wording is looked up by id in the same table the dialogs use, so the tests check
    // which text was chosen and not how it is phrased.
    static std::string text(const char* id) { return Util::TextManager::getInstance()->getText(id); }
    // The search goes down the whole widget tree by name. Several tests use the result without a
    // null check, so renaming a widget in the layout crashes them instead of failing an
    // expectation.
    static engine::ui::Widget* find(UIDialogBase* dialog, const char* name) {
        return GUIBase::getChildByNameRec(dialog->getRootWidget(), name);
    }
    static std::string labelText(UIDialogBase* dialog, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(find(dialog, name));
        return label ? label->getStringValue() : "<none>";
    }
    // The amount a row shows ("" without one) and its icon's frame.
    static std::string amountIn(engine::ui::Widget* row) {
        // Looks at the row's direct children. A null row also yields "", so an expectation of ""
        // does not prove that the row itself exists.
        auto* digits = row ? dynamic_cast<GUIFont*>(row->getChildByName(UIUtil::kAmountName)) : nullptr;
        return digits ? digits->getStringValue() : "";
    }
    // Works like amountIn, with the same "" for a missing row, a missing icon or a child of
    // another type.
    static std::string iconIn(engine::ui::Widget* row) {
        auto* icon = row ? dynamic_cast<engine::ui::ImageView*>(row->getChildByName(UIUtil::kIconName)) : nullptr;
        return icon ? icon->getTextureName() : "";
    }
    // Needs the widget to be both visible and enabled. Null counts as not shown, so
    // EXPECT_FALSE(shown(...)) also passes when the name is not in the layout. Hidden parents are
    // not looked at.
    static bool shown(engine::ui::Widget* w) { return w && w->isVisible() && w->isEnabled(); }
    // Runs frames until the dialog has closed (a generous cap).
    bool closed(UIDialogBase* dialog) {
        return waitFor([&] { return dialog->getState() == UIDialogBase::STATE_CLOSED; });
    }
    // Creates the dialog without opening it, so a test can note the layout's own positions first.
    // It uses EXPECT because gtest's ASSERT macros need a function returning void; after a null
    // the caller still goes on with the pointer.
    UILackDialog* openLack() {
        UILackDialog* dialog = UILackDialog::create();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
};

TEST_F(LackDialogTest, KeenAndFoodFillTwoRowsInPlaceAndALoneRowMovesDownByHalf) {
    UILackDialog* both = openLack();
    // Both heights are read before customOpen, since opening is what may move the rows.
    const float y1 = find(both, "NC_number1")->getPositionY();
    const float y2 = find(both, "NC_number2")->getPositionY();
    // The four numbers are keen, food, points and the ruby price. With both resources missing, the
    // rows stay where the layout put them.
    ASSERT_TRUE(both->customOpen("DLT_MSG_confirm_labLvUp", "T", 100, 50, 0, 15, gui, false, false));
    EXPECT_EQ(amountIn(find(both, "NC_number1")), "100");
    EXPECT_EQ(iconIn(find(both, "NC_number1")), "icon_item_1");
    EXPECT_EQ(amountIn(find(both, "NC_number2")), "50");
    EXPECT_EQ(iconIn(find(both, "NC_number2")), "icon_item_2");
    EXPECT_FLOAT_EQ(find(both, "NC_number1")->getPositionY(), y1);
    EXPECT_FLOAT_EQ(find(both, "NC_number2")->getPositionY(), y2);
    EXPECT_EQ(labelText(both, "dialog_text"), text("WARN_LESS_KEEN_FOOD_BASIC"));
    EXPECT_EQ(labelText(both, "lack_text"), text("DLT_MSG_confirm_buy_shortage_keen_food"));
    EXPECT_EQ(amountIn(find(both, "NC_ruby")), "15");
    EXPECT_FALSE(find(both, "icon_ruby")->isVisible());
    EXPECT_TRUE(shown(find(both, "dialog_Lack.dialog_ruby")));
    EXPECT_FALSE(find(both, "dialog_Lack.dialog_shop")->isVisible());
    EXPECT_EQ(both->getTitleIcon(), UILackDialog::kRubyTitleIcon);

    UILackDialog* food = openLack();
    engine::ui::Widget* row = find(food, "NC_number1");
    const float height = row->getSize().height;
    ASSERT_TRUE(food->customOpen("DLT_MSG_confirm_labLvUp", "T", 0, 50, 0, 10, gui, true, false));
    EXPECT_EQ(amountIn(row), "50");
    EXPECT_EQ(iconIn(row), "icon_item_2");
    // y1 comes from the first dialog, which shares this layout and did not move its row. Y grows
    // upwards, so a row 60 high that starts at 200 ends at 170.
    EXPECT_FLOAT_EQ(row->getPositionY(), y1 - height * 0.5f);
    EXPECT_EQ(amountIn(find(food, "NC_number2")), "");
    // The first of the two flags was true in this customOpen call; it adds the agreement as a
    // second line under the shortage text.
    EXPECT_EQ(labelText(food, "lack_text"),
              text("DLT_MSG_confirm_buy_shortage_food") + "\n" + text("BUY_UNIT_EGG_AGREEMENT"));
}

TEST_F(LackDialogTest, TheCasesComeInTheirOrder) {
    const struct {
        // The first row sets keen, points and rubies together and still expects the keen texts,
        // which proves that keen comes before points. The second proves points before rubies. A
        // null text id stands for an empty label.
        int keen, food, points, rubies;
        bool paidOnly;
        const char* upper;
        const char* lower;
        const char* icon;
    } cases[] = {
        {5, 0, 7, 1, false, "WARN_LESS_KEEN_BASIC", "DLT_MSG_confirm_buy_shortage_keen", "icon_item_1"},
        {0, 0, 7, 1, false, "WARN_LESS_CP_BASIC", "DLT_MSG_confirm_buy_shortage_CP", "icon_item_7"},
        {0, 0, 0, 3, false, "WARN_LESS_RUBY_BASIC", "DLT_MSG_confirm_go_shop", "icon_item_6"},
        {0, 0, 0, 0, false, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        UILackDialog* dialog = openLack();
        ASSERT_TRUE(dialog->customOpen("DLT_MSG_cnfm_ruby_shortage_kf", nullptr, c.keen, c.food, c.points, c.rubies,
                                       gui, false, c.paidOnly));
        EXPECT_EQ(labelText(dialog, "dialog_text"), c.upper ? text(c.upper) : "");
        EXPECT_EQ(labelText(dialog, "lack_text"), c.lower ? text(c.lower) : "");
        EXPECT_EQ(iconIn(find(dialog, "NC_number1")), c.icon);
        // Traced by row: 5 + 7 and 0 + 7 are above zero, so the button shows; 3 rubies with
        // nothing to buy hide it; 0 rubies show it again. Food is left out of the sum because it
        // is 0 in all four rows, so a row with food alone needs it added here.
        EXPECT_EQ(shown(find(dialog, "dialog_Lack.dialog_ruby")), c.rubies == 0 || c.keen + c.points > 0);
        // Takes the dialog away before the next round opens another one with the same button
        // names.
        dialog->closeAndRemove(true);
    }
}

TEST_F(LackDialogTest, TheMissingRubiesNoticeClosesOnlyByItsCloseButton) {
    UILackDialog* dialog = openLack();
    // The missing rubies are the shortage here and not a price, so 12 belongs in the first row
    // while the price place stays empty.
    ASSERT_TRUE(dialog->shopOpen("DLT_MSG_cnfm_go_shop", "T", 12, gui, true));
    EXPECT_EQ(labelText(dialog, "dialog_text"), text("WARN_LESS_PAID_RUBY_BASIC"));
    EXPECT_EQ(amountIn(find(dialog, "NC_number1")), "12");
    EXPECT_EQ(iconIn(find(dialog, "NC_number1")), "icon_item_6");
    EXPECT_FALSE(shown(find(dialog, "dialog_Lack.dialog_ruby")));
    EXPECT_FALSE(shown(find(dialog, "dialog_Lack.dialog_shop")));
    EXPECT_EQ(amountIn(find(dialog, "NC_ruby")), "") << "no price";
    pump.step(10);
    release("dialog_Lack.dialog_ruby");  // a press on the hidden button
    // Gives the dialog frames in which it could react to the press; without them the open state
    // below would prove little.
    pump.step(10);
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_OPEN);
    EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);
    release("dialog_Lack.dialog_close");
    ASSERT_TRUE(closed(dialog));
    EXPECT_TRUE(dialog->isClosedByCloseButton());
    // The close button leaves no button number, so a caller has to ask isClosedByCloseButton to
    // learn how the dialog ended.
    EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_NONE);
}

TEST_F(LackDialogTest, TheRubyButtonAnswersSevenAndItsPressStaysWithTheDialog) {
    UILackDialog* dialog = openLack();
    ASSERT_TRUE(dialog->keenOpen("DLT_MSG_confirm_labLvUp", "T", 300, 30, gui));
    pump.step(10);
    release("dialog_Lack.dialog_ruby");
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_CLOSING);
    // A second release while it closes does not reach the screen below.
    InputManager::getInstance()->touchEvent("dialog_Lack.dialog_ruby", InputManager::TOUCH_EVENT_ENDED);
    // One frame lets the second release be handled before the check that no released name is left
    // over.
    pump.step(1);
    EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_RUBY);
    EXPECT_FALSE(dialog->isClosedByCloseButton());
}

TEST_F(LackDialogTest, TicketKindsNameTheirTicketWithTheFreeTicketForAnyOther) {
    const struct {
        // Kinds 3 and 4 share their text but not their item, 36 against 42, so text and icon are
        // checked separately. Kind 7 has no ticket of its own and gets the same item 9 and text as
        // kind 2.
        int kind;
        int item;
        const char* upper;
    } cases[] = {{0, 8, "WARN_LESS_TICKET1"}, {1, 10, "WARN_LESS_TICKET2"},     {3, 36, "WARN_LESS_TICKET_TRP"},
                 {4, 42, "WARN_LESS_TICKET_TRP"}, {6, 28, "WARN_LESS_TICKET_SUBDUE"}, {2, 9, "WARN_LESS_TICKET3"},
                 {7, 9, "WARN_LESS_TICKET3"}};
    for (const auto& c : cases) {
        UILackDialog* dialog = openLack();
        ASSERT_TRUE(dialog->ticketOpen("DLT_MSG_cnfm_ruby_shortage_ticket", "T", c.kind, 1, 25, gui));
        // The static lookup is compared with the same number as the icon below, so the two cannot
        // drift apart unnoticed.
        EXPECT_EQ(UILackDialog::ticketItemType(c.kind), c.item);
        EXPECT_EQ(iconIn(find(dialog, "NC_number1")), "icon_item_" + std::to_string(c.item)) << c.kind;
        EXPECT_EQ(labelText(dialog, "dialog_text"), text(c.upper)) << c.kind;
        EXPECT_EQ(amountIn(find(dialog, "NC_ruby")), "25");
        EXPECT_EQ(dialog->getTitleIcon(), 0) << "the record's icon";
        dialog->closeAndRemove(true);
    }
}

TEST_F(LackDialogTest, TwoKindsNameBothAndDragonMedalsUseTheMedalLayout) {
    UILackDialog* dialog = openLack();
    // Each braced pair is an amount and an item type: 200 of item 1 for the first row, then 3 of
    // item 11 for the second. The 7 is the medal count, shown in NC_medal.
    ASSERT_TRUE(dialog->item2KindsOpen("DLT_MSG_cnfm_ruby_shortage_k2", "T", {200, 1}, {3, 11}, 40, 7, gui, false,
                                       false));
    std::string upper;
    UIUtil::replaceString(text("WARN_LESS_ITEM_KIND2_FMT"), "%s", text("ITEM_NAME_1"), upper);
    // Works on the result of the call before, so the order of the names matters: item 1 first,
    // then item 11.
    UIUtil::replaceString(upper, "%s", text("ITEM_NAME_11"), upper);
    EXPECT_EQ(labelText(dialog, "dialog_text"), upper);
    // With medals to show, lack_text_2 takes the place of lack_text. The second dialog passes 0
    // medals and keeps lack_text.
    EXPECT_FALSE(find(dialog, "lack_text")->isVisible());
    EXPECT_TRUE(shown(find(dialog, "lack_text_2")));
    EXPECT_EQ(amountIn(find(dialog, "NC_medal")), "7");
    EXPECT_EQ(amountIn(find(dialog, "NC_number1")), "200");
    EXPECT_EQ(iconIn(find(dialog, "NC_number2")), "icon_item_11");

    UILackDialog* one = openLack();
    // An empty first pair leaves no gap: the 4 of item 20 move up into the first row.
    ASSERT_TRUE(one->item2KindsOpen("DLT_MSG_cnfm_ruby_shortage_k2", "T", {0, 0}, {4, 20}, 40, 0, gui, false, false));
    EXPECT_EQ(labelText(one, "dialog_text"), "");  // no upper text for coupons
    EXPECT_EQ(amountIn(find(one, "NC_number1")), "4");
    EXPECT_TRUE(find(one, "lack_text")->isVisible());
}

TEST_F(LackDialogTest, TheTrophyTicketDialogOffersTwoPricesAnsweringSevenAndEighteen) {
    // Pressing a button closes the dialog, so each answer needs a dialog of its own.
    for (const char* button : {"dlg_trp_tk_lack.dialog_ruby", "dlg_trp_tk_lack.dialog_ruby_r"}) {
        UITrophyTicketLackDialog* dialog = UIUtil::createShortageTrophyTicketDlg(30, 50, 120, false, "T", nullptr);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(iconIn(find(dialog, "NC_number1")), "icon_item_42");
        // Both buttons contain a child called NC_ruby. The search therefore starts at the button;
        // from the root it could not tell the two prices apart.
        EXPECT_EQ(amountIn(GUIBase::getChildByNameRec(find(dialog, "dlg_trp_tk_lack.dialog_ruby"), "NC_ruby")), "30");
        EXPECT_EQ(amountIn(GUIBase::getChildByNameRec(find(dialog, "dlg_trp_tk_lack.dialog_ruby_r"), "NC_ruby")),
                  "50");
        EXPECT_TRUE(find(dialog, "blowoff_frame_torop")->isVisible());
        pump.step(10);
        release(button);
        ASSERT_TRUE(closed(dialog));
        // The last letter tells the buttons apart: "dialog_ruby" ends in y and "dialog_ruby_r" in
        // r. A further button name would have to keep to this.
        EXPECT_EQ(dialog->getLastButton(), std::string(button).back() == 'r' ? UIDialogBase::DLG_BTN_SECOND_PRICE
                                                                             : UIDialogBase::DLG_BTN_RUBY);
        dialog->closeAndRemove(true);
    }
}

TEST_F(LackDialogTest, FactoriesOpenOnTheTownsGuiLayerAndFillTextsWithoutPrintf) {
    // The null last argument names no parent, and the dialog is then found on the town's gui
    // layer.
    UILackDialog* keen = UIUtil::createShortageKeenDlg(300, 30, "T", nullptr);
    ASSERT_NE(keen, nullptr);
    EXPECT_EQ(keen->getParent(), gui);
    EXPECT_EQ(keen->getDialogID(), "DLT_MSG_cnfm_ruby_shortage_keen");
    UILackDialog* ruby = UIUtil::createShortageRubyDlg(12, "T", nullptr);
    ASSERT_NE(ruby, nullptr);
    EXPECT_FALSE(shown(find(ruby, "dialog_Lack.dialog_ruby")));
    // A text table's "%s" or "%n" stays text; only the "%d" takes the count.
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        std::string(R"({"ParamArray":[{"tid":"DLT_MSG_cnfm_ruby_shortage_cp","txtString":"%s%n need %d CP"}]})")));
    player->mRubyCount = 5;
    CslTown::UITextDialog* cp = UIUtil::createShortageCPDlg(40, 20, "T", nullptr);
    ASSERT_NE(cp, nullptr);
    // The 40 is the missing amount, put in place of "%d". Handed to printf as a format, "%s" and
    // "%n" would each reach for an argument that was never passed.
    EXPECT_EQ(labelText(cp, "dialog_text"), "%s%n need 40 CP");
}

// The building level-up: a shortage offer for the missing keen, then the
// missing-rubies notice when the rubies do not cover it.
TEST_F(LackDialogTest, TheLevelUpConfirmationOffersTheShortageThenTheNotice) {
    const struct {
        // The two cases sit on either side of the price. 800 against 500 leaves 300 keen missing,
        // which costs 30 rubies: 30 held are just enough, 29 are one short.
        int rubies;
        int result;
    } cases[] = {{30, CslTown::ConfirmBldgLvUp::RESULT_LV_UP_RUBY}, {29, CslTown::ConfirmBldgLvUp::RESULT_CANCEL}};
    setPlayer(R"({"lab": [{"labID": 1, "lv": 1}], "castleInfo": {"castleLv": 1}})");
    ASSERT_TRUE(master->mMasterCastleArray.initWithJsonText(std::string(R"({"ParamArray":[{"lv":1,"moneyMax":2000}]})")));
    for (const auto& c : cases) {
        player->mRubyCount = c.rubies;
        CslTown::ConfirmBldgLvUp* confirm = CslTown::ConfirmBldgLvUp::create(controller);
        ASSERT_NE(confirm, nullptr);
        gui->addChild(confirm);
        confirm->open(CslTown::BUILDING_TYPE_LAB, true, 500, 800, 30);
        EXPECT_EQ(confirm->calcNeedRuby(), CslTown::calcRubyForKeen(300, true));
        ASSERT_NE(confirm->getLvUpDialog(), nullptr) << "the level-up dialog comes first";
        pump.step(10);
        release("dialog_lvup.dialog_money");
        // The step changes over some frames after the press, so the lack dialog is fetched only
        // once the first step has been left.
        ASSERT_TRUE(waitFor([&] { return confirm->getStep() != CslTown::ConfirmBldgLvUp::STEP_CNFM_RES; }));
        UILackDialog* offer = confirm->getLackDialog();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getDialogID(), "DLT_MSG_confirm_labLvUp");
        EXPECT_EQ(amountIn(find(offer, "NC_number1")), "300");
        EXPECT_EQ(amountIn(find(offer, "NC_ruby")), "30");
        pump.step(10);
        ASSERT_TRUE(testkit::tapWidget(find(offer, "dialog_Lack.dialog_ruby")));  // a finger, as a player taps
        pump.step(1);
        ASSERT_TRUE(waitFor([&] { return confirm->getStep() != CslTown::ConfirmBldgLvUp::STEP_CNFM_RUBY; }));
        // With enough rubies the result is in without another dialog. Otherwise the confirmation
        // goes on to the shop step.
        if (c.result == CslTown::ConfirmBldgLvUp::RESULT_CANCEL) {
            // getLackDialog now gives the notice and no longer the offer, so it has to be asked
            // again.
            UILackDialog* notice = confirm->getLackDialog();
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(confirm->getStep(), CslTown::ConfirmBldgLvUp::STEP_CNFM_SHOP);
            // 30 needed less 29 held.
            EXPECT_EQ(amountIn(find(notice, "NC_number1")), "1") << "the rubies missing";
            pump.step(10);
            release("dialog_Lack.dialog_close");
            ASSERT_TRUE(waitFor([&] { return confirm->getResult() > 1; }));
        }
        EXPECT_EQ(confirm->getResult(), c.result);
        confirm->readyToClose();  // the owner's part once a result is in
        EXPECT_EQ(confirm->getLackDialog(), nullptr);
        // Clears the gui layer so that the second case starts without the first confirmation.
        confirm->removeFromParent();
    }
}

TEST_F(LackDialogTest, ASingleTabTakesTheWholeUsableWidthAndTheTemplatesGo) {
    auto* root = engine::ui::Widget::create();
    auto* frame = engine::ui::Widget::create();
    frame->setName("tab_frame");
    frame->setSize(engine::Size(800.f, 60.f));
    frame->setPosition(engine::Point(480.f, 300.f));
    root->addChild(frame);
    for (const char* name : {"tab1_on", "tab1_off"}) {
        auto* button = engine::ui::Button::create();
        button->setName(name);
        button->setSize(engine::Size(200.f, 60.f));
        // The templates' distance of 300 from the centre is what sets the side margin: half the
        // frame, 400, less 300 leaves 100 on each side.
        button->setPosition(engine::Point(-300.f, 300.f));
        root->addChild(button);
    }
    UIUtil::TabParam tab;
    tab.titleTextID = "UNIT_DSPTYPE_ATK";
    tab.badgeCount = 2;
    UIUtil::setupVariableTab(nullptr, root, {tab});
    const float width = 800.f + UIUtil::getCorrectWidthByScreen();
    // With no screen correction this is 800 - 2 * 100 = 600, so the tab starts at 480 - 300 = 180.
    // The cast to int drops any fraction left after the rounding up.
    const int usable = static_cast<int>(std::ceil(width) - 2.f * (400.f - 300.f));
    int pairs = 0;
    for (engine::Node* child : root->getChildren()) {
        auto* w = dynamic_cast<engine::ui::Widget*>(child);
        if (!w || w == frame) continue;
        // Counts buttons and not pairs, so one tab gives 2, its on and off forms. Templates left
        // behind would raise the count and also fail the width check with their 200.
        ++pairs;
        EXPECT_TRUE(w->getName() == "tab1_on" || w->getName() == "tab1_off");
        EXPECT_FLOAT_EQ(w->getSize().width, static_cast<float>(usable));
        EXPECT_FLOAT_EQ(w->getPositionX(), 480.f - usable * 0.5f);
        EXPECT_NE(w->getChildByName(UIUtil::cpTabBadgeName), nullptr);
    }
    EXPECT_EQ(pairs, 2) << "one pair, the templates removed";
    EXPECT_FLOAT_EQ(frame->getSize().width, width);

    auto* empty = engine::ui::Widget::create();
    // Without tabs the root is hidden, even though this one has no frame or templates in it.
    UIUtil::setupVariableTab(nullptr, empty, {});
    EXPECT_FALSE(empty->isVisible());
}

TEST_F(LackDialogTest, TheLeaderRecordKeepsSevenElementsAndForgetsOnlyAnUnownedLeader) {
    // Value 522 switches the leader record on; the end of the test takes it away again and the
    // load then gives 0.
    setValues(R"({"id": 522, "value": 1})");
    setPlayer(R"({"unit": [{"unitID": 10003, "lv": 1}]})");
    // A record left by an earlier run would otherwise mix with the saves below.
    Util::SaveData::remove(UIUtil::kSelectLeaderRecord);
    std::string key;
    UIUtil::getLeaderSaveKey(31, key);
    EXPECT_EQ(key, "LEADER_SELECT_31");
    UIUtil::saveSelectLeader(10003, 31);
    // Saving does not ask whether the unit is owned. 99999 is not among the player's units, and
    // this shows only on loading.
    UIUtil::saveSelectLeader(99999, 2);
    const Json::Value* saved = Util::SaveData::getJson(UIUtil::kSelectLeaderRecord, "LEADER_SELECT_31");
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->size(), 7u);
    EXPECT_EQ((*saved)[0].asInt(), 10003);
    EXPECT_EQ((*saved)[6].asInt(), 0);
    EXPECT_EQ(UIUtil::loadSelectLeader(31), 10003);
    // This load also changes the record: finding the leader unowned, it drops that mode's entry.
    // The next check depends on it having run.
    EXPECT_EQ(UIUtil::loadSelectLeader(2), 0) << "not owned";
    EXPECT_EQ(Util::SaveData::getJson(UIUtil::kSelectLeaderRecord, "LEADER_SELECT_2"), nullptr);
    EXPECT_EQ(UIUtil::loadSelectLeader(31), 10003) << "the other mode's choice stays";
    setValues("");
    EXPECT_EQ(UIUtil::loadSelectLeader(31), 0) << "switched off";
    Util::SaveData::remove(UIUtil::kSelectLeaderRecord);
}

TEST_F(LackDialogTest, UnitRecordsBelowTheFirstRecordNumberNeverReadOrWrite) {
    CslTown::UnitSaveData small(9999);
    // The write is dropped without an error, so the read gives 0 and there is no JSON at all.
    small.setInt("chk_at_trn", 1);
    EXPECT_EQ(small.getInt("chk_at_trn"), 0);
    EXPECT_EQ(small.getJson(), nullptr);
    CslTown::UnitSaveData unit(10003);
    // The record number is the unit id times ten, 10003 to 100030. By the same step 9999 would
    // give 99990, which is below the range in use.
    EXPECT_EQ(unit.getRecordNo(), 100030);
    unit.checkBuguAtEquip(5, true);
    EXPECT_TRUE(unit.isBuguCheckedAtEquip(5));
    ASSERT_NE(unit.getJson(), nullptr);
    // The key is "bgu" followed by the number passed in, so 5 is kept under "bgu5", as 1 for true.
    EXPECT_EQ((*unit.getJson())["bgu5"].asInt(), 1);
    // Removes the one record this test wrote; the unit with the small id left nothing behind.
    Util::SaveData::remove(100030);
}

}  // namespace
