/*
 * Carries out the commands by giving engine actions to nodes on the field. Commands with an actor
 * look it up by tag when they start and do nothing to it if it is gone. The action callbacks
 * capture copies of names and flags, not the command, so they do not depend on its lifetime.
 * Several commands add a plain delay whose only job is to keep the node busy for as long as an
 * animation lasts. SkitCmdLoop closes the circle by sending table rows back through SkitCmdCreator
 * into the same runner's queue.
 */
#include "Skit/SkitCmds.h"

#include <cmath>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/EffectWithParticle.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TouchUnits.h"
#include "Skit/MasterTownSkit.h"
#include "Skit/SkitCmdCreator.h"
#include "Skit/SkitManager.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

namespace CslTown {

namespace {

// Both the cap on a unit's ring and the size used when its master data is missing.
constexpr int kMaxRingSize = 4;
// Equals the 0.5 second wait plus the 0.25 second widening in SkitCmdSummon, so the white starts
// to fade just as the model reaches full width. Change them together.
constexpr float kSummonTintSeconds = 0.75f;
constexpr float kSummonTintFadeSeconds = 0.4f;
// Time for one leg whatever its length, so a longer leg is walked faster.
constexpr float kFreeMoveSeconds = 3.f;
// Loops that queue one another would double the queue every pass: past this
// many waiting commands a loop queues nothing.
constexpr size_t kMaxQueuedCommands = 1024;

// May be null, so callers test the result before playing anything.
Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

}  // namespace

// A window that was never created counts as closed.
bool isTownWindowOpen() {
    const CslTownBasisWindow* window = Singleton<CslTownBasisWindow>::mpInstance;
    return window && window->isOpen();
}

// Characters bring their own appearance with a ring; any other node gets the widening, the tint
// and a separate ring built here.
void SkitCmdSummon::start() {
    engine::Node* node = mpCtrl ? mpCtrl->getController().getNodeByTag<engine::Node>(mTag) : nullptr;
    if (!node) return;
    MainController& town = mpCtrl->getController();
    if (auto* chr = dynamic_cast<ChrNode*>(node)) {
        // A unit of size 2 gets ring 2, one of size 6 gets ring 4.
        int ring = kMaxRingSize;
        if (const DataBase::MasterData* master = DataBase::MasterData::existingMasterData())
            if (const auto* unit = master->mMasterUnitParameterArray.getMasterUnitParameterWithID(mUnitID, false))
                ring = unit->size < kMaxRingSize ? unit->size : kMaxRingSize;
        chr->setPosition(mTarget);
        // Units summoned together start at different frames and so do not move in step.
        if (AEAnm::AnmNode* model = chr->getAnmNode()) model->setRandomFrame();
        chr->appearAction(ring, 0.1f);
        chr->setVisible(true);
        if (Sound::SoundManager* s = sound()) s->playRecallRingSE(ring, chr->getPosition());
        return;
    }
    // Only the width starts at 0, so the model opens sideways out of a thin line after half a
    // second.
    node->setScaleX(0.f);
    node->setScaleY(1.f);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.25f, 1.f)));
    if (auto* model = dynamic_cast<AEAnm::AnmNode*>(node)) {
        // It comes out of the ring white and takes on its colours as it lands.
        model->setMonoColor(engine::Color4B(255, 255, 255, 255));
        model->runAction(engine::Sequence::create(engine::DelayTime::create(kSummonTintSeconds),
                                                  MonochromaticColorTo::create(kSummonTintFadeSeconds,
                                                                               engine::Color4B(255, 255, 255, 0)),
                                                  nullptr));
    }
    if (RecallRingNode* ring = RecallRingNode::create(3, 0.1f)) {
        ring->setPosition(node->getPosition());
        town.addNodeToFieldLayer(ring, node->getLocalZOrder() - 1);
    }
    // Made visible only after the width is 0, otherwise the full model would flash up for a
    // moment.
    node->setVisible(true);
    if (Sound::SoundManager* s = sound()) s->playRecallRingSE(3, node->getPosition());
}

