#pragma once
// The town's location node: one bounded burst of location updates on
// request, counted against a fix limit (master value 137) and a time limit
// (141, in ms); the last fix stays in class-wide values that the requests
// read through getGpsLocation. Made with the town's main scene; it needs the
// Java location service (LibLocationSensing), else create gives null.

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class CslTownLocation : public engine::Node, public Singleton<CslTownLocation> {
public:
    // getGpsLocation's answers.
    static constexpr int kFix = 0;
    static constexpr int kNoFix = 1;
    static constexpr int kFailed = 2;
    // miState.
    static constexpr int kStateFixed = 0;
    static constexpr int kStateUpdating = 1;
    static constexpr int kStateGaveUp = 2;
    // miResult.
    static constexpr int kResultNone = 0;
    static constexpr int kResultOverLimit = 1;
    static constexpr int kResultStopped = 3;
    static constexpr int kMasterValueFixLimit = 137;
    static constexpr int kMasterValueStopJava = 140;
    static constexpr int kMasterValueFixWaitMs = 141;
    static constexpr int kDefaultFixLimit = 20;
    static constexpr int kMaxTotalCount = 1000;

    // The last fix, kept for the process.
    static double sGpsLat;
    static double sGpsLon;
    static double sGpsLocationTime;
    // Fixes received since start-up, counted up to kMaxTotalCount.
    static int siTotalCount;

    // Auto-released, updated every frame; null without the location service.
    static CslTownLocation* create();
    ~CslTownLocation() override;
    bool init() override;

    // Starts or stops a burst; returns miState.
    int setGpsLocationUpdate(bool on);
    // kFix with the last fix; before any fix kFailed when a burst ended,
    // else kNoFix, the outputs left alone.
    int getGpsLocation(double& lat, double& lon, double& time) const;
    void reset();
    int getState() const { return miState; }
    void update(float dt) override;
    void locationUpdatelistener(engine::Ref* location);

    int miResult = kResultNone;
    int miState = kStateUpdating;
    int miFixCount = 0;
    bool mbUpdating = false;
    float mfElapsed = 0.f;

protected:
    CslTownLocation();
};
