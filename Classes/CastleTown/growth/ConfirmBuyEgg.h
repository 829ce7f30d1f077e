#pragma once
// The purchase confirmations of the shop's eggs. Each shows the egg's panel
// (the unit's detail for an ordinary egg, the contents of a special one) and
// waits for its decide press; every press opens one dialog: the price, the
// presents that come with it, or the shortage of castle points or keen
// offered for rubies, and the missing-rubies notice. A cancelled dialog
// returns to the panel. The shop polls the result: 5 bought at the shown
// price, 6 bought with the shortage paid in rubies (13 when a newer one took
// its place). It sends nothing and changes nothing itself. One of each lives
// at a time.

#include <vector>

#include "CastleTown/ConfirmBase.h"
#include "CastleTown/ShopItem.h"

class UIBuyLuckyEggDialog;
class UILackDialog;

namespace CslTown {

class MainController;
class UISpecialEggDetail;
class UITextDialog;
class UIUnitDetail;

// What both egg confirmations share: the price against what is held, the
// shortage offer and the missing-rubies notice.
class ConfirmEggBase : public ConfirmBase {
public:
    enum { RESULT_BUY = 5, RESULT_BUY_RUBY = 6 };
    static constexpr int kPriceKeen = 1;
    static constexpr int kPriceRuby = 6;
    static constexpr int kPriceCastlePt = 7;

    int getPriceKind() const { return mPriceKind; }
    UILackDialog* getShortageOffer() const { return mpShortageOffer; }
    UILackDialog* getRubyNotice() const { return mpRubyNotice; }

protected:
    ConfirmEggBase() : ConfirmBase(nullptr) {}
    void setPrice(int held, int price, int priceKind);
    // The castle-point (or keen) shortage offered for `rubies`.
    void openShortageOffer(bool keen, int rubies, bool withAgreement);
    void openRubyNotice(int missingRubies, bool paidOnly);
    // The notice has closed, whichever way.
    bool isRubyNoticeClosed() const;
    void dropOffers();
    // A dialog its close button closed, or one that closed on a button the
    // step does not take, sends the player back to the panel.
    static bool isCancelled(const UIDialogBase* dialog, std::initializer_list<int> accepted);
    static bool isAccepted(const UIDialogBase* dialog, std::initializer_list<int> accepted);
    static int allRubies();

    UILackDialog* mpShortageOffer = nullptr;  // retained; on the town's GUI layer
    UILackDialog* mpRubyNotice = nullptr;     // the same
    int mHeld = 0;
    int mPrice = 2147483647;
    int mPriceKind = 0;
};

class ConfirmBuyEgg : public ConfirmEggBase {
public:
    enum EStep {
        STEP_DISABLE,
        STEP_CNFM_RES,
        STEP_CNFM_RUBY,
        STEP_CNFM_SHOP,
        STEP_CNFM_RUBY_BUY,
        STEP_CNFM_CP_BUY,
        STEP_CNFM_BONUS_CHECK,
        STEP_QUIT
    };
    static ConfirmBuyEgg* mpInstance;
    static ConfirmBuyEgg* create(MainController* controller);
    static ConfirmBuyEgg* create(MainController& controller) { return create(&controller); }

    // The presents that come with the egg; set before open.
    void setShopBonus(const std::vector<ShopItem::shopBonusItems>& bonus) { mBonus = bonus; }
    // `held` is what the player holds of the price's kind (7 castle points,
    // 5 or 6 rubies: paid ones only for a paid-only item).
    virtual void open(int unitID, int held, int price, int priceKind, bool precede, int boardNumber, bool paidOnly);
    int getResult() const override { return ConfirmBase::getResult(); }
    // Closes and removes the panel and every dialog.
    void readyToClose() override;

    // The rubies that buy the missing castle points (0 when none are missing).
    int calcNeedRuby() const;
    // The presents' lines; with 0 the help line follows them.
    std::string getBonusItemText(int withoutHelp) const;

