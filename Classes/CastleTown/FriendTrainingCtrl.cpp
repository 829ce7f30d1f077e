#include "CastleTown/FriendTrainingCtrl.h"

namespace CslTown {

FriendTrainingCtrl* FriendTrainingCtrl::create(AssistFriendInfo* info, MainController& controller) {
    if (!info) return nullptr;
    auto* ctrl = new FriendTrainingCtrl(info, controller);
    if (!ctrl->init()) {
        delete ctrl;
        return nullptr;
    }
    ctrl->setName(kNodeName);
    ctrl->autorelease();
    return ctrl;
}

}  // namespace CslTown
