/*
 * Walks a town character between the road and the vault, either for one delivery or in a repeating
 * round. A delivery is a single command, SkitCmdAdvCarryKeen, whose start puts one long action
 * sequence on the carrier and lets a step of it call endCarryKeenSkit on the vault. The periodic
 * runner instead queues many small commands per round, and the last of them calls setup again.
 * Both take their waypoints from AdvKeenRoute. Actions can outlive the command that made them, so
 * they find nodes by tag when they run and share the delivered flag through a shared_ptr.
 */
#include "Skit/SkitAdvKeen.h"

#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "Skit/SkitCmdCreator.h"
#include "Skit/SkitCmds.h"
#include "Skit/SkitManager.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

namespace CslTown {

namespace {

constexpr int kCarrierSlot = 10;
constexpr int kAdventurerFlag = 3;
constexpr float kBoxScale = 0.65f;

// No current player counts as not bought.
bool adventurerBought() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mCastleInfo.getWorkerFlag(kAdventurerFlag);
}

// Gives null when the unit cannot be created, so callers check before they place it. The box
// starts at 0.65 of its size; the flying one grows to 1 on its way.
AEAnm::ChrNode* treasure() {
    AEAnm::CreateInfo request;
    request.setModelName("TREASURE");
    request.addEquipItem("Main", 1);
    AEAnm::ChrNode* box = AEAnm::ChrNode::createUnit(request);
    if (box) {
        box->tryAnm("std01");
        box->setScale(kBoxScale);
    }
    return box;
}

// The name is captured by value because the action runs long after the caller has returned. The
// cast requires that the action runs on a ChrNode, so it belongs in the carrier's sequence and not
// in that of a box.
engine::CallFuncN* play(const std::string& anm) {
    return engine::CallFuncN::create([anm](engine::Node* n) {
        if (AEAnm::ChrNode* m = static_cast<ChrNode*>(n)->getAnmNode()) m->tryAnm(anm);
    });
}

engine::CallFuncN* face(int dir) {
    return engine::CallFuncN::create([dir](engine::Node* n) { static_cast<ChrNode*>(n)->setDir(dir); });
}

}  // namespace

// Derives the waypoints from the vault's touch rectangle. With its middle at x 1000 and its lower
// edge at y 500, R, R2 and B lie on the road at x 1300, 1600 and 1000, C is (1000, 700), G is
// (935, 700) and H is (935, 640). Without a vault it returns false and leaves out as it was.
bool AdvKeenRoute::make(const SkitCtrl& runner, AdvKeenRoute& out) {
    const BuildingNode* vault = runner.getBldgNode(BUILDING_TYPE_VAULT);
    if (!vault) return false;
    const engine::Rect& ground = vault->getTouchRect();
    const engine::Point v(ground.getMidX(), ground.getMinY());
    const float road = SkitCmdCreator::kRoadPosY;
    out.R = engine::Point(v.x + 300.f, road);
    out.R2 = engine::Point(v.x + 600.f, road);
    out.B = engine::Point(v.x, road);
    out.C = engine::Point(v.x, v.y + 200.f);
    out.G = out.C + engine::Point(-65.f, 0.f);
    out.H = out.G + engine::Point(0.f, -60.f);
    return true;
}

// --- one delivery ---------------------------------------------------------------------------------

SkitAdvKeenExe* SkitAdvKeenExe::create(MainController& controller) { return initAutoreleased(new SkitAdvKeenExe(controller)); }

// The command gets the vault's tag, or -1 for none, so it can notice later that the vault has
// gone. A null boxAnm becomes an empty name, which matches no box animation in start.
void SkitAdvKeenExe::setup(VaultCropCtrl* vault, int mode, int boxTag, const char* boxAnm) {
    mpVault = vault;
    addCommand(new SkitCmdAdvCarryKeen(this, true, mode, boxTag, boxAnm ? boxAnm : "", vault ? vault->getTag() : -1));
}

float SkitCmdAdvCarryKeen::getDuration(const engine::Point& from, const engine::Point& to) {
    return SkitCmdCreator::getDuration("25.0f", from, to, 0);
}

// The flag is set even when no vault can be told, so isDone does not end the same delivery again.
void SkitCmdAdvCarryKeen::endDelivery() const {
    *mpDelivered = true;
    if (!mpCtrl || mVaultTag < 0) return;
    if (auto* vault = mpCtrl->getController().getNodeByTag<VaultCropCtrl>(mVaultTag)) vault->endCarryKeenSkit();
}