    int getUnitID() const { return mUnitID; }
    EStep getStep() const { return mStep; }
    UIUnitDetail* getPanel() const { return mpPanel; }
    UITextDialog* getTextDialog() const { return mpTextDialog; }

    void update(float dt) override;
    void cleanup() override;

    ConfirmBuyEgg();
    ~ConfirmBuyEgg() override;

protected:
    void endAsReplaced() override;

private:
    using StepFunc = EStep (ConfirmBuyEgg::*)(float);
    static const StepFunc mStepFunctions[];
    EStep stepDisable(float);
    EStep stepCnfmRes(float);
    EStep stepCnfmRuby(float);
    EStep stepCnfmShop(float);
    EStep stepCnfmRubyBuy(float);
    EStep stepCnfmCpBuy(float);
    EStep stepCnfmBonusCheck(float);
    EStep stepQuit(float);
    EStep buyStep(EStep step, int accepted);
    // Back to the panel for another press.
    EStep backToPanel();

    void openPanel();
    void openTextDialog(const char* dialogID);
    void createBuyAddBonusDialog(int kind);
    void createBonusCheckDialog();

    UIUnitDetail* mpPanel = nullptr;       // retained; on the town's GUI layer
    UITextDialog* mpTextDialog = nullptr;  // the same
    EStep mStep = STEP_DISABLE;
    int mUnitID = 0;
    bool mbPrecede = false;
    int mBoardNumber = 0;
    bool mbPaidOnly = false;
    std::vector<ShopItem::shopBonusItems> mBonus;
};

// A special egg: priced in keen (1), rubies (5, 6) or castle points (7); its
// price dialog names what the egg holds. It keeps a copy of the shop item,
// which the shop buys through "shop/buyspecial".
class ConfirmBuyEggSpecial : public ConfirmEggBase {
public:
    enum EStep { STEP_DISABLE, STEP_CNFM_RES, STEP_CNFM_RUBY, STEP_CNFM_SHOP, STEP_CNFM_RUBY_BUY, STEP_CNFM_CP_BUY, STEP_QUIT };

    static ConfirmBuyEggSpecial* mpInstance;
    static ConfirmBuyEggSpecial* create(MainController* controller);
    static ConfirmBuyEggSpecial* create(MainController& controller) { return create(&controller); }

    virtual void open(int held, int price, int priceKind, const ShopItem* item);
    int getResult() const override { return ConfirmBase::getResult(); }
    void readyToClose() override;

    // The rubies that buy the missing castle points, or the missing keen.
    int calcNeedRuby() const;
    int calcNeedRubyMoney() const;

    const ShopItem& getShopItem() const { return mItem; }
    EStep getStep() const { return mStep; }
    UISpecialEggDetail* getPanel() const { return mpPanel; }
    UIBuyLuckyEggDialog* getLuckyEggDialog() const { return mpLuckyEggDialog; }

    void update(float dt) override;
    void cleanup() override;

    ConfirmBuyEggSpecial();
    ~ConfirmBuyEggSpecial() override;

protected:
    void endAsReplaced() override;

private:
    using StepFunc = EStep (ConfirmBuyEggSpecial::*)(float);
    static const StepFunc mStepFunctions[];
    EStep stepDisable(float);
    EStep stepCnfmRes(float);
    EStep stepCnfmRuby(float);
    EStep stepCnfmShop(float);
    EStep stepCnfmRubyBuy(float);
    EStep stepCnfmCpBuy(float);
    EStep stepQuit(float);
    EStep buyStep(EStep step, std::initializer_list<int> accepted);
    EStep backToPanel();

    void openLuckyEggDialog(const char* dialogID);
    bool paidOnly() const { return mItem.paidRubyOnly; }

    UISpecialEggDetail* mpPanel = nullptr;            // retained; in the town's window frame
    UIBuyLuckyEggDialog* mpLuckyEggDialog = nullptr;  // retained; on the town's GUI layer
    EStep mStep = STEP_DISABLE;
    ShopItem mItem;
};

}  // namespace CslTown
