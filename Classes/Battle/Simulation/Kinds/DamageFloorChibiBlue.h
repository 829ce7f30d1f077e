#pragma once
// The rain cloud: nothing of its own happens in the simulation, and nothing
// here asks for one; the clients show it.

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorChibiBlue : public DamageFloorParam {
public:
    static constexpr int kType = 23;
    ~DamageFloorChibiBlue() override;
};

}  // namespace BtlServer
