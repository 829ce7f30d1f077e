// The building touch menu base: opening (at once or after the requests it
// waits for), closing, information dialogs, the confirmations' results and
// the worker purchase, on a laboratory-like menu and the packaged menu layout.
#include "CastleTown/BldgTouchBase.h"

#include <algorithm>

#include "TownMenuKit.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/ui/CsltUIInfoCtrl.h"
#include "CastleTown/RubyShopCtrl.h"
#include "CastleTown/ShopItem.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "Util/net/HttpManager.h"
#include "engine/input/KeypadDispatcher.h"
#include "support/DialogKit.h"

namespace apitest {
namespace {

using CslTown::BldgUI;

// One-point curves: keen 1 ruby per 10, food 1 per 5, time 3 per minute.
const char* kRubyCurves = R"({"ParamArray":[
  {"id":1,"type":1,"resourceValue":10,"rubyValue":1},
  {"id":2,"type":2,"resourceValue":5,"rubyValue":1},
  {"id":3,"type":3,"resourceValue":1,"rubyValue":3}]})";

// Fixture for the menu tests: one laboratory-like building stands in the town, its menu still
// closed. Each test taps it when its own preparations are done, because tutorial, worker flags and
// request queue are set up before the tap in several of them.
class BldgMenuTest : public TownMenuTest {
protected:
    // The base must run first, since it provides the master data and town used here. If the curves
    // fail to load, the ASSERT ends the set-up and the test body is not run, so menu is not used
    // while null.
    void SetUp() override {
        TownMenuTest::SetUp();
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(std::string(kRubyCurves)));
        menu = putLab();
    }
    // The dialog shown by the confirmation, once it takes buttons.
    void pressDialog(const char* button) {
        // The frame counts are part of the check: eight frames carry the dialog past its opening,
        // and ten after the button let it close and the menu act on the result. Shortening either
        // makes the tests look too early.
        pump.step(8);  // past the opening
        release(button);
        pump.step(10);  // its closing, then the menu's frame
    }

    // Plain pointer, replaced when a test puts a new laboratory and set back to null by the test
    // that removes the building.
    TestLabMenu* menu = nullptr;
};

TEST_F(BldgMenuTest, ATapOpensTheMenuOnTheInterfaceLayerWithItsRowsAndTheCloseButtonShutsIt) {
    ASSERT_TRUE(menu->touched());
    BldgUI* ui = menu->getMenu();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getParent(), gui);
    EXPECT_TRUE(menu->isMenuOpen());
    EXPECT_FALSE(hud->isOpen()) << "the HUD closes under a menu";
    EXPECT_EQ(menu->getCloseName(), "CsltLab.close");
    // Rows by the table's names; the unhired laboratory worker gives the lock names.
    player->mCastleInfo.mWorkerFlag.setBits(0);
    EXPECT_NE(ui->getButton("CsltLab.bldg_make_lock"), nullptr);
    EXPECT_NE(ui->getButton("CsltLab.labo_yuni_Button"), nullptr) << "no worker: its own name";
    EXPECT_NE(ui->getButton("CsltLab.bldg_func_lock"), nullptr);
    EXPECT_NE(BldgUI::getChildByNameRec(ui->getRootWidget(), "CsltLab.INF_labo_info"), nullptr)
        << "the info button takes the building's name";
    // The extra reference keeps the menu object alive after its closing, so that its parent can
    // still be read. The release below balances it.
    ui->retain();
    release("CsltLab.close");
    EXPECT_EQ(menu->getMenu(), nullptr);
    EXPECT_EQ(ui->getParent(), nullptr);
    ui->release();
    EXPECT_TRUE(hud->isOpen());
    EXPECT_TRUE(menu->pushed.empty()) << "the close button is the base's";
}

TEST_F(BldgMenuTest, HiredWorkersGiveTheButtonsTheirOwnNames) {
    // Sets the flags 0 to 7 before the tap, the opposite of the zero mask in the test above, so
    // the same rows are found under their own names and no longer under the lock names.
    player->mCastleInfo.mWorkerFlag.setBits(0xff);
    menu->touched();
    BldgUI* ui = menu->getMenu();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->getButton("CsltLab.labo_ken_Button"), nullptr);
    EXPECT_NE(ui->getButton("CsltLab.labo_kenkyuu_Button"), nullptr);
    EXPECT_EQ(ui->getButton("CsltLab.bldg_make_lock"), nullptr);
    release("CsltLab.labo_ken_Button");
    // The building receives the full name, with the layout's prefix, exactly once.
    EXPECT_EQ(menu->pushed, std::vector<std::string>{"CsltLab.labo_ken_Button"});
    EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr) << "a handled name is consumed";
}

