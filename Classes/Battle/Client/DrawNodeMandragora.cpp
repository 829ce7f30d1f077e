/*
 * Turns skill notices into animations, sounds and a visibility mode, and lets the per-frame update
 * carry the opacity towards that mode. showUp and goDown only set the mode and one of two fade
 * flags; updateFade then moves opacityValue and the node's visibility step by step. Notices that
 * must act at once, such as the strike, write the opacity themselves and clear both flags, since a
 * flag left set would let the next frame overwrite it. The strike also stores a scale that a
 * delayed action reads when it draws the ripple.
 */
#include "Battle/Client/DrawNodeMandragora.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/HpGauge.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr float kRippleDelaySec = 1.f;
constexpr float kRippleLifeSec = 0.4f;
// A ripple value of 4 draws the model at its natural size, and 3 draws it at 0.75.
constexpr float kRippleScaleUnit = 0.25f;
constexpr int kDyingFrames = 30;
}  // namespace

// Without a facilitator the unit counts as the opponent's, so it ends up hidden rather than half
// visible.
bool DrawNodeMandragora::isOwn() const { return facilitator && facilitator->isSameTeamForCurrentUser(objectID); }

// The clamped value is stored even when there is no model, so a fade keeps its progress. With on
// false the model ignores the override whatever the opacity is.
void DrawNodeMandragora::setOverride(int opacity, bool on) {
    opacityValue = std::max(0, std::min(kFullOpacity, opacity));
    if (!chrNode) return;
    chrNode->setOverrideOpacity(static_cast<uint8_t>(opacityValue));
    chrNode->setOverrideOpacityEnabled(on);
}

void DrawNodeMandragora::initBuried() {
    const bool own = isOwn();
    mode = own ? kHalf : kHidden;
    setOverride(own ? kHalfOpacity : 0, true);
}

void DrawNodeMandragora::update(float dt) {
    // Fading runs only while lifeState is 0, so it stops once a death notice has set the dying
    // frames.
    if (lifeState == 0) updateFade();
    DrawNodeChr::update(dt);
}

// The flags stay set after a fade has reached its end, so the final opacity and visibility are
// applied again each frame until another call changes the mode or clears them.
void DrawNodeMandragora::updateFade() {
    if (fadeIn) {
        switch (mode) {
            case kHidden:
                setOverride(0, true);
                setVisible(false);
                break;
            case kHalf:
                setOverride(std::min(opacityValue + kFadeStep, kHalfOpacity), true);
                setVisible(true);
                break;
            default:
                // Full shows the model's own alphas again: the override goes
                // once the fade reaches the top.
                if (opacityValue + kFadeStep >= kFullOpacity || opacityValue >= kFullOpacity) {
                    setOverride(kFullOpacity, false);
                } else {
                    setOverride(opacityValue + kFadeStep, true);
                }
                setVisible(true);
                break;
        }
    }
    if (fadeOut) {
        switch (mode) {
            case kHalf:
                // From 255 this reaches 127 after exactly 16 frames. A value already below half
                // jumps straight up to 127.
                setOverride(std::max(opacityValue - kFadeStep, kHalfOpacity), true);
                setVisible(true);
                break;
            case kShown:
                setOverride(kFullOpacity, false);
                setVisible(true);
                break;
            default: {
                // The test needs the unclamped value, because setOverride stores 0 at the lowest.
                // From 127 the steps reach 7, then -1, and the node is hidden on the 16th frame.
                const int next = opacityValue - kFadeStep;
                setOverride(next, true);
                if (next < 0) setVisible(false);
                break;
            }
        }
    }
}

void DrawNodeMandragora::showUp() {
    // A finished fade to hidden has switched the node off, so it must be visible again before the
    // opacity can climb.
    setVisible(true);
    fadeIn = true;
    fadeOut = false;
    mode = kShown;
}

void DrawNodeMandragora::goDown() {
    fadeIn = false;
    fadeOut = true;
    mode = isOwn() ? kHalf : kHidden;
}

