/*
 * Shows one character on the battle field: it holds the model, keeps its animation in step with
 * its state and turns points on the model into field positions. Named requests pass through
 * tryAnmSafe() or changeAnmSafe(), which add the prefix, and then through wrappers that let the
 * character's kind convert the name. In each update(), watchAnmLoop() records what is playing
 * before requestAnm_Normal() decides whether to return to standing or walking. Checks made many
 * times a frame compare animation arrays by pointer, and those pointers hold only as long as the
 * model's quad set stamp stays the same. A positive lifeState counts down frames until the node
 * removes itself.
 */
#include "Battle/Client/DrawNodeChr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Client/HpGauge.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// The position in this table is the index used by equipIndex and getEquipIndex(): 0 is "Main", 4
// is "Face".
const char* const kEquipLocations[DrawNodeChr::kEquipIndexCount] = {"Main", "Body", "Head", "Sub", "Face"};

bool isModel(const std::string& model, const char* a, const char* b = nullptr) {
    return model == a || (b && model == b);
}

}  // namespace

DrawNodeChr::DrawNodeChr(Facilitator* owner, uint32_t id) : DrawNodeBase(owner, id) {}

// A looping sound never outlives its unit, however the node goes.
DrawNodeChr::~DrawNodeChr() { stopLoopSE(); }

bool DrawNodeChr::init(const AEAnm::CreateInfo& createInfo, int unit, int size, DataBase::NeoSkillAction kind,
                       unsigned creator) {
    if (!DrawNodeBase::init()) return false;
    unitID = unit;
    unitSize = size;
    neoSkillKind = kind;
    creatorID = creator;
    chrNode = AEAnm::ChrNode::createUnit(createInfo);
    if (!chrNode) return false;
    chrNode->lockOfCache(true);
    // Worked out once from the model name, so requestAnm_Normal() needs no string comparison per
    // frame to find its special cases. The value belongs to this model.
    normalAnmHold = normalAnmHoldOfModel();
    addChild(chrNode, kModelZOrder);
    // Has to start before the rectangle is read below, since a model without a default rectangle
    // is measured by its current animation.
    if (!chrNode->tryAnm("std")) chrNode->tryAnm("fly");

    modelRect = chrNode->isEffectiveDefRect() ? chrNode->getDefRect() : chrNode->getMaxRectOfCurrentAnm();
    initParamBasePoint();
    // Team 2 faces left, and the base point is mirrored with it: an x of 12 becomes -12. This must
    // come after initParamBasePoint() and before the gauge is placed from that point.
    if (createInfo.getTeam() == 2) {
        chrNode->setDirLeft();
        paramBasePoint.x = -paramBasePoint.x;
    }
    initialDir = chrNode->getDir();
    initHpGauge(paramBasePoint + engine::Point(0.f, 10.f), kHpGaugeZOrder);

    mainEquipResIndex = createInfo.getEquipItemIndexWithLocName("Main");
    for (int i = 0; i < kEquipIndexCount; ++i) equipIndex[i] = createInfo.getEquipItemIndexWithLocName(kEquipLocations[i]);

    scheduleUpdate();
    OnInit();
    return true;
}

void DrawNodeChr::initParamBasePoint() {
    engine::Point point;
    // Only kinds above 71 are asked for an "hpbar" point. The others, and models without that
    // point, use the middle of the rectangle's top edge: origin (-20, 0) with size 40 by 60 gives
    // (0, 60).
    if (neoSkillKind > 71 && chrNode && chrNode->getNodePoint(point, "hpbar", false)) {
        paramBasePoint = point;
        return;
    }
    paramBasePoint = engine::Point(modelRect.origin.x + modelRect.size.width * 0.5f,
                                   modelRect.origin.y + modelRect.size.height);
}

// --- per frame -------------------------------------------------------------------------------

