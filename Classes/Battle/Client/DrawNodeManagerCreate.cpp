// What the registry makes on the field: bullets and floors, summon rings,
// sights and cursors, one-shot effects, emitters and wanderers, the castle's
// placement-cell flashes, field actors and the debug cell flashes.

#include <algorithm>
#include <cmath>

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/BattleFieldEffects.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/DrawNodeRecallRing.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace BtlClient {

namespace {

// Turns battle events into nodes under the draw-node parent. The usual path is to check that the
// parent is set, create the node, give it a position, derive its draw order from that position and
// add it, handing back a pointer the caller does not own. Field nodes keep a field position and
// sort by it, while sights and plain effects get a fixed layer point from the field coordinates.
// Summon rings also pass through the announced list: an announcement adds an entry, the matching
// notice consumes it, and a ring that goes away earlier blanks its pointer there. Castle placement
// cells feed both the cell flashes and the position of rings on a castle.
constexpr int kBulletTypeSecondShotPoint = 38;
constexpr int kBulletTypeCoconut = 39;

// Converts whole cell numbers as they are, without adding a half cell, so cell (3, 7, 0) becomes
// the field position (3.0, 7.0, 0.0).
FXYH cellPos(const IXYH& cell) {
    return FXYH(static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.h));
}

// Decides between the R and B animation names of sights and cursors, so the colour follows the
// player who is watching and not the team number.
bool isViewerTeam(int team) { return team == CLDB::GetTeamIndexForCuurentUser(); }

// Waits, shrinks to nothing over `shrink` seconds and removes the node from its parent, so the
// makers of sights and cursors need no later cleanup. The wait is clamped at 0 because
// noticeCannonballLand can compute a negative one.
engine::Action* vanishAfter(float wait, float shrink) {
    return engine::Sequence::create(engine::DelayTime::create(std::max(0.f, wait)), engine::ScaleTo::create(shrink, 0.f),
                                    engine::RemoveSelf::create(), nullptr);
}

}  // namespace

float DrawNodeManager::sightScale() {
    // Written as a negated comparison so that zero, a negative value and NaN all fall back to 1
    // before the division below.
    if (!g_isUseSDResource || !(g_fSDResourceScale > 0.f)) return 1.f;
    // The reciprocal undoes the low-definition factor: a resource scale of 0.5 gives a node scale
    // of 2.
    return 1.f / g_fSDResourceScale;
}

// Common last step for nodes that sort by field position. The position has to be set before
// updateZOrder, and the order before addChild, which reads it. Neither pointer is tested here, so
// callers check the parent and the node first.
void DrawNodeManager::placeField(BattleFieldPosNode* node, const FXYH& pos) {
    node->setBattleFieldPos(pos);
    node->updateZOrder();
    drawNodeParent->addChild(node, node->getLocalZOrder());
}

// --- bullets and floors ------------------------------------------------------------------------

