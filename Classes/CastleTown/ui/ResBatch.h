#pragma once
// The cost of one action in up to six resource kinds (keen, food, castle
// points, dragon medals, rare equipment coupons, kibidango), checked against
// what the player holds and can ever hold. The spender fills a batch from
// master data, reads the error list to pick its warning, prices what is
// missing in rubies, queues the purchases of the missing part ahead of its
// own request and finally takes the whole cost from the player's state:
//
//     ResBatch batch;
//     batch.setResUnit(DataBase::MasterItem::EItemType_Keen, keen);
//     if (batch.isOverageThanMaxRes(true)) ...           // codes 3 / 4
//     if (!pay && batch.isShortage(true)) ...           // codes 1, 2, 5 to 8
//     if (pay) batch.addShortageResCmd(controller);     // "shop/buyShortage..."
//     controller.addActCmd(ownRequest);
//     controller.sendActCmdForce();
//     batch.decrease(pay);
//
// A batch is a value; a copy reads the held counts again.

#include <vector>

#include "CastleTown/MasterData/MasterItem.h"

namespace CslTown {

class MainController;

namespace ResUnitElement {

// One resource kind of a batch: its item type, what the player holds of it
// (read when it is made ready) and the cost. Units only live inside a batch.
class ResUnitBase {
public:
    virtual ~ResUnitBase() = default;

    virtual void setCount(int held, int need);
    // setCount(what the player holds, need); the base holds nothing.
    virtual void ready(int need);
    virtual bool isShortage() const;
    virtual bool isOverageThanMaxRes() const { return false; }
    // The error code of a shortage / an overage, else 0.
    virtual int checkShortage() const;
    virtual int checkOverageThanMaxRes() const;
    // need - held when short, else 0.
    virtual int getShortageCount() const;
    // The rubies that buy what is missing; -1 when the kind cannot be bought.
    virtual int calcNeedRuby() const { return 0; }
    // Takes the cost from the player; with `payWithRuby` a shortfall is
    // bought first. A cost the player cannot cover changes nothing.
    virtual void decrease(bool payWithRuby) { (void)payWithRuby; }
    // Queues the purchase of the missing part (nothing for most kinds).
    virtual void addShortageResCmd(MainController& controller) { (void)controller; }
    virtual int getShortageErr() const { return 0; }
    virtual int getOverageMaxResErr() const { return 0; }

    int getItemType() const { return mItemType; }
    int getHeld() const { return mHeld; }
    int getNeed() const { return mNeed; }

protected:
    explicit ResUnitBase(int itemType) : mItemType(itemType) {}
    // need - held, kept inside the int range.
    int missing() const;

