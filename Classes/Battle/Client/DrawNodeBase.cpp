/*
 * Puts battle nodes on the field and runs the coin, label, gauge and effect visuals tied to them.
 * BattleFieldPosNode keeps a field position, sets the layer point from it and reorders itself
 * among its siblings; DrawNodeBase adds registration under an object ID and default answers for
 * shots. Effect nodes work from their update and leave the field once they have no children, so a
 * plain one must be given a child before its first update. The delayed kind puts that check off
 * until its wait is over.
 */
#include "Battle/Client/DrawNodeBase.h"

#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/HpGauge.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/BattleMode.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

// --- BattleFieldPosNode ----------------------------------------------------------------------

void BattleFieldPosNode::setBattleFieldPos(const FXYH& pos) {
    battleFieldPos = pos;
    engine::Point point;
    GetPointFromBattleFieldPos(point, pos);
    setPosition(point);
}

void BattleFieldPosNode::setBattleFieldPos(const FXYH& pos, const engine::Point& offset) {
    // The offset shifts only the drawn point; battleFieldPos stays without it, so reading the
    // field position back does not include the shift.
    battleFieldPos = pos;
    engine::Point point;
    GetPointFromBattleFieldPos(point, pos);
    setPosition(point + offset);
}

void BattleFieldPosNode::updateZOrder() {
    const int order = calcZOrder();
    // Reordering makes the parent sort its children again, so an unchanged order is left alone.
    if (order == getLocalZOrder()) return;
    if (engine::Node* parent = getParent()) {
        parent->reorderChild(this, order);
    } else {
        setLocalZOrder(order);
    }
}

void BattleFieldPosNode::GetPointFromBattleFieldPos(engine::Point& out, const FXYH& pos) {
    DrawNodeManager::sharedManager()->getFieldCoordInfo().getLayerPos(out, pos, true);
}

void BattleFieldPosNode::leaveField() {
    // Removal may drop the last reference while the node is still inside its own update. The extra
    // retain, paired with autorelease, keeps it alive until the pool is drained.
    retain();
    autorelease();
    removeFromParent();
}

int BattleFieldPosNode::GetZOrder(const FXYH& pos) { return FieldCoordInfo::getLayerZOrder(pos); }

// --- DrawNodeBase ----------------------------------------------------------------------------

DrawNodeBase::DrawNodeBase(Facilitator* owner, uint32_t id) : facilitator(owner), objectID(id) {
    // Registration lasts exactly as long as the object. The derived parts are not built yet at
    // this point, nor are they left in the destructor, so virtual calls made from either would
    // reach only this class.
    DrawNodeManager::sharedManager()->append(objectID, this);
}

DrawNodeBase::~DrawNodeBase() { DrawNodeManager::sharedManager()->remove(objectID, this); }

bool DrawNodeBase::setDrawNodeParent(unsigned id, int connectType) {
    parentID = id;
    parentConnectType = connectType;
    return true;
}

bool DrawNodeBase::getBulletShotPos(FXYH& out) const {
    out = battleFieldPos;
    return true;
}

// The name is ignored. The qualified call stays in this class, so a subclass that overrides only
// the one-argument form is not reached from here.
bool DrawNodeBase::getBulletShotPos(FXYH& out, const std::string&) const { return DrawNodeBase::getBulletShotPos(out); }

bool DrawNodeBase::getBulletHitOffset(FXYH& out, const FXYH&) const {
    out = FXYH();
    return true;
}

int DrawNodeBase::getBulletMainEquipmentResourceIndex(int) const { return 0; }

int DrawNodeBase::getEquipIndex(int) const { return 0; }

int DrawNodeBase::getDarknessMaskPointAndSize(engine::Point&, engine::Size&) const { return 0; }

int DrawNodeBase::getExtendDarknessMaskPointAndSize(int, engine::Point&, engine::Size&) const { return 0; }

