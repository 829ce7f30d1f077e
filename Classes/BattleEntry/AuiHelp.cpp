#include "BattleEntry/AuiHelp.h"

#include "CastleTown/MainController.h"
#include "CastleTown/TouchUnits.h"

namespace CslTown {

namespace {
HelpUnit* helpUnit() {
    MainController* town = MainController::mpInstance;
    return town ? dynamic_cast<HelpUnit*>(town->getHelpUnit()) : nullptr;
}
}  // namespace

int AuiHelp::getCurrentHelpCount() {
    HelpUnit* unit = helpUnit();
    return unit ? unit->getHelpCount() : 0;
}

void AuiHelp::quitProc() {
    const int count = getCurrentHelpCount();
    if (count > 0) {
        if (HelpUnit* unit = helpUnit()) unit->setBadgeCount(count);
        return;
    }
    if (MainController* town = MainController::mpInstance) town->frameOutHelpUnit();
}

}  // namespace CslTown