void SkitCmdDeleteSummon::start() {
    // Set before anything can return, so the command also ends when there is no runner.
    mbDone = true;
    if (!mpCtrl) return;
    SkitManager& manager = mpCtrl->getController().getSkitManager();
    for (int slot : {17, 18, 20, 21, 22, 23, 24}) {
        const int tag = manager.getWorkerTag(slot);
        if (tag < 0) continue;
        engine::Node* actor = SkitManager::getNodeType(slot) == NODE_CHR
                                  ? static_cast<engine::Node*>(mpCtrl->getChrNodeByTag(tag))
                                  : static_cast<engine::Node*>(mpCtrl->getAnmNodeByTag(tag));
        if (actor) actor->removeFromParent();
        // Cleared even if the node was already gone, so a later summon row creates a new actor
        // instead of relying on a dead tag.
        manager.setWorkerTag(slot, -1);
    }
}

// Plays the putting animation once and then goes over to "std01" in a loop. Looping is switched
// off first, as the object may still be set to repeat.
void SkitCmdObjPut::start() {
    engine::Node* actor = getActor();
    if (!actor) return;
    const int nodeType = mNodeType;
    actor->setVisible(true);
    setNodeLoop(actor, nodeType, false);
    playNodeAnm(actor, nodeType, mPutAnm);
    actor->runAction(engine::Sequence::create(
        engine::DelayTime::create(getNodeAnmSec(actor, nodeType, mPutAnm)),
        engine::CallFuncN::create([nodeType](engine::Node* n) {
            setNodeLoop(n, nodeType, true);
            playNodeAnm(n, nodeType, "std01");
        })));
}

// The unit shows itself while the egg is still breaking. With a "born" animation of 2 seconds it
// appears after 0.4 at a tenth of its size and is full grown at 0.7.
void SkitCmdEggHatch::start() {
    ChrNode* unit = getChrActor();
    if (!unit || !mpCtrl) return;
    const float bornSec = [&] {
        const int eggTag = mpCtrl->getController().getSkitManager().getWorkerTag(SkitManager::kSlotHatchEgg);
        AEAnm::AnmNode* egg = mpCtrl->getAnmNodeByTag(eggTag);
        // Without an egg the length is 0, so the unit appears straight away.
        if (!egg) return 0.f;
        egg->setAnmLoopEnabled(false);
        egg->tryAnm("born");
        const float sec = egg->getAnmMaxSec("born");
        // Moves nothing: it marks the egg as busy for its animation and a little longer, which is
        // what isDone looks at.
        egg->runAction(engine::DelayTime::create(sec + 0.3f));
        return sec;
    }();
    unit->setPosition(mPoint);
    unit->setScale(0.1f);
    unit->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * bornSec), engine::Show::create(),
                                             engine::ScaleTo::create(0.3f, 1.f)));
}

// Waits for both nodes. The egg's delay normally runs out last, since the unit needs only a fifth
// of the animation plus 0.3 seconds. An egg that has vanished counts as finished, so the skit
// cannot hang on it.
bool SkitCmdEggHatch::isDone() {
    if (!isActorIdle()) return false;
    if (!mpCtrl) return true;
    const int eggTag = mpCtrl->getController().getSkitManager().getWorkerTag(SkitManager::kSlotHatchEgg);
    AEAnm::AnmNode* egg = mpCtrl->getAnmNodeByTag(eggTag);
    return !egg || egg->getNumberOfRunningActions() == 0;
}

void SkitCmdSetPosBldg::start() {
    engine::Node* actor = getActor();
    if (!actor) return;
    if (actor->getScaleY() < 1.f) actor->setScaleY(1.f);
    // Restores an actor that was shrunk earlier but keeps the sign, so a mirrored one stays
    // mirrored: -0.3 becomes -1. Scales above 1 are left alone.
    if (std::fabs(actor->getScaleX()) < 1.f) actor->setScaleX(actor->getScaleX() < 0.f ? -1.f : 1.f);
    actor->setPosition(mTarget);
}

