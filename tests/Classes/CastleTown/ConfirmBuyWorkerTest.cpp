// The worker purchase confirmation on a test shop table and the packaged
// dialog records: each item's first dialog, the shortage offers, the free
// boost tickets, keen packs and paid-only rubies; and the purchase dialogs'
// buttons. The egg purchase confirmations with their panels' decide press,
// and the ruby payment controllers.
#include <functional>
#include <string>

#include "Animation/Creator.h"

#include "CastleTown/UIUnitDetail.h"
#include "GUI/Text/GUIStFont.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "CastleTown/growth/ConfirmBuyEgg.h"
#include "CastleTown/lab/UISpecialEggDetail.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/LabelASFont.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

#include "TownMenuKit.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/growth/ConfirmBuyWorker.h"
#include "CastleTown/ui/UIBuyLuckyEggDialog.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UISavingTimeDialog.h"
#include "CastleTown/ui/UIWorkerBuyDialog.h"
#include "CastleTown/CastleTownMain.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/UITextDialog.h"
#include "support/DialogKit.h"

namespace apitest {
namespace {

using namespace CslTown;

// Workers 101 (rubies), 103 (keen), 104 (dragon medals), 105 (castle points:
// no dialog prices it); training boosts 401, 402 and 403; keen pack 501; a
// unit hold 601.
const char* kShop = R"({"ParamArray": [
    {"id": 101, "cat1": 1, "itemKind": 8, "itemNum": 1, "unitType": 5, "prime": 100, "nameTid": "SHOP_NAME_101"},
    {"id": 103, "cat1": 1, "itemKind": 8, "itemNum": 3, "unitType": 1, "prime": 300, "nameTid": "SHOP_NAME_103"},
    {"id": 104, "cat1": 1, "itemKind": 8, "itemNum": 4, "unitType": 11, "prime": 50},
    {"id": 105, "cat1": 1, "itemKind": 8, "itemNum": 5, "unitType": 7, "prime": 10},
    {"id": 401, "cat1": 4, "itemKind": 10, "itemNum": 1440, "unitType": 6, "prime": 200},
    {"id": 402, "cat1": 4, "itemKind": 10, "itemNum": 4320, "unitType": 6, "prime": 500},
    {"id": 403, "cat1": 4, "itemKind": 10, "itemNum": 10080, "unitType": 6, "prime": 900},
    {"id": 501, "cat1": 5, "itemKind": 1, "itemNum": 1000, "unitType": 6, "prime": 20},
    {"id": 601, "cat1": 6, "itemKind": 6, "itemNum": 5, "unitType": 6, "prime": 30}]})";

// Holds the shared start of these tests and is the base of the egg and ruby controller fixtures as
// well, so a change to its shop table, tuning values or starting wallet reaches the tests of all
// three.
class ConfirmBuyWorkerTest : public TownMenuTest {
protected:
    // A failed ASSERT in here makes gtest skip the test body, so no test runs on a half-loaded
    // shop or ruby table. Keen, rubies, paid rubies and medals start at 0: a test that sets none
    // of them gets its result without their help, as the M ticket's does.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        ASSERT_TRUE(master->mMasterShopArray.initWithJsonText(std::string(kShop)));
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonFile("MasterRuby.json"));
        setDragonMedalRubies(1);
        setCastles(100000);
        player->mKeenCount = 0;
        player->mRubyCount = 0;
        player->mPaidRubyCount = 0;
        player->mDragonMedalCount = 0;
    }
    // Passes the three boost entries along with the switch, so the call with 0 differs from the
    // one in SetUp by value 576 alone. With 1 a medal shortage can be paid in rubies; with 0 the
    // ruby button is hidden. The boost values tie the keys to items 401, 402 and 403.
    void setDragonMedalRubies(int on) {
        setValues(R"({"id": 42, "key": "BOOST_TRAINING_1440", "value": 401},
                     {"id": 43, "key": "BOOST_TRAINING_4320", "value": 402},
                     {"id": 44, "key": "BOOST_TRAINING_10080", "value": 403},
                     {"id": 576, "key": "DRAGON_MEDAL_RUBY_BUY", "value": )" +
                  std::to_string(on) + "}");
    }
    // Fills in just the ID and the two kinds. Price, percentage, effect scale and the paid-only
    // flag stay as ShopItem leaves them, so a test that depends on one sets it on the returned
    // copy.
    static ShopItem itemOf(int id, int cat1, int itemKind) {
        ShopItem item;
        item.id = id;
        item.cat1 = cat1;
        item.itemKind = itemKind;
        return item;
    }
    // The confirmation joins the GUI layer before it is opened. A null is handed back for the
    // caller to assert, because gtest's ASSERT macros cannot be used in a function that returns a
    // value. The result may already be set on return: an item that cannot be priced ends inside
    // open.
    ConfirmBuyWorker* openConfirm(int id, const ShopItem* item = nullptr) {
        ConfirmBuyWorker* confirm = ConfirmBuyWorker::create(controller);
        if (!confirm) return nullptr;
        gui->addChild(confirm);
        confirm->open(id, item);
        return confirm;
    }
    // The reaction may come some frames after the release, so callers follow this with a wait such
    // as decided or stepIs before they read the confirmation.
    void press(const char* button) {
        pump.step(10);  // past the opening
        release(button);
    }
    // Result 0 means undecided, so this waits for any other value and leaves the comparison to the
    // caller. In the purchase tests 5 is a purchase paid as priced, 6 one whose shortage is made
    // up with rubies, and 13 a cancel.
    bool decided(ConfirmBuyWorker* confirm) {
        return waitFor([&] { return confirm->getResult() != 0; });
    }
    // Polls over frames, as a step follows a button press with a delay. Tests wait for the step
    // before they fetch its dialog, which may not exist until then.
    bool stepIs(ConfirmBuyWorker* confirm, ConfirmBuyWorker::EStep step) {
        return waitFor([&] { return confirm->getStep() == step; });
    }
    // Announces the close and then takes the node off its parent, which may drop the last
    // reference. A test that still needs the object afterwards has to retain it first, as the
    // takeover test does.
    static void close(ConfirmBuyWorker* confirm) {
        confirm->readyToClose();
        confirm->removeFromParent();
    }
};

