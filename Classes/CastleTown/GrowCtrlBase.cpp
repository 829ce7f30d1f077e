/*
 * Keeps the remain gauge through the engine's safeAssign and lets it go on destruction.
 */
#include "CastleTown/GrowCtrlBase.h"

#include "CastleTown/RemainGauge.h"

namespace CslTown {

GrowCtrlBase::~GrowCtrlBase() { engine::safeRelease(mpRemainGauge); }

void GrowCtrlBase::setRemainGauge(RemainGauge* gauge) { engine::safeAssign(mpRemainGauge, gauge); }

}  // namespace CslTown
