/*
 * Turns time and missing resources into ruby prices and lets the player's resources be spent, with
 * an optional purchase of what is lacking. The free functions look prices up on the master data's
 * curves and apply scales. The decrease methods of PlayerInfo price a shortfall with them, pay
 * through buyShortfall and then take the resource. Each returns false before changing anything
 * when the cost cannot be met.
 */
#include "CastleTown/RubyPrice.h"

#include <cmath>
#include <cstdint>

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"

namespace CslTown {
namespace {

DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

int tuning(int id) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// Prices are never below 0 nor beyond the int range, whatever the curve says.
int ceilPrice(float price) {
    // NaN needs its own test, because every comparison with it is false and it would slip past the
    // <= 0 check.
    if (std::isnan(price) || price <= 0.0f) return 0;
    return DataBase::MasterLoad::saturateToInt(std::ceil(price));
}

// The missing amount, kept inside the int range for any counts.
int shortfall(int amount, int current) {
    // Subtracted in 64 bits, since a negative count could push the result past int: 2147483647 -
    // (-1) is capped at 2147483647. Callers ask only when the amount exceeds the count, so the
    // result is above 0.
    const int64_t d = static_cast<int64_t>(amount) - current;
    return d > INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

}  // namespace

// Whole minutes are rounded down: 119 seconds are priced as 1 minute, 59 as 0.
int getNeedRubyForEndImm(int seconds) {
    DataBase::MasterData* m = master();
    // A timer already past its end is free; a negative price would hand out rubies.
    return m ? m->mMasterRubyArray.calcRubyForTime(seconds > 0 ? seconds / 60 : 0) : 0;
}

int getNeedRubyForEndImmTreasure(int seconds) {
    const int price = getNeedRubyForEndImm(seconds);
    const int factor = tuning(577);
    // Price 5 with factor 1500 gives 7.5, which is charged as 8.
    const float scale = factor == 0 ? 1.0f : static_cast<float>(factor) / 1000.0f;
    return ceilPrice(static_cast<float>(price) * scale);
}

int calcRubyForKeen(int amount, bool discount) {
    DataBase::MasterData* m = master();
    if (!m) return 0;
    const int price = m->mMasterRubyArray.calcRubyForKeen(amount);
    if (!discount) return price;
    const DataBase::MasterEventEffect* rookie = GetCurrentPlayerInfo()->checkRookieRubyDiscount();
    if (!rookie) return price;
    // effectScale is per mille: 500 turns a price of 15 into 7.5, rounded up to 8.
    return ceilPrice(static_cast<float>(price) * (static_cast<float>(rookie->effectScale) / 1000.0f));
}

int calcRubyForFood(int amount, int* out) {
    if (out) *out = 0;
    DataBase::MasterData* m = master();
    return m ? m->mMasterRubyArray.calcRubyForFood(amount) : 0;
}

int calcRubyForCastlePt(int amount) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterRubyArray.calcRubyForCastlePt(amount) : 0;
}

int calcRubyForDragonMedal(int amount) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterRubyArray.calcRubyForDragonMedal(amount) : 0;
}

// --- taking a cost, buying the shortfall first when asked

const DataBase::MasterEventEffect* PlayerInfo::checkRookieRubyDiscount() const {
    DataBase::MasterData* m = master();
    if (!m || !MainController::mpInstance) return nullptr;
    // The event's effScale field serves here as the group ID under which its effect is looked up
    // for the castle level.
    const DataBase::MasterEvent* event =
        m->mMasterEventArray.getRecordByEventTypeAndDate(9, MainController::mpInstance->getVServerTime());
    if (!event) return nullptr;
    const DataBase::MasterEventEffect* effect =
        m->mMasterEventEffectArray.getRecordByGroupIDAndCastleLevel(event->effScale, getCastleLevel());
    return effect && effect->id >= 1 ? effect : nullptr;
}

// The shortfall is bought only when the rubies cover it; otherwise nothing
// changes, so the ruby count can never go negative here.
bool PlayerInfo::buyShortfall(int price) {
    // A price equal to the ruby count is still accepted and leaves 0.
    if (price > mRubyCount) return false;
    addRubyCount(-price, true);
    return true;
}

bool PlayerInfo::decreaseKeen(int amount, bool buy) {
    if (buy && amount > mKeenCount) {
        if (!buyShortfall(calcRubyForKeen(shortfall(amount, mKeenCount), true))) return false;
        // The bought part is never added to the count; the cost is lowered to what is held
        // instead. Needing 100 with 70 in hand pays rubies for 30 and takes the 70, leaving 0. The
        // food, castle point and medal versions work the same way.
        amount = mKeenCount;
    }
    if (mKeenCount < amount) return false;
    addKeenCount(-amount);
    return true;
}

bool PlayerInfo::decreaseFood(int amount, bool buy, int cropSEType) {
    if (buy && amount > mFoodCount) {
        if (!buyShortfall(calcRubyForFood(shortfall(amount, mFoodCount), nullptr))) return false;
        amount = mFoodCount;
    }
    if (mFoodCount < amount) return false;
    addFoodCount(-amount, cropSEType);
    return true;
}

bool PlayerInfo::decreaseCastlePt(int amount, bool buy) {
    if (buy && amount > mCastlePt) {
        if (!buyShortfall(calcRubyForCastlePt(shortfall(amount, mCastlePt)))) return false;
        amount = mCastlePt;
    }
    if (mCastlePt < amount) return false;
    addCastlePt(-amount, true);
    return true;
}

bool PlayerInfo::decreaseDragonMedal(int amount, bool buy) {
    // With tuning value 576 at 0 medals cannot be bought, and a shortage then fails at the plain
    // check below even when buy is set.
    if (buy && tuning(576) != 0 && amount > mDragonMedalCount) {
        if (!buyShortfall(calcRubyForDragonMedal(shortfall(amount, mDragonMedalCount)))) return false;
        amount = mDragonMedalCount;
    }
    if (mDragonMedalCount < amount) return false;
    addDragonMedal(-amount, true);
    return true;
}

}  // namespace CslTown