// Follows one worker at 300 keen through three endings. With 300 held the first button decides;
// with 120 an offer asks for rubies; and with one ruby too few for that offer a notice follows it.
// Each stage must leave the result at 0 until the last press.
TEST_F(ConfirmBuyWorkerTest, AKeenWorkerHeldBuysAtOnceAndAShortOneOffersTheMissingKeenForRubies) {
    // Worker 103 costs 300 keen in the shop table. Holding 120 leaves 180 to be priced in rubies,
    // and that price is the boundary the second and third cases sit on.
    const int missing = 300 - 120;
    const int need = calcRubyForKeen(missing, true);
    // The third case holds need - 1 rubies. Above 1 that is still a positive count, so the case
    // shows a purse that is too small and not merely an empty one.
    ASSERT_GT(need, 1);
    const struct {
        const char* name;
        int keen, rubies;
        int result;
        bool notice;
    } cases[] = {{"held", 300, 0, 5, false},
                 {"short, rubies cover it", 120, need, 6, false},
                 {"short, rubies short", 120, need - 1, 13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->mKeenCount = c.keen;
        player->mRubyCount = c.rubies;
        ConfirmBuyWorker* confirm = openConfirm(103);
        ASSERT_NE(confirm, nullptr);
        ASSERT_NE(confirm->getWorkerDialog(), nullptr);
        EXPECT_EQ(confirm->getWorkerDialog()->getParam().mode, UISavingTimeDialog::MODE_WORKER);
        EXPECT_EQ(confirm->getStep(), ConfirmBuyWorker::STEP_CNFM_RES);
        press("dialog_saving_time.dialog_money");
        // The case with all 300 keen skips this block: its single press on the money button must
        // already lead to the result.
        if (c.keen < 300) {
            ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_RES_AND_RUBY));
            ASSERT_NE(confirm->getShortageOffer(), nullptr);
            EXPECT_EQ(confirm->calcNeedRuby(), need);
            // Opening the offer decides nothing. A caller that polls the result must go on reading
            // 0 until the offer's own button is pressed.
            EXPECT_EQ(confirm->getResult(), 0);
            press("dialog_Lack.dialog_ruby");
        }
        // Reached with one ruby too few. Closing the notice ends the worker's confirmation with
        // 13, whereas the egg's confirmation goes back to its panel with the result still 0.
        if (c.notice) {
            ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_SHOP));
            ASSERT_NE(confirm->getRubyNotice(), nullptr);
            EXPECT_EQ(confirm->getResult(), 0);
            press("dialog_Lack.dialog_close");
        }
        ASSERT_TRUE(decided(confirm));
        EXPECT_EQ(confirm->getResult(), c.result);
        // Checked before close is called: by the time a result can be read, the confirmation must
        // have dropped its dialogs by itself.
        EXPECT_EQ(confirm->getWorkerDialog(), nullptr);
        EXPECT_EQ(confirm->getShortageOffer(), nullptr);
        close(confirm);
    }
}

// Worker 101 costs 100 rubies, so 100 is just enough and 99 is one short. The confirmation starts
// in the ruby step, and a shortage leads straight to the shop notice with no offer in between.
TEST_F(ConfirmBuyWorkerTest, ARubyWorkerAnswersThroughItsOwnDialogsRubyButton) {
    for (const auto& [rubies, result] : {std::pair<int, int>{100, 5}, {99, 13}}) {
        SCOPED_TRACE(rubies);
        player->mRubyCount = rubies;
        ConfirmBuyWorker* confirm = openConfirm(101);
        ASSERT_NE(confirm, nullptr);
        ASSERT_NE(confirm->getWorkerDialog(), nullptr);
        EXPECT_EQ(confirm->getStep(), ConfirmBuyWorker::STEP_CNFM_RUBY);
        press("dialog_saving_time.dialog_ruby");
        if (result == 13) {
            ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_SHOP));
            press("dialog_Lack.dialog_close");
        }
        ASSERT_TRUE(decided(confirm));
        EXPECT_EQ(confirm->getResult(), result);
        close(confirm);
    }
}

// Held dragon medals count none for a worker: even 60 of them leave the
// whole price of 50 to the medal notice.
TEST_F(ConfirmBuyWorkerTest, ADragonMedalShortageIsPricedByItsOwnCurveAndOffersNoRubiesWithoutValue576) {
    player->mDragonMedalCount = 60;
    // Plenty of rubies for both halves of the test, so the 13 in the second half comes from value
    // 576 being off and not from an empty purse.
    player->mRubyCount = 100000;
    ConfirmBuyWorker* confirm = openConfirm(104);
    ASSERT_NE(confirm, nullptr);
    // Were the held medals counted, 60 against a price of 50 would leave nothing to pay. The need
    // must be the ruby price of all 50.
    EXPECT_EQ(confirm->calcNeedRuby(), calcRubyForDragonMedal(50));
    press("dialog_saving_time.dialog_dragon");
    // The step is the same whether or not rubies may be offered. What tells the two cases apart is
    // the dialog's ruby button, so the second half checks that button as well as the step.
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_RES_AND_RUBY));
    ASSERT_NE(confirm->getCurrentDialog(), nullptr);
    press("CstDlgTxt.dialog_ruby");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 6);
    close(confirm);

    // The switch is changed between two confirmations, with the first already closed. The second
    // one must open its notice under the new value.
    setDragonMedalRubies(0);
    confirm = openConfirm(104);
    press("dialog_saving_time.dialog_dragon");
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_RES_AND_RUBY));
    auto* notice = dynamic_cast<UITextDialog*>(confirm->getCurrentDialog());
    ASSERT_NE(notice, nullptr);
    engine::ui::Widget* ruby = GUIBase::getChildByNameRec(notice->getRootWidget(), "CstDlgTxt.dialog_ruby");
    // The button has to exist and be hidden. Without this check a renamed widget would give a null
    // pointer, and the visibility test below would crash on it.
    ASSERT_NE(ruby, nullptr);
    EXPECT_FALSE(ruby->isVisible()) << "no ruby offer";
    press("CstDlgTxt.dialog_close");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 13);
    close(confirm);
}

TEST_F(ConfirmBuyWorkerTest, WhatNoDialogCanPriceEndsWith13AtOnce) {
    // Listed with its item, unlike the boost case, so a missing item cannot be the reason it ends.
    // Its category and kind, 6 and 6, are what no dialog handles.
    const ShopItem hold = itemOf(601, 6, 6);
    const struct {
        const char* name;
        int id;
        // Null stands for a purchase opened by ID alone. That is enough for the workers in the
        // other tests, but boost 401 ends at once without its item although the shop table has a
        // record for it.
        const ShopItem* item;
    } cases[] = {{"an ID without a record", 999, nullptr},
                 {"a worker in castle points", 105, nullptr},
                 {"a boost without its listed item", 401, nullptr},
                 {"a unit hold", 601, &hold}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmBuyWorker* confirm = openConfirm(c.id, c.item);
        ASSERT_NE(confirm, nullptr);
        // Read with no wait in between: open itself must set the result and the quit step, so a
        // caller may check for 13 as soon as open returns.
        EXPECT_EQ(confirm->getResult(), 13);
        EXPECT_EQ(confirm->getStep(), ConfirmBuyWorker::STEP_QUIT);
        EXPECT_EQ(confirm->getWorkerDialog(), nullptr);
        EXPECT_EQ(confirm->getPurchaseDialog(), nullptr);
        close(confirm);
    }
}

