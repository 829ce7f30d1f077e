/*
 * Carries cut crops to the food storage in rounds, with two runners that take turns on the field
 * layer. While the player crops, addCmd keeps appending a walk and a pick-up to SkitStgCrop; its
 * endSkit creates SkitStgCropFinish, whose own endSkit creates the following SkitStgCrop. The
 * runners and the pick-up command share the SkitManager, which holds the keeper's tag, its planned
 * position, the cropping flag and the tag of the current crop runner. Both endSkit methods work
 * only once, guarded by mbEnded.
 */
#include "Skit/SkitStgCrop.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/FoodGrowCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/growth/StgPutBoxCtrl.h"
#include "Skit/SkitCmdCreator.h"
#include "Skit/SkitCmds.h"
#include "Skit/SkitManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

namespace CslTown {

namespace {

constexpr int kKeeper = SkitManager::kSlotStorageKeeper;
constexpr int kStorageIdleKind = 54;
constexpr int kStorageKeeperFlag = 4;

// An mIsBuild of 1 or more counts as levelling; without a current player the answer is no.
bool storageLevellingUp() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mFoodStorage.mIsBuild >= 1;
}

}  // namespace

// --- gathering the crops --------------------------------------------------------------------------

SkitStgCrop* SkitStgCrop::create(MainController& controller) { return initAutoreleased(new SkitStgCrop(controller)); }

// SkitStgCropFinish times its walks with this too, so a change here alters both the round and the
// way home.
float SkitStgCrop::getDuration(const engine::Point& from, const engine::Point& to) {
    return SkitCmdCreator::getDuration(nullptr, from, to, 0);
}

// Plans a whole trip at the moment of the crop, while earlier trips may still be playing. It
// therefore reckons from planned positions, the manager's for the duration and mKeeperPos for the
// side.
void SkitStgCrop::addCmd(int mode, FoodGrowCtrl* field, int cropTag, int growRank, const char* droppedAnm) {
    SkitManager& manager = mController.getSkitManager();
    // The flag is all that these modes touch; SkitStgCropFinish::endSkit clears it again.
    if (mode != 0) {
        manager.setIsStgCropping(true);
        return;
    }
    const int keeper = manager.getWorkerTag(kKeeper);
    if (!field || keeper < 0) return;
    manager.setIsStgCropping(true);
    mpLastField = field;
    const engine::Point from = manager.getWorkerCrtPos(kKeeper);
    const engine::Point fieldPos = field->getPosition();
    // The stop point rises with the grow rank: 5 up to rank 1, 10 for rank 2 and 18 above that.
    const engine::Point rise(0.f, growRank <= 1 ? 5.f : growRank == 2 ? 10.f : 18.f);
    engine::Point side(0.f, 0.f);
    if (ChrNode* chr = getChrNodeByTag(keeper)) {
        // Only the first call that finds the actor reads its real position. Later ones use the
        // last queued target, because the actor may still be on its way there.
        if (!mbKeeperPosTaken) {
            mKeeperPos = chr->getPosition();
            mbKeeperPosTaken = true;
        }
        // The keeper stands on the side of the field it comes from.
        if (mKeeperPos.x > fieldPos.x) side.x = 16.f;
        else if (mKeeperPos.x < fieldPos.x) side.x = -16.f;
    }
    // With the field at (200, 100), rank 2 and the keeper at x 300, the target is (216, 110),
    // while the duration is measured to (200, 110), without the side step.
    const engine::Point target = fieldPos + rise + side;
    const float duration = getDuration(from, fieldPos + rise);
    // mFirstQueued is not reset, so only a runner's first crop gets the opening "act-std" and the
    // plain walk; later ones use "walk02", "std02" and "act03".
    const bool first = mFirstQueued == 0;
    std::vector<SkitCmdBase*> commands;
    if (first) commands.push_back(new SkitCmdAnm(this, true, SkitCmdBase::NODE_CHR, keeper, "act-std", "", 0.f, true));
    commands.push_back(new SkitCmdWalkTo(this, true, SkitCmdBase::NODE_CHR, keeper, target, duration,
                                         first ? "walk" : "walk02", first ? "std" : "std02"));
    // Stored while the walk is only queued. If this waited for the arrival, two quick crops would
    // both be timed from the same old position.
    manager.setWorkerCrtPos(kKeeper, fieldPos + rise);
    commands.push_back(new SkitCmdIdle(this, true, SkitCmdBase::NODE_CHR, keeper, 0.3f));
    commands.push_back(new SkitCmdAnm(this, false, SkitCmdBase::NODE_CHR, keeper, first ? "act02" : "act03", "", 0.f,
                                      false));
    commands.push_back(new SkitFoodCtrlCallBack(this, true, keeper, cropTag, droppedAnm ? droppedAnm : ""));
    mFirstQueued = 1;
    mDroppedAnmTags.push_back(cropTag);
    mKeeperPos = target;
    // An aborting runner queues nothing, so it has to delete the commands it has just made.
    for (SkitCmdBase* command : commands) {
        if (mbAbortNormalSkit) delete command;
        else addCommand(command);
    }
}

