#include "CastleTown/UIBtlReport.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

int UIBtlReport::sTabNo = 0;
bool UIBtlReport::sbScrollPositionRecover = false;
uint64_t UIBtlReport::sRevengeDefenseReportID = 0;

namespace {

const bool kResetRegistered = [] {
    engine::registerStateReset("CslTown::UIBtlReport", [] {
        UIBtlReport::sTabNo = 0;
        UIBtlReport::sbScrollPositionRecover = false;
        UIBtlReport::sRevengeDefenseReportID = 0;
    });
    return true;
}();

}  // namespace

UIBtlReport* UIBtlReport::create() {
    (void)kResetRegistered;
    engine::log("UIBtlReport: the battle reports are asked for");
    return placeOnTown(make<UIBtlReport>([] { return new UIBtlReport(); }));
}

}  // namespace CslTown
