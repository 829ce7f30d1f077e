/*
 * Holds references to a training ground's field nodes until they are replaced or the controller
 * goes, and fills the unit bar from the player's deck.
 */
#include "CastleTown/TrainingCtrl.h"

#include "CastleTown/BoostCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/TrnUnitGauge.h"
#include "GUI/Widgets/GUIAEAnm.h"

namespace CslTown {

TrainingCtrl::~TrainingCtrl() {
    engine::safeRelease(mpTrnUnitGauge);
    engine::safeRelease(mpBoostCtrl);
    engine::safeRelease(mpCondWidget);
}

void TrainingCtrl::setTrnUnitGauge(TrnUnitGauge* gauge) { engine::safeAssign(mpTrnUnitGauge, gauge); }
void TrainingCtrl::setBoostCtrl(BoostCtrl* boost) { engine::safeAssign(mpBoostCtrl, boost); }
void TrainingCtrl::setCondWidget(GUIAEAnm* widget) { engine::safeAssign(mpCondWidget, widget); }

void TrainingCtrl::updateChrInfoText() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // With no player or no matching unit this is null, and the bar keeps what it last showed.
    const UnitInfo* unit = player ? player->mDeck.mUnits.getByUnitID(getUnitID()) : nullptr;
    if (mpTrnUnitGauge && unit) mpTrnUnitGauge->setLevelExpValue(unit->getID(), unit->mLv, unit->mExp, false);
}

}  // namespace CslTown