// Item 402 holds 4320 minutes, and 4320 / 1440 gives the three days of the test's name. The player
// has no rubies here, so a result of 5 can come from the ticket alone.
TEST_F(ConfirmBuyWorkerTest, TheMTicketPaysTheThreeDayBoostWithYesWhileOneIsLeft) {
    ShopItem boost = itemOf(402, 4, 10);
    boost.effScale = 3;
    // Slot 1 is the ticket count that pays boost 402. The next test fills the same slot and
    // expects boost 401 to find no ticket.
    player->mFreeBoostTicketCount[1] = 1;
    ConfirmBuyWorker* confirm = openConfirm(402, &boost);
    ASSERT_NE(confirm, nullptr);
    UIWorkerBuyDialog* dialog = confirm->getPurchaseDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->hasFreeTicket());
    EXPECT_EQ(confirm->getTicketKind(), 44);
    // While a ticket pays, the dialog answers to ok and no, and its ruby button maps to nothing.
    // Without a ticket the mapping turns round: ruby answers and ok maps to nothing.
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_ok"), UIDialogBase::DLG_BTN_YES);
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_no"), UIDialogBase::DLG_BTN_NO);
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_ruby"), UIDialogBase::DLG_BTN_NONE);
    press("dialog_worker_buy.dialog_ok");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 5);
    close(confirm);

    // The ticket went meanwhile: the error on the town's main scene and a cancel.
    CastleTownMain* town = CastleTownMain::create();
    // The town must be in the scene before the press, because the error dialog is expected among
    // its children.
    scene->addChild(town);
    // Opened while the ticket is still counted and emptied afterwards. This way the check made at
    // the press is tested, not the one that chose the dialog's buttons.
    confirm = openConfirm(402, &boost);
    player->mFreeBoostTicketCount[1] = 0;
    press("dialog_worker_buy.dialog_ok");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 13);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_less_free_bst_ticket");
    EXPECT_EQ(town->getChildrenOfType<ErrorDialog>().size(), 1u);
    close(confirm);
    // Error dialogs outlive the confirmation that raised them, so they are taken away by hand,
    // both those on the town and those that dialogs() finds.
    for (ErrorDialog* d : town->getChildrenOfType<ErrorDialog>()) d->removeFromParent();
    for (ErrorDialog* d : dialogs()) d->removeFromParent();
}

TEST_F(ConfirmBuyWorkerTest, ABoostWithoutItsTicketShowsOnlyTheRubyPriceAndNoCancels) {
    ShopItem boost = itemOf(401, 4, 10);
    player->mFreeBoostTicketCount[1] = 3;  // the M ticket pays another boost
    // Just the price of boost 401 in the shop table, so the ruby button must decide with 5 and no
    // shortage notice.
    player->mRubyCount = 200;
    ConfirmBuyWorker* confirm = openConfirm(401, &boost);
    ASSERT_NE(confirm, nullptr);
    UIWorkerBuyDialog* dialog = confirm->getPurchaseDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->hasFreeTicket());
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_ruby"), UIDialogBase::DLG_BTN_RUBY);
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_ok"), UIDialogBase::DLG_BTN_NONE);
    // The fixture's tuning values give 401 to the key BOOST_TRAINING_1440, and the detail text's
    // ID is that key with _TEXT added. A boost missing from those values would have no such link.
    EXPECT_EQ(std::string(UIWorkerBuyDialog::trainingDetailOf(401)), "BOOST_TRAINING_1440_TEXT");
    press("dialog_worker_buy.dialog_ruby");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 5);
    close(confirm);

    // The same boost again, now closed instead of paid: the close button must end with 13 even
    // though a purchase was on offer.
    confirm = openConfirm(401, &boost);
    press("dialog_worker_buy.dialog_close");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 13);
    close(confirm);
}

// Two boundaries at a price of 20. Without the flag 20 rubies pass and 19 fail. With it the paid
// count is compared: 40 rubies of which 5 are paid still end with 13, because 5 is below 20.
TEST_F(ConfirmBuyWorkerTest, AKeenPackCostsItsPrimeInRubiesAndPaidOnlyCountsThePaidOnes) {
    const struct {
        const char* name;
        bool paidOnly;
        int rubies, paid;
        int result;
    } cases[] = {{"rubies enough", false, 20, 0, 5},
                 {"rubies short", false, 19, 0, 13},
                 {"paid-only, paid enough", true, 20, 20, 5},
                 {"paid-only, only free rubies", true, 40, 5, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShopItem pack = itemOf(501, 5, 1);
        // itemOf sets no price, so the price, percentage and amount are given here. Price and
        // amount repeat those of record 501 in the shop table.
        pack.prime = 20;
        pack.percent = 5;
        pack.itemNum = 1000;
        pack.paidRubyOnly = c.paidOnly;
        player->mRubyCount = c.rubies;
        player->mPaidRubyCount = c.paid;
        ConfirmBuyWorker* confirm = openConfirm(501, &pack);
        ASSERT_NE(confirm, nullptr);
        auto* dialog = dynamic_cast<UIBuyLuckyEggDialog*>(confirm->getCurrentDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(confirm->isPaidOnly(), c.paidOnly);
        press("CstDlgTxt.dialog_ruby");
        // A refused purchase shows the ruby notice first; the 13 comes after its close button. The
        // same notice serves both kinds of shortage, too few rubies and too few paid ones.
        if (c.result == 13) {
            ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_SHOP));
            ASSERT_NE(confirm->getRubyNotice(), nullptr);
            press("dialog_Lack.dialog_close");
        }
        ASSERT_TRUE(decided(confirm));
        EXPECT_EQ(confirm->getResult(), c.result);
        close(confirm);
    }
}