bool SkitCmdAdvCarryKeen::isDone() {
    if (!isActorIdle()) return false;
    if (*mpDelivered || !mpCtrl || getActor()) return true;
    // The carrier went before it delivered: the box still has to come, and
    // a box already flying ends the delivery itself.
    engine::Node* flying = mFlyingBoxTag >= 0 ? mpCtrl->getController().getNodeByTag<engine::Node>(mFlyingBoxTag) : nullptr;
    // The carrier's step at C shows and resumes the flying box together, so a visible box is on
    // its way and its own sequence ends the delivery. A hidden one is still paused and would stay
    // so without its carrier; it is removed and the delivery ended here.
    if (flying && flying->isVisible()) return true;
    if (flying) flying->removeFromParent();
    endDelivery();
    return true;
}

// Mode 0 brings a box on the carrier's back and throws it to the vault. Any other mode walks up to
// the box already standing there and plays its growth. Each early exit that has a controller ends
// the delivery at once, so the vault is not left waiting.
void SkitCmdAdvCarryKeen::start() {
    if (!mpCtrl) return;
    // Without the adventurer the box simply appears or grows.
    if (!adventurerBought()) {
        endDelivery();
        return;
    }
    MainController& town = mpCtrl->getController();
    // Read when the command starts and not when it is queued, so it is the worker in that slot
    // now.
    mTag = town.getSkitManager().getWorkerTag(kCarrierSlot);
    ChrNode* carrier = getChrActor();
    AdvKeenRoute route;
    // Nobody to carry it: the box appears or grows as without the adventurer.
    if (!carrier || !AdvKeenRoute::make(*mpCtrl, route)) {
        endDelivery();
        return;
    }
    if (AEAnm::ChrNode* model = carrier->getAnmNode()) model->setAnmLoopEnabled(true);
    auto walk = [](const engine::Point& from, const engine::Point& to) {
        return engine::MoveTo::create(getDuration(from, to), to);
    };
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(0.5f));
    steps.push_back(engine::Place::create(route.R));
    steps.push_back(face(-1));
    if (mMode == 0) {
        // The same offset from C as the box on the back has from the carrier, so the flying box
        // appears where the carried one disappears.
        const engine::Point drop = route.C + engine::Point(-8.f, 6.f);
        if (AEAnm::ChrNode* back = treasure()) {
            mBackBoxTag = town.getChrNodeTag();
            back->setTag(mBackBoxTag);
            back->setPosition(engine::Point(-8.f, 6.f));
            carrier->addChild(back, carrier->getLocalZOrder());
        }
        if (AEAnm::ChrNode* flying = treasure()) {
            mFlyingBoxTag = town.getChrNodeTag();
            flying->setTag(mFlyingBoxTag);
            flying->setPosition(drop);
            flying->setVisible(false);
            town.addNodeToFieldLayer(flying, 10000);
            // Not null here, since AdvKeenRoute::make has already found the same vault.
            const BuildingNode* vaultNode = mpCtrl->getBldgNode(BUILDING_TYPE_VAULT);
            const engine::Rect& ground = vaultNode->getTouchRect();
            // With the vault's middle at x 1000 and lower edge at y 500 the box starts at (992,
            // 706), bends by way of (1000, 700) and (984, 800) and ends at (1000, 661). The
            // following MoveBy lets it drop the last 32 to y 629.
            engine::BezierConfig arc;
            arc.controlPoint_1 = route.C;
            arc.controlPoint_2 = route.C + engine::Point(-16.f, 100.f);
            arc.endPosition = engine::Point(ground.getMidX(), ground.getMinY() + 129.f) + engine::Point(0.f, 32.f);
            MainController* townPtr = &town;
            const int vaultTag = mVaultTag;
            std::shared_ptr<bool> delivered = mpDelivered;
            flying->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.5f), engine::Place::create(drop),
                 engine::Spawn::create(engine::BezierTo::create(0.7f, arc), engine::ScaleTo::create(0.7f, 1.f)),
                 engine::MoveBy::create(0.1f, engine::Point(0.f, -32.f)),
                 engine::CallFuncN::create([](engine::Node* n) { static_cast<AEAnm::AnmNode*>(n)->tryAnm("put01"); }),
                 engine::DelayTime::create(flying->getAnmMaxSec("put01") > 0.f ? flying->getAnmMaxSec("put01") : 0.f),
                 engine::CallFuncN::create([townPtr, vaultTag, delivered](engine::Node* n) {
                     // Removing the box takes away its parent's reference. The extra one keeps the
                     // node alive until the vault has been told.
                     n->retain();
                     n->removeFromParent();
                     *delivered = true;
                     if (auto* vault = townPtr->getNodeByTag<VaultCropCtrl>(vaultTag)) vault->endCarryKeenSkit();
                     n->release();
                 })}));
            // Holds the sequence just started until the carrier reaches C, however long the walk
            // takes.
            flying->pauseSchedulerAndActions();
        }
        const float act = carrier->getAnmMaxSec("act02");
        MainController* townPtr = &town;
        const int backTag = mBackBoxTag;
        const int flyingTag = mFlyingBoxTag;
        steps.push_back(play("walk02"));
        steps.push_back(walk(route.R, route.B));
        steps.push_back(walk(route.B, route.C));
        // Swaps the boxes in one step, so there is no moment with two boxes or none. Each is
        // looked up again because it may have gone during the walk.
        steps.push_back(engine::CallFuncN::create([townPtr, backTag, flyingTag](engine::Node* n) {
            if (engine::Node* flying = townPtr->getNodeByTag<engine::Node>(flyingTag)) {
                flying->setVisible(true);
                flying->resumeSchedulerAndActions();
            }
            if (engine::Node* back = backTag >= 0 ? n->getChildByTag(backTag) : nullptr) back->removeFromParent();
        }));
        steps.push_back(engine::DelayTime::create(0.4f));
        steps.push_back(play("act02"));
        // A length of zero or less, as for an animation the model lacks, becomes no wait at all.
        steps.push_back(engine::DelayTime::create(act > 0.f ? act : 0.f));
        steps.push_back(engine::CallFuncN::create([](engine::Node* n) {
            // The sound belongs to the town view, so it is left out while a window covers the
            // town.
            if (isTownWindowOpen()) return;
            if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance)
                s->playEnvSE("SE_ENV_FARMER_BOX", n->getPosition(), 1.f);
        }));
        steps.push_back(play("walk"));
        steps.push_back(face(1));
        steps.push_back(walk(route.C, route.B));
        steps.push_back(walk(route.B, route.R));
    } else {
        const float act = carrier->getAnmMaxSec("act03");
        steps.push_back(play("walk03"));
        steps.push_back(walk(route.R, route.B));
        steps.push_back(walk(route.B, route.C));
        steps.push_back(walk(route.C, route.G));
        steps.push_back(walk(route.G, route.H));
        steps.push_back(face(1));
        steps.push_back(play("std03"));
        steps.push_back(engine::DelayTime::create(0.5f));
        steps.push_back(play("act03"));
        steps.push_back(engine::DelayTime::create(act > 0.f ? act : 0.f));
        MainController* townPtr = &town;
        const int boxTag = mBoxTag;
        const int vaultTag = mVaultTag;
        const std::string boxAnm = mBoxAnm;
        std::shared_ptr<bool> delivered = mpDelivered;
        steps.push_back(engine::CallFunc::create([townPtr, boxTag, vaultTag, boxAnm, delivered] {
            // boxAnm names the state after growing, so the animations start one level lower: std02
            // plays add01, grow01_02 and then std02, while std03 plays add02, grow02_03 and then
            // std03. Other names leave the box still, but the delivery ends all the same. add and
            // grow are null together, so checking add is enough.
            const char* add = boxAnm == "std02" ? "add01" : boxAnm == "std03" ? "add02" : nullptr;
            const char* grow = boxAnm == "std02" ? "grow01_02" : boxAnm == "std03" ? "grow02_03" : nullptr;
            auto* box = townPtr->getNodeByTag<AEAnm::AnmNode>(boxTag);
            if (box && add) {
                auto anm = [](const char* name) {
                    return engine::CallFuncN::create(
                        [name](engine::Node* n) { static_cast<AEAnm::AnmNode*>(n)->tryAnm(name); });
                };
                const float addSec = box->getAnmMaxSec(add), growSec = box->getAnmMaxSec(grow);
                box->runAction(engine::Sequence::create(
                    {anm(add), engine::DelayTime::create(addSec > 0.f ? addSec : 0.f), anm(grow),
                     engine::DelayTime::create(growSec > 0.f ? growSec : 0.f), anm(boxAnm == "std02" ? "std02" : "std03")}));
            }
            *delivered = true;
            // The vault is told in the same step that starts the box's growth, not when the growth
            // has finished.
            if (auto* vault = townPtr->getNodeByTag<VaultCropCtrl>(vaultTag)) vault->endCarryKeenSkit();
        }));
        steps.push_back(play("walk"));
        steps.push_back(walk(route.H, route.G));
        steps.push_back(walk(route.G, route.C));
        steps.push_back(walk(route.C, route.B));
        steps.push_back(walk(route.B, route.R));
    }
    // Ends whatever the carrier was doing, or an older walk would move it at the same time as this
    // one.
    carrier->stopAllActions();
    carrier->runAction(engine::Sequence::create(steps));
}