DrawNodeBullet* DrawNodeManager::appendBullet(Facilitator* facilitator, uint32_t bulletID,
                                              const DrawBulletNodeCreateInfo& info, const FXYH& offset) {
    // Nothing is created until both the parent and the shooter are known. A shooter that has left
    // the registry by the time the bullet is due means no bullet and a null result.
    if (!drawNodeParent) return nullptr;
    DrawNodeBase* shooter = get(info.shooterID);
    if (!shooter) return nullptr;
    DrawNodeBullet* bullet = DrawNodeBullet::create(facilitator, bulletID, info.bulletType, info.teamIndex,
                                                    info.bulletLevel,
                                                    shooter->getBulletMainEquipmentResourceIndex(info.bulletType),
                                                    info.targetID, info);
    if (!bullet) return nullptr;
    FXYH start;
    // The second-shot type asks the shooter for its "bullet02" point; other types take the default
    // one. Either query can fail, and the fallback below then starts the bullet one height unit
    // above the shooter's field position.
    const bool shotPoint = info.bulletType == kBulletTypeSecondShotPoint ? shooter->getBulletShotPos(start, "bullet02")
                                                                         : shooter->getBulletShotPos(start);
    if (!shotPoint) {
        start = shooter->getBattleFieldPos();
        start.h += 1.f;
    }
    // The position carried in `info` is only the fallback. If the target ID resolves to a
    // DrawNodeChr, the aim is that node's current position plus a hit offset worked out from the
    // start point, which is why `start` must be final before this step. Otherwise the target
    // counts as not flying.
    FXYH target = info.targetPos;
    bool flying = false;
    if (DrawNodeChr* aimed = getChr(info.targetID)) {
        FXYH hitOffset;
        aimed->getBulletHitOffset(hitOffset, start);
        target = aimed->getBattleFieldPos() + hitOffset;
        flying = aimed->isInAir();
    }
    bullet->setBattleFieldPos(start);
    bullet->setTarget(info.targetID, target, info.flightSec, flying);
    bullet->setCellOffset(offset);
    // At exactly 1 the call is skipped, which leaves the scale the bullet got at creation.
    if (info.scale != 1.f) bullet->setScale(info.scale);
    if (info.bulletType == kBulletTypeCoconut) bullet->setBeachCoconut(shooter);
    bullet->setParams(info.params, DrawNodeBullet::kParamCount);
    // Runs after the position and offset are set, since the order read by the addChild below comes
    // from this call.
    bullet->updateZOrder();
    drawNodeParent->addChild(bullet, bullet->getLocalZOrder());
    return bullet;
}

bool DrawNodeManager::appendDamageFloor(Facilitator* facilitator, uint32_t floorID, int floorType, int team,
                                        const FXYH& pos, int p1, int p2, uint32_t ownerID) {
    if (!drawNodeParent) return false;
    DrawNodeDamageFloor* floor = DrawNodeDamageFloor::create(team, floorType, p1, floorID, p2, ownerID, facilitator);
    if (!floor) return false;
    floor->setBattleFieldPos(pos);
    floor->updateZOrder();
    drawNodeParent->addChild(floor, floor->getLocalZOrder());
    // Called last, once the floor has its position, its order and its parent.
    floor->OnCreate();
    return true;
}

// --- summon rings ------------------------------------------------------------------------------

DrawNodeRecallRing* DrawNodeManager::appendRecallRing(bool sameTeam, const FXYH& pos, int size) {
    if (!drawNodeParent) return nullptr;
    DrawNodeRecallRing* ring = DrawNodeRecallRing::create(sameTeam, size);
    if (!ring) return nullptr;
    placeField(ring, pos);
    return ring;
}

// Resolves user, deck unit and cell into a position, size and sound, then hands over to the plain
// overload. Null comes back for an unknown user, a unit that is not in that user's deck, or a unit
// marked as having no ring.
DrawNodeRecallRing* DrawNodeManager::appendRecallRing(unsigned userID, int unitID, const IXYH& cell) {
    if (!drawNodeParent) return nullptr;
    DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    if (!user) return nullptr;
    const DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(unitID);
    if (!unit || unit->isInvalidRecallRing()) return nullptr;
    const bool same = CLDB::IsSameTeamForCurrentUser(userID);
    // Columns mirror around the last index, not the width: with a total width of 18, column 3
    // becomes 17 - 3 = 14, and column 0 becomes 17.
    const float lastColumn = static_cast<float>(fieldCoordInfo.getTotalWidth() - 1);
    FXYH pos;
    // Only a cell with height 1 or more is tried on the castle of the summoner's team. If that
    // team has no castle or no unit cells, the plain cell is used instead. Both branches mirror
    // the column for a summoner who is not on the viewer's side.
    if (cell.h >= 1 && getUnitLocationPosOnCastleWithIMyPos(pos, cell, user->teamIndex)) {
        if (!same) pos.x = lastColumn - pos.x;
    } else {
        pos = cellPos(cell);
        if (!same) pos.x = lastColumn - pos.x;
    }
    // The fox shows as the unit it currently copies.
    const DataBase::UnitInfo* shown = unit;
    if (unit->skill && unit->skill->nskillAction == kFoxSkillAction) {
        // If the copied unit is not in the deck, the fox keeps its own size and offsets. The check
        // for units without a ring has already been made on the fox itself and is not repeated for
        // the copied unit.
        if (const DataBase::UnitInfo* fox = user->deck.getUnitInfoWithUnitID(user->foxUnitID)) shown = fox;
    }
    const int size = shown->getRecallRingScale();
    if (const DataBase::MasterUnitParameter* master = shown->getMasterUnitParameter()) {
        // The column offset changes sign along with the mirroring. With width 18, column 3 and
        // offset 0.5, the viewer's side gets 3.5 and the other side 14 - 0.5 = 13.5, which is the
        // exact mirror of 3.5. Row and height offsets are the same for both sides.
        pos.x += same ? master->getDrawOfsX() : -master->getDrawOfsX();
        pos.y += master->getDrawOfsY();
        pos.h += master->getDrawOfsH();
    }
    // Comes after the offsets so that the sound is placed where the ring is drawn. Without a sound
    // manager only the sound is dropped.
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
        engine::Point point;
        fieldCoordInfo.getLayerPos(point, pos, true);
        sound->playRecallRingSE(size, point);
    }
    return appendRecallRing(same, pos, size);
}

