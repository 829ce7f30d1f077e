// The shop: its controller's steps over the fake game server, the item
// lists' order, purchase states and condition items, and the top menu.
#include <gtest/gtest.h>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/UIShopItemList.h"
#include "CastleTown/UIShopTop.h"
#include "CastleTown/ui/UIWorkerBuyDialog.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "Animation/Creator.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/net/HttpManager.h"
#include "TownMenuKit.h"
#include "support/DialogKit.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace apitest {
namespace {

using CslTown::ShopCtrl;
using CslTown::ShopItem;
using CslTown::UIShopItemList;
using CslTown::UIShopTop;

// Drives the shop through its real entry points: scripted server answers, button releases by
// widget name and pushes on the frame. The shop moves on as frames are pumped, so a test waits for
// a step, a page or a result after each action instead of reading it at once. Tests of a single
// page skip the controller's steps and hand their items straight to it.
class ShopCtrlTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        loadSampleTables();
        setCastles(100000);
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonFile("MasterRuby.json"));
        ASSERT_TRUE(master->mMasterShopArray.initWithJsonFile("MasterShop.json"));
        // The purchase dialogs' records and messages.
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        const std::string texts = R"({"ParamArray": [
            {"tid": "DLT_MSG_confirm_boost_train_play", "txtString": "Buy %s?"},
            {"tid": "DLT_MSG_buy_keen", "txtString": "Refill %d for %d keen?"}]})";
        ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(texts.data(), texts.data() + texts.size()));
        setPlayer(R"({"keenCount": 5000, "foodCount": 5000, "rubyCount": 100, "castlePt": 50,
                      "castleInfo": {"castleLv": 3, "centerWallLv": 1, "sideWallLv": 1, "cannonLv": 1}})");
        // All the worker flags in the low byte are on, so tests about missing workers clear them
        // first.
        player->mCastleInfo.mWorkerFlag.setBits(0xff);
        gui->addChild(CslTownBasisWindow::create());
        // The frame has to be created before this pointer is read; the tests push its back and
        // close through it.
        frame = CslTownBasisWindow::mpInstance;
        // The default list has one item each of categories 4, 2 and 5. It must be scripted before
        // a shop opens, because opening is what sends the request. A test that needs other items
        // scripts the list again first.
        scriptList(R"([{"id": 401, "cat1": 4, "itemKind": 10, "itemNum": 1440, "unitType": 2, "prime": 200,
                        "skey1": 401, "nameTid": "SHOP_NAME_401"},
                       {"id": 201, "cat1": 2, "itemKind": 5, "itemNum": 10010, "unitType": 7, "prime": 30,
                        "skey1": 201, "newMark": 1},
                       {"id": 501, "cat1": 5, "itemKind": 1, "itemNum": 1000, "unitType": 5, "prime": 20,
                        "percent": 100, "saleFlg": 1, "skey1": 501}])");
    }
    void TearDown() override {
        // A test that releases the shop itself has to set the pointer to null, or the reference
        // would be given back twice.
        if (shop) shop->release();
        TownMenuTest::TearDown();
    }
    void scriptList(const std::string& list) { server.script("shop/itemList", parse(list)); }
    // The shop opened on that category, held, once its first page shows.
    ShopCtrl* openShop(int category) {
        controller->openShop(category, false, false);
        shop = ShopCtrl::mpInstance;
        if (!shop) return nullptr;
        // The extra reference keeps the shop alive after it has closed and left its parent, so
        // that its result can still be read.
        shop->retain();
        // Which of the three steps comes depends on how the shop was opened and what it may show.
        // If none is reached in time the caller gets null, but the shop stays held and TearDown
        // releases it.
        const bool shown = waitFor([&] {
            return shop->getStep() == ShopCtrl::STEP_ITEM_LIST || shop->getStep() == ShopCtrl::STEP_SEL_KIND ||
                   shop->getStep() == ShopCtrl::STEP_DISABLE;
        });
        return shown ? shop : nullptr;
    }
    bool waitForResult() {
        // Both conditions are needed: the result alone may be set while the shop still hangs in
        // the scene.
        return waitFor([&] { return shop->getResult() != ShopCtrl::RESULT_RUNNING && !shop->getParent(); });
    }
    // The actions of the envelope that carried that act, or null.
    Json::Value batchWith(const std::string& act) {
        // The whole envelope's actions are returned, not only the one asked for, so a test can
        // also check what travelled in the same batch and in which order.
        for (const auto& envelope : server.envelopes())
            if (!envelope.action(act).isNull()) return envelope.actions();
        return Json::Value();
    }
    static std::vector<std::string> actsOf(const Json::Value& actions) {
        std::vector<std::string> acts;
        for (const Json::Value& a : actions) acts.push_back(a["act"].asString());
        return acts;
    }
    static ShopItem item(int id, int cat1, int unitType, int prime, int prime2 = 0, int skey1 = 0) {
        ShopItem i;
        i.id = id;
        i.cat1 = cat1;
        i.unitType = unitType;
        i.prime = prime;
        i.prime2 = prime2;
        // A second price gets a currency only when there is one; with prime2 at 0 both second
        // fields stay 0.
        i.unitType2 = prime2 > 0 ? 1 : 0;
        i.skey1 = skey1;
        return i;
    }
    // A worker page of that category set up with the items, on the GUI layer.
    UIShopItemList* page(int category, const std::vector<ShopItem>& items) {
        UIShopItemList* list = UIShopItemList::create(*controller, category);
        if (!list) return nullptr;
        // The page joins the GUI layer before its setup, so its buttons can be released by name as
        // in an opened shop.
        gui->addChild(list);
        list->setup(items, category, true);
        return list;
    }

    CslTownBasisWindow* frame = nullptr;
    ShopCtrl* shop = nullptr;
};

