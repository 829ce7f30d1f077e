#pragma once
// The trainee's walking character at the training ground: made anew for the
// slot's unit, so that it wears what the unit wears now, facing where the
// old one faced and at its z-order.

namespace CslTown {

class MainController;
class TrainingCtrl;

void rebuildTrnUnitAvatar(MainController& town, TrainingCtrl& ctrl, int unitID);
// The character of the slot training that unit, when one does; false otherwise.
bool refreshTrnUnitAvatar(MainController& town, int unitID);

}  // namespace CslTown
