/*
 * Draws castle battle fields outside a battle: the player's own castle as a preview, and an
 * opponent's castle with its placed units. A FieldLayer holds one battle field picture plus the
 * coordinate record that turns field cells into picture points and draw orders, and its methods
 * hang town, wall, cannons, bases and units on one object plane. initGround has to succeed first,
 * because the camera and placing methods do nothing without that picture. EnemyDefenseNode reads a
 * ghost record, builds the field, castle and units in that order, and flips columns so that the
 * defence faces left.
 */
#include "CastleTown/DeployUnit.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Animation/AnmNode.h"
#include "Animation/BattleCreateInfo.h"
#include "Animation/CreateInfo.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/CastleModel.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "BattleEntry/AuiLobbyRecords.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/TouchUnits.h"
#include "GUI/GUIBase.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace DeployUnit {

// The same columns as the default cell range of DefenseUnitsInfo. The flash of the summon area
// starts at the lower bound.
const IRange kSummonColumns(2, 7);

namespace {

// The result can be null, so castleIDsOfWallLevels and EnemyDefenseNode::init test it before they
// read a table.
const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Field 11 shows the castle screens' castle, 50 the class-up, 51 the treasure result.
constexpr int kCastleScreenField = 11;
constexpr int kClassUpField = 50;
constexpr int kTreasureResultField = 51;
constexpr float kGrowSeconds = 0.15f;
constexpr float kRingSeconds = 0.03f;
// Equals the 0.1 s stretch plus the 0.15 s settling of a new unit in locateUnit, so the white
// starts to fade when the model has reached its final size.
constexpr float kFlashDelaySeconds = 0.25f;
const engine::Color4B kOpaqueWhite(255, 255, 255, 255);
const engine::Color4B kClearWhite(255, 255, 255, 0);
constexpr float kCannonTurnSeconds = 0.5f;
constexpr float kCannonTurnDegrees = 15.f;
// Limit for each axis on its own, not for the summed distance; nearestWallPosition ignores a place
// further away than this on one axis.
constexpr float kNearLimit = 1000.f;
// The previews' camera: the picture's reference point lowered by 400 at half the base scale.
constexpr float kPreviewDrop = 400.f;
// The opponent's castle seen from its right end.
const engine::Point kEnemyAnchor(0.96831f, 0.18812f);
constexpr float kEnemyZoomDamping = 0.8f;
// The smoke of a unit taken off the field.
constexpr const char* kEraseSmoke = "PSmokeDead";
constexpr float kEraseSmokeMinRatio = 2.5f;
constexpr float kEnemyZoom = 0.6f;

// Null comes back only when the layer itself cannot be made; if the ground fails, the caller still
// gets a layer, but an empty one. A level of 0 or less leaves out the castle while the town is
// still drawn.
FieldLayer* createPreview(int fieldIndex, int level, int centreCastleID, int sideCastleID, bool flag) {
    Battle::FieldInfo info;
    info.testInitializeWithFieldIndex(fieldIndex, master());
    FieldLayer* layer = FieldLayer::create();
    if (!layer || !layer->initGround(info, flag)) return layer;
    if (level > 0) layer->locateCastleByBuguCastleID(level, centreCastleID, sideCastleID, FXYH(2, 0, 0), false, nullptr);
    layer->locateTownNodeBehindCastleWall(FXYH(2, 0, 0), false);
    if (BattleFieldLayer* field = layer->getBattleFieldLayer()) {
        engine::Point picture;
        layer->getCoordInfo().getLayerPos(picture, FXYH(0, 0, 0), false);
        const float scale = 0.5f * BattleFieldLayer::kStartScale;
        // The scroll position is in scaled units, so the drop of 400 is taken off in picture units
        // first and the whole point is then multiplied by the scale.
        field->setScrollPosAndFieldScale(engine::Point(picture.x, picture.y - kPreviewDrop) * scale, scale);
        // The planes get the position read back from the touch controller, not the one computed
        // above, so that they match what the field really holds.
        field->setScrollPosAndScaleToAllPlane(field->getTouchesController().getScrollPos(), scale);
    }
    return layer;
}

}  // namespace

// --- FieldLayer