void DrawNodeChr::update(float dt) {
    updateNodeColor();
    updateDelayVoice(dt);
    updateZOrder();

    bool shadowShown = false;
    bool iconsShown = true;
    if (chrNode) {
        // A unit attached to a parent is placed by the parent connection and skips the shadow
        // counters, which therefore stand still until it is released.
        if (parentID != 0) {
            bool placed = false;
            updateParentConnect(iconsShown, placed);
            if (placed) chrNode->setMove1QuadPosOffset(0.f, 99999.f);
        } else {
            // Hiding wins over following, and shadowFollowFrames is not used up while the shadow
            // is hidden. The huge offset moves the shadow quad out of view instead of switching it
            // off.
            if (hideShadow || shadowHideFrames > 0) {
                chrNode->setMove1QuadPosOffset(0.f, 99999.f);
            } else if (shadowFollowFrames > 0) {
                // The model bounces; its shadow stays on the ground.
                --shadowFollowFrames;
                chrNode->setMove1QuadPosOffset(0.f, -chrNode->getPositionY());
                shadowShown = true;
            } else {
                setShadowPosOffset();
                shadowShown = true;
            }
            if (shadowHideFrames > 0) --shadowHideFrames;
        }
    }
    moveFollowingEffects();
    if (chrNode && extendModel && chrNode->getModelName() == "BL2") {
        engine::Point point;
        if (chrNode->getNodePoint(point, "child01", false)) extendModel->setPosition(point);
    }

    // Must come before the animation requests, which rely on the array and loop state noted here.
    // The fresh flag is dropped again right after them, so a later caller outside this pass reads
    // the model itself.
    watchAnmLoop();
    if (chrNode && chrNode->isVisible()) {
        if (lifeState == 0) {
            requestAnm_Normal();
        } else if (lifeState < 0) {
            updateDeadAnm();
        }
    }
    loopWatchFresh = false;
    // A positive lifeState is a frame countdown: 3 removes the node in the third update. Zero is
    // the normal state, and a negative value runs the death animation without counting. The return
    // matters because the node has just left the field.
    if (lifeState > 0 && --lifeState == 0) {
        removeThisNode();
        return;
    }

    updateShiverAndQuake();
    if (extendModel && chrNode) {
        // Copied after shiver and quake, so the attached model takes over the visibility and scale
        // that the main model ends the frame with.
        extendModel->setVisible(chrNode->isVisible());
        extendModel->setScale(chrNode->getScaleX(), chrNode->getScaleY());
    }
    updateKindMarks(shadowShown, iconsShown);
}

void DrawNodeChr::moveFollowingEffects() {
    if (!chrNode) return;
    engine::Point point;
    if (conditionEffectsFollow && chrNode->getNodePoint(point, "debuff", false)) {
        for (int tag = kConditionEffectTagFirst; tag <= kConditionEffectTagLast; ++tag) {
            if (engine::Node* child = getChildByTag(tag)) child->setPosition(point);
        }
    }
    // The flag saves the lookup once both tagged effects are gone. If only the model's "move"
    // point is missing in this frame, the flag stays set and the next frame tries again.
    auto follow = [&](bool& flag, int tagA, int tagB) {
        if (!flag) return;
        engine::Node* a = getChildByTag(tagA);
        engine::Node* b = getChildByTag(tagB);
        if (!a && !b) {
            flag = false;
            return;
        }
        engine::Point move;
        if (!chrNode->getNodePoint(move, "move", false)) return;
        if (a) a->setPosition(move);
        if (b) b->setPosition(move);
    };
    follow(skillEffectsFollow, kSkillEffectTag1, kSkillEffectTag2);
    follow(recoverEffectsFollow, kRecoverEffectTag1, kRecoverEffectTag2);
}

void DrawNodeChr::watchAnmLoop() {
    if (!chrNode) return;
    // The name is read only when the array moved: the same array under the same stamp has the same name.
    const AEAnm::QuadArray* array = chrNode->getCurrentQuadArray();
    const uint64_t stamp = chrNode->getQuadSetStamp();
    if (array != loopWatchArray || stamp != loopWatchStamp) {
        loopWatchArray = array;
        loopWatchStamp = stamp;
        std::string current = chrNode->getCurrentAnmName();
        // A new array under the same name keeps the loop mark; only a change of name clears it.
        // Once set, the mark stays until then, even if isAnmLooped() answers false later.
        if (current != loopWatchAnm) {
            loopWatchAnm = std::move(current);
            loopWatchLooped = false;
        }
    }
    loopWatchFresh = true;
    if (chrNode->isAnmLooped()) loopWatchLooped = true;
}

// Answers for the animation seen by the last watchAnmLoop(), so a change made since then is not
// noticed until the next one.
bool DrawNodeChr::hasCurrentAnmLooped(const char* name) const { return loopWatchAnm == name && loopWatchLooped; }

int DrawNodeChr::calcZOrder() const {
    const int order = DrawNodeBase::calcZOrder();
    // With a base order of 40, a unit that is dying is drawn at 39 and an attached one at 35. The
    // first test wins if both apply, and connect type 10 keeps its normal order while its vacuum
    // delay runs.
    if (lifeState != 0) return order - 1;
    if (parentID != 0 && !(parentConnectType == 10 && vacuumDelayFrames > 0)) return order - 5;
    return order;
}