void SkitCmdAnm::start() {
    engine::Node* actor = getActor();
    if (!actor) return;
    const int nodeType = mNodeType;
    // An earlier sequence left running could switch the animation again in the middle of this one.
    stopNodeActions(actor, nodeType);
    std::vector<engine::FiniteTimeAction*> steps;
    if (!mDelayAnm.empty()) {
        // Looped because the delay may be longer than this animation.
        steps.push_back(engine::CallFuncN::create([nodeType, delayAnm = mDelayAnm](engine::Node* n) {
            setNodeLoop(n, nodeType, true);
            playNodeAnm(n, nodeType, delayAnm);
        }));
    }
    steps.push_back(engine::DelayTime::create(mDelay));
    steps.push_back(engine::CallFuncN::create([nodeType, anm = mAnm, loop = mbLoop](engine::Node* n) {
        // Played again from its start even when it is the current one.
        if (AEAnm::AnmNode* model = nodeType == NODE_CHR ? static_cast<ChrNode*>(n)->getAnmNode()
                                                         : static_cast<AEAnm::AnmNode*>(n))
            model->tryAnm(anm);
        setNodeLoop(n, nodeType, loop);
    }));
    // Keeps the actor busy while the animation plays: a delay of 1 second, a length of 2 and a
    // factor of 1 make 3 seconds in all. A looping animation is counted for one pass and goes on
    // afterwards.
    steps.push_back(engine::DelayTime::create(getNodeAnmSec(actor, nodeType, mAnm) * mLengthFactor));
    actor->runAction(engine::Sequence::create(steps));
}

void SkitCmdIdle::start() {
    // The actor keeps whatever animation it has; the delay only occupies it.
    if (engine::Node* actor = getActor()) actor->runAction(engine::DelayTime::create(mDuration));
}

void SkitCmdFreeMove::start() {
    engine::Node* actor = getActor();
    if (!actor) return;
    const int nodeType = mNodeType;
    const int first = mFirstDir;
    // Builds one leg: turn, walk to the point, then stand. The facing is passed in and not worked
    // out from the points, so the caller must give them in an order where the second leg runs
    // opposite to the first.
    auto leg = [nodeType](int dir, const engine::Point& to) {
        return engine::Sequence::create(
            engine::CallFuncN::create([nodeType, dir](engine::Node* n) {
                setNodeDir(n, nodeType, dir);
                playNodeAnm(n, nodeType, "walk");
            }),
            engine::MoveTo::create(kFreeMoveSeconds, to),
            engine::CallFuncN::create([nodeType](engine::Node* n) { playNodeAnm(n, nodeType, "std"); }));
    };
    actor->stopAllActions();
    setNodeLoop(actor, nodeType, true);
    // Never finishes by itself; the walk lasts until the actor's actions are stopped.
    actor->runAction(engine::RepeatForever::create(engine::Sequence::create(leg(first, mA), leg(-first, mB))));
}

void SkitCmdEraseScale::start() {
    if (engine::Node* actor = getActor()) actor->runAction(engine::ScaleTo::create(mDuration, mScale));
}

// Removal happens here and not at the start, so the actor stays on the field for the scaling.
// Without mbErase just its actions end, and the node remains at the scale it has reached.
void SkitCmdEraseScale::stop() {
    engine::Node* actor = getActor();
    if (!actor) return;
    actor->stopAllActions();
    if (!mbErase || !mpCtrl) return;
    mpCtrl->getController().getSkitManager().resetWokerTagInfo(mTag);
    actor->removeFromParent();
}

void SkitCmdEffect::start() {
    engine::Node* actor = getActor();
    EffectWithParticleCache* cache = EffectWithParticleCache::sharedCache();
    if (!actor || !cache || !mpCtrl) return;
    EffectWithParticle* effect = cache->createEffect(mName);
    if (!effect) return;
    const float life = effect->getLifeTime();
    // Beside a plain model the effect lies on the field in field coordinates and does not follow
    // it. On a character it becomes a child, placed from the bubble point, and moves along with
    // it.
    if (mNodeType == NODE_ANM) {
        effect->setPosition(actor->getPosition() + mOffset);
        mpCtrl->getController().addNodeToFieldLayer(effect, actor->getLocalZOrder() + 1);
    } else {
        engine::Point bubble;
        static_cast<ChrNode*>(actor)->getBubbleOfs(bubble);
        effect->setPosition(bubble + mOffset);
        actor->addChild(effect);
    }
    // An effect that reports no lifetime is not given a removal here.
    if (life > 0.f)
        effect->runAction(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create()));
}

// A unit's voice is heard over a window; only the field's sounds wait for it to close.
void SkitCmdVoice::start() {
    if (Sound::SoundManager* s = sound()) s->playVoice2D(mVoice, 1.f);
}