TEST_F(ConfirmBuyWorkerTest, ASecondConfirmationCancelsTheFirstAndTakesItsDialogsAway) {
    player->mKeenCount = 300;
    ConfirmBuyWorker* first = openConfirm(103);
    ASSERT_NE(first, nullptr);
    // Keeps the first confirmation alive whatever the takeover does to it, so its result and its
    // dialog pointer can still be read below.
    first->retain();
    ASSERT_NE(first->getWorkerDialog(), nullptr);
    ConfirmBuyWorker* second = openConfirm(103);
    EXPECT_EQ(ConfirmBuyWorker::mpInstance, second);
    // No frame is pumped between opening the second confirmation and this line. The takeover must
    // cancel the first one at once, or two confirmations could be waiting for the same buttons.
    EXPECT_EQ(first->getResult(), 13);
    EXPECT_EQ(first->getWorkerDialog(), nullptr);
    close(first);
    first->release();
    // A removed confirmation leaves no dialog behind.
    UISavingTimeDialog* dialog = second->getWorkerDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->retain();
    // Removed without readyToClose, as when a whole screen goes away. The extra reference on the
    // dialog makes it possible to ask for its parent afterwards; null shows it was detached along
    // with its owner.
    second->removeFromParent();
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(ConfirmBuyWorkerTest, TheItemDialogReportsOkAndYesAs3AndCloseAndNoAs2) {
    UIBuyLuckyEggDialog* dialog = UIBuyLuckyEggDialog::createAndOpen("DLT_MSG_buy_keen", gui, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* name;
        int button;
    } cases[] = {{"CstDlgTxt.dialog_ruby", 7}, {"CstDlgTxt.dialog_cp", 9},    {"CstDlgTxt.dialog_money", 5},
                 {"CstDlgTxt.dialog_ok", 3},   {"CstDlgTxt.dialog_yes", 3},   {"CstDlgTxt.dialog_close", 2},
                 {"CstDlgTxt.dialog_no", 2},   {"CstDlgTxt.dialog_left", 27}};
    // The button types are written as plain numbers to pin the values themselves. Ok and yes both
    // give 3, close and no both give 2, so a receiver cannot tell the two of a pair apart. EXPECT
    // lets the loop go on, and the name printed shows which button is wrong.
    for (const auto& c : cases) EXPECT_EQ(dialog->btnNameToType(c.name), c.button) << c.name;
    dialog->setRookieRubyDiscountBalloon(12);
    engine::ui::Widget* balloon = GUIBase::getChildByNameRec(dialog->getRootWidget(), "blowoff_frame_money");
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    dialog->removeFromParent();
}

// --- the egg purchase confirmations ---------------------------------------------------------------

class ConfirmBuyEggTest : public ConfirmBuyWorkerTest {
protected:
    // The held amount is an argument and decides whether the price is covered; the 100000 castle
    // points from SetUp play no part. Rubies, in contrast, are read from the player, so tests set
    // mRubyCount before they press. The kinds used are 5 and 6 for rubies and 7 for castle points.
    ConfirmBuyEgg* openEgg(int held, int price, int kind, bool bonus = false) {
        ConfirmBuyEgg* confirm = ConfirmBuyEgg::create(controller);
        if (!confirm) return nullptr;
        gui->addChild(confirm);
        // The presents are handed over before open, because open already builds the panel. The
        // choice matters later too: with presents, a shortage is preceded by an extra check
        // dialog.
        if (bonus) {
            ShopItem::shopBonusItems present;
            present.itemID = 6;
            present.value = 30;
            confirm->setShopBonus({present});
        }
        confirm->open(10010, held, price, kind, false, 0, false);
        return confirm;
    }
    // A function in a derived class hides the base's functions of the same name, so egg tests find
    // this version, which takes the egg's own step enum.
    bool stepIs(ConfirmBuyEgg* confirm, ConfirmBuyEgg::EStep step) {
        return waitFor([&] { return confirm->getStep() == step; });
    }
    // Takes the common base, so it serves the plain egg confirmation and the special egg's as
    // well. It also hides the worker version.
    static void close(ConfirmBase* confirm) {
        confirm->readyToClose();
        confirm->removeFromParent();
    }
};

// The egg's price buttons carry the shop's marks: the sale board (the precede
// icon for a precede sale without one), the paid-rubies-only balloon and the
// bonus icon on the present box.
TEST_F(ConfirmBuyEggTest, ThePriceButtonsCarryTheSaleMarks) {
    // The marks are models of the packaged list, loaded at start-up in the game.
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    // The order matters: clear the creator, add the list, then set up the models from it. Without
    // the models there would be no marks to find on the buttons.
    creator->init();
    ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
    creator->setUpCrMdlModels();
    // The four cases set the rules against each other. A precede sale with board 0 shows the
    // precede icon, board 3 wins over the precede flag, board 0 with no precede sale shows
    // nothing, and board 1 puts the cheap-sale icon on the castle point button.
    const struct {
        int kind, board;
        bool precede, paidOnly;
        const char* button;
        const char* boardClass;  // null: no board
    } cases[] = {
        {ConfirmBuyEgg::kPriceRuby, 0, true, true, "egg_ruby_button", "GUIPrecedeIcon"},
        {ConfirmBuyEgg::kPriceRuby, 3, true, false, "egg_ruby_button", "GUIShopLimitSaleIcon"},
        {ConfirmBuyEgg::kPriceRuby, 0, false, false, "egg_ruby_button", nullptr},
        {ConfirmBuyEgg::kPriceCastlePt, 1, false, false, "egg_cp_button", "GUIShopCheapSaleIcon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.board));
        // Built by hand, since openEgg fixes the precede flag, the board and the paid-only flag at
        // false, 0 and false, and these are what the cases vary.
        ConfirmBuyEgg* confirm = ConfirmBuyEgg::create(controller);
        ASSERT_NE(confirm, nullptr);
        gui->addChild(confirm);
        ShopItem::shopBonusItems present;
        present.itemID = 6;
        present.value = 30;
        confirm->setShopBonus({present});
        confirm->open(10010, 100, 30, c.kind, c.precede, c.board, c.paidOnly);
        UIUnitDetail* panel = confirm->getPanel();
        ASSERT_NE(panel, nullptr);
        engine::ui::Widget* button =
            GUIBase::getChildByNameRec(panel->getRootWidget(), std::string(UIUnitDetail::kName) + "." + c.button);
        ASSERT_NE(button, nullptr);
        // A dynamic_cast of null gives null, so a button without a board passes through here, and
        // the next line compares its absence with the case.
        auto* board = dynamic_cast<engine::ui::Widget*>(button->getChildByName("saleBoard"));
        EXPECT_EQ(board != nullptr, c.boardClass != nullptr);
        if (board && c.boardClass) {
            EXPECT_EQ(board->getDescription(), c.boardClass);
        }
        EXPECT_EQ(button->getChildByName("paidRubyOnly") != nullptr, c.paidOnly);
        engine::ui::Widget* box = GUIBase::getChildByNameRec(panel->getRootWidget(), "image_present");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        engine::Node* bonus = box->getChildByName("bonusIcon");
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->getPosition(), engine::Point(-8.f, 32.f));
        close(confirm);
    }
    creator->init();  // the other tests start without the list
}

TEST_F(ConfirmBuyEggTest, EachDecidePressOpensOneDialogAndOnlyItsBuyButtonDecides) {
    // The short case holds 20 of 30 points, so 10 points are missing. It is then given just this
    // many rubies, the least that may still pass.
    const int need = calcRubyForCastlePt(10);
    ASSERT_GT(need, 0);
    const struct {
        const char* name;
        int held, price, kind, rubies;
        // The screen-qualified button names pressed after the panel's own button. These cases need
        // one each; the list leaves room for a longer path.
        std::vector<const char*> presses;  // after the decide press
        int result;
    } cases[] = {
        {"points held", 30, 30, 7, 0, {"CstDlgTxt.dialog_cp"}, 5},
        {"rubies of kind 5 held", 80, 80, 5, 80, {"CstDlgTxt.dialog_ruby"}, 5},
        {"rubies of kind 6 held", 90, 80, 6, 90, {"CstDlgTxt.dialog_ruby"}, 5},
        {"points short, rubies cover them", 20, 30, 7, need, {"dialog_Lack.dialog_ruby"}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->mRubyCount = c.rubies;
        ConfirmBuyEgg* confirm = openEgg(c.held, c.price, c.kind);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getPriceKind(), c.kind == 5 ? 6 : c.kind) << "kind 5 is rubies";
        UIUnitDetail* panel = confirm->getPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getDisplayType(), UIUnitDetail::DISPLAY_EGG_BUY);
        // The panel stands half the corrected screen width to the left of its parent's origin. The
        // expected value is computed with the same helper, so the test does not depend on the
        // screen size.
        EXPECT_FLOAT_EQ(panel->getPositionX(), -UIUtil::getCorrectWidthByScreen() / 2.f);
        pump.step(2);
        // The price is covered in three of the four cases, yet nothing may open by itself: after
        // two frames the confirmation still waits for the decide press on the panel.
        EXPECT_EQ(confirm->getStep(), ConfirmBuyEgg::STEP_CNFM_RES) << "waits for the press";
        release(c.kind == 7 ? "CsltUnitDtl.egg_cp_button" : "CsltUnitDtl.egg_ruby_button");
        // Which dialog comes depends on the case: the price dialog when the amount is covered, the
        // ruby offer when it is short. Waiting for either keeps one path for all four.
        ASSERT_TRUE(waitFor([&] { return confirm->getTextDialog() || confirm->getShortageOffer(); }));
        if (c.held < c.price) {
            EXPECT_EQ(confirm->calcNeedRuby(), need);
        }
        for (const char* button : c.presses) press(button);
        ASSERT_TRUE(waitFor([&] { return confirm->getResult() != 0; }));
        EXPECT_EQ(confirm->getResult(), c.result);
        EXPECT_EQ(confirm->getPanel(), nullptr) << "everything closed";
        EXPECT_EQ(confirm->getTextDialog(), nullptr);
        close(confirm);
    }
}