// A counter and not a flag, so overlapping walk actions can each add and take off one; the unit
// walks while it is above 0. Surplus decrements stop at 0.
void DrawNodeChr::addWalkActionCount(int delta) { walkActionCount = std::max(0, walkActionCount + delta); }

// --- base overrides --------------------------------------------------------------------------

bool DrawNodeChr::getBulletShotPos(FXYH& out) const {
    const float cell = FieldCoordInfo::getOneCellPixelWidth();
    engine::Point point;
    if (getNodePoint(point, "bullet", false)) {
        // Model points are in pixels and field positions in cells. With 40-pixel cells, a point at
        // (20, 60) adds 0.5 to x and 1.5 to the height, while y stays the unit's own.
        out = FXYH(battleFieldPos.x + point.x / cell, battleFieldPos.y, battleFieldPos.h + point.y / cell);
        getBulletShotPosReviseX(out);
        return true;
    }
    // A weapon carried as the extend model shoots from its own point, where the model holds it.
    engine::Point weapon;
    if (!extendModel || !extendModel->getNodePoint(weapon, "bullet", false)) return false;
    engine::Point holder;
    if (!getNodePoint(holder, "child01", false)) holder = engine::Point(0.f, 0.f);
    // The weapon's point is relative to the weapon, so the place where the model holds it is
    // added. Without a "child01" point the weapon counts as held at the model's origin.
    point = weapon + holder;
    out = FXYH(battleFieldPos.x + point.x / cell, battleFieldPos.y, battleFieldPos.h + point.y / cell);
    getBulletShotPosReviseX(out);
    return true;
}

bool DrawNodeChr::getBulletShotPos(FXYH& out, const std::string& nodePointName) const {
    engine::Point point;
    if (!getNodePoint(point, nodePointName, false)) return false;
    const float cell = FieldCoordInfo::getOneCellPixelWidth();
    out = FXYH(battleFieldPos.x + point.x / cell, battleFieldPos.y, battleFieldPos.h + point.y / cell);
    getBulletShotPosReviseX(out);
    return true;
}

// For the "SPD" model only, x is taken from the layer position converted back to the field.
// Callers ignore the result: on failure the x they computed by cell width simply remains.
bool DrawNodeChr::getBulletShotPosReviseX(FXYH& out) const {
    if (!chrNode || chrNode->getModelName() != "SPD") return false;
    engine::Point point;
    if (!getNodePoint(point, "bullet", false)) return false;
    FXYH onField;
    if (!DrawNodeManager::sharedManager()->getFieldCoordInfo().getFieldPos(onField, getPosition() + point)) return false;
    out.x = onField.x;
    return true;
}

bool DrawNodeChr::getDaichigiriBornPos(FXYH& out) const {
    engine::Point point;
    if (!getNodePoint(point, "bullet", false)) return false;
    return DrawNodeManager::sharedManager()->getFieldCoordInfo().getFieldPos(out, getPosition() + point);
}

bool DrawNodeChr::getBulletHitOffset(FXYH& out, const FXYH&) const {
    const float w = modelRect.size.width;
    const float h = modelRect.size.height;
    const float cell = FieldCoordInfo::getOneCellPixelWidth();
    // Only seen: the presentation's source, so the battle's course never hangs on it.
    const float x = (Util::PresentationRandf(0.4f * w) - 0.2f * w) / cell;
    const float z = (Util::PresentationRandf(0.4f * h) + 0.2f * h) / cell;
    out = FXYH(x, 0.f, z);
    return true;
}

int DrawNodeChr::getEquipIndex(int type) const {
    // An index out of range reads as 0, the same as an empty slot, which addEquipItem_CreateInfo()
    // skips.
    return type >= 0 && type < kEquipIndexCount ? equipIndex[type] : 0;
}

void DrawNodeChr::setHpGauge(int hp, int maxHp, int teamIndex) {
    // While the unit has a duel partner, its hit points go to the duel gauge and the ordinary
    // gauge is not touched.
    if (duelPartnerID != 0) {
        setDuelHpGauge(hp, maxHp);
        return;
    }
    DrawNodeBase::setHpGauge(hp, maxHp, teamIndex);
}

