// The worker purchase confirmation on a test shop table and the packaged
// dialog records: each item's first dialog, the shortage offers, the free
// boost tickets, keen packs and paid-only rubies; and the purchase dialogs'
// buttons.
#include <string>

#include "TownMenuKit.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/growth/ConfirmBuyWorker.h"
#include "CastleTown/ui/UIBuyLuckyEggDialog.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UISavingTimeDialog.h"
#include "CastleTown/ui/UIWorkerBuyDialog.h"
#include "GUI/ErrorDialog.h"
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

class ConfirmBuyWorkerTest : public TownMenuTest {
protected:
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
    void setDragonMedalRubies(int on) {
        setValues(R"({"id": 42, "key": "BOOST_TRAINING_1440", "value": 401},
                     {"id": 43, "key": "BOOST_TRAINING_4320", "value": 402},
                     {"id": 44, "key": "BOOST_TRAINING_10080", "value": 403},
                     {"id": 576, "key": "DRAGON_MEDAL_RUBY_BUY", "value": )" +
                  std::to_string(on) + "}");
    }
    static ShopItem itemOf(int id, int cat1, int itemKind) {
        ShopItem item;
        item.id = id;
        item.cat1 = cat1;
        item.itemKind = itemKind;
        return item;
    }
    ConfirmBuyWorker* openConfirm(int id, const ShopItem* item = nullptr) {
        ConfirmBuyWorker* confirm = ConfirmBuyWorker::create(controller);
        if (!confirm) return nullptr;
        gui->addChild(confirm);
        confirm->open(id, item);
        return confirm;
    }
    void press(const char* button) {
        pump.step(10);  // past the opening
        release(button);
    }
    bool decided(ConfirmBuyWorker* confirm) {
        return waitFor([&] { return confirm->getResult() != 0; });
    }
    bool stepIs(ConfirmBuyWorker* confirm, ConfirmBuyWorker::EStep step) {
        return waitFor([&] { return confirm->getStep() == step; });
    }
    static void close(ConfirmBuyWorker* confirm) {
        confirm->readyToClose();
        confirm->removeFromParent();
    }
};

TEST_F(ConfirmBuyWorkerTest, AKeenWorkerHeldBuysAtOnceAndAShortOneOffersTheMissingKeenForRubies) {
    const int missing = 300 - 120;
    const int need = calcRubyForKeen(missing, true);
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
        if (c.keen < 300) {
            ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_RES_AND_RUBY));
            ASSERT_NE(confirm->getShortageOffer(), nullptr);
            EXPECT_EQ(confirm->calcNeedRuby(), need);
            EXPECT_EQ(confirm->getResult(), 0);
            press("dialog_Lack.dialog_ruby");
        }
        if (c.notice) {
            ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_SHOP));
            ASSERT_NE(confirm->getRubyNotice(), nullptr);
            EXPECT_EQ(confirm->getResult(), 0);
            press("dialog_Lack.dialog_close");
        }
        ASSERT_TRUE(decided(confirm));
        EXPECT_EQ(confirm->getResult(), c.result);
        EXPECT_EQ(confirm->getWorkerDialog(), nullptr);
        EXPECT_EQ(confirm->getShortageOffer(), nullptr);
        close(confirm);
    }
}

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

TEST_F(ConfirmBuyWorkerTest, ADragonMedalShortageIsPricedByItsOwnCurveAndOffersNoRubiesWithoutValue576) {
    player->mDragonMedalCount = 20;
    player->mRubyCount = 100000;
    ConfirmBuyWorker* confirm = openConfirm(104);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->calcNeedRuby(), calcRubyForDragonMedal(30));
    press("dialog_saving_time.dialog_dragon");
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_RES_AND_RUBY));
    ASSERT_NE(confirm->getCurrentDialog(), nullptr);
    press("CstDlgTxt.dialog_ruby");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 6);
    close(confirm);

    setDragonMedalRubies(0);
    confirm = openConfirm(104);
    press("dialog_saving_time.dialog_dragon");
    ASSERT_TRUE(stepIs(confirm, ConfirmBuyWorker::STEP_CNFM_RES_AND_RUBY));
    auto* notice = dynamic_cast<UITextDialog*>(confirm->getCurrentDialog());
    ASSERT_NE(notice, nullptr);
    engine::ui::Widget* ruby = GUIBase::getChildByNameRec(notice->getRootWidget(), "CstDlgTxt.dialog_ruby");
    ASSERT_NE(ruby, nullptr);
    EXPECT_FALSE(ruby->isVisible()) << "no ruby offer";
    press("CstDlgTxt.dialog_close");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 13);
    close(confirm);
}

