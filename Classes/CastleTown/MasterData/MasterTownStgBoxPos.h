#pragma once
// Storage-box positions ("MasterTownStgBoxPos.json"), keyed by "id"; the
// storage-box controller owns and loads its own table. Offsets are decimal
// numbers in text form.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_TOWN_STG_BOX_POS_FIELDS(I, S) I(id) I(level) I(index) I(area) S(posX) S(posY)

namespace DataBase {

class MasterTownStgBoxPos : public MasterBase {
public:
    MasterTownStgBoxPos();
    ~MasterTownStgBoxPos() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterTownStgBoxPos& empty();

    DATABASE_MASTER_TOWN_STG_BOX_POS_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
    float getPosX() const { return MasterLoad::textToFloat(posX); }
    float getPosY() const { return MasterLoad::textToFloat(posY); }
};

class MasterTownStgBoxPosArray : public MasterBaseArray {
public:
    MasterTownStgBoxPosArray();
    ~MasterTownStgBoxPosArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterTownStgBoxPos* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterTownStgBoxPos>(id, dummy); }
    // Boxes at a storage level: the records naming that level.
    int getBoxCount(int level) const;
    // The largest "area" of any record (0 for an empty table).
    int getAreaCount() const;
};

}  // namespace DataBase