TEST_F(ConfirmBuyEggTest, ACancelOrTheRubyNoticeReturnsToThePanelWithNoResult) {
    // Affordable: the price dialog's close goes back, a second press opens it again.
    ConfirmBuyEgg* confirm = openEgg(30, 30, 7);
    ASSERT_NE(confirm, nullptr);
    // The second round shows that a cancel leaves the panel usable: the same button must open the
    // dialog again, with the same ID and again no result.
    for (int round = 0; round < 2; ++round) {
        release("CsltUnitDtl.egg_cp_button");
        ASSERT_TRUE(stepIs(confirm, ConfirmBuyEgg::STEP_CNFM_CP_BUY));
        ASSERT_NE(confirm->getTextDialog(), nullptr);
        // This ID belongs to a purchase without presents. With presents the same step opens
        // DLT_MSG_confirm_egg instead, as the presents test checks.
        EXPECT_EQ(confirm->getTextDialog()->getDialogID(), "DLT_MSG_confirm_egg_unit");
        press("CstDlgTxt.dialog_close");
        ASSERT_TRUE(stepIs(confirm, ConfirmBuyEgg::STEP_CNFM_RES));
        EXPECT_EQ(confirm->getTextDialog(), nullptr);
        EXPECT_EQ(confirm->getResult(), 0);
    }
    close(confirm);
    // Short of points and of the rubies for them: the notice, then the panel.
    player->mRubyCount = calcRubyForCastlePt(10) - 1;
    confirm = openEgg(20, 30, 7);
    ASSERT_NE(confirm, nullptr);
    release("CsltUnitDtl.egg_cp_button");
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyEgg::STEP_CNFM_RUBY));
    // The player has one ruby less than 10 points cost. The offer opens all the same, and its ruby
    // button leads to the notice instead of a purchase.
    press("dialog_Lack.dialog_ruby");
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyEgg::STEP_CNFM_SHOP));
    ASSERT_NE(confirm->getRubyNotice(), nullptr);
    press("dialog_Lack.dialog_close");
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyEgg::STEP_CNFM_RES));
    EXPECT_EQ(confirm->getRubyNotice(), nullptr);
    // Still 0 after the notice is closed. Callers must not take a closed notice for a cancel here;
    // the confirmation goes on until a purchase or a cancel of the whole.
    EXPECT_EQ(confirm->getResult(), 0);
    EXPECT_NE(confirm->getPanel(), nullptr) << "the panel stays for another press";
    close(confirm);
}

TEST_F(ConfirmBuyEggTest, PresentsAreListedWithTheHelpLineOnlyInThePurchaseDialog) {
    ConfirmBuyEgg* confirm = openEgg(30, 30, 7, true);
    ASSERT_NE(confirm, nullptr);
    // The expected text is put together from the item's own name and the packaged texts, so a
    // changed translation does not break the test. The present is item 6, thirty of them, as
    // openEgg sets it.
    const std::string name = UIUtil::textOf(master->mMasterItemArray.getRecord(6, true)->nameTid.c_str());
    const std::string line = UIUtil::formatText(UIUtil::textOf("DLT_MSG_shop_bonus_detail"), {name, 30});
    const std::string help = UIUtil::textOf("DLT_MSG_shop_bonus_help");
    // Argument 0 gives the text with the help line at its end, argument 1 the one without. Both
    // start with a blank line that sets the list off from the message before it.
    EXPECT_EQ(confirm->getBonusItemText(0), "\n\n" + line + help);
    EXPECT_EQ(confirm->getBonusItemText(1), "\n\n" + line);
    release("CsltUnitDtl.egg_cp_button");
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyEgg::STEP_CNFM_CP_BUY));
    ASSERT_NE(confirm->getTextDialog(), nullptr);
    EXPECT_EQ(confirm->getTextDialog()->getDialogID(), "DLT_MSG_confirm_egg");
    close(confirm);
    // Short with presents: the check first, without the help line; yes leads to the offer.
    confirm = openEgg(10, 30, 7, true);
    ASSERT_NE(confirm, nullptr);
    release("CsltUnitDtl.egg_cp_button");
    // With 10 of 30 points the purchase is 20 short. The presents put this check before the ruby
    // offer; without them the decide press leads to the offer directly.
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyEgg::STEP_CNFM_BONUS_CHECK));
    ASSERT_NE(confirm->getTextDialog(), nullptr);
    EXPECT_EQ(confirm->getTextDialog()->getDialogID(), "DLT_MSG_confirm_bonus");
    press("CstDlgTxt.dialog_yes");
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyEgg::STEP_CNFM_RUBY));
    // The player has no rubies at this point, and the offer still opens. Having the rubies is no
    // condition for seeing it.
    EXPECT_NE(confirm->getShortageOffer(), nullptr);
    EXPECT_EQ(confirm->getResult(), 0);
    close(confirm);
}

TEST_F(ConfirmBuyEggTest, ANewConfirmationTakesOverAndARemovedOneLeavesNothingBehind) {
    ConfirmBuyEgg* first = openEgg(30, 30, 7);
    ASSERT_NE(first, nullptr);
    // As with the workers, the extra reference keeps the replaced confirmation readable after the
    // second one has taken its place.
    first->retain();
    ConfirmBuyEgg* second = openEgg(30, 30, 7);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ConfirmBuyEgg::mpInstance, second);
    EXPECT_EQ(first->getResult(), ConfirmBase::RESULT_CANCEL);
    EXPECT_EQ(first->getPanel(), nullptr);
    close(first);
    first->release();
    UIUnitDetail* panel = second->getPanel();
    ASSERT_NE(panel, nullptr);
    panel->retain();
    // Removing the confirmation must also detach its panel. The panel is retained above, so that
    // its parent can be read even if this drops the last other reference.
    second->removeFromParent();
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
}