// The first value alone picks the action; step is ignored. Values 10 and 11 move the fade without
// touching the animation.
void DrawNodeMandragora::OnNeoSkillEffect(int, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                          const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (p1) {
        case 1:
            tryAnmSafe("std_actib", "std");
            showUp();
            kindkit::playSE(this, "SE_MND_SKILL1");
            setVisibleBadge(true);
            setVisibleOniBeansGrow(true);
            break;
        case 2:
            tryAnmSafe("kyoro");
            setAnmLoopEnabled(true);
            showUp();
            break;
        case 3:
            tryAnmSafe("std_return", "std_waitB");
            goDown();
            kindkit::playSE(this, Util::PresentationRand(100) < 50 ? "SE_MND_WAIT2" : "SE_MND_WAIT1");
            setVisibleBadge(false);
            setVisibleOniBeansGrow(false);
            break;
        case 4:
            tryAnmSafe("std_waitB");
            setAnmLoopEnabled(true);
            goDown();
            break;
        case 11:
            goDown();
            break;
        case 5:
            tryAnmSafe("std_wait");
            // Both flags are cleared because this notice snaps to the buried look instead of
            // fading to it.
            fadeIn = false;
            fadeOut = false;
            if (isOwn()) {
                mode = kHalf;
                setOverride(kHalfOpacity, true);
            } else {
                mode = kHidden;
                setOverride(0, true);
                setVisible(false);
            }
            break;
        case 7:
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            tryAnmSafe("sk_atk");
            setAnmLoopEnabled(false);
            setOverride(kFullOpacity, false);
            setVisible(true);
            mode = kShown;
            fadeIn = false;
            fadeOut = false;
            kindkit::playSE(this, "SE_MND_SKILL2");
            // The scale is kept in a member because the ripple is drawn one second later, from the
            // callback below.
            rippleScale = p2;
            runAction(engine::Sequence::create(engine::DelayTime::create(kRippleDelaySec),
                                               engine::CallFunc::create([this] { tryAnmRipple(); }), nullptr));
            setVisibleBadge(true);
            setVisibleOniBeansGrow(true);
            break;
        case 8:
            if (p2 != 0) {
                tryAnmSafe("sk_alive", "std");
                setAnmLoopEnabled(true);
            } else {
                tryAnmSafe("sk_dead");
                kindkit::playSE(this, "SE_MND_SKILL3");
            }
            break;
        case 9:
            effectDeadDisappear(true);
            // A nonzero lifeState also ends the fading, so updateFade cannot switch visibility
            // while the unit dies. Only the model and gauge are hidden here, not the node.
            lifeState = kDyingFrames;
            if (chrNode) chrNode->setVisible(false);
            if (hpGauge) hpGauge->setVisible(false);
            setVisibleOniBeansGrow(false);
            break;
        case 10:
            showUp();
            break;
        default:
            break;
    }
}

// Reports whether one of the skill animations is playing. The plain "atk" is not among them.
bool DrawNodeMandragora::requestAnm_NormalSpecial() {
    for (const char* name : {"sk_atk", "sk_dead", "sk_alive", "std_actib", "std_return", "std_wait", "std_waitB",
                             "kyoro"}) {
        if (isCurrentAnm(name)) return true;
    }
    return false;
}

void DrawNodeMandragora::requestAnm_ATK() {
    tryAnmSafe("atk", "std");
    // An attack shows the unit fully at once, even halfway through a fade, so the flags are
    // cleared as well.
    setOverride(kFullOpacity, false);
    setVisible(true);
    mode = kShown;
    fadeIn = false;
    fadeOut = false;
}

void DrawNodeMandragora::tryAnmRipple() {
    AEAnm::AnmNode* ripple = kindkit::createEquipModel("MND", mainEquipResIndex, "eff_sk");
    if (!ripple) return;
    const FXYH ahead(battleFieldPos.x + static_cast<float>(getDir()), battleFieldPos.y, battleFieldPos.h);
    // The ripple is a child of this node, so the node's own x is taken off the layer point one
    // unit ahead, leaving just the distance between them.
    ripple->setPosition(engine::Point(kindkit::layerPoint(ahead).x - getPositionX(), 0.f));
    ripple->setScale(static_cast<float>(rippleScale) * kRippleScaleUnit);
    addChild(ripple, BattleFieldPosNode::GetZOrderOnFloor());
    kindkit::removeAfter(ripple, kRippleLifeSec);
}

}  // namespace BtlClient