TEST_F(ConfirmBuyWorkerTest, WhatNoDialogCanPriceEndsWith13AtOnce) {
    const ShopItem hold = itemOf(601, 6, 6);
    const struct {
        const char* name;
        int id;
        const ShopItem* item;
    } cases[] = {{"an ID without a record", 999, nullptr},
                 {"a worker in castle points", 105, nullptr},
                 {"a boost without its listed item", 401, nullptr},
                 {"a unit hold", 601, &hold}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmBuyWorker* confirm = openConfirm(c.id, c.item);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getResult(), 13);
        EXPECT_EQ(confirm->getStep(), ConfirmBuyWorker::STEP_QUIT);
        EXPECT_EQ(confirm->getWorkerDialog(), nullptr);
        EXPECT_EQ(confirm->getPurchaseDialog(), nullptr);
        close(confirm);
    }
}

TEST_F(ConfirmBuyWorkerTest, TheMTicketPaysTheThreeDayBoostWithYesWhileOneIsLeft) {
    ShopItem boost = itemOf(402, 4, 10);
    boost.effScale = 3;
    player->mFreeBoostTicketCount[1] = 1;
    ConfirmBuyWorker* confirm = openConfirm(402, &boost);
    ASSERT_NE(confirm, nullptr);
    UIWorkerBuyDialog* dialog = confirm->getPurchaseDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->hasFreeTicket());
    EXPECT_EQ(confirm->getTicketKind(), 44);
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_ok"), UIDialogBase::DLG_BTN_YES);
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_no"), UIDialogBase::DLG_BTN_NO);
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_ruby"), UIDialogBase::DLG_BTN_NONE);
    press("dialog_worker_buy.dialog_ok");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 5);
    close(confirm);

    // The ticket went meanwhile: the error and a cancel.
    confirm = openConfirm(402, &boost);
    player->mFreeBoostTicketCount[1] = 0;
    press("dialog_worker_buy.dialog_ok");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 13);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_less_free_bst_ticket");
    close(confirm);
    for (ErrorDialog* d : dialogs()) d->removeFromParent();
}

TEST_F(ConfirmBuyWorkerTest, ABoostWithoutItsTicketShowsOnlyTheRubyPriceAndNoCancels) {
    ShopItem boost = itemOf(401, 4, 10);
    player->mFreeBoostTicketCount[1] = 3;  // the M ticket pays another boost
    player->mRubyCount = 200;
    ConfirmBuyWorker* confirm = openConfirm(401, &boost);
    ASSERT_NE(confirm, nullptr);
    UIWorkerBuyDialog* dialog = confirm->getPurchaseDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->hasFreeTicket());
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_ruby"), UIDialogBase::DLG_BTN_RUBY);
    EXPECT_EQ(dialog->btnNameToType("dialog_worker_buy.dialog_ok"), UIDialogBase::DLG_BTN_NONE);
    EXPECT_EQ(std::string(UIWorkerBuyDialog::trainingDetailOf(401)), "BOOST_TRAINING_1440_TEXT");
    press("dialog_worker_buy.dialog_ruby");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 5);
    close(confirm);

    confirm = openConfirm(401, &boost);
    press("dialog_worker_buy.dialog_close");
    ASSERT_TRUE(decided(confirm));
    EXPECT_EQ(confirm->getResult(), 13);
    close(confirm);
}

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
    first->retain();
    ASSERT_NE(first->getWorkerDialog(), nullptr);
    ConfirmBuyWorker* second = openConfirm(103);
    EXPECT_EQ(ConfirmBuyWorker::mpInstance, second);
    EXPECT_EQ(first->getResult(), 13);
    EXPECT_EQ(first->getWorkerDialog(), nullptr);
    close(first);
    first->release();
    // A removed confirmation leaves no dialog behind.
    UISavingTimeDialog* dialog = second->getWorkerDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->retain();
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
    for (const auto& c : cases) EXPECT_EQ(dialog->btnNameToType(c.name), c.button) << c.name;
    dialog->setRookieRubyDiscountBalloon(12);
    engine::ui::Widget* balloon = GUIBase::getChildByNameRec(dialog->getRootWidget(), "blowoff_frame_money");
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    dialog->removeFromParent();
}

}  // namespace
}  // namespace apitest
