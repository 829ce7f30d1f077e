// Buildings on the client's field: castles, bases and field objects placed
// by the simulation, a building changing hands, its own events, the moving
// beach fort, and the castle equipment the notices changed. Cells of
// "build" and "fortAct" are given from team 1's side.

#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/CLDB.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace BtlClient {

namespace {

DrawNodeManager* registry() { return DrawNodeManager::sharedManager(); }

// Teams other than 1 and 2 read as 0, and so does a team with no entry yet. The lookup uses find
// rather than the index operator, so asking about a castle adds nothing to the map.
int storedBugu(const std::map<int, int>& bugu, int team) {
    if (team != 1 && team != 2) return 0;
    auto found = bugu.find(team);
    return found == bugu.end() ? 0 : found->second;
}

}  // namespace

// The model comes first and the picture second. The record is filled and registered, then a node
// is made by type, placed and attached. False means a wrong command or an id that already has a
// unit node; once the record is in, the result is true even when no node comes of it.
bool Facilitator::execCmdBuildBuilding(const CmdBase* cmd, engine::Node* node) {
    const BattleServerCmd::CmdBuildBuilding* build = cmd->classCmdBuildBuilding();
    if (!build) return false;
    const uint32_t id = build->getChrID();
    if (registry()->getChr(id)) {
        engine::log("*** Build Building : Already exist unit, ChrID=%u", id);
        return false;
    }
    const int team = build->teamIdx;
    const int type = build->idx;
    ObjectData* record = ObjectData::CreateBuild(id, team);
    record->buildingType = type;
    record->buildingSub = build->sub;
    record->maxHp = build->maxHp;
    record->hp = build->maxHp;
    record->cell = IXYH(build->cell);
    // Registered before the switch, so a type without a picture, or a create call that yields
    // null, still leaves a record with its hit points and team.
    appendObjectData(id, record);

    IXYH cell(build->cell);
    // Only this local copy is mirrored for a team 2 user. The record above keeps the cell as it
    // was sent, from team 1's side, so code that reads record->cell has to mirror it itself.
    if (CLDB::GetTeamIndexForCuurentUser() == 2) cell.x = mirrorX(cell.x);
    FXYH position;
    position.set(cell);
    // Taken after the mirroring, so it speaks of the half this user sees. A cell exactly at
    // fieldWidth / 2 counts as left.
    const bool rightHalf = cell.x > fieldWidth / 2;
    FXYH offset;
    DrawNodeBuilding* building = nullptr;
    // The two flags choose the placing below. commonTail mirrors the offset, places the node,
    // sorts it and plays its sound; placeOnly sets the position with the offset unmirrored. Types
    // 3 and 21 set neither and get no position here beyond what their create call did.
    bool commonTail = true;
    bool placeOnly = false;
    switch (type) {
        case 0: {
            const Battle::TeamInfo& info = getTeamInfo(team);
            building = DrawNodeBuilding::createCastle(this, id, team, info.castleLv, info.centerWallLv,
                                                      info.sideWallLv, rightHalf);
            // The team is used as an index into unitLocationCells, hence the range check from 0 to
            // 2. Clearing first keeps a castle built again from adding its cells to the old ones.
            if (building && team >= 0 && team <= 2) {
                unitLocationCells[team].clear();
                for (const FXYH& c : building->getUnitCells())
                    unitLocationCells[team].emplace_back(c.x, c.y + position.y, c.h);
                registry()->setCastleWallID(team, id);
            }
            break;
        }
        case 1:
            building = DrawNodeBuilding::createBase(this, id, team, rightHalf);
            // The stored cell is the one already turned to this user's side, unlike record->cell.
            baseCells.push_back(cell);
            break;
        case 2:
        case 4:
        case 9: building = DrawNodeBuilding::createLocObj(this, id, team, rightHalf, type, position); break;
        case 3:
            building = DrawNodeBuilding::createLocObj(this, id, team, rightHalf, type, position);
            commonTail = false;
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 19:
        case 22:
            // offset is handed to the create call and added to position further down; for the
            // types made without it, it stays as constructed.
            building = DrawNodeBuilding::createLocObjWithResOffset(this, id, team, rightHalf, type, position, offset);
            break;
        case 10:
        case 13:
        case 15:
        case 16:
        case 17:
            building = DrawNodeBuilding::createLocObjWithResOffset(this, id, team, rightHalf, type, build->sub,
                                                                   position, offset);
            break;
        case 20:
            building = DrawNodeBuilding::createLocObjWithResOffset(this, id, team, rightHalf, type, build->sub,
                                                                   position, offset);
            commonTail = false;
            placeOnly = true;
            break;
        case 21:
            building = DrawNodeBuilding::createLocObjWithResOffset(this, id, team, rightHalf, type, build->sub,
                                                                   position, offset);
            commonTail = false;
            break;
        default: return true;  // 11, 12, 14, 18 and above 22: the record alone
    }
    if (!building) return true;
    if (placeOnly) building->setBattleFieldPos(position + offset);
    if (commonTail) {
        // Offsets are turned around on the right half: an offset.x of 8 becomes -8 there, while on
        // the left it stays 8.
        if (rightHalf) offset.x = -offset.x;
        building->setBattleFieldPos(position + offset);
        building->updateZOrder();
        building->playSetSE();
    }
    // Without a parent node nothing is attached. For the common types updateZOrder has already
    // run, so the order read here is the one it left.
    if (node) node->addChild(building, building->getLocalZOrder());
    return true;
}

