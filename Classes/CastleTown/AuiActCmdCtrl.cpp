/*
 * Creates the controller and answers the staff question from its public record.
 */
#include "CastleTown/AuiActCmdCtrl.h"

#include "CastleTown/HTTPDataMediator.h"

namespace CslTown {

AuiActCmdCtrl* AuiActCmdCtrl::create() {
    auto* ctrl = new AuiActCmdCtrl();
    ctrl->init();
    ctrl->autorelease();
    return ctrl;
}

bool AuiActCmdCtrl::isMyRealEvent() const {
    if (mRealEventStaff.invalid) return false;
    // The window is compared with the virtual server time, not the device clock.
    const Util::DateTime& t = HTTPDataMediator::getVirtualServerTime();
    return mRealEventStaff.start <= t && t <= mRealEventStaff.end && mRealEventStaff.staff;
}

}  // namespace CslTown
