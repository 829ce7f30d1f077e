#pragma once
// A running skit: a field-layer node that owns a queue of commands and plays
// them in batches, one step a frame, until the queue runs dry; then it takes
// itself off the field. A batch is the run of queued commands up to and
// including the first that waits. SkitCtrl is the base of every skit (file
// skits and the ones built in code); SkitExe runs the file of one skit kind.

#include <deque>
#include <memory>
#include <vector>

#include "Skit/MasterTownSkit.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}

namespace CslTown {

class BuildingNode;
class ChrNode;
class MainController;
class SkitCmdCreator;
class SkitCtrl;

// One command of a skit, owned by the queue that holds it. Commands find
// their actor by tag each time they act: an actor removed meanwhile is
// simply not found.
class SkitCmdBase {
public:
    // Node kinds of an actor.
    enum ENodeType { NODE_CHR = 0, NODE_ANM = 1 };

    SkitCmdBase() = default;
    SkitCmdBase(SkitCtrl* runner, bool wait, int nodeType, int tag)
        : mpCtrl(runner), mbWait(wait), mNodeType(nodeType), mTag(tag) {}
    virtual ~SkitCmdBase() = default;
    SkitCmdBase(const SkitCmdBase&) = delete;
    SkitCmdBase& operator=(const SkitCmdBase&) = delete;

    virtual void start() {}
    virtual void stop() {}
    virtual void update(float) {}
    virtual bool isDone() { return false; }
    virtual bool isWait() { return true; }

    int getTag() const { return mTag; }
    int getNodeType() const { return mNodeType; }

protected:
    // The actor as a node (either kind), or null.
    engine::Node* getActor() const;
    ChrNode* getChrActor() const;
    AEAnm::AnmNode* getAnmActor() const;
    // The actor's model (a character's model, or the model node itself).
    AEAnm::AnmNode* getActorModel() const;
    // +1 right, -1 left: a character through its own direction, a model by
    // the sign of its horizontal scale.
    static void setNodeDir(engine::Node* node, int nodeType, int direction);
    static int getNodeDir(engine::Node* node, int nodeType);
    // Switched only when it is not already the current one.
    static void playNodeAnm(engine::Node* node, int nodeType, const std::string& name);
    static void setNodeLoop(engine::Node* node, int nodeType, bool loop);
    static float getNodeAnmSec(engine::Node* node, int nodeType, const std::string& name);
    // Stops the node's actions and a character's model's.
    static void stopNodeActions(engine::Node* node, int nodeType);
    // Done: the actor is gone or neither it nor its model runs an action.
    bool isActorIdle() const;
    void stopActor();
    // Walks the actor to the target over the duration (negative: distance /
    // 250 s), ending in `endAnm`; a duration of 0 or less only plays it.
    void walkTo(engine::Node* actor, const engine::Point& target, float duration, const std::string& walkAnm,
                const std::string& endAnm);

    SkitCtrl* mpCtrl = nullptr;
    bool mbWait = true;
    int mNodeType = NODE_CHR;
    int mTag = -1;
};

// The queue of a runner and its current batch.
template <class T>
class SkitCmdMgrTemplate {
public:
    virtual ~SkitCmdMgrTemplate() { clearAll(); }

    void addCommand(T* command) {
        if (command) mQueue.emplace_back(command);
    }
    // Takes the next batch from the queue's front.
    void nextCommand() {
        while (!mQueue.empty()) {
            mBatch.push_back(std::move(mQueue.front()));
            mQueue.pop_front();
            if (mBatch.back()->isWait()) break;
        }
    }
    // One frame of the queue: a new batch starts and updates in the same
    // frame; a finished batch is stopped and the next one started, to be
    // updated from the next frame on.
    void update(float dt) {
        mbStepping = true;
        step(dt);
        mbStepping = false;
        if (mbAbortPending) abortAll();
    }
    // Deletes the queued commands without stopping them.
    void releaseAll() { mQueue.clear(); }
    // Stops and deletes the batch, then deletes the queue. Asked for while a
    // command of this queue acts, it happens when the command returns.
    void abortAll() {
        if (mbStepping) {
            mbAbortPending = true;
            return;
        }
        mbAbortPending = false;
        for (auto& command : mBatch) command->stop();
        mBatch.clear();
        releaseAll();
    }
    bool isBatchEmpty() const { return mBatch.empty(); }
    bool isQueueEmpty() const { return mQueue.empty(); }
    size_t getQueueSize() const { return mQueue.size(); }
    size_t getBatchSize() const { return mBatch.size(); }
    T* getBatchCommand(size_t i) const { return i < mBatch.size() ? mBatch[i].get() : nullptr; }

private:
    void step(float dt) {
        if (mBatch.empty()) startNext();
        for (size_t i = 0; i < mBatch.size() && !mbAbortPending; ++i) mBatch[i]->update(dt);
        if (mBatch.empty() || mbAbortPending) return;
        for (size_t i = 0; i < mBatch.size(); ++i)
            if (!mBatch[i]->isDone()) return;
        for (size_t i = 0; i < mBatch.size(); ++i) mBatch[i]->stop();
        mBatch.clear();
        startNext();
    }
    void startNext() {
        nextCommand();
        // A command may queue more (a loop), never into the running batch.
        for (size_t i = 0; i < mBatch.size() && !mbAbortPending; ++i) mBatch[i]->start();
    }
    void clearAll() {
        mBatch.clear();
        mQueue.clear();
    }