    int mItemType = 0;
    int mHeld = 0;
    int mNeed = 0;
};

class ResUnitKeen : public ResUnitBase {
public:
    ResUnitKeen() : ResUnitBase(1) {}
    void ready(int need) override;
    bool isOverageThanMaxRes() const override;
    int calcNeedRuby() const override;
    void decrease(bool payWithRuby) override;
    void addShortageResCmd(MainController& controller) override;
    int getShortageErr() const override { return 1; }
    int getOverageMaxResErr() const override { return 3; }
};

class ResUnitFood : public ResUnitBase {
public:
    ResUnitFood() : ResUnitBase(2) {}
    void ready(int need) override;
    bool isOverageThanMaxRes() const override;
    int calcNeedRuby() const override;
    void decrease(bool payWithRuby) override;
    void addShortageResCmd(MainController& controller) override;
    int getShortageErr() const override { return 2; }
    int getOverageMaxResErr() const override { return 4; }
};

class ResUnitCastlePt : public ResUnitBase {
public:
    ResUnitCastlePt() : ResUnitBase(7) {}
    void ready(int need) override;
    int calcNeedRuby() const override;
    void decrease(bool payWithRuby) override;
    void addShortageResCmd(MainController& controller) override;
    int getShortageErr() const override { return 5; }
};

class ResUnitDragonMedal : public ResUnitBase {
public:
    ResUnitDragonMedal() : ResUnitBase(11) {}
    void ready(int need) override;
    // -1 while tuning value 576 keeps medals off the ruby price.
    int calcNeedRuby() const override;
    void decrease(bool payWithRuby) override;
    int getShortageErr() const override { return 6; }
};

// Rare coupons and kibidango are items: never bought, never below 0.
class ResUnitItem : public ResUnitBase {
public:
    void ready(int need) override;
    // Held in full it costs no rubies; missing, it has no ruby price.
    int calcNeedRuby() const override { return missing() < 1 ? 0 : -1; }
    void decrease(bool payWithRuby) override;

protected:
    using ResUnitBase::ResUnitBase;
};

class ResUnitRareBuguCoupon : public ResUnitItem {
public:
    ResUnitRareBuguCoupon() : ResUnitItem(20) {}
    int getShortageErr() const override { return 7; }
};

class ResUnitKibidango : public ResUnitItem {
public:
    ResUnitKibidango() : ResUnitItem(40) {}
    int getShortageErr() const override { return 8; }
};

}  // namespace ResUnitElement

// One failed check: the kind, its code (shortage 1, 2, 5 to 8; overage 3, 4)
// and the missing amount at the time (0 in an overage of a kind not short).
struct ResBatchError {
    int itemType = 0;
    int code = 0;
    int shortage = 0;
};
using ResBatchErrorList = std::vector<ResBatchError>;

class ResBatch {
public:
    static constexpr int kSlotCount = 6;

    ResBatch();
    ResBatch(const ResBatch& other);
    ResBatch& operator=(const ResBatch& other);

    // Item types 1, 2, 7, 11, 20 and 40 take a slot; others are ignored.
    // Setting a type again replaces its cost.
    void setResUnit(DataBase::MasterItem::EItemType type, int need);
    // A type read from master data or the server, which may be any number.
    void setResUnit(int itemType, int need);
    void clearResUnit();
    // The batch's unit of the type, filled or not; null for other types.
    ResUnitElement::ResUnitBase* itemTypeToInstPtr(int itemType);
    const ResUnitElement::ResUnitBase* itemTypeToInstPtr(int itemType) const;
    bool isInclude(int itemType) const;
    bool isShortageByItemID(int itemType) const;
    bool isOverageThanMaxResByItemID(int itemType) const;

    // Scans append one record per failing kind (after emptying the list when
    // asked); true when one was appended.
    bool isShortage(bool clearErrors);
    bool isOverageThanMaxRes(bool clearErrors);
    // False on an overage (the list holds the overage records); else true
    // when nothing is short (the list holds the shortage records, if any).
    bool check();
    const ResBatchErrorList& getErrors() const { return mErrors; }

    // The rubies that buy every missing part; -1 when a kind in the batch
    // cannot be bought.
    int calcNeedRuby() const;
    // Each filled kind in slot order.
    void decrease(bool payWithRuby);
    void addShortageResCmd(MainController& controller);

private:
    static int slotOf(int itemType);
    ResUnitElement::ResUnitBase* unitAt(int slot);
    const ResUnitElement::ResUnitBase* unitAt(int slot) const;
    void copyFrom(const ResBatch& other);
    // Appends a record for each filled kind whose code (shortage or overage) is not 0.
    bool scan(bool clearErrors, int (ResUnitElement::ResUnitBase::*codeOf)() const);

    ResBatchErrorList mErrors;
    bool mFilled[kSlotCount] = {};
    ResUnitElement::ResUnitKeen mKeen;
    ResUnitElement::ResUnitFood mFood;
    ResUnitElement::ResUnitCastlePt mCastlePt;
    ResUnitElement::ResUnitDragonMedal mDragonMedal;
    ResUnitElement::ResUnitRareBuguCoupon mRareBuguCoupon;
    ResUnitElement::ResUnitKibidango mKibidango;
};

}  // namespace CslTown