// --- the periodic walk ----------------------------------------------------------------------------

SkitAdvKeenPeriodic::SkitAdvKeenPeriodic(MainController& controller, VaultCropCtrl* vault)
    : SkitCtrl(controller), mVaultTag(vault ? vault->getTag() : -1) {}

SkitAdvKeenPeriodic* SkitAdvKeenPeriodic::create(MainController& controller, VaultCropCtrl* vault) {
    return initAutoreleased(new SkitAdvKeenPeriodic(controller, vault));
}

float SkitAdvKeenPeriodic::getDuration(const engine::Point& from, const engine::Point& to) {
    return SkitCmdCreator::getDuration(nullptr, from, to, 0);
}

// Looked up anew at each call, so a vault that has gone gives null and not a stale pointer.
VaultCropCtrl* SkitAdvKeenPeriodic::vault() const {
    return mVaultTag >= 0 ? mController.getNodeByTag<VaultCropCtrl>(mVaultTag) : nullptr;
}

// from is both input and output: the duration is measured from it, then it moves to the target.
// Calls in a row thus chain, and a walk to B followed by one to C times the second leg from B to
// C.
void SkitAdvKeenPeriodic::walk(const engine::Point& to, const char* walkAnm, const char* endAnm, engine::Point& from) {
    addCommand(new SkitCmdWalkTo(this, true, SkitCmdBase::NODE_CHR, mActorTag, to, getDuration(from, to), walkAnm,
                                 endAnm));
    from = to;
}

