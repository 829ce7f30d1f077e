/*
 * Steps a skit's queue each frame and gives its commands their shared ways to turn, animate, move
 * and stop an actor. A command finds its actor through the runner, which asks the controller for
 * the node under a tag. The helpers take that node together with its kind, because a character and
 * a bare model are handled differently. SkitExe needs setup first, which turns the rows of a file
 * into queued commands; update then steps them, and finish ends the skit once nothing is left. An
 * abort bypasses finish and has the node removed.
 */
#include "Skit/SkitCtrl.h"

#include <cmath>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ObjNode.h"
#include "Skit/SkitCmdCreator.h"
#include "Skit/SkitManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

namespace CslTown {

// --- commands -------------------------------------------------------------------------------------

engine::Node* SkitCmdBase::getActor() const {
    if (!mpCtrl || mTag < 0) return nullptr;
    if (mNodeType == NODE_CHR) return mpCtrl->getChrNodeByTag(mTag);
    return mpCtrl->getAnmNodeByTag(mTag);
}

// Null for an actor of the other kind, so a caller can use the result as its test of the kind.
ChrNode* SkitCmdBase::getChrActor() const {
    return mpCtrl && mNodeType == NODE_CHR ? mpCtrl->getChrNodeByTag(mTag) : nullptr;
}

AEAnm::AnmNode* SkitCmdBase::getAnmActor() const {
    return mpCtrl && mNodeType == NODE_ANM ? mpCtrl->getAnmNodeByTag(mTag) : nullptr;
}

AEAnm::AnmNode* SkitCmdBase::getActorModel() const {
    if (ChrNode* chr = getChrActor()) return chr->getAnmNode();
    return getAnmActor();
}

void SkitCmdBase::setNodeDir(engine::Node* node, int nodeType, int direction) {
    if (!node) return;
    if (nodeType == NODE_CHR) {
        // The cast is unchecked: nodeType must match the node's real class, here and in the other
        // helpers that take both.
        static_cast<ChrNode*>(node)->setDir(direction);
        return;
    }
    // Just the sign changes, so a model's size survives the turn: a scale of -0.8 with direction 1
    // becomes 0.8. Direction 0 counts as right.
    const float size = std::fabs(node->getScaleX());
    node->setScaleX(direction < 0 ? -size : size);
}

int SkitCmdBase::getNodeDir(engine::Node* node, int nodeType) {
    if (!node) return 1;
    if (nodeType == NODE_CHR) return static_cast<ChrNode*>(node)->getDir() < 0 ? -1 : 1;
    return node->getScaleX() < 0.f ? -1 : 1;
}

namespace {

AEAnm::AnmNode* modelOf(engine::Node* node, int nodeType) {
    if (!node) return nullptr;
    if (nodeType == SkitCmdBase::NODE_CHR) return static_cast<ChrNode*>(node)->getAnmNode();
    return static_cast<AEAnm::AnmNode*>(node);
}

}  // namespace

void SkitCmdBase::playNodeAnm(engine::Node* node, int nodeType, const std::string& name) {
    AEAnm::AnmNode* model = modelOf(node, nodeType);
    // An empty name leaves the current animation alone, so callers can pass optional names
    // unchecked. Skipping the current one keeps a walk cycle from jumping back to its start.
    if (model && !name.empty() && !model->isCurrentAnm(name)) model->tryAnm(name);
}

void SkitCmdBase::setNodeLoop(engine::Node* node, int nodeType, bool loop) {
    if (AEAnm::AnmNode* model = modelOf(node, nodeType)) model->setAnmLoopEnabled(loop);
}

float SkitCmdBase::getNodeAnmSec(engine::Node* node, int nodeType, const std::string& name) {
    AEAnm::AnmNode* model = modelOf(node, nodeType);
    return model ? model->getAnmMaxSec(name) : 0.f;
}

void SkitCmdBase::stopNodeActions(engine::Node* node, int nodeType) {
    if (!node) return;
    node->stopAllActions();
    // A character's model is a node of its own with its own actions. A bare model is the node
    // already stopped above.
    if (nodeType == NODE_CHR)
        if (AEAnm::AnmNode* model = modelOf(node, nodeType)) model->stopAllActions();
}

bool SkitCmdBase::isActorIdle() const {
    engine::Node* actor = getActor();
    // A missing actor counts as done; otherwise one removed in mid-skit would hold its batch open
    // forever.
    if (!actor) return true;
    if (mNodeType == NODE_CHR) return !static_cast<ChrNode*>(actor)->isRunningActions();
    return actor->getNumberOfRunningActions() == 0;
}

void SkitCmdBase::stopActor() {
    if (engine::Node* actor = getActor()) actor->stopAllActions();
}

void SkitCmdBase::walkTo(engine::Node* actor, const engine::Point& target, float duration,
                         const std::string& walkAnm, const std::string& endAnm) {
    if (!actor) return;
    const engine::Point from = actor->getPosition();
    // Gives a steady speed of 250 units a second: an offset of (300, 400) is 500 long and takes 2
    // s. A target at the actor's own position gives 0 and so no walk.
    if (duration < 0.f) duration = std::hypot(target.x - from.x, target.y - from.y) / 250.f;
    // A local copy lets the lambdas below capture values instead of the command, which may be
    // deleted while the engine still holds the actions.
    const int nodeType = mNodeType;
    // Ends an earlier walk first, as two moves would fight over the position.
    actor->stopAllActions();
    setNodeLoop(actor, nodeType, true);
    if (duration > 0.f) {
        // The current direction is the fallback for a walk straight up or down, where the
        // horizontal difference stays under 0.001.
        int dir = getNodeDir(actor, nodeType);
        if (target.x - from.x >= 0.001f) dir = 1;
        else if (from.x - target.x >= 0.001f) dir = -1;
        auto* turnAndWalk = engine::CallFuncN::create([nodeType, dir, walkAnm](engine::Node* n) {
            setNodeDir(n, nodeType, dir);
            playNodeAnm(n, nodeType, walkAnm);
        });
        auto* end = engine::CallFuncN::create([nodeType, endAnm](engine::Node* n) { playNodeAnm(n, nodeType, endAnm); });
        // The turn and the walk animation begin along with the move, and the end animation follows
        // when the move is over. Stopping the actor midway drops the whole sequence, so the end
        // animation is then not played.
        actor->runAction(engine::Sequence::create(
            engine::Spawn::create(turnAndWalk, engine::MoveTo::create(duration, target)), end));
    } else {
        // The actor stays where it is and is not set on the target.
        playNodeAnm(actor, nodeType, endAnm);
    }
}

// --- the runner -----------------------------------------------------------------------------------

SkitCtrl* SkitCtrl::create(MainController& controller) {
    auto* runner = new SkitCtrl(controller);
    if (!runner->init()) {
        delete runner;
        return nullptr;
    }
    // The caller must add the runner to a parent or retain it, or the autorelease pool frees it.
    runner->autorelease();
    return runner;
}

bool SkitCtrl::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

void SkitCtrl::update(float dt) {
    // A command may take the runner off the field: it lives out this step.
    retain();
    // Taken before the step, because a runner that has not begun also has an empty batch. The skit
    // ends in the step that empties a running batch and finds nothing more queued.
    const bool wasRunning = !mCmdMgr.isBatchEmpty();
    mCmdMgr.update(dt);
    if (wasRunning && mCmdMgr.isBatchEmpty()) {
        clearTargetTag();
        endSkit();
        removeFromParent();
    }
    release();
}

ChrNode* SkitCtrl::getChrNodeByTag(int tag) const {
    return tag < 0 ? nullptr : mController.getNodeByTag<ChrNode>(tag);
}

AEAnm::AnmNode* SkitCtrl::getAnmNodeByTag(int tag) const {
    return tag < 0 ? nullptr : mController.getNodeByTag<AEAnm::AnmNode>(tag);
}

BuildingNode* SkitCtrl::getBldgNode(int kind) const { return mController.getBldgNode(kind, 0); }

// --- the executor of a skit file ------------------------------------------------------------------

SkitExe* SkitExe::create(MainController& controller) {
    auto* exe = new SkitExe(controller);
    if (!exe->init()) {
        delete exe;
        return nullptr;
    }
    exe->autorelease();
    return exe;
}

// Target tags and the unit ID must be set before this call, since they are handed to the commands
// as they are made.
void SkitExe::setup(int kind) {
    mKind = kind;
    SkitManager& manager = mController.getSkitManager();
    // The tag has to be in place before the next line registers it.
    setTag(mController.getChrNodeTag());
    manager.setSkitTag(kind, getTag());
    manager.stopSkitExeByArg(kind);
    const int firstTarget = mTargetTags.empty() ? 0 : mTargetTags.front();
    SkitCmdCreator creator(mController);
    std::string fileName;
    SkitManager::getCharaDirectionJsonFileName(kind, fileName);
    mSkitTable.initWithJsonFile(fileName.c_str());
    // Row IDs run on from 1000 without gaps: 3 rows give 1000 to 1002. An empty table gives 999,
    // and the loop is skipped.
    const int last = 999 + static_cast<int>(mSkitTable.size());
    for (int id = 1000; id <= last; ++id) {
        // Published through getCurrentRow just while its command is made. A row that yields no
        // command is passed over, as addCommand ignores null.
        mpCurrentRow = mSkitTable.getRecord(id, true);
        addCommand(creator.cmdCreate(mpCurrentRow, this, mMyUnitID, firstTarget, &mSummonedTag, &mActorTag));
    }
    mpCurrentRow = nullptr;
    if (kind == 18 || (kind >= 61 && kind <= 63)) {
        for (int slot = 0; slot <= 2; ++slot) {
            const int tag = manager.getWorkerTag(slot);
            if (ChrNode* chr = tag > 0 ? getChrNodeByTag(tag) : nullptr) chr->setVisibleBubble(false);
        }
    }
    // Nothing to play: the skit is over before it starts, and is no longer
    // registered as running.
    if (isDry()) finish();
}

void SkitExe::update(float dt) {
    retain();
    // Already true if set-up found nothing or the skit was aborted; the node is then just removed.
    if (!mbEnded) {
        mCmdMgr.update(dt);
        // A batch that ran out, or a queue whose commands were all done at
        // once, ends the skit in this frame.
        if (!mbEnded && isDry()) finish();
    }
    if (mbEnded) removeFromParent();
    release();
}

void SkitExe::finish() {
    if (mbEnded) return;
    // Set before endSkit, so a call that comes back here during the ending returns at once.
    mbEnded = true;
    clearTargetTag();
    endSkit();
}

void SkitExe::endSkit() {
    // The same kinds whose worker bubbles setup hides.
    if (mKind == 18 || (mKind >= 61 && mKind <= 63)) mController.refreshFieldBadge();
    mController.getSkitManager().procEndSkit(getTag());
    removeFromParent();
}

void SkitExe::abortAllSkit() {
    // Keeps update from calling finish, so procEndSkit is not run for an aborted skit. If a
    // command asks for the abort, the queue is cleared once that command returns, and update
    // removes the node in the same frame.
    mbEnded = true;
    mCmdMgr.abortAll();
}

}  // namespace CslTown