// --- the controller's ways -----------------------------------------------------------------------

TEST_F(ShopCtrlTest, TheTopMenuLeadsToAListWhoseBackReturnsAndWhoseCloseEndsWithThree) {
    ASSERT_NE(openShop(0), nullptr);
    ASSERT_NE(shop->getTopMenu(), nullptr) << "category 0 shows the top menu after the list loads";
    EXPECT_TRUE(batchWith("shop/itemList").isArray()) << "the list is asked for";
    // The top menu's third frame leads to category 1, the castle's list.
    release("CsltShopTop.frame3_button");
    ASSERT_TRUE(waitFor([&] { return shop->getListPage() != nullptr; }));
    EXPECT_EQ(shop->getListPage()->getCategory(), 1);
    EXPECT_EQ(shop->getTopMenu(), nullptr);
    // A push only marks the frame; the shop picks it up in a later frame, hence the wait that
    // follows. The same back ends the shop when the list was opened directly, as the next test
    // shows.
    frame->pushBack();
    ASSERT_TRUE(waitFor([&] { return shop->getTopMenu() != nullptr; })) << "back from a list opened from the top menu";
    EXPECT_EQ(shop->getListPage(), nullptr);
    frame->pushClose();
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(shop->getResult(), ShopCtrl::RESULT_CLOSE);
    // The static pointer is cleared on closing, while the test's own reference keeps the object
    // readable.
    EXPECT_EQ(ShopCtrl::mpInstance, nullptr);
}

TEST_F(ShopCtrlTest, ADirectlyOpenedListShowsAtOnceAndItsBackEndsWithTwo) {
    // With a category given the top menu is skipped, so there is nothing to go back to and back
    // ends the shop with RESULT_BACK.
    for (int category : {1, 2, 4}) {
        SCOPED_TRACE(category);
        ASSERT_NE(openShop(category), nullptr);
        EXPECT_EQ(shop->getTopMenu(), nullptr);
        ASSERT_NE(shop->getListPage(), nullptr);
        EXPECT_EQ(shop->getListPage()->getCategory(), category);
        frame->pushBack();
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(shop->getResult(), ShopCtrl::RESULT_BACK);
        shop->release();
        shop = nullptr;
        // The frame outlives each shop. A push left on it would reach the shop of the next pass.
        frame->clearPushed();
    }
}

TEST_F(ShopCtrlTest, AnEmptyOrNonArrayListShowsTheEmptyTexts) {
    // An empty array, an object and a bare number are the three answers; all must end in an empty
    // list and not in an error step.
    for (const char* answer : {"[]", R"({"id": 401})", "7"}) {
        SCOPED_TRACE(answer);
        scriptList(answer);
        ASSERT_NE(openShop(1), nullptr);
        ASSERT_NE(shop->getListPage(), nullptr);
        EXPECT_TRUE(shop->getListPage()->getList().empty());
        EXPECT_EQ(testkit::labelText(shop->getListPage(), "text_egg_nodata"), "SHOP_NO_WORKER");
        shop->externalClose();
        shop->release();
        shop = nullptr;
        // One frame lets the close take effect before the next pass opens another shop.
        pump.step(1);
    }
}

TEST_F(ShopCtrlTest, CategoriesOutsideOneToEightUnpricedEggsAndUnsafeModelNamesAreLeftOut) {
    // Of these eight entries 401, 206 and 207 remain. 901, 902 and 903 have categories outside 1
    // to 8. Egg 204 has a currency not accepted for eggs, and 205 costs keen without being
    // special, while 206 carries the special mark.
    scriptList(R"([{"id": 901, "cat1": 9}, {"id": 902, "cat1": -1}, {"id": 903, "cat1": 0},
                   {"id": 401, "cat1": 4, "mdl": "../etc/passwd", "anm": "std"},
                   {"id": 204, "cat1": 2, "unitType": 3, "prime": 5}, {"id": 205, "cat1": 2, "unitType": 1},
                   {"id": 206, "cat1": 2, "unitType": 1, "specialEgg": 1}, {"id": 207, "cat1": 2, "unitType": 7}])");
    ASSERT_NE(openShop(4), nullptr);
    for (int category = 1; category <= ShopCtrl::kListCount; ++category)
        for (const ShopItem& i : shop->getItemList(category))
            EXPECT_TRUE(i.id == 401 || i.id == 206 || i.id == 207 || category == 1) << i.id;
    ASSERT_EQ(shop->getItemList(4).size(), 1u);
    // A model name with path parts is emptied, but the item itself stays on sale.
    EXPECT_EQ(shop->getItemList(4)[0].mdl, "");
    EXPECT_EQ(shop->getItemList(2).size(), 2u) << "a special egg may cost keen, a plain one not";
}

