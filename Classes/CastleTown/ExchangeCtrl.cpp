#include "CastleTown/ExchangeCtrl.h"

#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

bool ExchangeCtrl::sbJumpToStadium = false;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::ExchangeCtrl", [] { ExchangeCtrl::sbJumpToStadium = false; }), true);
}  // namespace

bool ExchangeCtrl::addCharaBadge(int badgeID) {
    for (CharaBadgeInfo& info : mCharaBadgeList) {
        if (info.mBadgeID != badgeID) continue;
        info.mbHave = true;
        const int grade = info.mpBadge ? info.mpBadge->bdgRank : 0;
        if (grade >= 1 && grade <= 3) ++mHaveBadgeByRank[grade - 1];
        return true;
    }
    return false;
}

void ExchangeCtrl::leave() {
    TownWindow::leave();
    if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance; bar && bar->getExchangeCtrl() == this) bar->closeExchange(false);
}

}  // namespace CslTown