void DrawNodeBase::createCoinEffect(const engine::Point& point, int zOrder, int keen) {
    if (Battle::IsModeReplay(gBattleClientInfo.battleMode)) return;
    EffectWithParticle* coin = EffectWithParticleCache::sharedCache()->createEffect("steal");
    // Without the coin effect nothing else happens either: no sound, no label and no addition to
    // the displayed keen.
    if (!coin) return;
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) {
        // The point is local to this node, while the sound needs it in the parent's space, hence
        // the added node position.
        sound->playSEWithPosition("SE_COIN", getPosition() + point, 1.f);
    }
    coin->setPosition(point);
    // The arc is only seen: its draws come from the presentation's source.
    const float arcHeight = 120.f + static_cast<float>(Util::PresentationRand(70));
    // Centres the draw on zero so coins drift to either side: a draw of 0 gives -2.75, 5 gives 0
    // and 9 gives 2.2.
    const float xStep = static_cast<float>(Util::PresentationRand(10) - 5) * 0.55f;
    coin->runAction(ActParabola::create(1.f, point, arcHeight, 0.f, xStep));
    addChild(coin, zOrder);
    if (keen >= 1) createLabelKeen(point, zOrder, keen);
}

void DrawNodeBase::createLabelKeen(const engine::Point& point, int zOrder, int keen) {
    // Checked here as well, because this method can be called without going through
    // createCoinEffect.
    if (Battle::IsModeReplay(gBattleClientInfo.battleMode)) return;
    Util::LabelASFont* label = Util::LabelASFont::create(keen, 1, 20.f);
    if (!label) return;
    label->setPosition(point);
    // Reads the right way round under a mirrored node.
    label->setScale(getScaleX(), 1.f);
    label->setColor(engine::Color3B(255, 255, 0));
    // Rises 80 units in 0.4 seconds, holds for 0.6 and then removes itself, so nothing has to keep
    // track of the label.
    label->runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveBy::create(0.4f, engine::Point(0.f, 80.f))),
        engine::DelayTime::create(0.6f), engine::RemoveSelf::create(), nullptr));
    addChild(label, zOrder);
    // The displayed total goes up at once, not when the label disappears.
    if (facilitator) facilitator->addDispCurrentTeamKeen(keen);
}

void DrawNodeBase::setHpGauge(int hp, int maxHp, int teamIndex) {
    if (!hpGauge) return;
    // With sides switched, teams 1 and 2 trade places for display only; other indices pass through
    // unchanged.
    if (isSwitchSide()) {
        if (teamIndex == 1) {
            teamIndex = 2;
        } else if (teamIndex == 2) {
            teamIndex = 1;
        }
    }
    hpGauge->setHp(hp, maxHp, teamIndex);
    // A hit during the display time restarts it. If the earlier sequence were left running, its
    // visibleOff would hide the gauge too soon.
    hpGauge->stopActionByTag(kHpGaugeActionTag);
    // The callbacks hold the gauge and not this node, and the gauge itself runs the action.
    HpGauge* gauge = hpGauge;
    engine::Action* show = engine::Sequence::create(engine::CallFunc::create([gauge] { gauge->visibleOn(); }),
                                                    engine::DelayTime::create(kHpGaugeShowSec),
                                                    engine::CallFunc::create([gauge] { gauge->visibleOff(); }), nullptr);
    show->setTag(kHpGaugeActionTag);
    hpGauge->runAction(show);
}

void DrawNodeBase::initHpGauge(const engine::Point& point, int zOrder) {
    hpGauge = HpGauge::create(getCreateHpGaugeType());
    // A null gauge is allowed: the other gauge methods test for it and do nothing. A new gauge
    // stays hidden until the first setHpGauge.
    if (!hpGauge) return;
    hpGauge->visibleOff();
    hpGauge->setPosition(point);
    addChild(hpGauge, zOrder);
}

void DrawNodeBase::visibleOffHpGauge() {
    if (hpGauge) hpGauge->visibleOff();
}

void DrawNodeBase::cancelHpGauge() {
    if (!hpGauge) return;
    // Stopping the sequence comes first, as its visibleOn may still be pending and would show the
    // gauge again. visibleOffHpGauge leaves the sequence running.
    hpGauge->stopActionByTag(kHpGaugeActionTag);
    hpGauge->visibleOff();
}

