// The registry's part the executor reaches for the objects of the field:
// buildings, floors and bullets by ID, the castles, announced summons,
// cannonball sights, the castle wall's cells and the spreading effects.

#include <algorithm>
#include <cstdlib>

#include "Animation/AnmNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Simulation/CLDB.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {

// This check guards the index into castleWalls, so only teams 0, 1 and 2 pass. For -1 or 3 the
// wall getters below answer null or 0, and the setter drops the value.
bool isTeam(int team) { return team >= 0 && team <= 2; }

}  // namespace

// The cast gives null when the ID belongs to a node of another kind, so callers have to test the
// result even for an ID that is registered. The two lookups after it work the same way.
DrawNodeBuilding* DrawNodeManager::getBuilding(uint32_t chrID) const {
    return dynamic_cast<DrawNodeBuilding*>(get(chrID));
}

DrawNodeDamageFloor* DrawNodeManager::getDamageFloor(uint32_t chrID) const {
    return dynamic_cast<DrawNodeDamageFloor*>(get(chrID));
}

DrawNodeBullet* DrawNodeManager::getBullet(uint32_t chrID) const { return dynamic_cast<DrawNodeBullet*>(get(chrID)); }

// The wall is kept as an ID and looked up again on each call, so no pointer to the node is held
// here between calls.
DrawNodeBuilding* DrawNodeManager::getCastleWall(int team) const {
    return isTeam(team) ? getBuilding(castleWalls[team]) : nullptr;
}

void DrawNodeManager::setCastleWallID(int team, uint32_t chrID) {
    if (isTeam(team)) castleWalls[team] = chrID;
}

uint32_t DrawNodeManager::getCastleWallID(int team) const { return isTeam(team) ? castleWalls[team] : 0; }

void DrawNodeManager::announceSummonUnit(unsigned userID, int unitID, const IXYH& cell) {
    // The list is bounded. When it is full the front entry, which is the oldest, makes room for
    // the new one, so an announcement that is never noticed cannot pile up.
    if (announcedRings.size() >= kMaxAnnouncedRings) announcedRings.erase(announcedRings.begin());
    AnnouncedDrawRingInfo entry;
    entry.userID = userID;
    entry.unitID = unitID;
    entry.cell = cell;
    announcedRings.push_back(entry);
}

// Matches a real summon to an earlier announcement and uses that announcement up. Entries are
// tried oldest first, and a null result means either that nothing matched or that the match had no
// ring.
engine::Node* DrawNodeManager::noticeSummonUnit(unsigned userID, int unitID, const IXYH& cell) {
    for (auto it = announcedRings.begin(); it != announcedRings.end(); ++it) {
        if (it->userID != userID || it->unitID != unitID) continue;
        // The cell may differ by up to 2 on each axis separately. An announcement at x 5, y 5
        // matches a summon at x 7, y 3, but not one at x 8, y 5.
        if (std::abs(it->cell.x - cell.x) > 2 || std::abs(it->cell.y - cell.y) > 2 ||
            std::abs(it->cell.h - cell.h) > 2)
            continue;
        engine::Node* ring = it->ring;
        if (ring) ring->removeFromParent();
        announcedRings.erase(it);
        return ring;
    }
    return nullptr;
}

// Builds a bullet at its shooter's muzzle and aims it. Without a parent node, a registered shooter
// or a created bullet it returns null and adds nothing to the field.
DrawNodeBullet* DrawNodeManager::appendBullet(Facilitator* facilitator, uint32_t bulletID,
                                              const DrawBulletNodeCreateInfo& info, const FXYH& offset) {
    if (!drawNodeParent) return nullptr;
    DrawNodeBase* shooter = get(info.shooterID);
    if (!shooter) return nullptr;
    DrawNodeBullet* bullet =
        DrawNodeBullet::create(facilitator, bulletID, info.bulletType, info.teamIndex, info.bulletLevel,
                               shooter->getBulletMainEquipmentResourceIndex(info.bulletType), info.targetID, info);
    if (!bullet) return nullptr;
    FXYH start;
    // Type 38 leaves from the shooter's point named "bullet02"; the other types use the shooter's
    // default shot point.
    const bool shotPoint = info.bulletType == 38 ? shooter->getBulletShotPos(start, "bullet02")
                                                 : shooter->getBulletShotPos(start);
    // A shooter without a usable shot point fires from its own field position, raised by 1 so that
    // the bullet does not start at its feet.
    if (!shotPoint) {
        start = shooter->getBattleFieldPos();
        start.h += 1.f;
    }
    // The position sent with the bullet is only the fallback. If the target is a unit on the
    // field, the aim becomes its drawn position plus a hit offset worked out from the start point.
    FXYH aim = info.targetPos;
    bool inAir = false;
    if (DrawNodeChr* target = getChr(info.targetID)) {
        FXYH hitOffset;
        target->getBulletHitOffset(hitOffset, start);
        aim = target->getBattleFieldPos() + hitOffset;
        // The unit node does not tell its in-air flag yet: no arc for type 16.
    }
    bullet->setBattleFieldPos(start);
    bullet->setTarget(info.targetID, aim, info.flightSec, inAir);
    bullet->setCellOffset(offset);
    if (info.scale != 1.f) bullet->setScale(info.scale);
    if (info.bulletType == 39) bullet->setBeachCoconut(shooter);
    bullet->setParams(info.params, 4);
    // The order has to be refreshed before addChild, because the value read by getLocalZOrder is
    // what places the bullet among its siblings.
    bullet->updateZOrder();
    drawNodeParent->addChild(bullet, bullet->getLocalZOrder());
    return bullet;
}

