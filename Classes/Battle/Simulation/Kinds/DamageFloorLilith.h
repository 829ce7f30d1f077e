#pragma once
// Floor type 21: the Lilith's summoning circle. It calls one or two
// LilithChild units, each arrival hurting the enemies around it, on the
// ground first and in the air four frames later.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/UnitInfo.h"

namespace BtlServer {

class DamageFloorLilith : public DamageFloorParam {
public:
    static constexpr int kType = 21;
    static constexpr int kChildCreateType = 1;
    static constexpr int kSecondChildDelay = 10;
    static constexpr int kCircleFrames = 60;
    static constexpr int kFirstArrival = 36;
    static constexpr int kSecondArrival = 46;
    static constexpr int kGroundPassAt = 5;

    void start1(const DataBase::UnitInfo* lilith, IXYH& cell, int childIndex, int childUnitID);
    void start2(const DataBase::UnitInfo* lilith, IXYH& cell0, IXYH& cell1, int childUnitID);
    void update() override;
    void summonChild(int index);
    void damageOfSummon(int index, bool airPass);

    IXYH summonCell[2];
    int32_t lilithState = 0;
    int32_t stepCountdown = 0;
    int32_t arrivalTimer[2] = {0, 0};
    int32_t childUnitID = 0;
    int32_t hitRadiusX = 0;
    int32_t hitRadiusY = 0;
    int32_t childParam1 = 0;
    int32_t childParam2 = 0;
    int32_t skillAction = 0;
    std::vector<unsigned> hitList;

private:
    void setUp(const DataBase::UnitInfo* lilith, int childUnitID);
};

}  // namespace BtlServer