void DrawNodeChr::OnNeoSkillEffect(int, int, int, const DataBase::UnitInfo*, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {}

// The default hands back the very pointer it was given. An override may write a new name into the
// buffer and return a pointer into it, so the buffer has to outlive the result.
const char* DrawNodeChr::convertAnmName(const char* name, std::string&) const { return name; }

bool DrawNodeChr::getSgkAnchorPoint(engine::Point& out, int dx, int dy) const {
    // Offsets count from half the height of the base point: with a base of (0, 60), an offset of
    // (5, 10) gives (5, 40).
    out = engine::Point(static_cast<float>(dx) + paramBasePoint.x, static_cast<float>(dy) + paramBasePoint.y * 0.5f);
    return true;
}

void DrawNodeChr::addEquipItem_CreateInfo(AEAnm::CreateInfo& createInfo, const DataBase::UnitInfo* created) {
    // Equipment is passed on only if the created unit's master data asks for it; without that data
    // the request stays as it was.
    if (!created || !created->master || created->master->takeoverEquip == 0) return;
    for (int i = 0; i < kEquipIndexCount; ++i) {
        if (equipIndex[i] > 0) createInfo.addEquipItem(kEquipLocations[i], equipIndex[i]);
    }
}

// --- model operations ------------------------------------------------------------------------

namespace {

// A variant the model lacks falls back to the name as asked.
inline const char* usableName(const char* converted, const char* name, const AEAnm::ChrNode* model) {
    if (!converted) return name;
    // Comparing pointers first skips the string compare when nothing was converted. Without a
    // model to ask, the converted name is kept.
    if (converted != name && std::strcmp(converted, name) != 0 && model && !model->isExistAnm(converted)) return name;
    return converted;
}

}  // namespace

const char* DrawNodeChr::convertedAnmName(const char* name, std::string& buffer) const {
    return usableName(convertAnmName(name, buffer), name, chrNode);
}

// Declares the buffer next to the pointer in the caller's scope, because the converted name may
// live inside that buffer and has to last through the model call.
#define BTL_CHR_CONVERT(var, name) \
    std::string var##Buffer;       \
    const char* var = convertedAnmName(name, var##Buffer)

bool DrawNodeChr::setAnm(const char* name) {
    if (!chrNode || !name) return false;
    BTL_CHR_CONVERT(n, name);
    return chrNode->setAnm(n);
}

bool DrawNodeChr::tryAnm(const char* name) {
    if (!chrNode || !name) return false;
    BTL_CHR_CONVERT(n, name);
    return chrNode->tryAnm(n);
}

bool DrawNodeChr::tryAnm2(const char* name, const char* next) {
    if (!chrNode || !name || !next) return false;
    BTL_CHR_CONVERT(a, name);
    BTL_CHR_CONVERT(b, next);
    return chrNode->tryAnm2(a, b);
}

bool DrawNodeChr::tryAnm3(const char* name, const char* next, const char* afterNext) {
    if (!chrNode || !name || !next || !afterNext) return false;
    BTL_CHR_CONVERT(a, name);
    BTL_CHR_CONVERT(b, next);
    BTL_CHR_CONVERT(c, afterNext);
    return chrNode->tryAnm3(a, b, c);
}

bool DrawNodeChr::changeAnm(const char* name) {
    if (!chrNode || !name) return false;
    BTL_CHR_CONVERT(n, name);
    return chrNode->changeAnm(n);
}

bool DrawNodeChr::changeAnm2(const char* name, const char* next) {
    if (!chrNode || !name || !next) return false;
    BTL_CHR_CONVERT(a, name);
    BTL_CHR_CONVERT(b, next);
    return chrNode->changeAnm2(a, b);
}

bool DrawNodeChr::isCurrentAnm(const char* name) const {
    if (!chrNode || !name) return false;
    BTL_CHR_CONVERT(n, name);
    return chrNode->isCurrentAnm(n);
}

bool DrawNodeChr::isExistAnm(const char* name) const {
    if (!chrNode || !name) return false;
    BTL_CHR_CONVERT(n, name);
    return chrNode->isExistAnm(n);
}

int DrawNodeChr::getAnmFrameCount() const { return chrNode ? chrNode->getAnmFrameCount() : 0; }

int DrawNodeChr::getAnmMaxFrame(const char* name) const {
    if (!chrNode || !name) return 0;
    BTL_CHR_CONVERT(n, name);
    return chrNode->getAnmMaxFrame(n);
}

float DrawNodeChr::getAnmMaxSec(const char* name) const {
    if (!chrNode || !name) return 0.f;
    BTL_CHR_CONVERT(n, name);
    return chrNode->getAnmMaxSec(n);
}

void DrawNodeChr::setSpeedChangeAnm(const char* name, float factor) {
    if (!chrNode || !name) return;
    BTL_CHR_CONVERT(n, name);
    chrNode->setSpeedChangeAnm(n, factor);
}

void DrawNodeChr::clearSpeedChangeAnm(const char* name) {
    if (!chrNode || !name) return;
    BTL_CHR_CONVERT(n, name);
    chrNode->clearSpeedChangeAnm(n);
}

#undef BTL_CHR_CONVERT

namespace {
// Must keep the order of the FrameAnm values, which index this table as well as frameAnmArrays.
// The static_assert in frameAnmArray() checks only the length.
const char* const kFrameAnmNames[] = {"std",  "walk", "sleep",    "dead",     "dead02",  "dead03",
                                      "hold", "blow", "std-walk", "std+walk", "walk-std"};
}  // namespace

// Gives three answers. With asNamed false, the kind converts this name and the caller must take
// the slower path by string. With asNamed true, null means the model lacks the animation, and
// anything else is its array.
const AEAnm::QuadArray* DrawNodeChr::frameAnmArray(FrameAnm anm, bool& asNamed) const {
    static_assert(sizeof(kFrameAnmNames) / sizeof(kFrameAnmNames[0]) == kFrameAnmCount);
    asNamed = true;
    if (!chrNode) return nullptr;
    const char* name = kFrameAnmNames[anm];
    // Asked many times a frame; the kinds that convert write the buffer, the others leave it.
    frameAnmNameBuffer.clear();
    // The pointers are compared on purpose: usableName() returns name itself when nothing was
    // converted or the variant is missing. An equal text in the buffer would merely lead to the
    // path by string.
    if (usableName(convertAnmName(name, frameAnmNameBuffer), name, chrNode) != name) {
        asNamed = false;
        return nullptr;
    }
    // A changed stamp means the stored pointers belong to an earlier quad set, so they are looked
    // up again before one is returned.
    if (chrNode->getQuadSetStamp() != frameAnmStamp) resolveFrameAnmArrays();
    return frameAnmArrays[anm];
}

void DrawNodeChr::resolveFrameAnmArrays() const {
    // Missing animations are stored as null too, so they are not searched for again until the
    // stamp changes.
    for (int i = 0; i < kFrameAnmCount; ++i) frameAnmArrays[i] = chrNode->findQuadArray(kFrameAnmNames[i]);
    frameAnmStamp = chrNode->getQuadSetStamp();
}

// Both ask whether the cache still holds the set: once it dropped it, no animation is found.
bool DrawNodeChr::isCurrentAnm(FrameAnm anm) const { return chrNode && isCurrentAnm(anm, chrNode->getCurrentQuadArray()); }

bool DrawNodeChr::isCurrentAnm(FrameAnm anm, const AEAnm::QuadArray* current) const {
    bool asNamed = true;
    const AEAnm::QuadArray* array = frameAnmArray(anm, asNamed);
    if (!asNamed) return isCurrentAnm(kFrameAnmNames[anm]);
    // The null test keeps a missing animation from matching a model that has no current array.
    return array && array == current;
}

bool DrawNodeChr::isExistAnm(FrameAnm anm) const {
    bool asNamed = true;
    const AEAnm::QuadArray* array = frameAnmArray(anm, asNamed);
    if (!asNamed) return isExistAnm(kFrameAnmNames[anm]);
    return array && chrNode->getQuadSet();
}

bool DrawNodeChr::changeFindsNothing(FrameAnm anm) const {
    // A change that finds no animation only drops what was queued after the current one.
    return chrNode && anmPrefix.empty() && !isExistAnm(anm) && chrNode->getNextAnmName().empty() &&
           chrNode->getAfterNextAnmName().empty();
}

DrawNodeChr::NormalAnmHold DrawNodeChr::normalAnmHoldOfModel() const {
    if (!chrNode) return NormalAnmHold::None;
    const std::string& model = chrNode->getModelName();
    if (isModel(model, "WYV", "rWYV")) return NormalAnmHold::Wyvern;
    if (isModel(model, "CMR", "rCMR")) return NormalAnmHold::Chimera;
    if (isModel(model, "MNT", "fMNT")) return NormalAnmHold::Mantis;
    if (isModel(model, "GST")) return NormalAnmHold::Ghost;
    if (isModel(model, "FRG")) return NormalAnmHold::Frog;
    if (isModel(model, "RBT", "BSK")) return NormalAnmHold::Berserker;
    return NormalAnmHold::None;
}

bool DrawNodeChr::tryAnmSafe(const char* name, const char* next) {
    // A direction of 0 means the model is paused by seqFunc_Pause(), and requests are refused
    // until it runs again.
    if (!chrNode || !name || !*name || chrNode->getDirection() == 0) return false;
    if (!anmPrefix.empty()) {
        // Name and follower are tried as a pair. With prefix "x_", "atk" and "std" are first tried
        // as "x_atk" then "x_std", and if that fails both go back to their plain names.
        const std::string a = anmPrefix + name;
        if (!next) return tryAnm(a.c_str()) || tryAnm(name);
        const std::string b = anmPrefix + next;
        return tryAnm2(a.c_str(), b.c_str()) || tryAnm2(name, next);
    }
    return next ? tryAnm2(name, next) : tryAnm(name);
}

bool DrawNodeChr::changeAnmSafe(const char* name, const char* next) {
    // Same conditions as tryAnmSafe(), so the walk and stand changes of requestAnm_Normal() cannot
    // replace the animation of a paused model.
    if (!chrNode || !name || !*name || chrNode->getDirection() == 0) return false;
    if (!anmPrefix.empty()) {
        const std::string a = anmPrefix + name;
        if (!next) return changeAnm(a.c_str()) || changeAnm(name);
        const std::string b = anmPrefix + next;
        return changeAnm2(a.c_str(), b.c_str()) || changeAnm2(name, next);
    }
    return next ? changeAnm2(name, next) : changeAnm(name);
}

bool DrawNodeChr::tryAnmSafeAtk(const char* name, const char* next) {
    const std::string suffix = getAtkAnmSuffix();
    if (name && !suffix.empty()) {
        const std::string withSuffix = std::string(name) + suffix;
        // The suffixed name must exist without the prefix; tryAnmSafe() then still prefers a
        // prefixed form of it. If either step fails, the plain name is used.
        if (isExistAnm(withSuffix.c_str()) && tryAnmSafe(withSuffix.c_str(), next)) return true;
    }
    return tryAnmSafe(name, next);
}

bool DrawNodeChr::setOnlyThisTimeStdAnm(const std::string& name) {
    // An empty name clears the override. A name the model lacks is refused and leaves the previous
    // override in place, so the result also serves callers as a test for existence.
    if (name.empty()) {
        onlyThisTimeStdAnm.clear();
        return true;
    }
    if (!isExistAnm(name.c_str())) return false;
    onlyThisTimeStdAnm = name;
    return true;
}

bool DrawNodeChr::setOnlyThisTimeWalkAnm(const std::string& name) {
    // Same rules as for the standing override. While set, it also makes requestAnm_Normal() skip
    // the transitions between standing and walking.
    if (name.empty()) {
        onlyThisTimeWalkAnm.clear();
        return true;
    }
    if (!isExistAnm(name.c_str())) return false;
    onlyThisTimeWalkAnm = name;
    return true;
}

void DrawNodeChr::setAnmLoopEnabled(bool on) {
    if (chrNode) chrNode->setAnmLoopEnabled(on);
}

int DrawNodeChr::getDir() const { return chrNode ? chrNode->getDir() : 0; }

void DrawNodeChr::seqFunc_Pause() {
    // Besides stopping the model, direction 0 makes tryAnmSafe() and changeAnmSafe() refuse until
    // seqFunc_Start() sets it to 1.
    if (chrNode) chrNode->setDirection(0);
}

void DrawNodeChr::seqFunc_Start() {
    if (chrNode) chrNode->setDirection(1);
}

void DrawNodeChr::reverseAnim_Attack() {
    // Only the direction changes here; no animation is requested, so whatever is playing runs
    // backwards.
    if (chrNode && isExistAnm("atk")) chrNode->setDirection(-1);
}

void DrawNodeChr::reverseAnim_Shoot() {
    if (!chrNode) return;
    // One existing shot animation is enough to turn the direction; which of the four it is makes
    // no difference.
    for (const char* name : {"shot_l", "shot_m", "shot_u", "shot_h"}) {
        if (isExistAnm(name)) {
            chrNode->setDirection(-1);
            return;
        }
    }
}

// --- named requests --------------------------------------------------------------------------

void DrawNodeChr::requestAnm_sk02_std(float delay) {
    if (delay <= 0.f) {
        requestAnm_sk02_std();
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { requestAnm_sk02_std(); }), nullptr));
}