FieldLayer* FieldLayer::create() {
    // Two-step creation: a layer whose init fails is deleted here, and a good one is autoreleased,
    // so the caller must add it to a parent or retain it.
    auto* layer = new FieldLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Works once per layer: a second call returns true and keeps the first field, even if it is given
// another one. On failure mpField stays null, and the methods that need it then do nothing.
bool FieldLayer::initGround(const Battle::FieldInfo& info, bool flag) {
    if (mpField) return true;
    // An empty right-hand picture name means a field with a left half alone. This choice also
    // decides the total width, on which the mirroring of bases, cannons and units is based.
    if (info.sRResFile[0] != '\0') mCoord.set(info);
    else mCoord.setLeftOnly(info.iDepth, info.iLTrr);
    BattleSceneBase::loadFieldDrawResources();
    BattleFieldLayerComponent::CreateBattleFieldInfo picture;
    const bool leftOnly = mCoord.isLeftOnly();
    const char* left = info.sLResFile[0] != '\0' ? info.sLResFile : Battle::FieldInfo::kDefaultResFile;
    // A left-only field passes an empty right picture with width 0, while a missing left picture
    // falls back to the default one, so there is always a left half to draw.
    picture.dmyInit(left, mCoord.leftHalf, leftOnly ? "" : info.sRResFile, leftOnly ? 0.f : mCoord.rightHalf, 300.f);
    mpField = BattleFieldLayer::createLayer(picture, flag);
    if (!mpField) return false;
    addChild(mpField);
    return true;
}

// The parent for all models. It is the field's floor node, or the field layer itself when there is
// no floor, and null before initGround; the placing methods use that null as their test for a
// missing field.
engine::Node* FieldLayer::getObjectPlane() const {
    if (!mpField) return nullptr;
    engine::Node* floor = mpField->getFieldNode();
    return floor ? floor : mpField;
}

void FieldLayer::setTouchScrollEnabled(bool on) {
    if (mpField) mpField->setTouchScrollEnabled(on);
}

void FieldLayer::setScrollPosAndScale(const engine::Point& pos, float scale) {
    if (!mpField) return;
    mpField->setScrollPosAndFieldScale(pos, scale);
    // Scrolling the field alone would leave the other planes behind, so they are set from the
    // position the controller now holds, with the same scale.
    mpField->setScrollPosAndScaleToAllPlane(mpField->getTouchesController().getScrollPos(), scale);
}

// Lets the zoom follow the screen's widget scale, but only by the share given as damping. With
// widget scale 1.5, damping 0.8 and factor 0.6 the result is (1 + 0.5 * 0.8) * 0.6 = 0.84; at
// widget scale 1 it is the factor itself.
float FieldLayer::cameraScale(float damping, float factor) {
    return (1.f + (getWidgetScaleOnScreen() - 1.f) * damping) * factor;
}

// Scrolls so that a field point lies at the given anchor, a fraction of the window. The same scale
// must go into both the calculation and the final setting, or the point would miss the anchor.
void FieldLayer::setCameraAt(const engine::Point& fieldPos, const engine::Point& anchor, float scale) {
    if (!mpField) return;
    engine::Point picture;
    mCoord.getLayerPos(picture, FXYH(fieldPos.x, fieldPos.y, 0.f), false);
    setScrollPosAndScale(mpField->getTouchesController().calcScrollPosWithWinAnchorAndScale(anchor, picture, scale),
                         scale);
}

void FieldLayer::setTouchPrio(int priority) {
    if (mpField) mpField->setTouchPriority(priority);
}

void FieldLayer::setTapCallBack(engine::Ref* target, BattleFieldLayer::TapCallback callback) {
    if (mpField) mpField->setTapCallBack(target, callback);
}

void FieldLayer::setGridOn(const engine::Color4B& colour) {
    BattleFieldLayerComponent::Grid* grid = mpField ? mpField->getGrid() : nullptr;
    if (!grid) return;
    // The grid takes colour parts from 0 to 1, so a part of 255 becomes 1.
    grid->setLineColour(engine::Color4F(colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, colour.a / 255.f));
    grid->setGridOn(mCoord);
}

void FieldLayer::setGridOff() {
    if (BattleFieldLayerComponent::Grid* grid = mpField ? mpField->getGrid() : nullptr) grid->setGridOff();
}

bool FieldLayer::isGridOn() const {
    BattleFieldLayerComponent::Grid* grid = mpField ? mpField->getGrid() : nullptr;
    return grid && grid->isGridOn();
}

void FieldLayer::removeCloud() {
    // The cloud plane is hidden, not destroyed.
    if (mpField) mpField->setVisibleObjectPlane(BattleFieldLayer::kTagCloudObjects, false);
}

void FieldLayer::setScrollAndZoomLocked() {
    if (mpField) mpField->setScrollAndZoomByUserEnabled(false);
}

// The tag is the handle by which moveModel and removeUnit find the node later, so it should be
// unique on the plane. The node starts with draw order 0 until moveModel sets one from its
// position.
void FieldLayer::appendModel(int tag, engine::Node* node) {
    engine::Node* plane = getObjectPlane();
    if (plane && node) plane->addChild(node, 0, tag);
}

void FieldLayer::moveModel(int tag, const FXYH& pos, float seconds) {
    engine::Node* plane = getObjectPlane();
    engine::Node* node = plane ? plane->getChildByTag(tag) : nullptr;
    if (!node) return;
    engine::Point at;
    mCoord.getLayerPos(at, pos, true);
    if (seconds <= 0.f) node->setPosition(at);
    else node->runAction(engine::MoveTo::create(seconds, at));
    // The draw order switches to that of the target at once, even if the node is still travelling
    // there.
    node->setLocalZOrder(BtlClient::FieldCoordInfo::getLayerZOrder(pos));
}

void FieldLayer::locateTownNodeBehindCastleWall(const FXYH& pos, bool mirrored) {
    engine::Node* plane = getObjectPlane();
    AEAnm::AnmNode* town = plane ? AEAnm::AnmNode::createUnit("ETC") : nullptr;
    if (!town) return;
    // The two sides have their own animations; the mirrored one is also flipped through a negative
    // x scale.
    town->tryAnm(mirrored ? "twnBLUE" : "twnRED");
    if (mirrored) town->setScaleX(-1.f);
    engine::Point at;
    mCoord.getLayerPos(at, pos, false);
    town->setPosition(at);
    town->setColor(BattleFieldLayer::msFieldAmbientRGB);
    plane->addChild(town, 0);
}

bool FieldLayer::locateBaseModel(const IXYH& cell, bool withEffect) {
    engine::Node* plane = getObjectPlane();
    AEAnm::AnmNode* base = plane ? AEAnm::AnmNode::createUnit("BASS") : nullptr;
    if (!base) return false;
    base->tryAnm("BASE_std");
    FXYH pos;
    pos.set(cell);
    engine::Point at;
    mCoord.getLayerPos(at, pos, true);
    base->setPosition(at);
    // Bases in the right half face left. With 20 columns these are columns 10 and up.
    if (cell.x >= mCoord.getTotalWidth() / 2) base->setScaleX(-1.f);
    plane->addChild(base, BtlClient::FieldCoordInfo::getLayerZOrder(pos), kTagBase);
    if (withEffect) {
        // setScale overwrites both axes, so the sign of the x scale is saved first and given to
        // the growing action; otherwise a mirrored base would grow facing the wrong way.
        const float sx = base->getScaleX();
        base->setScale(0.f);
        base->runAction(engine::ScaleTo::create(kGrowSeconds, sx, 1.f));
    }
    return true;
}

void FieldLayer::removeAllBaseModel(bool withEffect) {
    engine::Node* plane = getObjectPlane();
    if (!plane) return;
    while (engine::Node* base = plane->getChildByTag(kTagBase)) {
        // Changing the tag is what ends the loop with the effect on: a shrinking base stays a
        // child until its action has run, and getChildByTag would find it again and again. It also
        // keeps a base placed meanwhile apart from the ones going away.
        base->setTag(-kTagBase);
        if (withEffect) {
            base->runAction(engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, 0.f),
                                                     engine::RemoveSelf::create(), nullptr));
        } else {
            base->removeFromParent();
        }
    }
}

