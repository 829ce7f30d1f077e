#pragma once
// The town's item shop, as the town opens it: the least town window
// (TownWindow) until its screen is built. The town controller adds it to its
// interface layer, then opens it on a page; while it lives the town is not at
// its top level and the help unit and the lobby stay shut.

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/TownWindow.h"

namespace CslTown {

class MainController;

// A purchase from the shop ("shop/buy"): the item, and whether what is
// missing is bought with rubies in the same batch.
class ActCmdShopBuy : public ActCmdBase {
public:
    static constexpr int kCmdID = 50;
    ActCmdShopBuy(int itemID, bool useRuby) : mItemID(itemID), mbUseRuby(useRuby) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mItemID;
    bool mbUseRuby;
};

class ShopCtrl : public TownWindow, public Singleton<ShopCtrl> {
public:
    static constexpr const char* kScreenName = "ShopCtrl";
    // What the shop hands back to whoever opened it: 0 while it runs, 2 when
    // a list opened directly was left by its back button, 3 otherwise.
    enum EResult { RESULT_RUNNING = 0, RESULT_BACK = 2, RESULT_CLOSE = 3 };
    // The page of the unit-condition items.
    static constexpr int kKindCondition = 4;

    // Auto-released and hidden until opened; null when it cannot be made.
    // A live one closes first.
    static ShopCtrl* create(MainController*) {
        return make<ShopCtrl>([] { return new ShopCtrl(); });
    }
    // Shows the shop on the page of that kind.
    void open(int kind, bool, bool) {
        mKind = kind;
        mResult = RESULT_RUNNING;
        refreshCaption();
        setVisible(true);
    }
    // An opener that holds the shop reads the result after the shop went.
    int getResult() const { return mResult; }
    // A tap closes the shop; the back key leaves a directly opened list (the
    // top menu it closes).
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override {
        mResult = RESULT_CLOSE;
        TownWindow::ccTouchEnded(touch, event);
    }
    void keyBackClicked() override {
        mResult = mKind != 0 ? RESULT_BACK : RESULT_CLOSE;
        close();
    }
    // Only the condition items of that kind are listed.
    void setCondUpperItemOnly(int itemKind) {
        mCondUpperItemKind = itemKind;
        refreshCaption();
    }
    // Closed by the town rather than by the player.
    void externalClose() { close(); }

    // --- purchases, also made from the building menus while no shop is open
    // Queues "shop/buy" for the item with the callback and sends it at once,
    // with the HTTP manager's automatic retry off (the callback switches it
    // back on). False for an ID below 1 or without a town.
    static bool sendBuyCmd(int itemID, bool useRuby, engine::Ref* target, SEL_ActCmdCallback callback);
    // The purchase's error dialog for that request error code.
    static void sendBuyCmdErrHandler(int code);
    // A bought worker hired at once: its hired flag in the castle record.
    static void simulateBuyWorker(int itemID);
    // The hiring's sound and sparkle.
    static void setBuyWorkerEff(int itemID);

    int getKind() const { return mKind; }
    // 0: every item of the page.
    int getCondUpperItemKind() const { return mCondUpperItemKind; }

protected:
    std::string caption() const override {
        std::string text = std::string(kScreenName) + " " + std::to_string(mKind);
        if (mCondUpperItemKind != 0) text += " / " + std::to_string(mCondUpperItemKind);
        return text;
    }

private:
    ShopCtrl() : TownWindow(kScreenName, true), Singleton<ShopCtrl>(this) {}

    int mKind = 0;
    int mCondUpperItemKind = 0;
    int mResult = RESULT_RUNNING;
};

}  // namespace CslTown