TEST_F(ShopCtrlTest, ACoolTimeResetSpendsFiveFramesAwayBeforeLoadingTheListAgain) {
    ASSERT_NE(openShop(4), nullptr);
    // The count is taken before the reset, so a larger one at the end proves that a new request
    // went out.
    const size_t lists = server.envelopeCount();
    player->mSendUseItem.mItemID = 12;
    // The shop watches the player's SendUseItem: a finished use of item 12 is enough to start the
    // reset, without any button on the page.
    player->mSendUseItem.mState = CslTown::SendUseItem::STATE_DONE;
    ASSERT_TRUE(waitFor([&] { return shop->getStep() == ShopCtrl::STEP_COOL_TIME_RESET; }));
    EXPECT_EQ(shop->getListPage(), nullptr) << "no list while it waits";
    EXPECT_TRUE(shop->getItemList(4).empty());
    int frames = 0;
    // The wait above stops as soon as the step is entered, so this loop counts its full length.
    // The limit of 20 ends the loop if the step never changes.
    while (shop->getStep() == ShopCtrl::STEP_COOL_TIME_RESET && frames < 20) {
        pump.step(1);
        ++frames;
    }
    EXPECT_EQ(frames, ShopCtrl::kCoolTimeResetFrames);
    EXPECT_EQ(shop->getStep(), ShopCtrl::STEP_READY);
    ASSERT_TRUE(waitFor([&] { return shop->getListPage() != nullptr; }));
    EXPECT_GT(server.envelopeCount(), lists) << "the list is loaded again";
}

// --- level-up offers -----------------------------------------------------------------------------

TEST_F(ShopCtrlTest, LevelUpOffersFollowTheServersItemsForTypesNotOnSaleInTypeOrder) {
    setPlayer(R"({"lab": [{"labID": 1, "lv": 1}], "training": [{"position": 1, "lv": 1}],
                  "farm": [{"farmID": 1, "lv": 1}], "vault": [{"vaultID": 1, "lv": 1}],
                  "storage": [{"storageID": 1, "lv": 1}]})");
    // The expectation is asked from the player instead of being fixed, so the test holds for
    // whatever levels the sample tables allow. At least two types are needed: one to put on sale
    // and one to receive an offer.
    std::vector<int> levelable;
    for (int type = 1; type <= 5; ++type)
        if (player->canLevelUpWorker(type, 1, false)) levelable.push_back(type);
    ASSERT_GE(levelable.size(), 2u) << "the sample tables let most buildings level up";
    const int onSale = levelable[0];
    std::vector<ShopItem> list = {item(103, 1, 1, 300)};
    // itemKind 8 with a building type in itemNum is what marks that type as being on sale.
    list[0].itemKind = 8;
    list[0].itemNum = onSale;
    ShopCtrl::addWorkerLvUpShopItem(list);
    // With types 1, 2 and 3 levelable and 1 on sale, the list holds the server's item and offers
    // for 2 and 3: three entries again. That is also why entry i matches levelable[i].
    ASSERT_EQ(list.size(), levelable.size()) << "one offer per levelable type not on sale";
    EXPECT_EQ(list[0].id, 103) << "the server's items first";
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_EQ(list[i].itemNum, levelable[i]) << "in type order";
        EXPECT_NE(list[i].itemNum, onSale) << "no offer for a type on sale";
        EXPECT_EQ(list[i].anm, "lvup01");
        EXPECT_EQ(list[i].dispScale, 0.7f);
    }
    // Without its worker a type cannot be levelled, so clearing the flags must leave the empty
    // list empty.
    player->mCastleInfo.mWorkerFlag.setBits(0);
    std::vector<ShopItem> none;
    ShopCtrl::addWorkerLvUpShopItem(none);
    EXPECT_TRUE(none.empty()) << "a type that cannot be levelled gets no offer";
}

// --- purchases -----------------------------------------------------------------------------------

TEST_F(ShopCtrlTest, ShortagePurchasesTravelAheadOfTheBuyOnlyWithRubiesAndOnlyForKeenFoodAndPoints) {
    // The player holds 5000 keen, 5000 food and 50 castle points. Item 801 costs 6000 keen and 80
    // points, so 1000 and 30 are missing. Item 802 costs 500 in unitType 5 and 100 food: the food
    // is covered, and a lack in the other currency gets no shortage purchase.
    setShop(R"({"id": 801, "cat1": 1, "itemKind": 8, "itemNum": 3, "unitType": 1, "prime": 6000,
                "unitType2": 7, "prime2": 80},
               {"id": 802, "cat1": 4, "unitType": 5, "prime": 500, "unitType2": 2, "prime2": 100})");
    const struct {
        int itemID;
        bool rubies;
        std::vector<std::string> acts;
        int rubyUseFlg;
    } cases[] = {
        {801, true, {"shop/buyShortageMoney", "shop/buyShortageCP", "shop/buy"}, 1},
        {801, false, {"shop/buy"}, 0},
        {802, true, {"shop/buy"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemID);
        server.clearEnvelopes();
        // The shortage purchases have to stand before the buy in the same batch, so that the
        // resources are there when the buy is handled. Without the ruby flag only the buy is sent.
        ASSERT_TRUE(ShopCtrl::sendBuyCmd(c.itemID, c.rubies, nullptr, nullptr));
        EXPECT_FALSE(Util::HttpManager::getInstance()->isEnableAutoRetry()) << "a purchase is never resent";
        ASSERT_TRUE(waitFor([&] { return server.envelopeCount() > 0 && idle(); }));
        const Json::Value actions = server.envelopes().back().actions();
        EXPECT_EQ(actsOf(actions), c.acts) << "one batch";
        // The buy is the last action whatever went ahead of it, so it is found from the end.
        EXPECT_EQ(actions[actions.size() - 1]["rubyUseFlg"], c.rubyUseFlg);
        EXPECT_EQ(actions[actions.size() - 1]["trainingPosition"], 1);
        if (c.acts.size() == 3) {
            EXPECT_EQ(actions[0]["count"], 1000) << "keen missing";
            EXPECT_EQ(actions[1]["count"], 30) << "castle points missing";
        }
        // Sending turned the retries off and no callback was given to turn them on again.
        // Restoring them here makes the check in the next pass meaningful and keeps the setting
        // from leaking into other tests.
        Util::HttpManager::getInstance()->setEnableAutoRetry(true);
    }
    // Item id 0 is refused before anything is sent.
    EXPECT_FALSE(ShopCtrl::sendBuyCmd(0, true, nullptr, nullptr));
}

