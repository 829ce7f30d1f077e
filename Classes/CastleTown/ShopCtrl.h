#pragma once
// The town's shop: loads the current line-up ("shop/itemList"), shows the top
// menu or one category's list, opens the confirmation that fits the chosen
// item, sends the purchase and applies it to the town at once. Whoever opens
// it polls getResult: 0 while it runs, 2 when a directly opened list was left
// by its back button, 3 in every other case.
//
// The building menus buy their workers through the static services without
// opening the shop.

#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/MasterData/MasterShop.h"
#include "CastleTown/ShopItem.h"
#include "Util/Singleton.h"
#include "engine/scene/Node.h"

namespace CslTown {

class MainController;
class UIShopTop;
class UIShopItemList;

// "shop/itemList": the line-up, asked for gzip-encoded.
class ActCmdShopItemList : public ActCmdBase {
public:
    static constexpr int kCmdID = 49;
    ActCmdShopItemList() { setAcceptEncoding(true); }
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

protected:
    bool writeMembers(ActCmdText& out) const override;
};

// A purchase from the shop ("shop/buy"): the item, and whether what is
// missing is bought with rubies in the same batch.
class ActCmdShopBuy : public ActCmdBase {
public:
    static constexpr int kCmdID = 50;
    ActCmdShopBuy(int itemID, bool useRuby) : mItemID(itemID), mbUseRuby(useRuby) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

protected:
    bool writeMembers(ActCmdText& out) const override;

private:
    int mItemID;
    bool mbUseRuby;
};

// "shop/buyspecial" and "shop/buyCastle": {"itemID"}.
class ActCmdShopBuyOne : public ActCmdBase {
public:
    ActCmdShopBuyOne(int cmdID, int itemID) : mCmdID(cmdID), mItemID(itemID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return mCmdID; }

protected:
    bool writeMembers(ActCmdText& out) const override;

private:
    int mCmdID;
    int mItemID;
};

class ShopCtrl : public engine::Node, public Singleton<ShopCtrl> {
public:
    enum EResult { RESULT_RUNNING = 0, RESULT_BACK = 2, RESULT_CLOSE = 3 };
    enum EStep {
        STEP_DISABLE,
        STEP_READY,
        STEP_REQ_ITEM_LIST,
        STEP_WAIT_ITEM_LIST,
        STEP_SEL_KIND,
        STEP_ITEM_LIST,
        STEP_CONFIRM,
        STEP_WAIT_BUY,
        STEP_CONFIRM_WORKER_LVUP,
        STEP_QUIT,
        STEP_COOL_TIME_RESET,
    };
    static constexpr int kListCount = 8;
    static constexpr int kCoolTimeResetFrames = 5;
    static constexpr float kSuccessTextSeconds = 1.5f;
    static constexpr int kClubCardNoticeID = 10129;

    // Auto-released; a live shop leaves its parent first. Null when init fails.
    static ShopCtrl* create(MainController& town);
    ~ShopCtrl() override;

    // Category 0 opens the top menu; 1, 2 or 4 that list directly.
    virtual void open(int category, bool closeHUD, bool collabo);
    virtual void close();
    // The battle-entry controller takes its screen back.
    void externalClose();
    int getResult() const { return mResult; }
    // Only for category 4: the boost list shows only the held condition
    // items, for that unit.
    void setCondUpperItemOnly(int unitID);
    void update(float dt) override;

    EStep getStep() const { return mStep; }
    int getOpenCategory() const { return mOpenCategory; }
    int getCondUnitID() const { return mCondUnitID; }
    const std::vector<ShopItem>& getItemList(int category) const;
    UIShopTop* getTopMenu() const { return mpTop; }
    UIShopItemList* getListPage() const { return mpList; }
    engine::Node* getConfirm() const { return mpConfirm; }
    int getBoostUnitID() const { return mBoostUnitID; }
    int getBoostExp() const { return mBoostExp; }