// Kind 1 is keen: 100 held of 500 leaves 400, which is priced in rubies and paid from the offer
// with result 6. The ruby and castle point cases hold just their price and end with 5 after one
// press in the item dialog.
TEST_F(ConfirmBuyEggTest, ASpecialEggBuysAtItsPriceOrWithTheMissingKeenInRubies) {
    const struct {
        const char* name;
        int held, price, kind, rubies;
        const char* press;
        int result;
    } cases[] = {
        {"rubies of kind 5", 120, 120, 5, 120, "CstDlgTxt.dialog_ruby", 5},
        {"castle points", 40, 40, 7, 0, "CstDlgTxt.dialog_cp", 5},
        {"keen short, rubies cover it", 100, 500, 1, 1000, "dialog_Lack.dialog_ruby", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->mRubyCount = c.rubies;
        ShopItem item = itemOf(203, 2, 11);
        item.specialEgg = 1;
        item.eggExchange = 1;
        ConfirmBuyEggSpecial* confirm = ConfirmBuyEggSpecial::create(controller);
        ASSERT_NE(confirm, nullptr);
        gui->addChild(confirm);
        confirm->open(c.held, c.price, c.kind, &item);
        ASSERT_NE(confirm->getPanel(), nullptr);
        // The item is passed by pointer to a local variable of the loop. The confirmation must
        // report the same item back, so its ID is compared after open.
        EXPECT_EQ(confirm->getShopItem().id, 203);
        release("SpecialEggDetail.button_buy");
        // A covered price opens the item dialog, missing keen the shortage offer. Either one ends
        // the wait, and the press that follows names a button of the dialog expected.
        ASSERT_TRUE(waitFor([&] { return confirm->getLuckyEggDialog() || confirm->getShortageOffer(); }));
        if (c.kind == 1) {
            EXPECT_EQ(confirm->calcNeedRubyMoney(), calcRubyForKeen(400, true));
        }
        press(c.press);
        ASSERT_TRUE(waitFor([&] { return confirm->getResult() != 0; }));
        EXPECT_EQ(confirm->getResult(), c.result);
        EXPECT_EQ(confirm->getPanel(), nullptr);
        close(confirm);
    }
}

// The special egg's price button: the limited-sale icon for an item without a
// board kind, and the paid-rubies-only and remaining-count balloons taking turns.
TEST_F(ConfirmBuyEggTest, TheSpecialEggsPriceButtonCarriesTheLimitedSaleIconAndItsBalloons) {
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
    creator->setUpCrMdlModels();
    ShopItem item = itemOf(203, 2, 11);
    item.specialEgg = 1;
    item.unitType = 6;  // priced in rubies
    item.appFlag = 0;
    // This flag and the remaining count of 3 each bring one balloon. Together they give the count
    // of 2 that the cycling animation must report.
    item.paidRubyOnly = true;
    item.buyRemainCount = 3;
    ConfirmBuyEggSpecial* confirm = ConfirmBuyEggSpecial::create(controller);
    ASSERT_NE(confirm, nullptr);
    gui->addChild(confirm);
    confirm->open(120, 120, 6, &item);
    ASSERT_NE(confirm->getPanel(), nullptr);
    engine::ui::Widget* button =
        GUIBase::getChildByNameRec(confirm->getPanel()->getRootWidget(), "SpecialEggDetail.button_buy");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getChildrenOfType<GUIShopLimitSaleIcon>().size(), 1u);
    EXPECT_EQ(button->getChildrenOfType<GUIShopPaidRubyOnlyBalloon>().size(), 1u);
    EXPECT_EQ(button->getChildrenOfType<GUIShopBuyRemainCountBalloon>().size(), 1u);
    // The cycling animation is looked up on the panel, while the balloons it switches are children
    // of the button. One animation must handle both, or they would not take turns.
    const auto cycles = confirm->getPanel()->getChildrenOfType<BadgeChangeAnime>();
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0]->getCount(), 2) << "the two balloons take turns";
    close(confirm);
    creator->init();  // the other tests start without the list
}

// --- the ruby payment controllers -----------------------------------------------------------------

class RubyCtrlTest : public ConfirmBuyWorkerTest {
protected:
    // The controllers' open functions take different arguments, so the caller passes a lambda that
    // makes the call. It runs after the node has joined the GUI layer, and the result keeps its
    // own type T.
    template <class T, class Open>
    T* openCtrl(Open open) {
        T* confirm = ConfirmBase::create<T>(controller);
        if (!confirm) return nullptr;
        gui->addChild(confirm);
        open(confirm);
        return confirm;
    }
    // Waits for a dialog that has finished opening, not just for one that exists; the null check
    // covers the frames before it is created. Tests call it before they read rows or press
    // buttons.
    bool dialogOpen(ConfirmResCtrlBase* confirm) {
        return waitFor([&] {
            return confirm->getOpenDialog() && confirm->getOpenDialog()->getState() == UIDialogBase::STATE_OPEN;
        });
    }
    // Waits for the quit step first and compares the result once after it. A wrong result
    // therefore fails at once, and a controller that never quits fails without its result being
    // read.
    bool quitWith(ConfirmResCtrlBase* confirm, int result) {
        return waitFor([&] { return confirm->getStep() == ConfirmResCtrlBase::STEP_QUIT; }) &&
               confirm->getResult() == result;
    }
    // The amount a row or price holder of the open dialog shows.
    static std::string amountIn(ConfirmResCtrlBase* confirm, const char* holder, const char* within = nullptr) {
        // Needs an open dialog, so call it after dialogOpen has succeeded. A missing holder or
        // missing digits give an empty string, which fails a comparison with a number instead of
        // crashing.
        engine::ui::Widget* root = confirm->getOpenDialog()->getRootWidget();
        // Narrows the search to one branch of the dialog. The tournament test uses it to read the
        // NC_ruby holder inside the ruby button and no other of that name.
        if (within) root = GUIBase::getChildByNameRec(root, within);
        engine::ui::Widget* widget = root ? GUIBase::getChildByNameRec(root, holder) : nullptr;
        auto* digits = widget ? dynamic_cast<GUIFont*>(widget->getChildByName(UIUtil::kAmountName)) : nullptr;
        return digits ? digits->getStringValue() : "";
    }
    // A title with its record's icon is decorated text on the title label; a plain one the label's own.
    static std::string titleOf(ConfirmResCtrlBase* confirm) {
        engine::ui::Widget* widget =
            GUIBase::getChildByNameRec(confirm->getOpenDialog()->getRootWidget(), "dialog_title_name");
        // A text that no packaged title equals, so a missing title fails the comparison with a
        // readable message.
        if (!widget) return "<none>";
        // The decorated text is looked for first: where it exists it carries the title, and the
        // label's own string would not be the one to compare.
        for (engine::Node* child : widget->getChildren())
            if (auto* font = dynamic_cast<GUIStFont*>(child)) return font->getStringValue();
        auto* label = dynamic_cast<engine::ui::Label*>(widget);
        return label ? label->getStringValue() : "<none>";
    }
};

