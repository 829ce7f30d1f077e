#pragma once
// Equipment sets ("MasterBuguSet.json"), keyed by "id"; the set's equipment
// IDs come as one text separated by ",".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_BUGU_SET_FIELDS(I, S) I(id) S(getWeaponIDs) S(nameTID) S(nameShortTid) S(presentIconObjName) S(itemIconTex) S(itemIconTex2) S(miniIconTex)

namespace DataBase {

class MasterBuguSet : public MasterBase {
public:
    MasterBuguSet();
    ~MasterBuguSet() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterBuguSet& empty();

    DATABASE_MASTER_BUGU_SET_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    // "getWeaponIDs" split at "," and read as decimals (a piece that is not a
    // number gives 0), rebuilt on every read.
    std::vector<int> weaponIDs;
};

class MasterBuguSetArray : public MasterBaseArray {
public:
    MasterBuguSetArray();
    ~MasterBuguSetArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterBuguSet* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterBuguSet>(id, dummy); }
};

}  // namespace DataBase
