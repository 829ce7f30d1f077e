/*
 * Returns the three fixed factors the town applies to unit parameters.
 */
#include "Battle/Simulation/UserRules.h"

extern "C" {

float GetUnitAtkCoefficient() { return 0.01052632f; }
float GetUnitDefCoefficient() { return 0.01333334f; }
float GetUnitHPCoefficient() { return 0.00666667f; }

}