// A building without a node refuses the command and leaves its record alone. Otherwise the record
// takes the new team and full hit points before the node plays the change; a missing record does
// not stop the picture.
bool Facilitator::execCmdOccupy(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdOccupy* occupy = cmd->classCmdOccupy();
    if (!occupy) return false;
    DrawNodeBuilding* building = registry()->getBuilding(occupy->getChrID());
    if (!building) return false;
    if (ObjectData* record = getObjectDataFromMap(occupy->getChrID(), objects)) {
        record->setTeamIndex(occupy->teamIdx);
        record->hp = record->maxHp;
    }
    // The regained cost is the new owner's to see.
    const int cost = occupy->teamIdx == CLDB::GetTeamIndexForCuurentUser() ? occupy->rcvCost : 0;
    // With rcvCost 3 and team 1 taking the building, a team 1 user's node gets 3 and a team 2
    // user's gets 0.
    building->runAction_Occupy(occupy->teamIdx, cost, occupy->itmIdx);
    return true;
}

bool Facilitator::execCmdBuildingEvent(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdBuildingEvent* event = cmd->classCmdBuildingEvent();
    if (!event) return false;
    DrawNodeBuilding* building = registry()->getBuilding(event->getChrID());
    if (!building) return false;
    // The event number and its three parameters go to the node as they are; the record is not
    // touched here.
    building->runAction_BuildingEvent(static_cast<int>(event->evIdx), event->p0, event->p1, event->p2);
    return true;
}

bool Facilitator::execCmdFortAction(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdFortAction* fort = cmd->classCmdFortAction();
    if (!fort) return false;
    DrawNodeBuilding* building = registry()->getBuilding(fort->getChrID());
    if (!building) return false;
    // The target is mirrored as a cell, before it becomes a field position, in the same way as
    // when a building is placed.
    IXYH cell(fort->cell);
    if (CLDB::GetTeamIndexForCuurentUser() == 2) cell.x = mirrorX(cell.x);
    FXYH target;
    target.set(cell);
    // Frames become seconds at 30 a second: frm 45 gives a move of 1.5 seconds.
    building->runAction_BeachFortStartMove(building->getTeam(), static_cast<float>(fort->frm) / 30.f, target,
                                           static_cast<int>(fort->faIdx));
    return true;
}

// This getter and the two after it share storedBugu, so 0 means that no equipment change is stored
// for that team.
int Facilitator::getChangeCastleCenterWallBuguID(int team) const { return storedBugu(castleCenterWallBugu, team); }

int Facilitator::getChangeCastleSideWallBuguID(int team) const { return storedBugu(castleSideWallBugu, team); }

int Facilitator::getChangeCastleCannonBuguID(int team) const { return storedBugu(castleCannonBugu, team); }

}  // namespace BtlClient