TEST_F(ShopCtrlTest, AFullRefillRemovesEveryRefillAndALowerOneOnlyItself) {
    // Item 501 is bought in both passes and only its percent differs. At 100 it takes 502 off the
    // list as well, leaving 0 items; at 50 only 501 goes and 502 remains.
    for (int percent : {100, 50}) {
        SCOPED_TRACE(percent);
        scriptList(R"([{"id": 501, "cat1": 5, "itemKind": 1, "itemNum": 1000, "unitType": 1, "prime": 20,
                        "percent": )" + std::to_string(percent) + R"(, "saleFlg": 1, "skey1": 1},
                       {"id": 502, "cat1": 5, "itemKind": 1, "itemNum": 500, "unitType": 1, "prime": 10,
                        "percent": 50, "saleFlg": 1, "skey1": 2}])");
        // The purchase also needs the items in the master shop table; the server's list alone is
        // not enough.
        setShop(R"({"id": 501, "cat1": 5, "unitType": 1, "prime": 20}, {"id": 502, "cat1": 5, "unitType": 1, "prime": 10})");
        server.script("shop/buy", parse(R"({"itemID": 501})"));
        // Refills of category 5 are shown on the page of category 1, so that is the one to open.
        ASSERT_NE(openShop(1), nullptr);
        release("CsltShopLst.itm501");
        ASSERT_TRUE(waitFor([&] { return shop->getStep() == ShopCtrl::STEP_CONFIRM; }));
        pump.step(10);  // past the opening
        // A refill is confirmed in the plain text dialog, unlike category 4, whose button sits in
        // dialog_worker_buy.
        release("CstDlgTxt.dialog_ruby");
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(shop->getResult(), ShopCtrl::RESULT_CLOSE);
        // The list is read through the global getter, as the shop has already closed by then.
        EXPECT_EQ(CslTown::GetShopItemList().size(), percent == 100 ? 0u : 1u);
        EXPECT_TRUE(Util::HttpManager::getInstance()->isEnableAutoRetry());
        shop->release();
        shop = nullptr;
    }
}

