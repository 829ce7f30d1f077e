#pragma once
// The battle report window of the town, as far as the battle scenes meet
// it: the tab it opens with; opening it only logs until its screen exists.

#include <cstdint>

namespace CslTown {

class UIBtlReport {
public:
    // The tab the window opens with next time.
    static int sTabNo;
    // The list opens where it was left; the field's report board clears it.
    static bool sbScrollPositionRecover;
    // The defence report of the revenge chosen in the window; a revenge
    // siege start sends it.
    static uint64_t sRevengeDefenseReportID;
    // Opens the window; null until it has a screen.
    static UIBtlReport* create();
};

}  // namespace CslTown
