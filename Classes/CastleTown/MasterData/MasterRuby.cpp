/*
 * Loads ruby price points and turns an amount of a resource into a price. Loading stores the
 * records in the base table, then sorts pointers to them into five curves by "type". The
 * calcRubyFor methods pick a curve, have calcNeedRubyForRes100 compute a float price and convert
 * it to an int. Tier curves also depend on a process-wide medal source, which the player state
 * sets through a function pointer. The curves own nothing, so they must be emptied before the
 * records go.
 */
#include "CastleTown/MasterData/MasterRuby.h"

#include <cfloat>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace DataBase {

namespace {

int noPlayerMedals() { return 0; }

// Holds the one source pointer that every table shares. It starts at noPlayerMedals and the setter
// replaces null with that function, so it can be called without a null check.
MasterRubyArray::DragonMedalPerCharacterSource& medalSource() {
    static MasterRubyArray::DragonMedalPerCharacterSource source = &noPlayerMedals;
    return source;
}

}  // namespace

const float MasterRubyArray::kNoPrice = FLT_MAX;

MasterRuby::MasterRuby() { clear(); }

MasterRuby::~MasterRuby() = default;

void MasterRuby::clear() { DATABASE_MASTER_RUBY_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING) }

bool MasterRuby::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_RUBY_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterRuby& MasterRuby::empty() {
    static const MasterRuby record;
    return record;
}

void MasterRubyArray::setDragonMedalPerCharacterSource(DragonMedalPerCharacterSource source) {
    static bool registered = false;
    // The flag keeps repeated calls from registering the reset hook more than once; the hook puts
    // the zero source back.
    if (!registered) {
        registered = true;
        engine::registerStateReset("DataBase::MasterRubyArray medal source", [] { medalSource() = &noPlayerMedals; });
    }
    medalSource() = source ? source : &noPlayerMedals;
}

int MasterRubyArray::getDragonMedalPerCharacter() { return medalSource()(); }

MasterRubyArray::MasterRubyArray() = default;

MasterRubyArray::~MasterRubyArray() { releaseAll(); }

bool MasterRubyArray::initWithJsonText(const char* begin, const char* end) {
    if (!loadRecords<MasterRuby>(begin, end, [](const MasterRuby& r) { return r.id; })) return false;
    for (const auto& entry : mRecords) {
        const auto* point = static_cast<const MasterRuby*>(entry.second.get());
        // Type 1 goes to slot 0 and type 5 to slot 4. A record of another type stays reachable by
        // ID but joins no curve.
        if (point->type >= 1 && point->type <= kCurveCount) mCurves[point->type - 1].push_back(point);
    }
    return true;
}

void MasterRubyArray::releaseAll() {
    // The curves point into the base table's records, so they are emptied first; otherwise they
    // would be left dangling.
    for (auto& curve : mCurves) curve.clear();
    MasterBaseArray::releaseAll();
}

float MasterRubyArray::calcNeedRubyForRes100(const MasterRubyList& curve, int amount) const {
    const float x = static_cast<float>(amount);
    if (curve.empty()) {
        engine::log("MasterRubyArray: no price curve for an amount of %d", amount);
        return kNoPrice;
    }
    if (curve.size() == 1) {
        const MasterRuby& p = *curve.front();
        // A one-point curve divides by its resource value.
        if (p.resourceValue == 0) {
            engine::log("MasterRubyArray: price point %d has no resource value", p.id);
            return kNoPrice;
        }
        // One point is a plain ratio: with 100 units for 5 rubies, 250 units cost 12.5.
        return x / static_cast<float>(p.resourceValue) * static_cast<float>(p.rubyValue);
    }
    bool tiers = true;
    for (const MasterRuby* p : curve) tiers = tiers && p->resourceValue == 1;
    if (tiers) {
        const int medals = getDragonMedalPerCharacter();
        const MasterRuby* chosen = curve.front();
        for (size_t i = 1; i < curve.size(); ++i) {
            // The last point in ID order whose "rangeSt" is reached wins. With starts 0, 10 and 20
            // and 15 medals, the second is chosen; if none is reached, the first point stays.
            if (curve[i]->rangeSt <= medals) chosen = curve[i];
        }
        return x * static_cast<float>(chosen->rubyValue);
    }
    // An amount at or below the first point, zero and negative ones included, costs that point's
    // full ruby value.
    if (x <= static_cast<float>(curve.front()->resourceValue)) return static_cast<float>(curve.front()->rubyValue);
    size_t high = curve.size() - 1;  // past the last point: the last segment goes on
    for (size_t i = 1; i < curve.size(); ++i) {
        // Strictly greater, so an amount exactly on an inner point starts the next segment and
        // costs that point's ruby value.
        if (static_cast<float>(curve[i]->resourceValue) > x) {
            high = i;
            break;
        }
    }
    const MasterRuby& L = *curve[high - 1];
    const MasterRuby& H = *curve[high];
    const float dRes = static_cast<float>(H.resourceValue) - static_cast<float>(L.resourceValue);
    const float dRuby = static_cast<float>(H.rubyValue) - static_cast<float>(L.rubyValue);
    // A flat segment costs its one ruby value; a segment of one amount has no
    // slope, and past it the higher price holds. Compared as the floats
    // divided, so that no rounding can divide by zero.
    if (dRuby == 0.f) return static_cast<float>(L.rubyValue);
    if (dRes == 0.f) return static_cast<float>(H.rubyValue);
    // Linear between the two points: from (100, 10) to (200, 30), an amount of 150 gives 50 / (100
    // / 20) + 10 = 20, and 300, past the end, gives 50.
    return (x - static_cast<float>(L.resourceValue)) / (dRes / dRuby) + static_cast<float>(L.rubyValue);
}

int MasterRubyArray::priceRoundedUp(int type, int amount) const {
    // A price of 12.5 becomes 13. The kNoPrice of an empty curve saturates instead of overflowing
    // the int.
    return MasterLoad::saturateToInt(std::ceil(calcNeedRubyForRes100(getCurve(type), amount)));
}

int MasterRubyArray::calcRubyForKeen(int amount) const { return priceRoundedUp(MasterRuby::TYPE_KEEN, amount); }

int MasterRubyArray::calcRubyForFood(int amount) const { return priceRoundedUp(MasterRuby::TYPE_FOOD, amount); }

int MasterRubyArray::calcRubyForTime(int minutes) const {
    // Skips the ceil step of priceRoundedUp, so 12.5 becomes 12 here.
    return MasterLoad::saturateToInt(calcNeedRubyForRes100(getCurve(MasterRuby::TYPE_TIME), minutes));
}

int MasterRubyArray::calcRubyForCastlePt(int amount) const {
    return priceRoundedUp(MasterRuby::TYPE_CASTLE_PT, amount);
}

int MasterRubyArray::calcRubyForDragonMedal(int amount) const {
    return priceRoundedUp(MasterRuby::TYPE_DRAGON_MEDAL, amount);
}

const MasterRuby* MasterRubyArray::getRecordByType(int type, int index) const {
    // The result is never null, so callers can read its fields directly.
    if (type < 1 || type > 3 || index < 0) return &MasterRuby::empty();
    const MasterRubyList& curve = mCurves[type - 1];
    return static_cast<size_t>(index) < curve.size() ? curve[static_cast<size_t>(index)] : &MasterRuby::empty();
}

const MasterRubyList& MasterRubyArray::getCurve(int type) const {
    static const MasterRubyList none;
    return type >= 1 && type <= kCurveCount ? mCurves[type - 1] : none;
}

}  // namespace DataBase
