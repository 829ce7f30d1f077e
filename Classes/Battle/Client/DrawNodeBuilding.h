#pragma once
// The picture of a building on the battle field: a castle, a base or one of
// the field's objects. For now it keeps what the executor tells it (type,
// team, the castle's unit-location cells) and the calls it got, and draws a
// plain block in the team's colour; the wall models, flags and per-type
// presentations come with the building pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"

namespace BtlClient {

class CastleModel;
class Facilitator;

class DrawNodeBuilding : public DrawNodeBase {
public:
    static constexpr int kTypeCastle = 0;
    static constexpr int kTypeBase = 1;
    // Calls kept at most; the oldest go first.
    static constexpr size_t kMaxCalls = 64;

    // Each null only when the node cannot be made.
    static DrawNodeBuilding* createCastle(Facilitator* facilitator, unsigned id, int team, int castleLevel,
                                          int centreWallLevel, int sideWallLevel, bool rightHalf);
    static DrawNodeBuilding* createBase(Facilitator* facilitator, unsigned id, int team, bool rightHalf);
    static DrawNodeBuilding* createLocObj(Facilitator* facilitator, unsigned id, int team, bool rightHalf, int type,
                                          const FXYH& position);
    // The picture's offset from its cell goes to `offsetOut` (none yet: zero).
    static DrawNodeBuilding* createLocObjWithResOffset(Facilitator* facilitator, unsigned id, int team,
                                                       bool rightHalf, int type, const FXYH& position,
                                                       FXYH& offsetOut);
    static DrawNodeBuilding* createLocObjWithResOffset(Facilitator* facilitator, unsigned id, int team,
                                                       bool rightHalf, int type, int sub, const FXYH& position,
                                                       FXYH& offsetOut);

    void noticeQuicksandDirection(int direction);
    void runAction_Damage(int value, int hp, int maxHp, int side, int keen);
    void runAction_Occupy(int team, int cost, int item, int count);
    void runAction_BuildingEvent(int event, int p0, int p1, int p2);
    void runAction_BeachFortStartMove(int team, float seconds, const FXYH& position, int index);
    void playSetSE();

    int getBuildingType() const { return buildingType; }
    int getTeam() const { return team; }
    bool isRightHalf() const { return rightHalf; }
    // The castle's wall cells where units stand and cannons sit, relative to
    // the castle's row.
    const std::vector<FXYH>& getUnitCells() const { return unitCells; }
    // "name(a,b,...)" per call, oldest first.
    const std::vector<std::string>& getCalls() const { return calls; }

protected:
    DrawNodeBuilding(Facilitator* facilitator, uint32_t id, int type = kTypeCastle, int team = 0,
                     bool rightHalf = false);
    bool initPicture(float width, float height, int rowsBelow);
    void record(const std::string& call);

    int32_t buildingType = 0;
    int32_t team = 0;
    bool rightHalf = false;
    std::vector<FXYH> unitCells;
    std::vector<std::string> calls;
    CastleModel* wall = nullptr;
};

}  // namespace BtlClient
