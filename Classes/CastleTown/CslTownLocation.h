#pragma once
// The town's location node. The desktop has no location source, so it
// never gets a fix: the town asks and always hears "no fix yet".

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class CslTownLocation : public engine::Node, public Singleton<CslTownLocation> {
public:
    static constexpr int kNoFix = 1;

    // Auto-released; it becomes the live node.
    static CslTownLocation* create();
    // kNoFix; the outputs are left as they are.
    int getGpsLocation(double& lat, double& lon, double& time) const;
    void setGpsLocationUpdate(bool on) { mbUpdating = on; }
    bool isUpdating() const { return mbUpdating; }

protected:
    CslTownLocation() : Singleton<CslTownLocation>(this) {}

private:
    bool mbUpdating = false;
};
