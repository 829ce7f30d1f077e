#include "CastleTown/BldgTouchCtrls.h"

#include "CastleTown/GrowCtrlBase.h"
#include "engine/base/Log.h"

namespace CslTown {

bool BldgTouchCtrl::init() { return BldgTouchBase::init(); }

bool BldgTouchCtrl::touched() {
    // The building's menu opens here once the building's controller has one.
    engine::log("BldgTouchCtrl: the menu of building %d is asked for", static_cast<int>(mKind));
    return true;
}

void VaultTouchCtrl::link(ELink which, GrowCtrlBase* ctrl) { mLinkTags[which] = ctrl ? ctrl->getTag() : 0; }

GrowCtrlBase* VaultTouchCtrl::getLinkedCtrl(ELink which) const {
    return which >= 0 && which < LINK_COUNT ? dynamic_cast<GrowCtrlBase*>(findLinked(mLinkTags[which])) : nullptr;
}

}  // namespace CslTown
