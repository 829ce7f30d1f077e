#include "CastleTown/BldgTouchBase.h"

#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/MainController.h"

namespace CslTown {

engine::Node* BldgTouchBase::findLinked(int tag) const {
    return mpController && tag != 0 ? mpController->getNodeByTag<engine::Node>(tag) : nullptr;
}

void BldgTouchBase::setLvUpCtrl(BldgLvUpCtrl* ctrl) { mLvUpCtrlTag = ctrl ? ctrl->getTag() : 0; }

BldgLvUpCtrl* BldgTouchBase::getLvUpCtrl() const { return dynamic_cast<BldgLvUpCtrl*>(findLinked(mLvUpCtrlTag)); }

void BldgTouchBase::addGrowCtrl(GrowCtrlBase* ctrl) {
    if (ctrl) mGrowCtrlTags.push_back(ctrl->getTag());
}

std::vector<GrowCtrlBase*> BldgTouchBase::getGrowCtrls() const {
    std::vector<GrowCtrlBase*> out;
    for (int tag : mGrowCtrlTags)
        if (auto* ctrl = dynamic_cast<GrowCtrlBase*>(findLinked(tag))) out.push_back(ctrl);
    return out;
}

}  // namespace CslTown
