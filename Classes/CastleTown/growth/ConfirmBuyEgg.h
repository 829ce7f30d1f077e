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

class ConfirmBuyEgg : public ConfirmBase {
public:
    enum { RESULT_BUY = 5, RESULT_BUY_RUBY = 6 };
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
    static constexpr int kPriceRuby = 6;
    static constexpr int kPriceCastlePt = 7;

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
    int getPriceKind() const { return mPriceKind; }
    EStep getStep() const { return mStep; }
    UIUnitDetail* getPanel() const { return mpPanel; }
    UILackDialog* getShortageOffer() const { return mpShortageOffer; }
    UILackDialog* getRubyNotice() const { return mpRubyNotice; }
    UITextDialog* getTextDialog() const { return mpTextDialog; }

    void update(float dt) override;
    void cleanup() override;

    ConfirmBuyEgg();
    ~ConfirmBuyEgg() override;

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
    void openShortageOffer();
    void openRubyNotice(int missingRubies);
    void openTextDialog(const char* dialogID);
    void createBuyAddBonusDialog(int kind);
    void createBonusCheckDialog();

    UIUnitDetail* mpPanel = nullptr;          // retained; on the town's GUI layer
    UILackDialog* mpShortageOffer = nullptr;  // the same
    UILackDialog* mpRubyNotice = nullptr;     // the same
    UITextDialog* mpTextDialog = nullptr;     // the same
    EStep mStep = STEP_DISABLE;
    int mUnitID = 0;
    int mHeld = 0;
    int mPrice = 2147483647;
    int mPriceKind = 0;
    bool mbPrecede = false;
    int mBoardNumber = 0;
    bool mbPaidOnly = false;
    std::vector<ShopItem::shopBonusItems> mBonus;
};

// A special egg: priced in keen (1), rubies (5, 6) or castle points (7); its
// price dialog names what the egg holds. It keeps a copy of the shop item,
// which the shop buys through "shop/buyspecial".
class ConfirmBuyEggSpecial : public ConfirmBase {
public:
    enum { RESULT_BUY = 5, RESULT_BUY_RUBY = 6 };
    enum EStep { STEP_DISABLE, STEP_CNFM_RES, STEP_CNFM_RUBY, STEP_CNFM_SHOP, STEP_CNFM_RUBY_BUY, STEP_CNFM_CP_BUY, STEP_QUIT };
    static constexpr int kPriceKeen = 1;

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
    UILackDialog* getShortageOffer() const { return mpShortageOffer; }
    UILackDialog* getRubyNotice() const { return mpRubyNotice; }
    UIBuyLuckyEggDialog* getLuckyEggDialog() const { return mpLuckyEggDialog; }

    void update(float dt) override;
    void cleanup() override;

    ConfirmBuyEggSpecial();
    ~ConfirmBuyEggSpecial() override;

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

    void openShortageOffer();
    void openRubyNotice(int missingRubies);
    void openLuckyEggDialog(const char* dialogID);
    bool paidOnly() const { return mItem.paidRubyOnly; }

    UISpecialEggDetail* mpPanel = nullptr;            // retained; in the town's window frame
    UILackDialog* mpShortageOffer = nullptr;          // retained; on the town's GUI layer
    UILackDialog* mpRubyNotice = nullptr;             // the same
    UIBuyLuckyEggDialog* mpLuckyEggDialog = nullptr;  // the same
    EStep mStep = STEP_DISABLE;
    int mHeld = 0;
    int mPrice = 2147483647;
    int mPriceKind = 0;
    ShopItem mItem;
};

}  // namespace CslTown