bool DrawNodeManager::appendDamageFloor(Facilitator* facilitator, uint32_t floorID, int floorType, int team,
                                        const FXYH& position, int frames, int makerUnitID, uint32_t makerObjectID) {
    if (!drawNodeParent) return false;
    DrawNodeDamageFloor* floor =
        DrawNodeDamageFloor::create(facilitator, floorID, floorType, team, frames, makerUnitID, makerObjectID);
    if (!floor) return false;
    floor->setBattleFieldPos(position);
    drawNodeParent->addChild(floor, floor->calcZOrder());
    // OnCreate runs last, when the floor already has its position and its parent.
    floor->OnCreate();
    return true;
}

engine::Node* DrawNodeManager::noticeCannonballLand(uint32_t bulletID, const FXYH& position, int team, int frames) {
    return noticeCannonballLand(bulletID, position, team, frames, "UIBT");
}

// Shows a landing sight that removes itself, so the caller need not clean it up. The bullet ID is
// not used, which means the sight is not tied to the bullet's life.
engine::Node* DrawNodeManager::noticeCannonballLand(uint32_t, const FXYH& position, int team, int frames,
                                                    const std::string& modelName) {
    if (!drawNodeParent) return nullptr;
    // The viewer's own team gets the animations ending in R, any other team those ending in B.
    const bool mine = team == CLDB::GetTeamIndexForCuurentUser();
    const char* first = mine ? "sight01R" : "sight01B";
    const char* second = mine ? "sight02R" : "sight02B";
    AEAnm::UseAnmMap anms;
    anms[first] = first;
    anms[second] = second;
    AEAnm::AnmNode* sight = AEAnm::AnmNode::createUnit(modelName, anms);
    if (!sight) return nullptr;
    sight->tryAnm2(first, second);
    engine::Point point;
    fieldCoordInfo.getLayerPos(point, position, true);
    sight->setPosition(point);
    // Frames are turned into seconds at 30 per second and cut by half a second. 60 frames wait 1.5
    // seconds before the 0.1 second shrink; 15 frames or fewer shrink at once.
    const float wait = std::max(0.f, static_cast<float>(frames) / 30.f - 0.5f);
    sight->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::ScaleTo::create(0.1f, 0.f),
                                              engine::RemoveSelf::create()));
    drawNodeParent->addChild(sight, kSightZOrder);
    return sight;
}

// Finds the place for a unit among the castle wall's location cells. It returns false, leaving out
// untouched, when the team has no wall or the wall lists no cells.
bool DrawNodeManager::getUnitLocationPosOnCastleWithIMyPos(FXYH& out, const IXYH& cell, int team) const {
    const DrawNodeBuilding* castle = getCastleWall(team);
    if (!castle || castle->getUnitLocationCells().empty()) return false;
    FXYH mine;
    mine.set(cell);
    // The castle's row, in its own team's frame.
    const FXYH shift(0.f, castle->getBattleFieldPos().y, 0.f);
    return fieldCoordInfo.getCloseFxyhArrayPosWithMyPos(out, mine, castle->getUnitLocationCells(), shift);
}

// Only the position reaches the effect; the two floats and the int are accepted and ignored, as in
// the balloon and frog versions.
BattleEffectNode* DrawNodeManager::createSpreadSmokeEffect(const FXYH& pos, float, float, int) {
    return createEffect("smoke_spread_golem", pos, engine::Point(), 0);
}

BattleEffectNode* DrawNodeManager::createSpreadBalloonEffect(const FXYH& pos, float, float, int) {
    return createEffect("smoke_spread_balloon", pos, engine::Point(), 0);
}

BattleEffectNode* DrawNodeManager::createSpreadFrogEffect(const FXYH& pos, float, float) {
    return createEffect("smoke_spread_frog", pos, engine::Point(), 0);
}

BattleEffectNode* DrawNodeManager::createSmokeOfBeam(const FXYH& pos) {
    return createEffect("smoke_beam", pos, engine::Point(), 0);
}

// Of the three animation names only landAnm is played, at the given position.
BattleEffectNode* DrawNodeManager::createArrowRainEffect(const FXYH& pos, const std::string&, const std::string&,
                                                         const std::string& landAnm, float, float, int, int, int) {
    return createEffect(landAnm, pos, engine::Point(), 0);
}

// Only damage floors are silenced here; the other nodes in the registry are passed over.
void DrawNodeManager::stopSkillSeForBattleEnd() {
    for (const auto& entry : drawNodes) {
        if (auto* floor = dynamic_cast<DrawNodeDamageFloor*>(entry.second)) floor->stopLoopSE();
    }
}

}  // namespace BtlClient
