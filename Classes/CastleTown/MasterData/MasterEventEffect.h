#pragma once
// Event effects by castle level ("MasterEventEffect.json"), keyed by "id";
// an event names its group in "effScale".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_EVENT_EFFECT_FIELDS(I, S) I(id) I(effectGroupID) I(lvMin) I(lvMax) I(effectScale)

namespace DataBase {

class MasterEventEffect : public MasterBase {
public:
    MasterEventEffect();
    ~MasterEventEffect() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterEventEffect& empty();

    DATABASE_MASTER_EVENT_EFFECT_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterEventEffectArray : public MasterBaseArray {
public:
    MasterEventEffectArray();
    ~MasterEventEffectArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterEventEffect* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterEventEffect>(id, dummy); }
    // The first effect in ID order of a group above 0 whose level range
    // holds the castle level, or null.
    const MasterEventEffect* getRecordByGroupIDAndCastleLevel(int groupID, int castleLevel) const;
};

}  // namespace DataBase