// The purchase dialog's price button tapped on the screen, as a player does:
// the touch goes through the touch dispatcher to whatever lies at that point,
// so the answer is the button's and the purchase goes out.
TEST_F(ShopCtrlTest, ATapOnThePurchaseDialogsPriceButtonBuys) {
    setShop(R"({"id": 401, "cat1": 4, "itemKind": 10, "itemNum": 1440, "unitType": 2, "prime": 200})");
    scriptList(R"([{"id": 401, "cat1": 4, "itemKind": 10, "itemNum": 1440, "unitType": 2, "prime": 200, "skey1": 1}])");
    const struct {
        int itemID;
        const char* button;
        // The price of 200 food is covered by the 5000 held, so the purchase carries the flag 0
        // although the button is named dialog_ruby.
        int rubyUseFlg;
    } cases[] = {{401, "dialog_ruby", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        server.clearEnvelopes();
        server.script("shop/buy", parse("{\"itemID\": " + std::to_string(c.itemID) + "}"));
        ASSERT_NE(openShop(4), nullptr);
        release("CsltShopLst.itm" + std::to_string(c.itemID));
        ASSERT_TRUE(waitFor([&] { return shop->getStep() == ShopCtrl::STEP_CONFIRM; }));
        auto* confirm = dynamic_cast<CslTown::ConfirmBuyWorker*>(shop->getConfirm());
        ASSERT_NE(confirm, nullptr);
        UIDialogBase* dialog = confirm->getPurchaseDialog();
        ASSERT_NE(dialog, nullptr);
        engine::ui::Widget* button =
            GUIBase::getChildByNameRec(dialog->getRootWidget(), std::string("dialog_worker_buy.") + c.button);
        ASSERT_NE(button, nullptr);
        // The tap has to wait for the open state, because the position and the touch handling only
        // count once the opening is over.
        ASSERT_TRUE(waitFor([&] { return dialog->getState() == UIDialogBase::STATE_OPEN; }));
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        const engine::Point at = button->getWorldPosition();
        auto* touches = engine::Director::getInstance()->getTouchDispatcher();
        int id = 0;
        const float height = engine::Director::getInstance()->getWinSize().height;
        // Touch coordinates start at the top of the window and node positions at the bottom, so y
        // is turned over. In a window 960 high, a button at 100 is touched at 860.
        float x = at.x, y = height - at.y;
        touches->handleTouchesBegin(1, &id, &x, &y);
        // Begin and end fall into different frames, as they do for a finger on the screen.
        pump.step(1);
        touches->handleTouchesEnd(1, &id, &x, &y);
        ASSERT_TRUE(waitForResult());
        // Turning the dialog down sends no buy, so the act found in an envelope is the proof that
        // the button itself was hit.
        const Json::Value actions = batchWith("shop/buy");
        ASSERT_FALSE(actions.isNull()) << "the tap bought, not cancelled";
        EXPECT_EQ(actions[actions.size() - 1]["itemID"], c.itemID);
        EXPECT_EQ(actions[actions.size() - 1]["rubyUseFlg"], c.rubyUseFlg);
        shop->release();
        shop = nullptr;
    }
}

// While the tutorial locks the frame its back is ignored, except at the
// shop's confirmation, where the purchase can still be turned down.
TEST_F(ShopCtrlTest, ALockedFramesBackGoesThroughOnlyAtTheConfirmation) {
    ASSERT_NE(openShop(4), nullptr);
    useTutorial(5, false);
    ASSERT_TRUE(tutorial->isBasisLocked());
    // The back button is released by name here, and not through pushBack(), because the lock has
    // to act on the way from the button to the frame's pushed mark.
    release(CslTownBasisWindow::kBackButtonName);
    pump.step(1);
    EXPECT_FALSE(frame->isBackPushed()) << "the list under a locked frame";
    EXPECT_EQ(shop->getStep(), ShopCtrl::STEP_ITEM_LIST);
    // The lock is lifted to reach the confirmation by tapping an item, then set again, so that
    // both halves of the test use the same kind of lock at different steps.
    tutorial.reset();
    release("CsltShopLst.itm401");
    ASSERT_TRUE(waitFor([&] { return shop->getStep() == ShopCtrl::STEP_CONFIRM; }));
    useTutorial(5, false);
    release(CslTownBasisWindow::kBackButtonName);
    EXPECT_TRUE(waitFor([&] { return shop->getStep() == ShopCtrl::STEP_ITEM_LIST; }))
        << "the confirmation lets the back through and is turned down";
}

TEST_F(ShopCtrlTest, ARefusedPurchaseReturnsToTheListWithItsDialogAndRetriesOn) {
    scriptList(R"([{"id": 401, "cat1": 4, "itemKind": 10, "itemNum": 1440, "unitType": 2, "prime": 200}])");
    // The code travels with an empty answer; the dialog is chosen from the code alone.
    server.script("shop/buy", Json::Value(Json::objectValue), 10404);
    ASSERT_NE(openShop(4), nullptr);
    release("CsltShopLst.itm401");
    ASSERT_TRUE(waitFor([&] { return shop->getStep() == ShopCtrl::STEP_CONFIRM; }));
    pump.step(10);  // past the opening
    release("dialog_worker_buy.dialog_ruby");
    // The step and the dialog are awaited together, since one may come a few frames before the
    // other.
    ASSERT_TRUE(waitFor([&] {
        return shop->getStep() == ShopCtrl::STEP_ITEM_LIST && !testkit::lastDialogID().empty();
    }));
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_shop_err_bought") << "the dialog of code 10404";
    // An item leaves the list only after an accepted purchase.
    EXPECT_EQ(shop->getItemList(4).size(), 1u) << "the list is unchanged";
    EXPECT_TRUE(Util::HttpManager::getInstance()->isEnableAutoRetry());
}

// A purchase whose answer never comes (the batch given up) leaves no
// callback to switch retries back on: the shop does, back at its list; and a
// shop that goes while it waits does so on its way.
TEST_F(ShopCtrlTest, ALostPurchaseAnswerStillTurnsRetriesBackOn) {
    Util::HttpManager* http = Util::HttpManager::getInstance();
    // The two passes cover two different places that turn the retries on again: the return to the
    // list, and the closing of a shop that is still waiting.
    for (bool closedWhileWaiting : {false, true}) {
        SCOPED_TRACE(closedWhileWaiting ? "closed while waiting" : "given up");
        ASSERT_NE(openShop(4), nullptr);
        release("CsltShopLst.itm401");
        ASSERT_TRUE(waitFor([&] { return shop->getStep() == ShopCtrl::STEP_CONFIRM; }));
        testkit::ActionScript answer;
        // A dropped connection makes the batch fail without an answer. The delay of 3000 ms
        // instead keeps the shop in its waiting step long enough to be closed there.
        answer.dropConnection = !closedWhileWaiting;
        answer.delayMs = closedWhileWaiting ? 3000 : 0;
        // The answer must be scripted before the button is released, because the release sends the
        // purchase.
        server.script("shop/buy", answer);
        pump.step(10);  // past the opening
        release("dialog_worker_buy.dialog_ruby");
        ASSERT_TRUE(waitFor([&] { return shop->getStep() == ShopCtrl::STEP_WAIT_BUY; }));
        EXPECT_FALSE(http->isEnableAutoRetry()) << "the purchase goes without re-sends";
        if (closedWhileWaiting) {
            shop->externalClose();
        } else {
            ASSERT_TRUE(waitFor([&] { return shop->getStep() != ShopCtrl::STEP_WAIT_BUY; }));
            EXPECT_EQ(shop->getStep(), ShopCtrl::STEP_ITEM_LIST) << "back at the list";
            // The dialogs belong to error codes sent by the server. A lost answer has none, so the
            // list comes back without a message.
            EXPECT_EQ(testkit::lastDialogID(), "") << "no answer, no refusal shown";
        }
        EXPECT_TRUE(http->isEnableAutoRetry()) << "the lost answer's callback never came";
        EXPECT_FALSE(batchWith("shop/buy").isNull());
        // This closes the shop of the given-up pass; in the other pass it was closed while
        // waiting.
        shop->externalClose();
        shop->release();
        shop = nullptr;
        // The delayed request is still under way after its shop has gone. Waiting for it keeps its
        // late end out of the next pass and the teardown.
        ASSERT_TRUE(waitFor([&] { return !controller->getActCmdMgr()->isInFlight(); }));
    }
}

TEST_F(ShopCtrlTest, TheErrorTableNamesItsDialogsAndTheirReentries) {
    const struct {
        int code;
        const char* text;
        bool reentry;
    } cases[] = {{10400, "DLT_MSG_shop_err_cant_buy", true},      {10401, "DLT_MSG_shop_err_no_item", false},
                 {10402, "DLT_MSG_shop_err_add_failed", true},    {10403, "DLT_MSG_shop_err_process_failed", true},
                 {10404, "DLT_MSG_shop_err_bought", false},       {10405, "DLT_MSG_shop_err_bst_double", false},
                 {10406, "DLT_MSG_shop_err_bst_cooldown", false}, {10606, "DLT_MSG_shop_present_max", false},
                 {777, "DLT_MSG_shop_err_cant_buy", false}};
    for (const auto& c : cases) {
        // The flag starts as the opposite of the expected value, so a call that leaves it
        // untouched fails.
        bool reentry = !c.reentry;
        EXPECT_STREQ(ShopCtrl::errTextID(c.code, &reentry), c.text) << c.code;
        EXPECT_EQ(reentry, c.reentry) << c.code;
    }
    // Code 0 means no error and has no text; here a null flag pointer is accepted too.
    EXPECT_EQ(ShopCtrl::errTextID(0, nullptr), nullptr);
}

TEST_F(ShopCtrlTest, AWorkerWhoseRecordIsNoWorkerChangesNothingAndAWorkerSetsItsFlag) {
    setShop(R"({"id": 801, "cat1": 1, "itemKind": 7, "itemNum": 3}, {"id": 802, "cat1": 1, "itemKind": 8, "itemNum": 3})");
    player->mCastleInfo.mWorkerFlag.setBits(0);
    // Item 801 has itemKind 7 and must leave the flags alone, while 802 has kind 8. Worker flags
    // count from 0, so itemNum 3 sets flag 2.
    ShopCtrl::simulateBuyWorker(801);
    EXPECT_FALSE(player->mCastleInfo.getWorkerFlag(2));
    ShopCtrl::simulateBuyWorker(802);
    EXPECT_TRUE(player->mCastleInfo.getWorkerFlag(2));
}

TEST_F(ShopCtrlTest, TheConditionFilterShowsOnlyHeldConditionItemsInTheirOrder) {
    // The items are given in the order 16, 19, 17, which differs from the expected 19, 17, 16. The
    // page therefore cannot pass by merely keeping the order of the player data.
    setPlayer(R"({"item": [{"itemID": 16, "count": 1}, {"itemID": 19, "count": 2}, {"itemID": 17, "count": 1}]})");
    ASSERT_GT(player->getItemCount(19), 0) << "the player holds condition items";
    controller->openUnitConditionUpShop(10000);
    shop = ShopCtrl::mpInstance;
    ASSERT_NE(shop, nullptr);
    shop->retain();
    EXPECT_EQ(shop->getCondUnitID(), 10000);
    ASSERT_TRUE(waitFor([&] { return shop->getListPage() != nullptr; }));
    UIShopItemList* list = shop->getListPage();
    EXPECT_TRUE(list->isCondUpperItemOnly());
    // Held condition items appear as buttons of the page and not as entries of its list, so the
    // list stays empty and the buttons have to be collected from the widget tree.
    EXPECT_TRUE(list->getList().empty()) << "none of the server's boosts";
    std::vector<std::string> buttons;
    // The walk goes depth first and keeps the order of the children, which is the order compared
    // below. It needs std::function because a lambda cannot call itself by name. rfind with
    // position 0 matches only names that start with the prefix.
    std::function<void(engine::ui::Widget*)> walk = [&](engine::ui::Widget* w) {
        if (w->getName().rfind("conditionItemUse_", 0) == 0) buttons.push_back(w->getName());
        for (engine::Node* child : w->getChildren())
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(child)) walk(widget);
    };
    walk(list->getRootWidget());
    EXPECT_EQ(buttons, (std::vector<std::string>{"conditionItemUse_19", "conditionItemUse_17", "conditionItemUse_16"}));
}

