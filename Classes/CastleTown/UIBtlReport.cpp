#include "CastleTown/UIBtlReport.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

int UIBtlReport::sTabNo = 0;

namespace {

const bool kResetRegistered = [] {
    engine::registerStateReset("CslTown::UIBtlReport", [] { UIBtlReport::sTabNo = 0; });
    return true;
}();

}  // namespace

}  // namespace CslTown