// Records the summon even when no ring could be made or rings are off. The later notice then still
// finds the entry and consumes it, and does not flash a ring for a summon that was already
// announced.
void DrawNodeManager::announceSummonUnit(unsigned userID, int unitID, const IXYH& cell) {
    DrawNodeRecallRing* ring = nullptr;
    if (ringsEnabled) {
        ring = appendRecallRing(userID, unitID, cell);
        // The floor's own announced summon lies just below what stands on its row.
        if (ring && unitID == kFloorAnnounceUnitID) drawNodeParent->reorderChild(ring, ring->getLocalZOrder() - 1);
    }
    AnnouncedDrawRingInfo info;
    info.userID = userID;
    info.unitID = unitID;
    info.cell = cell;
    info.ring = ring;
    announcedRings.push_back(info);
}

// Entries are searched in the order they were announced, and at most one is consumed per call, so
// two announcements of the same unit near each other need two notices. A ring that is returned has
// already begun to disappear, and null is a normal result when the matched entry has none.
DrawNodeRecallRing* DrawNodeManager::noticeSummonUnit(unsigned userID, int unitID, const IXYH& cell) {
    for (auto it = announcedRings.begin(); it != announcedRings.end(); ++it) {
        if (it->userID != userID || it->unitID != unitID) continue;
        // The allowed drift is checked per axis and includes 2: an announcement at column 5
        // matches a notice at column 7 but not at column 8.
        if (std::abs(it->cell.x - cell.x) > 2 || std::abs(it->cell.y - cell.y) > 2 ||
            std::abs(it->cell.h - cell.h) > 2) {
            continue;
        }
        // The pointer is copied out because the entry is erased before the return. If
        // disappearAndRemove leads to forgetRecallRing, that only blanks pointers and does not
        // resize the list, so `it` stays valid for the erase. After the erase the loop must not go
        // on with it.
        DrawNodeRecallRing* ring = it->ring;
        if (ring) ring->disappearAndRemove();
        announcedRings.erase(it);
        return ring;
    }
    if (!ringsEnabled) return nullptr;
    DrawNodeRecallRing* ring = appendRecallRing(userID, unitID, cell);
    if (ring) ring->disappearAndRemove();
    return ring;
}

// Blanks the pointer but keeps the entry, so the summon still counts as announced and its notice
// will not flash a second ring. Must run before the ring is freed, because noticeSummonUnit calls
// through the stored pointer.
void DrawNodeManager::forgetRecallRing(const DrawNodeRecallRing* ring) {
    for (AnnouncedDrawRingInfo& info : announcedRings) {
        if (info.ring == ring) info.ring = nullptr;
    }
}

// --- sights and cursors ------------------------------------------------------------------------