// Expects columns that are already flipped for a mirrored castle; the flag here turns just the
// model and the direction of its 15 degree swing. The cannons share one tag.
void FieldLayer::locateCannon(const std::vector<FXYH>& positions, bool mirrored) {
    engine::Node* plane = getObjectPlane();
    if (!plane) return;
    for (const FXYH& pos : positions) {
        AEAnm::AnmNode* cannon = AEAnm::AnmNode::createUnit("CAN");
        if (!cannon) continue;
        cannon->tryAnm("std");
        engine::Point at;
        mCoord.getLayerPos(at, pos, true);
        cannon->setPosition(at);
        cannon->setColor(BattleFieldLayer::msFieldAmbientRGB);
        if (mirrored) cannon->setScaleX(-1.f);
        plane->addChild(cannon, BtlClient::FieldCoordInfo::getLayerZOrder(pos), kTagCannon);
        cannon->runAction(engine::RotateBy::create(kCannonTurnSeconds, mirrored ? kCannonTurnDegrees : -kCannonTurnDegrees));
    }
}

// Creates the wall, puts it on the plane and then places its cannons. It returns false, with
// wallPositionsOut untouched, if there is no plane or no wall could be made.
bool FieldLayer::locateCastleByBuguCastleID(int level, int centreCastleID, int sideCastleID, const FXYH& pos,
                                            bool mirrored, std::vector<FXYH>* wallPositionsOut) {
    engine::Node* plane = getObjectPlane();
    if (!plane) return false;
    std::vector<FXYH> cannons;
    std::vector<FXYH> places;
    engine::Rect rect;
    BtlClient::CastleModel* wall = BtlClient::DrawNodeBuilding::createCastleWallNodeByBuguCastleID(
        level, centreCastleID, sideCastleID, mirrored, &cannons, wallPositionsOut ? &places : nullptr, &rect);
    if (!wall) return false;
    const float last = static_cast<float>(mCoord.getTotalWidth() - 1);
    for (FXYH& c : cannons) {
        c.y += kWallPlaceShift;
        // Cells are counted from 0, so the mirror of column x is the last column minus x: with 20
        // columns, 2 becomes 17.
        if (mirrored) c.x = last - c.x;
    }
    for (FXYH& p : places) p.y += kWallPlaceShift;
    // The caller's list is replaced. These places stay in unmirrored columns even for a mirrored
    // castle, unlike the cannons, so a caller that needs them on the right must flip them itself.
    if (wallPositionsOut) *wallPositionsOut = places;
    plane->addChild(wall, 0, kTagCastleWall);
    engine::Point at;
    mCoord.getLayerPos(at, pos, false);
    wall->setPosition(at);
    if (mirrored) wall->setScaleX(-1.f);
    // The draw order is always that of row 30, whatever pos says, so the wall keeps one fixed
    // place among the models that are ordered by their own rows.
    wall->setLocalZOrder(BtlClient::FieldCoordInfo::getLayerZOrder(FXYH(0, 30, 0)));
    if (!cannons.empty()) locateCannon(cannons, mirrored);
    return true;
}

