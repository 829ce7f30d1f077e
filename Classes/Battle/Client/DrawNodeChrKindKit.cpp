/*
 * These stateless helpers turn a kind class's request into a positioned sound, a timed removal, a
 * dressed model or a spot on the field. The holder, column and row helpers read the shared
 * DrawNodeManager, so it must exist before they are called.
 */
#include "Battle/Client/DrawNodeChrKindKit.h"

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {
namespace kindkit {

unsigned playSE(const DrawNodeChr* chr, const char* cue) {
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    if (!sound || !chr || !cue) return 0;
    return sound->playSEWithPosition(cue, chr->getPosition(), 1.f);
}

void removeAfter(engine::Node* node, float seconds) {
    if (!node) return;
    // The removal is the last step of an action on the node itself, so stopping the node's actions
    // early also cancels it.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create(), nullptr));
}

AEAnm::AnmNode* createEquipModel(const std::string& model, int mainIndex, const std::string& anm) {
    AEAnm::CreateInfo request;
    request.setModelName(model);
    request.addEquipItem("Main", mainIndex);
    AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(request);
    // tryAnm both starts the animation and tells whether it could, so one call covers the test and
    // the start.
    if (!node || !node->tryAnm(anm)) return nullptr;
    node->setAnmLoopEnabled(false);
    return node;
}

BattleEffectNode* createFieldHolder(const FXYH& pos, int zOrder) {
    engine::Node* parent = DrawNodeManager::sharedManager()->getDrawNodeParent();
    if (!parent) return nullptr;
    BattleEffectNode* holder = BattleEffectNode::create();
    if (!holder) return nullptr;
    holder->setBattleFieldPos(pos);
    holder->updateZOrder();
    // Position and depth are set first because a negative zOrder reads the holder's own order
    // here; 0 or 5 is used as given.
    parent->addChild(holder, zOrder < 0 ? holder->getLocalZOrder() : zOrder);
    return holder;
}

engine::Point layerPoint(const FXYH& pos) {
    engine::Point point;
    BattleFieldPosNode::GetPointFromBattleFieldPos(point, pos);
    return point;
}

int fieldColumns() { return DrawNodeManager::sharedManager()->getFieldCoordInfo().getTotalWidth(); }

int fieldRows() { return DrawNodeManager::sharedManager()->getFieldCoordInfo().depth; }

}  // namespace kindkit
}  // namespace BtlClient
