#pragma once
// The circle of the Korpokkur's skill: an air pass and a ground pass at two
// frames after its start; it ends with the ground pass.

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorKor : public DamageFloorParam {
public:
    void start(const DataBase::UnitInfo* korpokkur);
    void update() override;
    void damageOfCircle(bool air, bool ground);

    IXYH centre;
    int32_t frame = -1;
    int32_t airHitFrame = -1;
    int32_t groundHitFrame = -1;
    float radiusX = 0.0f;
    float radiusY = 0.0f;
    int32_t airPercent = 0;
    DataBase::PowerParam airPower;
};

}  // namespace BtlServer