engine::Node* DrawNodeManager::announceCannonballTatget(uint32_t, const IXYH& cell, const std::string& modelName) {
    if (!drawNodeParent) return nullptr;
    AEAnm::AnmNode* sight = AEAnm::AnmNode::createUnit(modelName, "sight01R");
    if (!sight) return nullptr;
    sight->tryAnm("sight01R");
    sight->setDirection(0);
    engine::Point point;
    fieldCoordInfo.getLayerPos(point, cellPos(cell), true);
    sight->setPosition(point);
    sight->setScale(sightScale());
    // The sight is on screen for 0.4 seconds in all: 0.2 at full size and 0.2 shrinking.
    sight->runAction(vanishAfter(0.2f, 0.2f));
    drawNodeParent->addChild(sight, kSightZOrder);
    return sight;
}

engine::Node* DrawNodeManager::noticeCannonballLand(uint32_t, const FXYH& pos, int team, int frames,
                                                    const std::string& modelName) {
    if (!drawNodeParent) return nullptr;
    const bool viewer = isViewerTeam(team);
    const std::string first = viewer ? "sight01R" : "sight01B";
    const std::string second = viewer ? "sight02R" : "sight02B";
    // The node is created with both animations because tryAnm2 below names both of them.
    AEAnm::UseAnmMap anms;
    anms.add(first, first);
    anms.add(second, second);
    AEAnm::AnmNode* sight = AEAnm::AnmNode::createUnit(modelName, anms);
    if (!sight) return nullptr;
    sight->tryAnm2(first, second);
    engine::Point point;
    fieldCoordInfo.getLayerPos(point, pos, true);
    sight->setPosition(point);
    sight->setScale(sightScale());
    // Counts `frames` at 30 per second and clears the sight ahead of the landing. For 60 frames it
    // waits 2.0 - 0.5 = 1.5 seconds and shrinks for 0.1, so it is gone 0.4 seconds early. Below 15
    // frames the wait would be negative and is clamped to 0, leaving just the shrink.
    sight->runAction(vanishAfter(static_cast<float>(frames) / 30.f - 0.5f, 0.1f));
    drawNodeParent->addChild(sight, kSightZOrder);
    return sight;
}

// Returns a cursor without parent, position or scale; the two display methods differ in how they
// set these.
engine::Node* DrawNodeManager::makeCursor(int team) const {
    const std::string anm = isViewerTeam(team) ? "sight03R" : "sight03B";
    AEAnm::AnmNode* cursor = AEAnm::AnmNode::createUnit("ETC", anm);
    if (!cursor) return nullptr;
    cursor->tryAnm(anm);
    return cursor;
}

engine::Node* DrawNodeManager::dispUtilityCursorOnField(int team, const IXYH& cell) {
    if (!drawNodeParent) return nullptr;
    engine::Node* cursor = makeCursor(team);
    if (!cursor) return nullptr;
    engine::Point point;
    fieldCoordInfo.getLayerPos(point, cellPos(cell), true);
    cursor->setPosition(point);
    cursor->setScale(sightScale());
    cursor->runAction(vanishAfter(0.5f, 0.1f));
    drawNodeParent->addChild(cursor, kSightZOrder);
    Sound::SoundManager::safePlay2dSE("SE_SCOPE");
    return cursor;
}

// Shows the cursor under another node than the field's. The parent is still required, as it
// converts the cell's layer point to world space. That result is used directly as a position
// inside `node`, so the cursor sits over the cell only if that node's own space coincides with
// world space.
engine::Node* DrawNodeManager::dispUtilityCursorOnWorld(int team, const IXYH& cell, engine::Node* node, int zOrder,
                                                        float scale) {
    if (!drawNodeParent || !node) return nullptr;
    engine::Node* cursor = makeCursor(team);
    if (!cursor) return nullptr;
    engine::Point point;
    fieldCoordInfo.getLayerPos(point, cellPos(cell), true);
    cursor->setPosition(drawNodeParent->convertToWorldSpace(point));
    cursor->setScale(scale * sightScale());
    cursor->runAction(vanishAfter(0.5f, 0.1f));
    node->addChild(cursor, zOrder);
    Sound::SoundManager::safePlay2dSE("SE_SCOPE");
    return cursor;
}

// --- one-shot effects --------------------------------------------------------------------------