// --- the lists -----------------------------------------------------------------------------------

TEST_F(ShopCtrlTest, TheWorkerOrderPutsFoodThenKeenThenOthersByTotalThenRefillsBySortKey) {
    std::vector<ShopItem> source = {item(1, 1, 1, 300), item(2, 1, 5, 10),  item(3, 5, 5, 10, 0, 9),
                                    item(4, 1, 2, 900), item(5, 1, 1, 100, 100), item(6, 7, 5, 10, 0, 3),
                                    item(7, 4, 2, 50)};
    UIShopItemList* list = page(1, source);
    ASSERT_NE(list, nullptr);
    std::vector<int> order;
    for (const ShopItem& i : list->getList()) order.push_back(i.id);
    // The food items 7 (50) and 4 (900) lead. Keen follows by the sum of both prices: 5 with 100 +
    // 100 = 200, then 1 with 300. Item 2 has another currency. The refills of categories 5 and 7
    // close the list by skey1, 6 with 3 before 3 with 9.
    EXPECT_EQ(order, (std::vector<int>{7, 4, 5, 1, 2, 6, 3}));
}

TEST_F(ShopCtrlTest, CanBuyItemLetsTheLastReasonThatHoldsWin) {
    // The times are built from the controller's virtual server time and not from the device clock,
    // so the offsets hold for the clock the sale is judged by.
    const Util::DateTime now = controller->getVServerTime();
    auto at = [&](int seconds) {
        Util::DateTime t;
        t.setPastSec(now.mPassedSec + seconds);
        return t;
    };
    // The five copies differ only in id and times: 401 has none, 402 waits, 403 waits and has
    // ended, 404 waits and has not started, and 405 lies inside its sale period.
    std::vector<ShopItem> items(5, item(0, 4, 2, 10));
    for (int i = 0; i < 5; ++i) items[i].id = 401 + i;
    items[1].nextBuyTime = at(600);
    items[2].nextBuyTime = at(600);
    items[2].endDate = at(-60);  // ended beats waiting
    items[3].nextBuyTime = at(600);
    items[3].startDate = at(60);  // before the start beats waiting
    items[4].startDate = at(-60);
    items[4].endDate = at(60);
    UIShopItemList* list = page(4, items);
    ASSERT_NE(list, nullptr);
    const struct {
        int id;
        UIShopItemList::ECanBuyErrReason reason;
    } cases[] = {{401, UIShopItemList::CAN_BUY},         {402, UIShopItemList::ERR_WAIT_NEXT_BUY},
                 {403, UIShopItemList::ERR_END_SALE},    {404, UIShopItemList::ERR_BEFORE_SALE},
                 {405, UIShopItemList::CAN_BUY},         {999, UIShopItemList::ERR_NOT_IN_LIST}};
    for (const auto& c : cases) {
        UIShopItemList::ECanBuyErrReason reason = UIShopItemList::CAN_BUY;
        // The return value and the reason must agree: true goes with CAN_BUY alone. An id that is
        // not on the page, such as 999, has a reason of its own.
        EXPECT_EQ(list->canBuyItem(c.id, &reason), c.reason == UIShopItemList::CAN_BUY) << c.id;
        EXPECT_EQ(reason, c.reason) << c.id;
    }
    // The labels follow nextBuyTime and not the winning reason: 403 and 404 have one too, although
    // the end or the start of the sale decides for them.
    EXPECT_EQ(list->getNextBuyTimeLabels().size(), 3u) << "a waiting label per timed button";
}

