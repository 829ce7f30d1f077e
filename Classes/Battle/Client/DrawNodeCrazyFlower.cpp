/*
 * Plays the skill steps of a unit that draws in a victim, counts over its head, then spits the
 * victim out or dives and leaves. Each step arrives in OnNeoSkillEffect, which picks the animation
 * and sets the flags that later calls read. If the dive belongs to the current user, it arms a
 * recovery: update counts down the wait, createFlyEffect launches an effect in the unit icon's
 * space, and update steers it there. Step 5 then gives the summon back before the unit erases
 * itself. The flying effect hangs on the icon, so this class must remove it.
 */
#include "Battle/Client/DrawNodeCrazyFlower.h"

#include <algorithm>

#include "Animation/ChrNode.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/BattleRunningScene.h"
#include "Battle/Simulation/CLDB.h"
#include "GUI/GUIBase.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/LabelASFont.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"

namespace BtlClient {

namespace {

constexpr float kVacuumSpeed = 1.f / 15.f;

}  // namespace

// The flying effect is a child of the icon and is retained here, so it would outlive this node if
// it were not removed now.
DrawNodeCrazyFlower::~DrawNodeCrazyFlower() { removeFlyEffect(); }

void DrawNodeCrazyFlower::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                           const BattleServerCmd::CmdNeoSkillEffect*) {
    // Cleared on every step and set again by steps 1 and 2 only, so requestAnm_dead picks
    // "sk_dead" only if the latest step was one of those two.
    skillAnm = false;
    switch (step) {
        case 1: {
            skillAnm = true;
            if (p1 == 30) tryAnmSafe("sk01", "sk_std");
            else if (p1 == 31) tryAnmSafe("sk02", "sk_std");
            else if (p1 == 32) tryAnmSafe("sk03", "sk_std");
            if (DrawNodeChr* victim = DrawNodeManager::sharedManager()->getChr(static_cast<uint32_t>(p2))) {
                // The victim's running actions are cancelled before the pull starts, so that they
                // do not compete with it for the victim's position.
                victim->ClientCancelAllAction(kCancelVictimActions);
                victim->runAction_VacuumedByParent(0.f, kVacuumSpeed, kVacuumDelayFrames);
                victim->setVisibleBadge(false);
                victim->setVisibleOniBeansGrow(false);
            }
            Facilitator::runSkillStart(this, unit);
            kindkit::playSE(this, "SE_CZF_SKILL1A");
            break;
        }
        case 2:
            if (!isCurrentAnm("sk_std")) tryAnmSafe("sk_std");
            skillAnm = true;
            showCount(p1, p2);
            break;
        case 3:
            hideCountLabels();
            tryAnmSafe("sk_spit", "std");
            kindkit::playSE(this, "SE_CZF_SPIT");
            break;
        case 4:
            // p1 names the user who gets the unit back. Other players see the same dive, but their
            // recovery state is reset and no effect flies.
            if (static_cast<unsigned>(p1) == CLDB::GetCurrentUserID()) {
                recovery = true;
                recoveryWait = kEffectWaitFrames;
                recoveryMoveLength = kEffectMoveFrames;
            } else {
                recovery = false;
                recoveryWait = -1;
                recoveryMoveLength = 0;
            }
            if (facilitator && p2 != 0) facilitator->eraseChr(static_cast<uint32_t>(p2));
            tryAnmSafe("sk_dive");
            setAnmLoopEnabled(false);
            setVisibleOniBeansGrow(false);
            kindkit::playSE(this, "SE_CZF_SKILL1B");
            break;
        case 5:
            // The recovery has to come before eraseChrFunc, which may take this node away while
            // showRecovery still needs its unitID and position.
            if (recovery) showRecovery();
            eraseChrFunc();
            break;
        case 7:
            hideCountLabels();
            if (p1 == 3) {
                // The lock gives way for this one request only.
                const int held = chrNode ? chrNode->getDirection() : 1;
                seqFunc_Start();
                if (tryAnmSafe("sk_spit", "std") && chrNode) chrNode->setCurrentFrame(5);
                if (chrNode) chrNode->setDirection(held);
            } else if (p1 == 4) {
                tryAnmSafe("sk_sleep", "sleep");
            } else {
                tryAnmSafe("sk_spit", "std");
            }
            kindkit::playSE(this, "SE_CZF_SPIT");
            break;
        default:
            break;
    }
}

void DrawNodeCrazyFlower::showCount(int count, int threshold) {
    Util::LabelASFont* label = Util::LabelASFont::create(count, 1, kCountFontSize);
    if (!label) return;
    engine::Point point;
    getNodePoint(point, "debuff", false);
    point.y += 100.f;
    label->setPosition(point);
    // White means the count is still above the threshold: with threshold 3, a 4 is white and a 3
    // is red.
    label->setColor(threshold < count ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 0, 0));
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.5f), engine::DelayTime::create(0.4f),
                                              engine::RemoveSelf::create(), nullptr));
    addChild(label, kCountZOrder, kCrazyFlowerCountTag);
}

void DrawNodeCrazyFlower::hideCountLabels() {
    for (engine::Node* child : getChildren()) {
        // The labels are hidden, not removed, because removal would change the child list during
        // the loop. Their own actions remove them soon after.
        if (child->getTag() == kCrazyFlowerCountTag) child->setVisible(false);
    }
}