    std::deque<std::unique_ptr<T>> mQueue;
    std::vector<std::unique_ptr<T>> mBatch;
    bool mbStepping = false;
    bool mbAbortPending = false;
};

// Runs a new node's init and hands it back auto-released, or null (the node
// deleted) when init fails.
template <class T>
T* initAutoreleased(T* node) {
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

class SkitCtrl : public engine::Node {
public:
    static SkitCtrl* create(MainController& controller);
    bool init() override;
    void update(float dt) override;

    virtual void setup() {}
    virtual void stop() { clearTargetTag(); }
    // True while there is no current batch.
    virtual bool isDone() { return mCmdMgr.isBatchEmpty(); }
    virtual void addTargetTag(int tag) {
        if (tag >= 0) mTargetTags.push_back(tag);
    }
    virtual void clearTargetTag() { mTargetTags.clear(); }
    virtual void setCenterPos(const engine::Point& point) { mCenterPos = point; }
    virtual void endSkit() {}

    void addCommand(SkitCmdBase* command) { mCmdMgr.addCommand(command); }
    ChrNode* getChrNodeByTag(int tag) const;
    AEAnm::AnmNode* getAnmNodeByTag(int tag) const;
    BuildingNode* getBldgNode(int kind) const;

    MainController& getController() const { return mController; }
    const std::vector<int>& getTargetTags() const { return mTargetTags; }
    const engine::Point& getCenterPos() const { return mCenterPos; }
    DataBase::MasterTownSkitArray& getSkitTable() { return mSkitTable; }
    const DataBase::MasterTownSkit* getCurrentRow() const { return mpCurrentRow; }
    SkitCmdMgrTemplate<SkitCmdBase>& getCmdMgr() { return mCmdMgr; }

protected:
    explicit SkitCtrl(MainController& controller) : mController(controller) {}
    // Nothing queued nor running: ended or never given anything to play.
    bool isDry() const { return mCmdMgr.isBatchEmpty() && mCmdMgr.isQueueEmpty(); }

    MainController& mController;
    SkitCmdMgrTemplate<SkitCmdBase> mCmdMgr;
    std::vector<int> mTargetTags;
    engine::Point mCenterPos;
    DataBase::MasterTownSkitArray mSkitTable;
    const DataBase::MasterTownSkit* mpCurrentRow = nullptr;  // only during set-up
};

class SkitExe : public SkitCtrl {
public:
    static SkitExe* create(MainController& controller);
    void update(float dt) override;

    // Reads the file of the kind into commands and registers the executor
    // as the kind's running one; a skit that makes no command has ended when
    // this returns (see hasEnded).
    virtual void setup(int kind);
    using SkitCtrl::setup;
    void endSkit() override;
    // Stops and deletes the batch, deletes the queue.
    virtual void abortAllSkit();

    int getKind() const { return mKind; }
    // Set-up found nothing to play: the executor ended at once and is not
    // to be put on the field.
    bool hasEnded() const { return mbEnded; }

    virtual void setMyUnitID(int id) { mMyUnitID = id; }
    virtual int getMyUnitID() const { return mMyUnitID; }
    virtual void setMyUnitTag(int tag) { mMyUnitTag = tag; }
    virtual int getMyUnitTag() const { return mMyUnitTag; }
    virtual void setFriendTrainingResult(int result) { mFriendTrainingResult = result; }
    virtual int getFriendTrainingResult() const { return mFriendTrainingResult; }
    virtual void setExpBallCtrlTag(int tag) { mExpBallCtrlTag = tag; }
    virtual int getExpBallCtrlTag() const { return mExpBallCtrlTag; }
    virtual void setFriendLabBsmID(int tag) { mFriendLabBsmTag = tag; }
    virtual void setFriendLabResID(int tag) { mFriendLabResTag = tag; }
    virtual void setFriendLabEggID(int tag) { mFriendLabEggTag = tag; }
    virtual int getFriendLabBsmID() const { return mFriendLabBsmTag; }
    virtual int getFriendLabResID() const { return mFriendLabResTag; }
    virtual int getFriendLabEggID() const { return mFriendLabEggTag; }
    virtual void setFriendTrnCtrlIndex(int index) { mFriendTrnCtrlIndex = index; }
    virtual int getFriendTrnCtrlIndex() const { return mFriendTrnCtrlIndex; }
    virtual void setFriendUnitID(int id) { mFriendUnitID = id; }
    virtual int getFriendUnitID() const { return mFriendUnitID; }

    int getSummonedTag() const { return mSummonedTag; }
    int getActorTag() const { return mActorTag; }

protected:
    explicit SkitExe(MainController& controller) : SkitCtrl(controller) {}
    void finish();

    int mKind = -1;
    bool mbEnded = false;
    int mSummonedTag = -1;
    int mActorTag = -1;
    int mMyUnitID = 0;
    int mMyUnitTag = -1;
    int mFriendTrainingResult = 0;
    int mExpBallCtrlTag = 0;
    int mFriendLabBsmTag = -1;
    int mFriendLabResTag = -1;
    int mFriendLabEggTag = -1;
    int mFriendTrnCtrlIndex = -1;
    int mFriendUnitID = -1;
};

}  // namespace CslTown