// Both outputs are always set: 0 stands for a missing table, a missing wall record or an id that
// is not positive. The centre and side ids come from separate columns of the same wall table, each
// looked up by its own level.
void FieldLayer::castleIDsOfWallLevels(int centreWallLevel, int sideWallLevel, int& centreID, int& sideID) {
    const DataBase::MasterData* m = master();
    const DataBase::MasterWall* centre = m ? m->mMasterWallArray.getRecord(centreWallLevel, false) : nullptr;
    const DataBase::MasterWall* side = m ? m->mMasterWallArray.getRecord(sideWallLevel, false) : nullptr;
    centreID = centre && centre->centerBguCslID > 0 ? centre->centerBguCslID : 0;
    sideID = side && side->sideBguCslID > 0 ? side->sideBguCslID : 0;
}

bool FieldLayer::locateCastle(int level, int centreWallLevel, int sideWallLevel, const FXYH& pos, bool mirrored,
                              std::vector<FXYH>* wallPositionsOut) {
    int centre = 0;
    int side = 0;
    castleIDsOfWallLevels(centreWallLevel, sideWallLevel, centre, side);
    return locateCastleByBuguCastleID(level, centre, side, pos, mirrored, wallPositionsOut);
}

void FieldLayer::locateSummonRing(const DataBase::UnitInfo& unit, const FXYH& pos) {
    engine::Node* plane = getObjectPlane();
    if (!plane) return;
    const DataBase::MasterUnitParameter* kind = unit.getMasterUnitParameter();
    // A missing master record or a size below 1 counts as size 1, which also picks the sound.
    const int size = kind && kind->size > 1 ? kind->size : 1;
    // The ring plays its own disappearing animation once its short wait is over.
    CslTown::RecallRingNode* ring = CslTown::RecallRingNode::create(size, kRingSeconds);
    if (!ring) return;
    FXYH at = pos;
    if (kind) at = FXYH(pos.x + kind->getDrawOfsX(), pos.y + kind->getDrawOfsY(), pos.h + kind->getDrawOfsH());
    engine::Point point;
    mCoord.getLayerPos(point, at, true);
    ring->setPosition(point);
    // One step below the draw order of its cell, so that a unit standing there is drawn over the
    // ring.
    plane->addChild(ring, BtlClient::FieldCoordInfo::getLayerZOrder(at) - 1);
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playRecallRingSE(size, point);
}