void DrawNodeChr::requestAnm_SHOT(int aim) {
    // Values other than 1, -1 and -2, including 0, use the middle shot.
    const char* name = aim == 1 ? "shot_h" : aim == -1 ? "shot_l" : aim == -2 ? "shot_u" : "shot_m";
    tryAnmSafe(name, "std");
}

void DrawNodeChr::requestAnm_SKILL(int arg) {
    if (isCurrentAnm("walk") && isExistAnm("sk01_w")) {
        tryAnmSafe("sk01_w", "std");
        return;
    }
    // A model without "sk01" attacks instead of falling back to standing.
    const bool hasSkill = isExistAnm("sk01") || (!anmPrefix.empty() && isExistAnm((anmPrefix + "sk01").c_str()));
    if (hasSkill && tryAnmSafe("sk01", "std")) {
        // The hook runs only when "sk01" really started, not for the walking variant above or the
        // attack used in its place below.
        OnRequestAnm_SKILL(arg);
        return;
    }
    tryAnmSafeAtk("atk", "std");
}

void DrawNodeChr::requestAnm_ATK() {
    if (isCurrentAnm("walk") && isExistAnm("atk_w")) {
        tryAnmSafe("atk_w", "std");
        return;
    }
    tryAnmSafeAtk("atk", "std");
}