    // --- static services, also used by the building menus
    // Buys one item; with `buyShortage` what is missing for its prices is
    // bought with rubies first, in the same batch. False for an ID below 1
    // or without a town.
    static bool sendBuyCmd(int itemID, bool buyShortage, engine::Ref* target, SEL_ActCmdCallback callback);
    static bool sendBuySpecialCmd(ShopItem item, bool buyShortage, engine::Ref* target, SEL_ActCmdCallback callback);
    static bool sendBuyCastleCmd(int itemID, int unused, engine::Ref* target, SEL_ActCmdCallback callback);
    // Queues the purchase of what is missing of a keen (1), food (2) or
    // castle-point (7) price; nothing for other units.
    static void addBuyShortageResCmd(int unitType, int price);
    // The purchase error's dialog; nothing for 0.
    static void sendBuyCmdErrHandler(int code);
    // The error table: text id and whether closing re-enters the town.
    static const char* errTextID(int code, bool* reentry);
    static void simulateBuyWorker(int itemID);
    static void setBuyWorkerEff(int itemID);
    static void simulateBuyEgg(int itemID);
    static int workerTypeToBuildingType(DataBase::MasterShop::WorkerType type);

    // Appends the level-up offers of the worker types 1 to 5 not on sale.
    static void addWorkerLvUpShopItem(std::vector<ShopItem>& list);
    // Turns a worker's offer into its building's level-up offer.
    static void setupShopItemForWorkerLvUp(int workerType, int buildingID, ShopItem& item);

    // Answers (public for the request queue's member callbacks).
    void getItemListCallback(const Json::Value& answer);
    void buyCallback(const Json::Value& answer);
    void buySpecialCallback(const Json::Value& answer);

private:
    explicit ShopCtrl(MainController& town);

    EStep quit(int result);
    EStep stepReady();
    EStep stepReqItemList();
    EStep stepWaitItemList();
    EStep stepSelKind();
    EStep stepItemList();
    EStep stepConfirm();
    EStep stepWaitBuy();
    EStep stepConfirmWorkerLvUp();
    EStep stepQuit();
    EStep stepCoolTimeReset();

    void openListMenu(int category);
    void closeListMenu();
    void openTopMenu();
    void closeTopMenu();
    void closeAllMenu();
    EStep readyToConfirm();
    EStep openWorkerConfirmDlg(const ShopItem& item);
    EStep openWorkerLvUpConfirmDlg(const ShopItem& item);
    EStep openBoostConfirmDlg(const ShopItem& item);
    // The worker confirmation (workers, boosts, refills, cards) for the item.
    EStep openBuyWorkerConfirm(const ShopItem& item);
    EStep openEggConfirmDlg(const ShopItem& item);
    void setConfirm(engine::Node* confirm);
    void closeConfirmDlg();
    int confirmResult() const;
    bool sendBuyActCmd(bool buyShortage, bool special);
    void simulateBuyItem();
    void setGetEff();
    void setGetEffSpecial();
    bool isNecessaryNewMark(int category) const;
    ShopItem* getShopItem(int itemID);
    void removeShopItem(int itemID);
    void clearLists();
    // A purchase's answer: retries back on, answered; false (its dialog
    // shown) for an error code.
    bool takePurchaseAnswer();
    // Retry back on and the busy mark off: every way out of a purchase.
    static void endPurchaseWait();

    MainController& mTown;
    UIShopTop* mpTop = nullptr;        // retained
    UIShopItemList* mpList = nullptr;  // retained
    engine::Node* mpConfirm = nullptr;  // retained
    EStep mStep = STEP_DISABLE;
    int mResult = RESULT_RUNNING;
    ShopItem mSpecialItem;
    bool mbSpecial = false;
    bool mbAnswered = false;
    bool mbSuccess = false;
    bool mbBuyWaiting = false;
    std::vector<ShopItem> mLists[kListCount];
    int mSelectedID = 0;
    int mOpenCategory = 0;
    int mBoostUnitID = 0;
    int mBoostExp = 0;
    bool mbCloseHUD = false;
    bool mbCollabo = false;
    int mResetFrames = 0;
    int mConfirmKind = 0;
    int mCondUnitID = 0;
};

}  // namespace CslTown