// Places the model exactly at pos: the mirrored flag flips the picture and the x offset but not
// the column, which the caller has to flip beforehand. False means that nothing was added.
bool FieldLayer::locateUnit(const DataBase::UnitInfo& unit, const FXYH& pos, int tag, bool mirrored, bool withEffect) {
    engine::Node* plane = getObjectPlane();
    if (!plane) return false;
    AEAnm::CreateInfo request;
    Battle::MakeAEAnmCreateInfo(request, &unit, !mirrored, true);
    AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit(request);
    if (!model) return false;
    // Units without a standing animation are shown flying.
    if (!model->tryAnm("std")) model->tryAnm("fly");
    const DataBase::MasterUnitParameter* kind = unit.getMasterUnitParameter();
    FXYH at = pos;
    // The offset changes sign with the model: an x offset of 0.5 at column 17 gives 17.5 normally
    // and 16.5 when mirrored.
    if (kind) at = FXYH(pos.x + (mirrored ? -kind->getDrawOfsX() : kind->getDrawOfsX()), pos.y + kind->getDrawOfsY(),
                        pos.h + kind->getDrawOfsH());
    engine::Point point;
    mCoord.getLayerPos(point, at, true);
    model->setPosition(point);
    plane->addChild(model, BtlClient::FieldCoordInfo::getLayerZOrder(at), tag);
    const float sx = mirrored ? -1.f : 1.f;
    model->setScaleX(sx);
    if (withEffect) {
        // This wipes the mirrored x scale set above, so both steps below carry sx again. The model
        // shoots up narrow and tall (0.7 by 1.5) in 0.1 s and settles at normal size 0.15 s later.
        model->setScale(0.f);
        model->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.7f * sx, 1.5f),
                                                  engine::ScaleTo::create(kGrowSeconds, sx, 1.f), nullptr));
        // The model is plain white while it grows, for 0.25 s, then the white fades within 0.15 s,
        // so the whole entrance takes 0.4 s.
        model->setMonoColor(kOpaqueWhite);
        model->runAction(engine::Sequence::create(engine::DelayTime::create(kFlashDelaySeconds),
                                                  MonochromaticColorTo::create(kGrowSeconds, kClearWhite), nullptr));
    }
    return true;
}

// Compares the sum of the three axis distances. From (3, 2, 1) a place at (3, 4, 1) is 2 away and
// one at (4, 2.5, 1) is 1.5 away, so the second wins. On a tie the earlier place stays, and out is
// not written when false is returned.
bool FieldLayer::nearestWallPosition(const std::vector<FXYH>& wallPositions, const FXYH& pos, FXYH& out) {
    bool found = false;
    float best = 0.f;
    for (const FXYH& p : wallPositions) {
        const float dx = std::fabs(p.x - pos.x), dy = std::fabs(p.y - pos.y), dh = std::fabs(p.h - pos.h);
        if (dx > kNearLimit || dy > kNearLimit || dh > kNearLimit) continue;
        const float d = dx + dy + dh;
        if (!found || d < best) {
            found = true;
            best = d;
            out = p;
        }
    }
    return found;
}