// The pick-up calls this once its crop has left the field, so the list holds just the crops still
// to be collected. An unlisted tag is ignored.
void SkitStgCrop::eraseDroppedAnmTag(int tag) {
    if (tag < 0) return;
    auto it = std::find(mDroppedAnmTags.begin(), mDroppedAnmTags.end(), tag);
    if (it != mDroppedAnmTags.end()) mDroppedAnmTags.erase(it);
}

// Looks the crops up by tag, so one that has already left is simply not found.
void SkitStgCrop::removeAllDroppedAnmNode() {
    for (int tag : mDroppedAnmTags) {
        if (tag < 1) continue;
        if (engine::Node* crop = mController.getNodeByTag<engine::Node>(tag)) crop->removeFromParent();
    }
    mDroppedAnmTags.clear();
}

void SkitStgCrop::abortAllCommand() {
    // endSkit removes this runner from its parent, which can drop the last reference; the extra
    // one keeps the object alive until the method is through.
    retain();
    mCmdMgr.abortAll();
    mCmdMgr.releaseAll();
    endSkit();
    release();
}

// The abort flag has to reach the new runner before its setup, which reads it to decide whether
// the walk home is queued.
void SkitStgCrop::endSkit() {
    if (mbEnded) return;
    mbEnded = true;
    if (SkitStgCropFinish* home = SkitStgCropFinish::create(mController)) {
        home->setTag(mController.getChrNodeTag());
        home->setFlagAbortNormalSkit(mbAbortNormalSkit);
        mController.addNodeToFieldLayer(home, -1);
        home->setup();
        home->setIsBuyStgSkitReStart(mbBuyStgSkitReStart);
        mbBuyStgSkitReStart = false;
    }
    removeFromParent();
}

// --- the walk home --------------------------------------------------------------------------------

SkitStgCropFinish* SkitStgCropFinish::create(MainController& controller) {
    return initAutoreleased(new SkitStgCropFinish(controller));
}

// With no keeper or no storage nothing gets queued, and update then ends the runner.
void SkitStgCropFinish::setup() {
    SkitManager& manager = mController.getSkitManager();
    const int keeper = manager.getWorkerTag(kKeeper);
    BuildingNode* storage = getBldgNode(BUILDING_TYPE_FOOD_STORAGE);
    if (keeper < 0 || !storage) return;
    const engine::Rect& ground = storage->getTouchRect();
    // A touch rect from x 100 to 300 with its lowest y at 40 gives home (200, 40) and rest (225,
    // 65).
    const engine::Point home(ground.getMidX(), ground.getMinY());
    const engine::Point rest = home + engine::Point(25.f, 25.f);
    const engine::Point from = manager.getWorkerCrtPos(kKeeper);
    std::vector<SkitCmdBase*> commands;
    commands.push_back(new SkitCmdWalkTo(this, true, SkitCmdBase::NODE_CHR, keeper, home,
                                         SkitStgCrop::getDuration(from, home), "walk02", "std02"));
    commands.push_back(new SkitCmdIdle(this, true, SkitCmdBase::NODE_CHR, keeper, 0.5f));
    commands.push_back(new SkitCmdPlaySE(this, false, SkitCmdBase::NODE_CHR, keeper, "SE_ENV_FARMER_BOX"));
    commands.push_back(new SkitCmdAnm(this, true, SkitCmdBase::NODE_CHR, keeper, "comp", "", 0.f, false));
    // Follows the end of the last queued walk, so that the position stored at the bottom is where
    // the keeper really stops.
    engine::Point planned = home;
    // A levelling storage keeps its keeper at the door.
    if (!storageLevellingUp()) {
        commands.push_back(new SkitCmdWalkTo(this, true, SkitCmdBase::NODE_CHR, keeper, rest,
                                             SkitStgCrop::getDuration(rest, home), "walk", "std"));
        planned = rest;
    }
    // The walk is dropped, but a short idle keeps the queue from being dry. The keeper does not
    // move, so its stored position is left alone.
    if (mbAbortNormalSkit) {
        for (SkitCmdBase* command : commands) delete command;
        addCommand(new SkitCmdIdle(this, true, SkitCmdBase::NODE_CHR, keeper, 0.1f));
        return;
    }
    for (SkitCmdBase* command : commands) addCommand(command);
    manager.setWorkerCrtPos(kKeeper, planned);
}

void SkitStgCropFinish::update(float dt) {
    // A walk home that found nothing to queue still fills the box and puts
    // the next crop runner in place.
    if (!mbEnded && isDry()) {
        retain();
        endSkit();
        release();
        return;
    }
    SkitCtrl::update(dt);
}