TEST_F(ShopCtrlTest, TappingAWaitingItemWarnsAndPushesNothing) {
    std::vector<ShopItem> items = {item(101, 1, 1, 10), item(102, 1, 1, 10)};
    // The sale ended a minute ago, so the refusal comes from the page itself before any
    // confirmation opens.
    items[1].endDate.setPastSec(controller->getVServerTime().mPassedSec - 60);
    UIShopItemList* list = page(1, items);
    ASSERT_NE(list, nullptr);
    release("CsltShopLst.itm102");
    EXPECT_EQ(list->getPushedItemID(), 0) << "an ended sale is refused on the page";
    // The item id is read from the digits after the prefix; without them it is 0, which stands for
    // nothing pushed.
    release("CsltShopLst.itm");
    EXPECT_EQ(list->getPushedItemID(), 0) << "no digits";
    release("CsltShopLst.itm101");
    EXPECT_EQ(list->getPushedItemID(), 101);
}

// Balloons on one button take turns; a waiting item whose reset the player holds offers the reset
// button with its icon and greys its own icon away.
TEST_F(ShopCtrlTest, BalloonsTakeTurnsAndAWaitingItemOffersItsHeldCoolTimeReset) {
    // The animation models have to be ready before the page is set up, because the balloons and
    // icons are created during that setup.
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
    creator->setUpCrMdlModels();
    // The record's id is that of the shop item, 402, and names item 46 as its reset. The reset is
    // offered because the player holds some of it and the item is still waiting.
    ASSERT_TRUE(master->mMasterCoolTimeResetArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 402, "coolResetItemID": 46, "resetIconName": ""}]})")));
    player->mItemCounts[46] = 2;
    std::vector<ShopItem> items = {item(401, 4, 2, 10), item(402, 4, 2, 10)};
    // Each of these two fields gives item 401 a balloon, and the order of creation is checked
    // below: paid rubies first, then the remaining count.
    items[0].paidRubyOnly = true;
    items[0].buyRemainCount = 3;
    items[1].nextBuyTime.setPastSec(controller->getVServerTime().mPassedSec + 600);
    UIShopItemList* list = page(4, items);
    ASSERT_NE(list, nullptr);

    engine::ui::Widget* first = GUIBase::getChildByNameRec(list->getRootWidget(), "itm401");
    ASSERT_NE(first, nullptr);
    std::vector<GUIShopBalloonIcon*> balloons;
    for (engine::Node* child : first->getChildren())
        if (auto* balloon = dynamic_cast<GUIShopBalloonIcon*>(child)) balloons.push_back(balloon);
    ASSERT_EQ(balloons.size(), 2u) << "paid rubies only, then the remaining purchases";
    EXPECT_NE(dynamic_cast<GUIShopPaidRubyOnlyBalloon*>(balloons[0]), nullptr);
    EXPECT_NE(dynamic_cast<GUIShopBuyRemainCountBalloon*>(balloons[1]), nullptr);
    for (GUIShopBalloonIcon* balloon : balloons) EXPECT_EQ(balloon->getPosition(), engine::Point(52.f, -16.f));
    // Gives the index of the visible balloon, or -1 when none or more than one is visible, so two
    // balloons shown together fail the check in the same way as none.
    auto shownIndex = [&] {
        int shown = -1, count = 0;
        for (size_t i = 0; i < balloons.size(); ++i)
            if (balloons[i]->isVisible()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -1;
    };
    const int before = shownIndex();
    ASSERT_GE(before, 0) << "one balloon at a time";
    // A moment without a single visible balloon is passed over; only a different valid index ends
    // the wait.
    ASSERT_TRUE(waitFor([&] { return shownIndex() >= 0 && shownIndex() != before; })) << "then the other";

    engine::ui::Widget* waiting = GUIBase::getChildByNameRec(list->getRootWidget(), "itm402");
    ASSERT_NE(waiting, nullptr);
    engine::ui::Widget* reset = GUIBase::getChildByNameRec(waiting, "button_gohan_reset_402");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->isVisible());
    EXPECT_TRUE(reset->isTouchEnabled());
    // The reset button lies inside the item's button. The outer one gives up its touches, so a tap
    // there cannot start a purchase that would be refused.
    EXPECT_FALSE(waiting->isTouchEnabled()) << "while it waits, only its reset answers";
    auto iconIn = [](engine::ui::Widget* pivot) -> GUICoolTimeResetIcon* {
        if (!pivot) return nullptr;
        for (engine::Node* child : pivot->getChildren())
            if (auto* icon = dynamic_cast<GUICoolTimeResetIcon*>(child)) return icon;
        return nullptr;
    };
    // Two pivots share the name pivot_gohan. Searching from the reset button finds the one inside
    // it.
    GUICoolTimeResetIcon* offered = iconIn(GUIBase::getChildByNameRec(reset, "pivot_gohan"));
    ASSERT_NE(offered, nullptr);
    EXPECT_FLOAT_EQ(offered->getScale(), 1.f);
    // The item's own pivot is looked up among the direct children only, as a recursive search
    // could return the one in the reset button.
    engine::ui::Widget* ownPivot = nullptr;
    for (engine::ui::Widget* w : waiting->getWidgetChildren())
        if (w->getName() == "pivot_gohan") ownPivot = w;
    ASSERT_NE(ownPivot, nullptr);
    EXPECT_FALSE(ownPivot->isVisible());
    GUICoolTimeResetIcon* own = iconIn(ownPivot);
    ASSERT_NE(own, nullptr);
    // The icon's scale tells the two apart: 1.0 on the offered reset, 0.8 on the item's own, whose
    // pivot is hidden while the reset is offered.
    EXPECT_FLOAT_EQ(own->getScale(), 0.8f) << "the button's own icon is the small grey one";
}

