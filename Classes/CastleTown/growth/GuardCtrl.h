#pragma once
// A guard post on the town field: the vault's (kind 2) or the food
// storage's (kind 1). While the player's guard is on duty the post keeps
// the guard's character visible and at work and shows the guard time left
// on its own bar (the child node, when the post shows one); when the time
// runs out it starts the post's leaving skit, once, and the character stays
// only while that skit runs. It stands with or without a guard record.

#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/TownJobInfo.h"

namespace AEAnm {
class AnmNode;
}

namespace CslTown {

class GuardCtrl : public GrowCtrlBase {
public:
    static constexpr int kTypeStorage = 1;
    static constexpr int kTypeVault = 2;
    // The leaving skits of the vault's and the storage's posts.
    static constexpr int kVaultLeaveSkit = 80;
    static constexpr int kStorageLeaveSkit = 82;

    static GuardCtrl* create(MainController& controller, GuardInfo* guard, int type) {
        return make<GuardCtrl>(controller, guard, type);
    }
    using engine::Node::init;
    bool init() override;
    void update(float dt) override;
    void refresh(int64_t now) override;
    // Taps pass through the post.
    bool isTouchable() const override { return true; }
    bool touched() override { return false; }

    GuardInfo* getGuardInfo() const { return mpGuard; }
    // Takes the record when forced or when none is bound.
    void setInfo(GuardInfo* guard, bool force) {
        if (force || !mpGuard) mpGuard = guard;
    }
    // Posted, and the guard's end (to the millisecond) has not passed.
    bool isValid() const;
    int getType() const { return mType; }
    // The post's bar.
    engine::Node* getChildNode() const { return mpChildNode; }
    // Whether the post shows its bar.
    void setFlag(bool flag) { mbFlag = flag; }
    bool getFlag() const { return mbFlag; }
    AEAnm::AnmNode* getAEAnmNode() const;
    // The bar's title; the town's loading draws it ahead.
    static std::string gaugeTitle();

private:
    friend class TouchNode;
    GuardCtrl(MainController& controller, GuardInfo* guard, int type)
        : GrowCtrlBase(controller), mpGuard(guard), mType(type) {}

    GuardInfo* mpGuard;                   // the player state's record, or null
    int mType;
    engine::Node* mpChildNode = nullptr;  // the bar, a child
    bool mbFlag = true;
    bool mbWasValid = false;
    bool mbGaugeTitled = false;
};

}  // namespace CslTown
