#pragma once
// A guard's controller on the town field: the growth controller of the
// guard posted at the vault (type 2) or the food storage (type 1). It runs
// with or without a guard record (none while the player has no guard),
// knows the guard's animation node by tag and keeps a child node of its own
// (where its balloon goes) and its flag. The guard's job comes with the
// controllers.

#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/TownJobInfo.h"

namespace CslTown {

class GuardCtrl : public GrowCtrlBase {
public:
    static constexpr int kTypeStorage = 1;
    static constexpr int kTypeVault = 2;

    static GuardCtrl* create(MainController& controller, GuardInfo* guard, int type) {
        return make<GuardCtrl>(controller, guard, type);
    }
    using engine::Node::init;
    bool init() override;

    GuardInfo* getGuardInfo() const { return mpGuard; }
    // The guard record shown (the player state's, or null).
    void setInfo(GuardInfo* guard, bool) { mpGuard = guard; }
    int getType() const { return mType; }
    engine::Node* getChildNode() const { return mpChildNode; }
    void setFlag(bool flag) { mbFlag = flag; }
    bool getFlag() const { return mbFlag; }

private:
    friend class TouchNode;
    GuardCtrl(MainController& controller, GuardInfo* guard, int type)
        : GrowCtrlBase(controller), mpGuard(guard), mType(type) {}

    GuardInfo* mpGuard;                   // the player state's record, or null
    int mType;
    engine::Node* mpChildNode = nullptr;  // a child
    bool mbFlag = false;
};

}  // namespace CslTown
