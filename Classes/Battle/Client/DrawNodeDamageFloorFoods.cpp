/*
 * Runs a dropped dish from its fall to its end, steered by the p1 code of each
 * CmdDamageFloorEffect. addDrawNode builds the unit model and OnSetIntroAnm adds a cursor to it;
 * code 0 then queues the fall, the cursor and the lying pose as one timed sequence. Codes 3 and 4
 * blink the model, 5 adds smoke, and 2 plays the eating and hands over to another unit. Steps
 * queued on actions check ended first, since the food may be over by the time they run. Code 2,
 * after its hand-over, and code 6 both leave through Delete().
 */
#include "Battle/Client/DrawNodeDamageFloorFoods.h"

#include <algorithm>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/DrawNodeModeKinds.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// Entry i names the slot for makerEquipIndex[i], so the two must keep the same order. With fewer
// names than kEquipIndexCount the remaining entries would be null pointers.
constexpr const char* kSlots[DrawNodeDamageFloor::kEquipIndexCount] = {"Main", "Body", "Head", "Sub", "Face"};
constexpr int kSmokeZ = 15;
constexpr float kSmokeSize = 30.f;
constexpr float kSmokeRatio = 2.f;
constexpr float kJumpHeight = 160.f;
constexpr float kJumpSec = 0.6f;
constexpr float kFadeInSec = 0.1f;
constexpr float kBlinkFadeSec = 0.04f;
}  // namespace

bool DrawNodeDamageFloorFoods::addDrawNode(int) {
    AEAnm::CreateInfo request;
    request.setModelName("FTO");
    request.setTeam(isViewerTeam() ? 1 : 2);
    for (int i = 0; i < kEquipIndexCount; ++i) {
        if (makerEquipIndex[i] > 0) request.addEquipItem(kSlots[i], makerEquipIndex[i]);
    }
    // A unit model, so it wears the maker's equipment.
    model = AEAnm::ChrNode::createUnit(request, std::vector<std::string>{"food", "food02", "food03"});
    if (!model) return false;
    addChild(model, 0);
    return true;
}

void DrawNodeDamageFloorFoods::OnSetIntroAnm() {
    if (!model) return;
    model->tryAnm("food");
    const bool viewer = isViewerTeam();
    cursor = AEAnm::AnmNode::createUnit("FTO", viewer ? "FTO_cursor01" : "FTO_cursor01B");
    if (!viewer) model->setRotationY(180.f);
    if (!cursor) return;
    cursor->tryAnm(viewer ? "FTO_cursor01" : "FTO_cursor01B");
    model->setAnmLoopEnabled(false);
    // Stays hidden until DrawArrow() shows it at the end of the drop.
    cursor->setVisible(false);
    addChild(cursor, kCursorZ, kCursorTag);
}

void DrawNodeDamageFloorFoods::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        case 0: {
            // p4 counts frames at 30 a second, so 45 gives a drop of 1.5 s. Target and time are
            // stored before the sequence starts because FoodMove() reads them from the fields.
            dropSec = static_cast<float>(cmd->p4) * (1.f / 30.f);
            dropTarget = FXYH(mirroredColumn(cmd->p2), static_cast<float>(cmd->p3), 0.f);
            // A drop longer than the lying wait lies down as it lands.
            const float lieWait = std::max(kLieSec - dropSec, 0.f);
            // With p4 = 30 the cursor shows after 1 s and the pose changes after 2 s; with p4 = 75
            // both happen at 2.5 s, as lieWait is then 0.
            runAction(engine::Sequence::create(engine::CallFunc::create([this] { FoodMove(); }),
                                               engine::DelayTime::create(dropSec),
                                               engine::CallFunc::create([this] { DrawArrow(); }),
                                               engine::DelayTime::create(lieWait),
                                               engine::CallFunc::create([this] { HideDropAnim(); }), nullptr));
            break;
        }
        case 2:
            eatenUnit = static_cast<uint32_t>(cmd->p2);
            fatUnit = static_cast<uint32_t>(cmd->p3);
            if (eatenUnit == 0 || fatUnit == 0 || ended || !model) break;
            if (cursor) cursor->setVisible(false);
            model->tryAnm("food02");
            // A blink repeats until it is stopped and may be cut off half faded, so both tags are
            // stopped and FadeIn brings the model back to full opacity.
            model->stopActionByTag(kBlinkTag);
            model->stopActionByTag(kFastBlinkTag);
            model->runAction(engine::FadeIn::create(kFadeInSec));
            model->runAction(engine::JumpTo::create(kJumpSec, engine::Point(0.f, 0.f), kJumpHeight, 1));
            // The hand-over runs on the floor node, not on the model, and comes at 0.5 s, while
            // the 0.6 s jump is in its last part.
            runAction(engine::Sequence::create(engine::DelayTime::create(kHandOverSec),
                                               engine::CallFunc::create([this] { DrawFattySwordMan(); }), nullptr));
            playSE("SE_FTO_BORN");
            break;
        case 3:
            blink(15.f / 30.f, kBlinkTag);
            break;
        case 4:
            blink(1.f / 30.f, kFastBlinkTag);
            break;
        case 5:
            runAction(engine::CallFunc::create([this] { DeadSmokeEffect(); }));
            break;
        case 6:
            Delete();
            break;
        default:
            break;
    }
}

// One round is the wait plus two fades of 0.04 s: 0.58 s for code 3 and about 0.11 s for code 4.
// The tag lets code 2 stop the blink later.
void DrawNodeDamageFloorFoods::blink(float waitSec, int tag) {
    if (!model || ended) return;
    engine::Action* action = engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(waitSec), engine::FadeOut::create(kBlinkFadeSec),
                                 engine::FadeIn::create(kBlinkFadeSec), nullptr));
    action->setTag(tag);
    model->runAction(action);
}

void DrawNodeDamageFloorFoods::FoodMove() {
    if (ended) return;
    runAction_Move(dropTarget, dropSec);
}

void DrawNodeDamageFloorFoods::DrawArrow() {
    if (ended || !cursor) return;
    cursor->setVisible(true);
}

void DrawNodeDamageFloorFoods::HideDropAnim() {
    if (ended || !model) return;
    model->tryAnm("food03");
    model->setAnmLoopEnabled(true);
}

void DrawNodeDamageFloorFoods::DeadSmokeEffect() {
    if (ended) return;
    AEAnm::ParticleBatchNode* smoke = AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio(
        "PSmokeDead", engine::Size(kSmokeSize, kSmokeSize), kSmokeRatio);
    if (!smoke) return;
    smoke->lockOfCache(true);
    addChild(smoke, kSmokeZ);
}

// Erases eatenUnit, switches fatUnit to its new look and then removes the food. The cast gives
// null both for an id with no unit and for a unit of another kind.
void DrawNodeDamageFloorFoods::DrawFattySwordMan() {
    if (ended) return;
    if (facilitator) facilitator->eraseChr(eatenUnit);
    // Without the fat swordsman the food still goes: the eater is gone either way.
    if (auto* fat = dynamic_cast<DrawNodeFattySwordMan*>(DrawNodeManager::sharedManager()->getChr(fatUnit))) {
        fat->ChangeSmokeEffect();
        fat->DrawFattySwordMan(false);
    }
    Delete();
}

// The pointer is cleared so that a pending DrawArrow() or a second Delete() finds null instead of
// a removed node.
void DrawNodeDamageFloorFoods::Delete() {
    if (cursor) {
        cursor->removeFromParentAndCleanup(true);
        cursor = nullptr;
    }
    finish();
}

}  // namespace BtlClient