void SkitCmdPlaySE::start() {
    // The sound is dropped, not postponed: it is not made up for after the window closes.
    if (isTownWindowOpen()) return;
    // If the actor is gone the sound still plays, placed at the field's origin.
    engine::Node* actor = getActor();
    if (Sound::SoundManager* s = sound())
        s->playEnvSE(mCue.c_str(), actor ? actor->getPosition() : engine::Point(0.f, 0.f), 1.f);
}

void SkitCmdLoop::start() {
    // The queue size is tested once before the pass, so a pass begun just under the limit may go
    // beyond it. Equal ends queue nothing.
    if (mLast <= mFirst || !mpCtrl || mpCtrl->getCmdMgr().getQueueSize() >= kMaxQueuedCommands) return;
    // Rows the table lacks would make no command: only its rows in the range
    // are asked for, however wide the range.
    const auto& rows = mpCtrl->getSkitTable().getRecordMap();
    SkitCmdCreator creator(mpCtrl->getController());
    // Both ends are included. A loop row that lies within its own range is queued again with the
    // others, which is how a skit repeats without end.
    for (auto it = rows.lower_bound(mFirst); it != rows.end() && it->first <= mLast; ++it) {
        const auto* row = static_cast<const DataBase::MasterTownSkit*>(it->second.get());
        // All rows of the pass are made now, before the first of them runs, so their positions are
        // planned through to the end of the pass.
        mpCtrl->addCommand(creator.cmdCreate(row, mpCtrl, mUnitID, mFirstTargetTag, mpSummonedTag, mpActorTag));
    }
}

void SkitCmdChangeAvatar::start() {
    ChrNode* old = getChrActor();
    if (!old || !mpCtrl) return;
    MainController& town = mpCtrl->getController();
    PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    int equip = 0;
    if (player && master) {
        // Levels below 1 are read as 1, so the lookup starts at the first level. Without a
        // matching record the equipment stays 0.
        const int level = player->mCastleInfo.mCannonLv < 1 ? 1 : player->mCastleInfo.mCannonLv;
        if (const auto* cannon = master->mMasterCannonArray.getRecord(level, false)) equip = cannon->charEquipBullet;
    }
    AEAnm::CreateInfo request;
    request.setModelName(mModel);
    request.addEquipItem("Main", equip);
    ChrNode* chr = town.createChrNode(old->getPosition(), request, false, ChrNode::BUBBLE_NONE);
    // The old actor is still untouched here, so a failed creation leaves it on the field.
    if (!chr) return;
    // Read before the old node leaves its parent, which may destroy it.
    const int tag = old->getTag();
    const int dir = old->getDir();
    // The old node gives up its tag before the new one takes it, so a lookup cannot find the wrong
    // one. Since the tag lives on, the worker slot and commands already queued for it reach the
    // new node.
    old->setTag(-1);
    old->removeFromParent();
    chr->setTag(tag);
    chr->setDir(dir);
    chr->setVisible(player && player->mCastleInfo.getWorkerFlag(5));
    chr->stand();
    town.addNodeToFieldLayer(chr, -1);
}

void SkitCmdRunSkitByJson::start() {
    // An unknown name gives a negative kind and starts nothing.
    const int kind = SkitManager::getSkitTypeNumber(mName.c_str());
    if (kind >= 0 && mpCtrl) mpCtrl->getController().getSkitManager().runSkit(kind);
}

void SkitCmdSetupCharaState::start() {
    engine::Node* actor = getActor();
    if (!actor) return;
    const int nodeType = mNodeType;
    // Direction and place are set before the animation starts, and the closing delay keeps the
    // actor busy for one pass of it. The animation loops, so it carries on after the command.
    actor->runAction(engine::Sequence::create(
        engine::CallFuncN::create([nodeType, dir = mDir](engine::Node* n) { setNodeDir(n, nodeType, dir); }),
        engine::Place::create(mTarget), engine::CallFuncN::create([nodeType, anm = mAnm](engine::Node* n) {
            playNodeAnm(n, nodeType, anm);
            setNodeLoop(n, nodeType, true);
        }),
        engine::DelayTime::create(getNodeAnmSec(actor, nodeType, mAnm))));
}

}  // namespace CslTown