// Seats the keeper for a level-up or brings back its usual skit, never both, and an abort skips
// the two. Filling the box, clearing the flag and providing the next runner happen in every case.
void SkitStgCropFinish::endSkit() {
    if (mbEnded) return;
    mbEnded = true;
    SkitManager& manager = mController.getSkitManager();
    const int keeperTag = manager.getWorkerTag(kKeeper);
    const bool levelling = storageLevellingUp();
    ChrNode* keeper = keeperTag > 0 ? getChrNodeByTag(keeperTag) : nullptr;
    BuildingNode* storage = getBldgNode(BUILDING_TYPE_FOOD_STORAGE);
    if (levelling && keeper && storage && !mbAbortNormalSkit) {
        const engine::Rect& ground = storage->getTouchRect();
        // For a ground centred on x 200 with its lowest y at 40, the door is (244, 40), 44 past
        // the end of setup's first walk. The keeper faces 1 on the way and turns to -1 before
        // sitting.
        const engine::Point door = engine::Point(ground.getMidX(), ground.getMinY()) + engine::Point(44.f, 0.f);
        keeper->stopAllActions();
        AEAnm::ChrNode* model = keeper->getAnmNode();
        if (model) model->setAnmLoopEnabled(false);
        // The steps fetch the model when they run, so one that is gone by then is skipped.
        auto loop = [](bool on) {
            return engine::CallFuncN::create([on](engine::Node* n) {
                if (AEAnm::ChrNode* m = static_cast<ChrNode*>(n)->getAnmNode()) m->setAnmLoopEnabled(on);
            });
        };
        // Keeps the pointer, not the text, so the name must outlive the sequence, as the literals
        // below do.
        auto play = [](const char* anm) {
            return engine::CallFuncN::create([anm](engine::Node* n) {
                if (AEAnm::ChrNode* m = static_cast<ChrNode*>(n)->getAnmNode()) m->tryAnm(anm);
            });
        };
        auto face = [](int dir) {
            return engine::CallFuncN::create([dir](engine::Node* n) { static_cast<ChrNode*>(n)->setDir(dir); });
        };
        const float sit = keeper->getAnmMaxSec("std-sit01");
        // Looping is on for the walk and off for sitting down, so "std-sit01" gets its own length
        // before "lvup01" starts to loop.
        keeper->runAction(engine::Sequence::create(
            {face(1), engine::DelayTime::create(0.3f), loop(true), play("walk"), engine::MoveTo::create(1.2f, door),
             face(-1), play("std"), engine::DelayTime::create(0.3f), loop(false), engine::DelayTime::create(0.1f),
             play("std-sit01"), engine::DelayTime::create(sit > 0.f ? sit : 0.f), play("lvup01"), loop(true)}));
        manager.setWorkerCrtPos(kKeeper, door);
    }
    if (!levelling) {
        PlayerInfo* player = GetCurrentPlayerInfo();
        if (player && player->mCastleInfo.getWorkerFlag(kStorageKeeperFlag) && !mbAbortNormalSkit)
            manager.runSkit(kStorageIdleKind);
    }
    if (StgPutBoxCtrl* boxes = mController.getNodeByTag<StgPutBoxCtrl>(manager.getStgPutBoxTag()))
        boxes->putBoxByAddFood();
    manager.setIsStgCropping(false);
    // A new runner is made only if the stored tag finds none. Its tag must be stored, since the
    // pick-up reaches the runner through it.
    if (!mController.getNodeByTag<SkitStgCrop>(manager.getStgSkitTag())) {
        if (SkitStgCrop* next = SkitStgCrop::create(mController)) {
            next->setTag(mController.getChrNodeTag());
            mController.addNodeToFieldLayer(next, -1);
            manager.setStgSkitTag(next->getTag());
        }
    }
    removeFromParent();
}

// --- picking a crop up ----------------------------------------------------------------------------

void SkitFoodCtrlCallBack::start() {
    // The crop plays its animation after 0.5 s, while the keeper carries a timer of 0.5 s plus
    // that length and then removes the crop: 1.7 s for a 1.2 s animation. The timer sits on the
    // keeper because isDone watches that actor.
    ChrNode* keeper = getChrActor();
    AEAnm::AnmNode* crop = mpCtrl ? mpCtrl->getAnmNodeByTag(mCropTag) : nullptr;
    if (!keeper || !crop) return;
    crop->setAnmLoopEnabled(false);
    crop->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::CallFuncN::create([anm = mAnm](engine::Node* n) { static_cast<AEAnm::AnmNode*>(n)->tryAnm(anm); })));
    MainController* town = &mpCtrl->getController();
    // The callback holds the tag instead of the crop or this command, since either may be gone
    // when it fires.
    const int cropTag = mCropTag;
    const float length = crop->getAnmMaxSec(mAnm);
    keeper->runAction(engine::Sequence::create(
        engine::DelayTime::create((length > 0.f ? length : 0.f) + 0.5f), engine::CallFunc::create([town, cropTag] {
            if (engine::Node* picked = town->getNodeByTag<engine::Node>(cropTag)) picked->removeFromParent();
            SkitManager& manager = town->getSkitManager();
            if (SkitStgCrop* storage = town->getNodeByTag<SkitStgCrop>(manager.getStgSkitTag()))
                storage->eraseDroppedAnmTag(cropTag);
        })));
}

}  // namespace CslTown
