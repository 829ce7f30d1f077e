#pragma once
// A boost's timer on the town field: the growth controller that counts a
// boost record down. It needs its record; the timer's display comes with the
// controllers.

#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/TownJobInfo.h"

namespace CslTown {

class BoostCtrl : public RecordGrowCtrl<BoostInfo> {
public:
    static BoostCtrl* create(MainController& controller, BoostInfo* boost) {
        return make<BoostCtrl>(boost, controller);
    }

private:
    friend class TouchNode;
    using RecordGrowCtrl::RecordGrowCtrl;
};

}  // namespace CslTown
