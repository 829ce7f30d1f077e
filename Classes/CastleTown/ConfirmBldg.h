#pragma once
// The confirmations a building menu opens: a building's level-up (a
// worker's purchase is growth/ConfirmBuyWorker.h, finishing a timer now
// growth/ConfirmEndImm.h), and the shop's egg purchases. The egg's shows the
// town's text dialog with the price and its choices (1
// while it is up); a shortage is offered for rubies, and rubies the player lacks are offered
// from the shop. The result is read by polling: 0 before deciding, then one
// final result, kept until the confirmation goes. The back key cancels.

#include <string>
#include <utility>
#include <vector>

#include "CastleTown/BuildingType.h"
#include "CastleTown/ConfirmBase.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/growth/ConfirmBuyWorker.h"
#include "CastleTown/growth/ConfirmEndImm.h"
#include "GUI/UIDialogBase.h"
#include "engine/scene/Node.h"

class UILackDialog;
class UILvUpConfirmDialogBase;

namespace CslTown {

class MainController;
class UITextDialog;

// A dialog whose buttons each end it with one result.
class ConfirmChoice : public ConfirmBase {
public:
    struct Choice {
        const char* button;  // "CstDlgTxt.dialog_..."
        const char* textID;  // its caption
        int result;
    };

    UITextDialog* getDialog() const { return mpDialog; }
    // The rubies the dialog asks for (0 for none).
    int getPrice() const { return mPrice; }
    void setPrice(int price) { mPrice = price; }
    using ConfirmBase::setResult;

    // Made hidden; false when its dialog cannot be made.
    bool initWith(MainController* controller);

protected:
    ConfirmChoice() : ConfirmBase(nullptr) {}
    // Shows the dialog with the choices; a ruby price shows beside them.
    void show(const std::string& message, const std::vector<Choice>& choices, int rubyPrice);
    // The shop offer for rubies the player lacks.
    void showShopOffer(int rubyPrice);

private:
    void onButton(UIDialogBase::EDialogButton button);

    UITextDialog* mpDialog = nullptr;  // a child
    std::vector<std::pair<UIDialogBase::EDialogButton, int>> mChoices;
    int mPrice = 0;
};

// A building's level-up: the building's level-up dialog with its price; a
// press with the cost held gives 7. A shortage is offered for rubies (8 on
// the ruby button); when the rubies do not cover it the missing-rubies
// notice follows, and its close cancels (13). A cost above the player's
// maximum warns and cancels, rubies or not. It changes nothing itself.
class ConfirmBldgLvUp : public ConfirmBase {
public:
    enum EStep { STEP_DISABLE, STEP_CNFM_RES, STEP_CNFM_RUBY, STEP_CNFM_SHOP, STEP_QUIT };
    static ConfirmBldgLvUp* create(MainController* controller);
    static ConfirmBldgLvUp* create(MainController& controller) { return create(&controller); }
    // The cost in keen (`keen`) or food: the player holds `held` and needs
    // `need`; the level-up takes `minutes`.
    virtual void open(EBuildingType kind, bool keen, int held, int need, int minutes);
    // The dialog id a step shows; empty for steps without one.
    virtual std::string getDialogName(EStep step, int buildingType) const;

    EBuildingType getBuildingType() const { return mKind; }
    EStep getStep() const { return mStep; }
    UILvUpConfirmDialogBase* getLvUpDialog() const { return mpLvUpDialog; }
    // The ruby notice while it is up, else the shortage offer.
    UILackDialog* getLackDialog() const { return mpRubyNotice ? mpRubyNotice : mpShortageOffer; }
    // The rubies that buy the missing part (0 when nothing is missing).
    int calcNeedRuby() const;
    // The level-up dialog id and title text id of a building type; null for
    // types without a level-up dialog.
    static const char* getFirstTextLabel(EBuildingType kind);
    static const char* getTitleTextLabel(EBuildingType kind);

    void update(float dt) override;
    void cleanup() override;
    // Removes every dialog it opened.
    void readyToClose() override;

    ConfirmBldgLvUp() : ConfirmBase(nullptr) {}

private:
    using StepFunc = EStep (ConfirmBldgLvUp::*)(float);
    static const StepFunc mStepFunctions[];
    EStep stepDisable(float);
    EStep stepCnfmRes(float);
    EStep stepCnfmRuby(float);
    EStep stepCnfmShop(float);
    EStep stepQuit(float);
    EStep quit(int result);
    void openResConfirmDlg();
    void openRubyConfirmDlg();
    void openShopConfirmDlg();
    std::string titleText() const;

    UILvUpConfirmDialogBase* mpLvUpDialog = nullptr;  // retained; a child of the town's GUI layer
    UILackDialog* mpShortageOffer = nullptr;          // the same
    UILackDialog* mpRubyNotice = nullptr;             // the same
    EBuildingType mKind = BUILDING_TYPE_NONE;
    bool mbKeen = true;
    EStep mStep = STEP_DISABLE;
    int mHeld = 0;
    int mNeed = 2147483647;
    int mMinutes = 0;
};

// An egg's purchase from the shop: 5 bought, 6 bought after buying the
// missing castle points with rubies, 12 to the ruby shop, 13 cancelled. The
// price is in castle points (7) or rubies (5, 6).
class ConfirmBuyEgg : public ConfirmChoice {
public:
    enum { RESULT_BUY = 5, RESULT_BUY_RUBY = 6 };
    static ConfirmBuyEgg* create(MainController* controller);
    void setShopBonus(const std::vector<ShopItem::shopBonusItems>& bonus) { mBonus = bonus; }
    void open(int unitID, int held, int price, int priceKind, bool precede, int appFlag, bool paidOnly);
    int getUnitID() const { return mUnitID; }

protected:
    // The choice for `held` against `price` of that kind, under `message`.
    void openFor(const std::string& message, int held, int price, int priceKind);

private:
    std::vector<ShopItem::shopBonusItems> mBonus;
    int mUnitID = 0;
};

// A special egg's purchase: as an egg's, also priced in keen (1); it keeps a
// copy of the shop item, which the shop buys through "shop/buyspecial".
class ConfirmBuyEggSpecial : public ConfirmBuyEgg {
public:
    static ConfirmBuyEggSpecial* create(MainController* controller);
    void open(int held, int price, int priceKind, const ShopItem* item);
    const ShopItem& getShopItem() const { return mItem; }

private:
    ShopItem mItem;
};

}  // namespace CslTown