TEST_F(RubyCtrlTest, MissingFoodIsPaidWhenTheRubiesCoverItElseTheNoticeNamesTheMissingRubies) {
    // 24 food a ruby: 120 food cost 5.
    ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(
        R"({"ParamArray":[{"id":1,"type":2,"resourceValue":24,"rubyValue":1}]})"));
    // Checks the table before the controller is tested: 120 / 24 = 5 rubies, the number the need
    // and the missing amount below depend on.
    ASSERT_EQ(calcRubyForFood(120, nullptr), 5);
    // With 3 rubies 5 - 3 = 2 are missing, the notice shows 2 and its close ends with 13. With 10
    // the need of 5 is covered and the offer ends with 3, the paid result of these controllers.
    for (const auto& [rubies, result] : {std::pair<int, int>{3, 13}, {10, 3}}) {
        SCOPED_TRACE(rubies);
        // Opened with an empty purse in both cases. If the rubies were compared at opening, the
        // case with 10 could not end as paid.
        player->mRubyCount = 0;
        auto* confirm = openCtrl<ConfirmRubyCtrlLessFood>(
            [](ConfirmRubyCtrlLessFood* c) { c->open(120, ConfirmBase::kTitleConfirm); });
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getStep(), ConfirmResCtrlBase::STEP_CNFM_RUBY);
        EXPECT_EQ(confirm->getRubyNeed(), 5);
        ASSERT_TRUE(dialogOpen(confirm));
        EXPECT_EQ(confirm->getOpenDialog()->getDialogID(), "DLT_MSG_cnfm_ruby_shortage_food");
        EXPECT_EQ(confirm->getOpenDialog()->getParent(), gui) << "on the town's GUI layer";
        EXPECT_EQ(amountIn(confirm, "NC_number1"), "120");
        EXPECT_EQ(confirm->getResult(), 0) << "undecided while the offer is open";
        // Compared at the press: the rubies gained meanwhile count.
        player->mRubyCount = rubies;
        UIDialogBase* offer = confirm->getOpenDialog();
        // The controller lets go of the offer when the notice replaces it. The extra reference
        // allows its parent to be checked after that, and is given back once both paths have met
        // again.
        offer->retain();
        press("dialog_Lack.dialog_ruby");
        if (result == 13) {
            ASSERT_TRUE(waitFor([&] { return confirm->getStep() == ConfirmResCtrlBase::STEP_CNFM_SHOP; }));
            ASSERT_TRUE(dialogOpen(confirm));
            EXPECT_EQ(offer->getParent(), nullptr) << "the offer is taken off its layer";
            EXPECT_EQ(confirm->getOpenDialog()->getDialogID(), "DLT_MSG_cnfm_go_shop");
            EXPECT_EQ(amountIn(confirm, "NC_number1"), "2") << "the missing rubies";
            EXPECT_EQ(confirm->getResult(), 0) << "the notice decides nothing";
            press("dialog_Lack.dialog_close");
        }
        offer->release();
        ASSERT_TRUE(quitWith(confirm, result));
        EXPECT_EQ(confirm->getOpenDialog(), nullptr);
        EXPECT_EQ(player->getRubyCount(), rubies) << "it never spends";
        confirm->removeFromParent();
    }
}

TEST_F(RubyCtrlTest, EachLeafOpensItsShortageDialogTitledAndPricedAndTheRubyButtonPays) {
    ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(
        R"({"ParamArray":[{"id":1,"type":1,"resourceValue":10,"rubyValue":1},
                          {"id":2,"type":2,"resourceValue":5,"rubyValue":1},
                          {"id":3,"type":7,"resourceValue":4,"rubyValue":1}]})"));
    // The league ticket must cost the 30 of LEAGUE1_PLAY_RUBY. The different value for
    // FREE_PLAY_RUBY would show up if the ticket took the general price.
    setValues(R"({"id": 5, "key": "FREE_PLAY_RUBY", "value": 10}, {"id": 1, "key": "LEAGUE1_PLAY_RUBY", "value": 30})");
    // Expected prices come from the same functions the shop uses, so this test checks which
    // resource and amount each controller prices, not the conversion itself. The keen and food
    // case must be the sum of two separate conversions.
    const int keen = calcRubyForKeen(100, true), food = calcRubyForFood(50, nullptr), cp = calcRubyForCastlePt(40);
    ASSERT_GT(keen, 0);
    ASSERT_GT(cp, 0);
    using Opener = std::function<ConfirmRubyCtrl*()>;
    // The openers return the common base pointer, so one loop can drive four controller types
    // whose open functions differ. A null row means the first amount is not checked for that
    // dialog.
    const struct {
        const char* what;
        Opener open;
        const char* dialogID;
        int price;
        const char* row;  // the first row's amount
    } cases[] = {
        {"keen", [&] { return openCtrl<ConfirmRubyCtrlLessKeen>([](auto* c) { c->open(100, ConfirmBase::kTitleConfirm); }); },
         "DLT_MSG_cnfm_ruby_shortage_keen", keen, "100"},
        {"castle points", [&] { return openCtrl<ConfirmRubyCtrlLessCP>([](auto* c) { c->open(40, ConfirmBase::kTitleConfirm); }); },
         "DLT_MSG_cnfm_ruby_shortage_cp", cp, nullptr},
        {"keen and food",
         [&] { return openCtrl<ConfirmRubyCtrlLessKeenFood>([](auto* c) { c->open(100, 50, ConfirmBase::kTitleConfirm); }); },
         "DLT_MSG_cnfm_ruby_shortage_kf", keen + food, "100"},
        {"league ticket", [&] { return openCtrl<ConfirmRubyCtrlNoTicket>([](auto* c) { c->open(0, ConfirmBase::kTitleConfirm); }); },
         "DLT_MSG_cnfm_ruby_shortage_ticket", 30, "1"},
    };
    const std::string title = UIUtil::textOf(ConfirmBase::kTitleConfirm);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Just the price and nothing over. A controller that asked for one ruby more would end in
        // the shop notice and fail the wait for the paid result.
        player->mRubyCount = c.price;
        ConfirmRubyCtrl* confirm = c.open();
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(dialogOpen(confirm));
        EXPECT_EQ(confirm->getOpenDialog()->getDialogID(), c.dialogID);
        EXPECT_EQ(confirm->getRubyNeed(), c.price);
        EXPECT_EQ(titleOf(confirm), title);
        if (c.row) {
            EXPECT_EQ(amountIn(confirm, "NC_number1"), c.row);
        }
        // The four dialogs need not share one screen, so the button's prefix is taken from the
        // dialog that is open.
        press((confirm->getOpenDialog()->getScreenName() + ".dialog_ruby").c_str());
        ASSERT_TRUE(quitWith(confirm, ConfirmBase::RESULT_PAID));
        confirm->removeFromParent();
    }
}

TEST_F(RubyCtrlTest, TheTournamentTicketShowsTheDefaultTicketAtItsPriceWhateverThePrice) {
    // Small prices such as 3 or 4 are also valid ticket kinds for priceOfKind. A price mistaken
    // for a kind would change the icon, which must stay the default ticket's for every price here,
    // 0 and 495 included.
    for (int price : {0, 1, 3, 4, 5, 6, 495}) {
        SCOPED_TRACE(price);
        auto* confirm = openCtrl<ConfirmRubyCtrlNoTicketGCT>(
            [price](ConfirmRubyCtrlNoTicketGCT* c) { c->open(price, ConfirmBase::kTitleConfirm); });
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(dialogOpen(confirm));
        EXPECT_EQ(confirm->getRubyNeed(), price);
        engine::ui::Widget* row = GUIBase::getChildByNameRec(confirm->getOpenDialog()->getRootWidget(), "NC_number1");
        ASSERT_NE(row, nullptr);
        auto* icon = dynamic_cast<engine::ui::ImageView*>(row->getChildByName(UIUtil::kIconName));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTextureName(),
                  "icon_item_" + std::to_string(UILackDialog::ticketItemType(ConfirmRubyCtrlNoTicketGCT::kDefaultTicketKind)));
        EXPECT_EQ(amountIn(confirm, "NC_ruby", "dialog_Lack.dialog_ruby"), std::to_string(price));
        // Removed while its dialog is still open. The reference held here lets the controller be
        // asked for the dialog afterwards, which must be null by then.
        confirm->retain();
        confirm->removeFromParent();
        EXPECT_EQ(confirm->getOpenDialog(), nullptr) << "its dialog goes with it";
        confirm->release();
    }
}

