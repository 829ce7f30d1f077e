/*
 * Checks, prices and takes the cost of one action, with one unit object for each resource kind.
 * setResUnit maps an item type to a slot, lets the unit there read what the player holds and marks
 * the slot filled. The batch-wide methods then walk the filled slots and leave the rules to the
 * units' virtual methods. Held counts are a snapshot from that moment, so a batch must be set
 * again after the player's stock changes. Both scans write to one error list, which grows unless
 * the caller asks for it to be cleared.
 */
#include "CastleTown/ui/ResBatch.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "CastleTown/ActCmdBuyShortage.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"

namespace CslTown {
namespace ResUnitElement {

namespace {

// Dragon medals are priced in rubies only while this tuning value is set.
constexpr int kDragonMedalRubyValueID = 576;

// A current player must exist before a unit is made ready, compared with a maximum or spent.
PlayerInfo& player() { return *GetCurrentPlayerInfo(); }

}  // namespace

void ResUnitBase::setCount(int held, int need) {
    mHeld = held;
    mNeed = need;
}

// With 0 held, a kind that did not override this would be short for any positive cost.
void ResUnitBase::ready(int need) { setCount(0, need); }

// Holding exactly the cost is enough.
bool ResUnitBase::isShortage() const { return mItemType != 0 && mHeld < mNeed; }

// 0 means no error to scan, so a new kind needs its own nonzero getShortageErr or its shortages go
// unrecorded.
int ResUnitBase::checkShortage() const { return isShortage() ? getShortageErr() : 0; }

int ResUnitBase::checkOverageThanMaxRes() const { return isOverageThanMaxRes() ? getOverageMaxResErr() : 0; }

// The subtraction runs in 64 bits because two ints can differ by more than an int holds. A surplus
// comes out negative: cost 300 with 500 held gives -200, which is why callers test for at least 1.
int ResUnitBase::missing() const {
    const int64_t d = static_cast<int64_t>(mNeed) - mHeld;
    return d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : static_cast<int>(d);
}

int ResUnitBase::getShortageCount() const { return isShortage() ? missing() : 0; }

// --- keen

void ResUnitKeen::ready(int need) { setCount(player().getKeenCount(), need); }

// Compares the cost with the storage limit, not with the stock: at a limit of 1000, a cost of 1000
// passes and 1001 fails. The limit is read live, unlike the held count.
bool ResUnitKeen::isOverageThanMaxRes() const { return mNeed > player().getKeenMax(); }

int ResUnitKeen::calcNeedRuby() const {
    const int m = missing();
    return m < 1 ? 0 : calcRubyForKeen(m, true);
}

// Passes the whole cost, not the missing part.
void ResUnitKeen::decrease(bool payWithRuby) { player().decreaseKeen(mNeed, payWithRuby); }

// Orders the amount missing at the last ready; nothing is queued when the stock covers the cost.
void ResUnitKeen::addShortageResCmd(MainController& controller) {
    if (missing() >= 1) controller.addActCmd(ActCmdBuyShortageMoney(missing()));
}

// --- food

void ResUnitFood::ready(int need) { setCount(player().getFoodCount(), need); }

bool ResUnitFood::isOverageThanMaxRes() const { return mNeed > player().getFoodMax(); }

int ResUnitFood::calcNeedRuby() const {
    const int m = missing();
    return m < 1 ? 0 : calcRubyForFood(m, nullptr);
}

// The food effect of a plain subtraction (kind 1).
void ResUnitFood::decrease(bool payWithRuby) { player().decreaseFood(mNeed, payWithRuby, 1); }

void ResUnitFood::addShortageResCmd(MainController& controller) {
    if (missing() >= 1) controller.addActCmd(ActCmdBuyShortageFood(missing()));
}

// --- castle points

void ResUnitCastlePt::ready(int need) { setCount(player().getCastlePt(), need); }

int ResUnitCastlePt::calcNeedRuby() const {
    const int m = missing();
    return m < 1 ? 0 : calcRubyForCastlePt(m);
}

void ResUnitCastlePt::decrease(bool payWithRuby) { player().decreaseCastlePt(mNeed, payWithRuby); }

void ResUnitCastlePt::addShortageResCmd(MainController& controller) {
    if (missing() >= 1) controller.addActCmd(ActCmdBuyShortageCastlePt(missing()));
}

// --- dragon medals

void ResUnitDragonMedal::ready(int need) { setCount(player().getDragonMedal(), need); }

int ResUnitDragonMedal::calcNeedRuby() const {
    // Tested before the amount, so while the value is 0 the answer is -1 whatever is held.
    if (DataBase::MasterData::valueOf(kDragonMedalRubyValueID) == 0) return -1;
    const int m = missing();
    return m < 1 ? 0 : calcRubyForDragonMedal(m);
}

void ResUnitDragonMedal::decrease(bool payWithRuby) { player().decreaseDragonMedal(mNeed, payWithRuby); }

// --- items: rare equipment coupons and kibidango

void ResUnitItem::ready(int need) { setCount(player().getItemCount(mItemType), need); }

// Items have no ruby route, so the flag is unused. The stock is read again instead of using mHeld,
// so changes since ready are kept: 8 in stock less a cost of 5 leaves 3.
void ResUnitItem::decrease(bool) {
    PlayerInfo& p = player();
    const int64_t left = static_cast<int64_t>(p.getItemCount(mItemType)) - mNeed;
    p.mItemCounts[mItemType] = static_cast<int>(std::min<int64_t>(INT_MAX, std::max<int64_t>(0, left)));
}

}  // namespace ResUnitElement

// --- the batch

ResBatch::ResBatch() = default;

ResBatch::ResBatch(const ResBatch& other) : ResBatch() { copyFrom(other); }

ResBatch& ResBatch::operator=(const ResBatch& other) {
    // Self-assignment must be skipped, as copyFrom first clears the flags it is about to read.
    if (this != &other) copyFrom(other);
    return *this;
}

// The held counts are read again, so a copy sees the player as it is now.
void ResBatch::copyFrom(const ResBatch& other) {
    // Drops slots that are filled here but not in the other batch.
    clearResUnit();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!other.mFilled[slot]) continue;
        const ResUnitElement::ResUnitBase* unit = other.unitAt(slot);
        setResUnit(unit->getItemType(), unit->getNeed());
    }
    // The errors are copied as they stand and may not match the counts just read; scan again for
    // current ones.
    mErrors = other.mErrors;
}