engine::Node* DrawNodeManager::makeFieldEffect(const std::string& name, const FXYH& pos, int& zOrder) const {
    // The floor catalogue is asked first, so a name found in both is drawn as a floor effect. The
    // node comes back positioned but without a parent, and the caller must add it with the order
    // written to `zOrder`. On a null result that order has no meaning.
    EffectWithParticleCache* catalogue = EffectWithParticleCache::sharedCache();
    engine::Node* effect = catalogue->createFloorEffectAnmNode(name);
    zOrder = BattleFieldPosNode::GetZOrderOnFloor();
    if (!effect) {
        effect = catalogue->creatNearEffect(name);
        zOrder = BattleFieldPosNode::GetZOrder(pos);
    }
    if (!effect) return nullptr;
    engine::Point point;
    fieldCoordInfo.getLayerPos(point, pos, true);
    effect->setPosition(point);
    return effect;
}

bool DrawNodeManager::createEffectOnField(const std::string& name, const FXYH& pos) {
    return createEffectOnFieldWithScale(name, pos, 1.f, 1.f);
}

bool DrawNodeManager::createEffectOnFieldWithScale(const std::string& name, const FXYH& pos, float scaleX,
                                                   float scaleY) {
    if (!drawNodeParent) return false;
    int zOrder = 0;
    engine::Node* effect = makeFieldEffect(name, pos, zOrder);
    if (!effect) return false;
    effect->setScale(scaleX, scaleY);
    drawNodeParent->addChild(effect, zOrder);
    return true;
}

bool DrawNodeManager::createEffectOnUnit(const std::string& name, const FXYH& pos, uint32_t chrID) {
    DrawNodeChr* unit = getChr(chrID);
    if (!unit) return false;
    int zOrder = 0;
    engine::Node* effect = makeFieldEffect(name, pos, zOrder);
    if (!effect) return false;
    engine::Point unitPoint;
    fieldCoordInfo.getLayerPos(unitPoint, unit->getBattleFieldPos(), true);
    // makeFieldEffect gives a point on the field layer, but a child is placed relative to its
    // parent. An effect at (300, 200) on a unit at (280, 150) therefore ends up at (20, 50), and
    // from then on it moves with the unit.
    effect->setPosition(effect->getPosition() - unitPoint);
    unit->addChild(effect, zOrder);
    return true;
}

// Builds two levels: a holder that stands at `pos` and sorts among field objects, and the
// catalogue effect inside it. `point`, the scales and `zOrder` apply to the inner effect only, so
// `zOrder` does not change how the whole sorts on the field.
BattleEffectNode* DrawNodeManager::createEffect(const std::string& name, const FXYH& pos, const engine::Point& point,
                                                int zOrder, float scaleX, float scaleY, float depthOffset,
                                                int frames) {
    if (!drawNodeParent) return nullptr;
    // Looked up before the holder is made, so an unknown name adds nothing to the field.
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(name);
    if (!effect) return nullptr;
    BattleEffectNode* holder = BattleEffectNode::create();
    if (!holder) return nullptr;
    holder->setBattleFieldPos(pos);
    holder->updateZOrder();
    effect->setPosition(point);
    effect->setScale(scaleX, scaleY);
    holder->addChild(effect, zOrder);
    // With 0 frames, as the shorter overloads pass, no glide starts and `depthOffset` has no
    // effect.
    if (frames > 0) holder->startZOrderOffsetGlide(depthOffset, frames);
    drawNodeParent->addChild(holder, holder->getLocalZOrder());
    return holder;
}

// The name is only handed to the holder and not looked up here, so a non-null result does not show
// that the effect exists.
BattleDelayEffectNode* DrawNodeManager::createDelayEffect(const std::string& name, const FXYH& pos,
                                                          const engine::Point& point, int zOrder, float scaleX,
                                                          float scaleY, int delayFrames, float depthOffset,
                                                          int frames) {
    if (!drawNodeParent) return nullptr;
    BattleDelayEffectNode* holder = BattleDelayEffectNode::create();
    if (!holder) return nullptr;
    holder->initDelayEffect(name, point, zOrder, scaleX, scaleY, delayFrames, depthOffset, frames);
    placeField(holder, pos);
    return holder;
}

