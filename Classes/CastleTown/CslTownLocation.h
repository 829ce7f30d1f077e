#pragma once
// The town's location node. Updates, once started, run until a fix comes or
// until master value 141 milliseconds have passed without one; the desktop
// has no location source, so there they always end without a fix.

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class CslTownLocation : public engine::Node, public Singleton<CslTownLocation> {
public:
    // getGpsLocation's answers.
    static constexpr int kFix = 0;
    static constexpr int kNoFix = 1;
    static constexpr int kFailed = 2;
    // The states.
    static constexpr int kStateFixed = 0;
    static constexpr int kStateUpdating = 1;
    static constexpr int kStateGaveUp = 2;
    static constexpr int kMasterValueFixWaitMs = 141;

    // Fixes received so far (counting up to 1000).
    static int siTotalCount;

    // Auto-released; it becomes the live node.
    static CslTownLocation* create();
    // kNoFix before any attempt, kFailed when the last one gave up; the
    // outputs are left as they are without a fix.
    int getGpsLocation(double& lat, double& lon, double& time) const;
    // Starting (re)opens the wait for a fix; stopping keeps the state.
    void setGpsLocationUpdate(bool on);
    int getState() const { return mState; }
    void update(float dt) override;

protected:
    CslTownLocation() : Singleton<CslTownLocation>(this) {}

private:
    bool mbUpdating = false;
    int mState = kStateFixed;
    float mWaitedMs = 0.f;
};