// --- BattleEffectNode ------------------------------------------------------------------------

BattleEffectNode* BattleEffectNode::create() {
    auto* node = new BattleEffectNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool BattleEffectNode::init() {
    if (!BattleFieldPosNode::init()) return false;
    zOrderOffsetY = zOrderOffsetTarget = zOrderOffsetStep = 0.f;
    zOrderOffsetFrames = 0;
    zOrderPosDirty = true;
    scheduleUpdate();
    return true;
}

void BattleEffectNode::setBattleFieldPos(const FXYH& pos) {
    BattleFieldPosNode::setBattleFieldPos(pos);
    zOrderPosDirty = true;
}

void BattleEffectNode::setBattleFieldPos(const FXYH& pos, const engine::Point& offset) {
    BattleFieldPosNode::setBattleFieldPos(pos, offset);
    zOrderPosDirty = true;
}

void BattleEffectNode::startZOrderOffsetGlide(float target, int frames) {
    if (frames <= 0) return;
    zOrderOffsetTarget = target;
    zOrderOffsetFrames = frames;
    // The step is signed from the target back to the current offset. Going from 0 to 10 in 5
    // frames gives -2, and update then yields 2, 4, 6, 8 and exactly 10, with no rounding built
    // up. A count of 0 or less leaves a running glide as it is.
    zOrderOffsetStep = (zOrderOffsetY - target) / static_cast<float>(frames);
}

void BattleEffectNode::update(float) {
    // The position is taken before the glide advances, so a new offset reaches zOrderPos one
    // update later; the flag set below carries it over.
    if (zOrderPosDirty) {
        zOrderPos = battleFieldPos;
        zOrderPos.y += zOrderOffsetY;
        zOrderPosDirty = false;
    }
    if (zOrderOffsetFrames > 0) {
        --zOrderOffsetFrames;
        zOrderOffsetY = zOrderOffsetTarget + static_cast<float>(zOrderOffsetFrames) * zOrderOffsetStep;
        zOrderPosDirty = true;
    }
    updateZOrder();
    // Effects that remove themselves when finished thereby end this node too. It stays last
    // because the node leaves its parent here.
    if (getChildren().empty()) leaveField();
}

// --- BattleDelayEffectNode -------------------------------------------------------------------

BattleDelayEffectNode* BattleDelayEffectNode::create() {
    auto* node = new BattleDelayEffectNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool BattleDelayEffectNode::init() { return BattleEffectNode::init(); }

void BattleDelayEffectNode::initDelayEffect(const std::string& name, const engine::Point& point, int zOrder,
                                            float scaleX, float scaleY, int frames, float glideTarget,
                                            int glideFrames) {
    effectName = name;
    effectPoint = point;
    effectZOrder = zOrder;
    effectScaleX = scaleX;
    effectScaleY = scaleY;
    // The count is in updates, not seconds.
    delayFrames = frames;
    zOrderOffsetGlideTarget = glideTarget;
    zOrderOffsetGlideFrames = glideFrames;
}

void BattleDelayEffectNode::update(float dt) {
    if (delayFrames > 0) {
        // The base update is skipped throughout the wait, since it would remove the still
        // childless node. If the effect cannot be created, the next update finds no children and
        // the node leaves.
        if (--delayFrames == 0) createDelayEffect();
        return;
    }
    BattleEffectNode::update(dt);
}

void BattleDelayEffectNode::createDelayEffect() {
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(effectName);
    if (!effect) return;
    effect->setPosition(effectPoint);
    effect->setScale(effectScaleX, effectScaleY);
    addChild(effect, effectZOrder);
    // The glide starts together with the effect, so the waiting time does not use up any of its
    // frames.
    if (zOrderOffsetGlideFrames > 0) startZOrderOffsetGlide(zOrderOffsetGlideTarget, zOrderOffsetGlideFrames);
}

}  // namespace BtlClient