void DrawNodeChr::requestAnm_ATK(int variant) {
    if (variant != 0) {
        tryAnmSafe("atk_h", "std");
        return;
    }
    requestAnm_ATK();
}

void DrawNodeChr::requestAnm_Hold() {
    if (!tryAnmSafe("hold")) requestAnm_Normal();
}

void DrawNodeChr::requestAnm_Win(bool perfect) {
    // Setting the standing override first makes the pose last after the animation ends. A perfect
    // win without "win_pfe" falls through to the ordinary "win".
    if (perfect && setOnlyThisTimeStdAnm("win_pfe")) {
        tryAnmSafe("win_pfe");
        return;
    }
    if (setOnlyThisTimeStdAnm("win")) tryAnmSafe("win");
}

void DrawNodeChr::requestAnm_Lose() {
    const bool first = isExistAnm("lose01");
    const bool second = isExistAnm("lose02");
    // Only a model with both animations gets "lose02" as its lasting pose. With just one of them
    // it is played once requested, and the standing animation stays as it was.
    if (first && second) {
        tryAnmSafe("lose01", "lose02");
        setOnlyThisTimeStdAnm("lose02");
    } else if (first) {
        tryAnmSafe("lose01");
    } else if (second) {
        tryAnmSafe("lose02");
    }
}

