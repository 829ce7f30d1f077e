#pragma once
// Ruby price curves ("MasterRuby.json"): the price in rubies of an amount of
// money (keen), food, time in minutes, castle points or dragon medals. A curve
// is a line through its points, or, when every point has a resource value of
// 1, a table of per-unit prices chosen by the player's dragon medals per unit.

#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_RUBY_FIELDS(I, S) I(id) I(type) I(resourceValue) I(rubyValue) I(rangeSt)

namespace DataBase {

class MasterRuby : public MasterBase {
public:
    // The curves by "type".
    enum Type : int { TYPE_KEEN = 1, TYPE_FOOD = 2, TYPE_TIME = 3, TYPE_CASTLE_PT = 4, TYPE_DRAGON_MEDAL = 5 };

    MasterRuby();
    ~MasterRuby() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterRuby& empty();

    DATABASE_MASTER_RUBY_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

// The points of one curve, in ascending "id" order; the table owns them.
using MasterRubyList = std::vector<const MasterRuby*>;

class MasterRubyArray : public MasterBaseArray {
public:
    static constexpr int kCurveCount = 5;
    // The price of an empty curve: the largest float.
    static const float kNoPrice;

    // The current player's dragon medals per unit, which picks the tier of a
    // tier curve. The player state registers it; until then it reads 0.
    using DragonMedalPerCharacterSource = int (*)();
    static void setDragonMedalPerCharacterSource(DragonMedalPerCharacterSource source);
    static int getDragonMedalPerCharacter();

    MasterRubyArray();
    ~MasterRubyArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;
    void releaseAll() override;

    float calcNeedRubyForRes100(const MasterRubyList& curve, int amount) const;
    // Rounded up to a whole number of rubies (the conversion saturates).
    int calcRubyForKeen(int amount) const;
    int calcRubyForFood(int amount) const;
    // The fraction dropped, not rounded up.
    int calcRubyForTime(int minutes) const;
    int calcRubyForCastlePt(int amount) const;
    int calcRubyForDragonMedal(int amount) const;

    const MasterRuby* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterRuby>(id, dummy); }
    // The point at `index` of curve 1, 2 or 3; the empty point otherwise
    // (types 4 and 5 too) and for indexes outside the curve.
    const MasterRuby* getRecordByType(int type, int index) const;
    // Curve 1 to 5; an empty list for other types.
    const MasterRubyList& getCurve(int type) const;

private:
    int priceRoundedUp(int type, int amount) const;

    MasterRubyList mCurves[kCurveCount];
};

}  // namespace DataBase