TEST_F(BldgMenuTest, TheBackKeyClosesTheMenuUnlessTheTutorialLocksTheWindowOrTheCloseButton) {
    // The rows with a tutorial differ in two independent ways: with state 5 the window is locked
    // although lockAll is false, and with state 30, which is free by itself, lockAll alone is
    // enough to keep the menu open.
    const struct {
        const char* name;
        int waitState;  // -1: no tutorial
        bool lockAll;
        bool closes;
    } cases[] = {{"no tutorial", -1, false, true},
                 {"a free wait", 30, false, true},
                 {"the window locked", 5, false, false},
                 {"every button locked", 30, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.waitState >= 0) {
            useTutorial(c.waitState, c.lockAll);
        } else {
            tutorial.reset();
        }
        // The locked rows end with the menu still open, so it is closed here to give the next row
        // a fresh opening under its own tutorial state.
        menu->closeMenu();
        menu->touched();
        ASSERT_NE(menu->getMenu(), nullptr);
        // The key goes straight to the menu here, without the dispatcher. The result is read one
        // frame later, when the menu has had its turn to close.
        menu->getMenu()->keyBackClicked();
        pump.step(1);
        EXPECT_EQ(menu->getMenu() == nullptr, c.closes);
        EXPECT_TRUE(menu->pushed.empty());
    }
}

TEST_F(BldgMenuTest, TheDevicesBackKeyOverAConfirmationCancelsItAndLeavesTheMenuOpen) {
    menu->touched();
    // Unlike the test above, the key goes through the dispatcher, because the point is which of
    // two open windows receives it.
    engine::KeypadDispatcher* keys = director()->getKeypadDispatcher();
    menu->openConfirmLvUpDialog(CslTown::BUILDING_TYPE_LAB, true, 500, 500, 30);
    pump.step(8);
    keys->dispatchBackClicked();
    pump.step(10);
    EXPECT_EQ(menu->getConfirm(), nullptr) << "the confirmation took the key";
    // Two more frames show that the key is not kept and applied to the menu once the confirmation
    // is gone.
    pump.step(2);
    EXPECT_NE(menu->getMenu(), nullptr) << "and the menu did not";
    // With no confirmation in front, the same key now reaches the menu and closes it within a
    // frame.
    keys->dispatchBackClicked();
    pump.step(1);
    EXPECT_EQ(menu->getMenu(), nullptr);
}

TEST_F(BldgMenuTest, AnInfoNameOpensItsDialogAndNothingElseRunsUntilItsButton) {
    // Record and text must be in place before the button is released: without a record the menu
    // shows the error dialog instead, as the next test checks.
    ASSERT_TRUE(testkit::useDialogRecords(R"({"dlgTID": "DLT_INF_labo_info", "b1btn": 3})"));
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray": [{"tid": "DLT_INF_labo_info", "txtString": "The laboratory hatches eggs."}]})"));
    menu->touched();
    // The dialog's ID is made from the part after the dot with DLT_ in front:
    // CsltLab.INF_labo_info gives DLT_INF_labo_info.
    release("CsltLab.INF_labo_info");
    auto* info = dynamic_cast<UIInfoDialogBase*>(menu->getInfoDialog());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getDialogID(), "DLT_INF_labo_info");
    EXPECT_EQ(info->getParent(), scene) << "on the controller's parent layer";
    // Held so that its parent can be checked after the menu has let go of the dialog.
    info->retain();
    EXPECT_TRUE(menu->pushed.empty());
    release("CsltLab.labo_yuni_Button");
    EXPECT_TRUE(menu->pushed.empty()) << "ignored while the dialog is open";
    // The ignored name is dropped by hand, so that it cannot count as a press once the dialog
    // closes and the menu listens again.
    InputManager::getInstance()->clearLastReleased();
    pump.step(8);
    release("dialog_info.dialog_ok");
    pump.step(10);
    EXPECT_EQ(menu->getInfoDialog(), nullptr);
    EXPECT_EQ(info->getParent(), nullptr);
    info->release();
    // The same button that was ignored before now arrives, and a count of one shows that the
    // earlier press was not delivered late.
    release("CsltLab.labo_yuni_Button");
    EXPECT_EQ(menu->pushed.size(), 1u);
}

