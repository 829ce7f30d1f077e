/*
 * Keeps a gauge of whole points and a fraction that refill steps turn into points. Additions and
 * subtractions saturate at the int range; the maximum caps setHaveCost, and otherwise waits for a
 * refill step to settle the gauge.
 */
#include "Battle/Simulation/BattleCost.h"

#include "Battle/Simulation/SaturatingInt.h"
#include "Util/JsonValue.h"

void BattleCost::init(int maximum, float addDecimal) {
    max = maximum;
    have = maximum;
    dec = 0.f;
    prevSendHaveCost = -1;
    plusToHaveCost = 0;
    setAddDecimalPerRecover(addDecimal);
}

void BattleCost::setAddDecimalPerRecover(float r) {
    addDec = r;
    // A rate of 0 would divide by zero, hence the fixed value.
    oneSec = r <= 0.f ? 10000.f : 1.f / (r * 30.f);
}

void BattleCost::setHaveCost(int c) { have = c < max ? c : max; }

bool BattleCost::recoverWithCount(int n, float x) {
    if (have < max) {
        dec += x;
        // One call pays out once at most: dec 0.9 plus x 0.3 adds n points and carries 0.2 over.
        if (dec >= 1.f) {
            have = Battle::satAdd(have, n);
            dec -= 1.f;
            return true;
        }
        return false;
    }
    have = max;
    dec = 0.f;
    return false;
}

void BattleCost::add(int n) {
    have = Battle::satAdd(have, n);
    recover(0.f);
}

void BattleCost::sub(int n) { have = Battle::satSub(have, n); }

void BattleCost::addToPlusToHaveCost(int n) { plusToHaveCost = Battle::satAdd(plusToHaveCost, n); }

void BattleCost::getToJsonValue(Json::Value& out) const {
    out["max"] = max;
    out["have"] = have;
    out["dec"] = static_cast<double>(dec);
    out["addDec"] = static_cast<double>(addDec);
    out["oneSec"] = static_cast<double>(oneSec);
}

void BattleCost::setByJson(const Json::Value& in) {
    using Util::JsonValue;
    max = JsonValue::getInt(in, "max");
    have = JsonValue::getInt(in, "have");
    dec = JsonValue::getFloat(in, "dec");
    addDec = JsonValue::getFloat(in, "addDec");
    oneSec = JsonValue::getFloat(in, "oneSec");
}
