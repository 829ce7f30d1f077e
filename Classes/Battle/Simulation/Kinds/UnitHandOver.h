#pragma once
// A unit that takes another's place (a fox and its changed form, a giant
// robot and its riders) takes the bean floor that the other carried, and
// the one it replaces leaves the field without being counted as defeated.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class DamageFloorOniBeans;

namespace kinds {

// The bean floor the unit carries, let go of (`end`: the floor ends); null
// when it carried none.
DamageFloorOniBeans* releaseBeans(ChrParam& from, bool end);
// The unit becomes the floor's carrier; `announce` sends the carried notice.
void carryBeans(ChrParam& to, DamageFloorOniBeans& floor, bool announce);

// Releases what the unit holds and marks it erased, without the kill that
// a death counts for the other team.
void leaveWithoutDefeat(ChrParam& unit);

// The notice of a unit that took a bean floor over: action 0, step 3.
constexpr int kStepBeansCarried = 3;

}  // namespace kinds
}  // namespace BtlServer
