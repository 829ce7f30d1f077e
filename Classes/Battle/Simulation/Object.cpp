/*
 * Supplies what the field objects share: links to the world, placement on the collision grid,
 * conversion between the two position frames, box tests, and damage and frame arithmetic.
 * setBattleData comes first, because the grid, the field width, the host and the room are all
 * reached through the world. Without a world positions still change, but they stay unmirrored and
 * no grid is touched. Ordinary moves go through setMyPosAndCollision, which keeps the positions
 * and the grid in step.
 */
#include "Battle/Simulation/Object.h"

#include <cmath>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleConst.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"

namespace BtlServer {

namespace {

// ceil of a float product as an int, held inside the int range.
int ceilToInt(float value) {
    // The limits are tested before the cast, because converting NaN or a value outside the int
    // range is undefined. Infinities end at the limits.
    const double c = std::ceil(static_cast<double>(value));
    if (std::isnan(c)) return 0;
    if (c >= 2147483647.0) return 2147483647;
    if (c <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(c);
}

}  // namespace

Object::Object() = default;

Object::~Object() = default;

// Puts the body on the grid without moving it. An object placed before it had a world needs this,
// since setMyPosAndCollision skips the grid once the object is placed and its cell stays the same.
void Object::writeCollision() {
    if (!battleData || !isEnableWriteCollition()) return;
    lastCollisionWrite = battleData->getCollision().write(getCollisionLevel(), chrID, myIPos, chrSize);
}

// From here to OnObjectEvent the defaults refuse or do nothing, so a class takes part in one of
// these operations only by overriding it.
bool Object::isTargetOfAttack(int) const { return false; }

bool Object::damage(int) { return false; }

bool Object::damageOfPoison(int) { return false; }

bool Object::recover(int, Battle::DmgType) { return false; }

void Object::appendCondition(DataBase::ConditionIndex) {}

void Object::appendCondition(DataBase::ConditionIndex, int) {}

void Object::appendCondition(DataBase::ConditionIndex, int, int) {}

void Object::removeCondition(DataBase::ConditionIndex) {}

bool Object::setParent(unsigned) { return false; }

void Object::grabed(unsigned, int) {}

void Object::setSkillBrowCell(int) {}

void Object::setSkillBrowCell(int, const IXYH&) {}

void Object::defDownByNeoSkillAction(DataBase::NeoSkillAction, int, int, int) {}

void Object::speedUpByNeoSkillAction(DataBase::NeoSkillAction, int, int) {}

void Object::velocityChangeBySkillKumonosu(DataBase::NeoSkillAction, int, int) {}

bool Object::appendConditionByMstSkill(DataBase::ConditionIndex, const DataBase::MasterSkill*) { return false; }

bool Object::OnObjectEvent(BattleChr::ObjectEventID, const BattleChr::ObjectEventParam&) { return false; }

// The host and room are copied here and not asked for again, so all three links change together; a
// null world clears them all.
void Object::setBattleData(BattleData* world) {
    battleData = world;
    serverInstance = world ? world->getServerInstance() : nullptr;
    facilitator = world ? world->getFacilitator() : nullptr;
}

DataBase::AllUsers* Object::SVDB() { return serverInstance ? serverInstance->SVDB() : nullptr; }

const DataBase::AllUsers* Object::SVDB() const { return serverInstance ? serverInstance->SVDB() : nullptr; }

// The caller gives the event up in both cases and must not use or delete it after false.
bool Object::pushBackEvent(EventBase* event) {
    if (!facilitator) {
        delete event;
        return false;
    }
    facilitator->pushBackEvent(event);
    return true;
}

// Finds the cells by the present level, ID, position and size, so call it before changing any of
// these. It does not ask isEnableWriteCollition, so a body can still be removed after writing was
// switched off.
void Object::clearCollision() {
    if (!battleData) return;
    battleData->getCollision().erase(getCollisionLevel(), chrID, myIPos, chrSize);
}

void Object::setMyPosAndCollision(const IXYH& pos) {
    const DataBase::CollisionLevel level = getCollisionLevel();
    if (battleData && isEnableWriteCollition() && pos != myIPos) {
        FieldCollision& grid = battleData->getCollision();
        // Erased while myIPos still names the old cell, and before the write, because a body of
        // several cells can overlap its old place.
        grid.erase(level, chrID, myIPos, chrSize);
        lastCollisionWrite = grid.write(level, chrID, pos, chrSize);
    } else if (battleData && isEnableWriteCollition() && !isPlaced()) {
        // A first placement on the cell the object already names (0, 0, 0
        // after construction) must still put its body on the grid.
        lastCollisionWrite = battleData->getCollision().write(level, chrID, pos, chrSize);
    }
    myIPos.set(pos.x, pos.y, pos.h);
    // Stays below the grid work: setting the start cell makes isPlaced true, which would skip the
    // first write above.
    if (startMyIPos.x == kNotPlacedPos) startMyIPos.set(pos.x, pos.y, pos.h);
    battleIPos.set(myIPos.x, myIPos.y, myIPos.h);
    // The side is taken from the collision level here, while setBattleIPosByMyIPos takes it from
    // the team. With W = 20, x 3 becomes 16.
    if (battleData && DataBase::IsRightCollisionLevel(level)) battleIPos.x = mirrorX(myIPos.x);
}

void Object::fallDown() { setMyPosAndCollision(IXYH(myIPos.x, myIPos.y, 0)); }

void Object::setBattleIPosByMyIPos() {
    battleIPos.set(myIPos.x, myIPos.y, myIPos.h);
    if (battleData && getTeamIndexOfObj() == DataBase::TEAM_INDEX_B) battleIPos.x = mirrorX(myIPos.x);
}

// Leaves startMyIPos alone, so an object not yet placed still counts as not placed.
void Object::setBattleIPosByMyIPos(const IXYH& pos) {
    myIPos.set(pos.x, pos.y, pos.h);
    setBattleIPosByMyIPos();
}

IXYH Object::getMyIPosOnEnemy() const {
    IXYH out(myIPos.x, myIPos.y, myIPos.h);
    // Without a world the width is 0 and the mirror would give -1 - x, so x is left as it is.
    if (battleData) out.x = mirrorX(myIPos.x);
    return out;
}

int Object::getFieldWidth() const { return battleData ? battleData->getFieldWidth() : 0; }

void Object::getBattlePosMinMax(IXYH& min, IXYH& max) const {
    // battleIPos names a single cell, so a larger body gets its box from the grid. Without a world
    // it is treated as one cell.
    if (battleData && !chrSize.isOneCell()) {
        battleData->getCollision().calcBattleMinMax(min, max, myIPos, chrSize, getCollisionLevel());
        return;
    }
    min = battleIPos;
    max = battleIPos;
}

bool Object::isOverlapCollision(const Object* other) const {
    if (!other) return false;
    if (chrSize.isOneCell() && other->chrSize.isOneCell()) return battleIPos == other->battleIPos;
    IXYH aMin, aMax, bMin, bMax;
    getBattlePosMinMax(aMin, aMax);
    other->getBattlePosMinMax(bMin, bMax);
    // Boxes that share only an edge cell overlap: x 2..4 and 4..6 meet at 4.
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.h <= bMax.h &&
           bMin.h <= aMax.h;
}

bool Object::isOutOfField(IXYH& push) const {
    return isOutOfField(push, myIPos, chrSize, getCollisionLevel(),
                        static_cast<DataBase::TeamIndex>(getTeamIndexOfObj()));
}

bool Object::isOutOfField(IXYH& push, const IXYH& pos, const Battle::IChrSize& size, DataBase::CollisionLevel level,
                          DataBase::TeamIndex team) const {
    if (!battleData) return false;
    IXYH min, max;
    battleData->getCollision().calcBattleMinMax(min, max, pos, size, level);
    const int width = getFieldWidth();
    const int depth = battleData->getFieldInfo().iDepth;
    int64_t px = 0;
    int64_t py = 0;
    if (min.x < 0) {
        px = -static_cast<int64_t>(min.x);
    } else if (max.x > width - 1) {
        // With W = 20 and max.x = 21 this gives 19 - 21 = -2, which becomes +2 for team B. The low
        // edge is tested first, so a body beyond both edges is pushed from the low one.
        px = static_cast<int64_t>(width - 1) - max.x;
    }
    if (min.y < 0) {
        py = -static_cast<int64_t>(min.y);
    } else if (max.y > depth - 1) {
        py = static_cast<int64_t>(depth - 1) - max.y;
    }
    // The grid speaks field x; team B corrects in its own frame.
    if (team == DataBase::TEAM_INDEX_B) px = -px;
    // The h part is 0, so height alone never counts as out of the field.
    push.set(clampToInt32(px), clampToInt32(py), 0);
    return push.x != 0 || push.y != 0 || push.h != 0;
}

// An object of neither team has no enemy team.
int Object::getEnemyTeamIndexOfObj() const {
    const int team = getTeamIndexOfObj();
    if (team == DataBase::TEAM_INDEX_A) return DataBase::TEAM_INDEX_B;
    if (team == DataBase::TEAM_INDEX_B) return DataBase::TEAM_INDEX_A;
    return DataBase::TEAM_INDEX_NONE;
}

void Object::setOnMyCastle(bool on) {
    if (battleData) battleData->setOnCastle(chrID, getTeamIndexOfObj(), on);
}

int Object::calcDamage(float atk, float def) const {
    // Each half is rounded up on its own: atk 10000 and def 8000 give 5000 - 1000 = 4000. The
    // difference is 64-bit because a negative def adds to it and could pass the int range.
    const int64_t result = static_cast<int64_t>(ceilToInt(atk * 0.5f)) - ceilToInt(def * 0.125f);
    if (result > 2147483647) return 2147483647;
    return result < kMinDamage ? kMinDamage : static_cast<int>(result);
}

int Object::calcDamage(float atk, float def, bool ignoreDefence) const {
    return calcDamage(atk, ignoreDefence ? 0.f : def);
}

int Object::getClientUpdateCount() { return Battle::CLIENT_UPDATE_COUNT; }

int Object::getServerUpdateCount() { return Battle::SERVER_UPDATE_COUNT_OFFLINE; }

int Object::getClientFrame_from_ServerSpeed(int frames) {
    const int client = getClientUpdateCount();
    const int server = getServerUpdateCount();
    // The product is 64-bit and the division drops the remainder. If the counts were 60 for the
    // client and 20 for the server, 7 client frames would become 2 server frames and come back as
    // 6, so a round trip can lose frames.
    if (client != server && server > 0) return static_cast<int>(static_cast<int64_t>(frames) * client / server);
    return frames;
}

int Object::getServerFrame_from_ClientSpeed(int frames) {
    const int client = getClientUpdateCount();
    const int server = getServerUpdateCount();
    if (client != server && client >= 1) return static_cast<int>(static_cast<int64_t>(frames) * server / client);
    return frames;
}

}  // namespace BtlServer