TEST_F(BldgMenuTest, InfoDialogsNeedANameLongerThanFiveAndFallBackToTheErrorDialog) {
    // The length is that of the whole name: x.INF_a has seven characters and opens a dialog
    // although its part after the dot has five, while INF_a alone has five and does not.
    // CsltLab.info is long enough but has no INF_ part, so it goes to the building as an ordinary
    // button.
    const struct {
        const char* name;
        const char* dialog;  // "" none
    } cases[] = {{"CsltSign.INF_sign_info", "DLT_INF_sign_info"},
                 {"x.INF_a", "DLT_INF_a"},
                 {"INF_a", ""},
                 {"CsltLab.info", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu->closeMenu();
        // A new laboratory for each row starts with no recorded presses. The third row leaves a
        // name behind, which would break the exact one-name comparison in the fourth.
        menu = putLab();
        menu->touched();
        release(c.name);
        UIDialogBase* dialog = menu->getInfoDialog();
        if (*c.dialog == 0) {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_EQ(menu->pushed, std::vector<std::string>{c.name}) << "the building's own name";
            continue;
        }
        ASSERT_NE(dialog, nullptr) << "no record: the error dialog";
        EXPECT_NE(dynamic_cast<ErrorDialog*>(dialog), nullptr);
        EXPECT_EQ(dialog->getDialogID(), c.dialog);
        EXPECT_TRUE(menu->pushed.empty());
        // Taken down by hand, as no button is pressed in this test and the next row should start
        // without a dialog.
        dialog->removeFromParent();
    }
}

TEST_F(BldgMenuTest, ATapWhileAWaitedRequestIsQueuedShowsTheBusyMarkAndOpensOnceTheQueueIsIdle) {
    // One of the two listed requests in the queue is enough to hold the menu back; 44 is never
    // queued here.
    menu->waitList = {43, 44};
    // The answer is scripted before the queue is sent, since the menu can open only after the
    // request has been answered and the queue is idle.
    server.script("lab/construction", parse(R"({})"));
    controller->addActCmd(TestCmd(43));
    // The tap counts as taken even though no menu appears yet; the opening is remembered as
    // pending.
    ASSERT_TRUE(menu->touched());
    EXPECT_EQ(menu->getMenu(), nullptr);
    EXPECT_TRUE(menu->isReopenPending());
    ASSERT_NE(WaitingMark::mpInstance, nullptr);
    EXPECT_EQ(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    // Passing frames alone must not open the menu while the request has not been sent.
    pump.step(2);
    EXPECT_EQ(menu->getMenu(), nullptr) << "still queued";
    controller->sendActCmdForce();
    ASSERT_TRUE(waitFor([&] { return menu->getMenu() != nullptr; }));
    // The waiting tap leads to a single opening, however many frames the queue needed.
    EXPECT_EQ(menu->opens, 1);
    EXPECT_FALSE(menu->isReopenPending());
    EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    // A request it does not wait for leaves the tap alone.
    menu->closeMenu();
    // Request 22 is not in the wait list, so the menu opens within the tap itself although the
    // queue is not empty.
    controller->addActCmd(TestCmd(22));
    menu->touched();
    EXPECT_NE(menu->getMenu(), nullptr);
    EXPECT_EQ(menu->opens, 2);
}

TEST_F(BldgMenuTest, ABuildingGoneWhileItsMenuWaitsTakesTheBusyMarkDown) {
    menu->waitList = {43};
    controller->addActCmd(TestCmd(43));
    ASSERT_TRUE(menu->touched());
    ASSERT_NE(WaitingMark::mpInstance, nullptr);
    ASSERT_EQ(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    // A re-entry takes the field down before the queue was idle.
    menu->removeFromParent();
    // The building may be destroyed with its removal, so the pointer is not kept.
    menu = nullptr;
    // Request 43 is still unsent here, so the mark goes down because of the removal and not
    // because the queue became idle.
    pump.step(1);
    EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
}

// A shortage is offered in the shortage dialog; rubies that do not cover it
// bring the missing-rubies notice, whose close cancels.
TEST_F(BldgMenuTest, LevelUpResultsSevenAndEightStartItOnlyEightWithRubiesAndTheNoticeCancels) {
    // The player's laboratory and a keen maximum above the price: the dialog shows it.
    setPlayer(R"({"lab": [{"labID": 1, "lv": 1}], "castleInfo": {"castleLv": 1}})");
    ASSERT_TRUE(master->mMasterCastleArray.initWithJsonText(std::string(R"({"ParamArray":[{"lv":1,"moneyMax":5000}]})")));
    // The controller records its starts: false stands for a start paid with keen, true for one
    // that uses rubies.
    TestLvUpCtrl* lvUp = putLvUp();
    menu->setBldgLvUpCtrl(lvUp);
    // Traced with a price of 500: having 500 pays at once with result 7. Having 100 leaves 400
    // short, which is 40 rubies at one per ten keen, so 50 rubies cover it with result 8, while 0
    // rubies bring the notice and end in 13, like a plain cancel. The two cancelled rows start
    // nothing and leave the menu open.
    const struct {
        const char* name;
        int have;
        int rubies;
        std::vector<const char*> buttons;
        int result;
        std::vector<bool> starts;
        bool menuStays;
    } cases[] = {{"paid with keen", 500, 0, {"dialog_lvup.dialog_money"}, 7, {false}, false},
                 {"short: paid with rubies", 100, 50, {"dialog_lvup.dialog_money", "dialog_Lack.dialog_ruby"}, 8,
                  {true}, false},
                 {"short of rubies: the notice", 100, 0,
                  {"dialog_lvup.dialog_money", "dialog_Lack.dialog_ruby", "dialog_Lack.dialog_close"}, 13, {}, true},
                 {"cancelled", 500, 0, {"dialog_lvup.dialog_close"}, 13, {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level-up controller is shared by the rows, so its record is emptied to compare each
        // row's starts alone.
        lvUp->starts.clear();
        player->mRubyCount = c.rubies;
        // The paid rows have closed the menu themselves, the cancelled ones have not; closing
        // first makes the tap open a new menu in both situations.
        menu->closeMenu();
        menu->touched();
        menu->openConfirmLvUpDialog(CslTown::BUILDING_TYPE_LAB, true, c.have, 500, 30);
        auto* confirm = menu->getConfirm();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getResult(), 0) << "undecided";
        release("CsltLab.labo_yuni_Button");
        EXPECT_TRUE(menu->pushed.empty()) << "no presses while a confirmation is open";
        // Without this the ignored press would still be the last released name when the
        // confirmation closes.
        InputManager::getInstance()->clearLastReleased();
        // The menu drops the confirmation as soon as it is decided, so a reference is held until
        // the result has been read.
        confirm->retain();
        // A row with several buttons walks through successive dialogs, and each press waits for
        // the opening of the dialog it belongs to.
        for (const char* button : c.buttons) pressDialog(button);
        EXPECT_EQ(confirm->getResult(), c.result);
        confirm->release();
        EXPECT_EQ(menu->getConfirm(), nullptr);
        EXPECT_EQ(lvUp->starts, c.starts);
        EXPECT_EQ(menu->getMenu() != nullptr, c.menuStays);
        // Even the row without rubies must not lead into the ruby shop, because its notice is
        // closed and not followed.
        EXPECT_EQ(CslTown::RubyShopCtrl::mpInstance, nullptr);
    }
    EXPECT_EQ(hud->mShopBadgeCount, CslTown::GetShopBadgeCount()) << "the shop badge after a start";
}

TEST_F(BldgMenuTest, FinishNowPaysTheTimePriceAndWarnsWhenNothingIsBuilding) {
    TestLvUpCtrl* lvUp = putLvUp();
    menu->setBldgLvUpCtrl(lvUp);
    // Set before the dialog is opened, because the dialog is checked below for carrying this kind.
    menu->setEndImmKind(1);
    lvUp->building = true;
    lvUp->remain = 600;  // 10 minutes: 30 rubies
    player->mRubyCount = 100;
    menu->touched();
    EXPECT_TRUE(menu->canEndImmediately());
    menu->openConfirmEndImmDialog();
    auto* confirm = dynamic_cast<CslTown::ConfirmEndImm*>(menu->getConfirm());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getEndImmKind(), 1);
    EXPECT_EQ(confirm->getPrice(), 30);
    pressDialog("dialog_saving_time.dialog_ruby");
    // True records an end that was paid for; the 30 rubies have been taken from the 100 at the
    // same time.
    EXPECT_EQ(lvUp->ends, std::vector<bool>{true});
    EXPECT_EQ(player->getRubyCount(), 70);
    EXPECT_EQ(menu->getMenu(), nullptr);
    // Run out while the dialog was up: the normal end, nothing paid.
    lvUp->remain = 0;
    // Called directly, without a dialog, to imitate a decision that arrives after the time has run
    // out. The building still counts as building, so the end is carried out, but recorded as
    // false.
    menu->endImmediatelyGrowth();
    EXPECT_EQ(lvUp->ends, (std::vector<bool>{true, false}));
    EXPECT_EQ(player->getRubyCount(), 70);
    // Nothing building: a warning, nothing paid.
    lvUp->building = false;
    EXPECT_FALSE(menu->canEndImmediately());
    menu->endImmediatelyGrowth();
    // The size stays at two, so neither kind of end was requested.
    EXPECT_EQ(lvUp->ends.size(), 2u);
    EXPECT_EQ(player->getRubyCount(), 70);
}

// A worker's record in the shop: the exchange worker (type 8) at castle level 3 for 100 keen.
const char* kExchangeWorker =
    R"({"id": 801, "cat1": 1, "itemKind": 8, "itemNum": 8, "unitType": 1, "prime": 100, "cstLv": 3})";

TEST_F(BldgMenuTest, WorkerMarksAndWarningsFollowTheShopRecordAndTheCastleLevel) {
    setShop(kExchangeWorker);
    setCastles(1000);
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray": [{"tid": "WARN_BUY_WORKER_CSL_LV", "txtString": "Castle level %d needed"},
                           {"tid": "OPEN_MENU_CASTLE_LV", "txtString": "Opens at castle level %d"}]})"));
    const auto type = static_cast<DataBase::MasterShop::WorkerType>(8);
    // The castle level is judged before the price: at level 2 the mark is 0 and a warning appears
    // although 500 keen would cover the 100. At level 3 the warning is empty and the mark tells
    // the purse: 50 keen gives 1, 500 gives 2.
    const struct {
        int castleLv;
        int keen;
        int exclamation;
        const char* warning;
    } cases[] = {{2, 500, 0, "Castle level 3 needed"}, {3, 50, 1, ""}, {3, 500, 2, ""}};
    for (const auto& c : cases) {
        // Gives each row its own number in a failure message: 2500, 3050 and 3500.
        SCOPED_TRACE(c.castleLv * 1000 + c.keen);
        player->setCastleLevel(c.castleLv);
        player->mKeenCount = c.keen;
        EXPECT_EQ(menu->getExclamationTypeForBuyWorker(type), c.exclamation);
        // Starts with old text to show that the call overwrites it, even when there is nothing to
        // warn about.
        std::string text = "old";
        menu->getWarningTextForWorkerBuy(text, type);
        EXPECT_EQ(text, c.warning);
    }
    EXPECT_EQ(menu->getExclamationTypeForBuyWorker(static_cast<DataBase::MasterShop::WorkerType>(6)), 0)
        << "no record";
    std::string text;
    // This text takes the level from the argument, not from a shop record or the player's castle.
    menu->getWarningTextForOpenMenuLv(text, 7);
    EXPECT_EQ(text, "Opens at castle level 7");
}

