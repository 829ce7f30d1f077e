/*
 * Declares the boost record and its array, where one macro list supplies the record's fields and
 * getRecord looks them up by id.
 */
#pragma once
// Town boosts ("MasterBoost.json"), keyed by "id"; loaded with the others,
// applied by the growth controllers.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_BOOST_FIELDS(I, S) I(id) I(type) I(effTime) I(effScale) I(coolTime)

namespace DataBase {

class MasterBoost : public MasterBase {
public:
    MasterBoost();
    ~MasterBoost() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterBoost& empty();

    DATABASE_MASTER_BOOST_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterBoostArray : public MasterBaseArray {
public:
    MasterBoostArray();
    ~MasterBoostArray() override;

    using MasterBaseArray::initWithJsonText;
    // Overriding one overload hides the base's others of that name, hence the using line above.
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterBoost* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterBoost>(id, dummy); }
};

}  // namespace DataBase
