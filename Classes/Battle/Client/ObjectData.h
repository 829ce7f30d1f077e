#pragma once
// The client's record of one field object (a unit of a user, a unit without
// a user, a building): what the command handlers and draw nodes must know
// between commands. Cells are in the object's own team's frame.

#include <cstdint>

#include "Battle/Simulation/GridVector.h"

namespace DataBase {
class UnitInfo;
}

namespace BtlClient {

class ObjectData {
public:
    enum Kind : int32_t { KindNone = 0, KindChr = 1, KindBuild = 2, KindNoUserChr = 3 };
    static constexpr uint32_t kNoUser = 0xFFFFFFFFu;
    static constexpr int kCannonUnitID = 50000;

    ObjectData(uint32_t userID, uint32_t objectID);
    virtual ~ObjectData();

    static ObjectData* CreateChr(uint32_t userID, uint32_t objectID, int team);
    static ObjectData* CreateNoUserChr(uint32_t objectID, int team);
    static ObjectData* CreateBuild(uint32_t objectID, int team);

    // Teams 1 and 2 swap while the unit fights for the other side.
    int getTeamIndex() const;
    void setTeamIndex(int team) { teamIndex = team; }
    bool isSameTeamForCurrentUser() const;
    bool isEnemyForCurrentUser() const { return !isSameTeamForCurrentUser(); }
    // x is kept as the viewer sees it at the time it is set.
    void setObjDrawOffset(float x, float y, float h);
    FXYH getObjDrawOffset() const;
    const DataBase::UnitInfo* getUnitInfoPtr() const;

    int32_t teamIndex = 0;
    FXYH drawOffset;
    uint32_t userID = 0;
    uint32_t objectID = 0;
    int32_t kind = KindNone;
    float drawScale = 1.0f;
    int32_t unitID = 0;
    int32_t buildingType = 0;
    int32_t buildingSub = 0;
    float deadBack = 0.f;
    int32_t maxHp = 0;
    uint8_t isBoss = 0;
    IXYH cell;
    int32_t hp = 0;
    uint8_t walkFlag = 0;
    uint8_t sideSwitched = 0;
};

}  // namespace BtlClient