// Adds one worker that can be bought: castle level 5 against the required 3, and 500 keen against
// the price of 100. The menu is already open when the test body begins.
class WorkerPurchaseTest : public BldgMenuTest {
protected:
    void SetUp() override {
        // Creates the player and the menu that the lines below change.
        BldgMenuTest::SetUp();
        setShop(kExchangeWorker);
        setCastles(1000);
        player->setCastleLevel(5);
        player->mKeenCount = 500;
        // No worker is hired at the start, so a set flag later can only come from the purchase.
        player->mCastleInfo.mWorkerFlag.setBits(0);
        // The shop list is global and outlives a test, which is why it is emptied both here and in
        // the tear-down.
        CslTown::GetShopItemList().clear();
        CslTown::ShopItem listed;
        // The listed item repeats the key values of the shop record; the ID 801 ties the
        // confirmation, the request and the removal from the list together.
        listed.id = 801;
        listed.cat1 = 1;
        listed.itemKind = 8;
        listed.itemNum = 8;
        CslTown::GetShopItemList().push_back(listed);
        menu->touched();
    }
    void TearDown() override {
        CslTown::GetShopItemList().clear();
        BldgMenuTest::TearDown();
    }
    // Buys the exchange worker with the player's keen; the "shop/buy" sent.
    Json::Value buy() {
        menu->pushWorkerLock(static_cast<DataBase::MasterShop::WorkerType>(8));
        // These checks are EXPECTs because the ASSERT macros need a function that returns void,
        // and this one returns the request.
        EXPECT_NE(menu->getWorkerConfirm(), nullptr);
        EXPECT_EQ(menu->getWorkerConfirm()->getShopItemID(), 801);
        pump.step(8);  // past the opening
        release("dialog_saving_time.dialog_money");
        // Frame by frame until the purchase is in flight: its answer puts the retries back.
        Util::HttpManager* http = Util::HttpManager::getInstance();
        EXPECT_TRUE(pump.runUntil([&] { return http->getPendingCount() > 0; }, 10));
        // This must be read while the request is still pending; after the answer the setting is
        // back to true, as the tests check.
        EXPECT_FALSE(http->isEnableAutoRetry()) << "no retry of a purchase";
        EXPECT_EQ(menu->getWorkerConfirm(), nullptr);
        EXPECT_EQ(menu->getMenu(), nullptr) << "the menu closes for the purchase";
        // Waits for exactly one envelope, so a caller that buys repeatedly must clear the earlier
        // envelopes first.
        EXPECT_TRUE(waitFor([&] { return server.envelopeCount() == 1 && idle(); }));
        pump.step(2);
        // Compares the acts of the envelope without the HUD's own poll, which may travel with the
        // purchase.
        std::vector<std::string> acts = server.envelopes()[0].acts();
        // The HUD polls the help requests as it opens again.
        acts.erase(std::remove(acts.begin(), acts.end(), "help/info"), acts.end());
        EXPECT_EQ(acts, std::vector<std::string>{"shop/buy"});
        return server.envelopes()[0].action("shop/buy");
    }
};

