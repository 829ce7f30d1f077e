#pragma once
// The purchase confirmation of a worker, a guard, a boost, a keen pack or the
// club card, from a building's menu or the shop. It opens the dialog the item
// needs, compares the price with what the player holds, offers a keen or
// dragon-medal shortage for rubies and tells when rubies are short. The
// opener polls the result: 5 buy with what is held (or the free ticket), 6
// buy with the shortage paid in rubies, 13 cancelled. It sends nothing and
// changes nothing itself. One lives at a time: a new one cancels the last.

#include "CastleTown/ConfirmBase.h"

class UIBuyLuckyEggDialog;
class UIClubCardDialog;
class UILackDialog;
class UISavingTimeDialog;
class UIWorkerBuyDialog;

namespace DataBase {
class MasterShop;
}

namespace CslTown {

class MainController;
class ShopItem;

class ConfirmBuyWorker : public ConfirmBase {
public:
    enum { RESULT_BUY = 5, RESULT_BUY_RUBY = 6 };
    enum EStep { STEP_DISABLE, STEP_CNFM_RES, STEP_CNFM_RES_AND_RUBY, STEP_CNFM_RUBY, STEP_CNFM_SHOP, STEP_QUIT };
    enum { CAT_KEEN_PACK = 5, CAT_UNIT_HOLD = 6, CAT_CLUB_CARD = 7 };
    enum { TICKET_S = 43, TICKET_M = 44, TICKET_L = 45 };

    static ConfirmBuyWorker* mpInstance;

    // Runs its steps from the frame it is made in.
    static ConfirmBuyWorker* create(MainController* controller);
    static ConfirmBuyWorker* create(MainController& controller) { return create(&controller); }

    // The shop record of the ID prices it; the shop passes its listed item,
    // a building's menu none (enough for a worker only).
    virtual void open(int shopItemID, const ShopItem* item);
    virtual int getShopItemID() const { return mShopItemID; }
    int getResult() const override { return ConfirmBase::getResult(); }
    // Removes every dialog it opened.
    void readyToClose() override;

    // What the player holds of the record's price kind, and of a kind (the
    // free boost tickets 43 to 45 too).
    int getResCount() const;
    int getResCustom(int kind) const;
    // The rubies that buy the missing part of a keen or dragon-medal price.
    int calcNeedRuby() const;

    EStep getStep() const { return mStep; }
    int getTicketKind() const { return mTicketKind; }
    bool isPaidOnly() const { return mbPaidOnly; }
    UIDialogBase* getCurrentDialog() const { return mpCurrentDialog; }
    UISavingTimeDialog* getWorkerDialog() const { return mpWorkerDialog; }
    UIWorkerBuyDialog* getPurchaseDialog() const { return mpPurchaseDialog; }
    UILackDialog* getShortageOffer() const { return mpShortageOffer; }
    UILackDialog* getRubyNotice() const { return mpRubyNotice; }

    void update(float dt) override;
    void cleanup() override;

    ConfirmBuyWorker();
    ~ConfirmBuyWorker() override;

protected:
    void endAsReplaced() override;

private:
    using StepFunc = EStep (ConfirmBuyWorker::*)(float);
    static const StepFunc mStepFunctions[];
    EStep stepDisable(float);
    EStep stepCnfmRes(float);
    EStep stepCnfmResAndRuby(float);
    EStep stepCnfmRuby(float);
    EStep stepCnfmShop(float);
    EStep stepQuit(float);
    EStep quit(int result);

    void openWorker();
    void openShopItem();
    void openKeenPack();
    void openPurchase();
    void openResAndRubyConfirmDlg();
    void openShopConfirmDlg();
    // The rubies the choice costs now, by the price kind.
    int rubiesNeeded() const;
    int rubiesHeld() const;
    // The ruby button of a dialog: bought when the rubies cover `price`.
    EStep payWithRubies(int held, int price);

    UIDialogBase* mpCurrentDialog = nullptr;       // retained; on the town's GUI layer
    UISavingTimeDialog* mpWorkerDialog = nullptr;  // the same
    UILackDialog* mpShortageOffer = nullptr;       // the same
    UILackDialog* mpRubyNotice = nullptr;          // the same
    UIWorkerBuyDialog* mpPurchaseDialog = nullptr; // the same
    EStep mStep = STEP_DISABLE;
    int mHeld = 0;
    int mPrice = 2147483647;
    int mShopItemID = 0;
    const DataBase::MasterShop* mpMaster = nullptr;
    int mPriceOverride = 0;
    int mCategory = 0;
    int mTicketKind = 0;
    bool mbPaidOnly = false;
};

}  // namespace CslTown
