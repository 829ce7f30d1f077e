#pragma once
// The food storage's carrying skit, built in code. SkitStgCrop gathers the
// keeper's walks as the player crops field after field (each crop appends
// to the same queue); when the queue runs dry it hands over to
// SkitStgCropFinish, the walk home, which fills the storage box and puts a
// fresh SkitStgCrop in place for the next cropping. SkitFoodCtrlCallBack is
// the keeper picking one crop up.

#include <string>
#include <vector>

#include "Skit/SkitCtrl.h"

namespace CslTown {

class FoodGrowCtrl;
class FoodInfo;
class MainController;

class SkitStgCrop : public SkitCtrl {
public:
    // Auto-released.
    static SkitStgCrop* create(MainController& controller);

    virtual void setup(FoodGrowCtrl*, FoodInfo*, int, int, const char*) {}
    using SkitCtrl::setup;
    // Queues the keeper's walk to one cropped field (`mode` 0; any other
    // mode only marks the keeper busy).
    virtual void addCmd(int mode, FoodGrowCtrl* field, int cropTag, int growRank, const char* droppedAnm);
    // A bought storage keeper arrives once the carrying is done.
    virtual void setIsBuyStgSkitReStart(bool on) { mbBuyStgSkitReStart = on; }
    virtual bool getIsBuyStgSkitReStart() const { return mbBuyStgSkitReStart; }
    // A storage level-up takes the keeper: the carrying gives up and its
    // usual skit does not come back.
    virtual void setFlagAbortNormalSkit(bool on) { mbAbortNormalSkit = on; }
    virtual bool getFlagAbortNormalSkit() const { return mbAbortNormalSkit; }
    virtual void eraseDroppedAnmTag(int tag);
    virtual void removeAllDroppedAnmNode();
    // Stops the batch, drops the queue and ends at once.
    virtual void abortAllCommand();
    void endSkit() override;

    const std::vector<int>& getDroppedAnmTags() const { return mDroppedAnmTags; }
    // Seconds the keeper walks between the points (unit 10000's walk frames,
    // else 25; 1 s for no distance).
    static float getDuration(const engine::Point& from, const engine::Point& to);

private:
    explicit SkitStgCrop(MainController& controller) : SkitCtrl(controller) {}

    int mFirstQueued = 0;
    FoodGrowCtrl* mpLastField = nullptr;  // the field layer's; only compared
    std::vector<int> mDroppedAnmTags;
    bool mbBuyStgSkitReStart = false;
    bool mbAbortNormalSkit = false;
    engine::Point mKeeperPos;
    bool mbKeeperPosTaken = false;
    bool mbEnded = false;
};

class SkitStgCropFinish : public SkitCtrl {
public:
    static SkitStgCropFinish* create(MainController& controller);

    void setup() override;
    void update(float dt) override;
    void endSkit() override;
    virtual void setIsBuyStgSkitReStart(bool on) { mbBuyStgSkitReStart = on; }
    virtual bool getIsBuyStgSkitReStart() const { return mbBuyStgSkitReStart; }
    virtual void setFlagAbortNormalSkit(bool on) { mbAbortNormalSkit = on; }
    virtual bool getFlagAbortNormalSkit() const { return mbAbortNormalSkit; }

private:
    explicit SkitStgCropFinish(MainController& controller) : SkitCtrl(controller) {}

    bool mbBuyStgSkitReStart = false;
    bool mbAbortNormalSkit = false;
    bool mbEnded = false;
};

// The keeper picks a crop up: the crop plays its pick-up animation and
// leaves the field.
class SkitFoodCtrlCallBack : public SkitCmdBase {
public:
    SkitFoodCtrlCallBack(SkitCtrl* runner, bool wait, int keeperTag, int cropTag, const std::string& droppedAnm)
        : SkitCmdBase(runner, wait, NODE_CHR, keeperTag),
          mCropTag(cropTag),
          mDroppedAnm(droppedAnm),
          mAnm(droppedAnm + "B") {}
    void start() override;
    void stop() override { stopActor(); }
    bool isDone() override { return isActorIdle(); }
    bool isWait() override { return mbWait; }

private:
    int mCropTag;
    std::string mDroppedAnm;
    std::string mAnm;
};

}  // namespace CslTown