BattleEffectNode* DrawNodeManager::createSmokeOfBeam(const FXYH& pos) {
    return createEffect("smoke_beam", pos, engine::Point(0.f, 0.f), 0);
}

bool DrawNodeManager::createRandomScaledEffect(const std::string& name, const FXYH& pos, float minScale,
                                               float maxScale) {
    // Example: limits 0.8 and 1.2 with a draw of 50 give 0.8 + 0.4 * 50 / 100 = 1.0. The second
    // draw flips only the horizontal sign, so the picture may be mirrored but stays upright and in
    // proportion. Both draws are taken before the parent is checked.
    const float s = minScale + (maxScale - minScale) * static_cast<float>(Util::PresentationRand(100)) / 100.f;
    const float sx = Util::PresentationRand(2) != 0 ? -s : s;
    return createEffectOnFieldWithScale(name, pos, sx, s);
}

bool DrawNodeManager::createFireEffect(const FXYH& pos, float minScale, float maxScale) {
    return createRandomScaledEffect("DRR_sk_fire", pos, minScale, maxScale);
}

bool DrawNodeManager::createDRBWaterEffect(const FXYH& pos, float minScale, float maxScale) {
    return createRandomScaledEffect("DRB_sk_hit01", pos, minScale, maxScale);
}

// --- emitters and wanderers --------------------------------------------------------------------

BattleSpreadEffectEmitter* DrawNodeManager::createSpreadEffect(const FXYH& pos, float w, float h, int steps,
                                                               const std::string& particleName) {
    if (!drawNodeParent) return nullptr;
    BattleSpreadEffectEmitter* emitter = BattleSpreadEffectEmitter::create(engine::Point(w, h), steps, particleName);
    if (emitter) placeField(emitter, pos);
    return emitter;
}

BattleSpreadEffectEmitter* DrawNodeManager::createSpreadSmokeEffect(const FXYH& pos, float w, float h, int steps) {
    return createSpreadEffect(pos, w, h, steps, "smoke_spread_golem");
}

BattleSpreadBalloonEffectEmitter* DrawNodeManager::createSpreadBalloonEffect(const FXYH& pos, float w, float h,
                                                                             int steps) {
    if (!drawNodeParent) return nullptr;
    BattleSpreadBalloonEffectEmitter* emitter = BattleSpreadBalloonEffectEmitter::create(engine::Point(w, h), steps);
    if (emitter) placeField(emitter, pos);
    return emitter;
}

BattleSpreadUncleEffectEmitter* DrawNodeManager::createSpreadUncleEffect(const FXYH& pos, float w, float h, int steps,
                                                                         int uncleType, int kinds) {
    if (!drawNodeParent) return nullptr;
    BattleSpreadUncleEffectEmitter* emitter =
        BattleSpreadUncleEffectEmitter::create(engine::Point(w, h), steps, uncleType, kinds);
    if (emitter) placeField(emitter, pos);
    return emitter;
}

BattleSpreadFrogEffectEmitter* DrawNodeManager::createSpreadFrogEffect(const FXYH& pos, float w, float h) {
    if (!drawNodeParent) return nullptr;
    BattleSpreadFrogEffectEmitter* emitter = BattleSpreadFrogEffectEmitter::create(w, h);
    if (!emitter) return nullptr;
    placeField(emitter, pos);
    // Started last, when the emitter already has its field position and its parent.
    emitter->InitMovingEffect();
    return emitter;
}

BattleArrowRainEffectEmitter* DrawNodeManager::createArrowRainEffect(const FXYH& pos, const std::string& model,
                                                                     const std::string& flyAnm,
                                                                     const std::string& landAnm, float spread,
                                                                     float depth, int startDelay, int arrows,
                                                                     int flightFrames) {
    if (!drawNodeParent) return nullptr;
    BattleArrowRainEffectEmitter* emitter = BattleArrowRainEffectEmitter::create(
        model, flyAnm, landAnm, spread, depth, startDelay, arrows, flightFrames);
    if (emitter) placeField(emitter, pos);
    return emitter;
}