// Queues one full round and is called again at the end of it. Whether the adventurer is bought is
// therefore checked anew for each round, and the actor is shown or hidden to match.
void SkitAdvKeenPeriodic::setup(int actorTag) {
    if (actorTag < 0) return;
    mActorTag = actorTag;
    mbShown = adventurerBought();
    ChrNode* actor = getChrNodeByTag(actorTag);
    if (actor) actor->setVisible(mbShown);
    AdvKeenRoute route;
    // Without a vault nothing is queued, not even the callback that would start another round.
    if (!AdvKeenRoute::make(*this, route)) return;
    VaultCropCtrl* crop = vault();
    const int tag = getTag();
    if (!crop || crop->getTboxAnimTag() < 1) {
        // No box to bring keen to: only the wait.
        addCommand(new SkitCmdIdle(this, true, SkitCmdBase::NODE_CHR, actorTag, 90.f));
        addCommand(new SkitCmdAdvCarryPeriodicCB(this, actorTag, tag));
    } else {
        // A round ends at R2, so that stands in as the starting point when there is no actor to
        // ask.
        engine::Point at = actor ? actor->getPosition() : route.R2;
        const int chr = SkitCmdBase::NODE_CHR;
        addCommand(new SkitCmdIdle(this, true, chr, actorTag, 30.f));
        addCommand(new SkitCmdDir(this, true, chr, actorTag, -1));
        walk(route.B, "walk03", "std03", at);
        walk(route.C, "walk03", "std03", at);
        walk(route.G, "walk03", "std03", at);
        addCommand(new SkitCmdIdle(this, true, chr, actorTag, 0.3f));
        addCommand(new SkitCmdDir(this, true, chr, actorTag, 1));
        addCommand(new SkitCmdIdle(this, true, chr, actorTag, 0.3f));
        walk(route.H, "walk03", "std03", at);
        addCommand(new SkitCmdPlaySE(this, false, chr, actorTag, "SE_ENV_ADVENTURE"));
        addCommand(new SkitCmdAnm(this, true, chr, actorTag, "act03", "", 0.f, false));
        auto* stand = new SkitCmdAnm(this, true, chr, actorTag, "std", "", 0.f, true);
        stand->setLengthFactor(0.2f);
        addCommand(stand);
        const std::string& boxAnm = crop->getTboxAnimName();
        // Here boxAnm is the box's present state, and its number matches: std02 plays add02, where
        // a delivery plays add01 for the same name. The box then returns to boxAnm, so the round
        // does not change its level.
        const char* add = boxAnm == "std01" ? "add01" : boxAnm == "std02" ? "add02" : boxAnm == "std03" ? "add03" : nullptr;
        if (mbShown && add) {
            const int box = crop->getTboxAnimTag();
            addCommand(new SkitCmdAnm(this, true, SkitCmdBase::NODE_ANM, box, add, "", 0.f, false));
            addCommand(new SkitCmdAnm(this, true, SkitCmdBase::NODE_ANM, box, boxAnm, "", 0.f, true));
        }
        addCommand(new SkitCmdIdle(this, true, chr, actorTag, 0.2f));
        walk(route.G, "walk", "std", at);
        walk(route.C, "walk", "std", at);
        walk(route.B, "walk", "std", at);
        walk(route.R2, "walk", "std", at);
        addCommand(new SkitCmdIdle(this, true, chr, actorTag, 5.f));
        // Must stay last: it starts the next round, which queues its walks from where this one
        // ended.
        addCommand(new SkitCmdAdvCarryPeriodicCB(this, actorTag, tag));
    }
    // The round is queued either way, but while the crop is not keen the runner is paused and the
    // commands wait until it is resumed.
    if (crop && !crop->getIsCropKeen()) pauseSchedulerAndActions();
}

