/*
 * Handles a tap on the signboard by opening the friend window over the town and closing the HUD
 * around it, with the controller replaced whenever a new one is created.
 */
#include "CastleTown/SignTouchCtrl.h"

#include "CastleTown/CslTownWidget.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/MainController.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

SignTouchCtrl::SignTouchCtrl(MainController& controller) : BldgTouchBase(controller), Singleton<SignTouchCtrl>(this) {
    setBuildingType(BUILDING_TYPE_SIGNBOARD);
    setName("BldgBar");
}

SignTouchCtrl* SignTouchCtrl::create(MainController& controller) {
    if (SignTouchCtrl* live = mpInstance) {
        // Cleared before the old controller leaves its parent, so the slot is already free when
        // the new one is made.
        mpInstance = nullptr;
        if (live->getParent()) live->removeFromParent();
    }
    return make<SignTouchCtrl>(controller);
}

bool SignTouchCtrl::init() {
    if (!BldgTouchBase::init()) return false;
    FriendActCmdCtrl::create();
    return true;
}

bool SignTouchCtrl::touched() {
    if (!isTouchable()) return false;
    FriendCtrl* window = FriendCtrl::create(kFriendMode, true, false);
    // Created before the HUD is touched, so a failure here leaves the HUD as it was.
    if (!window) return false;
    Sound::SoundManager::playSE4UI_Ok();
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->setRubyButtonEnabled(false);
        hud->closeWithoutGauges();
    }
    if (MainController* town = controller()) town->addNodeToGUILayer(window);
    return true;
}

}  // namespace CslTown