bool FieldLayer::locateUnit(const DataBase::UnitInfo& unit, const IXYH& cell, int tag, bool mirrored, bool withEffect,
                            const std::vector<FXYH>& wallPositions) {
    FXYH pos;
    pos.set(cell);
    // A cell with a height is on the castle wall, so the unit moves to the nearest place of the
    // real wall model. The places must use the same column direction as the cell. With no place in
    // reach the cell's own position is used.
    if (cell.h > 0) {
        FXYH place;
        if (nearestWallPosition(wallPositions, pos, place)) pos = place;
    }
    // The ring gets the adjusted position, so it lies where the unit will stand and not at the raw
    // cell.
    if (withEffect) locateSummonRing(unit, pos);
    return locateUnit(unit, pos, tag, mirrored, withEffect);
}

bool FieldLayer::removeUnit(int tag, bool withEffect) {
    engine::Node* plane = getObjectPlane();
    engine::Node* model = plane ? plane->getChildByTag(tag) : nullptr;
    if (!model) return false;
    // The model may remain on the plane while it shrinks. Without its old tag, a second removal
    // cannot find it, and a new unit can take the tag at once.
    model->setTag(-1);
    if (!withEffect) {
        model->removeFromParent();
        return true;
    }
    // Measured before the shrinking starts, since the smoke takes its centre and its area from the
    // full-size model.
    const engine::Rect frame = model->getBoundingBox();
    locateEraseSmoke(engine::Point(frame.getMidX(), frame.getMidY()), frame, model->getLocalZOrder() + 1);
    model->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, 0.f), engine::RemoveSelf::create(), nullptr));
    return true;
}

void FieldLayer::locateEraseSmoke(const engine::Point& point, const engine::Rect& rect, int z) {
    engine::Node* plane = getObjectPlane();
    const EffectWithParticleCache::ZunoticleInfo* info =
        plane ? EffectWithParticleCache::sharedCache()->getParticleInfo(kEraseSmoke) : nullptr;
    if (!info) return;
    // A copy, because the record belongs to the shared cache and the changes below must not reach
    // other users of the same effect.
    AEAnm::ParticleEmitterParam param = info->param;
    param.areaWidth = rect.size.width;
    param.areaHeight = rect.size.height;
    // A quarter of the particles plus one: a light puff, not a unit's death.
    param.density = param.density * 0.25f + 1.f;
    param.setParticleScaleMaxRatio(
        std::max(kEraseSmokeMinRatio, 1.f + std::min(rect.size.width, rect.size.height) * 0.05f));
    AEAnm::ParticleBatchNode* smoke = AEAnm::ParticleBatchNode::create(info->chrName, info->anmNames, param);
    if (!smoke) return;
    smoke->setPosition(point);
    plane->addChild(smoke, z);
}

// Flashes the columns from 2 up to the range line over the full depth, then one square for each
// given position. Positions are cell centres, so (3, 4) lights the square from 2.5 to 3.5 and from
// 3.5 to 4.5.
void FieldLayer::flashEnableSummonArea(const std::vector<FXYH>& positions) {
    BattleFieldLayerComponent::Grid* grid = mpField ? mpField->getGrid() : nullptr;
    if (!grid) return;
    const engine::Color3B white(255, 255, 255);
    grid->flashSquare(mCoord, FXYH(static_cast<float>(kSummonColumns.min), 0, 0),
                      FXYH(static_cast<float>(kRangeLineColumn), static_cast<float>(mCoord.depth), 0), white, 64, 0.f,
                      0.2f);
    for (const FXYH& p : positions) {
        grid->flashSquare(mCoord, FXYH(p.x - 0.5f, p.y - 0.5f, 0), FXYH(p.x + 0.5f, p.y + 0.5f, 0), white, 64, 0.f,
                          0.2f);
    }
}

void FieldLayer::setSummonRangeLine(bool on) {
    BattleFieldLayerComponent::Grid* grid = mpField ? mpField->getGrid() : nullptr;
    if (!grid) return;
    // Kept only when there is a grid, so the flag does not claim a line that could not be drawn.
    mbRangeLine = on;
    if (!on) {
        grid->setLineOff();
        return;
    }
    grid->setLine(mCoord, FXYH(kRangeLineColumn, 0, 0), FXYH(kRangeLineColumn, static_cast<float>(mCoord.depth), 0),
                  engine::Color3B(255, 255, 128), kRangeLineWidth);
}

