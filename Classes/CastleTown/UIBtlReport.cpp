#include "CastleTown/UIBtlReport.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

int UIBtlReport::sTabNo = 0;
bool UIBtlReport::sbScrollPositionRecover = false;

namespace {

const bool kResetRegistered = [] {
    engine::registerStateReset("CslTown::UIBtlReport", [] {
        UIBtlReport::sTabNo = 0;
        UIBtlReport::sbScrollPositionRecover = false;
    });
    return true;
}();

}  // namespace

}  // namespace CslTown
