#pragma once
// Wall levels ("MasterWall.json"), keyed by "id"; the centre wall and the
// side walls each read the record of their own level.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_WALL_FIELDS(I, S) I(id) S(bgTex) S(iconTex) S(matTex1) S(matTex2) S(nameTID) S(wallUp) S(wallUpPlist) S(wallLo) S(wallLoPlist) S(roadTex) S(shape) I(money) I(food) I(unitType) I(prime) I(unitType2) I(prime2) I(endTime) I(centerBguCslID) I(sideBguCslID) I(hp) I(defAtk) I(defBlt)

namespace DataBase {

class MasterWall : public MasterBase {
public:
    MasterWall();
    ~MasterWall() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterWall& empty();

    DATABASE_MASTER_WALL_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterWallArray : public MasterBaseArray {
public:
    MasterWallArray();
    ~MasterWallArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterWall* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterWall>(id, dummy); }
};

}  // namespace DataBase
