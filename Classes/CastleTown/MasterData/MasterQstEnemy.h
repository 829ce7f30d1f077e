#pragma once
// Quest enemies, keyed by "id". The master-data owner holds one table but no
// file is ever loaded into it, so its lookups always miss.

#include <string>

#include "CastleTown/MasterData/MasterBase.h"

namespace DataBase {

class MasterQstEnemy : public MasterBase {
public:
    MasterQstEnemy();
    ~MasterQstEnemy() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterQstEnemy& empty();

    int id = 0;
    int unitID = 0;
    int lv = 0;
    int skLv = 0;
    // The first three elements of "equip"; absent ones read as 0.
    int equip[3] = {0, 0, 0};
};

class MasterQstEnemyArray : public MasterBaseArray {
public:
    MasterQstEnemyArray();
    ~MasterQstEnemyArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterQstEnemy* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterQstEnemy>(id, dummy); }
};

}  // namespace DataBase
