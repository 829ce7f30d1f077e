/*
 * Holds just the destructor, as the class adds no behaviour.
 */
#include "Battle/Simulation/Kinds/DamageFloorChibiBlue.h"

namespace BtlServer {

DamageFloorChibiBlue::~DamageFloorChibiBlue() = default;

}  // namespace BtlServer
