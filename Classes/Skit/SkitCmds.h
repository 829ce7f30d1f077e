/*
 * Keeps each command's arguments from its creation until the runner's queue calls start, so an
 * actor is looked up when the command acts and not before. The queue fills a batch up to the first
 * command whose isWait is true, starts them together and asks for isDone once a frame. When the
 * whole batch is done, it calls stop on each command, deletes them and starts the next batch.
 * Commands built on SkitCmdActor mostly read their end off the actor, while the others pass tag -1
 * and answer isDone themselves. A command that is not waited for still keeps its batch open until
 * it is done.
 */
#pragma once
// The standard commands of skit files. Most act on one actor through the
// engine actions they run on it, and are done once it runs none.

#include <string>

#include "Skit/SkitCtrl.h"

namespace CslTown {

// Skit sounds and voices keep quiet while a town window is open.
bool isTownWindowOpen();

// A command on one actor with the standard done and stop.
class SkitCmdActor : public SkitCmdBase {
public:
    using SkitCmdBase::SkitCmdBase;
    // With false, the next queued command joins the same batch and starts in the same step; with
    // true, the batch closes after this one.
    bool isWait() override { return mbWait; }
    // Looks at everything the actor runs, not just at what this command began. Two commands on one
    // actor in the same batch therefore become done together.
    bool isDone() override { return isActorIdle(); }
    // Runs at the normal end of a batch too, not just on an abort. A subclass that reports done
    // early has its actor's remaining actions cut off here.
    void stop() override { stopActor(); }
};

class SkitCmdWalkTo : public SkitCmdActor {
public:
    SkitCmdWalkTo(SkitCtrl* runner, bool wait, int nodeType, int tag, const engine::Point& target, float duration,
                  std::string walkAnm, std::string endAnm)
        : SkitCmdActor(runner, wait, nodeType, tag),
          mTarget(target),
          mDuration(duration),
          mWalkAnm(std::move(walkAnm)),
          mEndAnm(std::move(endAnm)) {}
    // With the actor gone, walkTo does nothing and isDone is true, so the skit moves on.
    void start() override { walkTo(getActor(), mTarget, mDuration, mWalkAnm, mEndAnm); }
    const engine::Point& getTarget() const { return mTarget; }
    float getDuration() const { return mDuration; }
    const std::string& getWalkAnm() const { return mWalkAnm; }
    const std::string& getEndAnm() const { return mEndAnm; }

private:
    engine::Point mTarget;
    // In seconds. A negative value lets walkTo work it out from the distance; 0 means no walk,
    // just the end animation.
    float mDuration;
    std::string mWalkAnm;
    std::string mEndAnm;
};

class SkitCmdSummon : public SkitCmdActor {
public:
    SkitCmdSummon(SkitCtrl* runner, bool wait, int nodeType, int tag, int unitID, const engine::Point& target)
        : SkitCmdActor(runner, wait, nodeType, tag), mUnitID(unitID), mTarget(target) {}
    void start() override;

private:
    int mUnitID;
    engine::Point mTarget;
};

class SkitCmdDeleteSummon : public SkitCmdBase {
public:
    SkitCmdDeleteSummon(SkitCtrl* runner, bool wait) : SkitCmdBase(runner, wait, NODE_CHR, -1) {}
    void start() override;
    // With tag -1 there is no actor to ask, so the batch stays open until this flag is set.
    bool isDone() override { return mbDone; }
    bool isWait() override { return mbWait; }

private:
    bool mbDone = false;
};

// Shows a put model: "put"/"put01" once, then its standing loop.
class SkitCmdObjPut : public SkitCmdActor {
public:
    SkitCmdObjPut(SkitCtrl* runner, bool wait, int nodeType, int tag, const engine::Point& point, std::string putAnm)
        : SkitCmdActor(runner, wait, nodeType, tag), mPoint(point), mPutAnm(std::move(putAnm)) {}
    void start() override;

private:
    engine::Point mPoint;
    std::string mPutAnm;
};

class SkitCmdEggHatch : public SkitCmdActor {
public:
    SkitCmdEggHatch(SkitCtrl* runner, bool wait, int tag, const engine::Point& point)
        : SkitCmdActor(runner, wait, NODE_CHR, tag), mPoint(point) {}
    void start() override;
    // Replaces the idle test of SkitCmdActor. The inherited stop still applies and halts the
    // actor's actions when the batch ends.
    bool isDone() override;

private:
    engine::Point mPoint;
};

class SkitCmdSetPosBldg : public SkitCmdActor {
public:
    SkitCmdSetPosBldg(SkitCtrl* runner, bool wait, int nodeType, int tag, const engine::Point& target)
        : SkitCmdActor(runner, wait, nodeType, tag), mTarget(target) {}
    void start() override;

private:
    engine::Point mTarget;
};

class SkitCmdAnm : public SkitCmdActor {
public:
    SkitCmdAnm(SkitCtrl* runner, bool wait, int nodeType, int tag, std::string anm, std::string delayAnm, float delay,
               bool loop)
        : SkitCmdActor(runner, wait, nodeType, tag),
          mAnm(std::move(anm)),
          mDelayAnm(std::move(delayAnm)),
          mDelay(delay),
          mbLoop(loop) {}
    void start() override;
    float getDelay() const { return mDelay; }
    const std::string& getAnm() const { return mAnm; }
    // The command waits this share of the animation's length.
    void setLengthFactor(float factor) { mLengthFactor = factor; }

private:
    std::string mAnm;
    std::string mDelayAnm;  // empty: none
    float mDelay;
    bool mbLoop;
    // Not a constructor argument: it stays at the whole length unless setLengthFactor is called.
    float mLengthFactor = 1.f;
};

class SkitCmdIdle : public SkitCmdActor {
public:
    SkitCmdIdle(SkitCtrl* runner, bool wait, int nodeType, int tag, float seconds)
        : SkitCmdActor(runner, wait, nodeType, tag), mDuration(seconds) {}
    // The done test is the actor's, so if no actor is found the pause takes no time.
    void start() override;
    float getDuration() const { return mDuration; }

private:
    float mDuration;
};

class SkitCmdDir : public SkitCmdActor {
public:
    SkitCmdDir(SkitCtrl* runner, bool wait, int nodeType, int tag, int dir)
        : SkitCmdActor(runner, wait, nodeType, tag), mDir(dir) {}
    // Turning runs no action, so the command is done as soon as the actor is otherwise idle. A
    // walk of the same actor in the same batch delays that until the walk ends.
    void start() override { setNodeDir(getActor(), mNodeType, mDir); }

private:
    int mDir;
};

// Paces between two points until the skit is stopped.
class SkitCmdFreeMove : public SkitCmdActor {
public:
    SkitCmdFreeMove(SkitCtrl* runner, bool wait, int nodeType, int tag, const engine::Point& a, const engine::Point& b,
                    int firstDir)
        : SkitCmdActor(runner, wait, nodeType, tag), mA(a), mB(b), mFirstDir(firstDir) {}
    void start() override;
    // Holds its batch open for good, even with wait false, so no later batch can start. Commands
    // meant to play beside it must share its batch, and an abort of the queue is what ends it.
    bool isDone() override { return false; }

private:
    engine::Point mA;
    engine::Point mB;
    int mFirstDir;
};

class SkitCmdEraseScale : public SkitCmdActor {
public:
    SkitCmdEraseScale(SkitCtrl* runner, bool wait, int nodeType, int tag, float seconds, bool erase)
        : SkitCmdActor(runner, wait, nodeType, tag), mDuration(seconds), mbErase(erase) {}
    void start() override;
    // Called after a normal end as well as on an abort, so it has to cope with an actor that has
    // finished, is halfway or is gone.
    void stop() override;

private:
    float mScale = 0.f;
    float mDuration;
    bool mbErase;
};

class SkitCmdEffect : public SkitCmdActor {
public:
    SkitCmdEffect(SkitCtrl* runner, bool wait, int nodeType, int tag, std::string name, const engine::Point& offset)
        : SkitCmdActor(runner, wait, nodeType, tag), mName(std::move(name)), mOffset(offset) {}
    void start() override;

private:
    std::string mName;
    engine::Point mOffset;
};

class SkitCmdVoice : public SkitCmdBase {
public:
    SkitCmdVoice(SkitCtrl* runner, bool wait, int voice) : SkitCmdBase(runner, wait, NODE_CHR, -1), mVoice(voice) {}
    void start() override;
    // The queue does not wait for the voice to finish. Even with wait true, the command just
    // closes its batch and is done at the first check.
    bool isDone() override { return true; }
    bool isWait() override { return mbWait; }

private:
    int mVoice;
};

class SkitCmdPlaySE : public SkitCmdActor {
public:
    SkitCmdPlaySE(SkitCtrl* runner, bool wait, int nodeType, int tag, std::string cue)
        : SkitCmdActor(runner, wait, nodeType, tag), mCue(std::move(cue)) {}
    void start() override;
    const std::string& getCue() const { return mCue; }

private:
    std::string mCue;
};

// Queues the rows of an ID range again at its start.
class SkitCmdLoop : public SkitCmdBase {
public:
    // Both pointers lead into the executor that owns the queue holding this command, so they stay
    // valid for as long as the command lives.
    SkitCmdLoop(SkitCtrl* runner, bool wait, int first, int last, int unitID, int firstTargetTag, int* summonedTag,
                int* actorTag)
        : SkitCmdBase(runner, wait, NODE_CHR, -1),
          mFirst(first),
          mLast(last),
          mUnitID(unitID),
          mFirstTargetTag(firstTargetTag),
          mpSummonedTag(summonedTag),
          mpActorTag(actorTag) {}
    // New commands go to the back of the queue, so they play after whatever is still waiting
    // there. While any are queued the executor is not dry and the skit does not end.
    void start() override;
    // Must not wait for the rows it queued: they belong to later batches, which cannot start
    // before this one is done.
    bool isDone() override { return true; }
    bool isWait() override { return mbWait; }

private:
    int mFirst;
    int mLast;
    int mUnitID;
    int mFirstTargetTag;
    int* mpSummonedTag;  // the executor's
    int* mpActorTag;
};

class SkitCmdChangeAvatar : public SkitCmdActor {
public:
    SkitCmdChangeAvatar(SkitCtrl* runner, bool wait, int nodeType, int tag, std::string model)
        : SkitCmdActor(runner, wait, nodeType, tag), mModel(std::move(model)) {}
    void start() override;

private:
    std::string mModel;
};

class SkitCmdRunSkitByJson : public SkitCmdBase {
public:
    // The wait flag is fixed to false, so the commands after it start in the same batch.
    SkitCmdRunSkitByJson(SkitCtrl* runner, std::string name)
        : SkitCmdBase(runner, false, NODE_CHR, -1), mName(std::move(name)) {}
    void start() override;
    bool isDone() override { return true; }
    bool isWait() override { return false; }

private:
    std::string mName;
};

class SkitCmdSetupCharaState : public SkitCmdActor {
public:
    SkitCmdSetupCharaState(SkitCtrl* runner, bool wait, int nodeType, int tag, const engine::Point& target, int dir,
                           std::string anm)
        : SkitCmdActor(runner, wait, nodeType, tag), mTarget(target), mDir(dir), mAnm(std::move(anm)) {}
    void start() override;

private:
    engine::Point mTarget;
    int mDir;
    std::string mAnm;
};

}  // namespace CslTown