void DrawNodeCrazyFlower::update(float dt) {
    DrawNodeChr::update(dt);
    if (!recovery) return;
    if (recoveryWait > 0) {
        // The wait counts updates, not seconds. The update that launches the effect returns right
        // away, so the flight starts with the next one.
        if (--recoveryWait == 0) createFlyEffect();
        return;
    }
    if (!flyEffect || flyCounter < 0) return;
    // This test also protects the division: a length of 0 goes straight to removal. At frame 10 of
    // 20, t is 0.5 and start, control and end weigh 0.25, 0.5 and 0.25.
    if (flyCounter < flyLength) {
        const float t = std::max(0.f, std::min(1.f, static_cast<float>(flyCounter) / static_cast<float>(flyLength)));
        const float u = 1.f - t;
        flyEffect->setPosition(flyStart * (u * u) + flyControl * (2.f * t * u) + flyEnd * (t * t));
        ++flyCounter;
    } else {
        removeFlyEffect();
        flyCounter = -1;
    }
}

void DrawNodeCrazyFlower::createFlyEffect() {
    BattleSceneOnline* scene = Battle::GetRunningBSOPtr();
    UnitIcon* icon = scene ? scene->getUnitIconPtrWithUnitID(unitID) : nullptr;
    if (!icon) return;
    engine::Point hpbar;
    if (chrNode && getNodePoint(hpbar, "hpbar", false)) hpbar = hpbar * 0.5f;
    engine::Point world = convertToWorldSpace(hpbar);
    const engine::Size& screen = engine::Director::getInstance()->getWinSize();
    // Clamping to the screen lets the flight begin at a visible edge even when the unit stands
    // outside the view.
    world.x = std::max(0.f, std::min(world.x, screen.width));
    world.y = std::max(0.f, std::min(world.y, screen.height));
    flyStart = icon->convertToNodeSpace(world);
    flyEnd = engine::Point(0.f, 0.f);
    // The control point sits above the icon's origin, a quarter of the screen higher than the
    // start, which bends the path into an arc. With start y 300 and a screen 640 high it lies at
    // 460.
    flyControl = engine::Point(0.f, flyStart.y + screen.height * 0.25f);
    removeFlyEffect();
    flyEffect = EffectWithParticleCache::sharedCache()->createEffect("CZF_sk_eff");
    if (!flyEffect) return;
    // The reference keeps the pointer valid even if the icon drops its children first;
    // removeFlyEffect gives it back.
    flyEffect->retain();
    flyEffect->setPosition(flyStart);
    flyEffect->setScale(1.f);
    icon->addChild(flyEffect, 0);
    flyCounter = 0;
    flyLength = recoveryMoveLength;
}

void DrawNodeCrazyFlower::removeFlyEffect() {
    if (!flyEffect) return;
    flyEffect->removeFromParent();
    flyEffect->release();
    flyEffect = nullptr;
}

void DrawNodeCrazyFlower::showRecovery() {
    BattleSceneOnline* scene = Battle::GetRunningBSOPtr();
    if (!scene) return;
    // The count is restored before the icon is looked up, so a missing icon costs only the
    // picture.
    scene->recoverUnitSummonCount(unitID);
    if (UnitIcon* icon = scene->getUnitIconPtrWithUnitID(unitID)) {
        if (EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect("EFF_BTL_replenish01")) {
            effect->setPosition(engine::Point(0.f, 0.f));
            effect->setScale(getWidgetScaleOnScreen());
            icon->addChild(effect, kReplenishZOrder);
        }
    }
    kindkit::playSE(this, "SE_COST");
}

// Despite its name this requests nothing: it reports whether one of the listed skill animations is
// playing.
bool DrawNodeCrazyFlower::requestAnm_NormalSpecial() {
    if (!chrNode) return false;
    for (const char* anm : {"sk_std", "sk_sleep", "sk_dive", "sk_spit", "sk_dead"}) {
        if (isCurrentAnm(anm)) return true;
    }
    return false;
}

int DrawNodeCrazyFlower::requestAnm_BlowOff() {
    constexpr int kWithoutBlow = 5;
    if (!chrNode || isCurrentAnm("sk_spit")) return kWithoutBlow;
    if (isExistAnm("blow")) {
        tryAnmSafe("blow", "std");
        // The returned frame count is an eighth of the animation, at least 1: 48 frames give 6,
        // and 6 frames give 1.
        return std::max(1, getAnmMaxFrame("blow") / 8);
    }
    tryAnmSafe("std");
    return std::max(1, getAnmMaxFrame("std"));
}

void DrawNodeCrazyFlower::requestAnm_dead() { tryAnmSafe(skillAnm ? "sk_dead" : "dead"); }

void DrawNodeCrazyFlower::requestAnm_Rhino_Skill(float seconds, const FXYH& to, int jumpHeight, int angle,
                                                 int backCells, int returnFrames, int returnHeight) {
    hideCountLabels();
    DrawNodeChr::requestAnm_Rhino_Skill(seconds, to, jumpHeight, angle, backCells, returnFrames, returnHeight);
}

}  // namespace BtlClient