RuinUrouroObjectInField* DrawNodeManager::createRuinUrouroObjectEffect(const std::string& model,
                                                                       const std::string& anm, float scale,
                                                                       const IRange& columns, const IRange& rows) {
    if (!drawNodeParent) return nullptr;
    RuinUrouroObjectInField* wanderer = RuinUrouroObjectInField::create(model, anm, scale, columns, rows);
    // Takes no field position from the caller, so the order is the one the wanderer has after its
    // creation with the two ranges.
    if (wanderer) drawNodeParent->addChild(wanderer, wanderer->getLocalZOrder());
    return wanderer;
}

// Adds three of each kind on every call and does not look for earlier ones, so a second call on
// the same field doubles them.
void DrawNodeManager::initEffectOnField(int fieldType) {
    if (fieldType != kFieldTypeRuin || !drawNodeParent) return;
    const int w = fieldCoordInfo.getTotalWidth();
    const int d = fieldCoordInfo.depth;
    // Keeps four columns free at each side; min and max keep the bounds in order on a narrow
    // field. Width 18 gives 4 to 14, while width 6 gives 2 to 4 and not 4 to 2.
    const IRange columns(std::min(4, w - 4), std::max(4, w - 4));
    const IRange rows(std::min(0, d), std::max(0, d));
    for (int i = 0; i < 3; ++i) createRuinUrouroObjectEffect("MAP_RUIN", "gst01", 1.f, columns, rows);
    for (int i = 0; i < 3; ++i) createRuinUrouroObjectEffect("MAP_RUIN", "fogball", 2.f, columns, rows);
}

// --- castle placement cells --------------------------------------------------------------------

bool DrawNodeManager::castleCells(int team, std::vector<FXYH>& cells, FXYH& shift) const {
    const DrawNodeBuilding* castle = getCastleWall(team);
    if (!castle || castle->getUnitCells().empty()) return false;
    cells = castle->getUnitCells();
    // Only the castle's row is added to the cells; its column and height are left out. A cell (5,
    // 1, 3) on a castle at row 2 lands at (5, 3, 3).
    shift = FXYH(0.f, castle->getBattleFieldPos().y, 0.f);
    return true;
}

void DrawNodeManager::flashUnitLocationCellOnCastle(int team) {
    DrawNodeBuilding* castle = getCastleWall(team);
    std::vector<FXYH> cells;
    FXYH shift;
    if (!castle || !castleCells(team, cells, shift)) return;
    for (const FXYH& c : cells) {
        const FXYH at = c + shift;
        // The cell position is the middle of the square, so half a cell is taken off and added on
        // both axes.
        auto* polygon = BattleFieldLayerComponent::FieldQuadPolygon::create(
            fieldCoordInfo, FXYH(at.x - 0.5f, at.y - 0.5f, at.h), FXYH(at.x + 0.5f, at.y + 0.5f, at.h));
        if (!polygon) continue;
        // The polygon is built from field coordinates but added under the castle, so the castle's
        // own position is subtracted: a castle at (100, 50) gives (-100, -50).
        polygon->setPosition(engine::Point(0.f, 0.f) - castle->getPosition());
        polygon->setColor(engine::Color3B(255, 255, 128));
        polygon->setOpacity(0);
        // Starts from opacity 0, rises to half in 0.05 seconds, holds for 0.3 and fades over 0.5,
        // so each square removes itself after 0.85 seconds.
        polygon->runAction(engine::Sequence::create(engine::FadeTo::create(0.05f, 128), engine::DelayTime::create(0.3f),
                                                    engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create(),
                                                    nullptr));
        castle->addChild(polygon, 1);
    }
}

bool DrawNodeManager::getUnitLocationPosOnCastleWithPoint(FXYH& out, const engine::Point& layerPoint, int team) const {
    std::vector<FXYH> cells;
    FXYH shift;
    if (!castleCells(team, cells, shift)) return false;
    return fieldCoordInfo.getCloseFxyhArrayPosWithPoint(out, layerPoint, cells, shift);
}

