#include "BattleEntry/AuiCtrl.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

int AuiCtrl::miSubdueParent = 0;
bool AuiCtrl::InRoom = false;
int AuiCtrl::sLastLeagueMode = 0;
int AuiCtrl::sLastCreateMode = 0;

namespace {
const bool kResetRegistered = (engine::registerStateReset("CslTown::AuiCtrl",
                                                          [] {
                                                              AuiCtrl::miSubdueParent = 0;
                                                              AuiCtrl::InRoom = false;
                                                              AuiCtrl::sLastLeagueMode = 0;
                                                              AuiCtrl::sLastCreateMode = 0;
                                                          }),
                               true);

// The league rematch and the raid stage selection are modes of their own.
constexpr int kRematchMode = 1001;
constexpr int kSubdueSelectMode = 1002;

// The lobby's requests go through the one request controller, kept from
// the first lobby on.
void ensureRequestController() {
    if (!Singleton<AuiActCmdCtrl>::mpInstance) AuiActCmdCtrl::create();
}

AuiCtrl* remember(int mode) {
    (void)kResetRegistered;
    AuiCtrl::sLastCreateMode = mode;
    engine::log("AuiCtrl: the lobby is asked for in mode %d", mode);
    return nullptr;
}
}  // namespace

AuiCtrl* AuiCtrl::create(int mode, int, int) {
    ensureRequestController();
    return remember(mode);
}

AuiCtrl* AuiCtrl::createLeagueRematchingUI(int leagueMode, int, int) {
    sLastLeagueMode = leagueMode;
    ensureRequestController();
    return remember(kRematchMode);
}

AuiCtrl* AuiCtrl::createSubdueSelectStageUI(int, int) { return remember(kSubdueSelectMode); }

}  // namespace CslTown
