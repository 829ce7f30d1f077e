/*
 * Flies a thrown weapon across the field together with a shadow that is a separate actor on the
 * ground. The model and shadow are built hidden and appear with effect step 1. Steps 1 to 4 all go
 * through updateMove, which moves both over the same time; step 3 also turns the model round and
 * step 4 fades everything out. The shadow is not stored but looked up by kind and object id.
 */
#include "Battle/Client/DrawNodeDamageFloorCap.h"

#include <cstdio>

#include "Animation/AnmNode.h"
#include "Battle/Client/BattleFieldEffects.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr float kFrame = 1.f / 30.f;
}

// Equipment 3 gives "CAP_tomahawk03" for the viewer's team and "CAP_tomahawk03B" for the other;
// values below 1 count as 1. The buffer has room for the longest int.
std::string DrawNodeDamageFloorCap::getTomahawkAnmName(int mainEquip, bool viewerTeam) {
    char name[32];
    std::snprintf(name, sizeof name, "CAP_tomahawk%02d%s", mainEquip < 1 ? 1 : mainEquip, viewerTeam ? "" : "B");
    return name;
}

// This replaces the base version entirely, so its type switch is not used. Only a missing model is
// a failure; without a shadow the floor is still shown.
bool DrawNodeDamageFloorCap::addDrawNode(int) {
    const std::string code = getMakerModelCode("CAP");
    AEAnm::UseAnmMap map;
    map["tama"] = getTomahawkAnmName(makerMainEquip, isViewerTeam());
    model = AEAnm::AnmNode::createUnit(code, map);
    if (!model) return false;
    addChild(model, 0);
    // The object id ties the shadow to this floor, and getShadowNode needs the same kind and id to
    // find it.
    BattleFieldActor* shadow = DrawNodeManager::sharedManager()->createBattleFieldActor(kShadowZ, kShadowKind, objectID);
    if (!shadow) return true;
    if (AEAnm::AnmNode* unit = AEAnm::AnmNode::createUnit(code, "sk_sdw")) {
        unit->tryAnm("sk_sdw");
        unit->setPosition(engine::Point(0.f, 0.f));
        unit->setScale(1.f);
        shadow->addChild(unit, kShadowZ, kShadowKind);
    }
    shadow->setVisible(false);
    return true;
}

void DrawNodeDamageFloorCap::OnCreate() {
    if (model) model->setVisible(false);
}

// The result can be null, as when no shadow could be created, so callers have to check it.
BattleFieldActor* DrawNodeDamageFloorCap::getShadowNode() const {
    return DrawNodeManager::sharedManager()->getBattleFieldActor(kShadowKind, objectID);
}

void DrawNodeDamageFloorCap::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd || ended) return;
    switch (cmd->p1) {
        case 1:
            if (model) {
                // The other team's model is mirrored before it is shown, so it is not seen facing
                // the wrong way.
                if (!isViewerTeam()) mirrorModel();
                model->setVisible(true);
            }
            updateMove(1, cmd->p2, cmd->p3, cmd->p4);
            playOneShotSE();
            break;
        case 2:
            updateMove(2, cmd->p2, cmd->p3, cmd->p4);
            break;
        case 3:
            updateMove(3, cmd->p2, cmd->p3, cmd->p4);
            // The flag is cleared after the flip, so a repeated step 3 does not turn the model
            // again.
            if (turnPending) {
                // Turned back once, whatever the model's side.
                if (model) model->setScaleX(-model->getScaleX());
                turnPending = false;
            }
            break;
        case 4:
            updateMove(4, cmd->p2, cmd->p3, cmd->p4);
            if (model) {
                // The model fades over the same p2 frames as the last move, 15 frames being half a
                // second, and only then is the floor deleted.
                model->runAction(engine::Sequence::create(
                    engine::FadeTo::create(static_cast<float>(cmd->p2) * kFrame, 0),
                    engine::CallFunc::create([this] { deleteDamageFloorCap(); }), nullptr));
            }
            // Ends the repeating throw sound, since update skips any countdown that is not
            // positive.
            throwSECountdown = -1;
            break;
        default:
            break;
    }
}

// Column and height come in hundredths, so 350 is column 3.5, or 7.5 for the other team on a field
// 12 wide. The mirroring is done here because mirroredColumn takes a whole number and would lose
// the fraction.
void DrawNodeDamageFloorCap::updateMove(int type, int frames, int column100, int height100) {
    float column = static_cast<float>(column100) / 100.f;
    if (!isViewerTeam() && facilitator) column = static_cast<float>(facilitator->fieldWidth - 1) - column;
    const FXYH target(column, battleFieldPos.y, static_cast<float>(height100) / 100.f);
    const float seconds = static_cast<float>(frames) * kFrame;
    runAction_Move(target, seconds);
    BattleFieldActor* shadow = getShadowNode();
    if (!shadow) return;
    switch (type) {
        case 3:
            if (shadow->getScale() != kReturnShadowScale) {
                shadow->runAction(engine::ScaleTo::create(seconds, kReturnShadowScale));
            }
            break;
        case 4:
            // The fade runs on the picture inside the actor, while the actor itself carries the
            // move and its own removal.
            if (engine::Node* unit = shadow->getChildByTag(kShadowKind)) {
                unit->runAction(
                    engine::FadeTo::create(static_cast<float>(frames) * kShadowFadeSecPerFrame, 0));
            }
            break;
        case 1:
            // The shadow is put under the floor's present position first, so that the move started
            // below begins there.
            shadow->setBattleFieldPos(FXYH(battleFieldPos.x, battleFieldPos.y, 0.f));
            shadow->setVisible(true);
            break;
        default:
            break;
    }
    // The shadow follows the column and row but stays at height 0, whatever height the weapon
    // flies at.
    const FXYH ground(target.x, target.y, 0.f);
    if (type == 4) {
        // On the last step the shadow removes itself, but only after it has arrived.
        shadow->runAction(engine::Sequence::create(MoveTo::create(seconds, ground), engine::RemoveSelf::create(),
                                                   nullptr));
    } else {
        shadow->runAction(MoveTo::create(seconds, ground));
    }
}

void DrawNodeDamageFloorCap::playOneShotSE() {
    playSE("SE_CAP_SKILL_THROW");
    // Each play sets the countdown again, so the sound repeats every kThrowSEUpdates updates until
    // step 4 stops it.
    throwSECountdown = kThrowSEUpdates;
}

void DrawNodeDamageFloorCap::update(float dt) {
    DrawNodeDamageFloor::update(dt);
    if (throwSECountdown <= 0) return;
    if (--throwSECountdown == 0) playOneShotSE();
}

}  // namespace BtlClient
