#pragma once
// The window that recovers assist points, as the town opens it: the least town window (TownWindow)
// until its screen is built. It places itself on the town's interface layer.

#include "CastleTown/TownWindow.h"

namespace CslTown {

class CslTownAssistPtRecoveryCtrl : public TownWindow, public Singleton<CslTownAssistPtRecoveryCtrl> {
public:
    static constexpr const char* kScreenName = "CslTownAssistPtRecoveryCtrl";

    // Auto-released; null when it cannot be made. A live one closes first.
    static CslTownAssistPtRecoveryCtrl* create() {
        return placeOnTown(make<CslTownAssistPtRecoveryCtrl>([] { return new CslTownAssistPtRecoveryCtrl(); }));
    }

private:
    CslTownAssistPtRecoveryCtrl() : TownWindow(kScreenName), Singleton<CslTownAssistPtRecoveryCtrl>(this) {}
};

}  // namespace CslTown