// These slots must match the order in unitAt and stay below kSlotCount: type 11 gives slot 3,
// which is mDragonMedal.
int ResBatch::slotOf(int itemType) {
    switch (itemType) {
        case 1: return 0;
        case 2: return 1;
        case 7: return 2;
        case 11: return 3;
        case 20: return 4;
        case 40: return 5;
        default: return -1;
    }
}

ResUnitElement::ResUnitBase* ResBatch::unitAt(int slot) {
    return const_cast<ResUnitElement::ResUnitBase*>(static_cast<const ResBatch*>(this)->unitAt(slot));
}

// Null for slot -1 is what lets itemTypeToInstPtr answer null for an unknown type.
const ResUnitElement::ResUnitBase* ResBatch::unitAt(int slot) const {
    switch (slot) {
        case 0: return &mKeen;
        case 1: return &mFood;
        case 2: return &mCastlePt;
        case 3: return &mDragonMedal;
        case 4: return &mRareBuguCoupon;
        case 5: return &mKibidango;
        default: return nullptr;
    }
}

// The named form forwards to the numbered one: a number from master data
// need not be one of the enumeration's values, so it is never cast to it.
void ResBatch::setResUnit(DataBase::MasterItem::EItemType type, int need) {
    // The cast selects the int overload; without it this would call itself.
    setResUnit(static_cast<int>(type), need);
}

// Costs do not add up: keen set to 300 and then to 200 costs 200.
void ResBatch::setResUnit(int itemType, int need) {
    const int slot = slotOf(itemType);
    if (slot < 0) return;
    unitAt(slot)->ready(need);
    mFilled[slot] = true;
}

// Only the flags are reset; the units keep their last counts and the error list stays.
void ResBatch::clearResUnit() { std::fill(std::begin(mFilled), std::end(mFilled), false); }

ResUnitElement::ResUnitBase* ResBatch::itemTypeToInstPtr(int itemType) { return unitAt(slotOf(itemType)); }

const ResUnitElement::ResUnitBase* ResBatch::itemTypeToInstPtr(int itemType) const {
    return unitAt(slotOf(itemType));
}

bool ResBatch::isInclude(int itemType) const {
    const int slot = slotOf(itemType);
    return slot >= 0 && mFilled[slot];
}

// Does not look at the filled flag; a unit never set has 0 held and 0 needed, so it is not short.
bool ResBatch::isShortageByItemID(int itemType) const {
    const ResUnitElement::ResUnitBase* unit = itemTypeToInstPtr(itemType);
    return unit && unit->isShortage();
}

bool ResBatch::isOverageThanMaxResByItemID(int itemType) const {
    const ResUnitElement::ResUnitBase* unit = itemTypeToInstPtr(itemType);
    return unit && unit->isOverageThanMaxRes();
}

// Goes on past the first failure so that the list names each failing kind. With 300 keen held for
// a cost of 500, the shortage scan appends type 1, code 1, shortage 200.
bool ResBatch::scan(bool clearErrors, int (ResUnitElement::ResUnitBase::*codeOf)() const) {
    if (clearErrors) mErrors.clear();
    bool found = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!mFilled[slot]) continue;
        const ResUnitElement::ResUnitBase* unit = unitAt(slot);
        if (const int code = (unit->*codeOf)()) {
            mErrors.push_back({unit->getItemType(), code, unit->getShortageCount()});
            found = true;
        }
    }
    return found;
}

bool ResBatch::isShortage(bool clearErrors) {
    return scan(clearErrors, &ResUnitElement::ResUnitBase::checkShortage);
}

bool ResBatch::isOverageThanMaxRes(bool clearErrors) {
    return scan(clearErrors, &ResUnitElement::ResUnitBase::checkOverageThanMaxRes);
}

bool ResBatch::check() {
    // Overage goes first and ends the check, since buying more cannot lift a cost above the
    // storage limit. The list is empty when the shortage scan starts, so that scan need not clear
    // it.
    if (isOverageThanMaxRes(true)) return false;
    return !isShortage(false);
}

// A kind that cannot be bought makes the whole batch unbuyable: adding its
// -1 to the others' prices would quote a price that buys nothing.
int ResBatch::calcNeedRuby() const {
    int64_t total = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!mFilled[slot]) continue;
        const int price = unitAt(slot)->calcNeedRuby();
        if (price < 0) return -1;
        total += price;
    }
    // Six int prices always fit in 64 bits, so one clip at the end is enough.
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

// Each kind is taken on its own with no check of the whole, so the caller must settle beforehand
// that the batch can be paid.
void ResBatch::decrease(bool payWithRuby) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (mFilled[slot]) unitAt(slot)->decrease(payWithRuby);
}

void ResBatch::addShortageResCmd(MainController& controller) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (mFilled[slot]) unitAt(slot)->addShortageResCmd(controller);
}

}  // namespace CslTown
