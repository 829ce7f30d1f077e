#pragma once
// A battle user's cost gauge: whole cost points, refilled by a fraction of a
// point every frame (30 a second) up to a maximum. Summoning units and
// shooting the castle cannon pay from it.

#include <json/json.h>

#include <cstdint>

class BattleCost {
public:
    // 1/180 of a point per frame: one point every 6 seconds.
    static constexpr float kDefaultAddDecimal = 1.0f / 180.0f;

    BattleCost() { init(30, kDefaultAddDecimal); }
    explicit BattleCost(int maximum) { init(maximum, kDefaultAddDecimal); }

    // Starts full: have = max.
    void init(int maximum, float addDecimal);
    // oneSec = 1 / (r x 30), or 10000 when r is not above 0.
    void setAddDecimalPerRecover(float r);

    int getHaveCost() const { return have; }
    // At most max; no lower bound.
    void setHaveCost(int c);
    // Taken as they stand, without bounds (the client copies the server's gauge).
    void setHaveCostAndDecimal(int c, float d) {
        have = c;
        dec = d;
    }
    void setPrevSendHaveCost(int c) { prevSendHaveCost = c; }

    // One refill step: below max, dec += x and a whole step adds n points
    // (true); at or above max the gauge settles at max with dec 0 (false).
    bool recoverWithCount(int n, float x);
    bool recoverWithCount(int n) { return recoverWithCount(n, addDec); }
    bool recover(float x) { return recoverWithCount(1, x); }
    bool recover() { return recover(addDec); }

    // have += n, then a refill step of 0, which settles an overfull gauge.
    void add(int n);
    // have -= n without a lower bound; callers check the price first.
    void sub(int n);
    void addToPlusToHaveCost(int n);

    // "max", "have", "dec", "addDec", "oneSec".
    void getToJsonValue(Json::Value& out) const;
    // The same five keys as they stand (missing ones read 0); oneSec is not recomputed.
    void setByJson(const Json::Value& in);

    void debugLog(const char*) const {}

    int32_t max = 0;
    int32_t have = 0;
    float dec = 0.f;
    float addDec = 0.f;
    float oneSec = 0.f;
    // The have value last streamed to the client; -1 before the first.
    int32_t prevSendHaveCost = -1;
    // Points still to pay in (or take out, when negative), one at a time.
    int32_t plusToHaveCost = 0;
};