void DrawNodeChr::requestAnm_Draw() { setOnlyThisTimeStdAnm("draw"); }

bool DrawNodeChr::requestAnm_NormalSpecial() {
    // True holds back the normal request until "neck_remove" has played through once.
    return unitID == kHydraNeckUnitID && isCurrentAnm("neck_remove") && !hasCurrentAnmLooped("neck_remove");
}

void DrawNodeChr::requestAnm_Normal() {
    if (!chrNode) return;
    // Nothing below changes the animation before it returns, but the kind's own special request.
    const AEAnm::QuadArray* current = loopWatchFresh ? loopWatchArray : chrNode->getCurrentQuadArray();
    loopWatchFresh = false;
    // While the model reports isReadyNextAnm(), it is left alone, except that a unit due to walk
    // may break out of "blow".
    if (chrNode->isReadyNextAnm() && !(walkActionCount > 0 && isCurrentAnm(kFrameAnmBlow, current))) return;
    // Sleeping and dead poses are not ended from here; whoever set them has to change them.
    for (FrameAnm resting : {kFrameAnmSleep, kFrameAnmDead, kFrameAnmDead02, kFrameAnmDead03}) {
        if (isCurrentAnm(resting, current)) return;
    }
    if (parentID != 0 && isExistAnm(kFrameAnmHold) && changeAnmSafe("hold")) return;

    if (requestAnm_NormalSpecial()) return;
    // Read again because an override of the special request may have changed the animation even
    // though it answered false.
    current = chrNode->getCurrentQuadArray();
    // Each listed model keeps certain animations of its own from being cut off by standing or
    // walking. The frog's "sk01" is kept only while it is in the air.
    switch (normalAnmHold) {
        case NormalAnmHold::None: break;
        case NormalAnmHold::Wyvern:
            if (isCurrentAnm("sk01")) return;
            break;
        case NormalAnmHold::Chimera:
            if (isCurrentAnm("sk02")) return;
            break;
        case NormalAnmHold::Mantis:
            if (isCurrentAnm("sk_s") || isCurrentAnm("sk_l") || isCurrentAnm("sk_e")) return;
            break;
        case NormalAnmHold::Ghost:
            if (isCurrentAnm("inv:ON")) return;
            break;
        case NormalAnmHold::Frog:
            if (isCurrentAnm("sk01") && inAir) return;
            break;
        case NormalAnmHold::Berserker:
            if (isCurrentAnm("bskOFF") || isCurrentAnm("bskON") || isCurrentAnm("bsk:sleep")) return;
            break;
    }

    // Only a standing model goes to sleep, so another animation is not interrupted. Calling
    // changeAnm() directly skips both the prefix and the test for a paused model.
    if ((currentCondition == 2 || currentCondition == 15) && isCurrentAnm(kFrameAnmStd, current)) {
        changeAnm("sleep");
        return;
    }

    if (walkActionCount > 0) {
        const bool walkOverride = !onlyThisTimeWalkAnm.empty();
        if (isCurrentAnm(kFrameAnmStd, current)) {
            if (isExistAnm(kFrameAnmStdToWalk) && !walkOverride) {
                changeAnmSafe("std-walk", "walk");
                return;
            }
            // The standing animation finishes first.
            if (!hasCurrentAnmLooped("std") && chrNode->getCurrentFrame() > 2 && !walkOverride) return;
        }
        if (walkOverride ? isCurrentAnm(onlyThisTimeWalkAnm.c_str()) : isCurrentAnm(kFrameAnmWalk, current)) return;
        if (isExistAnm(kFrameAnmStdAndWalk) && !walkOverride) {
            changeAnmSafe("std+walk", "walk");
            return;
        }
        // A model without a walk keeps what it plays.
        if (!walkOverride && changeFindsNothing(kFrameAnmWalk)) return;
        if (changeAnmSafe(walkOverride ? onlyThisTimeWalkAnm.c_str() : "walk")) setAnmLoopEnabled(true);
        return;
    }
    const bool walking = isCurrentAnm(kFrameAnmWalk, current);
    // The step in progress is finished before the unit stops; only then is "walk-std" or the
    // standing animation requested.
    if (walking && !hasCurrentAnmLooped("walk")) return;
    const char* name = onlyThisTimeStdAnm.empty() ? "std" : onlyThisTimeStdAnm.c_str();
    if (walking && isExistAnm(kFrameAnmWalkToStd)) {
        changeAnmSafe("walk-std", name);
        return;
    }
    if (onlyThisTimeStdAnm.empty()) {
        // Standing on as before: what changeAnmSafe would find, without asking the model by name.
        if (anmPrefix.empty() && chrNode->getDirection() != 0 && isCurrentAnm(kFrameAnmStd, current)) {
            setAnmLoopEnabled(true);
            return;
        }
        // A model without a standing animation keeps what it plays.
        if (changeFindsNothing(kFrameAnmStd)) return;
    }
    if (changeAnmSafe(name)) setAnmLoopEnabled(true);
}

