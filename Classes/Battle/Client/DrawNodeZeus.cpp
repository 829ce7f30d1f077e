/*
 * Places short-lived strike effects around a unit for its normal attack and its skill. Strike
 * positions are offsets from the unit in layer units, found by projecting field cells and
 * subtracting the unit's own position. placeStrike holds them within the field's vertical band,
 * which takeFieldBand must have measured beforehand; the attack does so itself, the skill in its
 * opening step 1. Any other step value is used as the skill level and sets off the strikes.
 */
#include "Battle/Client/DrawNodeZeus.h"

#include <algorithm>
#include <cstdlib>

#include "Animation/AnmNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/Facilitator.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr const char* kModel = "ZUS";
constexpr float kStrikeLifeSec = 0.3f;
constexpr float kMarkLifeSec = 0.4f;
constexpr float kSpreadStepSec = 0.01f;
constexpr float kAttackCells = 4.f;
constexpr float kAttackRows = 4.f;
// Each delay becomes its own action, so the order here does not matter: the strike at 32 frames
// comes first, the one at 40 last.
const int kAttackDelayFrames[DrawNodeZeus::kAttackStrikes] = {40, 38, 36, 34, 32};

// A draw over twice the range shifted down by it: -range up to range.
float spread(float range) {
    // The range may be negative when it points left or down, hence the absolute value. A range of
    // 37.8 gives r = 37 and draws from -37 to 36.
    const int r = std::abs(static_cast<int>(range));
    return static_cast<float>(Util::PresentationRand(2 * r) - r);
}
}  // namespace

// Limits only the number of strikes; the level itself still enters the spread and the mark's size
// unclamped.
int DrawNodeZeus::getSkillStrikeCount(int level) {
    return std::max(kMinSkillStrikes, std::min(level, kMaxSkillStrikes));
}

void DrawNodeZeus::takeFieldBand() {
    const FXYH& p = battleFieldPos;
    // Measured in the unit's own column and at its current height, so the band holds only for the
    // place where it was taken.
    bandTop = kindkit::layerPoint(FXYH(p.x, static_cast<float>(kindkit::fieldRows()), p.h)).y;
    bandBottom = kindkit::layerPoint(FXYH(p.x, 0.f, p.h)).y;
}

// Takes and returns an offset from the unit but compares in layer coordinates. With the unit at
// 200 and a band from 100 to 300, an offset of 150 comes back as 100.
float DrawNodeZeus::clampIntoBand(float y) const {
    const float at = getPositionY() + y;
    if (at < bandBottom) return bandBottom - getPositionY();
    if (at > bandTop) return bandTop - getPositionY();
    return y;
}

void DrawNodeZeus::placeStrike(const char* anm, const engine::Point& at) {
    AEAnm::AnmNode* strike = kindkit::createEquipModel(kModel, mainEquipResIndex, anm);
    if (!strike) return;
    strike->setPosition(engine::Point(at.x, clampIntoBand(at.y)));
    addChild(strike, calcZOrder() - 1);
    kindkit::removeAfter(strike, kStrikeLifeSec);
}

void DrawNodeZeus::requestAnm_ATK() {
    tryAnmSafe("atk", "std");
    // Taken before the strikes are queued, since their callbacks clamp against it.
    takeFieldBand();
    for (int delay : kAttackDelayFrames) {
        runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(delay) / 30.f),
                                           engine::CallFunc::create([this] { tryAnmEff01(); }), nullptr));
    }
}

void DrawNodeZeus::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                    const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step == 1) {
        runNeoSkillOpening(unit);
        takeFieldBand();
        return;
    }
    skillLevel = step;
    areaRows = p1;
    areaDistance = p2;
    const FXYH& pos = battleFieldPos;
    const float d = static_cast<float>(getDir());
    const engine::Point own = getPosition();
    // The centre lies p2 cells ahead on the unit's own row, hence the zero y.
    strikeCentre =
        engine::Point(kindkit::layerPoint(FXYH(pos.x + d * static_cast<float>(p2), pos.y, pos.h)).x - own.x, 0.f);
    const engine::Point far =
        kindkit::layerPoint(FXYH(pos.x + d * static_cast<float>(skillLevel), pos.y + static_cast<float>(p1), pos.h));
    // Scatter to either side of the centre: a projected distance of 160 lets strikes land up to
    // 100 away.
    spreadX = (far.x - own.x) * 0.625f;
    spreadY = (far.y - own.y) * 0.5f;
    tryAnmEff02();
    const int strikes = getSkillStrikeCount(skillLevel);
    for (int i = 0; i < strikes; ++i) {
        // The strikes follow each other at hundredths of a second, the first without delay. Their
        // callbacks read the centre and spread members when they run.
        runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i) * kSpreadStepSec),
                                           engine::CallFunc::create([this] { tryAnmEff03(); }), nullptr));
    }
    tryAnmEff04();
}

void DrawNodeZeus::tryAnmEff01() {
    const FXYH& pos = battleFieldPos;
    const float d = static_cast<float>(getDir());
    const engine::Point own = getPosition();
    const float ahead = kindkit::layerPoint(FXYH(pos.x + d * kAttackCells, pos.y, pos.h)).x - own.x;
    const float deep = kindkit::layerPoint(FXYH(pos.x, pos.y + kAttackRows, pos.h)).y - own.y;
    // From the unit up to twice the distance ahead, either way in depth.
    const int reach = std::abs(static_cast<int>(2.f * ahead));
    const float x = static_cast<float>(Util::PresentationRand(reach)) * (ahead < 0.f ? -1.f : 1.f);
    placeStrike("eff01", engine::Point(x, spread(deep)));
}

void DrawNodeZeus::tryAnmEff02() { placeStrike("eff02", strikeCentre); }

void DrawNodeZeus::tryAnmEff03() {
    placeStrike("eff03", engine::Point(strikeCentre.x + spread(spreadX), spread(spreadY)));
}

void DrawNodeZeus::tryAnmEff04() {
    AEAnm::AnmNode* mark = kindkit::createEquipModel(kModel, mainEquipResIndex, "eff04");
    if (!mark) return;
    mark->setPosition(strikeCentre);
    // Size follows the level, with 6 as full size; level 3 shows the mark at half.
    mark->setScale(static_cast<float>(skillLevel) / 6.f);
    addChild(mark, BattleFieldPosNode::GetZOrderOnFloor());
    kindkit::removeAfter(mark, kMarkLifeSec);
}

}  // namespace BtlClient
