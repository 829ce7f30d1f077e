/*
 * Declares the stadium unit record and its table. One macro lists the fields, and each expansion
 * passes in what to do with an int or a string: declare it here, clear or read it in the source
 * file. A new field therefore needs one entry in the list, spelled like its JSON key.
 */
#pragma once
// Stadium units ("MasterStadiumUnit.json"), keyed by "id"; the skill level
// key is spelled "sikllLv".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// clang-format off
#define DATABASE_MASTER_STADIUM_UNIT_FIELDS(I, S) \
    I(id) I(groupID) I(unitID) I(unitLv) I(sikllLv) I(unitAtkUp) I(unitDefUp) I(unitHPUp) \
    I(skillUpLeader) I(skillUpMember)
// clang-format on

namespace DataBase {

class MasterStadiumUnit : public MasterBase {
public:
    MasterStadiumUnit();
    ~MasterStadiumUnit() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterStadiumUnit& empty();

    DATABASE_MASTER_STADIUM_UNIT_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterStadiumUnitArray : public MasterBaseArray {
public:
    MasterStadiumUnitArray();
    ~MasterStadiumUnitArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    // On a miss `dummy` chooses between the shared empty record and null.
    const MasterStadiumUnit* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterStadiumUnit>(id, dummy); }
};

}  // namespace DataBase