TEST_F(WorkerPurchaseTest, ABoughtWorkerIsHiredAndLeavesTheShopList) {
    server.script("shop/buy", parse(R"({"itemID": 801})"));
    const Json::Value sent = buy();
    EXPECT_EQ(sent["itemID"], 801);
    // The 500 keen cover the price, so no rubies are asked for.
    EXPECT_EQ(sent["rubyUseFlg"], 0);
    // Worker type 8 is kept in flag 7, the same flag that the bar's button 22 carries in the
    // button table.
    EXPECT_TRUE(player->mCastleInfo.getWorkerFlag(7));
    // The list held just this one item, so its removal leaves it empty.
    EXPECT_TRUE(CslTown::GetShopItemList().empty());
    EXPECT_TRUE(Util::HttpManager::getInstance()->isEnableAutoRetry());
    EXPECT_EQ(hud->mLastAllGaugesKind, 5);
    EXPECT_EQ(hud->mShopBadgeCount, CslTown::GetShopBadgeCount());
}

TEST_F(WorkerPurchaseTest, AnErrorOrAnAnswerWithoutAnIntegerItemBuysNothingHere) {
    // In the first row the item is valid, which shows that the error code alone stops the hiring.
    // The others have no error but no integer item either: the text is not converted, 801.5 is not
    // cut down to 801, and no dialog reports it.
    const struct {
        const char* name;
        const char* answer;
        int err;
        bool errorDialog;
    } cases[] = {{"an error", R"({"itemID": 801})", 1201, true},
                 {"a text item", R"({"itemID": "801"})", 0, false},
                 {"no item", R"({})", 0, false},
                 {"a fraction", R"({"itemID": 801.5})", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The purchase helper waits for a count of one and reads the first envelope, so those of
        // the previous row have to go.
        server.clearEnvelopes();
        server.script("shop/buy", parse(c.answer), c.err);
        menu->touched();
        // An arbitrary marker: refreshing the badge after a purchase would replace it.
        hud->setShopBadgeCount(42);
        buy();
        EXPECT_EQ(hud->mShopBadgeCount, 42) << "the badges are unchanged";
        EXPECT_FALSE(player->mCastleInfo.getWorkerFlag(7));
        // The item staying in the list also lets the next row buy the same worker again.
        EXPECT_EQ(CslTown::GetShopItemList().size(), 1u) << "the shop list is unchanged";
        EXPECT_EQ(!testkit::lastDialogID().empty(), c.errorDialog);
        EXPECT_TRUE(Util::HttpManager::getInstance()->isEnableAutoRetry());
        // The row with the error leaves its dialog up; it is removed so that the later rows can be
        // checked for having none.
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
    }
}

TEST_F(WorkerPurchaseTest, AWorkerThatCannotBeBoughtGivesItsWarningAndNoDialog) {
    // Level 1 is below the required 3, so the purchase is refused although the keen would be
    // enough.
    player->setCastleLevel(1);
    menu->pushWorkerLock(static_cast<DataBase::MasterShop::WorkerType>(8));
    EXPECT_EQ(menu->getWorkerConfirm(), nullptr);
    // The refusal is decided locally, before anything is sent to the server.
    EXPECT_EQ(server.envelopeCount(), 0);
}

// Needs no town or menu, as the tables and the name check are reached through static functions.
TEST(BldgButtonTableTest, EachBuildingsRowsKeepTheTablesOrderNamesAndWorkers) {
    // The order is compared too, and it is not sorted by ID: the training table has 24 between 12
    // and 13, and the vault has 23 before 8. An ID may appear in several tables, as 23 and 8 do.
    const struct {
        BldgUI::EButtonTable table;
        std::vector<int> ids;
    } cases[] = {{BldgUI::TABLE_BAR, {19, 20, 21, 22}},
                 {BldgUI::TABLE_FARM, {18, 23}},
                 {BldgUI::TABLE_CASTLE, {0, 1, 2, 3, 8}},
                 {BldgUI::TABLE_LAB, {9, 10, 11, 23}},
                 {BldgUI::TABLE_STORAGE, {16, 23}},
                 {BldgUI::TABLE_TRAINING, {12, 24, 13, 14, 15, 23}},
                 {BldgUI::TABLE_VAULT, {5, 6, 7, 23, 8}}};
    for (const auto& c : cases) {
        std::vector<int> ids;
        for (const auto& row : BldgUI::getButtonTable(c.table)) ids.push_back(row.buttonID);
        EXPECT_EQ(ids, c.ids) << c.table;
    }
    const BldgUI::ButtonInfo* exchange = BldgUI::findButton(BldgUI::TABLE_BAR, 22);
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->lockWidgetName, "CsltBar.bldg_func_lock");
    EXPECT_EQ(exchange->workerFlag, 7);
    // This row carries -1 in place of a flag index, so it is not bound to a worker.
    EXPECT_EQ(BldgUI::findButton(BldgUI::TABLE_BAR, 19)->workerFlag, -1);
    const BldgUI::ButtonInfo* leader = BldgUI::findButton(BldgUI::TABLE_CASTLE, 2);
    EXPECT_EQ(leader->unitPictureID, 10000);
    EXPECT_TRUE(leader->large);
    const BldgUI::ButtonInfo* subLeader = BldgUI::findButton(BldgUI::TABLE_TRAINING, 24);
    EXPECT_EQ(subLeader->badgeType, 1);
    EXPECT_EQ(subLeader->showUnitIcon, 1);
    EXPECT_EQ(BldgUI::findButton(BldgUI::TABLE_VAULT, 7)->anmModel, "CST_EXP");
    // An ID that is not in the table gives null, so callers with a variable ID have to check the
    // result.
    EXPECT_EQ(BldgUI::findButton(BldgUI::TABLE_FARM, 99), nullptr);
    // The copies follow the order asked for, not the table's: 23 comes out before 5, although the
    // vault lists 5 first. The unknown 99 is skipped without leaving a gap, hence two results for
    // three IDs.
    const auto copies = BldgUI::copyButtons(BldgUI::TABLE_VAULT, {23, 99, 5});
    // Fatal on purpose, because the next lines index both elements.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].widgetName, "CsltVault.vault_finish_Button");
    EXPECT_EQ(copies[1].widgetName, "CsltVault.vault_shiro_Button");
    // The first argument is the released name, the second the button's. A longer name that begins
    // with the button's name still matches, while one that stops short of it does not.
    EXPECT_TRUE(CslTown::BldgTouchBase::checkBtn("CsltLab.labo_ken_Button2", "CsltLab.labo_ken_Button"));
    EXPECT_FALSE(CslTown::BldgTouchBase::checkBtn("CsltLab.labo", "CsltLab.labo_ken_Button"));
}

}  // namespace
}  // namespace apitest
