#pragma once
// The town's location node. Updates, once started, run until a fix comes or
// until master value 141 milliseconds have passed without one. Fixes come
// from the location library's update notification whenever they arrive and
// are kept for the process (the desktop's Java side sends none unless told).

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

    // Fixes received so far (counting up to 1000), and the last one.
    static int siTotalCount;
    static double sGpsLat;
    static double sGpsLon;
    static double sGpsLocationTime;

    // Auto-released; it becomes the live node.
    static CslTownLocation* create();
    // kFix with the last fix written out; without one kNoFix before any
    // attempt, kFailed when the last one gave up, the outputs left alone.
    int getGpsLocation(double& lat, double& lon, double& time) const;
    // Starting (re)opens the wait for a fix; stopping keeps the state.
    void setGpsLocationUpdate(bool on);
    int getState() const { return mState; }
    void update(float dt) override;
    // One fix from the location library.
    void locationUpdatelistener(double lat, double lon, double time);
    ~CslTownLocation() override;

protected:
    CslTownLocation() : Singleton<CslTownLocation>(this) {}

private:
    bool mbUpdating = false;
    int mState = kStateFixed;
    float mWaitedMs = 0.f;
};