TEST_F(RubyCtrlTest, TheTrophyEntryReadsItsTwoRubyButtons) {
    // Four different prices, so the price reported at the end shows which key was read: single or
    // team entry, plain or bonus.
    setValues(R"({"id": 3, "key": "TROPHY1_PLAY_RUBY", "value": 40}, {"id": 4, "key": "TROPHY_MULTI_PLAY_RUBY", "value": 45},
                 {"id": 603, "key": "TROPHY1_BONUS", "value": 80}, {"id": 604, "key": "TROPHY_MULTI_BONUS", "value": 90})");
    // The plain ruby button ends with 3 and the one ending in _r with 4, so the caller can tell
    // the bonus entry from the plain one. The last case holds 79 of 80: the notice must show 1
    // missing and its close gives 13.
    const struct {
        bool single;
        const char* button;
        int rubies, price, result;
    } cases[] = {
        {true, "dlg_trp_tk_lack.dialog_ruby", 40, 40, 3},   {true, "dlg_trp_tk_lack.dialog_ruby_r", 80, 80, 4},
        {false, "dlg_trp_tk_lack.dialog_ruby", 45, 45, 3},  {false, "dlg_trp_tk_lack.dialog_ruby_r", 90, 90, 4},
        {true, "dlg_trp_tk_lack.dialog_ruby_r", 79, 80, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.single ? " single" : " team") + " " + std::to_string(c.rubies));
        player->mRubyCount = c.rubies;
        auto* confirm = openCtrl<ConfirmTrophyEntryByRubyCtrl>(
            [&](ConfirmTrophyEntryByRubyCtrl* t) { t->open(5, c.single, ConfirmBase::kTitleConfirm); });
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(dialogOpen(confirm));
        press(c.button);
        if (c.result == 13) {
            ASSERT_TRUE(waitFor([&] { return confirm->getStep() == ConfirmResCtrlBase::STEP_CNFM_SHOP; }));
            ASSERT_TRUE(dialogOpen(confirm));
            EXPECT_EQ(amountIn(confirm, "NC_number1"), std::to_string(c.price - c.rubies));
            press("dialog_Lack.dialog_close");
        }
        ASSERT_TRUE(quitWith(confirm, c.result));
        // The price must still be readable after the controller has quit, since the button pressed
        // is what settled it.
        EXPECT_EQ(confirm->getPrice(), c.price);
        confirm->removeFromParent();
    }
}

TEST_F(RubyCtrlTest, TicketsAndRaidPassesArePricedByTheirTuningValues) {
    setValues(R"({"id": 1, "key": "LEAGUE1_PLAY_RUBY", "value": 30}, {"id": 2, "key": "LEAGUE2_PLAY_RUBY", "value": 31},
                 {"id": 3, "key": "TROPHY1_PLAY_RUBY", "value": 33}, {"id": 4, "key": "TROPHY_MULTI_PLAY_RUBY", "value": 34},
                 {"id": 5, "key": "FREE_PLAY_RUBY", "value": 10}, {"id": 413, "key": "SOLO_RAID", "value": 25},
                 {"id": 414, "key": "MULTI_RAID", "value": 26})");
    // Kinds 0, 1 and 3 to 6 each have a value of their own. Kind 2 costs the 10 of FREE_PLAY_RUBY,
    // and so do 7 and the unknown 42, which makes that value the fallback.
    const struct {
        int kind, price;
    } tickets[] = {{0, 30}, {1, 31}, {2, 10}, {3, 33}, {4, 34}, {5, 25}, {6, 26}, {7, 10}, {42, 10}};
    for (const auto& t : tickets) EXPECT_EQ(ConfirmRubyCtrlNoTicket::priceOfKind(t.kind), t.price) << t.kind;
    player->decodeItemArr(Json::Value(Json::arrayValue));
    Json::Value items(Json::arrayValue);
    // Different counts for the two pass items, 4 of item 29 and 7 of item 30, so the number in the
    // dialog shows which of them was looked up.
    for (const auto& [id, count] : {std::pair<int, int>{29, 4}, {30, 7}}) {
        Json::Value item;
        item["itemID"] = id;
        item["count"] = count;
        items.append(item);
    }
    player->decodeItemArr(items);
    // Kind 61 goes with the solo raid's price of 25 and item 29, kind 62 with the multi raid's 26
    // and item 30. Kind 0 is treated like 62, so an unset kind still gets a price and a dialog.
    const struct {
        int passKind, price, item;
        const char* held;  // the passes of that item still held, in the dialog's frame
    } passes[] = {{61, 25, 29, "4"}, {62, 26, 30, "7"}, {0, 26, 30, "7"}};
    for (const auto& p : passes) {
        SCOPED_TRACE(p.passKind);
        auto* confirm =
            openCtrl<ConfirmRubyCtrlLessSubduePass>([&](ConfirmRubyCtrlLessSubduePass* c) { c->open(p.passKind); });
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getRubyNeed(), p.price);
        EXPECT_EQ(ConfirmRubyCtrlLessSubduePass::itemOfKind(p.passKind), p.item);
        ASSERT_TRUE(dialogOpen(confirm));
        auto* dialog = dynamic_cast<UITextDialog*>(confirm->getOpenDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getDialogID(), ConfirmRubyCtrlLessSubduePass::kDialogID);
        // The held passes are written in a text label of the dialog and not as digits in a row, so
        // amountIn cannot read them.
        Util::LabelASFont* held = dialog->getLabelAS(dialog->getLimitLabel());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->getString(), p.held);
        confirm->removeFromParent();
    }
}

// A leaf that opens no dialog: nothing would ever answer.
class NoDialogRubyCtrl : public ConfirmRubyCtrl {
public:
    void open() { openCommon(1, ConfirmBase::kTitleConfirm); }

protected:
    // A need above 0, so the controller has something to ask for and cannot end because nothing is
    // due.
    int calcNeedRuby() const override { return 1; }
    // Left empty so that no dialog exists after openCommon. The controller has to notice this by
    // itself, as there is no button that could ever end it.
    void openRubyConfirmDlg() override {}
};

TEST_F(RubyCtrlTest, AControllerWhoseDialogCannotOpenEndsWithThirteen) {
    auto* confirm = openCtrl<NoDialogRubyCtrl>([](NoDialogRubyCtrl* c) { c->open(); });
    ASSERT_NE(confirm, nullptr);
    // One frame is enough: the missing dialog must be noticed on the first update and reported as
    // a cancel, so a caller that polls the result is not left waiting.
    pump.step(1);
    EXPECT_EQ(confirm->getStep(), ConfirmResCtrlBase::STEP_QUIT);
    EXPECT_EQ(confirm->getResult(), ConfirmBase::RESULT_CANCEL);
    confirm->removeFromParent();
}

}  // namespace
}  // namespace apitest
