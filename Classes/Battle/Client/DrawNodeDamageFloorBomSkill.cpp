/*
 * Moves a bomb by a small homing step on each update and reacts to the effect steps that steer it.
 * Steps 1 and 2 set up a bounce by storing target, frame count and speed, which updateMove then
 * uses up. Step 4 shows a hit, and step 5 explodes the bomb and removes it shortly after. The end
 * hook is not overridden, so a life that runs out does not remove the bomb by itself.
 */
#include "Battle/Client/DrawNodeDamageFloorBomSkill.h"

#include <algorithm>
#include <cmath>

#include "Animation/AnmNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/Kinds/FloorShowTuning.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr int kBalloonSteps = 4;
constexpr int kShowerZ = 15;
constexpr float kShowerScale = 0.4f;
struct Shower {
    float column;  // times the column spread
    float height;
    int delay;
};
const Shower kShower[] = {{0.6f, 3.2f, 5}, {0.f, 4.8f, 10}, {0.4f, 4.2f, 5},
                          {-0.5f, 3.8f, 8}, {0.f, 2.5f, 7},  {-0.4f, 2.f, 9}};
}  // namespace

std::string DrawNodeDamageFloorBomSkill::OnAddDrawNode(AEAnm::UseAnmMap& map) {
    map["BOM_sk"] = "BOM_sk";
    map["BOM_sk2"] = "BOM_sk2";
    return "BOM";
}

void DrawNodeDamageFloorBomSkill::OnSetIntroAnm() {
    if (model) model->tryAnm("BOM_sk2");
}

void DrawNodeDamageFloorBomSkill::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        case 1:
        case 2:
            // p4 is the object id of the unit to home on, p2 and p3 the planned column and row.
            // Frame count and speed start afresh, so a new bounce replaces an unfinished one.
            targetUnit = static_cast<uint32_t>(cmd->p4);
            if (cmd->p1 == 2 && model) model->tryAnm("BOM_sk");
            boundTarget = FXYH(mirroredColumn(cmd->p2), static_cast<float>(cmd->p3) + 0.1f, 0.f);
            boundFramesLeft = BattleChr::BOM_BOUND_MOVE_FRAME;
            boundSpeed = kStartSpeed;
            break;
        case 4:
            BoundExplos();
            break;
        case 5:
            // The model is hidden at once, but the node lives 0.2 seconds longer before Delete
            // sets ended. The spreads arrive in hundredths: 150 means 1.5.
            if (model) model->setVisible(false);
            BomExpload(static_cast<float>(cmd->p2) / 100.f, static_cast<float>(cmd->p3) / 100.f, cmd->p4);
            playSE("SE_BOM_FINISH");
            runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                               engine::CallFunc::create([this] { Delete(); }), nullptr));
            break;
        default:
            break;
    }
}

void DrawNodeDamageFloorBomSkill::update(float dt) {
    // The bomb moves first so that the base works out z order and sound from the new position.
    updateMove();
    DrawNodeDamageFloor::update(dt);
}

bool DrawNodeDamageFloorBomSkill::isDiffPosCheck(const FXYH& delta, float limit) {
    return std::fabs(delta.x) < limit && std::fabs(delta.y) < limit;
}

void DrawNodeDamageFloorBomSkill::updateMove() {
    // The base's own checks come too late for this step, so ended, zero life and pause are tested
    // here as well.
    if (boundFramesLeft < 1 || ended || lifeSec == 0.f) return;
    if (facilitator && facilitator->paused) return;
    FXYH to = boundTarget;
    engine::Point offset(0.f, 0.f);
    if (const DrawNodeChr* unit = DrawNodeManager::sharedManager()->getChr(targetUnit)) {
        const FXYH& at = unit->getBattleFieldPos();
        // The unit is followed only while it is less than 2 cells from the planned end in both
        // directions: 1.5 away is followed, 2 is not. Otherwise, or when the unit is gone, the
        // bomb goes to the planned spot.
        if (isDiffPosCheck(FXYH(at.x - boundTarget.x, at.y - boundTarget.y, 0.f), kHomingCells)) {
            to = at;
            engine::Point debuff;
            if (unit->getNodePoint(debuff, "debuff", false)) offset = debuff;
        }
    }
    const float n = static_cast<float>(boundFramesLeft);
    const float s = boundSpeed;
    const FXYH& now = battleFieldPos;
    // Each step covers s / n of the remaining gap: 10 frames left at speed 0.5 give 5 percent.
    // With 1 frame left at speed 1 the whole gap closes. The height is not eased but set at once.
    setBattleFieldPos(FXYH(now.x + (to.x - now.x) / n * s, now.y + (to.y - now.y) / n * s, to.h));
    if (model) model->setPosition(model->getPosition() + (offset - model->getPosition()) * (s / n));
    boundFramesLeft = std::max(boundFramesLeft - 1, 0);
    // The speed climbs from 0.5 by 0.075 per step, reaches 1.025 after seven steps and is then
    // held at 1.
    boundSpeed = boundSpeed < 1.f ? boundSpeed + kSpeedStep : 1.f;
}

void DrawNodeDamageFloorBomSkill::BoundExplos() {
    // An ended bomb shows no burst, but the hit sound still plays.
    if (!ended) {
        DrawNodeManager::sharedManager()->createEffectOnField(
            "BOM_sk_explos01", FXYH(battleFieldPos.x, battleFieldPos.y - 0.1f, battleFieldPos.h));
    }
    playSE("SE_BOM_COMBO");
}

void DrawNodeDamageFloorBomSkill::BomExpload(float a, float b, int big) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    const FXYH& at = battleFieldPos;
    registry->createSpreadBalloonEffect(at, a, b, kBalloonSteps);
    // The balloons appear for any size; the shower is added only when the flag is exactly 1.
    if (big != 1) return;
    for (const Shower& s : kShower) {
        registry->createDelayEffect("explos02", FXYH(at.x + s.column * a, at.y, at.h + s.height),
                                    engine::Point(0.f, 0.f), kShowerZ, kShowerScale, kShowerScale, s.delay);
    }
}

}  // namespace BtlClient