// Drops the rest of the round and queues a way back from wherever the actor stands. The dropped
// commands include the round's closing callback, so a new one is added at the end to keep the
// rounds going.
void SkitAdvKeenPeriodic::stopSkitAndGoToInitPos() {
    ChrNode* actor = getChrNodeByTag(mActorTag);
    if (actor) actor->stopAllActions();
    mCmdMgr.abortAll();
    mCmdMgr.releaseAll();
    AdvKeenRoute route;
    if (!AdvKeenRoute::make(*this, route)) return;
    // Where it stands decides the way back.
    int leg = 3;
    engine::Point at = route.G;
    if (actor) {
        at = actor->getPosition();
        const float y = at.y;
        // Picks the entry point into the way back by height alone. With the road at 900 and C at
        // 700, a y of 950 gives leg 0, 800 gives 1, 700 gives 2 and 650 gives 3. G is level with
        // C, so an actor standing there goes straight to C.
        if (y >= SkitCmdCreator::kRoadPosY) leg = 0;
        else if (y > route.C.y) leg = 1;
        else if (y == route.C.y) leg = 2;
        else leg = 3;
    }
    const int chr = SkitCmdBase::NODE_CHR;
    auto* hop = new SkitCmdAnm(this, true, chr, mActorTag, "act03B", "", 0.f, true);
    hop->setLengthFactor(0.95f);
    addCommand(hop);
    // Each leg includes those after it: 3 walks G, C, B and R2, while 1 walks only B and R2. at is
    // advanced by every walk, so the durations fit whichever legs are used.
    if (leg >= 3) walk(route.G, "walk", "std", at);
    if (leg >= 2) walk(route.C, "walk", "std", at);
    if (leg >= 1) walk(route.B, "walk", "std", at);
    walk(route.R2, "walk", "std", at);
    addCommand(new SkitCmdIdle(this, true, chr, mActorTag, 5.f));
    addCommand(new SkitCmdAdvCarryPeriodicCB(this, mActorTag, getTag()));
}

void SkitCmdAdvCarryPeriodicCB::start() {
    engine::Node* actor = getActor();
    if (!actor || !mpCtrl) return;
    MainController* town = &mpCtrl->getController();
    const int runnerTag = mRunnerTag;
    const int actorTag = mTag;
    // setup runs as an action on the actor and not directly, so the new round is queued after this
    // command's start has returned. Only tags and the town are captured; if the runner has gone by
    // then, nothing happens.
    actor->runAction(engine::CallFunc::create([town, runnerTag, actorTag] {
        if (auto* periodic = town->getNodeByTag<SkitAdvKeenPeriodic>(runnerTag)) periodic->setup(actorTag);
    }));
}

}  // namespace CslTown