// The result is not mirrored for the viewer; appendRecallRing does that itself for a summoner on
// the other side.
bool DrawNodeManager::getUnitLocationPosOnCastleWithIMyPos(FXYH& out, const IXYH& cell, int team) const {
    std::vector<FXYH> cells;
    FXYH shift;
    if (!castleCells(team, cells, shift)) return false;
    return fieldCoordInfo.getCloseFxyhArrayPosWithMyPos(out, cellPos(cell), cells, shift);
}

// --- field actors ------------------------------------------------------------------------------

BattleFieldActor* DrawNodeManager::createBattleFieldActor(int zOrder, int kind, unsigned actorID) {
    if (!drawNodeParent) return nullptr;
    BattleFieldActor* actor = BattleFieldActor::create();
    if (!actor) return nullptr;
    // The parent was checked above, so the actor is really added and the returned pointer is one
    // that the lookups below can find.
    addBattleFieldActor(actor, zOrder, kind, actorID);
    return actor;
}

void DrawNodeManager::addBattleFieldActor(BattleFieldActor* actor, int zOrder, int kind, unsigned actorID) {
    if (!drawNodeParent || !actor) return;
    actor->setActorID(actorID);
    // `kind` is stored as the node's tag, which is what both lookups search by. Nothing prevents
    // two actors with the same kind and ID; the lookup then returns the first among the children.
    drawNodeParent->addChild(actor, zOrder, kind);
}

BattleFieldActor* DrawNodeManager::getBattleFieldActor(int kind, unsigned actorID) const {
    if (!drawNodeParent) return nullptr;
    for (engine::Node* child : drawNodeParent->getChildren()) {
        if (child->getTag() != kind) continue;
        // Children of other classes may carry the same tag, so a failed cast only skips that child
        // and the search goes on.
        auto* actor = dynamic_cast<BattleFieldActor*>(child);
        if (actor && actor->getActorID() == actorID) return actor;
    }
    return nullptr;
}

BattleFieldActor* DrawNodeManager::getBattleFieldActor(int kind) const {
    if (!drawNodeParent) return nullptr;
    // Looks only at the child that getChildByTag returns. If that one is not an actor the answer
    // is null, even if an actor with the same tag is also present.
    return dynamic_cast<BattleFieldActor*>(drawNodeParent->getChildByTag(kind));
}

// --- debug cell flashes ------------------------------------------------------------------------

void DrawNodeManager::debugCreateCellEffect(const IXYH& cell, const engine::Color3B& colour) {
    if (!grid) return;
    const float x = static_cast<float>(cell.x);
    const float y = static_cast<float>(cell.y);
    // The inset of 0.03 leaves a gap between neighbouring cells: cell (3, 7) is drawn from (3.03,
    // 7.03) to (3.97, 7.97). The cell's height is ignored and the square lies at height 0.
    grid->flashSquare(fieldCoordInfo, FXYH(x + 0.03f, y + 0.03f, 0.f), FXYH(x + 0.97f, y + 0.97f, 0.f), colour, 160,
                      0.5f, 0.f);
}

void DrawNodeManager::debugCreateCellEffect(const std::vector<IXYH>& cells, const engine::Color3B& colour) {
    const bool mirrored = CLDB::GetTeamIndexForCuurentUser() == 2;
    // Each cell is taken by copy, so mirroring for a viewer on team 2 leaves the caller's list
    // unchanged. The single-cell overload does not mirror, so its callers pass the column as the
    // viewer sees it.
    for (IXYH cell : cells) {
        if (mirrored) cell.x = fieldCoordInfo.mirrorColumn(cell.x);
        debugCreateCellEffect(cell, colour);
    }
}

void DrawNodeManager::debugCreateCellEffectLoop(const FXYH& from, const FXYH& to, const engine::Color3B& colour,
                                                uint8_t opacity, float delay, float hold) {
    // The corners go to the grid as given, without inset or mirroring.
    if (grid) grid->flashSquareLoop(fieldCoordInfo, from, to, colour, opacity, delay, hold);
}

}  // namespace BtlClient