// --- previews

FieldLayer* createMyCastleWallAndBattleField2(int level, int centreCastleID, int sideCastleID, bool flag) {
    return createPreview(kCastleScreenField, level, centreCastleID, sideCastleID, flag);
}

// Wall levels are first turned into castle ids, where 0 stands for none, and the id version then
// builds the picture.
FieldLayer* createMyCastleWallAndBattleField(int level, int centreWallLevel, int sideWallLevel, bool flag) {
    int centre = 0, side = 0;
    FieldLayer::castleIDsOfWallLevels(centreWallLevel, sideWallLevel, centre, side);
    return createMyCastleWallAndBattleField2(level, centre, side, flag);
}

// Differs from the castle screens' preview only in the field that is shown.
FieldLayer* createMyCastleWallAndBattleFieldClassUp(int level, int centreWallLevel, int sideWallLevel, bool flag) {
    int centre = 0, side = 0;
    FieldLayer::castleIDsOfWallLevels(centreWallLevel, sideWallLevel, centre, side);
    return createPreview(kClassUpField, level, centre, side, flag);
}

FieldLayer* createMyCastleWallAndBattleFieldTreasureResult(int level, int centreWallLevel, int sideWallLevel,
                                                           bool flag) {
    int centre = 0, side = 0;
    FieldLayer::castleIDsOfWallLevels(centreWallLevel, sideWallLevel, centre, side);
    return createPreview(kTreasureResultField, level, centre, side, flag);
}

FieldLayer* createMyCastleWallAndBattleField2TreasureResult(int level, int centreCastleID, int sideCastleID,
                                                            bool flag) {
    return createPreview(kTreasureResultField, level, centreCastleID, sideCastleID, flag);
}

// --- the old placement text

bool parseDefenseUnits(const std::string& text, int& leaderID, std::vector<Placement>& out) {
    // The outputs are reset first, so a text that cannot be read leaves no units and leader 0.
    // True means that the text was a JSON object, even if no unit in it was usable.
    out.clear();
    leaderID = 0;
    Json::Value root;
    if (text.empty() || !Util::JsonValue::parse(text, root) || !root.isObject()) return false;
    leaderID = Util::JsonValue::getInt(root, "leader");
    const Json::Value& units = Util::JsonValue::getArray(root, "units");
    // The limit counts the units kept, not the entries read, so faulty entries do not use up
    // places.
    for (Json::ArrayIndex i = 0; i < units.size() && static_cast<int>(out.size()) < kMaxUnits; ++i) {
        Placement p;
        p.unitID = Util::JsonValue::getInt(units[i], "unitID");
        // The default of -1 makes an entry without a coordinate fail the range check below instead
        // of landing on column or row 0.
        p.x = Util::JsonValue::getInt(units[i], "x", -1);
        p.y = Util::JsonValue::getInt(units[i], "y", -1);
        if (p.unitID <= 0 || p.x < 0 || p.x >= kFieldColumns || p.y < 0 || p.y >= kFieldRows) continue;
        out.push_back(p);
    }
    return true;
}

// --- the opponent's defence

