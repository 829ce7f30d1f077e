#pragma once
// The battle report window of the town: the tab it opens with and the
// revenge it hands to a siege; the least town window (TownWindow) until its
// screen is built. It places itself on the town's interface layer.

#include <cstdint>

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UIBtlReport : public TownWindow, public Singleton<UIBtlReport> {
public:
    static constexpr const char* kScreenName = "UIBtlReport";

    // The tab the window opens with next time.
    static int sTabNo;
    // The list opens where it was left; the field's report board clears it.
    static bool sbScrollPositionRecover;
    // The defence report of the revenge chosen in the window; a revenge
    // siege start sends it.
    static uint64_t sRevengeDefenseReportID;
    // Opens the window; auto-released, null when it cannot be made. A live
    // one closes first.
    static UIBtlReport* create();

private:
    UIBtlReport() : TownWindow(kScreenName), Singleton<UIBtlReport>(this) {}
};

}  // namespace CslTown
