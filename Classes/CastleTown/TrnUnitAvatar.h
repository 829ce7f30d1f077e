#pragma once
// The trainee's walking character at the training ground: made anew for the
// slot's unit, so that it wears what the unit wears now, facing where the
// old one faced and at its z-order.

namespace CslTown {

class MainController;
class TrainingCtrl;

void rebuildTrnUnitAvatar(MainController& town, TrainingCtrl& ctrl, int unitID);
// The trainee's character (skit worker 19) made anew in the unit's dress at
// the training ground's centre + (0, -40), its bubble shown while experience
// waits; false when there is no such character or ground.
bool refreshTrnUnitAvatar(MainController& town, int unitID);

}  // namespace CslTown