// --- node points and removal -----------------------------------------------------------------

bool DrawNodeChr::getNodePoint(engine::Point& out, const std::string& name, bool nextFrame) const {
    if (!chrNode) return false;
    return chrNode->getNodePoint(out, name, nextFrame);
}

bool DrawNodeChr::getNodePos(const std::string& name, FXYH& out) const {
    engine::Point point;
    if (!getNodePoint(point, name, false)) return false;
    const FieldCoordInfo& coords = DrawNodeManager::sharedManager()->getFieldCoordInfo();
    const float altitude = FieldCoordInfo::getCellAtitudeOne();
    // The ground under the point: the own height is taken off the layer point.
    const engine::Point ground(getPositionX() + point.x, getPositionY() - battleFieldPos.h * altitude);
    FXYH onLand;
    if (!coords.getFieldPos(onLand, ground)) return false;
    // The point's vertical part counts as height, not as field y. With 50 pixels per unit of
    // height, a unit at layer y 300 and height 2 stands on ground y 200, and a point 25 pixels up
    // gets height 2.5.
    out = FXYH(onLand.x, onLand.y, battleFieldPos.h + point.y / altitude);
    return true;
}

void DrawNodeChr::removeThisNode() {
    // Taken out of the registry before leaving the field, so that a lookup by ID does not return a
    // node on its way out. Callers should not touch the node afterwards.
    DrawNodeManager::sharedManager()->remove(objectID, this);
    leaveField();
}

}  // namespace BtlClient
