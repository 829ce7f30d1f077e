#pragma once
// The food storage's box-placing controller: the growth controller that
// puts the food boxes of a crop into the storage. The skit manager knows it
// by tag; the placing itself comes with the controllers.

#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

class StgPutBoxCtrl : public GrowCtrlBase {
public:
    static StgPutBoxCtrl* create(MainController& controller) { return make<StgPutBoxCtrl>(controller); }

    // The boxes standing in the storage; spending food takes one away.
    void setBoxCount(int n) { mBoxCount = n < 0 ? 0 : n; }
    int getBoxCount() const { return mBoxCount; }
    void updateBoxByDecrease() {
        if (mBoxCount > 0) --mBoxCount;
    }
    // The box of the food the keeper has just carried in.
    void putBoxByAddFood() {
        if (mBoxCount < kMaxBoxCount) ++mBoxCount;
    }
    static constexpr int kMaxBoxCount = 9;

private:
    friend class TouchNode;
    explicit StgPutBoxCtrl(MainController& controller) : GrowCtrlBase(controller) {}

    int mBoxCount = 0;
};

}  // namespace CslTown
