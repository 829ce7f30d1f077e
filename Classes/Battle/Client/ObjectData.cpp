/*
 * Keeps an object's original team and a flag for fighting on the other side, and derives the
 * effective team and the viewer's view of it on demand. The factories return plain new objects
 * that the caller must delete, with only the identity, kind and team filled in.
 */
#include "Battle/Client/ObjectData.h"

#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserRules.h"

namespace BtlClient {

ObjectData::ObjectData(uint32_t user, uint32_t object) : userID(user), objectID(object) {}

ObjectData::~ObjectData() = default;

ObjectData* ObjectData::CreateChr(uint32_t user, uint32_t object, int team) {
    auto* data = new ObjectData(user, object);
    data->kind = KindChr;
    data->teamIndex = team;
    return data;
}

ObjectData* ObjectData::CreateNoUserChr(uint32_t object, int team) {
    auto* data = new ObjectData(kNoUser, object);
    data->kind = KindNoUserChr;
    data->teamIndex = team;
    return data;
}

ObjectData* ObjectData::CreateBuild(uint32_t object, int team) {
    auto* data = new ObjectData(0, object);
    data->kind = KindBuild;
    data->teamIndex = team;
    return data;
}

int ObjectData::getTeamIndex() const {
    if (!sideSwitched || teamIndex == DataBase::TEAM_INDEX_NONE) return teamIndex;
    return DataBase::GetEnemyTeamIndex(teamIndex);
}

// A switched object of team 2 counts as the viewer's own when the viewer is team 1.
bool ObjectData::isSameTeamForCurrentUser() const {
    const int viewer = CLDB::GetTeamIndexForCuurentUser();
    return sideSwitched ? teamIndex != viewer : teamIndex == viewer;
}

void ObjectData::setObjDrawOffset(float x, float y, float h) {
    drawOffset.set(isSameTeamForCurrentUser() ? x : -x, y, h);
}

// An enemy's x of 3 is stored as -3; if the unit switches sides afterwards, this returns 3 again.
FXYH ObjectData::getObjDrawOffset() const {
    FXYH offset = drawOffset;
    if (sideSwitched) offset.x = -offset.x;
    return offset;
}

// Needs unitID, which the factories leave at 0.
const DataBase::UnitInfo* ObjectData::getUnitInfoPtr() const { return CLDB::GetUnitInfoWithUnitID(userID, unitID); }

}  // namespace BtlClient