// --- the top menu --------------------------------------------------------------------------------

TEST_F(ShopCtrlTest, TheTopMenuShowsACountOrTheNewMarkAndReportsTwoOrThree) {
    UIShopTop* top = UIShopTop::create(*controller);
    ASSERT_NE(top, nullptr);
    gui->addChild(top);
    // The castle has a count of 0, the egg has a count of 4 together with the new mark, and type 7
    // is no known button; the setup has to pass over it without harm to the other two.
    top->setup({{UIShopTop::BUTTON_CASTLE, 0, false}, {UIShopTop::BUTTON_EGG, 4, true}, {7, 3, false}});
    engine::ui::Widget* castle = GUIBase::getChildByNameRec(top->getRootWidget(), "frame3_button");
    engine::ui::Widget* egg = GUIBase::getChildByNameRec(top->getRootWidget(), "frame2_button");
    ASSERT_NE(castle, nullptr);
    ASSERT_NE(egg, nullptr);
    // The qualified call uses the lookup of engine::Node instead of the one Widget declares, since
    // the badge and the mark are attached as plain nodes.
    auto* badge = dynamic_cast<GUIBadge*>(castle->engine::Node::getChildByName("shop_badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible()) << "a count of 0 shows no badge";
    EXPECT_NE(dynamic_cast<NewMark*>(egg->engine::Node::getChildByName("shop_new_mark")), nullptr);
    EXPECT_EQ(egg->engine::Node::getChildByName("shop_badge"), nullptr) << "the new mark instead of a count";
    UIShopTop::ButtonSetupParam unknown;
    // An unknown type returns false and leaves the parameters at BUTTON_NONE, so a caller can test
    // either.
    EXPECT_FALSE(UIShopTop::getButtonSetupParam(7, unknown));
    EXPECT_EQ(unknown.type, UIShopTop::BUTTON_NONE);
    EXPECT_EQ(top->getResult(), UIShopTop::RESULT_NONE);
    release("CsltShopTop.frame2_button");
    EXPECT_EQ(top->getResult(), UIShopTop::RESULT_EGG);
    // "CsltShopTop.frame3_button" is exactly 25 characters long, so the X behind it is not looked
    // at and the castle is chosen.
    release("CsltShopTop.frame3_buttonX");
    EXPECT_EQ(top->getResult(), UIShopTop::RESULT_CASTLE) << "25 characters are compared";
    // Reading does not clear the result, so the shop may ask more than once for the same choice.
    EXPECT_EQ(top->getResult(), UIShopTop::RESULT_CASTLE) << "kept after reading";
}

}  // namespace
}  // namespace apitest