EnemyDefenseNode* EnemyDefenseNode::create(int touchPriority, const CslTown::AuiGhostInfo& ghost) {
    auto* node = new EnemyDefenseNode();
    if (!node->init(touchPriority, ghost)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Once the base node is ready this returns true even if the field cannot be built; the node then
// stays without a castle or units, but with the placement read.
bool EnemyDefenseNode::init(int touchPriority, const CslTown::AuiGhostInfo& ghost) {
    if (!engine::Node::init()) return false;
    mTouchPriority = touchPriority;
    setName("EnemyDefense");
    // A text that cannot be read leaves a cleared placement with field index 2, so the castle
    // still appears without units. An empty text is treated the same way but not logged.
    if (!mDefense.setWithJsonText(ghost.mDefenseUnits) && !ghost.mDefenseUnits.empty()) {
        engine::log("DeployUnit: the defence of user %d cannot be read", ghost.mUserID);
    }
    const DataBase::MasterData* m = master();
    // The ghost's own field counts from index 2 up, and only while the master value switches it
    // on; otherwise the field named in the placement text is used.
    const bool ownField = ghost.mBtlFldID >= 2 && m && m->mMasterValueArray.getRecordValueByID(kFieldValueID, true) != 0;
    Battle::FieldInfo info;
    info.testInitializeWithFieldIndex(ownField ? ghost.mBtlFldID : mDefense.getFieldIndex(), m);
    mpFieldLayer = FieldLayer::create();
    if (!mpFieldLayer) return true;
    addChild(mpFieldLayer);
    if (!mpFieldLayer->initGround(info, true)) return true;
    mpFieldLayer->setTouchPrio(touchPriority);
    const int columns = mpFieldLayer->getCoordInfo().getTotalWidth();
    mpFieldLayer->setCameraAt(engine::Point(static_cast<float>(columns), 0.f), kEnemyAnchor,
                              FieldLayer::cameraScale(kEnemyZoomDamping, kEnemyZoom));
    std::vector<FXYH> wallPositions;
    // Mirrors the column 2 at which the previews put their castle. This is a point on the field,
    // not a counted cell, so it is columns - 2: 18 of 20.
    const FXYH castleAt(static_cast<float>(columns - 2), 0, 0);
    // Both ids must be set; if one is missing, both parts of the wall are chosen by their levels
    // instead.
    if (ghost.mBuguCastleCenterWall >= 1 && ghost.mBuguCastleSideWall >= 1) {
        mpFieldLayer->locateCastleByBuguCastleID(ghost.mCastleLv, ghost.mBuguCastleCenterWall,
                                                 ghost.mBuguCastleSideWall, castleAt, true, &wallPositions);
    } else {
        mpFieldLayer->locateCastle(ghost.mCastleLv, ghost.mCenterWallLv, ghost.mSideWallLv, castleAt, true,
                                   &wallPositions);
    }
    mpFieldLayer->locateTownNodeBehindCastleWall(castleAt, true);
    // locateCastle returned unmirrored places, while the units below use flipped cells; both have
    // to be in the same columns for the nearest place to be found.
    for (FXYH& p : wallPositions) p.x = static_cast<float>(columns - 1) - p.x;
    // One record per listed unit id (its first entry), with its equipment.
    std::vector<std::unique_ptr<DataBase::UnitInfo>> units;
    for (const CslTown::GhostUnit& listed : ghost.mUnits) {
        bool known = false;
        for (const auto& u : units) known = known || u->unitID == listed.mUnitID;
        if (known) continue;
        auto unit = std::make_unique<DataBase::UnitInfo>();
        // An id that the master data does not accept gets no record, so its placements are left
        // out.
        if (!unit->setMasterData(listed.mUnitID, 1, 1, m)) continue;
        for (int bugu : listed.mBuguIDs) unit->appendEquipBugu(bugu);
        units.push_back(std::move(unit));
    }
    // Placements are matched to the ghost's unit records by id. Several placements of one kind
    // share a record, and a placement without a record is not drawn.
    for (const DefenseUnitsInfo::LocationInfo& l : mDefense.mLocations) {
        for (const auto& u : units) {
            if (u->unitID != l.unitID) continue;
            // Stored cells count from the defender's own side. With 20 columns, column 3 is drawn
            // at 20 - 1 - 3 = 16; row and height stay as they are.
            const IXYH cell(columns - 1 - l.pos.x, l.pos.y, l.pos.h);
            mpFieldLayer->locateUnit(*u, cell, l.uniqueTag, true, false, wallPositions);
            break;
        }
    }
    mpFieldLayer->setScrollAndZoomLocked();
    return true;
}

// Without a ghost record there is no node, so callers must be ready for null.
engine::Node* createEnemyDefenseNode(int touchPriority, const CslTown::AuiGhostInfo* ghost) {
    return ghost ? EnemyDefenseNode::create(touchPriority, *ghost) : nullptr;
}

engine::Node* createEnemyDefenseNode(int touchPriority, const CslTown::AuiGhostInfo& ghost) {
    return createEnemyDefenseNode(touchPriority, &ghost);
}

}  // namespace DeployUnit
